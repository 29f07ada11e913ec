/*
 * A table view that spreads its columns over the available width, fills solid grid lines itself
 * and has its own rules for keyboard entry and editing; a subclass sorts through a proxy.
 * viewResized shares the width out among all resizable columns, the header's sectionResized among
 * those after the changed one, and TableColumnWidths does the arithmetic. The header's signals are
 * blocked while widths are set in code, since each would start another redistribution. Until the
 * view is shown, shown_ holds both paths back. The selection model's link to row insertions is cut
 * and restored as the selection comes and goes.
 */
#include "widgets/itemviews/qzortableview.h"

#include "models/qzoritemdatarole.h"
#include "widgets/itemviews/qzortablecolumnwidths_p.h"
#include "widgets/itemviews/qzortablegridfiller_p.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>

#include <utility>

QZORTableView::QZORTableView(const QString &objectName, QWidget *parent, QHeaderView *header)
    : QTableView(parent)
    , widths_(std::make_unique<qzor::TableColumnWidths>(this))
{
    setObjectName(QStringLiteral("tblV") + objectName);
    if (header)
        setHorizontalHeader(header);
    QHeaderView *h = horizontalHeader();
    h->setSectionsMovable(false);
    h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    h->setHighlightSections(false);
    h->setTextElideMode(Qt::ElideRight);
    // Connected before columnResized, and slots run in connection order, so listeners of
    // columnResized find the other columns already adjusted.
    connect(h, &QHeaderView::sectionResized, this, &QZORTableView::prepareForColumnResize);
    verticalHeader()->setDefaultSectionSize(verticalHeader()->fontMetrics().lineSpacing() + 6);
    verticalHeader()->hide();
    widths_->defaultMinimumColumnSize = 20;
    h->setMinimumSectionSize(20);
    setMinimumWidth(h->count() * 20);
    Q_EMIT viewResized();
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    viewport()->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    verticalScrollBar()->installEventFilter(this);
    verticalHeader()->installEventFilter(this);
    setWordWrap(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    widths_->scaleMode = Scale;
    updateRatios();
    setResizeMode(Proportional);
    connect(h, &QHeaderView::sectionResized, this, &QZORTableView::columnResized);
    connect(h, &QHeaderView::sectionMoved, this, &QZORTableView::viewResized);
    QTableView::setGridStyle(baseGridStyle_);
}

QZORTableView::QZORTableView(QWidget *parent, QHeaderView *header) : QZORTableView(QString(), parent, header) {}

QZORTableView::~QZORTableView()
{
    // The selection model may be shared and outlive this view.
    restoreRangeSplitting();
}

void QZORTableView::setResizeMode(ResizeMode mode)
{
    // Dropped before connecting again, or setting Proportional twice would run each redistribution
    // twice.
    disconnect(this, &QZORTableView::viewResized, nullptr, nullptr);
    if (mode == Proportional)
        connect(this, &QZORTableView::viewResized, this, &QZORTableView::resizeProportionally);
    QHeaderView *h = horizontalHeader();
    h->setSectionResizeMode(QHeaderView::Interactive);
    h->setCascadingSectionResizes(false);
    h->setStretchLastSection(mode != Proportional);
    widths_->resizeMode = mode;
    updateRatios();
}

void QZORTableView::setScaleMode(ScaleMode mode)
{
    widths_->scaleMode = mode;
    updateRatios();
}

void QZORTableView::setStretchColumn(int column)
{
    widths_->stretchColumn = column;
}

void QZORTableView::setResizableColumns(const QList<int> &columns, int stretchColumn)
{
    widths_->resizableColumns = columns;
    widths_->stretchColumn = stretchColumn;
    prepareResizableColumns();
    applyResizableRatios(-1);
}

// The minimum goes to the width policy and to the header, which bounds the user's dragging. The
// view's own minimum width follows: 5 columns of 20 need 100.
void QZORTableView::setMinimumColumnSize(int size)
{
    widths_->defaultMinimumColumnSize = size;
    horizontalHeader()->setMinimumSectionSize(size);
    setMinimumWidth(horizontalHeader()->count() * size);
    Q_EMIT viewResized();
}

// A negative size takes the column's own minimum away again; 0 is kept as a minimum.
void QZORTableView::setMinimumColumnSize(int column, int size)
{
    if (size >= 0)
        widths_->minimumColumnSizes.insert(column, size);
    else
        widths_->minimumColumnSizes.remove(column);
}

int QZORTableView::minimumColumnSize(int column) const
{
    return widths_->minimumColumnSize(column);
}

void QZORTableView::setMinimumColumnSizeToContents(int column)
{
    setMinimumColumnSizeToContents(QList<int>{column});
}

void QZORTableView::setMinimumColumnSizeToContents(const QList<int> &columns)
{
    {
        const QSignalBlocker blocker(horizontalHeader());
        // A column narrower than its old minimum ends at its content width.
        for (int column : columns)
            widths_->minimumColumnSizes.remove(column);
        resizeColumnsToContents(columns);
        for (int column : columns)
            widths_->minimumColumnSizes.insert(column, horizontalHeader()->sectionSize(column));
    }
    Q_EMIT viewResized();
}

// An empty list means every column. QTableView fits all columns here, so the widths of the
// unlisted ones are noted first and put back: for {1} of three columns, 0 and 2 get their old
// widths and 1 its content width, each raised to its minimum if below.
void QZORTableView::resizeColumnsToContents(const QList<int> &columns)
{
    QHeaderView *h = horizontalHeader();
    {
        const QSignalBlocker blocker(h);
        QHash<int, int> kept;
        for (int i = 0; i < h->count(); ++i)
            if (!columns.isEmpty() && !columns.contains(i))
                kept.insert(i, h->sectionSize(i));
        QTableView::resizeColumnsToContents();
        for (int i = 0; i < h->count(); ++i)
            widths_->safeColumnResize(i, kept.value(i, h->sectionSize(i)));
    }
    updateRatios();
    Q_EMIT viewResized();
}

// Entries of 0 or less leave their column alone and surplus entries are ignored: {100, 0, 50} on
// two columns only sets the first to 100. Blocked signals keep a width from being shared out while
// others are still to be set.
void QZORTableView::resizeColumns(const QList<int> &widths)
{
    {
        const QSignalBlocker blocker(horizontalHeader());
        for (int i = 0; i < widths.size() && i < horizontalHeader()->count(); ++i)
            if (widths.at(i) > 0)
                horizontalHeader()->resizeSection(i, widths.at(i));
    }
    prepareResizableColumns();
}

QList<int> QZORTableView::resizableColumns() const
{
    return widths_->resizableColumns;
}

int QZORTableView::minimumColumnSize() const
{
    return widths_->defaultMinimumColumnSize;
}

QList<int> QZORTableView::columnWidths() const
{
    QList<int> widths;
    for (int i = 0; i < horizontalHeader()->count(); ++i)
        widths.append(horizontalHeader()->sectionSize(i));
    return widths;
}

// Sizes each column to its header text plus five spaces, or to the default minimum if that is
// wider, and makes this width the column's minimum. Minimums, resizable columns and the stretch
// column set earlier are replaced, so a caller sets its own after setModel().
void QZORTableView::computeInitialColumnWidths()
{
    QHeaderView *h = horizontalHeader();
    QList<int> all;
    {
        const QSignalBlocker blocker(h);
        widths_->resizableWidth = widths_->fixedWidth = 0;
        widths_->minimumColumnSizes.clear();
        for (int i = 0; i < h->count(); ++i) {
            all.append(i);
            const QString text = model() ? model()->headerData(i, Qt::Horizontal).toString() : QString();
            const int width =
                qMax(h->fontMetrics().horizontalAdvance(text + QStringLiteral("     ")), minimumColumnSize(i));
            if (!isColumnHidden(i))
                h->resizeSection(i, width);
            widths_->minimumColumnSizes.insert(i, width);
        }
    }
    setResizableColumns(all, -1);
}

void QZORTableView::setSkipColsForKeyboardNavigation(const QList<int> &columns)
{
    skipColumns_ = columns;
}

void QZORTableView::setSingleClickEditEnabled(bool enabled)
{
    // The cast picks the one-argument slot among the overloads of edit(). The unique connection
    // keeps a second enabling call from starting two edits per click.
    const auto editSlot = static_cast<void (QAbstractItemView::*)(const QModelIndex &)>(&QAbstractItemView::edit);
    if (enabled)
        connect(this, &QAbstractItemView::clicked, this, editSlot, Qt::UniqueConnection);
    else
        disconnect(this, &QAbstractItemView::clicked, this, editSlot);
}

void QZORTableView::setModel(QAbstractItemModel *model)
{
    setModel(model, false);
}

void QZORTableView::setModel(QAbstractItemModel *model, bool keepColumnWidths)
{
    blankRowEntryPending_ = false;
    {
        const QSignalBlocker blocker(horizontalHeader());
        // Each header makes a selection model of its own for a new model, and the table then
        // gives it the table's. The replaced ones live on until the model goes and answer every
        // row and column change of it: each inserted row would run their bookkeeping too.
        QList<QPair<QHeaderView *, QItemSelectionModel *>> replaced;
        if (model && model != this->model()) {
            for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
                if (header->model() == model)
                    continue;
                header->setModel(model);
                replaced.append({header, header->selectionModel()});
            }
        }
        if (model)
            connect(model, &QAbstractItemModel::columnsInserted, this, &QZORTableView::onColumnsInserted,
                    Qt::UniqueConnection);
        QTableView::setModel(model);
        for (const auto &header : qAsConst(replaced))
            if (header.first->selectionModel() != header.second)
                delete header.second;
        // A header also answers inserted rows as an item view of its own, which it is not: it
        // has no editors to move, no rows of its own to fetch (the table fetches) and no table
        // interface for the accessibility event, but a hidden header restarts its fetch timer
        // for every row.
        if (model) {
            // Only these slots are cut; the header's separate link to sectionsInserted() stays, so
            // new rows still get their sections. The string form is needed because the slots are
            // not public.
            for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
                disconnect(model, SIGNAL(rowsInserted(QModelIndex, int, int)), header,
                           SLOT(rowsInserted(QModelIndex, int, int)));
                disconnect(model, SIGNAL(rowsInserted(QModelIndex, int, int)), header,
                           SLOT(_q_rowsInserted(QModelIndex, int, int)));
            }
        }
    }
    if (!keepColumnWidths)
        computeInitialColumnWidths();
}

