/*
 * Gathers into one set the kind codes met while walking a geometry. The geometry's
 * acceptGeometryVisitorConst calls back the matching visit method, which inserts its code into
 * codes_; containers then send each child through visitPart, which starts the same exchange again,
 * so nested geometries are followed to any depth. Nothing here clears the set, so a visitor used
 * on several geometries ends up with the union of their codes.
 */
#include "commands/queries/qzorgeometryclassvisitor.h"

#include <zor/geometry/zorgeometrykinds.h>

QZORGeometryClassVisitor::QZORGeometryClassVisitor() = default;

const QSet<int> &QZORGeometryClassVisitor::geometryClasses() const
{
    return codes_;
}

ZOR_UInt32 QZORGeometryClassVisitor::getVersion() const
{
    return 8;
}

// Inserting a code that is already there changes nothing, so a kind may be met any number of
// times.
ZOR_Status QZORGeometryClassVisitor::record(int code)
{
    codes_.insert(code);
    return ZOR_SUCCESS;
}

// A null child is passed over. The status of the child's own visit is dropped, so the walk goes on
// with the next sibling.
void QZORGeometryClassVisitor::visitPart(const IZORGeometry *part)
{
    if (part)
        part->acceptGeometryVisitorConst(*this);
}

// The container's own code goes in even when it has no parts. An aggregate of two points and a
// line leaves three codes: aggregate, point and line.
template <typename Collection>
ZOR_Status QZORGeometryClassVisitor::recordWithParts(int code, const Collection &collection)
{
    codes_.insert(code);
    for (ZOR_UInt32 i = 0; i < collection.numParts(); ++i)
        visitPart(collection.getPartAt(i));
    return ZOR_SUCCESS;
}

ZOR_Status QZORGeometryClassVisitor::visitAggregate(const IZORAggregate &g)
{
    return recordWithParts(ZOR_GEOM_AGGREGATE, g);
}

ZOR_Status QZORGeometryClassVisitor::visitPoint(const IZORPoint &)
{
    return record(ZOR_GEOM_POINT);
}

// The point's code is added without looking at the parts, which saves a visit per point. It also
// means that an empty multi-point still leaves both codes.
ZOR_Status QZORGeometryClassVisitor::visitMultiPoint(const IZORMultiPoint &)
{
    record(ZOR_GEOM_MULTI_POINT);
    return record(ZOR_GEOM_POINT);
}

ZOR_Status QZORGeometryClassVisitor::visitArc(const IZORArc &)
{
    return record(ZOR_GEOM_ARC);
}

ZOR_Status QZORGeometryClassVisitor::visitLine(const IZORLine &)
{
    return record(ZOR_GEOM_LINE);
}

// Segments are walked like parts but have accessors of their own, hence the separate loop. A path
// of one line and two arcs leaves the codes for path, line and arc.
ZOR_Status QZORGeometryClassVisitor::visitPath(const IZORPath &g)
{
    record(ZOR_GEOM_PATH);
    for (ZOR_UInt32 i = 0; i < g.numSegments(); ++i)
        visitPart(g.getSegmentAt(i));
    return ZOR_SUCCESS;
}

ZOR_Status QZORGeometryClassVisitor::visitMultiCurve(const IZORMultiCurve &g)
{
    return recordWithParts(ZOR_GEOM_MULTI_CURVE, g);
}

ZOR_Status QZORGeometryClassVisitor::visitMultiArea(const IZORMultiArea &g)
{
    return recordWithParts(ZOR_GEOM_MULTI_AREA, g);
}

ZOR_Status QZORGeometryClassVisitor::visitPolygon(const IZORPolygon &)
{
    return record(ZOR_GEOM_POLYGON);
}

// The argument has no name because nothing is read from it: the donut counts as one kind, and the
// curves bounding it add no codes.
ZOR_Status QZORGeometryClassVisitor::visitDonut(const IZORDonut &)
{
    return record(ZOR_GEOM_DONUT);
}

ZOR_Status QZORGeometryClassVisitor::visitText(const IZORText &)
{
    return record(ZOR_GEOM_TEXT);
}

// As with multi-points, both codes are fixed and the single texts are not visited.
ZOR_Status QZORGeometryClassVisitor::visitMultiText(const IZORMultiText &)
{
    record(ZOR_GEOM_MULTI_TEXT);
    return record(ZOR_GEOM_TEXT);
}

