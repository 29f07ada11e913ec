/*
 * Builds the tree nodes that show a point cloud's extents, components and transformation matrix.
 * The geometry node records its rows at construction, but creates the components node and the
 * matrix node only when one of those rows is first read or opened, then keeps them. Queries on
 * those two rows are forwarded to the child node, so a parent row and its child show the same
 * text. The component list formats names, types, scale, offset and bounds from the cloud's layout
 * each time it is asked, and hands to its subclass just the reading of one component. The point
 * cloud classes at the end supply that reading, and they rely on the base having checked for a
 * null geometry or a missing definition first.
 */
#include "featureinfo/items/qzorfeatureinfopointclouditem.h"

#include "featureinfo/items/qzorfeatureinfoshareditems_p.h"
#include "featureinfo/items/qzorfeatureinfovaluetexts_p.h"

#include <qzorcore/qzorpointcloudutil.h>
#include <qzorcore/qzorprettynumber.h>
#include <qzorcore/qzorstring.h>
#include <zor/geometry/izorpointcloud.h>

#include <QBrush>
#include <QColor>
#include <QStringList>

#include <climits>
#include <cmath>

namespace {

// Replaces NaN with 0 so that a location handed on for use has plain coordinates, for example when
// a flat cloud has no z. Infinities and all other values pass unchanged.
double orZero(double value)
{
    return std::isnan(value) ? 0.0 : value;
}

const double kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

} // namespace

// The flags for the optional rows come in as arguments because a subclass's overrides can't be
// reached while this base is being constructed. Row order here is display order: minimum, maximum,
// then components and matrix if present.
QZORFeatureInfoComponentGeometryItem::QZORFeatureInfoComponentGeometryItem(const IZORGeometry *geometry,
                                                                           bool ownsGeometry,
                                                                           FeatureInfoItemType::ItemType componentsKind,
                                                                           bool hasComponents, bool hasMatrix,
                                                                           QObject *parent)
    : QZORFeatureInfoGeometryItem(geometry, ownsGeometry, parent)
    , componentsKind_(componentsKind)
{
    // Without a geometry no rows are recorded, and data() depends on this: it calls
    // geometry()->boundingCube() for an extents row without a null check.
    if (!geometry)
        return;
    addRow(FeatureInfoItemType::POINT_CLOUD_MIN_EXTENTS);
    addRow(FeatureInfoItemType::POINT_CLOUD_MAX_EXTENTS);
    if (hasComponents)
        addRow(componentsKind_);
    if (hasMatrix)
        addRow(FeatureInfoItemType::TRANSFORMATION_MATRIX);
}

// Creation waits for the first request because createComponentsItem() is implemented by the
// subclass, which must be fully constructed. Later calls return the same node; with a null
// geometry the result stays null.
QZORFeatureInfoAbstractItem *QZORFeatureInfoComponentGeometryItem::componentsItem()
{
    if (!componentsItem_ && geometry())
        componentsItem_ = createComponentsItem();
    return componentsItem_;
}

QZORFeatureInfoTransformationMatrixItem *QZORFeatureInfoComponentGeometryItem::transformationMatrixItem()
{
    if (!matrixItem_ && geometry()) {
        double matrix[16];
        // Starting from the identity means that any element fillMatrix() leaves untouched still
        // has a defined, neutral value.
        std::copy(kIdentity, kIdentity + 16, matrix);
        fillMatrix(matrix);
        // This node becomes the QObject parent, so the matrix node is deleted along with it.
        matrixItem_ = new QZORFeatureInfoTransformationMatrixItem(matrix, 4, this);
    }
    return matrixItem_;
}

