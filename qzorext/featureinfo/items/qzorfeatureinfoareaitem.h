#pragma once

#include "featureinfo/items/qzorfeatureinfogeometryitem.h"
#include "qzorext_export.h"

class IZORArea;
class IZORDonut;
class IZOREllipse;
class IZORPolygon;
class IZORSimpleArea;

// The base of the area nodes: whether the boundary is linear, convexity and orientation.
class QZOREXT_EXPORT QZORFeatureInfoAreaItem : public QZORFeatureInfoGeometryItem
{
    Q_OBJECT

public:
    QZORFeatureInfoAreaItem(const IZORArea *area, bool ownsGeometry, QObject *parent);

    using QZORFeatureInfoGeometryItem::data;
    QVariant data(int row, int column, int role) override;

protected:
    QString iconName() const override { return QStringLiteral("IZORArea"); }

private:
    const IZORArea *area_;
};

// An area bounded by one curve, whose node the boundary row opens.
class QZOREXT_EXPORT QZORFeatureInfoSimpleAreaItem : public QZORFeatureInfoAreaItem
{
    Q_OBJECT

public:
    QZORFeatureInfoSimpleAreaItem(const IZORSimpleArea *area, bool ownsGeometry, QObject *parent);

    using QZORFeatureInfoAreaItem::data;
    QVariant data(int row, int column, int role) override;
    QZORFeatureInfoAbstractItem *child(int row) override;

    // The boundary's engine geometry, borrowed.
    virtual const IZORGeometry *boundaryGeometry() const;
    // The node of a copy of the boundary, with this node's instance matrix; null when it cannot be
    // built (tried again on the next call).
    QZORFeatureInfoAbstractItem *boundaryItem();

protected:
    QString iconName() const override { return className(); }

private:
    const IZORSimpleArea *simpleArea_;
    QZORFeatureInfoAbstractItem *boundary_ = nullptr;
};

class QZOREXT_EXPORT QZORFeatureInfoPolygonItem : public QZORFeatureInfoSimpleAreaItem
{
    Q_OBJECT

public:
    QZORFeatureInfoPolygonItem(const IZORPolygon *polygon, bool ownsGeometry, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::POLYGON; }
    QString name() const override { return QStringLiteral("IZORPolygon"); }
    QString className() const override { return name(); }
};

// An ellipse, bounded by the outline the ellipse itself gives.
class QZOREXT_EXPORT QZORFeatureInfoEllipseItem : public QZORFeatureInfoSimpleAreaItem
{
    Q_OBJECT

public:
    QZORFeatureInfoEllipseItem(const IZOREllipse *ellipse, bool ownsGeometry, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::ELLIPSE; }
    QString name() const override { return QStringLiteral("IZOREllipse"); }
    QString className() const override { return name(); }
    const IZORGeometry *boundaryGeometry() const override;

private:
    const IZOREllipse *ellipse_;
};

// A donut: its outer boundary and a paged row per inner boundary, each opening the node of a copy
// of that boundary.
class QZOREXT_EXPORT QZORFeatureInfoDonutItem : public QZORFeatureInfoAreaItem
{
    Q_OBJECT

public:
    QZORFeatureInfoDonutItem(const IZORDonut *donut, bool ownsGeometry, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::DONUT; }
    QVariant data(int row, int column, int role) override;
    QVariant data(int column, int role) override;
    QString name() const override { return QStringLiteral("IZORDonut"); }
    QString className() const override { return name(); }
    QZORFeatureInfoAbstractItem *child(int row) override;
    int indexOfChild(QZORFeatureInfoAbstractItem *node) override;

    // Null when the donut has none or its node cannot be built (tried again on the next call).
    QZORFeatureInfoAbstractItem *outerBoundaryItem();
    QZORFeatureInfoAbstractItem *innerBoundaryItem(int index);

protected:
    QString iconName() const override { return className(); }

private:
    const IZORDonut *donut_;
    QZORFeatureInfoAbstractItem *outer_ = nullptr;
};