// QTableView::setModel() also comes through here with the selection model it makes. The outgoing
// one gets its connection back first, as it may serve another view. The new one is checked once at
// the end, since selectionChanged reports only later changes.
void QZORTableView::setSelectionModel(QItemSelectionModel *selectionModel)
{
    restoreRangeSplitting();
    disconnect(selectionWatch_);
    QTableView::setSelectionModel(selectionModel);
    if (this->selectionModel())
        selectionWatch_ = connect(this->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                                  &QZORTableView::followSelection);
    followSelection();
}

namespace {
// A selection model answers each insertion by splitting the selected ranges the new rows fall
// into, so that they are not selected.
const char *const rowsAboutToBeInsertedSignal = SIGNAL(rowsAboutToBeInserted(QModelIndex, int, int));
const char *const splitRangesSlot = SLOT(_q_rowsAboutToBeInserted(QModelIndex, int, int));
} // namespace

// With nothing selected there is nothing to split, and a host filling the table would pay one
// signal and slot call per row for it: the selection model hears of insertions only while it
// holds a selection. Its selectionChanged comes before any insertion that could split a range.
void QZORTableView::followSelection()
{
    QItemSelectionModel *selection = selectionModel();
    if (!selection || !model() || selection->model() != model())
        return;
    if (selection->hasSelection()) {
        if (unsplitSelection_ == selection)
            restoreRangeSplitting();
    } else if (!unsplitSelection_ && disconnect(model(), rowsAboutToBeInsertedSignal, selection, splitRangesSlot)) {
        // Recorded only when disconnect() found the connection, so restoreRangeSplitting() never
        // adds one that was not there.
        unsplitSelection_ = selection;
        unsplitModel_ = model();
    }
}

