/*
 * Holds the data behind appearances and textures as plain public members, with an empty optional
 * for a property that was not given, and the library that shares such objects by id. Whoever
 * builds an appearance or texture fills the members directly and passes it to the library; readers
 * then go through the virtual getters on a copy. References between objects are ids, not pointers,
 * so a copied appearance still names the same texture, and the texture the same raster.
 */
#pragma once

#include <zor/geometry/izorappearance.h>
#include <zor/geometry/izortexture.h>
#include <zor/izorlibrary.h>
#include <zor/zor_export.h>

#include <QByteArray>
#include <QHash>
#include <QMutex>

#include <array>
#include <memory>
#include <optional>

// The engine's appearance: the properties it has are those given a value.
class ZOR_EXPORT ZORAppearanceImpl : public IZORAppearance
{
public:
    ZOR_Boolean getName(IZORString &name, const char *encoding) const override;
    void getDescription(IZORString &text) const override;
    ZOR_Boolean getAlpha(ZOR_Real64 &value) const override;
    ZOR_Boolean getColor(ZOR_Int32 kind, ZOR_Real64 &red, ZOR_Real64 &green, ZOR_Real64 &blue) const override;
    ZOR_Boolean getShininess(ZOR_Real64 &value) const override;
    ZOR_Boolean getTextureReference(ZOR_UInt32 &id) const override;
    ZOR_Boolean getMapperReference(ZOR_Int32 kind, ZOR_UInt32 &id) const override;

    // An empty name counts as no name: getName then answers ZOR_FALSE. All the members here are
    // values, so the implicit copy made by the library shares no state that can be changed.
    QByteArray name;
    QByteArray description;
    std::optional<double> alpha;
    // Ambient, diffuse, emissive, specular.
    std::optional<std::array<double, 3>> colors[4];
    std::optional<double> shininess;
    std::optional<ZOR_UInt32> texture;
    // Indexed by mapper kind, from 0 to kMapperKinds - 1; getMapperReference rejects other kinds.
    std::optional<ZOR_UInt32> mappers[kMapperKinds];
};

// Follows the same rule as the appearance for optional properties, but getName has no way to
// report a missing name and hands over whatever is stored.
class ZOR_EXPORT ZORTextureImpl : public IZORTexture
{
public:
    void getName(IZORString &n) const override { n.set(name.constData(), ZOR_UInt32(name.size())); }
    ZOR_Boolean getRasterReference(ZOR_UInt32 &id) const override;
    ZOR_Boolean getBorderColor(ZOR_Real64 &red, ZOR_Real64 &green, ZOR_Real64 &blue) const override;
    ZOR_Boolean getCenter(ZOR_Real64 &u, ZOR_Real64 &v) const override { return pair(center, u, v); }
    ZOR_Boolean getOffset(ZOR_Real64 &u, ZOR_Real64 &v) const override { return pair(offset, u, v); }
    ZOR_Boolean getScaling(ZOR_Real64 &u, ZOR_Real64 &v) const override { return pair(scaling, u, v); }
    ZOR_Boolean getShear(ZOR_Real64 &u, ZOR_Real64 &v) const override { return pair(shear, u, v); }
    ZOR_Boolean getRotation(ZOR_Real64 &degrees) const override;
    ZOR_Boolean getWrap(ZOR_Int32 &value) const override;
    ZOR_Boolean hasTransformation() const override { return transformation ? ZOR_TRUE : ZOR_FALSE; }
    void getTransformation(ZOR_Real64 matrix[9]) const override;

    QByteArray name;
    std::optional<ZOR_UInt32> raster;
    std::optional<std::array<double, 3>> borderColor;
    std::optional<std::array<double, 2>> center, offset, scaling, shear;
    std::optional<double> rotation;
    std::optional<ZOR_Int32> wrap;
    // Kept apart from center, offset, scaling, shear and rotation: no getter derives one from the
    // other, so setting those leaves hasTransformation false.
    std::optional<std::array<double, 9>> transformation;

private:
    // Shared by the two-value getters; u and v stay untouched when the value is absent.
    static ZOR_Boolean pair(const std::optional<std::array<double, 2>> &value, ZOR_Real64 &u, ZOR_Real64 &v);
};

// The session's shared objects; answers copies so callers own what they get.
class ZOR_EXPORT ZORLibraryImpl : public IZORLibrary
{
public:
    ZORLibraryImpl();
    ~ZORLibraryImpl() override;
    IZORGeometry *getGeometryDefinition(ZOR_UInt32 id) const override;
    IZORAppearance *getAppearance(ZOR_UInt32 id) const override;
    IZORTexture *getTexture(ZOR_UInt32 id) const override;
    IZORRaster *getRaster(ZOR_UInt32 id) const override;
    ZOR_UInt32 addGeometryDefinition(IZORGeometry *geometry) override;
    ZOR_UInt32 addAppearance(IZORAppearance *appearance) override;
    ZOR_UInt32 addTexture(IZORTexture *texture) override;
    ZOR_UInt32 addRaster(IZORRaster *raster) override;

private:
    // Mutable because the const getters lock it too. It guards the counter and all four tables.
    mutable QMutex mutex_;
    // Starts at 1 because the add methods return 0 when they refuse an object.
    ZOR_UInt32 next_ = 1;
    QHash<ZOR_UInt32, std::shared_ptr<IZORGeometry>> geometries_;
    QHash<ZOR_UInt32, std::shared_ptr<IZORAppearance>> appearances_;
    QHash<ZOR_UInt32, std::shared_ptr<IZORTexture>> textures_;
    QHash<ZOR_UInt32, std::shared_ptr<IZORGeometry>> rasters_;
};
