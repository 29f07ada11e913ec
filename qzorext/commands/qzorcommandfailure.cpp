#include "commands/qzorcommandfailure.h"

#include "commands/qzorcommand.h"

#include <QBuffer>
#include <QDataStream>

#include <new>

namespace {

// The smallest stream form of one log message: an empty text (4 bytes) and a level (4 bytes).
constexpr qint64 kMinMessageBytes = 8;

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
    {
        // Look ahead at the base fields only: a forged message count would otherwise have the
        // list reserve gigabytes before a single message is read.
        const qint64 start = device->pos();
        QUuid id;
        bool aborted = false;
        bool finished = false;
        qint32 status = 0;
        quint32 count = 0;
        stream >> id >> aborted >> finished >> status >> count;
        const bool plausible =
            stream.status() == QDataStream::Ok && qint64(count) * kMinMessageBytes <= device->bytesAvailable();
        device->seek(start);
        stream.resetStatus();
        if (!plausible)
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
