/*
 * Holds the data of rasters, point clouds and voxel grids and answers the reading interfaces from
 * it. A raster keeps its cells in one array and describes its bands and placement through BandImpl
 * and Properties objects that it holds itself. Point clouds and voxel grids share ComponentList,
 * which keeps named component definitions with their optional ranges. Pointers to bands, palettes,
 * components and bounds lead into these objects, so they last no longer than the element they came
 * from.
 */
#pragma once

// Gridded and sampled kinds: rasters, point clouds and voxel grids.

#include <zor/geometry/izorband.h>
#include <zor/geometry/izorrasterproperties.h>
#include <zor/geometry/zorsurfaces.h>
#include <zor/geometry/zortiles.h>

#include <map>

namespace zor {

class ZOR_EXPORT PaletteImpl : public IZORPalette
{
public:
    void getName(IZORString &out) const override { out.set(name.constData(), ZOR_UInt32(name.size())); }
    ZOR_UInt32 numEntries() const override;
    const IZORTile *getKeys() const override { return keys.get(); }
    const IZORTile *getValues() const override { return values.get(); }
    QByteArray name;
    TilePtr keys, values;
};

// Serves as both the band and its properties, so the reference from getProperties lives exactly as
// long as the band.
class ZOR_EXPORT BandImpl : public IZORBand, public IZORBandProperties
{
public:
    const IZORBandProperties &getProperties() const override { return *this; }
    const IZORTile *getNodataValue() const override { return nodata.get(); }
    ZOR_Boolean hasKnownMinimum() const override { return minimum ? ZOR_TRUE : ZOR_FALSE; }
    ZOR_Boolean hasKnownMaximum() const override { return maximum ? ZOR_TRUE : ZOR_FALSE; }
    const IZORTile *getKnownMinimum() const override { return minimum.get(); }
    const IZORTile *getKnownMaximum() const override { return maximum.get(); }
    ZOR_UInt32 numPalettes() const override { return ZOR_UInt32(palettes.size()); }
    const IZORPalette *getPalette(ZOR_UInt32 index) const override;
    void setName(const char *n) override { name = n ? n : ""; }
    void setInterpretation(ZOR_Interpretation i) override { interpretation = i; }
    void setTileSize(ZOR_UInt32 rows, ZOR_UInt32 columns) override;
    void setNodataValue(IZORTile *value) override { nodata.reset(value); }
    void setKnownRange(IZORTile *min, IZORTile *max) override;
    void addPalette(const char *name, IZORTile *keys, IZORTile *values) override;

    void getName(IZORString &out) const override { out.set(name.constData(), ZOR_UInt32(name.size())); }
    ZOR_Interpretation getInterpretation() const override { return interpretation; }
    ZOR_UInt32 getNumTileRows() const override { return tileRows; }
    ZOR_UInt32 getNumTileColumns() const override { return tileColumns; }

