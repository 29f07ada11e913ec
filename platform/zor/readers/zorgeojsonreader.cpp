// Reading GeoJSON as a stream: a SAX parser walks the file and only one feature at a time is
// held as a tree of values, so memory stays bounded by the largest feature and the index of
// where each one starts.
#include <zor/readers/zorgeojson.h>

#include <zor/geometry/zorgeometryimpl.h>
#include <zor/zorsession.h>
#include <zor/zorstring.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace zor {

namespace {

// geometryAt() calls itself for each nested GeometryCollection, so this bounds the call stack. The
// outermost geometry has depth 0 and depth 64 is still accepted.
constexpr int kMaxGeometryDepth = 64;
// Deeper documents are refused before they cost more than a little memory per level.
constexpr int kMaxJsonDepth = 1024;
// The size of the window GeoJsonInput reads a file through, in bytes.
constexpr qint64 kBufferSize = 64 * 1024;

// The flags of every parse: iterative, so nesting never deepens the call stack; numbers handed
// over as their text, which readNumber converts exactly (the parser's own full-precision
// conversion reads past its buffers on long mantissas with extreme exponents); strings must be
// UTF-8.
constexpr unsigned kParseFlags =
    rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseValidateEncodingFlag;

// The value of a JSON number's text (already checked by the parser for JSON's syntax), correctly
// rounded; false when it lies beyond the range of a double. Numbers too small become zero.
bool readNumber(const char *text, rapidjson::SizeType size, double &value)
{
    bool ok = false;
    // fromRawData() copies nothing; the parser's text only has to last for this call.
    value = QByteArray::fromRawData(text, int(size)).toDouble(&ok);
    // "1e400" overflows and is refused. "1e-400" underflows to zero, which passes even where the
    // conversion reports it as failed.
    return ok ? std::isfinite(value) : value == 0.0;
}

} // namespace

// The text of a document in memory or a file read through a window, with seek() to a byte
// offset: features read again in file order are mostly found in the window already.
class GeoJsonInput
{
public:
    typedef char Ch;

    // Keeps pointers into the array, so the array must outlive this object. With no file, refill()
    // fails and the end of the text is the end of the input.
    explicit GeoJsonInput(const QByteArray &text) : begin_(text.constData()), cur_(begin_), end_(begin_ + text.size())
    {}
    // The window starts empty, so the first Peek() or Take() fills it. The buffer is not resized
    // afterwards, which keeps begin_ valid. The file must outlive this object.
    explicit GeoJsonInput(QFile &file) : file_(&file), buffer_(size_t(kBufferSize), '\0')
    {
        begin_ = cur_ = end_ = buffer_.data();
    }

    // An offset inside the window, its end included, only moves the cursor. With base_ 65536 and a
    // full window, offsets 65536 to 131072 need no file access, and at 131072 the next Peek()
    // refills. Otherwise the window is emptied and base_ set to the file's new position. That
    // keeps the rule refill() needs: the file stands where the window ends.
    bool seek(qint64 offset)
    {
        if (offset >= base_ && offset <= base_ + (end_ - begin_)) {
            cur_ = begin_ + (offset - base_);
            return true;
        }
        if (!file_ || !file_->seek(offset))
            return false;
        base_ = offset;
        cur_ = end_ = begin_;
        return true;
    }
    // A UTF-8 byte order mark at the start is no part of the document.
    void skipByteOrderMark()
    {
        if (seek(0) && Take() == '\xef' && Take() == '\xbb' && Take() == '\xbf')
            return;
        // Up to three bytes may have been taken by now, so a document without the mark starts
        // again at 0. With the mark, offsets still count from the start of the file and the text
        // begins at byte 3.
        seek(0);
    }
    // The parser sees a read error as the end of the input and reports bad JSON. Callers ask here
    // to tell the two apart; the flag stays set once raised.
    bool failed() const { return failed_; }

    // What rapidjson asks of an input stream.
    Ch Peek() { return cur_ < end_ || refill() ? *cur_ : '\0'; }
    Ch Take() { return cur_ < end_ || refill() ? *cur_++ : '\0'; }
    // The offset of the next byte not yet taken. DocumentScanner records it as the start of a
    // feature and seek() takes it back.
    size_t Tell() const { return size_t(base_ + (cur_ - begin_)); }
    // The Put functions belong to rapidjson's in-situ parsing, which the parse flags do not ask
    // for.
    Ch *PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    size_t PutEnd(Ch *) { return 0; }

private:
    // Called when the window is used up. base_ moves on by the old window's length before the new
    // bytes replace it. At the end of the file the window stays empty, so asking again leaves
    // base_ where it is.
    bool refill()
    {
        if (!file_)
            return false;
        base_ += end_ - begin_;
        const qint64 n = file_->read(buffer_.data(), kBufferSize);
        failed_ = failed_ || n < 0;
        cur_ = begin_;
        end_ = begin_ + std::max<qint64>(n, 0);
        return n > 0;
    }

    QFile *file_ = nullptr;
    std::vector<char> buffer_;
    const char *begin_, *cur_, *end_;
    qint64 base_ = 0; // the file offset of begin_
    bool failed_ = false;
};

