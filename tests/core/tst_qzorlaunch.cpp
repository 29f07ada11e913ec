#include "core/qzorlaunch.h"

#include "logcollector.h"

#include <qzorcore/qzorfolders.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class tst_QZORLaunch : public QObject
{
    Q_OBJECT

private slots:
    void executableNames_data()
    {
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
        writeScript(program, QStringLiteral("printf '%s\\n' \"$@\" > '%1'").arg(out));
        QVERIFY(RunCommandline(program, {QStringLiteral("a b"), QStringLiteral("-x")}));
        QTRY_VERIFY(QFile::exists(out) && QFileInfo(out).size() > 0);
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("a b\n-x\n"));
    }

    void missingProgramsAreReported()
    {
        LogCollector log{QString()};
        QVERIFY(!QFile::exists(QZORZorHome() + QStringLiteral("zorloomstead")));
        QVERIFY(!RunZORCommand(ZORLoomsteadExecutable, {}));
        QVERIFY(!RunCommandline(QZORZorHome() + QStringLiteral("zorvistrel.exe"), {}));
        QVERIFY(!RunZORCommand(ZORExecutable(3), {}));
        QVERIFY(!QZORSpawnLoomstead({}, false));
        QVERIFY(!QZORSpawnQuelvane({}, true));
        QCOMPARE(log.linesContaining(QStringLiteral("is not installed")).size(), 2);
    }

    void aFolderIsNotAProgram()
    {
        QTemporaryDir dir;
        QVERIFY(!RunCommandline(dir.path(), {}));
    }

private:
    static void writeScript(const QString &path, const QString &body)
    {
        QFile script(path);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n" + body.toUtf8() + "\n");
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
};

QTEST_MAIN(tst_QZORLaunch)
#include "tst_qzorlaunch.moc"
