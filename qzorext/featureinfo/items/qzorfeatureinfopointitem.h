#pragma once

#include "featureinfo/items/qzorfeatureinfogeometryitem.h"
#include "qzorext_export.h"

class IZORPoint;
class IZORText;

// A point: its coordinates and measures in its own row, its orientation when it has one.
class QZOREXT_EXPORT QZORFeatureInfoPointItem : public QZORFeatureInfoGeometryItem
{
    Q_OBJECT

public:
    QZORFeatureInfoPointItem(const IZORPoint *point, bool ownsGeometry, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::POINT; }
    QVariant data(int row, int column, int role) override;
    QVariant data(int column, int role) override;
    QString name() const override { return QStringLiteral("IZORPoint"); }
    QString className() const override { return name(); }

private:
    const IZORPoint *point_;
};

// A text: its string, encoding, rotation and size, and its location as a point node of its own.
class QZOREXT_EXPORT QZORFeatureInfoTextItem : public QZORFeatureInfoGeometryItem
{
    Q_OBJECT

public:
    QZORFeatureInfoTextItem(const IZORText *text, bool ownsGeometry, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::TEXT; }
    QVariant data(int row, int column, int role) override;
    QVariant data(int column, int role) override;
    QString name() const override { return QStringLiteral("IZORText"); }
    QString className() const override { return name(); }
    QZORFeatureInfoAbstractItem *child(int row) override;

    // The node of the text's own location point (made once, with this node's instance matrix;
    // it does not own the point); null when the text has no location.
    QZORFeatureInfoAbstractItem *locationItem();
    // The engine's name of the text's encoding; " (name)" when asked for parentheses.
    QString encodingName(bool parentheses) const;

private:
    QString string() const;

    const IZORText *text_;
    QZORFeatureInfoAbstractItem *location_ = nullptr;
};
