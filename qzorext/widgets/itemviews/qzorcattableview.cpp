/*
 * Draws a table on a fixed character grid, with a ruler header that turns mouse gestures into
 * split positions. The header snaps viewport pixels to character boundaries, keeps the drag state
 * between press and release, and emits a signal on release without changing the model. The table
 * view reads that same drag state while painting, so the line over the cells follows the marker in
 * the header. Header, delegate and view measure with one integer-metrics font; text and ruler
 * drift apart if one of them uses another.
 */
#include "widgets/itemviews/qzorcattableview.h"

#include "models/qzoritemdatarole.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {

// Partly transparent, so the text of a disabled cell still shows faintly through the cover.
const QColor kDisabledCover(220, 220, 220, 196);

// Half-transparent text colour, so characters under a marker line stay readable. Header and cells
// both use it, which makes the two halves of a line look like one.
QColor markerColour(const QPalette &palette)
{
    QColor c = palette.color(QPalette::Text);
    c.setAlpha(128);
    return c;
}

// Whole-pixel advances keep every column's characters on the ruler's grid. Qt 5.15 deprecates
// the strategy but still honours it, and nothing else gives the same widths.
QFont integerMetrics(QFont font)
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    font.setStyleStrategy(QFont::ForceIntegerMetrics);
    QT_WARNING_POP
    return font;
}

} // namespace

QZORCatTableView::QZORCatTableView(QWidget *parent) : QTableView(parent)
{
    setShowGrid(false);
    setStyleSheet(QStringLiteral("QTableView{font-family:\"Courier New\";font-size:11pt;}\n\n"
                                 "QTableView::item{\npadding:0px;\nmargins:0px;\nborder:0px;\n}\n"));
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The style sheet's font is the view's once it is polished.
    ensurePolished();
    // The header's constructor measures a character through cellFont(), so it has to be created
    // after the style sheet's font is in place.
    header_ = new QZORCatHeaderView(this);
    setHorizontalHeader(header_);
    // The delegate receives this size by value; it does not follow a later change of the view's
    // font.
    const QFontMetrics metrics(cellFont());
    setItemDelegate(
        new QZORCatItemDelegate(QSize(metrics.horizontalAdvance(QLatin1Char(' ')), metrics.height()), this));
}

QZORCatHeaderView *QZORCatTableView::catHeaderView() const
{
    return header_;
}

QFont QZORCatTableView::cellFont() const
{
    return integerMetrics(font());
}

// Paints the cells first and then the split lines on top, limited to the sections that touch the
// dirty rectangle.
void QZORCatTableView::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    if (header_->count() == 0 || verticalHeader()->count() == 0 || !itemDelegate())
        return;
    QPainter painter(viewport());
    const QColor colour = markerColour(palette());
    const int height = viewport()->height();
    int first = header_->visualIndexAt(event->rect().left());
    int last = header_->visualIndexAt(event->rect().right());
    // visualIndexAt() gives -1 beyond the last section; the range then widens to the first or last
    // section instead of being empty.
    if (first < 0)
        first = 0;
    if (last < 0)
        last = header_->count() - 1;
    // Starts one section early because a section's line lies just past its right edge. With
    // sections at 0-49 and 50-99, the line at x 50 belongs to the first one, although a repaint
    // starting at 50 finds only the second.
    for (int visual = qMax(0, first - 1); visual <= last; ++visual) {
        const int section = header_->logicalIndex(visual);
        // The split being dragged is left out at its old place and drawn at the snapped mouse
        // position below.
        if (header_->isDragging() && section == header_->pressedSplit_)
            continue;
        const int x = header_->sectionViewportPosition(section) + header_->sectionSize(section);
        painter.fillRect(QRect(x, 0, 1, height), colour);
    }
    if (header_->isDragging())
        painter.fillRect(QRect(header_->snapped(header_->dragCurrentX_), 0, 1, height), colour);
}

QZORCatHeaderView::QZORCatHeaderView(QZORCatTableView *view)
    : QHeaderView(Qt::Horizontal, view)
    , bandHeight_(QFontMetrics(QApplication::font()).height() + 7)
    , tableView_(view)
{
    // characterWidth() goes through tableView_, which the initializer list has already set. The
    // minimum allows a column of a single character.
    setMinimumSectionSize(characterWidth());
    // With Fixed the user cannot resize sections by hand; widths come from resizeSection() calls
    // such as those in updateSectionSizes().
    setSectionResizeMode(QHeaderView::Fixed);
    setSectionsClickable(true);
    setSectionsMovable(false);
    setHighlightSections(true);
    setStyleSheet(QStringLiteral("QHeaderView::section{\nmargin: 0px; margin-top: 30px;\n}\n"));
    setMouseTracking(true);
}

