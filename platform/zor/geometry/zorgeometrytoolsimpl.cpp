/*
 * Builds geometries from numbers, arrays and other geometries, and also copies and destroys them
 * and converts them to and from XML. A create method that refuses its arguments returns null and
 * leaves the objects handed to it with the caller. On success, the points given to the arc,
 * ellipse and text methods are read and then deleted here, while curves, areas, surfaces, solids
 * and arcs go into the new object by pointer. A caller must therefore look at the result before
 * touching a passed point again.
 */
#include <zor/geometry/zorgeometrytoolsimpl.h>

#include <zor/geometry/izorappearance.h>
#include <zor/geometry/izortexture.h>
#include <zor/geometry/zorgeometryimpl.h>
#include <zor/geometry/zorgeometryxml.h>

#include <cmath>
#include <memory>

using namespace zor;

namespace {

// The point the caller handed over, as ours; null when it is not one of the engine's.
PointImpl *ownPoint(IZORPoint *p)
{
    // dynamic_cast also gives null for a null pointer, so one test in the caller covers both a
    // missing point and one of another class.
    return dynamic_cast<PointImpl *>(p);
}

// NaN and both infinities fail. A plain range test can miss NaN, since a comparison such as v < 0
// is false for it.
bool finite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// A null z fills that axis with 0.0, so the three arrays keep the same length. With count 0
// nothing is read, and x and y may be null.
Vertices vertices(ZOR_Int32 count, const ZOR_Real64 *x, const ZOR_Real64 *y, const ZOR_Real64 *z)
{
    Vertices v;
    for (ZOR_Int32 i = 0; i < count; ++i) {
        v.x.append(x[i]);
        v.y.append(y[i]);
        v.z.append(z ? z[i] : 0.0);
    }
    return v;
}

// A triangle strip or fan: three vertices at least, z optional.
template <class T>
T *vertexSurface(ZOR_Int32 count, const ZOR_Real64 *x, const ZOR_Real64 *y, const ZOR_Real64 *z)
{
    // This test must run before vertices(), which reads x and y without checking them.
    if (count < 3 || !x || !y)
        return nullptr;
    auto *s = new T;
    s->v = vertices(count, x, y, z);
    return s;
}

} // namespace

// Matches the plain new in the create methods. Deleting null does nothing.
void ZORGeometryToolsImpl::destroyGeometry(IZORGeometry *geometry)
{
    delete geometry;
}

void ZORGeometryToolsImpl::destroyAppearance(IZORAppearance *appearance)
{
    delete appearance;
}

void ZORGeometryToolsImpl::destroyTexture(IZORTexture *texture)
{
    delete texture;
}

IZORGeometry *ZORGeometryToolsImpl::copyGeometry(const IZORGeometry *geometry)
{
    return geometry ? geometry->clone() : nullptr;
}

IZORGeometry *ZORGeometryToolsImpl::createGeometryFromXML(const IZORString &xml)
{
    // The length is passed along, so the text needs no terminating zero.
    return geometryFromXml(QByteArray(xml.data(), int(xml.length())));
}

ZOR_Status ZORGeometryToolsImpl::getXMLFromGeometry(const IZORGeometry &geometry, IZORString &xml)
{
    // On this path xml keeps its old content.
    if (!core(&geometry))
        return ZOR_FAILURE;
    const QByteArray out = geometryToXml(geometry);
    xml.set(out.constData(), ZOR_UInt32(out.size()));
    return ZOR_SUCCESS;
}

IZORNull *ZORGeometryToolsImpl::createNull()
{
    return new NullImpl;
}

IZORPoint *ZORGeometryToolsImpl::createPoint()
{
    return new PointImpl;
}

IZORPoint *ZORGeometryToolsImpl::createPoint(ZOR_Real64 x, ZOR_Real64 y)
{
    // A flat point still has a z field. It holds NaN, so a missing height can't be mistaken for a
    // height of 0.
    return new PointImpl(x, y, kNaN, false);
}

