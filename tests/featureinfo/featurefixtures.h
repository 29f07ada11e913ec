/*
 * Supplies ready-made features and geometries, from plain points to nested solids, as input for
 * tests. Geometry comes from the session's geometry tools, so a session has to exist before a
 * holder is built or a maker is called. kindFixtures() pairs names with functions that build a new
 * geometry on each call, and allFixtures() turns these into functions that fill a given feature,
 * adding empty, non-finite and very large cases. The lists themselves hold no geometry; it is
 * built when a function from them is called.
 */
#pragma once

// Engine features for the feature view tests, each made by the process's session and destroyed
// by the holder.

#include <qzorcore/qzorsession.h>
#include <zor/features/izorfeature.h>
#include <zor/geometry/izoraggregate.h>
#include <zor/geometry/izorarc.h>
#include <zor/geometry/izorbox.h>
#include <zor/geometry/izorbrepsolid.h>
#include <zor/geometry/izorclothoid.h>
#include <zor/geometry/izorcompositesolid.h>
#include <zor/geometry/izorcompositesurface.h>
#include <zor/geometry/izorcsgsolid.h>
#include <zor/geometry/izordonut.h>
#include <zor/geometry/izorellipse.h>
#include <zor/geometry/izorextrusion.h>
#include <zor/geometry/izorface.h>
#include <zor/geometry/izorgeometryreference.h>
#include <zor/geometry/izorgeometrytools.h>
#include <zor/geometry/izorline.h>
#include <zor/geometry/izormesh.h>
#include <zor/geometry/izormultiarea.h>
#include <zor/geometry/izormulticurve.h>
#include <zor/geometry/izormultipoint.h>
#include <zor/geometry/izormultisolid.h>
#include <zor/geometry/izormultisurface.h>
#include <zor/geometry/izormultitext.h>
#include <zor/geometry/izornull.h>
#include <zor/geometry/izororientedarc.h>
#include <zor/geometry/izorpath.h>
#include <zor/geometry/izorpipe.h>
#include <zor/geometry/izorpoint.h>
#include <zor/geometry/izorpolygon.h>
#include <zor/geometry/izorrectangleface.h>
#include <zor/geometry/izortext.h>
#include <zor/geometry/izortrianglefan.h>
#include <zor/geometry/izortrianglestrip.h>
#include <zor/izorlibrary.h>
#include <zor/izorsession.h>

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVector>

#include <cmath>
#include <functional>
#include <limits>

// Sole owner of one feature for the length of a scope, so that a test that returns early on a
// failed check still gives it back.
class FeatureHolder
{
public:
    // The session is asked for again in the destructor, so a holder must not outlive it.
    FeatureHolder() : feature_(QZORGetSession()->createFeature()) {}
    ~FeatureHolder() { QZORGetSession()->destroyFeature(feature_); }
    // Two copies would destroy the same feature twice. Deleting the copy operations also
    // suppresses the implicit moves, so a holder cannot be put into containers that relocate their
    // elements.
    FeatureHolder(const FeatureHolder &) = delete;
    FeatureHolder &operator=(const FeatureHolder &) = delete;

    // Lends the pointer without giving up ownership; it is valid as long as the holder and must
    // not be destroyed by the caller.
    IZORFeature *get() const { return feature_; }
    IZORFeature *operator->() const { return feature_; }

private:
    IZORFeature *feature_;
};

// Asks the session on each call and keeps nothing, so no pointer is left over from an earlier
// session.
inline IZORGeometryTools *tools()
{
    return QZORGetSession()->getGeometryTools();
}

// Covers an integer, text, a real number and a null in one feature, so a view of the attributes
// meets each of these value types.
inline void makePointWithAttributes(IZORFeature &feature)
{
    feature.setFeatureType("hydrants");
    feature.setCoordSys("LL84");
    feature.setGeometry(tools()->createPoint(7.5, 47.25));
    // The casts here pick the overload and with it the stored type: 42 becomes a 32-bit integer
    // and 4.5 a 64-bit real.
    feature.setAttribute("id", ZOR_Int32(42));
    // Contains markup, which reveals a view that interprets values instead of showing them as
    // text.
    feature.setAttribute("name", "Hydrant <b>Nord</b>");
    feature.setAttribute("pressure", ZOR_Real64(4.5));
    // The attribute exists by name but has no value, which is not the same as a missing attribute
    // or an empty string.
    feature.setAttributeNull("inspected");
    feature.setAttribute("zor_color", "1,0,0");
}

