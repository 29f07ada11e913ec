#include "qzordate.h"

#include <QDateTime>

namespace qzor {

QString convertDate(const QString &text, Qt::DateFormat from, QLocale::FormatType to)
{
    const QString trimmed = text.trimmed();
    const QDate date = QDate::fromString(trimmed, from);
    if (date.isValid())
        return QLocale::system().toString(date, to);
    // A time stamp shows its date: the saved form of a document is a day.
    const QDateTime stamp = QDateTime::fromString(trimmed, from);
    if (stamp.isValid())
        return QLocale::system().toString(stamp.date(), to);
    return text;
}

} // namespace qzor