IZORPoint *ZORGeometryToolsImpl::createPoint(ZOR_Real64 x, ZOR_Real64 y, ZOR_Real64 z)
{
    return new PointImpl(x, y, z, true);
}

IZORLine *ZORGeometryToolsImpl::createLine(ZOR_Int32 count, const ZOR_Real64 *x, const ZOR_Real64 *y)
{
    // Null arrays are accepted only with count 0, which gives a line without points.
    if (count < 0 || (count > 0 && (!x || !y)))
        return nullptr;
    auto *line = new LineImpl;
    line->reserve(count);
    for (ZOR_Int32 i = 0; i < count; ++i)
        line->appendPoint(x[i], y[i]);
    return line;
}

IZORLine *ZORGeometryToolsImpl::createLine(ZOR_Int32 count, const ZOR_Real64 *x, const ZOR_Real64 *y,
                                           const ZOR_Real64 *z)
{
    if (count < 0 || (count > 0 && (!x || !y || !z)))
        return nullptr;
    auto *line = new LineImpl;
    line->threeD = true;
    // The coordinates go over in one call as raw bytes of three separate arrays, but count is
    // still the number of points, not of bytes.
    line->assignRaw(reinterpret_cast<const char *>(x), reinterpret_cast<const char *>(y),
                    reinterpret_cast<const char *>(z), count);
    return line;
}

IZORPolygon *ZORGeometryToolsImpl::createPolygonFromCurve(IZORCurve *curve)
{
    if (!curve || !core(curve))
        return nullptr;
    // A polygon's outline is closed: its last vertex is its first.
    double sx, sy, sz, ex, ey, ez;
    curve->getStartPoint(sx, sy, sz);
    curve->getEndPoint(ex, ey, ez);
    // NaN needs its own test, because the differences would be NaN too and no > comparison would
    // catch them. The tolerance grows with the coordinate: at sx = 0 the ends may differ by 1e-9,
    // at sx = 999 by 1e-6. Only x and y are compared.
    if (std::isnan(sx) || std::fabs(sx - ex) > 1e-9 * (1 + std::fabs(sx))
        || std::fabs(sy - ey) > 1e-9 * (1 + std::fabs(sy)))
        return nullptr;
    return new PolygonImpl(curve);
}

IZORText *ZORGeometryToolsImpl::createText(IZORPoint *location, const char *text, ZOR_Real64 height,
                                           ZOR_Real64 rotation)
{
    return createEncodedText(location, text, "", height, rotation);
}

IZORText *ZORGeometryToolsImpl::createEncodedText(IZORPoint *location, const char *text, const char *encoding,
                                                  ZOR_Real64 height, ZOR_Real64 rotation)
{
    PointImpl *p = ownPoint(location);
    if (!p || !text)
        return nullptr;
    // The text is built from *p before p is deleted, so the two steps can't be swapped. QByteArray
    // copies the characters, so the caller may free its strings afterwards.
    auto *t = new TextImpl(*p, QByteArray(text), QByteArray(encoding ? encoding : ""), height, rotation);
    delete p;
    return t;
}

IZORBox *ZORGeometryToolsImpl::createBox(ZOR_Real64 minX, ZOR_Real64 minY, ZOR_Real64 minZ, ZOR_Real64 maxX,
                                         ZOR_Real64 maxY, ZOR_Real64 maxZ)
{
    if (!finite({minX, minY, minZ, maxX, maxY, maxZ}))
        return nullptr;
    return new BoxImpl(minX, minY, minZ, maxX, maxY, maxZ);
}

IZORRectangleFace *ZORGeometryToolsImpl::createRectangleFace(ZOR_Real64 x1, ZOR_Real64 y1, ZOR_Real64 z1, ZOR_Real64 x2,
                                                             ZOR_Real64 y2, ZOR_Real64 z2)
{
    if (!finite({x1, y1, z1, x2, y2, z2}))
        return nullptr;
    return new RectangleFaceImpl(x1, y1, z1, x2, y2, z2);
}