ZOR_Status QZORGeometryClassVisitor::visitEllipse(const IZOREllipse &)
{
    return record(ZOR_GEOM_ELLIPSE);
}

ZOR_Status QZORGeometryClassVisitor::visitNull(const IZORNull &)
{
    return record(ZOR_GEOM_NULL);
}

ZOR_Status QZORGeometryClassVisitor::visitRaster(const IZORRaster &)
{
    return record(ZOR_GEOM_RASTER);
}

ZOR_Status QZORGeometryClassVisitor::visitFace(const IZORFace &)
{
    return record(ZOR_GEOM_FACE);
}

ZOR_Status QZORGeometryClassVisitor::visitTriangleStrip(const IZORTriangleStrip &)
{
    return record(ZOR_GEOM_TRIANGLE_STRIP);
}

ZOR_Status QZORGeometryClassVisitor::visitTriangleFan(const IZORTriangleFan &)
{
    return record(ZOR_GEOM_TRIANGLE_FAN);
}

ZOR_Status QZORGeometryClassVisitor::visitBox(const IZORBox &)
{
    return record(ZOR_GEOM_BOX);
}

ZOR_Status QZORGeometryClassVisitor::visitExtrusion(const IZORExtrusion &)
{
    return record(ZOR_GEOM_EXTRUSION);
}

ZOR_Status QZORGeometryClassVisitor::visitBRepSolid(const IZORBRepSolid &)
{
    return record(ZOR_GEOM_BREP_SOLID);
}

ZOR_Status QZORGeometryClassVisitor::visitCompositeSurface(const IZORCompositeSurface &g)
{
    return recordWithParts(ZOR_GEOM_COMPOSITE_SURFACE, g);
}

ZOR_Status QZORGeometryClassVisitor::visitRectangleFace(const IZORRectangleFace &)
{
    return record(ZOR_GEOM_RECTANGLE_FACE);
}

ZOR_Status QZORGeometryClassVisitor::visitMultiSurface(const IZORMultiSurface &g)
{
    return recordWithParts(ZOR_GEOM_MULTI_SURFACE, g);
}

ZOR_Status QZORGeometryClassVisitor::visitMultiSolid(const IZORMultiSolid &g)
{
    return recordWithParts(ZOR_GEOM_MULTI_SOLID, g);
}

ZOR_Status QZORGeometryClassVisitor::visitCompositeSolid(const IZORCompositeSolid &g)
{
    return recordWithParts(ZOR_GEOM_COMPOSITE_SOLID, g);
}

// An operand can be a CSG solid again, so the recursion goes down the whole operand tree and
// records the kinds at its leaves as well. A null operand adds nothing.
ZOR_Status QZORGeometryClassVisitor::visitCSGSolid(const IZORCSGSolid &g)
{
    record(ZOR_GEOM_CSG_SOLID);
    visitPart(g.getLeftOperand());
    visitPart(g.getRightOperand());
    return ZOR_SUCCESS;
}

ZOR_Status QZORGeometryClassVisitor::visitMesh(const IZORMesh &)
{
    return record(ZOR_GEOM_MESH);
}

ZOR_Status QZORGeometryClassVisitor::visitPointCloud(const IZORPointCloud &)
{
    return record(ZOR_GEOM_POINT_CLOUD);
}

// The reference is recorded as such and is not followed, so the kind of the geometry it refers to
// does not enter the set.
ZOR_Status QZORGeometryClassVisitor::visitGeometryReference(const IZORGeometryReference &)
{
    return record(ZOR_GEOM_REFERENCE);
}

ZOR_Status QZORGeometryClassVisitor::visitOrientedArc(const IZOROrientedArc &)
{
    return record(ZOR_GEOM_ORIENTED_ARC);
}

ZOR_Status QZORGeometryClassVisitor::visitClothoid(const IZORClothoid &)
{
    return record(ZOR_GEOM_CLOTHOID);
}

ZOR_Status QZORGeometryClassVisitor::visitVoxelGrid(const IZORVoxelGrid &)
{
    return record(ZOR_GEOM_VOXEL_GRID);
}

ZOR_Status QZORGeometryClassVisitor::visitPipe(const IZORPipe &)
{
    return record(ZOR_GEOM_PIPE);
}
