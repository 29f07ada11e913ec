#pragma once

#include <pkv/ustring.h>
#include <plugvane/plugvane_export.h>
#include <zor/zortypes.h>

// One numbered message of the engine's catalogue with the texts that fill its places.
struct PLUGVANE_EXPORT ZORMessagePack
{
    ZOR_Int32 number = -1; // -1: no catalogue message, the arguments are the text
    pkv::ex::UStringArray arguments;
};
