/*
 * Implements vertex lists, face counting for composite surfaces, and the indexed mesh. A mesh
 * keeps pools of vertices, colors, normals and texture coordinates, plus one index list cut into
 * consecutive parts by partSizes; the optional index lists use the same cuts. Setters for optional
 * data take their lengths from the parts and indices, so those have to be in place first.
 * MeshPartReader selects a part, remembers where it starts and copies its slice out of whichever
 * list is asked for. checkValid confirms that the list lengths agree.
 */
#include <zor/geometry/zorsurfaces.h>

#include <zor/geometry/zorpointsandlines.h>

#include <algorithm>

namespace zor {

void Vertices::io(GeometryIO &io)
{
    io.reals("x", x);
    io.reals("y", y);
    io.reals("z", z);
}

void Vertices::each(const CoordFn &fn)
{
    // Stops at the shortest list, so lists of 4, 4 and 3 values yield three points. The elements
    // go out by reference, and what fn writes changes the stored coordinates.
    for (int i = 0; i < x.size() && i < y.size() && i < z.size(); ++i)
        fn(x[i], y[i], z[i]);
}

bool Vertices::get(ZOR_UInt32 i, double &vx, double &vy, double &vz) const
{
    // Lists of unequal length give no vertex at all, even for an index that all three have. On
    // false the outputs are untouched.
    if (i >= ZOR_UInt32(x.size()) || !consistent())
        return false;
    vx = x[int(i)];
    vy = y[int(i)];
    vz = z[int(i)];
    return true;
}

IZORLine *Vertices::asLine() const
{
    QVector<ZORCoord3D> pts;
    pts.reserve(x.size());
    for (int i = 0; i < x.size() && i < y.size() && i < z.size(); ++i) {
        ZORCoord3D c;
        c.x = x[i];
        c.y = y[i];
        c.z = z[i];
        pts.append(c);
    }
    return lineFromStroke(pts, true);
}

ZOR_UInt32 CompositeSurfaceImpl::numFaces() const
{
    ZOR_UInt32 faces = 0;
    for (const GeomPtr &p : parts_) {
        // Parts that are not surfaces are skipped. A nested composite adds up its own parts in
        // turn: a face and a strip of 5 vertices make 1 + 3 = 4.
        if (const IZORSurface *surface = geometryAs<IZORSurface>(p.get()))
            faces += surface->numFaces();
    }
    return faces;
}

ZOR_UInt32 MeshImpl::numMeshPartVertices(ZOR_UInt32 part) const
{
    return part < ZOR_UInt32(partSizes.size()) ? ZOR_UInt32(partSizes[int(part)]) : 0;
}

ZOR_Int32 MeshImpl::getMeshPartVertexIndex(ZOR_UInt32 part, ZOR_UInt32 corner) const
{
    // The corner is checked against its own part; without that it would run on into the next
    // part's indices.
    if (part >= ZOR_UInt32(partSizes.size()) || corner >= ZOR_UInt32(partSizes[int(part)]))
        return -1;
    // Parts lie one after another, so the sizes before this one give its start. With sizes 3, 4,
    // 5, corner 1 of part 2 is entry 7 + 1 = 8. The sum is redone on each call; a part reader does
    // it once per selection.
    qint64 offset = 0;
    for (ZOR_UInt32 i = 0; i < part; ++i)
        offset += partSizes[int(i)];
    return indices.value(int(offset + corner), -1);
}

namespace {

void fill(QVector<double> &out, ZOR_Int32 count, const ZOR_Real64 *values)
{
    // Cleared first, so null values or a count of 0 or less remove the old data. The count is in
    // doubles, not in points or colors.
    out.clear();
    if (values && count > 0)
        out = QVector<double>(values, values + count);
}

// The length comes from shape, not from the caller: values must hold at least as many entries as
// the mesh has indices. Null removes the list.
void fillIndices(QVector<qint32> &out, const QVector<qint32> &shape, const ZOR_Int32 *values)
{
    out.clear();
    if (values)
        out = QVector<qint32>(values, values + shape.size());
}

// Refers to the mesh without copying it, so the mesh must outlive the reader. Until a part has
// been selected, the queries answer 0 or false.
class MeshPartReader : public IZORMeshPartReader
{
public:
    explicit MeshPartReader(const MeshImpl &mesh) : mesh_(mesh) {}

