/*
 * Converts geometries to XML and to a compact binary form, and back. Both forms come from one
 * field walk: ioCommon drives a GeometryIO, and the writer or reader behind it decides what each
 * field looks like, so the order of the io calls is the format. Nested geometries recurse through
 * child and children, with a new reader one level deeper for each. Errors set a failed flag, which
 * makes readGeometry return null. Plain points, lines and polygons have shortcuts that must match
 * the general binary walk byte for byte.
 */
#include <zor/geometry/zorgeometryxml.h>

#include <zor/geometry/zorgeometryimpl.h>

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cstring>
#include <limits>
#include <typeinfo>

namespace zor {

namespace {

// Nesting and size limits keep hostile input from exhausting the stack or memory.
constexpr int kMaxDepth = 64;
// Bounds the values in one XML list. The binary reader needs no such constant, since it measures
// each count against the bytes left.
constexpr qint32 kMaxCount = 50 * 1000 * 1000;

QString number(double v)
{
    // 17 significant digits are enough for any finite double to read back as the same value; 0.1
    // is written as 0.10000000000000001.
    return QString::number(v, 'g', 17);
}

// Qt writes NaN and the infinities as "nan", "inf" and "-inf"; read them back the same way.
bool special(const QString &t, double &v)
{
    if (t == QLatin1String("nan") || t == QLatin1String("-nan"))
        v = std::numeric_limits<double>::quiet_NaN();
    else if (t == QLatin1String("inf"))
        v = std::numeric_limits<double>::infinity();
    else if (t == QLatin1String("-inf"))
        v = -std::numeric_limits<double>::infinity();
    else
        return false;
    return true;
}

// Text that survives XML as it is: valid UTF-8 without control characters (XML readers drop
// or normalise them) and without the two non-characters XML forbids.
bool plainXmlText(const QByteArray &b)
{
    // A carriage return is refused too, because XML readers turn it into a line feed. Tab and line
    // feed pass.
    for (char c : b)
        if (uchar(c) < 0x20 && c != '\t' && c != '\n')
            return false;
    const QString s = QString::fromUtf8(b);
    // fromUtf8 replaces invalid bytes with U+FFFD, so a round trip that changes the bytes exposes
    // them: a lone 0xE9 would come back as EF BF BD.
    if (s.toUtf8() != b)
        return false;
    for (QChar c : s)
        if (c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
            return false;
    return true;
}

// The writing side of GeometryIO. The fields arrive as non-const references because the same
// interface also reads; the methods here leave them unchanged.
class XmlWriter : public GeometryIO
{
public:
    explicit XmlWriter(QXmlStreamWriter &w) : w_(w) {}
    bool reading() const override { return false; }
    void real(const char *key, double &v) override { w_.writeTextElement(key, number(v)); }
    void integer(const char *key, qint32 &v) override { w_.writeTextElement(key, QString::number(v)); }
    void text(const char *key, QByteArray &v) override
    {
        w_.writeStartElement(key);
        if (plainXmlText(v)) {
            w_.writeCharacters(QString::fromUtf8(v));
        } else {
            // The attribute tells XmlReader::text to decode. Without it the base64 characters
            // would be taken as the text itself.
            w_.writeAttribute("encoding", "base64");
            w_.writeCharacters(QString::fromLatin1(v.toBase64()));
        }
        w_.writeEndElement();
    }
    // Joins the values with single spaces, so {1, 0.5} becomes "1 0.5". An empty vector gives an
    // empty element, which the reader turns back into an empty vector.
    void reals(const char *key, QVector<double> &v) override
    {
        QStringList parts;
        parts.reserve(v.size());
        for (double d : v)
            parts.append(number(d));
        w_.writeTextElement(key, parts.join(' '));
    }
    void integers(const char *key, QVector<qint32> &v) override
    {
        QStringList parts;
        for (qint32 i : v)
            parts.append(QString::number(i));
        w_.writeTextElement(key, parts.join(' '));
    }
    void child(const char *key, GeomPtr &g) override
    {
        // The element is written even for a null child, because the reader expects each key in
        // turn. An empty element means null.
        w_.writeStartElement(key);
        if (g)
            write(*g);
        w_.writeEndElement();
    }
    void children(const char *key, std::vector<GeomPtr> &gs) override
    {
        w_.writeStartElement(key);
        // Null entries leave no trace, so a list that holds some reads back shorter.
        for (GeomPtr &g : gs)
            if (g)
                write(*g);
        w_.writeEndElement();
    }
    void write(const IZORGeometry &g)
    {
        w_.writeStartElement("geometry");
        w_.writeAttribute("kind", QString::number(int(g.geometryKind())));
        // The const_cast is needed because ioCommon serves both directions and takes a mutable
        // core; with a writer the fields are just read.
        ioCommon(*this, *const_cast<GeometryCore *>(core(&g)));
        w_.writeEndElement();
    }

private:
    QXmlStreamWriter &w_;
};

// Reads the elements in the order the writer wrote them; any other element is an error.
class XmlReader : public GeometryIO
{
public:
    XmlReader(QXmlStreamReader &r, int depth) : r_(r), depth_(depth) {}
    bool reading() const override { return true; }

    // Steps to the next sibling element and requires it to be key. Once failed is set it stays
    // set, so later fields return here without moving the stream. A missing field also fails,
    // because the parent's end tag comes first.
    bool open(const char *key)
    {
        if (failed)
            return false;
        if (!r_.readNextStartElement() || r_.name() != QLatin1String(key)) {
            failed = true;
            return false;
        }
        return true;
    }
    QString textOf(const char *key)
    {
        if (!open(key))
            return QString();
        // Leaves the stream on the end tag, from where the next open finds the following sibling.
        // An element nested in the text counts as an error.
        const QString t = r_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (r_.hasError())
            failed = true;
        return t;
    }
    void real(const char *key, double &v) override
    {
        const QString t = textOf(key);
        if (failed)
            return;
        bool ok = false;
        v = t.trimmed().toDouble(&ok);
        if (!ok)
            ok = special(t.trimmed(), v);
        if (!ok)
            failed = true;
    }
    // After a failed textOf the text is empty, so toInt fails as well and v becomes 0. A number
    // outside 32 bits, such as 2147483648, is refused the same way.
    void integer(const char *key, qint32 &v) override
    {
        const QString t = textOf(key);
        bool ok = false;
        v = t.trimmed().toInt(&ok);
        if (!ok)
            failed = true;
    }
    void text(const char *key, QByteArray &v) override
    {
        if (!open(key))
            return;
        // Read before readElementText, which moves the stream past the start tag and its
        // attributes.
        const bool b64 = r_.attributes().value("encoding") == QLatin1String("base64");
        const QString t = r_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (r_.hasError()) {
            failed = true;
            return;
        }
        v = b64 ? QByteArray::fromBase64(t.toLatin1()) : t.toUtf8();
    }
    // Shared by both list types; conv turns one part into a value and reports through ok. On a bad
    // part the values before it stay in v, but failed makes readGeometry discard the whole
    // geometry.
    template <class T, class Conv>
    void list(const char *key, QVector<T> &v, Conv conv)
    {
        const QString t = textOf(key);
        v.clear();
        if (failed)
            return;
        // The parts are views into t, so t has to outlive the loop. Skipping empty parts makes an
        // empty element an empty list and lets repeated spaces pass.
        const QVector<QStringRef> parts = t.splitRef(' ', Qt::SkipEmptyParts);
        if (parts.size() > kMaxCount) {
            failed = true;
            return;
        }
        v.reserve(parts.size());
        for (const QStringRef &p : parts) {
            bool ok = false;
            T value = conv(p, ok);
            if (!ok) {
                failed = true;
                return;
            }
            v.append(value);
        }
    }
    void reals(const char *key, QVector<double> &v) override
    {
        list(key, v, [](const QStringRef &p, bool &ok) {
            double d = p.toDouble(&ok);
            if (!ok)
                ok = special(p.toString(), d);
            return d;
        });
    }
    void integers(const char *key, QVector<qint32> &v) override
    {
        list(key, v, [](const QStringRef &p, bool &ok) { return p.toInt(&ok); });
    }
    void child(const char *key, GeomPtr &g) override
    {
        g.reset();
        if (!open(key))
            return;
        // For an empty element this returns false having reached the end tag, and g stays null. It
        // also returns false when the input breaks off, which is why hasError is checked at the
        // end.
        if (r_.readNextStartElement()) {
            g.reset(readGeometry());
            if (!g) {
                failed = true;
                return;
            }
            if (r_.readNextStartElement())
                failed = true; // a second geometry where one belongs
        }
        if (r_.hasError())
            failed = true;
    }
    void children(const char *key, std::vector<GeomPtr> &gs) override
    {
        gs.clear();
        if (!open(key))
            return;
        // Each readGeometry ends on its own end tag, so the next call finds either another
        // geometry or the end of the list.
        while (!failed && r_.readNextStartElement()) {
            GeomPtr g(readGeometry());
            if (!g) {
                failed = true;
                return;
            }
            gs.push_back(std::move(g));
        }
        if (r_.hasError())
            failed = true;
    }

    // At a <geometry> start element: the geometry, positioned after its end element.
    IZORGeometry *readGeometry()
    {
        // The outermost geometry has depth 0 and the limit itself is accepted, so 65 levels can be
        // read and the 66th gives null.
        if (depth_ > kMaxDepth || r_.name() != QLatin1String("geometry"))
            return nullptr;
        bool ok = false;
        const int kind = r_.attributes().value("kind").toInt(&ok);
        if (!ok)
            return nullptr;
        // g owns the new object, while c is the view of it that the field walk and checkValid
        // need.
        GeometryCore *c = nullptr;
        GeomPtr g(createEmptyGeometry(kind, &c));
        if (!g)
            return nullptr;
        // The inner reader shares the stream but has its own failed flag. That flag is not copied
        // back: the null result tells child or children to set theirs.
        XmlReader inner(r_, depth_ + 1);
        ioCommon(inner, *c);
        // The fields may parse one by one and still disagree, such as a line whose x and y arrays
        // differ in length; checkValid catches that.
        if (inner.failed || !c->checkValid())
            return nullptr;
        // Nothing may follow the fields inside the element.
        if (r_.readNextStartElement() || r_.hasError())
            return nullptr;
        return g.release();
    }

private:
    QXmlStreamReader &r_;
    int depth_;
};

// The binary form: little-endian, lengths first, checked against what is left.
class BinaryWriter : public GeometryIO
{
public:
    explicit BinaryWriter(QByteArray &out) : out_(out) {}
    bool reading() const override { return false; }
    template <class T>
    void put(T v)
    {
        // Appends the value's bytes as they lie in memory, without padding or a tag. Since the
        // keys are not written either, a reader has to ask for the same types in the same order.
        out_.append(reinterpret_cast<const char *>(&v), sizeof v);
    }
    void real(const char *, double &v) override { put(v); }
    void integer(const char *, qint32 &v) override { put(v); }
    void text(const char *, QByteArray &v) override
    {
        put(qint32(v.size()));
        out_.append(v);
    }
    // Count first, then the raw values: three doubles take 4 + 24 = 28 bytes.
    void reals(const char *, QVector<double> &v) override
    {
        put(qint32(v.size()));
        out_.append(reinterpret_cast<const char *>(v.constData()), int(v.size() * sizeof(double)));
    }
    void integers(const char *, QVector<qint32> &v) override
    {
        put(qint32(v.size()));
        out_.append(reinterpret_cast<const char *>(v.constData()), int(v.size() * sizeof(qint32)));
    }
    void child(const char *, GeomPtr &g) override
    {
        if (!g) {
            // Stands where a geometry's kind would be, so a present child needs no extra marker.
            // The reader looks at this value before deciding.
            put(qint32(-1));
            return;
        }
        write(*g);
    }
    void children(const char *, std::vector<GeomPtr> &gs) override
    {
        put(qint32(gs.size()));
        for (GeomPtr &g : gs)
            write(*g);
    }
    void write(const IZORGeometry &g)
    {
        put(qint32(g.geometryKind()));
        ioCommon(*this, *const_cast<GeometryCore *>(core(&g)));
    }

private:
    QByteArray &out_;
};

// A cursor over a caller's bytes, which it neither owns nor copies; they must outlive the reader.
class BinaryReader : public GeometryIO
{
public:
    BinaryReader(const char *p, const char *end, int depth) : p_(p), end_(end), depth_(depth) {}
    bool reading() const override { return true; }
    // Gives zero and sets failed when too few bytes are left. The copy through memcpy is needed
    // because values in the blob need not be aligned.
    template <class T>
    T get()
    {
        T v{};
        if (failed || end_ - p_ < qint64(sizeof v)) {
            failed = true;
            return v;
        }
        std::memcpy(&v, p_, sizeof v);
        p_ += sizeof v;
        return v;
    }
    // Reads a length and accepts it if that many items fit in the rest. The product is 64-bit:
    // 536870912 items of 8 bytes would wrap to 0 in 32 bits. On failure it returns 0, so callers
    // allocate nothing and do not move.
    qint32 count(size_t itemSize)
    {
        const qint32 n = get<qint32>();
        if (n < 0 || qint64(n) * qint64(itemSize) > end_ - p_) {
            failed = true;
            return 0;
        }
        return n;
    }
    void real(const char *, double &v) override { v = get<double>(); }
    void integer(const char *, qint32 &v) override { v = get<qint32>(); }
    void text(const char *, QByteArray &v) override
    {
        const qint32 n = count(1);
        v = QByteArray(p_, n);
        p_ += n;
    }
    template <class T>
    void array(QVector<T> &v)
    {
        const qint32 n = count(sizeof(T));
        v.resize(n);
        // An empty vector may have no storage, so memcpy is not called for it.
        if (n)
            std::memcpy(v.data(), p_, size_t(n) * sizeof(T));
        p_ += qint64(n) * qint64(sizeof(T));
    }
    void reals(const char *, QVector<double> &v) override { array(v); }
    void integers(const char *, QVector<qint32> &v) override { array(v); }
    void child(const char *, GeomPtr &g) override
    {
        g.reset();
        const char *mark = p_;
        // Peeks at the kind. Anything but -1 is put back through mark, because readGeometry reads
        // the kind itself. With too few bytes left get returns 0, and readGeometry then gives
        // null.
        if (get<qint32>() == -1)
            return;
        p_ = mark;
        g.reset(readGeometry());
        if (!g)
            failed = true;
    }
    void children(const char *, std::vector<GeomPtr> &gs) override
    {
        gs.clear();
        // Every geometry takes at least its kind and flags.
        const qint32 n = count(8);
        for (qint32 i = 0; i < n && !failed; ++i) {
            GeomPtr g(readGeometry());
            if (!g) {
                failed = true;
                return;
            }
            gs.push_back(std::move(g));
        }
    }
    IZORGeometry *readGeometry()
    {
        if (depth_ > kMaxDepth)
            return nullptr;
        const qint32 kind = get<qint32>();
        if (failed)
            return nullptr;
        GeometryCore *c = nullptr;
        GeomPtr g(createEmptyGeometry(kind, &c));
        if (!g)
            return nullptr;
        // The inner reader starts from a copy of the cursor. Its position is taken over below once
        // the geometry has proved valid, which moves this reader past it.
        BinaryReader inner(p_, end_, depth_ + 1);
        ioCommon(inner, *c);
        if (inner.failed || !c->checkValid())
            return nullptr;
        p_ = inner.p_;
        return g.release();
    }
    bool atEnd() const { return p_ == end_; }

private:
    const char *p_;
    const char *end_;
    int depth_;
};

} // namespace

// No XML declaration is written; the geometry element is the root and the whole output.
QByteArray geometryToXml(const IZORGeometry &geometry)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    XmlWriter writer(w);
    writer.write(geometry);
    return out;
}

IZORGeometry *geometryFromXml(const QByteArray &xml)
{
    QXmlStreamReader r(xml);
    if (!r.readNextStartElement())
        return nullptr;
    XmlReader reader(r, 0);
    GeomPtr g(reader.readGeometry());
    if (!g)
        return nullptr;
    // Only whitespace, comments or processing instructions may follow.
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() || (r.isCharacters() && !r.isWhitespace()))
            return nullptr;
    }
    // The root has been read through its end tag by now, and a truncated one gave null earlier, so
    // a premature end reported here costs nothing.
    if (r.hasError() && r.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        return nullptr;
    return g.release();
}

