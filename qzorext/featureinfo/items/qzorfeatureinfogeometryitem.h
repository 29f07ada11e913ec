#pragma once

#include "featureinfo/items/qzorfeatureinfoabstractitem.h"
#include "qzorext_export.h"

#include <QStringList>
#include <QVector>

class IZORGeometry;
class IZORLine;
class IZORNull;
class QZORFeatureInfoGeometryTraitsItem;
class QZORFeatureInfoMeasuresItem;

// The base of every geometry node: the name and traits rows any geometry may have, the bold
// label, and the measures row that concrete kinds add. The geometry is not owned here: the
// concrete node that owns it destroys it through the session's geometry tools.
class QZOREXT_EXPORT QZORFeatureInfoGeometryItem : public QZORFeatureInfoAbstractItemWithDummyChild
{
    Q_OBJECT

public:
    QZORFeatureInfoGeometryItem(const IZORGeometry *geometry, QObject *parent);

    QVariant data(int row, int column, int role) override;
    QVariant data(int column, int role) override;
    QZORFeatureInfoAbstractItem *child(int row) override;

    QZORFeatureInfoGeometryTraitsItem *traitsItem();
    QZORFeatureInfoMeasuresItem *measuresItem();
    const IZORGeometry *geometry() const { return geometry_; }

protected:
    // The icon of the engine interface name, for column 0's decoration.
    QVariant interfaceIcon() const;
    // Destroys an owned geometry through the session's tools (skipped without them).
    static void destroyGeometry(const IZORGeometry *geometry);

private:
    const IZORGeometry *geometry_;
    QZORFeatureInfoGeometryTraitsItem *traits_ = nullptr;
    QZORFeatureInfoMeasuresItem *measures_ = nullptr;
};

// The empty geometry.
class QZOREXT_EXPORT QZORFeatureInfoNullItem : public QZORFeatureInfoGeometryItem
{
    Q_OBJECT

public:
    QZORFeatureInfoNullItem(const IZORNull *geometry, bool ownsGeometry, QObject *parent);
    ~QZORFeatureInfoNullItem() override;

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::NULL_GEOMETRY; }
    using QZORFeatureInfoGeometryItem::data;
    QVariant data(int column, int role) override;
    QString name() const override;
    QString className() const override { return name(); }

private:
    const IZORNull *null_;
    bool ownsGeometry_;
};

// A geometry's traits, one row each in sorted order. The engine keeps traits as text.
class QZOREXT_EXPORT QZORFeatureInfoGeometryTraitsItem : public QZORFeatureInfoAbstractItemWithDummyChild
{
    Q_OBJECT

public:
    QZORFeatureInfoGeometryTraitsItem(const IZORGeometry *geometry, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::GEOMETRY_TRAITS; }
    QVariant data(int row, int column, int role) override;
    QVariant data(int column, int role) override;
    QString name() const override;

private:
    // The full text of trait i; "<invalid>" when the engine cannot read it.
    QString valueText(int row) const;

    const IZORGeometry *geometry_;
    QStringList names_;
};

// The measure names of a geometry, in the value of its own row (no rows).
class QZOREXT_EXPORT QZORFeatureInfoMeasuresItem : public QZORFeatureInfoAbstractItemWithDummyChild
{
    Q_OBJECT

public:
    QZORFeatureInfoMeasuresItem(const IZORGeometry *geometry, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::MEASURES; }
    using QZORFeatureInfoAbstractItemWithDummyChild::data;
    QVariant data(int column, int role) override;
    QString name() const override;
    QString skippedRangePrefix() const override { return name(); }

private:
    QString listText(int limit);

    QStringList names_;
};

// The vertices of a line, one row each, read once in one call; long lists are paged by the model.
class QZOREXT_EXPORT QZORFeatureInfoCoordinatesItem : public QZORFeatureInfoAbstractItemWithDummyChild
{
    Q_OBJECT

public:
    QZORFeatureInfoCoordinatesItem(const IZORLine *line, bool ownsGeometry, QObject *parent);
    ~QZORFeatureInfoCoordinatesItem() override;

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::COORDINATES; }
    QVariant data(int row, int column, int role) override;
    QVariant data(int column, int role) override;
    QString name() const override;

    QString coordinateText(int index, bool parentheses) const;
    QString coordinateMeasuresText(int index) const;
    QString coordinateToolTip(int index);
    // The first and last `limit` coordinates around "..." when there are more than 2 * limit.
    QString coordinatesText(int limit, bool parentheses, bool withIndex, const QString &separator) const;

private:
    void appendCoordinateTexts(QStringList &texts, int first, int last, bool parentheses, bool withIndex) const;
    double measureAt(int measure, int index) const;
    void transformed(int index, double &x, double &y, double &z) const;

    const IZORLine *line_;
    QVector<double> x_;
    QVector<double> y_;
    QVector<double> z_;
    QStringList measureNames_;
    bool ownsGeometry_;
};
