/*
 * Declares the concrete factory behind the abstract geometry tools interface: calls that build
 * geometries from coordinates, from other geometries or from XML, one that writes XML, and three
 * that destroy objects. New objects come back as raw pointers, and vertex lists go in as a count
 * with one array per axis. Every method is an override, so a signature that drifts from the
 * interface stops the build.
 */
#pragma once

#include <zor/geometry/izorgeometrytools.h>
#include <zor/zor_export.h>

// The engine's geometry tools; stateless, so one serves every session.
class ZOR_EXPORT ZORGeometryToolsImpl : public IZORGeometryTools
{
public:
    void destroyGeometry(IZORGeometry *geometry) override;
    void destroyAppearance(IZORAppearance *appearance) override;
    void destroyTexture(IZORTexture *texture) override;
    IZORGeometry *copyGeometry(const IZORGeometry *geometry) override;
    IZORGeometry *createGeometryFromXML(const IZORString &xml) override;
    // Reports its result as a status and puts the text into xml, while the opposite direction
    // above has just the returned pointer to tell success by.
    ZOR_Status getXMLFromGeometry(const IZORGeometry &geometry, IZORString &xml) override;
    IZORNull *createNull() override;
    IZORPoint *createPoint() override;
    IZORPoint *createPoint(ZOR_Real64 x, ZOR_Real64 y) override;
    IZORPoint *createPoint(ZOR_Real64 x, ZOR_Real64 y, ZOR_Real64 z) override;
    IZORLine *createLine(ZOR_Int32 count, const ZOR_Real64 *x, const ZOR_Real64 *y) override;
    // The arrays are bare pointers, so count is the sole statement of their length: each of x, y
    // and z must hold at least count values.
    IZORLine *createLine(ZOR_Int32 count, const ZOR_Real64 *x, const ZOR_Real64 *y, const ZOR_Real64 *z) override;
    IZORPolygon *createPolygonFromCurve(IZORCurve *curve) override;
    IZORText *createText(IZORPoint *location, const char *text, ZOR_Real64 height, ZOR_Real64 rotation) override;
    // Takes the encoding name next to the text, which createText has no parameter for.
    IZORText *createEncodedText(IZORPoint *location, const char *text, const char *encoding, ZOR_Real64 height,
                                ZOR_Real64 rotation) override;
    // The three minima come first, then the three maxima. All six are plain doubles, so a call
    // that interleaves them as minX, maxX, minY still compiles.
    IZORBox *createBox(ZOR_Real64 minX, ZOR_Real64 minY, ZOR_Real64 minZ, ZOR_Real64 maxX, ZOR_Real64 maxY,
                       ZOR_Real64 maxZ) override;
    IZORRectangleFace *createRectangleFace(ZOR_Real64 x1, ZOR_Real64 y1, ZOR_Real64 z1, ZOR_Real64 x2, ZOR_Real64 y2,
                                           ZOR_Real64 z2) override;
    IZORTriangleStrip *createTriangleStrip(ZOR_Int32 count, const ZOR_Real64 *x, const ZOR_Real64 *y,
                                           const ZOR_Real64 *z) override;
    IZORTriangleFan *createTriangleFan(ZOR_Int32 count, const ZOR_Real64 *x, const ZOR_Real64 *y,
                                       const ZOR_Real64 *z) override;
    IZORFace *createFace(ZOR_Int32 count, const ZOR_Real64 *x, const ZOR_Real64 *y, const ZOR_Real64 *z,
                         ZOR_Int32 closeCurve) override;
    IZORArc *createArcByCenterPoint(IZORPoint *center, ZOR_Real64 rotation, ZOR_Real64 primaryRadius,
                                    ZOR_Real64 secondaryRadius, ZOR_Real64 startAngle, ZOR_Real64 sweepAngle) override;
    IZORArc *createArcByCenterPointWithEnds(IZORPoint *center, ZOR_Real64 rotation, ZOR_Real64 primaryRadius,
                                            ZOR_Real64 secondaryRadius, ZOR_Real64 startAngle, ZOR_Real64 sweepAngle,
                                            IZORPoint *startPoint, IZORPoint *endPoint) override;
    IZORArc *createArcByThreePoints(IZORPoint *startPoint, IZORPoint *midPoint, IZORPoint *endPoint) override;
    IZORArc *createArcByBulge(IZORPoint *startPoint, IZORPoint *endPoint, ZOR_Real64 bulge) override;
    IZOREllipse *createEllipse(IZORPoint *center, ZOR_Real64 primaryRadius, ZOR_Real64 secondaryRadius,
                               ZOR_Real64 rotation, ZOR_Boolean clockwise) override;
    // The 12 in the parameter is not enforced by C++: the array decays to a pointer, so the caller
    // must supply twelve readable doubles. The 2D variant below has the same parameter list, and
    // the compiler cannot tell a mix-up of the two.
    IZOROrientedArc *createOrientedArc3D(IZORArc *arc, const char *name, const char *encoding,
                                         const ZOR_Real64 transformation[12]) override;
    IZOROrientedArc *createOrientedArc2D(IZORArc *arc, const char *name, const char *encoding,
                                         const ZOR_Real64 transformation[12]) override;
    IZORClothoid *createClothoid(const char *name, const char *encoding, const ZOR_Real64 transformation[12],
                                 ZOR_Real64 startX, ZOR_Real64 startY, ZOR_Real64 startZ, ZOR_Real64 endElevation,
                                 ZOR_Real64 startDirection, ZOR_Real64 startCurvature, ZOR_Real64 endCurvature,
                                 ZOR_Real64 length) override;
    // The kind is a run-time value, so the result has the common base type and the caller converts
    // it to the collection interface it asked for.
    IZORGeometry *createCollection(ZOR_GeometryKind kind) override;
    IZORDonut *createDonut(IZORArea *outer) override;
    IZORExtrusion *createExtrusion(IZORSurface *base, ZOR_Real64 x, ZOR_Real64 y, ZOR_Real64 z) override;
    IZORBRepSolid *createBRepSolid(IZORSurface *outer) override;
    IZORCSGSolid *createCSGSolid(ZOR_Int32 operation, IZORGeometry *left, IZORGeometry *right) override;
    // partSizes is described by partCount, but indices comes without a length of its own; its
    // extent has to follow from the part sizes.
    IZORMesh *createMesh(ZOR_Int32 vertexCount, const ZOR_Real64 *x, const ZOR_Real64 *y, const ZOR_Real64 *z,
                         ZOR_Int32 partCount, const ZOR_Int32 *partSizes, const ZOR_Int32 *indices) override;
    IZORPointCloud *createPointCloud(ZOR_Int32 count, const ZOR_Real64 *x, const ZOR_Real64 *y,
                                     const ZOR_Real64 *z) override;
    // values has no length parameter. The product of rows, columns and bands can exceed 32 bits,
    // as 70000 x 70000 x 1 = 4,900,000,000 does, so sizes derived from them need 64-bit
    // arithmetic.
    IZORRaster *createRaster(ZOR_UInt32 rows, ZOR_UInt32 columns, ZOR_UInt32 bands, ZOR_Real64 originX,
                             ZOR_Real64 originY, ZOR_Real64 cellX, ZOR_Real64 cellY, const ZOR_Real64 *values) override;
    // Unlike createRaster, this takes no values array, just the grid's dimensions, origin and cell
    // sizes.
    IZORVoxelGrid *createVoxelGrid(ZOR_UInt32 columns, ZOR_UInt32 rows, ZOR_UInt32 layers, ZOR_Real64 originX,
                                   ZOR_Real64 originY, ZOR_Real64 originZ, ZOR_Real64 cellX, ZOR_Real64 cellY,
                                   ZOR_Real64 cellZ) override;
    IZORPipe *createPipe(IZORCurve *spine, ZOR_Real64 outerRadius, ZOR_Real64 innerRadius) override;
    IZORGeometryReference *createGeometryReference(ZOR_UInt32 id, const ZOR_Real64 transformation[12]) override;
};
