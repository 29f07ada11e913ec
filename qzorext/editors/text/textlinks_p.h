#pragma once

#include "qzorext_export.h"

#include <QString>

namespace qzor {

// Whether a link in a text or log view may be opened: only http, https, ftp, ftps and mailto
// addresses, so text from logs and files can never start a program or a script.
QZOREXT_EXPORT bool isOpenableTextLink(const QString &link);

// Opens an openable link on the desktop; anything else is refused. True when opened.
QZOREXT_EXPORT bool openTextLink(const QString &link);

} // namespace qzor