int QZORCatHeaderView::characterWidth() const
{
    // At least 1, because callers divide by it.
    return qMax(1, QFontMetrics(tableView_->cellFont()).horizontalAdvance(QLatin1Char(' ')));
}

void QZORCatHeaderView::updateSectionSizes()
{
    if (!model())
        return;
    const int w = characterWidth();
    // A column of 5 characters at 8 pixels each becomes 40 pixels wide.
    for (int c = 0; c < model()->columnCount(); ++c)
        resizeSection(c, model()->headerData(c, Qt::Horizontal, ColumnWidthRole).toInt() * w);
}

// Rounds in content coordinates, so that scrolling does not shift the grid. With 8-pixel
// characters and offset 5, x 13 is content 18, which rounds to 16 and returns as 11.
int QZORCatHeaderView::snapped(int x) const
{
    const int w = characterWidth();
    const int content = x + offset();
    return (content + w / 2) / w * w - offset();
}

// Each split is identified by the section on its left. With a grip margin of 4 and a section from
// 40 to 80, x 76 and above yields this section, x 44 and below the one before it, and anything
// between yields -1. The right edge is tested first and wins in very narrow sections.
int QZORCatHeaderView::splitAt(int x) const
{
    const int margin = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
    const int section = logicalIndexAt(x);
    if (section < 0)
        return -1;
    const int left = sectionViewportPosition(section);
    const int right = left + sectionSize(section);
    int split = -1;
    if (x >= right - margin)
        split = section;
    else if (x <= left + margin && visualIndex(section) > 0)
        split = logicalIndex(visualIndex(section) - 1);
    if (split >= 0 && visualIndex(split) == count() - 1)
        return -1;
    return split;
}

// Schedules repaints of the marker at x in the header and over the cells. The 5-pixel strip from y
// 5 matches the marker head drawn in paintEvent(); a larger head needs a larger strip here.
void QZORCatHeaderView::repaintMarker(int x)
{
    const int xs = snapped(x);
    viewport()->update(QRect(xs - 2, 5, 5, height()));
    tableView_->viewport()->update(QRect(xs, 0, 1, tableView_->viewport()->height()));
}

// Starts a gesture in the ruler band; presses below it go to QHeaderView. pressedSplit_ decides
// the meaning on release: -1 adds a split, otherwise the split is moved or removed.
void QZORCatHeaderView::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->pos();
    if (pos.y() > bandHeight_) {
        QHeaderView::mousePressEvent(event);
        return;
    }
    if (dragState_ != 0 || event->button() != Qt::LeftButton)
        return;
    pressedSplit_ = splitAt(pos.x());
    if (pressedSplit_ < 0)
        repaintMarker(pos.x());
    dragState_ = 1;
    moved_ = false;
    dragStartX_ = dragCurrentX_ = pos.x();
}

void QZORCatHeaderView::mouseMoveEvent(QMouseEvent *event)
{
    const int x = qMax(0, event->pos().x());
    // Only an idle mouse is handed on below the band; a running drag continues even when the
    // pointer leaves the ruler.
    if (dragState_ == 0 && event->pos().y() > bandHeight_) {
        unsetCursor();
        QHeaderView::mouseMoveEvent(event);
        return;
    }
    if (dragState_ == 1) {
        // Both the old and the new position are repainted, so this must come before dragCurrentX_
        // is overwritten.
        repaintMarker(dragCurrentX_);
        repaintMarker(x);
        dragCurrentX_ = x;
        // Once set, moved_ stays set until the next press, so dragging a split away and back
        // reports a move and not a removal.
        if (pressedSplit_ >= 0 && !moved_ && snapped(x) != snapped(dragStartX_))
            moved_ = true;
        return;
    }
    if (splitAt(x) >= 0)
        setCursor(Qt::SplitHCursor);
    else if (testAttribute(Qt::WA_SetCursor))
        unsetCursor();
}

