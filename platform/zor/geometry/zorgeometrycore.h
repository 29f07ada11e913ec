#pragma once

// What every engine geometry kind shares: the engine side of a geometry (GeometryCore), the
// template that answers the common interface calls, and the helpers the kinds use on each
// other. For the engine's own code; callers outside the engine see only the interfaces.

#include <zor/geometry/zorgeometryio.h>
#include <zor/geometry/zorgeometrykinds.h>
#include <zor/zor_export.h>
#include <zor/zorattributevalue.h>

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QVector>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace zor {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

typedef std::function<void(double &x, double &y, double &z)> CoordFn;

// What every kind holds beside its own fields, and the hooks the generic operations use.
class ZOR_EXPORT GeometryCore
{
public:
    virtual ~GeometryCore();
    // The kind's own fields, for XML and the store.
    virtual void io(GeometryIO &io) = 0;
    // Every stored position, parts included (reprojection, dimension changes).
    virtual void eachCoord(const CoordFn &fn) = 0;
    // Positions that bound the shape (curves stroked); defaults to the stored ones.
    virtual void extentCoords(const CoordFn &fn) const;
    // Part geometries, for dimension changes.
    void eachPart(const std::function<void(IZORGeometry &)> &fn);
    // The owning slots of the part geometries, empty ones included. Copying and destroying walk
    // them with a work list of their own, so a deeply nested geometry costs no stack depth.
    virtual void eachPartSlot(const std::function<void(GeomPtr &)> &fn);
    // After reading: false when the fields do not make a geometry of this kind.
    virtual bool checkValid() const { return true; }

    void setDimension(bool threeD, double z);
    // The position of a measure name, appended when it is new.
    int measureSlot(const char *name);
    // The trait of the name, or null.
    const FeatureAttribute *findTrait(const char *name) const;
    // The trait of the name, emptied of its value, appended when it is new.
    FeatureAttribute &traitSlot(const char *name);
    // A number trait of the type (setAttributeNumber's i, u, d).
    void setTraitNumber(const char *name, qint32 type, qint64 i, quint64 u, double d);
    template <class T>
    ZOR_Boolean integerTrait(const char *name, T &value) const
    {
        const FeatureAttribute *t = findTrait(name);
        return t && attributeInteger(*t, value) ? ZOR_TRUE : ZOR_FALSE;
    }
    ZOR_Boolean realTrait(const char *name, double &value) const;
    ZOR_Boolean textTrait(const char *name, IZORString &value, const char *encoding) const;
    // Measure values at a curve's start, middle and end (slot 0, 1, 2), three per measure name:
    // arcs and clothoids keep them as "endMeasures". Non-zero when there are none for the name.
    ZOR_Status endMeasure(const char *name, int slot, double &value) const;
    void setEndMeasures(const char *name, double start, double mid, double end);
    void ioEndMeasures(GeometryIO &io);

    bool threeD = false;
    QByteArray name;
    QByteArray nameEncoding;
    QList<FeatureAttribute> traits;
    QList<QByteArray> measureNames;
    QVector<double> endMeasures;
    quint32 frontAppearance = 0;
    quint32 backAppearance = 0;
};

ZOR_EXPORT GeometryCore *core(IZORGeometry *g);
ZOR_EXPORT const GeometryCore *core(const IZORGeometry *g);
// A new, empty geometry of the kind, or null for a code that is no kind; coreOut (when given)
// receives its engine side, without a cast.
ZOR_EXPORT IZORGeometry *createEmptyGeometry(qint32 kind, GeometryCore **coreOut = nullptr);

// Whether a kind code is of an interface, so that parts are checked and reached by their
// code instead of a dynamic cast (which compares type names across libraries).
template <class T>
inline bool kindIs(qint32)
{
    static_assert(sizeof(T) == 0, "kindIs needs the kind codes of this interface");
    return false;
}
template <>
inline bool kindIs<IZORGeometry>(qint32)
{
    return true;
}
template <>
inline bool kindIs<IZORPoint>(qint32 k)
{
    return k == ZOR_GEOM_POINT;
}
template <>
inline bool kindIs<IZORArc>(qint32 k)
{
    return k == ZOR_GEOM_ARC;
}
template <>
inline bool kindIs<IZORLine>(qint32 k)
{
    return k == ZOR_GEOM_LINE;
}
template <>
inline bool kindIs<IZORPath>(qint32 k)
{
    return k == ZOR_GEOM_PATH;
}
template <>
inline bool kindIs<IZORCurve>(qint32 k)
{
    return k == ZOR_GEOM_PATH || k == ZOR_GEOM_ARC || k == ZOR_GEOM_LINE || k == ZOR_GEOM_ORIENTED_ARC
           || k == ZOR_GEOM_CLOTHOID;
}
template <>
inline bool kindIs<IZORDonut>(qint32 k)
{
    return k == ZOR_GEOM_DONUT;
}
template <>
inline bool kindIs<IZORArea>(qint32 k)
{
    return k == ZOR_GEOM_DONUT || k == ZOR_GEOM_ELLIPSE || k == ZOR_GEOM_POLYGON;
}
template <>
inline bool kindIs<IZORText>(qint32 k)
{
    return k == ZOR_GEOM_TEXT;
}
template <>
inline bool kindIs<IZORSurface>(qint32 k)
{
    return k == ZOR_GEOM_FACE || k == ZOR_GEOM_TRIANGLE_STRIP || k == ZOR_GEOM_TRIANGLE_FAN
           || k == ZOR_GEOM_COMPOSITE_SURFACE || k == ZOR_GEOM_RECTANGLE_FACE || k == ZOR_GEOM_MESH;
}
template <>
inline bool kindIs<IZORCSGSolid>(qint32 k)
{
    return k == ZOR_GEOM_CSG_SOLID;
}
template <>
inline bool kindIs<IZORSolid>(qint32 k)
{
    return k == ZOR_GEOM_BOX || k == ZOR_GEOM_EXTRUSION || k == ZOR_GEOM_BREP_SOLID || k == ZOR_GEOM_COMPOSITE_SOLID
           || k == ZOR_GEOM_CSG_SOLID || k == ZOR_GEOM_PIPE;
}

// The geometry as one of its interfaces, or null when it is not of that kind. Every kind's
// interface derives from IZORGeometry alone, so the cast down is exact once the kind is known.
template <class T>
inline const T *geometryAs(const IZORGeometry *g)
{
    return g && kindIs<T>(g->geometryKind()) ? static_cast<const T *>(g) : nullptr;
}
// The common fields and the kind's own, in the order XML and the store keep them.
ZOR_EXPORT void ioCommon(GeometryIO &io, GeometryCore &c);

// Applies a 3x4 row-major transformation.
ZOR_EXPORT void transformPoint(const double m[12], double &x, double &y, double &z);
ZOR_EXPORT void identity12(double m[12]);

template <class Iface, ZOR_GeometryKind Kind, ZOR_Status (IZORGeometryVisitorConst::*Visit)(const Iface &),
          class Derived>
class Geom : public Iface, public GeometryCore
{
public:
    ZOR_Status acceptGeometryVisitorConst(IZORGeometryVisitorConst &v) const override { return (v.*Visit)(*this); }
    ZOR_GeometryKind geometryKind() const override { return Kind; }
    ZOR_Boolean isGeometryKind(ZOR_Int32 k) const override { return k == Kind ? ZOR_TRUE : ZOR_FALSE; }
    ZOR_Boolean is3D() const override { return threeD ? ZOR_TRUE : ZOR_FALSE; }
    void force2D() override { setDimension(false, kNaN); }
    void force3D(ZOR_Real64 z) override { setDimension(true, z); }
    IZORGeometry *clone() const override { return new Derived(static_cast<const Derived &>(*this)); }
    void boundingCube(ZOR_Real64 &minX, ZOR_Real64 &maxX, ZOR_Real64 &minY, ZOR_Real64 &maxY, ZOR_Real64 &minZ,
                      ZOR_Real64 &maxZ) const override
    {
        minX = maxX = minY = maxY = minZ = maxZ = kNaN;
        extentCoords([&](double &x, double &y, double &z) {
            grow(minX, maxX, x);
            grow(minY, maxY, y);
            grow(minZ, maxZ, z);
        });
    }
    ZOR_UInt32 numVertices() const override
    {
        ZOR_UInt32 n = 0;
        const_cast<Geom *>(this)->eachCoord([&](double &, double &, double &) { ++n; });
        return n;
    }
    ZOR_Boolean hasName() const override { return name.isEmpty() ? ZOR_FALSE : ZOR_TRUE; }
    ZOR_Boolean getName(IZORString &out, const char *encoding) const override;
    void getNameEncoding(IZORString &enc) const override
    {
        enc.set(nameEncoding.constData(), ZOR_UInt32(nameEncoding.size()));
    }
    void setName(const char *n, const char *encoding) override
    {
        name = QByteArray(n ? n : "");
        nameEncoding = QByteArray(encoding ? encoding : "");
    }
    void getTraitNames(IZORStringArray &names) const override
    {
        names.clear();
        for (const FeatureAttribute &t : traits)
            names.append(t.name.constData(), ZOR_UInt32(t.name.size()));
    }
    ZOR_Boolean getTraitNullAndType(const char *n, ZOR_Boolean &isNull, ZOR_AttributeType &type) const override
    {
        const FeatureAttribute *t = findTrait(n);
        isNull = t && t->isNull ? ZOR_TRUE : ZOR_FALSE;
        type = t ? ZOR_AttributeType(t->type) : ZOR_ATTR_UNDEFINED;
        return t ? ZOR_TRUE : ZOR_FALSE;
    }
    ZOR_Boolean getTraitEncoding(const char *n, IZORString &encoding) const override
    {
        const FeatureAttribute *t = findTrait(n);
        encoding.clear();
        if (!t || t->encoding.isEmpty())
            return ZOR_FALSE;
        encoding.set(t->encoding.constData(), ZOR_UInt32(t->encoding.size()));
        return ZOR_TRUE;
    }
    ZOR_Boolean getTrait(const char *n, IZORString &value) const override { return textTrait(n, value, nullptr); }
    ZOR_Boolean getTraitInEncoding(const char *n, IZORString &value, const char *encoding) const override
    {
        return textTrait(n, value, encoding);
    }
    ZOR_Boolean getBooleanTrait(const char *n, ZOR_Boolean &value) const override
    {
        const FeatureAttribute *t = findTrait(n);
        bool b = false;
        if (!t || !attributeBoolean(*t, b))
            return ZOR_FALSE;
        value = b ? ZOR_TRUE : ZOR_FALSE;
        return ZOR_TRUE;
    }
    ZOR_Boolean getTrait(const char *n, quint8 &value) const override { return integerTrait(n, value); }
    ZOR_Boolean getTrait(const char *n, qint16 &value) const override { return integerTrait(n, value); }
    ZOR_Boolean getTrait(const char *n, quint16 &value) const override { return integerTrait(n, value); }
    ZOR_Boolean getTrait(const char *n, ZOR_Int32 &value) const override { return integerTrait(n, value); }
    ZOR_Boolean getTrait(const char *n, ZOR_UInt32 &value) const override { return integerTrait(n, value); }
    ZOR_Boolean getTrait(const char *n, ZOR_Int64 &value) const override { return integerTrait(n, value); }
    ZOR_Boolean getTrait(const char *n, ZOR_UInt64 &value) const override { return integerTrait(n, value); }
    ZOR_Boolean getTrait(const char *n, ZOR_Real32 &value) const override
    {
        double d = 0;
        if (!realTrait(n, d))
            return ZOR_FALSE;
        value = float(d);
        return ZOR_TRUE;
    }
    ZOR_Boolean getTrait(const char *n, ZOR_Real64 &value) const override { return realTrait(n, value); }
    void setTrait(const char *n, const char *value) override
    {
        FeatureAttribute &t = traitSlot(n);
        t.type = ZOR_ATTR_STRING;
        t.text = value ? value : "";
    }
    void setEncodedTrait(const char *n, const char *bytes, ZOR_UInt32 length, const char *encoding) override
    {
        FeatureAttribute &t = traitSlot(n);
        t.type = ZOR_ATTR_ENCODED_STRING;
        t.text = QByteArray(bytes ? bytes : "", bytes ? int(length) : 0);
        t.encoding = encoding ? encoding : "";
    }
    void setTraitNull(const char *n) override
    {
        FeatureAttribute &t = traitSlot(n);
        t.type = ZOR_ATTR_STRING;
        t.isNull = true;
    }
    void setBooleanTrait(const char *n, ZOR_Boolean v) override
    {
        setTraitNumber(n, ZOR_ATTR_BOOLEAN, 0, v ? 1 : 0, 0);
    }
    void setTrait(const char *n, qint8 v) override { setTraitNumber(n, ZOR_ATTR_INT8, v, 0, 0); }
    void setTrait(const char *n, quint8 v) override { setTraitNumber(n, ZOR_ATTR_UINT8, 0, v, 0); }
    void setTrait(const char *n, qint16 v) override { setTraitNumber(n, ZOR_ATTR_INT16, v, 0, 0); }
    void setTrait(const char *n, quint16 v) override { setTraitNumber(n, ZOR_ATTR_UINT16, 0, v, 0); }
    void setTrait(const char *n, ZOR_Int32 v) override { setTraitNumber(n, ZOR_ATTR_INT32, v, 0, 0); }
    void setTrait(const char *n, ZOR_UInt32 v) override { setTraitNumber(n, ZOR_ATTR_UINT32, 0, v, 0); }
    void setTrait(const char *n, ZOR_Int64 v) override { setTraitNumber(n, ZOR_ATTR_INT64, v, 0, 0); }
    void setTrait(const char *n, ZOR_UInt64 v) override { setTraitNumber(n, ZOR_ATTR_UINT64, 0, v, 0); }
    void setTrait(const char *n, ZOR_Real32 v) override { setTraitNumber(n, ZOR_ATTR_REAL32, 0, 0, double(v)); }
    void setTrait(const char *n, ZOR_Real64 v) override { setTraitNumber(n, ZOR_ATTR_REAL64, 0, 0, v); }
    ZOR_Boolean hasMeasures() const override { return measureNames.isEmpty() ? ZOR_FALSE : ZOR_TRUE; }
    void getMeasureNames(IZORStringArray &names) const override
    {
        names.clear();
        for (const QByteArray &m : measureNames)
            names.append(m.constData(), ZOR_UInt32(m.size()));
    }

protected:
    static void grow(double &lo, double &hi, double v)
    {
        if (std::isnan(v))
            return;
        if (std::isnan(lo) || v < lo)
            lo = v;
        if (std::isnan(hi) || v > hi)
            hi = v;
    }
};

ZOR_EXPORT ZOR_Boolean convertName(const QByteArray &name, const QByteArray &from, const char *to, IZORString &out);

template <class Iface, ZOR_GeometryKind Kind, ZOR_Status (IZORGeometryVisitorConst::*Visit)(const Iface &),
          class Derived>
ZOR_Boolean Geom<Iface, Kind, Visit, Derived>::getName(IZORString &out, const char *encoding) const
{
    if (name.isEmpty())
        return ZOR_FALSE;
    return convertName(name, nameEncoding, encoding, out);
}

// The positions that bound a geometry (curves stroked), in order, replacing out's.
ZOR_EXPORT void extentPoints(const GeometryCore &c, QVector<ZORCoord3D> &out);

// The walks over one part geometry that may be absent.
inline void eachCore(GeomPtr &p, const CoordFn &fn)
{
    if (p)
        core(p.get())->eachCoord(fn);
}

inline void extentCore(const GeomPtr &p, const CoordFn &fn)
{
    if (p)
        core(p.get())->extentCoords(fn);
}

// The appearance references of kinds that carry them (surfaces, aggregates, multi-surfaces and
// multi-solids), kept in the common fields.
template <class Base>
class WithAppearances : public Base
{
public:
    ZOR_UInt32 getFrontAppearanceReference() const override { return this->frontAppearance; }
    ZOR_UInt32 getBackAppearanceReference() const override { return this->backAppearance; }
    void setAppearanceReferences(ZOR_UInt32 front, ZOR_UInt32 back) override
    {
        this->frontAppearance = front;
        this->backAppearance = back;
    }
};

// A fixed number of reals kept as one list (corners, matrices); a list of another length
// fails the read and leaves the values as they were.
ZOR_EXPORT void ioFixedReals(GeometryIO &io, const char *key, double *values, int count);

// A 3x4 row-major placement, kept as "transformation": the identity unless given.
struct ZOR_EXPORT Placement
{
    Placement() { identity12(m); }
    // from: twelve values, or null for the identity.
    explicit Placement(const double *from);
    void io(GeometryIO &io) { ioFixedReals(io, "transformation", m, 12); }
    void apply(double &x, double &y, double &z) const { transformPoint(m, x, y, z); }
    // The same as a 4x4 matrix, the last row 0 0 0 1.
    void get16(double out[16]) const;

    double m[12];
};

// A 4x4 row-major matrix a kind may carry (the identity while it has none), kept as a flag and
// sixteen reals under the given keys.
struct ZOR_EXPORT OptionalMatrix
{
    OptionalMatrix();
    // Null removes it.
    void set(const double *from);
    void get(double out[16]) const;
    bool present() const { return has != 0; }
    // The position through the matrix (unchanged by the identity).
    void apply(double &x, double &y, double &z) const
    {
        const double tx = m[0] * x + m[1] * y + m[2] * z + m[3];
        const double ty = m[4] * x + m[5] * y + m[6] * z + m[7];
        const double tz = m[8] * x + m[9] * y + m[10] * z + m[11];
        x = tx;
        y = ty;
        z = tz;
    }
    void io(GeometryIO &io, const char *flagKey, const char *key);

    qint32 has = 0;
    double m[16];
};

// The optional matrix of kinds that carry one (boxes, faces, rectangle faces, meshes, pipes, CSG
// solids, aggregates); each kind keeps it in its own fields with the keys below.
template <class Base>
class WithTransformation : public Base
{
public:
    ZOR_Boolean hasTransformation() const override { return transformation_.present() ? ZOR_TRUE : ZOR_FALSE; }
    void getTransformation(ZOR_Real64 matrix[16]) const override { transformation_.get(matrix); }
    void setTransformation(const ZOR_Real64 matrix[16]) override { transformation_.set(matrix); }

protected:
    void ioTransformation(GeometryIO &io) { transformation_.io(io, "hasTransformation", "transformation"); }

    OptionalMatrix transformation_;
};

// The two corners of a box or a rectangle face, kept as "corners".
struct ZOR_EXPORT CornerPair
{
    double c[6] = {0, 0, 0, 0, 0, 0};
    void get(int corner, double &x, double &y, double &z) const
    {
        x = c[3 * corner];
        y = c[3 * corner + 1];
        z = c[3 * corner + 2];
    }
    void io(GeometryIO &io) { ioFixedReals(io, "corners", c, 6); }
    void each(const CoordFn &fn)
    {
        fn(c[0], c[1], c[2]);
        fn(c[3], c[4], c[5]);
    }
};

// Kinds given by two corners (boxes, rectangle faces).
template <class Base>
class TwoCornerGeom : public Base
{
public:
    void io(GeometryIO &io) override { corners_.io(io); }
    void eachCoord(const CoordFn &fn) override { corners_.each(fn); }

protected:
    CornerPair corners_;
};

// Kinds built on one part geometry of interface Part (a polygon's boundary, a face's area, an
// extrusion's base, a pipe's spine, an oriented arc's arc). The part is owned; it is valid
// only when present and of that interface.
template <class Base, class Part>
class OnePartGeom : public Base
{
public:
    void eachCoord(const CoordFn &fn) override { eachCore(part_, fn); }
    void eachPartSlot(const std::function<void(GeomPtr &)> &fn) override { fn(part_); }
    bool checkValid() const override { return part() != nullptr; }

protected:
    OnePartGeom() = default;
    explicit OnePartGeom(IZORGeometry *part) : part_(part) {}
    const Part *part() const { return geometryAs<Part>(part_.get()); }

    GeomPtr part_;
};

// Kinds made of an outer part and inner ones of interface Part (donuts and their holes,
// boundary-representation solids and their voids), kept as "outer" and "inner".
template <class Base, class Part>
class OuterAndInnerGeom : public Base
{
public:
    void io(GeometryIO &io) override
    {
        io.child("outer", outer_);
        io.children("inner", inner_);
    }
    void eachCoord(const CoordFn &fn) override
    {
        eachCore(outer_, fn);
        for (GeomPtr &p : inner_)
            eachCore(p, fn);
    }
    void eachPartSlot(const std::function<void(GeomPtr &)> &fn) override
    {
        fn(outer_);
        for (GeomPtr &p : inner_)
            fn(p);
    }
    bool checkValid() const override
    {
        if (!fits(outer_.get()))
            return false;
        for (const GeomPtr &p : inner_)
            if (!fits(p.get()))
                return false;
        return true;
    }

protected:
    const Part *outer() const { return geometryAs<Part>(outer_.get()); }
    const Part *innerAt(ZOR_UInt32 i) const { return i < inner_.size() ? geometryAs<Part>(inner_[i].get()) : nullptr; }
    // Whether a geometry may stand as one of the parts.
    virtual bool fits(const IZORGeometry *g) const { return geometryAs<Part>(g) != nullptr; }

    GeomPtr outer_;
    std::vector<GeomPtr> inner_;
};

class ZOR_EXPORT NullImpl : public Geom<IZORNull, ZOR_GEOM_NULL, &IZORGeometryVisitorConst::visitNull, NullImpl>
{
public:
    void io(GeometryIO &) override {}
    void eachCoord(const CoordFn &) override {}
};

} // namespace zor
