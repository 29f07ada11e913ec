#include "samplegeometries.h"

#include <zor/features/izorfeature.h>
#include <zor/geometry/izorgeometrytools.h>
#include <zor/geometry/zorgeometrykinds.h>
#include <zor/readers/izoruniversalreader.h>
#include <zor/readers/izoruniversalwriter.h>
#include <zor/zor.h>
#include <zor/zorstring.h>

#include <QtTest>

#include <cmath>

namespace {
const ZORStringArray kNoParameters;

// What GeoJSON keeps of a geometry: kind, dimension and extent (names, traits and measures
// have no place in it, and curved parts become vertices).
QString shape(const IZORGeometry &g)
{
    double b[6];
    g.boundingCube(b[0], b[1], b[2], b[3], b[4], b[5]);
    QStringList parts{QString::number(int(g.geometryKind())), QString::number(g.is3D())};
    for (double v : b)
        parts << QString::number(v, 'g', 17);
    return parts.join(' ');
}
} // namespace

class tst_ZorGeoJson : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ZOR_createSession(session_); }
    void cleanupTestCase() { ZOR_destroySession(session_); }

    void realDataReadsWithWgs84();
    void searchesOnRealData();
    void closestWithoutALimitOnRealData_data();
    void closestWithoutALimitOnRealData();
    void attributesAndGeometriesRoundTrip();
    void otherCoordinateSystemsAreWrittenInWgs84();
    void kindsWithoutAFormAreRefused();
    void badDocumentsFailWithAReason_data();
    void badDocumentsFailWithAReason();
    void everyDocumentFormReads_data();
    void everyDocumentFormReads();
    void aFileChangedAfterOpeningFailsToRead();

private:
    QString writeDocument(const QByteArray &text);
    QStringList readAll(const QString &path, IZORFeature *constraints, const char *attribute);
    IZORSession *session_ = nullptr;
    QTemporaryDir dir_;
};

static const QString kCountries = QStringLiteral(QZOR_SHARED_DATA_DIR "/countries.geo.json");

// The real data is made elsewhere and lies beside the checkout; a tree without it still tests
// everything else.
#define SKIP_WITHOUT_SHARED_DATA()                                                                                     \
    do {                                                                                                               \
        if (!QFileInfo::exists(kCountries))                                                                            \
            QSKIP(qPrintable(QStringLiteral("the shared test data is missing: %1").arg(kCountries)));                  \
    } while (false)

QStringList tst_ZorGeoJson::readAll(const QString &path, IZORFeature *constraints, const char *attribute)
{
    QStringList out;
    IZORUniversalReader *r = session_->createReader("GEOJSON", ZOR_FALSE, nullptr);
    if (r->open(path.toUtf8().constData(), kNoParameters) != ZOR_SUCCESS
        || (constraints && r->setConstraints(*constraints) != ZOR_SUCCESS)) {
        session_->destroyReader(r);
        return {QStringLiteral("error: ") + QString::fromUtf8(session_->getLastErrorMsg())};
    }
    IZORFeature *f = session_->createFeature();
    ZOR_Boolean end = ZOR_FALSE;
    while (r->read(*f, end) == ZOR_SUCCESS && !end) {
        ZORString v;
        f->getAttribute(attribute, v);
        out << v.toUtf8String();
    }
    session_->destroyFeature(f);
    session_->destroyReader(r);
    return out;
}

