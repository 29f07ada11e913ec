/*
 * Implements points, lines and texts, with helpers that turn curves into vertex lists and back. A
 * line keeps its vertices in parallel x, y and z arrays, with NaN as the z of a planar vertex.
 * Measure values sit in the slot that their name has in measureNames, so the name is looked up
 * before each access. The io methods read and write fields in one fixed order, which the plain
 * binary forms also depend on.
 */
#include <zor/geometry/zorgeometryhelpers_p.h>

#include <cstring>

namespace zor {

double strokeLength(const QVector<ZORCoord3D> &pts)
{
    double len = 0;
    for (int i = 1; i < pts.size(); ++i) {
        const double dx = pts[i].x - pts[i - 1].x, dy = pts[i].y - pts[i - 1].y;
        double dz = pts[i].z - pts[i - 1].z;
        // A segment with a missing z at either end is measured in the plane: from (0, 0) to (3, 4)
        // gives 5, and with heights 0 and 12 it gives 13.
        if (std::isnan(dz))
            dz = 0;
        len += std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    return len;
}

IZORLine *lineFromStroke(const QVector<ZORCoord3D> &pts, bool threeD)
{
    auto *line = new LineImpl;
    // Set here because appendPoint does not change it. For a planar line the z of each input point
    // is dropped.
    line->threeD = threeD;
    line->reserve(pts.size());
    for (const ZORCoord3D &c : pts) {
        if (threeD)
            line->appendPoint(c.x, c.y, c.z);
        else
            line->appendPoint(c.x, c.y);
    }
    return line;
}

void strokeOf(const IZORCurve &curve, QVector<ZORCoord3D> &out)
{
    // Cleared first, so a curve without a core gives an empty list and not the previous one.
    out.clear();
    if (const GeometryCore *c = core(&curve))
        extentPoints(*c, out);
}

// ---- point ----

PointImpl::PointImpl(double x, double y, double z, bool three) : x_(x), y_(y), z_(three ? z : kNaN)
{
    // A planar point stores NaN as its z, whatever z was passed in.
    threeD = three;
}

void PointImpl::getXYZ(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const
{
    x = x_;
    y = y_;
    z = z_;
}

// Leaves z and the dimension flag alone, so a 3D point stays 3D.
void PointImpl::setXY(ZOR_Real64 x, ZOR_Real64 y)
{
    x_ = x;
    y_ = y;
}

void PointImpl::setXYZ(ZOR_Real64 x, ZOR_Real64 y, ZOR_Real64 z)
{
    x_ = x;
    y_ = y;
    z_ = z;
    // The flag follows z: passing NaN turns a 3D point into a planar one.
    threeD = !std::isnan(z);
}

ZOR_Boolean PointImpl::getMeasure(const char *n, ZOR_Real64 &value) const
{
    const int i = measureNames.indexOf(QByteArray(n ? n : ""));
    // A name can be known without a value stored for it yet, so both lengths matter. value is
    // untouched on failure, and a null name is looked up as the empty one.
    if (i < 0 || i >= measures_.size())
        return ZOR_FALSE;
    value = measures_[i];
    return ZOR_TRUE;
}

void PointImpl::setMeasure(const char *n, ZOR_Real64 value)
{
    const int i = measureSlot(n);
    // Comes after the slot lookup so that the array covers the returned slot. Slots added on the
    // way start at 0.
    measures_.resize(measureNames.size());
    measures_[i] = value;
}

// The order is the stored layout, and plainPoint and appendPlainPoint copy it: x, y, z, then the
// two lists.
void PointImpl::io(GeometryIO &io)
{
    io.real("x", x_);
    io.real("y", y_);
    io.real("z", z_);
    io.reals("measureValues", measures_);
    // measureNames must be filled before this runs. Missing values are padded with 0 and surplus
    // ones cut.
    if (io.reading() && measures_.size() != measureNames.size())
        measures_.resize(measureNames.size());
    io.reals("orientation", orientation_);
    // Either no orientation or exactly four values; getOrientation relies on this.
    if (io.reading() && !orientation_.isEmpty() && orientation_.size() != 4)
        io.failed = true;
}

ZOR_Status PointImpl::getOrientation(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z, ZOR_Real64 &rotation) const
{
    if (orientation_.size() != 4)
        return ZOR_FAILURE;
    x = orientation_[0];
    y = orientation_[1];
    z = orientation_[2];
    rotation = orientation_[3];
    return ZOR_SUCCESS;
}

void PointImpl::setOrientation(ZOR_Real64 x, ZOR_Real64 y, ZOR_Real64 z, ZOR_Real64 rotation)
{
    orientation_ = {x, y, z, rotation};
}

// ---- line ----

ZOR_Boolean LineImpl::getPointAt(ZOR_UInt32 i, ZOR_Real64 &x, ZOR_Real64 &y) const
{
    if (i >= ZOR_UInt32(x_.size()))
        return ZOR_FALSE;
    x = x_[int(i)];
    y = y_[int(i)];
    return ZOR_TRUE;
}

ZOR_Boolean LineImpl::getPointAt(ZOR_UInt32 i, ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const
{
    if (i >= ZOR_UInt32(x_.size()))
        return ZOR_FALSE;
    x = x_[int(i)];
    y = y_[int(i)];
    z = z_[int(i)];
    return ZOR_TRUE;
}

void LineImpl::appendPoint(ZOR_Real64 x, ZOR_Real64 y)
{
    appendPoint(x, y, kNaN);
}

void LineImpl::appendPoint(ZOR_Real64 x, ZOR_Real64 y, ZOR_Real64 z)
{
    x_.append(x);
    y_.append(y);
    z_.append(z);
    // A measure row that was in step with the vertices stays so; NaN marks the new vertex as
    // having no value.
    for (QVector<double> &m : measures_)
        m.append(kNaN);
}

void LineImpl::assignRaw(const char *x, const char *y, const char *z, int n)
{
    // A store reader refills one line with lines of one size again and again; data() below
    // still detaches arrays shared with a copy.
    if (x_.size() != n || y_.size() != n || z_.size() != n) {
        x_.resize(n);
        y_.resize(n);
        z_.resize(n);
    }
    // The raw form carries no measures, and old rows would belong to the previous vertices.
    measures_.clear();
    std::memcpy(x_.data(), x, size_t(n) * sizeof(double));
    std::memcpy(y_.data(), y, size_t(n) * sizeof(double));
    std::memcpy(z_.data(), z, size_t(n) * sizeof(double));
}

// Keeps the vertex count and the measures, so each source array must hold as many values as the
// line has points.
void LineImpl::setCoordinates(const double *x, const double *y, const double *z)
{
    const size_t bytes = size_t(x_.size()) * sizeof(double);
    std::memcpy(x_.data(), x, bytes);
    std::memcpy(y_.data(), y, bytes);
    std::memcpy(z_.data(), z, bytes);
}

void LineImpl::reserve(int n)
{
    x_.reserve(n);
    y_.reserve(n);
    z_.reserve(n);
}

ZOR_Boolean LineImpl::getMeasureAt(const char *n, ZOR_UInt32 i, ZOR_Real64 &value) const
{
    const int m = measureNames.indexOf(QByteArray(n ? n : ""));
    if (m < 0 || m >= measures_.size() || i >= ZOR_UInt32(measures_[m].size()))
        return ZOR_FALSE;
    value = measures_[m][int(i)];
    return ZOR_TRUE;
}

void LineImpl::setMeasureAt(const char *n, ZOR_UInt32 i, ZOR_Real64 value)
{
    if (i >= ZOR_UInt32(x_.size()))
        return;
    const int m = measureSlot(n);
    // Gives each name a row but sizes just this one to the vertices. The other new rows stay
    // empty, which checkValid permits; unset entries in this row are 0.
    measures_.resize(measureNames.size());
    measures_[m].resize(x_.size());
    if (measures_[m].isEmpty())
        return;
    measures_[m][int(i)] = value;
}

void LineImpl::stroke(QVector<ZORCoord3D> &out) const
{
    out.resize(x_.size());
    for (int i = 0; i < x_.size(); ++i) {
        out[i].x = x_[i];
        out[i].y = y_[i];
        out[i].z = z_[i];
    }
}

void LineImpl::io(GeometryIO &io)
{
    io.reals("x", x_);
    io.reals("y", y_);
    io.reals("z", z_);
    qint32 n = measures_.size();
    io.integer("measureCount", n);
    if (io.reading()) {
        // Checked before the resize, so a damaged count cannot allocate rows. Fewer rows than
        // names is valid: the later names have no values.
        if (n < 0 || n > measureNames.size()) {
            io.failed = true;
            return;
        }
        measures_.resize(n);
    }
    for (QVector<double> &m : measures_)
        io.reals("measureValues", m);
}

void LineImpl::eachCoord(const CoordFn &fn)
{
    for (int i = 0; i < x_.size(); ++i)
        fn(x_[i], y_[i], z_[i]);
}

// Run after reading, since the arrays arrive with separate lengths: three x values with two z
// values are refused.
bool LineImpl::checkValid() const
{
    if (x_.size() != y_.size() || x_.size() != z_.size())
        return false;
    for (const QVector<double> &m : measures_)
        if (m.size() != x_.size() && !m.isEmpty())
            return false;
    return true;
}

TextImpl::TextImpl(const PointImpl &location, const QByteArray &text, const QByteArray &encoding, double height,
                   double rotation)
    : location_(location)
    , text_(text)
    , encoding_(encoding)
    , height_(height)
    , rotation_(rotation)
{
    // A text has no dimension of its own and takes it from its location.
    threeD = location.threeD;
}

void TextImpl::getEncodingName(IZORString &encoding) const
{
    encoding.set(encoding_.constData(), ZOR_UInt32(encoding_.size()));
}

ZOR_Boolean TextImpl::getStringInEncoding(const char *encoding, IZORString &text) const
{
    return convertName(text_, encoding_, encoding, text);
}

void TextImpl::io(GeometryIO &io)
{
    // Passes on the text's threeD, so that flag has to be known before the location is read.
    ioPoint(io, location_, "location", threeD);
    io.text("string", text_);
    io.text("encoding", encoding_);
    io.real("height", height_);
    io.real("rotation", rotation_);
}

} // namespace zor
