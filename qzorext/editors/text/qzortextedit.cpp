/*
 * Extends a plain text editor with search, match highlighting, link clicks, zooming and saving to
 * a file. The search text in selectedFindText_ is fed both by the user's selection and by the find
 * dialog, and doFind does the searching for all of them. Highlighting is written into the
 * document's character formats; findPerformed_ tells that such colours are present, and
 * highlightedFindText_ which text they belong to. The context menu actions and wheel zooming start
 * with setFindAndClearEnabled.
 */
#include "editors/text/qzortextedit.h"

#include "core/qzorhtmlfragments.h"
#include "core/qzoriconcache.h"
#include "core/qzorsetcursor.h"
#include "editors/text/finddialog.h"
#include "editors/text/qzortexteditzoomaction_p.h"
#include "editors/text/textlinks_p.h"
#include "widgets/actions/qzorstockactions.h"
#include "widgets/dialogs/qzorfilechoosers.h"
#include "widgets/styles/qzorcommonproxystyle.h"

#include <qzorcore/qzorconnect.h>
#include <qzorcore/qzorfolders.h>
#include <qzorres/qzorthemesettings.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCodec>
#include <QTextDocumentFragment>
#include <QTextStream>
#include <QWheelEvent>

QZORTextEdit::QZORTextEdit(const QString &name, QWidget *parent) : QPlainTextEdit(parent)
{
    init(name);
}

QZORTextEdit::QZORTextEdit(QWidget *parent) : QPlainTextEdit(parent)
{
    init(QString());
}

QZORTextEdit::QZORTextEdit(QTextDocument *document, const QTextCursor &cursor, QWidget *parent) : QPlainTextEdit(parent)
{
    init(QString());
    // The document keeps its owner and needs a QPlainTextDocumentLayout, as QPlainTextEdit
    // demands. It is set before the cursor, which has to belong to it.
    setDocument(document);
    setTextCursor(cursor);
}

void QZORTextEdit::init(const QString &name)
{
    if (!name.isEmpty())
        viewport()->setObjectName(QStringLiteral("qte") + name);
    // Without tracking, move events come only while a button is held, and mouseMoveEvent could not
    // show the hand over a link.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    // The size revertZoom returns to. It is -1 for a font sized in pixels, and revertZoom then
    // leaves the size alone.
    defaultPointSize_ = font().pointSize();
}