// One JSON value as a tree in two arrays (nodes and their text), refilled for every feature.
class GeoJsonTree : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, GeoJsonTree>
{
public:
    // Links are indexes, not pointers, because nodes_ moves its elements as it grows; -1 means
    // none. Keys and strings are ranges of the shared text for the same reason.
    struct Node
    {
        enum Kind : quint8 { Null, Bool, Number, String, Array, Object };
        Kind kind = Null;
        bool boolean = false;
        qint32 first = -1; // the first element or member
        qint32 next = -1; // the next element or member of the parent
        qint32 count = 0; // elements or members
        qint32 key = 0, keySize = 0; // a member's name, in text()
        qint32 text = 0, textSize = 0; // a string's bytes
        double number = 0;
    };

    // The vectors keep their capacity, so later features reuse the memory of earlier ones.
    void clear()
    {
        nodes_.clear();
        text_.clear();
        open_.clear();
        last_.clear();
        error_.clear();
    }
    bool empty() const { return nodes_.empty(); }
    // The root is complete.
    bool complete() const { return !nodes_.empty() && open_.empty(); }
    int depth() const { return int(open_.size()); }
    // Needs a tree that is not empty.
    const Node &root() const { return nodes_.front(); }
    const Node &at(qint32 i) const { return nodes_[size_t(i)]; }
    // Together with next() this walks the children in document order. The pointers hold until
    // another node is added.
    const Node *first(const Node &n) const { return n.first < 0 ? nullptr : &at(n.first); }
    const Node *next(const Node &n) const { return n.next < 0 ? nullptr : &at(n.next); }
    QByteArray key(const Node &n) const { return QByteArray(text_.data() + n.key, n.keySize); }
    // Orders member names as their UTF-8 bytes (which is the order of their code points).
    int compareKeys(const Node &a, const Node &b) const
    {
        const int c = std::memcmp(text_.data() + a.key, text_.data() + b.key, size_t(std::min(a.keySize, b.keySize)));
        // When one name is the start of the other, the shorter sorts first: "ab" against "abc"
        // gives 2 - 3 = -1.
        return c != 0 ? c : a.keySize - b.keySize;
    }
    QByteArray string(const Node &n) const { return QByteArray(text_.data() + n.text, n.textSize); }
    bool stringIs(const Node *n, const char *s) const
    {
        return n && n->kind == Node::String && size_t(n->textSize) == std::strlen(s)
               && std::memcmp(text_.data() + n->text, s, size_t(n->textSize)) == 0;
    }
    // An object's member by name; the last of that name, as a JSON object keeps it.
    const Node *member(const Node &object, const char *name) const
    {
        // Walks the whole member list instead of stopping at the first match: in {"a":1,"a":2} the
        // member "a" is 2.
        const Node *found = nullptr;
        const size_t size = std::strlen(name);
        for (const Node *m = first(object); m; m = next(*m))
            if (size_t(m->keySize) == size && std::memcmp(text_.data() + m->key, name, size) == 0)
                found = m;
        return found;
    }
    const QString &error() const { return error_; }

