#pragma once

#include "featureinfo/items/qzorfeatureinfosurfaceitem.h"
#include "qzorext_export.h"

#include <QColor>
#include <QHash>
#include <QVector>

class IZORMesh;
class IZORMeshPartReader;
class QZORFeatureInfoMeshColorPoolItem;
class QZORFeatureInfoMeshNormalPoolItem;
class QZORFeatureInfoMeshPartsItem;
class QZORFeatureInfoMeshTextureCoordinatePoolItem;
class QZORFeatureInfoMeshVertexPoolItem;

// The four pools of one mesh, borrowed by its parts and their index lists.
struct QZORFeatureInfoMeshPools
{
    QZORFeatureInfoMeshVertexPoolItem *vertices = nullptr;
    QZORFeatureInfoMeshColorPoolItem *colors = nullptr;
    QZORFeatureInfoMeshNormalPoolItem *normals = nullptr;
    QZORFeatureInfoMeshTextureCoordinatePoolItem *textureCoordinates = nullptr;
};

// A mesh: its pools (vertices, colours, normals, texture coordinates), its matrix and its parts,
// each node made when the tree first asks for it.
class QZOREXT_EXPORT QZORFeatureInfoMeshItem : public QZORFeatureInfoSurfaceItem
{
    Q_OBJECT

public:
    QZORFeatureInfoMeshItem(const IZORMesh *mesh, bool ownsGeometry, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::MESH; }
    QVariant data(int row, int column, int role) override;
    QString name() const override { return QStringLiteral("IZORMesh"); }
    QString className() const override { return name(); }
    QZORFeatureInfoAbstractItem *child(int row) override;

    // All four pools, made together on first call (also those the mesh shows no row for).
    const QZORFeatureInfoMeshPools &pools();
    QZORFeatureInfoMeshPartsItem *partsItem();
    QZORFeatureInfoTransformationMatrixItem *transformationMatrixItem();

protected:
    QString iconName() const override { return className(); }

private:
    const IZORMesh *mesh_;
    QZORFeatureInfoMeshPools pools_;
    QZORFeatureInfoMeshPartsItem *parts_ = nullptr;
    QZORFeatureInfoTransformationMatrixItem *matrix_ = nullptr;
};

// The parts of a mesh, each node made (with everything it shows read at once) when first asked
// for, through one part reader the node keeps until it goes.
class QZOREXT_EXPORT QZORFeatureInfoMeshPartsItem : public QZORFeatureInfoAbstractItem
{
    Q_OBJECT

public:
    QZORFeatureInfoMeshPartsItem(const IZORMesh *mesh, const QZORFeatureInfoMeshPools &pools, QObject *parent);
    ~QZORFeatureInfoMeshPartsItem() override;

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::MESH_PARTS; }
    QVariant data(int row, int column, int role) override;
    QVariant data(int column, int role) override;
    QString name() const override { return tr("Parts"); }
    QZORFeatureInfoAbstractItem *child(int row) override;
    int indexOfChild(QZORFeatureInfoAbstractItem *node) override;
    QString skippedRangePrefix() const override { return name(); }

private:
    const IZORMesh *mesh_;
    QZORFeatureInfoMeshPools pools_;
    IZORMeshPartReader *reader_ = nullptr;
    QHash<int, QZORFeatureInfoAbstractItem *> byRow_;
    QHash<QZORFeatureInfoAbstractItem *, int> byNode_;
};

// One part of a mesh: its sidedness and the index lists into the pools. The lists belong to the
// node; its index-list nodes borrow them.
class QZOREXT_EXPORT QZORFeatureInfoMeshPartItem : public QZORFeatureInfoAbstractItemWithDummyChild
{
    Q_OBJECT

public:
    QZORFeatureInfoMeshPartItem(const IZORMesh *mesh, const QZORFeatureInfoMeshPools &pools, IZORMeshPartReader *reader,
                                int index, QObject *parent);
    ~QZORFeatureInfoMeshPartItem() override;

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::MESH_PART; }
    QVariant data(int row, int column, int role) override;
    QVariant data(int column, int role) override;
    QString name() const override;
    QZORFeatureInfoAbstractItem *child(int row) override;

