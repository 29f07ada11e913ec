#pragma once

#include <qzorcore/qzorcore_export.h>

class IZORSession;

// The process's engine session: made and initialised on the first call, from any thread,
// and kept (also in QZORCore::gSession) until the process ends. Null when the engine
// cannot make one.
QZORCORE_EXPORT IZORSession *QZORGetSession();
