/*
 * Turns formatting actions into edits of a target text editor. In rich mode the slots change
 * character formats and lists; in Markdown mode they add or remove literal markers described by
 * the syntax_ table. A toggle first asks isMarked whether the markers are there, which also widens
 * the selection to take them in, and then removes or adds them. Cursor moves in the target lead to
 * refreshState, which recomputes the check marks. The actions belong to the editor given at
 * construction, while the edits go to whatever setTarget chose last.
 */
#include "editors/richtext/qzorricheditformattingcontroller_p.h"

#include "core/qzoriconcache.h"
#include "editors/richtext/qzorhrefdialog.h"
#include "editors/richtext/qzorricheditcontroller.h"
#include "widgets/dialogs/qzorcolordialog.h"

#include <QAction>
#include <QApplication>
#include <QFontDialog>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>

namespace {

// QTextCursor::selectedText separates paragraphs with U+2029 instead of a newline, and insertText
// turns it back into a paragraph break.
const QChar kParagraph(0x2029);

} // namespace

// The editor must not be null, since every action is attached to it. The link pattern captures the
// text between the brackets: "[Qt](url)" gives "Qt".
QZORRichEditFormattingController::QZORRichEditFormattingController(QWidget *editor, bool markdown, QObject *parent)
    : QObject(parent)
    , markdown_(markdown)
    , link_(QStringLiteral("^\\[(.*)\\]\\(.*\\)$"))
{
    // Each kind gets its action in both modes, because refreshState and action() index actions_ by
    // kind.
    makeAction(editor, Bold, QStringLiteral(":/images/bold.png"), tr("Bold"), QKeySequence::Bold, true,
               &QZORRichEditFormattingController::doBold);
    makeAction(editor, Italic, QStringLiteral(":/images/italic.png"), tr("Italic"), QKeySequence::Italic, true,
               &QZORRichEditFormattingController::doItalic);
    makeAction(editor, Underline, QStringLiteral(":/images/underline.png"), tr("Underline"), QKeySequence::Underline,
               true, &QZORRichEditFormattingController::doUnderline);
    // In Markdown mode this action is an entry in the bar's list menu and goes without an icon.
    makeAction(editor, BulletList, markdown ? QString() : QStringLiteral(":/images/bullet.png"), tr("Bullet list"),
               QKeySequence(tr("Ctrl+Shift+B")), true, &QZORRichEditFormattingController::doBullets);
    makeAction(editor, NumberList, QString(), tr("Number list"), QKeySequence(tr("Ctrl+Shift+N")), true,
               &QZORRichEditFormattingController::doNumbers);
    makeAction(editor, SelectFont, QStringLiteral(":/images/choose_font.png"), tr("Select Font..."),
               QKeySequence(tr("Ctrl+Shift+F")), false, &QZORRichEditFormattingController::doFontSelect);
    makeAction(editor, Heading1, QString(), tr("Heading 1"), QKeySequence(tr("Ctrl+Alt+1")), true,
               &QZORRichEditFormattingController::doHeader1);
    makeAction(editor, Heading2, QString(), tr("Heading 2"), QKeySequence(tr("Ctrl+Alt+2")), true,
               &QZORRichEditFormattingController::doHeader2);
    makeAction(editor, Heading3, QString(), tr("Heading 3"), QKeySequence(tr("Ctrl+Alt+3")), true,
               &QZORRichEditFormattingController::doHeader3);
    makeAction(editor, SelectColor, QStringLiteral(":/images/font_color_picker.png"), tr("Select Color..."),
               QKeySequence(tr("Ctrl+Shift+C")), false, &QZORRichEditFormattingController::doColor);
    makeAction(editor, InsertLink, QStringLiteral(":/images/insert_hyperlink.png"), tr("Insert Link..."),
               QKeySequence(tr("Ctrl+K")), false, &QZORRichEditFormattingController::doInsertLink);
    makeAction(editor, InlineCode, QString(), tr("Inline Code Block"), QKeySequence(tr("Ctrl+Shift+I")), true,
               &QZORRichEditFormattingController::inlineCodeBlock);
    makeAction(editor, MultilineCode, QString(), tr("Multi-line Code Block"), QKeySequence(tr("Ctrl+Shift+M")), true,
               &QZORRichEditFormattingController::multilineCodeBlock);

    // Prefix, suffix and kind. An empty suffix means the marker stands in front only. The link
    // entry holds a pattern instead of literal text, so code that uses prefix or its length has to
    // treat InsertLink separately.
    syntax_ = {
        {QStringLiteral("**"), QStringLiteral("**"), Bold}, {QStringLiteral("_"), QStringLiteral("_"), Italic},
        {QStringLiteral("#"), QString(), Heading1},         {QStringLiteral("##"), QString(), Heading2},
        {QStringLiteral("###"), QString(), Heading3},       {QStringLiteral("`"), QStringLiteral("`"), InlineCode},
        {QStringLiteral("- "), QString(), BulletList},      {QStringLiteral("1. "), QString(), NumberList},
        {link_.pattern(), QString(), InsertLink},           {QStringLiteral("    "), QString(), MultilineCode}};
    refreshState();
}

