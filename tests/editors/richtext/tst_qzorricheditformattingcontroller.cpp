// The formatting controller: Markdown markers put around and taken off the selection, line
// prefixes added and removed, the link template, rich-mode lists and links, and the states
// without a target.
#include "editors/richtext/qzorhrefdialog.h"
#include "editors/richtext/qzorricheditformattingcontroller_p.h"

#include "modaldriver.h"
#include "widgettestutil.h"

#include <QAction>
#include <QTextEdit>
#include <QTextList>
#include <QtTest>

using Kind = QZORRichEditFormattingController::Kind;

namespace {

// The anchor is set first and the position moved after it, so the cursor ends at the upper bound.
// Positions lie between characters: 4 to 8 selects "word" in "say word now".
void select(QTextEdit &edit, int from, int to)
{
    QTextCursor c = edit.textCursor();
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    edit.setTextCursor(c);
}

} // namespace

// The second constructor argument chooses the mode: with true the actions write Markdown
// characters into the plain text, with false they apply real lists and links to the document. The
// edit passed first is not yet the target, so a test that triggers an action has to call setTarget
// before it.
class tst_QZORRichEditFormattingController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void withoutATargetTheBarIsOff();
    void boldWrapsAndUnwraps();
    void headingHasNoSpace();
    void numberedLinesAndBack();
    void prefixesAreRemovedOnlyWhereTheyAre();
    void emptyLinkTemplate();
    void linkAroundASelection();
    void richBulletsInsideANumberedListRemoveIt();
    void richLinkFromAnAddressSelection();
};

void tst_QZORRichEditFormattingController::withoutATargetTheBarIsOff()
{
    QTextEdit edit;
    QZORRichEditFormattingController controller(&edit, true);
    for (int kind : {Kind::Bold, Kind::Italic, Kind::InsertLink, Kind::BulletList, Kind::NumberList, Kind::InlineCode,
                     Kind::MultilineCode})
        QVERIFY(!controller.action(kind)->isEnabled());
    // Unlike the actions above, the headings remain enabled without a target, so triggering one in
    // that state is possible.
    for (int kind : {Kind::Heading1, Kind::Heading2, Kind::Heading3})
        QVERIFY(controller.action(kind)->isEnabled());
    // An unknown kind gives null instead of creating an entry, so callers must check kinds that
    // are not fixed.
    QVERIFY(!controller.action(99));
    controller.setTarget(&edit);
    QVERIFY(controller.action(Kind::Bold)->isEnabled());
}

void tst_QZORRichEditFormattingController::boldWrapsAndUnwraps()
{
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("say word now"));
    QZORRichEditFormattingController controller(&edit, true);
    controller.setTarget(&edit);
    select(edit, 4, 8);
    controller.action(Kind::Bold)->trigger();
    QCOMPARE(edit.toPlainText(), QStringLiteral("say **word** now"));
    // The selection stays on the word alone, now from 6 to 10, with the markers outside it. The
    // second trigger therefore has to look at the characters around the selection to find and
    // remove them.
    QCOMPARE(edit.textCursor().selectedText(), QStringLiteral("word"));
    QVERIFY(controller.action(Kind::Bold)->isChecked());
    controller.action(Kind::Bold)->trigger();
    QCOMPARE(edit.toPlainText(), QStringLiteral("say word now"));
    QCOMPARE(edit.textCursor().selectedText(), QStringLiteral("word"));
}

void tst_QZORRichEditFormattingController::headingHasNoSpace()
{
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("Title"));
    QZORRichEditFormattingController controller(&edit, true);
    controller.setTarget(&edit);
    select(edit, 0, 5);
    controller.action(Kind::Heading1)->trigger();
    // The marker is placed directly before the text, without a space.
    QCOMPARE(edit.toPlainText(), QStringLiteral("#Title"));
}

void tst_QZORRichEditFormattingController::numberedLinesAndBack()
{
    QTextEdit edit;
    QStringList lines;
    // Twelve lines bring the numbers to two digits, so removal has to take off "1. " with three
    // characters and "12. " with four.
    for (int i = 0; i < 12; ++i)
        lines << QStringLiteral("line%1").arg(i);
    edit.setPlainText(lines.join(QLatin1Char('\n')));
    QZORRichEditFormattingController controller(&edit, true);
    controller.setTarget(&edit);
    edit.selectAll();
    controller.action(Kind::NumberList)->trigger();
    const QStringList numbered = edit.toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(numbered.first(), QStringLiteral("1. line0"));
    QCOMPARE(numbered.last(), QStringLiteral("12. line11"));
    // The text is not selected again, so the selection must still reach all lines after the
    // prefixes were inserted, or some numbers would remain.
    controller.action(Kind::NumberList)->trigger();
    QCOMPARE(edit.toPlainText(), lines.join(QLatin1Char('\n')));
}

