/*
 * Turns solids of the geometry library into tree nodes whose rows a view reads as label and value
 * columns. Each constructor adds typed rows, and the row functions switch on rowType(row) because
 * optional rows shift the numbers of those after them. Nodes for sub-geometries and matrices are
 * mostly made on first request, cached in a member or by the paging functions, and used by both
 * child() and data(). The operand tree of a CSG solid is the exception: it is read in full while
 * its node is constructed. Rows that a class does not handle go to its base class.
 */
#include "featureinfo/items/qzorfeatureinfosoliditem.h"

#include "featureinfo/items/qzorfeatureinfoabstractitem_p.h"
#include "featureinfo/items/qzorfeatureinfoshareditems_p.h"
#include "featureinfo/items/qzorfeatureinfovaluetexts_p.h"
#include "featureinfo/items/qzorgeometryitemvisitor.h"
#include "featureinfo/items/qzorgeometryitemvisitor_p.h"

#include <qzorcore/qzorprettynumber.h>
#include <zor/geometry/izorbox.h>
#include <zor/geometry/izorbrepsolid.h>
#include <zor/geometry/izorcompositesolid.h>
#include <zor/geometry/izorcsgsolid.h>
#include <zor/geometry/izorextrusion.h>
#include <zor/geometry/izorpipe.h>

#include <vector>

QZORFeatureInfoSolidItem::QZORFeatureInfoSolidItem(const IZORSolid *solid, bool ownsGeometry, QObject *parent)
    : QZORFeatureInfoGeometryItem(solid, ownsGeometry, parent)
    , solid_(solid)
{
    // The call stands in this constructor's body, after solid_ is set. A virtual call to
    // appearanceReference() made from the base constructor would not reach the override below.
    addAppearanceRows();
}

ZOR_UInt32 QZORFeatureInfoSolidItem::appearanceReference(bool front) const
{
    if (!solid_)
        return 0;
    return front ? solid_->getFrontAppearanceReference() : solid_->getBackAppearanceReference();
}

QZORFeatureInfoExtrusionItem::QZORFeatureInfoExtrusionItem(const IZORExtrusion *extrusion, bool ownsGeometry,
                                                           QObject *parent)
    : QZORFeatureInfoSimpleSolidItem(extrusion, ownsGeometry, parent)
    , extrusion_(extrusion)
{
    // Both rows are added even for a null extrusion. data() then labels them "No Base" and "No
    // Extrusion Vector" instead of leaving them out.
    addRow(FeatureInfoItemType::EXTRUSION_BASE);
    addRow(FeatureInfoItemType::EXTRUSION_VECTOR);
}

