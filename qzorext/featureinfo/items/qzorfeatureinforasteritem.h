#pragma once

#include "featureinfo/items/qzorfeatureinfogeometryitem.h"
#include "qzorext_export.h"

#include <QHash>

class IZORRaster;
class IZORRasterProperties;
class QZORFeatureInfoBandItem;
class QZORFeatureInfoRasterGCPsItem;

// The node of a raster: its georeferencing rows, the control points and one row per band (the
// band rows are paged). With ownsRaster the node destroys the raster through the session's
// geometry tools when it goes, after the band and control-point nodes that read it.
class QZOREXT_EXPORT QZORFeatureInfoRasterItem : public QZORFeatureInfoGeometryItem
{
    Q_OBJECT

public:
    QZORFeatureInfoRasterItem(const IZORRaster *raster, bool ownsRaster, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::RASTER; }
    QVariant data(int row, int column, int role) override;
    using QZORFeatureInfoGeometryItem::data;
    QString name() const override;
    QString className() const override { return name(); }
    QZORFeatureInfoAbstractItem *child(int row) override;
    int indexOfChild(QZORFeatureInfoAbstractItem *node) override;
    QString skippedRangePrefix() const override;

    // Made on first call; null past the bands.
    QZORFeatureInfoBandItem *bandItem(int index);
    QZORFeatureInfoRasterGCPsItem *gcpsItem();

private:
    QVariant pairRow(int row, int column, int role);
    QString affineText() const;
    QString affineToolTip() const;

    const IZORRaster *raster_;
    const IZORRasterProperties *properties_;
    QZORFeatureInfoRasterGCPsItem *gcpsItem_ = nullptr;
    QHash<int, QZORFeatureInfoBandItem *> bandItems_;
};
