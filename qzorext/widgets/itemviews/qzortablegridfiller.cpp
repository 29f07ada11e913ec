/*
 * Fills a table view's grid lines on top of what QTableView has painted; spansInView() tells the
 * view beforehand whether filling applies. fill() trims each dirty rectangle to the content, turns
 * its edges into visual row and column ranges through the headers, and draws one-pixel rectangles
 * for the shown sections in them. Both methods read the view's current geometry and keep nothing
 * between calls.
 */
#include "widgets/itemviews/qzortablegridfiller_p.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QTableView>

#include <utility>

namespace qzor {

// QTableView clips its grid around spanned cells and draws the drop indicator over the grid;
// both are left to it.
bool TableGridFiller::spansInView() const
{
    const QHeaderView *rows = view_->verticalHeader();
    const QHeaderView *columns = view_->horizontalHeader();
    if (!view_->model() || rows->count() == 0 || columns->count() == 0)
        return false;
    const int firstRow = qMax(rows->visualIndexAt(0), 0);
    // A negative index means the viewport reaches past the last row, so the last row ends the
    // range.
    int lastRow = rows->visualIndexAt(view_->viewport()->height());
    if (lastRow < 0)
        lastRow = rows->count() - 1;
    int firstColumn = columns->visualIndexAt(0);
    int lastColumn = columns->visualIndexAt(view_->viewport()->width());
    if (firstColumn < 0)
        firstColumn = 0;
    if (lastColumn < 0)
        lastColumn = columns->count() - 1;
    // Right to left, the viewport's left edge shows the higher visual column.
    if (firstColumn > lastColumn)
        std::swap(firstColumn, lastColumn);
    for (int visualRow = firstRow; visualRow <= lastRow; ++visualRow) {
        const int row = rows->logicalIndex(visualRow);
        for (int visualColumn = firstColumn; visualColumn <= lastColumn; ++visualColumn) {
            const int column = columns->logicalIndex(visualColumn);
            if (view_->rowSpan(row, column) > 1 || view_->columnSpan(row, column) > 1)
                return true;
        }
    }
    return false;
}

// The lines QTableView would stroke, at the same places and over the same extent: along the
// bottom of every shown row and the right edge (the left edge, right to left) of every shown
// column of each dirty rectangle, bounded by the last row and column.
void TableGridFiller::fill(const QPaintEvent *event, const QStyleOptionViewItem &option) const
{
    const QHeaderView *rows = view_->verticalHeader();
    const QHeaderView *columns = view_->horizontalHeader();
    if (rows->count() == 0 || columns->count() == 0 || !view_->itemDelegate())
        return;
    const QColor color(static_cast<QRgb>(view_->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, view_)));
    const bool rightToLeft = view_->isRightToLeft();
    // Left to right this is the x of the last content pixel, right to left the width of the
    // content in view: length 300 and offset 50 give 249 or 250, and in a viewport 400 wide the
    // latter starts at x 150.
    const int contentRight = columns->length() - columns->offset() - (rightToLeft ? 0 : 1);
    const int contentBottom = rows->length() - rows->offset() - 1;
    const bool alternate = view_->alternatingRowColors();
    QPainter painter(view_->viewport());
    for (QRect dirty : event->region()) {
        dirty.setBottom(qMin(dirty.bottom(), contentBottom));
        if (rightToLeft)
            dirty.setLeft(qMax(dirty.left(), view_->viewport()->width() - contentRight));
        else
            dirty.setRight(qMin(dirty.right(), contentRight));
        if (!dirty.isValid())
            continue;
        int left = columns->visualIndexAt(dirty.left());
        int right = columns->visualIndexAt(dirty.right());
        if (rightToLeft)
            std::swap(left, right);
        if (left == -1)
            left = 0;
        if (right == -1)
            right = columns->count() - 1;
        int bottom = rows->visualIndexAt(dirty.bottom());
        if (bottom == -1)
            bottom = rows->count() - 1;
        int top = 0;
        if (alternate && rows->sectionsHidden()) {
            // QTableView starts these lines at the first row ending below the offset.
            const int offset = rows->offset();
            // With rows 20 high and an offset of 50, the ends 20 and 40 are passed and 60 stops
            // the walk, so top is 2.
            for (int end = rows->sectionSize(0); end <= offset && top < bottom; end += rows->sectionSize(top))
                ++top;
        } else {
            top = rows->visualIndexAt(dirty.top());
        }
        if (top == -1 || top > bottom)
            continue;
        // visualIndexAt() passes over hidden sections, so a hidden row here comes only from the
        // fallback to the last one.
        while (rows->isSectionHidden(rows->logicalIndex(bottom)))
            --bottom;
        for (int visual = top; visual <= bottom; ++visual) {
            const int row = rows->logicalIndex(visual);
            if (rows->isSectionHidden(row))
                continue;
            // Both corners lie inside a QRect, so equal y values give a line one pixel high: a row
            // at 40 with height 20 has it at 59.
            const int y = view_->rowViewportPosition(row) + view_->rowHeight(row) - 1;
            painter.fillRect(QRect(QPoint(dirty.left(), y), QPoint(dirty.right(), y)), color);
        }
        for (int visual = left; visual <= right; ++visual) {
            const int column = columns->logicalIndex(visual);
            if (columns->isSectionHidden(column))
                continue;
            int x = view_->columnViewportPosition(column);
            if (!rightToLeft)
                x += view_->columnWidth(column) - 1;
            // A column partly in the rectangle can have its edge outside it; the painter is
            // clipped to the region being painted, so such a line does no harm.
            painter.fillRect(QRect(QPoint(x, dirty.top()), QPoint(x, dirty.bottom())), color);
        }
    }
}

} // namespace qzor
