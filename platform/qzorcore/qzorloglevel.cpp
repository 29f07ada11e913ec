#include "qzorloglevel.h"

namespace {
struct SeverityWord
{
    const char *word;
    QZORLogLevel::Level level;
};

// The first word of each level is the one written; the others are accepted spellings.
constexpr SeverityWord kWords[] = {
    {"TRACE", QZORLogLevel::TRACE}, {"DEBUG", QZORLogLevel::DEBUG},        {"INFORM", QZORLogLevel::INFORM},
    {"INFO", QZORLogLevel::INFORM}, {"INFORMATION", QZORLogLevel::INFORM}, {"WARNT", QZORLogLevel::WARN_BOLD},
    {"WARN", QZORLogLevel::WARN},   {"WARNING", QZORLogLevel::WARN},       {"ERROR", QZORLogLevel::ERROR},
    {"FATAL", QZORLogLevel::FATAL}, {"STATS", QZORLogLevel::STATISTICS},   {"STATISTICS", QZORLogLevel::STATISTICS},
};
} // namespace

QZORLogLevel QZORLogLevel::fromZORMsgLevel(ZOR_MsgLevel level)
{
    switch (level) {
    case ZOR_INFORM:
        return INFORM;
    case ZOR_WARN:
        return WARN;
    case ZOR_ERROR:
        return ERROR;
    case ZOR_FATAL:
        return FATAL;
    }
    // An engine level out of range is still a message; keep it rather than drop it.
    return INFORM;
}

QZORLogLevel QZORLogLevel::fromLoggedSeverity(const QString &text, bool *ok)
{
    const QString word = text.trimmed().toUpper();
    for (const SeverityWord &w : kWords) {
        if (word == QLatin1String(w.word)) {
            if (ok)
                *ok = true;
            return w.level;
        }
    }
    if (ok)
        *ok = false;
    return NONE;
}

QString QZORLogLevel::severityWord() const
{
    for (const SeverityWord &w : kWords) {
        if (w.level == level_)
            return QString::fromLatin1(w.word);
    }
    return QString();
}

ZOR_MsgLevel QZORLogLevel::toZORMsgLevel() const
{
    if (level_ >= FATAL && level_ != STATISTICS)
        return ZOR_FATAL;
    if (level_ == ERROR)
        return ZOR_ERROR;
    if (level_ == WARN || level_ == WARN_BOLD)
        return ZOR_WARN;
    return ZOR_INFORM;
}

QDataStream &operator<<(QDataStream &out, const QZORLogLevel &level)
{
    return out << qint32(level.level());
}

QDataStream &operator>>(QDataStream &in, QZORLogLevel &level)
{
    qint32 value = 0;
    in >> value;
    level = QZORLogLevel(int(value));
    return in;
}

// Registered when the library loads, so that queued signals may carry levels at once.
static const int kLogLevelMetaType = [] {
    qRegisterMetaTypeStreamOperators<QZORLogLevel>("QZORLogLevel");
    return qRegisterMetaType<QZORLogLevel>("QZORLogLevel");
}();
