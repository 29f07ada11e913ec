#pragma once

#include "featureinfo/items/qzorfeatureinfoabstractitem.h"
#include "qzorext_export.h"

#include <zor/zortypes.h>

class IZORAppearance;
class IZORTexture;
class QZORFeatureInfoTransformationMatrixItem;
class QZORFeatureInfoTextureReferenceItem;

// A front or back appearance reference into the session's shared object library: the
// appearance's colours, shininess, texture and mapped textures. The node owns the appearance it
// looked up (destroyed through the session's geometry tools, after its children); an unknown
// reference gives a node without rows.
class QZOREXT_EXPORT QZORFeatureInfoAppearanceReferenceItem : public QZORFeatureInfoAbstractItemWithDummyChild
{
    Q_OBJECT

public:
    QZORFeatureInfoAppearanceReferenceItem(ZOR_UInt32 id, bool front, QObject *parent);
    ~QZORFeatureInfoAppearanceReferenceItem() override;

    FeatureInfoItemType::ItemType type() const override;
    QVariant data(int row, int column, int role) override;
    QVariant data(int column, int role) override;
    QString name() const override;
    QZORFeatureInfoAbstractItem *child(int row) override;

    // The node of the appearance's texture, made on first call; null without an appearance.
    QZORFeatureInfoTextureReferenceItem *textureReferenceItem();

private:
    ZOR_UInt32 id_;
    IZORAppearance *appearance_ = nullptr;
    bool front_;
    QZORFeatureInfoTextureReferenceItem *texture_ = nullptr;
};

// A texture reference into the library: how the texture is placed and wraps, its matrix and the
// raster it lays on. Owns the texture it looked up, as the appearance node does.
class QZOREXT_EXPORT QZORFeatureInfoTextureReferenceItem : public QZORFeatureInfoAbstractItemWithDummyChild
{
    Q_OBJECT

public:
    QZORFeatureInfoTextureReferenceItem(ZOR_UInt32 id, QObject *parent);
    ~QZORFeatureInfoTextureReferenceItem() override;

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::TEXTURE_REFERENCE; }
    QVariant data(int row, int column, int role) override;
    QVariant data(int column, int role) override;
    QString name() const override;
    QZORFeatureInfoAbstractItem *child(int row) override;

    // Made on first call: dimension 3, the identity filled by the texture.
    QZORFeatureInfoTransformationMatrixItem *transformationMatrixItem();
    // The node of the texture's raster, which it owns; null while the library gives none (asked
    // again on the next call).
    QZORFeatureInfoAbstractItem *rasterItem();

private:
    ZOR_UInt32 id_;
    IZORTexture *texture_ = nullptr;
    QZORFeatureInfoTransformationMatrixItem *matrix_ = nullptr;
    QZORFeatureInfoAbstractItem *raster_ = nullptr;
};
