/*
 * Gives an aggregate its second form, an instance that names a definition by id instead of holding
 * parts, and gives a reference its id and placement. Both kinds are stored through io and show
 * their coordinates through eachCoord; the aggregate runs the part handling of CollectionGeom
 * first. An aggregate with a non-zero definition must have three origin values and no parts, which
 * io enforces on reading.
 */
#include <zor/geometry/zoraggregates.h>

namespace zor {

GeometryReferenceImpl::GeometryReferenceImpl(quint32 id, const double m[12]) : id_(qint32(id)), placement_(m)
{
    threeD = true;
}

ZOR_Boolean AggregateImpl::getLocalOrigin(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const
{
    if (definition_ == 0 || origin_.size() != 3)
        return ZOR_FALSE;
    x = origin_[0];
    y = origin_[1];
    z = origin_[2];
    return ZOR_TRUE;
}

void AggregateImpl::setGeometryInstance(ZOR_UInt32 definitionId, ZOR_Real64 x, ZOR_Real64 y, ZOR_Real64 z,
                                        const ZOR_Real64 matrix[16])
{
    // The parts go because an instance may not have both: io marks such a geometry as failed when
    // reading it back.
    parts_.clear();
    definition_ = qint32(definitionId);
    origin_ = {x, y, z};
    instance_.set(matrix);
    threeD = true;
}

void AggregateImpl::io(GeometryIO &io)
{
    CollectionGeom::io(io);
    io.integer("definition", definition_);
    io.reals("localOrigin", origin_);
    instance_.io(io, "hasInstanceMatrix", "instanceMatrix");
    io.integer("multiple", multiple_);
    ioTransformation(io);
    if (io.reading() && definition_ != 0 && (origin_.size() != 3 || !parts_.empty()))
        io.failed = true;
}

void AggregateImpl::eachCoord(const CoordFn &fn)
{
    CollectionGeom::eachCoord(fn);
    if (origin_.size() == 3)
        fn(origin_[0], origin_[1], origin_[2]);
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
