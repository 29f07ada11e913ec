#include "editors/log/qzorlogdisplaywidget.h"

#include "core/qzoriconcache.h"
#include "core/qzorsetcursor.h"
#include "editors/log/qzorlogrunindex_p.h"
#include "widgets/styles/qzorcommonproxystyle.h"

#include <qzorres/qzorthemesettings.h>

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextDocumentLayout>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocumentFragment>

#include <algorithm>
#include <utility>

namespace {

// Longer texts are inserted without looking for links, so a huge line costs no expression scan.
constexpr int kLinkScanLimit = 4096;

// See getMaxVisibleBlockNumber().
constexpr int kGutterFullWidthFrom = 100000;

QColor penColour(int level)
{
    return toQColor(QZORThemeSettings::instance()->logPenColor(QZORLogLevel(level)));
}

const QRegularExpression &mailExpression()
{
    static const QRegularExpression expression(
        QStringLiteral("[a-zA-Z0-9._%+-]{1,64}@[a-zA-Z0-9.-]{1,254}\\.[a-zA-Z]{2,}"));
    return expression;
}

const QRegularExpression &urlExpression()
{
    static const QRegularExpression expression(
        QStringLiteral("((http|ftp|https|ftps|sftp)://[-a-zA-Z0-9:@;?&=/%+.*!'(),$_{}^~[\\]`#|]+)"));
    return expression;
}

bool mayHoldLinks(const QString &text)
{
    return text.contains(QLatin1Char('@')) || text.contains(QLatin1String("http:"), Qt::CaseInsensitive)
           || text.contains(QLatin1String("https:"), Qt::CaseInsensitive)
           || text.contains(QLatin1String("ftp:"), Qt::CaseInsensitive)
           || text.contains(QLatin1String("ftps:"), Qt::CaseInsensitive);
}

// After a layout's signals were held back: the view hears of the new size and repaints once.
void announceLayoutChange(QAbstractTextDocumentLayout *layout)
{
    Q_EMIT layout->documentSizeChanged(layout->documentSize());
    Q_EMIT layout->update();
}

// Shows or hides blocks and keeps the layout's line counts in step itself. Telling the layout
// through markContentsDirty costs it two block searches for each run of changed blocks, and one
// range over the document would make it visit every block in it. A block shown again loses its
// old lines, so it is laid out afresh, at the width and wrapping of now, when it is painted; a
// block hidden keeps them, as no one asks for them. The view hears of the new size once, at the
// end, not once per block (each time resizing its scroll bars).
class VisibilityChange
{
public:
    explicit VisibilityChange(QTextDocument *document) : layout_(document->documentLayout()) {}
    ~VisibilityChange()
    {
        if (changed_)
            announceLayoutChange(layout_);
    }
    VisibilityChange(const VisibilityChange &) = delete;
    VisibilityChange &operator=(const VisibilityChange &) = delete;

    void setVisible(QTextBlock block, bool visible)
    {
        if (block.isVisible() == visible)
            return;
        block.setVisible(visible);
        if (visible)
            block.clearLayout();
        block.setLineCount(visible ? 1 : 0);
        changed_ = true;
    }

private:
    QAbstractTextDocumentLayout *layout_;
    bool changed_ = false;
};

// QTextOption has no comparison of its own.
bool sameTextOption(const QTextOption &a, const QTextOption &b)
{
    return a.alignment() == b.alignment() && a.textDirection() == b.textDirection() && a.wrapMode() == b.wrapMode()
           && a.flags() == b.flags() && qFuzzyCompare(a.tabStopDistance(), b.tabStopDistance()) && a.tabs() == b.tabs()
           && a.useDesignMetrics() == b.useDesignMetrics();
}

} // namespace

QZORLogLineNumberDisplay::QZORLogLineNumberDisplay(QZORLogDisplayWidget *display) : QWidget(display), display_(display)
{}

void QZORLogLineNumberDisplay::paintEvent(QPaintEvent *event)
{
    display_->lineNumberDisplayPaintEvent(event);
}