IZORTriangleStrip *ZORGeometryToolsImpl::createTriangleStrip(ZOR_Int32 count, const ZOR_Real64 *x, const ZOR_Real64 *y,
                                                             const ZOR_Real64 *z)
{
    return vertexSurface<TriangleStripImpl>(count, x, y, z);
}

IZORTriangleFan *ZORGeometryToolsImpl::createTriangleFan(ZOR_Int32 count, const ZOR_Real64 *x, const ZOR_Real64 *y,
                                                         const ZOR_Real64 *z)
{
    return vertexSurface<TriangleFanImpl>(count, x, y, z);
}

IZORFace *ZORGeometryToolsImpl::createFace(ZOR_Int32 count, const ZOR_Real64 *x, const ZOR_Real64 *y,
                                           const ZOR_Real64 *z, ZOR_Int32 closeCurve)
{
    // closeCurve picks how the outline gets closed. Given A B C A, modes 0 and 1 keep the
    // vertices, and mode 2 drops the last A and adds it again, so all three end with A B C A.
    // Given A B C, mode 0 returns null, while 1 and 2 append A.
    if (count < 3 || !x || !y || closeCurve < 0 || closeCurve > 2)
        return nullptr;
    const Vertices v = vertices(count, x, y, z);
    int n = count;
    // The ends must match exactly, without the tolerance of createPolygonFromCurve. If z was null,
    // both heights are 0.0 and only x and y decide.
    const bool closed = v.x.first() == v.x.last() && v.y.first() == v.y.last() && v.z.first() == v.z.last();
    if (closeCurve == 2 && closed)
        --n;
    auto *line = new LineImpl;
    line->threeD = true;
    for (int i = 0; i < n; ++i)
        line->appendPoint(v.x[i], v.y[i], v.z[i]);
    if ((closeCurve == 1 || closeCurve == 2) && !(closeCurve == 1 && closed))
        line->appendPoint(v.x[0], v.y[0], v.z[0]);
    else if (closeCurve == 0 && !closed) {
        // The line has not been passed to a polygon yet, so it must be freed here.
        delete line;
        return nullptr;
    }
    auto *poly = new PolygonImpl(line);
    return new FaceImpl(poly);
}

IZORArc *ZORGeometryToolsImpl::createArcByCenterPoint(IZORPoint *center, ZOR_Real64 rotation, ZOR_Real64 r1,
                                                      ZOR_Real64 r2, ZOR_Real64 start, ZOR_Real64 sweep)
{
    PointImpl *c = ownPoint(center);
    if (!c)
        return nullptr;
    auto arc = std::make_unique<ArcImpl>();
    // The definition reads the centre, so it comes before the delete. If it fails, the unique_ptr
    // frees the unfinished arc.
    if (!arc->defineByCenter(*c, rotation, r1, r2, start, sweep))
        return nullptr;
    delete c;
    return arc.release();
}

IZORArc *ZORGeometryToolsImpl::createArcByCenterPointWithEnds(IZORPoint *center, ZOR_Real64 rotation, ZOR_Real64 r1,
                                                              ZOR_Real64 r2, ZOR_Real64 start, ZOR_Real64 sweep,
                                                              IZORPoint *startPoint, IZORPoint *endPoint)
{
    PointImpl *c = ownPoint(center), *s = ownPoint(startPoint), *e = ownPoint(endPoint);
    if (!c || !s || !e)
        return nullptr;
    auto arc = std::make_unique<ArcImpl>();
    // No point is deleted until the arc is defined, so a call uses up all three points or none.
    if (!arc->defineByCenterWithEnds(*c, rotation, r1, r2, start, sweep, *s, *e))
        return nullptr;
    delete c;
    delete s;
    delete e;
    return arc.release();
}

