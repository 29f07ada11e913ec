#include <qzorcore/qzorcore.h>
#include <qzorcore/qzorengine.h>
#include <qzorcore/qzorsession.h>
#include <qzorcore/qzorstring.h>

#include <zor/features/izorfeature.h>
#include <zor/geometry/izorgeometrytools.h>
#include <zor/izorsession.h>
#include <zor/geometry/zorgeometrykinds.h>

#include <QTextCodec>
#include <QtConcurrent>
#include <QtTest>

#include <cmath>

namespace {

IZORPolygon *rectangle(IZORGeometryTools &t, double x0, double y0, double x1, double y1)
{
    const double x[] = {x0, x1, x1, x0, x0}, y[] = {y0, y0, y1, y1, y0};
    return t.createPolygonFromCurve(t.createLine(5, x, y));
}

double totalArea(const QList<IZORGeometry *> &list)
{
    double a = 0;
    for (IZORGeometry *g : list)
        if (auto *area = dynamic_cast<IZORArea *>(g))
            a += area->getArea();
    return a;
}

double totalLength(const QList<IZORGeometry *> &list)
{
    double l = 0;
    for (IZORGeometry *g : list)
        if (auto *c = dynamic_cast<IZORCurve *>(g))
            l += c->getLength();
    return l;
}

} // namespace

class tst_QZorEngineHelpers : public QObject
{
    Q_OBJECT

private slots:
    void sessionIsMadeOnceForEveryThread();
    void stringKeepsTextThroughItsCodec_data();
    void stringKeepsTextThroughItsCodec();
    void arraySortsAsAttributeViewsDo();
    void clipSplitsByTheArea_data();
    void clipSplitsByTheArea();
    void clipRefusesWhatItCannotDo();
    void formatConstraintsListTheReadersSearches();
    void reprojectChecksTheEngineValue();
    void pythonVersionDefaultsToTheEmbeddedOne();
};

void tst_QZorEngineHelpers::sessionIsMadeOnceForEveryThread()
{
    QVector<int> items(16);
    QMutex m;
    QSet<IZORSession *> seen;
    QtConcurrent::blockingMap(items, [&](int &) {
        IZORSession *s = QZORGetSession();
        QMutexLocker lock(&m);
        seen.insert(s);
    });
    QCOMPARE(seen.size(), 1);
    QVERIFY(*seen.begin());
    QCOMPARE(QZORCore::gSession, *seen.begin());
}

void tst_QZorEngineHelpers::stringKeepsTextThroughItsCodec_data()
{
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("no codec is UTF-8") << QByteArray() << QString::fromUtf8("caf\xc3\xa9") << QByteArray("caf\xc3\xa9");
    QTest::newRow("latin-1") << QByteArray("ISO-8859-1") << QString::fromUtf8("caf\xc3\xa9") << QByteArray("caf\xe9");
    QTest::newRow("shift_jis") << QByteArray("Shift_JIS") << QString::fromUtf8("\xe6\x97\xa5") << QByteArray("\x93\xfa");
}

void tst_QZorEngineHelpers::stringKeepsTextThroughItsCodec()
{
    QFETCH(QByteArray, codec);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QTextCodec *c = codec.isEmpty() ? nullptr : QTextCodec::codecForName(codec);
    QZORString s(text, c);
    QCOMPARE(QByteArray(s.data(), int(s.length())), bytes);
    QCOMPARE(s.toQString(), text);
    // Bound to another codec, it holds the same text in that codec's bytes.
    s.convertToEncoding(QZORString::utf8Codec());
    QCOMPARE(s.bytes(), text.toUtf8());
    QCOMPARE(s.toQString(), text);
    IZORFeature *f = QZORGetSession()->createFeature();
    f->setAttribute("a", s.data());
    QZORString back(QZORString::utf8Codec());
    QVERIFY(f->getAttribute("a", back));
    QCOMPARE(back.toQString(), text);
    QZORGetSession()->destroyFeature(f);
}

void tst_QZorEngineHelpers::arraySortsAsAttributeViewsDo()
{
    QZORStringArray a(QStringList{"b{10}", "B", "a", "b{2}"});
    QCOMPARE(a.entries(), 4u);
    QCOMPARE(a.toStringList(), QStringList({"b{10}", "B", "a", "b{2}"}));
    QCOMPARE(a.toSortedStringList(), QStringList({"a", "B", "b{2}", "b{10}"}));
    a.append(QStringLiteral("z"));
    QCOMPARE(QByteArray(a.elementAt(4)), QByteArray("z"));
    QVERIFY(!a.elementAt(5));
}

void tst_QZorEngineHelpers::clipSplitsByTheArea_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("insideCount");
    QTest::addColumn<double>("insideMeasure");
    QTest::addColumn<double>("outsideMeasure");
    QTest::newRow("square across the edge") << 0 << 1 << 50.0 << 50.0;
    QTest::newRow("line crossing twice") << 1 << 1 << 10.0 << 10.0;
    QTest::newRow("point inside") << 2 << 1 << 0.0 << 0.0;
    QTest::newRow("donut whose hole straddles") << 3 << 1 << 46.0 << 46.0;
    QTest::newRow("square wholly outside") << 4 << 0 << 0.0 << 100.0;
}

