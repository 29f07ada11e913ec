#pragma once

#include "featureinfo/items/qzorfeatureinfogeometryitem.h"
#include "qzorext_export.h"

class IZORPointCloud;
class IZORString;
class IZORPointCloudComponentDefinition;
class QZORFeatureInfoTransformationMatrixItem;

// What the point-cloud and voxel-grid nodes share: the extents rows, a row for the components
// node and one for the transformation matrix, each node made on first request and kept.
class QZOREXT_EXPORT QZORFeatureInfoComponentGeometryItem : public QZORFeatureInfoGeometryItem
{
    Q_OBJECT

public:
    QVariant data(int row, int column, int role) override;
    using QZORFeatureInfoGeometryItem::data;
    QZORFeatureInfoAbstractItem *child(int row) override;
    int indexOfChild(QZORFeatureInfoAbstractItem *node) override;

    QZORFeatureInfoAbstractItem *componentsItem();
    QZORFeatureInfoTransformationMatrixItem *transformationMatrixItem();

protected:
    // componentsKind: the row kind of the components row, added when hasComponents.
    QZORFeatureInfoComponentGeometryItem(const IZORGeometry *geometry, bool ownsGeometry,
                                         FeatureInfoItemType::ItemType componentsKind, bool hasComponents,
                                         bool hasMatrix, QObject *parent);

    virtual QZORFeatureInfoAbstractItem *createComponentsItem() = 0;
    // Fills 16 values (the identity is already there).
    virtual void fillMatrix(double *matrix) const = 0;
    // Whether the extents show z.
    virtual bool extentsThreeD() const = 0;

private:
    FeatureInfoItemType::ItemType componentsKind_;
    QZORFeatureInfoAbstractItem *componentsItem_ = nullptr;
    QZORFeatureInfoTransformationMatrixItem *matrixItem_ = nullptr;
};

// What the component lists of point clouds and voxel grids share: their own row (names,
// shortened from four on, with the full summary to inspect) and the rows of the components.
class QZOREXT_EXPORT QZORFeatureInfoComponentListItem : public QZORFeatureInfoAbstractItemWithDummyChild
{
    Q_OBJECT

public:
    QVariant data(int row, int column, int role) override;
    QVariant data(int column, int role) override;
    QString name() const override;

    // The count line, then a line per component ("name = text"); the first and last `limit`
    // around "..." when there are more than 3 * limit.
    QString summary(int limit);

protected:
    QZORFeatureInfoComponentListItem(int count, QObject *parent);

    // Fills the name of the component at row; false when the layout has no definition there.
    virtual bool readName(int row, IZORString &name) const = 0;
    virtual QString componentText(int row) const = 0;
    virtual QString componentToolTip(int row) const = 0;

    QString componentName(int row) const;
    // The scale and offset when they are not neutral and the known bounds when there are any
    // (null strings are none): ", Scale: ..." for the value text, "\nScale = ..." for a tool tip.
    QString numberTexts(bool toolTip, double scale, double offset, const QString &minimum,
                        const QString &maximum) const;
};

// The node of a point cloud: the number of points, extents, components and matrix. With
// ownsPointCloud it destroys the point cloud through the session's geometry tools.
class QZOREXT_EXPORT QZORFeatureInfoPointCloudItem : public QZORFeatureInfoComponentGeometryItem
{
    Q_OBJECT

public:
    QZORFeatureInfoPointCloudItem(const IZORPointCloud *pointCloud, bool ownsPointCloud, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::POINT_CLOUD; }
    using QZORFeatureInfoComponentGeometryItem::data;
    QVariant data(int column, int role) override;
    QString name() const override;
    QString className() const override { return name(); }

protected:
    QZORFeatureInfoAbstractItem *createComponentsItem() override;
    void fillMatrix(double *matrix) const override;
    bool extentsThreeD() const override;

private:
    const IZORPointCloud *pointCloud_;
};

// The components of a point cloud, one row each: type, encoding or scale and offset, and the
// known range.
class QZOREXT_EXPORT QZORFeatureInfoPointCloudComponentsItem : public QZORFeatureInfoComponentListItem
{
    Q_OBJECT

public:
    QZORFeatureInfoPointCloudComponentsItem(const IZORPointCloud *pointCloud, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::POINT_CLOUD_COMPONENTS; }

protected:
    bool readName(int row, IZORString &name) const override;
    QString componentText(int row) const override;
    QString componentToolTip(int row) const override;

private:
    const IZORPointCloudComponentDefinition *definition(int row) const;
    // The scaled known bound of the component; a null string when the point cloud has none.
    QString boundText(int row, bool maximum) const;

    const IZORPointCloud *pointCloud_;
};
