#include "samplegeometries.h"

#include <zor/features/izorfeature.h>
#include <zor/geometry/izorgeometrytools.h>
#include <zor/geometry/zorgeometrykinds.h>
#include <zor/readers/izoruniversalreader.h>
#include <zor/readers/izoruniversalwriter.h>
#include <zor/zor.h>
#include <zor/zorstring.h>

#include <QCryptographicHash>
#include <QtTest>

#include <sqlite3.h>

#include <cmath>
#include <functional>

namespace {

const ZORStringArray kNoParameters;

QByteArray fileHash(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
}

} // namespace

class tst_ZorPvq : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void everyAttributeTypeRoundTrips_data();
    void everyAttributeTypeRoundTrips();
    void everyGeometryKindRoundTrips();
    void oneFeatureReadAgainAndAgainIsEachRow();
    void changesBetweenReadsAreReadOver_data();
    void changesBetweenReadsAreReadOver();
    void damagedRecordAmongAlikeFails_data();
    void damagedRecordAmongAlikeFails();
    void searchesAnswerFromTheFixture_data();
    void searchesAnswerFromTheFixture();
    void closestFindsTheNearestWithinReach();
    void arcsOfManyTurnsAreStoredAndSearched();
    void schemaHasOneFeaturePerType();
    void metadataComesFromTheTypeTable();
    void readPastTheEndStaysAtTheEnd();
    void progressCallbackCanStopTheRead();
    void badFilesFailWithAReason_data();
    void badFilesFailWithAReason();
    void damagedStoresSaySo_data();
    void damagedStoresSaySo();
    void onlyTheSchemasOwnTablesAreRead_data();
    void onlyTheSchemasOwnTablesAreRead();
    void closestOverInfiniteBoundsAnswers();
    void readingNeverChangesTheFile();
    void abortedOrUnclosedWritesLeaveNoFile();

private:
    // A copy of the fixture changed by the SQL, under the name.
    QString alteredCopy(const QString &name, const char *sql);
    IZORFeature *feature() { return session_->createFeature(); }
    void writeFixture(const QString &path);
    // Three rows whose attribute records share one layout (names, types, flags, encodings), as
    // rows of one type mostly do; what the reader must answer for each.
    QStringList writeAlike(const QString &path);
    // Opens the store (the fixture unless given), applies the search and reads every answer as
    // "type:attribute" or "type:fid".
    QStringList run(IZORFeature &constraints, const char *attribute = nullptr, const QString &store = QString());

    IZORSession *session_ = nullptr;
    QTemporaryDir dir_;
    QString fixture_;
};

void tst_ZorPvq::initTestCase()
{
    ZOR_createSession(session_);
    fixture_ = dir_.filePath("fixture.pvq");
    writeFixture(fixture_);
}

void tst_ZorPvq::cleanupTestCase()
{
    ZOR_destroySession(session_);
}

// 100 points on a 10 x 10 grid (fid = 10 y + x), two lines, three rows without geometry.
void tst_ZorPvq::writeFixture(const QString &path)
{
    IZORUniversalWriter *w = session_->createWriter("PVQ", nullptr);
    QVERIFY(w);
    ZORStringArray params = ZORStringArray::fromUtf8List({"DISPLAY_NAME_points", "Grid Points"});
    QCOMPARE(w->open(path.toUtf8().constData(), params), ZOR_SUCCESS);
    IZORFeature *f = feature();
    for (int i = 0; i < 100; ++i) {
        f->reset();
        f->setFeatureType("points");
        f->setCoordSys("LL84");
        f->setAttribute("id", ZOR_Int32(i));
        f->setAttribute("label", QByteArray::number(i).constData());
        f->addCoordinate(i % 10, i / 10, std::nan(""));
        QCOMPARE(w->write(*f), ZOR_SUCCESS);
    }
    const double lx[] = {20, 30}, ly[] = {20, 30};
    for (int i = 0; i < 2; ++i) {
        f->reset();
        f->setFeatureType("lines");
        f->setCoordSys(i ? "UTM83-10" : "LL84");
        f->setGeometry(session_->getGeometryTools()->createLine(2, lx, ly));
        f->setAttribute("id", ZOR_Int32(100 + i));
        QCOMPARE(w->write(*f), ZOR_SUCCESS);
    }
    for (int i = 0; i < 3; ++i) {
        f->reset();
        f->setFeatureType("table");
        f->setAttribute("id", ZOR_Int32(102 + i));
        QCOMPARE(w->write(*f), ZOR_SUCCESS);
    }
    QCOMPARE(w->close(), ZOR_SUCCESS);
    session_->destroyFeature(f);
    session_->destroyWriter(w);
}

QStringList tst_ZorPvq::run(IZORFeature &constraints, const char *attribute, const QString &store)
{
    QStringList out;
    IZORUniversalReader *r = session_->createReader("PVQ", ZOR_FALSE, nullptr);
    const QString path = store.isEmpty() ? fixture_ : store;
    if (r->open(path.toUtf8().constData(), kNoParameters) != ZOR_SUCCESS
        || r->setConstraints(constraints) != ZOR_SUCCESS) {
        out << QStringLiteral("error: ") + QString::fromUtf8(session_->getLastErrorMsg());
        session_->destroyReader(r);
        return out;
    }
    IZORFeature *f = feature();
    ZOR_Boolean end = ZOR_FALSE;
    ZOR_Status status = ZOR_SUCCESS;
    while ((status = r->read(*f, end)) == ZOR_SUCCESS && !end) {
        ZORString v;
        if (attribute)
            f->getAttribute(attribute, v);
        else
            f->getAttribute("id", v);
        out << QString::fromUtf8(f->getFeatureType()) + ":" + v.toUtf8String();
    }
    if (status != ZOR_SUCCESS)
        out << QStringLiteral("error: ") + QString::fromUtf8(session_->getLastErrorMsg());
    session_->destroyFeature(f);
    session_->destroyReader(r);
    return out;
}

