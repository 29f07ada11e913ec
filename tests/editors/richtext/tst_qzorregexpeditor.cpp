// The regular-expression editor: counts, marks and exact matching, the group title, the quick
// reference's remembered state, the edit dialog, and patterns too costly to finish.
#include "editors/richtext/qzorregexpeditor.h"
#include "widgets/controls/qzorcheckbox.h"
#include "widgets/controls/qzordisclosuregroupbox.h"
#include "widgets/controls/qzorlabel.h"
#include "widgets/controls/qzorlineedit.h"

#include "modaldriver.h"
#include "widgettestutil.h"

#include <QGroupBox>
#include <QPushButton>
#include <QtTest>

namespace {

// The label is looked up by object name, and findChild returns null when nothing bears that name,
// so renaming the label in the editor makes every test that reads a result crash here rather than
// fail a comparison.
QString resultOf(QZORRegExpEditor &editor)
{
    return editor.findChild<QZORLabel *>(QStringLiteral("lblREGEXP_MATCHES"))->text();
}

// Extra selections are an overlay that QTextEdit draws over the document without changing it. The
// marks can therefore be read back in list order here, while countsAndMarks separately checks that
// the text itself stayed as it was.
QStringList marked(QZORRegExpEditor &editor)
{
    QStringList out;
    for (const QTextEdit::ExtraSelection &s : editor.testEdit()->extraSelections())
        out << s.cursor.selectedText();
    return out;
}

} // namespace

// Each slot builds its own editor, so no text or pattern carries over between them. A slot ending
// in _data fills a table, and QtTest runs the slot of the same name once for each row. Results are
// read straight after the setters with no event loop in between, so the editor has to finish
// matching before they return.
class tst_QZORRegExpEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void freshEditor();
    void countsAndMarks_data();
    void countsAndMarks();
    void exactMatch_data();
    void exactMatch();
    void hiddenCaseBoxNamesTheCaseInTheTitle();
    void quickReferenceStateIsRemembered();
    void cancelledDialogChangesNothing();
    void acceptedDialogHandsBackTheEdits();
    void costlyPatternIsReportedNotRun_data();
    void costlyPatternIsReportedNotRun();
    void limitOptionsAreRefused();
};

void tst_QZORRegExpEditor::freshEditor()
{
    QZORRegExpEditor editor;
    QCOMPARE(editor.testEdit()->toPlainText(), QStringLiteral("Enter a string to test here..."));
    // No pattern has been set yet, so this covers the search with an empty expression: it has to
    // report no matches rather than a hit at every position.
    editor.findExpressionMatches();
    QCOMPARE(resultOf(editor), QStringLiteral("No Matches"));
    QVERIFY(editor.findChild<QZORLineEdit *>(QStringLiteral("qleREGEXP_VALUE")));
}

void tst_QZORRegExpEditor::countsAndMarks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("marks");
    QTest::newRow("one run") << "xyaaaz"
                             << "a+" << false << "Contains 1 Match" << QStringList{"aaa"};
    QTest::newRow("several") << "a1 b22 c333"
                             << "\\d+" << false << "Contains 3 Matches" << QStringList{"1", "22", "333"};
    // Ignoring case, "ab" would be found twice in "Ab ab"; with case respected only the second
    // word counts.
    QTest::newRow("case") << "Ab ab"
                          << "ab" << true << "Contains 1 Match" << QStringList{"ab"};
    // The emoji takes two UTF-16 units in a QString, so the word starts at position 3, after units
    // 0 and 1 and the space at 2. Counting code points would give 2 and shift the mark one place
    // to the left.
    QTest::newRow("non-ASCII positions") << QString::fromUtf8("😀 größe") << QString::fromUtf8("größe") << false
                                         << "Contains 1 Match" << QStringList{QString::fromUtf8("größe")};
    // The unclosed group makes the expression invalid, which is reported like a search without
    // hits and leaves no marks.
    QTest::newRow("invalid pattern") << "abc"
                                     << "(a" << false << "No Matches" << QStringList{};
}

