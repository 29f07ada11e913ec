/*
 * Declares a visitor that turns the callbacks of the geometry interface into a flat set of ints.
 * The geometry chooses the visit method, the method adds a code, and containers hand their
 * children back to the same object. The set is the sole state, so a caller runs the walk first and
 * reads geometryClasses() afterwards.
 */
#pragma once

#include "qzorext_export.h"

#include <QSet>
#include <zor/geometry/izorgeometryvisitorconst.h>

class IZORGeometry;

// Walks one geometry and collects the engine's geometry kind codes of it and of the parts that
// collections, paths and composite solids hold (a multi-point also records the point's code, a
// multi-text the text's). These are the kind numbers, not the class-mask bits.
class QZOREXT_EXPORT QZORGeometryClassVisitor : public IZORGeometryVisitorConst
{
public:
    QZORGeometryClassVisitor();

    // Refers to the live member: a later visit changes it, and it must not be used after the
    // visitor is gone. Copy it to keep a snapshot.
    const QSet<int> &geometryClasses() const;

    ZOR_UInt32 getVersion() const override;
    // The visit methods answer ZOR_SUCCESS in every case, so the result of a walk is in the set
    // and not in the status.
    ZOR_Status visitAggregate(const IZORAggregate &geometry) override;
    ZOR_Status visitPoint(const IZORPoint &geometry) override;
    ZOR_Status visitMultiPoint(const IZORMultiPoint &geometry) override;
    ZOR_Status visitArc(const IZORArc &geometry) override;
    ZOR_Status visitLine(const IZORLine &geometry) override;
    ZOR_Status visitPath(const IZORPath &geometry) override;
    ZOR_Status visitMultiCurve(const IZORMultiCurve &geometry) override;
    ZOR_Status visitMultiArea(const IZORMultiArea &geometry) override;
    ZOR_Status visitPolygon(const IZORPolygon &geometry) override;
    ZOR_Status visitDonut(const IZORDonut &geometry) override;
    ZOR_Status visitText(const IZORText &geometry) override;
    ZOR_Status visitMultiText(const IZORMultiText &geometry) override;
    ZOR_Status visitEllipse(const IZOREllipse &geometry) override;
    ZOR_Status visitNull(const IZORNull &geometry) override;
    ZOR_Status visitRaster(const IZORRaster &geometry) override;
    ZOR_Status visitFace(const IZORFace &geometry) override;
    ZOR_Status visitTriangleStrip(const IZORTriangleStrip &geometry) override;
    ZOR_Status visitTriangleFan(const IZORTriangleFan &geometry) override;
    ZOR_Status visitBox(const IZORBox &geometry) override;
    ZOR_Status visitExtrusion(const IZORExtrusion &geometry) override;
    ZOR_Status visitBRepSolid(const IZORBRepSolid &geometry) override;
    ZOR_Status visitCompositeSurface(const IZORCompositeSurface &geometry) override;
    ZOR_Status visitRectangleFace(const IZORRectangleFace &geometry) override;
    ZOR_Status visitMultiSurface(const IZORMultiSurface &geometry) override;
    ZOR_Status visitMultiSolid(const IZORMultiSolid &geometry) override;
    ZOR_Status visitCompositeSolid(const IZORCompositeSolid &geometry) override;
    ZOR_Status visitCSGSolid(const IZORCSGSolid &geometry) override;
    ZOR_Status visitMesh(const IZORMesh &geometry) override;
    ZOR_Status visitPointCloud(const IZORPointCloud &geometry) override;
    ZOR_Status visitGeometryReference(const IZORGeometryReference &geometry) override;
    ZOR_Status visitOrientedArc(const IZOROrientedArc &geometry) override;
    ZOR_Status visitClothoid(const IZORClothoid &geometry) override;
    ZOR_Status visitVoxelGrid(const IZORVoxelGrid &geometry) override;
    ZOR_Status visitPipe(const IZORPipe &geometry) override;

private:
    ZOR_Status record(int code);
    // Defined in the .cpp, so it can be instantiated just there. Collection must offer numParts()
    // and getPartAt().
    template <typename Collection>
    ZOR_Status recordWithParts(int code, const Collection &collection);
    // Takes a pointer because a child may be null.
    void visitPart(const IZORGeometry *part);

    // Codes are neither counted nor ordered: a thousand points in an aggregate leave a single
    // entry.
    QSet<int> codes_;
};
