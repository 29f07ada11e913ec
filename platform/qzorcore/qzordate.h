#pragma once

#include <qzorcore/qzorcore_export.h>

#include <QLocale>
#include <QString>

namespace qzor {

// The date (or the date of a date and time) in `text`, read in the format `from` and written
// in the system locale's format `to`. A text that does not read as a date in `from` comes back
// unchanged, so a hand-edited value is still shown.
QZORCORE_EXPORT QString convertDate(const QString &text, Qt::DateFormat from, QLocale::FormatType to);

} // namespace qzor
