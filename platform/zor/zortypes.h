#pragma once

// The engine's shared value types. The engine was specified with Windows' 32-bit
// `unsigned long`/`long`; on Linux those are 64 bits, so the types are spelt with Qt's
// fixed-width integers and every stream writes 32 bits.

#include <QtGlobal>
#include <limits>

typedef quint32 ZOR_Status;   // 0 success, any other value failure (commands use 1)
typedef quint32 ZOR_UInt32;
typedef qint32 ZOR_Int32;
typedef quint64 ZOR_UInt64;
typedef qint64 ZOR_Int64;
typedef quint32 ZOR_Boolean;  // 1 is true
typedef float ZOR_Real32;
typedef double ZOR_Real64;

constexpr ZOR_Status ZOR_SUCCESS = 0;
constexpr ZOR_Status ZOR_FAILURE = 1;
constexpr ZOR_Boolean ZOR_TRUE = 1;
constexpr ZOR_Boolean ZOR_FALSE = 0;

enum ZOR_MsgLevel : qint32
{
    ZOR_INFORM = 0,
    ZOR_WARN = 1,
    ZOR_ERROR = 2,
    ZOR_FATAL = 3
};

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
