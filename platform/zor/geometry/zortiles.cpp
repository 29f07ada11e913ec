/*
 * Creates raster tiles for each supported cell interpretation and lets callers read them raw, as
 * text or through a visitor. The two factory functions at the end check the size and turn the
 * runtime interpretation into a TileImpl instantiation. Fixed-size cells sit row by row in one
 * byte buffer, while string tiles keep a list of texts instead. layoutOf is the shared source for
 * cell sizes: allocation, cell addressing and text conversion all depend on it, so they change
 * together.
 */
#include <zor/geometry/zortiles.h>

#include <zor/izorstringarray.h>

#include <QByteArray>
#include <QVector>

#include <cstring>

namespace zor {

namespace {

// 16,777,216 cells, that number itself included. At 8 bytes, the largest cell in layoutOf, this
// makes 134,217,728 bytes, so cell numbers and byte counts fit the int used below.
constexpr quint64 kMaxTileCells = quint64(1) << 24;

struct Layout
{
    // Values per cell; the cell size is components times width, so RGB48 has 3 * 2 = 6 bytes.
    int components;
    int width; // bytes per component
    bool isSigned;
    bool isReal;
};

Layout layoutOf(ZOR_Interpretation i)
{
    switch (i) {
    case ZOR_INTERPRETATION_REAL64:
        return {1, 8, true, true};
    case ZOR_INTERPRETATION_REAL32:
        return {1, 4, true, true};
    case ZOR_INTERPRETATION_UINT64:
        return {1, 8, false, false};
    case ZOR_INTERPRETATION_INT64:
        return {1, 8, true, false};
    case ZOR_INTERPRETATION_UINT32:
        return {1, 4, false, false};
    case ZOR_INTERPRETATION_INT32:
        return {1, 4, true, false};
    case ZOR_INTERPRETATION_UINT16:
    case ZOR_INTERPRETATION_GRAY16:
    case ZOR_INTERPRETATION_RED16:
    case ZOR_INTERPRETATION_GREEN16:
    case ZOR_INTERPRETATION_BLUE16:
    case ZOR_INTERPRETATION_ALPHA16:
        return {1, 2, false, false};
    case ZOR_INTERPRETATION_INT16:
        return {1, 2, true, false};
    case ZOR_INTERPRETATION_UINT8:
    case ZOR_INTERPRETATION_GRAY8:
    case ZOR_INTERPRETATION_RED8:
    case ZOR_INTERPRETATION_GREEN8:
    case ZOR_INTERPRETATION_BLUE8:
    case ZOR_INTERPRETATION_ALPHA8:
        return {1, 1, false, false};
    case ZOR_INTERPRETATION_INT8:
        return {1, 1, true, false};
    case ZOR_INTERPRETATION_RGB24:
        return {3, 1, false, false};
    case ZOR_INTERPRETATION_RGBA32:
        return {4, 1, false, false};
    case ZOR_INTERPRETATION_RGB48:
        return {3, 2, false, false};
    case ZOR_INTERPRETATION_RGBA64:
        return {4, 2, false, false};
    default:
        // Strings and unknown values end up here: a cell size of 0 says that there is no fixed
        // layout.
        return {0, 0, false, false};
    }
}

// Turns one component into decimal text. Values are read in the machine's own byte order, and
// memcpy is used because p may point anywhere in a byte buffer, without the alignment a direct
// read would need.
QByteArray componentText(const char *p, const Layout &l)
{
    if (l.isReal) {
        double v;
        if (l.width == 8) {
            std::memcpy(&v, p, 8);
        } else {
            float f;
            std::memcpy(&f, p, 4);
            v = f;
        }
        // 17 and 9 significant digits are enough to get the same double or float back from the
        // text.
        return QByteArray::number(v, 'g', l.width == 8 ? 17 : 9);
    }
    if (l.isSigned) {
        qint64 v = 0;
        switch (l.width) {
        case 1:
            // Goes through qint8 because the sign of plain char depends on the platform. The byte
            // 0xFF reads as -1 here and as 255 in the unsigned branch below.
            v = qint8(*p);
            break;
        case 2: {
            qint16 s;
            std::memcpy(&s, p, 2);
            v = s;
            break;
        }
        // Read into a variable of the exact width and then widened, which extends the sign;
        // copying 4 bytes straight into v would not.
        case 4: {
            qint32 s;
            std::memcpy(&s, p, 4);
            v = s;
            break;
        }
        default:
            std::memcpy(&v, p, 8);
        }
        return QByteArray::number(v);
    }
    quint64 v = 0;
    switch (l.width) {
    case 1:
        v = quint8(*p);
        break;
    case 2: {
        quint16 s;
        std::memcpy(&s, p, 2);
        v = s;
        break;
    }
    case 4: {
        quint32 s;
        std::memcpy(&s, p, 4);
        v = s;
        break;
    }
    default:
        std::memcpy(&v, p, 8);
    }
    return QByteArray::number(v);
}

// The visit operation of each interpretation.
template <ZOR_Interpretation I>
struct Visit;
// The general template has no body, so an interpretation without a line below fails to compile
// instead of failing when visited.
#define ZOR_TILE_VISIT(INTERP, OP)                                                                                     \
    template <>                                                                                                        \
    struct Visit<ZOR_INTERPRETATION_##INTERP>                                                                          \
    {                                                                                                                  \
        static ZOR_Status call(IZORTileVisitorConst &v, const IZORTileOf<ZOR_INTERPRETATION_##INTERP> &t)              \
        {                                                                                                              \
            return v.OP(t);                                                                                            \
        }                                                                                                              \
    };
ZOR_TILE_VISIT(REAL64, visitReal64Tile)
ZOR_TILE_VISIT(REAL32, visitReal32Tile)
ZOR_TILE_VISIT(UINT64, visitUInt64Tile)
ZOR_TILE_VISIT(INT64, visitInt64Tile)
ZOR_TILE_VISIT(UINT32, visitUInt32Tile)
ZOR_TILE_VISIT(INT32, visitInt32Tile)
ZOR_TILE_VISIT(UINT16, visitUInt16Tile)
ZOR_TILE_VISIT(INT16, visitInt16Tile)
ZOR_TILE_VISIT(UINT8, visitUInt8Tile)
ZOR_TILE_VISIT(INT8, visitInt8Tile)
ZOR_TILE_VISIT(RGB24, visitRGB24Tile)
ZOR_TILE_VISIT(RGBA32, visitRGBA32Tile)
ZOR_TILE_VISIT(RGB48, visitRGB48Tile)
ZOR_TILE_VISIT(RGBA64, visitRGBA64Tile)
ZOR_TILE_VISIT(GRAY8, visitGray8Tile)
ZOR_TILE_VISIT(GRAY16, visitGray16Tile)
ZOR_TILE_VISIT(RED8, visitRed8Tile)
ZOR_TILE_VISIT(RED16, visitRed16Tile)
ZOR_TILE_VISIT(GREEN8, visitGreen8Tile)
ZOR_TILE_VISIT(GREEN16, visitGreen16Tile)
ZOR_TILE_VISIT(BLUE8, visitBlue8Tile)
ZOR_TILE_VISIT(BLUE16, visitBlue16Tile)
ZOR_TILE_VISIT(ALPHA8, visitAlpha8Tile)
ZOR_TILE_VISIT(ALPHA16, visitAlpha16Tile)
ZOR_TILE_VISIT(STRING, visitStringTile)
#undef ZOR_TILE_VISIT

template <ZOR_Interpretation I>
class TileImpl : public IZORTileOf<I>
{
public:
    TileImpl(ZOR_UInt32 rows, ZOR_UInt32 columns) : rows_(rows), columns_(columns) {}

