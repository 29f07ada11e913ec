#pragma once

#include "featureinfo/items/qzorfeatureinfogeometryitem.h"
#include "qzorext_export.h"

class IZORBox;
class IZORBRepSolid;
class IZORCompositeSolid;
class IZORCSGSolid;
class IZORCSGTreeReader;
class IZORExtrusion;
class IZORPipe;
class IZORSolid;
class QZORFeatureInfoCSGSolidTreeItem;
class QZORFeatureInfoTransformationMatrixItem;

// The base of the solid nodes: the front and back appearance rows every solid may have.
class QZOREXT_EXPORT QZORFeatureInfoSolidItem : public QZORFeatureInfoGeometryItem
{
    Q_OBJECT

public:
    QZORFeatureInfoSolidItem(const IZORSolid *solid, bool ownsGeometry, QObject *parent);

protected:
    ZOR_UInt32 appearanceReference(bool front) const override;

private:
    const IZORSolid *solid_;
};

class QZOREXT_EXPORT QZORFeatureInfoSimpleSolidItem : public QZORFeatureInfoSolidItem
{
    Q_OBJECT

public:
    using QZORFeatureInfoSolidItem::QZORFeatureInfoSolidItem;
};

// An extrusion: its base surface (a node of its own) and its vector.
class QZOREXT_EXPORT QZORFeatureInfoExtrusionItem : public QZORFeatureInfoSimpleSolidItem
{
    Q_OBJECT

public:
    QZORFeatureInfoExtrusionItem(const IZORExtrusion *extrusion, bool ownsGeometry, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::EXTRUSION; }
    QVariant data(int row, int column, int role) override;
    QString name() const override { return QStringLiteral("IZORExtrusion"); }
    QString className() const override { return name(); }
    QZORFeatureInfoAbstractItem *child(int row) override;

    // Null when the base cannot be shown (tried again on the next call).
    QZORFeatureInfoAbstractItem *baseItem();

private:
    const IZORExtrusion *extrusion_;
    QZORFeatureInfoAbstractItem *base_ = nullptr;
};

// A pipe: its radii, its sweep path (carried through the pipe's matrix) and the matrix.
class QZOREXT_EXPORT QZORFeatureInfoPipeItem : public QZORFeatureInfoSimpleSolidItem
{
    Q_OBJECT

public:
    QZORFeatureInfoPipeItem(const IZORPipe *pipe, bool ownsGeometry, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::PIPE; }
    QVariant data(int row, int column, int role) override;
    QString name() const override { return QStringLiteral("IZORPipe"); }
    QString className() const override { return name(); }
    QZORFeatureInfoAbstractItem *child(int row) override;

    QZORFeatureInfoAbstractItem *sweepPathItem();
    QZORFeatureInfoTransformationMatrixItem *transformationMatrixItem();

protected:
    // There is no picture of a pipe: it shows the extrusion's.
    QString iconName() const override { return QStringLiteral("IZORExtrusion"); }

private:
    const IZORPipe *pipe_;
    QZORFeatureInfoAbstractItem *sweepPath_ = nullptr;
    QZORFeatureInfoTransformationMatrixItem *matrix_ = nullptr;
};

// A solid bounded by an outer surface and paged inner surfaces.
class QZOREXT_EXPORT QZORFeatureInfoBRepSolidItem : public QZORFeatureInfoSimpleSolidItem
{
    Q_OBJECT

public:
    QZORFeatureInfoBRepSolidItem(const IZORBRepSolid *solid, bool ownsGeometry, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::BREPSOLID; }
    QVariant data(int row, int column, int role) override;
    QVariant data(int column, int role) override;
    QString name() const override { return QStringLiteral("IZORBRepSolid"); }
    QString className() const override { return name(); }
    QZORFeatureInfoAbstractItem *child(int row) override;
    int indexOfChild(QZORFeatureInfoAbstractItem *node) override;
    QString skippedRangePrefix() const override { return tr("Inner Surfaces"); }

    QZORFeatureInfoAbstractItem *outerSurfaceItem();
    QZORFeatureInfoAbstractItem *innerSurfaceItem(int row);

private:
    const IZORBRepSolid *solid_;
    QZORFeatureInfoAbstractItem *outer_ = nullptr;
};

