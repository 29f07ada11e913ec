#include "featureinfo/items/qzorfeatureinfobasicgeometryitem_p.h"

#include "featureinfo/items/qzorfeatureinfovaluetexts.h"
#include "featureinfo/items/qzorgeometryitemvisitor.h"

#include <qzorcore/qzorsession.h>
#include <zor/geometry/izorgeometrytools.h>
#include <zor/geometry/izorline.h>
#include <zor/geometry/izormultipoint.h>
#include <zor/geometry/izorpoint.h>
#include <zor/izorsession.h>

QZORFeatureInfoBasicGeometryItem::QZORFeatureInfoBasicGeometryItem(const IZORGeometry *geometry,
                                                                   FeatureInfoItemType::ItemType type,
                                                                   const QString &interfaceName, bool ownsGeometry,
                                                                   QObject *parent)
    : QZORFeatureInfoGeometryItem(geometry, parent)
    , type_(type)
    , interfaceName_(interfaceName)
    , ownsGeometry_(ownsGeometry)
{
    if (!geometry)
        return;
    if (geometry->hasMeasures())
        addRow(FeatureInfoItemType::MEASURES);
    if (type_ == FeatureInfoItemType::LINE) {
        addRow(FeatureInfoItemType::COORDINATES);
    } else if (type_ == FeatureInfoItemType::MULTI_POINT) {
        const auto *multiPoint = static_cast<const IZORMultiPoint *>(geometry);
        firstPartRow_ = rowCount();
        setPagingOffset(firstPartRow_);
        for (ZOR_UInt32 part = 0; part < multiPoint->numParts(); ++part)
            addRow(FeatureInfoItemType::POINT);
    }
}

QZORFeatureInfoBasicGeometryItem::~QZORFeatureInfoBasicGeometryItem()
{
    deleteChildNodes();
    if (ownsGeometry_)
        destroyGeometry(geometry());
}

QVariant QZORFeatureInfoBasicGeometryItem::data(int column, int role)
{
    if (column == 0 && role == Qt::DecorationRole)
        return interfaceIcon();
    if (column == 1 && type_ == FeatureInfoItemType::POINT && geometry()) {
        const auto *point = static_cast<const IZORPoint *>(geometry());
        if (role == Qt::DisplayRole)
            return pointToString(*point, point->is3D());
        if (role == Qt::UserRole)
            return pointLocationValue(this, *point);
    }
    return QZORFeatureInfoGeometryItem::data(column, role);
}

QString QZORFeatureInfoBasicGeometryItem::skippedRangePrefix() const
{
    return firstPartRow_ >= 0 ? tr("Parts") : QString();
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoBasicGeometryItem::partItem(int row)
{
    if (firstPartRow_ < 0 || row < firstPartRow_ || row >= rowCount())
        return nullptr;
    QZORFeatureInfoAbstractItem *node = parts_.value(row);
    if (!node) {
        const auto *multiPoint = static_cast<const IZORMultiPoint *>(geometry());
        node = createGeometryItem(multiPoint->getPartAt(ZOR_UInt32(row - firstPartRow_)), this);
        if (node)
            parts_.insert(row, node);
    }
    return node;
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoBasicGeometryItem::child(int row)
{
    if (rowType(row) == FeatureInfoItemType::COORDINATES) {
        if (!coordinates_)
            coordinates_ = new QZORFeatureInfoCoordinatesItem(static_cast<const IZORLine *>(geometry()), false, this);
        return coordinates_;
    }
    if (QZORFeatureInfoAbstractItem *part = partItem(row))
        return part;
    return QZORFeatureInfoGeometryItem::child(row);
}

int QZORFeatureInfoBasicGeometryItem::indexOfChild(QZORFeatureInfoAbstractItem *node)
{
    for (auto it = parts_.constBegin(); it != parts_.constEnd(); ++it) {
        if (it.value() == node)
            return it.key();
    }
    if (node && node == coordinates_) {
        for (int row = 0; row < rowCount(); ++row) {
            if (rowType(row) == FeatureInfoItemType::COORDINATES)
                return row;
        }
    }
    return QZORFeatureInfoGeometryItem::indexOfChild(node);
}

QVariant QZORFeatureInfoBasicGeometryItem::data(int row, int column, int role)
{
    if (rowType(row) == FeatureInfoItemType::COORDINATES) {
        child(row);
        return coordinates_->data(column, role);
    }
    if (firstPartRow_ >= 0 && row >= firstPartRow_) {
        QZORFeatureInfoAbstractItem *part = partItem(row);
        if (!part)
            return QZORFeatureInfoGeometryItem::data(row, column, role);
        if (column == 0 && role == Qt::DisplayRole)
            return tr("Part %1: ").arg(row - firstPartRow_) + part->data(0, Qt::DisplayRole).toString();
        return part->data(column, role);
    }
    return QZORFeatureInfoGeometryItem::data(row, column, role);
}
