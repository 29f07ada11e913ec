// Showing a file in the desktop's file manager over a private session bus: the call never holds
// the GUI thread, and a file manager that is missing or refuses gives way to the folder.
#include "widgets/dialogs/qzorfilechoosers.h"

#include "urlsink.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QDBusPendingCallWatcher>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QString kService = QStringLiteral("org.freedesktop.FileManager1");
} // namespace

// Answers ShowItems as told, on a connection of its own, and records what it was asked.
class FakeFileManager : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    bool refuse = false;
    QStringList shown;

public Q_SLOTS:
    void ShowItems(const QStringList &uris, const QString &startupId)
    {
        Q_UNUSED(startupId)
        shown << uris;
        if (refuse)
            sendErrorReply(QDBusError::Failed, QStringLiteral("cannot show"));
    }
};

class tst_QZOROpenFolder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            QSKIP("no dbus-daemon");
        QVERIFY(dir_.isValid());
        // A bus of our own with no activatable services: nothing on the machine answers.
        const QString config = dir_.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                                  "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">"
                                  "<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                                  "<auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\"/>"
                                  "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>")
                       .arg(dir_.path())
                       .toUtf8());
        file.close();
        bus_.start(daemon, {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                            QStringLiteral("--print-address=1")});
        QVERIFY(bus_.waitForStarted());
        QTRY_VERIFY(bus_.canReadLine());
        address_ = QString::fromUtf8(bus_.readLine()).trimmed();
        qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());
        QVERIFY(QDBusConnection::sessionBus().isConnected());

        QDBusConnection manager = QDBusConnection::connectToBus(address_, QStringLiteral("filemanager"));
        QVERIFY(manager.isConnected());
        QVERIFY(manager.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &manager_,
                                       QDBusConnection::ExportAllSlots));
        file_ = dir_.filePath(QStringLiteral("data/item.pvq"));
        QVERIFY(QDir().mkpath(QFileInfo(file_).absolutePath()));
        QFile item(file_);
        QVERIFY(item.open(QIODevice::WriteOnly));
    }

    void cleanupTestCase()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("filemanager"));
        if (bus_.state() != QProcess::NotRunning) {
            bus_.kill();
            bus_.waitForFinished();
        }
    }

    void fileManagerOrFolder_data()
    {
        QTest::addColumn<bool>("registered");
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<bool>("folderOpened");
        QTest::newRow("the file manager shows it") << true << false << false;
        QTest::newRow("the file manager refuses") << true << true << true;
        QTest::newRow("no file manager") << false << false << true;
    }
    void fileManagerOrFolder()
    {
        QFETCH(bool, registered);
        QFETCH(bool, refuse);
        QFETCH(bool, folderOpened);
        QDBusConnection manager = QDBusConnection(QStringLiteral("filemanager"));
        if (registered)
            QVERIFY(manager.registerService(kService));
        else
            manager.unregisterService(kService);
        manager_.refuse = refuse;
        manager_.shown.clear();
        UrlSink sink;

        QVERIFY(QZOROpenFolder(file_));
        // The file manager lives on this thread: it is asked only once the GUI runs on, so a
        // call that waited for its answer would have timed out first and opened the folder.
        QVERIFY(manager_.shown.isEmpty());
        QVERIFY(sink.opened.isEmpty());
        QTRY_VERIFY(qApp->findChildren<QDBusPendingCallWatcher *>().isEmpty());
        QCOMPARE(manager_.shown, registered
                                     ? QStringList{QUrl::fromLocalFile(QFileInfo(file_).canonicalFilePath()).toString()}
                                     : QStringList());
        QCOMPARE(sink.opened,
                 folderOpened ? QList<QUrl>{QUrl::fromLocalFile(QFileInfo(file_).canonicalPath())} : QList<QUrl>());
    }

private:
    QTemporaryDir dir_;
    QProcess bus_;
    QString address_;
    QString file_;
    FakeFileManager manager_;
};

QTEST_MAIN(tst_QZOROpenFolder)
#include "tst_qzoropenfolder.moc"