void tst_ZorPvq::everyAttributeTypeRoundTrips_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("boolean") << 0 << int(ZOR_ATTR_BOOLEAN) << QByteArray("false");
    QTest::newRow("int8") << 1 << int(ZOR_ATTR_INT8) << QByteArray("-128");
    QTest::newRow("uint8") << 2 << int(ZOR_ATTR_UINT8) << QByteArray("255");
    QTest::newRow("int16") << 3 << int(ZOR_ATTR_INT16) << QByteArray("-32768");
    QTest::newRow("uint16") << 4 << int(ZOR_ATTR_UINT16) << QByteArray("65535");
    QTest::newRow("int32") << 5 << int(ZOR_ATTR_INT32) << QByteArray("-7");
    QTest::newRow("uint32") << 6 << int(ZOR_ATTR_UINT32) << QByteArray("4000000000");
    QTest::newRow("int64") << 7 << int(ZOR_ATTR_INT64) << QByteArray("-9000000000000000000");
    QTest::newRow("uint64") << 8 << int(ZOR_ATTR_UINT64) << QByteArray("18000000000000000000");
    QTest::newRow("real32") << 9 << int(ZOR_ATTR_REAL32) << QByteArray("3.25");
    QTest::newRow("real64") << 10 << int(ZOR_ATTR_REAL64) << QByteArray("-1e-300");
    QTest::newRow("text") << 11 << int(ZOR_ATTR_STRING) << QByteArray("with\0nul", 8);
    QTest::newRow("encoded text") << 12 << int(ZOR_ATTR_ENCODED_STRING) << QByteArray("caf\xe9");
    QTest::newRow("null") << 13 << int(ZOR_ATTR_STRING) << QByteArray();
    QTest::newRow("list") << 14 << int(ZOR_ATTR_STRING) << QByteArray();
}

void tst_ZorPvq::everyAttributeTypeRoundTrips()
{
    QFETCH(int, kind);
    QFETCH(int, type);
    QFETCH(QByteArray, text);
    IZORFeature *f = feature();
    f->setFeatureType("t");
    switch (kind) {
    case 0:
        f->setBooleanAttribute("a", ZOR_FALSE);
        break;
    case 1:
        f->setAttribute("a", qint8(-128));
        break;
    case 2:
        f->setAttribute("a", quint8(255));
        break;
    case 3:
        f->setAttribute("a", qint16(-32768));
        break;
    case 4:
        f->setAttribute("a", quint16(65535));
        break;
    case 5:
        f->setAttribute("a", ZOR_Int32(-7));
        break;
    case 6:
        f->setAttribute("a", ZOR_UInt32(4000000000u));
        break;
    case 7:
        f->setAttribute("a", ZOR_Int64(-9000000000000000000LL));
        break;
    case 8:
        f->setAttribute("a", ZOR_UInt64(18000000000000000000ULL));
        break;
    case 9:
        f->setAttribute("a", ZOR_Real32(3.25f));
        break;
    case 10:
        f->setAttribute("a", ZOR_Real64(-1e-300));
        break;
    case 11:
        f->setAttribute("a", text.constData(), ZOR_UInt32(text.size()));
        break;
    case 12:
        f->setEncodedAttribute("a", text.constData(), ZOR_UInt32(text.size()), "iso-8859-1");
        break;
    case 13:
        f->setAttributeNull("a");
        break;
    case 14:
        f->setListAttribute("a", ZORStringArray::fromUtf8List({"x", "", "z"}));
        break;
    }
    const QString path = dir_.filePath(QStringLiteral("attr%1.pvq").arg(kind));
    IZORUniversalWriter *w = session_->createWriter("PVQ", nullptr);
    QCOMPARE(w->open(path.toUtf8().constData(), kNoParameters), ZOR_SUCCESS);
    QCOMPARE(w->write(*f), ZOR_SUCCESS);
    QCOMPARE(w->close(), ZOR_SUCCESS);
    session_->destroyWriter(w);

    IZORUniversalReader *r = session_->createReader("PVQ", ZOR_FALSE, nullptr);
    QCOMPARE(r->open(path.toUtf8().constData(), kNoParameters), ZOR_SUCCESS);
    IZORFeature *back = feature();
    ZOR_Boolean end = ZOR_TRUE;
    QCOMPARE(r->read(*back, end), ZOR_SUCCESS);
    QVERIFY(!end);
    QCOMPARE(int(back->getAttributeType("a")), type);
    ZORString v;
    ZOR_Boolean isNull, isMissing;
    ZOR_AttributeType t;
    QVERIFY(back->getAttributeNullMissingAndType("a", isNull, isMissing, t));
    QCOMPARE(isNull == ZOR_TRUE, kind == 13);
    if (kind == 14) {
        ZORStringArray list;
        QVERIFY(back->getListAttribute("a", list));
        QCOMPARE(list.toUtf8List(), QStringList({"x", "", "z"}));
    } else if (kind != 13) {
        QVERIFY(back->getAttribute("a", v));
        QCOMPARE(v.bytes(), text);
    }
    if (kind == 12) {
        QVERIFY(back->getAttributeEncoding("a", v));
        QCOMPARE(v.bytes(), QByteArray("iso-8859-1"));
    }
    session_->destroyFeature(f);
    session_->destroyFeature(back);
    session_->destroyReader(r);
}

void tst_ZorPvq::everyGeometryKindRoundTrips()
{
    IZORGeometryTools &tools = *session_->getGeometryTools();
    auto samples = zorsample::vectorGeometries(tools) + zorsample::otherGeometries(tools);
    const QString path = dir_.filePath("kinds.pvq");
    IZORUniversalWriter *w = session_->createWriter("PVQ", nullptr);
    QCOMPARE(w->open(path.toUtf8().constData(), kNoParameters), ZOR_SUCCESS);
    QStringList expected;
    IZORFeature *f = feature();
    for (auto &s : samples) {
        f->reset();
        f->setFeatureType(s.first.toUtf8().constData());
        ZORString xml;
        tools.getXMLFromGeometry(*s.second, xml);
        expected << QString::fromUtf8(xml.bytes());
        f->setGeometry(s.second);
        QCOMPARE(w->write(*f), ZOR_SUCCESS);
    }
    QCOMPARE(w->close(), ZOR_SUCCESS);
    session_->destroyWriter(w);

    IZORUniversalReader *r = session_->createReader("PVQ", ZOR_FALSE, nullptr);
    QCOMPARE(r->open(path.toUtf8().constData(), kNoParameters), ZOR_SUCCESS);
    ZOR_Boolean end = ZOR_FALSE;
    int i = 0;
    while (r->read(*f, end) == ZOR_SUCCESS && !end) {
        QVERIFY(f->getGeometry());
        ZORString xml;
        tools.getXMLFromGeometry(*f->getGeometry(), xml);
        QCOMPARE(QString::fromUtf8(xml.bytes()), expected.value(i));
        QCOMPARE(QString::fromUtf8(f->getFeatureType()), samples.at(i).first);
        ++i;
    }
    QCOMPARE(i, samples.size());
    session_->destroyFeature(f);
    session_->destroyReader(r);
}