void QZORTextEdit::setFindAndClearEnabled()
{
    // A second call would add every action again, so it returns at once.
    if (actionsBuilt_)
        return;
    // Copy and Select All are borrowed from Qt's standard menu and found by object name. They are
    // reparented to the editor before the menu is deleted, because the menu would delete its own
    // child actions with it.
    QMenu *standard = createStandardContextMenu();
    QAction *selectAll = nullptr;
    const QList<QAction *> standardActions = standard->actions();
    for (QAction *action : standardActions) {
        const QString name = action->objectName();
        if (name == QLatin1String("edit-copy")) {
            action->setParent(this);
            action->setShortcutContext(Qt::WidgetShortcut);
            action->setIcon(QZORThemedIcon(QStringLiteral(":/images/copy.png")));
            action->setStatusTip(tr("Copy selected text to the clipboard"));
            action->setToolTip(tr("Copy selected text to the clipboard"));
            action->setIconText(tr("Copy"));
            // copyAvailable reports changes only, so the present state is set by hand first.
            action->setEnabled(textCursor().hasSelection());
            connect(this, &QPlainTextEdit::copyAvailable, action, &QAction::setEnabled);
            copyAction_ = action;
        } else if (name == QLatin1String("select-all")) {
            action->setParent(this);
            action->setShortcutContext(Qt::WidgetShortcut);
            action->setStatusTip(tr("Select all text"));
            action->setToolTip(tr("Select all text"));
            action->setEnabled(true);
            selectAll = action;
        }
    }
    delete standard;

    // Stays null if the standard menu offered no copy action.
    if (copyAction_)
        addAction(copyAction_);
    clearAction_ = new QAction(tr("Clear"), this);
    clearAction_->setStatusTip(tr("Clear all text"));
    clearAction_->setToolTip(tr("Clear all text"));
    connect(clearAction_, &QAction::triggered, this, &QPlainTextEdit::clear);
    addAction(clearAction_);
    if (selectAll)
        addAction(selectAll);

    auto addSeparator = [this] {
        auto *separator = new QAction(this);
        separator->setSeparator(true);
        addAction(separator);
    };

    addSeparator();
    saveAction_ = new QAction(QZORThemedIcon(QStringLiteral(":/images/save.png")), tr("&Save Text..."), this);
    saveAction_->setStatusTip(tr("Save text to file"));
    saveAction_->setToolTip(tr("Save text to file"));
    saveAction_->setIconText(tr("&Save"));
    connect(saveAction_, &QAction::triggered, this, &QZORTextEdit::save);
    addAction(saveAction_);

    addSeparator();
    findAction_ = new QZORFindAction(this);
    findNextAction_ = new QZORFindNextAction(this);
    findPreviousAction_ = new QZORFindPreviousAction(this);
    connect(findAction_, &QAction::triggered, this, &QZORTextEdit::find);
    connect(findNextAction_, &QAction::triggered, this, &QZORTextEdit::findNext);
    connect(findPreviousAction_, &QAction::triggered, this, &QZORTextEdit::findPrevious);
    addAction(findAction_);
    addAction(findNextAction_);
    addAction(findPreviousAction_);
    connectSelectionChanged();

    addSeparator();
    wordWrapAction_ = new QAction(QZORThemedIcon(QStringLiteral(":/images/wordwrap.png")), tr("&Word Wrap"), this);
    wordWrapAction_->setStatusTip(tr("Toggle word wrap"));
    wordWrapAction_->setToolTip(tr("Toggle word wrap"));
    wordWrapAction_->setShortcut(QKeySequence(tr("Ctrl+D")));
    wordWrapAction_->setShortcutContext(Qt::WidgetShortcut);
    wordWrapAction_->setCheckable(true);
    wordWrapAction_->setChecked(false);
    connect(wordWrapAction_, &QAction::toggled, this, &QZORTextEdit::setWordWrap);
    addAction(wordWrapAction_);

    addSeparator();
    for (auto level :
         {QZORAbstractZoomAction::ZoomIn, QZORAbstractZoomAction::ZoomOut, QZORAbstractZoomAction::DefaultZoom})
        addAction(new QZORTextEditZoomAction(level, this));

    zoomEnabled_ = true;
    // The context menu is now made from the widget's own actions, in the order of the addAction
    // calls above.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    actionsBuilt_ = true;
}

void QZORTextEdit::setText(const QString &text)
{
    // The choice is Qt's guess from the text: one that starts like "<b>x</b>" is loaded as HTML.
    // To show such text literally, call setPlainText instead.
    if (Qt::mightBeRichText(text))
        setHtml(text);
    else
        setPlainText(text);
}

void QZORTextEdit::setHtml(const QString &html)
{
    document()->setHtml(QZORStripLinkColorFromHtml(html, false));
    moveCursor(QTextCursor::Start);
}

QString QZORTextEdit::toHtml() const
{
    return QZORStripLinkColorFromHtml(document()->toHtml(), false);
}

bool QZORTextEdit::fontItalic() const
{
    return currentCharFormat().fontItalic();
}

bool QZORTextEdit::fontUnderline() const
{
    return currentCharFormat().fontUnderline();
}

int QZORTextEdit::fontWeight() const
{
    const QTextCharFormat format = currentCharFormat();
    // Text with no weight of its own counts as Normal.
    return format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() : int(QFont::Normal);
}

void QZORTextEdit::setFontItalic(bool italic)
{
    // The format holds just the one property to change, and merging leaves the other properties of
    // the selection as they are. The two setters below work the same way.
    QTextCharFormat format;
    format.setFontItalic(italic);
    mergeCurrentCharFormat(format);
}

void QZORTextEdit::setFontUnderline(bool underline)
{
    QTextCharFormat format;
    format.setUnderlineStyle(underline ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline);
    mergeCurrentCharFormat(format);
}

void QZORTextEdit::setFontWeight(int weight)
{
    QTextCharFormat format;
    format.setFontWeight(weight);
    mergeCurrentCharFormat(format);
}

QMenu *QZORTextEdit::contextMenuForQGraphicsTextItem(const QPoint &position)
{
    QMenu *menu = createStandardContextMenu(position);
    const QList<QAction *> actions = menu->actions();
    // The size check keeps both indexes in range. Removed actions remain children of the menu and
    // go with it when the caller deletes it.
    if (actions.size() > 1) {
        menu->removeAction(actions.at(0));
        menu->removeAction(actions.at(1));
    }
    return menu;
}

void QZORTextEdit::setFont(const QFont &font)
{
    // Records the new base size for revertZoom. The zoom methods call QWidget::setFont directly,
    // since going through this method would make each zoomed size the new base.
    QWidget::setFont(font);
    defaultPointSize_ = font.pointSize();
}