    ZOR_UInt32 numRows() const override { return rows_; }
    ZOR_UInt32 numColumns() const override { return columns_; }
    ZOR_Interpretation getInterpretation() const override { return I; }
    void getCellsAsStrings(ZOR_UInt32 firstRow, ZOR_UInt32 firstColumn, ZOR_UInt32 rowCount, ZOR_UInt32 columnCount,
                           IZORStringArray &out) const override
    {
        out.clear();
        // Added in 64 bits so a large count cannot wrap around: from row 2 with count 4294967295,
        // a tile of 5 rows gives rows 2 to 4. A start beyond the edge leaves out empty.
        const quint64 lastRow = qMin<quint64>(quint64(firstRow) + rowCount, rows_);
        const quint64 lastColumn = qMin<quint64>(quint64(firstColumn) + columnCount, columns_);
        for (quint64 r = firstRow; r < lastRow; ++r)
            for (quint64 c = firstColumn; c < lastColumn; ++c) {
                // Cells are numbered row by row: with 4 columns, row 1, column 2 is cell 6.
                const QByteArray t = cellText(int(r * columns_ + c));
                out.append(t.constData(), ZOR_UInt32(t.size()));
            }
    }
    // Strings have no common buffer, so callers must read them cell by cell.
    const void *getData() const override { return I == ZOR_INTERPRETATION_STRING ? nullptr : bytes.constData(); }
    void setCurrentCell(ZOR_UInt32 row, ZOR_UInt32 column) override
    {
        // A position outside the tile is ignored, and the earlier cell stays current. current_
        // therefore always names an existing cell unless the tile is empty.
        if (row < rows_ && column < columns_)
            current_ = int(quint64(row) * columns_ + column);
    }
    const void *getCurrentCellValue() const override
    {
        // In an empty tile current_ is 0 but there is no cell 0 to point at.
        if (quint64(rows_) * columns_ == 0)
            return nullptr;
        if (I == ZOR_INTERPRETATION_STRING)
            return texts[current_].constData();
        // The pointer leads into the tile's own buffer and must not be used after the tile is
        // gone.
        return bytes.constData() + qint64(current_) * tileCellBytes(I);
    }
    ZOR_UInt32 getCurrentCellLength() const override
    {
        // Length in bytes, for strings only; cells of fixed size report 0.
        return I == ZOR_INTERPRETATION_STRING && !texts.isEmpty() ? ZOR_UInt32(texts[current_].size()) : 0;
    }
    // Copies the current position too. Qt's containers share their data until one side writes, so
    // the copy is cheap and still independent.
    IZORTile *clone() const override { return new TileImpl(*this); }
    ZOR_Status acceptTileVisitorConst(IZORTileVisitorConst &visitor) const override
    {
        return Visit<I>::call(visitor, *this);
    }