void QZORTableView::restoreRangeSplitting()
{
    if (unsplitSelection_ && unsplitModel_)
        connect(unsplitModel_, rowsAboutToBeInsertedSignal, unsplitSelection_, splitRangesSlot);
    unsplitSelection_ = nullptr;
    unsplitModel_ = nullptr;
}

void QZORTableView::onColumnsInserted(const QModelIndex &, int first, int last)
{
    widths_->columnsInserted(first, last);
}

void QZORTableView::setSortingEnabled(bool enable)
{
    horizontalHeader()->setSectionsClickable(enable);
    QTableView::setSortingEnabled(enable);
}

// Calls this view's own dataChanged() slot instead of having the model signal, so other views and
// proxies of the model do no work. Without rows or columns there is no valid index to pass.
void QZORTableView::refreshTableContents()
{
    if (!model())
        return;
    const int rows = model()->rowCount(rootIndex());
    const int columns = model()->columnCount(rootIndex());
    if (rows > 0 && columns > 0)
        dataChanged(model()->index(0, 0, rootIndex()), model()->index(rows - 1, columns - 1, rootIndex()));
}

void QZORTableView::prepareResizableColumns()
{
    widths_->prepareResizableColumns();
}

void QZORTableView::updateRatios(int logicalIndex, int delta)
{
    widths_->updateRatios(logicalIndex, delta);
}