QByteArray geometryToBinary(const IZORGeometry &geometry)
{
    QByteArray out;
    geometryToBinary(geometry, out);
    return out;
}

void geometryToBinary(const IZORGeometry &geometry, QByteArray &out)
{
    // Replaces what out held, where appendGeometryBinary keeps it.
    out.clear();
    appendGeometryBinary(geometry, out);
}

namespace {
// Declared ahead because the definition further down relies on the exactly and plain helpers that
// precede it there.
bool appendPlainPoint(const IZORGeometry &geometry, QByteArray &out);
} // namespace

void appendGeometryBinary(const IZORGeometry &geometry, QByteArray &out)
{
    // Most features that leave a process are plain points: written in one append, where the
    // general walk makes ten small ones and a cast across the kind's bases.
    if (appendPlainPoint(geometry, out))
        return;
    BinaryWriter w(out);
    w.write(geometry);
}

namespace {

// The common header of a geometry without name, traits or measures: kind, dimension flag,
// appearances. Moves p past it and answers false for anything else.
Q_ALWAYS_INLINE bool plainHeader(const char *&p, const char *end, qint32 kind, qint32 &threeD, qint32 &front,
                                 qint32 &back)
{
    if (end - p < 32)
        return false;
    qint32 h[8];
    std::memcpy(h, p, sizeof h);
    // Slots 2, 3, 6 and 7 are zero when the optional parts are absent; slots 4 and 5 carry the
    // appearances. A refusal does not mean a bad blob, just one for the general reader.
    if (h[0] != kind || (h[1] != 0 && h[1] != 1) || h[2] != 0 || h[3] != 0 || h[6] != 0 || h[7] != 0)
        return false;
    threeD = h[1];
    front = h[4];
    back = h[5];
    p += 32;
    return true;
}

// Where a line without measures keeps its arrays in a blob; false for anything else.
struct PlainLine
{
    // Point into the blob, which must stay alive until fillLine has copied them. They may be
    // unaligned, hence char pointers.
    const char *arrays[3];
    qint32 n = -1, threeD = 0, front = 0, back = 0;
};

Q_ALWAYS_INLINE bool parsePlainLine(const char *&p, const char *end, PlainLine &l)
{
    // Works on a copy of p, so p moves on success alone and callers can try another form from the
    // same place. A line of n points takes 32 + 3 * (4 + 8n) + 4 bytes, which is 96 for two
    // points.
    const char *q = p;
    if (!plainHeader(q, end, ZOR_GEOM_LINE, l.threeD, l.front, l.back))
        return false;
    l.n = -1;
    for (const char *&a : l.arrays) {
        qint32 count;
        if (end - q < 4)
            return false;
        std::memcpy(&count, q, 4);
        q += 4;
        // The first array sets n, starting from -1; the other two must have the same count.
        if (count < 0 || (l.n >= 0 && count != l.n) || qint64(count) * 8 > end - q)
            return false;
        l.n = count;
        a = q;
        q += qint64(count) * 8;
    }
    qint32 measureCount;
    if (end - q < 4)
        return false;
    std::memcpy(&measureCount, q, 4);
    if (measureCount != 0)
        return false;
    p = q + 4;
    return true;
}

// Sets coordinates, dimension and appearances but not name, traits or measure names, so the line
// must be new or have passed plain().
void fillLine(LineImpl &line, const PlainLine &l)
{
    line.assignRaw(l.arrays[0], l.arrays[1], l.arrays[2], l.n);
    line.threeD = l.threeD == 1;
    line.frontAppearance = quint32(l.front);
    line.backAppearance = quint32(l.back);
}

LineImpl *plainLine(const char *&p, const char *end)
{
    PlainLine l;
    if (!parsePlainLine(p, end, l))
        return nullptr;
    auto *line = new LineImpl;
    fillLine(*line, l);
    return line;
}

// Lines and polygons bounded by a line are most of what stores hold besides points.
IZORGeometry *plainLineOrPolygon(const char *data, int size)
{
    const char *p = data, *end = data + size;
    if (LineImpl *line = plainLine(p, end)) {
        if (p == end)
            return line;
        // Bytes left over mean this is not one plain line; the general reader then decides about
        // the blob.
        delete line;
        return nullptr;
    }
    qint32 threeD, front, back;
    // p is still at the start, because a failed plainLine does not move it. The boundary follows
    // with a header of its own, so a polygon with five boundary points takes 32 + 168 = 200 bytes.
    if (!plainHeader(p, end, ZOR_GEOM_POLYGON, threeD, front, back))
        return nullptr;
    LineImpl *boundary = plainLine(p, end);
    if (!boundary)
        return nullptr;
    if (p != end) {
        delete boundary;
        return nullptr;
    }
    // The polygon takes over the boundary, so it is not deleted here from this point on.
    auto *polygon = new PolygonImpl(boundary);
    polygon->threeD = threeD == 1;
    polygon->frontAppearance = quint32(front);
    polygon->backAppearance = quint32(back);
    return polygon;
}

// A point without measures and orientation: the header, x, y, z and two empty value lists.
bool plainPoint(const char *data, int size, PointImpl &p)
{
    // 32 bytes of header, 24 of coordinates and 8 for the two empty list counts. All checks come
    // before the first write to p, so a refusal leaves it unchanged.
    if (size != 64)
        return false;
    qint32 head[8], tail[2];
    double xyz[3];
    std::memcpy(head, data, sizeof head);
    std::memcpy(xyz, data + 32, sizeof xyz);
    std::memcpy(tail, data + 56, sizeof tail);
    if (head[0] != ZOR_GEOM_POINT || (head[1] != 0 && head[1] != 1) || head[2] != 0 || head[3] != 0 || head[6] != 0
        || head[7] != 0 || tail[0] != 0 || tail[1] != 0)
        return false;
    p.refillPlain(xyz[0], xyz[1], xyz[2], head[1] == 1);
    p.frontAppearance = quint32(head[4]);
    p.backAppearance = quint32(head[5]);
    return true;
}

} // namespace