QZORLogDisplayWidget::QZORLogDisplayWidget(QWidget *parent) : QZORTextEdit(parent)
{
    warnErrorDocument_ = new QTextDocument(this);
    allDocument_ = new QTextDocument(this);
    runs_ = std::make_unique<qzor::LogRunIndex>(allDocument_);
    for (QTextDocument *doc : {warnErrorDocument_, allDocument_}) {
        doc->setDocumentLayout(new QPlainTextDocumentLayout(doc));
        doc->setUndoRedoEnabled(false);
        doc->setDefaultFont(font());
        // Format changes (highlighting) remove as much as they add and are no concern here.
        connect(doc, &QTextDocument::contentsChange, this, [this, doc](int, int removed, int added) {
            if (ownEdits_ == 0 && removed > added)
                textRemovedElsewhere(doc);
        });
    }
    // QPlainTextEdit lays out every block of a document again whenever the first view it was set
    // in shows it, even at the same width: a quarter of a second at a million lines, at each
    // switch of documents. So a hidden view of the display's own is the first view of both; it
    // lays them out at the display's width when that changed (fitLayoutWidth), and in between
    // shows a scratch document.
    layoutOwner_ = new QPlainTextEdit(this);
    layoutOwner_->hide();
    layoutScratch_ = new QTextDocument(layoutOwner_);
    layoutScratch_->setDocumentLayout(new QPlainTextDocumentLayout(layoutScratch_));
    fitLayoutWidth(warnErrorDocument_);
    fitLayoutWidth(allDocument_);
    showDocument(allDocument_);
    gutter_ = new QZORLogLineNumberDisplay(this);
    lineNumberAction_ =
        new QAction(QZORThemedIcon(QStringLiteral(":/images/insert_number_list.png")), tr("&Line Number"), this);
    lineNumberAction_->setStatusTip(tr("Toggle line number"));
    lineNumberAction_->setToolTip(tr("Toggle line number"));
    lineNumberAction_->setCheckable(true);
    lineNumberAction_->setChecked(true);
    connect(lineNumberAction_, &QAction::toggled, this, &QZORLogDisplayWidget::updateLineNumberDisplayMargin);
    connect(this, &QPlainTextEdit::textChanged, this, &QZORLogDisplayWidget::updateLineNumberDisplayMargin);
    connect(this, &QPlainTextEdit::updateRequest, this, &QZORLogDisplayWidget::updateLineNumberDisplay);
    updateLineNumberDisplayMargin();
}

QZORLogDisplayWidget::~QZORLogDisplayWidget()
{
    // The documents go with the children, after the run index: they no longer report removals.
    for (QTextDocument *doc : {warnErrorDocument_, allDocument_})
        disconnect(doc, nullptr, this, nullptr);
}

void QZORLogDisplayWidget::insertText(const QString &text, const QTextCharFormat &format, bool links,
                                      QTextCursor &cursor)
{
    if (links)
        insertHyperLinkText(text, format, cursor);
    else
        cursor.insertText(text, format);
}

void QZORLogDisplayWidget::insertHyperLinkText(const QString &text, const QTextCharFormat &format, QTextCursor &cursor)
{
    int from = 0;
    while (from < text.size()) {
        const QRegularExpressionMatch mail = mailExpression().match(text, from);
        const QRegularExpressionMatch url = urlExpression().match(text, from);
        if (!mail.hasMatch() && !url.hasMatch())
            break;
        const bool useUrl = url.hasMatch() && (!mail.hasMatch() || url.capturedStart() < mail.capturedStart());
        const QRegularExpressionMatch &match = useUrl ? url : mail;
        cursor.insertText(text.mid(from, match.capturedStart() - from), format);
        QString linkText = match.captured(0);
        if (useUrl) {
            while (linkText.endsWith(QLatin1Char('\'')))
                linkText.chop(1);
        }
        // The link is made through the format, never through markup, so nothing of the line is
        // ever interpreted.
        QTextCharFormat link;
        link.setAnchor(true);
        link.setAnchorHref(useUrl ? linkText : QStringLiteral("mailto:") + linkText);
        link.setForeground(palette().brush(QPalette::Link));
        link.setFontUnderline(true);
        cursor.insertText(linkText, link);
        from = match.capturedStart() + linkText.size();
    }
    cursor.insertText(text.mid(from), format);
}