// Component and matrix rows answer with their child node's column data, which builds that node if
// needed. If it can't be built, the query falls through to the base class.
QVariant QZORFeatureInfoComponentGeometryItem::data(int row, int column, int role)
{
    const FeatureInfoItemType::ItemType kind = rowType(row);
    if (kind == componentsKind_ && componentsItem())
        return componentsItem()->data(column, role);
    if (kind == FeatureInfoItemType::TRANSFORMATION_MATRIX && transformationMatrixItem())
        return transformationMatrixItem()->data(column, role);
    if (kind == FeatureInfoItemType::POINT_CLOUD_MIN_EXTENTS || kind == FeatureInfoItemType::POINT_CLOUD_MAX_EXTENTS) {
        double minX, maxX, minY, maxY, minZ, maxZ;
        geometry()->boundingCube(minX, maxX, minY, maxY, minZ, maxZ);
        const bool isMin = kind == FeatureInfoItemType::POINT_CLOUD_MIN_EXTENTS;
        // One bounding cube serves both rows: the minimum row takes the three lower values, the
        // maximum row the three upper ones.
        const double x = isMin ? minX : maxX, y = isMin ? minY : maxY, z = isMin ? minZ : maxZ;
        if (role == Qt::DisplayRole && column == 0)
            return isMin ? tr("Min Extents") : tr("Max Extents");
        // The text uses the values as read and drops z for a flat cloud, whereas the location
        // below always has three coordinates and needs NaN removed.
        if (role == Qt::DisplayRole && column == 1)
            return extentsThreeD() ? doublesToString(x, y, z, false) : doublesToString(x, y, false);
        if (role == Qt::UserRole)
            return locationValue(this, orZero(x), orZero(y), orZero(z));
    }
    return QZORFeatureInfoGeometryItem::data(row, column, role);
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoComponentGeometryItem::child(int row)
{
    const FeatureInfoItemType::ItemType kind = rowType(row);
    if (kind == componentsKind_)
        return componentsItem();
    if (kind == FeatureInfoItemType::TRANSFORMATION_MATRIX)
        return transformationMatrixItem();
    return QZORFeatureInfoGeometryItem::child(row);
}

int QZORFeatureInfoComponentGeometryItem::indexOfChild(QZORFeatureInfoAbstractItem *node)
{
    // Compares with the stored pointers instead of calling the getters, so a lookup never builds a
    // node.
    for (int row = 0; row < rowCount(); ++row) {
        const FeatureInfoItemType::ItemType kind = rowType(row);
        if ((kind == componentsKind_ && node == componentsItem_)
            || (kind == FeatureInfoItemType::TRANSFORMATION_MATRIX && node == matrixItem_))
            return node ? row : -1;
    }
    return QZORFeatureInfoGeometryItem::indexOfChild(node);
}

// The count is fixed here, and the loops over components below run on rowCount(), so it has to
// match what the subclass can read.
QZORFeatureInfoComponentListItem::QZORFeatureInfoComponentListItem(int count, QObject *parent)
    : QZORFeatureInfoAbstractItemWithDummyChild(parent)
{
    setRowCount(count);
}

QString QZORFeatureInfoComponentListItem::name() const
{
    return tr("Components");
}

// Lists one "name = description" line per component, using the same row data the tree shows. The
// list is shortened only above three times the limit: with limit 10, 30 components are all listed,
// while 31 give the first 10, "..." and the last 10.
QString QZORFeatureInfoComponentListItem::summary(int limit)
{
    const int count = rowCount();
    QStringList lines;
    if (count > 0)
        lines << tr("Number Of Components: %1").arg(count);
    auto line = [this](int row) {
        return data(row, 0, Qt::DisplayRole).toString() + QStringLiteral(" = ")
               + data(row, 1, Qt::DisplayRole).toString();
    };
    if (count > 3 * limit) {
        for (int row = 0; row < limit; ++row)
            lines << line(row);
        lines << QStringLiteral("...");
        for (int row = count - limit; row < count; ++row)
            lines << line(row);
    } else {
        for (int row = 0; row < count; ++row)
            lines << line(row);
    }
    return lines.join(QLatin1Char('\n'));
}

QVariant QZORFeatureInfoComponentListItem::data(int column, int role)
{
    const int count = rowCount();
    if (column == 0 && role == Qt::DisplayRole)
        return displayName(true);
    if (column == 1) {
        switch (role) {
        case Qt::DisplayRole: {
            QStringList names;
            // Up to three names are written out, as in "X, Y, Z"; from four on only the first and
            // last remain, as in "X, ..., Intensity".
            if (count < 4) {
                for (int row = 0; row < count; ++row)
                    names << data(row, 0, Qt::DisplayRole).toString();
            } else {
                names << data(0, 0, Qt::DisplayRole).toString() << QStringLiteral("...")
                      << data(count - 1, 0, Qt::DisplayRole).toString();
            }
            return names.join(QStringLiteral(", "));
        }
        case Qt::ToolTipRole:
            return summary(10);
        case Qt::ForegroundRole:
            return QBrush(QColor(255, 0, 0, 255));
        case Qt::UserRole + 2:
            // Uses the same threshold as the display text, so it is true exactly when names have
            // been left out there.
            return count >= 4;
        case Qt::UserRole + 3:
            // The higher limit gives the full list for up to 30000 components, where the tooltip
            // shortens after 30.
            return summary(10000);
        default:
            break;
        }
    }
    return baseData(column, role);
}

// The result of readName() is ignored, so a failed read gives whatever the fresh string holds;
// callers that must tell the difference check readName() themselves.
QString QZORFeatureInfoComponentListItem::componentName(int row) const
{
    QZORString text(QZORString::utf8Codec());
    readName(row, text);
    return text.toQString();
}

// Adds only what says something: a scale of 1 and an offset of 0 change nothing and are omitted.
// Scale 1, offset 100 and no bounds give just the offset part. Each part brings its own leading
// separator, a comma or a line break, so the result can be appended directly to the type text.
QString QZORFeatureInfoComponentListItem::numberTexts(bool toolTip, double scale, double offset, const QString &minimum,
                                                      const QString &maximum) const
{
    QString text;
    if (scale != 1.0)
        text += (toolTip ? tr("\nScale = %1") : tr(", Scale: %1")).arg(QZORFloatToStringWithPrettyPrecision(scale));
    if (offset != 0.0)
        text += (toolTip ? tr("\nOffset = %1") : tr(", Offset: %1")).arg(QZORFloatToStringWithPrettyPrecision(offset));
    // Tests for null, not empty, since a null string is how boundText() reports a missing bound.
    if (!minimum.isNull())
        text += (toolTip ? tr("\nMinimum Value = %1") : tr(", Min: %1")).arg(minimum);
    if (!maximum.isNull())
        text += (toolTip ? tr("\nMaximum Value = %1") : tr(", Max: %1")).arg(maximum);
    return text;
}

QVariant QZORFeatureInfoComponentListItem::data(int row, int column, int role)
{
    if (row >= 0 && row < rowCount()) {
        QZORString nameText(QZORString::utf8Codec());
        // This check guards the subclass: componentText() and componentToolTip() use the
        // definition without testing it, so they may be called only when the name could be read.
        // Otherwise row 2 shows as "Component 2" with "<invalid>", and its tooltip is left to the
        // base class.
        const bool known = readName(row, nameText);
        if (column == 0 && role == Qt::DisplayRole)
            return known ? nameText.toQString() : tr("Component %1").arg(row);
        if (column == 1 && role == Qt::DisplayRole)
            return known ? componentText(row) : tr("<invalid>");
        if (column == 1 && role == Qt::ToolTipRole && known)
            return componentToolTip(row);
    }
    return QZORFeatureInfoAbstractItemWithDummyChild::data(row, column, role);
}

// The base arguments test the parameter and not pointCloud_, because members are initialised only
// after the base constructor has run.
QZORFeatureInfoPointCloudItem::QZORFeatureInfoPointCloudItem(const IZORPointCloud *pointCloud, bool ownsPointCloud,
                                                             QObject *parent)
    : QZORFeatureInfoComponentGeometryItem(pointCloud, ownsPointCloud, FeatureInfoItemType::POINT_CLOUD_COMPONENTS,
                                           pointCloud && pointCloud->getComponentLayout().numComponents() > 0,
                                           pointCloud && pointCloud->hasTransformationMatrix(), parent)
    , pointCloud_(pointCloud)
{}

QString QZORFeatureInfoPointCloudItem::name() const
{
    return QStringLiteral("IZORPointCloud");
}

QVariant QZORFeatureInfoPointCloudItem::data(int column, int role)
{
    if (column == 1 && role == Qt::DisplayRole && pointCloud_) {
        const quint64 count = pointCloud_->numPoints();
        return count == 1 ? tr("1 Point") : tr("%1 Points").arg(count);
    }
    return QZORFeatureInfoComponentGeometryItem::data(column, role);
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoPointCloudItem::createComponentsItem()
{
    return new QZORFeatureInfoPointCloudComponentsItem(pointCloud_, this);
}

void QZORFeatureInfoPointCloudItem::fillMatrix(double *matrix) const
{
    // Needs no null check, as the base calls this only when geometry() is set, and that is the
    // same pointer.
    pointCloud_->getTransformationMatrix(matrix);
}

bool QZORFeatureInfoPointCloudItem::extentsThreeD() const
{
    return pointCloud_->is3D();
}

QZORFeatureInfoPointCloudComponentsItem::QZORFeatureInfoPointCloudComponentsItem(const IZORPointCloud *pointCloud,
                                                                                 QObject *parent)
    : QZORFeatureInfoComponentListItem(
        pointCloud ? int(qMin<quint32>(pointCloud->getComponentLayout().numComponents(), INT_MAX)) : 0, parent)
    , pointCloud_(pointCloud)
{}

const IZORPointCloudComponentDefinition *QZORFeatureInfoPointCloudComponentsItem::definition(int row) const
{
    return pointCloud_ ? pointCloud_->getComponentLayout().getComponentDefinition(quint32(row)) : nullptr;
}

// Success means that the definition exists; without one, name is left untouched.
bool QZORFeatureInfoPointCloudComponentsItem::readName(int row, IZORString &name) const
{
    const IZORPointCloudComponentDefinition *d = definition(row);
    if (d)
        d->getName(name);
    return d != nullptr;
}

QString QZORFeatureInfoPointCloudComponentsItem::componentText(int row) const
{
    const IZORPointCloudComponentDefinition *d = definition(row);
    QString text = QZORPointCloudUtil::getTypeString(d->getType());
    // Text components end here with their encoding, if named; scale, offset and bounds are written
    // only for the other types.
    if (d->getType() == ZOR_PC_TEXT) {
        const QString encoding = QString::fromUtf8(d->getEncodingName());
        if (!encoding.isEmpty())
            text += tr(", Encoding: %1").arg(encoding);
        return text;
    }
    return text + numberTexts(false, d->getScale(), d->getOffset(), boundText(row, false), boundText(row, true));
}

// Bounds are looked up by component name, not by index, so two components with the same name would
// show the same bounds.
QString QZORFeatureInfoPointCloudComponentsItem::boundText(int row, bool maximum) const
{
    const IZORPointCloudComponentDefinition *d = definition(row);
    // Kept in a local variable because the pointers from constData() are valid only as long as the
    // array lives.
    const QByteArray key = componentName(row).toUtf8();
    const bool known =
        maximum ? pointCloud_->hasComponentMaximum(key.constData()) : pointCloud_->hasComponentMinimum(key.constData());
    const IZORPointCloudComponentBlock *block = !known    ? nullptr
                                                : maximum ? pointCloud_->getComponentMaximum(key.constData())
                                                          : pointCloud_->getComponentMinimum(key.constData());
    if (!block)
        return QString();
    return QZORPointCloudUtil::getFirstValueAsString(block, d->getScale(), d->getOffset());
}

// Gives the same facts as componentText(), one per line and headed by the name, with the same
// early return for text components.
QString QZORFeatureInfoPointCloudComponentsItem::componentToolTip(int row) const
{
    const IZORPointCloudComponentDefinition *d = definition(row);
    QString text = tr("Component: %1").arg(componentName(row));
    text += tr("\nType = %1").arg(QZORPointCloudUtil::getTypeString(d->getType()));
    if (d->getType() == ZOR_PC_TEXT) {
        const QString encoding = QString::fromUtf8(d->getEncodingName());
        if (!encoding.isEmpty())
            text += tr("\nEncoding = %1").arg(encoding);
        return text;
    }
    return text + numberTexts(true, d->getScale(), d->getOffset(), boundText(row, false), boundText(row, true));
}