// A box: its corners (marked through its matrix), its extents and its matrix.
class QZOREXT_EXPORT QZORFeatureInfoBoxItem : public QZORFeatureInfoSimpleSolidItem
{
    Q_OBJECT

public:
    QZORFeatureInfoBoxItem(const IZORBox *box, bool ownsGeometry, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::BOX; }
    QVariant data(int row, int column, int role) override;
    QString name() const override { return QStringLiteral("IZORBox"); }
    QString className() const override { return name(); }
    // The matrix row opens the matrix node; the extents rows are plain rows, one node per row.
    QZORFeatureInfoAbstractItem *child(int row) override;

    QZORFeatureInfoTransformationMatrixItem *transformationMatrixItem();

private:
    const IZORBox *box_;
    QZORFeatureInfoTransformationMatrixItem *matrix_ = nullptr;
};

// Solids joined along their faces: one paged row per part.
class QZOREXT_EXPORT QZORFeatureInfoCompositeSolidItem : public QZORFeatureInfoSolidItem
{
    Q_OBJECT

public:
    QZORFeatureInfoCompositeSolidItem(const IZORCompositeSolid *solid, bool ownsGeometry, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::COMPOSITE_SOLID; }
    QVariant data(int row, int column, int role) override;
    QVariant data(int column, int role) override;
    QString name() const override { return QStringLiteral("IZORCompositeSolid"); }
    QString className() const override { return name(); }
    QZORFeatureInfoAbstractItem *child(int row) override;
    int indexOfChild(QZORFeatureInfoAbstractItem *node) override;
    QString skippedRangePrefix() const override { return tr("Parts"); }

    int partCount() const;
    // The node of a copy of part index, or null; the caller keeps it.
    QZORFeatureInfoAbstractItem *createPart(int index);

private:
    QZORFeatureInfoAbstractItem *partItem(int row);

    const IZORCompositeSolid *composite_;
};

// Two solids combined by a set operation: the operand tree, built at once, under one row.
class QZOREXT_EXPORT QZORFeatureInfoCSGSolidItem : public QZORFeatureInfoSolidItem
{
    Q_OBJECT

public:
    // Nesting deeper than this shows as unknown tree elements below the limit.
    static const int kMaxTreeDepth = 10000;

    // matrix: the visitor's instance matrix (16 doubles) or null.
    QZORFeatureInfoCSGSolidItem(const IZORCSGSolid *solid, bool ownsGeometry, const double *matrix, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::CSGSOLID; }
    QVariant data(int row, int column, int role) override;
    QString name() const override { return QStringLiteral("IZORCSGSolid"); }
    QString className() const override { return name(); }
    QZORFeatureInfoAbstractItem *child(int row) override;

    QZORFeatureInfoTransformationMatrixItem *transformationMatrixItem();
    QZORFeatureInfoCSGSolidTreeItem *treeItem() const { return tree_; }

private:
    const IZORCSGSolid *solid_;
    QZORFeatureInfoTransformationMatrixItem *matrix_ = nullptr;
    QZORFeatureInfoCSGSolidTreeItem *tree_ = nullptr;
};

// One element of a CSG solid's operand tree: a branch with its operator and two operands, or a
// leaf that shows the rows of its solid.
class QZOREXT_EXPORT QZORFeatureInfoCSGSolidTreeItem : public QZORFeatureInfoAbstractItemWithDummyChild
{
    Q_OBJECT

public:
    // Reads the reader's next element; a branch's operands are attached by build().
    QZORFeatureInfoCSGSolidTreeItem(IZORCSGTreeReader *reader, const double *matrix, QObject *parent);

    // The tree of the reader's elements under parent, without recursion; nesting past maxDepth
    // is read past and shows as one unknown element.
    static QZORFeatureInfoCSGSolidTreeItem *build(IZORCSGTreeReader *reader, const double *matrix, QObject *parent,
                                                  int maxDepth);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::CSGSOLID_TREE; }
    QVariant data(int row, int column, int role) override;
    QVariant data(int column, int role) override;
    QString name() const override { return QString(); }
    QZORFeatureInfoAbstractItem *child(int row) override;
    int indexOfChild(QZORFeatureInfoAbstractItem *node) override;

    // 54 branch, 55 left leaf, 56 right leaf, 0 neither.
    int kind() const { return kind_; }
    bool isEmpty() const { return !left_ && !right_ && !solid_; }

private:
    // An element past the depth limit: nothing of it is shown.
    explicit QZORFeatureInfoCSGSolidTreeItem(QObject *parent);

    int kind_ = 0;
    ZOR_Int32 operator_ = 3;
    QZORFeatureInfoCSGSolidTreeItem *left_ = nullptr;
    QZORFeatureInfoCSGSolidTreeItem *right_ = nullptr;
    QZORFeatureInfoAbstractItem *solid_ = nullptr;
};
