/*
 * Starts small shell scripts as real child processes and reads what they leave behind, to check
 * argument passing, the choice of a sound settings program and the reporting of failed starts. A
 * child writes its result while the test carries on, so the tests wait for a file with content
 * before they read it. The session pointer and the environment are shared by the whole process;
 * tests that replace them put the old values back before the first check that could return early.
 */
#include "core/qzorlaunch.h"

#include "logcollector.h"

#include <qzorcore/qzorcore.h>
#include <qzorcore/qzorfolders.h>
#include <qzorcore/qzorsession.h>
#include <zor/izorsessionservice.h>
#include <zor/zorsession.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Counts the engine's preparations for a program start.
class CountingService : public IZORSessionService
{
public:
    void prepareForProgramStart() override { ++prepared; }
    int prepared = 0;
};

class CountingSession : public ZORSession
{
public:
    // The service is a member, so the pointer stays owned by the session and is valid only as long
    // as the session lives.
    IZORSessionService *getSessionService() override { return &service; }
    CountingService service;
};

} // namespace

class tst_QZORLaunch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void executableNames_data()
    {
        // The value travels as an int and is cast in the test, which lets a row pass a number such
        // as 3 that names no program.
        QTest::addColumn<int>("executable");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << 0 << "zorloomstead";
        QTest::newRow("5") << 5 << "zor";
        QTest::newRow("7") << 7 << "zorhelpapp";
        QTest::newRow("3 is not a program") << 3 << "";
    }
    void executableNames()
    {
        QFETCH(int, executable);
        QFETCH(QString, name);
        QCOMPARE(QZORExecutableName(ZORExecutable(executable)), name);
    }

    void commandLineGetsItsArgumentsUnchanged()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("args.txt"));
        const QString program = dir.filePath(QStringLiteral("echoargs"));
        // The script prints one argument per line, so "a b" on a single line proves that it was
        // not split at the blank. arg() fills in %1 and leaves %s for printf.
        writeScript(program, QStringLiteral("printf '%s\\n' \"$@\" > '%1'").arg(out));
        QVERIFY(RunCommandline(program, {QStringLiteral("a b"), QStringLiteral("-x")}));
        // The shell creates the output file before printf fills it, so existence alone is not
        // enough to wait for.
        QTRY_VERIFY(QFile::exists(out) && QFileInfo(out).size() > 0);
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("a b\n-x\n"));
    }

    void theSessionPreparesForTheStart()
    {
        QTemporaryDir dir;
        const QString program = dir.filePath(QStringLiteral("quiet"));
        writeScript(program, QStringLiteral("exit 0"));
        CountingSession session;
        IZORSession *real = QZORGetSession();
        // The session is a local object, so the global pointer must be put back before this
        // function ends.
        QZORCore::gSession = &session;
        const bool started = RunCommandline(program, {});
        QZORCore::gSession = real;
        QVERIFY(started);
        QCOMPARE(session.service.prepared, 1);
    }

    // Given a desktop sound settings program on the path, or none at all.
    void soundSettingsOpenTheDesktopsProgram_data()
    {
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("started"); // "name args", empty: none
        QTest::newRow("GNOME") << "GNOME" << QStringList{"gnome-control-center", "pavucontrol"}
                               << "gnome-control-center sound";
        QTest::newRow("KDE prefers its own")
            << "KDE" << QStringList{"gnome-control-center", "systemsettings"} << "systemsettings kcm_pulseaudio";
        // The blank after the name comes from the script's echo with no arguments; both sides are
        // trimmed when compared.
        QTest::newRow("only a mixer") << "X-Cinnamon" << QStringList{"pavucontrol"} << "pavucontrol ";
        QTest::newRow("none") << "GNOME" << QStringList() << "";
    }
    void soundSettingsOpenTheDesktopsProgram()
    {
        QFETCH(QString, desktop);
        QFETCH(QStringList, installed);
        QFETCH(QString, started);
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("started.txt"));
        for (const QString &name : installed)
            writeScript(dir.filePath(name), QStringLiteral("echo \"%1 $*\" > '%2'").arg(name, out));
        const QByteArray oldPath = qgetenv("PATH");
        const QByteArray oldDesktop = qgetenv("XDG_CURRENT_DESKTOP");
        // With the temporary folder as the whole path, programs installed on the machine cannot be
        // found. The scripts still run, as they name /bin/sh in full and echo is built into the
        // shell.
        qputenv("PATH", QFile::encodeName(dir.path()));
        qputenv("XDG_CURRENT_DESKTOP", desktop.toUtf8());
        LogCollector log{QString()};
        QZORShowMultimediaSoundsProperties();
        qputenv("PATH", oldPath);
        qputenv("XDG_CURRENT_DESKTOP", oldDesktop);
        if (started.isEmpty()) {
            QCOMPARE(log.linesContaining(QStringLiteral("sound settings cannot be opened")).size(), 1);
            QVERIFY(!QFile::exists(out));
            return;
        }
        QTRY_VERIFY(QFile::exists(out) && QFileInfo(out).size() > 0);
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()).trimmed(), started.trimmed());
    }

    void missingProgramsAreReported()
    {
        LogCollector log{QString()};
        // The checks below depend on this program being absent from the home folder.
        QVERIFY(!QFile::exists(QZORZorHome() + QStringLiteral("zorloomstead")));
        QVERIFY(!RunZORCommand(ZORLoomsteadExecutable, {}));
        QVERIFY(!RunCommandline(QZORZorHome() + QStringLiteral("zorvistrel.exe"), {}));
        QVERIFY(!RunZORCommand(ZORExecutable(3), {}));
        QVERIFY(!QZORSpawnLoomstead({}, false));
        QVERIFY(!QZORSpawnQuelvane({}, true));
        // Five starts fail above, but just two lines with this text are expected.
        QCOMPARE(log.linesContaining(QStringLiteral("is not installed")).size(), 2);
    }

    void aFolderIsNotAProgram()
    {
        QTemporaryDir dir;
        // A folder exists and usually carries execute permission, so neither test alone would turn
        // it down.
        QVERIFY(!RunCommandline(dir.path(), {}));
    }

private:
    // A failed check in here returns to the caller, which then carries on, although the test is
    // already marked as failed.
    static void writeScript(const QString &path, const QString &body)
    {
        QFile script(path);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n" + body.toUtf8() + "\n");
        // Closing writes out the buffered text and gives up the write handle; the system can
        // refuse to run a file still open for writing.
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
};

QTEST_MAIN(tst_QZORLaunch)
#include "tst_qzorlaunch.moc"
