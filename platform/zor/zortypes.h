#pragma once

// The engine's shared value types. The engine was specified with Windows' 32-bit
// `unsigned long`/`long`; on Linux those are 64 bits, so the types are spelt with Qt's
// fixed-width integers and every stream writes 32 bits.

#include <QtGlobal>
#include <limits>

typedef quint32 ZOR_Status; // 0 success, any other value failure (commands use 1)
typedef quint32 ZOR_UInt32;
typedef qint32 ZOR_Int32;
typedef quint64 ZOR_UInt64;
typedef qint64 ZOR_Int64;
typedef quint32 ZOR_Boolean; // 1 is true
typedef float ZOR_Real32;
typedef double ZOR_Real64;

constexpr ZOR_Status ZOR_SUCCESS = 0;
constexpr ZOR_Status ZOR_FAILURE = 1;
constexpr ZOR_Boolean ZOR_TRUE = 1;
constexpr ZOR_Boolean ZOR_FALSE = 0;

enum ZOR_MsgLevel : qint32 { ZOR_INFORM = 0, ZOR_WARN = 1, ZOR_ERROR = 2, ZOR_FATAL = 3 };

struct ZORCoord2D
{
    double x = std::numeric_limits<double>::quiet_NaN();
    double y = std::numeric_limits<double>::quiet_NaN();
};

struct ZORCoord3D
{
    double x = std::numeric_limits<double>::quiet_NaN();
    double y = std::numeric_limits<double>::quiet_NaN();
    double z = std::numeric_limits<double>::quiet_NaN();
};

// Attribute type codes: stable numbers, shown by the feature views and kept in streams.
enum ZOR_AttributeType : qint32 {
    ZOR_ATTR_UNDEFINED = 0,
    ZOR_ATTR_BOOLEAN = 1,
    ZOR_ATTR_INT8 = 2,
    ZOR_ATTR_UINT8 = 3,
    ZOR_ATTR_INT16 = 4,
    ZOR_ATTR_UINT16 = 5,
    ZOR_ATTR_INT32 = 6,
    ZOR_ATTR_UINT32 = 7,
    ZOR_ATTR_REAL32 = 8,
    ZOR_ATTR_REAL64 = 9,
    ZOR_ATTR_REAL80 = 10,
    ZOR_ATTR_STRING = 11,
    ZOR_ATTR_ENCODED_STRING = 12,
    ZOR_ATTR_INT64 = 13,
    ZOR_ATTR_UINT64 = 14
};

// Geometry class codes, one per kind; the statistics, the masks of feature caches and the
// kind test of every geometry use these numbers.
enum ZOR_GeometryKind : qint32 {
    ZOR_GEOM_NULL = 0,
    ZOR_GEOM_DONUT = 3,
    ZOR_GEOM_ELLIPSE = 4,
    ZOR_GEOM_POLYGON = 5,
    ZOR_GEOM_PATH = 7,
    ZOR_GEOM_ARC = 9,
    ZOR_GEOM_LINE = 10,
    ZOR_GEOM_POINT = 11,
    ZOR_GEOM_RASTER = 12,
    ZOR_GEOM_TEXT = 13,
    ZOR_GEOM_AGGREGATE = 14,
    ZOR_GEOM_MULTI_AREA = 15,
    ZOR_GEOM_MULTI_CURVE = 16,
    ZOR_GEOM_MULTI_POINT = 17,
    ZOR_GEOM_MULTI_TEXT = 18,
    ZOR_GEOM_FACE = 19,
    ZOR_GEOM_TRIANGLE_STRIP = 21,
    ZOR_GEOM_TRIANGLE_FAN = 22,
    ZOR_GEOM_COMPOSITE_SURFACE = 23,
    ZOR_GEOM_BOX = 25,
    ZOR_GEOM_EXTRUSION = 26,
    ZOR_GEOM_BREP_SOLID = 27,
    ZOR_GEOM_RECTANGLE_FACE = 29,
    ZOR_GEOM_MULTI_SURFACE = 30,
    ZOR_GEOM_MULTI_SOLID = 31,
    ZOR_GEOM_COMPOSITE_SOLID = 33,
    ZOR_GEOM_CSG_SOLID = 34,
    ZOR_GEOM_MESH = 35,
    ZOR_GEOM_POINT_CLOUD = 36,
    ZOR_GEOM_REFERENCE = 37,
    ZOR_GEOM_ORIENTED_ARC = 38,
    ZOR_GEOM_CLOTHOID = 39,
    ZOR_GEOM_VOXEL_GRID = 40,
    ZOR_GEOM_PIPE = 41
};

// The geometry classes present in a dataset or feature type: one bit per geometry kind, the
// class bits of the feature codec (bit 0 donut ... bit 34 pipe).
typedef quint64 ZOR_GeometryTypeMask;

// The value type of a raster band's cells.
enum ZOR_DataType : qint32 {
    ZOR_DATATYPE_NULL = -1,
    ZOR_DATATYPE_REAL64 = 0,
    ZOR_DATATYPE_REAL32 = 1,
    ZOR_DATATYPE_UINT64 = 2,
    ZOR_DATATYPE_INT64 = 3,
    ZOR_DATATYPE_UINT32 = 4,
    ZOR_DATATYPE_INT32 = 5,
    ZOR_DATATYPE_UINT16 = 6,
    ZOR_DATATYPE_INT16 = 7,
    ZOR_DATATYPE_UINT8 = 8,
    ZOR_DATATYPE_INT8 = 9
};

// How a raster band's cells are read: a plain number type (the values of ZOR_DataType), a
// colour packing or a single colour channel.
enum ZOR_Interpretation : qint32 {
    ZOR_INTERPRETATION_NULL = -1,
    ZOR_INTERPRETATION_REAL64 = 0,
    ZOR_INTERPRETATION_REAL32 = 1,
    ZOR_INTERPRETATION_UINT64 = 2,
    ZOR_INTERPRETATION_INT64 = 3,
    ZOR_INTERPRETATION_UINT32 = 4,
    ZOR_INTERPRETATION_INT32 = 5,
    ZOR_INTERPRETATION_UINT16 = 6,
    ZOR_INTERPRETATION_INT16 = 7,
    ZOR_INTERPRETATION_UINT8 = 8,
    ZOR_INTERPRETATION_INT8 = 9,
    ZOR_INTERPRETATION_RGB24 = 10,
    ZOR_INTERPRETATION_RGBA32 = 11,
    ZOR_INTERPRETATION_RGB48 = 12,
    ZOR_INTERPRETATION_RGBA64 = 13,
    ZOR_INTERPRETATION_GRAY8 = 14,
    ZOR_INTERPRETATION_GRAY16 = 15,
    ZOR_INTERPRETATION_RED8 = 64,
    ZOR_INTERPRETATION_RED16 = 65,
    ZOR_INTERPRETATION_GREEN8 = 66,
    ZOR_INTERPRETATION_GREEN16 = 67,
    ZOR_INTERPRETATION_BLUE8 = 68,
    ZOR_INTERPRETATION_BLUE16 = 69,
    ZOR_INTERPRETATION_ALPHA8 = 70,
    ZOR_INTERPRETATION_ALPHA16 = 71,
    ZOR_INTERPRETATION_STRING = 256
};

// Receives every line the log file writes, with its level; called on the logging thread.
typedef void (*ZOR_MsgCallback)(ZOR_MsgLevel level, const char *text);

// Called by a reader with the number of features read so far; answering ZOR_FALSE stops it.
typedef ZOR_Boolean (*ZOR_ProgressCallback)(ZOR_UInt64 featuresRead);