// Everything a read answers of the feature: its type, coordinate system, dimension, geometry
// and each attribute, with whether each name ever written exists.
QString describe(IZORSession &session, const IZORFeature &f, const QList<QByteArray> &names)
{
    QStringList out{QString::fromUtf8(f.getFeatureType()), QString::fromUtf8(f.getCoordSys()),
                    QString::number(f.getDimension())};
    ZORString xml;
    if (f.getGeometry())
        session.getGeometryTools()->getXMLFromGeometry(*f.getGeometry(), xml);
    out << (f.getGeometry() ? QString::fromUtf8(xml.bytes()) : QStringLiteral("no geometry"));
    ZORStringArray all;
    f.getAllAttributeNames(all);
    out << all.toUtf8List().join(',');
    for (const QByteArray &n : names) {
        ZOR_Boolean isNull, isMissing;
        ZOR_AttributeType type;
        f.getAttributeNullMissingAndType(n.constData(), isNull, isMissing, type);
        ZORString value, encoding;
        ZORStringArray list;
        f.getAttribute(n.constData(), value);
        f.getAttributeEncoding(n.constData(), encoding);
        f.getListAttribute(n.constData(), list);
        out << QStringLiteral("%1 %2%3 %4 '%5' [%6] %7")
                   .arg(QString::fromUtf8(n))
                   .arg(isMissing ? "missing" : "present")
                   .arg(isNull ? " null" : "")
                   .arg(int(type))
                   .arg(value.toUtf8String(), list.toUtf8List().join('|'), encoding.toUtf8String());
    }
    return out.join('\n');
}

// The reader refills the caller's feature in place, so every row must come back as itself
// whatever the row before left: a geometry of another kind or dimension or none, other names,
// more or fewer attributes (past the size where the feature indexes them), lists, encodings
// and nulls in the same slot.
void tst_ZorPvq::oneFeatureReadAgainAndAgainIsEachRow()
{
    IZORGeometryTools &tools = *session_->getGeometryTools();
    const double x[] = {0, 4, 4, 0}, y[] = {0, 0, 3, 0}, z[] = {1, 2, 3, 1};
    const ZORStringArray items = ZORStringArray::fromUtf8List({"p", "", "q"});
    auto many = [](IZORFeature &f, int n) {
        for (int i = 0; i < n; ++i)
            f.setAttribute(("n" + QByteArray::number(i)).constData(), ZOR_Int32(i));
    };
    const QList<std::function<void(IZORFeature &)>> rows = {
        [&](IZORFeature &f) {
            f.setFeatureType("a");
            f.setCoordSys("LL84");
            f.addCoordinate(1, 2, 3);
            f.setAttribute("id", ZOR_Int32(1));
            f.setListAttribute("l", items);
            f.setEncodedAttribute("e", "caf\xe9", 4, "iso-8859-1");
        },
        [&](IZORFeature &f) {
            f.setFeatureType("a");
            f.setCoordSys("LL84");
            f.setGeometry(tools.createPoint(5, 6));
            f.setAttribute("id", ZOR_Int32(2));
            f.setAttribute("l", ZOR_Int64(7));
            f.setAttribute("e", "a longer text than the one before it");
        },
        [&](IZORFeature &f) {
            f.setFeatureType("b");
            f.setAttribute("id", ZOR_Int32(3));
            f.setAttributeNull("l");
        },
        [&](IZORFeature &f) {
            f.setFeatureType("b");
            f.setCoordSys("UTM83-10");
            f.setGeometry(tools.createPolygonFromCurve(tools.createLine(4, x, y, z)));
            f.setAttribute("other", ZOR_Real64(0.5));
            f.setAttribute("id", ZOR_Int32(4));
        },
        [&](IZORFeature &f) {
            f.setFeatureType("b");
            f.setGeometry(tools.createPolygonFromCurve(tools.createLine(4, x, y)));
            many(f, 40);
        },
        [&](IZORFeature &f) {
            f.setFeatureType("a");
            f.setGeometry(tools.createLine(3, x, y));
            many(f, 3);
            f.setAttribute("n1", "text where a number was");
        },
        [&](IZORFeature &f) {
            f.setFeatureType("a");
            f.setGeometry(tools.createPoint(8, 9, 10));
            f.setAttribute("id", ZOR_Int32(7));
        },
        [&](IZORFeature &f) { f.setFeatureType("b"); },
    };
    QList<QByteArray> names = {"id", "l", "e", "other"};
    for (int i = 0; i < 40; ++i)
        names << "n" + QByteArray::number(i);

    const QString path = dir_.filePath("refilled.pvq");
    IZORUniversalWriter *w = session_->createWriter("PVQ", nullptr);
    QCOMPARE(w->open(path.toUtf8().constData(), kNoParameters), ZOR_SUCCESS);
    IZORFeature *f = feature();
    QStringList expected;
    for (const auto &fill : rows) {
        f->reset();
        fill(*f);
        expected << describe(*session_, *f, names);
        QCOMPARE(w->write(*f), ZOR_SUCCESS);
    }
    QCOMPARE(w->close(), ZOR_SUCCESS);
    session_->destroyWriter(w);

    IZORUniversalReader *r = session_->createReader("PVQ", ZOR_FALSE, nullptr);
    // Twice over, so that the last row's state meets the first row again.
    for (int pass = 0; pass < 2; ++pass) {
        QCOMPARE(r->open(path.toUtf8().constData(), kNoParameters), ZOR_SUCCESS);
        ZOR_Boolean end = ZOR_FALSE;
        int i = 0;
        while (r->read(*f, end) == ZOR_SUCCESS && !end) {
            QCOMPARE(describe(*session_, *f, names), expected.value(i));
            ++i;
        }
        QCOMPARE(i, rows.size());
    }
    session_->destroyFeature(f);
    session_->destroyReader(r);
}