QAction *QZORRichEditFormattingController::makeAction(QWidget *editor, int kind, const QString &icon,
                                                      const QString &text, const QKeySequence &key, bool checkable,
                                                      void (QZORRichEditFormattingController::*slot)())
{
    auto *action = new QAction(icon.isEmpty() ? QIcon() : QZORThemedIcon(icon), text, editor);
    // Attaching the action makes its shortcut work in this editor. With WidgetShortcut it fires
    // only while the editor itself has focus, so several editors in one window can use the same
    // keys without ambiguity.
    editor->addAction(action);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetShortcut);
    action->setStatusTip(text);
    action->setToolTip(QStringLiteral("%1 (%2)").arg(text, key.toString(QKeySequence::NativeText)));
    action->setCheckable(checkable);
    // Uses triggered, not toggled: setChecked in refreshState emits toggled but not triggered, so
    // updating a check mark never edits the text.
    connect(action, &QAction::triggered, this, slot);
    actions_[kind] = action;
    return action;
}

QAction *QZORRichEditFormattingController::action(int kind) const
{
    // A kind outside 0 to KindCount - 1 gives null instead of reading past the array.
    return kind >= 0 && kind < KindCount ? actions_[kind] : nullptr;
}

// Returns a reference into syntax_. A kind without an entry, such as Underline, gets the first
// one, Bold, so callers should pass only kinds listed in the table.
const QZORRichEditFormattingController::Syntax &QZORRichEditFormattingController::syntaxOf(int kind) const
{
    for (const Syntax &s : syntax_) {
        if (s.kind == kind)
            return s;
    }
    return syntax_.first();
}

void QZORRichEditFormattingController::followCursor(bool follow)
{
    if (!target_)
        return;
    // UniqueConnection keeps a repeated call from making refreshState run twice for each cursor
    // move.
    if (follow)
        connect(target_, &QTextEdit::cursorPositionChanged, this, &QZORRichEditFormattingController::refreshState,
                Qt::UniqueConnection);
    else
        disconnect(target_, &QTextEdit::cursorPositionChanged, this, &QZORRichEditFormattingController::refreshState);
}

// Accepts a text editor or an outside controller; null or any other object leaves no target, and
// refreshState then disables the bar's actions. The old connections go first, so an editor no
// longer targeted cannot change the check marks.
void QZORRichEditFormattingController::setTarget(QObject *editorOrController)
{
    if (target_)
        disconnect(target_, nullptr, this, nullptr);
    if (targetController_)
        disconnect(targetController_, nullptr, this, nullptr);
    targetController_ = qobject_cast<QZORRichEditController *>(editorOrController);
    if (targetController_) {
        // May be null; followCursor and refreshState both cope with that.
        target_ = targetController_->editor();
        connect(targetController_, &QZORRichEditController::editModeChanged, this,
                &QZORRichEditFormattingController::refreshState);
    } else {
        target_ = qobject_cast<QTextEdit *>(editorOrController);
    }
    followCursor(true);
    refreshState();
}

