/*
 * Exercises the helpers that sit between Qt code and the geometry engine: the shared session,
 * encoded strings, sorted string lists, clipping, reader properties, reprojection and the Python
 * version. Most tests fetch the session with QZORGetSession, which creates it on demand, and make
 * their features and geometries through it. Clipping gets the most attention: known shapes are cut
 * by an area, and the sizes of the inside and outside pieces are compared with hand-worked values
 * or with areas measured by GEOS. Engine objects are raw pointers, so the tests destroy their
 * inputs and the pieces they receive.
 */
#include <qzorcore/qzorcore.h>
#include <qzorcore/qzorengine.h>
#include <qzorcore/qzorsession.h>
#include <qzorcore/qzorstring.h>

#include <zor/features/izorfeature.h>
#include <zor/geometry/izorgeometrytools.h>
#include <zor/geometry/zorgeometrykinds.h>
#include <zor/izorsession.h>

#include <QTextCodec>
#include <QtConcurrent>
#include <QtTest>

#include <cmath>
#include <geos_c.h>
#include <vector>

namespace {

// Builds a closed ring of five points, the last repeating the first. The intermediate line is
// handed to the polygon and not destroyed here; the caller destroys the polygon.
IZORPolygon *rectangle(IZORGeometryTools &t, double x0, double y0, double x1, double y1)
{
    const double x[] = {x0, x1, x1, x0, x0}, y[] = {y0, y0, y1, y1, y0};
    return t.createPolygonFromCurve(t.createLine(5, x, y));
}

// Adds up areas only. Points and lines are passed over, so a list of them gives 0 and not an
// error.
double totalArea(const QList<IZORGeometry *> &list)
{
    double a = 0;
    for (IZORGeometry *g : list)
        if (auto *area = dynamic_cast<IZORArea *>(g))
            a += area->getArea();
    return a;
}

// The count includes the closing point, which the caller must supply: a four-sided shape needs
// five points.
IZORPolygon *polygonOf(IZORGeometryTools &t, int count, const double *x, const double *y)
{
    return t.createPolygonFromCurve(t.createLine(count, x, y));
}

// The area GEOS gives the pieces, each ring read back from the engine: a measure the clip's
// own arithmetic does not share.
double geosArea(const QList<IZORGeometry *> &list)
{
    // A context of its own keeps this GEOS use apart from any other. It must be finished last,
    // after the polygons made with it are destroyed.
    GEOSContextHandle_t h = GEOS_init_r();
    auto ring = [h](const IZORArea *a) {
        const auto *simple = dynamic_cast<const IZORSimpleArea *>(a);
        // getAsLine gives a line that belongs to this code. GEOS copies the coordinates out of it,
        // so it can be destroyed straight afterwards.
        IZORLine *line = simple->getBoundary()->getAsLine();
        GEOSCoordSequence *seq =
            GEOSCoordSeq_copyFromArrays_r(h, line->getXArray(), line->getYArray(), nullptr, nullptr, line->numPoints());
        QZORGetSession()->getGeometryTools()->destroyGeometry(line);
        // The ring takes over the coordinate sequence, so seq is not destroyed separately.
        return GEOSGeom_createLinearRing_r(h, seq);
    };
    double total = 0;
    for (IZORGeometry *g : list) {
        const IZORArea *outer = dynamic_cast<IZORArea *>(g);
        std::vector<GEOSGeometry *> holes;
        // For a donut the outer boundary replaces the whole shape as the shell, and its inner
        // boundaries become holes. A plain polygon goes through with an empty hole list.
        if (auto *d = dynamic_cast<IZORDonut *>(g)) {
            outer = d->getOuterBoundary();
            for (ZOR_UInt32 i = 0; i < d->numInnerBoundaries(); ++i)
                holes.push_back(ring(d->getInnerBoundaryAt(i)));
        }
        // The polygon takes over the shell and the hole rings, so destroying it frees them all.
        // The vector only lends its array of pointers.
        GEOSGeometry *p = GEOSGeom_createPolygon_r(h, ring(outer), holes.data(), unsigned(holes.size()));
        double a = 0;
        GEOSArea_r(h, p, &a);
        total += a;
        GEOSGeom_destroy_r(h, p);
    }
    GEOS_finish_r(h);
    return total;
}

// The counterpart of totalArea for cut lines: what is not a curve adds nothing.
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

private Q_SLOTS:
    void sessionIsMadeOnceForEveryThread();
    void stringKeepsTextThroughItsCodec_data();
    void stringKeepsTextThroughItsCodec();
    void arraySortsAsAttributeViewsDo();
    void clipSplitsByTheArea_data();
    void clipSplitsByTheArea();
    void clipRefusesWhatItCannotDo_data();
    void clipRefusesWhatItCannotDo();
    void clipKeepsTheAreaOfConcaveShapesWithHoles_data();
    void clipKeepsTheAreaOfConcaveShapesWithHoles();
    void formatConstraintsListTheReadersSearches();
    void reprojectChecksTheEngineValue();
    void pythonVersionDefaultsToTheEmbeddedOne();
};