void tst_ZorGeoJson::realDataReadsWithWgs84()
{
    SKIP_WITHOUT_SHARED_DATA();
    IZORUniversalReader *r = session_->createReader("GEOJSON", ZOR_FALSE, nullptr);
    QCOMPARE(r->open(kCountries.toUtf8().constData(), kNoParameters), ZOR_SUCCESS);
    IZORFeature *f = session_->createFeature();
    ZOR_Boolean end = ZOR_FALSE;
    int n = 0, multi = 0;
    while (r->read(*f, end) == ZOR_SUCCESS && !end) {
        ++n;
        QCOMPARE(QByteArray(f->getCoordSys()), QByteArray("LL-WGS84"));
        QCOMPARE(QByteArray(f->getFeatureType()), QByteArray("countries.geo"));
        multi += f->getGeometry()->isGeometryKind(ZOR_GEOM_MULTI_AREA) ? 1 : 0;
        double minX, maxX, minY, maxY;
        f->boundingBox(minX, maxX, minY, maxY);
        QVERIFY(minX >= -180 && maxX <= 180 && minY >= -90 && maxY <= 90);
    }
    QCOMPARE(n, 180);
    QCOMPARE(multi, 30);
    // One schema feature for the one type, then the end.
    QCOMPARE(r->readSchema(*f, end), ZOR_SUCCESS);
    QVERIFY(!end);
    ZORString name, g0, g1;
    QVERIFY(f->getAttribute("name", name));
    QCOMPARE(name.bytes(), QByteArray("zor_buffer"));
    QVERIFY(f->getAttribute("zor_geometry{0}", g0) && f->getAttribute("zor_geometry{1}", g1));
    QCOMPARE(g0.bytes() + " " + g1.bytes(), QByteArray("zor_area zor_area"));
    QCOMPARE(QByteArray(f->getCoordSys()), QByteArray("LL-WGS84"));
    QCOMPARE(r->readSchema(*f, end), ZOR_SUCCESS);
    QVERIFY(end);
    session_->destroyFeature(f);
    session_->destroyReader(r);
}

void tst_ZorGeoJson::searchesOnRealData()
{
    SKIP_WITHOUT_SHARED_DATA();
    IZORFeature *c = session_->createFeature();
    c->setAttribute("zor_search_type", "zor_closest_id");
    c->addCoordinate(2.35, 48.85, 0); // Paris
    c->setAttribute("zor_max_distance", ZOR_Real64(1));
    const QStringList ids = readAll(kCountries, c, "zor_envelope_id_list");
    QCOMPARE(ids.size(), 1);
    IZORFeature *byIndex = session_->createFeature();
    byIndex->setAttribute("zor_search_type", "zor_specified_feature_list");
    byIndex->setAttribute("zor_index_list", (ids.value(0) + " ").toUtf8().constData());
    QCOMPARE(readAll(kCountries, byIndex, "name"), QStringList{"France"});
    QCOMPARE(readAll(kCountries, byIndex, "zor_geojson_id"), QStringList{"FRA"});

    IZORFeature *meta = session_->createFeature();
    meta->setAttribute("zor_search_type", "zor_metadata");
    QCOMPARE(readAll(kCountries, meta, "zor_num_entries"), QStringList{"180"});
    QCOMPARE(readAll(kCountries, meta, "zor_geometry_class"), QStringList{QString::number(0x1 | 0x4 | 0x40)});
    for (IZORFeature *f : {c, byIndex, meta})
        session_->destroyFeature(f);
}

void tst_ZorGeoJson::closestWithoutALimitOnRealData_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QString>("country");
    QTest::newRow("Madrid") << -3.7 << 40.4 << "Spain";
    QTest::newRow("Cairo") << 31.2 << 30.0 << "Egypt";
    // At sea: the nearest coast decides, not the nearest box.
    QTest::newRow("off Lisbon") << -12.0 << 38.7 << "Portugal";
}

void tst_ZorGeoJson::closestWithoutALimitOnRealData()
{
    SKIP_WITHOUT_SHARED_DATA();
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QString, country);
    IZORFeature *c = session_->createFeature();
    c->setAttribute("zor_search_type", "zor_closest_id");
    c->addCoordinate(x, y, 0);
    const QStringList ids = readAll(kCountries, c, "zor_envelope_id_list");
    QCOMPARE(ids.size(), 1);
    IZORFeature *byIndex = session_->createFeature();
    byIndex->setAttribute("zor_search_type", "zor_specified_feature_list");
    byIndex->setAttribute("zor_index_list", ids.first().toUtf8().constData());
    QCOMPARE(readAll(kCountries, byIndex, "name"), QStringList{country});
    session_->destroyFeature(byIndex);
    session_->destroyFeature(c);
}

