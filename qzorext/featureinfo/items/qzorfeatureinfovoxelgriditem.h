#pragma once

#include "featureinfo/items/qzorfeatureinfopointclouditem.h"
#include "qzorext_export.h"

class IZORVoxelGrid;
class IZORVoxelComponentDefinition;

// The node of a voxel grid: the number of voxels, extents, components and matrix. With
// ownsVoxelGrid it releases the grid through the grid's own release operation.
class QZOREXT_EXPORT QZORFeatureInfoVoxelGridItem : public QZORFeatureInfoComponentGeometryItem
{
    Q_OBJECT

public:
    QZORFeatureInfoVoxelGridItem(const IZORVoxelGrid *voxelGrid, bool ownsVoxelGrid, QObject *parent);
    ~QZORFeatureInfoVoxelGridItem() override;

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::VOXEL_GRID; }
    using QZORFeatureInfoComponentGeometryItem::data;
    QVariant data(int column, int role) override;
    QString name() const override;
    QString className() const override { return name(); }

protected:
    // Voxel grids have no picture of their own: they share the point cloud's.
    QString iconName() const override { return QStringLiteral("IZORPointCloud"); }
    QZORFeatureInfoAbstractItem *createComponentsItem() override;
    void fillMatrix(double *matrix) const override;
    bool extentsThreeD() const override { return true; }

private:
    const IZORVoxelGrid *voxelGrid_;
    bool ownsVoxelGrid_;
};

// The voxel components of a grid, one row each: type code, scale and offset, and the known
// range.
class QZOREXT_EXPORT QZORFeatureInfoVoxelGridComponentsItem : public QZORFeatureInfoComponentListItem
{
    Q_OBJECT

public:
    QZORFeatureInfoVoxelGridComponentsItem(const IZORVoxelGrid *voxelGrid, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::VOXEL_GRID_COMPONENTS; }

protected:
    bool readName(int row, IZORString &name) const override;
    QString componentText(int row) const override;
    QString componentToolTip(int row) const override;

private:
    const IZORVoxelComponentDefinition *definition(int row) const;
    // The scaled known bound of the component; a null string when the grid has none or its
    // block has no value.
    QString boundText(int row, bool maximum) const;

    const IZORVoxelGrid *voxelGrid_;
};
