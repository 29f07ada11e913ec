#pragma once

#include <zor/zortypes.h>

class IZORFeature;

// The session's log: lines go to the file (when one is set) and to the message callback.
// Safe to use from several threads.
class IZORLogFile
{
public:
    virtual ~IZORLogFile() = default;

    // Empty when the log writes to no file.
    virtual const char *getFileName() const = 0;
    // An empty name stops writing to a file. append false empties the file first.
    virtual ZOR_Status setFileName(const char *fileName, ZOR_Boolean append) = 0;
    virtual void setCallback(ZOR_MsgCallback callback) = 0;
    virtual void logMessageString(const char *text, ZOR_MsgLevel level) = 0;
    // Writes the feature's type, attributes and geometry, at most maxCoords vertices
    // (negative: all of them).
    virtual void logFeature(const IZORFeature &feature, ZOR_MsgLevel level, ZOR_Int32 maxCoords) = 0;
};