namespace {
const QList<QByteArray> kAlikeNames = {"id", "name", "v", "n", "e", "flag"};
}

QStringList tst_ZorPvq::writeAlike(const QString &path)
{
    QFile::remove(path);
    IZORUniversalWriter *w = session_->createWriter("PVQ", nullptr);
    w->open(path.toUtf8().constData(), kNoParameters);
    IZORFeature *f = feature();
    QStringList expected;
    const char *names[] = {"a", "a longer name than the one before", ""};
    for (int i = 0; i < 3; ++i) {
        f->reset();
        f->setFeatureType("alike");
        f->setGeometry(session_->getGeometryTools()->createPoint(i, -i));
        f->setAttribute("id", ZOR_Int32(i + 1));
        f->setAttribute("name", names[i]);
        f->setAttribute("v", ZOR_Real64(i * 0.25));
        f->setAttributeNull("n");
        f->setEncodedAttribute("e", i == 1 ? "\xe9t\xe9" : "caf\xe9", i == 1 ? 3 : 4, "iso-8859-1");
        f->setBooleanAttribute("flag", i % 2 ? ZOR_TRUE : ZOR_FALSE);
        expected << describe(*session_, *f, kAlikeNames);
        w->write(*f);
    }
    session_->destroyFeature(f);
    w->close();
    session_->destroyWriter(w);
    return expected;
}

void tst_ZorPvq::changesBetweenReadsAreReadOver_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("a number made text") << 0;
    QTest::newRow("a text made null") << 1;
    QTest::newRow("an attribute removed") << 2;
    QTest::newRow("an attribute added") << 3;
    QTest::newRow("reset") << 4;
    QTest::newRow("another feature copied in") << 5;
    QTest::newRow("read by another reader") << 6;
    QTest::newRow("an encoding changed") << 7;
}

// The reader rewrites only the values of a feature it refilled from a record of the same
// layout; whatever the caller or another reader did to the feature in between is undone.
void tst_ZorPvq::changesBetweenReadsAreReadOver()
{
    QFETCH(int, change);
    const QString path = dir_.filePath("alike.pvq");
    const QStringList expected = writeAlike(path);
    IZORUniversalReader *r = session_->createReader("PVQ", ZOR_FALSE, nullptr);
    IZORUniversalReader *other = session_->createReader("PVQ", ZOR_FALSE, nullptr);
    QCOMPARE(r->open(path.toUtf8().constData(), kNoParameters), ZOR_SUCCESS);
    // The other reader's records are of another layout, and it has refilled as often.
    QCOMPARE(other->open(fixture_.toUtf8().constData(), kNoParameters), ZOR_SUCCESS);
    IZORFeature *f = feature();
    IZORFeature *source = feature();
    ZOR_Boolean end = ZOR_FALSE;
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(r->read(*f, end), ZOR_SUCCESS);
        QVERIFY(!end);
        QCOMPARE(describe(*session_, *f, kAlikeNames), expected[i]);
        switch (change) {
        case 0:
            f->setAttribute("id", "text");
            break;
        case 1:
            f->setAttributeNull("name");
            break;
        case 2:
            QVERIFY(f->removeAttribute("v"));
            break;
        case 3:
            f->setAttribute("more", ZOR_Int32(5));
            break;
        case 4:
            f->reset();
            break;
        case 5:
            source->reset();
            source->setAttribute("id", ZOR_Real64(0.5));
            source->setAttribute("name", ZOR_Int64(9));
            source->setAttribute("v", "text");
            QCOMPARE(source->copyInto(*f), ZOR_SUCCESS);
            break;
        case 6:
            QCOMPARE(other->read(*f, end), ZOR_SUCCESS);
            break;
        case 7:
            f->setEncodedAttribute("e", "x", 1, "utf-16");
            break;
        }
    }
    QCOMPARE(r->read(*f, end), ZOR_SUCCESS);
    QVERIFY(end);
    session_->destroyFeature(source);
    session_->destroyFeature(f);
    session_->destroyReader(other);
    session_->destroyReader(r);
}

void tst_ZorPvq::damagedRecordAmongAlikeFails_data()
{
    QTest::addColumn<QByteArray>("sql");
    QTest::newRow("cut short") << QByteArray("UPDATE pvq_features SET attrs = substr(attrs, 1, length(attrs) - 1)");
    QTest::newRow("a byte past the end") << QByteArray("UPDATE pvq_features SET attrs = attrs || X'00'");
    // The length of the second attribute's text (bytes 31 to 34, after the count and the
    // first attribute's 16 bytes) claims ten thousand bytes.
    QTest::newRow("text past the end") << QByteArray(
        "UPDATE pvq_features SET attrs = substr(attrs, 1, 30) || X'10270000' || substr(attrs, 35)");
    QTest::newRow("one count more") << QByteArray("UPDATE pvq_features SET attrs = X'07000000' || substr(attrs, 5)");
    QTest::newRow("one count less") << QByteArray("UPDATE pvq_features SET attrs = X'05000000' || substr(attrs, 5)");
}

// A damaged record fails however alike the records before it were.
void tst_ZorPvq::damagedRecordAmongAlikeFails()
{
    QFETCH(QByteArray, sql);
    const QString path = dir_.filePath("alike-damaged.pvq");
    const QStringList expected = writeAlike(path);
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    const QByteArray second = sql + " WHERE fid = (SELECT min(fid) + 1 FROM pvq_features)";
    const bool altered =
        sqlite3_exec(db, second.constData(), nullptr, nullptr, nullptr) == SQLITE_OK && sqlite3_changes(db) == 1;
    sqlite3_close(db);
    QVERIFY(altered);
    IZORUniversalReader *r = session_->createReader("PVQ", ZOR_FALSE, nullptr);
    QCOMPARE(r->open(path.toUtf8().constData(), kNoParameters), ZOR_SUCCESS);
    IZORFeature *f = feature();
    ZOR_Boolean end = ZOR_FALSE;
    QCOMPARE(r->read(*f, end), ZOR_SUCCESS);
    QCOMPARE(describe(*session_, *f, kAlikeNames), expected[0]);
    QVERIFY(r->read(*f, end) != ZOR_SUCCESS);
    QVERIFY2(QByteArray(session_->getLastErrorMsg()).contains("holds a damaged feature"), session_->getLastErrorMsg());
    session_->destroyFeature(f);
    session_->destroyReader(r);
}