// Part i lies at (i, 2i), so three points are (0, 0), (1, 2) and (2, 4), and the index of a part
// can be read from its coordinates. Zero gives a collection without parts.
inline void makeMultiPoint(IZORFeature &feature, int points)
{
    feature.setFeatureType("survey");
    // createCollection() returns a general type and static_cast does not check it, so the constant
    // and the class have to be changed together. The same goes for the other collections below.
    auto *multi = static_cast<IZORMultiPoint *>(tools()->createCollection(ZOR_GEOM_MULTI_POINT));
    for (int i = 0; i < points; ++i)
        multi->appendPart(tools()->createPoint(i, i * 2.0));
    feature.setGeometry(multi);
}

// Vertex i lies at (i, i / 2): three vertices are (0, 0), (1, 0.5) and (2, 1). Zero is allowed and
// used for the empty line; a negative count is not, since it sizes the vectors.
inline void makeLine(IZORFeature &feature, int vertices)
{
    QVector<double> x(vertices);
    QVector<double> y(vertices);
    for (int i = 0; i < vertices; ++i) {
        x[i] = i;
        y[i] = i * 0.5;
    }
    feature.setFeatureType("line");
    feature.setGeometry(tools()->createLine(vertices, x.constData(), y.constData()));
}

// Five points for four corners: the last repeats the first, which closes the line. Size 2 runs (0,
// 0), (2, 0), (2, 2), (0, 2), (0, 0), counter-clockwise. With threeD, every vertex lies at height
// 1.
inline IZORLine *makeSquare(double size, bool threeD = false)
{
    const double x[] = {0, size, size, 0, 0};
    const double y[] = {0, 0, size, size, 0};
    const double z[] = {1, 1, 1, 1, 1};
    return threeD ? tools()->createLine(5, x, y, z) : tools()->createLine(5, x, y);
}

// Relies on makeSquare() returning a closed line as the boundary. Each call makes a new line, so
// no two areas share one.
inline IZORArea *makeSquareArea(double size)
{
    return tools()->createPolygonFromCurve(makeSquare(size));
}

// 3x4 placements (the engine's makers) and the same as 4x4 matrices.
const double kShift12[12] = {1, 0, 0, 10, 0, 1, 0, 20, 0, 0, 1, 30};
// The fourth number of each row is the shift, so (1, 2, 3) moves to (11, 22, 33). The first twelve
// numbers have to stay equal to kShift12, or the two forms no longer describe the same placement.
const double kShift16[16] = {1, 0, 0, 10, 0, 1, 0, 20, 0, 0, 1, 30, 0, 0, 0, 1};

// A mesh of two triangles with every pool: colours (one out of range), normals, u and v
// texture coordinates, a matrix, a sided part with an unknown appearance, and a normal index
// past its pool.
inline IZORMesh *makeMeshWithPools()
{
    // The corners of the unit square in the plane z = 0.
    const double x[] = {0, 1, 1, 0}, y[] = {0, 0, 1, 1}, z[] = {0, 0, 0, 0};
    // The sizes say how many entries of corners each part takes, so they must add up to its
    // length: 3 + 3 = 6. Both triangles share the diagonal from vertex 0 to vertex 2.
    const ZOR_Int32 sizes[] = {3, 3}, corners[] = {0, 1, 2, 0, 2, 3};
    IZORMesh *mesh = tools()->createMesh(4, x, y, z, 2, sizes, corners);
    mesh->setTransformation(kShift16);
    // Four colours of three numbers each. The third one, (2, 0, 0), is the one that leaves the
    // range of 0 to 1.
    const double rgb[] = {0.5, 0.5, 0.5, 1, 0, 0, 2, 0, 0, 0, 0, 1};
    mesh->setColors(4, rgb);
    const double nz[] = {1, 1, 1, 1};
    // The all-zero z array doubles as x and y here, so each of the four normals is (0, 0, 1).
    mesh->setNormals(4, z, z, nz);
    const double u[] = {0, 1, 1, 0}, v[] = {0, 0, 1, 1};
    // Only the first two coordinate sets are given; the null ones stay absent, so a reader must
    // not expect all four.
    mesh->setTextureCoordinates(4, u, v, nullptr, nullptr);
    mesh->setPartSidedness(0, ZOR_TRUE, ZOR_TRUE);
    // No appearance 77 is defined here, so whoever looks it up has to cope with finding nothing.
    // Part 1 is left without sidedness and appearance for comparison.
    mesh->setPartAppearances(0, 77, 0);
    // The pool holds normals 0 to 3, so the 9 points past its end and a reader has to check the
    // index before using it.
    const ZOR_Int32 normalCorners[] = {0, 1, 9, 0, 2, 3};
    mesh->setNormalIndices(normalCorners);
    // Reuses the vertex indices, so each corner takes the texture coordinate with the same number
    // as its vertex.
    mesh->setTextureCoordinateIndices(ZOR_TRUE, corners);
    return mesh;
}

