/*
 * Shows a voxel grid as a tree node with its voxel count, a child node for its components and, if
 * the grid has one, its transformation matrix. The components node reads names, types, scales and
 * offsets from the grid's component layout by row, but looks up minimum and maximum by component
 * name. It works on the same grid pointer as its parent, so the grid has to outlive it.
 */
#include "featureinfo/items/qzorfeatureinfovoxelgriditem.h"

#include <qzorcore/qzorprettynumber.h>
#include <qzorcore/qzorstring.h>
#include <zor/geometry/izorvoxelgrid.h>

#include <climits>

// The base is initialised before voxelGrid_, so its arguments test the parameter. A null grid
// reports neither components nor a matrix.
QZORFeatureInfoVoxelGridItem::QZORFeatureInfoVoxelGridItem(const IZORVoxelGrid *voxelGrid, bool ownsVoxelGrid,
                                                           QObject *parent)
    // The grid is released through its own operation, not the geometry tools the base would use.
    : QZORFeatureInfoComponentGeometryItem(voxelGrid, false, FeatureInfoItemType::VOXEL_GRID_COMPONENTS,
                                           voxelGrid && voxelGrid->getComponentLayout().numComponents() > 0,
                                           voxelGrid && voxelGrid->hasTransformationMatrix(), parent)
    , voxelGrid_(voxelGrid)
    , ownsVoxelGrid_(ownsVoxelGrid)
{}

QZORFeatureInfoVoxelGridItem::~QZORFeatureInfoVoxelGridItem()
{
    // The child nodes must go before the grid is released, because the components node still
    // points to it. Leaving this to the base destructor would be too late, as that runs after this
    // body.
    deleteChildNodes();
    if (ownsVoxelGrid_ && voxelGrid_)
        voxelGrid_->release();
}

QString QZORFeatureInfoVoxelGridItem::name() const
{
    return QStringLiteral("IZORVoxelGrid");
}

QVariant QZORFeatureInfoVoxelGridItem::data(int column, int role)
{
    if (column == 1 && role == Qt::DisplayRole && voxelGrid_) {
        // Only exactly one voxel takes the singular text, so an empty grid reads "0 Voxels".
        const quint64 count = voxelGrid_->numVoxels();
        return count == 1 ? tr("1 Voxel") : tr("%1 Voxels").arg(count);
    }
    return QZORFeatureInfoComponentGeometryItem::data(column, role);
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoVoxelGridItem::createComponentsItem()
{
    return new QZORFeatureInfoVoxelGridComponentsItem(voxelGrid_, this);
}

// Needs a grid. The constructor tells the base that there is a matrix only when the grid is
// non-null and has one.
void QZORFeatureInfoVoxelGridItem::fillMatrix(double *matrix) const
{
    voxelGrid_->getTransformationMatrix(matrix);
}

QZORFeatureInfoVoxelGridComponentsItem::QZORFeatureInfoVoxelGridComponentsItem(const IZORVoxelGrid *voxelGrid,
                                                                               QObject *parent)
    : QZORFeatureInfoComponentListItem(
        voxelGrid ? int(qMin<quint32>(voxelGrid->getComponentLayout().numComponents(), INT_MAX)) : 0, parent)
    , voxelGrid_(voxelGrid)
{}

const IZORVoxelComponentDefinition *QZORFeatureInfoVoxelGridComponentsItem::definition(int row) const
{
    return voxelGrid_ ? voxelGrid_->getComponentLayout().getComponentDefinition(quint32(row)) : nullptr;
}

// Without a definition the name is left untouched and the result is false.
bool QZORFeatureInfoVoxelGridComponentsItem::readName(int row, IZORString &name) const
{
    const IZORVoxelComponentDefinition *d = definition(row);
    if (d)
        d->getName(name);
    return d != nullptr;
}

// Gives a component's minimum or maximum as text, or an empty text when the grid has none. The row
// must have a definition, as its scale and offset are used.
QString QZORFeatureInfoVoxelGridComponentsItem::boundText(int row, bool maximum) const
{
    const IZORVoxelComponentDefinition *d = definition(row);
    // The grid finds bounds by name, so the UTF-8 bytes are kept in a local that stays alive
    // through the calls using its pointer.
    const QByteArray key = componentName(row).toUtf8();
    const bool known =
        maximum ? voxelGrid_->hasComponentMaximum(key.constData()) : voxelGrid_->hasComponentMinimum(key.constData());
    // The bound is fetched only after the grid has confirmed that it exists, and block stays null
    // otherwise.
    const IZORValueBlock *block = !known    ? nullptr
                                  : maximum ? voxelGrid_->getComponentMaximum(key.constData())
                                            : voxelGrid_->getComponentMinimum(key.constData());
    ZOR_Real64 value = 0;
    if (!block || !block->getFirstValue(value))
        return QString();
    // The stored bound is raw and is converted with the component's scale and offset: a raw 200
    // with scale 0.5 and offset 10 gives 110.
    return QZORFloatToStringWithPrettyPrecision(value * d->getScale() + d->getOffset());
}

// The type is shown as its number, followed by the same scale, offset and bounds as in the
// tooltip. The flag passed to numberTexts() tells the two forms apart. Both need a row that has a
// definition.
QString QZORFeatureInfoVoxelGridComponentsItem::componentText(int row) const
{
    const IZORVoxelComponentDefinition *d = definition(row);
    QString text = QZORFloatToStringWithPrettyPrecision(double(d->getType()));
    return text + numberTexts(false, d->getScale(), d->getOffset(), boundText(row, false), boundText(row, true));
}

QString QZORFeatureInfoVoxelGridComponentsItem::componentToolTip(int row) const
{
    const IZORVoxelComponentDefinition *d = definition(row);
    QString text = tr("Component: %1").arg(componentName(row));
    text += tr("\nType = %1").arg(QZORFloatToStringWithPrettyPrecision(double(d->getType())));
    return text + numberTexts(true, d->getScale(), d->getOffset(), boundText(row, false), boundText(row, true));
}
