#pragma once

#include "featureinfo/items/qzorfeatureinfogeometryitem.h"
#include "qzorext_export.h"

#include <QStringList>

#include <functional>

class IZORArc;
class IZORClothoid;
class IZORCurve;
class IZOROrientedArc;
class IZORPath;
class IZORPoint;
class QZORFeatureInfoTransformationMatrixItem;

// The base of the curve nodes: the row every curve has, whether it is closed.
class QZOREXT_EXPORT QZORFeatureInfoCurveItem : public QZORFeatureInfoGeometryItem
{
    Q_OBJECT

public:
    QZORFeatureInfoCurveItem(const IZORCurve *curve, bool ownsGeometry, QObject *parent);

    using QZORFeatureInfoGeometryItem::data;
    QVariant data(int row, int column, int role) override;

private:
    QString closedText_;
};

// A line: its vertices under a coordinates node, summarised in its own row.
class QZOREXT_EXPORT QZORFeatureInfoLineItem : public QZORFeatureInfoCurveItem
{
    Q_OBJECT

public:
    QZORFeatureInfoLineItem(const IZORLine *line, bool ownsGeometry, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::LINE; }
    QVariant data(int row, int column, int role) override;
    QVariant data(int column, int role) override;
    QString name() const override { return QStringLiteral("IZORLine"); }
    QString className() const override { return name(); }
    QZORFeatureInfoAbstractItem *child(int row) override;

    // Made on first call with this node's instance matrix; does not own the line.
    QZORFeatureInfoCoordinatesItem *coordinatesItem();

private:
    const IZORLine *line_;
    QZORFeatureInfoCoordinatesItem *coordinates_ = nullptr;
};

// The measure texts of the point rows of arcs, oriented arcs and clothoids.
class QZOREXT_EXPORT QZORFeatureInfoCurveMeasures
{
public:
    void readNames(const IZORGeometry *geometry);
    bool isEmpty() const { return names_.isEmpty(); }
    // " <v1, v2>" on one line, or "\n\nMeasures:" and a "name = value" line per measure; empty
    // without measure names. value(name) gives the value of a name, NaN when there is none.
    QString text(bool multiLine, const std::function<double(const QByteArray &)> &value) const;

private:
    QStringList names_;
};

// An arc with its definition: radii, direction, the points and angles of its kind of definition.
// The points are the node's own, made by the session's tools.
class QZOREXT_EXPORT QZORFeatureInfoArcItem : public QZORFeatureInfoCurveItem
{
    Q_OBJECT

public:
    QZORFeatureInfoArcItem(const IZORArc *arc, bool ownsGeometry, QObject *parent);
    ~QZORFeatureInfoArcItem() override;

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::ARC; }
    QVariant data(int row, int column, int role) override;
    QVariant data(int column, int role) override;
    QString name() const override { return QStringLiteral("IZORArc"); }
    QString className() const override { return name(); }

    // The measures at the point of a point row (13, 14, 15 or 11).
    QString pointMeasuresText(FeatureInfoItemType::ItemType kind, bool multiLine) const;

private:
    const IZORPoint *pointOf(FeatureInfoItemType::ItemType kind) const;
    QString pointText(FeatureInfoItemType::ItemType kind, bool withMeasures) const;

    const IZORArc *arc_;
    QZORFeatureInfoCurveMeasures measures_;
    IZORPoint *startPoint_ = nullptr;
    IZORPoint *endPoint_ = nullptr;
    IZORPoint *thirdPoint_ = nullptr;
    double rotation_ = 0;
    double startAngle_ = 0;
    double sweepAngle_ = 0;
    double bulge_ = 0;
};

// An arc placed in space: its end coordinates, its matrix and its internal arc, which shows the
// arc transformed by that matrix.
class QZOREXT_EXPORT QZORFeatureInfoOrientedArcItem : public QZORFeatureInfoCurveItem
{
    Q_OBJECT

public:
    QZORFeatureInfoOrientedArcItem(const IZOROrientedArc *arc, bool ownsGeometry, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::ORIENTED_ARC; }
    QVariant data(int row, int column, int role) override;
    QString name() const override { return QStringLiteral("IZOROrientedArc"); }
    QString className() const override { return name(); }
    QZORFeatureInfoAbstractItem *child(int row) override;

    QZORFeatureInfoTransformationMatrixItem *transformationMatrixItem();
    QString pointMeasuresText(FeatureInfoItemType::ItemType kind, bool multiLine) const;

protected:
    QString iconName() const override { return QStringLiteral("IZORArc"); }

private:
    QString coordinateText(const double *coordinate, FeatureInfoItemType::ItemType kind) const;

    const IZOROrientedArc *arc_;
    QZORFeatureInfoAbstractItem *internalArc_ = nullptr;
    double start_[3];
    double end_[3];
    QZORFeatureInfoCurveMeasures measures_;
    int internalArcRow_ = -1;
    QZORFeatureInfoTransformationMatrixItem *matrix_ = nullptr;
};

// A clothoid with its start, its curvatures and length, and its matrix when it has one.
class QZOREXT_EXPORT QZORFeatureInfoClothoidItem : public QZORFeatureInfoCurveItem
{
    Q_OBJECT

public:
    QZORFeatureInfoClothoidItem(const IZORClothoid *clothoid, bool ownsGeometry, QObject *parent);
    ~QZORFeatureInfoClothoidItem() override;

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::CLOTHOID; }
    QVariant data(int row, int column, int role) override;
    QString name() const override { return QStringLiteral("IZORClothoid"); }
    QString className() const override { return name(); }

    QZORFeatureInfoTransformationMatrixItem *transformationMatrixItem();
    QString pointMeasuresText(FeatureInfoItemType::ItemType kind, bool multiLine) const;

protected:
    QString iconName() const override { return QStringLiteral("IZORArc"); }

private:
    // Whether the matrix makes the start coordinate's z matter.
    bool showsZ() const;
    QString cellText(int row, int column);

    const IZORClothoid *clothoid_;
    IZORPoint *startPoint_ = nullptr;
    IZORPoint *endPoint_ = nullptr;
    QZORFeatureInfoTransformationMatrixItem *matrix_ = nullptr;
    double start_[3];
    double endElevation_ = 0;
    double startDirection_ = 0;
    double startCurvature_ = 0;
    double endCurvature_ = 0;
    double length_ = 0;
    QZORFeatureInfoCurveMeasures measures_;
};

// A path: one paged row per segment, each segment's node built when first shown.
class QZOREXT_EXPORT QZORFeatureInfoPathItem : public QZORFeatureInfoCurveItem
{
    Q_OBJECT

public:
    QZORFeatureInfoPathItem(const IZORPath *path, bool ownsGeometry, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::PATH; }
    QVariant data(int row, int column, int role) override;
    QVariant data(int column, int role) override;
    QString name() const override { return QStringLiteral("IZORPath"); }
    QString className() const override { return name(); }
    QZORFeatureInfoAbstractItem *child(int row) override;
    int indexOfChild(QZORFeatureInfoAbstractItem *node) override;
    QString skippedRangePrefix() const override { return tr("Segments"); }

    // The node of a segment row; null when it cannot be built (tried again on the next call).
    QZORFeatureInfoAbstractItem *segmentItem(int row);

private:
    const IZORPath *path_;
};
