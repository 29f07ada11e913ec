#include <zor/geometry/zoraggregates.h>

namespace zor {

GeometryReferenceImpl::GeometryReferenceImpl(quint32 id, const double m[12]) : id_(qint32(id)), placement_(m)
{
    threeD = true;
}

void GeometryReferenceImpl::io(GeometryIO &io)
{
    io.integer("reference", id_);
    placement_.io(io);
}

void GeometryReferenceImpl::eachCoord(const CoordFn &fn)
{
    // The placement's translation is where the referenced geometry lands.
    double *m = placement_.m;
    fn(m[3], m[7], m[11]);
}

} // namespace zor
