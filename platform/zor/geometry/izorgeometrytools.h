#pragma once

#include <zor/izorstring.h>
#include <zor/zortypes.h>

class IZORGeometry;
class IZORNull;
class IZORPoint;
class IZORLine;
class IZORCurve;
class IZORPolygon;
class IZORText;
class IZORBox;
class IZORRectangleFace;
class IZORTriangleStrip;
class IZORTriangleFan;
class IZORFace;
class IZORArc;
class IZOREllipse;
class IZOROrientedArc;
class IZORClothoid;
class IZORAppearance;
class IZORTexture;
class IZORArea;
class IZORDonut;
class IZORSurface;
class IZORExtrusion;
class IZORBRepSolid;
class IZORCSGSolid;
class IZORMesh;
class IZORPointCloud;
class IZORRaster;
class IZORVoxelGrid;
class IZORPipe;
class IZORGeometryReference;

// Makes, copies, serialises and destroys geometries. Every geometry returned belongs to the
// caller; one handed to a making operation that takes it over belongs to the result when a
// result comes back, and stays the caller's when null comes back. Null means failure.
// Transformations are 3x4 row-major (twelve numbers); angles are degrees.
class IZORGeometryTools
{
public:
    virtual ~IZORGeometryTools() = default;

    virtual void destroyGeometry(IZORGeometry *geometry) = 0;
    virtual void destroyAppearance(IZORAppearance *appearance) = 0;
    virtual void destroyTexture(IZORTexture *texture) = 0;
    virtual IZORGeometry *copyGeometry(const IZORGeometry *geometry) = 0;

    // Malformed or unknown XML gives null.
    virtual IZORGeometry *createGeometryFromXML(const IZORString &xml) = 0;
    virtual ZOR_Status getXMLFromGeometry(const IZORGeometry &geometry, IZORString &xml) = 0;

    virtual IZORNull *createNull() = 0;
    virtual IZORPoint *createPoint() = 0;
    virtual IZORPoint *createPoint(ZOR_Real64 x, ZOR_Real64 y) = 0;
    virtual IZORPoint *createPoint(ZOR_Real64 x, ZOR_Real64 y, ZOR_Real64 z) = 0;
    virtual IZORLine *createLine(ZOR_Int32 count, const ZOR_Real64 *x, const ZOR_Real64 *y) = 0;
    virtual IZORLine *createLine(ZOR_Int32 count, const ZOR_Real64 *x, const ZOR_Real64 *y, const ZOR_Real64 *z) = 0;
    // Takes the curve over; it must be closed (a line is closed by repeating its first vertex).
    virtual IZORPolygon *createPolygonFromCurve(IZORCurve *curve) = 0;

    virtual IZORText *createText(IZORPoint *location, const char *text, ZOR_Real64 height, ZOR_Real64 rotation) = 0;
    virtual IZORText *createEncodedText(IZORPoint *location, const char *text, const char *encoding, ZOR_Real64 height,
                                        ZOR_Real64 rotation) = 0;

    virtual IZORBox *createBox(ZOR_Real64 minX, ZOR_Real64 minY, ZOR_Real64 minZ, ZOR_Real64 maxX, ZOR_Real64 maxY,
                               ZOR_Real64 maxZ) = 0;
    virtual IZORRectangleFace *createRectangleFace(ZOR_Real64 x1, ZOR_Real64 y1, ZOR_Real64 z1, ZOR_Real64 x2,
                                                   ZOR_Real64 y2, ZOR_Real64 z2) = 0;
    // z may be null (0 is used).
    virtual IZORTriangleStrip *createTriangleStrip(ZOR_Int32 count, const ZOR_Real64 *x, const ZOR_Real64 *y,
                                                   const ZOR_Real64 *z) = 0;
    virtual IZORTriangleFan *createTriangleFan(ZOR_Int32 count, const ZOR_Real64 *x, const ZOR_Real64 *y,
                                               const ZOR_Real64 *z) = 0;
    // closeCurve: 0 the vertices are taken as given, 1 the outline is closed by repeating the
    // first vertex when needed, 2 the last vertex is dropped when it repeats the first.
    virtual IZORFace *createFace(ZOR_Int32 count, const ZOR_Real64 *x, const ZOR_Real64 *y, const ZOR_Real64 *z,
                                 ZOR_Int32 closeCurve) = 0;

