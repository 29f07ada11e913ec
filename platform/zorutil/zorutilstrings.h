#pragma once

#include <zor/zortypes.h>
#include <zorutil/zorutil_export.h>

class IZORString;
class IZORStringArray;

// The utility calls in the engine's string types, as the platform's callers make them. Texts
// are UTF-8 bytes; the cipher's texts are bytes of any kind.
ZORUTIL_EXPORT ZOR_Status ZOREncryptString(const IZORString &plain, const IZORString &key, IZORString &cipher);
ZORUTIL_EXPORT ZOR_Status ZORDecryptString(const IZORString &cipher, const IZORString &key, IZORString &plain);
ZORUTIL_EXPORT ZOR_Status ZOR_textEditSqlToArray(const IZORString &sql, IZORStringArray &statements);
ZORUTIL_EXPORT ZOR_Status ZOR_getGlobFileList(const IZORString &pattern, IZORStringArray &paths);
ZORUTIL_EXPORT ZOR_Status ZOR_getOperatingSystem(IZORString &text);
ZORUTIL_EXPORT ZOR_Status ZOR_getZorGeometryHandling(IZORString &text);
ZORUTIL_EXPORT bool ZOR_getAllDSN(IZORStringArray &names);
ZORUTIL_EXPORT bool ZOR_removeDSN(const IZORStringArray &names);