void tst_ZorGeoJson::attributesAndGeometriesRoundTrip()
{
    IZORGeometryTools &tools = *session_->getGeometryTools();
    const QString path = dir_.filePath("out.geojson");
    IZORUniversalWriter *w = session_->createWriter("GEOJSON", nullptr);
    QCOMPARE(w->open(path.toUtf8().constData(), kNoParameters), ZOR_SUCCESS);
    const QStringList keep{"point 2d", "point 3d",    "line 2d",    "line 3d",  "polygon",
                           "donut",    "multi-point", "multi-area", "aggregate"};
    QStringList expectedXml;
    IZORFeature *f = session_->createFeature();
    for (auto &s : zorsample::vectorGeometries(tools)) {
        if (!keep.contains(s.first)) {
            tools.destroyGeometry(s.second);
            continue;
        }
        f->reset();
        f->setFeatureType(s.first.toUtf8().constData());
        f->setAttribute("i32", ZOR_Int32(-5));
        f->setAttribute("u64", ZOR_UInt64(18446744073709551615ull));
        f->setAttribute("r32", ZOR_Real32(0.1f));
        f->setAttribute("r64", ZOR_Real64(2.5e-8));
        f->setBooleanAttribute("flag", ZOR_TRUE);
        f->setAttribute("text", "caf\xc3\xa9 \"quoted\"");
        f->setEncodedAttribute("latin", "\xe9t\xe9", 3, "iso-8859-1");
        f->setAttributeNull("nothing");
        f->setListAttribute("list", ZORStringArray::fromUtf8List({"a", "b"}));
        f->setGeometry(s.second);
        expectedXml << shape(*s.second);
        QCOMPARE(w->write(*f), ZOR_SUCCESS);
    }
    QCOMPARE(w->close(), ZOR_SUCCESS);
    session_->destroyWriter(w);

    IZORUniversalReader *r = session_->createReader("GEOJSON", ZOR_FALSE, nullptr);
    QCOMPARE(r->open(path.toUtf8().constData(), kNoParameters), ZOR_SUCCESS);
    ZOR_Boolean end = ZOR_FALSE;
    int i = 0;
    while (r->read(*f, end) == ZOR_SUCCESS && !end) {
        QCOMPARE(QString::fromUtf8(f->getFeatureType()), keep.at(i));
        ZORString v;
        const QList<QPair<const char *, QByteArray>> values{{"i32", "-5"},
                                                            {"u64", "18446744073709551615"},
                                                            {"r32", "0.1"},
                                                            {"r64", "2.5e-08"},
                                                            {"flag", "true"},
                                                            {"text", "caf\xc3\xa9 \"quoted\""},
                                                            {"latin", "\xc3\xa9t\xc3\xa9"}};
        for (const auto &kv : values) {
            QVERIFY2(f->getAttribute(kv.first, v), kv.first);
            QCOMPARE(v.bytes(), kv.second);
        }
        ZOR_Boolean isNull = 0, isMissing = 0;
        ZOR_AttributeType t;
        QVERIFY(f->getAttributeNullMissingAndType("nothing", isNull, isMissing, t) && isNull);
        ZORStringArray list;
        QVERIFY(f->getListAttribute("list", list));
        QCOMPARE(list.toUtf8List(), QStringList({"a", "b"}));
        QCOMPARE(shape(*f->getGeometry()), expectedXml.at(i));
        ++i;
    }
    QCOMPARE(i, keep.size());
    session_->destroyFeature(f);
    session_->destroyReader(r);
}

void tst_ZorGeoJson::otherCoordinateSystemsAreWrittenInWgs84()
{
    if (!session_->coordSysManager())
        QSKIP("the engine has no coordinate-system manager");
    const QString path = dir_.filePath("utm.geojson");
    IZORUniversalWriter *w = session_->createWriter("GEOJSON", nullptr);
    QCOMPARE(w->open(path.toUtf8().constData(), kNoParameters), ZOR_SUCCESS);
    IZORFeature *f = session_->createFeature();
    f->setCoordSys("UTM84-31N");
    f->addCoordinate(500000, 0, std::nan("")); // the zone's central meridian on the equator
    QCOMPARE(w->write(*f), ZOR_SUCCESS);
    QCOMPARE(QByteArray(f->getCoordSys()), QByteArray("UTM84-31N")); // the caller's feature is untouched
    f->setCoordSys("NO-SUCH-SYSTEM");
    QVERIFY(w->write(*f) != ZOR_SUCCESS);
    QCOMPARE(w->close(), ZOR_SUCCESS);
    session_->destroyWriter(w);
    IZORUniversalReader *r = session_->createReader("GEOJSON", ZOR_FALSE, nullptr);
    QCOMPARE(r->open(path.toUtf8().constData(), kNoParameters), ZOR_SUCCESS);
    ZOR_Boolean end = ZOR_FALSE;
    QCOMPARE(r->read(*f, end), ZOR_SUCCESS);
    double minX, maxX, minY, maxY;
    f->boundingBox(minX, maxX, minY, maxY);
    QVERIFY(qAbs(minX - 3) < 1e-9 && qAbs(minY) < 1e-9);
    session_->destroyFeature(f);
    session_->destroyReader(r);
}