void QZORLogDisplayWidget::logMessage(const QString &text, const QTextCharFormat &format, const QZORLogLevel &level,
                                      bool hidden)
{
    const QScopedValueRollback<int> own(ownEdits_, ownEdits_ + 1);
    const bool listed = level.level() == QZORLogLevel::WARN || level.level() == QZORLogLevel::ERROR;
    const bool allWasEmpty =
        allDocument_->isEmpty() && allDocument_->blockCount() == 1 && allDocument_->firstBlock().userState() == -1;
    const bool links = text.size() + (allWasEmpty ? 0 : 1) < kLinkScanLimit && mayHoldLinks(text);

    // One edit block per message and document: one layout pass instead of one per insertion.
    // The cursor is put at the end by position, inside it: movePosition, and any placing of a
    // cursor outside an edit block, lays out and shapes a block, which keeps its glyphs (about
    // 3 KB for a line of 80 characters) whether it is ever shown or not.
    auto append = [&](QTextDocument *doc, bool empty) {
        QTextCursor cursor(doc);
        cursor.beginEditBlock();
        cursor.setPosition(doc->characterCount() - 1);
        if (empty)
            cursor.setBlockCharFormat(format);
        else
            cursor.insertBlock(QTextBlockFormat(), format);
        insertText(text, format, links, cursor);
        QTextBlock block = cursor.block();
        block.setUserState(level.level());
        // Making the block's (still empty) layout now spreads over the appends what the first
        // layout at a new width (a resize) would otherwise do for every block at once.
        block.layout();
        if (listed && hidden) {
            block.setVisible(false);
            doc->markContentsDirty(block.position(), block.length());
        }
        cursor.endEditBlock();
        return block;
    };

    const QTextBlock allBlock = append(allDocument_, allWasEmpty);
    if (listed) {
        const bool warnEmpty = runs_->size() == 0;
        append(warnErrorDocument_, warnEmpty);
        runs_->appendLast(allBlock);
    }
    if (allDocument_->blockCount() > maxLine_)
        dropOldestMessage();
}

void QZORLogDisplayWidget::beginAppending()
{
    // Each size notice of the layout resizes the scroll bars, and each range change of a scroll
    // bar queues a layout of the view's children for the next pass of the event loop: one per
    // message made that pass cost as much again as the slice of messages before it.
    if (appending_++ > 0)
        return;
    silencedLayout_ = document()->documentLayout();
    silencedLayoutWasBlocked_ = silencedLayout_->blockSignals(true);
}

void QZORLogDisplayWidget::endAppending()
{
    if (--appending_ > 0)
        return;
    // The layout that was held back hears of the change, also if the view shows another
    // document by now.
    QAbstractTextDocumentLayout *layout = std::exchange(silencedLayout_, nullptr);
    layout->blockSignals(silencedLayoutWasBlocked_);
    announceLayoutChange(layout);
}

