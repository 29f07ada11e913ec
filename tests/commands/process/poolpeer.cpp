// A worker program that misbehaves on purpose, started by the pool in place of the real one.
// QZOR_TEST_PEER_MODE picks how it answers each command:
//   split      the right answer in three writes, a pause between them
//   twoinone   a partial state and the final state in one write
//   unknownid  a frame for an id nobody sent, then the right answer
//   garbage    a frame of random bytes, then the right answer
//   badstate   the command's id followed by a state that does not load
//   truncated  the final state cut short in its last field (the command's own, when it has any)
//   oversized  a length beyond any bound
//   negative   a negative length
//   stranger   first lets another process try the server, then answers rightly
//   latecomer  once the first command arrived, lets another process try the server; answers
//              rightly, with how that went as the test command's text
//   socketmode answers rightly, with the server socket's file type and mode as the test
//              command's text
//   silent     reads commands and never answers (notes its pid for each one read)
//   sleeper    never connects (notes its pid once started)
// A pid is noted as a line appended to the file QZOR_TEST_PEER_PIDFILE names, if any.
#include "pooltestcommand.h"

#include "commands/process/qzorframereader_p.h"
#include "commands/qzorcommand.h"
#include "commands/qzorcommandtyperegistry.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopedPointer>
#include <QThread>
#include <QtEndian>

#include <cstdio>
#include <sys/stat.h>

namespace {

QByteArray lengthOnly(qint64 length)
{
    QByteArray out(8, Qt::Uninitialized);
    qToBigEndian<qint64>(length, out.data());
    return out;
}

// Runs the command here and returns the state reply the real program would send; a note
// replaces a test command's text.
QByteArray answer(const QByteArray &payload, QUuid *id, bool finalState = true, const QString &note = QString())
{
    QDataStream in(payload);
    in.setVersion(QZORFrameReader::kStreamVersion);
    QString className;
    in >> className;
    QScopedPointer<QZORCommand> command(QZORCommandFactory::instance()->create(className));
    if (!command)
        return QByteArray();
    command->loadConfiguration(in);
    *id = command->id();
    if (finalState)
        command->execute();
    if (auto *test = qobject_cast<PoolTestCommand *>(command.data()); test && !note.isEmpty())
        test->text = note;
    QByteArray reply;
    QDataStream out(&reply, QIODevice::WriteOnly);
    out.setVersion(QZORFrameReader::kStreamVersion);
    out << command->id();
    command->saveState(out);
    return reply;
}

bool writeAll(QLocalSocket &socket, const QByteArray &bytes)
{
    socket.write(bytes);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(5000))
            return false;
    }
    return true;
}

void notePid()
{
    const QString pidFile = qEnvironmentVariable("QZOR_TEST_PEER_PIDFILE");
    if (pidFile.isEmpty())
        return;
    QFile file(pidFile);
    if (file.open(QIODevice::Append | QIODevice::Text))
        file.write(QByteArray::number(QCoreApplication::applicationPid()) + '\n');
}

// Another process's try at the server: the exit code of that try.
int strangerTries(const QString &program, const QString &server)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QZOR_TEST_PEER_MODE"), QStringLiteral("strangerchild"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(program, {QStringLiteral("-s"), server});
    child.waitForFinished(10000);
    return child.exitCode();
}

