#pragma once

#include <zor/zortypes.h>

class IZORString;

// The value type of a point-cloud component. TEXT components keep encoded text; the others
// are numbers, stored value times scale plus offset.
enum ZOR_PCComponentType : qint32 {
    ZOR_PC_REAL64 = 0,
    ZOR_PC_REAL32 = 1,
    ZOR_PC_UINT64 = 2,
    ZOR_PC_INT64 = 3,
    ZOR_PC_UINT32 = 4,
    ZOR_PC_INT32 = 5,
    ZOR_PC_UINT16 = 6,
    ZOR_PC_INT16 = 7,
    ZOR_PC_UINT8 = 8,
    ZOR_PC_INT8 = 9,
    ZOR_PC_TEXT = 10
};

// A run of stored (unscaled) component values; the known bounds of a component are blocks of
// one value.
class IZORValueBlock
{
public:
    virtual ~IZORValueBlock() = default;

    // False when the block is empty.
    virtual ZOR_Boolean getFirstValue(ZOR_Real64 &value) const = 0;
};

class IZORPointCloudComponentBlock : public IZORValueBlock
{
public:
    virtual ZOR_PCComponentType getComponentType() const = 0;
};

class IZORPointCloudComponentDefinition
{
public:
    virtual ~IZORPointCloudComponentDefinition() = default;

    // UTF-8.
    virtual void getName(IZORString &name) const = 0;
    virtual ZOR_PCComponentType getType() const = 0;
    // TEXT components: the encoding of their text, or null; null for the others.
    virtual const char *getEncodingName() const = 0;
    virtual ZOR_Real64 getScale() const = 0;
    virtual ZOR_Real64 getOffset() const = 0;
};

class IZORPointCloudComponentLayout
{
public:
    virtual ~IZORPointCloudComponentLayout() = default;

    virtual ZOR_UInt32 numComponents() const = 0;
    // Null past the end.
    virtual const IZORPointCloudComponentDefinition *getComponentDefinition(ZOR_UInt32 index) const = 0;
};

// A voxel component: its type is an engine code of its own.
class IZORVoxelComponentDefinition
{
public:
    virtual ~IZORVoxelComponentDefinition() = default;

    virtual void getName(IZORString &name) const = 0;
    virtual ZOR_Int32 getType() const = 0;
    virtual ZOR_Real64 getScale() const = 0;
    virtual ZOR_Real64 getOffset() const = 0;
};

class IZORVoxelComponentLayout
{
public:
    virtual ~IZORVoxelComponentLayout() = default;

    virtual ZOR_UInt32 numComponents() const = 0;
    virtual const IZORVoxelComponentDefinition *getComponentDefinition(ZOR_UInt32 index) const = 0;
};
