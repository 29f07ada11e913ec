/*
 * Stores the parts of composite geometries in one owning list and forwards coordinate walks,
 * storage and validity checks to it. CollectionGeom adds this list on top of a Base that supplies
 * the kind and its visitor method, so most concrete classes here need no body. AggregateImpl
 * extends the walks with its instance data, while GeometryReferenceImpl has no parts and keeps
 * just an id and a placement.
 */
#pragma once

// Geometries made of parts: the aggregate and multi kinds, and references to shared geometries.

#include <zor/geometry/zorgeometrycore.h>

namespace zor {

// Kinds that are a list of parts of interface Part, kept as "part": the aggregate, the multi
// kinds, composite surfaces and solids. Parts are owned, never null.
template <class Base, class Part>
class CollectionGeom : public Base
{
public:
    ZOR_UInt32 numParts() const override { return ZOR_UInt32(parts_.size()); }
    const Part *getPartAt(ZOR_UInt32 i) const override
    {
        // Null past the end, and also for a stored part that does not offer the Part interface.
        // The list keeps ownership of what is returned.
        return i < parts_.size() ? geometryAs<Part>(parts_[i].get()) : nullptr;
    }
    ZOR_Status appendPart(Part *part) override
    {
        // Null is refused here because the walks below use each part without testing it.
        if (!part)
            return ZOR_FAILURE;
        parts_.emplace_back(part);
        return ZOR_SUCCESS;
    }
    void io(GeometryIO &io) override { io.children("part", parts_); }
    void eachCoord(const CoordFn &fn) override
    {
        for (GeomPtr &p : parts_)
            core(p.get())->eachCoord(fn);
    }
    void extentCoords(const CoordFn &fn) const override
    {
        for (const GeomPtr &p : parts_)
            core(p.get())->extentCoords(fn);
    }
    // Hands out the owning pointers themselves, so fn can put another geometry in a part's place.
    // It must not leave a slot null.
    void eachPartSlot(const std::function<void(GeomPtr &)> &fn) override
    {
        for (GeomPtr &p : parts_)
            fn(p);
    }
    // The slots hold general geometry pointers, so a part that came in through io or eachPartSlot
    // has not passed appendPart's typed argument; its kind is tested here. An empty collection is
    // valid.
    bool checkValid() const override
    {
        for (const GeomPtr &p : parts_)
            if (!geometryAs<Part>(p.get()))
                return false;
        return true;
    }

protected:
    std::vector<GeomPtr> parts_;
};

// Defines a multi kind that needs nothing between Geom and CollectionGeom. Visit is the bare
// method name, as the macro adds the visitor class. MultiSurfaceImpl and MultiSolidImpl are
// written out because WithAppearances has to sit between the two.
#define ZOR_COLLECTION(Name, Iface, Part, Kind, Visit)                                                                 \
    class ZOR_EXPORT Name : public CollectionGeom<Geom<Iface, Kind, &IZORGeometryVisitorConst::Visit, Name>, Part>     \
    {};

class ZOR_EXPORT AggregateImpl
    : public CollectionGeom<
          WithTransformation<WithAppearances<
              Geom<IZORAggregate, ZOR_GEOM_AGGREGATE, &IZORGeometryVisitorConst::visitAggregate, AggregateImpl>>>,
          IZORGeometry>
{
public:
    ZOR_Boolean isGeometryInstance() const override { return definition_ != 0 ? ZOR_TRUE : ZOR_FALSE; }
    ZOR_UInt32 getGeometryDefinitionReference() const override { return ZOR_UInt32(definition_); }
    ZOR_Boolean getLocalOrigin(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const override;
    void getInstanceMatrix(ZOR_Real64 matrix[16]) const override { instance_.get(matrix); }
    void setGeometryInstance(ZOR_UInt32 definitionId, ZOR_Real64 x, ZOR_Real64 y, ZOR_Real64 z,
                             const ZOR_Real64 matrix[16]) override;
    ZOR_Boolean isMultipleGeometry() const override { return multiple_ != 0 ? ZOR_TRUE : ZOR_FALSE; }
    void setMultipleGeometry(ZOR_Boolean multiple) override { multiple_ = multiple ? 1 : 0; }
    void io(GeometryIO &io) override;
    void eachCoord(const CoordFn &fn) override;

private:
    // The definition id (0: not an instance), with its origin and matrix.
    qint32 definition_ = 0;
    // Empty until an instance is set, then x, y and z; getLocalOrigin answers false for another
    // size.
    QVector<double> origin_;
    OptionalMatrix instance_;
    qint32 multiple_ = 0;
};
ZOR_COLLECTION(MultiPointImpl, IZORMultiPoint, IZORPoint, ZOR_GEOM_MULTI_POINT, visitMultiPoint)
ZOR_COLLECTION(MultiCurveImpl, IZORMultiCurve, IZORCurve, ZOR_GEOM_MULTI_CURVE, visitMultiCurve)
ZOR_COLLECTION(MultiAreaImpl, IZORMultiArea, IZORArea, ZOR_GEOM_MULTI_AREA, visitMultiArea)
ZOR_COLLECTION(MultiTextImpl, IZORMultiText, IZORText, ZOR_GEOM_MULTI_TEXT, visitMultiText)
class ZOR_EXPORT MultiSurfaceImpl
    : public CollectionGeom<WithAppearances<Geom<IZORMultiSurface, ZOR_GEOM_MULTI_SURFACE,
                                                 &IZORGeometryVisitorConst::visitMultiSurface, MultiSurfaceImpl>>,
                            IZORSurface>
{};
class ZOR_EXPORT MultiSolidImpl
    : public CollectionGeom<WithAppearances<Geom<IZORMultiSolid, ZOR_GEOM_MULTI_SOLID,
                                                 &IZORGeometryVisitorConst::visitMultiSolid, MultiSolidImpl>>,
                            IZORSolid>
{};

// Stands for a geometry kept elsewhere, known by its id alone. The placement is built from 12
// values and handed out as a 4x4 matrix.
class ZOR_EXPORT GeometryReferenceImpl
    : public Geom<IZORGeometryReference, ZOR_GEOM_REFERENCE, &IZORGeometryVisitorConst::visitGeometryReference,
                  GeometryReferenceImpl>
{
public:
    GeometryReferenceImpl() = default;
    GeometryReferenceImpl(quint32 id, const double m[12]);
    ZOR_UInt32 getReferenceId() const override { return ZOR_UInt32(id_); }
    void getTransformation(ZOR_Real64 matrix[16]) const override { placement_.get16(matrix); }
    void io(GeometryIO &io) override;
    void eachCoord(const CoordFn &fn) override;

private:
    qint32 id_ = 0;
    Placement placement_;
};

} // namespace zor
