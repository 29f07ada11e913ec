// The one-line code item editor: multi-line texts shortened and read-only, the first
// setText only, and editing in the code dialog.
#include "editors/code/qzorcodedialog.h"
#include "editors/code/qzorcodeitemeditor.h"
#include "editors/code/qzorscintilla.h"
#include "widgets/controls/qzorlineedit.h"

#include "modaldriver.h"
#include "widgettestutil.h"

#include <QtTest>

// Checks the item editor from both sides: what its line edit shows and what text() hands back. A
// text goes in through setText(), and the line edit, its read-only flag and its icon are compared
// with it. The last test goes through onClicked() and swaps the text inside the modal dialog, so
// its handler has to be set up before the click.
class tst_QZORCodeItemEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void multiLineTextsAreShortened_data();
    void multiLineTextsAreShortened();
    void onlyTheFirstSetTextCounts();
    void editingDownToOneLineMakesTheLineEditable();
};

void tst_QZORCodeItemEditor::multiLineTextsAreShortened_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("one line") << "a b"
                              << "a b" << false;
    QTest::newRow("two lines") << "first\nsecond"
                               << "first ... (MultiLine)" << true;
    QTest::newRow("form feed") << "page\fnext"
                               << "page ... (MultiLine)" << true;
    // The break is the first character, so nothing stands before the marker and the shown text
    // begins with its blank.
    QTest::newRow("carriage return") << "\rrest"
                                     << " ... (MultiLine)" << true;
}

void tst_QZORCodeItemEditor::multiLineTextsAreShortened()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(bool, readOnly);
    QZORCodeItemEditor editor;
    editor.setText(text);
    QCOMPARE(editor.lineEdit()->text(), shown);
    QCOMPARE(editor.lineEdit()->isReadOnly(), readOnly);
    QCOMPARE(editor.lineEdit()->hasIcon(), readOnly);
    // The shortening is for display: text() still gives the full value, line breaks included.
    QCOMPARE(editor.text(), text);
}

void tst_QZORCodeItemEditor::onlyTheFirstSetTextCounts()
{
    QZORCodeItemEditor editor;
    editor.setText(QStringLiteral("kept"));
    editor.setText(QStringLiteral("ignored"));
    QCOMPARE(editor.text(), QStringLiteral("kept"));
}

void tst_QZORCodeItemEditor::editingDownToOneLineMakesTheLineEditable()
{
    QZORCodeItemEditor editor;
    editor.setText(QStringLiteral("one\ntwo"));
    QString given;
    // The handler runs while onClicked() is still blocked in the dialog, so given is filled by the
    // time that call returns.
    ModalDriver driver({[&given](QDialog *d) {
        auto *code = static_cast<QZORCodeDialog *>(d);
        given = code->editor()->text();
        QCOMPARE(code->windowTitle(), QStringLiteral("Edit Value"));
        code->editor()->editor()->setText(QStringLiteral("single"));
        code->accept();
    }});
    editor.onClicked();
    // The dialog was given both lines, not the shortened text of the line edit.
    QCOMPARE(given, QStringLiteral("one\ntwo"));
    QCOMPARE(editor.text(), QStringLiteral("single"));
    QVERIFY(!editor.lineEdit()->isReadOnly());
    QVERIFY(!editor.lineEdit()->hasIcon());
}

QZOR_TEST_MAIN_PRIVATE_FOLDERS(tst_QZORCodeItemEditor)
#include "tst_qzorcodeitemeditor.moc"