void tst_QZorEngineHelpers::sessionIsMadeOnceForEveryThread()
{
    QVector<int> items(16);
    QMutex m;
    QSet<IZORSession *> seen;
    // Sixteen items are spread over the thread pool so that several threads may ask for the
    // session at once. The lock is taken only after that call, because holding it earlier would
    // serialise the very calls being tested. It protects the set, which must end up with a single
    // pointer.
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
    // The same text is stored differently by codec: the last letter takes two bytes in UTF-8,
    // which also applies when no codec is given, and the single byte E9 in Latin-1.
    QTest::newRow("no codec is UTF-8") << QByteArray() << QString::fromUtf8("caf\xc3\xa9") << QByteArray("caf\xc3\xa9");
    QTest::newRow("latin-1") << QByteArray("ISO-8859-1") << QString::fromUtf8("caf\xc3\xa9") << QByteArray("caf\xe9");
    QTest::newRow("shift_jis") << QByteArray("Shift_JIS") << QString::fromUtf8("\xe6\x97\xa5")
                               << QByteArray("\x93\xfa");
}

void tst_QZorEngineHelpers::stringKeepsTextThroughItsCodec()
{
    QFETCH(QByteArray, codec);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QTextCodec *c = codec.isEmpty() ? nullptr : QTextCodec::codecForName(codec);
    QZORString s(text, c);
    // Compares raw bytes and length first, since a round trip through toQString alone would also
    // succeed with a wrong but consistent codec.
    QCOMPARE(QByteArray(s.data(), int(s.length())), bytes);
    QCOMPARE(s.toQString(), text);
    // Bound to another codec, it holds the same text in that codec's bytes.
    s.convertToEncoding(QZORString::utf8Codec());
    QCOMPARE(s.bytes(), text.toUtf8());
    QCOMPARE(s.toQString(), text);
    IZORFeature *f = QZORGetSession()->createFeature();
    // By now s holds UTF-8, and the string that receives the attribute is bound to UTF-8 too. The
    // feature is given bytes, so both ends must agree on the encoding.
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
    // Case is ignored, which puts "B" between "a" and "b{2}", and list indexes compare as numbers,
    // so 2 comes before 10. The unsorted list above keeps the order of insertion.
    QCOMPARE(a.toSortedStringList(), QStringList({"a", "B", "b{2}", "b{10}"}));
    a.append(QStringLiteral("z"));
    QCOMPARE(QByteArray(a.elementAt(4)), QByteArray("z"));
    // Five entries have indexes 0 to 4, and asking for index 5 gives null.
    QVERIFY(!a.elementAt(5));
}