void QZORLogDisplayWidget::dropOldestMessage()
{
    const QScopedValueRollback<int> own(ownEdits_, ownEdits_ + 1);
    // Removing the text up to the second block removes the first block: the second one, with its
    // level and visibility, becomes the first, but its block character format (which the level
    // filters read) went with the separator before it and is set again.
    auto removeFirstBlock = [](QTextDocument *doc) {
        const QTextBlock second = doc->firstBlock().next();
        if (!second.isValid()) {
            doc->clear();
            return;
        }
        const QTextCharFormat format = second.charFormat();
        QTextCursor cursor(doc);
        cursor.beginEditBlock();
        cursor.setPosition(second.position(), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        cursor.setBlockCharFormat(format);
        cursor.endEditBlock();
    };
    removeFirstBlock(allDocument_);
    if (runs_->dropFirstBlock())
        removeFirstBlock(warnErrorDocument_);
    for (Section *section : {&warningSection_, &errorSection_}) {
        if (!isHighlightSectionValid(*section))
            continue;
        if (section->second == 0)
            setHighlightSectionInvalid(*section);
        else
            *section = Section(std::max(0, section->first - 1), section->second - 1);
    }
}

void QZORLogDisplayWidget::toggleChanged(bool information, bool warning, bool error)
{
    changeFilter(information, warning, error);
}

void QZORLogDisplayWidget::changeFilter(bool information, bool warning, bool error)
{
    disconnectSelectionChanged();
    const bool allOff = !information && !warning && !error;
    const bool toWarnError = !information && (warning || error);
    QTextDocument *target = toWarnError ? warnErrorDocument_ : allDocument_;
    if (!allOff) {
        if (!warning)
            clearWarningErrorHighlight(warningSection_);
        if (!error)
            clearWarningErrorHighlight(errorSection_);
    }

    const int entries = runs_->size();
    if (allOff || information) {
        runs_->ensureBlocks();
        VisibilityChange change(allDocument_);
        for (int k = 0; k < entries; ++k) {
            const QTextBlock block = runs_->block(k);
            if (!block.isValid())
                continue;
            const bool kindOn = block.userState() == QZORLogLevel::WARN ? warning : error;
            change.setVisible(block, allOff || kindOn);
        }
    }
    if (toWarnError) {
        VisibilityChange change(warnErrorDocument_);
        for (QTextBlock block = warnErrorDocument_->firstBlock(); block.isValid(); block = block.next())
            change.setVisible(block, block.userState() == QZORLogLevel::WARN ? warning : error);
    }

    const bool switching = target != document();
    if (switching || allOff) {
        int top = 0;
        int x = 0;
        int y = 0;
        getCurrentTopBlockPosition(top, x, y);
        const QTextCursor old = textCursor();
        const int start = old.selectionStart();
        const int end = old.selectionEnd();
        const bool wasAll = showingAll_;
        showingAll_ = !toWarnError;
        if (switching) {
            if (!wasAll)
                top = top >= 0 && top < entries ? runs_->entry(top) : 0;
            showDocument(target);
            syncWordWrapFont();
            const int newStart = mapPositionBetweenDocs(start);
            const int newEnd = end == start ? newStart : mapPositionBetweenDocs(end);
            QTextCursor cursor(target);
            cursor.setPosition(newStart);
            cursor.setPosition(newEnd, QTextCursor::KeepAnchor);
            setTextCursor(cursor);
            ensureCursorVisible();
        } else {
            QTextCursor cursor(target);
            cursor.setPosition(std::min(start, target->characterCount() - 1));
            cursor.setPosition(std::min(end, target->characterCount() - 1), QTextCursor::KeepAnchor);
            setTextCursor(cursor);
        }
        updateTopBlock(top, x, y);
        QString &shownText = highlightedTextOf(target);
        if (shownText != highlightedFindText_) {
            const QString wanted = highlightedFindText_;
            clearHighlight(target);
            if (!wanted.isEmpty()) {
                highlightFindResults(wanted);
                setFindPerformed(true);
            }
        }
    }
    showingAll_ = !toWarnError;
    updateLineNumberDisplayMargin();
    gutter_->update();
    connectSelectionChanged();
}

QString &QZORLogDisplayWidget::highlightedTextOf(QTextDocument *doc)
{
    return doc == allDocument_ ? highlightedAll_ : highlightedWarnError_;
}

int QZORLogDisplayWidget::mapPositionBetweenDocs(int position) const
{
    if (showingAll_) {
        const QTextBlock block = warnErrorDocument_->findBlock(position);
        const int k = block.blockNumber();
        const int entry = k >= 0 && k < runs_->size() ? runs_->entry(k) : 0;
        return allDocument_->findBlockByNumber(entry).position() + std::max(0, position - block.position());
    }
    const QTextBlock block = allDocument_->findBlock(position);
    const int n = block.blockNumber();
    for (int k = runs_->firstIndexNotLess(n); k < runs_->size(); ++k) {
        const QTextBlock candidate = warnErrorDocument_->findBlockByNumber(k);
        if (!candidate.isVisible())
            continue;
        const int offset = runs_->entry(k) == n ? position - block.position() : 0;
        return candidate.position() + std::min(offset, candidate.length() - 1);
    }
    return warnErrorDocument_->characterCount() - 1;
}

void QZORLogDisplayWidget::getCurrentTopBlockPosition(int &block, int &x, int &y) const
{
    block = firstVisibleBlock().blockNumber();
    const QPointF origin = contentOffset();
    x = int(origin.x());
    y = int(origin.y());
}

void QZORLogDisplayWidget::updateTopBlock(int block, int x, int y)
{
    int target = 0;
    if (showingAll_) {
        target = block;
    } else {
        target = -1;
        for (int k = runs_->firstIndexNotLess(block); k < runs_->size(); ++k) {
            if (warnErrorDocument_->findBlockByNumber(k).isVisible()) {
                target = k;
                break;
            }
        }
        if (target < 0) {
            verticalScrollBar()->setValue(verticalScrollBar()->maximum());
            return;
        }
    }
    const QTextBlock top = document()->findBlockByNumber(target);
    const int lineHeight = std::max(1, fontMetrics().lineSpacing());
    verticalScrollBar()->setValue(top.firstLineNumber() - y / lineHeight);
    horizontalScrollBar()->setValue(-x);
}

int QZORLogDisplayWidget::getBlockNumberInAllMessageDoc(int block) const
{
    if (showingAll_)
        return block;
    return block >= 0 && block < runs_->size() ? runs_->entry(block) : 0;
}

int QZORLogDisplayWidget::getBlockNumberInCurrentDoc(int block) const
{
    if (showingAll_)
        return block;
    const int k = runs_->firstIndexNotLess(block);
    return k < runs_->size() && runs_->entry(k) == block ? k : -1;
}

int QZORLogDisplayWidget::getMaxVisibleBlockNumber() const
{
    // Each new width of the gutter narrows the viewport, and the document is laid out again, every
    // block of it (about 200 ms at a million lines). So the gutter is sized for the all-messages
    // document's last block in either view: sized for the shown document's own last number, it
    // would change width with the filter, and shift the text sideways. And from a tenth of the
    // cap (at most 100,000 lines) on it is as wide as the cap's numbers need, so that it does not
    // widen again when the log reaches the cap.
    const int blocks = allDocument_->blockCount();
    const int last = std::max(0, blocks - 1);
    return blocks >= std::min(kGutterFullWidthFrom, maxLine_ / 10) ? std::max(last, maxLine_ - 1) : last;
}

void QZORLogDisplayWidget::findNextError()
{
    const auto *theme = QZORThemeSettings::instance();
    highlightPrevNextSection(false, errorSection_, false, toQColor(theme->logErrorHighlightColor()),
                             toQColor(theme->logErrorTextHighlightColor()));
}

void QZORLogDisplayWidget::findPreviousError()
{
    const auto *theme = QZORThemeSettings::instance();
    highlightPrevNextSection(true, errorSection_, false, toQColor(theme->logErrorHighlightColor()),
                             toQColor(theme->logErrorTextHighlightColor()));
}

void QZORLogDisplayWidget::findNextWarning()
{
    const auto *theme = QZORThemeSettings::instance();
    highlightPrevNextSection(false, warningSection_, true, toQColor(theme->logWarnHighlightColor()),
                             toQColor(theme->logWarnTextHighlightColor()));
}

void QZORLogDisplayWidget::findPreviousWarning()
{
    const auto *theme = QZORThemeSettings::instance();
    highlightPrevNextSection(true, warningSection_, true, toQColor(theme->logWarnHighlightColor()),
                             toQColor(theme->logWarnTextHighlightColor()));
}

void QZORLogDisplayWidget::highlightPrevNextSection(bool previous, Section &section, bool warning,
                                                    const QColor &highlight, const QColor &textHighlight)
{
    disconnectSelectionChanged();
    const int block = getBlockNumberInAllMessageDoc(textCursor().blockNumber());
    clearWarningErrorHighlight(section);
    section = runs_->findRun(block, warning,
                             previous ? qzor::LogRunIndex::Direction::Backward : qzor::LogRunIndex::Direction::Forward);
    highlightSectionInBothDoc(section, highlight, textHighlight);

    QTextCursor cursor(document());
    if (isHighlightSectionValid(section)) {
        const int shownFirst = std::max(0, getBlockNumberInCurrentDoc(section.first));
        const int lines = viewport()->height() / std::max(1, fontMetrics().lineSpacing());
        const QTextBlock first = document()->findBlockByNumber(shownFirst);
        cursor.setPosition(first.position());
        cursor.movePosition(QTextCursor::Down, QTextCursor::MoveAnchor, std::max(0, (lines - 2) / 2));
        setTextCursor(cursor);
        ensureCursorVisible();
        cursor.movePosition(QTextCursor::Up, QTextCursor::MoveAnchor, std::max(0, int((lines - 2) * 0.9)));
        setTextCursor(cursor);
        ensureCursorVisible();
        cursor.setPosition(first.position());
        setTextCursor(cursor);
        const QString &text = highlightedTextOf(document());
        if (!text.isEmpty()) {
            const int shownLast = std::max(shownFirst, getBlockNumberInCurrentDoc(section.second));
            highlightFindResultsInSection(shownFirst, shownLast, text);
        }
    } else {
        cursor.movePosition(QTextCursor::Start);
        setTextCursor(cursor);
    }
    connectSelectionChanged();
}

void QZORLogDisplayWidget::highlightSectionInBothDoc(const Section &section, const QColor &background,
                                                     const QColor &text)
{
    if (!isHighlightSectionValid(section))
        return;
    doSetTextAndBackgroundColor(allDocument_, section.first, section.second, background, text);
    const int first = runs_->firstIndexNotLess(section.first);
    const int last = runs_->firstIndexNotLess(section.second);
    if (first < runs_->size() && runs_->entry(first) == section.first && last < runs_->size()
        && runs_->entry(last) == section.second)
        doSetTextAndBackgroundColor(warnErrorDocument_, first, last, background, text);
}

void QZORLogDisplayWidget::clearWarningErrorHighlight(Section &section)
{
    if (!isHighlightSectionValid(section))
        return;
    highlightSectionInBothDoc(section, palette().color(QPalette::Base), Qt::transparent);
    const QString &text = highlightedTextOf(document());
    if (!text.isEmpty()) {
        const int first = std::max(0, getBlockNumberInCurrentDoc(section.first));
        const int last = std::max(first, getBlockNumberInCurrentDoc(section.second));
        highlightFindResultsInSection(first, last, text);
    }
    setHighlightSectionInvalid(section);
}

void QZORLogDisplayWidget::clearErrorHighlight()
{
    clearWarningErrorHighlight(errorSection_);
}

void QZORLogDisplayWidget::clearWarningHighlight()
{
    clearWarningErrorHighlight(warningSection_);
}

QColor QZORLogDisplayWidget::restoringColour(const QTextBlock &block) const
{
    switch (block.userState()) {
    case QZORLogLevel::ERROR:
        return penColour(QZORLogLevel::ERROR);
    case QZORLogLevel::WARN:
        return penColour(QZORLogLevel::WARN);
    case QZORLogLevel::DEBUG:
    case QZORLogLevel::TRACE:
        return penColour(block.userState());
    default:
        return palette().color(QPalette::WindowText);
    }
}

void QZORLogDisplayWidget::doSetTextAndBackgroundColor(QTextDocument *doc, int first, int last,
                                                       const QColor &background, const QColor &text)
{
    struct Range
    {
        int from;
        int to;
        QColor colour;
    };
    // Recolouring merges and splits fragments, so the ranges are gathered before any changes.
    QVector<Range> ranges;
    const QColor link = palette().color(QPalette::Link);
    for (QTextBlock block = doc->findBlockByNumber(first); block.isValid() && block.blockNumber() <= last;
         block = block.next()) {
        const QColor blockText = text.alpha() == 0 ? restoringColour(block) : text;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            const QColor wanted = format.isAnchor() ? link : blockText;
            if (format.foreground().color() == wanted && format.background().color() == background
                && format.background().style() == Qt::SolidPattern)
                continue;
            ranges.append({fragment.position(), fragment.position() + fragment.length(), wanted});
        }
    }
    if (ranges.isEmpty())
        return;
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    for (const Range &range : qAsConst(ranges)) {
        cursor.setPosition(range.from);
        cursor.setPosition(range.to, QTextCursor::KeepAnchor);
        QZORTextEdit::doSetTextAndBackgroundColor(cursor, background, range.colour);
    }
    cursor.endEditBlock();
}

