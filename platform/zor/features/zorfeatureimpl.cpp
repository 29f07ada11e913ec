/*
 * Holds one feature in memory: type and coordinate system names, an ordered vector of typed
 * attributes and an optional geometry. Getters look a name up with find() and convert the stored
 * value; setters fill in what slot() gives them. Two things depend on the attribute vector: the
 * name index, built only above kIndexFrom attributes, and the refill mark, which lets a record
 * decoder rewrite values alone. Code that moves attributes must rebuild the first, and code that
 * changes them must drop the second.
 */
#include <zor/features/zorfeatureimpl.h>

#include <zor/coordsys/izorcoordsysmanager.h>
#include <zor/expressions/zorexpression.h>
#include <zor/geometry/zorgeometryimpl.h>
#include <zor/zorsession.h>

#include <cstring>

namespace zor {

// The session may be null: performFunction() and reproject() test for it before use.
FeatureImpl::FeatureImpl(ZORSession *session) : session_(session) {}

// A copy is no decoder's refill, so the mark is not copied.
FeatureImpl::FeatureImpl(const FeatureImpl &other)
    : IZORFeature(other)
    , session_(other.session_)
    , type_(other.type_)
    , coordSys_(other.coordSys_)
    , attrs_(other.attrs_)
    , index_(other.index_)
    , geometry_(other.geometry_)
    , dimension_(other.dimension_)
{}

// The session is left alone, so the target goes on reporting errors to its own session, unlike a
// copy-constructed feature.
FeatureImpl &FeatureImpl::operator=(const FeatureImpl &other)
{
    if (this != &other) {
        type_ = other.type_;
        coordSys_ = other.coordSys_;
        attrs_ = other.attrs_;
        index_ = other.index_;
        refilledBy_ = RefillMark();
        geometry_ = other.geometry_;
        dimension_ = other.dimension_;
    }
    return *this;
}

FeatureImpl::~FeatureImpl() = default;

// Rebuilds the index from nothing. At kIndexFrom attributes or fewer it stays empty, which find()
// takes as the sign to scan attrs_ instead.
void FeatureImpl::indexAttributes()
{
    // Cleared before the size test: once a removal brings the count down to kIndexFrom, old
    // positions left here would send find() to the wrong place.
    if (!index_.isEmpty())
        index_.clear();
    if (attrs_.size() <= kIndexFrom)
        return;
    // With the names A, B, A at 0, 1, 2 the inserts run 2, 1, 0 and the last leaves A at 0, the
    // same answer as the plain scan in find().
    index_.reserve(int(attrs_.size()));
    // From the back, so that the first of equal names is the one kept.
    for (int i = int(attrs_.size()) - 1; i >= 0; --i)
        index_.insert(attrs_[size_t(i)].name, i);
}

// The pointer goes into attrs_, so adding or removing an attribute can leave it dangling.
const FeatureAttribute *FeatureImpl::find(const char *name) const
{
    if (!name)
        return nullptr;
    const size_t n = std::strlen(name);
    if (!index_.isEmpty()) {
        // fromRawData wraps the caller's characters without a copy, which is enough as the key is
        // needed only during the lookup.
        const auto it = index_.constFind(QByteArray::fromRawData(name, int(n)));
        return it == index_.cend() ? nullptr : &attrs_[size_t(*it)];
    }
    for (const FeatureAttribute &a : attrs_)
        if (size_t(a.name.size()) == n && std::memcmp(a.name.constData(), name, n) == 0)
            return &a;
    return nullptr;
}

// Gives a setter an attribute whose flags, text, encoding and list are emptied, so nothing of an
// earlier value of another kind survives. An existing attribute's type and number are not reset,
// so the caller has to set the type.
FeatureAttribute &FeatureImpl::slot(const char *name)
{
    // A decoder that finds its mark trusts the name, type, flags and encoding in the slots and
    // reads only values. A setter may change these, so the mark has to go.
    refilledBy_ = RefillMark();
    if (const FeatureAttribute *a = find(name)) {
        auto &m = const_cast<FeatureAttribute &>(*a);
        m.isNull = false;
        m.isList = false;
        m.text.clear();
        m.encoding.clear();
        m.list.clear();
        return m;
    }
    return addRaw(QByteArray(name ? name : ""));
}

// Appends without looking for an existing attribute of that name; with duplicates the earlier one
// goes on answering lookups. The reference is good until attrs_ next changes size.
FeatureAttribute &FeatureImpl::addRaw(const QByteArray &name)
{
    refilledBy_ = RefillMark();
    attrs_.emplace_back();
    attrs_.back().name = name;
    if (!index_.isEmpty()) {
        if (!index_.contains(name))
            index_.insert(name, int(attrs_.size()) - 1);
    } else if (attrs_.size() > kIndexFrom) {
        // Reached when the count first passes kIndexFrom: the whole vector is indexed once, and
        // later additions insert one entry each.
        indexAttributes();
    }
    return attrs_.back();
}

ZOR_Boolean FeatureImpl::attributeExists(const char *name) const
{
    return find(name) ? ZOR_TRUE : ZOR_FALSE;
}

ZOR_AttributeType FeatureImpl::getAttributeType(const char *name) const
{
    const FeatureAttribute *a = find(name);
    return a ? ZOR_AttributeType(a->type) : ZOR_ATTR_UNDEFINED;
}

// A missing attribute is reported as missing and not null, with the undefined type, so callers can
// tell the two cases apart.
ZOR_Boolean FeatureImpl::getAttributeNullMissingAndType(const char *name, ZOR_Boolean &isNull, ZOR_Boolean &isMissing,
                                                        ZOR_AttributeType &type) const
{
    const FeatureAttribute *a = find(name);
    isMissing = a ? ZOR_FALSE : ZOR_TRUE;
    isNull = a && a->isNull ? ZOR_TRUE : ZOR_FALSE;
    type = a ? ZOR_AttributeType(a->type) : ZOR_ATTR_UNDEFINED;
    return a ? ZOR_TRUE : ZOR_FALSE;
}

ZOR_Boolean FeatureImpl::getAttributeEncoding(const char *name, IZORString &encoding) const
{
    const FeatureAttribute *a = find(name);
    if (!a || a->encoding.isEmpty()) {
        encoding.clear();
        return ZOR_FALSE;
    }
    encoding.set(a->encoding.constData(), ZOR_UInt32(a->encoding.size()));
    return ZOR_TRUE;
}

// Leaves out names starting with "zor_" or "*", which getAllAttributeNames() includes.
void FeatureImpl::getAttributeList(IZORStringArray &names) const
{
    names.clear();
    for (const FeatureAttribute &a : attrs_)
        if (!a.name.startsWith("zor_") && !a.name.startsWith('*'))
            names.append(a.name.constData(), ZOR_UInt32(a.name.size()));
}

void FeatureImpl::getAllAttributeNames(IZORStringArray &names) const
{
    names.clear();
    for (const FeatureAttribute &a : attrs_)
        names.append(a.name.constData(), ZOR_UInt32(a.name.size()));
}

ZOR_Boolean FeatureImpl::removeAttribute(const char *name)
{
    const FeatureAttribute *a = find(name);
    if (!a)
        return ZOR_FALSE;
    attrs_.erase(attrs_.begin() + (a - attrs_.data()));
    refilledBy_ = RefillMark();
    // The attributes behind the erased one moved down by one, so stored positions are stale. A
    // later attribute of the same name now becomes the one found.
    indexAttributes();
    return ZOR_TRUE;
}

// The text is made in a local first, so value keeps its old content when the call fails.
ZOR_Boolean FeatureImpl::getAttribute(const char *name, IZORString &value) const
{
    const FeatureAttribute *a = find(name);
    QByteArray t;
    if (!a || !attributeText(*a, t))
        return ZOR_FALSE;
    value.set(t.constData(), ZOR_UInt32(t.size()));
    return ZOR_TRUE;
}

ZOR_Boolean FeatureImpl::getAttributeInEncoding(const char *name, IZORString &value, const char *encoding) const
{
    const FeatureAttribute *a = find(name);
    QByteArray t;
    if (!a || !attributeText(*a, t))
        return ZOR_FALSE;
    bool ok = false;
    const QByteArray c = convertEncoding(t, a->encoding, encoding, ok);
    if (!ok)
        return ZOR_FALSE;
    value.set(c.constData(), ZOR_UInt32(c.size()));
    return ZOR_TRUE;
}

ZOR_Boolean FeatureImpl::getBooleanAttribute(const char *name, ZOR_Boolean &value) const
{
    const FeatureAttribute *a = find(name);
    bool b = false;
    if (!a || !attributeBoolean(*a, b))
        return ZOR_FALSE;
    value = b ? ZOR_TRUE : ZOR_FALSE;
    return ZOR_TRUE;
}

#define ZOR_INTEGER_GETTER(T)                                                                                          \
    ZOR_Boolean FeatureImpl::getAttribute(const char *name, T &value) const                                            \
    {                                                                                                                  \
        const FeatureAttribute *a = find(name);                                                                        \
        return a && attributeInteger(*a, value) ? ZOR_TRUE : ZOR_FALSE;                                                \
    }
ZOR_INTEGER_GETTER(qint8)
ZOR_INTEGER_GETTER(quint8)
ZOR_INTEGER_GETTER(qint16)
ZOR_INTEGER_GETTER(quint16)
ZOR_INTEGER_GETTER(ZOR_Int32)
ZOR_INTEGER_GETTER(ZOR_UInt32)
ZOR_INTEGER_GETTER(ZOR_Int64)
ZOR_INTEGER_GETTER(ZOR_UInt64)
#undef ZOR_INTEGER_GETTER

ZOR_Boolean FeatureImpl::getAttribute(const char *name, ZOR_Real32 &value) const
{
    double d = 0;
    const FeatureAttribute *a = find(name);
    if (!a || !attributeReal(*a, d))
        return ZOR_FALSE;
    value = float(d);
    return ZOR_TRUE;
}

ZOR_Boolean FeatureImpl::getAttribute(const char *name, ZOR_Real64 &value) const
{
    const FeatureAttribute *a = find(name);
    return a && attributeReal(*a, value) ? ZOR_TRUE : ZOR_FALSE;
}

ZOR_Boolean FeatureImpl::getListAttribute(const char *name, IZORStringArray &values) const
{
    return getListAttributeInEncoding(name, values, nullptr);
}

ZOR_Boolean FeatureImpl::getListAttributeInEncoding(const char *name, IZORStringArray &values,
                                                    const char *encoding) const
{
    const FeatureAttribute *a = find(name);
    if (!a || !a->isList)
        return ZOR_FALSE;
    values.clear();
    // Items are converted one by one: when one fails, the call answers false and values holds just
    // the items before it.
    for (const QByteArray &item : a->list) {
        bool ok = false;
        const QByteArray c = convertEncoding(item, a->encoding, encoding, ok);
        if (!ok)
            return ZOR_FALSE;
        values.append(c.constData(), ZOR_UInt32(c.size()));
    }
    return ZOR_TRUE;
}

// The flag is set after slot(), which clears it. The attribute becomes a string whatever type it
// had before.
void FeatureImpl::setAttributeNull(const char *name)
{
    FeatureAttribute &a = slot(name);
    a.type = ZOR_ATTR_STRING;
    a.isNull = true;
}

// A null value is stored as an empty string, not as a null attribute.
void FeatureImpl::setAttribute(const char *name, const char *value)
{
    setAttribute(name, value, ZOR_UInt32(value ? std::strlen(value) : 0));
}

void FeatureImpl::setAttribute(const char *name, const char *bytes, ZOR_UInt32 length)
{
    FeatureAttribute &a = slot(name);
    a.type = ZOR_ATTR_STRING;
    a.text = QByteArray(bytes ? bytes : "", bytes ? int(length) : 0);
}

void FeatureImpl::setEncodedAttribute(const char *name, const char *bytes, ZOR_UInt32 length, const char *encoding)
{
    FeatureAttribute &a = slot(name);
    a.type = ZOR_ATTR_ENCODED_STRING;
    a.text = QByteArray(bytes ? bytes : "", bytes ? int(length) : 0);
    a.encoding = encoding ? encoding : "";
}

// Numeric setters pass their value in the parameter of its family and zero in the others: signed
// in i, unsigned and boolean in u, real in d. A quint8 of 7 arrives as u = 7 with ZOR_ATTR_UINT8.
void FeatureImpl::setNumber(const char *name, qint32 type, qint64 i, quint64 u, double d)
{
    setAttributeNumber(slot(name), type, i, u, d);
}

void FeatureImpl::setBooleanAttribute(const char *name, ZOR_Boolean value)
{
    setNumber(name, ZOR_ATTR_BOOLEAN, 0, value ? 1 : 0, 0);
}

void FeatureImpl::setAttribute(const char *name, qint8 v)
{
    setNumber(name, ZOR_ATTR_INT8, v, 0, 0);
}
void FeatureImpl::setAttribute(const char *name, quint8 v)
{
    setNumber(name, ZOR_ATTR_UINT8, 0, v, 0);
}
void FeatureImpl::setAttribute(const char *name, qint16 v)
{
    setNumber(name, ZOR_ATTR_INT16, v, 0, 0);
}
void FeatureImpl::setAttribute(const char *name, quint16 v)
{
    setNumber(name, ZOR_ATTR_UINT16, 0, v, 0);
}
void FeatureImpl::setAttribute(const char *name, ZOR_Int32 v)
{
    setNumber(name, ZOR_ATTR_INT32, v, 0, 0);
}
void FeatureImpl::setAttribute(const char *name, ZOR_UInt32 v)
{
    setNumber(name, ZOR_ATTR_UINT32, 0, v, 0);
}
void FeatureImpl::setAttribute(const char *name, ZOR_Int64 v)
{
    setNumber(name, ZOR_ATTR_INT64, v, 0, 0);
}
void FeatureImpl::setAttribute(const char *name, ZOR_UInt64 v)
{
    setNumber(name, ZOR_ATTR_UINT64, 0, v, 0);
}
void FeatureImpl::setAttribute(const char *name, ZOR_Real32 v)
{
    setNumber(name, ZOR_ATTR_REAL32, 0, 0, double(v));
}
void FeatureImpl::setAttribute(const char *name, ZOR_Real64 v)
{
    setNumber(name, ZOR_ATTR_REAL64, 0, 0, v);
}

void FeatureImpl::setListAttribute(const char *name, const IZORStringArray &values)
{
    setListAttributeInEncoding(name, values, nullptr);
}

void FeatureImpl::setListAttributeInEncoding(const char *name, const IZORStringArray &values, const char *encoding)
{
    QList<QByteArray> items;
    for (ZOR_UInt32 i = 0; i < values.entries(); ++i)
        items.append(QByteArray(values.elementAt(i), int(values.elementLength(i))));
    FeatureAttribute &a = slot(name);
    a.isList = true;
    // An empty encoding counts as none, just as a null pointer does: both give a list of plain
    // strings.
    a.type = encoding && *encoding ? ZOR_ATTR_ENCODED_STRING : ZOR_ATTR_STRING;
    a.encoding = encoding ? encoding : "";
    a.list = items;
}

// The geometry decides while there is one. The stored dimension_ may lag behind it, as when
// addCoordinate() turns a flat line into a 3D one.
ZOR_Int32 FeatureImpl::getDimension() const
{
    if (geometry_)
        return geometry_->is3D() ? 3 : 2;
    return dimension_;
}

// Any value but 3 is taken as 2. The geometry is converted only when its dimension differs, so a
// shape that is 3D already keeps its heights.
void FeatureImpl::setDimension(ZOR_Int32 dimension)
{
    dimension_ = dimension == 3 ? 3 : 2;
    if (!geometry_)
        return;
    if (dimension_ == 3 && !geometry_->is3D())
        geometry_->force3D(0);
    else if (dimension_ == 2 && geometry_->is3D())
        geometry_->force2D();
}

// Grows the geometry by one vertex: nothing or a null geometry becomes a point, a point becomes a
// line of two, a line gets longer. Other kinds stay as they are. A NaN z marks a 2D vertex.
void FeatureImpl::addCoordinate(ZOR_Real64 x, ZOR_Real64 y, ZOR_Real64 z)
{
    const bool three = !std::isnan(z);
    if (!geometry_ || geometry_->isGeometryKind(ZOR_GEOM_NULL)) {
        geometry_.reset(new PointImpl(x, y, z, three));
        dimension_ = three ? 3 : 2;
        return;
    }
    if (auto *p = dynamic_cast<PointImpl *>(geometry_.get())) {
        auto *line = new LineImpl;
        line->threeD = p->threeD || three;
        line->appendPoint(p->getX(), p->getY(), p->getZ());
        line->appendPoint(x, y, z);
        // The point is given up here, so its coordinates had to be copied into the line first.
        geometry_.reset(line);
        return;
    }
    if (auto *l = dynamic_cast<LineImpl *>(geometry_.get())) {
        l->appendPoint(x, y, z);
        if (three)
            l->threeD = true;
    }
}

ZOR_UInt32 FeatureImpl::numCoords() const
{
    return geometry_ ? geometry_->numVertices() : 0;
}

void FeatureImpl::boundingBox(ZOR_Real64 &minX, ZOR_Real64 &maxX, ZOR_Real64 &minY, ZOR_Real64 &maxY) const
{
    double minZ, maxZ;
    boundingCube(minX, maxX, minY, maxY, minZ, maxZ);
}

void FeatureImpl::boundingCube(ZOR_Real64 &minX, ZOR_Real64 &maxX, ZOR_Real64 &minY, ZOR_Real64 &maxY, ZOR_Real64 &minZ,
                               ZOR_Real64 &maxZ) const
{
    // Without a geometry all six stay NaN, which cannot be mistaken for a box at the origin.
    minX = maxX = minY = maxY = minZ = maxZ = kNaN;
    if (geometry_)
        geometry_->boundingCube(minX, maxX, minY, maxY, minZ, maxZ);
}

// Empties the feature for reuse but keeps its session. The refill mark goes too, since the slots
// it spoke for are gone.
void FeatureImpl::reset()
{
    type_.clear();
    coordSys_.clear();
    attrs_.clear();
    index_.clear();
    refilledBy_ = RefillMark();
    geometry_.reset();
    dimension_ = 2;
}

// Works only when the target is a FeatureImpl too; any other implementation gets ZOR_FAILURE and
// is not changed.
ZOR_Status FeatureImpl::copyInto(IZORFeature &other) const
{
    auto *f = dynamic_cast<FeatureImpl *>(&other);
    if (!f)
        return ZOR_FAILURE;
    *f = *this;
    return ZOR_SUCCESS;
}

// On failure the result is emptied, the message goes to the session if there is one, and the
// evaluator's status is passed on.
ZOR_Status FeatureImpl::performFunction(const char *function, IZORString &result)
{
    QString value, error;
    const ZOR_Status s = evaluateExpression(*this, QString::fromUtf8(function ? function : ""), value, error);
    if (s != ZOR_SUCCESS) {
        result.clear();
        if (session_)
            session_->setLastError(error);
        return s;
    }
    const QByteArray b = value.toUtf8();
    result.set(b.constData(), ZOR_UInt32(b.size()));
    return ZOR_SUCCESS;
}

// Changes geometry and coordinate system name together: the name comes last, after the manager has
// converted the vertices, so a failed conversion leaves both as they were. Equal names succeed at
// once, even without a session; otherwise a manager and both names are needed, even when there is
// no geometry.
ZOR_Status FeatureImpl::reproject(const char *coordSys)
{
    const QByteArray target(coordSys ? coordSys : "");
    if (target == coordSys_)
        return ZOR_SUCCESS;
    IZORCoordSysManager *manager = session_ ? session_->coordSysManager() : nullptr;
    if (!manager || coordSys_.isEmpty() || target.isEmpty()) {
        if (session_)
            session_->setLastError(QStringLiteral("Cannot reproject from '%1' to '%2': %3")
                                       .arg(QString::fromUtf8(coordSys_), QString::fromUtf8(target),
                                            manager ? QStringLiteral("a coordinate system is missing")
                                                    : QStringLiteral("the session has no coordinate-system manager")));
        return ZOR_FAILURE;
    }
    if (geometry_ && geometry_->geometryKind() == ZOR_GEOM_LINE) {
        // A line keeps its vertices in arrays already: they go to the manager as copies in one
        // piece, and come back only when all of them could be reprojected.
        auto *line = static_cast<LineImpl *>(static_cast<IZORLine *>(geometry_.get()));
        const ZOR_UInt32 n = line->numPoints();
        std::vector<double> xs(line->getXArray(), line->getXArray() + n);
        std::vector<double> ys(line->getYArray(), line->getYArray() + n);
        std::vector<double> zs(line->getZArray(), line->getZArray() + n);
        if (n
            && manager->reprojectCoordinates(coordSys_.constData(), target.constData(), n, xs.data(), ys.data(),
                                             zs.data())
                   != ZOR_SUCCESS)
            return ZOR_FAILURE;
        line->setCoordinates(xs.data(), ys.data(), zs.data());
    } else if (geometry_) {
        GeometryCore *c = core(geometry_.get());
        // Other kinds have their vertices collected as copies in a first pass and written back in
        // a second, once the manager has succeeded.
        std::vector<double> xs, ys, zs;
        c->eachCoord([&](double &x, double &y, double &z) {
            xs.push_back(x);
            ys.push_back(y);
            zs.push_back(z);
        });
        if (!xs.empty()
            && manager->reprojectCoordinates(coordSys_.constData(), target.constData(), ZOR_UInt32(xs.size()),
                                             xs.data(), ys.data(), zs.data())
                   != ZOR_SUCCESS)
            return ZOR_FAILURE;
        // Pairs each vertex with its result by position, which relies on eachCoord visiting the
        // vertices in the same order both times.
        size_t i = 0;
        c->eachCoord([&](double &x, double &y, double &z) {
            x = xs[i];
            y = ys[i];
            z = zs[i];
            ++i;
        });
    }
    coordSys_ = target;
    return ZOR_SUCCESS;
}

// Takes ownership of the pointer and lets go of the geometry held before. With null, dimension_
// keeps its stored value, which getDimension() then answers.
void FeatureImpl::setGeometry(IZORGeometry *geometry)
{
    geometry_.reset(geometry);
    if (geometry)
        dimension_ = geometry->is3D() ? 3 : 2;
}

} // namespace zor
