/*
 * Builds the feature tree's node for an engine geometry by double dispatch: the geometry accepts
 * the visitor, calls the visit method of its own kind, and that method makes the matching item and
 * passes it to hold(). The caller then fetches the item with takeNode(). Two routes lead in: one
 * copies the geometry and lets the node own the copy, the other refers to a part that something
 * else owns. An instance matrix has to be set before the geometry accepts the visitor, because the
 * CSG solid visit reads it while building its node.
 */
#include "featureinfo/items/qzorgeometryitemvisitor.h"

#include "featureinfo/items/qzorgeometryitemvisitor_p.h"

#include "featureinfo/items/qzorfeatureinfoareaitem.h"
#include "featureinfo/items/qzorfeatureinfocurveitem.h"
#include "featureinfo/items/qzorfeatureinfomeshitem.h"
#include "featureinfo/items/qzorfeatureinfomultipartsgeometryitem.h"
#include "featureinfo/items/qzorfeatureinfopointclouditem.h"
#include "featureinfo/items/qzorfeatureinfopointitem.h"
#include "featureinfo/items/qzorfeatureinforasteritem.h"
#include "featureinfo/items/qzorfeatureinfosoliditem.h"
#include "featureinfo/items/qzorfeatureinfosurfaceitem.h"
#include "featureinfo/items/qzorfeatureinfovoxelgriditem.h"

#include <qzorcore/qzorsession.h>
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
#include <zor/geometry/izorpointcloud.h>
#include <zor/geometry/izorpolygon.h>
#include <zor/geometry/izorraster.h>
#include <zor/geometry/izorrectangleface.h>
#include <zor/geometry/izortext.h>
#include <zor/geometry/izortrianglefan.h>
#include <zor/geometry/izortrianglestrip.h>
#include <zor/geometry/izorvoxelgrid.h>
#include <zor/izorsession.h>

#include <algorithm>

// The node and the matrix start as null through their initialisers in the class, so a visitor that
// never visits anything can be destroyed without further care. The ownership flag goes unchanged
// to every node built.
QZORGeometryItemVisitor::QZORGeometryItemVisitor(QZORFeatureInfoAbstractItem *parent, bool ownsGeometry)
    : parent_(parent)
    , ownsGeometry_(ownsGeometry)
{}

QZORGeometryItemVisitor::~QZORGeometryItemVisitor()
{
    // A node that nobody took goes here, and if it owns its geometry the geometry goes with it.
    // After takeNode() the pointer is null and the delete does nothing.
    delete node_;
    delete[] instanceMatrix_;
}

void QZORGeometryItemVisitor::setInstanceMatrix(const double *matrix)
{
    // The old matrix is released first, so repeated calls do not leak and a null argument simply
    // clears it. The 16 values are copied, so the caller's array need only last for this call.
    delete[] instanceMatrix_;
    instanceMatrix_ = nullptr;
    if (matrix) {
        instanceMatrix_ = new double[16];
        std::copy(matrix, matrix + 16, instanceMatrix_);
    }
}

QZORFeatureInfoAbstractItem *QZORGeometryItemVisitor::takeNode()
{
    // Clearing the member hands over ownership: without it the destructor would delete the node
    // the caller has just received. A second call without a visit in between returns null.
    QZORFeatureInfoAbstractItem *node = node_;
    node_ = nullptr;
    return node;
}

ZOR_UInt32 QZORGeometryItemVisitor::getVersion() const
{
    return 8;
}

// Keeps one node at a time: a later visit deletes the node of an earlier one that was not taken.
// With owned geometry that delete also destroys the earlier geometry, so the same owned geometry
// must not be visited twice by one visitor. The 0 returned here is what the functions below test
// for as success.
ZOR_Status QZORGeometryItemVisitor::hold(QZORFeatureInfoAbstractItem *node)
{
    delete node_;
    node_ = node;
    return 0;
}

// The pattern for nearly all the visits: the node gets the address of the visited geometry, not a
// copy, so the geometry must outlive the node unless the node owns it. Parts are not visited from
// here; one visit gives one node.
ZOR_Status QZORGeometryItemVisitor::visitAggregate(const IZORAggregate &geometry)
{
    return hold(new QZORFeatureInfoAggregateItem(&geometry, ownsGeometry_, parent_));
}

ZOR_Status QZORGeometryItemVisitor::visitPoint(const IZORPoint &geometry)
{
    return hold(new QZORFeatureInfoPointItem(&geometry, ownsGeometry_, parent_));
}

ZOR_Status QZORGeometryItemVisitor::visitMultiPoint(const IZORMultiPoint &geometry)
{
    return hold(new QZORFeatureInfoMultiPointItem(&geometry, ownsGeometry_, parent_));
}

ZOR_Status QZORGeometryItemVisitor::visitArc(const IZORArc &geometry)
{
    return hold(new QZORFeatureInfoArcItem(&geometry, ownsGeometry_, parent_));
}

