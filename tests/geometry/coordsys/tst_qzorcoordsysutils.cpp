/*
 * Checks the shared coordinate-system catalogue: how it merges its sources, how hiding groups
 * filters its model, and how hidden groups are kept in the settings. The catalogue is a singleton,
 * so its state passes from one test to the next, and rebuild() is the way to force a new read.
 * initTestCase writes the user's definition file before the tests first touch the catalogue. The
 * log check relies on the load made by the test before it and has to run ahead of the tests that
 * rebuild. The last test removes the user's file and leaves a catalogue without its rows.
 */
#include "geometry/coordsys/qzorcoordsysutils.h"

#include "coordsysfixture.h"
#include "logcollector.h"
#include "modaldriver.h"
#include "modelcheck.h"
#include "widgettestutil.h"

#include <qzorcore/qzorfolders.h>
#include <qzorcore/qzorsettingsmgr.h>

#include <QMessageBox>
#include <QSettings>
#include <QtTest>

namespace {

// Name -> the whole row, over the rows the catalogue shows.
QHash<QString, QStringList> shownRows()
{
    // A name shown twice would overwrite its earlier row here, so this map cannot reveal
    // duplicates; countOf() is there for that.
    QHash<QString, QStringList> rows;
    QAbstractItemModel *model = QZORCoordSysUtils::instance()->getCoordSysModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        rows.insert(cells.first(), cells);
    }
    return rows;
}

int countOf(const QString &name)
{
    int count = 0;
    QAbstractItemModel *model = QZORCoordSysUtils::instance()->getCoordSysModel();
    // The comparison adds 1 for a match and 0 otherwise.
    for (int row = 0; row < model->rowCount(); ++row)
        count += model->index(row, 0).data().toString() == name;
    return count;
}

QString storedHiddenGroups()
{
    // A settings object is opened for the single read and deleted on return, so the value comes
    // from the settings and not from the catalogue's memory.
    QScopedPointer<QSettings> settings(QZORSettingsMgr::getZORSettings(nullptr));
    return settings->value(QStringLiteral("Settings/HIDDEN_CSYSGRP")).toString();
}

void storeHiddenGroups(const QString &text)
{
    // Destroying the QSettings at the end of the scope also writes out the pending change, so a
    // rebuild() right after this call can read it.
    QScopedPointer<QSettings> settings(QZORSettingsMgr::getZORSettings(nullptr));
    settings->setValue(QStringLiteral("Settings/HIDDEN_CSYSGRP"), text);
}

// A fresh catalogue, as a new process would build it.
void rebuild()
{
    // This relies on instance() making a new object once the old one is deleted. Catalogue and
    // model pointers fetched earlier dangle afterwards, so callers must ask instance() again.
    delete QZORCoordSysUtils::instance();
    QZORCoordSysUtils::instance();
}

} // namespace

class tst_QZORCoordSysUtils : public QObject
{
    Q_OBJECT

private:
    QString userFile_;
    // Created with the test object, before the first slot runs, so that messages from the first
    // load are caught.
    std::unique_ptr<LogCollector> log_ = std::make_unique<LogCollector>(QString());

private Q_SLOTS:
    void initTestCase()
    {
        userFile_ = QDir(QZORZorHome()).filePath(QStringLiteral("Reproject/MyCoordSysDefs.zor"));
        QDir().mkpath(QFileInfo(userFile_).path());
        QFile file(userFile_);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // MY-OWN exists to show that the user's file is read. The second record reuses a name from
        // the catalogue file to test which source wins. A trailing backslash continues a record on
        // the next line.
        file.write("COORDINATE_SYSTEM_DEF MY-OWN \\\n    DESC_NM \"Mine\" \\\n    GROUP USER\n"
                   "COORDINATE_SYSTEM_DEF UTM84-33N \\\n    DESC_NM \"a second one\" \\\n    GROUP USER\n");
        file.close();
        // An empty setting hides nothing, so the first load starts with every group visible.
        storeHiddenGroups(QString());
    }
    void cleanupTestCase()
    {
        QFile::remove(userFile_);
        // rmdir() removes the folder only if it is empty, so other content in it would survive.
        QDir().rmdir(QFileInfo(userFile_).path());
    }

    void readsEverySourceOnce()
    {
        QZORCoordSysUtils *catalogue = QZORCoordSysUtils::instance();
        auto tester = checkModel(catalogue->getCoordSysModel());
        QCOMPARE(QZORCoordSysUtils::instance(), catalogue);
        const QHash<QString, QStringList> rows = shownRows();
        // The catalogue file's row wins over the definition files' (and the user's) of the same name.
        QCOMPARE(rows.value("UTM84-33N"), (QStringList{"UTM84-33N", "UTM zone 33 north, WGS 84 [EPSG #32633]", "UTM",
                                                       "WGS84", "WGS84", "UTM", "METER"}));
        // The row map would hide a second UTM84-33N, hence the separate count over the model.
        QCOMPARE(countOf("UTM84-33N"), 1);
        // The two rows refer to one another: the named system shows its EPSG number in brackets,
        // and the EPSG row shows the name.
        QCOMPARE(rows.value("EPSG:32633").value(1), QStringLiteral("UTM zone 33 north, WGS 84 [UTM84-33N]"));
        QCOMPARE(rows.value("MY-OWN").value(2), QStringLiteral("USER"));
        QCOMPARE(rows.value("CUSTOM-1").value(1), QStringLiteral("Custom one"));
        QVERIFY(!rows.contains("OLD-ONE"));
        QVERIFY(!rows.contains("NonEarth_Meter"));
        QVERIFY(rows.contains("ONE-LINE"));
        QVERIFY(rows.contains("REFUSED"));
        QVERIFY(!rows.value("HASH-CUT").value(1).contains("after"));
        // The check for "after" would also pass if the row were missing, since value() then gives
        // an empty text. Finding "before" rules that out.
        QVERIFY(rows.value("HASH-CUT").value(1).contains("before"));
        // Bad rows are not shown, not even as empty ones.
        for (const char *bad : {"SHORT", "LONG", "garbage without separators", ""})
            QVERIFY2(!rows.contains(QLatin1String(bad)), bad);
        const QStringList groups = catalogue->getGroupList();
        for (const char *group : {"A.B", "C(D)", "E+F*[", "TEST (X)", "USER", "UTM"})
            QVERIFY2(groups.contains(QLatin1String(group)), group);
        for (const char *group : {"LEGACY", "NOWHERE", "LOCAL"})
            QVERIFY2(!groups.contains(QLatin1String(group)), group);
        QVERIFY(catalogue->getDatumList().contains("WGS84"));
        // The sorted proxy shows names in order.
        QAbstractItemModel *model = catalogue->getCoordSysModel();
        // Equal names are allowed, and case is ignored as in the sorting expected here.
        QVERIFY(model->index(0, 0).data().toString().compare(model->index(1, 0).data().toString(), Qt::CaseInsensitive)
                <= 0);
        QCOMPARE(model->headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QStringLiteral("Categorization by region or by type"));
    }

