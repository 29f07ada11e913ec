#pragma once

// Small helpers shared by the library's widgets and the host applications: key tests, window
// placement, widget look-ups, metrics, tree and column helpers, mnemonics. GUI thread only;
// null arguments do nothing and give null or false.

#include "qzorext_export.h"

#include <QChar>
#include <QList>
#include <QModelIndex>
#include <QRect>
#include <QSize>
#include <QString>

class QAbstractItemView;
class QAction;
class QGroupBox;
class QHBoxLayout;
class QKeyEvent;
class QKeySequence;
class QLineEdit;
class QMainWindow;
class QScrollArea;
class QTreeView;
class QWidget;

namespace ui {
namespace param {
namespace model {
class Validator;
} // namespace model
} // namespace param
} // namespace ui

// The tip of an action that shows or hides a view: "Hide <title>" while the view is visible,
// "Show <title>" while it is hidden (translated). The tool tip is the same text.
QZOREXT_EXPORT QString QZORGetToggleViewActionStatusTip(bool visible, const QString &title);
QZOREXT_EXPORT QString QZORGetToggleViewActionToolTip(bool visible, const QString &title);

// A printable character typed without Control or Alt.
QZOREXT_EXPORT bool QZORIsPlainKeyEvent(const QKeyEvent &event);
// Whether one key of the sequence is the event's key with its modifiers; false for an empty one.
QZOREXT_EXPORT bool isKeyEventEquiv(const QKeyEvent &event, const QKeySequence &sequence);

// The native id of the application's active window; 0 when there is none.
QZOREXT_EXPORT quint64 QZORApplicationEffectiveWindowId();
// Raises, activates and un-minimises the window so that it lands on top of the normal windows.
QZOREXT_EXPORT void QZORBringToFront(QWidget *widget);
// Moves a window that leaves its screen's available area back onto it.
QZOREXT_EXPORT void QZORFitInCurrentScreen(QWidget *widget);
// The rectangle moved onto the available area of the screen that holds its centre, never to x
// below 10 or y below 30; unchanged when it already fits.
QZOREXT_EXPORT QRect ensureWindowVisible(const QRect &rect);
// Places a window that is about to be shown and has not been placed yet (by the user, the
// caller or an earlier show): its size hint centred over its parent's window, or, while that
// window is hidden or minimised, over the available area of the parent's screen, then kept on
// that screen. No window of this platform has a foreign host window to centre over; a window
// without a parent is left to the window manager.
QZOREXT_EXPORT void centerWindow(QWidget *widget);
// Shows the main window (minimised when asked) and reports the load time, the current time
// less startTimeMs (milliseconds since the epoch), to the usage statistics.
QZOREXT_EXPORT void QZORShowMainWindow(qint64 startTimeMs, bool minimized, QMainWindow *window);
// The widget or its nearest visible ancestor; null when none is visible.
QZOREXT_EXPORT QWidget *QZORVisibleParent(QWidget *widget);
// The nearest group box above the widget (the widget itself excluded).
QZOREXT_EXPORT QGroupBox *QZORGroupBoxContainingWidget(QWidget *widget);
// Whether widget is parent or one of its descendants.
QZOREXT_EXPORT bool isChildWidget(QWidget *parent, QWidget *widget);
// A new group box (owned by parent) holding the widget.
QZOREXT_EXPORT QGroupBox *QZORCreateGroupBoxWithWidget(const QString &title, QWidget *widget, QWidget *parent);
// Adds the themed separator image to a row of buttons.
QZOREXT_EXPORT void QZORAddSeparator(QHBoxLayout *layout);
// A square button at the right end of a table cell, vertically centred.
QZOREXT_EXPORT QRect QZORButtonRectFromCellRect(const QRect &cell);
// Whether the value is Qt's "no limit" widget size.
QZOREXT_EXPORT bool QZORIsWidgetSizeMax(int value);
// Keeps the widget enabled exactly while the validator is valid.
QZOREXT_EXPORT void QZOREnableWhenValid(QWidget *widget, ui::param::model::Validator *validator);

// The width of the text in the widget's font.
QZOREXT_EXPORT int getTextWidthForWidget(const QString &text, const QWidget &widget);
// The room a vertical scroll bar takes in the area, its frame included where the style draws one.
QZOREXT_EXPORT int getScrollBarWidth(const QScrollArea &area);
// A line edit's minimum size widened to hold a long file name.
QZOREXT_EXPORT QSize getFilenameLineEditMinWidth(const QLineEdit &edit);

// The index under the mouse; invalid when there is none.
QZOREXT_EXPORT QModelIndex QZORModelIndexAtCursor(const QAbstractItemView *view);
// For sorting indexes last to first.
QZOREXT_EXPORT bool QZORModelIndexRevCompare(const QModelIndex &a, const QModelIndex &b);
// Expands (collapses) the rows firstRow to lastRow of parent that have children, and below them
// depth - 1 levels; depth 0 does nothing, a negative depth means the whole subtree.
QZOREXT_EXPORT void QZORExpandTreeViewItem(QTreeView &view, const QModelIndex &parent, int firstRow, int lastRow,
                                           int depth);
QZOREXT_EXPORT void QZORCollapseTreeViewItem(QTreeView &view, const QModelIndex &parent, int firstRow, int lastRow,
                                             int depth);
// Shares a two-column view's width: the first column follows the fraction (kept within 0.1 to
// 0.9) as the view grows or shrinks from previousWidth, the second takes the rest.
QZOREXT_EXPORT void QZORResizeColumns(QTreeView &view, int previousWidth, float firstColumnFraction);

namespace qzor {
// The mnemonic of a text (after "&", upper case); the null character when it has none.
QZOREXT_EXPORT QChar mnemonicFromText(QString text);
// Gives the action a mnemonic none of the others uses, on the first free character of its text.
QZOREXT_EXPORT void assignUniqueMnemonic(QAction &action, const QList<QAction *> &others);
} // namespace qzor
