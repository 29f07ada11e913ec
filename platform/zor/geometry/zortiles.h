#pragma once

// Making raster tiles, for the band and palette writers.

#include <zor/geometry/izortile.h>
#include <zor/zor_export.h>

#include <memory>

namespace zor {

// The bytes of one cell of a tile of that interpretation; 0 for strings and unknown codes.
ZOR_EXPORT int tileCellBytes(ZOR_Interpretation interpretation);

// An owning tile pointer that copies deeply, so bands and palettes copy by value.
class ZOR_EXPORT TilePtr : public std::unique_ptr<IZORTile>
{
public:
    TilePtr() = default;
    explicit TilePtr(IZORTile *t) : std::unique_ptr<IZORTile>(t) {}
    TilePtr(const TilePtr &other) : std::unique_ptr<IZORTile>(other ? other->clone() : nullptr) {}
    TilePtr(TilePtr &&) = default;
    TilePtr &operator=(const TilePtr &other)
    {
        reset(other ? other->clone() : nullptr);
        return *this;
    }
    TilePtr &operator=(TilePtr &&) = default;
};

} // namespace zor

// A new tile the caller owns (until it hands it to a writer), or null for a string or unknown
// interpretation or more than 2^24 cells. cells: rows x columns cells in the tile's layout
// (tileCellBytes each), copied; null gives zeros.
ZOR_EXPORT IZORTile *ZOR_createTile(ZOR_Interpretation interpretation, ZOR_UInt32 rows, ZOR_UInt32 columns,
                                    const void *cells);
// A string tile of rows x columns texts (UTF-8, copied; a null text is empty), or null for
// more than 2^24 cells.
ZOR_EXPORT IZORTile *ZOR_createStringTile(ZOR_UInt32 rows, ZOR_UInt32 columns, const char *const *texts);
