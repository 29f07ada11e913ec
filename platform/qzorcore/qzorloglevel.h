#pragma once

#include <qzorcore/qzorcore_export.h>
#include <zor/zortypes.h>

#include <QDataStream>
#include <QMetaType>
#include <QString>

// A log level: one int, higher is more severe. Lines are written when their level is at
// least the threshold of their context.
class QZORCORE_EXPORT QZORLogLevel
{
public:
    enum Level : qint32 {
        NONE = 0,
        TRACE = 2,
        DEBUG = 3,
        INFORM = 4,
        WARN_BOLD = 5, // a warning that log views emphasise ("WARNT" in worker output)
        WARN = 6,
        ERROR = 7,
        FATAL = 8,
        STATISTICS = 9
    };

    QZORLogLevel() = default;
    QZORLogLevel(Level level) : level_(level) {}
    QZORLogLevel(int level) : level_(level) {}
    QZORLogLevel(ZOR_MsgLevel level) : level_(fromZORMsgLevel(level).level_) {}

    static QZORLogLevel fromZORMsgLevel(ZOR_MsgLevel level);
    // A severity word as written in log files ("WARN", "ERROR", ...), case and blanks ignored.
    static QZORLogLevel fromLoggedSeverity(const QString &text, bool *ok = nullptr);

    int level() const { return level_; }
    operator int() const { return level_; }
    // The severity word fromLoggedSeverity reads back; empty for a level without a word.
    QString severityWord() const;
    ZOR_MsgLevel toZORMsgLevel() const;

private:
    qint32 level_ = NONE;
};

QZORCORE_EXPORT QDataStream &operator<<(QDataStream &out, const QZORLogLevel &level);
QZORCORE_EXPORT QDataStream &operator>>(QDataStream &in, QZORLogLevel &level);

Q_DECLARE_METATYPE(QZORLogLevel)
