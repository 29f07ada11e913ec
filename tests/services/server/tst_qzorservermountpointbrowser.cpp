/*
 * Drives the mount point browser widget, and the dialog around it, against a local REST test
 * server and reads the tree rows and the destination back as results. The single log-in of
 * initTestCase serves the whole run, while the tests make browsers of their own. A ModalDriver
 * answers blocking dialogs, so it has to exist before the call that opens them. Rows below a mount
 * point are there once it has been expanded or setDestination has walked through it.
 */
#include "modaldriver.h"
#include "restserver.h"

#include "services/server/createmountpointfolderdialog.h"
#include "services/server/qzorservermountpointbrowserdialog.h"
#include "services/server/qzorservermountpointbrowserwidget.h"
#include "services/server/qzorserverutil.h"
#include "widgets/controls/qzorlineedit.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using namespace ui::server;

// The shared-resource tree against the local test server: lazy loading, order, destinations,
// selectable files and new folders.
class tst_QZORServerMountPointBrowser : public QObject
{
    Q_OBJECT

private:
    TestRestServer server_;

    static QStringList childTexts(QTreeWidgetItem *item)
    {
        QStringList texts;
        for (int i = 0; i < item->childCount(); ++i)
            texts << item->child(i)->text(0);
        return texts;
    }
    // Searches direct children by the text of column 0. A null result means that the row is
    // missing or that its parent has not been loaded yet.
    static QTreeWidgetItem *child(QTreeWidgetItem *item, const QString &text)
    {
        for (int i = 0; i < item->childCount(); ++i)
            if (item->child(i)->text(0) == text)
                return item->child(i);
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(server_.start());
        QVERIFY(QZORServerUtil::connect(ui::server::command::Info(server_.url(), "admin:secret-pass", false), nullptr));
    }

    // A server that hangs while the browser is being made (nothing shown yet): the busy
    // indicator comes, and its Cancel ends the wait.
    void hangingServerCanBeCanceled()
    {
        // Scripted before the browser is made, because the constructor itself asks for the mount
        // points and waits for the answer.
        server_.script(QJsonObject{{"method", "GET"}, {"path", "/mountpoints"}, {"behaviour", "silent"}});
        ModalDriver driver({[](QDialog *dialog) { dialog->reject(); }});
        QZORServerMountPointBrowserWidget browser;
        QCOMPARE(driver.dialogsShown(), 1);
        QCOMPARE(driver.stepsLeft(), 0);
        QCOMPARE(browser.tree()->topLevelItemCount(), 0);
    }

