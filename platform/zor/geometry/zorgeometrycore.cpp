#include <zor/geometry/zorgeometrycore.h>

#include <QTextCodec>

#include <algorithm>

namespace zor {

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

int GeometryCore::measureSlot(const char *n)
{
    const QByteArray key(n ? n : "");
    const int i = measureNames.indexOf(key);
    if (i >= 0)
        return i;
    measureNames.append(key);
    return measureNames.size() - 1;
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

void extentPoints(const GeometryCore &c, QVector<ZORCoord3D> &out)
{
    out.clear();
    c.extentCoords([&](double &x, double &y, double &z) {
        ZORCoord3D p;
        p.x = x;
        p.y = y;
        p.z = z;
        out.append(p);
    });
}

void ioFixedReals(GeometryIO &io, const char *key, double *values, int count)
{
    QVector<double> list(values, values + count);
    io.reals(key, list);
    if (!io.reading())
        return;
    if (list.size() != count) {
        io.failed = true;
        return;
    }
    std::copy(list.begin(), list.end(), values);
}

Placement::Placement(const double *from)
{
    if (from)
        std::copy(from, from + 12, m);
    else
        identity12(m);
}

void Placement::get16(double out[16]) const
{
    std::copy(m, m + 12, out);
    out[12] = out[13] = out[14] = 0;
    out[15] = 1;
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

} // namespace zor