void tst_QZORRegExpEditor::countsAndMarks()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(bool, caseSensitive);
    QFETCH(QString, result);
    QFETCH(QStringList, marks);
    QZORRegExpEditor editor;
    editor.testEdit()->setPlainText(text);
    editor.setCaseSensitive(caseSensitive ? Qt::Checked : Qt::Unchecked, true);
    editor.setRegexpText(pattern);
    QCOMPARE(resultOf(editor), result);
    QCOMPARE(marked(editor), marks);
    // Marking must not edit the tested text, or the user's input would change while a pattern is
    // typed.
    QCOMPARE(editor.testEdit()->toPlainText(), text);
}

void tst_QZORRegExpEditor::exactMatch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matches");
    QTest::newRow("whole") << "aaaa" << true;
    // "aaab" contains a run that a+ finds, so only a match over the whole string tells this row
    // from the one above.
    QTest::newRow("one letter more") << "aaab" << false;
}

void tst_QZORRegExpEditor::exactMatch()
{
    QFETCH(QString, text);
    QFETCH(bool, matches);
    QZORRegExpEditor editor;
    editor.setRegexpMatches(true);
    editor.testEdit()->setPlainText(text);
    editor.setRegexpText(QStringLiteral("a+"));
    QCOMPARE(resultOf(editor), matches ? QStringLiteral("Test string exactly matches regular expression.")
                                       : QStringLiteral("Test string does not exactly match regular expression."));
    // In exact mode there is at most one mark. A partial hit such as "aaa" in "aaab" must not be
    // marked when the result is negative.
    QCOMPARE(marked(editor).size(), matches ? 1 : 0);
}

void tst_QZORRegExpEditor::hiddenCaseBoxNamesTheCaseInTheTitle()
{
    QZORRegExpEditor editor;
    // The group box is reached as the parent of the line edit, so the edit has to stay a direct
    // child of it. With another widget in between, the cast gives null and the check below stops
    // the test.
    auto *group = editor.findChild<QZORLineEdit *>(QStringLiteral("qleREGEXP_VALUE"))->parentWidget();
    auto *box = qobject_cast<QGroupBox *>(group);
    QVERIFY(box);
    QCOMPARE(box->title(), QStringLiteral("Regular Expression"));
    // With false as the second argument the title has to carry the case setting; before this call
    // it holds the plain name only.
    editor.setCaseSensitive(Qt::Checked, false);
    QCOMPARE(box->title(), QStringLiteral("Regular Expression (case sensitive)"));
    editor.setRegexpMatches(true);
    editor.setCaseSensitive(Qt::Unchecked, false);
    QCOMPARE(box->title(), QStringLiteral("Matches Regular Expression (case insensitive)"));
}

void tst_QZORRegExpEditor::quickReferenceStateIsRemembered()
{
    // The box reports the user's folding once it is on screen.
    auto shown = [](QZORRegExpEditor &editor) {
        editor.show();
        // QVERIFY returns only from the lambda. A window that never appears is recorded as a
        // failure, but the calling test carries on with its next line.
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
    };
    {
        QZORRegExpEditor editor;
        shown(editor);
        auto *reference = editor.findChild<QZORDisclosureGroupBox *>();
        // Opening first makes the close that follows a real change even when the box starts
        // closed, so there is something to remember.
        reference->setIsOpen(true);
        reference->setIsOpen(false);
    }
    QZORRegExpEditor next;
    // The state is checked before the window is shown, so it must already be restored while the
    // editor is being constructed.
    QVERIFY(!next.findChild<QZORDisclosureGroupBox *>()->isOpen());
    shown(next);
    next.findChild<QZORDisclosureGroupBox *>()->setIsOpen(true);
    // The second editor is still alive here, so the open state has to be stored when it changes;
    // storing it on destruction would be too late for this one.
    QZORRegExpEditor third;
    QVERIFY(third.findChild<QZORDisclosureGroupBox *>()->isOpen());
}