// Brings check marks and enabled state in line with the text at the cursor. In rich mode they come
// from the current format, in Markdown mode from testing each syntax_ entry against the selection.
void QZORRichEditFormattingController::refreshState()
{
    const QList<int> markdownBar{Bold, Italic, BulletList, NumberList, InsertLink, InlineCode, MultilineCode};
    const QList<int> richBar{Bold, Italic, Underline, BulletList, SelectColor, SelectFont, InsertLink};
    const QList<int> &shown = markdown_ ? markdownBar : richBar;
    if (!target_) {
        for (int kind : shown)
            actions_[kind]->setEnabled(false);
        return;
    }
    if (!markdown_) {
        actions_[Bold]->setChecked(target_->fontWeight() == QFont::Bold);
        actions_[Italic]->setChecked(target_->fontItalic());
        actions_[Underline]->setChecked(target_->fontUnderline());
        // A list of any style counts here, a numbered one too.
        actions_[BulletList]->setChecked(target_->textCursor().currentList() != nullptr);
    } else {
        // Cursor signals are cut off during the tests so that they cannot re-enter this method.
        // Passing false to isMarked leaves the user's selection as it is.
        followCursor(false);
        for (const Syntax &s : syntax_)
            actions_[s.kind]->setChecked(isMarked(s, false));
        followCursor(true);
    }
    for (int kind : shown)
        actions_[kind]->setEnabled(true);
}

// Looks for the markers inside the selection first, then directly around it. With selectMarkers
// set, markers found outside are added to the editor's selection, which unwrap and
// removeLinePrefixes depend on. A link is recognised only when the selection covers it completely.
bool QZORRichEditFormattingController::isMarked(const Syntax &syntax, bool selectMarkers)
{
    QTextCursor cursor = target_->textCursor();
    const QString selected = cursor.selectedText();
    if (syntax.kind == InsertLink)
        return link_.match(selected).hasMatch();
    const int p = syntax.prefix.size();
    const int x = syntax.suffix.size();
    // The length test stops prefix and suffix from sharing characters: "**" both starts and ends
    // with "**", but is shorter than the 4 characters a bold pair needs.
    if (selected.startsWith(syntax.prefix) && selected.endsWith(syntax.suffix) && selected.size() >= p + x)
        return true;
    // The text around the selection: the markers may lie just outside it.
    const int from = cursor.selectionStart() - p;
    const int to = cursor.selectionEnd() + x;
    // characterCount includes the final paragraph separator, so the last valid position is one
    // less. Without a selection only a toggle looks around the cursor: between the halves of
    // "****" it finds the empty pair, and a second press of Bold removes it.
    if (from < 0 || to > target_->document()->characterCount() - 1 || (!selectMarkers && !cursor.hasSelection()))
        return false;
    // With "bold" selected in "**bold**", the range 2 to 6 grows to 0 to 8 and the text there
    // matches. A separate cursor is used so that the editor's own stays put unless the markers are
    // to be selected.
    QTextCursor around(target_->document());
    around.setPosition(from);
    around.setPosition(to, QTextCursor::KeepAnchor);
    const QString text = around.selectedText();
    if (text.size() < p + x || !text.startsWith(syntax.prefix) || !text.endsWith(syntax.suffix))
        return false;
    if (selectMarkers)
        target_->setTextCursor(around);
    return true;
}

// Puts the markers around the selection and keeps the inner text selected, so that the next toggle
// finds them just outside it. With nothing selected the cursor ends up between the markers, ready
// for typing.
void QZORRichEditFormattingController::wrap(const Syntax &syntax)
{
    QTextCursor cursor = target_->textCursor();
    const QString selected = cursor.selectedText();
    if (syntax.kind == InsertLink) {
        const QString url = tr("url");
        cursor.insertText(QStringLiteral("[%1](%2)").arg(selected, url));
        // Without a selection "[](url)" is inserted and the cursor goes back 6 places, to between
        // the brackets. Otherwise the placeholder is selected, to be typed over. Both use
        // url.size(), because the translated word may differ in length.
        if (selected.isEmpty()) {
            cursor.movePosition(QTextCursor::Left, QTextCursor::MoveAnchor, url.size() + 3);
        } else {
            cursor.movePosition(QTextCursor::Left);
            cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, url.size());
        }
        target_->setTextCursor(cursor);
        return;
    }
    // Read before insertText, which replaces the selection and moves the cursor.
    const int start = cursor.selectionStart();
    cursor.insertText(syntax.prefix + selected + syntax.suffix);
    cursor.setPosition(start + syntax.prefix.size());
    if (!selected.isEmpty())
        cursor.setPosition(start + syntax.prefix.size() + selected.size(), QTextCursor::KeepAnchor);
    target_->setTextCursor(cursor);
}