    ZOR_Boolean selectPart(ZOR_UInt32 index) override
    {
        if (index >= mesh_.numMeshParts()) {
            // A failed selection also drops the earlier part, so later calls cannot return its
            // data by mistake.
            part_ = -1;
            return ZOR_FALSE;
        }
        part_ = qint64(index);
        // Computed once per selection. If partSizes changes afterwards, the part has to be
        // selected again.
        start_ = mesh_.partStart(index);
        return ZOR_TRUE;
    }
    ZOR_Boolean isSided(ZOR_Boolean front) const override
    {
        return part_ >= 0 && pairValue(mesh_.sidedness, front) != 0 ? ZOR_TRUE : ZOR_FALSE;
    }
    ZOR_Boolean getAppearanceReference(ZOR_Boolean front, ZOR_UInt32 &id) const override
    {
        const qint32 value = part_ >= 0 ? pairValue(mesh_.appearances, front) : 0;
        // 0 stands for no appearance, and id then keeps the caller's value.
        if (value == 0)
            return ZOR_FALSE;
        id = ZOR_UInt32(value);
        return ZOR_TRUE;
    }
    ZOR_UInt32 numVertices() const override { return part_ >= 0 ? mesh_.numMeshPartVertices(ZOR_UInt32(part_)) : 0; }
    ZOR_Boolean getVertexIndices(ZOR_UInt32 *out) const override { return copy(mesh_.indices, out); }
    // Asks for the index list, not for the pool of normals: a mesh with normals but no normal
    // indices answers false.
    ZOR_Boolean hasNormals() const override { return !mesh_.normalIndices.isEmpty() && part_ >= 0; }
    ZOR_Boolean getNormalIndices(ZOR_UInt32 *out) const override { return copy(mesh_.normalIndices, out); }
    ZOR_Boolean hasTextureCoordinates(ZOR_Boolean front) const override
    {
        return !mesh_.textureIndices[front ? 0 : 1].isEmpty() && part_ >= 0;
    }
    ZOR_Boolean getTextureCoordinateIndices(ZOR_Boolean front, ZOR_UInt32 *out) const override
    {
        return copy(mesh_.textureIndices[front ? 0 : 1], out);
    }

private:
    qint32 pairValue(const QVector<qint32> &pairs, ZOR_Boolean front) const
    {
        // Front and back lie side by side: the back of part 2 is entry 2 * 2 + 1 = 5. An absent
        // list yields 0, read as not sided or no appearance.
        return pairs.value(int(2 * part_ + (front ? 0 : 1)), 0);
    }
    ZOR_Boolean copy(const QVector<qint32> &list, ZOR_UInt32 *out) const
    {
        const ZOR_UInt32 n = numVertices();
        // An absent optional list has size 0 and fails here for a part that has vertices. Part 2
        // of sizes 3, 4, 5 starts at 7 and needs a list of at least 12 entries.
        if (part_ < 0 || !out || start_ + qint64(n) > list.size())
            return ZOR_FALSE;
        for (ZOR_UInt32 i = 0; i < n; ++i)
            out[i] = ZOR_UInt32(list[int(start_ + i)]);
        return ZOR_TRUE;
    }

