// A program whose application object goes before its command dispatcher, the application's
// child, as at the end of any program that never emits aboutToQuit. A command is in flight in
// a worker program that never answers (the pool peer, silent) when it goes; the program
// prints how that command ended: "finished" or "unfinished", and its status.
#include "pooltestcommand.h"

#include "commands/qzorcommanddispatcher.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QSharedPointer<PoolTestCommand> command(new PoolTestCommand);
    {
        QCoreApplication app(argc, argv);
        QZORCommandDispatcher *dispatcher = QZORCommandDispatcher::instance();
        dispatcher->postCommand(command, dispatcher->reserveProcess());
        // The peer notes each command it reads. A loop of its own: the application's would
        // emit aboutToQuit when it ends.
        const QString marker = qEnvironmentVariable("QZOR_TEST_PEER_PIDFILE");
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (QFileInfo(marker).size() > 0)
                loop.quit();
        });
        poll.start(10);
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    std::printf("%s %d\n", command->isFinished() ? "finished" : "unfinished", int(command->status()));
    return 0;
}
