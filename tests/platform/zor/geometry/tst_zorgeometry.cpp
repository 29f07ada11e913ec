/*
 * Checks a geometry library through its public tools: geometries are turned into XML, binary or a
 * copy and back, queried for shape and extent, and built from input that must be refused. XML text
 * is the yardstick for equality, so two geometries count as the same when their XML matches. The
 * tests share one session and its tools object, made before the first test and released after the
 * last. Data-driven tests take their rows from the matching _data slot, several of them built from
 * the sample lists of samplegeometries.h. Geometries are raw pointers, which go back to the tools
 * unless another geometry has taken them over.
 */
#include "samplegeometries.h"

#include <zor/geometry/izorgeometrytools.h>
#include <zor/geometry/zorgeometrykinds.h>
#include <zor/geometry/zorgeometryxml.h>
#include <zor/geometry/zorpointsandlines.h>
#include <zor/zor.h>
#include <zor/zorstring.h>

#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// Records which visit operation ran, by its position in the interface (1-based).
class OrderVisitor : public IZORGeometryVisitorConst
{
public:
    // Positions start at 1, so a value of 0 after a visit means that no operation ran.
    int visited = 0;
    ZOR_UInt32 getVersion() const override { return 8; }
// One visit per kind, in rows.
// clang-format off
#define V(n, K) \
    ZOR_Status visit##K(const IZOR##K &) override { visited = n; return 0; }
    // V(5, Line) expands to an override of visitLine that stores 5. The numbers are written by
    // hand and have to agree with the kinds table in visitorRunsTheKindsOperation_data. Because of
    // override, a name that the interface lacks does not compile.
    V(1, Aggregate) V(2, Point) V(3, MultiPoint) V(4, Arc) V(5, Line) V(6, Path) V(7, MultiCurve) V(8, MultiArea)
    V(9, Polygon) V(10, Donut) V(11, Text) V(12, MultiText) V(13, Ellipse) V(14, Null) V(15, Raster) V(16, Face)
    V(17, TriangleStrip) V(18, TriangleFan) V(19, Box) V(20, Extrusion) V(21, BRepSolid) V(22, CompositeSurface)
    V(23, RectangleFace) V(24, MultiSurface) V(25, MultiSolid) V(26, CompositeSolid) V(27, CSGSolid) V(28, Mesh)
    V(29, PointCloud) V(30, GeometryReference) V(31, OrientedArc) V(32, Clothoid) V(33, VoxelGrid) V(34, Pipe)
#undef V
    // clang-format on
};

// Gives an empty array when the conversion fails. everyKindRoundTrips notices this because it
// feeds the result back to the parser, and empty text has to give null there.
QByteArray xmlOf(IZORGeometryTools &tools, const IZORGeometry &g)
{
    ZORString xml;
    if (tools.getXMLFromGeometry(g, xml) != ZOR_SUCCESS)
        return QByteArray();
    return xml.bytes();
}

} // namespace

// Pairs of sample name and geometry. The list does not free what it points to: whoever receives it
// has to destroy each geometry through the tools.
typedef QList<QPair<QString, IZORGeometry *>> Samples;

class tst_ZorGeometry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the first test and its data slot, so those slots can use
    // tools_ too.
    void initTestCase()
    {
        ZOR_createSession(session_);
        // The tools come from the session, so the session has to exist first. They are not
        // released separately; cleanupTestCase destroys just the session.
        tools_ = session_->getGeometryTools();
    }
    void cleanupTestCase() { ZOR_destroySession(session_); }

    void everyKindRoundTrips_data();
    void everyKindRoundTrips();
    void visitorRunsTheKindsOperation_data();
    void visitorRunsTheKindsOperation();
    void malformedXmlGivesNull_data();
    void malformedXmlGivesNull();
    void truncatedBinaryGivesNull();
    void pointsKeepAllTheyHoldInTheirBinaryForm_data();
    void pointsKeepAllTheyHoldInTheirBinaryForm();
    void traitsKeepTheirType();
    void areaShapeQueries_data();
    void areaShapeQueries();
    void curveSurfaceAndInstanceQueries();
    void arcDefinitionsAnswerTheirOwnQuery();
    void extentsOfCurvedKinds();
    void makingOperationsRefuseBadInput();
    void ellipseOutlineSampledAsALine();
    void hugeSweepsDrawAtMostTwoTurns_data();
    void hugeSweepsDrawAtMostTwoTurns();
    void deepNestingCopiesAndDestroysWithoutRecursion();

private:
    IZORSession *session_ = nullptr;
    IZORGeometryTools *tools_ = nullptr;
};

// Builds the full set of samples, keeps the first one with the given name and destroys the rest,
// later ones of the same name included. The result belongs to the caller and is null when no
// sample has that name.
static IZORGeometry *sampleNamed(IZORGeometryTools &tools, const QString &name)
{
    IZORGeometry *found = nullptr;
    for (auto &s : zorsample::vectorGeometries(tools) + zorsample::otherGeometries(tools)) {
        if (!found && s.first == name)
            found = s.second;
        else
            tools.destroyGeometry(s.second);
    }
    return found;
}

