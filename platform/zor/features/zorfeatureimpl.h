#pragma once

#include <zor/features/izorfeature.h>
#include <zor/geometry/izorgeometry.h>
#include <zor/geometry/zorgeometryio.h>
#include <zor/zor_export.h>
#include <zor/zorattributevalue.h>

#include <QByteArray>
#include <QHash>
#include <QList>

#include <vector>

class ZORSession;

namespace zor {

// The engine's feature. The session that made it (may be null) receives the reasons of
// failing function and reprojection calls.
class ZOR_EXPORT FeatureImpl : public IZORFeature
{
public:
    explicit FeatureImpl(ZORSession *session = nullptr);
    FeatureImpl(const FeatureImpl &other);
    FeatureImpl &operator=(const FeatureImpl &other);
    ~FeatureImpl() override;

    const char *getFeatureType() const override { return type_.constData(); }
    void setFeatureType(const char *type) override { type_ = type ? type : ""; }

    ZOR_Boolean attributeExists(const char *name) const override;
    ZOR_AttributeType getAttributeType(const char *name) const override;
    ZOR_Boolean getAttributeNullMissingAndType(const char *name, ZOR_Boolean &isNull, ZOR_Boolean &isMissing,
                                               ZOR_AttributeType &type) const override;
    ZOR_Boolean getAttributeEncoding(const char *name, IZORString &encoding) const override;
    void getAttributeList(IZORStringArray &names) const override;
    void getAllAttributeNames(IZORStringArray &names) const override;
    ZOR_Boolean removeAttribute(const char *name) override;

    ZOR_Boolean getAttribute(const char *name, IZORString &value) const override;
    ZOR_Boolean getAttributeInEncoding(const char *name, IZORString &value, const char *encoding) const override;
    ZOR_Boolean getBooleanAttribute(const char *name, ZOR_Boolean &value) const override;
    ZOR_Boolean getAttribute(const char *name, qint8 &value) const override;
    ZOR_Boolean getAttribute(const char *name, quint8 &value) const override;
    ZOR_Boolean getAttribute(const char *name, qint16 &value) const override;
    ZOR_Boolean getAttribute(const char *name, quint16 &value) const override;
    ZOR_Boolean getAttribute(const char *name, ZOR_Int32 &value) const override;
    ZOR_Boolean getAttribute(const char *name, ZOR_UInt32 &value) const override;
    ZOR_Boolean getAttribute(const char *name, ZOR_Int64 &value) const override;
    ZOR_Boolean getAttribute(const char *name, ZOR_UInt64 &value) const override;
    ZOR_Boolean getAttribute(const char *name, ZOR_Real32 &value) const override;
    ZOR_Boolean getAttribute(const char *name, ZOR_Real64 &value) const override;
    ZOR_Boolean getListAttribute(const char *name, IZORStringArray &values) const override;
    ZOR_Boolean getListAttributeInEncoding(const char *name, IZORStringArray &values,
                                           const char *encoding) const override;

    void setAttributeNull(const char *name) override;
    void setAttribute(const char *name, const char *value) override;
    void setAttribute(const char *name, const char *bytes, ZOR_UInt32 length) override;
    void setEncodedAttribute(const char *name, const char *bytes, ZOR_UInt32 length, const char *encoding) override;
    void setBooleanAttribute(const char *name, ZOR_Boolean value) override;
    void setAttribute(const char *name, qint8 value) override;
    void setAttribute(const char *name, quint8 value) override;
    void setAttribute(const char *name, qint16 value) override;
    void setAttribute(const char *name, quint16 value) override;
    void setAttribute(const char *name, ZOR_Int32 value) override;
    void setAttribute(const char *name, ZOR_UInt32 value) override;
    void setAttribute(const char *name, ZOR_Int64 value) override;
    void setAttribute(const char *name, ZOR_UInt64 value) override;
    void setAttribute(const char *name, ZOR_Real32 value) override;
    void setAttribute(const char *name, ZOR_Real64 value) override;
    void setListAttribute(const char *name, const IZORStringArray &values) override;
    void setListAttributeInEncoding(const char *name, const IZORStringArray &values, const char *encoding) override;

    const char *getCoordSys() const override { return coordSys_.constData(); }
    void setCoordSys(const char *name) override { coordSys_ = name ? name : ""; }
    ZOR_Int32 getDimension() const override;
    void setDimension(ZOR_Int32 dimension) override;
    void addCoordinate(ZOR_Real64 x, ZOR_Real64 y, ZOR_Real64 z) override;
    ZOR_UInt32 numCoords() const override;
    void boundingBox(ZOR_Real64 &minX, ZOR_Real64 &maxX, ZOR_Real64 &minY, ZOR_Real64 &maxY) const override;
    void boundingCube(ZOR_Real64 &minX, ZOR_Real64 &maxX, ZOR_Real64 &minY, ZOR_Real64 &maxY, ZOR_Real64 &minZ,
                      ZOR_Real64 &maxZ) const override;

