#pragma once

#include "featureinfo/items/qzorfeatureinfoabstractitem.h"
#include "qzorext_export.h"

#include <QHash>
#include <QVariant>

class IZORBand;
class IZORBandProperties;
class IZORPalette;
class IZORRasterProperties;
class IZORTile;
class QZORFeatureInfoPaletteItem;

// One band of a raster: tile size, nodata value, known range and its palettes, one row each.
// Nothing engine is owned: the band and everything it hands out belong to the raster, which
// outlives this node (its parent node owns both).
class QZOREXT_EXPORT QZORFeatureInfoBandItem : public QZORFeatureInfoAbstractItemWithDummyChild
{
    Q_OBJECT

public:
    QZORFeatureInfoBandItem(const IZORBand *band, QObject *parent);
    ~QZORFeatureInfoBandItem() override;

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::RASTER_BAND; }
    QVariant data(int row, int column, int role) override;
    // Column 0 carries a colour for the single-channel grey, red, green and blue bands.
    QVariant data(int column, int role) override;
    QString name() const override;
    QZORFeatureInfoAbstractItem *child(int row) override;
    int indexOfChild(QZORFeatureInfoAbstractItem *node) override;

    // The node of palette index (0-based), made on first call; null past the palettes.
    QZORFeatureInfoPaletteItem *paletteItem(int index);

private:
    const IZORBand *band_;
    const IZORBandProperties *properties_;
    QHash<int, QZORFeatureInfoPaletteItem *> paletteItems_;
};

// The entries of one palette, key beside value, with a swatch for colour values.
class QZOREXT_EXPORT QZORFeatureInfoPaletteItem : public QZORFeatureInfoAbstractItemWithDummyChild
{
    Q_OBJECT

public:
    QZORFeatureInfoPaletteItem(const IZORPalette *palette, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::RASTER_BAND_PALETTE; }
    QVariant data(int row, int column, int role) override;
    QVariant data(int column, int role) override;
    QString name() const override;
    QString skippedRangePrefix() const override;

    // The label of this palette's row in its band: own label, index, key and value types.
    QString bandRowText(int index);
    // The colour of entry `row`, invalid for a value tile that is no colour or lacks the entry.
    QColor entryColor(int row) const;

private:
    QVariant entryText(const IZORTile *tile, int row) const;

    const IZORPalette *palette_;
    const IZORTile *keys_;
    const IZORTile *values_;
};

// The ground control points of a raster, one row each (row, column, x, y, z).
class QZOREXT_EXPORT QZORFeatureInfoRasterGCPsItem : public QZORFeatureInfoAbstractItemWithDummyChild
{
    Q_OBJECT

public:
    QZORFeatureInfoRasterGCPsItem(const IZORRasterProperties *properties, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::RASTER_GCP; }
    QVariant data(int row, int column, int role) override;
    QVariant data(int column, int role) override;
    QString name() const override;

    QString pointText(int index, bool withIndex, bool withLineEnd) const;
    // The first and last `limit` points around "..." when there are more than 3 * limit; empty
    // without points.
    QString summary(int limit);
    // Empty for an index past the points.
    QString pointToolTip(int index) const;

private:
    const IZORRasterProperties *properties_;
};