// Adds one row per sample, holding its index rather than a pointer. The geometries made here serve
// only for their names and are destroyed at once; sample() builds the chosen one afresh when the
// row runs.
static void addSamples(IZORGeometryTools &tools)
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    Samples all = zorsample::vectorGeometries(tools) + zorsample::otherGeometries(tools);
    for (int i = 0; i < all.size(); ++i) {
        QTest::newRow(qPrintable(all[i].first)) << all[i].first << i;
        tools.destroyGeometry(all[i].second);
    }
}

// The index counts through the vector samples first and then the others. This order has to stay
// the same as in addSamples, or a row would test a different geometry from the one it names.
static IZORGeometry *sample(IZORGeometryTools &tools, int index)
{
    Samples all = zorsample::vectorGeometries(tools) + zorsample::otherGeometries(tools);
    IZORGeometry *g = all.at(index).second;
    for (int i = 0; i < all.size(); ++i)
        if (i != index)
            tools.destroyGeometry(all[i].second);
    return g;
}

void tst_ZorGeometry::everyKindRoundTrips_data()
{
    addSamples(*tools_);
}

void tst_ZorGeometry::everyKindRoundTrips()
{
    QFETCH(int, index);
    IZORGeometry *g = sample(*tools_, index);
    QVERIFY(g);
    // The XML of the original is the reference for the three ways back that follow.
    const QByteArray xml = xmlOf(*tools_, *g);

    // XML, the binary form of the store and a copy all give back the same geometry.
    ZORString in(xml);
    IZORGeometry *fromXml = tools_->createGeometryFromXML(in);
    QVERIFY2(fromXml, xml.constData());
    QCOMPARE(xmlOf(*tools_, *fromXml), xml);
    // The binary form goes through free functions of the zor namespace, while XML and copying go
    // through the tools object.
    const QByteArray bin = zor::geometryToBinary(*g);
    IZORGeometry *fromBin = zor::geometryFromBinary(bin.constData(), bin.size());
    QVERIFY(fromBin);
    QCOMPARE(xmlOf(*tools_, *fromBin), xml);
    IZORGeometry *copy = tools_->copyGeometry(g);
    QCOMPARE(xmlOf(*tools_, *copy), xml);

    // These answers come from the objects themselves, so they also catch state that was rebuilt
    // wrongly although the XML text agrees.
    QCOMPARE(fromXml->geometryKind(), g->geometryKind());
    QCOMPARE(fromXml->is3D(), g->is3D());
    QCOMPARE(fromXml->numVertices(), g->numVertices());
    double a[6], b[6];
    g->boundingCube(a[0], a[1], a[2], a[3], a[4], a[5]);
    fromBin->boundingCube(b[0], b[1], b[2], b[3], b[4], b[5]);
    // NaN is unequal even to itself, so a plain comparison would fail for a flat geometry, whose z
    // limits are NaN. Two NaN values in the same place count as a match.
    for (int i = 0; i < 6; ++i)
        QVERIFY((std::isnan(a[i]) && std::isnan(b[i])) || a[i] == b[i]);

    // The original and the three results are separate objects, so each one is destroyed.
    for (IZORGeometry *x : {g, fromXml, fromBin, copy})
        tools_->destroyGeometry(x);
}

void tst_ZorGeometry::visitorRunsTheKindsOperation_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("operation");
    // The entry at position i is the kind number whose visit operation has number i + 1. The first
    // entry, 14, goes with operation 1, visitAggregate; the 0 at position 13 goes with operation
    // 14, visitNull. A new kind needs an entry here and a V line in OrderVisitor at the same
    // place, and the loop limit of 34 has to grow with them.
    const int kinds[] = {14, 11, 17, 9,  10, 7,  16, 15, 5,  3,  13, 18, 4,  0,  12, 19, 21,
                         22, 25, 26, 27, 23, 29, 30, 31, 33, 34, 35, 36, 37, 38, 39, 40, 41};
    for (int i = 0; i < 34; ++i)
        QTest::newRow(qPrintable(QString::number(kinds[i]))) << kinds[i] << i + 1;
}

// Searches the samples for the first geometry of the wanted kind and lets it accept an
// OrderVisitor. The number recorded there shows whether the geometry called the operation of its
// own kind.
void tst_ZorGeometry::visitorRunsTheKindsOperation()
{
    QFETCH(int, kind);
    QFETCH(int, operation);
    Samples all = zorsample::vectorGeometries(*tools_) + zorsample::otherGeometries(*tools_);
    bool found = false;
    for (auto &s : all) {
        if (!found && s.second->geometryKind() == kind) {
            found = true;
            OrderVisitor v;
            QCOMPARE(s.second->acceptGeometryVisitorConst(v), ZOR_SUCCESS);
            QCOMPARE(v.visited, operation);
            QVERIFY(s.second->isGeometryKind(kind));
            // Any kind other than the geometry's own would do for this negative check. Kind 0 is
            // the usual choice, and kind 0 itself is tried against 1.
            QVERIFY(!s.second->isGeometryKind(kind == 0 ? 1 : 0));
        }
        tools_->destroyGeometry(s.second);
    }
    // Without this check a kind missing from the samples would pass, since the loop would have
    // tested nothing.
    QVERIFY2(found, "the samples lack this kind");
}

