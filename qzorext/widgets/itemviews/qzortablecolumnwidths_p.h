#pragma once

#include "widgets/itemviews/qzortableview.h"

#include <QHash>
#include <QList>
#include <QMap>

namespace qzor {

// The column-width policy of a QZORTableView: which columns are resizable, the share of the
// width each of them keeps, the column that takes up what is left, and every column's minimum.
// The view owns it and outlives it; it reads and resizes the view's horizontal header.
// GUI thread only.
struct TableColumnWidths
{
    explicit TableColumnWidths(QTableView *view) : view(view) {}

    int minimumColumnSize(int column) const;
    // The viewport's width without the vertical scroll bar and header, as far as they are shown.
    int workWidth() const;
    // Resizes a shown column, to no less than its minimum, without the header's signals.
    void safeColumnResize(int column, int width);
    // Which visual positions are resizable (ratios' keys), and their sections' resize modes.
    void prepareResizableColumns();
    // The resizable columns' shares of their summed width, and the fixed columns' summed width;
    // after `logicalIndex` grew by `delta`, as if the stretch column, or else the last resizable
    // column after it, had given up that width as far as its minimum allows.
    void updateRatios(int logicalIndex = -1, int delta = 0);
    // Gives the resizable columns their shares of the width; after a resize of `logicalIndex`,
    // only the columns after it.
    void applyResizableRatios(int logicalIndex);
    // Columns inserted into the model shift the listed columns at or after `first`.
    void columnsInserted(int first, int last);

    QTableView *const view;
    QList<int> resizableColumns;
    // Visual position of each resizable column to its share of resizableWidth.
    QMap<int, double> ratios;
    int defaultMinimumColumnSize = 20;
    int resizeMode = QZORTableView::Proportional;
    int scaleMode = QZORTableView::Scale;
    int stretchColumn = -1;
    int resizableWidth = 0;
    int fixedWidth = 0;
    QHash<int, int> minimumColumnSizes;
};

} // namespace qzor