// The node is created on the first request, with this item as its parent, and receives the item's
// instance matrix so that the base is placed like the extrusion it belongs to. child() and data()
// both come through here, so they work on the same node.
QZORFeatureInfoAbstractItem *QZORFeatureInfoExtrusionItem::baseItem()
{
    if (!base_ && extrusion_)
        base_ = withInstanceMatrix(createGeometryPartItem(extrusion_->getBaseSurface(), nullptr, this));
    return base_;
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoExtrusionItem::child(int row)
{
    if (rowType(row) == FeatureInfoItemType::EXTRUSION_BASE) {
        if (QZORFeatureInfoAbstractItem *base = baseItem())
            return base;
    }
    return QZORFeatureInfoSimpleSolidItem::child(row);
}

QVariant QZORFeatureInfoExtrusionItem::data(int row, int column, int role)
{
    switch (rowType(row)) {
    case FeatureInfoItemType::EXTRUSION_BASE:
        if (!baseItem()) {
            if (column == 0 && role == Qt::DisplayRole)
                return tr("No Base");
            break;
        }
        // base_ can be read directly because the baseItem() call above has filled it. Taking that
        // call away would leave base_ null until something opened the row.
        return childRowData(base_, row, column, role, tr("Base: "));
    case FeatureInfoItemType::EXTRUSION_VECTOR:
        if (role == Qt::DisplayRole && column == 0)
            return extrusion_ ? tr("Extrusion Vector") : tr("No Extrusion Vector");
        if (role == Qt::DisplayRole && column == 1 && extrusion_) {
            double x = 0;
            double y = 0;
            double z = 0;
            extrusion_->getExtrusionVector(x, y, z);
            return QStringLiteral("<%1>").arg(doublesToString(x, y, z, false));
        }
        break;
    default:
        break;
    }
    return QZORFeatureInfoSimpleSolidItem::data(row, column, role);
}

// The first three rows are there for a null pipe too, with "No ..." labels. The matrix row is
// added last and only when the pipe has a transformation, so its presence stands for that check
// when data() asks for the matrix.
QZORFeatureInfoPipeItem::QZORFeatureInfoPipeItem(const IZORPipe *pipe, bool ownsGeometry, QObject *parent)
    : QZORFeatureInfoSimpleSolidItem(pipe, ownsGeometry, parent)
    , pipe_(pipe)
{
    addRow(FeatureInfoItemType::PIPE_INNER_RADIUS);
    addRow(FeatureInfoItemType::PIPE_OUTER_RADIUS);
    addRow(FeatureInfoItemType::PIPE_SWEEP_PATH);
    if (pipe_ && pipe_->hasTransformation())
        addRow(FeatureInfoItemType::TRANSFORMATION_MATRIX);
}

// This does not ask hasTransformation() itself. In this class the matrix row is added, and the
// sweep path combined with the matrix, only after that check; a new caller has to make it as well.
QZORFeatureInfoTransformationMatrixItem *QZORFeatureInfoPipeItem::transformationMatrixItem()
{
    if (!matrix_ && pipe_)
        matrix_ = transformationMatrixOf(pipe_, this);
    return matrix_;
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoPipeItem::sweepPathItem()
{
    // One test covers two cases: a node made earlier is returned, and a null pipe returns the
    // member while it is still null.
    if (sweepPath_ || !pipe_)
        return sweepPath_;
    sweepPath_ = createGeometryPartItem(pipe_->getSpine(), nullptr, this);
    if (sweepPath_) {
        // The order matters: the path first takes the pipe node's instance matrix, and the pipe's
        // own transformation is then combined into it. Setting the instance matrix afterwards
        // would replace the combined result and lose the pipe's transformation.
        sweepPath_->setInstanceMatrix(instanceMatrix());
        if (pipe_->hasTransformation())
            combineInstanceMatrix(sweepPath_, transformationMatrixItem()->matrix());
    }
    return sweepPath_;
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoPipeItem::child(int row)
{
    if (rowType(row) == FeatureInfoItemType::PIPE_SWEEP_PATH) {
        if (QZORFeatureInfoAbstractItem *path = sweepPathItem())
            return path;
    }
    return QZORFeatureInfoSimpleSolidItem::child(row);
}

QVariant QZORFeatureInfoPipeItem::data(int row, int column, int role)
{
    const FeatureInfoItemType::ItemType kind = rowType(row);
    switch (kind) {
    case FeatureInfoItemType::PIPE_INNER_RADIUS:
    case FeatureInfoItemType::PIPE_OUTER_RADIUS: {
        // Both radius rows share this branch, and the flag picks label and getter. With a null
        // pipe only the label column is answered here; the value column goes on to the base class.
        const bool inner = kind == FeatureInfoItemType::PIPE_INNER_RADIUS;
        if (role == Qt::DisplayRole && column == 0) {
            if (!pipe_)
                return inner ? tr("No Inner Radius") : tr("No Outer Radius");
            return inner ? tr("Inner Radius") : tr("Outer Radius");
        }
        if (role == Qt::DisplayRole && column == 1 && pipe_)
            return QZORFloatToStringWithPrettyPrecision(inner ? pipe_->getInnerRadius() : pipe_->getOuterRadius());
        break;
    }
    case FeatureInfoItemType::PIPE_SWEEP_PATH:
        if (!sweepPathItem()) {
            if (role == Qt::DisplayRole && column == 0)
                return tr("No Sweep Path");
            break;
        }
        return childRowData(sweepPath_, row, column, role, tr("Sweep Path: "));
    case FeatureInfoItemType::TRANSFORMATION_MATRIX:
        return childRowData(transformationMatrixItem(), row, column, role);
    default:
        break;
    }
    return QZORFeatureInfoSimpleSolidItem::data(row, column, role);
}

QZORFeatureInfoBRepSolidItem::QZORFeatureInfoBRepSolidItem(const IZORBRepSolid *solid, bool ownsGeometry,
                                                           QObject *parent)
    : QZORFeatureInfoSimpleSolidItem(solid, ownsGeometry, parent)
    , solid_(solid)
{
    // The row is left out when there is no outer surface, so the number of rows before the inner
    // surfaces varies from solid to solid.
    if (solid_ && solid_->getOuterSurface())
        addRow(FeatureInfoItemType::BREPSOLID_OUTER_SURFACE);
    // The offset has to be taken after the last fixed row and before the first inner surface.
    // Inner surface i then sits at row offset + i: with an offset of 3 and four inner surfaces
    // they fill rows 3 to 6. A fixed row added later in the constructor would have to go above
    // this line.
    setPagingOffset(rowCount());
    const ZOR_UInt32 inner = solid_ ? solid_->numInnerSurfaces() : 0;
    for (ZOR_UInt32 i = 0; i < inner; ++i)
        addRow(FeatureInfoItemType::BREPSOLID_INNER_SURFACE);
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoBRepSolidItem::outerSurfaceItem()
{
    if (!outer_ && solid_)
        outer_ = withInstanceMatrix(createGeometryPartItem(solid_->getOuterSurface(), nullptr, this));
    return outer_;
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoBRepSolidItem::innerSurfaceItem(int row)
{
    // The function passed to pagedPart() uses solid_ without a check, so null has to be turned
    // away first.
    if (!solid_)
        return nullptr;
    return pagedPart(row, [this](int index) {
        return withInstanceMatrix(createGeometryPartItem(solid_->getInnerSurfaceAt(ZOR_UInt32(index)), nullptr, this));
    });
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoBRepSolidItem::child(int row)
{
    QZORFeatureInfoAbstractItem *surface = nullptr;
    if (rowType(row) == FeatureInfoItemType::BREPSOLID_OUTER_SURFACE)
        surface = outerSurfaceItem();
    else if (isPagedPartRow(row))
        surface = innerSurfaceItem(row);
    // A surface that could not be made is not returned as null from here; the base class chooses
    // the child for that row.
    return surface ? surface : QZORFeatureInfoSimpleSolidItem::child(row);
}

int QZORFeatureInfoBRepSolidItem::indexOfChild(QZORFeatureInfoAbstractItem *node)
{
    // A negative result means that the node is none of the paged inner surfaces. The outer surface
    // and the appearance nodes are therefore looked up by the base class.
    const int row = pagedPartRow(node);
    return row >= 0 ? row : QZORFeatureInfoSimpleSolidItem::indexOfChild(node);
}

QVariant QZORFeatureInfoBRepSolidItem::data(int row, int column, int role)
{
    QZORFeatureInfoAbstractItem *surface = nullptr;
    QString prefix;
    QString missing;
    if (rowType(row) == FeatureInfoItemType::BREPSOLID_OUTER_SURFACE) {
        surface = outerSurfaceItem();
        prefix = tr("Outer Surface: ");
        missing = tr("No Outer Surface");
    } else if (isPagedPartRow(row)) {
        surface = innerSurfaceItem(row);
        // The number shown counts from 0 among the inner surfaces, not among all rows: with a
        // paging offset of 3, row 5 reads "Inner Surface 2: ".
        prefix = tr("Inner Surface %1: ").arg(row - pagingOffset());
        missing = tr("No Inner Surface");
    } else {
        return QZORFeatureInfoSimpleSolidItem::data(row, column, role);
    }
    if (!surface && column == 0 && role == Qt::DisplayRole)
        return missing;
    return childRowData(surface, row, column, role, prefix);
}

QVariant QZORFeatureInfoBRepSolidItem::data(int column, int role)
{
    // The summary in the solid's own value column. A solid with no outer surface and two inner
    // ones gives "No Outer Boundary, 2 Inner Surfaces"; one with an outer surface and a single
    // inner one gives "1 Inner Surface". Zero takes the plural.
    if (column == 1 && role == Qt::DisplayRole && solid_) {
        const int inner = int(solid_->numInnerSurfaces());
        const QString text = solid_->getOuterSurface() ? QString() : tr("No Outer Boundary, ");
        return text + tr("%1 %2").arg(inner).arg(inner == 1 ? tr("Inner Surface") : tr("Inner Surfaces"));
    }
    return QZORFeatureInfoSimpleSolidItem::data(column, role);
}

QZORFeatureInfoBoxItem::QZORFeatureInfoBoxItem(const IZORBox *box, bool ownsGeometry, QObject *parent)
    : QZORFeatureInfoSimpleSolidItem(box, ownsGeometry, parent)
    , box_(box)
{
    // The matrix row comes before the others here, so a box with a transformation has its points
    // and extents one row further down than a box without. Code that looks for a row must use its
    // type, not a fixed number.
    if (box_ && box_->hasTransformation())
        addRow(FeatureInfoItemType::TRANSFORMATION_MATRIX);
    addRow(FeatureInfoItemType::BOX_FIRST_POINT);
    addRow(FeatureInfoItemType::BOX_SECOND_POINT);
    addRow(FeatureInfoItemType::BOX_LENGTH);
    addRow(FeatureInfoItemType::BOX_WIDTH);
    addRow(FeatureInfoItemType::BOX_HEIGHT);
}

QZORFeatureInfoTransformationMatrixItem *QZORFeatureInfoBoxItem::transformationMatrixItem()
{
    if (!matrix_ && box_)
        matrix_ = transformationMatrixOf(box_, this);
    return matrix_;
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoBoxItem::child(int row)
{
    if (rowType(row) == FeatureInfoItemType::TRANSFORMATION_MATRIX && transformationMatrixItem())
        return matrix_;
    return QZORFeatureInfoSimpleSolidItem::child(row);
}

QVariant QZORFeatureInfoBoxItem::data(int row, int column, int role)
{
    const FeatureInfoItemType::ItemType kind = rowType(row);
    if (kind == FeatureInfoItemType::TRANSFORMATION_MATRIX)
        return childRowData(transformationMatrixItem(), row, column, role);
    // Everything below calls box_ without another check. A null box still has its point and extent
    // rows, and the base class answers for them.
    if (!box_)
        return QZORFeatureInfoSimpleSolidItem::data(row, column, role);
    const bool first = kind == FeatureInfoItemType::BOX_FIRST_POINT;
    if (first || kind == FeatureInfoItemType::BOX_SECOND_POINT) {
        if (column == 0 && role == Qt::DisplayRole)
            return first ? tr("First Point") : tr("Second Point");
        // The two roles give different coordinates. The display text holds the corner as the box
        // stores it, before any transformation, while Qt::UserRole gives a location that also
        // takes the box's matrix into account.
        if (column == 1 && (role == Qt::DisplayRole || role == Qt::UserRole)) {
            double x = 0;
            double y = 0;
            double z = 0;
            if (first)
                box_->getMinPoint(x, y, z);
            else
                box_->getMaxPoint(x, y, z);
            if (role == Qt::DisplayRole)
                return doublesToString(x, y, z, false);
            return locationValue(this, x, y, z,
                                 box_->hasTransformation() ? transformationMatrixItem()->matrix() : nullptr);
        }
    }
    // The column test is needed because the cases below treat every column other than 0 as the
    // value; without it, a column 2 would repeat the number.
    if (role == Qt::DisplayRole && (column == 0 || column == 1)) {
        switch (kind) {
        case FeatureInfoItemType::BOX_LENGTH:
            return column == 0 ? tr("Length") : QZORFloatToStringWithPrettyPrecision(box_->getLength());
        case FeatureInfoItemType::BOX_WIDTH:
            return column == 0 ? tr("Width") : QZORFloatToStringWithPrettyPrecision(box_->getWidth());
        case FeatureInfoItemType::BOX_HEIGHT:
            return column == 0 ? tr("Height") : QZORFloatToStringWithPrettyPrecision(box_->getHeight());
        default:
            break;
        }
    }
    return QZORFeatureInfoSimpleSolidItem::data(row, column, role);
}

QZORFeatureInfoCompositeSolidItem::QZORFeatureInfoCompositeSolidItem(const IZORCompositeSolid *solid, bool ownsGeometry,
                                                                     QObject *parent)
    : QZORFeatureInfoSolidItem(solid, ownsGeometry, parent)
    , composite_(solid)
{
    // As the parts are the last rows, everything from this offset on is a part: with an offset of
    // 2 and three parts, the parts are rows 2, 3 and 4.
    setPagingOffset(rowCount());
    const int count = partCount();
    for (int i = 0; i < count; ++i)
        addRow(FeatureInfoItemType::SOLID);
}

int QZORFeatureInfoCompositeSolidItem::partCount() const
{
    return composite_ ? int(composite_->numParts()) : 0;
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoCompositeSolidItem::createPart(int index)
{
    // A negative index must be stopped before the cast to unsigned, where -1 would become a very
    // large part number.
    if (!composite_ || index < 0)
        return nullptr;
    return createGeometryPartItem(composite_->getPartAt(ZOR_UInt32(index)), nullptr, this);
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoCompositeSolidItem::partItem(int row)
{
    // The instance matrix is added here and not in createPart(), so a caller that uses
    // createPart() directly gets a node without it.
    return pagedPart(row, [this](int index) { return withInstanceMatrix(createPart(index)); });
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoCompositeSolidItem::child(int row)
{
    // Unlike the inner surfaces of a BRep solid, a part that could not be made is returned as
    // null, with no second try in the base class.
    if (isPagedPartRow(row))
        return partItem(row);
    return QZORFeatureInfoSolidItem::child(row);
}

int QZORFeatureInfoCompositeSolidItem::indexOfChild(QZORFeatureInfoAbstractItem *node)
{
    const int row = pagedPartRow(node);
    return row >= 0 ? row : QZORFeatureInfoSolidItem::indexOfChild(node);
}

QVariant QZORFeatureInfoCompositeSolidItem::data(int row, int column, int role)
{
    if (!isPagedPartRow(row))
        return QZORFeatureInfoSolidItem::data(row, column, role);
    return pagedPartData(partItem(row), row, column, role, tr("Part %1: ").arg(row - pagingOffset()));
}

QVariant QZORFeatureInfoCompositeSolidItem::data(int column, int role)
{
    if (column == 0 && role == Qt::DisplayRole) {
        const int count = partCount();
        return displayName(false) + (count == 1 ? tr(" (%1 Part)") : tr(" (%1 Parts)")).arg(count);
    }
    return QZORFeatureInfoSolidItem::data(column, role);
}

QZORFeatureInfoCSGSolidItem::QZORFeatureInfoCSGSolidItem(const IZORCSGSolid *solid, bool ownsGeometry,
                                                         const double *matrix, QObject *parent)
    : QZORFeatureInfoSolidItem(solid, ownsGeometry, parent)
    , solid_(solid)
{
    if (!solid_)
        return;
    if (solid_->hasTransformation())
        addRow(FeatureInfoItemType::TRANSFORMATION_MATRIX);
    // The row is added before the reader is requested. A solid that gives no reader thus keeps the
    // row, and data() shows "Tree Structure Unavailable" in it.
    addRow(FeatureInfoItemType::CSGSOLID_TREE);
    IZORCSGTreeReader *reader = solid_->createTreeReader();
    if (!reader)
        return;
    const double *own = solid_->hasTransformation() ? transformationMatrixItem()->matrix() : nullptr;
    double product[16];
    // The operands need every transformation above them. With both matrices present treeMatrix is
    // their product, the passed one on the left; with one present it is that one; with neither it
    // stays null. The product is a local array, so the pointer holds only until the constructor
    // ends, and build() has used it by then.
    const double *treeMatrix = matrix ? matrix : own;
    if (matrix && own) {
        multiplyMatrices(matrix, own, product);
        treeMatrix = product;
    }
    tree_ = QZORFeatureInfoCSGSolidTreeItem::build(reader, treeMatrix, this, kMaxTreeDepth);
    // The reader is handed back to the solid that made it, and only after build() has taken all it
    // needs from it. The early returns above happen before there is a reader to release.
    solid_->releaseTreeReader(reader);
}

QZORFeatureInfoTransformationMatrixItem *QZORFeatureInfoCSGSolidItem::transformationMatrixItem()
{
    if (!matrix_ && solid_)
        matrix_ = transformationMatrixOf(solid_, this);
    return matrix_;
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoCSGSolidItem::child(int row)
{
    switch (rowType(row)) {
    case FeatureInfoItemType::CSGSOLID_TREE:
        if (tree_)
            return tree_;
        break;
    case FeatureInfoItemType::TRANSFORMATION_MATRIX:
        return transformationMatrixItem();
    default:
        break;
    }
    return QZORFeatureInfoSolidItem::child(row);
}

QVariant QZORFeatureInfoCSGSolidItem::data(int row, int column, int role)
{
    switch (rowType(row)) {
    case FeatureInfoItemType::CSGSOLID_TREE:
        // This test must come before the next one, which calls tree_->isEmpty() under the same
        // column and role and relies on a null tree having been answered here.
        if (column == 0 && role == Qt::DisplayRole && !tree_)
            return tr("Tree Structure Unavailable");
        if (column == 0 && role == Qt::DisplayRole && tree_->isEmpty())
            return tr("Empty Tree");
        return childRowData(tree_, row, column, role);
    case FeatureInfoItemType::TRANSFORMATION_MATRIX:
        return childRowData(transformationMatrixItem(), row, column, role);
    default:
        return QZORFeatureInfoSolidItem::data(row, column, role);
    }
}

QZORFeatureInfoCSGSolidTreeItem::QZORFeatureInfoCSGSolidTreeItem(QObject *parent)
    : QZORFeatureInfoAbstractItemWithDummyChild(parent)
{}

QZORFeatureInfoCSGSolidTreeItem::QZORFeatureInfoCSGSolidTreeItem(IZORCSGTreeReader *reader, const double *matrix,
                                                                 QObject *parent)
    : QZORFeatureInfoAbstractItemWithDummyChild(parent)
{
    // When the elements have run out, the element keeps kind 0 and has no operands and no solid.
    // At the root this makes isEmpty() true, which the CSG solid's row shows as "Empty Tree".
    if (!reader || !reader->readNext())
        return;
    if (reader->isBranch()) {
        kind_ = FeatureInfoItemType::CSGSOLID_BRANCH;
        // A branch only records its operator and two rows here. Its operands are the next elements
        // of the same reader, and build() reads them, so a constructor never calls itself for a
        // deep tree.
        operator_ = reader->getOperator();
        addRow(FeatureInfoItemType::CSGSOLID_LEFT_LEAF);
        addRow(FeatureInfoItemType::CSGSOLID_RIGHT_LEAF);
        return;
    }
    if (reader->isLeftLeaf())
        kind_ = FeatureInfoItemType::CSGSOLID_LEFT_LEAF;
    else if (reader->isRightLeaf())
        kind_ = FeatureInfoItemType::CSGSOLID_RIGHT_LEAF;
    // An element that is neither a left nor a right leaf keeps kind 0 but still gets its solid.
    // data() then shows that solid without an operand prefix.
    solid_ = createGeometryInstanceItem(reader->getSolid(), matrix, this);
    if (!solid_)
        return;
    solid_->setInstanceMatrix(matrix);
    // The element copies the solid's row types one for one, so a row number means the same in
    // both, and child(), indexOfChild() and data() can pass it on unchanged.
    for (int row = 0; row < solid_->rowCount(); ++row)
        addRow(solid_->rowType(row));
}

// The reader gives a branch first, then its whole left operand, then its whole right one. For the
// elements branch, A, branch, B, C, the root takes A on its left and the second branch on its
// right; that branch is opened and takes B and C. Then both are full and are popped, the inner one
// first.
QZORFeatureInfoCSGSolidTreeItem *QZORFeatureInfoCSGSolidTreeItem::build(IZORCSGTreeReader *reader, const double *matrix,
                                                                        QObject *parent, int maxDepth)
{
    auto *root = new QZORFeatureInfoCSGSolidTreeItem(reader, matrix, parent);
    // Branches whose operands are still to be read, the innermost last.
    std::vector<QZORFeatureInfoCSGSolidTreeItem *> open;
    if (root->kind_ == FeatureInfoItemType::CSGSOLID_BRANCH)
        open.push_back(root);
    while (!open.empty()) {
        QZORFeatureInfoCSGSolidTreeItem *branch = open.back();
        // A reference to the slot to fill, so that assigning to operand attaches the element to
        // its branch: the left slot while it is empty, then the right. It refers to a member of
        // the branch, not to the vector, so push_back() below cannot invalidate it.
        QZORFeatureInfoCSGSolidTreeItem *&operand = branch->left_ ? branch->right_ : branch->left_;
        if (branch->left_ && branch->right_) {
            open.pop_back();
            continue;
        }
        // The size of the stack is the depth of the innermost open branch. With a maxDepth of 1
        // the root is still read as a branch, but both of its operands become unknown elements,
        // even if they are single leaves.
        if (int(open.size()) >= maxDepth) {
            // Read past the whole subtree so that the elements after it stay in their places.
            int pending = 1;
            // pending counts the elements still owed to the skipped subtree. Each one read settles
            // one, and a branch adds its two operands: for a branch with two leaves it goes from 1
            // to 2, then 1, then 0, after three reads. A reader that runs out early ends the loop
            // too.
            while (pending > 0 && reader->readNext()) {
                --pending;
                if (reader->isBranch())
                    pending += 2;
            }
            operand = new QZORFeatureInfoCSGSolidTreeItem(branch);
            continue;
        }
        // This gives an element even when the reader has run out, one of kind 0. Each open branch
        // therefore gets both operands and is popped, and the outer loop ends on a stream that is
        // cut short as well.
        operand = new QZORFeatureInfoCSGSolidTreeItem(reader, matrix, branch);
        if (operand->kind_ == FeatureInfoItemType::CSGSOLID_BRANCH)
            open.push_back(operand);
    }
    return root;
}

QVariant QZORFeatureInfoCSGSolidTreeItem::data(int column, int role)
{
    if (kind_ == FeatureInfoItemType::CSGSOLID_BRANCH) {
        if (column == 0 && role == Qt::DisplayRole) {
            QString op;
            // Other values, including the initial 3 of operator_, are shown as "Unknown".
            switch (operator_) {
            case 0:
                op = tr("Union");
                break;
            case 1:
                op = tr("Difference");
                break;
            case 2:
                op = tr("Intersection");
                break;
            default:
                op = tr("Unknown");
                break;
            }
            return tr("Tree Branch: %1 (Binary Operator)").arg(op);
        }
        return baseData(column, role);
    }
    if (kind_ == FeatureInfoItemType::CSGSOLID_LEFT_LEAF || kind_ == FeatureInfoItemType::CSGSOLID_RIGHT_LEAF) {
        if (column == 0 && role == Qt::DisplayRole) {
            const QString side =
                kind_ == FeatureInfoItemType::CSGSOLID_LEFT_LEAF ? tr("Left Operand: ") : tr("Right Operand: ");
            // Only the label gets the side in front of it; the other columns and roles come from
            // the solid unchanged. A leaf whose solid could not be made reads, for example, "Left
            // Operand: Invalid".
            return side + (solid_ ? solid_->data(0, Qt::DisplayRole).toString() : tr("Invalid"));
        }
        return solid_ ? solid_->data(column, role) : baseData(column, role);
    }
    if (solid_)
        return solid_->data(column, role);
    if (column == 0 && role == Qt::DisplayRole)
        return tr("Unknown CSG Solid Tree Item");
    return baseData(column, role);
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoCSGSolidTreeItem::child(int row)
{
    if (kind_ == FeatureInfoItemType::CSGSOLID_BRANCH) {
        QZORFeatureInfoAbstractItem *operand = row == 0 ? left_ : (row == 1 ? right_ : nullptr);
        return operand ? operand : QZORFeatureInfoAbstractItemWithDummyChild::child(row);
    }
    if (solid_) {
        // The solid creates the node as for its own row. Moving it under this element changes its
        // QObject parent, and with it which object deletes it, while questions about its row still
        // go to the solid.
        QZORFeatureInfoAbstractItem *node = solid_->child(row);
        // The element shows the solid's rows: their nodes hang under the element in the tree.
        if (node && node->parent() != this)
            node->setParent(this);
        return node;
    }
    return QZORFeatureInfoAbstractItemWithDummyChild::child(row);
}

int QZORFeatureInfoCSGSolidTreeItem::indexOfChild(QZORFeatureInfoAbstractItem *node)
{
    if (kind_ == FeatureInfoItemType::CSGSOLID_BRANCH) {
        // The node is tested for null first, because a null node would otherwise match an operand
        // that is missing and be reported as row 0 or 1.
        if (node && node == left_)
            return 0;
        if (node && node == right_)
            return 1;
    } else if (solid_) {
        return solid_->indexOfChild(node);
    }
    return QZORFeatureInfoAbstractItemWithDummyChild::indexOfChild(node);
}

QVariant QZORFeatureInfoCSGSolidTreeItem::data(int row, int column, int role)
{
    if (kind_ == FeatureInfoItemType::CSGSOLID_BRANCH && (row == 0 || row == 1)) {
        QZORFeatureInfoCSGSolidTreeItem *operand = row == 0 ? left_ : right_;
        if (!operand && column == 0 && role == Qt::DisplayRole)
            return row == 0 ? tr("Left Operand: Missing") : tr("Right Operand: Missing");
        return childRowData(operand, row, column, role);
    }
    // The solid's row is shown as it is, since the rows were copied in the same order. An element
    // with no solid, such as one past the depth limit, gets the fixed label below.
    if (solid_)
        return solid_->data(row, column, role);
    if (column == 0 && role == Qt::DisplayRole)
        return tr("Unknown CSG Solid Tree Item");
    return QZORFeatureInfoAbstractItemWithDummyChild::data(row, column, role);
}
