/*
 * Extends the Scintilla editor with searching, replacing, highlighting of matches, trimming and
 * special drops. Keys emit the show and find signals, which the constructor connects to the
 * editor's own slots; the dialog's signals lead to onFind, onReplace and onReplaceAll. The last
 * text, options and outcome are shared state: they decide whether a search continues or starts
 * anew, and replacePending_ whether a replace has a match to act on. Scintilla messages count
 * bytes, while the line and index calls count characters, so the two must not be mixed.
 */
#include "editors/code/qzorscintilla.h"

#include "core/qzorpathutils.h"
#include "editors/text/finddialog.h"

#include "editors/code/qzorqsciheaders.h"

#include <QDataStream>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>

namespace {

const char kAccordionFormat[] = "application/ls.accordion.insert";
// Scintilla's key definition: the key code in the low 16 bits and the modifiers above them, shift
// being 1 and control 2. For "L", 0x4C, this gives 0x3004C.
constexpr int kCtrlShiftL = 0x4C | ((1 | 2) << 16);

} // namespace

QZORScintilla::QZORScintilla(QWidget *parent) : QsciScintilla(parent)
{
    // Ctrl+Shift+L inserts a form feed, in place of what the key was bound to before.
    SendScintilla(SCI_ASSIGNCMDKEY, kCtrlShiftL, SCI_FORMFEED);
    setAutoCompletionSource(AcsAPIs);
    setAutoCompletionThreshold(1);

    connect(this, &QZORScintilla::showFindDialog, this, &QZORScintilla::onShowFindDialog);
    connect(this, &QZORScintilla::showReplaceDialog, this, &QZORScintilla::onShowReplaceDialog);
    // onFindNext has two overloads, so the one taking the direction has to be named.
    connect(this, &QZORScintilla::findNext, this, qOverload<bool>(&QZORScintilla::onFindNext));

    // With -1 the library picks a free indicator number; it is kept because highlighting and
    // clearing must use the same one.
    indicator_ = indicatorDefine(RoundBoxIndicator, -1);
    QColor highlight = palette().color(QPalette::Highlight);
    // An alpha of 64 out of 255 is about a quarter opaque, and the box is drawn under the text, so
    // marked words stay readable.
    highlight.setAlpha(64);
    setIndicatorForegroundColor(highlight, indicator_);
    setIndicatorDrawUnder(true, indicator_);
    setCaretForegroundColor(palette().color(QPalette::WindowText));
}

QZORScintilla::~QZORScintilla() = default;

void QZORScintilla::setTrimWhitespace(bool on)
{
    trimWhitespace_ = on;
    trimText();
}

// Strips white space from the two ends of the document, not from its lines. The text is set only
// if it changed, because setText replaces the whole document and the undo history with it.
void QZORScintilla::trimText()
{
    if (!trimWhitespace_)
        return;
    const QString current = text();
    const QString trimmed = current.trimmed();
    if (trimmed != current)
        setText(trimmed);
}

// Puts the text in place of the selection or at the cursor, then moves the cursor by shift from
// the start of the inserted text and selects selectFromShift characters there. Inserting "f(x)"
// with 2 and 1 at index 0 selects index 2 to 3, the "x".
void QZORScintilla::insert(QString text, int shift, int selectFromShift)
{
    int lineFrom = -1, indexFrom = -1, lineTo = -1, indexTo = -1;
    getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
    if (lineFrom != -1 && indexFrom != -1) {
        replaceSelectedText(text);
        // The base insert leaves the cursor in front of the new text; this gives the replaced
        // selection the same starting point for shift.
        setCursorPosition(lineFrom, indexFrom);
    } else {
        QsciScintilla::insert(text);
    }
    int line = 0, index = 0;
    getCursorPosition(&line, &index);
    if (shift != 0)
        setCursorPosition(line, index + shift);
    if (selectFromShift != 0)
        setSelection(line, index + shift, line, index + shift + selectFromShift);
    setFocus(Qt::OtherFocusReason);
}