void tst_QZorEngineHelpers::clipSplitsByTheArea_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("insideCount");
    QTest::addColumn<double>("insideMeasure");
    QTest::addColumn<double>("outsideMeasure");
    // The square spans x from 5 to 15 and is cut at x = 10, which leaves 5 * 10 = 50 on either
    // side.
    QTest::newRow("square across the edge") << 0 << 1 << 50.0 << 50.0;
    // The line runs from x = -5 to 15. The part from 0 to 10 is inside, and two ends of 5 each
    // make the 10 outside.
    QTest::newRow("line crossing twice") << 1 << 1 << 10.0 << 10.0;
    QTest::newRow("point inside") << 2 << 1 << 0.0 << 0.0;
    // The square has 100 and its hole 4 * 2 = 8, spanning x from 8 to 12. The cut at 10 halves
    // both, so each side keeps 50 - 4 = 46.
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
    case 0:
        g = rectangle(t, 5, 0, 15, 10);
        break;
    case 1: {
        const double x[] = {-5, 15}, y[] = {1, 1};
        g = t.createLine(2, x, y);
        break;
    }
    case 2:
        g = t.createPoint(3, 3);
        break;
    case 3: {
        // The outer boundary is given first and the hole added after it. Neither polygon is
        // destroyed here on its own; the donut goes as a whole at the end.
        IZORDonut *d = t.createDonut(rectangle(t, 5, 0, 15, 10));
        d->addInnerBoundary(rectangle(t, 8, 4, 12, 6));
        g = d;
        break;
    }
    case 4:
        g = rectangle(t, 20, 0, 30, 10);
        break;
    }
    QList<IZORGeometry *> inside, outside;
    QVERIFY(QZORClip(g, band, true, false, s, inside, outside));
    QCOMPARE(inside.size(), insideCount);
    // A line has no area, so it is measured by length. The point goes through the area branch with
    // 0 on both sides, and only the piece count shows that it was found inside.
    if (kind == 1) {
        QCOMPARE(totalLength(inside), insideMeasure);
        QCOMPARE(totalLength(outside), outsideMeasure);
    } else {
        QCOMPARE(totalArea(inside), insideMeasure);
        QCOMPARE(totalArea(outside), outsideMeasure);
    }
    QList<IZORGeometry *> mergedIn, mergedOut;
    // With both flags the other way round, the result comes as outlines gathered into one
    // geometry, so each side holds at most one entry.
    QVERIFY(QZORClip(g, band, false, true, s, mergedIn, mergedOut));
    QVERIFY(mergedIn.size() <= 1 && mergedOut.size() <= 1);
    if (kind == 0)
        QVERIFY(mergedIn.first()->isGeometryKind(ZOR_GEOM_MULTI_CURVE)); // outlines, gathered
    // Clipping leaves its inputs alone, which is why g and the band could be used twice. They are
    // destroyed here once, together with the pieces of both runs.
    for (IZORGeometry *x : inside + outside + mergedIn + mergedOut + QList<IZORGeometry *>{g, band})
        t.destroyGeometry(x);
}

void tst_QZorEngineHelpers::clipRefusesWhatItCannotDo_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("reason");
    // The reason is a fragment of the error message, so the wording around it can change without
    // breaking the test.
    QTest::newRow("self-intersecting area") << 0 << QByteArray("Self-intersection");
    QTest::newRow("self-intersecting clip area") << 1 << QByteArray("Self-intersection");
    QTest::newRow("coordinate not a number") << 2 << QByteArray("finite");
    QTest::newRow("solid") << 3 << QByteArray("cannot be clipped");
    QTest::newRow("clip area that is no area") << 4 << QByteArray("clip area must be");
}