void tst_ZorGeometry::malformedXmlGivesNull_data()
{
    QTest::addColumn<QByteArray>("xml");
    IZORGeometry *poly = sampleNamed(*tools_, "polygon");
    // Several rows below are this valid document with one thing damaged, so it has to be correct
    // in itself.
    const QByteArray good = xmlOf(*tools_, *poly);
    tools_->destroyGeometry(poly);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not xml") << QByteArray("\x89PNG\r\n\x1a\n");
    QTest::newRow("cut in half") << good.left(good.size() / 2);
    QTest::newRow("unknown kind") << QByteArray("<geometry kind=\"99\"/>");
    QTest::newRow("kind not a number") << QByteArray("<geometry kind=\"line\"/>");
    // The 10 is the length of the text <boundary>. After the replacement the boundary element is
    // empty and its former content stands behind an opening x tag. The replacement works on a
    // copy, so the document stays whole for the later rows.
    QTest::newRow("polygon without boundary")
        << QByteArray(good).replace(good.indexOf("<boundary>"), 10, "<boundary/><x>");
    // This replaces each occurrence of the text, including one in a nested geometry. If the writer
    // stopped producing exactly this text, the document would stay valid and the row would fail,
    // which shows that the row needs adapting.
    QTest::newRow("number is text") << QByteArray(good).replace("<threeD>0</threeD>", "<threeD>no</threeD>");
    // The nested geometry has kind 0, which the kinds table pairs with visitNull. The tags
    // themselves are well formed, so the refusal has to come from what the boundary holds.
    QTest::newRow("point as polygon boundary") << QByteArray(
        "<geometry kind=\"5\"><threeD>0</threeD><name></name><nameEncoding></nameEncoding><front>0</front>"
        "<back>0</back><traits>0</traits><measures>0</measures><boundary><geometry kind=\"0\"><threeD>0</threeD>"
        "<name></name><nameEncoding></nameEncoding><front>0</front><back>0</back><traits>0</traits>"
        "<measures>0</measures></geometry></boundary></geometry>");
    // A second root element after a complete geometry has to spoil the whole document instead of
    // being ignored.
    QTest::newRow("trailing element") << good + "<geometry kind=\"0\"/>";
    // Rows, columns and bands whose product passes 64 bits cannot count two values.
    QTest::newRow("raster counts past 64 bits") << QByteArray(
        "<geometry kind=\"12\"><threeD>0</threeD><name></name><nameEncoding></nameEncoding><front>0</front>"
        "<back>0</back><traits>0</traits><measures>0</measures><rows>2000000000</rows>"
        "<columns>2000000000</columns><bands>2000000000</bands><originX>0</originX><originY>0</originY>"
        "<cellX>1</cellX><cellY>1</cellY><values>1 2</values></geometry>");
    QByteArray deep;
    // Each pass opens another geometry of kind 14 inside the part element of the previous one and
    // closes nothing, so the text is 200 levels deep where it ends.
    for (int i = 0; i < 200; ++i)
        deep += "<geometry kind=\"14\"><threeD>0</threeD><name/><nameEncoding/><front>0</front><back>0</back>"
                "<traits>0</traits><measures>0</measures><part>";
    QTest::newRow("nested too deep") << deep;
}

void tst_ZorGeometry::malformedXmlGivesNull()
{
    QFETCH(QByteArray, xml);
    ZORString in(xml);
    IZORGeometry *g = tools_->createGeometryFromXML(in);
    QVERIFY(!g);
}

void tst_ZorGeometry::truncatedBinaryGivesNull()
{
    IZORGeometry *g = sampleNamed(*tools_, "donut");
    const QByteArray bin = zor::geometryToBinary(*g);
    tools_->destroyGeometry(g);
    // Tries every length short of the full one, from 0 up to one byte less. Each cut has to be
    // noticed, wherever in the form it falls, and the failing length is printed.
    for (int n = 0; n < bin.size(); ++n)
        QVERIFY2(!zor::geometryFromBinary(bin.constData(), n), qPrintable(QString::number(n)));
    QByteArray huge = bin;
    // A count far past the data must not be believed.
    qint32 big = 0x7fffffff;
    // The binary form starts with eight 32-bit numbers, listed in
    // pointsKeepAllTheyHoldInTheirBinaryForm. The trait count is the seventh, so it starts at byte
    // 6 * 4 = 24. The value written there is the largest a qint32 can hold.
    huge.replace(24, 4, QByteArray(reinterpret_cast<const char *>(&big), 4)); // the trait count
    IZORGeometry *h = zor::geometryFromBinary(huge.constData(), huge.size());
    QVERIFY(!h);
}

void tst_ZorGeometry::pointsKeepAllTheyHoldInTheirBinaryForm_data()
{
    // What each row adds to a point at (1.5, -2, 7); plain points have the short form.
    QTest::addColumn<QString>("adds");
    QTest::addColumn<bool>("plain");
    QTest::newRow("nothing") << QString() << true;
    // A third dimension and appearances still count as plain, because the short form has fixed
    // places for them. The rows marked false add something that takes extra bytes.
    QTest::newRow("third dimension") << QStringLiteral("3d") << true;
    QTest::newRow("appearances") << QStringLiteral("appearances") << true;
    QTest::newRow("name") << QStringLiteral("name") << false;
    QTest::newRow("name encoding alone") << QStringLiteral("encoding") << false;
    QTest::newRow("trait") << QStringLiteral("trait") << false;
    QTest::newRow("measure") << QStringLiteral("measure") << false;
    QTest::newRow("orientation") << QStringLiteral("orientation") << false;
}

