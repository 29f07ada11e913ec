#pragma once

#include "qzorext_export.h"

class QLocalSocket;

// Whether the process at the other end of the connected socket runs as this user; false when
// that cannot be told.
QZOREXT_EXPORT bool helpSocketPeerIsThisUser(const QLocalSocket &socket);