// Created on first use and then reused, so the signals are connected once. Connecting again for
// each showing would run a search several times per click.
void QZORScintilla::ensureFindDialog()
{
    if (findDialog_)
        return;
    findDialog_ = new FindDialog(0, window());
    connect(findDialog_, &FindDialog::find, this, &QZORScintilla::onFind);
    connect(findDialog_, &FindDialog::replace, this, &QZORScintilla::onReplace);
    connect(findDialog_, &FindDialog::replaceAll, this, &QZORScintilla::onReplaceAll);
}

void QZORScintilla::onShowFindDialog()
{
    ensureFindDialog();
    findDialog_->show();
    findDialog_->activateWindow();
    findDialog_->setReplacementEnabled(false);
}

void QZORScintilla::onShowReplaceDialog()
{
    // A read-only view has nothing to replace: it offers the search alone.
    if (isReadOnly()) {
        onShowFindDialog();
        return;
    }
    ensureFindDialog();
    findDialog_->show();
    findDialog_->activateWindow();
    findDialog_->setReplacementEnabled(false);
    findDialog_->setReplacementEnabled(true);
    // The first Replace after opening only searches; nothing is replaced before a match has been
    // found.
    replacePending_ = false;
}

// Repeats the last search in the given direction, or asks for a text when there is none. Turning
// round changes the options, so onFind then starts a new search instead of continuing the old one.
void QZORScintilla::onFindNext(bool forward)
{
    if (lastFindText_.isEmpty()) {
        Q_EMIT showFindDialog();
        return;
    }
    QTextDocument::FindFlags options = lastFindOptions_;
    options &= ~QTextDocument::FindBackward;
    if (!forward)
        options |= QTextDocument::FindBackward;
    onFind(lastFindText_, options);
}

void QZORScintilla::onFindNext()
{
    onFindNext(true);
}

void QZORScintilla::updateUi()
{
    viewport()->update();
}

// Continues the running search if text and options are unchanged and the last attempt succeeded;
// otherwise starts a new one, wrapping round the document, and refreshes the highlighting.
void QZORScintilla::onFind(QString text, QTextDocument::FindFlags options)
{
    if (lastFindFound_ && text == lastFindText_ && options == lastFindOptions_) {
        // The class has a findNext signal of its own, so the base method has to be named in full.
        lastFindFound_ = QsciScintilla::findNext();
        if (!lastFindFound_)
            FindDialog::showNoResultsDialog(text, findDialog_);
        return;
    }
    const bool forward = !(options & QTextDocument::FindBackward);
    int line = 0, index = 0;
    int lineFrom = -1, indexFrom = -1, lineTo = -1, indexTo = -1;
    getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
    if (hasSelectedText()) {
        // Starting behind the selection in the search direction keeps the current match from being
        // found again: with index 3 to 5 selected, a forward search starts at 5 and a backward one
        // at 3.
        line = forward ? lineTo : lineFrom;
        index = forward ? indexTo : indexFrom;
    } else {
        getCursorPosition(&line, &index);
    }
    lastFindFound_ = findFirst(text, false, options & QTextDocument::FindCaseSensitively,
                               options & QTextDocument::FindWholeWords, true, forward, line, index, true, false, false);
    lastFindText_ = text;
    lastFindOptions_ = options;
    highlightText(text, options);
    if (!lastFindFound_)
        FindDialog::showNoResultsDialog(text, findDialog_);
}

// Replaces the match that the previous press found, then moves to the next one, so the user sees
// each match before it is changed.
void QZORScintilla::onReplace(QString text, QString replaceText, QTextDocument::FindFlags options)
{
    // The dialog may have been opened for replacing before the view became read-only; the
    // search still runs.
    if (replacePending_ && !isReadOnly())
        QsciScintilla::replace(replaceText);
    // Forces onFind to begin a new search from the current selection rather than to continue the
    // stored one.
    lastFindFound_ = false;
    onFind(text, options);
    if (lastFindFound_)
        replacePending_ = true;
}

