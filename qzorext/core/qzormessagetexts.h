#pragma once

// Messages for the user from numbers: the engine's numbered log messages and network error
// codes, in the user's language.

#include "qzorext_export.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The engine's numbered message in the user's language, its places filled with the arguments.
QZOREXT_EXPORT QString QZORLocalizedLogMessage(qint32 number, const QStringList &arguments);
// The text for a QNetworkReply::NetworkError code: empty for no error, a text naming the code
// for one it does not know.
QZOREXT_EXPORT QString QZORNetworkErrorString(int code);
