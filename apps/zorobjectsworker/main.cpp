// The worker program of the process pool: "-s <server name> -p <parent pid>".
#include "stdoutlogwidget.h"
#include "zorobjectsworkerprogram.h"

#include "commands/qzorcommandworker.h"

#include <qzorlog/qzorlogmanager.h>

#include <QApplication>
#include <QThread>

#include <cstdio>

int main(int argc, char **argv)
{
    // Log views are widgets; this program shows none and must run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nor does it need glib's main loop, whose turn costs about a tenth of a trivial command's
    // work in this program; the plain one serves its socket and timers alike. Only this thread's
    // loop is chosen so: threads and programs the commands start keep the default.
    const bool chooseLoop = !qEnvironmentVariableIsSet("QT_NO_GLIB");
    if (chooseLoop)
        qputenv("QT_NO_GLIB", "1");
    QApplication app(argc, argv);
    if (chooseLoop)
        qunsetenv("QT_NO_GLIB");

    QString serverName;
    qint64 parentPid = 0;
    if (!ZorObjectsWorkerProgram::parseArguments(app.arguments(), &serverName, &parentPid)) {
        std::fprintf(stderr, "usage: zorobjectsworker -s <server name> -p <parent pid>\n");
        return 2;
    }

    StdoutLogWidget lines(false);
    StdoutLogWidget statusLines(true);
    QZORLogManager *manager = QZORLogManager::instance();
    for (const QString &context : {QString(), QStringLiteral("zorobj")})
        manager->registerLogWidget(&lines, context);
    manager->registerLogWidget(&statusLines, QStringLiteral("status"));

    // The main thread is the program's engine thread: commands run here, one at a time, where
    // the log views are, so each line is on standard output before the state that follows it.
    QThread::currentThread()->setObjectName(QStringLiteral("ZORObjectsCommandThread"));
    QZORCommandWorker engine;

    int code = 0;
    {
        ZorObjectsWorkerProgram program(serverName, parentPid, &engine);
        QObject::connect(&program, &ZorObjectsWorkerProgram::done, &app, &QCoreApplication::quit, Qt::QueuedConnection);
        if (!program.start())
            code = 1;
        else
            code = app.exec();
    }
    manager->unregisterLogWidget(&lines);
    manager->unregisterLogWidget(&statusLines);
    return code;
}