void tst_ZorPvq::searchesAnswerFromTheFixture_data()
{
    QTest::addColumn<QByteArray>("search");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QByteArray>("indexes");
    QTest::addColumn<QVector<double>>("coords");
    QTest::addColumn<QByteArray>("attribute");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("geometryTypes");
    QTest::addColumn<QByteArray>("where");
    const QVector<double> box{2.5, 2.5, 4.5, 4.5};
    QTest::newRow("all of one type") << QByteArray("zor_all_features") << QStringList{"table"} << QByteArray()
                                     << QVector<double>() << QByteArray()
                                     << QStringList{"table:102", "table:103", "table:104"} << QStringList()
                                     << QByteArray();
    QTest::newRow("listed, in the given order")
        << QByteArray("zor_specified_feature_list") << QStringList() << QByteArray("101 5 0 ") << QVector<double>()
        << QByteArray() << QStringList{"lines:101", "points:5", "points:0"} << QStringList() << QByteArray();
    QTest::newRow("listed past the end fails there")
        << QByteArray("zor_specified_feature_list") << QStringList() << QByteArray("101 999 0 ") << QVector<double>()
        << QByteArray()
        << QStringList{"lines:101", "error: PVQ reader: the feature index 999 is past the end of '" + fixture_ + "'"}
        << QStringList() << QByteArray();
    QTest::newRow("listed, narrowed by type")
        << QByteArray("zor_specified_feature_list") << QStringList{"points"} << QByteArray("101 5") << QVector<double>()
        << QByteArray() << QStringList{"points:5"} << QStringList() << QByteArray();
    QTest::newRow("envelope intersects") << QByteArray("zor_envelope_intersects") << QStringList() << QByteArray()
                                         << box << QByteArray()
                                         << QStringList{"points:33", "points:34", "points:43", "points:44"}
                                         << QStringList() << QByteArray();
    QTest::newRow("envelope misses the type")
        << QByteArray("zor_envelope_intersects") << QStringList{"lines"} << QByteArray() << box << QByteArray()
        << QStringList() << QStringList() << QByteArray();
    QTest::newRow("envelope ids") << QByteArray("zor_envelope_ids") << QStringList() << QByteArray()
                                  << QVector<double>{8.5, 8.5, 25, 25} << QByteArray("zor_envelope_id_list")
                                  << QStringList{"points:99", "lines:100 101"} << QStringList() << QByteArray();
    QTest::newRow("feature type ids") << QByteArray("zor_feature_type_ids") << QStringList{"lines", "table"}
                                      << QByteArray() << QVector<double>() << QByteArray("zor_feature_type_id_list")
                                      << QStringList{"lines:100 101", "table:102 103 104"} << QStringList()
                                      << QByteArray();
    QTest::newRow("non-spatial ids") << QByteArray("zor_nonspatial_ids") << QStringList() << QByteArray()
                                     << QVector<double>() << QByteArray("zor_nonspatial_id_list")
                                     << QStringList{"table:102 103 104"} << QStringList() << QByteArray();
    QTest::newRow("metadata counts") << QByteArray("zor_metadata") << QStringList() << QByteArray() << QVector<double>()
                                     << QByteArray("zor_num_entries") << QStringList{"points:100", "lines:2", "table:3"}
                                     << QStringList() << QByteArray();
    QTest::newRow("envelope, lines only")
        << QByteArray("zor_envelope_intersects") << QStringList() << QByteArray() << QVector<double>{0, 0, 100, 100}
        << QByteArray() << QStringList{"lines:100", "lines:101"} << QStringList{"zor_line"} << QByteArray();
    QTest::newRow("envelope, where on a missing attribute")
        << QByteArray("zor_envelope_intersects") << QStringList() << QByteArray() << box << QByteArray()
        << QStringList() << QStringList() << QByteArray("@Value(no_such_attribute)");
    QTest::newRow("envelope, where on a value")
        << QByteArray("zor_envelope_intersects") << QStringList() << QByteArray() << box << QByteArray("label")
        << QStringList{"points:33", "points:34", "points:43", "points:44"} << QStringList()
        << QByteArray("@Value(label)");
    QTest::newRow("unknown search") << QByteArray("zor_no_such_search") << QStringList() << QByteArray()
                                    << QVector<double>() << QByteArray()
                                    << QStringList{"error: PVQ reader: The search 'zor_no_such_search' is not "
                                                   "supported by this format"}
                                    << QStringList() << QByteArray();
    QTest::newRow("envelope without coordinates")
        << QByteArray("zor_envelope_ids") << QStringList() << QByteArray() << QVector<double>() << QByteArray()
        << QStringList{"error: PVQ reader: The search 'zor_envelope_ids' "
                       "needs coordinates"}
        << QStringList() << QByteArray();
}

void tst_ZorPvq::searchesAnswerFromTheFixture()
{
    QFETCH(QByteArray, search);
    QFETCH(QStringList, types);
    QFETCH(QByteArray, indexes);
    QFETCH(QVector<double>, coords);
    QFETCH(QByteArray, attribute);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, geometryTypes);
    QFETCH(QByteArray, where);
    IZORFeature *c = feature();
    c->setAttribute("zor_search_type", search.constData());
    if (!geometryTypes.isEmpty())
        c->setListAttribute("zor_type", ZORStringArray::fromUtf8List(geometryTypes));
    if (!where.isEmpty())
        c->setAttribute("zor_where", where.constData());
    if (!types.isEmpty())
        c->setListAttribute("zor_feature_type", ZORStringArray::fromUtf8List(types));
    if (!indexes.isEmpty())
        c->setAttribute("zor_index_list", indexes.constData());
    for (int i = 0; i + 1 < coords.size(); i += 2)
        c->addCoordinate(coords[i], coords[i + 1], 0);
    QCOMPARE(run(*c, attribute.isEmpty() ? nullptr : attribute.constData()), expected);
    session_->destroyFeature(c);
}

