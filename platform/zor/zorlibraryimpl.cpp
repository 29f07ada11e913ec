/*
 * Answers the optional properties of appearances and textures, and keeps shared geometries,
 * appearances, textures and rasters under numeric ids. A getter returns ZOR_FALSE for a property
 * that was not given, mostly through the helpers give and giveColor. The library's add methods
 * take ownership and hand out an id; its get methods look the id up and return a new copy, or null
 * for an unknown id. All four tables share one mutex and one id counter.
 */
#include <zor/zorlibraryimpl.h>

#include <zor/geometry/izorraster.h>
#include <zor/geometry/zorgeometrycore.h>

namespace {

// Writes out only when there is a value, so a caller's default survives a ZOR_FALSE answer.
template <class T, class Out>
ZOR_Boolean give(const std::optional<T> &value, Out &out)
{
    if (!value)
        return ZOR_FALSE;
    out = *value;
    return ZOR_TRUE;
}

ZOR_Boolean giveColor(const std::optional<std::array<double, 3>> &value, ZOR_Real64 &r, ZOR_Real64 &g, ZOR_Real64 &b)
{
    if (!value)
        return ZOR_FALSE;
    r = (*value)[0];
    g = (*value)[1];
    b = (*value)[2];
    return ZOR_TRUE;
}

} // namespace

ZOR_Boolean ZORAppearanceImpl::getName(IZORString &out, const char *encoding) const
{
    if (name.isEmpty())
        return ZOR_FALSE;
    return zor::convertName(name, QByteArray(), encoding, out);
}

void ZORAppearanceImpl::getDescription(IZORString &text) const
{
    text.set(description.constData(), ZOR_UInt32(description.size()));
}

ZOR_Boolean ZORAppearanceImpl::getAlpha(ZOR_Real64 &value) const
{
    return give(alpha, value);
}

ZOR_Boolean ZORAppearanceImpl::getColor(ZOR_Int32 kind, ZOR_Real64 &red, ZOR_Real64 &green, ZOR_Real64 &blue) const
{
    // The range test comes before the array access, so a kind outside 0 to 3 reads as a colour
    // that is not set.
    return kind >= 0 && kind < 4 ? giveColor(colors[kind], red, green, blue) : ZOR_FALSE;
}

ZOR_Boolean ZORAppearanceImpl::getShininess(ZOR_Real64 &value) const
{
    return give(shininess, value);
}

ZOR_Boolean ZORAppearanceImpl::getTextureReference(ZOR_UInt32 &id) const
{
    return give(texture, id);
}

ZOR_Boolean ZORAppearanceImpl::getMapperReference(ZOR_Int32 kind, ZOR_UInt32 &id) const
{
    return kind >= 0 && kind < kMapperKinds ? give(mappers[kind], id) : ZOR_FALSE;
}

ZOR_Boolean ZORTextureImpl::getRasterReference(ZOR_UInt32 &id) const
{
    return give(raster, id);
}

ZOR_Boolean ZORTextureImpl::getBorderColor(ZOR_Real64 &red, ZOR_Real64 &green, ZOR_Real64 &blue) const
{
    return giveColor(borderColor, red, green, blue);
}

ZOR_Boolean ZORTextureImpl::getRotation(ZOR_Real64 &degrees) const
{
    return give(rotation, degrees);
}

ZOR_Boolean ZORTextureImpl::getWrap(ZOR_Int32 &value) const
{
    return give(wrap, value);
}

void ZORTextureImpl::getTransformation(ZOR_Real64 matrix[9]) const
{
    // Without a stored matrix this gives the identity: i % 4 is 0 at 0, 4 and 8, the diagonal of a
    // 3 by 3 matrix. Callers that must tell the two cases apart ask hasTransformation.
    for (int i = 0; i < 9; ++i)
        matrix[i] = transformation ? (*transformation)[i] : (i % 4 == 0 ? 1.0 : 0.0);
}

ZOR_Boolean ZORTextureImpl::pair(const std::optional<std::array<double, 2>> &value, ZOR_Real64 &u, ZOR_Real64 &v)
{
    if (!value)
        return ZOR_FALSE;
    u = (*value)[0];
    v = (*value)[1];
    return ZOR_TRUE;
}

ZORLibraryImpl::ZORLibraryImpl() = default;

ZORLibraryImpl::~ZORLibraryImpl() = default;

IZORGeometry *ZORLibraryImpl::getGeometryDefinition(ZOR_UInt32 id) const
{
    QMutexLocker lock(&mutex_);
    const auto g = geometries_.value(id);
    // The clone is made while the lock is held and belongs to the caller, so changing or deleting
    // it leaves the stored definition alone.
    return g ? g->clone() : nullptr;
}

IZORAppearance *ZORLibraryImpl::getAppearance(ZOR_UInt32 id) const
{
    QMutexLocker lock(&mutex_);
    // Copying needs the concrete class, since the copy constructor of ZORAppearanceImpl is what
    // carries the property values over.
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
    // Rasters are stored as IZORGeometry, and clone is called through that type, so the copy has
    // to be cast back to the raster interface.
    return r ? dynamic_cast<IZORRaster *>(r->clone()) : nullptr;
}

// The library owns the geometry from here on, so the caller must neither delete it nor add it
// again. A result of 0 means nothing was stored.
ZOR_UInt32 ZORLibraryImpl::addGeometryDefinition(IZORGeometry *geometry)
{
    if (!geometry)
        return 0;
    QMutexLocker lock(&mutex_);
    geometries_.insert(next_, std::shared_ptr<IZORGeometry>(geometry));
    // The counter serves all four tables, so an id is not reused across kinds: a geometry added
    // first gets 1 and an appearance added next gets 2.
    return next_++;
}

ZOR_UInt32 ZORLibraryImpl::addAppearance(IZORAppearance *appearance)
{
    // Other implementations of the interface are refused, because getAppearance could not copy
    // them. The cast also gives null for a null pointer. A refused object stays with the caller.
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
