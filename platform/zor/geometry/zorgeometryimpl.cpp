#include <zor/geometry/zorgeometryimpl.h>

#include <QTextCodec>

#include <algorithm>
#include <cstring>

namespace zor {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;
// Arcs and ellipses are sampled at this many degrees per vertex for extents and lines.
constexpr double kStrokeStep = 5.0;

void ioPoint(GeometryIO &io, PointImpl &p, const char *key)
{
    double x = p.getX(), y = p.getY(), z = p.getZ();
    const QByteArray k(key);
    io.real((k + "X").constData(), x);
    io.real((k + "Y").constData(), y);
    io.real((k + "Z").constData(), z);
    if (io.reading())
        p.setXYZ(x, y, z);
}

template <class T>
const T *as(const GeomPtr &p)
{
    return geometryAs<T>(p.get());
}

void eachCore(GeomPtr &p, const CoordFn &fn)
{
    if (p)
        core(p.get())->eachCoord(fn);
}

void extentCore(const GeomPtr &p, const CoordFn &fn)
{
    if (p)
        core(p.get())->extentCoords(fn);
}
} // namespace

GeomPtr::GeomPtr(const GeomPtr &other) : std::unique_ptr<IZORGeometry>(other ? other->clone() : nullptr) {}

GeomPtr &GeomPtr::operator=(const GeomPtr &other)
{
    if (this != &other)
        reset(other ? other->clone() : nullptr);
    return *this;
}

GeometryCore::~GeometryCore() = default;

void GeometryCore::extentCoords(const CoordFn &fn) const
{
    const_cast<GeometryCore *>(this)->eachCoord([&](double &x, double &y, double &z) {
        double cx = x, cy = y, cz = z;
        fn(cx, cy, cz);
    });
}

void GeometryCore::eachPart(const std::function<void(IZORGeometry &)> &) {}

void GeometryCore::setDimension(bool three, double z)
{
    threeD = three;
    eachPart([&](IZORGeometry &part) { core(&part)->setDimension(three, z); });
    // Parts set their own positions; a kind without parts sets its own here.
    bool hasParts = false;
    eachPart([&](IZORGeometry &) { hasParts = true; });
    if (!hasParts)
        eachCoord([&](double &, double &, double &cz) { cz = three ? (std::isnan(cz) ? z : cz) : kNaN; });
}

GeometryCore *core(IZORGeometry *g)
{
    return dynamic_cast<GeometryCore *>(g);
}

const GeometryCore *core(const IZORGeometry *g)
{
    return dynamic_cast<const GeometryCore *>(g);
}

void ioCommon(GeometryIO &io, GeometryCore &c)
{
    qint32 three = c.threeD ? 1 : 0;
    io.integer("threeD", three);
    io.text("name", c.name);
    io.text("nameEncoding", c.nameEncoding);
    qint32 front = qint32(c.frontAppearance), back = qint32(c.backAppearance);
    io.integer("front", front);
    io.integer("back", back);
    QVector<QByteArray> traitKeys, traitValues;
    qint32 traitCount = c.traits.size();
    io.integer("traits", traitCount);
    if (io.reading()) {
        c.threeD = three != 0;
        c.frontAppearance = quint32(front);
        c.backAppearance = quint32(back);
        c.traits.clear();
        if (traitCount < 0 || traitCount > 100000) {
            io.failed = true;
            return;
        }
        for (qint32 i = 0; i < traitCount && !io.failed; ++i) {
            QByteArray k, v;
            io.text("traitName", k);
            io.text("traitValue", v);
            c.traits.append(qMakePair(k, v));
        }
    } else {
        for (auto &t : c.traits) {
            io.text("traitName", t.first);
            io.text("traitValue", t.second);
        }
    }
    qint32 measureCount = c.measureNames.size();
    io.integer("measures", measureCount);
    if (io.reading()) {
        c.measureNames.clear();
        if (measureCount < 0 || measureCount > 100000) {
            io.failed = true;
            return;
        }
        for (qint32 i = 0; i < measureCount && !io.failed; ++i) {
            QByteArray m;
            io.text("measureName", m);
            c.measureNames.append(m);
        }
    } else {
        for (QByteArray &m : c.measureNames)
            io.text("measureName", m);
    }
    c.io(io);
}

ZOR_Boolean convertName(const QByteArray &name, const QByteArray &from, const char *to, IZORString &out)
{
    const QByteArray target(to ? to : "");
    if (target.isEmpty() || target.compare(from, Qt::CaseInsensitive) == 0 || (from.isEmpty() && target.toLower() == "utf-8")) {
        out.set(name.constData(), ZOR_UInt32(name.size()));
        return ZOR_TRUE;
    }
    QTextCodec *src = from.isEmpty() ? QTextCodec::codecForName("UTF-8") : QTextCodec::codecForName(from);
    QTextCodec *dst = QTextCodec::codecForName(target);
    if (!src || !dst)
        return ZOR_FALSE;
    const QByteArray converted = dst->fromUnicode(src->toUnicode(name));
    out.set(converted.constData(), ZOR_UInt32(converted.size()));
    return ZOR_TRUE;
}

void identity12(double m[12])
{
    for (int i = 0; i < 12; ++i)
        m[i] = (i == 0 || i == 5 || i == 10) ? 1.0 : 0.0;
}

void transformPoint(const double m[12], double &x, double &y, double &z)
{
    const double zz = std::isnan(z) ? 0.0 : z;
    const double nx = m[0] * x + m[1] * y + m[2] * zz + m[3];
    const double ny = m[4] * x + m[5] * y + m[6] * zz + m[7];
    const double nz = m[8] * x + m[9] * y + m[10] * zz + m[11];
    x = nx;
    y = ny;
    z = std::isnan(z) ? kNaN : nz;
}

static void to16(const double m[12], double out[16])
{
    for (int i = 0; i < 12; ++i)
        out[i] = m[i];
    out[12] = out[13] = out[14] = 0;
    out[15] = 1;
}

