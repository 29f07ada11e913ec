#pragma once

#include "featureinfo/items/qzorfeatureinfoabstractitem.h"
#include "qzorext_export.h"

#include <QHash>
#include <QStringList>

#include <QVector>
#include <functional>
#include <zor/zortypes.h>

class IZORGeometry;
class IZORLine;
class IZORNull;
class QZORFeatureInfoAppearanceReferenceItem;
class QZORFeatureInfoGeometryTraitsItem;
class QZORFeatureInfoMeasuresItem;

// Child nodes built on demand for numbered rows (parts, segments, boundaries): a node is kept once
// built; a build that gives none is tried again on the next request.
class QZOREXT_EXPORT QZORFeatureInfoChildCache
{
public:
    template <class Build>
    QZORFeatureInfoAbstractItem *get(int row, Build build)
    {
        if (QZORFeatureInfoAbstractItem *node = byRow_.value(row))
            return node;
        QZORFeatureInfoAbstractItem *node = build();
        if (node) {
            byRow_.insert(row, node);
            byNode_.insert(node, row);
        }
        return node;
    }
    // The row a node was built for; -1 for any other node.
    int rowOf(QZORFeatureInfoAbstractItem *node) const { return byNode_.value(node, -1); }

private:
    QHash<int, QZORFeatureInfoAbstractItem *> byRow_;
    QHash<QZORFeatureInfoAbstractItem *, int> byNode_;
};

// The base of every geometry node: the name and traits rows any geometry may have, the bold
// label with the kind's icon, and the measures row that concrete kinds add. With ownsGeometry the
// node destroys its geometry through the session's geometry tools, after its child nodes.
class QZOREXT_EXPORT QZORFeatureInfoGeometryItem : public QZORFeatureInfoAbstractItemWithDummyChild
{
    Q_OBJECT

public:
    QZORFeatureInfoGeometryItem(const IZORGeometry *geometry, bool ownsGeometry, QObject *parent);
    ~QZORFeatureInfoGeometryItem() override;

    QVariant data(int row, int column, int role) override;
    QVariant data(int column, int role) override;
    QZORFeatureInfoAbstractItem *child(int row) override;

    QZORFeatureInfoGeometryTraitsItem *traitsItem();
    QZORFeatureInfoMeasuresItem *measuresItem();
    const IZORGeometry *geometry() const { return geometry_; }

protected:
    // The engine interface name whose picture (":/images/<name>.png") is the icon of the node's
    // own row; className() unless a kind shows another's.
    virtual QString iconName() const;
    // The node with a copy of this node's instance matrix when this node has one.
    QZORFeatureInfoAbstractItem *withInstanceMatrix(QZORFeatureInfoAbstractItem *node) const;

    // The rows from pagingOffset() on that stand for parts (segments, members, boundaries).
    bool isPagedPartRow(int row) const { return row >= pagingOffset() && row < rowCount(); }
    // The node of such a row, built by build(row - pagingOffset()) on first need and kept; null
    // when it cannot be built (tried again on the next call) and for any other row.
    QZORFeatureInfoAbstractItem *pagedPart(int row, const std::function<QZORFeatureInfoAbstractItem *(int)> &build);
    // The row a part node stands in; -1 for any other node.
    int pagedPartRow(QZORFeatureInfoAbstractItem *node) const { return pagedParts_.rowOf(node); }
    // A part row's cells: the part's own row behind the prefix; "<invalid>" without a part.
    QVariant pagedPartData(QZORFeatureInfoAbstractItem *part, int row, int column, int role, const QString &prefix);

    // The appearance reference id of one side the geometry gives now; 0 (none) by default, for
    // kinds without appearances.
    virtual ZOR_UInt32 appearanceReference(bool front) const;
    // Appends the appearance rows (72 front, 73 back) of the sides that have a reference.
    void addAppearanceRows();
    // The node of an appearance reference of one side: one per id and side, kept.
    QZORFeatureInfoAppearanceReferenceItem *appearanceReferenceItem(ZOR_UInt32 id, bool front);
    // Destroys a geometry through the session's tools (skipped without them).
    static void destroyGeometry(const IZORGeometry *geometry);

private:
    const IZORGeometry *geometry_;
    bool ownsGeometry_;
    QZORFeatureInfoChildCache pagedParts_;
    QHash<ZOR_UInt32, QZORFeatureInfoAppearanceReferenceItem *> frontAppearances_;
    QHash<ZOR_UInt32, QZORFeatureInfoAppearanceReferenceItem *> backAppearances_;
    QZORFeatureInfoGeometryTraitsItem *traits_ = nullptr;
    QZORFeatureInfoMeasuresItem *measures_ = nullptr;
};

// The empty geometry.
class QZOREXT_EXPORT QZORFeatureInfoNullItem : public QZORFeatureInfoGeometryItem
{
    Q_OBJECT

public:
    QZORFeatureInfoNullItem(const IZORNull *geometry, bool ownsGeometry, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::NULL_GEOMETRY; }
    QString name() const override;
    QString className() const override { return name(); }
};

// A geometry's traits, one row each in sorted order, with their types.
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
    struct Trait
    {
        QString label;
        QString value;
        int type = 0;
        bool isNull = false;
    };
    // Row i's label (name and type) and full value text ("<null>", "<invalid>" when unreadable).
    Trait trait(int row) const;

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