    void reset() override;
    ZOR_Status copyInto(IZORFeature &other) const override;
    ZOR_Status performFunction(const char *function, IZORString &result) override;
    ZOR_Status reproject(const char *coordSys) override;

    ZOR_Boolean hasGeometry() const override { return geometry_ ? ZOR_TRUE : ZOR_FALSE; }
    const IZORGeometry *getGeometry() const override { return geometry_.get(); }
    void setGeometry(IZORGeometry *geometry) override;
    IZORGeometry *takeGeometry() override { return geometry_.release(); }
    void removeGeometry() override { geometry_.reset(); }

    // The engine's own fast paths (the store reads and writes through these).
    const std::vector<FeatureAttribute> &attributes() const { return attrs_; }
    // Appends an attribute without looking for one of that name (readers whose records hold
    // each name once); lookups find the first of equal names.
    FeatureAttribute &addRaw(const QByteArray &name);
    // Both keep the feature's own copy when it already shares the value (no reference counting
    // for every feature of a run).
    void assignType(const QByteArray &type)
    {
        if (!type_.isSharedWith(type))
            type_ = type;
    }
    void assignCoordSys(const QByteArray &coordSys)
    {
        if (!coordSys_.isSharedWith(coordSys))
            coordSys_ = coordSys;
    }
    const QByteArray &typeBytes() const { return type_; }
    const QByteArray &coordSysBytes() const { return coordSys_; }
    void reserveAttributes(size_t n) { attrs_.reserve(n); }
    // Tells one refill of the attribute slots from every other: the decoder that made it
    // (numbered once per decoder) and which of its refills it was.
    struct RefillMark
    {
        quint64 decoder = 0;
        quint64 serial = 0;
        bool operator==(const RefillMark &other) const { return decoder == other.decoder && serial == other.serial; }
    };
    // For readers that refill one feature again and again: fill(attributes, asLeft, renamed)
    // rewrites the attribute slots in place, so their buffers are not freed and allocated for
    // every feature, and sets renamed when it gave a slot another name; the name index is
    // rebuilt only when the names may have changed. asLeft is true when the slots are exactly
    // as the decoder's last refill (last) left them: any other change to the attributes since
    // (a setter, a removal, a reset, another decoder, a copy into this feature) makes it false.
    // last becomes the mark of this refill. Answers what fill answers.
    template <class Fill>
    bool refillAttributes(RefillMark &last, Fill fill)
    {
        const size_t before = attrs_.size();
        const bool asLeft = last.decoder != 0 && refilledBy_ == last;
        bool renamed = false;
        const bool ok = fill(attrs_, asLeft, renamed);
        if (!ok || renamed || attrs_.size() != before)
            indexAttributes();
        ++last.serial;
        refilledBy_ = ok ? last : RefillMark();
        return ok;
    }
    // Starts refilling the feature as another of the given type and coordinate system; the
    // attributes follow through refillAttributes, and the reader then either refills the
    // geometry in place (refillableGeometry, then geometryRefilled) or replaces or removes it.
    void refillAs(const QByteArray &type, const QByteArray &coordSys)
    {
        assignType(type);
        assignCoordSys(coordSys);
        dimension_ = 2;
    }
    // The feature's own geometry, for a reader to rewrite in place; null when it has none.
    IZORGeometry *refillableGeometry() { return geometry_.get(); }
    // After the geometry was rewritten in place: the feature's dimension follows it.
    void geometryRefilled() { dimension_ = geometry_->is3D() ? 3 : 2; }
    ZORSession *session() const { return session_; }

private:
    // Features with more attributes than this keep an index by name beside the list, so that
    // setting and reading each of 10^5 or more attributes stays constant-time; below it a scan
    // of the list is faster than hashing.
    static constexpr size_t kIndexFrom = 16;
    void indexAttributes();
    const FeatureAttribute *find(const char *name) const;
    FeatureAttribute &slot(const char *name);
    void setNumber(const char *name, qint32 type, qint64 i, quint64 u, double d);

    ZORSession *session_;
    QByteArray type_;
    QByteArray coordSys_;
    std::vector<FeatureAttribute> attrs_;
    // Name to position in attrs_ (the first of equal names); empty while attrs_ is small.
    QHash<QByteArray, int> index_;
    // The refill that left attrs_ as it is; cleared by every other change to attrs_.
    RefillMark refilledBy_;
    GeomPtr geometry_;
    qint32 dimension_ = 2;
};

} // namespace zor
