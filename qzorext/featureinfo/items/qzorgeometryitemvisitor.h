#pragma once

#include "qzorext_export.h"

#include <QObject>
#include <zor/geometry/izorgeometryvisitorconst.h>

class IZORGeometry;
class QZORFeatureInfoAbstractItem;

Q_DECLARE_INTERFACE(IZORGeometryVisitorConst, "IZORGeometryVisitorConst")

// Turns an engine geometry into the tree node of its kind. Lives for one visit on the caller's
// stack; the node built last is held (and deleted with the visitor) until takeNode(). A kind the
// view does not show answers 1 and builds nothing.
class QZOREXT_EXPORT QZORGeometryItemVisitor : public QObject, public IZORGeometryVisitorConst
{
    Q_OBJECT
    Q_INTERFACES(IZORGeometryVisitorConst)

public:
    // Every node built gets parent as its QObject parent; with ownsGeometry it destroys its
    // geometry when it is destroyed.
    QZORGeometryItemVisitor(QZORFeatureInfoAbstractItem *parent, bool ownsGeometry);
    ~QZORGeometryItemVisitor() override;

    virtual void setInstanceMatrix(const double *matrix);
    // The node built by the last successful visit; the caller owns it from then on.
    QZORFeatureInfoAbstractItem *takeNode();

    ZOR_UInt32 getVersion() const override;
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
    ZOR_Status hold(QZORFeatureInfoAbstractItem *node);

    QZORFeatureInfoAbstractItem *node_ = nullptr;
    QZORFeatureInfoAbstractItem *parent_;
    double *instanceMatrix_ = nullptr;
    bool ownsGeometry_;
};