void tst_ZorGeometry::pointsKeepAllTheyHoldInTheirBinaryForm()
{
    QFETCH(QString, adds);
    QFETCH(bool, plain);
    // The point is a local object of the implementation class, so it is not handed to
    // destroyGeometry.
    zor::PointImpl point(1.5, -2, 7, adds == QLatin1String("3d"));
    if (adds == QLatin1String("appearances")) {
        // Points keep them for the stores of other kinds' parts, without an interface of
        // their own.
        point.frontAppearance = 3;
        point.backAppearance = 4;
    } else if (adds == QLatin1String("name")) {
        point.setName("well", "UTF-8");
    } else if (adds == QLatin1String("encoding")) {
        // An encoding with an empty name has to survive too, so the choice of the short form
        // cannot depend on the name alone.
        point.setName("", "ISO-8859-1");
    } else if (adds == QLatin1String("trait")) {
        point.setTrait("depth", ZOR_Int32(12));
    } else if (adds == QLatin1String("measure")) {
        point.setMeasure("time", 0.5);
    } else if (adds == QLatin1String("orientation")) {
        point.setOrientation(0, 0, 1, 90);
    }
    const QByteArray bin = zor::geometryToBinary(point);
    // The short form takes 8 * 4 bytes of header, 3 * 8 of coordinates and 2 * 4 for the two empty
    // lists: 32 + 24 + 8 = 64. Both directions are checked, so a point with more to store may not
    // have that size.
    QCOMPARE(bin.size() == 64, plain);
    std::unique_ptr<IZORGeometry> back(zor::geometryFromBinary(bin.constData(), bin.size()));
    QVERIFY(back);
    QCOMPARE(xmlOf(*tools_, *back), xmlOf(*tools_, point));
    if (plain) {
        // The header (kind, dimension, name and encoding lengths, appearances, traits,
        // measures), x, y, z and the empty measure and orientation lists.
        const qint32 head[8] = {ZOR_GEOM_POINT,
                                point.is3D() ? 1 : 0,
                                0,
                                0,
                                qint32(point.frontAppearance),
                                qint32(point.backAppearance),
                                0,
                                0};
        // The z value is asked from the point, so the expected bytes do not presume what a flat
        // point does with the 7 it was given.
        const double xyz[3] = {1.5, -2, point.getZ()};
        const qint32 tail[2] = {0, 0};
        // Comparing whole byte arrays fixes the layout itself, which a round trip alone would not:
        // a reader and writer changed together would still agree. The numbers are laid down in the
        // byte order of the machine.
        QByteArray expected(reinterpret_cast<const char *>(head), sizeof head);
        expected.append(reinterpret_cast<const char *>(xyz), sizeof xyz);
        expected.append(reinterpret_cast<const char *>(tail), sizeof tail);
        QCOMPARE(bin, expected);
    }
}

void tst_ZorGeometry::traitsKeepTheirType()
{
    IZORPoint *p = tools_->createPoint(1, 2);
    p->setTrait("count", ZOR_Int32(300));
    // The explicit length 4 counts bytes: three ASCII letters and 0xE9, which is é in ISO-8859-1.
    // Read back as UTF-8 below, that letter takes two bytes.
    p->setEncodedTrait("label", "caf\xe9", 4, "ISO-8859-1");
    p->setTraitNull("gone");
    p->setTrait("count2", ZOR_Real64(2.5));
    // Both variables start with values other than the expected ones, so the checks fail if the
    // call returns true without filling them.
    ZOR_Boolean isNull = ZOR_TRUE;
    ZOR_AttributeType type = ZOR_ATTR_UNDEFINED;
    QVERIFY(p->getTraitNullAndType("count", isNull, type));
    QCOMPARE(type, ZOR_ATTR_INT32);
    QCOMPARE(isNull, ZOR_FALSE);
    quint8 small = 0;
    // Reading into another integer type works when the value fits. 300 is above 255, the limit of
    // quint8, but within qint16, and it can also be read as text. The real number 2.5 is refused
    // as an integer further down.
    QVERIFY(!p->getTrait("count", small));
    qint16 medium = 0;
    QVERIFY(p->getTrait("count", medium));
    QCOMPARE(medium, qint16(300));
    ZORString text;
    QVERIFY(p->getTrait("count", text));
    QCOMPARE(text.bytes(), QByteArray("300"));
    QVERIFY(!p->getTrait("count2", medium));
    QVERIFY(p->getTraitInEncoding("label", text, "utf-8"));
    QCOMPARE(QString::fromUtf8(text.bytes()), QStringLiteral("caf\u00e9"));
    QVERIFY(p->getTraitEncoding("label", text));
    QCOMPARE(text.bytes(), QByteArray("ISO-8859-1"));
    // A null trait exists and reports its null state, but has no value to read. For a missing
    // trait even the query for null and type fails.
    QVERIFY(p->getTraitNullAndType("gone", isNull, type));
    QCOMPARE(isNull, ZOR_TRUE);
    QVERIFY(!p->getTrait("gone", text));
    QVERIFY(!p->getTraitNullAndType("missing", isNull, type));

    // A trait that changes type is replaced, not duplicated, and the XML form keeps the type.
    p->setBooleanTrait("count", ZOR_TRUE);
    IZORGeometry *back = zor::geometryFromXml(xmlOf(*tools_, *p));
    QVERIFY(back);
    ZORStringArray names;
    back->getTraitNames(names);
    // The four names are count, label, gone and count2. A fifth would mean that setting count as a
    // boolean had added an entry beside the integer.
    QCOMPARE(names.entries(), ZOR_UInt32(4));
    ZOR_Boolean flag = ZOR_FALSE;
    QVERIFY(back->getTraitNullAndType("count", isNull, type));
    QCOMPARE(type, ZOR_ATTR_BOOLEAN);
    QVERIFY(back->getBooleanTrait("count", flag));
    QCOMPARE(flag, ZOR_TRUE);
    ZOR_Real64 real = 0;
    QVERIFY(back->getTrait("count2", real));
    QCOMPARE(real, 2.5);
    QVERIFY(back->getTraitNullAndType("gone", isNull, type));
    QCOMPARE(isNull, ZOR_TRUE);
    tools_->destroyGeometry(back);
    tools_->destroyGeometry(p);
}