private:
    enum List { Vertices, Colors, Normals, FrontTexture, BackTexture, ListCount };

    QString listText(List list) const;
    QString listToolTip(List list) const;
    QZORFeatureInfoAbstractItem *listItem(List list);
    static List listOfRow(FeatureInfoItemType::ItemType kind);

    QZORFeatureInfoMeshPools pools_;
    int index_;
    ZOR_UInt32 vertexCount_ = 0;
    bool frontSided_ = false;
    bool backSided_ = false;
    QVector<ZOR_UInt32> lists_[ListCount];
    bool hasList_[ListCount] = {};
    QZORFeatureInfoAbstractItem *listItems_[ListCount] = {};
    QZORFeatureInfoAbstractItem *frontAppearance_ = nullptr;
    QZORFeatureInfoAbstractItem *backAppearance_ = nullptr;
};

// The base of the vertex and normal pools: positions read all at once on first need, shown in
// local and in transformed coordinates.
class QZOREXT_EXPORT QZORFeatureInfoMeshPositionPoolItem : public QZORFeatureInfoAbstractItemWithDummyChild
{
    Q_OBJECT

public:
    QZORFeatureInfoMeshPositionPoolItem(const IZORMesh *mesh, int count, QObject *parent);

    QVariant data(int row, int column, int role) override;
    QVariant data(int column, int role) override;
    bool contains(ZOR_UInt32 index) const { return index < ZOR_UInt32(rowCount()); }
    QString localText(ZOR_UInt32 index);
    QString transformedText(ZOR_UInt32 index) const;
    // "Local coordinate: <text>", and the transformed one when the mesh has a matrix; each
    // behind prefix.
    QString positionToolTip(ZOR_UInt32 index, const QString &prefix, const QString &gap);

protected:
    virtual void readAll(double *x, double *y, double *z) const = 0;
    virtual bool readTransformed(ZOR_UInt32 index, double &x, double &y, double &z) const = 0;
    // The location value of a row; none by default.
    virtual QVariant location(ZOR_UInt32 index) const;
    const IZORMesh *mesh() const { return mesh_; }

private:
    const IZORMesh *mesh_;
    QVector<double> x_;
    QVector<double> y_;
    QVector<double> z_;
};

class QZOREXT_EXPORT QZORFeatureInfoMeshVertexPoolItem : public QZORFeatureInfoMeshPositionPoolItem
{
    Q_OBJECT

public:
    QZORFeatureInfoMeshVertexPoolItem(const IZORMesh *mesh, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::MESH_VERTEX_POOL; }
    QVariant data(int column, int role) override;
    QString name() const override { return tr("Vertex Pool"); }
    QString skippedRangePrefix() const override { return name(); }
    // The transformed vertex with NaN read as 0 (no instance matrix).
    QVariant location(ZOR_UInt32 index) const override;

protected:
    void readAll(double *x, double *y, double *z) const override;
    bool readTransformed(ZOR_UInt32 index, double &x, double &y, double &z) const override;
};

class QZOREXT_EXPORT QZORFeatureInfoMeshNormalPoolItem : public QZORFeatureInfoMeshPositionPoolItem
{
    Q_OBJECT

public:
    QZORFeatureInfoMeshNormalPoolItem(const IZORMesh *mesh, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::MESH_NORMAL_POOL; }
    QString name() const override { return tr("Vertex Normal Pool"); }
    QString skippedRangePrefix() const override { return name(); }

protected:
    void readAll(double *x, double *y, double *z) const override;
    bool readTransformed(ZOR_UInt32 index, double &x, double &y, double &z) const override;
};

class QZOREXT_EXPORT QZORFeatureInfoMeshColorPoolItem : public QZORFeatureInfoAbstractItemWithDummyChild
{
    Q_OBJECT

public:
    QZORFeatureInfoMeshColorPoolItem(const IZORMesh *mesh, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::MESH_COLOR_POOL; }
    QVariant data(int row, int column, int role) override;
    QVariant data(int column, int role) override;
    QString name() const override { return tr("Vertex Color Pool"); }
    QString skippedRangePrefix() const override { return name(); }

    bool contains(ZOR_UInt32 index) const { return index < ZOR_UInt32(rowCount()); }
    QString colorText(ZOR_UInt32 index) const;
    // The colour of the text when it makes one (components within 0 to 1); invalid otherwise.
    QColor swatch(ZOR_UInt32 index) const;

private:
    const IZORMesh *mesh_;
};

