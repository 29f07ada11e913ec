#include "commands/qzorcommandfailure.h"

#include "commands/qzorcommand.h"

#include <QBuffer>
#include <QDataStream>
#include <QtEndian>

#include <new>

namespace {

// The smallest stream form of one log message: an empty text (4 bytes) and a level (4 bytes).
constexpr qint64 kMinMessageBytes = 8;
// A state's base fields ahead of its messages: the id (16 bytes), the aborted and finished
// flags (one byte each), the status and the message count (four bytes each).
constexpr int kStateHeadBytes = 16 + 1 + 1 + 4 + 4;

void finishWithFailure(const QSharedPointer<QZORCommand> &command, const QString &errorText)
{
    // The command keeps no setter for its status and error text; its own state frame, edited
    // in its base fields and loaded back, sets both and leaves its own fields as they are.
    QByteArray current;
    {
        QDataStream out(&current, QIODevice::WriteOnly);
        command->saveState(out);
    }
    QDataStream in(current);
    QUuid id;
    bool aborted = false;
    bool finished = false;
    qint32 status = 0;
    QList<QZORLogMessage> messages;
    QString oldError;
    in >> id >> aborted >> finished >> status >> messages;
    if (!aborted)
        in >> oldError;
    const QByteArray ownFields = current.mid(int(in.device()->pos()));

    QByteArray edited;
    {
        QDataStream out(&edited, QIODevice::WriteOnly);
        out << id << aborted << true << qint32(ZOR_FAILURE) << messages;
        if (!aborted) {
            out << errorText;
            out.writeRawData(ownFields.constData(), ownFields.size());
        }
    }
    QDataStream back(edited);
    command->loadState(back);
    command->setFinished();
}

} // namespace

void qzorFailCommand(const QSharedPointer<QZORCommand> &command, const QString &errorText)
{
    if (command && !command->isFinished())
        finishWithFailure(command, errorText);
}

void qzorFailCommandWithBadState(const QSharedPointer<QZORCommand> &command, const QString &errorText)
{
    if (command)
        finishWithFailure(command, errorText);
}

bool qzorLoadCommandState(QZORCommand &command, QDataStream &stream)
{
    QIODevice *device = stream.device();
    if (!device || !device->isReadable())
        return false;
    if (stream.status() != QDataStream::Ok)
        return false;
    {
        // Look ahead at the base fields only: a forged message count would otherwise have the
        // list reserve gigabytes before a single message is read. They have fixed sizes, so
        // the count is taken from the bytes themselves rather than through five reads and a
        // seek back, which cost as much as loading the state.
        char head[kStateHeadBytes];
        if (device->peek(head, kStateHeadBytes) != kStateHeadBytes)
            return false;
        const char *countBytes = head + kStateHeadBytes - 4;
        const quint32 count = stream.byteOrder() == QDataStream::BigEndian ? qFromBigEndian<quint32>(countBytes)
                                                                           : qFromLittleEndian<quint32>(countBytes);
        if (qint64(count) * kMinMessageBytes > device->bytesAvailable() - kStateHeadBytes)
            return false;
    }
    try {
        if (!command.loadState(stream))
            return false;
    } catch (const std::bad_alloc &) {
        return false;
    }
    return stream.status() == QDataStream::Ok;
}
