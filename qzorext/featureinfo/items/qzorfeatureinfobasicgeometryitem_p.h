#pragma once

#include "featureinfo/items/qzorfeatureinfogeometryitem.h"
#include "qzorext_export.h"

// The node of a geometry kind that has no node class of its own yet: the shared geometry rows
// (name, traits, measures) under the kind's engine interface name.
class QZOREXT_EXPORT QZORFeatureInfoBasicGeometryItem : public QZORFeatureInfoGeometryItem
{
    Q_OBJECT

public:
    QZORFeatureInfoBasicGeometryItem(const IZORGeometry *geometry, FeatureInfoItemType::ItemType type,
                                     const QString &interfaceName, bool ownsGeometry, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return type_; }
    QString name() const override { return interfaceName_; }
    QString className() const override { return interfaceName_; }

private:
    FeatureInfoItemType::ItemType type_;
    QString interfaceName_;
};