IZORArc *ZORGeometryToolsImpl::createArcByThreePoints(IZORPoint *startPoint, IZORPoint *midPoint, IZORPoint *endPoint)
{
    PointImpl *s = ownPoint(startPoint), *m = ownPoint(midPoint), *e = ownPoint(endPoint);
    if (!s || !m || !e)
        return nullptr;
    auto arc = std::make_unique<ArcImpl>();
    if (!arc->defineByThreePoints(*s, *m, *e))
        return nullptr;
    delete s;
    delete m;
    delete e;
    return arc.release();
}

IZORArc *ZORGeometryToolsImpl::createArcByBulge(IZORPoint *startPoint, IZORPoint *endPoint, ZOR_Real64 bulge)
{
    PointImpl *s = ownPoint(startPoint), *e = ownPoint(endPoint);
    if (!s || !e)
        return nullptr;
    auto arc = std::make_unique<ArcImpl>();
    // The bulge is not checked in this method; defineByBulge decides whether it will do.
    if (!arc->defineByBulge(*s, *e, bulge))
        return nullptr;
    delete s;
    delete e;
    return arc.release();
}

IZOREllipse *ZORGeometryToolsImpl::createEllipse(IZORPoint *center, ZOR_Real64 r1, ZOR_Real64 r2, ZOR_Real64 rotation,
                                                 ZOR_Boolean clockwise)
{
    PointImpl *c = ownPoint(center);
    // Written as !(r >= 0) so that NaN is refused along with negative radii. A radius of 0 passes.
    if (!c || !(r1 >= 0) || !(r2 >= 0) || !std::isfinite(rotation))
        return nullptr;
    auto *e = new EllipseImpl(*c, r1, r2, rotation, clockwise != ZOR_FALSE);
    delete c;
    return e;
}

IZOROrientedArc *ZORGeometryToolsImpl::createOrientedArc3D(IZORArc *arc, const char *name, const char *encoding,
                                                           const ZOR_Real64 transformation[12])
{
    auto *a = dynamic_cast<ArcImpl *>(arc);
    // The 12 in the signature is not enforced by the language, as the parameter is a plain
    // pointer. The caller must supply that many values.
    if (!a || !transformation)
        return nullptr;
    auto *o = new OrientedArcImpl(a, transformation);
    if (name)
        o->setName(name, encoding);
    return o;
}

IZOROrientedArc *ZORGeometryToolsImpl::createOrientedArc2D(IZORArc *arc, const char *name, const char *encoding,
                                                           const ZOR_Real64 transformation[12])
{
    // Going through the 3D version keeps the checks and the 12 values the same for both. A refused
    // arc comes back null, hence the test before force2D().
    IZOROrientedArc *o = createOrientedArc3D(arc, name, encoding, transformation);
    if (o)
        o->force2D();
    return o;
}

IZORClothoid *ZORGeometryToolsImpl::createClothoid(const char *name, const char *encoding,
                                                   const ZOR_Real64 transformation[12], ZOR_Real64 startX,
                                                   ZOR_Real64 startY, ZOR_Real64 startZ, ZOR_Real64 endElevation,
                                                   ZOR_Real64 startDirection, ZOR_Real64 startCurvature,
                                                   ZOR_Real64 endCurvature, ZOR_Real64 length)
{
    // Zero, negative and NaN lengths are refused. startZ is left out of the finite check because a
    // non-finite value is allowed there and makes the curve 2D.
    if (!(length > 0) || !finite({startX, startY, startDirection, startCurvature, endCurvature, length}))
        return nullptr;
    auto *c = new ClothoidImpl;
    c->define(transformation, startX, startY, startZ, endElevation, startDirection, startCurvature, endCurvature,
              length);
    // Set after define(), so startZ settles the dimension whatever define() does to the flag.
    c->threeD = std::isfinite(startZ);
    if (name)
        c->setName(name, encoding);
    return c;
}

