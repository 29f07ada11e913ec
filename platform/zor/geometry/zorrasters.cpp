/*
 * Does the raster, point cloud and voxel grid work that needs more than a field read: checked cell
 * and point access, extents, validity checks and the fields passed to GeometryIO. A raster makes
 * its band descriptions on demand in getBand and reports its placement through Properties, which
 * reads the raster's own fields. Point clouds and voxel grids pass component questions to their
 * ComponentList, so a component has to be added before its range can be set.
 */
#include <zor/geometry/zorrasters.h>

namespace zor {

// Counts the cells of the keys tile, or of the values tile when there are no keys; with neither
// the count is 0. The product is formed in 64 bits and capped, so 65536 rows by 65536 columns give
// 4294967295 rather than wrapping to 0.
ZOR_UInt32 PaletteImpl::numEntries() const
{
    const IZORTile *t = keys ? keys.get() : values.get();
    return t ? ZOR_UInt32(qMin<quint64>(quint64(t->numRows()) * t->numColumns(), 0xffffffffu)) : 0;
}

const IZORPalette *BandImpl::getPalette(ZOR_UInt32 index) const
{
    return index < palettes.size() ? &palettes[index] : nullptr;
}

void BandImpl::setTileSize(ZOR_UInt32 rows, ZOR_UInt32 columns)
{
    tileRows = rows;
    tileColumns = columns;
}

void BandImpl::setKnownRange(IZORTile *min, IZORTile *max)
{
    minimum.reset(min);
    maximum.reset(max);
}

void BandImpl::addPalette(const char *n, IZORTile *k, IZORTile *v)
{
    PaletteImpl p;
    p.name = n ? n : "";
    p.keys.reset(k);
    p.values.reset(v);
    palettes.push_back(std::move(p));
}

// Written out because properties must point at this raster: a member-by-member copy would leave it
// reading the fields of other. A field added to the class has to be added here too, or copies lose
// it.
RasterImpl::RasterImpl(const RasterImpl &other)
    : Geom(other)
    , rows(other.rows)
    , columns(other.columns)
    , bands(other.bands)
    , values(other.values)
    , affine(other.affine)
    , gcps(other.gcps)
    , gcpCoordSys(other.gcpCoordSys)
    , properties(this)
    , bandInfo(other.bandInfo)
{
    std::copy(other.origin, other.origin + 2, origin);
    std::copy(other.cell, other.cell + 2, cell);
    std::copy(other.rotation, other.rotation + 2, rotation);
    std::copy(other.cellOrigin, other.cellOrigin + 2, cellOrigin);
}

const IZORBand *RasterImpl::getBand(ZOR_UInt32 index) const
{
    if (index >= ZOR_UInt32(bands))
        return nullptr;
    // The first request for a band creates its description, with one tile as large as the raster;
    // later requests find the same entry. Map nodes stay put when others are inserted, so pointers
    // to earlier bands remain good.
    auto it = bandInfo.find(index);
    if (it == bandInfo.end()) {
        BandImpl b;
        b.tileRows = ZOR_UInt32(rows);
        b.tileColumns = ZOR_UInt32(columns);
        it = bandInfo.emplace(index, std::move(b)).first;
    }
    return &it->second;
}

IZORBand *RasterImpl::getBand(ZOR_UInt32 index)
{
    return const_cast<IZORBand *>(static_cast<const RasterImpl *>(this)->getBand(index));
}

void RasterImpl::setRotation(ZOR_Real64 x, ZOR_Real64 y)
{
    rotation[0] = x;
    rotation[1] = y;
}

void RasterImpl::setCellOrigin(ZOR_Real64 x, ZOR_Real64 y)
{
    cellOrigin[0] = x;
    cellOrigin[1] = y;
}

void RasterImpl::setAffineCoefficients(const ZOR_Real64 *coefficients)
{
    affine.clear();
    if (coefficients)
        affine = QVector<double>(coefficients, coefficients + 6);
}

void RasterImpl::setGroundControlPoints(ZOR_UInt32 count, const ZOR_Real64 *v, const char *coordSys)
{
    gcps.clear();
    // Each point takes five numbers. A null array or more than 1048576 points leaves the list
    // empty, while the coordinate system name is still replaced; the limit also keeps 5 * count
    // within an int.
    if (v && count <= 1u << 20)
        gcps = QVector<double>(v, v + 5 * int(count));
    gcpCoordSys = coordSys ? coordSys : "";
}

void RasterImpl::Properties::getRotation(ZOR_Real64 &x, ZOR_Real64 &y) const
{
    x = r_->rotation[0];
    y = r_->rotation[1];
}

void RasterImpl::Properties::getCellOrigin(ZOR_Real64 &x, ZOR_Real64 &y) const
{
    x = r_->cellOrigin[0];
    y = r_->cellOrigin[1];
}

// The cell size may be negative, so either end can be the smaller one: origin y 100, cell y -2 and
// 10 rows end at 80, making 80 the minimum and 100 the maximum.
void RasterImpl::Properties::getMinimum(ZOR_Real64 &x, ZOR_Real64 &y) const
{
    x = qMin(r_->origin[0], r_->origin[0] + r_->cell[0] * r_->columns);
    y = qMin(r_->origin[1], r_->origin[1] + r_->cell[1] * r_->rows);
}

void RasterImpl::Properties::getMaximum(ZOR_Real64 &x, ZOR_Real64 &y) const
{
    x = qMax(r_->origin[0], r_->origin[0] + r_->cell[0] * r_->columns);
    y = qMax(r_->origin[1], r_->origin[1] + r_->cell[1] * r_->rows);
}

const ZOR_Real64 *RasterImpl::Properties::getAffineCoefficients() const
{
    return r_->affine.size() == 6 ? r_->affine.constData() : nullptr;
}

void RasterImpl::Properties::getGCPCoordSysName(IZORString &name) const
{
    name.set(r_->gcpCoordSys.constData(), ZOR_UInt32(r_->gcpCoordSys.size()));
}

const ZOR_Real64 *RasterImpl::Properties::getGCPValues() const
{
    return r_->gcps.isEmpty() ? nullptr : r_->gcps.constData();
}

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
    // Values lie band after band, and row after row within a band. With 3 rows and 4 columns, band
    // 1, row 2, column 3 is (1 * 3 + 2) * 4 + 3 = 23, the last of 24 values in two bands.
    const qint64 i = (qint64(band) * rows + row) * columns + column;
    if (i >= values.size())
        return ZOR_FALSE;
    value = values[int(i)];
    return ZOR_TRUE;
}