    // The arc and ellipse operations take their points over.
    virtual IZORArc *createArcByCenterPoint(IZORPoint *center, ZOR_Real64 rotation, ZOR_Real64 primaryRadius,
                                            ZOR_Real64 secondaryRadius, ZOR_Real64 startAngle,
                                            ZOR_Real64 sweepAngle) = 0;
    virtual IZORArc *createArcByCenterPointWithEnds(IZORPoint *center, ZOR_Real64 rotation, ZOR_Real64 primaryRadius,
                                                    ZOR_Real64 secondaryRadius, ZOR_Real64 startAngle,
                                                    ZOR_Real64 sweepAngle, IZORPoint *startPoint,
                                                    IZORPoint *endPoint) = 0;
    virtual IZORArc *createArcByThreePoints(IZORPoint *startPoint, IZORPoint *midPoint, IZORPoint *endPoint) = 0;
    // bulge: tan(sweep / 4), positive counter-clockwise.
    virtual IZORArc *createArcByBulge(IZORPoint *startPoint, IZORPoint *endPoint, ZOR_Real64 bulge) = 0;
    // clockwise false: the right-hand rule.
    virtual IZOREllipse *createEllipse(IZORPoint *center, ZOR_Real64 primaryRadius, ZOR_Real64 secondaryRadius,
                                       ZOR_Real64 rotation, ZOR_Boolean clockwise) = 0;
    // Take the arc over; name and encoding may be null.
    virtual IZOROrientedArc *createOrientedArc3D(IZORArc *arc, const char *name, const char *encoding,
                                                 const ZOR_Real64 transformation[12]) = 0;
    virtual IZOROrientedArc *createOrientedArc2D(IZORArc *arc, const char *name, const char *encoding,
                                                 const ZOR_Real64 transformation[12]) = 0;
    virtual IZORClothoid *createClothoid(const char *name, const char *encoding, const ZOR_Real64 transformation[12],
                                         ZOR_Real64 startX, ZOR_Real64 startY, ZOR_Real64 startZ,
                                         ZOR_Real64 endElevation, ZOR_Real64 startDirection, ZOR_Real64 startCurvature,
                                         ZOR_Real64 endCurvature, ZOR_Real64 length) = 0;
    // Empty collections: an aggregate or multi kind, a path, a composite surface or solid;
    // parts are appended to the result. Any other kind gives null.
    virtual IZORGeometry *createCollection(ZOR_GeometryKind kind) = 0;
    // Takes the outer area over.
    virtual IZORDonut *createDonut(IZORArea *outer) = 0;
    virtual IZORExtrusion *createExtrusion(IZORSurface *base, ZOR_Real64 x, ZOR_Real64 y, ZOR_Real64 z) = 0;
    virtual IZORBRepSolid *createBRepSolid(IZORSurface *outer) = 0;
    virtual IZORCSGSolid *createCSGSolid(ZOR_Int32 operation, IZORGeometry *left, IZORGeometry *right) = 0;
    // partSizes[i] corners per face; indices holds them all in order.
    virtual IZORMesh *createMesh(ZOR_Int32 vertexCount, const ZOR_Real64 *x, const ZOR_Real64 *y, const ZOR_Real64 *z,
                                 ZOR_Int32 partCount, const ZOR_Int32 *partSizes, const ZOR_Int32 *indices) = 0;
    virtual IZORPointCloud *createPointCloud(ZOR_Int32 count, const ZOR_Real64 *x, const ZOR_Real64 *y,
                                             const ZOR_Real64 *z) = 0;
    // values: bands x rows x columns, band-major; null fills with 0.
    virtual IZORRaster *createRaster(ZOR_UInt32 rows, ZOR_UInt32 columns, ZOR_UInt32 bands, ZOR_Real64 originX,
                                     ZOR_Real64 originY, ZOR_Real64 cellX, ZOR_Real64 cellY,
                                     const ZOR_Real64 *values) = 0;
    virtual IZORVoxelGrid *createVoxelGrid(ZOR_UInt32 columns, ZOR_UInt32 rows, ZOR_UInt32 layers, ZOR_Real64 originX,
                                           ZOR_Real64 originY, ZOR_Real64 originZ, ZOR_Real64 cellX, ZOR_Real64 cellY,
                                           ZOR_Real64 cellZ) = 0;
    virtual IZORPipe *createPipe(IZORCurve *spine, ZOR_Real64 outerRadius, ZOR_Real64 innerRadius) = 0;
    virtual IZORGeometryReference *createGeometryReference(ZOR_UInt32 id, const ZOR_Real64 transformation[12]) = 0;
};