// Each ring repeats its first vertex at the end, as a polygon boundary has to be closed. Rule 0
// stands for counter-clockwise and 1 for clockwise.
void tst_ZorGeometry::areaShapeQueries_data()
{
    QTest::addColumn<QVector<double>>("x");
    QTest::addColumn<QVector<double>>("y");
    QTest::addColumn<bool>("convex");
    QTest::addColumn<int>("rule");
    QTest::newRow("square, counter-clockwise")
        << QVector<double>{0, 1, 1, 0, 0} << QVector<double>{0, 0, 1, 1, 0} << true << 0;
    QTest::newRow("square, clockwise") << QVector<double>{0, 0, 1, 1, 0} << QVector<double>{0, 1, 1, 0, 0} << true << 1;
    // The corner at (1, 1) turns the other way from the rest, which makes this ring concave.
    QTest::newRow("L shape") << QVector<double>{0, 2, 2, 1, 1, 0, 0} << QVector<double>{0, 0, 1, 1, 2, 2, 0} << false
                             << 0;
    // The vertex (1, 0) lies on the straight edge from (0, 0) to (2, 0). The turn there is zero,
    // which must not count as a change of direction.
    QTest::newRow("collinear steps") << QVector<double>{0, 1, 2, 2, 0, 0} << QVector<double>{0, 0, 0, 2, 2, 0} << true
                                     << 0;
}

void tst_ZorGeometry::areaShapeQueries()
{
    QFETCH(QVector<double>, x);
    QFETCH(QVector<double>, y);
    QFETCH(bool, convex);
    QFETCH(int, rule);
    // On success the polygon takes over the line, and the donut below takes over the polygon and
    // the hole. That is why a single destroyGeometry on the donut ends the test.
    IZORPolygon *polygon = tools_->createPolygonFromCurve(tools_->createLine(x.size(), x.constData(), y.constData()));
    QVERIFY(polygon);
    QCOMPARE(polygon->isConvex() != 0, convex);
    QVERIFY(polygon->isOriented(rule));
    QVERIFY(!polygon->isOriented(1 - rule));
    QVERIFY(polygon->isLinearBoundary());
    IZORDonut *donut = tools_->createDonut(polygon);
    // Without a hole the donut has the shape of its outer polygon, so it gives the same answer.
    QCOMPARE(donut->isConvex() != 0, convex);
    // A small closed triangle that lies inside the shape of each row. Any hole makes the donut
    // non-convex, even where the outer ring is convex.
    const double hx[] = {0.1, 0.2, 0.2, 0.1}, hy[] = {0.1, 0.1, 0.2, 0.1};
    donut->addInnerBoundary(tools_->createPolygonFromCurve(tools_->createLine(4, hx, hy)));
    QVERIFY(!donut->isConvex());
    QVERIFY(donut->isLinearBoundary());
    tools_->destroyGeometry(donut);
}