void QZORLogDisplayWidget::setFindPerformed(bool value)
{
    findPerformed_ = value;
    if (!value) {
        highlightedFindText_.clear();
        highlightedAll_.clear();
        highlightedWarnError_.clear();
    } else {
        highlightedTextOf(document()) = highlightedFindText_;
    }
}

void QZORLogDisplayWidget::clearHighlight(QTextDocument *doc)
{
    const QZORSetCursor wait(Qt::WaitCursor);
    if (doc == allDocument_ && !highlightedAll_.isEmpty()) {
        doSetTextAndBackgroundColor(allDocument_, 0, allDocument_->blockCount() - 1, palette().color(QPalette::Base),
                                    Qt::transparent);
        highlightedAll_.clear();
    } else if (doc == warnErrorDocument_ && !highlightedWarnError_.isEmpty()) {
        doSetTextAndBackgroundColor(warnErrorDocument_, 0, warnErrorDocument_->blockCount() - 1,
                                    palette().color(QPalette::Base), Qt::transparent);
        highlightedWarnError_.clear();
        const auto *theme = QZORThemeSettings::instance();
        highlightSectionInBothDoc(warningSection_, toQColor(theme->logWarnHighlightColor()),
                                  toQColor(theme->logWarnTextHighlightColor()));
        highlightSectionInBothDoc(errorSection_, toQColor(theme->logErrorHighlightColor()),
                                  toQColor(theme->logErrorTextHighlightColor()));
    }
    findPerformed_ = false;
    highlightedFindText_.clear();
}