void QZORScintilla::onReplaceAll(QString text, QString replaceText, QTextDocument::FindFlags options)
{
    const bool cs = options & QTextDocument::FindCaseSensitively;
    const bool wo = options & QTextDocument::FindWholeWords;
    int count = 0;
    // Starts at the top and does not wrap. With wrapping, a replacement that contains the search
    // text would be found again without end.
    bool found = findFirst(text, false, cs, wo, false, true, 0, 0, true, false, false);
    const bool any = found;
    // A read-only document takes no replacement; counting the matches would report changes
    // that were never made.
    if (found && isReadOnly()) {
        FindDialog::showReplacementResultsDialog(text, 0, window());
        return;
    }
    while (found) {
        QsciScintilla::replace(replaceText);
        ++count;
        int line = 0, index = 0;
        // The cursor is behind the replacement, so the search goes on after it: replacing "a" by
        // "aa" does not match the new letters.
        getCursorPosition(&line, &index);
        found = findFirst(text, false, cs, wo, false, true, line, index, true, false, false);
    }
    if (count > 0)
        FindDialog::showReplacementResultsDialog(text, count, window());
    else if (!any)
        FindDialog::showNoResultsDialog(text, window());
}

// Marks the matches in the document with the indicator, after removing the old marks. An empty
// text or document leaves none. A single match is unmarked again, so highlightActive_ is set only
// for two or more: "ab" in "ab ab a" marks bytes 0 to 2 and 3 to 5.
void QZORScintilla::highlightText(QString text, QTextDocument::FindFlags options)
{
    const QByteArray needle = text.toUtf8();
    clearHighlightedText();
    const long length = SendScintilla(SCI_GETLENGTH);
    if (needle.isEmpty() || length == 0)
        return;
    int flags = 0;
    if (options & QTextDocument::FindCaseSensitively)
        flags |= SCFIND_MATCHCASE;
    if (options & QTextDocument::FindWholeWords)
        flags |= SCFIND_WHOLEWORD;
    SendScintilla(SCI_SETINDICATORCURRENT, indicator_);
    int matches = 0;
    long position = 0;
    while (position < length) {
        SendScintilla(SCI_SETTARGETSTART, position);
        // A successful search narrows the target to the match, so both ends have to be set again
        // in each round.
        SendScintilla(SCI_SETTARGETEND, length);
        SendScintilla(SCI_SETSEARCHFLAGS, flags);
        const long start = SendScintilla(SCI_SEARCHINTARGET, needle.size(), needle.constData());
        if (start < 0)
            break;
        const long end = SendScintilla(SCI_GETTARGETEND);
        SendScintilla(SCI_INDICATORFILLRANGE, start, end - start);
        ++matches;
        // An empty match cannot happen for a non-empty needle; the guard keeps the loop finite.
        position = end > start ? end : start + 1;
    }
    if (matches > 1)
        highlightActive_ = true;
    else
        clearHighlightedText();
}

void QZORScintilla::clearHighlightedText()
{
    SendScintilla(SCI_SETINDICATORCURRENT, indicator_);
    SendScintilla(SCI_INDICATORCLEARRANGE, 0, SendScintilla(SCI_GETLENGTH));
    highlightActive_ = false;
}

void QZORScintilla::mouseDoubleClickEvent(QMouseEvent *event)
{
    QsciScintilla::mouseDoubleClickEvent(event);
    // The base class has selected the word by now. The options of the last search decide how its
    // other occurrences are matched.
    highlightText(selectedText(), lastFindOptions_);
}