void QZORCatHeaderView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->pos().y() > bandHeight_)
        QHeaderView::mouseReleaseEvent(event);
    if (dragState_ == 1) {
        const int w = characterWidth();
        // snapped() returns viewport pixels; adding the offset back before dividing gives the
        // character position.
        const int start = (snapped(dragStartX_) + offset()) / w;
        const int end = (snapped(dragCurrentX_) + offset()) / w;
        const int lastSection = logicalIndex(count() - 1);
        const int limit = count() > 0 ? (sectionPosition(lastSection) + sectionSize(lastSection)) / w : 0;
        // A split must leave at least one character on both sides: with 80 characters, 1 to 79 are
        // accepted, and a release at 0 or 80 emits nothing.
        if (end >= 1 && end < limit) {
            if (pressedSplit_ < 0)
                Q_EMIT addMarker(end);
            else if (moved_)
                Q_EMIT moveMarker(start, end);
            else
                Q_EMIT removeMarker(start);
        }
        unsetCursor();
        // update() only schedules the painting, so dragState_ is normally back to 0 when it runs
        // and the dragged marker disappears.
        repaintMarker(dragStartX_);
        repaintMarker(dragCurrentX_);
    }
    dragState_ = 0;
}

// Replaces QHeaderView's painting: first the ruler, then the sections below the band, and the
// markers last so that they lie over both.
void QZORCatHeaderView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const QRect dirty = event->rect();
    const int w = characterWidth();
    painter.fillRect(QRect(dirty.left(), 0, dirty.width(), bandHeight_), palette().color(QPalette::Base));

    painter.setPen(palette().color(QPalette::Text));
    const int firstCharacter = (dirty.left() + offset()) / w;
    const int lastCharacter = (dirty.right() + offset()) / w + 2;
    for (int n = firstCharacter; n <= lastCharacter; ++n) {
        const int x = n * w - offset();
        int tick = 3;
        // Position 10 gets a number and a 7-pixel tick, 15 a 5-pixel tick and 12 a 3-pixel one; 0
        // gets 5 pixels and no number.
        if (n % 10 == 0 && n != 0) {
            tick = 7;
            painter.drawText(QRect(x - 5 * w, 0, 10 * w, bandHeight_ - 8), Qt::AlignBottom | Qt::AlignHCenter,
                             QString::number(n));
        } else if (n % 5 == 0) {
            tick = 5;
        }
        painter.drawLine(x, bandHeight_ - tick, x, bandHeight_ - 1);
    }

    int first = visualIndexAt(dirty.left());
    int last = visualIndexAt(dirty.right());
    if (first < 0)
        first = 0;
    if (last < 0)
        last = count() - 1;
    const QFont names = tableView_->font();
    for (int visual = first; visual <= last && count() > 0; ++visual) {
        const int section = logicalIndex(visual);
        if (isSectionHidden(section))
            continue;
        const QRect rect(sectionViewportPosition(section), bandHeight_ + 1, sectionSize(section),
                         height() - bandHeight_ - 1);
        // paintSection() may change the painter's state, so it is restored before the name is
        // drawn.
        painter.save();
        paintSection(&painter, rect, section);
        painter.restore();
        painter.save();
        painter.setFont(names);
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                         model() ? model()->headerData(section, Qt::Horizontal, ColumnNameRole).toString() : QString());
        painter.restore();
    }

    const QColor colour = markerColour(palette());
    auto marker = [&](int x, bool head) {
        painter.fillRect(QRect(x, 7, 1, height() - 7), colour);
        if (head) {
            painter.fillRect(QRect(x - 2, 5, 5, 1), colour);
            painter.fillRect(QRect(x - 1, 6, 3, 1), colour);
        }
    };
    for (int visual = qMax(0, first - 1); visual <= last && count() > 0; ++visual) {
        const int section = logicalIndex(visual);
        if (isDragging() && section == pressedSplit_)
            continue;
        // The last section's edge gets a line without a head, since splitAt() does not let it be
        // grabbed.
        marker(sectionViewportPosition(section) + sectionSize(section), visual != count() - 1);
    }
    if (isDragging())
        marker(snapped(dragCurrentX_), true);
}

QZORCatItemDelegate::QZORCatItemDelegate(const QSize &cellSize, QObject *parent)
    : QStyledItemDelegate(parent)
    , cellSize_(cellSize)
{}

// Draws the text itself and does not call the base class, which keeps selection and focus out. The
// cover comes last so that it greys the text too.
void QZORCatItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    painter->setFont(integerMetrics(option.font));
    painter->setPen(option.palette.color(QPalette::Text));
    painter->drawText(option.rect, Qt::AlignVCenter | Qt::AlignLeft, index.data(Qt::DisplayRole).toString());
    if (!(index.flags() & Qt::ItemIsEnabled))
        painter->fillRect(option.rect, kDisabledCover);
    painter->restore();
}

QSize QZORCatItemDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    // Characters times cell width: 12 characters at 8 pixels ask for 96.
    return QSize(index.data(Qt::DisplayRole).toString().size() * cellSize_.width(), cellSize_.height());
}
