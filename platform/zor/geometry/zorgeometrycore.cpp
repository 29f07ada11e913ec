/*
 * Implements what the geometry kinds share: copying and destroying trees of parts, walking
 * coordinates, changing dimension, and keeping traits and measures. The work rests on two hooks of
 * each kind, eachPartSlot() for owned parts and eachCoord() for positions. GeomPtr hands copying
 * and destruction to cloneDeep() and destroyDeep(), which use work lists and, for copying, a
 * per-thread flag. ioCommon() takes one path for reading and writing, so its order of calls is the
 * stored order, and it ends with the kind's own fields; bad input is reported through io.failed.
 */
#include <zor/geometry/zorgeometrycore.h>

#include <QTextCodec>

#include <algorithm>

namespace zor {

namespace {
// While set, copying a part slot leaves it empty: cloneDeep copies one geometry at a time and
// fills its parts from its own work list.
thread_local bool copyingOneLevel = false;

// A geometry with no engine side has no slots to report and is passed over silently.
void eachSlot(IZORGeometry *g, const std::function<void(GeomPtr &)> &fn)
{
    if (GeometryCore *c = core(g))
        c->eachPartSlot(fn);
}

// A deep copy of the geometry and of all its parts; null for null.
IZORGeometry *cloneDeep(const IZORGeometry *geometry)
{
    if (!geometry)
        return nullptr;
    // The earlier value is put back at the end, so the flag leaves this function as it was found.
    const bool outer = copyingOneLevel;
    copyingOneLevel = true;
    // With the flag set, the copy constructors behind clone() leave each GeomPtr null, so this
    // copies the geometry's own fields and not its parts.
    IZORGeometry *copy = geometry->clone();
    // The cast is needed because eachPartSlot() is not const; the source's slots are only read.
    // For a path of two arcs, the first round clones both arcs and queues two pairs, and the next
    // two rounds find no slots in them.
    std::vector<std::pair<IZORGeometry *, IZORGeometry *>> work{{const_cast<IZORGeometry *>(geometry), copy}};
    std::vector<GeomPtr *> from;
    while (!work.empty()) {
        const auto [source, target] = work.back();
        work.pop_back();
        from.clear();
        eachSlot(source, [&](GeomPtr &slot) { from.push_back(&slot); });
        // The copy is of the same kind with as many slots, each left empty.
        size_t i = 0;
        eachSlot(target, [&](GeomPtr &slot) {
            // An empty source slot is skipped but still counted, so positions keep matching: for
            // arc, empty, line, slots 0 and 2 are filled and slot 1 stays null.
            if (i < from.size() && *from[i]) {
                slot.reset((*from[i])->clone());
                work.emplace_back(from[i]->get(), slot.get());
            }
            ++i;
        });
    }
    copyingOneLevel = outer;
    return copy;
}

// Deletes the geometry and all its parts.
void destroyDeep(IZORGeometry *geometry)
{
    std::vector<IZORGeometry *> work;
    if (geometry)
        work.push_back(geometry);
    while (!work.empty()) {
        IZORGeometry *g = work.back();
        work.pop_back();
        eachSlot(g, [&](GeomPtr &slot) {
            // Releasing the part first means the parent's destructor finds empty slots; otherwise
            // it would destroy the part itself, and nesting would turn into recursion.
            if (slot)
                work.push_back(slot.release());
        });
        delete g;
    }
}
} // namespace

// Gives a full copy of the tree in ordinary use, and null while cloneDeep() is running, which
// fills the slot afterwards.
GeomPtr::GeomPtr(const GeomPtr &other)
    : std::unique_ptr<IZORGeometry>(other && !copyingOneLevel ? cloneDeep(other.get()) : nullptr)
{}

GeomPtr &GeomPtr::operator=(const GeomPtr &other)
{
    // Without this check, assigning a slot to itself would release its geometry and then find
    // nothing to copy.
    if (this != &other) {
        // Released up front so that reset() has nothing to delete and the old tree goes through
        // destroyDeep() instead.
        IZORGeometry *old = release();
        reset(other && !copyingOneLevel ? cloneDeep(other.get()) : nullptr);
        // The old tree goes last because other may be a slot inside it, as when a geometry is
        // replaced by one of its own parts.
        destroyDeep(old);
    }
    return *this;
}

GeomPtr &GeomPtr::operator=(GeomPtr &&other) noexcept
{
    if (this != &other) {
        IZORGeometry *old = release();
        reset(other.release());
        destroyDeep(old);
    }
    return *this;
}

GeomPtr::~GeomPtr()
{
    // The release leaves the unique_ptr base with nothing to delete a second time.
    destroyDeep(release());
}

GeometryCore::~GeometryCore() = default;

void GeometryCore::extentCoords(const CoordFn &fn) const
{
    // eachCoord() hands out references to the stored values, so fn gets copies; a callback that
    // writes to them cannot alter a const geometry.
    const_cast<GeometryCore *>(this)->eachCoord([&](double &x, double &y, double &z) {
        double cx = x, cy = y, cz = z;
        fn(cx, cy, cz);
    });
}

// A null name is treated as the empty name. The result indexes measureNames; the name's values in
// endMeasures begin at three times that.
int GeometryCore::measureSlot(const char *n)
{
    const QByteArray key(n ? n : "");
    const int i = measureNames.indexOf(key);
    if (i >= 0)
        return i;
    measureNames.append(key);
    return measureNames.size() - 1;
}

ZOR_Status GeometryCore::endMeasure(const char *n, int slot, double &value) const
{
    const int i = measureNames.indexOf(QByteArray(n ? n : ""));
    // A name can be registered before it has values, so the list may be shorter than the names
    // suggest: with six values stored, the third name's start would be at index 6 and the lookup
    // fails.
    if (i < 0 || 3 * i + slot >= endMeasures.size())
        return ZOR_FAILURE;
    value = endMeasures.at(3 * i + slot);
    return ZOR_SUCCESS;
}

void GeometryCore::setEndMeasures(const char *n, double start, double mid, double end)
{
    // Must come before the resize, since a new name raises the count. With one name stored, a
    // second gets i = 1, the list grows from 3 to 6, and its values go to 3, 4 and 5.
    const int i = measureSlot(n);
    const int before = endMeasures.size();
    endMeasures.resize(3 * measureNames.size());
    // Names registered earlier without values get NaN here rather than zeros that would look like
    // real measures.
    std::fill(endMeasures.begin() + before, endMeasures.end(), kNaN);
    endMeasures[3 * i] = start;
    endMeasures[3 * i + 1] = mid;
    endMeasures[3 * i + 2] = end;
}

void GeometryCore::ioEndMeasures(GeometryIO &io)
{
    io.reals("endMeasures", endMeasures);
    // An empty list means no values were kept; otherwise there must be three per name, so two
    // names need exactly six. The names have to be read before this call.
    if (io.reading() && !endMeasures.isEmpty() && endMeasures.size() != 3 * measureNames.size())
        io.failed = true;
}

void GeometryCore::eachPart(const std::function<void(IZORGeometry &)> &fn)
{
    eachPartSlot([&](GeomPtr &slot) {
        if (slot)
            fn(*slot);
    });
}

// Kinds without parts inherit this empty walk, so copying, destroying and dimension changes find
// no children in them.
void GeometryCore::eachPartSlot(const std::function<void(GeomPtr &)> &) {}

void GeometryCore::setDimension(bool three, double z)
{
    threeD = three;
    eachPart([&](IZORGeometry &part) { core(&part)->setDimension(three, z); });
    // Parts set their own positions; a kind without parts sets its own here.
    bool hasParts = false;
    eachPart([&](IZORGeometry &) { hasParts = true; });
    // Going to 3D fills only missing heights: with z = 5, a NaN becomes 5 but a stored 2 stays 2.
    // Going to 2D sets each height to NaN, the mark of a position without one.
    if (!hasParts)
        eachCoord([&](double &, double &, double &cz) { cz = three ? (std::isnan(cz) ? z : cz) : kNaN; });
}

GeometryCore *core(IZORGeometry *g)
{
    // The interface and GeometryCore are unrelated bases of the same object, so only a dynamic
    // cast can cross between them. It gives null for null and for objects without an engine side.
    return dynamic_cast<GeometryCore *>(g);
}

const GeometryCore *core(const IZORGeometry *g)
{
    return dynamic_cast<const GeometryCore *>(g);
}

namespace {

// A trait as its name, type, null flag, encoding and the text of its value; a number is read
// back from that text, and a text its type cannot hold fails the read.
void ioTrait(GeometryIO &io, FeatureAttribute &t)
{
    qint32 type = t.type;
    qint32 null = t.isNull ? 1 : 0;
    QByteArray value;
    if (!io.reading())
        attributeText(t, value);
    io.text("traitName", t.name);
    io.integer("traitType", type);
    io.integer("traitNull", null);
    io.text("traitEncoding", t.encoding);
    io.text("traitValue", value);
    if (!io.reading() || io.failed)
        return;
    t.type = type;
    t.isNull = null != 0;
    t.text = value;
    if (t.isNull)
        return;
    // Typed as a string so that the attribute helpers parse the text instead of reading a number
    // field.
    FeatureAttribute parsed;
    parsed.type = ZOR_ATTR_STRING;
    parsed.text = value;
    bool ok = true;
    // The type picks the number field to fill: u for booleans and unsigned types, i for signed
    // ones, d for reals. Other types keep only their text.
    switch (type) {
    case ZOR_ATTR_BOOLEAN:
    case ZOR_ATTR_UINT8:
    case ZOR_ATTR_UINT16:
    case ZOR_ATTR_UINT32:
    case ZOR_ATTR_UINT64:
        ok = attributeInteger(parsed, t.num.u);
        break;
    case ZOR_ATTR_INT8:
    case ZOR_ATTR_INT16:
    case ZOR_ATTR_INT32:
    case ZOR_ATTR_INT64:
        ok = attributeInteger(parsed, t.num.i);
        break;
    case ZOR_ATTR_REAL32:
    case ZOR_ATTR_REAL64:
        ok = attributeReal(parsed, t.num.d);
        break;
    default:
        break;
    }
    if (!ok)
        io.failed = true;
}

} // namespace

// A null name finds nothing, whereas traitSlot() takes it as the empty name. The result points
// into traits, so do not hold it across changes to the list.
const FeatureAttribute *GeometryCore::findTrait(const char *n) const
{
    if (!n)
        return nullptr;
    for (const FeatureAttribute &t : traits) {
        if (t.name == n)
            return &t;
    }
    return nullptr;
}

FeatureAttribute &GeometryCore::traitSlot(const char *n)
{
    const QByteArray key(n ? n : "");
    for (FeatureAttribute &t : traits) {
        if (t.name == key) {
            // The setters write only the fields they need and rely on this reset; without it, a
            // trait set to null and then given a text would still be marked null. Its place in the
            // list is kept.
            t = FeatureAttribute();
            t.name = key;
            return t;
        }
    }
    FeatureAttribute t;
    t.name = key;
    traits.append(t);
    return traits.last();
}

void GeometryCore::setTraitNumber(const char *n, qint32 type, qint64 i, quint64 u, double d)
{
    setAttributeNumber(traitSlot(n), type, i, u, d);
}

ZOR_Boolean GeometryCore::realTrait(const char *n, double &value) const
{
    const FeatureAttribute *t = findTrait(n);
    return t && attributeReal(*t, value) ? ZOR_TRUE : ZOR_FALSE;
}

ZOR_Boolean GeometryCore::textTrait(const char *n, IZORString &value, const char *encoding) const
{
    const FeatureAttribute *t = findTrait(n);
    QByteArray text;
    // The output is written only once the trait is found, has a text form and has been converted,
    // so a failure leaves value alone.
    if (!t || !attributeText(*t, text))
        return ZOR_FALSE;
    bool ok = false;
    const QByteArray converted = convertEncoding(text, t->encoding, encoding, ok);
    if (!ok)
        return ZOR_FALSE;
    value.set(converted.constData(), ZOR_UInt32(converted.size()));
    return ZOR_TRUE;
}

void ioCommon(GeometryIO &io, GeometryCore &c)
{
    qint32 three = c.threeD ? 1 : 0;
    io.integer("threeD", three);
    io.text("name", c.name);
    io.text("nameEncoding", c.nameEncoding);
    // The references pass through a signed integer and are turned back on reading, which keeps
    // their bits: 4294967295 is stored as -1 and returns unchanged.
    qint32 front = qint32(c.frontAppearance), back = qint32(c.backAppearance);
    io.integer("front", front);
    io.integer("back", back);
    qint32 traitCount = c.traits.size();
    io.integer("traits", traitCount);
    if (io.reading()) {
        c.threeD = three != 0;
        c.frontAppearance = quint32(front);
        c.backAppearance = quint32(back);
        c.traits.clear();
        // Checked before the loop so that a damaged count cannot drive it. Returning here also
        // skips the measures and the kind's own fields.
        if (traitCount < 0 || traitCount > 100000) {
            io.failed = true;
            return;
        }
        for (qint32 i = 0; i < traitCount && !io.failed; ++i) {
            FeatureAttribute t;
            ioTrait(io, t);
            c.traits.append(t);
        }
    } else {
        for (FeatureAttribute &t : c.traits)
            ioTrait(io, t);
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
    // Comes last because a kind's io() may call ioEndMeasures(), which checks its list against the
    // measure names read above.
    c.io(io);
}

ZOR_Boolean convertName(const QByteArray &name, const QByteArray &from, const char *to, IZORString &out)
{
    const QByteArray target(to ? to : "");
    // The bytes pass through untouched when no target is given, when the target equals the source
    // in any letter case, or when the source is unnamed and the target is UTF-8, the encoding
    // assumed for unnamed text.
    if (target.isEmpty() || target.compare(from, Qt::CaseInsensitive) == 0
        || (from.isEmpty() && target.toLower() == "utf-8")) {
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
    // The list is checked before anything is copied, so a wrong length never leaves values half
    // replaced.
    if (list.size() != count) {
        io.failed = true;
        return;
    }
    std::copy(list.begin(), list.end(), values);
}

OptionalMatrix::OptionalMatrix()
{
    set(nullptr);
}

void OptionalMatrix::set(const double *from)
{
    has = from ? 1 : 0;
    // Every fifth index, 0, 5, 10 and 15, is the diagonal of a 4x4 matrix. An identity passed in
    // still sets has, unlike null.
    for (int i = 0; i < 16; ++i)
        m[i] = from ? from[i] : (i % 5 == 0 ? 1.0 : 0.0);
}

void OptionalMatrix::get(double out[16]) const
{
    std::copy(m, m + 16, out);
}

void OptionalMatrix::io(GeometryIO &io, const char *flagKey, const char *key)
{
    io.integer(flagKey, has);
    ioFixedReals(io, key, m, 16);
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
    // With four values per row, the diagonal of the 3x4 matrix falls at 0, 5 and 10; 3, 7 and 11
    // hold the translation.
    for (int i = 0; i < 12; ++i)
        m[i] = (i == 0 || i == 5 || i == 10) ? 1.0 : 0.0;
}

void transformPoint(const double m[12], double &x, double &y, double &z)
{
    // A missing height counts as 0 so that NaN does not spread into x and y. Moving (1, 2, NaN) by
    // (10, 20, 5) gives (11, 22, NaN); with a height of 3 the result is (11, 22, 8).
    const double zz = std::isnan(z) ? 0.0 : z;
    // All three results are computed before any is stored, because each row reads the original x
    // and y.
    const double nx = m[0] * x + m[1] * y + m[2] * zz + m[3];
    const double ny = m[4] * x + m[5] * y + m[6] * zz + m[7];
    const double nz = m[8] * x + m[9] * y + m[10] * zz + m[11];
    x = nx;
    y = ny;
    z = std::isnan(z) ? kNaN : nz;
}

} // namespace zor