void tst_ZorPvq::closestFindsTheNearestWithinReach()
{
    IZORFeature *c = feature();
    c->setAttribute("zor_search_type", "zor_closest_id");
    c->setListAttribute("zor_feature_type", ZORStringArray::fromUtf8List({"points", "lines"}));
    c->addCoordinate(6.2, 2.9, 0);
    c->setAttribute("zor_max_distance", ZOR_Real64(1.0));
    QCOMPARE(run(*c, "zor_envelope_id_list"), QStringList{"points:36"});
    c->setAttribute("zor_max_distance", ZOR_Real64(-1));
    QCOMPARE(run(*c, "zor_envelope_id_list"), QStringList({"points:36", "lines:100"}));
    c->setAttribute("zor_max_distance", ZOR_Real64(0.1));
    QCOMPARE(run(*c, "zor_envelope_id_list"), QStringList());
    session_->destroyFeature(c);
}

// Writing keeps each arc's extent and the searches measure distances to its outline: both stroke
// the arc, which for a sweep of many turns is drawn as one turn or two.
void tst_ZorPvq::arcsOfManyTurnsAreStoredAndSearched()
{
    const QString path = dir_.filePath("arcs.pvq");
    IZORGeometryTools &tools = *session_->getGeometryTools();
    IZORUniversalWriter *w = session_->createWriter("PVQ", nullptr);
    QCOMPARE(w->open(path.toUtf8().constData(), kNoParameters), ZOR_SUCCESS);
    IZORFeature *f = feature();
    const double sweeps[] = {3e9, -1e8};
    for (int i = 0; i < 2; ++i) {
        f->reset();
        f->setFeatureType("arcs");
        f->setAttribute("id", ZOR_Int32(i));
        f->setGeometry(tools.createArcByCenterPoint(tools.createPoint(10.0 * i, 0), 0, 1, 1, 0, sweeps[i]));
        QCOMPARE(w->write(*f), ZOR_SUCCESS);
    }
    QCOMPARE(w->close(), ZOR_SUCCESS);
    session_->destroyWriter(w);

    f->reset();
    f->setAttribute("zor_search_type", "zor_closest_id");
    f->addCoordinate(10, 1.5, 0);
    f->setAttribute("zor_max_distance", ZOR_Real64(-1));
    QCOMPARE(run(*f, "zor_envelope_id_list", path), QStringList{"arcs:1"});
    f->reset();
    f->setAttribute("zor_search_type", "zor_envelope_intersects");
    f->addCoordinate(-0.9, -0.9, 0);
    f->addCoordinate(-0.8, -0.8, 0);
    QCOMPARE(run(*f, nullptr, path), QStringList{"arcs:0"});
    session_->destroyFeature(f);
}

void tst_ZorPvq::schemaHasOneFeaturePerType()
{
    IZORUniversalReader *r = session_->createReader("PVQ", ZOR_FALSE, nullptr);
    QCOMPARE(r->open(fixture_.toUtf8().constData(), kNoParameters), ZOR_SUCCESS);
    IZORFeature *f = feature();
    ZOR_Boolean end = ZOR_FALSE;
    QStringList seen;
    while (r->readSchema(*f, end) == ZOR_SUCCESS && !end) {
        ZORString id, native, geometry;
        f->getAttribute("id", id);
        f->getAttribute("*id", native);
        f->getAttribute("zor_geometry{0}", geometry);
        seen << QStringList{QString::fromUtf8(f->getFeatureType()), id.toUtf8String(), native.toUtf8String(),
                            geometry.toUtf8String()}
                    .join(' ');
    }
    QCOMPARE(seen, QStringList({"points zor_int32 integer zor_point", "lines zor_int32 integer zor_line",
                                "table zor_int32 integer zor_no_geom"}));
    session_->destroyFeature(f);
    session_->destroyReader(r);
}

void tst_ZorPvq::metadataComesFromTheTypeTable()
{
    // Given a copy whose feature rows are gone, metadata still answers: it never scans them.
    const QString copy = dir_.filePath("rowless.pvq");
    QVERIFY(QFile::copy(fixture_, copy));
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(copy.toUtf8().constData(), &db), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, "DELETE FROM pvq_features", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    IZORUniversalReader *r = session_->createReader("PVQ", ZOR_FALSE, nullptr);
    QCOMPARE(r->open(copy.toUtf8().constData(), kNoParameters), ZOR_SUCCESS);
    IZORFeature *c = feature();
    c->setAttribute("zor_search_type", "zor_metadata");
    c->setListAttribute("zor_feature_type", ZORStringArray::fromUtf8List({"points", "lines"}));
    QCOMPARE(r->setConstraints(*c), ZOR_SUCCESS);
    IZORFeature *m = feature();
    ZOR_Boolean end = ZOR_FALSE;
    QCOMPARE(r->read(*m, end), ZOR_SUCCESS);
    QCOMPARE(QByteArray(m->getFeatureType()), QByteArray("points"));
    ZOR_Int32 n = 0;
    QVERIFY(m->getAttribute("zor_num_entries", n));
    QCOMPARE(n, 100);
    double maxX = 0;
    QVERIFY(m->getAttribute("zor_max_x", maxX));
    QCOMPARE(maxX, 9.0);
    QVERIFY(!m->attributeExists("zor_min_z"));
    ZOR_UInt64 mask = 0;
    QVERIFY(m->getAttribute("zor_geometry_class", mask));
    QCOMPARE(mask, ZOR_UInt64(0x800)); // points only
    ZORString text;
    QVERIFY(m->getAttribute("zor_feature_type_displayname", text));
    QCOMPARE(text.bytes(), QByteArray("Grid Points"));
    QVERIFY(m->getAttribute("zor_cache_file_name", text));
    QCOMPARE(text.toUtf8String(), QFileInfo(copy).absoluteFilePath());
    QCOMPARE(r->read(*m, end), ZOR_SUCCESS);
    ZORStringArray cs;
    QVERIFY(m->getListAttribute("zor_coordinate_system", cs));
    QCOMPARE(cs.toUtf8List(), QStringList({"LL84", "UTM83-10"}));
    QCOMPARE(r->read(*m, end), ZOR_SUCCESS);
    QVERIFY(end);
    session_->destroyFeature(c);
    session_->destroyFeature(m);
    session_->destroyReader(r);
}

