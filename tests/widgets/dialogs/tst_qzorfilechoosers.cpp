/*
 * Checks the functions that open file and folder choosers: where a chooser starts, which folder is
 * stored once it is accepted, and which folder is opened for a path that may not exist. The
 * chooser calls return only after their dialog has closed, so a ModalDriver holding the steps is
 * created first and acts on the dialog during the call. The tests share one temporary directory
 * and the settings store, so a folder remembered by one test is still there for the next.
 */
#include "widgets/dialogs/qzorfilechoosers.h"

#include "modaldriver.h"
#include "urlsink.h"

#include <qzorcore/qzorfolders.h>
#include <qzorcore/qzorsettingsmgr.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Picks the file in the chooser and checks where it started.
ModalDriver::Step choose(const QString &file, QString *startedIn)
{
    // startedIn is captured as a pointer and written while the dialog runs, so the caller's string
    // must outlive the chooser call.
    return [file, startedIn](QDialog *dialog) {
        auto *chooser = qobject_cast<QFileDialog *>(dialog);
        QVERIFY(chooser);
        *startedIn = chooser->directory().absolutePath();
        // Selecting a full path can move the chooser to that file's folder, so the start folder
        // has to be read before this.
        chooser->selectFile(file);
        // QFileDialog declares accept() as protected, so it is reached by name through the
        // meta-object.
        QMetaObject::invokeMethod(chooser, "accept");
    };
}

QString storedRecent(const QString &which)
{
    // The scoped pointer takes ownership of the returned settings object and deletes it once the
    // value is read.
    QScopedPointer<QSettings> settings(QZORSettingsMgr::getZORSettings());
    return settings->value(QStringLiteral("Recent Paths/") + which).toString();
}

} // namespace

class tst_QZORFileChoosers : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir_;

    QString make(const QString &relative)
    {
        const QString path = dir_.filePath(relative);
        // Opening a file for writing does not create missing folders, so the parents are made
        // first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        return path;
    }

private Q_SLOTS:
    void startFoldersAreRememberedPerKind_data()
    {
        QTest::addColumn<QString>("filter");
        // The kind serves both as the key under Recent Paths and as the subfolder of the test
        // file, so the two rows expect different folders.
        QTest::addColumn<QString>("kind");
        QTest::newRow("workspace") << "Workspaces (*.zrw)"
                                   << "Workspace";
        QTest::newRow("data") << "Feature stores (*.pvq)"
                              << "Data";
    }
    void startFoldersAreRememberedPerKind()
    {
        QFETCH(QString, filter);
        QFETCH(QString, kind);
        const QString file = make(kind + QStringLiteral("/one/roads.pvq"));
        QString startedIn;
        {
            // The inner scope destroys this driver before the second one is created.
            ModalDriver driver({choose(file, &startedIn)});
            QCOMPARE(QZORSelectFileToOpen(nullptr, QString(), dir_.path(), filter), file);
        }
        const QString folder = QFileInfo(file).absolutePath();
        // The stored value ends in a slash, while the folder reported by the chooser does not:
        // ".../Data/one/" here, ".../Data/one" in the last check.
        QCOMPARE(storedRecent(kind), folder + QLatin1Char('/'));

        // A second chooser with a start path that does not exist starts where the first ended,
        // read back through a fresh settings object.
        QZORSettingsMgr::instance()->clearCache();
        ModalDriver driver({choose(file, &startedIn)});
        QCOMPARE(QZORSelectFileToOpen(nullptr, QString(), dir_.filePath(QStringLiteral("gone/away.pvq")), filter),
                 file);
        QCOMPARE(startedIn, folder);
    }

    void cancelRemembersNothing()
    {
        // Compared with the earlier value and not with an empty string, because the test before
        // this one has already stored a Data folder.
        const QString before = storedRecent(QStringLiteral("Data"));
        ModalDriver driver({[](QDialog *d) { d->reject(); }});
        QVERIFY(QZORSelectFilesToOpen(nullptr, QString(), dir_.path(), QString()).isEmpty());
        QCOMPARE(storedRecent(QStringLiteral("Data")), before);
    }

    void aFileAsFolderStartFallsBack()
    {
        const QString file = make(QStringLiteral("plain.txt"));
        QString startedIn;
        ModalDriver driver({[&startedIn](QDialog *d) {
            startedIn = qobject_cast<QFileDialog *>(d)->directory().absolutePath();
            d->reject();
        }});
        // The start path treats plain.txt as a folder, so neither the path nor its parent is one,
        // and the chooser must still start in a real folder.
        QVERIFY(QZORSelectDirectory(nullptr, QString(), file + QStringLiteral("/nothing")).isEmpty());
        QVERIFY(QFileInfo(startedIn).isDir());
    }

    void openFolderShowsTheNearestExistingFolder()
    {
        UrlSink sink;
        const QString file = make(QStringLiteral("show/me.pvq"));
        QVERIFY(QZOROpenFolder(dir_.filePath(QStringLiteral("show/gone/deeper.pvq"))));
        QVERIFY(QZOROpenFolder(file));
        QVERIFY(!QZOROpenFolder(QStringLiteral("javascript://alert(1)")));
        // Both local paths lead to "show": the first climbs past the missing "gone", the second
        // goes from the file to its folder. The script URL is refused and adds no entry.
        QCOMPARE(sink.opened.size(), 2);
        QCOMPARE(sink.opened.at(0), QUrl::fromLocalFile(QFileInfo(file).canonicalPath()));
        QCOMPARE(sink.opened.at(1), QUrl::fromLocalFile(QFileInfo(file).canonicalPath()));
    }
};

QTEST_MAIN(tst_QZORFileChoosers)
#include "tst_qzorfilechoosers.moc"
