#include <zor/geometry/zoraggregates.h>

#include <zor/geometry/zorgeometryhelpers_p.h>

#include <algorithm>

namespace zor {

GeometryReferenceImpl::GeometryReferenceImpl(quint32 id, const double m[12]) : id_(qint32(id))
{
    if (m)
        std::copy(m, m + 12, m_);
    else
        identity12(m_);
    threeD = true;
}

void GeometryReferenceImpl::getTransformation(ZOR_Real64 matrix[16]) const
{
    to16(m_, matrix);
}

void GeometryReferenceImpl::io(GeometryIO &io)
{
    io.integer("reference", id_);
    QVector<double> m(m_, m_ + 12);
    io.reals("transformation", m);
    if (io.reading()) {
        if (m.size() != 12) {
            io.failed = true;
            return;
        }
        std::copy(m.begin(), m.end(), m_);
    }
}

void GeometryReferenceImpl::eachCoord(const CoordFn &fn)
{
    fn(m_[3], m_[7], m_[11]);
}

} // namespace zor
