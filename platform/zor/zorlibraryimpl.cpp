#include <zor/zorlibraryimpl.h>

#include <zor/geometry/izorraster.h>

void ZORAppearanceImpl::getDiffuseColor(ZOR_Real64 &r, ZOR_Real64 &g, ZOR_Real64 &b) const
{
    r = diffuse[0];
    g = diffuse[1];
    b = diffuse[2];
}

ZORLibraryImpl::ZORLibraryImpl() = default;

ZORLibraryImpl::~ZORLibraryImpl() = default;

IZORGeometry *ZORLibraryImpl::getGeometryDefinition(ZOR_UInt32 id) const
{
    QMutexLocker lock(&mutex_);
    const auto g = geometries_.value(id);
    return g ? g->clone() : nullptr;
}

IZORAppearance *ZORLibraryImpl::getAppearance(ZOR_UInt32 id) const
{
    QMutexLocker lock(&mutex_);
    const auto a = std::dynamic_pointer_cast<ZORAppearanceImpl>(appearances_.value(id));
    return a ? new ZORAppearanceImpl(*a) : nullptr;
}

IZORTexture *ZORLibraryImpl::getTexture(ZOR_UInt32 id) const
{
    QMutexLocker lock(&mutex_);
    const auto t = std::dynamic_pointer_cast<ZORTextureImpl>(textures_.value(id));
    return t ? new ZORTextureImpl(*t) : nullptr;
}

IZORRaster *ZORLibraryImpl::getRaster(ZOR_UInt32 id) const
{
    QMutexLocker lock(&mutex_);
    const auto r = rasters_.value(id);
    return r ? dynamic_cast<IZORRaster *>(r->clone()) : nullptr;
}

ZOR_UInt32 ZORLibraryImpl::addGeometryDefinition(IZORGeometry *geometry)
{
    if (!geometry)
        return 0;
    QMutexLocker lock(&mutex_);
    geometries_.insert(next_, std::shared_ptr<IZORGeometry>(geometry));
    return next_++;
}

ZOR_UInt32 ZORLibraryImpl::addAppearance(IZORAppearance *appearance)
{
    if (!dynamic_cast<ZORAppearanceImpl *>(appearance))
        return 0;
    QMutexLocker lock(&mutex_);
    appearances_.insert(next_, std::shared_ptr<IZORAppearance>(appearance));
    return next_++;
}

ZOR_UInt32 ZORLibraryImpl::addTexture(IZORTexture *texture)
{
    if (!dynamic_cast<ZORTextureImpl *>(texture))
        return 0;
    QMutexLocker lock(&mutex_);
    textures_.insert(next_, std::shared_ptr<IZORTexture>(texture));
    return next_++;
}

ZOR_UInt32 ZORLibraryImpl::addRaster(IZORRaster *raster)
{
    if (!raster)
        return 0;
    QMutexLocker lock(&mutex_);
    rasters_.insert(next_, std::shared_ptr<IZORGeometry>(raster));
    return next_++;
}