    const MeshImpl &mesh_;
    qint64 part_ = -1;
    qint64 start_ = 0;
};

} // namespace

qint64 MeshImpl::partStart(ZOR_UInt32 part) const
{
    // For sizes 3, 4, 5 the starts are 0, 3 and 7; a part number past the end gives the total, 12.
    qint64 offset = 0;
    for (ZOR_UInt32 i = 0; i < part && i < ZOR_UInt32(partSizes.size()); ++i)
        offset += partSizes[int(i)];
    return offset;
}

ZOR_UInt32 MeshImpl::numTextureCoordinates() const
{
    // The first component present speaks for the others; checkValid requires those present to be
    // equally long.
    for (const QVector<double> &component : texture) {
        if (!component.isEmpty())
            return ZOR_UInt32(component.size());
    }
    return 0;
}

ZOR_Boolean MeshImpl::getTransformedVertex(ZOR_UInt32 i, ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const
{
    if (!v.get(i, x, y, z))
        return ZOR_FALSE;
    transformation_.apply(x, y, z);
    return ZOR_TRUE;
}

ZOR_Boolean MeshImpl::getTransformedNormal(ZOR_UInt32 i, ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const
{
    if (!normals.get(i, x, y, z))
        return ZOR_FALSE;
    // Directions turn with the matrix but do not move with its translation.
    const double *m = transformation_.m;
    // The matrix is stored in rows of four; entries 3, 7 and 11 are left out here. All three
    // results are computed before x, y and z are overwritten, as each row needs the original
    // values. Length is not restored: a scale of 2 turns (0, 0, 1) into (0, 0, 2).
    const double tx = m[0] * x + m[1] * y + m[2] * z;
    const double ty = m[4] * x + m[5] * y + m[6] * z;
    const double tz = m[8] * x + m[9] * y + m[10] * z;
    x = tx;
    y = ty;
    z = tz;
    return ZOR_TRUE;
}

void MeshImpl::getVertices(ZOR_Real64 *x, ZOR_Real64 *y, ZOR_Real64 *z) const
{
    // The caller supplies the arrays, each with room for numMeshVertices values.
    std::copy(v.x.cbegin(), v.x.cend(), x);
    std::copy(v.y.cbegin(), v.y.cend(), y);
    std::copy(v.z.cbegin(), v.z.cend(), z);
}

void MeshImpl::getNormals(ZOR_Real64 *x, ZOR_Real64 *y, ZOR_Real64 *z) const
{
    std::copy(normals.x.cbegin(), normals.x.cend(), x);
    std::copy(normals.y.cbegin(), normals.y.cend(), y);
    std::copy(normals.z.cbegin(), normals.z.cend(), z);
}

ZOR_Boolean MeshImpl::getColorAt(ZOR_UInt32 i, ZOR_Real64 &red, ZOR_Real64 &green, ZOR_Real64 &blue) const
{
    // Colors are stored flat, three numbers each, so color 2 occupies entries 6, 7 and 8. On false
    // the outputs are untouched.
    if (i >= numColors())
        return ZOR_FALSE;
    red = colors[int(3 * i)];
    green = colors[int(3 * i + 1)];
    blue = colors[int(3 * i + 2)];
    return ZOR_TRUE;
}

ZOR_Boolean MeshImpl::hasTextureComponent(ZOR_Int32 component) const
{
    return component >= 0 && component < 4 && !texture[component].isEmpty() ? ZOR_TRUE : ZOR_FALSE;
}

void MeshImpl::getTextureCoordinates(ZOR_Real64 *u, ZOR_Real64 *w1, ZOR_Real64 *w2, ZOR_Real64 *q) const
{
    ZOR_Real64 *out[4] = {u, w1, w2, q};
    for (int c = 0; c < 4; ++c) {
        // A null array means the caller does not want that component; an absent component leaves
        // its array unwritten. Ask hasTextureComponent to tell which ones are filled.
        if (out[c])
            std::copy(texture[c].cbegin(), texture[c].cend(), out[c]);
    }
}

void MeshImpl::setColors(ZOR_Int32 count, const ZOR_Real64 *rgb)
{
    // count is in colors, the list in numbers: 2 colors copy 6 doubles.
    fill(colors, count > 0 ? 3 * count : 0, rgb);
}

void MeshImpl::setNormals(ZOR_Int32 count, const ZOR_Real64 *x, const ZOR_Real64 *y, const ZOR_Real64 *z)
{
    // All three arrays or none: if one is null, the three lists are emptied together and stay
    // consistent, as Vertices::get demands.
    fill(normals.x, x && y && z ? count : 0, x);
    fill(normals.y, x && y && z ? count : 0, y);
    fill(normals.z, x && y && z ? count : 0, z);
}

void MeshImpl::setTextureCoordinates(ZOR_Int32 count, const ZOR_Real64 *u, const ZOR_Real64 *w1, const ZOR_Real64 *w2,
                                     const ZOR_Real64 *q)
{
    const ZOR_Real64 *in[4] = {u, w1, w2, q};
    // Components are independent here, so a null array makes just that component absent.
    for (int c = 0; c < 4; ++c)
        fill(texture[c], count, in[c]);
}

void MeshImpl::setPartSidedness(ZOR_UInt32 part, ZOR_Boolean front, ZOR_Boolean back)
{
    if (part >= numMeshParts())
        return;
    // The first call creates the list with two entries per part, the new ones 0, so parts not yet
    // set count as sided on neither face. Later calls keep what is there.
    sidedness.resize(2 * partSizes.size());
    sidedness[int(2 * part)] = front ? 1 : 0;
    sidedness[int(2 * part + 1)] = back ? 1 : 0;
}

void MeshImpl::setPartAppearances(ZOR_UInt32 part, ZOR_UInt32 front, ZOR_UInt32 back)
{
    if (part >= numMeshParts())
        return;
    appearances.resize(2 * partSizes.size());
    // Ids are kept as signed numbers and cast back by the reader, so ids with the top bit set
    // survive the round trip.
    appearances[int(2 * part)] = qint32(front);
    appearances[int(2 * part + 1)] = qint32(back);
}

void MeshImpl::setNormalIndices(const ZOR_Int32 *list)
{
    fillIndices(normalIndices, indices, list);
}

void MeshImpl::setTextureCoordinateIndices(ZOR_Boolean front, const ZOR_Int32 *list)
{
    fillIndices(textureIndices[front ? 0 : 1], indices, list);
}

IZORMeshPartReader *MeshImpl::createPartReader() const
{
    return new MeshPartReader(*this);
}

void MeshImpl::io(GeometryIO &io)
{
    v.io(io);
    io.integers("partSizes", partSizes);
    io.integers("indices", indices);
    ioTransformation(io);
    io.reals("colors", colors);
    // The normals go field by field because Vertices::io would use the names x, y and z again,
    // which the vertices already occupy.
    io.reals("normalX", normals.x);
    io.reals("normalY", normals.y);
    io.reals("normalZ", normals.z);
    io.reals("textureU", texture[0]);
    io.reals("textureV", texture[1]);
    io.reals("textureW", texture[2]);
    io.reals("textureQ", texture[3]);
    io.integers("sidedness", sidedness);
    io.integers("appearances", appearances);
    io.integers("normalIndices", normalIndices);
    io.integers("frontTextureIndices", textureIndices[0]);
    io.integers("backTextureIndices", textureIndices[1]);
}

bool MeshImpl::checkValid() const
{
    if (!v.consistent())
        return false;
    qint64 total = 0;
    for (qint32 s : partSizes) {
        // A negative size would turn into a huge unsigned count in the part getters.
        if (s < 0)
            return false;
        total += s;
    }
    // Sizes 3, 4, 5 demand exactly 12 indices; this keeps the slice of the last part inside the
    // list.
    if (total != indices.size())
        return false;
    for (qint32 i : indices)
        if (i < 0 || i >= v.x.size())
            return false;
    // The other pools and lists only need their shapes: the view checks their indices.
    if (colors.size() % 3 != 0 || !normals.consistent())
        return false;
    const int texCount = int(numTextureCoordinates());
    for (const QVector<double> &component : texture) {
        if (!component.isEmpty() && component.size() != texCount)
            return false;
    }
    for (const QVector<qint32> *pairs : {&sidedness, &appearances}) {
        // Either absent or complete, with two entries for each part.
        if (!pairs->isEmpty() && pairs->size() != 2 * partSizes.size())
            return false;
    }
    for (const QVector<qint32> *list : {&normalIndices, &textureIndices[0], &textureIndices[1]}) {
        if (!list->isEmpty() && list->size() != indices.size())
            return false;
    }
    return true;
}

} // namespace zor