double strokeLength(const QVector<ZORCoord3D> &pts)
{
    double len = 0;
    for (int i = 1; i < pts.size(); ++i) {
        const double dx = pts[i].x - pts[i - 1].x, dy = pts[i].y - pts[i - 1].y;
        double dz = pts[i].z - pts[i - 1].z;
        if (std::isnan(dz))
            dz = 0;
        len += std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    return len;
}

IZORLine *lineFromStroke(const QVector<ZORCoord3D> &pts, bool threeD)
{
    auto *line = new LineImpl;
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
    out.clear();
    const GeometryCore *c = core(&curve);
    if (!c)
        return;
    c->extentCoords([&](double &x, double &y, double &z) {
        ZORCoord3D p;
        p.x = x;
        p.y = y;
        p.z = z;
        out.append(p);
    });
}

// ---- point ----

PointImpl::PointImpl(double x, double y, double z, bool three) : x_(x), y_(y), z_(three ? z : kNaN)
{
    threeD = three;
}

void PointImpl::getXYZ(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const
{
    x = x_;
    y = y_;
    z = z_;
}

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
    threeD = !std::isnan(z);
}

ZOR_Boolean PointImpl::getMeasure(const char *n, ZOR_Real64 &value) const
{
    const int i = measureNames.indexOf(QByteArray(n ? n : ""));
    if (i < 0 || i >= measures_.size())
        return ZOR_FALSE;
    value = measures_[i];
    return ZOR_TRUE;
}

void PointImpl::setMeasure(const char *n, ZOR_Real64 value)
{
    const QByteArray key(n ? n : "");
    int i = measureNames.indexOf(key);
    if (i < 0) {
        measureNames.append(key);
        i = measureNames.size() - 1;
    }
    measures_.resize(measureNames.size());
    measures_[i] = value;
}

void PointImpl::io(GeometryIO &io)
{
    io.real("x", x_);
    io.real("y", y_);
    io.real("z", z_);
    io.reals("measureValues", measures_);
    if (io.reading() && measures_.size() != measureNames.size())
        measures_.resize(measureNames.size());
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
    for (QVector<double> &m : measures_)
        m.append(kNaN);
}

void LineImpl::assignRaw(const char *x, const char *y, const char *z, int n)
{
    x_.resize(n);
    y_.resize(n);
    z_.resize(n);
    measures_.clear();
    std::memcpy(x_.data(), x, size_t(n) * sizeof(double));
    std::memcpy(y_.data(), y, size_t(n) * sizeof(double));
    std::memcpy(z_.data(), z, size_t(n) * sizeof(double));
}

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
    const QByteArray key(n ? n : "");
    int m = measureNames.indexOf(key);
    if (m < 0) {
        measureNames.append(key);
        m = measureNames.size() - 1;
    }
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

bool LineImpl::checkValid() const
{
    if (x_.size() != y_.size() || x_.size() != z_.size())
        return false;
    for (const QVector<double> &m : measures_)
        if (m.size() != x_.size() && !m.isEmpty())
            return false;
    return true;
}

// ---- arc ----

void ArcImpl::pointAt(double angle, double &x, double &y, double &z) const
{
    const double a = angle * kDeg, r = rotation_ * kDeg;
    const double ex = r1_ * std::cos(a), ey = r2_ * std::sin(a);
    x = center_.getX() + ex * std::cos(r) - ey * std::sin(r);
    y = center_.getY() + ex * std::sin(r) + ey * std::cos(r);
    z = center_.getZ();
}

bool ArcImpl::defineByCenter(const PointImpl &c, double rotation, double r1, double r2, double start, double sweep)
{
    if (!(r1 >= 0) || !(r2 >= 0) || !std::isfinite(start) || !std::isfinite(sweep) || !std::isfinite(rotation))
        return false;
    kind_ = ByCenterPoint;
    center_ = c;
    threeD = c.threeD;
    rotation_ = rotation;
    r1_ = r1;
    r2_ = r2;
    start_ = start;
    sweep_ = sweep;
    defPoints_.clear();
    return true;
}

bool ArcImpl::defineByCenterWithEnds(const PointImpl &c, double rotation, double r1, double r2, double start,
                                     double sweep, const PointImpl &s, const PointImpl &e)
{
    if (!defineByCenter(c, rotation, r1, r2, start, sweep))
        return false;
    kind_ = ByCenterPointWithEnds;
    threeD = s.threeD || e.threeD;
    defPoints_ = {s.getX(), s.getY(), s.getZ(), e.getX(), e.getY(), e.getZ()};
    return true;
}

bool ArcImpl::defineByBulge(const PointImpl &s, const PointImpl &e, double bulge)
{
    const double dx = e.getX() - s.getX(), dy = e.getY() - s.getY();
    const double chord = std::sqrt(dx * dx + dy * dy);
    if (!(chord > 0) || !std::isfinite(bulge) || bulge == 0)
        return false;
    const double sweep = 4.0 * std::atan(bulge); // radians, signed
    const double radius = chord / (2.0 * std::sin(std::fabs(sweep) / 2.0));
    // The centre lies on the chord's perpendicular bisector, at a signed distance along the
    // chord's left normal of chord / (2 tan(sweep / 2)).
    const double mx = (s.getX() + e.getX()) / 2, my = (s.getY() + e.getY()) / 2;
    const double d = chord / (2.0 * std::tan(sweep / 2.0));
    const double cx = mx - dy / chord * d, cy = my + dx / chord * d;
    const double sz = s.getZ();
    const double start = std::atan2(s.getY() - cy, s.getX() - cx) / kDeg;
    if (!defineByCenter(PointImpl(cx, cy, sz, s.threeD), 0, radius, radius, start, sweep / kDeg))
        return false;
    kind_ = ByBulge;
    threeD = s.threeD || e.threeD;
    defPoints_ = {s.getX(), s.getY(), s.getZ(), e.getX(), e.getY(), e.getZ()};
    bulge_ = bulge;
    return true;
}

bool ArcImpl::defineByThreePoints(const PointImpl &s, const PointImpl &m, const PointImpl &e)
{
    const double ax = s.getX(), ay = s.getY(), bx = m.getX(), by = m.getY(), ex = e.getX(), ey = e.getY();
    const double d = 2 * (ax * (by - ey) + bx * (ey - ay) + ex * (ay - by));
    if (!(std::fabs(d) > 1e-300) || !std::isfinite(d))
        return false;
    const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, e2 = ex * ex + ey * ey;
    const double cx = (a2 * (by - ey) + b2 * (ey - ay) + e2 * (ay - by)) / d;
    const double cy = (a2 * (ex - bx) + b2 * (ax - ex) + e2 * (bx - ax)) / d;
    const double r = std::hypot(ax - cx, ay - cy);
    const double a0 = std::atan2(ay - cy, ax - cx) / kDeg;
    double am = std::atan2(by - cy, bx - cx) / kDeg - a0;
    double a1 = std::atan2(ey - cy, ex - cx) / kDeg - a0;
    // Counter-clockwise when the mid point comes first going that way.
    while (am < 0)
        am += 360;
    while (a1 < 0)
        a1 += 360;
    const double sweep = am < a1 ? a1 : a1 - 360;
    if (!defineByCenter(PointImpl(cx, cy, s.getZ(), s.threeD), 0, r, r, a0, sweep))
        return false;
    kind_ = ByThreePoints;
    threeD = s.threeD || m.threeD || e.threeD;
    defPoints_ = {ax, ay, s.getZ(), bx, by, m.getZ(), ex, ey, e.getZ()};
    return true;
}

ZOR_Boolean ArcImpl::getByCenterPoint(IZORPoint &center, ZOR_Real64 &rotation, ZOR_Real64 &r1, ZOR_Real64 &r2,
                                      ZOR_Real64 &start, ZOR_Real64 &sweep) const
{
    center.setXYZ(center_.getX(), center_.getY(), center_.getZ());
    rotation = rotation_;
    r1 = r1_;
    r2 = r2_;
    start = start_;
    sweep = sweep_;
    return ZOR_TRUE;
}

ZOR_Boolean ArcImpl::getByCenterPointWithEnds(IZORPoint &center, ZOR_Real64 &rotation, ZOR_Real64 &r1,
                                              ZOR_Real64 &r2, ZOR_Real64 &start, ZOR_Real64 &sweep,
                                              IZORPoint &startPoint, IZORPoint &endPoint) const
{
    getByCenterPoint(center, rotation, r1, r2, start, sweep);
    double x, y, z;
    getStartPoint(x, y, z);
    startPoint.setXYZ(x, y, z);
    getEndPoint(x, y, z);
    endPoint.setXYZ(x, y, z);
    if (kind_ == ByCenterPointWithEnds && defPoints_.size() == 6) {
        startPoint.setXYZ(defPoints_[0], defPoints_[1], defPoints_[2]);
        endPoint.setXYZ(defPoints_[3], defPoints_[4], defPoints_[5]);
    }
    return ZOR_TRUE;
}

ZOR_Boolean ArcImpl::getByBulge(IZORPoint &startPoint, IZORPoint &endPoint, ZOR_Real64 &bulge) const
{
    double x, y, z;
    getStartPoint(x, y, z);
    startPoint.setXYZ(x, y, z);
    getEndPoint(x, y, z);
    endPoint.setXYZ(x, y, z);
    bulge = std::tan(sweep_ * kDeg / 4.0);
    if (kind_ == ByBulge && defPoints_.size() == 6) {
        startPoint.setXYZ(defPoints_[0], defPoints_[1], defPoints_[2]);
        endPoint.setXYZ(defPoints_[3], defPoints_[4], defPoints_[5]);
        bulge = bulge_;
    }
    return ZOR_TRUE;
}

ZOR_Boolean ArcImpl::getByThreePoints(IZORPoint &s, IZORPoint &m, IZORPoint &e) const
{
    if (kind_ == ByThreePoints && defPoints_.size() == 9) {
        s.setXYZ(defPoints_[0], defPoints_[1], defPoints_[2]);
        m.setXYZ(defPoints_[3], defPoints_[4], defPoints_[5]);
        e.setXYZ(defPoints_[6], defPoints_[7], defPoints_[8]);
        return ZOR_TRUE;
    }
    double x, y, z;
    pointAt(start_, x, y, z);
    s.setXYZ(x, y, z);
    pointAt(start_ + sweep_ / 2, x, y, z);
    m.setXYZ(x, y, z);
    pointAt(start_ + sweep_, x, y, z);
    e.setXYZ(x, y, z);
    return ZOR_TRUE;
}

void ArcImpl::stroke(QVector<ZORCoord3D> &out) const
{
    strokeWith(out, std::max(1, int(std::ceil(std::fabs(sweep_) / kStrokeStep))) + 1);
}

void ArcImpl::strokeWith(QVector<ZORCoord3D> &out, int count) const
{
    out.clear();
    const int steps = std::max(1, count - 1);
    out.resize(steps + 1);
    for (int i = 0; i <= steps; ++i)
        pointAt(start_ + sweep_ * i / steps, out[i].x, out[i].y, out[i].z);
    if (!threeD)
        for (ZORCoord3D &c : out)
            c.z = kNaN;
}

void ArcImpl::io(GeometryIO &io)
{
    io.integer("definition", kind_);
    ioPoint(io, center_, "center");
    io.real("rotation", rotation_);
    io.real("primaryRadius", r1_);
    io.real("secondaryRadius", r2_);
    io.real("startAngle", start_);
    io.real("sweepAngle", sweep_);
    io.reals("definitionPoints", defPoints_);
    io.real("bulge", bulge_);
    if (io.reading())
        center_.threeD = threeD;
}

void ArcImpl::eachCoord(const CoordFn &fn)
{
    center_.eachCoord(fn);
    for (int i = 0; i + 2 < defPoints_.size(); i += 3)
        fn(defPoints_[i], defPoints_[i + 1], defPoints_[i + 2]);
}

bool ArcImpl::checkValid() const
{
    const int need = kind_ == ByThreePoints ? 9 : (kind_ == ByCenterPoint ? 0 : 6);
    return kind_ >= ByCenterPoint && kind_ <= ByThreePoints && defPoints_.size() == need && r1_ >= 0 && r2_ >= 0;
}

// ---- oriented arc ----

OrientedArcImpl::OrientedArcImpl(ArcImpl *arc, const double m[12]) : arc_(arc)
{
    std::copy(m, m + 12, m_);
    threeD = true;
}

const IZORArc *OrientedArcImpl::getArc() const
{
    return as<IZORArc>(arc_);
}

void OrientedArcImpl::getTransformation(ZOR_Real64 matrix[16]) const
{
    to16(m_, matrix);
}

void OrientedArcImpl::stroke(QVector<ZORCoord3D> &out) const
{
    out.clear();
    if (const auto *a = dynamic_cast<const ArcImpl *>(arc_.get()))
        a->stroke(out);
    for (ZORCoord3D &c : out) {
        if (threeD && std::isnan(c.z))
            c.z = 0;
        transformPoint(m_, c.x, c.y, c.z);
    }
}

void OrientedArcImpl::io(GeometryIO &io)
{
    io.child("arc", arc_);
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

void OrientedArcImpl::eachCoord(const CoordFn &fn)
{
    eachCore(arc_, fn);
}

void OrientedArcImpl::eachPart(const std::function<void(IZORGeometry &)> &fn)
{
    if (arc_)
        fn(*arc_);
}

bool OrientedArcImpl::checkValid() const
{
    return as<IZORArc>(arc_) != nullptr;
}

// ---- clothoid ----

void ClothoidImpl::define(const double *m12, double sx, double sy, double sz, double endZ, double direction,
                          double k0, double k1, double length)
{
    hasM_ = m12 ? 1 : 0;
    if (m12)
        std::copy(m12, m12 + 12, m_);
    else
        identity12(m_);
    sx_ = sx;
    sy_ = sy;
    sz_ = sz;
    endZ_ = endZ;
    direction_ = direction;
    k0_ = k0;
    k1_ = k1;
    length_ = length;
}

void ClothoidImpl::getStartPoint2D(ZOR_Real64 &x, ZOR_Real64 &y) const
{
    x = sx_;
    y = sy_;
}

void ClothoidImpl::getStartPoint3D(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const
{
    x = sx_;
    y = sy_;
    z = sz_;
}

void ClothoidImpl::getTransformation(ZOR_Real64 matrix[16]) const
{
    to16(m_, matrix);
}

void ClothoidImpl::stroke(QVector<ZORCoord3D> &out) const
{
    // Heading θ(s) = θ0 + k0·s + (k1 − k0)·s² / 2L, integrated with the midpoint rule.
    const int steps = 64;
    out.resize(steps + 1);
    double x = sx_, y = sy_;
    const double h = length_ / steps;
    for (int i = 0; i <= steps; ++i) {
        const double s = i * h;
        out[i].x = x;
        out[i].y = y;
        out[i].z = threeD ? sz_ + (endZ_ - sz_) * (length_ > 0 ? s / length_ : 0) : kNaN;
        const double sm = s + h / 2;
        const double theta = direction_ * kDeg + k0_ * sm + (length_ > 0 ? (k1_ - k0_) * sm * sm / (2 * length_) : 0);
        x += h * std::cos(theta);
        y += h * std::sin(theta);
    }
    if (hasM_)
        for (ZORCoord3D &c : out)
            transformPoint(m_, c.x, c.y, c.z);
}

void ClothoidImpl::io(GeometryIO &io)
{
    QVector<double> m(m_, m_ + 12);
    io.reals("transformation", m);
    io.integer("hasTransformation", hasM_);
    io.real("startX", sx_);
    io.real("startY", sy_);
    io.real("startZ", sz_);
    io.real("endElevation", endZ_);
    io.real("startDirection", direction_);
    io.real("startCurvature", k0_);
    io.real("endCurvature", k1_);
    io.real("length", length_);
    if (io.reading()) {
        if (m.size() != 12) {
            io.failed = true;
            return;
        }
        std::copy(m.begin(), m.end(), m_);
    }
}

void ClothoidImpl::eachCoord(const CoordFn &fn)
{
    fn(sx_, sy_, sz_);
}

bool ClothoidImpl::checkValid() const
{
    return length_ >= 0 && std::isfinite(length_) && length_ < 1e12;
}

// ---- path ----

const IZORCurve *PathImpl::getSegmentAt(ZOR_UInt32 i) const
{
    return i < parts_.size() ? as<IZORCurve>(parts_[i]) : nullptr;
}

ZOR_Status PathImpl::appendSegment(IZORCurve *segment)
{
    if (!segment)
        return ZOR_FAILURE;
    parts_.emplace_back(segment);
    return ZOR_SUCCESS;
}

void PathImpl::stroke(QVector<ZORCoord3D> &out) const
{
    out.clear();
    for (const GeomPtr &p : parts_) {
        QVector<ZORCoord3D> seg;
        if (const auto *c = as<IZORCurve>(p))
            strokeOf(*c, seg);
        // Segments join end to start: the shared vertex appears once.
        const int from = out.isEmpty() ? 0 : 1;
        for (int i = from; i < seg.size(); ++i)
            out.append(seg[i]);
    }
}

void PathImpl::io(GeometryIO &io)
{
    io.children("segment", parts_);
}

void PathImpl::eachCoord(const CoordFn &fn)
{
    for (GeomPtr &p : parts_)
        eachCore(p, fn);
}

void PathImpl::eachPart(const std::function<void(IZORGeometry &)> &fn)
{
    for (GeomPtr &p : parts_)
        fn(*p);
}

bool PathImpl::checkValid() const
{
    for (const GeomPtr &p : parts_)
        if (!as<IZORCurve>(p) || as<IZORPath>(p))
            return false;
    return true;
}

// ---- areas ----

double ringArea(const QVector<ZORCoord3D> &ring)
{
    double a = 0;
    for (int i = 0; i + 1 < ring.size(); ++i)
        a += ring[i].x * ring[i + 1].y - ring[i + 1].x * ring[i].y;
    if (ring.size() > 2)
        a += ring.last().x * ring.first().y - ring.first().x * ring.last().y;
    return std::fabs(a) / 2;
}

void strokeArea(const IZORArea &area, QVector<ZORCoord3D> &outer)
{
    outer.clear();
    if (const auto *p = dynamic_cast<const IZORPolygon *>(&area)) {
        if (p->getBoundary())
            strokeOf(*p->getBoundary(), outer);
    } else if (const auto *e = dynamic_cast<const EllipseImpl *>(&area)) {
        e->stroke(outer);
    } else if (const auto *d = dynamic_cast<const IZORDonut *>(&area)) {
        if (d->getOuterBoundary())
            strokeArea(*d->getOuterBoundary(), outer);
    }
}

PolygonImpl::PolygonImpl(IZORCurve *boundary) : boundary_(boundary)
{
    threeD = boundary && boundary->is3D();
}

const IZORCurve *PolygonImpl::getBoundary() const
{
    return as<IZORCurve>(boundary_);
}

ZOR_Real64 PolygonImpl::getArea() const
{
    QVector<ZORCoord3D> ring;
    strokeArea(*this, ring);
    return ringArea(ring);
}

void PolygonImpl::io(GeometryIO &io)
{
    io.child("boundary", boundary_);
}

void PolygonImpl::eachCoord(const CoordFn &fn)
{
    eachCore(boundary_, fn);
}

void PolygonImpl::extentCoords(const CoordFn &fn) const
{
    extentCore(boundary_, fn);
}

void PolygonImpl::eachPart(const std::function<void(IZORGeometry &)> &fn)
{
    if (boundary_)
        fn(*boundary_);
}

bool PolygonImpl::checkValid() const
{
    return as<IZORCurve>(boundary_) != nullptr;
}

DonutImpl::DonutImpl(IZORArea *outer) : outer_(outer)
{
    threeD = outer && outer->is3D();
}

const IZORArea *DonutImpl::getOuterBoundary() const
{
    return as<IZORArea>(outer_);
}

const IZORArea *DonutImpl::getInnerBoundaryAt(ZOR_UInt32 i) const
{
    return i < inner_.size() ? as<IZORArea>(inner_[i]) : nullptr;
}

ZOR_Status DonutImpl::addInnerBoundary(IZORArea *hole)
{
    if (!hole)
        return ZOR_FAILURE;
    inner_.emplace_back(hole);
    return ZOR_SUCCESS;
}

ZOR_Real64 DonutImpl::getArea() const
{
    double a = outer_ ? as<IZORArea>(outer_)->getArea() : 0;
    for (const GeomPtr &h : inner_)
        a -= as<IZORArea>(h)->getArea();
    return a;
}

void DonutImpl::io(GeometryIO &io)
{
    io.child("outer", outer_);
    io.children("inner", inner_);
}

void DonutImpl::eachCoord(const CoordFn &fn)
{
    eachCore(outer_, fn);
    for (GeomPtr &h : inner_)
        eachCore(h, fn);
}

void DonutImpl::extentCoords(const CoordFn &fn) const
{
    extentCore(outer_, fn);
}

void DonutImpl::eachPart(const std::function<void(IZORGeometry &)> &fn)
{
    if (outer_)
        fn(*outer_);
    for (GeomPtr &h : inner_)
        fn(*h);
}

bool DonutImpl::checkValid() const
{
    if (!as<IZORArea>(outer_) || as<IZORDonut>(outer_))
        return false;
    for (const GeomPtr &h : inner_)
        if (!as<IZORArea>(h) || as<IZORDonut>(h))
            return false;
    return true;
}

EllipseImpl::EllipseImpl(const PointImpl &center, double r1, double r2, double rotation, bool clockwise)
    : center_(center), r1_(r1), r2_(r2), rotation_(rotation), orientation_(clockwise ? 2 : 1)
{
    threeD = center.threeD;
}

void EllipseImpl::getCenter(IZORPoint &center) const
{
    center.setXYZ(center_.getX(), center_.getY(), center_.getZ());
}

const IZORCurve *EllipseImpl::getBoundary() const
{
    if (!boundary_) {
        auto *arc = new ArcImpl;
        arc->defineByCenter(center_, rotation_, r1_, r2_, 0, orientation_ == 2 ? -360 : 360);
        arc->threeD = threeD;
        boundary_.reset(arc);
    }
    return static_cast<const IZORCurve *>(static_cast<const ArcImpl *>(boundary_.get()));
}

ZOR_Int32 EllipseImpl::getOrientation(ZOR_Int32) const
{
    return orientation_;
}

ZOR_Real64 EllipseImpl::getArea() const
{
    return kPi * r1_ * r2_;
}

void EllipseImpl::stroke(QVector<ZORCoord3D> &out) const
{
    ArcImpl full;
    full.defineByCenter(center_, rotation_, r1_, r2_, 0, 360);
    full.threeD = threeD;
    full.stroke(out);
}

void EllipseImpl::io(GeometryIO &io)
{
    ioPoint(io, center_, "center");
    io.real("primaryRadius", r1_);
    io.real("secondaryRadius", r2_);
    io.real("rotation", rotation_);
    io.integer("orientation", orientation_);
    if (io.reading()) {
        center_.threeD = threeD;
        boundary_.reset();
    }
}

void EllipseImpl::eachCoord(const CoordFn &fn)
{
    boundary_.reset();
    center_.eachCoord(fn);
}

void EllipseImpl::extentCoords(const CoordFn &fn) const
{
    QVector<ZORCoord3D> pts;
    stroke(pts);
    for (ZORCoord3D &c : pts)
        fn(c.x, c.y, c.z);
}

bool EllipseImpl::checkValid() const
{
    return r1_ >= 0 && r2_ >= 0 && (orientation_ == 1 || orientation_ == 2);
}

TextImpl::TextImpl(const PointImpl &location, const QByteArray &text, const QByteArray &encoding, double height,
                   double rotation)
    : location_(location), text_(text), encoding_(encoding), height_(height), rotation_(rotation)
{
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
    ioPoint(io, location_, "location");
    io.text("string", text_);
    io.text("encoding", encoding_);
    io.real("height", height_);
    io.real("rotation", rotation_);
    if (io.reading())
        location_.threeD = threeD;
}

// ---- surfaces ----

const IZORSurface *CompositeSurfaceImpl::getPartAt(ZOR_UInt32 i) const
{
    return i < parts_.size() ? as<IZORSurface>(parts_[i]) : nullptr;
}

ZOR_Status CompositeSurfaceImpl::appendPart(IZORSurface *part)
{
    if (!part)
        return ZOR_FAILURE;
    parts_.emplace_back(part);
    return ZOR_SUCCESS;
}

void CompositeSurfaceImpl::eachCoord(const CoordFn &fn)
{
    for (GeomPtr &p : parts_)
        eachCore(p, fn);
}

void CompositeSurfaceImpl::extentCoords(const CoordFn &fn) const
{
    for (const GeomPtr &p : parts_)
        extentCore(p, fn);
}

void CompositeSurfaceImpl::eachPart(const std::function<void(IZORGeometry &)> &fn)
{
    for (GeomPtr &p : parts_)
        fn(*p);
}

bool CompositeSurfaceImpl::checkValid() const
{
    for (const GeomPtr &p : parts_)
        if (!as<IZORSurface>(p))
            return false;
    return true;
}

FaceImpl::FaceImpl(IZORArea *area) : area_(area) {}

const IZORArea *FaceImpl::getArea() const
{
    return as<IZORArea>(area_);
}

void FaceImpl::eachCoord(const CoordFn &fn)
{
    eachCore(area_, fn);
}

void FaceImpl::extentCoords(const CoordFn &fn) const
{
    extentCore(area_, fn);
}

void FaceImpl::eachPart(const std::function<void(IZORGeometry &)> &fn)
{
    if (area_)
        fn(*area_);
}

bool FaceImpl::checkValid() const
{
    return as<IZORArea>(area_) != nullptr;
}

RectangleFaceImpl::RectangleFaceImpl(double x1, double y1, double z1, double x2, double y2, double z2)
    : c_{x1, y1, z1, x2, y2, z2}
{
}

void RectangleFaceImpl::getFirstCorner(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const
{
    x = c_[0];
    y = c_[1];
    z = c_[2];
}

void RectangleFaceImpl::getSecondCorner(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const
{
    x = c_[3];
    y = c_[4];
    z = c_[5];
}

void RectangleFaceImpl::io(GeometryIO &io)
{
    QVector<double> c(c_, c_ + 6);
    io.reals("corners", c);
    if (io.reading()) {
        if (c.size() != 6) {
            io.failed = true;
            return;
        }
        std::copy(c.begin(), c.end(), c_);
    }
}

void RectangleFaceImpl::eachCoord(const CoordFn &fn)
{
    fn(c_[0], c_[1], c_[2]);
    fn(c_[3], c_[4], c_[5]);
}

void Vertices::io(GeometryIO &io)
{
    io.reals("x", x);
    io.reals("y", y);
    io.reals("z", z);
}

void Vertices::each(const CoordFn &fn)
{
    for (int i = 0; i < x.size() && i < y.size() && i < z.size(); ++i)
        fn(x[i], y[i], z[i]);
}

bool Vertices::get(ZOR_UInt32 i, double &vx, double &vy, double &vz) const
{
    if (i >= ZOR_UInt32(x.size()) || !consistent())
        return false;
    vx = x[int(i)];
    vy = y[int(i)];
    vz = z[int(i)];
    return true;
}

ZOR_UInt32 MeshImpl::numMeshPartVertices(ZOR_UInt32 part) const
{
    return part < ZOR_UInt32(partSizes.size()) ? ZOR_UInt32(partSizes[int(part)]) : 0;
}

ZOR_Int32 MeshImpl::getMeshPartVertexIndex(ZOR_UInt32 part, ZOR_UInt32 corner) const
{
    if (part >= ZOR_UInt32(partSizes.size()) || corner >= ZOR_UInt32(partSizes[int(part)]))
        return -1;
    qint64 offset = 0;
    for (ZOR_UInt32 i = 0; i < part; ++i)
        offset += partSizes[int(i)];
    return indices.value(int(offset + corner), -1);
}

void MeshImpl::io(GeometryIO &io)
{
    v.io(io);
    io.integers("partSizes", partSizes);
    io.integers("indices", indices);
}

bool MeshImpl::checkValid() const
{
    if (!v.consistent())
        return false;
    qint64 total = 0;
    for (qint32 s : partSizes) {
        if (s < 0)
            return false;
        total += s;
    }
    if (total != indices.size())
        return false;
    for (qint32 i : indices)
        if (i < 0 || i >= v.x.size())
            return false;
    return true;
}

// ---- solids ----

BoxImpl::BoxImpl(double x0, double y0, double z0, double x1, double y1, double z1)
    : c_{std::min(x0, x1), std::min(y0, y1), std::min(z0, z1), std::max(x0, x1), std::max(y0, y1), std::max(z0, z1)}
{
    threeD = true;
}

void BoxImpl::getMinPoint(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const
{
    x = c_[0];
    y = c_[1];
    z = c_[2];
}

void BoxImpl::getMaxPoint(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const
{
    x = c_[3];
    y = c_[4];
    z = c_[5];
}

void BoxImpl::io(GeometryIO &io)
{
    QVector<double> c(c_, c_ + 6);
    io.reals("corners", c);
    if (io.reading()) {
        if (c.size() != 6) {
            io.failed = true;
            return;
        }
        std::copy(c.begin(), c.end(), c_);
    }
}

void BoxImpl::eachCoord(const CoordFn &fn)
{
    fn(c_[0], c_[1], c_[2]);
    fn(c_[3], c_[4], c_[5]);
}

ExtrusionImpl::ExtrusionImpl(IZORSurface *base, double x, double y, double z) : base_(base), v_{x, y, z}
{
    threeD = true;
}

const IZORSurface *ExtrusionImpl::getBaseSurface() const
{
    return as<IZORSurface>(base_);
}

void ExtrusionImpl::getExtrusionVector(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const
{
    x = v_[0];
    y = v_[1];
    z = v_[2];
}

void ExtrusionImpl::io(GeometryIO &io)
{
    io.child("base", base_);
    io.real("vectorX", v_[0]);
    io.real("vectorY", v_[1]);
    io.real("vectorZ", v_[2]);
}

void ExtrusionImpl::eachCoord(const CoordFn &fn)
{
    eachCore(base_, fn);
}

void ExtrusionImpl::extentCoords(const CoordFn &fn) const
{
    // The swept shape spans the base and the base moved by the vector.
    extentCore(base_, [&](double &x, double &y, double &z) {
        double a = x, b = y, c = std::isnan(z) ? 0 : z;
        fn(a, b, c);
        double d = x + v_[0], e = y + v_[1], f = c + v_[2];
        fn(d, e, f);
    });
}

void ExtrusionImpl::eachPart(const std::function<void(IZORGeometry &)> &fn)
{
    if (base_)
        fn(*base_);
}

bool ExtrusionImpl::checkValid() const
{
    return as<IZORSurface>(base_) != nullptr;
}

BRepSolidImpl::BRepSolidImpl(IZORSurface *outer) : outer_(outer)
{
    threeD = true;
}

const IZORSurface *BRepSolidImpl::getOuterSurface() const
{
    return as<IZORSurface>(outer_);
}

const IZORSurface *BRepSolidImpl::getInnerSurfaceAt(ZOR_UInt32 i) const
{
    return i < inner_.size() ? as<IZORSurface>(inner_[i]) : nullptr;
}

void BRepSolidImpl::io(GeometryIO &io)
{
    io.child("outer", outer_);
    io.children("inner", inner_);
}

void BRepSolidImpl::eachCoord(const CoordFn &fn)
{
    eachCore(outer_, fn);
    for (GeomPtr &p : inner_)
        eachCore(p, fn);
}

void BRepSolidImpl::eachPart(const std::function<void(IZORGeometry &)> &fn)
{
    if (outer_)
        fn(*outer_);
    for (GeomPtr &p : inner_)
        fn(*p);
}

bool BRepSolidImpl::checkValid() const
{
    if (!as<IZORSurface>(outer_))
        return false;
    for (const GeomPtr &p : inner_)
        if (!as<IZORSurface>(p))
            return false;
    return true;
}

CSGSolidImpl::CSGSolidImpl(qint32 op, IZORGeometry *left, IZORGeometry *right) : op_(op), left_(left), right_(right)
{
    threeD = true;
}

void CSGSolidImpl::io(GeometryIO &io)
{
    io.integer("operation", op_);
    io.child("left", left_);
    io.child("right", right_);
}

void CSGSolidImpl::eachCoord(const CoordFn &fn)
{
    eachCore(left_, fn);
    eachCore(right_, fn);
}

void CSGSolidImpl::eachPart(const std::function<void(IZORGeometry &)> &fn)
{
    if (left_)
        fn(*left_);
    if (right_)
        fn(*right_);
}

bool CSGSolidImpl::checkValid() const
{
    return op_ >= Union && op_ <= Difference && as<IZORSolid>(left_) && as<IZORSolid>(right_);
}

PipeImpl::PipeImpl(IZORCurve *spine, double outer, double inner) : spine_(spine), outer_(outer), inner_(inner)
{
    threeD = true;
}

const IZORCurve *PipeImpl::getSpine() const
{
    return as<IZORCurve>(spine_);
}

void PipeImpl::io(GeometryIO &io)
{
    io.child("spine", spine_);
    io.real("outerRadius", outer_);
    io.real("innerRadius", inner_);
}

void PipeImpl::eachCoord(const CoordFn &fn)
{
    eachCore(spine_, fn);
}

void PipeImpl::eachPart(const std::function<void(IZORGeometry &)> &fn)
{
    if (spine_)
        fn(*spine_);
}

bool PipeImpl::checkValid() const
{
    return as<IZORCurve>(spine_) && outer_ >= 0 && inner_ >= 0 && inner_ <= outer_;
}

// ---- the rest ----

void RasterImpl::getOrigin(ZOR_Real64 &x, ZOR_Real64 &y) const
{
    x = origin[0];
    y = origin[1];
}

void RasterImpl::getCellSize(ZOR_Real64 &x, ZOR_Real64 &y) const
{
    x = cell[0];
    y = cell[1];
}

ZOR_Boolean RasterImpl::getCellValue(ZOR_UInt32 band, ZOR_UInt32 row, ZOR_UInt32 column, ZOR_Real64 &value) const
{
    if (band >= ZOR_UInt32(bands) || row >= ZOR_UInt32(rows) || column >= ZOR_UInt32(columns))
        return ZOR_FALSE;
    const qint64 i = (qint64(band) * rows + row) * columns + column;
    if (i >= values.size())
        return ZOR_FALSE;
    value = values[int(i)];
    return ZOR_TRUE;
}

void RasterImpl::io(GeometryIO &io)
{
    io.integer("rows", rows);
    io.integer("columns", columns);
    io.integer("bands", bands);
    io.real("originX", origin[0]);
    io.real("originY", origin[1]);
    io.real("cellX", cell[0]);
    io.real("cellY", cell[1]);
    io.reals("values", values);
}

void RasterImpl::eachCoord(const CoordFn &fn)
{
    double z = kNaN;
    fn(origin[0], origin[1], z);
}

void RasterImpl::extentCoords(const CoordFn &fn) const
{
    double x0 = origin[0], y0 = origin[1], z = kNaN;
    double x1 = origin[0] + cell[0] * columns, y1 = origin[1] + cell[1] * rows;
    fn(x0, y0, z);
    fn(x1, y1, z);
}

bool RasterImpl::checkValid() const
{
    return rows >= 0 && columns >= 0 && bands >= 0 && qint64(rows) * columns * bands == values.size();
}

ZOR_Boolean PointCloudImpl::getPointAt(ZOR_UInt64 i, ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const
{
    return i < ZOR_UInt64(v.x.size()) && v.get(ZOR_UInt32(i), x, y, z) ? ZOR_TRUE : ZOR_FALSE;
}

void PointCloudImpl::getComponentNames(IZORStringArray &names) const
{
    names.clear();
    for (const char *n : {"x", "y", "z"})
        names.append(n);
}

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

void VoxelGridImpl::getDimensions(ZOR_UInt32 &columns, ZOR_UInt32 &rows, ZOR_UInt32 &layers) const
{
    columns = ZOR_UInt32(dims[0]);
    rows = ZOR_UInt32(dims[1]);
    layers = ZOR_UInt32(dims[2]);
}

void VoxelGridImpl::getOrigin(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const
{
    x = origin[0];
    y = origin[1];
    z = origin[2];
}

void VoxelGridImpl::getCellSize(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const
{
    x = cell[0];
    y = cell[1];
    z = cell[2];
}

void VoxelGridImpl::io(GeometryIO &io)
{
    io.integer("columns", dims[0]);
    io.integer("rows", dims[1]);
    io.integer("layers", dims[2]);
    io.real("originX", origin[0]);
    io.real("originY", origin[1]);
    io.real("originZ", origin[2]);
    io.real("cellX", cell[0]);
    io.real("cellY", cell[1]);
    io.real("cellZ", cell[2]);
}

void VoxelGridImpl::eachCoord(const CoordFn &fn)
{
    fn(origin[0], origin[1], origin[2]);
}

void VoxelGridImpl::extentCoords(const CoordFn &fn) const
{
    double a = origin[0], b = origin[1], c = origin[2];
    double d = a + cell[0] * dims[0], e = b + cell[1] * dims[1], f = c + cell[2] * dims[2];
    fn(a, b, c);
    fn(d, e, f);
}

bool VoxelGridImpl::checkValid() const
{
    return dims[0] >= 0 && dims[1] >= 0 && dims[2] >= 0;
}

namespace {
template <class T>
IZORGeometry *made(GeometryCore **coreOut)
{
    T *g = new T;
    if (coreOut)
        *coreOut = g;
    return g;
}
} // namespace

IZORGeometry *createEmptyGeometry(qint32 kind, GeometryCore **coreOut)
{
    switch (kind) {
    case ZOR_GEOM_NULL: return made<NullImpl>(coreOut);
    case ZOR_GEOM_DONUT: return made<DonutImpl>(coreOut);
    case ZOR_GEOM_ELLIPSE: return made<EllipseImpl>(coreOut);
    case ZOR_GEOM_POLYGON: return made<PolygonImpl>(coreOut);
    case ZOR_GEOM_PATH: return made<PathImpl>(coreOut);
    case ZOR_GEOM_ARC: return made<ArcImpl>(coreOut);
    case ZOR_GEOM_LINE: return made<LineImpl>(coreOut);
    case ZOR_GEOM_POINT: return made<PointImpl>(coreOut);
    case ZOR_GEOM_RASTER: return made<RasterImpl>(coreOut);
    case ZOR_GEOM_TEXT: return made<TextImpl>(coreOut);
    case ZOR_GEOM_AGGREGATE: return made<AggregateImpl>(coreOut);
    case ZOR_GEOM_MULTI_AREA: return made<MultiAreaImpl>(coreOut);
    case ZOR_GEOM_MULTI_CURVE: return made<MultiCurveImpl>(coreOut);
    case ZOR_GEOM_MULTI_POINT: return made<MultiPointImpl>(coreOut);
    case ZOR_GEOM_MULTI_TEXT: return made<MultiTextImpl>(coreOut);
    case ZOR_GEOM_FACE: return made<FaceImpl>(coreOut);
    case ZOR_GEOM_TRIANGLE_STRIP: return made<TriangleStripImpl>(coreOut);
    case ZOR_GEOM_TRIANGLE_FAN: return made<TriangleFanImpl>(coreOut);
    case ZOR_GEOM_COMPOSITE_SURFACE: return made<CompositeSurfaceImpl>(coreOut);
    case ZOR_GEOM_BOX: return made<BoxImpl>(coreOut);
    case ZOR_GEOM_EXTRUSION: return made<ExtrusionImpl>(coreOut);
    case ZOR_GEOM_BREP_SOLID: return made<BRepSolidImpl>(coreOut);
    case ZOR_GEOM_RECTANGLE_FACE: return made<RectangleFaceImpl>(coreOut);
    case ZOR_GEOM_MULTI_SURFACE: return made<MultiSurfaceImpl>(coreOut);
    case ZOR_GEOM_MULTI_SOLID: return made<MultiSolidImpl>(coreOut);
    case ZOR_GEOM_COMPOSITE_SOLID: return made<CompositeSolidImpl>(coreOut);
    case ZOR_GEOM_CSG_SOLID: return made<CSGSolidImpl>(coreOut);
    case ZOR_GEOM_MESH: return made<MeshImpl>(coreOut);
    case ZOR_GEOM_POINT_CLOUD: return made<PointCloudImpl>(coreOut);
    case ZOR_GEOM_REFERENCE: return made<GeometryReferenceImpl>(coreOut);
    case ZOR_GEOM_ORIENTED_ARC: return made<OrientedArcImpl>(coreOut);
    case ZOR_GEOM_CLOTHOID: return made<ClothoidImpl>(coreOut);
    case ZOR_GEOM_VOXEL_GRID: return made<VoxelGridImpl>(coreOut);
    case ZOR_GEOM_PIPE: return made<PipeImpl>(coreOut);
    default: return nullptr;
    }
}

} // namespace zor