void tst_QZorEngineHelpers::clipRefusesWhatItCannotDo()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, reason);
    IZORSession *s = QZORGetSession();
    IZORGeometryTools &t = *s->getGeometryTools();
    // The two diagonals of this ring cross at (5, 5), which makes it self-intersecting.
    const double bx[] = {0, 10, 0, 10, 0}, by[] = {0, 10, 10, 0, 0};
    IZORPolygon *bowTie = t.createPolygonFromCurve(t.createLine(5, bx, by));
    // The third corner has no x value, though the ring is closed and otherwise well formed.
    const double nx[] = {0, 10, std::nan(""), 0}, ny[] = {0, 0, 10, 0};
    IZORGeometry *geometry = nullptr;
    IZORGeometry *area = nullptr;
    switch (kind) {
    case 0:
        geometry = bowTie;
        area = rectangle(t, 0, 0, 5, 5);
        break;
    case 1:
        geometry = rectangle(t, 0, 0, 5, 5);
        area = bowTie;
        break;
    case 2:
        geometry = polygonOf(t, 4, nx, ny);
        area = rectangle(t, 0, 0, 5, 5);
        break;
    case 3:
        geometry = t.createBox(0, 0, 0, 1, 1, 1);
        area = rectangle(t, 0, 0, 5, 5);
        break;
    case 4:
        geometry = rectangle(t, 0, 0, 5, 5);
        area = t.createPoint(1, 1);
        break;
    }
    QVERIFY(geometry && area);
    QList<IZORGeometry *> in, out;
    QVERIFY(!QZORClip(geometry, area, true, false, s, in, out));
    // The message is read straight after the refused clip, before the next calls can replace it.
    QVERIFY2(QByteArray(s->getLastErrorMsg()).contains(reason), s->getLastErrorMsg());
    // A missing geometry or session is refused as well. After all three calls the lists must still
    // be empty, so a refusal hands out no pieces that would need destroying.
    QVERIFY(!QZORClip(nullptr, area, true, false, s, in, out));
    QVERIFY(!QZORClip(geometry, area, true, false, nullptr, in, out));
    QVERIFY(in.isEmpty() && out.isEmpty());
    // The bow tie is made for each kind but used only by 0 and 1. In those cases it is destroyed
    // below as geometry or area, and doing it here too would destroy it twice.
    if (bowTie != geometry && bowTie != area)
        t.destroyGeometry(bowTie);
    t.destroyGeometry(geometry);
    t.destroyGeometry(area);
}

void tst_QZorEngineHelpers::clipKeepsTheAreaOfConcaveShapesWithHoles_data()
{
    QTest::addColumn<bool>("concaveArea");
    QTest::newRow("band east of the antimeridian") << false;
    QTest::newRow("concave clip area") << true;
}

void tst_QZorEngineHelpers::clipKeepsTheAreaOfConcaveShapesWithHoles()
{
    QFETCH(bool, concaveArea);
    IZORSession *s = QZORGetSession();
    IZORGeometryTools &t = *s->getGeometryTools();
    // A U open to the north across the antimeridian, with a hole in its base that straddles it.
    const QVector<double> ux{170, 190, 190, 186, 186, 174, 174, 170, 170};
    const QVector<double> uy{-10, -10, 20, 20, -2, -2, 20, 20, -10};
    const QVector<double> hx{176, 184, 184, 176, 176}, hy{-8, -8, -4, -4, -8};
    // Longitudes run on from 170 to 190 without wrapping at 180, so the shape is an ordinary one
    // in the plane and the antimeridian is just the line x = 180.
    IZORDonut *u = t.createDonut(polygonOf(t, ux.size(), ux.data(), uy.data()));
    u->addInnerBoundary(polygonOf(t, hx.size(), hx.data(), hy.data()));
    IZORGeometry *area = nullptr;
    if (concaveArea) {
        // East of the antimeridian, with a notch that reaches west over the east arm and the hole.
        const double lx[] = {180, 200, 200, 178, 178, 182, 182, 180, 180};
        const double ly[] = {-90, -90, 90, 90, 5, 5, -1, -1, -90};
        // Nine points include the closing one. The notched edge crosses x = 180 between 178 and
        // 182, so the cut has more corners than a straight band would give.
        area = polygonOf(t, 9, lx, ly);
    } else {
        area = rectangle(t, 180, -90, 200, 90);
    }
    QList<IZORGeometry *> inside, outside;
    QVERIFY2(QZORClip(u, area, true, false, s, inside, outside), s->getLastErrorMsg());
    QVERIFY(!inside.isEmpty());
    QVERIFY(outside.size() >= 1);
    // The arms west of the cut and the base are one piece; the east arm is its own.
    if (!concaveArea)
        QCOMPARE(inside.size(), 1);
    // The U measures 160 for the base and 88 for each arm, less 32 for the hole: 304. Cutting may
    // spread this over several pieces but must not lose or double any of it.
    const double before = geosArea({u});
    const double after = geosArea(inside) + geosArea(outside);
    // The tolerance is relative, about 3e-7 for an area of 304, which allows for rounding at the
    // new corner points.
    QVERIFY2(std::fabs(after - before) <= 1e-9 * before, qPrintable(QString::number(after - before)));
    // The sum alone would also hold if the whole shape landed on one side, so both sides must have
    // some area.
    QVERIFY(geosArea(inside) > 0 && geosArea(outside) > 0);
    // Each piece is a plane area of its own, holes included where the hole stayed whole.
    for (IZORGeometry *g : inside + outside)
        QVERIFY(g->isGeometryKind(ZOR_GEOM_POLYGON) || g->isGeometryKind(ZOR_GEOM_DONUT));
    for (IZORGeometry *g : inside + outside + QList<IZORGeometry *>{u, area})
        t.destroyGeometry(g);
}

