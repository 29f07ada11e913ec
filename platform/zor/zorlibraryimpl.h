#pragma once

#include <zor/geometry/izorappearance.h>
#include <zor/izorlibrary.h>
#include <zor/geometry/izortexture.h>
#include <zor/zor_export.h>

#include <QByteArray>
#include <QHash>
#include <QMutex>

#include <memory>

class ZOR_EXPORT ZORAppearanceImpl : public IZORAppearance
{
public:
    void getName(IZORString &n) const override { n.set(name.constData(), ZOR_UInt32(name.size())); }
    void getDiffuseColor(ZOR_Real64 &r, ZOR_Real64 &g, ZOR_Real64 &b) const override;
    ZOR_Real64 getAlpha() const override { return alpha; }
    ZOR_UInt32 getTextureReference() const override { return texture; }

    QByteArray name;
    double diffuse[3] = {0.5, 0.5, 0.5};
    double alpha = 1.0;
    ZOR_UInt32 texture = 0;
};

class ZOR_EXPORT ZORTextureImpl : public IZORTexture
{
public:
    void getName(IZORString &n) const override { n.set(name.constData(), ZOR_UInt32(name.size())); }
    ZOR_UInt32 getRasterReference() const override { return raster; }
    ZOR_Boolean getRepeat() const override { return repeat ? ZOR_TRUE : ZOR_FALSE; }

    QByteArray name;
    ZOR_UInt32 raster = 0;
    bool repeat = false;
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
    mutable QMutex mutex_;
    ZOR_UInt32 next_ = 1;
    QHash<ZOR_UInt32, std::shared_ptr<IZORGeometry>> geometries_;
    QHash<ZOR_UInt32, std::shared_ptr<IZORAppearance>> appearances_;
    QHash<ZOR_UInt32, std::shared_ptr<IZORTexture>> textures_;
    QHash<ZOR_UInt32, std::shared_ptr<IZORGeometry>> rasters_;
};