void QZORTableView::applyResizableRatios(int logicalIndex)
{
    widths_->applyResizableRatios(logicalIndex);
    // dataChanged() over the edited cell would load the model's value into the open editor and
    // lose what was typed.
    if (state() != QAbstractItemView::EditingState)
        refreshTableContents();
}

void QZORTableView::resizeProportionally()
{
    if (shown_)
        applyResizableRatios(-1);
}

// A column the user can drag hands its change on to the columns after it: from 100 to 130,
// updateRatios() gets a delta of 30. For a column in another resize mode all shares are worked out
// again. The widths set from here come without header signals, so this does not call itself.
void QZORTableView::prepareForColumnResize(int logicalIndex, int oldSize, int newSize)
{
    if (!shown_)
        return;
    if (horizontalHeader()->sectionResizeMode(logicalIndex) != QHeaderView::Interactive) {
        updateRatios(-1, 0);
        applyResizableRatios(-1);
        return;
    }
    updateRatios(logicalIndex, newSize - oldSize);
    applyResizableRatios(logicalIndex);
}

bool QZORTableView::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize: {
        // Section resizes made while the event is handled are not the user's and must not reach
        // prepareForColumnResize().
        const QSignalBlocker blocker(horizontalHeader());
        Q_EMIT viewResized();
        QTableView::event(event);
        return true;
    }
    case QEvent::Show: {
        const bool handled = QTableView::event(event);
        // shown_ is set last, so prepareForColumnResize() ignores header changes up to then. Hide
        // resets it, and the next show shares out the width again, for instance after a tab
        // change.
        if (!shown_) {
            prepareResizableColumns();
            applyResizableRatios(-1);
            shown_ = true;
        }
        return handled;
    }
    case QEvent::Hide:
        shown_ = false;
        break;
    // ShortcutOverride comes before the key press itself, so the very first key already finds the
    // current cell in place.
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::InputMethod:
        enterBlankRow();
        break;
    default:
        break;
    }
    return QTableView::event(event);
}

// A scroll bar or row header that appears or goes changes the width left for the columns without
// the view itself being resized.
bool QZORTableView::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == verticalScrollBar() || watched == verticalHeader())
        && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        Q_EMIT viewResized();
    return QTableView::eventFilter(watched, event);
}

// The cell lies in the last row and the first shown column in visual order: with columns ordered
// 2, 0, 1 and 2 hidden, it is column 0. The result is invalid unless the cell is enabled and its
// BlankRowRole is true.
QModelIndex QZORTableView::blankRowEntry() const
{
    if (!model())
        return QModelIndex();
    const QHeaderView *h = horizontalHeader();
    int column = -1;
    for (int v = 0; column < 0 && v < h->count(); ++v)
        if (!isColumnHidden(h->logicalIndex(v)))
            column = h->logicalIndex(v);
    const int rows = model()->rowCount(rootIndex());
    if (column < 0 || rows == 0)
        return QModelIndex();
    const QModelIndex cell = model()->index(rows - 1, column, rootIndex());
    if (!cell.data(BlankRowRole).toBool() || !(cell.flags() & Qt::ItemIsEnabled))
        return QModelIndex();
    return cell;
}

// Called for each key event, but acts only once after focusInEvent() has armed it, and only while
// no cell is current. NoUpdate moves the current cell without selecting it.
void QZORTableView::enterBlankRow()
{
    if (!blankRowEntryPending_ || currentIndex().isValid())
        return;
    blankRowEntryPending_ = false;
    const QModelIndex entry = blankRowEntry();
    if (!entry.isValid())
        return;
    // Placed as the focus would have placed it, without scrolling.
    const bool autoScroll = hasAutoScroll();
    setAutoScroll(false);
    selectionModel()->setCurrentIndex(entry, QItemSelectionModel::NoUpdate);
    setAutoScroll(autoScroll);
}