QString QZORLogDisplayWidget::getSaveText() const
{
    return allDocument_->toPlainText();
}

QMimeData *QZORLogDisplayWidget::createMimeDataFromSelection() const
{
    const QTextCursor selection = textCursor();
    QTextDocument *doc = document();
    const int end = selection.selectionEnd();
    QTextBlock block = doc->findBlock(selection.selectionStart());
    const QTextBlock endBlock = doc->findBlock(end);
    int copyStart = selection.selectionStart();
    if (!block.isVisible()) {
        if (block == endBlock)
            return nullptr;
        block = block.next();
        copyStart = block.position();
    }
    QTextDocument scratch;
    QTextCursor out(&scratch);
    auto copyRange = [&](int from, int to) {
        if (to <= from)
            return;
        QTextCursor range(doc);
        range.setPosition(from);
        range.setPosition(to, QTextCursor::KeepAnchor);
        out.insertFragment(range.selection());
    };
    bool open = true;
    for (; block.isValid() && block.blockNumber() <= endBlock.blockNumber(); block = block.next()) {
        if (block.isVisible()) {
            if (!open) {
                copyStart = block.position();
                open = true;
            }
            continue;
        }
        if (open)
            copyRange(copyStart, block.position());
        open = false;
    }
    if (open)
        copyRange(copyStart, end);
    auto *data = new QMimeData;
    data->setData(QStringLiteral("text/html"), scratch.toHtml("utf-8").toUtf8());
    data->setText(scratch.toPlainText());
    return data;
}