// Rotation, cell origin, affine coefficients, control points and band descriptions do not pass
// through here.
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
    // Two opposite corners span the box whatever the signs of the cell size. They are local
    // copies, so fn cannot alter the raster.
    double x0 = origin[0], y0 = origin[1], z = kNaN;
    double x1 = origin[0] + cell[0] * columns, y1 = origin[1] + cell[1] * rows;
    fn(x0, y0, z);
    fn(x1, y1, z);
}

bool RasterImpl::checkValid() const
{
    if (rows < 0 || columns < 0 || bands < 0)
        return false;
    // Two counts multiply within 64 bits, three may not: the third is checked by division.
    const qint64 cells = qint64(rows) * columns;
    // An empty grid must have no values, which also keeps zero out of the division. Otherwise 3
    // rows, 4 columns and 2 bands need exactly 24 values: 30 fails on the remainder and 36 on the
    // quotient 3.
    return cells == 0 ? values.isEmpty() : values.size() % cells == 0 && values.size() / cells == bands;
}

ZOR_Boolean readMatrix(const OptionalMatrix &matrix, ZOR_Real64 *out)
{
    if (!matrix.present() || !out)
        return ZOR_FALSE;
    matrix.get(out);
    return ZOR_TRUE;
}

PointCloudImpl::PointCloudImpl()
{
    threeD = true;
    // The positions come first in the component list, with default type, scale and offset until
    // addComponent is called with the same name.
    for (const char *n : {"x", "y", "z"})
        components.add(n);
}

