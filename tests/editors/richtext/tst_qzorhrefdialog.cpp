// The link dialog: the address made complete, and the display string following the address
// until the user writes one.
#include "editors/richtext/qzorhrefdialog.h"
#include "editors/richtext/qzortableinsertdlg.h"
#include "widgets/controls/qzorlineedit.h"

#include "widgettestutil.h"

#include <QtTest>

class tst_QZORHRefDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void href_data();
    void href();
    void displayStringFollowsTheAddress();
    void tableDialogStartsAtTwoByTwo();
};

void tst_QZORHRefDialog::href_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no scheme") << "example.org/page"
                               << "http://example.org/page";
    QTest::newRow("https") << "https://example.org"
                           << "https://example.org";
    QTest::newRow("mailto") << "mailto:me@example.org"
                            << "mailto:me@example.org";
    // Empty input is completed as well, so href() returns the bare prefix and not an empty string.
    QTest::newRow("empty") << ""
                           << "http://";
}

void tst_QZORHRefDialog::href()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QZORHRefDialog dialog;
    dialog.sethref(typed);
    QCOMPARE(dialog.href(), expected);
}

void tst_QZORHRefDialog::displayStringFollowsTheAddress()
{
    QZORHRefDialog dialog;
    QCOMPARE(dialog.sizeHint().width(), 500);
    // The line edit is found by its object name, so the test can change the address as typing
    // would, without going through sethref().
    auto *url = dialog.findChild<QZORLineEdit *>(QStringLiteral("qleLinkTo"));
    dialog.sethref(QStringLiteral("example.org"));
    QCOMPARE(dialog.displayString(), QStringLiteral("example.org"));
    url->setText(QStringLiteral("example.org/a"));
    QCOMPARE(dialog.displayString(), QStringLiteral("example.org/a"));
    // A display string of one's own ends the following: the next address change leaves "Our page"
    // in place.
    dialog.setDisplayString(QStringLiteral("Our page"));
    url->setText(QStringLiteral("example.org/b"));
    QCOMPARE(dialog.displayString(), QStringLiteral("Our page"));
    // Emptying the display string starts the following again, so the next change of address is
    // copied once more.
    dialog.setDisplayString(QString());
    url->setText(QStringLiteral("example.org/c"));
    QCOMPARE(dialog.displayString(), QStringLiteral("example.org/c"));
}

// A new dialog must already describe a usable table, two rows by two columns, before anything is
// entered.
void tst_QZORHRefDialog::tableDialogStartsAtTwoByTwo()
{
    QZORTableInsertDlg dialog;
    QCOMPARE(dialog.rows(), 2);
    QCOMPARE(dialog.cols(), 2);
}

QZOR_TEST_MAIN_PRIVATE_FOLDERS(tst_QZORHRefDialog)
#include "tst_qzorhrefdialog.moc"
