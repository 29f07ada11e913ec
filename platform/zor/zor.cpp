/*
 * Creates and destroys sessions and answers product queries in two steps: ZOR_convertCode turns a
 * request name into a code, and ZOR_configure turns that code into one string. An unknown name
 * gives -1, which ZOR_configure answers with an emptied array and 0.
 */
#include <zor/zor.h>

#include <zor/zorsession.h>
#include <zor/zorstring.h>

namespace {
enum Request : ZOR_Int32 { ProductName = 1, ProductVersion = 2, BuildNumber = 3 };
}

extern "C" {

ZOR_Status ZOR_createSession(IZORSession *&session)
{
    session = new ZORSession;
    return ZOR_SUCCESS;
}

ZOR_Status ZOR_destroySession(IZORSession *&session)
{
    // Deleting null does nothing, so a second call with the cleared pointer has no effect.
    delete session;
    session = nullptr;
    return ZOR_SUCCESS;
}

ZOR_Int32 ZOR_convertCode(const char *request)
{
    const QByteArray r(request ? request : "");
    if (r == "ZOR_productName")
        return ProductName;
    if (r == "ZOR_productVersion")
        return ProductVersion;
    if (r == "ZOR_buildNumber")
        return BuildNumber;
    return -1;
}

ZOR_Status ZOR_configure(ZOR_Int32 code, IZORStringArray &values)
{
    values.clear();
    switch (code) {
    case ProductName:
        values.append("ZOR");
        return 1;
    case ProductVersion:
        values.append("2021.1.0.0");
        return 1;
    case BuildNumber:
        values.append("21000");
        return 1;
    default:
        return 0;
    }
}
}
