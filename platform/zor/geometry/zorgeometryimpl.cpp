/*
 * Turns a geometry kind number into a new default-constructed object of the matching class. One
 * switch picks the class, and a small template allocates it and gives the same object back under
 * two types: the public interface as the return value, and GeometryCore through an optional out
 * pointer. Both pointers name one object, so the caller frees it once.
 */
#include <zor/geometry/zorgeometryimpl.h>

namespace zor {

namespace {
// T must derive from both GeometryCore and IZORGeometry. The two bases may sit at different
// addresses inside the object, so the conversions are made here, where the concrete type is known.
template <class T>
IZORGeometry *made(GeometryCore **coreOut)
{
    T *g = new T;
    if (coreOut)
        *coreOut = g;
    return g;
}
} // namespace

IZORGeometry *createEmptyGeometry(qint32 kind, GeometryCore **coreOut)
{
    switch (kind) {
    case ZOR_GEOM_NULL:
        return made<NullImpl>(coreOut);
    case ZOR_GEOM_DONUT:
        return made<DonutImpl>(coreOut);
    case ZOR_GEOM_ELLIPSE:
        return made<EllipseImpl>(coreOut);
    case ZOR_GEOM_POLYGON:
        return made<PolygonImpl>(coreOut);
    case ZOR_GEOM_PATH:
        return made<PathImpl>(coreOut);
    case ZOR_GEOM_ARC:
        return made<ArcImpl>(coreOut);
    case ZOR_GEOM_LINE:
        return made<LineImpl>(coreOut);
    case ZOR_GEOM_POINT:
        return made<PointImpl>(coreOut);
    case ZOR_GEOM_RASTER:
        return made<RasterImpl>(coreOut);
    case ZOR_GEOM_TEXT:
        return made<TextImpl>(coreOut);
    case ZOR_GEOM_AGGREGATE:
        return made<AggregateImpl>(coreOut);
    case ZOR_GEOM_MULTI_AREA:
        return made<MultiAreaImpl>(coreOut);
    case ZOR_GEOM_MULTI_CURVE:
        return made<MultiCurveImpl>(coreOut);
    case ZOR_GEOM_MULTI_POINT:
        return made<MultiPointImpl>(coreOut);
    case ZOR_GEOM_MULTI_TEXT:
        return made<MultiTextImpl>(coreOut);
    case ZOR_GEOM_FACE:
        return made<FaceImpl>(coreOut);
    case ZOR_GEOM_TRIANGLE_STRIP:
        return made<TriangleStripImpl>(coreOut);
    case ZOR_GEOM_TRIANGLE_FAN:
        return made<TriangleFanImpl>(coreOut);
    case ZOR_GEOM_COMPOSITE_SURFACE:
        return made<CompositeSurfaceImpl>(coreOut);
    case ZOR_GEOM_BOX:
        return made<BoxImpl>(coreOut);
    case ZOR_GEOM_EXTRUSION:
        return made<ExtrusionImpl>(coreOut);
    case ZOR_GEOM_BREP_SOLID:
        return made<BRepSolidImpl>(coreOut);
    case ZOR_GEOM_RECTANGLE_FACE:
        return made<RectangleFaceImpl>(coreOut);
    case ZOR_GEOM_MULTI_SURFACE:
        return made<MultiSurfaceImpl>(coreOut);
    case ZOR_GEOM_MULTI_SOLID:
        return made<MultiSolidImpl>(coreOut);
    case ZOR_GEOM_COMPOSITE_SOLID:
        return made<CompositeSolidImpl>(coreOut);
    case ZOR_GEOM_CSG_SOLID:
        return made<CSGSolidImpl>(coreOut);
    case ZOR_GEOM_MESH:
        return made<MeshImpl>(coreOut);
    case ZOR_GEOM_POINT_CLOUD:
        return made<PointCloudImpl>(coreOut);
    case ZOR_GEOM_REFERENCE:
        return made<GeometryReferenceImpl>(coreOut);
    case ZOR_GEOM_ORIENTED_ARC:
        return made<OrientedArcImpl>(coreOut);
    case ZOR_GEOM_CLOTHOID:
        return made<ClothoidImpl>(coreOut);
    case ZOR_GEOM_VOXEL_GRID:
        return made<VoxelGridImpl>(coreOut);
    case ZOR_GEOM_PIPE:
        return made<PipeImpl>(coreOut);
    default:
        // A number without a case gives null and leaves *coreOut as it was, so callers must test
        // the returned pointer before using the core. A new kind needs its own case above.
        return nullptr;
    }
}

} // namespace zor