void tst_ZorPvq::readPastTheEndStaysAtTheEnd()
{
    IZORFeature *c = feature();
    c->setAttribute("zor_search_type", "zor_all_features");
    c->setListAttribute("zor_feature_type", ZORStringArray::fromUtf8List({"lines"}));
    IZORUniversalReader *r = session_->createReader("PVQ", ZOR_FALSE, nullptr);
    QCOMPARE(r->open(fixture_.toUtf8().constData(), kNoParameters), ZOR_SUCCESS);
    QCOMPARE(r->setConstraints(*c), ZOR_SUCCESS);
    IZORFeature *f = feature();
    ZOR_Boolean end = ZOR_FALSE;
    r->read(*f, end);
    r->read(*f, end);
    QVERIFY(!end);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(r->read(*f, end), ZOR_SUCCESS);
        QVERIFY(end);
    }
    ZOR_Int32 id = 0;
    QVERIFY(f->getAttribute("id", id));
    QCOMPARE(id, 101); // the last feature read is left as it was
    QCOMPARE(r->close(), ZOR_SUCCESS);
    QVERIFY(r->read(*f, end) != ZOR_SUCCESS);
    session_->destroyFeature(c);
    session_->destroyFeature(f);
    session_->destroyReader(r);
}

namespace {
ZOR_UInt64 gLastCount = 0;
ZOR_Boolean stopAtTwenty(ZOR_UInt64 n)
{
    gLastCount = n;
    return n < 20 ? ZOR_TRUE : ZOR_FALSE;
}
} // namespace

void tst_ZorPvq::progressCallbackCanStopTheRead()
{
    IZORUniversalReader *r = session_->createReader("PVQ", ZOR_FALSE, nullptr);
    QCOMPARE(r->open(fixture_.toUtf8().constData(), kNoParameters), ZOR_SUCCESS);
    r->setProgressCallback(stopAtTwenty, 10);
    IZORFeature *f = feature();
    ZOR_Boolean end = ZOR_FALSE;
    int n = 0;
    while (r->read(*f, end) == ZOR_SUCCESS && !end)
        ++n;
    QCOMPARE(n, 20);
    QCOMPARE(gLastCount, ZOR_UInt64(20));
    session_->destroyFeature(f);
    session_->destroyReader(r);
}

void tst_ZorPvq::badFilesFailWithAReason_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "missing.pvq" << QByteArray() << "does not exist";
    QTest::newRow("empty") << "empty.pvq" << QByteArray("") << "is not a PVQ feature store";
    QTest::newRow("png renamed") << "picture.pvq" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                                 << "is not a PVQ feature store";
    QFile f(fixture_);
    f.open(QIODevice::ReadOnly);
    const QByteArray good = f.readAll();
    QTest::newRow("truncated") << "truncated.pvq" << good.left(good.size() / 3) << "not a readable PVQ";
    QTest::newRow("header only") << "header.pvq" << good.left(100) << "not a readable PVQ";
}

void tst_ZorPvq::badFilesFailWithAReason()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    const QString path = dir_.filePath(name);
    if (name != "missing.pvq") {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    IZORUniversalReader *r = session_->createReader("PVQ", ZOR_FALSE, nullptr);
    const ZOR_Status s = r->open(path.toUtf8().constData(), kNoParameters);
    if (s == ZOR_SUCCESS) {
        // A store cut short may still open; its damage must then show while reading.
        IZORFeature *f = feature();
        ZOR_Boolean end = ZOR_FALSE;
        ZOR_Status rs = ZOR_SUCCESS;
        int guard = 0;
        while ((rs = r->read(*f, end)) == ZOR_SUCCESS && !end && ++guard < 1000) {
        }
        session_->destroyFeature(f);
        QVERIFY(rs != ZOR_SUCCESS);
    }
    QVERIFY2(QString::fromUtf8(session_->getLastErrorMsg()).contains(reason), session_->getLastErrorMsg());
    session_->destroyReader(r);
}

QString tst_ZorPvq::alteredCopy(const QString &name, const char *sql)
{
    const QString path = dir_.filePath(name);
    QFile::remove(path);
    if (!QFile::copy(fixture_, path))
        return QString();
    sqlite3 *db = nullptr;
    const bool ok = sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK
                    && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok)
        qWarning("%s", sqlite3_errmsg(db));
    sqlite3_close(db);
    return ok ? path : QString();
}

void tst_ZorPvq::damagedStoresSaySo_data()
{
    QTest::addColumn<QByteArray>("content");
    QFile f(fixture_);
    f.open(QIODevice::ReadOnly);
    const QByteArray good = f.readAll();
    QTest::newRow("a third") << good.left(good.size() / 3);
    QTest::newRow("header only") << good.left(100);
    QTest::newRow("half a header") << good.left(60);
    QByteArray huge = good;
    // The header's page count (big-endian at byte 28) claims 2 GB of 16 KB pages.
    const char pages[] = {0x00, 0x02, 0x00, 0x00};
    huge.replace(28, 4, pages, 4);
    QTest::newRow("header claims 2 GB") << huge;
}

void tst_ZorPvq::damagedStoresSaySo()
{
    QFETCH(QByteArray, content);
    const QString path = dir_.filePath("damaged.pvq");
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(content);
    out.close();
    IZORUniversalReader *r = session_->createReader("PVQ", ZOR_FALSE, nullptr);
    QVERIFY(r->open(path.toUtf8().constData(), kNoParameters) != ZOR_SUCCESS);
    const QString error = QString::fromUtf8(session_->getLastErrorMsg());
    QVERIFY2(error.contains("damaged or truncated") && !error.contains("another kind"), qPrintable(error));
    session_->destroyReader(r);
}