ZOR_Boolean PointCloudImpl::hasComponentMinimum(const char *name) const
{
    return components.bound(name, false) ? ZOR_TRUE : ZOR_FALSE;
}

ZOR_Boolean PointCloudImpl::hasComponentMaximum(const char *name) const
{
    return components.bound(name, true) ? ZOR_TRUE : ZOR_FALSE;
}

const IZORPointCloudComponentBlock *PointCloudImpl::getComponentMinimum(const char *name) const
{
    return components.bound(name, false);
}

const IZORPointCloudComponentBlock *PointCloudImpl::getComponentMaximum(const char *name) const
{
    return components.bound(name, true);
}

// Naming a component again redefines it in place, keeping its position and range. The bounds take
// the type too, since each reports it by itself.
void PointCloudImpl::addComponent(const char *name, ZOR_PCComponentType type, ZOR_Real64 scale, ZOR_Real64 offset,
                                  const char *encoding)
{
    PointCloudComponent &c = components.add(name);
    c.type = type;
    c.scale = scale;
    c.offset = offset;
    c.encoding = encoding ? encoding : "";
    c.minimum.type = c.maximum.type = type;
}

void PointCloudImpl::setComponentRange(const char *name, ZOR_Real64 minimum, ZOR_Real64 maximum)
{
    components.setRange(name, minimum, maximum);
}

ZOR_Boolean PointCloudImpl::getPointAt(ZOR_UInt64 i, ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const
{
    // The index is tested in 64 bits before it is narrowed; otherwise 4294967296 would become 0
    // and return the first point.
    return i < ZOR_UInt64(v.x.size()) && v.get(ZOR_UInt32(i), x, y, z) ? ZOR_TRUE : ZOR_FALSE;
}

void PointCloudImpl::getComponentNames(IZORStringArray &names) const
{
    names.clear();
    for (const PointCloudComponent &c : components.items)
        names.append(c.name.constData(), ZOR_UInt32(c.name.size()));
}

ZOR_UInt64 VoxelGridImpl::numVoxels() const
{
    // Negative counts are taken as 0. Two 31-bit counts cannot overflow 64 bits, but the third
    // can, hence the test by division, made only when layers is not 0.
    const quint64 plane = quint64(qMax(dims[0], 0)) * quint64(qMax(dims[1], 0));
    const quint64 layers = quint64(qMax(dims[2], 0));
    if (layers && plane > std::numeric_limits<quint64>::max() / layers)
        return std::numeric_limits<quint64>::max();
    return plane * layers;
}

ZOR_Boolean VoxelGridImpl::hasComponentMinimum(const char *name) const
{
    return components.bound(name, false) ? ZOR_TRUE : ZOR_FALSE;
}

ZOR_Boolean VoxelGridImpl::hasComponentMaximum(const char *name) const
{
    return components.bound(name, true) ? ZOR_TRUE : ZOR_FALSE;
}

const IZORValueBlock *VoxelGridImpl::getComponentMinimum(const char *name) const
{
    return components.bound(name, false);
}

const IZORValueBlock *VoxelGridImpl::getComponentMaximum(const char *name) const
{
    return components.bound(name, true);
}

void VoxelGridImpl::addComponent(const char *name, ZOR_Int32 type, ZOR_Real64 scale, ZOR_Real64 offset)
{
    VoxelComponent &c = components.add(name);
    c.type = type;
    c.scale = scale;
    c.offset = offset;
}

void VoxelGridImpl::setComponentRange(const char *name, ZOR_Real64 minimum, ZOR_Real64 maximum)
{
    components.setRange(name, minimum, maximum);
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
    // On each axis the far corner is origin plus cell times count: 10 + 0.5 * 8 = 14. The
    // transformation matrix is not applied.
    double d = a + cell[0] * dims[0], e = b + cell[1] * dims[1], f = c + cell[2] * dims[2];
    fn(a, b, c);
    fn(d, e, f);
}

bool VoxelGridImpl::checkValid() const
{
    // Zero is allowed on any axis; an overlarge product is left to numVoxels, which caps it.
    return dims[0] >= 0 && dims[1] >= 0 && dims[2] >= 0;
}

} // namespace zor