void tst_QZorEngineHelpers::formatConstraintsListTheReadersSearches()
{
    // Asks for the values of one named property of a reader. The checks test for members and not
    // the full list, so further search types may be added.
    const QStringList searches = qzor::formatConstraintProperties("PVQ", "zor_search_type", QZORGetSession());
    QVERIFY(searches.contains("zor_metadata"));
    QVERIFY(searches.contains("zor_envelope_intersects"));
    QVERIFY(!searches.contains("zor_schema_from_query"));
    QCOMPARE(qzor::formatConstraintProperties("PVQ", "FILE_EXTENSIONS", QZORGetSession()),
             QStringList{"PVQ Files|*.pvq"});
    // An unknown reader and a null session both give an empty list, so callers need no special
    // handling before they loop over it.
    QVERIFY(qzor::formatConstraintProperties("NO_SUCH", "zor_search_type", QZORGetSession()).isEmpty());
    QVERIFY(qzor::formatConstraintProperties("PVQ", "zor_search_type", nullptr).isEmpty());
}

void tst_QZorEngineHelpers::reprojectChecksTheEngineValue()
{
    IZORFeature *f = QZORGetSession()->createFeature();
    f->setCoordSys("LL-WGS84");
    // The third coordinate is not a number, and the call below must still succeed with it.
    f->addCoordinate(1, 2, std::nan(""));
    QVERIFY(QZORReprojectFeature(*f, "LL-WGS84", 2) == ZOR_SUCCESS); // nothing to do
    // Source and target system are the same, so no reprojection is needed, yet 7 is refused. The
    // engine value is therefore checked before the shortcut for equal systems.
    QVERIFY(QZORReprojectFeature(*f, "LL-WGS84", 7) != ZOR_SUCCESS);
    QZORGetSession()->destroyFeature(f);
}

void tst_QZorEngineHelpers::pythonVersionDefaultsToTheEmbeddedOne()
{
    const auto p = qzor::preferredPythonTarvexCompatibility();
    // The pattern is anchored at both ends: major version 3 and a minor number, such as 3.11, with
    // no patch level after it.
    QVERIFY(QRegularExpression("^3\\.\\d+$").match(p.first).hasMatch());
    QCOMPARE(p.second, QStringLiteral("NO"));
}

QTEST_GUILESS_MAIN(tst_QZorEngineHelpers)
#include "tst_qzorenginehelpers.moc"