    void treeLoadsLazilyInOrder()
    {
        QZORServerMountPointBrowserWidget browser;
        QTreeWidget *tree = browser.tree();
        QCOMPARE(tree->topLevelItemCount(), 2);
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Data Files"));
        QCOMPARE(tree->currentItem(), tree->topLevelItem(0));
        // Being the current row does not load a folder; its children arrive with setExpanded
        // below.
        QCOMPARE(tree->topLevelItem(0)->childCount(), 0);
        QCOMPARE(browser.destination(), QZORServerMountPointItem("Data", "Data Files", QString()));

        QTreeWidgetItem *data = tree->topLevelItem(0);
        data->setExpanded(true);
        QCOMPARE(childTexts(data), QStringList({"a", "empty", "readme.txt"}));
        QTreeWidgetItem *a = child(data, "a");
        a->setExpanded(true);
        // The folder comes first, then the files in number order. A plain text comparison would
        // put file10.txt before file2.txt, since '1' sorts below '2'.
        QCOMPARE(childTexts(a), QStringList({"b", "file2.txt", "file10.txt"}));
        QCOMPARE(child(a, "file2.txt")->text(1), QStringLiteral("3 bytes"));

        QTreeWidgetItem *empty = child(data, "empty");
        // That a folder is empty shows only when it is opened. It then closes again and loses its
        // expand indicator.
        empty->setExpanded(true);
        QVERIFY(!empty->isExpanded());
        QCOMPARE(empty->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
    }

    void destinations_data()
    {
        QTest::addColumn<QString>("mountPoint");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("selected");
        QTest::newRow("existing folder") << "Data"
                                         << "/a/b"
                                         << "/a/b";
        // /a and /a/b exist but c does not, so the selection stops at the last folder found, /a/b.
        QTest::newRow("gone folder") << "Data"
                                     << "/a/b/c"
                                     << "/a/b";
        QTest::newRow("gone below a file's folder") << "Data"
                                                    << "/a/x"
                                                    << "/a";
        // With no such mount point the selection stays on the first row, whose mount point is Data
        // and whose path is empty.
        QTest::newRow("unknown mount point") << "Nowhere"
                                             << "/a"
                                             << "";
    }
    void destinations()
    {
        QFETCH(QString, mountPoint);
        QFETCH(QString, path);
        QFETCH(QString, selected);
        QZORServerMountPointBrowserWidget browser;
        // The display name is left empty, so the row has to be found by mount point and path
        // alone.
        browser.setDestination(QZORServerMountPointItem(mountPoint, QString(), path));
        QCOMPARE(browser.destination().path(), selected);
        QCOMPARE(browser.destination().mountPoint(), QStringLiteral("Data"));
    }

    void filesSelectable()
    {
        QZORServerMountPointBrowserWidget browser;
        browser.setFilesSelectable(false);
        // Walking to /a loads its children and makes it the current row, which the lookups below
        // rely on.
        browser.setDestination(QZORServerMountPointItem("Data", QString(), "/a"));
        QTreeWidgetItem *a = browser.tree()->currentItem();
        QVERIFY(child(a, "file2.txt")->isDisabled());
        QVERIFY(!child(a, "b")->isDisabled());
        // The rows are already loaded here, so the new setting must reach existing rows and not
        // just those made later.
        browser.setFilesSelectable(true);
        QVERIFY(!child(a, "file2.txt")->isDisabled());
    }

    void dialogAcceptsOnlyEnabledRows()
    {
        QZORServerMountPointBrowserDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Shared Resource Browser"));
        QZORServerMountPointBrowserWidget *browser = dialog.browser();
        browser->setFilesSelectable(false);
        browser->setDestination(QZORServerMountPointItem("Data", QString(), "/a"));
        QTreeWidgetItem *file = child(browser->tree()->currentItem(), "file2.txt");
        // Emitting the signal directly gets past the view's own handling of disabled rows, so the
        // dialog itself has to refuse the file.
        Q_EMIT browser->tree()->itemActivated(file, 0);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        Q_EMIT browser->tree()->itemActivated(browser->tree()->currentItem(), 0);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void newFolder()
    {
        QZORServerMountPointBrowserWidget browser;
        QPushButton *button = browser.addNewFolderButton();
        QCOMPARE(button, browser.addNewFolderButton());
        QCOMPARE(button->objectName(), QStringLiteral("qpbNewFolder"));
        // The current row is a file, so the new folder belongs beside it: /a/file2.txt leads to
        // /a/new one.
        browser.setDestination(QZORServerMountPointItem("Data", QString(), "/a/file2.txt"));
        QCOMPARE(browser.destination().path(), QStringLiteral("/a/file2.txt"));
        ModalDriver driver({[](QDialog *dialog) {
            auto *edit = dialog->findChild<QZORLineEdit *>();
            QPushButton *ok = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
            QVERIFY(!ok->isEnabled());
            // A slash would name more than one level, so OK stays disabled until the text is a
            // single name.
            edit->setText(QStringLiteral("x/y"));
            QVERIFY(!ok->isEnabled());
            edit->setText(QStringLiteral("new one"));
            QVERIFY(ok->isEnabled());
            ok->click();
        }});
        button->click();
        // Deleted while the browser still lives. A QObject leaves its parent's child list when it
        // dies, so no second delete can follow.
        delete button;
        QCOMPARE(driver.stepsLeft(), 0);
        QCOMPARE(browser.destination().path(), QStringLiteral("/a/new one"));
    }

    void newFolderWithoutSelection()
    {
        QZORServerMountPointBrowserWidget browser;
        // Without a current row there is no parent for the new folder, so a message box takes the
        // place of the name dialog.
        browser.tree()->setCurrentItem(nullptr);
        QStringList texts;
        ModalDriver driver({[&](QDialog *dialog) {
            texts << qobject_cast<QMessageBox *>(dialog)->text();
            dialog->done(0);
        }});
        QPushButton *button = browser.addNewFolderButton();
        button->click();
        delete button;
        QCOMPARE(texts.size(), 1);
        QVERIFY(texts.first().contains(QLatin1String("Select a folder, then click 'New Folder...'.")));
    }
};

// The class has Q_OBJECT inside a .cpp, so the .moc file must be included after it.
QTEST_MAIN(tst_QZORServerMountPointBrowser)
#include "tst_qzorservermountpointbrowser.moc"
