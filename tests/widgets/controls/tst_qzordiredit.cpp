/*
 * Drives a folder list editor through its text form, its model and its add button. The text form
 * is a list of quoted paths joined by semicolons: setting it rebuilds the model's rows, and
 * reading it builds the text from them. That is why a folder name holding a quote or a semicolon
 * has to be refused.
 */
#include "widgets/controls/qzordiredit.h"
#include "widgets/itemviews/qzortableview.h"

#include <QFileDialog>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include "modaldriver.h"
#include "modelcheck.h"

class tst_QZORDirEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesAndReadsTheDirString()
    {
        QZORDirEdit edit;
        auto tester = checkModel(edit.model());
        QSignalSpy changed(&edit, &QZORDirEdit::dirStringChanged);
        edit.setDirString(QStringLiteral("\"/data/a\";\"/data/b c\""));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(edit.model()->rowCount(), 2);
        QCOMPARE(edit.model()->index(1, 0).data().toString(), QStringLiteral("/data/b c"));
        auto *model = qobject_cast<QStandardItemModel *>(edit.model());
        // A row with no text is left out of the text form, so three rows still read as two
        // folders, and writing that text back below leaves two rows.
        model->insertRow(1, new QStandardItem);
        QCOMPARE(edit.dirString(), QStringLiteral("\"/data/a\";\"/data/b c\""));
        changed.clear();
        edit.setDirString(edit.dirString());
        QCOMPARE(changed.count(), 3);
        QCOMPARE(changed.last().at(0).toString(), edit.dirString());
        QCOMPARE(edit.model()->rowCount(), 2);
        edit.setDirString(QString());
        QCOMPARE(edit.model()->rowCount(), 0);
        QCOMPARE(edit.dirString(), QString());
        QCOMPARE(edit.property("dirString").toString(), QString());
    }

    void refusesFolderNamesTheDirStringCannotHold_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("writable");
        QTest::newRow("plain") << "data" << true;
        QTest::newRow("quote") << "da\"ta" << false;
        QTest::newRow("semicolon") << "da;ta" << false;
    }
    void refusesFolderNamesTheDirStringCannotHold()
    {
        QFETCH(QString, name);
        QFETCH(bool, writable);
        QCOMPARE(QZORDirEdit::isWritableFolder(name), writable);
    }

    void addsTheChosenFolderBeforeTheCurrentRow()
    {
        QTemporaryDir dir;
        QZORDirEdit edit;
        edit.setDirString(QStringLiteral("\"/a\";\"/b\";\"/c\""));
        // Row 2 holds /c. The chosen folder takes index 2, pushes /c to 3 and becomes the current
        // row.
        edit.view()->setCurrentIndex(edit.model()->index(2, 0));
        QSignalSpy added(&edit, &QZORDirEdit::directoryAdded);
        // The handler has to be in place before the click, since the file dialog opens inside
        // on_addButton_clicked and the checks after it expect the folder to be added already.
        ModalDriver driver({[&dir](QDialog *dialog) {
            auto *chooser = qobject_cast<QFileDialog *>(dialog);
            QVERIFY(chooser);
            chooser->setDirectory(dir.path());
            chooser->selectFile(dir.path());
            dialog->accept();
        }});
        edit.on_addButton_clicked();
        QCOMPARE(added.count(), 1);
        QCOMPARE(edit.model()->rowCount(), 4);
        QCOMPARE(edit.model()->index(2, 0).data().toString(), dir.path());
        QCOMPARE(edit.view()->currentIndex().row(), 2);
    }
};

QTEST_MAIN(tst_QZORDirEdit)
#include "tst_qzordiredit.moc"
