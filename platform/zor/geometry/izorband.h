#pragma once

#include <zor/geometry/izortile.h>

class IZORString;

// What a band is: its name, how its cells are read and its tile size.
class IZORBandProperties
{
public:
    virtual ~IZORBandProperties() = default;

    virtual void getName(IZORString &name) const = 0;
    virtual ZOR_Interpretation getInterpretation() const = 0;
    virtual ZOR_UInt32 getNumTileRows() const = 0;
    virtual ZOR_UInt32 getNumTileColumns() const = 0;
};

// A lookup table of a band: entry i is cell i of the keys tile and of the values tile, row by
// row. The palette owns its tiles.
class IZORPalette
{
public:
    virtual ~IZORPalette() = default;

    virtual void getName(IZORString &name) const = 0;
    virtual ZOR_UInt32 numEntries() const = 0;
    // Null when the palette has none.
    virtual const IZORTile *getKeys() const = 0;
    virtual const IZORTile *getValues() const = 0;
};

// One band of a raster. Every tile and palette it hands out is the band's and lives as long as
// the band (and so as the raster). The writers take over the tiles they are given.
class IZORBand
{
public:
    virtual ~IZORBand() = default;

    virtual const IZORBandProperties &getProperties() const = 0;
    // One-cell tiles, or null when the band has none.
    virtual const IZORTile *getNodataValue() const = 0;
    virtual ZOR_Boolean hasKnownMinimum() const = 0;
    virtual ZOR_Boolean hasKnownMaximum() const = 0;
    virtual const IZORTile *getKnownMinimum() const = 0;
    virtual const IZORTile *getKnownMaximum() const = 0;
    virtual ZOR_UInt32 numPalettes() const = 0;
    // Null past the end.
    virtual const IZORPalette *getPalette(ZOR_UInt32 index) const = 0;

    virtual void setName(const char *name) = 0;
    virtual void setInterpretation(ZOR_Interpretation interpretation) = 0;
    virtual void setTileSize(ZOR_UInt32 rows, ZOR_UInt32 columns) = 0;
    // Null clears.
    virtual void setNodataValue(IZORTile *value) = 0;
    virtual void setKnownRange(IZORTile *minimum, IZORTile *maximum) = 0;
    // keys and values may be null.
    virtual void addPalette(const char *name, IZORTile *keys, IZORTile *values) = 0;
};
