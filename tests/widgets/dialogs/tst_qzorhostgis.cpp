/*
 * Checks the functions that stand between the host program and its GIS environment. One group only
 * refuses: it returns false, empties the outputs it was given, or explains itself in a message
 * box. The others do real work on the file system: finding a connection folder, choosing a
 * geodatabase, and listing and deleting ODBC data sources. These tests prepare the folders, files
 * and environment variables before the call, because the results are read from them.
 */
#include "widgets/dialogs/qzorhostgis.h"

#include "modaldriver.h"

#include <qzorcore/qzorfolders.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class tst_QZORHostGis : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void passThroughsAnswerFalse()
    {
        // The outputs start with old content, so finding them empty afterwards shows that the call
        // cleared them and did not just leave them alone.
        QStringList list{"stale"};
        QVERIFY(!QZORGenerateDorvTransformations(QStringLiteral("a"), QStringLiteral("b"), list));
        QVERIFY(list.isEmpty());
        QHash<QString, QString> parameters{{"x", "y"}};
        QVERIFY(!QZORGetDorvConnectionParameters(QStringLiteral("c"), parameters));
        QVERIFY(parameters.isEmpty());
        QStringList a{"1"}, b{"2"}, c, d;
        QVERIFY(!QZORGetDorvHorizontalSpatialReferences(a, b, c, d));
        QVERIFY(a.isEmpty() && b.isEmpty());
        QVERIFY(!QZORGetDorvSpatialReferenceDetails(QStringLiteral("LL84"), list));
        QVERIFY(QZORDroppedDorvObjectsToDatasetPaths("anything", true).isEmpty());
    }

    void layerDialogExplains()
    {
        QWidget parent;
        parent.setWindowTitle(QStringLiteral("Host"));
        QString layer = QStringLiteral("roads");
        QString shown;
        ModalDriver driver({[&shown](QDialog *d) {
            // Any other kind of dialog yields its window title, so a failing check still has a
            // text to work with.
            shown = qobject_cast<QMessageBox *>(d) ? qobject_cast<QMessageBox *>(d)->text() : d->windowTitle();
            d->done(QMessageBox::Ok);
        }});
        QVERIFY(!QZORDorvShowLayerDialog(layer, QString(), QString(), QString(), parent));
        QCOMPARE(driver.stepsLeft(), 0);
        QVERIFY(shown.contains(QStringLiteral("unavailable")));
        // A refused call must hand back the layer name it was given.
        QCOMPARE(layer, QStringLiteral("roads"));
    }

    void catalogueFolderNewestFirst()
    {
        const QString base =
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/DORV");
        // The first check expects an empty path, which a folder left from an earlier run would
        // spoil.
        QDir(base).removeRecursively();
        QVERIFY(QZORdefaultTarvexConnectionFilePath().isEmpty());
        QDir().mkpath(base + QStringLiteral("/Brannock"));
        QCOMPARE(QZORdefaultTarvexConnectionFilePath(), base + QStringLiteral("/Brannock"));
        // The plain folder is used while it is the only one. Once versioned folders exist they
        // come first, and the higher number wins: 10.8 before 10.6.
        QDir().mkpath(base + QStringLiteral("/Desktop10.6/Brannock"));
        QDir().mkpath(base + QStringLiteral("/Desktop10.8/Brannock"));
        QCOMPARE(QZORdefaultTarvexConnectionFilePath(), base + QStringLiteral("/Desktop10.8/Brannock"));
        QDir(base).removeRecursively();
    }

    void chosenGeodatabaseIsRemembered()
    {
        QTemporaryDir dir;
        // A file geodatabase is a folder on disk, so it is made with mkpath and not by opening a
        // file.
        QDir(dir.path()).mkpath(QStringLiteral("data.gdb"));
        const QString gdb = dir.filePath(QStringLiteral("data.gdb"));
        ModalDriver driver({[gdb](QDialog *d) {
            auto *dialog = qobject_cast<QFileDialog *>(d);
            dialog->selectFile(gdb);
            QMetaObject::invokeMethod(dialog, "accept");
        }});
        QCOMPARE(QZORSelectGeodatabase(true, nullptr, QString(), dir.path()), gdb);
        // The folder that contains data.gdb is remembered, not the geodatabase itself.
        QCOMPARE(qzor::getMostRecentPath(qzor::DataSaveDir), dir.path());
    }

    void dataSourcesFromTheUsersFile()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("odbc.ini"));
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The first section lists the data source by name, and the section of that name describes
        // it.
        file.write("[ODBC Data Sources]\nroads = SQLite3\n\n[roads]\nDriver = SQLite3\n");
        // Closing writes the buffered text to disk before the functions below read the file.
        file.close();
        qputenv("ODBCINI", ini.toLocal8Bit());
        // The user's file is the one written above, while the system folder points to a path that
        // does not exist, so sources set up on the machine do not join the list.
        qputenv("ODBCSYSINI", dir.filePath(QStringLiteral("none")).toLocal8Bit());
        QCOMPARE(QZORGetAllDSN(), QStringList{"roads"});
        QVERIFY(QZORDestroyDSN({QStringLiteral("roads")}));
        // Read again after the deletion, so the entry must be gone from the list and not merely
        // reported as deleted.
        QVERIFY(QZORGetAllDSN().isEmpty());
        QVERIFY(!QZORDestroyDSN({QStringLiteral("unknown")}));
    }
};

QTEST_MAIN(tst_QZORHostGis)
#include "tst_qzorhostgis.moc"