// Expects the selection to include the markers, as isMarked with selectMarkers leaves it. From
// "**bold**" it keeps mid(2, 8 - 2 - 2), which is "bold"; a link keeps its text and loses its
// address.
void QZORRichEditFormattingController::unwrap(const Syntax &syntax)
{
    QTextCursor cursor = target_->textCursor();
    const QString selected = cursor.selectedText();
    const QString inner =
        syntax.kind == InsertLink
            ? link_.match(selected).captured(1)
            : selected.mid(syntax.prefix.size(), selected.size() - syntax.prefix.size() - syntax.suffix.size());
    const int start = cursor.selectionStart();
    cursor.insertText(inner);
    cursor.setPosition(start);
    cursor.setPosition(start + inner.size(), QTextCursor::KeepAnchor);
    target_->setTextCursor(cursor);
}

// Prefixes each paragraph of the selection; numbers count from 1, so "a" and "b" become "1. a" and
// "2. b". The first prefix goes where the selection starts, the others at the start of their
// paragraphs.
void QZORRichEditFormattingController::addLinePrefixes(const Syntax &syntax)
{
    QTextCursor cursor = target_->textCursor();
    const QString selected = cursor.selectedText();
    // An empty selection still splits into one empty line, so a single prefix is inserted at the
    // cursor.
    QStringList lines = selected.split(kParagraph);
    for (int i = 0; i < lines.size(); ++i)
        lines[i].prepend(syntax.kind == NumberList ? QStringLiteral("%1. ").arg(i + 1) : syntax.prefix);
    const int start = cursor.selectionStart();
    const QString joined = lines.join(kParagraph);
    cursor.insertText(joined);
    // The new text stays selected with its prefixes, which lets the next toggle recognise them.
    // With no selection the cursor simply stays after the prefix.
    if (!selected.isEmpty()) {
        cursor.setPosition(start);
        cursor.setPosition(start + joined.size(), QTextCursor::KeepAnchor);
    }
    target_->setTextCursor(cursor);
}

// isMarked checks only where the selection starts, so each line is tested again here. For numbered
// lists any number matches, since later lines carry "2. ", "3. " and so on.
void QZORRichEditFormattingController::removeLinePrefixes(const Syntax &syntax)
{
    QTextCursor cursor = target_->textCursor();
    QStringList lines = cursor.selectedText().split(kParagraph);
    // Only a prefix that is there goes: a line without one keeps all of its characters.
    static const QRegularExpression number(QStringLiteral("^\\d+\\. "));
    for (QString &line : lines) {
        if (syntax.kind == NumberList) {
            const QRegularExpressionMatch m = number.match(line);
            if (m.hasMatch())
                line.remove(0, m.capturedLength());
        } else if (line.startsWith(syntax.prefix)) {
            line.remove(0, syntax.prefix.size());
        }
    }
    const int start = cursor.selectionStart();
    const QString joined = lines.join(kParagraph);
    cursor.insertText(joined);
    cursor.setPosition(start);
    cursor.setPosition(start + joined.size(), QTextCursor::KeepAnchor);
    target_->setTextCursor(cursor);
}

void QZORRichEditFormattingController::toggleMarkers(int kind)
{
    if (!target_)
        return;
    // Gives the keyboard back to the text after a click on the bar.
    target_->setFocus();
    const Syntax &syntax = syntaxOf(kind);
    // The test must come first: it may widen the selection that unwrap then reads.
    if (isMarked(syntax, true))
        unwrap(syntax);
    else
        wrap(syntax);
}

void QZORRichEditFormattingController::toggleLinePrefixes(int kind)
{
    if (!target_)
        return;
    target_->setFocus();
    const Syntax &syntax = syntaxOf(kind);
    if (isMarked(syntax, true))
        removeLinePrefixes(syntax);
    else
        addLinePrefixes(syntax);
}

// Takes the cursor's whole list apart, whatever its style, or starts a new one. Callers have
// already checked target_.
void QZORRichEditFormattingController::toggleList(int style)
{
    QTextCursor cursor = target_->textCursor();
    if (QTextList *list = cursor.currentList()) {
        QTextListFormat format = list->format();
        // Removing an item adds the list's indent to its paragraph, so the indent is cleared
        // first; otherwise the paragraphs would stay indented.
        format.setIndent(0);
        format.setStyle(QTextListFormat::Style(0));
        list->setFormat(format);
        // Runs backwards because each removal renumbers the items behind it.
        for (int i = list->count() - 1; i >= 0; --i)
            list->remove(list->item(i));
    } else {
        cursor.createList(QTextListFormat::Style(style));
    }
    // A list change need not move the cursor, so the check marks are refreshed directly.
    refreshState();
}