void tst_ZorGeoJson::kindsWithoutAFormAreRefused()
{
    const QString path = dir_.filePath("refused.geojson");
    IZORUniversalWriter *w = session_->createWriter("GEOJSON", nullptr);
    QCOMPARE(w->open(path.toUtf8().constData(), kNoParameters), ZOR_SUCCESS);
    IZORFeature *f = session_->createFeature();
    f->setGeometry(session_->getGeometryTools()->createBox(0, 0, 0, 1, 1, 1));
    QVERIFY(w->write(*f) != ZOR_SUCCESS);
    QVERIFY(QByteArray(session_->getLastErrorMsg()).contains("no GeoJSON form"));
    QCOMPARE(w->abort(), ZOR_SUCCESS);
    QVERIFY(!QFile::exists(path));
    session_->destroyFeature(f);
    session_->destroyWriter(w);
}

void tst_ZorGeoJson::badDocumentsFailWithAReason_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("reason");
    QFile f(kCountries);
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray real = f.readAll();
        QTest::newRow("cut in half") << real.left(real.size() / 2) << "not valid JSON";
    } else {
        qWarning("the shared test data is missing (%s): the real document's row is left out", qPrintable(kCountries));
    }
    QTest::newRow("empty") << QByteArray() << "not valid JSON";
    QTest::newRow("png") << QByteArray("\x89PNG\r\n\x1a\n") << "not valid JSON";
    QTest::newRow("array") << QByteArray("[1,2]") << "is an object";
    QTest::newRow("features not array") << QByteArray(R"({"type":"FeatureCollection","features":3})")
                                        << "needs a \"features\" array";
    QTest::newRow("position of one number")
        << QByteArray(R"({"type":"Feature","properties":{},"geometry":{"type":"Point","coordinates":[1]}})")
        << "feature 0: a position";
    QTest::newRow("open ring") << QByteArray(
        R"({"type":"Feature","properties":{},"geometry":{"type":"Polygon","coordinates":[[[0,0],[1,0],[1,1],[0,1]]]}})")
                               << "must end where it starts";
    QTest::newRow("unknown geometry") << QByteArray(
        R"({"type":"Feature","properties":{},"geometry":{"type":"Circle","coordinates":[0,0]}})")
                                      << "unknown geometry type 'Circle'";
    QTest::newRow("properties not object")
        << QByteArray(R"({"type":"Feature","properties":5,"geometry":null})") << "are not an object";
    QByteArray deep = R"({"type":"Feature","properties":{},"geometry":)";
    for (int i = 0; i < 100; ++i)
        deep += R"({"type":"GeometryCollection","geometries":[)";
    deep += "null";
    for (int i = 0; i < 100; ++i)
        deep += "]}";
    deep += "}";
    QTest::newRow("nested too deep") << deep << "nested too deep";
    const QByteArray deepProperty = R"({"type":"Feature","geometry":null,"properties":{"p":)" + QByteArray(2000, '[')
                                    + QByteArray(2000, ']') + "}}";
    QTest::newRow("properties nested too deeply") << deepProperty << "nested too deeply";
    QTest::newRow("text after the document")
        << QByteArray(R"({"type":"Feature","properties":{},"geometry":null} {})") << "not valid JSON";
    QTest::newRow("not UTF-8") << QByteArray("{\"type\":\"Feature\",\"properties\":{\"a\":\"\xff\"},\"geometry\":null}")
                               << "not valid JSON";
    QTest::newRow("repeated type") << QByteArray(R"({"type":"FeatureCollection","type":"Feature","features":[]})")
                                   << "repeats its \"type\"";
    QTest::newRow("bad feature in a collection typed last")
        << QByteArray(R"({"features":[{"type":"Feature","properties":{},"geometry":null},{"type":"Thing"}],)"
                      R"("type":"FeatureCollection"})")
        << "feature 1 is not a \"Feature\" object";
    QTest::newRow("number beyond a double")
        << QByteArray(R"({"type":"Feature","properties":{"n":1e400},"geometry":null})") << "Number too big";
}