class QZOREXT_EXPORT QZORFeatureInfoMeshTextureCoordinatePoolItem : public QZORFeatureInfoAbstractItemWithDummyChild
{
    Q_OBJECT

public:
    QZORFeatureInfoMeshTextureCoordinatePoolItem(const IZORMesh *mesh, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::MESH_TEXTURE_COORDINATE_POOL; }
    QVariant data(int row, int column, int role) override;
    QVariant data(int column, int role) override;
    QString name() const override { return tr("Texture Coordinate Pool"); }
    QString skippedRangePrefix() const override { return name(); }

    bool contains(ZOR_UInt32 index) const { return index < ZOR_UInt32(rowCount()); }
    QString coordinateText(ZOR_UInt32 index);

private:
    const IZORMesh *mesh_;
    QVector<double> components_[4];
    bool read_ = false;
};

// The base of a part's index lists: one row per corner of the part, each index checked against
// its pool ("<invalid>" past it). The list belongs to the part.
class QZOREXT_EXPORT QZORFeatureInfoMeshPartIndicesItem : public QZORFeatureInfoAbstractItemWithDummyChild
{
    Q_OBJECT

public:
    QZORFeatureInfoMeshPartIndicesItem(const QZORFeatureInfoAbstractItem *pool, const QVector<ZOR_UInt32> *indices,
                                       QObject *parent);

    QVariant data(int row, int column, int role) override;
    // The part's row describes the list.
    QVariant data(int, int) override { return QVariant(); }

protected:
    // The value cell of an index within the pool for the role; null variant for roles it does not answer.
    virtual QVariant cell(ZOR_UInt32 index, int role) = 0;

private:
    const QZORFeatureInfoAbstractItem *pool_;
    const QVector<ZOR_UInt32> *indices_;
};

class QZOREXT_EXPORT QZORFeatureInfoMeshPartVertexIndicesItem : public QZORFeatureInfoMeshPartIndicesItem
{
    Q_OBJECT

public:
    QZORFeatureInfoMeshPartVertexIndicesItem(QZORFeatureInfoMeshVertexPoolItem *pool,
                                             const QVector<ZOR_UInt32> *indices, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::MESH_PART_VERTEX_INDICES; }
    QString name() const override { return tr("Vertex indices"); }

protected:
    QVariant cell(ZOR_UInt32 index, int role) override;

private:
    QZORFeatureInfoMeshVertexPoolItem *pool_;
};

class QZOREXT_EXPORT QZORFeatureInfoMeshPartColorIndicesItem : public QZORFeatureInfoMeshPartIndicesItem
{
    Q_OBJECT

public:
    QZORFeatureInfoMeshPartColorIndicesItem(QZORFeatureInfoMeshColorPoolItem *pool, const QVector<ZOR_UInt32> *indices,
                                            QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::MESH_PART_COLOR_INDICES; }
    QString name() const override { return tr("Color indices"); }

protected:
    QVariant cell(ZOR_UInt32 index, int role) override;

private:
    QZORFeatureInfoMeshColorPoolItem *pool_;
};

class QZOREXT_EXPORT QZORFeatureInfoMeshPartNormalIndicesItem : public QZORFeatureInfoMeshPartIndicesItem
{
    Q_OBJECT

public:
    QZORFeatureInfoMeshPartNormalIndicesItem(QZORFeatureInfoMeshNormalPoolItem *pool,
                                             const QVector<ZOR_UInt32> *indices, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::MESH_PART_NORMAL_INDICES; }
    QString name() const override { return tr("Vertex normal indices"); }

protected:
    QVariant cell(ZOR_UInt32 index, int role) override;

private:
    QZORFeatureInfoMeshNormalPoolItem *pool_;
};

class QZOREXT_EXPORT QZORFeatureInfoMeshPartTextureCoordinateIndicesItem : public QZORFeatureInfoMeshPartIndicesItem
{
    Q_OBJECT

public:
    QZORFeatureInfoMeshPartTextureCoordinateIndicesItem(QZORFeatureInfoMeshTextureCoordinatePoolItem *pool,
                                                        const QVector<ZOR_UInt32> *indices, bool front,
                                                        QObject *parent);

    FeatureInfoItemType::ItemType type() const override;
    QString name() const override;

protected:
    QVariant cell(ZOR_UInt32 index, int role) override;

private:
    QZORFeatureInfoMeshTextureCoordinatePoolItem *pool_;
    bool front_;
};
