#pragma once

#include "featureinfo/items/qzorfeatureinfogeometryitem.h"
#include "qzorext_export.h"

class IZORAggregate;
class IZORMultiArea;
class IZORMultiCurve;
class IZORMultiPoint;
class IZORMultiSolid;
class IZORMultiSurface;
class IZORMultiText;
class QZORFeatureInfoGeometryDefinitionReferenceItem;
class QZORFeatureInfoTransformationMatrixItem;

// The base of the typed multi-geometries: one paged row per part, each part's node built when its
// row is first shown, with this node's instance matrix.
class QZOREXT_EXPORT QZORFeatureInfoMultiPartsGeometryItem : public QZORFeatureInfoGeometryItem
{
    Q_OBJECT

public:
    QZORFeatureInfoMultiPartsGeometryItem(const IZORGeometry *geometry, bool ownsGeometry, QObject *parent);

    virtual int partCount() const = 0;
    // The node of a copy of part index, or null; the caller keeps it.
    virtual QZORFeatureInfoAbstractItem *createPart(int index) = 0;

    QVariant data(int row, int column, int role) override;
    QVariant data(int column, int role) override;
    QZORFeatureInfoAbstractItem *child(int row) override;
    int indexOfChild(QZORFeatureInfoAbstractItem *node) override;
    QString skippedRangePrefix() const override { return tr("Parts"); }

protected:
    // Starts the paged list and records one row of the kind per part; for the constructors of the
    // concrete kinds, whose part count is known only then.
    void addPartRows(FeatureInfoItemType::ItemType kind);

private:
    QZORFeatureInfoAbstractItem *partItem(int row);
};

class QZOREXT_EXPORT QZORFeatureInfoMultiPointItem : public QZORFeatureInfoMultiPartsGeometryItem
{
    Q_OBJECT

public:
    QZORFeatureInfoMultiPointItem(const IZORMultiPoint *geometry, bool ownsGeometry, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::MULTI_POINT; }
    QString name() const override { return QStringLiteral("IZORMultiPoint"); }
    QString className() const override { return name(); }
    int partCount() const override;
    QZORFeatureInfoAbstractItem *createPart(int index) override;

private:
    const IZORMultiPoint *multi_;
};

class QZOREXT_EXPORT QZORFeatureInfoMultiCurveItem : public QZORFeatureInfoMultiPartsGeometryItem
{
    Q_OBJECT

public:
    QZORFeatureInfoMultiCurveItem(const IZORMultiCurve *geometry, bool ownsGeometry, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::MULTI_CURVE; }
    QString name() const override { return QStringLiteral("IZORMultiCurve"); }
    QString className() const override { return name(); }
    int partCount() const override;
    QZORFeatureInfoAbstractItem *createPart(int index) override;

private:
    const IZORMultiCurve *multi_;
};

class QZOREXT_EXPORT QZORFeatureInfoMultiAreaItem : public QZORFeatureInfoMultiPartsGeometryItem
{
    Q_OBJECT

public:
    QZORFeatureInfoMultiAreaItem(const IZORMultiArea *geometry, bool ownsGeometry, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::MULTI_AREA; }
    QString name() const override { return QStringLiteral("IZORMultiArea"); }
    QString className() const override { return name(); }
    int partCount() const override;
    QZORFeatureInfoAbstractItem *createPart(int index) override;

private:
    const IZORMultiArea *multi_;
};

class QZOREXT_EXPORT QZORFeatureInfoMultiTextItem : public QZORFeatureInfoMultiPartsGeometryItem
{
    Q_OBJECT

public:
    QZORFeatureInfoMultiTextItem(const IZORMultiText *geometry, bool ownsGeometry, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::MULTI_TEXT; }
    QString name() const override { return QStringLiteral("IZORMultiText"); }
    QString className() const override { return name(); }
    int partCount() const override;
    QZORFeatureInfoAbstractItem *createPart(int index) override;

private:
    const IZORMultiText *multi_;
};

class QZOREXT_EXPORT QZORFeatureInfoMultiSurfaceItem : public QZORFeatureInfoMultiPartsGeometryItem
{
    Q_OBJECT

public:
    QZORFeatureInfoMultiSurfaceItem(const IZORMultiSurface *geometry, bool ownsGeometry, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::MULTI_SURFACE; }
    QString name() const override { return QStringLiteral("IZORMultiSurface"); }
    QString className() const override { return name(); }
    int partCount() const override;
    QZORFeatureInfoAbstractItem *createPart(int index) override;

protected:
    ZOR_UInt32 appearanceReference(bool front) const override;

private:
    const IZORMultiSurface *multi_;
};

// Its parts are built with this node's instance matrix given to the visitor, which solid kinds
// need while they are built.
class QZOREXT_EXPORT QZORFeatureInfoMultiSolidItem : public QZORFeatureInfoMultiPartsGeometryItem
{
    Q_OBJECT

public:
    QZORFeatureInfoMultiSolidItem(const IZORMultiSolid *geometry, bool ownsGeometry, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::MULTI_SOLID; }
    QString name() const override { return QStringLiteral("IZORMultiSolid"); }
    QString className() const override { return name(); }
    int partCount() const override;
    QZORFeatureInfoAbstractItem *createPart(int index) override;

protected:
    ZOR_UInt32 appearanceReference(bool front) const override;

private:
    const IZORMultiSolid *multi_;
};

// An aggregate: a paged list of parts of any kind (transformed by its matrix when it has one), or
// a geometry instance that places a definition of the session's library by its local origin and
// instance matrix.
class QZOREXT_EXPORT QZORFeatureInfoAggregateItem : public QZORFeatureInfoGeometryItem
{
    Q_OBJECT

public:
    QZORFeatureInfoAggregateItem(const IZORAggregate *aggregate, bool ownsGeometry, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::AGGREGATE; }
    QVariant data(int row, int column, int role) override;
    QVariant data(int column, int role) override;
    QString name() const override { return QStringLiteral("IZORAggregate"); }
    QString className() const override { return name(); }
    QZORFeatureInfoAbstractItem *child(int row) override;
    int indexOfChild(QZORFeatureInfoAbstractItem *node) override;
    QString skippedRangePrefix() const override;

    // The instance matrix of an instance, else the transformation matrix; made once.
    QZORFeatureInfoTransformationMatrixItem *transformationMatrixItem();
    // Null while the aggregate names no definition (asked again on the next call).
    QZORFeatureInfoGeometryDefinitionReferenceItem *definitionReferenceItem();
    // The node of part index, or null (tried again on the next call).
    QZORFeatureInfoAbstractItem *partItem(int index);

protected:
    ZOR_UInt32 appearanceReference(bool front) const override;

private:
    const IZORAggregate *aggregate_;
    QZORFeatureInfoTransformationMatrixItem *matrix_ = nullptr;
    QZORFeatureInfoGeometryDefinitionReferenceItem *definition_ = nullptr;
};