void tst_ZorPvq::onlyTheSchemasOwnTablesAreRead_data()
{
    QTest::addColumn<QByteArray>("sql");
    QTest::addColumn<QString>("reason");
    QTest::newRow("features as a view") << QByteArray(
        "ALTER TABLE pvq_features RENAME TO f; CREATE VIEW pvq_features AS SELECT * FROM f")
                                        << "pvq_features is not a table";
    QTest::newRow("features as a view that never yields")
        << QByteArray("DROP TABLE pvq_features; CREATE VIEW pvq_features AS WITH RECURSIVE r(n) AS (SELECT 0 UNION ALL"
                      " SELECT n + 1 FROM r) SELECT n AS fid, 1 AS type_id, 0 AS cs_id, 1 AS spatial, x'' AS attrs,"
                      " NULL AS geom FROM r WHERE n < 0")
        << "pvq_features is not a table";
    QTest::newRow("types as a view") << QByteArray(
        "ALTER TABLE pvq_types RENAME TO t; CREATE VIEW pvq_types AS SELECT * FROM t")
                                     << "pvq_types is not a table";
    QTest::newRow("an index as a view") << QByteArray(
        "DROP TABLE pvq_rtree_1; CREATE VIEW pvq_rtree_1 AS SELECT fid, 0.0 AS min_x, 0.0 AS max_x,"
        " 0.0 AS min_y, 0.0 AS max_y FROM pvq_features")
                                        << "pvq_rtree_1 is not a spatial index";
    QTest::newRow("a column missing") << QByteArray(
        "DROP INDEX pvq_features_by_type; ALTER TABLE pvq_features DROP COLUMN spatial")
                                      << "the columns of pvq_features";
    QTest::newRow("a computed column") << QByteArray("ALTER TABLE pvq_features ADD COLUMN extra AS (fid * 2)")
                                       << "the columns of pvq_features";
    QTest::newRow("a column of another type")
        << QByteArray("ALTER TABLE pvq_coordsys RENAME TO c; CREATE TABLE pvq_coordsys(cs_id TEXT, name TEXT);"
                      " INSERT INTO pvq_coordsys SELECT * FROM c")
        << "the columns of pvq_coordsys";
}

void tst_ZorPvq::onlyTheSchemasOwnTablesAreRead()
{
    QFETCH(QByteArray, sql);
    QFETCH(QString, reason);
    const QString path = alteredCopy("hostile.pvq", sql.constData());
    QVERIFY(!path.isEmpty());
    IZORUniversalReader *r = session_->createReader("PVQ", ZOR_FALSE, nullptr);
    QVERIFY(r->open(path.toUtf8().constData(), kNoParameters) != ZOR_SUCCESS);
    const QString error = QString::fromUtf8(session_->getLastErrorMsg());
    QVERIFY2(error.contains("not a readable PVQ feature store") && error.contains(reason), qPrintable(error));
    session_->destroyReader(r);
}

void tst_ZorPvq::closestOverInfiniteBoundsAnswers()
{
    // SQLite reads 1e999 as infinity.
    const QString path =
        alteredCopy("infinite.pvq", "UPDATE pvq_types SET min_x = -1e999, max_x = 1e999, max_y = 1e999");
    QVERIFY(!path.isEmpty());
    IZORFeature *c = feature();
    c->setAttribute("zor_search_type", "zor_closest_id");
    c->setListAttribute("zor_feature_type", ZORStringArray::fromUtf8List({"points"}));
    c->addCoordinate(6.2, 2.9, 0);
    QCOMPARE(run(*c, "zor_envelope_id_list", path), QStringList{"points:36"});
    c->setAttribute("zor_max_distance", ZOR_Real64(std::numeric_limits<double>::infinity()));
    QCOMPARE(run(*c, "zor_envelope_id_list", path), QStringList{"points:36"});
    session_->destroyFeature(c);
}

void tst_ZorPvq::readingNeverChangesTheFile()
{
    // A SQLite file of another schema is refused, and neither it nor a good store is touched.
    const QString foreign = dir_.filePath("foreign.pvq");
    sqlite3 *db = nullptr;
    sqlite3_open(foreign.toUtf8().constData(), &db);
    sqlite3_exec(db, "CREATE TABLE t(x); INSERT INTO t VALUES(1)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    for (const QString &path : {foreign, fixture_}) {
        const QByteArray before = fileHash(path);
        const QDateTime modified = QFileInfo(path).lastModified();
        IZORUniversalReader *r = session_->createReader("PVQ", ZOR_FALSE, nullptr);
        const ZOR_Status s = r->open(path.toUtf8().constData(), kNoParameters);
        QCOMPARE(s == ZOR_SUCCESS, path == fixture_);
        if (path == foreign)
            QVERIFY(QByteArray(session_->getLastErrorMsg()).contains("another kind"));
        IZORFeature *f = feature();
        ZOR_Boolean end = ZOR_FALSE;
        while (s == ZOR_SUCCESS && r->read(*f, end) == ZOR_SUCCESS && !end) {
        }
        session_->destroyFeature(f);
        session_->destroyReader(r);
        QCOMPARE(fileHash(path), before);
        QCOMPARE(QFileInfo(path).lastModified(), modified);
    }
}

void tst_ZorPvq::abortedOrUnclosedWritesLeaveNoFile()
{
    const QString path = dir_.filePath("never.pvq");
    IZORUniversalWriter *w = session_->createWriter("PVQ", nullptr);
    QCOMPARE(w->open(path.toUtf8().constData(), kNoParameters), ZOR_SUCCESS);
    IZORFeature *f = feature();
    f->setFeatureType("t");
    QCOMPARE(w->write(*f), ZOR_SUCCESS);
    QVERIFY(!QFile::exists(path));
    QCOMPARE(w->abort(), ZOR_SUCCESS);
    QCOMPARE(w->open(path.toUtf8().constData(), kNoParameters), ZOR_SUCCESS);
    w->write(*f);
    session_->destroyWriter(w); // destroyed without close
    session_->destroyFeature(f);
    QVERIFY(!QFile::exists(path));
    const QStringList left = QDir(dir_.path()).entryList({"*never*"}, QDir::Files | QDir::Hidden);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(',')));
}

QTEST_GUILESS_MAIN(tst_ZorPvq)
#include "tst_zorpvq.moc"
