/*
 * Shares a table view's width among its columns. prepareResizableColumns picks the resizable
 * positions and has updateRatios measure the present widths; applyResizableRatios turns the shares
 * back into pixels for the current view width. It relies on the ratios, resizableWidth and
 * fixedWidth that updateRatios leaves, so for a dragged column updateRatios must run first.
 * Columns are named by logical index, while ratios is keyed by visual position.
 */
#include "widgets/itemviews/qzortablecolumnwidths_p.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalBlocker>

namespace qzor {

int TableColumnWidths::minimumColumnSize(int column) const
{
    return minimumColumnSizes.value(column, defaultMinimumColumnSize);
}

void TableColumnWidths::prepareResizableColumns()
{
    QHeaderView *h = view->horizontalHeader();
    ratios.clear();
    bool listedMet = false;
    for (int v = 0; v < h->count(); ++v) {
        const int l = h->logicalIndex(v);
        const bool listed = resizableColumns.contains(l);
        // Without a stretch column, positions are collected until the first listed one discards
        // them; after that only listed ones join. With column 2 of four listed, in default order,
        // 0 and 1 go in and then only 2 remains; with none listed all four stay. With a stretch
        // column only listed ones count.
        if (stretchColumn == -1 && !listedMet) {
            if (listed) {
                ratios.clear();
                listedMet = true;
            }
            ratios.insert(v, 0);
        } else if (listed) {
            ratios.insert(v, 0);
        }
    }
    int lastVisibleResizable = -1;
    for (int v = 0; v < h->count(); ++v) {
        const int l = h->logicalIndex(v);
        const bool resizable = ratios.contains(v) && !view->isColumnHidden(l);
        h->setSectionResizeMode(l, resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
        if (resizable)
            lastVisibleResizable = l;
    }
    // The last resizable column absorbs the width changes, so it cannot be dragged itself.
    if (resizeMode == QZORTableView::Proportional && lastVisibleResizable >= 0)
        h->setSectionResizeMode(lastVisibleResizable, QHeaderView::Fixed);
    updateRatios();
}

void TableColumnWidths::updateRatios(int logicalIndex, int delta)
{
    QHeaderView *h = view->horizontalHeader();
    resizableWidth = fixedWidth = 0;
    const int v = logicalIndex >= 0 ? h->visualIndex(logicalIndex) : -1;
    const bool proportional = resizeMode == QZORTableView::Proportional;
    int lastPos = -1;
    for (auto it = ratios.constEnd(); it != ratios.constBegin();) {
        --it;
        if (!view->isColumnHidden(h->logicalIndex(it.key()))) {
            lastPos = it.key();
            break;
        }
    }
    int shortfall = 0;
    int stretchPart = 0;
    int lastPart = 0;
    if (logicalIndex >= 0) {
        const int size = h->sectionSize(logicalIndex);
        const int minimum = minimumColumnSize(logicalIndex);
        if (size < minimum) {
            // Negative when dragged below the minimum: from 100 to 30 with minimum 50, shortfall
            // is -20 and delta goes from -70 to -50.
            shortfall = size - minimum;
            delta -= shortfall;
        }
        if (proportional && stretchColumn >= 0 && h->visualIndex(stretchColumn) > v
            && !view->isColumnHidden(stretchColumn)) {
            // Growth is paid by the stretch column, then the last resizable one, each down to its
            // minimum. Growing 100 to 160 with stretch 70 and last 50 to the right, both with
            // minimum 40, takes 30 and 10; the unpaid 20 comes off the dragged column, leaving
            // 140. A shrink goes wholly to the first of them.
            stretchPart =
                delta >= 0 ? qMin(h->sectionSize(stretchColumn) - minimumColumnSize(stretchColumn), delta) : delta;
            delta -= stretchPart;
        }
        const int lastColumn = h->logicalIndex(lastPos);
        if (proportional && lastPos > v && lastColumn != stretchColumn) {
            lastPart = delta >= 0 ? qMin(h->sectionSize(lastColumn) - minimumColumnSize(lastColumn), delta) : delta;
            delta -= lastPart;
        }
    }
    for (int p = 0; p < h->count(); ++p) {
        const int l = h->logicalIndex(p);
        if (l < 0)
            continue;
        int width = h->sectionSize(l);
        if (l == logicalIndex)
            width -= shortfall + delta;
        if (proportional && l == stretchColumn)
            width -= stretchPart;
        if (proportional && p == lastPos && l != stretchColumn)
            width -= lastPart;
        if (ratios.contains(p)) {
            if (view->isColumnHidden(l)) {
                // Keeps its key, so the position still counts as resizable, but has no share.
                ratios[p] = 0;
            } else {
                ratios[p] = width;
                resizableWidth += width;
            }
        } else if (!view->isColumnHidden(l)) {
            fixedWidth += width;
        }
    }
    // With no visible width to share, the division below would be by zero. Otherwise widths 100,
    // 50 and 50 become 0.5, 0.25 and 0.25.
    if (resizableWidth == 0)
        return;
    for (double &share : ratios)
        share /= resizableWidth;
}

int TableColumnWidths::workWidth() const
{
    int width = view->width() - 2 * view->frameWidth();
    if (view->verticalScrollBar()->isVisible())
        width -= view->verticalScrollBar()->width();
    if (view->verticalHeader()->isVisible())
        width -= view->verticalHeader()->width();
    return width;
}

void TableColumnWidths::safeColumnResize(int column, int width)
{
    if (column < 0 || view->isColumnHidden(column))
        return;
    // Keeps these resizes from reaching sectionResized listeners as if the user had dragged. The
    // minimum can make the column wider than asked, so callers read the size back.
    const QSignalBlocker blocker(view->horizontalHeader());
    view->horizontalHeader()->resizeSection(column, qMax(width, minimumColumnSize(column)));
}

void TableColumnWidths::applyResizableRatios(int logicalIndex)
{
    QHeaderView *h = view->horizontalHeader();
    int available = workWidth() - fixedWidth;
    if (ratios.isEmpty() && scaleMode != QZORTableView::Scale) {
        if (resizeMode == QZORTableView::Proportional) {
            int filler = stretchColumn;
            for (int v = h->count() - 1; filler < 0 && v >= 0; --v)
                if (!view->isColumnHidden(h->logicalIndex(v)))
                    filler = h->logicalIndex(v);
            // With no ratios, fixedWidth includes the visible filler, so its own size is added
            // back: 500 to fill, 400 fixed and a filler of 100 give 200.
            if (filler >= 0)
                safeColumnResize(filler, available + h->sectionSize(filler));
        }
    } else {
        if (logicalIndex >= 0)
            available = resizableWidth;
        const int resizedPos = logicalIndex >= 0 ? h->visualIndex(logicalIndex) : -1;
        int fillerPos = stretchColumn >= 0 ? h->visualIndex(stretchColumn) : -1;
        // The filler must lie right of the dragged column; a stretch column at or left of it gives
        // way to the last visible resizable column.
        if (fillerPos <= resizedPos) {
            fillerPos = -1;
            for (auto it = ratios.constBegin(); it != ratios.constEnd(); ++it)
                if (it.value() != 0 && !view->isColumnHidden(h->logicalIndex(it.key())))
                    fillerPos = it.key();
        }
        int total = 0;
        for (auto it = ratios.constBegin(); it != ratios.constEnd(); ++it) {
            const int p = it.key();
            if (p == fillerPos)
                continue;
            const int l = h->logicalIndex(p);
            // Columns left of the dragged one keep their size and only count in total. KeepLeading
            // restores the measured pixel widths; otherwise the shares scale to the available
            // width, so 0.5 of 300 gives 150.
            if (p >= resizedPos && it.value() > 0) {
                const int width = scaleMode == QZORTableView::KeepLeading ? int(resizableWidth * it.value())
                                                                          : int(available * it.value() + 0.5);
                safeColumnResize(l, width);
            }
            if (!view->isColumnHidden(l))
                total += h->sectionSize(l);
        }
        if (fillerPos >= 0) {
            const int filler = h->logicalIndex(fillerPos);
            // A stretch column that is not resizable itself was counted as fixed width.
            const int counted = ratios.contains(fillerPos) ? 0 : h->sectionSize(filler);
            safeColumnResize(filler, workWidth() - fixedWidth + counted - total);
            total += h->sectionSize(filler);
        }
        if (logicalIndex < 0) {
            for (int v = ratios.size() - 1; v >= 0 && total > available; --v) {
                const int l = h->logicalIndex(v);
                if (l < 0 || view->isColumnHidden(l))
                    continue;
                const int before = h->sectionSize(l);
                safeColumnResize(l, before - (total - available));
                // The minimum may stop a column early, so total drops only by what it really gave:
                // with an excess of 30, a column of 60 and minimum 50 gives 10 and leaves 20.
                total -= before - h->sectionSize(l);
            }
        }
    }
}

void TableColumnWidths::columnsInserted(int first, int last)
{
    const int n = last - first + 1;
    // Logical indexes at or after the insertion move up: inserting columns 1 to 2 turns 0, 1, 3
    // into 0, 3, 5. A stretchColumn of -1 lies below any first and stays.
    for (int &column : resizableColumns)
        if (column >= first)
            column += n;
    if (stretchColumn >= first)
        stretchColumn += n;
}

} // namespace qzor
