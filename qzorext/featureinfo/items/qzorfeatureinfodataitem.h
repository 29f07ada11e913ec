#pragma once

#include "featureinfo/items/qzorfeatureinfoabstractitem.h"
#include "qzorext_export.h"

#include <QFutureWatcher>
#include <QHash>
#include <QStringList>
#include <zor/zortypes.h>

class IZORFeature;

// One fixed row about the whole feature ("Feature Type", "Coordinate System" ...): its cells are
// set once when the row is built.
class QZOREXT_EXPORT QZORFeatureInfoDataItem : public QZORFeatureInfoAbstractItemWithDummyChild
{
    Q_OBJECT

public:
    explicit QZORFeatureInfoDataItem(QObject *parent = nullptr);

    void setCell(int column, int role, const QVariant &value);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::DATA; }
    using QZORFeatureInfoAbstractItemWithDummyChild::data;
    QVariant data(int column, int role) override;
    QString name() const override;

private:
    QHash<int, QHash<int, QVariant>> cells_;
};

// The feature's attributes, one plain row each, sorted by name, paged by the model like other long
// lists. The names are sorted on Qt's global thread pool; until then the node is not loaded and
// its rows read "Loading...". Values are plain text in every role. The feature is not owned and must outlive the node.
class QZOREXT_EXPORT QZORFeatureInfoAttributesItem : public QZORFeatureInfoAbstractItemWithDummyChild
{
    Q_OBJECT

public:
    QZORFeatureInfoAttributesItem(const IZORFeature *feature, QZORFeatureInfoAbstractItem *parent);
    ~QZORFeatureInfoAttributesItem() override;

    static QString attributeValueAsString(const IZORFeature *feature, const char *name, ZOR_AttributeType type);
    // Empty for the two string types: they are named by stringTypeName().
    static QString typeName(int type);
    static QString stringTypeName(const QString &encoding);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::ATTRIBUTES; }
    QVariant data(int row, int column, int role) override;
    QVariant data(int column, int role) override;
    QString name() const override;
    bool isDataLoaded() const override { return !loading_; }
    QString skippedRangePrefix() const override { return name(); }

private:
    const IZORFeature *feature_;
    QStringList sortedNames_;
    bool loading_ = true;
    QFutureWatcher<QStringList> watcher_;
};