void tst_QZorEngineHelpers::clipSplitsByTheArea()
{
    QFETCH(int, kind);
    QFETCH(int, insideCount);
    QFETCH(double, insideMeasure);
    QFETCH(double, outsideMeasure);
    IZORSession *s = QZORGetSession();
    IZORGeometryTools &t = *s->getGeometryTools();
    // The clip area is the band 0 <= x <= 10 (tall enough to hold everything vertically).
    IZORPolygon *band = rectangle(t, 0, -100, 10, 100);
    IZORGeometry *g = nullptr;
    switch (kind) {
    case 0: g = rectangle(t, 5, 0, 15, 10); break;
    case 1: {
        const double x[] = {-5, 15}, y[] = {1, 1};
        g = t.createLine(2, x, y);
        break;
    }
    case 2: g = t.createPoint(3, 3); break;
    case 3: {
        IZORDonut *d = t.createDonut(rectangle(t, 5, 0, 15, 10));
        d->addInnerBoundary(rectangle(t, 8, 4, 12, 6));
        g = d;
        break;
    }
    case 4: g = rectangle(t, 20, 0, 30, 10); break;
    }
    QList<IZORGeometry *> inside, outside;
    QVERIFY(QZORClip(g, band, true, false, s, inside, outside));
    QCOMPARE(inside.size(), insideCount);
    if (kind == 1) {
        QCOMPARE(totalLength(inside), insideMeasure);
        QCOMPARE(totalLength(outside), outsideMeasure);
    } else {
        QCOMPARE(totalArea(inside), insideMeasure);
        QCOMPARE(totalArea(outside), outsideMeasure);
    }
    QList<IZORGeometry *> mergedIn, mergedOut;
    QVERIFY(QZORClip(g, band, false, true, s, mergedIn, mergedOut));
    QVERIFY(mergedIn.size() <= 1 && mergedOut.size() <= 1);
    if (kind == 0)
        QVERIFY(mergedIn.first()->isGeometryKind(ZOR_GEOM_MULTI_CURVE)); // outlines, gathered
    for (IZORGeometry *x : inside + outside + mergedIn + mergedOut + QList<IZORGeometry *>{g, band})
        t.destroyGeometry(x);
}

void tst_QZorEngineHelpers::clipRefusesWhatItCannotDo()
{
    IZORSession *s = QZORGetSession();
    IZORGeometryTools &t = *s->getGeometryTools();
    const double x[] = {0, 10, 10, 5, 0, 0}, y[] = {0, 0, 10, 2, 10, 0};
    IZORPolygon *notConvex = t.createPolygonFromCurve(t.createLine(6, x, y));
    IZORPoint *p = t.createPoint(1, 1);
    QList<IZORGeometry *> in, out;
    QVERIFY(!QZORClip(p, notConvex, true, false, s, in, out));
    QVERIFY(QByteArray(s->getLastErrorMsg()).contains("convex"));
    IZORBox *box = t.createBox(0, 0, 0, 1, 1, 1);
    IZORPolygon *band = rectangle(t, 0, 0, 1, 1);
    QVERIFY(!QZORClip(box, band, true, false, s, in, out));
    QVERIFY(!QZORClip(nullptr, band, true, false, s, in, out));
    QVERIFY(!QZORClip(p, band, true, false, nullptr, in, out));
    QVERIFY(in.isEmpty() && out.isEmpty());
    for (IZORGeometry *g : std::initializer_list<IZORGeometry *>{notConvex, p, box, band})
        t.destroyGeometry(g);
}

void tst_QZorEngineHelpers::formatConstraintsListTheReadersSearches()
{
    const QStringList searches = qzor::formatConstraintProperties("PVQ", "zor_search_type", QZORGetSession());
    QVERIFY(searches.contains("zor_metadata"));
    QVERIFY(searches.contains("zor_envelope_intersects"));
    QVERIFY(!searches.contains("zor_schema_from_query"));
    QCOMPARE(qzor::formatConstraintProperties("PVQ", "FILE_EXTENSIONS", QZORGetSession()), QStringList{"PVQ Files|*.pvq"});
    QVERIFY(qzor::formatConstraintProperties("NO_SUCH", "zor_search_type", QZORGetSession()).isEmpty());
    QVERIFY(qzor::formatConstraintProperties("PVQ", "zor_search_type", nullptr).isEmpty());
}

void tst_QZorEngineHelpers::reprojectChecksTheEngineValue()
{
    IZORFeature *f = QZORGetSession()->createFeature();
    f->setCoordSys("LL-WGS84");
    f->addCoordinate(1, 2, std::nan(""));
    QVERIFY(QZORReprojectFeature(*f, "LL-WGS84", 2) == ZOR_SUCCESS); // nothing to do
    QVERIFY(QZORReprojectFeature(*f, "LL-WGS84", 7) != ZOR_SUCCESS);
    QZORGetSession()->destroyFeature(f);
}

void tst_QZorEngineHelpers::pythonVersionDefaultsToTheEmbeddedOne()
{
    const auto p = qzor::preferredPythonTarvexCompatibility();
    QVERIFY(QRegularExpression("^3\\.\\d+$").match(p.first).hasMatch());
    QCOMPARE(p.second, QStringLiteral("NO"));
}

QTEST_GUILESS_MAIN(tst_QZorEngineHelpers)
#include "tst_qzorenginehelpers.moc"