QString tst_ZorGeoJson::writeDocument(const QByteArray &text)
{
    const QString path = dir_.filePath("document.geojson");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text) != text.size())
        return QString();
    return path;
}

void tst_ZorGeoJson::badDocumentsFailWithAReason()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, reason);
    const QString path = writeDocument(text);
    QVERIFY(!path.isEmpty());
    const QStringList got = readAll(path, nullptr, "name");
    QCOMPARE(got.size(), 1);
    QVERIFY2(got.first().startsWith("error:") && got.first().contains(reason), qPrintable(got.first()));
}

void tst_ZorGeoJson::everyDocumentFormReads_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("names");
    const QByteArray a =
        R"({"type":"Feature","properties":{"name":"a"},"geometry":{"type":"Point","coordinates":[1,2]}})";
    const QByteArray b = R"({"type":"Feature","properties":{"name":"b"},"geometry":null})";
    QTest::newRow("collection") << "{\"type\":\"FeatureCollection\",\"features\":[" + a + "," + b + "]}"
                                << QStringList{"a", "b"};
    QTest::newRow("collection typed after its features")
        << "{\"features\":[" + a + "," + b + "],\"type\":\"FeatureCollection\"}" << QStringList{"a", "b"};
    QTest::newRow("feature whose foreign features come first")
        << "{\"features\":[" + a + R"(],"properties":{"name":"root"},"geometry":null,"type":"Feature"})"
        << QStringList{"root"};
    QTest::newRow("bare geometry after a byte order mark")
        << QByteArray("\xef\xbb\xbf{\"type\":\"Point\",\"coordinates\":[1,2]}") << QStringList{""};
    QTest::newRow("a repeated property keeps the last")
        << QByteArray(R"({"type":"Feature","properties":{"name":["x"],"name":"last"},"geometry":null})")
        << QStringList{"last"};
    // Long mantissas with extreme exponents once made the parser's own conversion read past its
    // buffers; too small a number is zero.
    QTest::newRow("long mantissas and extreme exponents")
        << QByteArray(R"({"type":"Feature","properties":{"name":"n","a":6633333333e-334,"b":)"
                      R"(31111111111111111111111111.1111111111111111111111117e-366,"c":1e-400},)"
                      R"("geometry":{"type":"Point","coordinates":[5.4060766523333333e-334,2]}})")
        << QStringList{"n"};
}

void tst_ZorGeoJson::everyDocumentFormReads()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, names);
    const QString path = writeDocument(text);
    QVERIFY(!path.isEmpty());
    QCOMPARE(readAll(path, nullptr, "name"), names);
    // Each feature is read again from the file: the id search and a read by index agree.
    IZORFeature *byIndex = session_->createFeature();
    byIndex->setAttribute("zor_search_type", "zor_specified_feature_list");
    byIndex->setAttribute("zor_index_list", QByteArray::number(names.size() - 1).constData());
    QCOMPARE(readAll(path, byIndex, "name"), QStringList{names.last()});
    session_->destroyFeature(byIndex);
}

void tst_ZorGeoJson::aFileChangedAfterOpeningFailsToRead()
{
    SKIP_WITHOUT_SHARED_DATA();
    QFile f(kCountries);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString path = writeDocument(f.readAll());
    QVERIFY(!path.isEmpty());
    IZORUniversalReader *r = session_->createReader("GEOJSON", ZOR_FALSE, nullptr);
    QCOMPARE(r->open(path.toUtf8().constData(), kNoParameters), ZOR_SUCCESS);
    QFile cut(path);
    QVERIFY(cut.open(QIODevice::ReadWrite) && cut.resize(cut.size() / 2));
    cut.close();
    IZORFeature *feature = session_->createFeature();
    ZOR_Boolean end = ZOR_FALSE;
    ZOR_Status s = ZOR_SUCCESS;
    int n = 0;
    while ((s = r->read(*feature, end)) == ZOR_SUCCESS && !end)
        ++n;
    QVERIFY(s != ZOR_SUCCESS && n < 180);
    QVERIFY2(QByteArray(session_->getLastErrorMsg()).contains("changed since it was opened"),
             session_->getLastErrorMsg());
    session_->destroyFeature(feature);
    session_->destroyReader(r);
}

QTEST_GUILESS_MAIN(tst_ZorGeoJson)
#include "tst_zorgeojson.moc"
