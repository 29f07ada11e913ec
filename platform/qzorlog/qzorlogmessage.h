/*
 * Couples a log line's text with its level as a plain value that can be compared, written to and
 * read from a QDataStream, and held in a QVariant.
 */
#pragma once

#include <qzorcore/qzorloglevel.h>
#include <qzorlog/qzorlog_export.h>

#include <QDataStream>
#include <QMetaType>
#include <QString>

// One log line: its text and level. Streamed as the text (QString) then the level (qint32).
class QZORLOG_EXPORT QZORLogMessage
{
public:
    QZORLogMessage() = default;
    QZORLogMessage(const QString &message, const QZORLogLevel &level) : message_(message), level_(level) {}

    QString getMessage() const { return message_; }
    QZORLogLevel getLevel() const { return level_; }
    void setMessage(const QString &message) { message_ = message; }
    void setLevel(const QZORLogLevel &level) { level_ = level; }

    bool operator==(const QZORLogMessage &other) const
    {
        // Levels count as equal when their level() values match; the level objects themselves are
        // not compared.
        return message_ == other.message_ && level_.level() == other.level_.level();
    }
    bool operator!=(const QZORLogMessage &other) const { return !(*this == other); }

private:
    QString message_;
    QZORLogLevel level_;
};

QZORLOG_EXPORT QDataStream &operator<<(QDataStream &out, const QZORLogMessage &message);
// A failed read leaves the message default-constructed, not half filled.
QZORLOG_EXPORT QDataStream &operator>>(QDataStream &in, QZORLogMessage &message);

Q_DECLARE_METATYPE(QZORLogMessage)