namespace {

// The geometry as exactly the engine's kind T, or null. An exact type check is much cheaper,
// once per feature read, than the cast across a kind's two bases that core() makes.
template <class T>
T *exactly(const IZORGeometry *g)
{
    // A subclass of T does not match. The const is dropped so that one helper serves both the
    // writer and the in-place refill.
    return g && typeid(*g) == typeid(T) ? static_cast<T *>(const_cast<IZORGeometry *>(g)) : nullptr;
}

// Without name, name encoding, traits or measures: what the plain binary forms hold. A
// geometry refilled in place from one must hold nothing else either, or it would keep it.
bool plain(const GeometryCore *c)
{
    // Null counts as not plain, so the result of exactly() can be passed straight in.
    return c && c->name.isEmpty() && c->nameEncoding.isEmpty() && c->traits.isEmpty() && c->measureNames.isEmpty();
}

// The general walk's bytes for a point without name, name encoding, traits, measures or
// orientation (what plainPoint reads): the header, x, y, z and two empty value lists.
bool appendPlainPoint(const IZORGeometry &geometry, QByteArray &out)
{
    const PointImpl *point = exactly<PointImpl>(&geometry);
    if (!plain(point) || point->hasOrientation() || point->hasMeasureValues())
        return false;
    // The doubles start at offset 32, a multiple of 8, so no padding arises and the struct can be
    // appended in one piece.
    struct
    {
        qint32 head[8];
        double xyz[3];
        qint32 tail[2];
    } form = {{ZOR_GEOM_POINT, point->threeD ? 1 : 0, 0, 0, qint32(point->frontAppearance),
               qint32(point->backAppearance), 0, 0},
              {point->getX(), point->getY(), point->getZ()},
              {0, 0}};
    static_assert(sizeof form == 64, "the plain point form is 64 bytes without padding");
    out.append(reinterpret_cast<const char *>(&form), int(sizeof form));
    return true;
}

} // namespace