    void badRowsAreReportedOnce()
    {
        const QStringList lines = log_->linesContaining(QStringLiteral("coordinate-system record"));
        // Bad records are summed up in one line with their number, 5 here, instead of one line for
        // each. The count of lines holds only while the catalogue has been loaded once.
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().contains(QStringLiteral("5 coordinate-system record")), qPrintable(lines.first()));
    }

    // The names are full of characters that mean something in a regular expression. As a pattern
    // "A.B" would also match "AxB", and "E+F*[" would not even compile, so the filter has to
    // compare them literally.
    void groupNamesAreTakenWhole_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("name");
        QTest::newRow("dot") << "A.B"
                             << "CUSTOM-1";
        QTest::newRow("parentheses") << "C(D)"
                                     << "CUSTOM-2";
        QTest::newRow("plus, star, bracket") << "E+F*["
                                             << "CUSTOM-3";
        QTest::newRow("blank and parentheses") << "TEST (X)"
                                               << "HASH-CUT";
    }
    void groupNamesAreTakenWhole()
    {
        QFETCH(QString, group);
        QFETCH(QString, name);
        QZORCoordSysUtils *catalogue = QZORCoordSysUtils::instance();
        // Kept so that the shared catalogue can be given back its full set of groups at the end.
        const QStringList all = catalogue->getGroupList();
        catalogue->setVisibleGroupList({group});
        const QHash<QString, QStringList> rows = shownRows();
        QVERIFY(rows.contains(name));
        for (const QStringList &row : rows)
            QVERIFY2(row.value(2).isEmpty() || row.value(2) == group, qPrintable(row.join('|')));
        // Rows without a group stay.
        QVERIFY(rows.contains("NOGROUP"));
        QVERIFY(rows.contains("ONE-LINE"));
        QCOMPARE(catalogue->getVisibleGroupList(), QStringList{group});
        catalogue->setVisibleGroupList(all);
        // With nothing hidden the stored text is not empty but the two outer bars with no name
        // between them.
        QCOMPARE(storedHiddenGroups(), QStringLiteral("||"));
    }

    void hiddenGroupsAreStoredAndReadBack()
    {
        QZORCoordSysUtils *catalogue = QZORCoordSysUtils::instance();
        QStringList visible = catalogue->getGroupList();
        visible.removeAll("A.B");
        visible.removeAll("C(D)");
        catalogue->setVisibleGroupList(visible);
        const QString stored = storedHiddenGroups();
        // Names are enclosed and separated by bars. Their order is not fixed, so both are
        // accepted.
        QVERIFY(stored == "|A.B|C(D)|" || stored == "|C(D)|A.B|");
        rebuild();
        // The new instance knows the hidden groups only from the settings, so equality here proves
        // the round trip.
        QCOMPARE(QZORCoordSysUtils::instance()->getVisibleGroupList(), visible);
        QVERIFY(!shownRows().contains("CUSTOM-1"));
        // Clears the setting and reloads, so that the next test starts with nothing hidden.
        storeHiddenGroups(QString());
        rebuild();
        QCOMPARE(QZORCoordSysUtils::instance()->getVisibleGroupList(), QZORCoordSysUtils::instance()->getGroupList());
    }

    void anUnreadableFileIsReportedAndSkipped()
    {
        // The file has to go first, because mkpath() cannot create a folder where a file of that
        // name exists.
        QFile::remove(userFile_);
        QVERIFY(QDir().mkpath(userFile_)); // a folder where the file should be
        QString text;
        // The message box blocks rebuild() until it is closed, so the driver that reads and
        // accepts it must be set up beforehand.
        ModalDriver driver({[&text](QDialog *shown) {
            auto *box = qobject_cast<QMessageBox *>(shown);
            QVERIFY(box);
            text = box->text();
            box->accept();
        }});
        rebuild();
        QCOMPARE(text, QStringLiteral("Unable to open \"%1\".  Continuing regardless...").arg(userFile_));
        QVERIFY(!shownRows().contains("MY-OWN"));
        // One unreadable source must not cost the rows of the others.
        QVERIFY(shownRows().contains("UTM84-33N"));
        QDir().rmdir(userFile_);
    }
};

int main(int argc, char **argv)
{
    // Private folders and fixture are prepared before the test object, whose slots write into the
    // user's folder and settings.
    usePrivateUserFolders();
    CoordSysFixture::install();
    QApplication app(argc, argv);
    tst_QZORCoordSysUtils test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qzorcoordsysutils.moc"