    QByteArray bytes;
    QVector<QByteArray> texts;

private:
    QByteArray cellText(int i) const
    {
        if (I == ZOR_INTERPRETATION_STRING)
            return texts[i];
        const Layout l = layoutOf(I);
        // Cell 5 of an RGB48 tile starts at byte 5 * 3 * 2 = 30.
        const char *p = bytes.constData() + qint64(i) * l.components * l.width;
        QByteArray t;
        for (int k = 0; k < l.components; ++k) {
            // Components are joined by commas, so an RGB24 cell with the bytes 255, 0, 16 becomes
            // "255,0,16".
            if (k)
                t += ',';
            t += componentText(p + k * l.width, l);
        }
        return t;
    }

    ZOR_UInt32 rows_;
    ZOR_UInt32 columns_;
    int current_ = 0;
};

// The caller must have checked the cell limit, otherwise the byte count may not fit the int.
template <ZOR_Interpretation I>
IZORTile *makeTile(ZOR_UInt32 rows, ZOR_UInt32 columns, const void *cells)
{
    auto *t = new TileImpl<I>(rows, columns);
    const int n = int(quint64(rows) * columns * quint64(tileCellBytes(I)));
    // The bytes are copied, so the caller keeps its buffer, which must hold n bytes: 1600 for 10
    // rows of 20 RGBA64 cells. Without cells the tile starts out zeroed.
    t->bytes = cells ? QByteArray(static_cast<const char *>(cells), n) : QByteArray(n, '\0');
    return t;
}

} // namespace

int tileCellBytes(ZOR_Interpretation interpretation)
{
    const Layout l = layoutOf(interpretation);
    return l.components * l.width;
}

} // namespace zor

IZORTile *ZOR_createTile(ZOR_Interpretation interpretation, ZOR_UInt32 rows, ZOR_UInt32 columns, const void *cells)
{
    using namespace zor;
    // Multiplied in 64 bits: 65536 by 65536 would come to 0 in 32 bits and slip past the limit.
    if (quint64(rows) * columns > kMaxTileCells)
        return nullptr;
    switch (interpretation) {
// One case per interpretation, in rows.
// clang-format off
#define ZOR_MAKE(INTERP)                                                                                 \
    case ZOR_INTERPRETATION_##INTERP:                                                                    \
        return makeTile<ZOR_INTERPRETATION_##INTERP>(rows, columns, cells);
        // The interpretation is a template argument and must be known at compile time, hence one
        // case for each. A new one needs an entry here as well as in layoutOf and the visit list.
        ZOR_MAKE(REAL64) ZOR_MAKE(REAL32) ZOR_MAKE(UINT64) ZOR_MAKE(INT64) ZOR_MAKE(UINT32) ZOR_MAKE(INT32)
        ZOR_MAKE(UINT16) ZOR_MAKE(INT16) ZOR_MAKE(UINT8) ZOR_MAKE(INT8) ZOR_MAKE(RGB24) ZOR_MAKE(RGBA32)
        ZOR_MAKE(RGB48) ZOR_MAKE(RGBA64) ZOR_MAKE(GRAY8) ZOR_MAKE(GRAY16) ZOR_MAKE(RED8) ZOR_MAKE(RED16)
        ZOR_MAKE(GREEN8) ZOR_MAKE(GREEN16) ZOR_MAKE(BLUE8) ZOR_MAKE(BLUE16) ZOR_MAKE(ALPHA8) ZOR_MAKE(ALPHA16)
#undef ZOR_MAKE
    default:
        // Also the way out for string tiles, which have no fixed cell size and are made by
        // ZOR_createStringTile.
        return nullptr;
    }
    // clang-format on
}

IZORTile *ZOR_createStringTile(ZOR_UInt32 rows, ZOR_UInt32 columns, const char *const *texts)
{
    using namespace zor;
    const quint64 n = quint64(rows) * columns;
    if (n > kMaxTileCells)
        return nullptr;
    auto *t = new TileImpl<ZOR_INTERPRETATION_STRING>(rows, columns);
    t->texts.resize(int(n));
    // A null array or a null entry gives an empty text. Otherwise the array needs rows * columns
    // entries, row by row; each text is copied up to its terminating zero.
    for (int i = 0; i < int(n); ++i)
        t->texts[i] = texts && texts[i] ? QByteArray(texts[i]) : QByteArray();
    return t;
}
