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
