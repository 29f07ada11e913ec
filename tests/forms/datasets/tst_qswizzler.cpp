/*
 * Feeds dataset strings to a QSwizzler dialog and checks the table rows they become, the strings
 * written back, and what its prompts, keys and window activation do to that list. Text goes in
 * through setPaths, the rows are read from the table's model with tableOf and rowsOf, and the
 * result comes out of getPathsList or getPaths. The choosers are modal, so a ModalDriver has to
 * exist before a prompt slot is invoked; its step then runs while the chooser is up. Tests that
 * need real folders or archives build a Tree first, because what exists on disk changes how an
 * entry is split.
 */
#include "forms/datasets/qswizzler.h"

#include "core/qzordatasetlist_p.h"
#include "modaldriver.h"
#include "modelcheck.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A small tree: dir/ with a shape file, a zip archive and a subfolder.
struct Tree
{
    // QTemporaryDir deletes the folder when it is destroyed, so a test declares its Tree before
    // the dialog and the files outlive everything that reads them.
    QTemporaryDir root;
    QString dir;
    Tree()
    {
        dir = root.filePath(QStringLiteral("data"));
        // mkpath creates both data and data/sub in one call. It has to run before the loop, since
        // QFile::open does not create missing folders.
        QDir().mkpath(dir + QStringLiteral("/sub"));
        for (const char *name : {"a.shp", "arch.zip"}) {
            QFile file(dir + QLatin1Char('/') + QLatin1String(name));
            file.open(QIODevice::WriteOnly);
            // Both files hold the single byte "x", so arch.zip is an archive by name alone and no
            // test can depend on its content.
            file.write("x");
        }
    }
};

QTableView *tableOf(QSwizzler &dialog)
{
    // findChild searches the whole child tree and gives null when there is no table. The callers
    // use the result unchecked, so the dialog must have built its view in the constructor.
    return dialog.findChild<QTableView *>();
}

// Flattens each row into one string so that a whole table can be compared at once: folder
// "/data/plain" with an unchecked box becomes "/data/plain|no".
QStringList rowsOf(QSwizzler &dialog)
{
    QStringList rows;
    QAbstractItemModel *model = tableOf(dialog)->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            // The cell's flags decide how it is read, not its column number, because the check box
            // is column 1 in the folder layout and column 2 in the file layouts.
            if (model->flags(index) & Qt::ItemIsUserCheckable)
                cells << (index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStringLiteral("yes")
                                                                                : QStringLiteral("no"));
            else
                cells << index.data().toString();
        }
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Each part of this list is used by a test: the upper case "*.SHP" shows the folding to lower
// case, the two patterns of the first filter give two entries per added folder or archive, and the
// second filter shows that its "*.zip" is not taken into account.
QList<QZORFileFilter> shapeFilters()
{
    return {{{QStringLiteral("*.SHP"), QStringLiteral("*.dbf")}, QStringLiteral("Shape files")},
            {{QStringLiteral("*.zip")}, QStringLiteral("Archives")}};
}

} // namespace