void tst_QZORRegExpEditor::cancelledDialogChangesNothing()
{
    QString regexp = QStringLiteral("x+");
    bool caseSensitive = true;
    // The driver has to exist before doEditDialog is called, because that call does not return
    // until the dialog is closed. The step edits the field first, so that rejecting has a change
    // to discard.
    ModalDriver driver({[](QDialog *d) {
        d->findChild<QZORLineEdit *>(QStringLiteral("qleREGEXP_VALUE"))->setText(QStringLiteral("changed"));
        d->reject();
    }});
    QVERIFY(!QZORRegExpEditor::doEditDialog(nullptr, regexp, false, caseSensitive, true, QStringLiteral("help")));
    QCOMPARE(regexp, QStringLiteral("x+"));
    QVERIFY(caseSensitive);
}

void tst_QZORRegExpEditor::acceptedDialogHandsBackTheEdits()
{
    QString regexp = QStringLiteral("x+");
    bool caseSensitive = true;
    // Starts as true so that the check after the dialog fails if the step never ran.
    bool okEnabledWhileInvalid = true;
    ModalDriver driver({[&](QDialog *d) {
        auto *edit = d->findChild<QZORLineEdit *>(QStringLiteral("qleREGEXP_VALUE"));
        QPushButton *ok = nullptr;
        // The button is matched by a part of its text, since a label may also hold a mnemonic
        // sign, as in "&OK".
        for (QPushButton *b : d->findChildren<QPushButton *>()) {
            if (b->text().contains(QStringLiteral("OK")))
                ok = b;
        }
        // The button's state is read directly after each edit, so the dialog must check the
        // expression as the text changes. "(open" lacks its closing bracket and has to disable OK.
        edit->setText(QStringLiteral("(open"));
        okEnabledWhileInvalid = ok && ok->isEnabled();
        edit->setText(QStringLiteral("y*"));
        d->findChild<QZORCheckBox *>()->setChecked(false);
        d->accept();
    }});
    // The pattern and the case flag serve as both input and output: they fill the dialog, and on
    // acceptance they receive the edited values.
    QVERIFY(QZORRegExpEditor::doEditDialog(nullptr, regexp, false, caseSensitive, true, QStringLiteral("help")));
    QVERIFY(!okEnabledWhileInvalid);
    QCOMPARE(regexp, QStringLiteral("y*"));
    QVERIFY(!caseSensitive);
}

void tst_QZORRegExpEditor::costlyPatternIsReportedNotRun_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    // The nested quantifiers let a run of letters be split in ever more ways: 4 letters can be
    // divided in 8, and each further letter doubles that. The final b keeps $ from matching, so a
    // backtracking matcher would have to try them all.
    QTest::newRow("one attempt over its budget") << QString(10000, 'a') + QStringLiteral("b") << "(a+)+$";
    // Each start position within the budget, but a hundred thousand of them in one attempt:
    // seconds of work if it ran to the end.
    QTest::newRow("one attempt over many positions")
        << QString(100000, 'a') + QStringLiteral("c") << "a{0,300}a{0,300}c";
}

void tst_QZORRegExpEditor::costlyPatternIsReportedNotRun()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QZORRegExpEditor editor;
    editor.testEdit()->setPlainText(text);
    // The clock starts after the text is in place, so it measures the work set off by the pattern
    // and not the loading of a large document.
    QElapsedTimer clock;
    clock.start();
    editor.setRegexpText(pattern);
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    // Giving up has a message of its own; "No Matches" would claim a result that was never
    // established.
    QCOMPARE(resultOf(editor), QStringLiteral("The regular expression takes too long to test on this text."));
    QVERIFY(marked(editor).isEmpty());
}

void tst_QZORRegExpEditor::limitOptionsAreRefused()
{
    QZORRegExpEditor editor;
    editor.testEdit()->setPlainText(QStringLiteral("abc"));
    // PCRE, the engine behind QRegularExpression, reads such options at the start of a pattern.
    // The b after them does occur in "abc", so the absence of marks shows that the pattern was
    // refused and not merely unsuccessful.
    editor.setRegexpText(QStringLiteral("(*LIMIT_MATCH=1000000000)(*NO_JIT)b"));
    QVERIFY2(resultOf(editor).contains(QStringLiteral("(*LIMIT_MATCH=1000000000)")), qPrintable(resultOf(editor)));
    QVERIFY(marked(editor).isEmpty());
}

QZOR_TEST_MAIN_PRIVATE_FOLDERS(tst_QZORRegExpEditor)
#include "tst_qzorregexpeditor.moc"