void QZORTextEdit::zoomIn()
{
    QFont f = font();
    f.setPointSize(f.pointSize() + 1);
    QWidget::setFont(f);
}

void QZORTextEdit::zoomOut()
{
    QFont f = font();
    // Zooming out stops at 1 point, because a font cannot have a point size of 0.
    if (f.pointSize() > 1)
        f.setPointSize(f.pointSize() - 1);
    QWidget::setFont(f);
}

void QZORTextEdit::revertZoom()
{
    QFont f = font();
    if (defaultPointSize_ > 0)
        f.setPointSize(defaultPointSize_);
    QWidget::setFont(f);
}

void QZORTextEdit::setWordWrap(bool on)
{
    // The first mode turns wrapping at the widget's edge on, the second says where a line may
    // break: between words if possible, else inside a word too long for the line.
    setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    setWordWrapMode(on ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
}

QString QZORTextEdit::getSaveText() const
{
    return toPlainText();
}

void QZORTextEdit::setFindPerformed(bool value)
{
    // Passing false makes the next doFind highlight again, even for the same text. It does not
    // remove colours already in the document; clearHighlight does that.
    findPerformed_ = value;
    if (!value)
        highlightedFindText_.clear();
}

void QZORTextEdit::save()
{
    QString path = QZORSelectFileToSave(this, tr("Save text as"), qzor::getMostRecentPath(qzor::DefaultSaveDir(0)),
                                        tr("Text files (*.txt);;Log files (*.log);;All files (*)"));
    if (path.isEmpty())
        return;
    path = QDir::toNativeSeparators(path);
    // Only a dot after the last separator counts as an extension. With "/a.b/log" the dot is at 2
    // and the separator at 4, so ".txt" is added; a bare "log" gives -1 for both and gets it too.
    // The path needs native separators by now for this comparison.
    if (path.lastIndexOf(QLatin1Char('.')) <= path.lastIndexOf(QDir::separator()))
        path += QStringLiteral(".txt");
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed save
    // leaves an existing file as it was.
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Text);
    if (written) {
        QTextStream stream(&file);
        stream.setCodec(QTextCodec::codecForName("UTF-8"));
        stream << getSaveText();
        // The stream buffers its output, so it is flushed before the status is read and the file
        // committed.
        stream.flush();
        written = stream.status() == QTextStream::Ok && file.commit();
    }
    if (!written) {
        QMessageBox box(QMessageBox::Warning, tr("Save text as"),
                        tr("Cannot write \"%1\": %2").arg(path, file.errorString()), QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
}

QTextDocument::FindFlags QZORTextEdit::dialogOptions() const
{
    return findDialog_ ? findDialog_->options() : QTextDocument::FindFlags();
}

QTextDocument::FindFlags QZORTextEdit::findOptions() const
{
    QTextDocument::FindFlags flags = dialogOptions();
    // Shift held alone turns a forward search round; together with another modifier it has no
    // effect.
    if (QApplication::keyboardModifiers() == Qt::ShiftModifier)
        flags |= QTextDocument::FindBackward;
    return flags;
}

void QZORTextEdit::updateFindText()
{
    const QTextCursor cursor = textCursor();
    // Losing the selection removes the highlight but keeps selectedFindText_, so Find Next can
    // still repeat the last search.
    if (!cursor.hasSelection()) {
        clearHighlight(document());
        return;
    }
    // While the dialog is open its text leads; the matches that doFind selects must not replace
    // it.
    if (findDialog_ && findDialog_->isVisible())
        return;
    // Unlike selectedText(), the fragment gives line breaks as "\n".
    const QString text = cursor.selection().toPlainText();
    const Qt::CaseSensitivity cs =
        dialogOptions().testFlag(QTextDocument::FindCaseSensitively) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Compared the way the search compares: after a case-insensitive search for "foo" selects
    // "Foo", the highlight stays.
    if (text.compare(selectedFindText_, cs) != 0)
        clearHighlight(document());
    selectedFindText_ = text;
}

void QZORTextEdit::find()
{
    if (!findDialog_) {
        // Made on first use and then reused, so its options persist and dialogOptions() can read
        // them even while it is hidden.
        findDialog_ = new FindDialog(0, this);
        connect(findDialog_, &FindDialog::find, this,
                [this](const QString &text, QTextDocument::FindFlags flags) { finding(text, flags); });
    }
    clearHighlight(document());
    findDialog_->setFindText(selectedFindText_);
    findDialog_->setReplacementEnabled(false);
    findDialog_->show();
    findDialog_->activateWindow();
}

void QZORTextEdit::findNext()
{
    // With nothing to search for yet, the dialog opens instead.
    if (selectedFindText_.isEmpty()) {
        find();
        return;
    }
    doFind(findOptions(), true);
}

void QZORTextEdit::findPrevious()
{
    if (selectedFindText_.isEmpty()) {
        find();
        return;
    }
    doFind(dialogOptions() | QTextDocument::FindBackward, true);
}

void QZORTextEdit::finding(const QString &text, QTextDocument::FindFlags flags)
{
    // Compared before the assignment below, which would make both equal. doFind uses the result to
    // decide whether old colours have to go.
    const bool same = text == selectedFindText_;
    selectedFindText_ = text;
    doFind(flags, same);
}

void QZORTextEdit::doFind(QTextDocument::FindFlags flags, bool sameText)
{
    if (!sameText)
        clearHighlight(document());
    QTextDocument *doc = document();
    // The search starts at the cursor, past a selected match in the search direction, so repeated
    // calls step from one match to the next.
    QTextCursor match = doc->find(selectedFindText_, textCursor(), flags);
    if (match.isNull()) {
        // Nothing was found up to the end of the document, so it wraps: forward searches restart
        // at the beginning, backward ones at the end.
        QTextCursor from(doc);
        if (flags.testFlag(QTextDocument::FindBackward))
            from.movePosition(QTextCursor::End);
        match = doc->find(selectedFindText_, from, flags);
    }
    if (match.isNull()) {
        FindDialog::showNoResultsDialog(selectedFindText_, QApplication::activeWindow());
        return;
    }
    // Colouring scans the whole document, so it is done once per text and not at each step to the
    // next match.
    if (!sameText || !findPerformed_) {
        highlightFindResults(selectedFindText_);
        setFindPerformed(true);
    }
    // A match in a hidden block cannot be shown, so the search goes on in the same direction.
    while (!match.isNull() && !match.block().isVisible())
        match = doc->find(selectedFindText_, match, flags);
    if (match.isNull()) {
        FindDialog::showNoResultsDialog(selectedFindText_, QApplication::activeWindow());
        return;
    }
    setTextCursor(match);
    ensureCursorVisible();
}

QColor QZORTextEdit::findHighlightBackground()
{
    // Read from the theme once and kept for the life of the program, as is the foreground below.
    static const QColor colour = toQColor(QZORThemeSettings::instance()->textEditorHighlightColor());
    return colour;
}

QColor QZORTextEdit::findHighlightForeground()
{
    static const QColor colour = toQColor(QZORThemeSettings::instance()->textEditorHighlightedTextColor());
    return colour;
}

void QZORTextEdit::highlightRange(int from, int lastBlock, const QString &text)
{
    QTextDocument *doc = document();
    // The dialog's options never hold FindBackward, so each pass starts at the end of the match
    // before and the loop moves towards the end of the document.
    const QTextDocument::FindFlags flags = dialogOptions();
    QMap<int, int> matches;
    QTextCursor cursor(doc);
    cursor.setPosition(from);
    while (true) {
        cursor = doc->find(text, cursor, flags);
        // A negative lastBlock means no limit. Otherwise the block in which a match ends decides,
        // and lastBlock itself is still included.
        if (cursor.isNull() || (lastBlock >= 0 && cursor.block().blockNumber() > lastBlock))
            break;
        matches.insert(cursor.selectionStart(), cursor.selectionEnd());
    }
    if (matches.isEmpty())
        return;
    QTextCharFormat format;
    format.setBackground(QBrush(findHighlightBackground()));
    format.setForeground(QBrush(findHighlightForeground()));
    QTextCursor edit(doc);
    // The matches were collected first so that all formatting falls into one edit block: one undo
    // step and one update instead of one per match.
    edit.beginEditBlock();
    for (auto it = matches.cbegin(); it != matches.cend(); ++it) {
        edit.setPosition(it.key());
        edit.setPosition(it.value(), QTextCursor::KeepAnchor);
        edit.mergeCharFormat(format);
    }
    edit.endEditBlock();
}

void QZORTextEdit::highlightFindResults(const QString &text)
{
    const QZORSetCursor wait(Qt::WaitCursor);
    // The matches of this text are coloured already; clearHighlight and setFindPerformed(false)
    // empty the remembered text to allow another run.
    if (text == highlightedFindText_)
        return;
    if (!text.isEmpty())
        highlightRange(0, -1, text);
    highlightedFindText_ = text;
}

void QZORTextEdit::highlightFindResultsInSection(int firstBlock, int lastBlock, const QString &text)
{
    const QTextBlock first = document()->findBlockByNumber(firstBlock);
    if (!first.isValid() || text.isEmpty())
        return;
    // Neither findPerformed_ nor highlightedFindText_ is set here. A caller that wants
    // clearHighlight to remove these colours has to call setFindPerformed(true) itself.
    highlightRange(first.position(), lastBlock, text);
}

void QZORTextEdit::doSetTextAndBackgroundColor(QTextCursor &cursor, const QColor &background, const QColor &foreground)
{
    QTextCharFormat format;
    format.setBackground(QBrush(background));
    format.setForeground(QBrush(foreground));
    cursor.mergeCharFormat(format);
}

void QZORTextEdit::connectSelectionChanged()
{
    // Signal and slot are named as strings and matched at run time, so renaming updateFindText
    // would still compile but break the connection. disconnectSelectionChanged has to name the
    // same pair.
    QZORTimedConnect(this, SIGNAL(selectionChanged()), this, SLOT(updateFindText()), 100);
}

void QZORTextEdit::disconnectSelectionChanged()
{
    QZORTimedDisconnect(this, SIGNAL(selectionChanged()), this, SLOT(updateFindText()));
}

void QZORTextEdit::clearHighlight(QTextDocument *document)
{
    // Highlighting keeps no record of earlier colours: the whole document gets the palette's base
    // and text colours. The test of findPerformed_ spares a document that was not highlighted.
    if (findPerformed_ && document) {
        QTextCursor cursor(document);
        cursor.select(QTextCursor::Document);
        doSetTextAndBackgroundColor(cursor, palette().color(QPalette::Base), palette().color(QPalette::WindowText));
    }
    findPerformed_ = false;
    highlightedFindText_.clear();
}

bool QZORTextEdit::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Accepting the override makes Qt deliver the key to this editor as a normal key press,
        // instead of firing a shortcut that a window has on the same keys.
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll)) {
            event->accept();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

static Qt::KeyboardModifiers shiftCtrlAlt(Qt::KeyboardModifiers modifiers)
{
    // Drops modifiers such as the keypad's, so that callers can compare with exact combinations.
    return modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

void QZORTextEdit::keyPressEvent(QKeyEvent *event)
{
    // The key is still passed on afterwards, so clearing the highlight does not use it up.
    if (event->key() == Qt::Key_Escape && shiftCtrlAlt(event->modifiers()) == Qt::NoModifier)
        clearHighlight(document());
    QPlainTextEdit::keyPressEvent(event);
}

void QZORTextEdit::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        pressedLink_ = anchorAt(event->pos());
    QPlainTextEdit::mousePressEvent(event);
}

void QZORTextEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // A link opens only if the button is released over the same link it was pressed on, so
        // dragging from a link to select text does not open it.
        if (!pressedLink_.isEmpty() && anchorAt(event->pos()) == pressedLink_)
            qzor::openTextLink(pressedLink_);
        pressedLink_.clear();
    }
    QPlainTextEdit::mouseReleaseEvent(event);
}

void QZORTextEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (zoomEnabled_ && event->button() == Qt::MiddleButton) {
        revertZoom();
        event->accept();
        return;
    }
    QPlainTextEdit::mouseDoubleClickEvent(event);
}

void QZORTextEdit::mouseMoveEvent(QMouseEvent *event)
{
    viewport()->setCursor(anchorAt(event->pos()).isEmpty() ? Qt::IBeamCursor : Qt::PointingHandCursor);
    QPlainTextEdit::mouseMoveEvent(event);
}

void QZORTextEdit::wheelEvent(QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    // Each wheel event changes the size by one point, however large its delta. Ctrl has to be held
    // without Shift or Alt, and a purely horizontal movement has delta 0 and is passed on.
    if (zoomEnabled_ && delta != 0 && shiftCtrlAlt(event->modifiers()) == Qt::ControlModifier) {
        if (delta > 0)
            zoomIn();
        else
            zoomOut();
        event->accept();
        return;
    }
    if (!zoomEnabled_ && (event->modifiers() & Qt::ControlModifier)) {
        // A read-only QPlainTextEdit zooms on Ctrl+wheel by itself; until zooming is offered
        // the wheel only scrolls.
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    QPlainTextEdit::wheelEvent(event);
}