QString socketMode(const QString &server)
{
    const QString path =
        server.startsWith(QLatin1Char('/')) ? server : QDir::cleanPath(QDir::tempPath()) + QLatin1Char('/') + server;
    struct stat info = {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return QStringLiteral("no socket at %1").arg(path);
    return QStringLiteral("%1 %2")
        .arg(S_ISSOCK(info.st_mode) ? QStringLiteral("socket") : QStringLiteral("not a socket"))
        .arg(info.st_mode & 07777, 4, 8, QLatin1Char('0'));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = qEnvironmentVariable("QZOR_TEST_PEER_MODE");
    const int s = args.indexOf(QStringLiteral("-s"));
    if (s < 0 || s + 1 >= args.size())
        return 2;
    const QString server = args.at(s + 1);

    if (mode == QLatin1String("strangerchild")) {
        // Not the launched program: the pool must hang up on this one.
        QLocalSocket socket;
        socket.connectToServer(server);
        if (!socket.waitForConnected(5000))
            return 3;
        socket.waitForDisconnected(5000);
        return socket.state() == QLocalSocket::UnconnectedState ? 0 : 4;
    }
    if (mode == QLatin1String("sleeper")) {
        notePid();
        QThread::sleep(60);
        return 0;
    }
    if (mode == QLatin1String("stranger")) {
        std::printf("INFORM|stranger exit %d\n", strangerTries(app.applicationFilePath(), server));
        std::fflush(stdout);
    }
    QString note;
    if (mode == QLatin1String("socketmode"))
        note = socketMode(server);

    QLocalSocket socket;
    socket.connectToServer(server);
    if (!socket.waitForConnected(10000))
        return 1;

    QZORFrameReader reader;
    while (socket.state() == QLocalSocket::ConnectedState) {
        if (!socket.waitForReadyRead(200)) {
            if (socket.state() != QLocalSocket::ConnectedState)
                break;
            continue;
        }
        reader.feed(socket.readAll(), [&](const QByteArray &payload) {
            if (mode == QLatin1String("silent")) {
                notePid();
                return true;
            }
            if (mode == QLatin1String("latecomer") && note.isEmpty())
                note = QStringLiteral("late client exit %1").arg(strangerTries(app.applicationFilePath(), server));
            QUuid id;
            const QByteArray reply = answer(payload, &id, true, note);
            if (reply.isEmpty())
                return true;
            const QByteArray frame = QZORFrameReader::encode(reply);
            if (mode == QLatin1String("split")) {
                const int a = 3, b = frame.size() / 2;
                for (const QByteArray &part : {frame.left(a), frame.mid(a, b - a), frame.mid(b)}) {
                    writeAll(socket, part);
                    QThread::msleep(30);
                }
            } else if (mode == QLatin1String("twoinone")) {
                QUuid partialId;
                writeAll(socket, QZORFrameReader::encode(answer(payload, &partialId, false)) + frame);
            } else if (mode == QLatin1String("unknownid")) {
                QByteArray stray;
                QDataStream out(&stray, QIODevice::WriteOnly);
                out.setVersion(QZORFrameReader::kStreamVersion);
                out << QUuid::createUuid() << QByteArray(100, 'z');
                writeAll(socket, QZORFrameReader::encode(stray) + frame);
            } else if (mode == QLatin1String("garbage")) {
                QByteArray noise(257, Qt::Uninitialized);
                for (char &c : noise)
                    c = char(QRandomGenerator::global()->bounded(256));
                writeAll(socket, QZORFrameReader::encode(noise) + QZORFrameReader::encode(QByteArray(3, 'q')) + frame);
            } else if (mode == QLatin1String("badstate")) {
                // The id, then a state that claims another id and stops short.
                QByteArray bad;
                QDataStream out(&bad, QIODevice::WriteOnly);
                out.setVersion(QZORFrameReader::kStreamVersion);
                out << id << id << false << true << qint32(0) << quint32(0x7fffffff);
                writeAll(socket, QZORFrameReader::encode(bad));
            } else if (mode == QLatin1String("truncated")) {
                writeAll(socket, QZORFrameReader::encode(reply.chopped(2)));
            } else if (mode == QLatin1String("oversized")) {
                writeAll(socket, lengthOnly(QZORFrameReader::kDefaultMaxFrameLength + 1) + frame);
            } else if (mode == QLatin1String("negative")) {
                writeAll(socket, lengthOnly(-8) + frame);
            } else {
                writeAll(socket, frame);
            }
            return true;
        });
    }
    return 0;
}