// Handles the search keys before the editor sees them. Ignored events go on to the parent widget,
// which can use them for itself.
void QZORScintilla::keyPressEvent(QKeyEvent *event)
{
    // The first Escape removes the highlighting; only without any does the key pass to the parent,
    // for example to close a dialog.
    if (event->key() == Qt::Key_Escape) {
        if (highlightActive_)
            clearHighlightedText();
        else
            event->ignore();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        event->ignore();
        return;
    }
    if (event->matches(QKeySequence::Find)) {
        Q_EMIT showFindDialog();
        return;
    }
    if (event->matches(QKeySequence::FindNext)) {
        Q_EMIT findNext(true);
        return;
    }
    if (event->matches(QKeySequence::FindPrevious)) {
        Q_EMIT findNext(false);
        return;
    }
    if (event->matches(QKeySequence::Replace)) {
        Q_EMIT showReplaceDialog();
        return;
    }
    // Only Tab with Ctrl is passed on; a plain Tab still reaches the editor.
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        && (event->modifiers() & Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    QsciScintillaBase::keyPressEvent(event);
}

void QZORScintilla::focusOutEvent(QFocusEvent *event)
{
    trimText();
    QsciScintilla::focusOutEvent(event);
}

void QZORScintilla::dropEvent(QDropEvent *event)
{
    QsciScintillaBase::dropEvent(event);
    const QMimeData *data = event->mimeData();
    if (!data)
        return;
    const QString dropped = data->text();
    if (dropped == QStringLiteral("\r")) {
        int lineFrom = -1, indexFrom = -1, lineTo = -1, indexTo = -1;
        getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
        if (lineFrom != -1) {
            replaceSelectedText(dropped);
            setCursorPosition(lineFrom, indexFrom);
        } else {
            QsciScintilla::insert(dropped);
        }
        setFocus(Qt::OtherFocusReason);
    }
    if (data->hasFormat(QLatin1String(kAccordionFormat))) {
        QDataStream stream(data->data(QLatin1String(kAccordionFormat)));
        qint16 shift = 0;
        qint16 length = 0;
        stream >> shift >> length;
        // A payload that is too short sets the stream's status; with both values zero the cursor
        // then stays where the drop left it.
        if (stream.status() != QDataStream::Ok) {
            shift = 0;
            length = 0;
        }
        if (shift != 0) {
            int line = 0, index = 0;
            getCursorPosition(&line, &index);
            // Steps back over the dropped text, then forward by shift. If "f(x)" was dropped at
            // index 10, the cursor is at 14; shift 2 gives 14 + 2 - 4 = 12, and length 1 selects
            // 12 to 13, the "x".
            index = qMax(0, index + shift - dropped.size());
            setCursorPosition(line, index);
            if (length != 0)
                setSelection(line, index, line, index + length);
        }
    }
}

// Styled text is painted with the lexer's paper and not with the widget's palette, so enabling or
// disabling has to be passed to the lexer. Style -1 reaches all styles; without a lexer nothing is
// set.
void QZORScintilla::changeEvent(QEvent *event)
{
    QsciScintilla::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && lexer()) {
        const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
        lexer()->setPaper(palette().color(group, QPalette::Base), -1);
    }
}

// Also accepts lists of URIs, which fromMimeData turns into text.
bool QZORScintilla::canInsertFromMimeData(const QMimeData *source) const
{
    return QsciScintillaBase::canInsertFromMimeData(source) || source->hasFormat(QStringLiteral("text/uri-list"));
}

QByteArray QZORScintilla::fromMimeData(const QMimeData *source, bool &rectangular) const
{
    // Plain text takes precedence: the list is converted only when the source offers no text of
    // its own.
    if (source->hasFormat(QStringLiteral("text/uri-list")) && !source->hasFormat(QStringLiteral("text/plain"))) {
        // An output for the caller, so it has to be set on this path too; the converted list is
        // ordinary text, not a column block.
        rectangular = false;
        return QZORUriMimeDataToString(source, QZORQuotedList, ' ').toUtf8();
    }
    return QsciScintillaBase::fromMimeData(source, rectangular);
}
