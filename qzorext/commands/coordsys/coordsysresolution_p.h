#pragma once

// How the coordinate-system commands find out whether the process's engine knows a system,
// and define one from a definition list, through the session's coordinate-system manager.

#include <QString>
#include <QStringList>

class IZORSession;

namespace qzorcoordsys {

// False for an empty name, without a session or without a coordinate-system manager.
bool coordSysKnown(IZORSession *session, const QString &name);

// Defines a system from alternating parameter names and values under the name and returns
// the name the system now has (the manager may change it). The name comes back unchanged for
// an empty definition or without a session or manager; whether the manager accepted the
// definition is told by coordSysKnown of the result.
QString defineCoordSys(IZORSession *session, const QString &name, const QStringList &definition);

} // namespace qzorcoordsys
