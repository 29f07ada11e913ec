#pragma once

#include "qzorext_export.h"

#include <QModelIndex>
#include <QRect>

class QTreeView;

// The square cell button at the right end of a cell: vertically centred, side the smaller of 20
// and the cell's height, minus 1.
QZOREXT_EXPORT QRect QZORButtonRectFromCellRect(const QRect &cell);
// Expands rows first..last under parent that have rows, and their rows to depth - 1 levels
// (a negative depth: every level). Nothing happens for a bad range or a depth of 0.
QZOREXT_EXPORT void QZORExpandTreeViewItem(QTreeView &view, const QModelIndex &parent, int first, int last,
                                           int depth);
// The same walk, collapsing each row after its descendants.
QZOREXT_EXPORT void QZORCollapseTreeViewItem(QTreeView &view, const QModelIndex &parent, int first, int last,
                                             int depth);
// Shares the width of a two-column view with a stretching last column: column 0 follows the
// fraction (0.1 to 0.9) of the view's width, growing and shrinking with the view.
QZOREXT_EXPORT void QZORResizeColumns(QTreeView &view, int previousWidth, float fraction);