void tst_ZorGeometry::curveSurfaceAndInstanceQueries()
{
    IZORGeometry *ellipse = tools_->createEllipse(tools_->createPoint(0, 0), 2, 1, 0, ZOR_FALSE);
    QVERIFY(!static_cast<IZORArea *>(ellipse)->isLinearBoundary());
    QVERIFY(static_cast<IZORArea *>(ellipse)->isOriented(0));
    tools_->destroyGeometry(ellipse);

    // The first and last vertices share x and y but differ in z, 0 against 1, so the line is
    // closed in the plane and open in space.
    const double x[] = {0, 1, 0}, y[] = {0, 0, 0}, z[] = {0, 0, 1};
    IZORLine *closedIn2D = tools_->createLine(3, x, y, z);
    QVERIFY(closedIn2D->isClosed());
    QVERIFY(!closedIn2D->isClosed3D());
    tools_->destroyGeometry(closedIn2D);

    // The unequal radii 2 and 1 make the arc non-circular, and the negative sweep of -90 makes it
    // clockwise.
    IZORArc *arc = tools_->createArcByCenterPoint(tools_->createPoint(0, 0), 0, 2, 1, 0, -90);
    QVERIFY(!arc->isCircular());
    QVERIFY(arc->isClockwise());
    double start = 0, mid = 0, end = 0;
    QVERIFY(arc->getMeasureAtEnds("km", start, end) != ZOR_SUCCESS);
    // Two measures with different values show that names are kept apart through the XML. One is
    // read at three points and the other at its ends, where the last value, 6, has to come back as
    // the end.
    arc->setMeasureAtThreePoints("km", 1, 2, 3);
    arc->setMeasureAtThreePoints("m", 4, 5, 6);
    IZORGeometry *arcBack = zor::geometryFromXml(xmlOf(*tools_, *arc));
    QVERIFY(arcBack);
    QCOMPARE(static_cast<IZORArc *>(arcBack)->getMeasureAtThreePoints("km", start, mid, end), ZOR_SUCCESS);
    QCOMPARE(QVector<double>({start, mid, end}), QVector<double>({1, 2, 3}));
    QCOMPARE(static_cast<IZORArc *>(arcBack)->getMeasureAtEnds("m", start, end), ZOR_SUCCESS);
    QCOMPARE(end, 6.0);
    tools_->destroyGeometry(arcBack);
    tools_->destroyGeometry(arc);

    IZORPoint *point = tools_->createPoint(1, 2);
    double ox = 0, oy = 0, oz = 0, rotation = 0;
    QVERIFY(!point->hasOrientation());
    // While no orientation is set, the getter has to report failure instead of returning zeros as
    // if they were one.
    QVERIFY(point->getOrientation(ox, oy, oz, rotation) != ZOR_SUCCESS);
    point->setOrientation(0, 1, 0, 90);
    IZORGeometry *pointBack = zor::geometryFromXml(xmlOf(*tools_, *point));
    QVERIFY(pointBack);
    QCOMPARE(static_cast<IZORPoint *>(pointBack)->getOrientation(ox, oy, oz, rotation), ZOR_SUCCESS);
    QCOMPARE(rotation, 90.0);
    tools_->destroyGeometry(pointBack);
    tools_->destroyGeometry(point);

    const double sx[] = {0, 1, 0, 1, 2}, sy[] = {0, 0, 1, 1, 0}, sz[] = {0, 0, 0, 0, 0};
    IZORTriangleStrip *strip = tools_->createTriangleStrip(5, sx, sy, sz);
    // In a strip each vertex after the second adds a triangle, so 5 vertices give 5 - 2 = 3 faces.
    QCOMPARE(strip->numFaces(), ZOR_UInt32(3));
    IZORLine *points = strip->getPointsAsLine();
    QVERIFY(points && points->is3D());
    QCOMPARE(points->numPoints(), ZOR_UInt32(5));
    tools_->destroyGeometry(points);
    tools_->destroyGeometry(strip);

    auto *instance = static_cast<IZORAggregate *>(tools_->createCollection(ZOR_GEOM_AGGREGATE));
    QVERIFY(!instance->isGeometryInstance());
    QVERIFY(!instance->getLocalOrigin(ox, oy, oz));
    // The matrix is stored row by row, with the shift 10, 20, 30 at positions 3, 7 and 11. The
    // check of position 7 below would find 0 instead of 20 if rows and columns were swapped on the
    // way.
    const double shift[16] = {1, 0, 0, 10, 0, 1, 0, 20, 0, 0, 1, 30, 0, 0, 0, 1};
    instance->setGeometryInstance(7, 1, 2, 3, shift);
    IZORGeometry *instanceBack = zor::geometryFromXml(xmlOf(*tools_, *instance));
    QVERIFY(instanceBack);
    auto *back = static_cast<IZORAggregate *>(instanceBack);
    QVERIFY(back->isGeometryInstance());
    QCOMPARE(back->getGeometryDefinitionReference(), ZOR_UInt32(7));
    QVERIFY(back->getLocalOrigin(ox, oy, oz));
    QCOMPARE(oz, 3.0);
    double matrix[16];
    back->getInstanceMatrix(matrix);
    QCOMPARE(matrix[7], 20.0);
    // Being an instance with a matrix is separate from having a transformation, so this stays
    // false.
    QVERIFY(!back->hasTransformation());
    tools_->destroyGeometry(instanceBack);
    tools_->destroyGeometry(instance);
}

void tst_ZorGeometry::arcDefinitionsAnswerTheirOwnQuery()
{
    // The bulge is the tangent of a quarter of the sweep: 1 is the tangent of 45 degrees, which
    // gives a sweep of 180. The chord from (0, 0) to (2, 0) has length 2.
    IZORArc *arc = tools_->createArcByBulge(tools_->createPoint(0, 0), tools_->createPoint(2, 0), 1.0);
    QVERIFY(arc);
    QCOMPARE(arc->getDefinitionKind(), ZOR_Int32(IZORArc::ByBulge));
    // A bulge of 1 is a half circle: centre halfway, radius half the chord.
    QVERIFY(qAbs(arc->getCenterPoint()->getX() - 1) < 1e-12);
    QVERIFY(qAbs(arc->getCenterPoint()->getY()) < 1e-12);
    QVERIFY(qAbs(arc->getPrimaryRadius() - 1) < 1e-12);
    // These points are made only to receive the ends from getByBulge, and they stay with the test.
    IZORPoint *s = tools_->createPoint(), *e = tools_->createPoint();
    double bulge = 0;
    QVERIFY(arc->getByBulge(*s, *e, bulge));
    QCOMPARE(bulge, 1.0);
    QCOMPARE(e->getX(), 2.0);
    double ex, ey, ez;
    arc->getEndPoint(ex, ey, ez);
    QVERIFY(qAbs(ex - 2) < 1e-9 && qAbs(ey) < 1e-9);

    // The three points lie on the unit circle and run counter-clockwise over its upper half, hence
    // a sweep of 180 degrees and a length of pi.
    IZORArc *three = tools_->createArcByThreePoints(tools_->createPoint(1, 0), tools_->createPoint(0, 1),
                                                    tools_->createPoint(-1, 0));
    QVERIFY(three);
    QVERIFY(qAbs(three->getSweepAngle() - 180) < 1e-9);
    QVERIFY(qAbs(three->getLength() - M_PI) < 0.01);
    for (IZORGeometry *g : std::initializer_list<IZORGeometry *>{arc, s, e, three})
        tools_->destroyGeometry(g);
}