class tst_QSwizzler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An entry read into a row and the row written back; %1 is the temporary data folder.
    void fileLayoutRoundTrip_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("written");
        QTest::newRow("recursive") << "%1/**/*.shp"
                                   << "%1|*.shp|yes"
                                   << "%1/**/*.shp";
        QTest::newRow("plain file") << "%1/a.shp"
                                    << "%1|a.shp|no"
                                    << "%1/a.shp";
        QTest::newRow("existing folder") << "%1/sub"
                                         << "%1/sub|*|no"
                                         << "%1/sub/*";
        // An archive is split like a folder, but its filter is written in brackets after the
        // archive's name instead of after a slash.
        QTest::newRow("archive read through") << "%1/arch.zip"
                                              << "%1/arch.zip|*|no"
                                              << "%1/arch.zip[*]";
        // The leading "//" inside the brackets is accepted on reading and is gone from the written
        // form.
        QTest::newRow("bracketed, recursive") << "%1/arch.zip[//**/*.shp]"
                                              << "%1/arch.zip|*.shp|yes"
                                              << "%1/arch.zip[**/*.shp]";
        QTest::newRow("bracketed, plain") << "%1/arch.zip[*]"
                                          << "%1/arch.zip|*|no"
                                          << "%1/arch.zip[*]";
        // Only a marker right before the last part means recursion. Here "x" follows it, so "**"
        // stays as text in the folder cell and the box is unchecked.
        QTest::newRow("marker not last") << "%1/**/x/*.shp"
                                         << "%1/**/x|*.shp|no"
                                         << "%1/**/x/*.shp";
        // With no folder part the first cell is empty, and writing must not put a slash in front
        // of the name.
        QTest::newRow("bare name") << "name.shp"
                                   << "|name.shp|no"
                                   << "name.shp";
        // The comma and the quotes would break a plain joined list, so this row depends on
        // quoteAndJoinDatasets and the dialog agreeing on the quoting.
        QTest::newRow("quotes and blanks") << "%1/my \"x\", y.shp"
                                           << "%1|my \"x\", y.shp|no"
                                           << "%1/my \"x\", y.shp";
    }
    void fileLayoutRoundTrip()
    {
        QFETCH(QString, entry);
        QFETCH(QString, row);
        QFETCH(QString, written);
        Tree tree;
        QSwizzler dialog(QSwizzler::FilesAndFilters);
        // Entries without %1, such as "name.shp", pass through arg unchanged; Qt only prints a
        // warning about the missing placeholder.
        dialog.setPaths(quoteAndJoinDatasets({entry.arg(tree.dir)}));
        // Kept in a local so that the checker stays alive while the second setPaths reloads the
        // model, and goes away before the dialog does.
        auto tester = checkModel(tableOf(dialog)->model());
        QCOMPARE(rowsOf(dialog), QStringList{row.arg(tree.dir)});
        QCOMPARE(dialog.getPathsList(), QStringList{written.arg(tree.dir)});
        // What is written reads back into the same row.
        dialog.setPaths(dialog.getPaths());
        QCOMPARE(rowsOf(dialog), QStringList{row.arg(tree.dir)});
    }

    void folderLayout()
    {
        QSwizzler dialog; // Folders
        QCOMPARE(tableOf(dialog)->model()->columnCount(), 2);
        dialog.setPaths(quoteAndJoinDatasets({"/data/roads/**/", "/data/plain", ""}));
        QCOMPARE(rowsOf(dialog), (QStringList{"/data/roads/|yes", "/data/plain|no", "|no"}));
        // The empty row is dropped; the recursive one keeps its marker.
        QCOMPARE(dialog.getPathsList(), (QStringList{"/data/roads/**/", "/data/plain"}));
        QAbstractItemModel *model = tableOf(dialog)->model();
        QVERIFY(model->setData(model->index(1, 1), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(dialog.getPathsList().value(1), QStringLiteral("/data/plain/**/"));
    }

    void modesAndTitles_data()
    {
        // Modes travel as plain numbers so that a row can also combine bits: 3 is 1 | 2, and it
        // must give the columns of 1, not those of 2.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<bool>("addFiles");
        QTest::addColumn<bool>("addDirs");
        QTest::addColumn<QSize>("size");
        QTest::newRow("folders") << 1 << QStringList{"Folder", "Subfolders"} << false << true << QSize(550, 300);
        QTest::newRow("folders and files reduce to folders")
            << 3 << QStringList{"Folder", "Subfolders"} << false << true << QSize(550, 300);
        QTest::newRow("files and filters")
            << 2 << QStringList{"Folder", "File/Filter", "Subfolders"} << true << true << QSize(550, 300);
        QTest::newRow("file names") << 8 << QStringList{"Folder", "File Name", "Subfolders"} << true << false
                                    << QSize(440, 250);
        QTest::newRow("geodatabases") << 16 << QStringList{"Folder", "Subfolders"} << false << true << QSize(550, 300);
    }
    void modesAndTitles()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, titles);
        QFETCH(bool, addFiles);
        QFETCH(bool, addDirs);
        QFETCH(QSize, size);
        // The braces matter: with round brackets this line would declare a function that takes a
        // parameter called mode.
        QSwizzler dialog{QSwizzler::Modes(mode)};
        // isVisible is false for any child of a window that is not shown, so the button checks
        // below need the dialog on screen.
        dialog.show();
        QAbstractItemModel *model = tableOf(dialog)->model();
        QStringList shown;
        for (int column = 0; column < model->columnCount(); ++column)
            shown << model->headerData(column, Qt::Horizontal).toString();
        QCOMPARE(shown, titles);
        // The two buttons are handled differently: the one for files exists in each tested mode
        // and is merely hidden, while the one for folders is not there at all in mode 8. Hence a
        // visibility check here and a null check below.
        auto *files = dialog.findChild<QAbstractButton *>(QStringLiteral("qpbAdd_Files"));
        QVERIFY(files);
        QCOMPARE(files->isVisible(), addFiles);
        auto *dirs = dialog.findChild<QAbstractButton *>(QStringLiteral("qpbAdd_Dirs"));
        QCOMPARE(dirs != nullptr, addDirs);
        if (dirs)
            QCOMPARE(dirs->text(),
                     mode == 16 ? QStringLiteral("Add &Geodatabase...") : QStringLiteral("Add &Folders..."));
        QCOMPARE(dialog.sizeHint(), size);
        QCOMPARE(dialog.findChild<QAbstractButton *>(QStringLiteral("identSchemaToggle"))->isChecked(), false);
    }

    void extensionsFromTheFirstFilterOnly()
    {
        QSwizzler none(QSwizzler::FilesAndFilters);
        // Without filters the dialog falls back to the single pattern "*", and that does not count
        // as reading zip files itself.
        QCOMPARE(none.extensions(), QStringList{"*"});
        QVERIFY(!none.supportsArchiveNatively(QStringLiteral("zip")));
        QSwizzler shapes(QSwizzler::FilesAndFilters, shapeFilters());
        QCOMPARE(shapes.extensions(), (QStringList{"*.shp", "*.dbf"}));
        // "*.zip" is present in shapeFilters, but in the second filter, so the answer is still no.
        QVERIFY(!shapes.supportsArchiveNatively(QStringLiteral("zip")));
        QSwizzler archives(QSwizzler::FilesAndFilters, {{{QStringLiteral("*.zip")}, QStringLiteral("Zipped")}});
        QVERIFY(archives.supportsArchiveNatively(QStringLiteral("zip")));
        QVERIFY(!archives.supportsArchiveNatively(QStringLiteral("shp")));
    }

    void emptyFilterTakesTheFirstPattern()
    {
        Tree tree;
        QSwizzler dialog(QSwizzler::FilesAndFilters, shapeFilters());
        dialog.setPaths(tree.dir + QStringLiteral("/sub"));
        // Without filters the same folder would get "*", as in the round trip above; with them it
        // gets the first pattern of the first filter, in lower case.
        QCOMPARE(rowsOf(dialog), QStringList{tree.dir + QStringLiteral("/sub|*.shp|no")});
    }

    void addFilesSplitsArchivesTheFormatCannotRead()
    {
        Tree tree;
        QSwizzler dialog(QSwizzler::FilesAndFilters, shapeFilters());
        dialog.setPaths(QStringList{tree.dir + QStringLiteral("/a.shp")});
        // The spy is created after setPaths, so it counts just what the prompt causes.
        QSignalSpy changed(&dialog, &QSwizzler::pathsChanged);
        const QString archive = tree.dir + QStringLiteral("/arch.zip");
        ModalDriver driver({[archive](QDialog *shown) {
            auto *chooser = qobject_cast<QFileDialog *>(shown);
            QVERIFY(chooser);
            chooser->selectFile(archive);
            // accept is protected in QFileDialog, so it is called by name through the meta-object.
            QMetaObject::invokeMethod(chooser, "accept");
        }});
        // Called from the same thread, invokeMethod runs the slot directly and returns once the
        // chooser has closed, so the results can be checked right away.
        QMetaObject::invokeMethod(&dialog, "promptForFiles");
        QCOMPARE(driver.stepsLeft(), 0);
        // The old entry stays first. The shape filter does not read zip itself, so the one chosen
        // archive yields an entry for each of its two patterns, in brackets because the list has
        // been read again since.
        const QStringList expected{tree.dir + "/a.shp", archive + "[*.shp]", archive + "[*.dbf]"};
        QCOMPARE(dialog.getPathsList(), expected);
        QCOMPARE(changed.count(), 1);
        // The announcement carries the entries as they were added, before the reload.
        QCOMPARE(changed.first().first().toString(),
                 quoteAndJoinDatasets({tree.dir + "/a.shp", archive + "/*.shp", archive + "/*.dbf"}));
    }

    void addFolderAddsOneEntryPerPattern()
    {
        Tree tree;
        QSwizzler dialog(QSwizzler::FilesAndFilters, shapeFilters());
        QSignalSpy changed(&dialog, &QSwizzler::pathsChanged);
        const QString folder = tree.dir + QStringLiteral("/sub");
        ModalDriver driver({[folder](QDialog *shown) {
            auto *chooser = qobject_cast<QFileDialog *>(shown);
            QVERIFY(chooser);
            chooser->setDirectory(folder);
            chooser->selectFile(folder);
            QMetaObject::invokeMethod(chooser, "accept");
        }});
        QMetaObject::invokeMethod(&dialog, "promptForDirs");
        QCOMPARE(dialog.getPathsList(), (QStringList{folder + "/*.shp", folder + "/*.dbf"}));
        QCOMPARE(changed.count(), 1);
        // A cancelled chooser changes nothing and says nothing.
        ModalDriver cancel({[](QDialog *shown) { shown->reject(); }});
        QMetaObject::invokeMethod(&dialog, "promptForDirs");
        // The spy still counts from the start of the test: 1 is the signal of the accepted
        // chooser, with nothing added by the cancelled one.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(dialog.getPathsList().size(), 2);
    }

    void removingRows()
    {
        QSwizzler dialog(QSwizzler::FilesAndFilters);
        dialog.setPaths(quoteAndJoinDatasets({"/a/1.shp", "/a/2.shp", "/a/3.shp"}));
        QTableView *view = tableOf(dialog);
        QSignalSpy changed(&dialog, &QSwizzler::pathsChanged);
        // Nothing selected: nothing removed.
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(dialog.getPathsList().size(), 3);
        QCOMPARE(changed.count(), 0);
        view->selectRow(2);
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(dialog.getPathsList(), (QStringList{"/a/1.shp", "/a/2.shp"}));
        QCOMPARE(changed.count(), 1);
        // After the last of three rows goes, the current row moves to the new last one, index 1,
        // so that Delete can be pressed again.
        QCOMPARE(view->currentIndex().row(), 1);
        // Other keys are the view's.
        QTest::keyClick(view, Qt::Key_Up);
        QCOMPARE(dialog.getPathsList().size(), 2);
    }

    void activationAnnouncesTheList()
    {
        QSwizzler dialog(QSwizzler::FilesAndFilters);
        dialog.setPaths(QStringLiteral("/a/1.shp"));
        QSignalSpy changed(&dialog, &QSwizzler::pathsChanged);
        QEvent activate(QEvent::WindowActivate);
        // sendEvent delivers at once and needs no window on screen, so the signal can be counted
        // on the next line. It is emitted even though the list has not changed.
        QApplication::sendEvent(&dialog, &activate);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toString(), QStringLiteral("/a/1.shp"));
    }

    void badInput()
    {
        QSwizzler dialog(QSwizzler::FilesAndFilters);
        // An unbalanced quote does not crash; whatever is read is written back as it reads.
        dialog.setPaths(QStringLiteral("\"/a/b,c"));
        dialog.setPaths(dialog.getPaths());
        // The test does not fix how the broken text is split, only that the joined string and the
        // list agree with each other afterwards.
        QCOMPARE(splitDatasetList(dialog.getPaths()), dialog.getPathsList());
        // A row delimiter inside an entry would shift its cells: such an entry is not taken.
        dialog.setPaths(quoteAndJoinDatasets({"/a/x|;;|y.shp", "/a/ok.shp"}));
        QCOMPARE(dialog.getPathsList(), QStringList{"/a/ok.shp"});
        // Semicolons and newlines are plain characters of a path.
        dialog.setPaths(quoteAndJoinDatasets({"/a/semi;colon.shp", "/a/new\nline.shp"}));
        QCOMPARE(dialog.getPathsList(), (QStringList{"/a/semi;colon.shp", "/a/new\nline.shp"}));
        QStringList many;
        // A large list checks that reading and writing keep every entry and its order, from
        // "/data/f0.shp" to "/data/f99999.shp".
        for (int i = 0; i < 100000; ++i)
            many << QStringLiteral("/data/f%1.shp").arg(i);
        dialog.setPaths(quoteAndJoinDatasets(many));
        QCOMPARE(tableOf(dialog)->model()->rowCount(), 100000);
        QCOMPARE(dialog.getPathsList(), many);
    }
};

QTEST_MAIN(tst_QSwizzler)
#include "tst_qswizzler.moc"