// One geometry of every vector kind the feature view shows rows of, by name; the caller owns it.
inline QList<QPair<QString, std::function<IZORGeometry *()>>> kindFixtures()
{
    // The lambdas below take it by value, since they are called after this function has returned.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {
        {QStringLiteral("closed line"), []() -> IZORGeometry * { return makeSquare(1); }},
        {QStringLiteral("arc by center point"),
         []() -> IZORGeometry * {
             return tools()->createArcByCenterPoint(tools()->createPoint(0, 0), 0, 2, 2, 0, 90);
         }},
        {QStringLiteral("arc by center point with ends"),
         []() -> IZORGeometry * {
             // The end points lie 2 to either side of the centre and at its height of 5. They are
             // passed besides the other numbers and have to agree with them, so change them
             // together.
             return tools()->createArcByCenterPointWithEnds(tools()->createPoint(0, 0, 5), 0, 2, 1, 0, -180,
                                                            tools()->createPoint(2, 0, 5),
                                                            tools()->createPoint(-2, 0, 5));
         }},
        {QStringLiteral("arc by bulge with measures"),
         []() -> IZORGeometry * {
             // By the usual definition, a bulge is the tangent of a quarter of the arc's angle, so
             // 1 means a half circle; over this chord of length 2 its radius is 1.
             IZORArc *arc = tools()->createArcByBulge(tools()->createPoint(0, 0), tools()->createPoint(2, 0), 1.0);
             arc->setMeasureAtThreePoints("km", 1, 2, 3);
             return arc;
         }},
        {QStringLiteral("arc by three points"),
         []() -> IZORGeometry * {
             // The points lie on the unit circle around the origin. Three points on one straight
             // line would not define a circle.
             return tools()->createArcByThreePoints(tools()->createPoint(1, 0), tools()->createPoint(0, 1),
                                                    tools()->createPoint(-1, 0));
         }},
        {QStringLiteral("zero radius arc"),
         []() -> IZORGeometry * { return tools()->createArcByCenterPoint(tools()->createPoint(0, 0), 0, 0, 0, 0, 0); }},
        {QStringLiteral("oriented arc"),
         []() -> IZORGeometry * {
             // The arc is built around the origin and placed by the matrix, so its centre ends up
             // at (10, 20, 30).
             IZORArc *arc = tools()->createArcByCenterPoint(tools()->createPoint(0, 0, 0), 0, 1, 1, 0, 90);
             return tools()->createOrientedArc3D(arc, nullptr, nullptr, kShift12);
         }},
        {QStringLiteral("clothoid"),
         [nan]() -> IZORGeometry * {
             // Not a plain shift or rotation: the 0.5 maps (x, y, z) to (x + 0.5z, y, z), which
             // leans the z direction over. The fourth column is zero, so nothing is moved.
             const double tilted[12] = {1, 0, 0.5, 0, 0, 1, 0, 0, 0, 0, 1, 0};
             IZORClothoid *c = tools()->createClothoid(nullptr, nullptr, tilted, 1, 2, 3, 4, 45, 0, 0.1, 20);
             // One end has NaN for its measure and the other a number, so the two ends have to be
             // handled one by one.
             c->setMeasureAtEnds("m", nan, 8);
             return c;
         }},
        {QStringLiteral("path"),
         []() -> IZORGeometry * {
             auto *path = static_cast<IZORPath *>(tools()->createCollection(ZOR_GEOM_PATH));
             const double x1[] = {0, 1}, y1[] = {0, 0}, x2[] = {1, 1}, y2[] = {0, 1};
             // The first segment ends at (1, 0), where the second begins, so the order of the two
             // calls matters for a connected path.
             path->appendSegment(tools()->createLine(2, x1, y1));
             path->appendSegment(tools()->createLine(2, x2, y2));
             return path;
         }},
        {QStringLiteral("oriented point with measures"),
         [nan]() -> IZORGeometry * {
             IZORPoint *p = tools()->createPoint(1, 2, 3);
             // An empty name with a value, followed by a name with NaN as its value: the two
             // incomplete forms of a measure on a single point.
             p->setMeasure("", 7.5);
             p->setMeasure("depth", nan);
             p->setOrientation(0, 0, 1, 45);
             return p;
         }},
        {QStringLiteral("text"),
         []() -> IZORGeometry * { return tools()->createText(tools()->createPoint(5, 6), "Main <b>St</b>", 2.5, 30); }},
        {QStringLiteral("polygon"), []() -> IZORGeometry * { return makeSquareArea(2); }},
        {QStringLiteral("ellipse"),
         []() -> IZORGeometry * { return tools()->createEllipse(tools()->createPoint(0, 0), 3, 1, 0, ZOR_FALSE); }},
        {QStringLiteral("donut"),
         []() -> IZORGeometry * {
             // The hole sizes 1 and 2 differ, so a test can tell from the areas which inner
             // boundary is which and whether the order was kept.
             IZORDonut *donut = tools()->createDonut(makeSquareArea(10));
             donut->addInnerBoundary(makeSquareArea(1));
             donut->addInnerBoundary(makeSquareArea(2));
             return donut;
         }},
        {QStringLiteral("aggregate with a matrix"),
         []() -> IZORGeometry * {
             auto *aggregate = static_cast<IZORAggregate *>(tools()->createCollection(ZOR_GEOM_AGGREGATE));
             // Parts of different kinds in one collection, a point and a line, so the kind has to
             // be determined for each part. The matrix is set on the aggregate, not on the parts.
             aggregate->appendPart(tools()->createPoint(1, 1));
             aggregate->appendPart(makeSquare(1));
             aggregate->setTransformation(kShift16);
             return aggregate;
         }},
        {QStringLiteral("geometry instance"),
         []() -> IZORGeometry * {
             // Each call adds another definition to the session's library and nothing here removes
             // it, so ids differ between calls and must not be assumed by a test.
             const ZOR_UInt32 id = QZORGetSession()->getLibrary()->addGeometryDefinition(tools()->createPoint(1, 2));
             auto *aggregate = static_cast<IZORAggregate *>(tools()->createCollection(ZOR_GEOM_AGGREGATE));
             // This aggregate gets no parts of its own; what it shows comes from the definition
             // behind the id, placed by the point and the matrix.
             aggregate->setGeometryInstance(id, 4, 5, 6, kShift16);
             return aggregate;
         }},
        {QStringLiteral("multiple geometry"),
         []() -> IZORGeometry * {
             auto *aggregate = static_cast<IZORAggregate *>(tools()->createCollection(ZOR_GEOM_AGGREGATE));
             aggregate->appendPart(tools()->createPoint(1, 1));
             // Apart from this flag it is an ordinary aggregate with one part, so the flag alone
             // has to make the difference in what a view shows.
             aggregate->setMultipleGeometry(ZOR_TRUE);
             return aggregate;
         }},
        {QStringLiteral("multi-curve"),
         []() -> IZORGeometry * {
             auto *multi = static_cast<IZORMultiCurve *>(tools()->createCollection(ZOR_GEOM_MULTI_CURVE));
             multi->appendPart(makeSquare(1));
             return multi;
         }},
        {QStringLiteral("multi-area"),
         []() -> IZORGeometry * {
             auto *multi = static_cast<IZORMultiArea *>(tools()->createCollection(ZOR_GEOM_MULTI_AREA));
             // Sizes 1 and 2 give areas of 1 and 4, which keeps the two parts distinguishable.
             multi->appendPart(makeSquareArea(1));
             multi->appendPart(makeSquareArea(2));
             return multi;
         }},
        {QStringLiteral("multi-text"),
         []() -> IZORGeometry * {
             auto *multi = static_cast<IZORMultiText *>(tools()->createCollection(ZOR_GEOM_MULTI_TEXT));
             multi->appendPart(tools()->createText(tools()->createPoint(0, 0), "a", 1, 0));
             return multi;
         }},
        {QStringLiteral("multi-surface"),
         []() -> IZORGeometry * {
             auto *multi = static_cast<IZORMultiSurface *>(tools()->createCollection(ZOR_GEOM_MULTI_SURFACE));
             multi->appendPart(tools()->createRectangleFace(0, 0, 0, 1, 1, 0));
             return multi;
         }},
        {QStringLiteral("multi-solid"),
         []() -> IZORGeometry * {
             auto *multi = static_cast<IZORMultiSolid *>(tools()->createCollection(ZOR_GEOM_MULTI_SOLID));
             multi->appendPart(tools()->createBox(0, 0, 0, 1, 1, 1));
             return multi;
         }},
        {QStringLiteral("face with a matrix"),
         []() -> IZORGeometry * {
             const double x[] = {0, 1, 1}, y[] = {0, 0, 1}, z[] = {0, 0, 0};
             IZORFace *face = tools()->createFace(3, x, y, z, 1);
             face->setTransformation(kShift16);
             // Plain reference numbers; nothing is set up here for them to refer to.
             face->setAppearanceReferences(3, 4);
             return face;
         }},
        {QStringLiteral("rectangle face with a matrix"),
         []() -> IZORGeometry * {
             IZORRectangleFace *face = tools()->createRectangleFace(0, 0, 0, 2, 1, 0);
             face->setTransformation(kShift16);
             return face;
         }},
        {QStringLiteral("triangle strip"),
         []() -> IZORGeometry * {
             const double x[] = {0, 1, 0, 1}, y[] = {0, 0, 1, 1}, z[] = {0, 0, 0, 0};
             // In a strip each point after the second adds a triangle, so four points give two,
             // and these share the edge between points 1 and 2.
             IZORTriangleStrip *strip = tools()->createTriangleStrip(4, x, y, z);
             strip->setOrientationReversed(ZOR_TRUE);
             return strip;
         }},
        {QStringLiteral("triangle fan"),
         []() -> IZORGeometry * {
             const double x[] = {0, 1, 1}, y[] = {0, 0, 1}, z[] = {0, 0, 0};
             // The smallest fan: three points make a single triangle around the first one.
             return tools()->createTriangleFan(3, x, y, z);
         }},
        {QStringLiteral("mesh with pools"), []() -> IZORGeometry * { return makeMeshWithPools(); }},
        {QStringLiteral("box with a matrix"),
         []() -> IZORGeometry * {
             IZORBox *box = tools()->createBox(0, 0, 0, 2, 3, 4);
             // The box keeps its own coordinates and the matrix comes on top: the corner at the
             // origin is placed at (10, 20, 30) and the opposite one at (12, 23, 34).
             box->setTransformation(kShift16);
             box->setAppearanceReferences(0, 5);
             return box;
         }},
        {QStringLiteral("extrusion"),
         []() -> IZORGeometry * {
             // A unit square pulled 5 along z, which gives a body with a volume of 5.
             return tools()->createExtrusion(tools()->createRectangleFace(0, 0, 0, 1, 1, 0), 0, 0, 5);
         }},
        {QStringLiteral("pipe with a matrix"),
         []() -> IZORGeometry * {
             const double x[] = {0, 10}, y[] = {0, 0}, z[] = {0, 0};
             IZORPipe *pipe = tools()->createPipe(tools()->createLine(2, x, y, z), 2, 1);
             pipe->setTransformation(kShift16);
             return pipe;
         }},
        {QStringLiteral("brep solid"),
         []() -> IZORGeometry * {
             auto *shell = static_cast<IZORCompositeSurface *>(tools()->createCollection(ZOR_GEOM_COMPOSITE_SURFACE));
             // One face is enough for a shell that has a part to list; tests of a closed volume
             // need another fixture.
             shell->appendPart(tools()->createRectangleFace(0, 0, 0, 1, 1, 0));
             return tools()->createBRepSolid(shell);
         }},
        {QStringLiteral("composite solid"),
         []() -> IZORGeometry * {
             auto *solid = static_cast<IZORCompositeSolid *>(tools()->createCollection(ZOR_GEOM_COMPOSITE_SOLID));
             solid->appendPart(tools()->createBox(0, 0, 0, 1, 1, 1));
             return solid;
         }},
        {QStringLiteral("csg solid"),
         []() -> IZORGeometry * {
             // The order of the operands counts: the second box is taken from the first. They
             // overlap in a unit cube, so 8 - 1 = 7 remains, while swapping them would leave a
             // different body.
             return tools()->createCSGSolid(IZORCSGSolid::Difference, tools()->createBox(0, 0, 0, 2, 2, 2),
                                            tools()->createBox(1, 1, 1, 3, 3, 3));
         }},
        {QStringLiteral("composite surface"),
         []() -> IZORGeometry * {
             auto *composite =
                 static_cast<IZORCompositeSurface *>(tools()->createCollection(ZOR_GEOM_COMPOSITE_SURFACE));
             // Two kinds of surface in one composite, so the parts cannot all be treated as the
             // same type.
             composite->appendPart(tools()->createRectangleFace(0, 0, 0, 1, 1, 0));
             const double x[] = {0, 1, 1}, y[] = {0, 0, 1}, z[] = {0, 0, 0};
             composite->appendPart(tools()->createTriangleFan(3, x, y, z));
             return composite;
         }},
    };
}

