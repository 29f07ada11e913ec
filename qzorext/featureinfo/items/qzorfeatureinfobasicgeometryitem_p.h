#pragma once

#include "featureinfo/items/qzorfeatureinfogeometryitem.h"
#include "qzorext_export.h"

#include <QHash>

// The node of a geometry kind that has no node class of its own yet: the shared geometry rows
// (name, traits, measures), the vertices of a line and the points of a multi-point, under the
// kind's engine interface name.
class QZOREXT_EXPORT QZORFeatureInfoBasicGeometryItem : public QZORFeatureInfoGeometryItem
{
    Q_OBJECT

public:
    QZORFeatureInfoBasicGeometryItem(const IZORGeometry *geometry, FeatureInfoItemType::ItemType type,
                                     const QString &interfaceName, bool ownsGeometry, QObject *parent);
    ~QZORFeatureInfoBasicGeometryItem() override;

    FeatureInfoItemType::ItemType type() const override { return type_; }
    QVariant data(int row, int column, int role) override;
    QVariant data(int column, int role) override;
    QString name() const override { return interfaceName_; }
    QString className() const override { return interfaceName_; }
    QZORFeatureInfoAbstractItem *child(int row) override;
    int indexOfChild(QZORFeatureInfoAbstractItem *node) override;
    QString skippedRangePrefix() const override;

private:
    QZORFeatureInfoAbstractItem *partItem(int row);

    FeatureInfoItemType::ItemType type_;
    QString interfaceName_;
    bool ownsGeometry_;
    int firstPartRow_ = -1;
    QZORFeatureInfoCoordinatesItem *coordinates_ = nullptr;
    QHash<int, QZORFeatureInfoAbstractItem *> parts_;
};