void tst_QZORRichEditFormattingController::prefixesAreRemovedOnlyWhereTheyAre()
{
    QTextEdit edit;
    // The middle line has no prefix. The action works as a removal here, so that line must stay
    // untouched: it neither gains a prefix nor loses its own characters.
    edit.setPlainText(QStringLiteral("- one\ntwo\n- three"));
    QZORRichEditFormattingController controller(&edit, true);
    controller.setTarget(&edit);
    edit.selectAll();
    controller.action(Kind::BulletList)->trigger();
    QCOMPARE(edit.toPlainText(), QStringLiteral("one\ntwo\nthree"));
}

void tst_QZORRichEditFormattingController::emptyLinkTemplate()
{
    QTextEdit edit;
    QZORRichEditFormattingController controller(&edit, true);
    controller.setTarget(&edit);
    controller.action(Kind::InsertLink)->trigger();
    QCOMPARE(edit.toPlainText(), QStringLiteral("[](url)"));
    // Position 1 lies between the square brackets, so the user can type the link's text at once.
    QCOMPARE(edit.textCursor().position(), 1);
}

void tst_QZORRichEditFormattingController::linkAroundASelection()
{
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("docs"));
    QZORRichEditFormattingController controller(&edit, true);
    controller.setTarget(&edit);
    edit.selectAll();
    controller.action(Kind::InsertLink)->trigger();
    QCOMPARE(edit.toPlainText(), QStringLiteral("[docs](url)"));
    // The placeholder is left selected, so that typing the address replaces it.
    QCOMPARE(edit.textCursor().selectedText(), QStringLiteral("url"));
    // With the whole template selected, the same action takes the link apart and keeps only its
    // text, which makes it a toggle like bold.
    edit.selectAll();
    controller.action(Kind::InsertLink)->trigger();
    QCOMPARE(edit.toPlainText(), QStringLiteral("docs"));
}

void tst_QZORRichEditFormattingController::richBulletsInsideANumberedListRemoveIt()
{
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("item"));
    QZORRichEditFormattingController controller(&edit, false);
    controller.setTarget(&edit);
    controller.action(Kind::NumberList)->trigger();
    QVERIFY(edit.textCursor().currentList());
    QCOMPARE(edit.textCursor().currentList()->format().style(), QTextListFormat::ListDecimal);
    // Inside a numbered list the bullet action also shows as checked, which is why triggering it
    // removes the list instead of turning it into bullets.
    QVERIFY(controller.action(Kind::BulletList)->isChecked());
    controller.action(Kind::BulletList)->trigger();
    QVERIFY(!edit.textCursor().currentList());
}

void tst_QZORRichEditFormattingController::richLinkFromAnAddressSelection()
{
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("https://example.org"));
    QZORRichEditFormattingController controller(&edit, false);
    controller.setTarget(&edit);
    edit.selectAll();
    // The proposals are copied out while the dialog is open, because the dialog may no longer
    // exist when they are compared.
    QString proposedUrl, proposedText;
    ModalDriver driver({[&](QDialog *d) {
        // The cast is not checked at run time, so it relies on the link action opening a
        // QZORHRefDialog and nothing else.
        auto *dialog = static_cast<QZORHRefDialog *>(d);
        proposedUrl = dialog->href();
        proposedText = dialog->displayString();
        dialog->accept();
    }});
    controller.action(Kind::InsertLink)->trigger();
    QCOMPARE(proposedUrl, QStringLiteral("https://example.org"));
    QCOMPARE(proposedText, QStringLiteral("https://example.org"));
    // A space is added after the link, which gives the cursor a place outside it.
    QCOMPARE(edit.toPlainText(), QStringLiteral("https://example.org "));
    QTextCursor c(edit.document());
    // charFormat describes the character before the cursor, so position 3 tests the third letter
    // of the link.
    c.setPosition(3);
    QVERIFY(c.charFormat().isAnchor());
    QCOMPARE(c.charFormat().anchorHref(), QStringLiteral("https://example.org"));
    // At the end the character before the cursor is the added space. It must not be part of the
    // link, or text typed next would extend the link.
    c.movePosition(QTextCursor::End);
    QVERIFY(!c.charFormat().isAnchor());
}

QZOR_TEST_MAIN_PRIVATE_FOLDERS(tst_QZORRichEditFormattingController)
#include "tst_qzorricheditformattingcontroller.moc"