void QZORLogDisplayWidget::clearDisplay()
{
    {
        const QScopedValueRollback<int> own(ownEdits_, ownEdits_ + 1);
        clear();
        allDocument_->clear();
        warnErrorDocument_->clear();
    }
    forgetMessages();
}

void QZORLogDisplayWidget::forgetMessages()
{
    runs_->clear();
    setHighlightSectionInvalid(warningSection_);
    setHighlightSectionInvalid(errorSection_);
    setFindPerformed(false);
    updateLineNumberDisplayMargin();
}

void QZORLogDisplayWidget::textRemovedElsewhere(QTextDocument *document)
{
    // The kept handles may name blocks that are gone, or whose places were taken by new ones.
    runs_->markStale();
    if (!document->isEmpty())
        return;
    // Cleared (QPlainTextEdit::clear, as by the Clear action of a display outside a log file
    // widget): the list and the other document no longer match it, so the display is cleared.
    {
        const QScopedValueRollback<int> own(ownEdits_, ownEdits_ + 1);
        (document == allDocument_ ? warnErrorDocument_ : allDocument_)->clear();
    }
    forgetMessages();
}

void QZORLogDisplayWidget::setMaxLine(int lines)
{
    maxLine_ = std::max(1, lines);
    while (allDocument_->blockCount() > maxLine_)
        dropOldestMessage();
    updateLineNumberDisplayMargin();
}

QString QZORLogDisplayWidget::visibleText() const
{
    QStringList lines;
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
        if (block.isVisible())
            lines.append(block.text());
    }
    return lines.join(QLatin1Char('\n'));
}

void QZORLogDisplayWidget::syncWordWrapFont()
{
    // Setting a document's default font or text option lays out every block again even when
    // nothing changes (hundreds of milliseconds at a million lines), so only changes are set.
    QTextDocument *shown = document();
    QTextDocument *other = shown == allDocument_ ? warnErrorDocument_ : allDocument_;
    if (shown->defaultFont() != font())
        shown->setDefaultFont(font());
    if (other->defaultFont() != shown->defaultFont())
        other->setDefaultFont(shown->defaultFont());
    if (!sameTextOption(other->defaultTextOption(), shown->defaultTextOption()))
        other->setDefaultTextOption(shown->defaultTextOption());
    updateLineNumberDisplayMargin();
}