bool refillFromBinary(IZORGeometry &geometry, const char *data, int size)
{
    if (!data || size <= 0)
        return false;
    switch (geometry.geometryKind()) {
    case ZOR_GEOM_POINT: {
        PointImpl *point = exactly<PointImpl>(&geometry);
        // plain() runs first and also covers a point of another class, for which the pointer is
        // null.
        return plain(point) && plainPoint(data, size, *point);
    }
    case ZOR_GEOM_LINE: {
        LineImpl *line = exactly<LineImpl>(&geometry);
        const char *p = data;
        PlainLine l;
        if (!plain(line) || !parsePlainLine(p, data + size, l) || p != data + size)
            return false;
        fillLine(*line, l);
        return true;
    }
    case ZOR_GEOM_POLYGON: {
        PolygonImpl *polygon = exactly<PolygonImpl>(&geometry);
        // The boundary is checked like the polygon, since fillLine would leave its name or traits
        // in place.
        LineImpl *boundary = polygon ? exactly<LineImpl>(polygon->getBoundary()) : nullptr;
        if (!plain(polygon) || !plain(boundary))
            return false;
        const char *p = data, *end = data + size;
        qint32 threeD, front, back;
        if (!plainHeader(p, end, ZOR_GEOM_POLYGON, threeD, front, back))
            return false;
        // Parsed whole before anything is written, so a bad blob leaves the geometry as it was.
        PlainLine l;
        if (!parsePlainLine(p, end, l) || p != end)
            return false;
        // Refills the existing boundary object rather than swapping in a new one, so pointers to
        // it stay valid.
        fillLine(*boundary, l);
        polygon->threeD = threeD == 1;
        polygon->frontAppearance = quint32(front);
        polygon->backAppearance = quint32(back);
        return true;
    }
    default:
        return false;
    }
}

IZORGeometry *geometryFromBinary(const char *data, int size)
{
    if (!data || size <= 0)
        return nullptr;
    // Plain points are most of what stores hold: read them without the general walk.
    {
        // Tried on the stack, so a blob of another form costs no heap allocation.
        PointImpl point;
        if (plainPoint(data, size, point))
            return new PointImpl(point);
    }
    if (IZORGeometry *fast = plainLineOrPolygon(data, size))
        return fast;
    BinaryReader r(data, data + size, 0);
    GeomPtr g(r.readGeometry());
    // Trailing bytes make the blob invalid even when the geometry in front of them was read
    // completely.
    if (!g || r.failed || !r.atEnd())
        return nullptr;
    return g.release();
}

} // namespace zor
