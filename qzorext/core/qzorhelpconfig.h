#pragma once

// Where the per-user help data lives and how the help system is reached.

#include "qzorext_export.h"

#include <QString>

QZOREXT_EXPORT QString QZORUserHelpFolder();
QZOREXT_EXPORT QString QZORUserHelpConfigFile();
// A missing or unreadable configuration file reads as false.
QZOREXT_EXPORT bool QZORUseOfflineHelp();
QZOREXT_EXPORT void QZORSetUseOfflineHelp(bool useOnlyLocalHelp);
// The help viewer's local socket: the help application id + "socket", in a folder no other
// user can enter: the user's runtime folder, or without one the folder "zor-<uid>" of the
// temporary folder (made with mode 0700 and checked to be this user's own private folder).
// Empty, and logged, when there is no such folder: no help message is then sent or received.
QZOREXT_EXPORT QString QZORHelpAppSocketName();
QZOREXT_EXPORT QString QZORDefaultHelpUrl();
QZOREXT_EXPORT QString QZORHelpStatusMessage(bool helpAvailable);