void QZORLogDisplayWidget::fitLayoutWidth(QTextDocument *document)
{
    LayoutFit &fit = document == allDocument_ ? allLayoutFit_ : warnErrorLayoutFit_;
    const int width = viewport()->width();
    // A hidden display lays out when it is shown (resizeEvent, showEvent). A layout narrower
    // than the viewport cannot wait: QPlainTextEdit would find it and take it over.
    if (!fit.stale && (fit.width == width || (fit.width > width && !isVisible())))
        return;
    // The hidden view lays out at its viewport's width, which it takes as given while hidden,
    // and gives the document its own wrapping, which must be the document's.
    layoutOwner_->viewport()->resize(width, viewport()->height());
    const QTextOption::WrapMode wrap = document->defaultTextOption().wrapMode();
    layoutOwner_->setLineWrapMode(wrap == QTextOption::NoWrap ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    if (wrap != QTextOption::NoWrap)
        layoutOwner_->setWordWrapMode(wrap);
    layoutOwner_->setDocument(document);
    layoutOwner_->setDocument(layoutScratch_);
    fit = LayoutFit{width, false};
}

void QZORLogDisplayWidget::showDocument(QTextDocument *document)
{
    fitLayoutWidth(document);
    setDocument(document);
}

void QZORLogDisplayWidget::setFont(const QFont &font)
{
    QZORTextEdit::setFont(font);
    syncWordWrapFont();
}

void QZORLogDisplayWidget::zoomIn()
{
    QZORTextEdit::zoomIn();
    syncWordWrapFont();
}

void QZORLogDisplayWidget::zoomOut()
{
    QZORTextEdit::zoomOut();
    syncWordWrapFont();
}

void QZORLogDisplayWidget::revertZoom()
{
    QZORTextEdit::revertZoom();
    syncWordWrapFont();
}

void QZORLogDisplayWidget::setWordWrap(bool on)
{
    fitLayoutWidth(document());
    QZORTextEdit::setWordWrap(on);
    syncWordWrapFont();
    // Line counts kept from the old wrapping would be wrong until each block is painted: both
    // documents are laid out again, as QPlainTextEdit does for the view that owns the layout, the
    // one not shown when it is next shown.
    allLayoutFit_.stale = true;
    warnErrorLayoutFit_.stale = true;
    fitLayoutWidth(document());
}

int QZORLogDisplayWidget::getLineNumberDisplayWidth() const
{
    if (!lineNumberAction_->isChecked())
        return 0;
    const int m = getMaxVisibleBlockNumber();
    int digits = 1;
    for (int value = m + 1; value >= 10; value /= 10)
        ++digits;
    return fontMetrics().horizontalAdvance(QLatin1Char('9')) * (digits + 2);
}

void QZORLogDisplayWidget::updateLineNumberDisplayMargin()
{
    // Runs on every append: the viewport is laid out again only when the gutter width changes.
    const int width = getLineNumberDisplayWidth();
    if (width == gutterWidth_)
        return;
    gutterWidth_ = width;
    setViewportMargins(width, 0, 0, 0);
    gutter_->setVisible(width > 0);
    const QRect contents = contentsRect();
    gutter_->setGeometry(contents.left(), contents.top(), width, contents.height());
}

void QZORLogDisplayWidget::updateLineNumberDisplay(const QRect &rect, int dy)
{
    if (dy != 0)
        gutter_->scroll(0, dy);
    else
        gutter_->update(0, rect.y(), gutter_->width(), rect.height());
    if (rect.contains(viewport()->rect()))
        updateLineNumberDisplayMargin();
}

void QZORLogDisplayWidget::resizeEvent(QResizeEvent *event)
{
    // Before the base class looks: at the width it finds, it leaves the layout alone.
    fitLayoutWidth(document());
    QZORTextEdit::resizeEvent(event);
    const QRect contents = contentsRect();
    gutter_->setGeometry(contents.left(), contents.top(), getLineNumberDisplayWidth(), contents.height());
}

void QZORLogDisplayWidget::showEvent(QShowEvent *event)
{
    // A viewport resized while hidden, or before the document was shown, is met here.
    fitLayoutWidth(document());
    QZORTextEdit::showEvent(event);
}

void QZORLogDisplayWidget::lineNumberDisplayPaintEvent(QPaintEvent *event) const
{
    QTextBlock block = firstVisibleBlock();
    if (!block.isValid() || (block.text().isEmpty() && document()->isEmpty()))
        return;
    QPainter painter(gutter_);
    painter.setPen(penColour(QZORLogLevel::INFORM));
    painter.setFont(font());
    const int width = gutter_->width() - fontMetrics().horizontalAdvance(QLatin1Char('9'));
    const int lineHeight = fontMetrics().height();
    qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
    const int bottomLimit = std::min(height(), event->rect().bottom() + 1 + lineHeight);
    while (block.isValid() && top <= bottomLimit) {
        const qreal height = blockBoundingRect(block).height();
        if (block.isVisible()) {
            const int number = getBlockNumberInAllMessageDoc(block.blockNumber()) + 1;
            painter.drawText(0, int(top), width, lineHeight, Qt::AlignRight, QString::number(number));
        }
        top += height;
        block = block.next();
    }
}