IZORGeometry *ZORGeometryToolsImpl::createCollection(ZOR_GeometryKind kind)
{
    // Kinds are listed because createEmptyGeometry would also make boxes, arcs and others that are
    // not collections. A new collection kind needs a case both here and there.
    switch (kind) {
    case ZOR_GEOM_AGGREGATE:
    case ZOR_GEOM_MULTI_AREA:
    case ZOR_GEOM_MULTI_CURVE:
    case ZOR_GEOM_MULTI_POINT:
    case ZOR_GEOM_MULTI_TEXT:
    case ZOR_GEOM_MULTI_SURFACE:
    case ZOR_GEOM_MULTI_SOLID:
    case ZOR_GEOM_COMPOSITE_SURFACE:
    case ZOR_GEOM_COMPOSITE_SOLID:
    case ZOR_GEOM_PATH:
        return createEmptyGeometry(kind);
    default:
        return nullptr;
    }
}

IZORDonut *ZORGeometryToolsImpl::createDonut(IZORArea *outer)
{
    // A donut can't be the outer area of another donut.
    if (!outer || dynamic_cast<IZORDonut *>(outer) || !core(outer))
        return nullptr;
    return new DonutImpl(outer);
}

IZORExtrusion *ZORGeometryToolsImpl::createExtrusion(IZORSurface *base, ZOR_Real64 x, ZOR_Real64 y, ZOR_Real64 z)
{
    if (!base || !core(base) || !finite({x, y, z}))
        return nullptr;
    return new ExtrusionImpl(base, x, y, z);
}

IZORBRepSolid *ZORGeometryToolsImpl::createBRepSolid(IZORSurface *outer)
{
    if (!outer || !core(outer))
        return nullptr;
    return new BRepSolidImpl(outer);
}

IZORCSGSolid *ZORGeometryToolsImpl::createCSGSolid(ZOR_Int32 operation, IZORGeometry *left, IZORGeometry *right)
{
    // The casts refuse null operands as well as geometries that are not solids. One object can't
    // be both operands, since each is handed on by pointer; the caller can pass a copy instead.
    if (operation < 0 || operation > 2 || !dynamic_cast<IZORSolid *>(left) || !dynamic_cast<IZORSolid *>(right)
        || left == right)
        return nullptr;
    return new CSGSolidImpl(operation, left, right);
}

IZORMesh *ZORGeometryToolsImpl::createMesh(ZOR_Int32 vertexCount, const ZOR_Real64 *x, const ZOR_Real64 *y,
                                           const ZOR_Real64 *z, ZOR_Int32 partCount, const ZOR_Int32 *partSizes,
                                           const ZOR_Int32 *indices)
{
    if (vertexCount < 0 || partCount < 0 || (vertexCount && (!x || !y)) || (partCount && (!partSizes || !indices)))
        return nullptr;
    auto mesh = std::make_unique<MeshImpl>();
    mesh->v = vertices(vertexCount, x, y, z);
    // indices holds the parts back to back, so the sizes add up to how many are read: sizes 3 and
    // 4 need 7 indices. The sum is 64-bit because many 32-bit sizes can exceed 32 bits.
    qint64 total = 0;
    for (ZOR_Int32 i = 0; i < partCount; ++i) {
        mesh->partSizes.append(partSizes[i]);
        total += partSizes[i];
    }
    for (qint64 i = 0; i < total; ++i)
        mesh->indices.append(indices[i]);
    // The mesh is judged once it is filled. If checkValid() fails, the unique_ptr frees it on
    // return.
    return mesh->checkValid() ? mesh.release() : nullptr;
}

IZORPointCloud *ZORGeometryToolsImpl::createPointCloud(ZOR_Int32 count, const ZOR_Real64 *x, const ZOR_Real64 *y,
                                                       const ZOR_Real64 *z)
{
    if (count < 0 || (count && (!x || !y)))
        return nullptr;
    auto *c = new PointCloudImpl;
    c->v = vertices(count, x, y, z);
    return c;
}