void tst_ZorGeometry::extentsOfCurvedKinds()
{
    // With centre (10, 20) and radii 3 and 1 the extent is 7 to 13 in x and up to 21 in y. The
    // ellipse is flat, so it has no z limits and reports NaN.
    IZOREllipse *e = tools_->createEllipse(tools_->createPoint(10, 20), 3, 1, 0, ZOR_FALSE);
    double minX, maxX, minY, maxY, minZ, maxZ;
    e->boundingCube(minX, maxX, minY, maxY, minZ, maxZ);
    QCOMPARE(minX, 7.0);
    QCOMPARE(maxX, 13.0);
    QVERIFY(qAbs(maxY - 21) < 1e-9);
    QVERIFY(std::isnan(minZ));
    QCOMPARE(e->getOrientation(0), 1);
    tools_->destroyGeometry(e);
}

void tst_ZorGeometry::makingOperationsRefuseBadInput()
{
    IZORPoint *c = tools_->createPoint(0, 0);
    QVERIFY(!tools_->createArcByCenterPoint(c, 0, -1, 1, 0, 90));
    // A failed making operation leaves the point with the caller.
    QCOMPARE(c->getX(), 0.0);
    const double x[] = {0, 1, 1}, y[] = {0, 0, 1};
    IZORLine *open = tools_->createLine(3, x, y);
    // The line ends at (1, 1) and starts at (0, 0), so it cannot bound a polygon. It stays with
    // the caller after the refusal and is destroyed below.
    QVERIFY(!tools_->createPolygonFromCurve(open));
    IZORPoint *a = tools_->createPoint(0, 0), *b = tools_->createPoint(1, 1);
    // The first and third points are both (0, 0), and two distinct points do not determine a
    // circle.
    QVERIFY(!tools_->createArcByThreePoints(a, b, c));
    for (IZORGeometry *g : std::initializer_list<IZORGeometry *>{open, a, b, c})
        tools_->destroyGeometry(g);
    QVERIFY(!tools_->createLine(-1, x, y));
    // A triangle strip needs at least three vertices.
    QVERIFY(!tools_->createTriangleStrip(2, x, y, nullptr));
}

void tst_ZorGeometry::ellipseOutlineSampledAsALine()
{
    // The circle outline a reprojection strokes: boundary, a line of 360 vertices, a polygon.
    IZOREllipse *e = tools_->createEllipse(tools_->createPoint(0, 0, 0), 2, 2, 0.0, 0);
    QVERIFY(e);
    const IZORSimpleArea *area = e;
    QVERIFY(area->getBoundary());
    IZORLine *line = area->getBoundary()->getAsLine(360);
    QCOMPARE(line->numPoints(), 360u);
    // These arrays belong to the line, so they are read before the polygon takes it over.
    const double *x = line->getXArray(), *y = line->getYArray();
    for (ZOR_UInt32 i = 0; i < line->numPoints(); ++i)
        QVERIFY(qAbs(std::hypot(x[i], y[i]) - 2) < 1e-9);
    QCOMPARE(x[0], x[359]); // closed: the last vertex repeats the first
    // The sampled line is independent of the ellipse and is still used after the ellipse is gone.
    tools_->destroyGeometry(e);
    IZORPolygon *poly = tools_->createPolygonFromCurve(line);
    QVERIFY(poly);
    // With the last vertex repeating the first, 360 vertices make a ring of 359 sides. Its area is
    // about 0.0006 below that of the circle, well within the tolerance.
    QVERIFY(qAbs(poly->getArea() - M_PI * 4) < 0.01);
    const double lx[] = {0, 1}, ly[] = {0, 0};
    IZORLine *straight = tools_->createLine(2, lx, ly);
    IZORLine *copy = straight->getAsLine(360);
    QCOMPARE(copy->numPoints(), 2u); // a line has nothing to sample
    for (IZORGeometry *g : std::initializer_list<IZORGeometry *>{poly, straight, copy})
        tools_->destroyGeometry(g);
}