ZOR_Status QZORGeometryItemVisitor::visitLine(const IZORLine &geometry)
{
    return hold(new QZORFeatureInfoLineItem(&geometry, ownsGeometry_, parent_));
}

ZOR_Status QZORGeometryItemVisitor::visitPath(const IZORPath &geometry)
{
    return hold(new QZORFeatureInfoPathItem(&geometry, ownsGeometry_, parent_));
}

ZOR_Status QZORGeometryItemVisitor::visitMultiCurve(const IZORMultiCurve &geometry)
{
    return hold(new QZORFeatureInfoMultiCurveItem(&geometry, ownsGeometry_, parent_));
}

ZOR_Status QZORGeometryItemVisitor::visitMultiArea(const IZORMultiArea &geometry)
{
    return hold(new QZORFeatureInfoMultiAreaItem(&geometry, ownsGeometry_, parent_));
}

ZOR_Status QZORGeometryItemVisitor::visitPolygon(const IZORPolygon &geometry)
{
    return hold(new QZORFeatureInfoPolygonItem(&geometry, ownsGeometry_, parent_));
}

ZOR_Status QZORGeometryItemVisitor::visitDonut(const IZORDonut &geometry)
{
    return hold(new QZORFeatureInfoDonutItem(&geometry, ownsGeometry_, parent_));
}

ZOR_Status QZORGeometryItemVisitor::visitText(const IZORText &geometry)
{
    return hold(new QZORFeatureInfoTextItem(&geometry, ownsGeometry_, parent_));
}

ZOR_Status QZORGeometryItemVisitor::visitMultiText(const IZORMultiText &geometry)
{
    return hold(new QZORFeatureInfoMultiTextItem(&geometry, ownsGeometry_, parent_));
}

ZOR_Status QZORGeometryItemVisitor::visitEllipse(const IZOREllipse &geometry)
{
    return hold(new QZORFeatureInfoEllipseItem(&geometry, ownsGeometry_, parent_));
}

// A null geometry is a real object of its own kind and gets a node, unlike a null pointer, for
// which the functions below return no node.
ZOR_Status QZORGeometryItemVisitor::visitNull(const IZORNull &geometry)
{
    return hold(new QZORFeatureInfoNullItem(&geometry, ownsGeometry_, parent_));
}

ZOR_Status QZORGeometryItemVisitor::visitRaster(const IZORRaster &geometry)
{
    return hold(new QZORFeatureInfoRasterItem(&geometry, ownsGeometry_, parent_));
}

ZOR_Status QZORGeometryItemVisitor::visitFace(const IZORFace &geometry)
{
    return hold(new QZORFeatureInfoFaceItem(&geometry, ownsGeometry_, parent_));
}

ZOR_Status QZORGeometryItemVisitor::visitTriangleStrip(const IZORTriangleStrip &geometry)
{
    return hold(new QZORFeatureInfoTriangleStripItem(&geometry, ownsGeometry_, parent_));
}

ZOR_Status QZORGeometryItemVisitor::visitTriangleFan(const IZORTriangleFan &geometry)
{
    return hold(new QZORFeatureInfoTriangleFanItem(&geometry, ownsGeometry_, parent_));
}

ZOR_Status QZORGeometryItemVisitor::visitBox(const IZORBox &geometry)
{
    return hold(new QZORFeatureInfoBoxItem(&geometry, ownsGeometry_, parent_));
}

ZOR_Status QZORGeometryItemVisitor::visitExtrusion(const IZORExtrusion &geometry)
{
    return hold(new QZORFeatureInfoExtrusionItem(&geometry, ownsGeometry_, parent_));
}

ZOR_Status QZORGeometryItemVisitor::visitBRepSolid(const IZORBRepSolid &geometry)
{
    return hold(new QZORFeatureInfoBRepSolidItem(&geometry, ownsGeometry_, parent_));
}

ZOR_Status QZORGeometryItemVisitor::visitCompositeSurface(const IZORCompositeSurface &geometry)
{
    return hold(new QZORFeatureInfoCompositeSurfaceItem(&geometry, ownsGeometry_, parent_));
}

ZOR_Status QZORGeometryItemVisitor::visitRectangleFace(const IZORRectangleFace &geometry)
{
    return hold(new QZORFeatureInfoRectangleFaceItem(&geometry, ownsGeometry_, parent_));
}

ZOR_Status QZORGeometryItemVisitor::visitMultiSurface(const IZORMultiSurface &geometry)
{
    return hold(new QZORFeatureInfoMultiSurfaceItem(&geometry, ownsGeometry_, parent_));
}

ZOR_Status QZORGeometryItemVisitor::visitMultiSolid(const IZORMultiSolid &geometry)
{
    return hold(new QZORFeatureInfoMultiSolidItem(&geometry, ownsGeometry_, parent_));
}