IZORRaster *ZORGeometryToolsImpl::createRaster(ZOR_UInt32 rows, ZOR_UInt32 columns, ZOR_UInt32 bands,
                                               ZOR_Real64 originX, ZOR_Real64 originY, ZOR_Real64 cellX,
                                               ZOR_Real64 cellY, const ZOR_Real64 *values)
{
    // Each count must fit the raster's signed fields, and the product is checked by division
    // because three counts may multiply past 64 bits.
    const quint64 limit = 64u * 1024 * 1024;
    const quint64 plane = quint64(rows) * columns;
    // With 3 bands, limit / bands is 22369621, so 5000 by 5000 cells are refused, while 4000 by
    // 4000 pass and make 48000000 values. Testing bands first avoids a division by zero; a raster
    // without bands has no cells.
    if (rows > 0x7fffffff || columns > 0x7fffffff || bands > 0x7fffffff || (bands && plane > limit / bands)
        || !finite({originX, originY, cellX, cellY}))
        return nullptr;
    const quint64 cells = plane * bands;
    auto *r = new RasterImpl;
    r->rows = qint32(rows);
    r->columns = qint32(columns);
    r->bands = qint32(bands);
    r->origin[0] = originX;
    r->origin[1] = originY;
    r->cell[0] = cellX;
    r->cell[1] = cellY;
    // The limit keeps cells at 67108864 or fewer, so the casts to int lose nothing.
    r->values.resize(int(cells));
    for (quint64 i = 0; i < cells; ++i)
        r->values[int(i)] = values ? values[i] : 0.0;
    return r;
}

IZORVoxelGrid *ZORGeometryToolsImpl::createVoxelGrid(ZOR_UInt32 columns, ZOR_UInt32 rows, ZOR_UInt32 layers,
                                                     ZOR_Real64 originX, ZOR_Real64 originY, ZOR_Real64 originZ,
                                                     ZOR_Real64 cellX, ZOR_Real64 cellY, ZOR_Real64 cellZ)
{
    // Each count is bounded but not their product, since this method stores only the dimensions
    // and allocates no cells. The order is columns, rows, layers, whereas createRaster takes rows
    // first.
    if (columns > 0x7fffffff || rows > 0x7fffffff || layers > 0x7fffffff
        || !finite({originX, originY, originZ, cellX, cellY, cellZ}))
        return nullptr;
    auto *g = new VoxelGridImpl;
    g->dims[0] = qint32(columns);
    g->dims[1] = qint32(rows);
    g->dims[2] = qint32(layers);
    g->origin[0] = originX;
    g->origin[1] = originY;
    g->origin[2] = originZ;
    g->cell[0] = cellX;
    g->cell[1] = cellY;
    g->cell[2] = cellZ;
    return g;
}

IZORPipe *ZORGeometryToolsImpl::createPipe(IZORCurve *spine, ZOR_Real64 outerRadius, ZOR_Real64 innerRadius)
{
    // innerRadius may be 0 or equal to outerRadius. NaN has to be caught by the !(r >= 0) tests,
    // because innerRadius > outerRadius is false for it.
    if (!spine || !core(spine) || !(outerRadius >= 0) || !(innerRadius >= 0) || innerRadius > outerRadius)
        return nullptr;
    return new PipeImpl(spine, outerRadius, innerRadius);
}

IZORGeometryReference *ZORGeometryToolsImpl::createGeometryReference(ZOR_UInt32 id, const ZOR_Real64 transformation[12])
{
    // Ids run from 1 to 2147483647, the largest signed 32-bit value.
    if (id == 0 || id > 0x7fffffff)
        return nullptr;
    return new GeometryReferenceImpl(id, transformation);
}
