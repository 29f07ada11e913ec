#pragma once

#include <zor/zortypes.h>

// Session housekeeping a caller asks for before it starts another program of the platform.
class IZORSessionService
{
public:
    virtual ~IZORSessionService() = default;
    // Writes out what the session holds in memory (the log file) so the program sees it.
    virtual void prepareForProgramStart() = 0;
};
