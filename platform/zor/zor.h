#pragma once

#include <zor/izorsession.h>
#include <zor/zor_export.h>

// The engine library's entry points. ZOR_convertCode and ZOR_configure are meant to be looked
// up at run time in libzor.so, so they keep C names.
extern "C" {
ZOR_EXPORT ZOR_Status ZOR_createSession(IZORSession *&session);
ZOR_EXPORT ZOR_Status ZOR_destroySession(IZORSession *&session);
// The code of a configuration request ("ZOR_productName", ...); -1 when unknown.
ZOR_EXPORT ZOR_Int32 ZOR_convertCode(const char *request);
// Answers a request in place of the array's contents; 1 is success.
ZOR_EXPORT ZOR_Status ZOR_configure(ZOR_Int32 code, IZORStringArray &values);
}