void tst_ZorGeometry::hugeSweepsDrawAtMostTwoTurns_data()
{
    QTest::addColumn<double>("sweep");
    // The rows go from less than a turn to values past 32-bit integers (3e9) and past 64-bit ones
    // (1e300), so turning the sweep or a vertex count into an integer without a limit would go
    // wrong.
    QTest::newRow("half a turn") << 180.0;
    QTest::newRow("two turns and 5 degrees") << 725.0;
    QTest::newRow("three whole turns back") << -1080.0;
    QTest::newRow("1e8 degrees") << 1e8;
    QTest::newRow("3e9 degrees") << 3e9;
    QTest::newRow("-3e9 degrees") << -3e9;
    QTest::newRow("1e300 degrees") << 1e300;
}

// An arc's vertices, extents and end follow the sweep modulo whole turns, so a sweep of any
// size costs at most two turns of sampling, and its length still counts every turn.
void tst_ZorGeometry::hugeSweepsDrawAtMostTwoTurns()
{
    QFETCH(double, sweep);
    const double radius = 2, start = 30;
    IZORArc *arc = tools_->createArcByCenterPoint(tools_->createPoint(10, 20), 0, radius, radius, start, sweep);
    QVERIFY(arc);
    std::unique_ptr<IZORGeometry> fromXml(zor::geometryFromXml(xmlOf(*tools_, *arc)));
    QVERIFY(fromXml);
    // The arc read back from XML has to pass the same checks, as a huge sweep must keep its value
    // in text as well.
    for (const IZORGeometry *g : std::initializer_list<const IZORGeometry *>{arc, fromXml.get()}) {
        const auto *a = static_cast<const IZORArc *>(g);
        std::unique_ptr<IZORLine> line(a->getAsLine());
        // Two turns in steps of 5 degrees give 144 pieces, and one more vertex closes the last:
        // 145.
        QVERIFY(line->numPoints() <= 2 * 360 / 5 + 1);
        // A caller may ask for any number of vertices, so even the largest request has to stay
        // within a fixed limit.
        std::unique_ptr<IZORLine> asked(a->getAsLine(std::numeric_limits<ZOR_Int32>::max()));
        QVERIFY(asked->numPoints() <= 65536);

        double minX, maxX, minY, maxY, minZ, maxZ;
        a->boundingCube(minX, maxX, minY, maxY, minZ, maxZ);
        const bool wholeTurn = std::fabs(sweep) >= 360;
        // The box of the full circle is expected exactly when the sweep covers a turn. Half a turn
        // from 30 to 210 degrees misses the rightmost and lowest points, so there the comparison
        // has to be false on both sides.
        QCOMPARE(wholeTurn,
                 qAbs(minX - 8) < 1e-6 && qAbs(maxX - 12) < 1e-6 && qAbs(minY - 18) < 1e-6 && qAbs(maxY - 22) < 1e-6);

        // std::fmod keeps the sign of the sweep. 725 leaves 5, so the end lies at 35 degrees;
        // -1080 leaves zero, so the end meets the start at 30.
        const double end = (start + std::fmod(sweep, 360.0)) * M_PI / 180;
        double ex, ey, ez;
        a->getEndPoint(ex, ey, ez);
        QVERIFY2(qAbs(ex - (10 + radius * std::cos(end))) < 1e-6 && qAbs(ey - (20 + radius * std::sin(end))) < 1e-6,
                 qPrintable(QStringLiteral("%1 %2").arg(ex).arg(ey)));

        const double length = std::fabs(sweep) * M_PI / 180 * radius;
        // The tolerance is relative because the lengths span hundreds of orders of magnitude. For
        // 725 degrees the length is about 25.3, which includes both full turns.
        QVERIFY2(qAbs(a->getLength() - length) <= length * 1e-3, qPrintable(QString::number(a->getLength())));
    }
    tools_->destroyGeometry(arc);
}

void tst_ZorGeometry::deepNestingCopiesAndDestroysWithoutRecursion()
{
    // Far deeper than any stack holds frames for: copying or destroying level by level through
    // recursion would overflow it (the sanitizer build's frames most of all).
    constexpr int depth = 200000;
    IZORGeometry *nested = tools_->createPoint(1, 2);
    for (int i = 0; i < depth; ++i) {
        auto *outer = static_cast<IZORAggregate *>(tools_->createCollection(ZOR_GEOM_AGGREGATE));
        // The outer collection takes over the nested one, so after the loop a single pointer
        // stands for the whole chain.
        QCOMPARE(outer->appendPart(nested), ZOR_SUCCESS);
        nested = outer;
    }
    IZORGeometry *copy = tools_->copyGeometry(nested);
    // The original goes before the copy is inspected, so a copy that still shared a level with it
    // would be reading freed memory.
    tools_->destroyGeometry(nested);

    const IZORGeometry *level = copy;
    // Walks down one part at a time in a loop, so the check itself needs no deep stack. The
    // pointers are borrowed from the copy, which is destroyed as a whole at the end.
    for (int i = 0; i < depth; ++i) {
        const auto *aggregate = dynamic_cast<const IZORAggregate *>(level);
        QVERIFY(aggregate);
        QCOMPARE(aggregate->numParts(), ZOR_UInt32(1));
        level = aggregate->getPartAt(0);
    }
    const auto *point = dynamic_cast<const IZORPoint *>(level);
    QVERIFY(point);
    QCOMPARE(point->getY(), 2.0);
    tools_->destroyGeometry(copy);
}

// Supplies a main function that runs the test class without a GUI. The moc file is included after
// it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_ZorGeometry)
#include "tst_zorgeometry.moc"