// Every fixture the model must carry without fault, by name.
inline QList<QPair<QString, std::function<void(IZORFeature &)>>> allFixtures()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Both values go into one point, with the infinity once in each sign, so number formatting
    // meets all three non-finite cases.
    const double inf = std::numeric_limits<double>::infinity();
    QList<QPair<QString, std::function<void(IZORFeature &)>>> fixtures = {
        {QStringLiteral("point with attributes"), makePointWithAttributes},
        {QStringLiteral("no geometry"),
         [](IZORFeature &f) {
             // Only the type and an attribute are set, so a reader of this feature has to expect
             // that there is no geometry at all. That differs from the null geometry in the next
             // entry, which is an object.
             f.setFeatureType("bare");
             f.setAttribute("a", "1");
         }},
        {QStringLiteral("null geometry"), [](IZORFeature &f) { f.setGeometry(tools()->createNull()); }},
        {QStringLiteral("empty line"), [](IZORFeature &f) { makeLine(f, 0); }},
        {QStringLiteral("NaN and infinite point"),
         [nan, inf](IZORFeature &f) { f.setGeometry(tools()->createPoint(nan, inf, -inf)); }},
        {QStringLiteral("line of 3"), [](IZORFeature &f) { makeLine(f, 3); }},
        {QStringLiteral("line of 31"), [](IZORFeature &f) { makeLine(f, 31); }},
        {QStringLiteral("multi-point of 45"), [](IZORFeature &f) { makeMultiPoint(f, 45); }},
        {QStringLiteral("markup, control characters and 1 MB"),
         [](IZORFeature &f) {
             // A hex escape takes in all hex digits that follow it. The backslashes end both of
             // them here, but a letter from a to f placed right after one would change the
             // character.
             f.setAttribute("<i>name</i>", "<a href=\"x\">link</a>\x01\x02\t\n");
             // 1 << 20 is 1,048,576 characters. The temporary array and the pointer into it live
             // until the end of this statement, thus for the whole call.
             f.setAttribute("big", QByteArray(1 << 20, 'x').constData());
         }},
        {QStringLiteral("100,000 attributes"),
         [](IZORFeature &f) {
             // The number in the name makes each one unique, from attr0 to attr99999, so no
             // attribute replaces another and the count is really reached. The value equals the
             // number, which allows a check of single rows.
             for (int i = 0; i < 100000; ++i)
                 f.setAttribute(QByteArray("attr").append(QByteArray::number(i)).constData(), ZOR_Int32(i));
         }},
    };
    // Every geometry kind becomes a feature fixture as well, so an entry added to kindFixtures()
    // is covered here without further work.
    for (const auto &kind : kindFixtures()) {
        // Copied out of the list and then captured by value, because the list is a temporary that
        // is gone after the loop; a captured reference would dangle by the time a test runs the
        // function.
        const auto make = kind.second;
        fixtures.append({kind.first, [make](IZORFeature &f) { f.setGeometry(make()); }});
    }
    // Last: a geometry the view has no node for.
    fixtures.append({QStringLiteral("unknown kind"), [](IZORFeature &f) {
                         // The identity placement: ones on the diagonal and no shift, so the
                         // position plays no part in this case.
                         const double m[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
                         f.setGeometry(tools()->createGeometryReference(1, m));
                     }});
    return fixtures;
}