    QByteArray name;
    ZOR_Interpretation interpretation = ZOR_INTERPRETATION_REAL64;
    // Zero until RasterImpl::getBand sets both to the size of the raster, making the band one
    // tile.
    ZOR_UInt32 tileRows = 0, tileColumns = 0;
    // A bound counts as known when its tile is present, and each is tested alone, so a band may
    // know its minimum but not its maximum. TilePtr has to stay copyable, since copying a raster
    // copies its bands.
    TilePtr nodata, minimum, maximum;
    // Held by value, so an addPalette call that grows the vector moves the palettes and ends the
    // use of pointers from getPalette.
    std::vector<PaletteImpl> palettes;
};

// The public fields belong together: whoever fills them must leave values with rows * columns *
// bands entries, or none when the grid is empty, for checkValid to pass.
class ZOR_EXPORT RasterImpl
    : public Geom<IZORRaster, ZOR_GEOM_RASTER, &IZORGeometryVisitorConst::visitRaster, RasterImpl>
{
public:
    ZOR_UInt32 numRows() const override { return ZOR_UInt32(rows); }
    ZOR_UInt32 numColumns() const override { return ZOR_UInt32(columns); }
    ZOR_UInt32 numBands() const override { return ZOR_UInt32(bands); }
    void getOrigin(ZOR_Real64 &x, ZOR_Real64 &y) const override;
    void getCellSize(ZOR_Real64 &x, ZOR_Real64 &y) const override;
    ZOR_Boolean getCellValue(ZOR_UInt32 band, ZOR_UInt32 row, ZOR_UInt32 column, ZOR_Real64 &value) const override;
    void io(GeometryIO &io) override;
    void eachCoord(const CoordFn &fn) override;
    void extentCoords(const CoordFn &fn) const override;
    bool checkValid() const override;
    const IZORRasterProperties &getProperties() const override { return properties; }
    const IZORBand *getBand(ZOR_UInt32 index) const override;
    IZORBand *getBand(ZOR_UInt32 index) override;
    void setRotation(ZOR_Real64 x, ZOR_Real64 y) override;
    void setCellOrigin(ZOR_Real64 x, ZOR_Real64 y) override;
    void setAffineCoefficients(const ZOR_Real64 *coefficients) override;
    void setGroundControlPoints(ZOR_UInt32 count, const ZOR_Real64 *values, const char *coordSys) override;

    // Answers from the raster's own fields, so a copied raster answers for itself.
    class Properties : public IZORRasterProperties
    {
    public:
        explicit Properties(const RasterImpl *r) : r_(r) {}
        ZOR_UInt32 getNumRows() const override { return ZOR_UInt32(r_->rows); }
        ZOR_UInt32 getNumColumns() const override { return ZOR_UInt32(r_->columns); }
        void getSpacing(ZOR_Real64 &x, ZOR_Real64 &y) const override { r_->getCellSize(x, y); }
        void getOrigin(ZOR_Real64 &x, ZOR_Real64 &y) const override { r_->getOrigin(x, y); }
        void getRotation(ZOR_Real64 &x, ZOR_Real64 &y) const override;
        void getCellOrigin(ZOR_Real64 &x, ZOR_Real64 &y) const override;
        void getMinimum(ZOR_Real64 &x, ZOR_Real64 &y) const override;
        void getMaximum(ZOR_Real64 &x, ZOR_Real64 &y) const override;
        const ZOR_Real64 *getAffineCoefficients() const override;
        // Five numbers make a point: 15 stored values are 3 control points.
        ZOR_UInt32 getNumGCPs() const override { return ZOR_UInt32(r_->gcps.size() / 5); }
        void getGCPCoordSysName(IZORString &name) const override;
        const ZOR_Real64 *getGCPValues() const override;

    private:
        const RasterImpl *r_;
    };

    RasterImpl() : properties(this) {}
    RasterImpl(const RasterImpl &other);
    // Assignment would copy the pointer inside properties and leave this raster answering for
    // another one.
    RasterImpl &operator=(const RasterImpl &) = delete;

    // Signed, which lets checkValid recognise and refuse a negative count.
    qint32 rows = 0, columns = 0, bands = 0;
    double origin[2] = {0, 0}, cell[2] = {1, 1};
    QVector<double> values;
    // Stored and reported only: the extent, minimum and maximum are worked out without them.
    double rotation[2] = {0, 0}, cellOrigin[2] = {0, 0};
    QVector<double> affine; // six or none
    QVector<double> gcps; // five per point
    QByteArray gcpCoordSys;
    Properties properties;
    // Bands are described when first asked for: a raster may declare many bands it never shows.
    mutable std::map<ZOR_UInt32, BandImpl> bandInfo;
};

// One known bound of a component: a block of one stored value.
class ZOR_EXPORT ComponentBound : public IZORPointCloudComponentBlock
{
public:
    // A bound object always has a value; whether it means anything is recorded in hasRange of the
    // component.
    ZOR_Boolean getFirstValue(ZOR_Real64 &v) const override
    {
        v = value;
        return ZOR_TRUE;
    }
    ZOR_PCComponentType getComponentType() const override { return type; }
    // PointCloudImpl::addComponent sets this to the component's type; voxel grids leave the
    // default.
    ZOR_PCComponentType type = ZOR_PC_REAL64;
    double value = 0;
};

// Implements the part of a component definition that both kinds share, on top of the interface
// passed as Definition; getType is left to the derived class because its return type differs.
template <class Definition>
struct ComponentFields : Definition
{
    void getName(IZORString &out) const override { out.set(name.constData(), ZOR_UInt32(name.size())); }
    ZOR_Real64 getScale() const override { return scale; }
    ZOR_Real64 getOffset() const override { return offset; }
    QByteArray name;
    // Scale and offset are kept and reported, not applied to the range values.
    double scale = 1, offset = 0;
    // One flag covers both bounds, so a component has both or neither.
    bool hasRange = false;
    ComponentBound minimum, maximum;
};

class ZOR_EXPORT PointCloudComponent : public ComponentFields<IZORPointCloudComponentDefinition>
{
public:
    ZOR_PCComponentType getType() const override { return type; }
    // An encoding given for a component that is not text is stored but reported as null, as is an
    // empty one. The pointer belongs to the component and ends with it.
    const char *getEncodingName() const override
    {
        return type == ZOR_PC_TEXT && !encoding.isEmpty() ? encoding.constData() : nullptr;
    }
    ZOR_PCComponentType type = ZOR_PC_REAL64;
    QByteArray encoding;
};

class ZOR_EXPORT VoxelComponent : public ComponentFields<IZORVoxelComponentDefinition>
{
public:
    ZOR_Int32 getType() const override { return type; }
    ZOR_Int32 type = 0;
};

// The components of a point cloud or voxel grid by name, in the order added; the shared part of
// their reads and writers.
template <class Layout, class Component>
class ComponentList : public Layout
{
public:
    ZOR_UInt32 numComponents() const override { return ZOR_UInt32(items.size()); }
    const Component *getComponentDefinition(ZOR_UInt32 index) const override
    {
        // An index past the end gives null. The pointer leads into items and may be invalid after
        // the next add.
        return index < items.size() ? &items[index] : nullptr;
    }
    // Walks the list in order and compares names exactly, case included. A null name matches
    // nothing, not even an unnamed component.
    const Component *find(const char *name) const
    {
        for (const Component &c : items)
            if (name && c.name == name)
                return &c;
        return nullptr;
    }
    // Returns the component already under that name, otherwise appends one with default fields, so
    // a name that is given stays unique. Use the reference before the next add, which may move the
    // items. A null name is stored as empty and appended each time, as find never matches it.
    Component &add(const char *name)
    {
        if (const Component *c = find(name))
            return const_cast<Component &>(*c);
        items.emplace_back();
        items.back().name = name ? name : "";
        return items.back();
    }
    // An unknown name is ignored without a report, so the component must be added first.
    void setRange(const char *name, double min, double max)
    {
        if (auto *c = const_cast<Component *>(find(name))) {
            c->hasRange = true;
            c->minimum.value = min;
            c->maximum.value = max;
        }
    }
    // Null means either no such component or no range set for it; the has and get methods of both
    // kinds rest on this one answer.
    const ComponentBound *bound(const char *name, bool max) const
    {
        const Component *c = find(name);
        return c && c->hasRange ? (max ? &c->maximum : &c->minimum) : nullptr;
    }
    std::vector<Component> items;
};

// Fills out from the matrix when there is one; false without.
ZOR_EXPORT ZOR_Boolean readMatrix(const OptionalMatrix &matrix, ZOR_Real64 *out);

// Positions live in v, while components only describe the fields by name; adding a component adds
// no points.
class ZOR_EXPORT PointCloudImpl
    : public Geom<IZORPointCloud, ZOR_GEOM_POINT_CLOUD, &IZORGeometryVisitorConst::visitPointCloud, PointCloudImpl>
{
public:
    PointCloudImpl();
    ZOR_UInt64 numPoints() const override { return ZOR_UInt64(v.x.size()); }
    ZOR_Boolean getPointAt(ZOR_UInt64 i, ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const override;
    void getComponentNames(IZORStringArray &names) const override;
    const IZORPointCloudComponentLayout &getComponentLayout() const override { return components; }
    ZOR_Boolean hasTransformationMatrix() const override { return matrix.present() ? ZOR_TRUE : ZOR_FALSE; }
    ZOR_Boolean getTransformationMatrix(ZOR_Real64 *m) const override { return readMatrix(matrix, m); }
    ZOR_Boolean hasComponentMinimum(const char *name) const override;
    ZOR_Boolean hasComponentMaximum(const char *name) const override;
    const IZORPointCloudComponentBlock *getComponentMinimum(const char *name) const override;
    const IZORPointCloudComponentBlock *getComponentMaximum(const char *name) const override;
    void addComponent(const char *name, ZOR_PCComponentType type, ZOR_Real64 scale, ZOR_Real64 offset,
                      const char *encoding) override;
    void setComponentRange(const char *name, ZOR_Real64 minimum, ZOR_Real64 maximum) override;
    void setTransformationMatrix(const ZOR_Real64 *m) override { matrix.set(m); }
    // Only the vertices pass through; components, ranges and matrix do not.
    void io(GeometryIO &io) override { v.io(io); }
    void eachCoord(const CoordFn &fn) override { v.each(fn); }
    bool checkValid() const override { return v.consistent(); }
    Vertices v;
    ComponentList<IZORPointCloudComponentLayout, PointCloudComponent> components;
    OptionalMatrix matrix;
};

// Describes a grid by counts, origin and cell size; it holds component definitions but no voxel
// values.
class ZOR_EXPORT VoxelGridImpl
    : public Geom<IZORVoxelGrid, ZOR_GEOM_VOXEL_GRID, &IZORGeometryVisitorConst::visitVoxelGrid, VoxelGridImpl>
{
public:
    VoxelGridImpl() { threeD = true; }
    void getDimensions(ZOR_UInt32 &columns, ZOR_UInt32 &rows, ZOR_UInt32 &layers) const override;
    void getOrigin(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const override;
    void getCellSize(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const override;
    // The largest 64-bit count when the product does not fit.
    ZOR_UInt64 numVoxels() const override;
    const IZORVoxelComponentLayout &getComponentLayout() const override { return components; }
    ZOR_Boolean hasTransformationMatrix() const override { return matrix.present() ? ZOR_TRUE : ZOR_FALSE; }
    ZOR_Boolean getTransformationMatrix(ZOR_Real64 *m) const override { return readMatrix(matrix, m); }
    ZOR_Boolean hasComponentMinimum(const char *name) const override;
    ZOR_Boolean hasComponentMaximum(const char *name) const override;
    const IZORValueBlock *getComponentMinimum(const char *name) const override;
    const IZORValueBlock *getComponentMaximum(const char *name) const override;
    // Deletes the object, so it must have been made with new and must not be touched afterwards.
    void release() const override { delete this; }
    void addComponent(const char *name, ZOR_Int32 type, ZOR_Real64 scale, ZOR_Real64 offset) override;
    void setComponentRange(const char *name, ZOR_Real64 minimum, ZOR_Real64 maximum) override;
    void setTransformationMatrix(const ZOR_Real64 *m) override { matrix.set(m); }
    void io(GeometryIO &io) override;
    void eachCoord(const CoordFn &fn) override;
    void extentCoords(const CoordFn &fn) const override;
    bool checkValid() const override;
    ComponentList<IZORVoxelComponentLayout, VoxelComponent> components;
    OptionalMatrix matrix;
    // Columns, rows, layers, in the same x, y, z order as origin and cell, so one index serves all
    // three arrays.
    qint32 dims[3] = {0, 0, 0};
    double origin[3] = {0, 0, 0}, cell[3] = {1, 1, 1};
};

} // namespace zor