void QZORTableView::focusInEvent(QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    if (currentIndex().isValid() || reason == Qt::MouseFocusReason) {
        QTableView::focusInEvent(event);
        return;
    }
    const QModelIndex entry = blankRowEntry();
    // The blank row is entered when it is the only row, or when it was so at an earlier focus and
    // no cell has been current since: after the host adds 50 rows above it, row 50 is still the
    // entry. Otherwise QTableView picks the cell.
    if (!entry.isValid() || (!blankRowEntryPending_ && model()->rowCount(rootIndex()) != 1)) {
        QTableView::focusInEvent(event);
        return;
    }
    blankRowEntryPending_ = true;
    // Moving in by keyboard places the cell at once, before QTableView's handler would choose one
    // of its own.
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason) {
        enterBlankRow();
        QTableView::focusInEvent(event);
        return;
    }
    // A current cell on the blank row would be a persistent index that every row a host
    // inserts before it moves; the user gets there with the first key instead.
    QAbstractScrollArea::focusInEvent(event);
    setAttribute(Qt::WA_InputMethodEnabled, entry.flags() & Qt::ItemIsEditable);
    viewport()->update();
}

// A change of the current cell ends the pending entry, so later keys do not jump to the blank row.
void QZORTableView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    blankRowEntryPending_ = false;
    QTableView::currentChanged(current, previous);
}

// The height leaves room for two rows beyond the model's: 3 rows of 20 give 100. The width is that
// of the sections plus 40. Neither falls below the scroll area's own hint.
QSize QZORTableView::sizeHint() const
{
    int width = 40;
    for (int i = 0; i < horizontalHeader()->count(); ++i)
        width += horizontalHeader()->sectionSize(i);
    const int rows = model() ? model()->rowCount(rootIndex()) : 0;
    const int height = sizeHintForRow(0) * (rows + 2);
    return QSize(width, height).expandedTo(QAbstractScrollArea::sizeHint());
}

int QZORTableView::sizeHintForRow(int row) const
{
    return showGrid() ? QTableView::sizeHintForRow(row) : QAbstractItemView::sizeHintForRow(row);
}

// A solid grid is normally drawn by TableGridFiller, so QTableView is told to draw none; any other
// style is passed on. gridStyle_ keeps what was asked for and baseGridStyle_ what QTableView was
// last given.
void QZORTableView::setGridStyle(Qt::PenStyle style)
{
    gridStyle_ = style;
    baseGridStyle_ = style == Qt::SolidLine ? Qt::NoPen : style;
    QTableView::setGridStyle(baseGridStyle_);
}

// A base style other than the one last given from here was set through QTableView directly, and
// then that one counts. Solid set here reads back as solid although the base holds NoPen; a dash
// line set on the base reads back as dash.
Qt::PenStyle QZORTableView::gridStyle() const
{
    const Qt::PenStyle base = QTableView::gridStyle();
    return base == baseGridStyle_ ? gridStyle_ : base;
}

bool QZORTableView::fillsGrid() const
{
    return showGrid() && gridStyle_ == Qt::SolidLine && state() != DraggingState
           && !qzor::TableGridFiller(this).spansInView();
}

void QZORTableView::paintEvent(QPaintEvent *event)
{
    if (QTableView::gridStyle() != baseGridStyle_) {
        // Set through QTableView: that is the grid's style from now on.
        gridStyle_ = QTableView::gridStyle();
        baseGridStyle_ = gridStyle_;
    }
    // Decided anew for each paint: when a spanned cell scrolls into view, the base gets the solid
    // style back and draws the lines itself; once it has gone, the base returns to NoPen and the
    // filler takes over.
    const bool fill = fillsGrid();
    const Qt::PenStyle forBase = fill ? Qt::NoPen : gridStyle_;
    if (QTableView::gridStyle() != forBase) {
        // Schedules one more paint, which finds nothing to change.
        baseGridStyle_ = forBase;
        QTableView::setGridStyle(forBase);
    }
    QTableView::paintEvent(event);
    if (fill)
        qzor::TableGridFiller(this).fill(event, viewOptions());
}

