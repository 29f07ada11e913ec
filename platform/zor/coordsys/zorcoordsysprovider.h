#pragma once

#include <zor/zor_export.h>

class IZORSession;
class IZORCoordSysManager;

namespace zor {
// Makes a session's coordinate-system manager; the session owns and deletes what it returns.
typedef IZORCoordSysManager *(*CoordSysManagerFactory)(IZORSession &session);
// Installed once by the library that implements the manager (a static registration); until
// then sessions answer null for their manager.
ZOR_EXPORT void setCoordSysManagerFactory(CoordSysManagerFactory factory);
ZOR_EXPORT CoordSysManagerFactory coordSysManagerFactory();
} // namespace zor