    // The SAX events.
    bool Null() { return add(Node::Null) >= 0; }
    bool Bool(bool b)
    {
        const qint32 i = add(Node::Bool);
        if (i >= 0)
            nodes_[size_t(i)].boolean = b;
        return i >= 0;
    }
    bool Int(int i) { return Double(double(i)); }
    bool Uint(unsigned u) { return Double(double(u)); }
    bool Int64(int64_t i) { return Double(double(i)); }
    bool Uint64(uint64_t u) { return Double(double(u)); }
    // With numbers handed over as text, this is the event the parser sends for a number. Returning
    // false stops the parse, and error() then holds the reason.
    bool RawNumber(const char *text, rapidjson::SizeType size, bool)
    {
        double d = 0.0;
        if (!readNumber(text, size, d)) {
            error_ = QStringLiteral("a number is too large");
            return false;
        }
        return Double(d);
    }
    bool Double(double d)
    {
        const qint32 i = add(Node::Number);
        if (i >= 0)
            nodes_[size_t(i)].number = d;
        return i >= 0;
    }
    bool String(const char *s, rapidjson::SizeType size, bool)
    {
        const qint32 i = add(Node::String);
        // The references into nodes_ stay valid during the call because store() touches only the
        // text.
        return i >= 0 && store(s, size, nodes_[size_t(i)].text, nodes_[size_t(i)].textSize);
    }
    bool StartObject() { return open(add(Node::Object)); }
    // The name is stored at once and its place waits in pendingKey_ until add() makes the member's
    // value. Names inside that value may then overwrite it, since the value's node already has its
    // own copy of the place.
    bool Key(const char *s, rapidjson::SizeType size, bool) { return store(s, size, pendingKey_, pendingKeySize_); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool StartArray() { return open(add(Node::Array)); }
    bool EndArray(rapidjson::SizeType) { return close(); }

private:
    bool tooLarge()
    {
        error_ = QStringLiteral("a feature is too large");
        return false;
    }
    bool store(const char *s, size_t size, qint32 &at, qint32 &stored)
    {
        // Offsets and sizes are kept as qint32, so the text must stay within INT_MAX bytes.
        if (text_.size() + size > size_t(INT_MAX))
            return tooLarge();
        at = qint32(text_.size());
        stored = qint32(size);
        text_.append(s, size);
        return true;
    }
    // Appends a node and links it into the innermost open container. {"a":1,"b":2} makes node 0
    // for the object, node 1 as its first child with key "a", and node 2 as the `next` of node 1;
    // the object's count ends at 2. Returns the index, or -1 when the tree is full.
    qint32 add(Node::Kind kind)
    {
        if (nodes_.size() >= size_t(INT_MAX)) {
            tooLarge();
            return -1;
        }
        const qint32 i = qint32(nodes_.size());
        nodes_.emplace_back();
        // References are taken only after emplace_back(), which may move the nodes, the parent
        // included.
        Node &n = nodes_.back();
        n.kind = kind;
        if (!open_.empty()) {
            Node &parent = nodes_[size_t(open_.back())];
            if (parent.kind == Node::Object) {
                n.key = pendingKey_;
                n.keySize = pendingKeySize_;
            }
            // Remembering the last child makes appending cheap however many siblings there are.
            if (last_.back() < 0)
                parent.first = i;
            else
                nodes_[size_t(last_.back())].next = i;
            last_.back() = i;
            ++parent.count;
        }
        return i;
    }
    // Takes the result of add(), so -1 passes a refusal on. The depth limit is checked before the
    // push: 1024 containers may be open and the next one is refused.
    bool open(qint32 i)
    {
        if (i < 0)
            return false;
        if (open_.size() >= size_t(kMaxJsonDepth)) {
            error_ = QStringLiteral("the document is nested too deeply");
            return false;
        }
        open_.push_back(i);
        last_.push_back(-1);
        return true;
    }
    // The parser reports an end only for a container it has opened, so the stacks are not empty
    // here.
    bool close()
    {
        open_.pop_back();
        last_.pop_back();
        return true;
    }

    std::vector<Node> nodes_;
    std::string text_;
    std::vector<qint32> open_; // the containers not closed yet, outermost first
    std::vector<qint32> last_; // the last child of each of them
    qint32 pendingKey_ = 0, pendingKeySize_ = 0;
    QString error_;
};

namespace {

typedef GeoJsonTree::Node Node;

bool isNumber(const Node *n)
{
    return n && n->kind == Node::Number;
}

// [10,20] gives a NaN z with threeD false, and [10,20,5] gives z 5 with threeD true. Elements
// after the third are ignored without a check of their kind. On failure the coordinates are left
// unset.
bool position(const GeoJsonTree &t, const Node *v, double &x, double &y, double &z, bool &threeD, QString &error)
{
    const Node *a0 = v && v->kind == Node::Array ? t.first(*v) : nullptr;
    const Node *a1 = a0 ? t.next(*a0) : nullptr;
    const Node *a2 = a1 ? t.next(*a1) : nullptr;
    if (!a0 || v->count < 2 || !isNumber(a0) || !isNumber(a1) || (a2 && !isNumber(a2))) {
        error = QStringLiteral("a position must be an array of two or three numbers");
        return false;
    }
    x = a0->number;
    y = a1->number;
    threeD = a2 != nullptr;
    z = threeD ? a2->number : kNaN;
    return true;
}

LineImpl *lineFrom(const GeoJsonTree &t, const Node *v, int minimum, QString &error)
{
    if (!v || v->kind != Node::Array) {
        error = QStringLiteral("coordinates must be an array");
        return nullptr;
    }
    if (v->count < minimum) {
        error = QStringLiteral("%1 positions are too few (at least %2)").arg(v->count).arg(minimum);
        return nullptr;
    }
    std::unique_ptr<LineImpl> line(new LineImpl);
    line->reserve(v->count);
    bool any3D = false;
    for (const Node *p = t.first(*v); p; p = t.next(*p)) {
        double x, y, z;
        bool three;
        if (!position(t, p, x, y, z, three, error))
            return nullptr;
        any3D = any3D || three;
        line->appendPoint(x, y, z);
    }
    line->threeD = any3D;
    return line.release();
}

// The first ring is the outer boundary and the others are holes. One ring gives a plain polygon,
// more give a donut. The minimum of four positions is a closed triangle, A B C A.
IZORArea *polygonFrom(const GeoJsonTree &t, const Node *v, QString &error)
{
    if (!v || v->kind != Node::Array || v->count == 0) {
        error = QStringLiteral("a polygon needs at least one ring");
        return nullptr;
    }
    std::vector<std::unique_ptr<PolygonImpl>> parts;
    for (const Node *r = t.first(*v); r; r = t.next(*r)) {
        std::unique_ptr<LineImpl> ring(lineFrom(t, r, 4, error));
        if (!ring)
            return nullptr;
        double x0, y0, x1, y1;
        ring->getPointAt(0, x0, y0);
        ring->getPointAt(ring->numPoints() - 1, x1, y1);
        // Only x and y are compared, and exactly; the two ends may differ in z.
        if (x0 != x1 || y0 != y1) {
            error = QStringLiteral("a polygon ring must end where it starts");
            return nullptr;
        }
        // Read before release(), after which `ring` no longer points to the line.
        const bool three = ring->threeD;
        parts.emplace_back(new PolygonImpl(ring.release()));
        parts.back()->threeD = three;
    }
    if (parts.size() == 1)
        return parts.front().release();
    auto *donut = new DonutImpl(parts.front().release());
    for (size_t i = 1; i < parts.size(); ++i)
        donut->addInnerBoundary(parts[i].release());
    return donut;
}

// The parts of a multi kind, each made by `part`.
template <typename Multi, typename Part>
IZORGeometry *partsFrom(const GeoJsonTree &t, const Node &coordinates, Part part)
{
    // An empty array gives a multi geometry without parts, not an error. One bad part fails the
    // whole geometry, and its maker has already set the reason.
    std::unique_ptr<Multi> multi(new Multi);
    for (const Node *p = t.first(coordinates); p; p = t.next(*p)) {
        auto *made = part(p);
        if (!made)
            return nullptr;
        multi->appendPart(made);
    }
    return multi.release();
}

// Null geometry for JSON null (and a missing member is no geometry at all); null with a reason
// for anything malformed.
IZORGeometry *geometryAt(const GeoJsonTree &t, const Node *value, QString &error, int depth)
{
    // A NullImpl stands for JSON null, so that a null pointer can mean failure. A missing member
    // arrives as a null pointer and ends in the error below.
    if (value && value->kind == Node::Null)
        return new NullImpl;
    if (!value || value->kind != Node::Object) {
        error = QStringLiteral("a geometry must be an object or null");
        return nullptr;
    }
    if (depth > kMaxGeometryDepth) {
        error = QStringLiteral("geometry collections are nested too deep");
        return nullptr;
    }
    const Node *typeNode = t.member(*value, "type");
    // A "type" that is not a string counts as empty and ends in one of the errors below.
    const QByteArray type = typeNode && typeNode->kind == Node::String ? t.string(*typeNode) : QByteArray();
    const Node *c = t.member(*value, "coordinates");
    // Handled before the check for "coordinates", because a collection has "geometries" instead.
    if (type == "GeometryCollection") {
        const Node *parts = t.member(*value, "geometries");
        if (!parts || parts->kind != Node::Array) {
            error = QStringLiteral("a GeometryCollection needs a \"geometries\" array");
            return nullptr;
        }
        // The same `error` is passed down, so the reason of the innermost failure reaches the
        // caller.
        return partsFrom<AggregateImpl>(t, *parts, [&](const Node *g) { return geometryAt(t, g, error, depth + 1); });
    }
    if (!c || c->kind != Node::Array) {
        error = type.isEmpty() ? QStringLiteral("a geometry needs a \"type\"")
                               : QStringLiteral("a %1 needs a \"coordinates\" array").arg(QString::fromUtf8(type));
        return nullptr;
    }
    // Shared by Point and MultiPoint, where it makes each part.
    auto point = [&](const Node *p) -> PointImpl * {
        double x, y, z;
        bool three;
        return position(t, p, x, y, z, three, error) ? new PointImpl(x, y, z, three) : nullptr;
    };
    if (type == "Point")
        return point(c);
    if (type == "MultiPoint")
        return partsFrom<MultiPointImpl>(t, *c, point);
    if (type == "LineString")
        return lineFrom(t, c, 2, error);
    if (type == "MultiLineString")
        return partsFrom<MultiCurveImpl>(t, *c, [&](const Node *l) { return lineFrom(t, l, 2, error); });
    if (type == "Polygon")
        return polygonFrom(t, c, error);
    if (type == "MultiPolygon")
        return partsFrom<MultiAreaImpl>(t, *c, [&](const Node *p) { return polygonFrom(t, p, error); });
    error = QStringLiteral("unknown geometry type '%1'").arg(QString::fromUtf8(type));
    return nullptr;
}

// Nested objects and arrays keep their JSON text, as Qt writes it (keys sorted, the last of a
// repeated key).
QJsonValue qtValue(const GeoJsonTree &t, const Node &n)
{
    // Recurses once per nesting level, which the tree has already limited to kMaxJsonDepth.
    switch (n.kind) {
    case Node::Null:
        return QJsonValue::Null;
    case Node::Bool:
        return n.boolean;
    case Node::Number:
        return n.number;
    case Node::String:
        return QString::fromUtf8(t.string(n));
    case Node::Array: {
        QJsonArray a;
        for (const Node *e = t.first(n); e; e = t.next(*e))
            a.append(qtValue(t, *e));
        return a;
    }
    case Node::Object: {
        QJsonObject o;
        for (const Node *m = t.first(n); m; m = t.next(*m))
            o.insert(QString::fromUtf8(t.key(*m)), qtValue(t, *m));
        return o;
    }
    }
    return QJsonValue();
}

// Gives the attribute the type that fits the JSON value. Lists keep their items as text and
// objects become one string of compact JSON.
void setFromJson(FeatureImpl &f, const QByteArray &name, const GeoJsonTree &t, const Node &v)
{
    switch (v.kind) {
    case Node::Null:
        f.setAttributeNull(name.constData());
        break;
    case Node::Bool:
        f.setBooleanAttribute(name.constData(), v.boolean ? ZOR_TRUE : ZOR_FALSE);
        break;
    case Node::Number: {
        const double d = v.number;
        // The tree holds numbers as doubles, so 3 and 3.0 both become a 32-bit 3. 3000000000
        // becomes a 64-bit integer, and so does -2147483648, since the test uses the absolute
        // value. 2.5 stays a real, and so does 1e300, whole but beyond 2^53.
        if (d == std::trunc(d) && std::fabs(d) <= 2147483647.0)
            f.setAttribute(name.constData(), ZOR_Int32(d));
        else if (d == std::trunc(d) && std::fabs(d) <= 9007199254740992.0)
            f.setAttribute(name.constData(), ZOR_Int64(d));
        else
            f.setAttribute(name.constData(), ZOR_Real64(d));
        break;
    }
    case Node::String:
        f.setAttribute(name.constData(), t.string(v).constData(), ZOR_UInt32(v.textSize));
        break;
    case Node::Array: {
        ZORStringArray items;
        for (const Node *item = t.first(v); item; item = t.next(*item)) {
            // QJsonDocument takes only an array or an object, so the item is wrapped in an array
            // and the outer brackets are cut off again: 5 becomes "[5]" and then "5", and [1,2]
            // becomes "[[1,2]]" and then "[1,2]".
            const QByteArray s =
                item->kind == Node::String
                    ? t.string(*item)
                    : QJsonDocument(QJsonArray{qtValue(t, *item)}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
            items.append(s.constData(), ZOR_UInt32(s.size()));
        }
        f.setListAttribute(name.constData(), items);
        break;
    }
    case Node::Object: {
        const QByteArray s = QJsonDocument(qtValue(t, v).toObject()).toJson(QJsonDocument::Compact);
        f.setAttribute(name.constData(), s.constData(), ZOR_UInt32(s.size()));
        break;
    }
    }
}

// The `index` serves only for the message. A feature whose geometry is JSON null is accepted and
// simply gets none.
bool setGeometry(FeatureImpl &f, const GeoJsonTree &t, const Node *geometry, int index, QString &error)
{
    QString why;
    IZORGeometry *g = geometryAt(t, geometry, why, 0);
    if (!g) {
        error = QStringLiteral("the geometry of feature %1: %2").arg(index).arg(why);
        return false;
    }
    // The placeholder is not handed to the feature, so it has to be deleted here.
    if (g->isGeometryKind(ZOR_GEOM_NULL))
        delete g;
    else
        f.setGeometry(g);
    return true;
}

// Feature `index` of a document from its tree; false with a reason.
bool featureFrom(const GeoJsonTree &t, const Node &o, int index, const QByteArray &defaultType, FeatureImpl &f,
                 QString &error)
{
    if (o.kind != Node::Object || !t.stringIs(t.member(o, "type"), "Feature")) {
        error = QStringLiteral("feature %1 is not a \"Feature\" object").arg(index);
        return false;
    }
    // Callers reuse one FeatureImpl for many features; without the reset, attributes of the one
    // before would remain.
    f.reset();
    const Node *ft = t.member(o, "zor_feature_type");
    f.assignType(ft && ft->kind == Node::String ? t.string(*ft) : defaultType);
    f.assignCoordSys(kWgs84);
    const Node *props = t.member(o, "properties");
    // Missing or null properties are accepted and give no attributes; a number, string, boolean or
    // array is an error.
    if (props && props->kind != Node::Null && props->kind != Node::Object) {
        error = QStringLiteral("the properties of feature %1 are not an object").arg(index);
        return false;
    }
    // The feature's "id" member is kept, and written back as a member, not a property.
    const Node *id = t.member(o, "id");
    // An id of another kind, such as null or an object, is ignored.
    if (id && (id->kind == Node::String || id->kind == Node::Number))
        setFromJson(f, kGeoJsonIdAttribute, t, *id);
    if (props && props->kind == Node::Object) {
        // In name order, the last of a repeated name: as the properties always came.
        std::vector<const Node *> members;
        members.reserve(size_t(props->count));
        for (const Node *m = t.first(*props); m; m = t.next(*m))
            members.push_back(m);
        // The sort must be stable: equal names then stay in document order, and the loop below
        // takes the last of each run. {"b":1,"a":2,"b":3} sets a to 2 and then b to 3.
        std::stable_sort(members.begin(), members.end(),
                         [&](const Node *a, const Node *b) { return t.compareKeys(*a, *b) < 0; });
        for (size_t i = 0; i < members.size(); ++i)
            if (i + 1 == members.size() || t.compareKeys(*members[i], *members[i + 1]) != 0)
                setFromJson(f, t.key(*members[i]), t, *members[i]);
    }
    return setGeometry(f, t, t.member(o, "geometry"), index, error);
}

// A document whose root is a bare geometry is one feature without properties.
bool geometryFeature(const GeoJsonTree &t, const QByteArray &defaultType, FeatureImpl &f, QString &error)
{
    // The whole root is the geometry, so messages call it feature 0.
    f.reset();
    f.assignType(defaultType);
    f.assignCoordSys(kWgs84);
    return setGeometry(f, t, &t.root(), 0, error);
}

QString jsonError(const rapidjson::ParseResult &r)
{
    return QStringLiteral("not valid JSON at byte %1: %2")
        .arg(r.Offset())
        .arg(QString::fromUtf8(rapidjson::GetParseError_En(r.Code())));
}

// Finds the root object's "type" and stops; nothing is kept.
class RootTypeFinder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, RootTypeFinder>
{
public:
    QByteArray type;
    bool found = false;

    // The base handler sends null and booleans here; like other values they end the reach of a
    // preceding "type" key.
    bool Default() { return step(0); }
    bool RawNumber(const char *, rapidjson::SizeType, bool) { return step(0); }
    bool String(const char *s, rapidjson::SizeType size, bool)
    {
        // Returning false ends the parse, which then reports an error although the search
        // succeeded. Callers must therefore test `found` first.
        if (depth_ == 1 && typeKey_) {
            type = QByteArray(s, int(size));
            found = true;
            return false;
        }
        return step(0);
    }
    bool Key(const char *s, rapidjson::SizeType size, bool)
    {
        // Depth 1 is directly inside the root object, so the "type" of a nested feature or
        // geometry does not match.
        typeKey_ = depth_ == 1 && size == 4 && std::memcmp(s, "type", 4) == 0;
        return true;
    }
    bool StartObject() { return step(1); }
    bool EndObject(rapidjson::SizeType) { return step(-1); }
    bool StartArray() { return step(1); }
    bool EndArray(rapidjson::SizeType) { return step(-1); }

private:
    // Every value passes through here except the string being looked for, so typeKey_ holds just
    // for the value right after its key. A "type" that is a number, say, is passed over.
    bool step(int change)
    {
        typeKey_ = false;
        depth_ += change;
        return depth_ <= kMaxJsonDepth;
    }
    int depth_ = 0;
    bool typeKey_ = false;
};

// Walks a whole document. The root object is kept as a tree, but each element of a
// FeatureCollection's "features" array is its own tree, handed to the element function and
// dropped. Where "features" comes before the root's "type", the walk stops so that the type
// can be looked up first (typeNeeded()).
class DocumentScanner : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, DocumentScanner>
{
public:
    // Gets a complete element, its position in the array and the offset where it starts.
    typedef std::function<bool(const GeoJsonTree &element, int index, qint64 offset, QString &error)> ElementFunction;

    // On a second walk the type comes in as known, and the scanner then no longer stops at
    // "features".
    DocumentScanner(GeoJsonInput &input, const QByteArray &knownType, bool typeKnown, ElementFunction element)
        : input_(input)
        , rootType_(knownType)
        , typeKnown_(typeKnown)
        , element_(std::move(element))
    {}

    const GeoJsonTree &root() const { return root_; }
    qint64 rootOffset() const { return rootOffset_; }
    const QByteArray &rootType() const { return rootType_; }
    bool hasFeatureArray() const { return featureArray_; }
    bool typeNeeded() const { return typeNeeded_; }
    // The scanner's own reason comes first, then that of the tree being filled at the time.
    const QString &error() const { return error_.isEmpty() ? current().error() : error_; }

    bool Null()
    {
        return scalar([&](GeoJsonTree &t) { return t.Null(); });
    }
    bool Bool(bool b)
    {
        return scalar([&](GeoJsonTree &t) { return t.Bool(b); });
    }
    bool Int(int i) { return Double(double(i)); }
    bool Uint(unsigned u) { return Double(double(u)); }
    bool Int64(int64_t i) { return Double(double(i)); }
    bool Uint64(uint64_t u) { return Double(double(u)); }
    bool RawNumber(const char *text, rapidjson::SizeType size, bool copy)
    {
        return scalar([&](GeoJsonTree &t) { return t.RawNumber(text, size, copy); });
    }
    bool Double(double d)
    {
        return scalar([&](GeoJsonTree &t) { return t.Double(d); });
    }
    bool String(const char *s, rapidjson::SizeType size, bool copy)
    {
        // Only a string directly in the root counts. It still goes into the root tree below, where
        // featureFrom() and geometryAt() look for it.
        if (!inElement() && root_.depth() == 1 && rootKey_ == RootKey::Type && !typeKnown_) {
            rootType_ = QByteArray(s, int(size));
            typeKnown_ = true;
        }
        return scalar([&](GeoJsonTree &t) { return t.String(s, size, copy); });
    }
    bool Key(const char *s, rapidjson::SizeType size, bool copy)
    {
        // Names inside an element belong to that element's tree and leave rootKey_ alone.
        if (inElement())
            return elementEvent(element().Key(s, size, copy));
        if (root_.depth() == 1) {
            const QByteArray key(s, int(size));
            rootKey_ = key == "type" ? RootKey::Type : key == "features" ? RootKey::Features : RootKey::Other;
            // Taking the last of a repeated name cannot work here: elements of the first
            // "features" may already have been handed on. Other repeated root members are let
            // through.
            if (rootKey_ != RootKey::Other && !seenKeys_.insert(key).second)
                return failWith(QStringLiteral("the document repeats its \"%1\" member").arg(QString::fromUtf8(key)));
            // Without the type it is unknown whether the elements should be kept. Returning false
            // stops the parser before the first of them, so no feature has been handed on yet.
            if (rootKey_ == RootKey::Features && !typeKnown_) {
                typeNeeded_ = true;
                return false;
            }
        }
        return root_.Key(s, size, copy);
    }
    bool StartObject()
    {
        return start([&](GeoJsonTree &t) { return t.StartObject(); });
    }
    bool EndObject(rapidjson::SizeType n)
    {
        return end([&](GeoJsonTree &t) { return t.EndObject(n); });
    }
    bool StartArray()
    {
        if (!inElement() && root_.depth() == 1 && rootKey_ == RootKey::Features) {
            // The root keeps an empty array in its place; the elements go one by one.
            featureArray_ = inFeatures_ = true;
            rootKey_ = RootKey::Other;
            // Opened and closed at once, so the root tree stays balanced while inFeatures_ sends
            // the events that follow to elements.
            return root_.StartArray() && root_.EndArray(0);
        }
        return start([&](GeoJsonTree &t) { return t.StartArray(); });
    }
    bool EndArray(rapidjson::SizeType n)
    {
        // With no element open, this bracket closes "features" itself, and events go to the root
        // again.
        if (inFeatures_ && !inElement()) {
            inFeatures_ = false;
            return true;
        }
        return end([&](GeoJsonTree &t) { return t.EndArray(n); });
    }

private:
    enum class RootKey { Other, Type, Features };

    // True between the first and last event of one element of "features"; false between two
    // elements.
    bool inElement() const { return inFeatures_ && elementOpen_; }
    // Elements are kept only while the document is a FeatureCollection.
    bool keepElements() const { return rootType_ == "FeatureCollection"; }
    GeoJsonTree &element() { return elementTree_; }
    const GeoJsonTree &current() const { return inFeatures_ ? elementTree_ : root_; }
    bool failWith(const QString &why)
    {
        error_ = why;
        return false;
    }

    template <typename Event>
    bool scalar(Event event)
    {
        // A plain value directly in "features" is a complete element by itself. In a
        // FeatureCollection it is still handed on, and featureFrom() refuses it by its index.
        if (inFeatures_ && !elementOpen_) {
            beginElement();
            return finishElement(!keepElements() || event(element()));
        }
        if (inElement())
            return elementEvent(!keepElements() || event(element()));
        // The document starts with a plain value, such as 5 or "x".
        if (root_.empty())
            return failWith(QStringLiteral("a GeoJSON document is an object"));
        rootKey_ = RootKey::Other;
        return event(root_);
    }
    // Handles an opening bracket, which may begin an element, go deeper into one, begin the
    // document or belong to another root member.
    template <typename Event>
    bool start(Event event)
    {
        if (inFeatures_ && !elementOpen_) {
            beginElement();
            // The iterative parser calls before it takes the bracket: this is where it stands.
            elementOffset_ = qint64(input_.Tell());
        }
        if (inElement()) {
            // Brackets are counted even for elements that are not kept, whose tree stays empty and
            // cannot tell when they end. The count also applies the depth limit to them.
            ++skipDepth_;
            return skipDepth_ <= kMaxJsonDepth ? elementEvent(!keepElements() || event(element()))
                                               : failWith(QStringLiteral("the document is nested too deeply"));
        }
        if (root_.empty()) {
            // For a single Feature or a bare geometry this is the offset the feature is read from
            // again.
            rootOffset_ = qint64(input_.Tell());
            if (!event(root_))
                return false;
            // Only an object can be a document; an array is valid JSON but no GeoJSON.
            return root_.root().kind == Node::Object ? true
                                                     : failWith(QStringLiteral("a GeoJSON document is an object"));
        }
        rootKey_ = RootKey::Other;
        return event(root_);
    }
    // The count drops before elementEvent() looks at it, so the bracket that closes the element
    // brings it to 0 and hands the element on. For {"a":[1]} it goes 1, 2, 1, 0.
    template <typename Event>
    bool end(Event event)
    {
        if (inElement()) {
            --skipDepth_;
            return elementEvent(!keepElements() || event(element()));
        }
        return event(root_);
    }
    void beginElement()
    {
        elementOpen_ = true;
        skipDepth_ = 0;
        element().clear();
    }
    // After an event inside an element: hands the element on once it is complete.
    bool elementEvent(bool ok)
    {
        if (!ok)
            return false;
        return skipDepth_ == 0 ? finishElement(true) : true;
    }
    // The element is marked closed first, so the next event either begins another one or ends the
    // array. The index counts skipped elements too. The element function writes its reason
    // straight into error_.
    bool finishElement(bool ok)
    {
        elementOpen_ = false;
        const int index = elementIndex_++;
        if (!ok || !keepElements())
            return ok;
        return element_(element(), index, elementOffset_, error_);
    }

    GeoJsonInput &input_;
    QByteArray rootType_;
    bool typeKnown_;
    ElementFunction element_;
    GeoJsonTree root_, elementTree_;
    qint64 rootOffset_ = 0, elementOffset_ = 0;
    // Which root member the next value belongs to, as far as the scanner cares.
    RootKey rootKey_ = RootKey::Other;
    std::set<QByteArray> seenKeys_;
    bool featureArray_ = false, inFeatures_ = false, elementOpen_ = false, typeNeeded_ = false;
    // skipDepth_ is the number of brackets open within the current element.
    int skipDepth_ = 0, elementIndex_ = 0;
    QString error_;
};

// Hands every feature of the document, with the offset where its text starts, to `feature`;
// false with a reason when the document is not GeoJSON.
bool scanDocument(GeoJsonInput &input, const QByteArray &defaultType, FeatureImpl &scratch,
                  const std::function<void(qint64 offset, const FeatureImpl &feature)> &feature, bool &bareGeometry,
                  QString &error)
{
    // `scratch` is filled anew for each feature, so the callback must copy what it wants to keep.
    auto element = [&](const GeoJsonTree &tree, int index, qint64 offset, QString &why) {
        if (!featureFrom(tree, tree.root(), index, defaultType, scratch, why))
            return false;
        feature(offset, scratch);
        return true;
    };
    QByteArray knownType;
    bool typeKnown = false;
    // Runs at most twice: once the type is known, the scanner no longer asks for it. The first
    // walk stops before any element, so no feature is reported twice.
    for (;;) {
        input.skipByteOrderMark();
        DocumentScanner scanner(input, knownType, typeKnown, element);
        rapidjson::Reader reader;
        const rapidjson::ParseResult r = reader.Parse<kParseFlags>(input, scanner);
        // Tested before the parse result, because a read error also looks like a document cut
        // short.
        if (input.failed()) {
            error = QStringLiteral("the file cannot be read");
            return false;
        }
        if (scanner.typeNeeded() && !typeKnown) {
            // "features" came before "type": look the type up, then walk again knowing it.
            input.skipByteOrderMark();
            RootTypeFinder finder;
            const rapidjson::ParseResult found = reader.Parse<kParseFlags>(input, finder);
            // A successful search ends in a parse error too, so an error counts only when nothing
            // was found. A valid document without a "type" goes on with an empty one and fails
            // later as a geometry.
            if (!finder.found && found.IsError()) {
                error = jsonError(found);
                return false;
            }
            knownType = finder.type;
            typeKnown = true;
            continue;
        }
        if (r.IsError()) {
            // The termination code means that a handler returned false, and its own reason says
            // more than the parser's general message.
            error = r.Code() == rapidjson::kParseErrorTermination && !scanner.error().isEmpty() ? scanner.error()
                                                                                                : jsonError(r);
            return false;
        }
        const QByteArray &type = scanner.rootType();
        // A root type other than these two is tried as a geometry; geometryAt() refuses unknown
        // names.
        bareGeometry = type != "FeatureCollection" && type != "Feature";
        if (type == "FeatureCollection") {
            if (!scanner.hasFeatureArray()) {
                error = QStringLiteral("a FeatureCollection needs a \"features\" array");
                return false;
            }
            return true;
        }
        const GeoJsonTree &tree = scanner.root();
        const bool ok = bareGeometry ? geometryFeature(tree, defaultType, scratch, error)
                                     : featureFrom(tree, tree.root(), 0, defaultType, scratch, error);
        if (ok)
            feature(scanner.rootOffset(), scratch);
        return ok;
    }
}

} // namespace

// Features are appended to what the vector already holds. On failure those found before the error
// stay in it.
bool parseGeoJson(const QByteArray &text, const QByteArray &defaultType, ZORSession *session,
                  std::vector<FeatureImpl> &features, QString &error)
{
    GeoJsonInput input(text);
    FeatureImpl scratch(session);
    bool bareGeometry = false;
    return scanDocument(
        input, defaultType, scratch, [&](qint64, const FeatureImpl &f) { features.push_back(f); }, bareGeometry, error);
}

// One tree serves all reads, and fetch() clears it each time.
GeoJsonReader::GeoJsonReader(ZORSession &session) : IndexedReader(session, kGeoJsonFormat), tree_(new GeoJsonTree) {}

// Closing here rather than in a base destructor lets virtual calls still reach this class. The
// destructor also has to be defined where GeoJsonInput and GeoJsonTree are complete, for the
// unique_ptr members.
GeoJsonReader::~GeoJsonReader()
{
    close();
}

bool GeoJsonReader::scan(const QString &dataset, const QStringList &, QString &error)
{
    file_.setFileName(dataset);
    // GeoJsonInput has a window of its own, so a second buffer in QFile would only copy the bytes
    // once more.
    if (!file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        error = file_.errorString();
        return false;
    }
    input_.reset(new GeoJsonInput(file_));
    // For "roads.v2.geojson" the default type is "roads.v2": only the last suffix is cut.
    defaultType_ = QFileInfo(dataset).completeBaseName().toUtf8();
    FeatureImpl scratch(&session());
    return scanDocument(
        *input_, defaultType_, scratch, [this](qint64 offset, const FeatureImpl &f) { addFeature(offset, f); },
        bareGeometry_, error);
}

bool GeoJsonReader::fetch(qint64 where, FeatureImpl &feature, QString &error)
{
    if (!input_ || !input_->seek(where)) {
        error = QStringLiteral("the file cannot be read");
        return false;
    }
    // Without this the new value would be appended behind the old nodes, and root() would still
    // return the previous feature.
    tree_->clear();
    rapidjson::Reader reader;
    // Within a collection a comma or bracket follows the feature; the stop flag ends the parse
    // after one value instead of reporting that as an error.
    const rapidjson::ParseResult r = reader.Parse<kParseFlags | rapidjson::kParseStopWhenDoneFlag>(*input_, *tree_);
    // The same text parsed when the file was opened, so a failure that is not a read error means
    // its content has changed.
    if (r.IsError() || !tree_->complete()) {
        error = input_->failed() ? QStringLiteral("the file cannot be read")
                                 : QStringLiteral("the file changed since it was opened");
        return false;
    }
    // Positions within a collection were checked when the file was opened.
    return bareGeometry_ ? geometryFeature(*tree_, defaultType_, feature, error)
                         : featureFrom(*tree_, tree_->root(), 0, defaultType_, feature, error);
}

// The input goes first because it points to file_.
void GeoJsonReader::release()
{
    input_.reset();
    file_.close();
}

} // namespace zor
