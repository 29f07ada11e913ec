// A command's run against the process's engine session: exceptions of its work become
// status 1 with a line in the session log, the error text comes from the session, and the
// session's log file is redirected to the command's own file for the run.
#include "testcommands.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <qzorcore/qzorcore.h>
#include <qzorcore/qzorsession.h>
#include <zor/izorlogfile.h>
#include <zor/izorsession.h>

namespace {

QString readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

IZORLogFile *sessionLog()
{
    IZORSession *session = QZORGetSession();
    return session ? session->logFile() : nullptr;
}

} // namespace

class tst_QZORCommandExecute : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(QDir(dir_.path()).exists());
        QVERIFY(sessionLog());
        QVERIFY(QZORCore::gSession);
    }

    void init()
    {
        sessionFile_ = dir_.filePath(QStringLiteral("session-%1.log").arg(++round_));
        QCOMPARE(sessionLog()->setFileName(sessionFile_.toLocal8Bit().constData(), ZOR_FALSE), ZOR_Status(0));
    }

    void exceptionsBecomeAFailure_data()
    {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("logged");

        QTest::newRow("toolkit exception")
            << int(TestCommand::ThrowToolkit) << "Test Command caught exception: TestFailure\nthe test asked for it";
        QTest::newRow("any other exception") << int(TestCommand::ThrowOther) << "Test Command caught unknown exception";
    }

    void exceptionsBecomeAFailure()
    {
        QFETCH(int, outcome);
        QFETCH(QString, logged);

        TestCommand command{TestCommand::Outcome(outcome)};
        QSignalSpy finished(&command, &QZORCommand::finished);

        QCOMPARE(command.execute(), ZOR_Status(1));

        QCOMPARE(command.status(), ZOR_Status(1));
        QCOMPARE(finished.count(), 1);
        QVERIFY(command.isFinished());
        QCOMPARE(command.getLastErrorMessage(), QString::fromUtf8(QZORCore::gSession->getLastErrorMsg()));
        const QString log = readAll(sessionFile_);
        QVERIFY2(log.contains(logged), qPrintable(log));
    }

    void failureTakesTheSessionsErrorText()
    {
        // Given the engine has just failed at something,
        IZORSession *session = QZORGetSession();
        QVERIFY(!session->createReader("NO_SUCH_FORMAT_AT_ALL", ZOR_FALSE, nullptr));
        const QString engineError = QString::fromUtf8(session->getLastErrorMsg());
        QVERIFY(!engineError.isEmpty());

        // a failing command reports the engine's own words, a succeeding one none.
        TestCommand failing(TestCommand::Fail);
        failing.execute();
        QCOMPARE(failing.getLastErrorMessage(), engineError);
        TestCommand succeeding;
        succeeding.execute();
        QVERIFY(succeeding.getLastErrorMessage().isEmpty());
    }

    void logFileIsRedirectedForTheRun()
    {
        const QString own = dir_.filePath(QStringLiteral("command.log"));
        TestCommand command;
        command.setLogFileName(own);
        QString nameDuringRun;
        command.setWork([&nameDuringRun] {
            nameDuringRun = QString::fromLocal8Bit(sessionLog()->getFileName());
            sessionLog()->logMessageString("written during the run", ZOR_INFORM);
        });
        sessionLog()->logMessageString("written before the run", ZOR_INFORM);

        QCOMPARE(command.execute(), ZOR_Status(0));
        sessionLog()->logMessageString("written after the run", ZOR_INFORM);

        QCOMPARE(nameDuringRun, own);
        QCOMPARE(QString::fromLocal8Bit(sessionLog()->getFileName()), sessionFile_);
        const QString ownLog = readAll(own);
        const QString sessionLogText = readAll(sessionFile_);
        QVERIFY2(ownLog.contains("written during the run"), qPrintable(ownLog));
        QVERIFY(!ownLog.contains("before the run") && !ownLog.contains("after the run"));
        QVERIFY(sessionLogText.contains("written before the run"));
        QVERIFY(sessionLogText.contains("written after the run"));
        QVERIFY(!sessionLogText.contains("during the run"));
    }

    void abortedCommandLeavesTheLogFileAlone()
    {
        TestCommand command;
        command.setLogFileName(dir_.filePath(QStringLiteral("never.log")));
        command.abort();
        command.execute();
        QCOMPARE(QString::fromLocal8Bit(sessionLog()->getFileName()), sessionFile_);
        QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("never.log"))));
    }

private:
    QTemporaryDir dir_;
    QString sessionFile_;
    int round_ = 0;
};

QTEST_MAIN(tst_QZORCommandExecute)
#include "tst_qzorcommandexecute.moc"
