/*
 * Lets an operation be written per geometry kind outside the geometry classes. A caller passes a
 * visitor to IZORGeometry::acceptGeometryVisitorConst, which runs the one operation matching the
 * geometry's kind and hands its status back to the caller. The geometry arrives as a const
 * reference of its own interface, so a visitor needs no cast. Results other than the status have
 * to be kept in the implementing visitor.
 */
#pragma once

#include <zor/zortypes.h>

// Declarations are enough here because the operations only take references; a visitor that reads a
// geometry must include that kind's own header.
class IZORAggregate;
class IZORPoint;
class IZORMultiPoint;
class IZORArc;
class IZORLine;
class IZORPath;
class IZORMultiCurve;
class IZORMultiArea;
class IZORPolygon;
class IZORDonut;
class IZORText;
class IZORMultiText;
class IZOREllipse;
class IZORNull;
class IZORRaster;
class IZORFace;
class IZORTriangleStrip;
class IZORTriangleFan;
class IZORBox;
class IZORExtrusion;
class IZORBRepSolid;
class IZORCompositeSurface;
class IZORRectangleFace;
class IZORMultiSurface;
class IZORMultiSolid;
class IZORCompositeSolid;
class IZORCSGSolid;
class IZORMesh;
class IZORPointCloud;
class IZORGeometryReference;
class IZOROrientedArc;
class IZORClothoid;
class IZORVoxelGrid;
class IZORPipe;

// Visits one geometry by its kind without changing it. The operations keep this order: it is
// the interface's layout, which version 8 fixes.
class IZORGeometryVisitorConst
{
public:
    // A compile-time constant: an implementation that returns it from getVersion() reports the
    // version of the header it was built with.
    enum { Version = 8 };
    virtual ~IZORGeometryVisitorConst() = default;
    virtual ZOR_UInt32 getVersion() const = 0;
    // Every operation is pure virtual, so a concrete visitor must define them all, even for kinds
    // it does not handle.
    virtual ZOR_Status visitAggregate(const IZORAggregate &geometry) = 0;
    virtual ZOR_Status visitPoint(const IZORPoint &geometry) = 0;
    virtual ZOR_Status visitMultiPoint(const IZORMultiPoint &geometry) = 0;
    virtual ZOR_Status visitArc(const IZORArc &geometry) = 0;
    virtual ZOR_Status visitLine(const IZORLine &geometry) = 0;
    virtual ZOR_Status visitPath(const IZORPath &geometry) = 0;
    virtual ZOR_Status visitMultiCurve(const IZORMultiCurve &geometry) = 0;
    virtual ZOR_Status visitMultiArea(const IZORMultiArea &geometry) = 0;
    virtual ZOR_Status visitPolygon(const IZORPolygon &geometry) = 0;
    virtual ZOR_Status visitDonut(const IZORDonut &geometry) = 0;
    virtual ZOR_Status visitText(const IZORText &geometry) = 0;
    virtual ZOR_Status visitMultiText(const IZORMultiText &geometry) = 0;
    virtual ZOR_Status visitEllipse(const IZOREllipse &geometry) = 0;
    virtual ZOR_Status visitNull(const IZORNull &geometry) = 0;
    virtual ZOR_Status visitRaster(const IZORRaster &geometry) = 0;
    virtual ZOR_Status visitFace(const IZORFace &geometry) = 0;
    virtual ZOR_Status visitTriangleStrip(const IZORTriangleStrip &geometry) = 0;
    virtual ZOR_Status visitTriangleFan(const IZORTriangleFan &geometry) = 0;
    virtual ZOR_Status visitBox(const IZORBox &geometry) = 0;
    virtual ZOR_Status visitExtrusion(const IZORExtrusion &geometry) = 0;
    virtual ZOR_Status visitBRepSolid(const IZORBRepSolid &geometry) = 0;
    virtual ZOR_Status visitCompositeSurface(const IZORCompositeSurface &geometry) = 0;
    virtual ZOR_Status visitRectangleFace(const IZORRectangleFace &geometry) = 0;
    virtual ZOR_Status visitMultiSurface(const IZORMultiSurface &geometry) = 0;
    virtual ZOR_Status visitMultiSolid(const IZORMultiSolid &geometry) = 0;
    virtual ZOR_Status visitCompositeSolid(const IZORCompositeSolid &geometry) = 0;
    virtual ZOR_Status visitCSGSolid(const IZORCSGSolid &geometry) = 0;
    virtual ZOR_Status visitMesh(const IZORMesh &geometry) = 0;
    virtual ZOR_Status visitPointCloud(const IZORPointCloud &geometry) = 0;
    // The reference interface offers an id and a placement matrix, not the shape itself, so a
    // visitor that needs the shape must find it by the id.
    virtual ZOR_Status visitGeometryReference(const IZORGeometryReference &geometry) = 0;
    virtual ZOR_Status visitOrientedArc(const IZOROrientedArc &geometry) = 0;
    virtual ZOR_Status visitClothoid(const IZORClothoid &geometry) = 0;
    virtual ZOR_Status visitVoxelGrid(const IZORVoxelGrid &geometry) = 0;
    // An operation inserted higher up, say between visitAggregate and visitPoint, would move the
    // later ones by a slot, and callers built with the earlier order would reach the wrong
    // operation.
    virtual ZOR_Status visitPipe(const IZORPipe &geometry) = 0;
};