// The keypad modifier is masked out so that the numeric pad's Enter counts as plain. The event is
// accepted whatever edit() returns, so it does not travel on to a dialog's default button.
void QZORTableView::keyPressEvent(QKeyEvent *event)
{
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
                       && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (enter && (editTriggers() & (EditKeyPressed | AnyKeyPressed)) && state() != EditingState) {
        edit(currentIndex(), EditKeyPressed, event);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

bool QZORTableView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    editedIndex_ = index;
    return QTableView::edit(index, trigger, event);
}

bool QZORTableView::isEditableCandidate(int row, int column) const
{
    if (skipColumns_.contains(column) || isColumnHidden(column))
        return false;
    const Qt::ItemFlags flags = model()->flags(model()->index(row, column, rootIndex()));
    return (flags & Qt::ItemIsEditable) && (flags & Qt::ItemIsEnabled);
}

// Looks through the rest of the row, then the neighbouring row as far as the starting column, and
// no further. With three columns, going forward from row 1, column 1 tries (1,2), (2,0), (2,1);
// backward it tries (1,0), (0,2), (0,1). Columns count in logical order. An invalid index means
// none of them can be edited.
QModelIndex QZORTableView::nextEditable(const QModelIndex &from, bool forward) const
{
    if (!model() || !from.isValid())
        return QModelIndex();
    const int rows = model()->rowCount(rootIndex());
    const int columns = model()->columnCount(rootIndex());
    const int r = from.row();
    const int c = from.column();
    QList<QPair<int, int>> candidates;
    if (forward) {
        for (int i = c + 1; i < columns; ++i)
            candidates.append({r, i});
        for (int i = 0; i <= c && r + 1 < rows; ++i)
            candidates.append({r + 1, i});
    } else {
        for (int i = c - 1; i >= 0; --i)
            candidates.append({r, i});
        for (int i = columns - 1; i >= c && r > 0; --i)
            candidates.append({r - 1, i});
    }
    for (const auto &candidate : candidates)
        if (isEditableCandidate(candidate.first, candidate.second))
            return model()->index(candidate.first, candidate.second, rootIndex());
    return QModelIndex();
}

// Tab and Backtab in an editor arrive here as hints. With a target, the old editor is closed
// without a hint, or the base class would move on by itself and ignore the skipped columns; then
// the target becomes current and is edited. Without one the hint goes to the base unchanged.
void QZORTableView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    const QModelIndex edited = editedIndex_.isValid() ? QModelIndex(editedIndex_) : currentIndex();
    editedIndex_ = QModelIndex();
    if (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem) {
        const QModelIndex target = nextEditable(edited, hint == QAbstractItemDelegate::EditNextItem);
        if (target.isValid()) {
            QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
            editedIndex_ = target;
            setCurrentIndex(target);
            edit(target);
            return;
        }
    }
    QTableView::closeEditor(editor, hint);
}

QZORSortableTableView::QZORSortableTableView(const QString &objectName, QWidget *parent, QHeaderView *header)
    : QZORTableView(objectName, parent, header)
{}

QZORSortableTableView::QZORSortableTableView(QWidget *parent, QHeaderView *header)
    : QZORSortableTableView(QString(), parent, header)
{}

// The header is made clickable without QTableView's own sorting, which would call sort() on the
// view's model; clicks go to the proxy through onSectionClicked() instead. A null proxy leaves an
// earlier one in place.
void QZORSortableTableView::setModelWithProxy(QAbstractItemModel *model, QSortFilterProxyModel *proxy)
{
    setModel(model);
    if (proxy) {
        proxy_ = proxy;
        horizontalHeader()->setSectionsClickable(true);
        connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &QZORSortableTableView::onSectionClicked,
                Qt::UniqueConnection);
        if (model)
            connect(model, &QAbstractItemModel::dataChanged, this, &QZORSortableTableView::onDataChanged,
                    Qt::UniqueConnection);
    }
    horizontalHeader()->setSortIndicatorShown(false);
}

// The first click on a column sorts ascending, the second descending, the third ascending again.
// Once onDataChanged() has hidden the indicator, the next click starts with ascending.
void QZORSortableTableView::onSectionClicked(int section)
{
    if (!proxy_)
        return;
    const bool descending =
        horizontalHeader()->isSortIndicatorShown() && section == sortColumn_ && sortOrder_ == Qt::AscendingOrder;
    const Qt::SortOrder order = descending ? Qt::DescendingOrder : Qt::AscendingOrder;
    proxy_->sort(section, order);
    sortDone(section, order);
}

// New data in the sorted column may break the order, so the indicator goes: for sort column 2, a
// change in columns 1 to 3 counts and one in columns 0 to 1 does not.
void QZORSortableTableView::onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (sortColumn_ >= topLeft.column() && sortColumn_ <= bottomRight.column()) {
        horizontalHeader()->setSortIndicatorShown(false);
        sortColumn_ = -1;
    }
}

// Keeps the column and order that the next click and onDataChanged() compare with.
void QZORSortableTableView::sortDone(int column, Qt::SortOrder order)
{
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(column, order);
    sortColumn_ = column;
    sortOrder_ = order;
}