ZOR_Status QZORGeometryItemVisitor::visitCompositeSolid(const IZORCompositeSolid &geometry)
{
    return hold(new QZORFeatureInfoCompositeSolidItem(&geometry, ownsGeometry_, parent_));
}

// The one visit that passes on the instance matrix, which is null when none was set. The array
// belongs to the visitor and is freed with it, so the node can count on the pointer only while the
// visitor lives, which in the functions below ends as they return.
ZOR_Status QZORGeometryItemVisitor::visitCSGSolid(const IZORCSGSolid &geometry)
{
    return hold(new QZORFeatureInfoCSGSolidItem(&geometry, ownsGeometry_, instanceMatrix_, parent_));
}

ZOR_Status QZORGeometryItemVisitor::visitMesh(const IZORMesh &geometry)
{
    return hold(new QZORFeatureInfoMeshItem(&geometry, ownsGeometry_, parent_));
}

ZOR_Status QZORGeometryItemVisitor::visitPointCloud(const IZORPointCloud &geometry)
{
    return hold(new QZORFeatureInfoPointCloudItem(&geometry, ownsGeometry_, parent_));
}

// No node is made for a reference. The nonzero answer makes both creating functions return null,
// and the copying one also destroys its copy.
ZOR_Status QZORGeometryItemVisitor::visitGeometryReference(const IZORGeometryReference &geometry)
{
    Q_UNUSED(geometry)
    return 1;
}

ZOR_Status QZORGeometryItemVisitor::visitOrientedArc(const IZOROrientedArc &geometry)
{
    return hold(new QZORFeatureInfoOrientedArcItem(&geometry, ownsGeometry_, parent_));
}

ZOR_Status QZORGeometryItemVisitor::visitClothoid(const IZORClothoid &geometry)
{
    return hold(new QZORFeatureInfoClothoidItem(&geometry, ownsGeometry_, parent_));
}

// An owning voxel grid node releases the grid through the grid's own release operation, so the
// copy made below needs no call to destroyGeometry once such a node holds it.
ZOR_Status QZORGeometryItemVisitor::visitVoxelGrid(const IZORVoxelGrid &geometry)
{
    return hold(new QZORFeatureInfoVoxelGridItem(&geometry, ownsGeometry_, parent_));
}

ZOR_Status QZORGeometryItemVisitor::visitPipe(const IZORPipe &geometry)
{
    return hold(new QZORFeatureInfoPipeItem(&geometry, ownsGeometry_, parent_));
}

// Works on a copy so that the node does not depend on how long the caller keeps its geometry.
// Responsibility for the copy passes from this function to the node at the moment a node is built.
QZORFeatureInfoAbstractItem *createGeometryInstanceItem(const IZORGeometry *geometry, const double *matrix,
                                                        QZORFeatureInfoAbstractItem *parent)
{
    if (!geometry)
        return nullptr;
    // Without a session there are no tools, and without tools the geometry can be neither copied
    // nor destroyed, so this is settled before anything is allocated.
    IZORSession *session = QZORGetSession();
    IZORGeometryTools *tools = session ? session->getGeometryTools() : nullptr;
    if (!tools)
        return nullptr;
    IZORGeometry *copy = tools->copyGeometry(geometry);
    if (!copy)
        return nullptr;
    // With true the node takes over the copy and destroys it at its own end.
    QZORGeometryItemVisitor visitor(parent, true);
    visitor.setInstanceMatrix(matrix);
    // Both tests are needed: the visit must succeed and a node must really be there. Returning at
    // once keeps the copy alive, since the node now owns it.
    if (copy->acceptGeometryVisitorConst(visitor) == 0) {
        if (QZORFeatureInfoAbstractItem *node = visitor.takeNode())
            return node;
    }
    // Reached only when no node took the copy, so it is still this function's to release. Doing
    // this after a node had been returned would destroy the geometry twice.
    tools->destroyGeometry(copy);
    return nullptr;
}

QZORFeatureInfoAbstractItem *createGeometryItem(const IZORGeometry *geometry, QZORFeatureInfoAbstractItem *parent)
{
    // With a null matrix the visitor holds none, so a CSG solid node built this way is given a
    // null matrix pointer.
    return createGeometryInstanceItem(geometry, nullptr, parent);
}

QZORFeatureInfoAbstractItem *createGeometryPartItem(const IZORGeometry *part, const double *matrix,
                                                    QZORFeatureInfoAbstractItem *parent)
{
    if (!part)
        return nullptr;
    // With false the node leaves the part alone when it is destroyed, as the part belongs to a
    // larger geometry. No copy is made, so no session is needed and the failure paths have nothing
    // to release.
    QZORGeometryItemVisitor visitor(parent, false);
    visitor.setInstanceMatrix(matrix);
    if (part->acceptGeometryVisitorConst(visitor) != 0)
        return nullptr;
    return visitor.takeNode();
}
