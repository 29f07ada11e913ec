#include "qzorlogmessage.h"

QDataStream &operator<<(QDataStream &out, const QZORLogMessage &message)
{
    return out << message.getMessage() << message.getLevel();
}

QDataStream &operator>>(QDataStream &in, QZORLogMessage &message)
{
    QString text;
    QZORLogLevel level;
    in >> text >> level;
    if (in.status() != QDataStream::Ok) {
        message = QZORLogMessage();
        return in;
    }
    message = QZORLogMessage(text, level);
    return in;
}

// Registered when the library loads, so that queued signals and variants may carry log lines
// (and the lists of them that commands capture) at once.
static const int kLogMessageMetaType = [] {
    qRegisterMetaTypeStreamOperators<QZORLogMessage>("QZORLogMessage");
    qRegisterMetaType<QList<QZORLogMessage>>("QList<QZORLogMessage>");
    return qRegisterMetaType<QZORLogMessage>("QZORLogMessage");
}();