void QZORRichEditFormattingController::doBold()
{
    if (!target_)
        return;
    if (markdown_) {
        toggleMarkers(Bold);
        return;
    }
    // Text with no weight of its own counts as Normal. Anything up to Normal, such as Light,
    // becomes Bold; anything heavier, such as DemiBold, goes back to Normal.
    const int weight = target_->currentCharFormat().hasProperty(QTextFormat::FontWeight)
                           ? target_->currentCharFormat().fontWeight()
                           : QFont::Normal;
    target_->setFontWeight(weight <= QFont::Normal ? QFont::Bold : QFont::Normal);
}

void QZORRichEditFormattingController::doItalic()
{
    if (!target_)
        return;
    if (markdown_)
        toggleMarkers(Italic);
    else
        target_->setFontItalic(!target_->fontItalic());
}

void QZORRichEditFormattingController::doUnderline()
{
    if (target_)
        target_->setFontUnderline(!target_->fontUnderline());
}

void QZORRichEditFormattingController::doBullets()
{
    if (!target_)
        return;
    if (markdown_)
        toggleLinePrefixes(BulletList);
    else
        toggleList(QTextListFormat::ListDisc);
}

void QZORRichEditFormattingController::doNumbers()
{
    if (!target_)
        return;
    if (markdown_)
        toggleLinePrefixes(NumberList);
    else
        toggleList(QTextListFormat::ListDecimal);
}

void QZORRichEditFormattingController::doColor()
{
    if (!target_)
        return;
    const QColor chosen = QZORColorDialog::getColor(target_->textColor(), target_, QString());
    // An invalid colour leaves the text as it was.
    if (chosen.isValid())
        target_->setTextColor(chosen);
}

void QZORRichEditFormattingController::doFontSelect()
{
    if (!target_)
        return;
    bool accepted = false;
    const QFont chosen = QFontDialog::getFont(&accepted, target_->currentFont(), target_, tr("Choose a font"));
    // On cancel getFont returns the initial font, so only the flag tells the cases apart. Applying
    // that font anyway would level out a selection of mixed fonts.
    if (accepted)
        target_->setCurrentFont(chosen);
}

// In Markdown mode this toggles link markers. In rich mode a dialog, filled from the selection or
// the link at the cursor, supplies the text and address that replace the selection.
void QZORRichEditFormattingController::doInsertLink()
{
    if (!target_)
        return;
    if (markdown_) {
        toggleMarkers(InsertLink);
        return;
    }
    QZORHRefDialog dialog(target_);
    QTextCursor cursor = target_->textCursor();
    const QTextCharFormat format = cursor.charFormat();
    const QString selected = cursor.selectedText();
    if (format.isAnchor()) {
        dialog.sethref(format.anchorHref());
        dialog.setDisplayString(selected);
    } else {
        // A selected web address serves as both target and displayed text.
        if (selected.startsWith(QLatin1String("http:")) || selected.startsWith(QLatin1String("https:")))
            dialog.sethref(selected);
        dialog.setDisplayString(selected);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.displayString().isEmpty()
        || dialog.href() == QLatin1String("http://"))
        return;
    // Starts from the surrounding format, so the link keeps the font and size of its neighbours.
    QTextCharFormat link(format);
    link.setForeground(QApplication::palette().color(QPalette::Link));
    link.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    link.setAnchor(true);
    link.setAnchorHref(dialog.href());
    // Groups both insertions into one undo step. The space takes the earlier format, so typing
    // after a link placed in ordinary text does not extend it.
    cursor.beginEditBlock();
    cursor.insertText(dialog.displayString(), link);
    cursor.insertText(QStringLiteral(" "), format);
    cursor.endEditBlock();
}

// The marker goes once in front of the whole selection, so "Title" becomes "#Title". toggleMarkers
// handles a missing target.
void QZORRichEditFormattingController::doHeader1()
{
    toggleMarkers(Heading1);
}

void QZORRichEditFormattingController::doHeader2()
{
    toggleMarkers(Heading2);
}

void QZORRichEditFormattingController::doHeader3()
{
    toggleMarkers(Heading3);
}

void QZORRichEditFormattingController::inlineCodeBlock()
{
    toggleMarkers(InlineCode);
}

// Indents line by line with four spaces, so it needs the line prefix toggle and not a pair of
// markers.
void QZORRichEditFormattingController::multilineCodeBlock()
{
    toggleLinePrefixes(MultilineCode);
}
