#pragma once

// The keyless "Lizard" form in which usage statistics keep their values. It hides a value from
// a casual look, nothing more. Re-entrant; any thread.

#include "qzorext_export.h"

#include <QByteArray>
#include <QString>

// Only ASCII round-trips unchanged: the encoder reads Latin-1 and the decoder writes UTF-8, as
// the stored values expect.
QZOREXT_EXPORT QByteArray QZORLizardEncode(const QString &text);
QZOREXT_EXPORT QString QZORLizardDecode(const QByteArray &bytes);
