/*
 * Runs row editing for the table: each tool is a QAction that acts on the view's selection and
 * changes model_ through insertRow, removeRow, mimeData and dropMimeData. Moves, paste and
 * duplicate all carry rows as QMimeData, and copy, cut and duplicate share collectPayload.
 * Payloads travel through the widget's own signals captureMimeData and insertMimeData, so a host
 * can put its slots in place of the default handlers. Selection, clipboard and row changes lead to
 * updateActionStates, which enables the actions. setModel must come before row tools have any
 * effect, and the constructor creates the actions before setupUi places them.
 */
#include "widgets/itemviews/qzortablewidget.h"

#include "core/qzoriconcache.h"
#include "models/qzorblankrowmodel.h"
#include "models/qzoritemdatarole.h"
#include "models/qzoritemmodelpayload_p.h"
#include "widgets/controls/qzorcheckbox.h"
#include "widgets/indicators/qzorloadingstackwidget.h"
#include "widgets/itemviews/qzorheaderview.h"
#include "widgets/itemviews/qzortablerowactions.h"
#include "widgets/itemviews/qzortableview.h"

#include <qzorcore/qzorconnect.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QSortFilterProxyModel>
#include <QToolBar>
#include <QToolButton>
#include <QUuid>
#include <algorithm>
#include <memory>

namespace {

// Orders cells by row, then by column, so that all cells of one row are neighbours after a sort.
// moveBy relies on this to move a row once and to reuse its new place for the row's other cells.
bool rowLess(const QModelIndex &a, const QModelIndex &b)
{
    return a.row() != b.row() ? a.row() < b.row() : a.column() < b.column();
}

// Swaps the arguments instead of negating rowLess: a negation would be true for equal cells, which
// std::sort does not allow.
bool rowGreater(const QModelIndex &a, const QModelIndex &b)
{
    return rowLess(b, a);
}

} // namespace

// The format name starts as a fresh UUID, so rows copied here fit no other table until
// supportCopyPaste or setMimeTypeName gives both tables the same name.
QZORTableWidget::QZORTableWidget(const QString &name, QWidget *parent)
    : QWidget(parent)
    , mimeTypeName_(QUuid::createUuid().toString())
{
    struct RowAction
    {
        // Address of the member that receives the new action, which lets one loop create and store
        // the six row actions.
        QAction **member;
        QString text;
        QString shortcut;
        const char *icon;
        void (QZORTableWidget::*slot)();
    };
    const RowAction rowActions[] = {
        {&insertAction_, tr("Insert Row"), tr("Ctrl+I"), ":/images/plus.png", &QZORTableWidget::addRow},
        {&removeAction_, tr("Remove Row"), tr("Ctrl+Backspace"), ":/images/minus.png", &QZORTableWidget::removeRow},
        {&moveUpAction_, tr("Move Up"), tr("Ctrl+Up"), ":/images/up.png", &QZORTableWidget::moveRowUp},
        {&moveDownAction_, tr("Move Down"), tr("Ctrl+Down"), ":/images/down.png", &QZORTableWidget::moveRowDown},
        {&moveToTopAction_, tr("Move to Top"), tr("Ctrl+Shift+Up"), ":/images/top.png", &QZORTableWidget::moveToTop},
        {&moveToBottomAction_, tr("Move to Bottom"), tr("Ctrl+Shift+Down"), ":/images/bottom.png",
         &QZORTableWidget::moveToBottom},
    };
    for (const RowAction &row : rowActions) {
        auto *action = new QAction(QZORThemedIcon(QString::fromLatin1(row.icon)), row.text, this);
        action->setShortcut(QKeySequence(row.shortcut));
        // The shortcut works only while the focus is in this widget or one of its children, so two
        // tables in one window can use the same keys without ambiguity. It also needs the action
        // to be added to the widget, as addAction does below.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, row.slot);
        addAction(action);
        *row.member = action;
    }
    selectAll_ = new QZORCheckBox(QStringLiteral("SelectAllItems"), tr("Select all"), this);
    // Uses clicked, which setCheckState does not emit, so updateSelectAllState can set the box
    // from within selectAllRow without calling it again.
    connect(selectAll_, &QCheckBox::clicked, this, &QZORTableWidget::selectAllRow);
    duplicateAction_ = new QZORDuplicateTableRowAction(this, this);
    copyAction_ = new QZORKeyboardCopyWidgetAction(this, this);
    pasteAction_ = new QZORKeyboardPasteWidgetAction(this, this);
    cutAction_ = new QZORCutTableRowAction(this, this);
    // Must follow the creation of the actions and of selectAll_, since setupUi puts them on the
    // tool bar and in the button row, and must precede the event filter, which needs view_.
    setupUi(name);
    // The widget listens to its own two payload signals. connectCustomCaptureMimeData and
    // connectCustomInsertMimeData replace a default handler by cutting this connection.
    connect(this, &QZORTableWidget::captureMimeData, this, &QZORTableWidget::onCaptureMimeData);
    connect(this, &QZORTableWidget::insertMimeData, this, &QZORTableWidget::onInsertMimeData);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &QZORTableWidget::onClipboardDataChanged);
    view_->installEventFilter(this);
}

QZORTableWidget::QZORTableWidget(QWidget *parent) : QZORTableWidget(QString(), parent) {}

QZORTableWidget::~QZORTableWidget() = default;

void QZORTableWidget::setupUi(const QString &name)
{
    setObjectName(QStringLiteral("tblw") + name);
    auto *header = new QZORHeaderView(name, Qt::Horizontal, this);
    view_ = new QZORSortableTableView(name, this, header);
    // Tab leaves the table for the next widget instead of walking through the cells.
    view_->setTabKeyNavigation(false);
    loadingStack_ = new QZORLoadingStackWidget(this);
    // The view sits inside the loading stack, so the layout below gets the stack, and showOverlay
    // and hideOverlay switch what it shows.
    loadingStack_->setLoadingWidget(view_);
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("tbar") + name);
    toolBar_->setIconSize(QSize(16, 16));
    toolBar_->addAction(insertAction_);
    toolBar_->addAction(removeAction_);
    toolBar_->addAction(moveUpAction_);
    toolBar_->addAction(moveDownAction_);
    toolBar_->addAction(moveToTopAction_);
    toolBar_->addAction(moveToBottomAction_);
    clipboardSeparator_ = toolBar_->addSeparator();
    toolBar_->addAction(cutAction_);
    toolBar_->addAction(copyAction_);
    toolBar_->addAction(pasteAction_);
    // The clipboard tools are on the bar from the start, which fixes their position, but stay
    // hidden until supportCopyPaste or setAddRemoveButtonsVisible shows them. The duplicate action
    // is not on the bar; it appears in the context menu.
    for (QAction *action :
         {clipboardSeparator_, static_cast<QAction *>(duplicateAction_), static_cast<QAction *>(copyAction_),
          static_cast<QAction *>(pasteAction_), static_cast<QAction *>(cutAction_)})
        action->setVisible(false);
    buttonRow_ = new QBoxLayout(QBoxLayout::LeftToRight);
    buttonRow_->addWidget(toolBar_);
    buttonRow_->addStretch(1);
    buttonRow_->addWidget(selectAll_);
    selectAll_->hide();
    selectAll_->setEnabled(false);
    selectAll_->setTristate(true);
    auto *layout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(loadingStack_);
    layout->addLayout(buttonRow_);
}

// Drops the connections to the previous model before model_ changes, because watchInsertedRows
// connects to whatever model_ is at that moment. With a null model the function stops there:
// model_ and the view keep what they had.
void QZORTableWidget::setModel(QAbstractItemModel *model, QSortFilterProxyModel *proxy)
{
    for (const QMetaObject::Connection &connection : qAsConst(modelConnections_))
        disconnect(connection);
    modelConnections_.clear();
    watchInsertedRows(false);
    disconnect(selectionConnection_);
    if (model) {
        // A reset is handled like a removal, since both can leave the table empty and the action
        // states out of date.
        modelConnections_ << connect(model, &QAbstractItemModel::rowsRemoved, this, &QZORTableWidget::onRowsRemoved)
                          << connect(model, &QAbstractItemModel::modelReset, this, &QZORTableWidget::onRowsRemoved);
        view_->setModelWithProxy(model, proxy);
        model_ = model;
        // Needs model_ to be set already, as it returns at once without one.
        updateActionStates();
        // Connected only after the view has its model, because a Qt item view gets a new selection
        // model with a new model and a connection to the old one would stay silent.
        selectionConnection_ = connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                                       &QZORTableWidget::onRowSelectionChanged, Qt::UniqueConnection);
    }
    view_->horizontalHeader()->setSortIndicatorShown(false);
}

void QZORTableWidget::setAddRemoveButtonsVisible(bool visible)
{
    insertAction_->setVisible(visible);
    removeAction_->setVisible(visible);
    // Cut, copy and paste follow the insert and remove buttons as long as there is a format name.
    // Without one no payload could be recognised on paste. The separator and the duplicate action
    // are left as they are.
    const bool clipboard = visible && !mimeTypeName_.isEmpty();
    copyAction_->setVisible(clipboard);
    pasteAction_->setVisible(clipboard);
    cutAction_->setVisible(clipboard);
    updateContextMenu();
}

bool QZORTableWidget::isAddRemoveButtonsVisible() const
{
    return insertAction_->isVisible() || removeAction_->isVisible();
}

void QZORTableWidget::setMoveButtonsVisible(bool upDown, bool topBottom)
{
    moveUpAction_->setVisible(upDown);
    moveDownAction_->setVisible(upDown);
    moveToTopAction_->setVisible(upDown && topBottom);
    moveToBottomAction_->setVisible(upDown && topBottom);
    updateContextMenu();
}

bool QZORTableWidget::isMoveButtonsVisible() const
{
    return moveUpAction_->isVisible() || moveDownAction_->isVisible() || moveToTopAction_->isVisible()
           || moveToBottomAction_->isVisible();
}

void QZORTableWidget::setSelectAllCheckboxVisible(bool visible)
{
    selectAll_->setVisible(visible);
}

void QZORTableWidget::showToolbar(bool visible)
{
    toolBar_->setVisible(visible);
}

// The array must keep the order of StandardButtons, whose values index it: PasteButton is 7 and
// picks pasteAction_, the eighth entry. A new button needs an entry here and a new upper bound in
// the check below.
QToolButton *QZORTableWidget::toolButton(StandardButtons which) const
{
    const QAction *actions[] = {insertAction_,       removeAction_, moveUpAction_, moveDownAction_, moveToTopAction_,
                                moveToBottomAction_, copyAction_,   pasteAction_,  cutAction_};
    if (which < 0 || which > CutButton)
        return nullptr;
    return qobject_cast<QToolButton *>(toolBar_->widgetForAction(const_cast<QAction *>(actions[which])));
}

void QZORTableWidget::addWidget(QWidget *widget)
{
    buttonRow_->addWidget(widget);
}

void QZORTableWidget::addButton(QAbstractButton *button)
{
    buttonRow_->addWidget(button);
}

void QZORTableWidget::addLayout(QLayout *layout)
{
    buttonRow_->addLayout(layout);
}

void QZORTableWidget::addToolButton(QToolButton *button)
{
    toolBar_->addWidget(button);
}

void QZORTableWidget::setNewRowPosition(NewRowPosition position)
{
    newRowPosition_ = position;
}

void QZORTableWidget::showOverlay(const QString &text, bool busy)
{
    if (busy)
        loadingStack_->loadStarted(text);
    else
        loadingStack_->noDataLoaded(text);
}

void QZORTableWidget::hideOverlay()
{
    loadingStack_->dataLoaded();
}

// Makes an open cell editor hand its text to the model before rows move. Disabling the view takes
// the focus from the editor, on which Qt's standard delegates commit the data. A view that is
// already disabled is left alone, since the last step would enable it. Only the view is toggled,
// not this widget, so enabledChange does not run and the selection stays.
void QZORTableWidget::forceCommitData()
{
    if (!view_ || !view_->isEnabled())
        return;
    view_->closePersistentEditor(view_->currentIndex());
    view_->setEnabled(false);
    view_->setEnabled(true);
}

void QZORTableWidget::connectCustomAddDel(const QObject *receiver, const char *addSlot, const char *removeSlot)
{
    if (addSlot) {
        // Without this disconnect both the widget's own insertion and the receiver's slot would
        // run on one click. The action itself stays the same, so its shortcut, menu entry and
        // button reach the new slot too.
        disconnect(insertAction_, &QAction::triggered, this, &QZORTableWidget::addRow);
        QZORConnect(insertAction_, SIGNAL(triggered(bool)), receiver, addSlot);
    }
    if (removeSlot) {
        disconnect(removeAction_, &QAction::triggered, this, &QZORTableWidget::removeRow);
        QZORConnect(removeAction_, SIGNAL(triggered(bool)), receiver, removeSlot);
    }
}

// One cell with NoDeleteRole protects the whole row. Needs model_ to be set, which the callers
// check first.
bool QZORTableWidget::isNoDeleteRow(int row) const
{
    for (int column = 0; column < model_->columnCount(); ++column)
        if (model_->index(row, column).data(NoDeleteRole).toBool())
            return true;
    return false;
}

// One cell with BlankRowRole marks the whole row. This looks at the role alone, unlike isRowEmpty
// and isLastRowBlank, which look at the displayed text. Needs model_ to be set.
bool QZORTableWidget::isBlankRow(int row) const
{
    for (int column = 0; column < model_->columnCount(); ++column)
        if (model_->index(row, column).data(BlankRowRole).toBool())
            return true;
    return false;
}

// Compares displayed text only, so a row with nothing but a check box or an icon counts as empty.
// Without a model the answer is true.
bool QZORTableWidget::isRowEmpty(int row) const
{
    if (!model_)
        return true;
    for (int column = 0; column < model_->columnCount(); ++column)
        if (!model_->index(row, column).data(Qt::DisplayRole).toString().isEmpty())
            return false;
    return true;
}

// Tells moveToBottom whether to leave the last row in its place. A QZORBlankRowModel with rows is
// taken to end in a blank row without a look at the cells; for other models the last row counts
// when its cells show no text, even if it lacks BlankRowRole.
bool QZORTableWidget::isLastRowBlank() const
{
    if (!model_ || model_->rowCount() == 0)
        return false;
    if (qobject_cast<QZORBlankRowModel *>(model_))
        return true;
    const int last = model_->rowCount() - 1;
    for (int column = 0; column < model_->columnCount(); ++column) {
        const QVariant value = model_->index(last, column).data(Qt::DisplayRole);
        if (value.isValid() && !value.toString().isEmpty())
            return false;
    }
    return true;
}

// Gives new rows a current cell the user can see. Returns 0 when there is no model or every column
// is hidden.
int QZORTableWidget::firstVisibleColumn() const
{
    for (int column = 0; model_ && column < model_->columnCount(); ++column)
        if (!view_->isColumnHidden(column))
            return column;
    return 0;
}

void QZORTableWidget::addRow()
{
    if (!model_)
        return;
    QModelIndex current = view_->currentIndex();
    // With no current cell the last row stands in for it, so an insertion relative to the current
    // row goes to the end of a filled table. Only an empty table leaves current invalid and takes
    // the branch below.
    if (!current.isValid() && model_->rowCount() > 0)
        current = model_->index(model_->rowCount() - 1, 0);
    const int firstColumn = firstVisibleColumn();
    if (!current.isValid()) {
        model_->insertRow(0);
        view_->setCurrentIndex(model_->index(0, firstColumn));
        Q_EMIT rowsAdded(view_->currentIndex().row());
        return;
    }
    view_->clearSelection();
    const int row = current.row();
    // Climbs over blank rows so that the new row lands above them. With rows 0 to 4 filled, row 5
    // blank and current, above stops at 4, the insertion goes to 5 and the current cell, set back
    // to row 5, is in the new row. For a filled row 2 with BelowCurrent the insertion goes to 3
    // and row 2 stays current, so rowsAdded reports 2.
    if (isBlankRow(row) || newRowPosition_ == BelowCurrent) {
        int above = row;
        while (above >= 0 && isBlankRow(above))
            --above;
        model_->insertRow(above + 1);
        view_->setCurrentIndex(model_->index(row, current.column()));
    } else if (newRowPosition_ == AtTop) {
        model_->insertRow(0);
        view_->setCurrentIndex(model_->index(0, firstColumn));
    } else if (newRowPosition_ == AtBottom) {
        model_->insertRow(model_->rowCount());
        view_->setCurrentIndex(model_->index(model_->rowCount() - 1, firstColumn));
    } else {
        // This branch is BelowCurrentAndSelect: the new row becomes current, whereas BelowCurrent
        // keeps the old one.
        model_->insertRow(row + 1);
        view_->setCurrentIndex(model_->index(row + 1, firstColumn));
    }
    Q_EMIT rowsAdded(view_->currentIndex().row());
}

// Removes from the bottom up, so a removal never shifts the rows still to come. With rows 1, 3 and
// 4 selected it removes 4, then 3, then 1, each under its original number. Protected rows and rows
// the model refuses to remove are passed over and missing from rowsRemoved, which is not emitted
// when nothing went.
void QZORTableWidget::removeRow()
{
    if (!model_)
        return;
    QModelIndexList selected = view_->selectionModel()->selectedIndexes();
    std::sort(selected.begin(), selected.end(), rowGreater);
    const QModelIndex current = view_->currentIndex();
    // Kept as plain numbers before the removal, because the index itself may no longer be valid
    // afterwards. Without a current cell the row is -1 and the restoring step below is skipped.
    const int currentRow = current.row();
    const int currentColumn = current.column();
    QList<int> removed;
    int last = -1;
    for (const QModelIndex &index : qAsConst(selected)) {
        // A row has one index per selected cell; after the sort these are neighbours, so comparing
        // with the last row is enough to handle it once.
        if (!index.isValid() || index.row() == last)
            continue;
        last = index.row();
        if (!isNoDeleteRow(last) && model_->removeRow(last))
            removed.append(last);
    }
    if (!removed.isEmpty())
        Q_EMIT rowsRemoved(removed);
    if (currentRow >= 0 && currentRow < model_->rowCount()) {
        int row = currentRow;
        // Steps off the trailing blank row onto the last real one, so pressing Remove again goes
        // on with real rows. With rows 0 to 3 and row 4 blank, removing row 3 makes the blank one
        // row 3, and row 2 becomes current.
        if (row == model_->rowCount() - 1 && row > 0 && qobject_cast<QZORBlankRowModel *>(model_))
            --row;
        view_->setCurrentIndex(model_->index(row, currentColumn));
    }
    view_->setFocus();
}

void QZORTableWidget::moveRowUp()
{
    moveUp(1);
    view_->setFocus();
}

void QZORTableWidget::moveRowDown()
{
    moveDown(1);
    view_->setFocus();
}

// Moves up by the number of the topmost selected row, which brings that row to 0 and the others
// right below it: rows 3 and 5 go to 0 and 1.
void QZORTableWidget::moveToTop()
{
    if (model_ && view_->selectionModel()->hasSelection()) {
        int top = model_->rowCount();
        for (const QModelIndex &index : view_->selectionModel()->selectedIndexes())
            top = qMin(top, index.row());
        moveUp(top);
    }
    view_->setFocus();
}

void QZORTableWidget::moveToBottom()
{
    if (model_ && view_->selectionModel()->hasSelection()) {
        int bottom = -1;
        for (const QModelIndex &index : view_->selectionModel()->selectedIndexes())
            bottom = qMax(bottom, index.row());
        // The distance from the lowest selected row to the last place it may take. With 10 rows,
        // the last one blank, and rows 2 and 4 selected, n is 10 - 1 - 4 - 1 = 4, so row 4 goes to
        // 8 and row 2 to 7.
        const int n = model_->rowCount() - 1 - bottom - (isLastRowBlank() ? 1 : 0);
        if (n > 0)
            moveDown(n);
    }
    view_->setFocus();
}

void QZORTableWidget::moveUp(int n)
{
    moveBy(n, true);
}

void QZORTableWidget::moveDown(int n)
{
    moveBy(n, false);
}

// Moves the selected rows as a block: the first one goes n rows on, and each further row goes
// right beside the one before. Moving rows 3 and 5 up by 1 puts them at 2 and 3. Rows are handled
// starting from the side they move towards, so each move shifts only rows already passed and the
// row numbers still waiting stay right.
void QZORTableWidget::moveBy(int n, bool up)
{
    if (!model_)
        return;
    QItemSelectionModel *selection = view_->selectionModel();
    QModelIndexList indexes = selection->selectedIndexes();
    if (indexes.isEmpty())
        return;
    // Comes before the moves because swapRows removes the original row, and an editor still open
    // on it would lose its text.
    forceCommitData();
    Q_EMIT beginMoveRows();
    std::sort(indexes.begin(), indexes.end(), up ? rowLess : rowGreater);
    const int rowCount = model_->rowCount();
    // Rows stay above trailing blank rows; a target past an edge keeps the edge rows in
    // place, the same at the bottom as at the top.
    int limit = rowCount;
    while (limit > 0 && isBlankRow(limit - 1))
        --limit;
    const int step = up ? 1 : -1;
    int target = indexes.first().row() + (up ? -n : n);
    // Keeps the target between the first row and the last non-blank one. With 6 rows and row 5
    // blank, limit is 5, so moving row 3 down by 4 gives 7, cut to 4.
    target = qBound(0, target, qMax(0, limit - 1));
    // Cleared here and built up again row by row below, so that the selection ends up on the new
    // places.
    selection->clearSelection();
    const bool extended = view_->selectionMode() == QAbstractItemView::ExtendedSelection;
    if (extended)
        view_->setSelectionMode(QAbstractItemView::MultiSelection);
    int first = rowCount;
    int last = 0;
    int previousRow = -1;
    int newPlace = -1;
    for (const QModelIndex &index : qAsConst(indexes)) {
        const int row = index.row();
        // The move happens at the first cell of a row; the row's other selected cells skip this
        // block and reuse newPlace.
        if (row != previousRow) {
            previousRow = row;
            // A selected blank row does not move, takes no target place and is not selected again.
            if (row >= limit) {
                newPlace = -1;
            } else if (row == target) {
                newPlace = row;
                target += step;
            } else if (swapRows(row, target)) {
                newPlace = target;
                Q_EMIT rowMoved(row, target);
                // The next row's place is one further in from the edge: one down when moving up,
                // one up when moving down.
                target += step;
            } else {
                // The model refused the move. The row is selected where it is and the target stays
                // open for the next row.
                newPlace = row;
            }
        }
        if (newPlace < 0)
            continue;
        selection->select(model_->index(newPlace, index.column()), QItemSelectionModel::Select);
        // Collects the span of rows touched, from the outermost new place to the outermost old
        // one. For 3 to 2 and 5 to 3 that is 2 to 5. If only blank rows were selected, first stays
        // at rowCount and last at 0, so first is not below last.
        if (up) {
            first = qMin(first, newPlace);
            last = qMax(last, row);
        } else {
            first = qMin(first, row);
            last = qMax(last, newPlace);
        }
    }
    if (extended)
        view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Emitted once for every beginMoveRows, even when no row changed its place, so listeners can
    // pair the two.
    Q_EMIT endMoveRows(first, last);
}

// Moves one row from one place to the other; the row at the target is shifted, not exchanged. The
// copy is made through mimeData and dropMimeData, so only what the model encodes there survives
// the move. On false the caller treats the row as unmoved. Needs model_ to be set.
bool QZORTableWidget::swapRows(int from, int to)
{
    const int rowCount = model_->rowCount();
    if (from < 0 || to < 0 || from >= rowCount || to >= rowCount || isBlankRow(from))
        return false;
    const int column = view_->currentIndex().column();
    const QModelIndex parent = model_->index(from, 0).parent();
    QModelIndexList cells;
    for (int c = 0; c < model_->columnCount(parent); ++c)
        cells.append(model_->index(from, c, parent));
    std::unique_ptr<QMimeData> data(model_->mimeData(cells));
    if (!data)
        return false;
    // The copy goes in before the original leaves, so a refused drop loses nothing.
    const int dropRow = to > from ? to + 1 : to;
    const bool dropped = model_->dropMimeData(data.get(), Qt::MoveAction, dropRow, 0, parent);
    const int added = model_->rowCount(parent) - rowCount;
    if (!dropped || added != 1) {
        // A drop that brought other than the one copy is taken back, or the table would keep
        // rows nobody asked for.
        if (added > 0)
            model_->removeRows(dropRow, added, parent);
        return false;
    }
    // The copy above the original has pushed it down by one. Moving 5 to 2 drops at 2 and removes
    // 6; moving 2 to 5 drops at 6 and removes 2, which lets the copy slide up to 5. Either way the
    // row ends at its target.
    const int original = to > from ? from : from + 1;
    // If the original cannot go, the copy is removed again, so the row does not appear twice.
    if (!model_->removeRow(original, parent)) {
        model_->removeRow(dropRow, parent);
        return false;
    }
    // NoUpdate moves the current cell without touching the selection, which moveBy is rebuilding
    // at that time.
    view_->selectionModel()->setCurrentIndex(model_->index(to, qMax(0, column), parent), QItemSelectionModel::NoUpdate);
    return true;
}

// Derives the enabled state of all row and clipboard actions from the selection. One suitable row
// is enough to enable an action; removeRow and moveBy then pass over the rows that do not qualify.
void QZORTableWidget::updateActionStates()
{
    if (!model_)
        return;
    const QModelIndexList selected =
        view_->selectionModel() ? view_->selectionModel()->selectedIndexes() : QModelIndexList();
    bool canRemove = false;
    bool canUp = false;
    bool canDown = false;
    int previous = -1;
    int rows = 0;
    int onlyRow = -1;
    const int rowCount = model_->rowCount();
    for (const QModelIndex &index : selected) {
        const int row = index.row();
        if (row == previous)
            continue;
        previous = row;
        ++rows;
        onlyRow = row;
        canRemove = canRemove || !isNoDeleteRow(row);
        const bool blank = isBlankRow(row);
        canUp = canUp || !blank;
        // A row can go down only if a non-blank row follows. With 4 rows and row 3 blank, row 1
        // can move down and row 2 cannot.
        canDown = canDown || (!blank && row < rowCount - 1 && !isBlankRow(row + 1));
    }
    // The top row selected alone has nowhere to go up.
    if (rows == 1 && onlyRow == 0)
        canUp = false;
    removeAction_->setEnabled(canRemove);
    moveUpAction_->setEnabled(canUp);
    moveToTopAction_->setEnabled(canUp);
    moveDownAction_->setEnabled(canDown);
    moveToBottomAction_->setEnabled(canDown);
    insertAction_->setEnabled(true);
    enableCopyPaste(!selected.isEmpty(), !selected.isEmpty());
    Q_EMIT updateCopyPasteState();
    // Must follow the evaluation of the selection, since rowsInserted is watched only while
    // something is selected.
    watchInsertedRows(!selected.isEmpty());
}

void QZORTableWidget::watchInsertedRows(bool watch)
{
    // Inserted rows change the states only by moving selected rows: with nothing selected they
    // are not watched, so a host filling the table pays no slot call per row.
    if (watch == bool(insertedRowsConnection_))
        return;
    if (watch)
        insertedRowsConnection_ =
            connect(model_, &QAbstractItemModel::rowsInserted, this, &QZORTableWidget::onRowsInserted);
    else
        disconnect(insertedRowsConnection_);
}

// Must be called after the visibility of the insert or move actions changes. Action visibility is
// a property of its own, so this works before the widget is shown. With both groups hidden, the
// tool bar and the menu go as well, even if clipboard tools are visible.
void QZORTableWidget::updateContextMenu()
{
    if (!insertAction_->isVisible() && !moveUpAction_->isVisible()) {
        disconnect(view_, &QWidget::customContextMenuRequested, this, &QZORTableWidget::customMenuRequested);
        toolBar_->hide();
        return;
    }
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    // UniqueConnection matters because this runs on each visibility change; a second connection
    // would open two menus on one click.
    connect(view_, &QWidget::customContextMenuRequested, this, &QZORTableWidget::customMenuRequested,
            Qt::UniqueConnection);
    toolBar_->show();
}

void QZORTableWidget::customMenuRequested(const QPoint &pos)
{
    auto *menu = new QMenu(this);
    // popup returns at once, so the menu lives on the heap and deletes itself when closed. The
    // actions belong to the widget and outlive it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (insertAction_->isVisible()) {
        menu->addAction(insertAction_);
        menu->addAction(removeAction_);
        menu->addSeparator();
        menu->addAction(cutAction_);
        menu->addAction(copyAction_);
        menu->addAction(pasteAction_);
        menu->addAction(duplicateAction_);
    }
    if (moveUpAction_->isVisible()) {
        QMenu *target = menu;
        // The move actions go into a submenu when the menu has other entries and directly into the
        // menu when they are alone.
        if (!menu->actions().isEmpty()) {
            menu->addSeparator();
            target = menu->addMenu(tr("Move Row"));
        }
        target->addAction(moveUpAction_);
        target->addAction(moveDownAction_);
        target->addAction(moveToTopAction_);
        target->addAction(moveToBottomAction_);
    }
    // An empty menu is never shown and so never closes, which means WA_DeleteOnClose would not
    // free it.
    if (menu->actions().isEmpty()) {
        delete menu;
        return;
    }
    // A scroll area reports the position in viewport coordinates, so the viewport, not the view
    // with its headers, does the mapping.
    menu->popup(view_->viewport()->mapToGlobal(pos));
}

bool QZORTableWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view_ && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete
        && (insertAction_->isVisible() || removeAction_->isVisible()) && removeAction_->isEnabled()) {
        // Triggers the action instead of calling removeRow, so a slot set with connectCustomAddDel
        // also answers the Delete key.
        removeAction_->trigger();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void QZORTableWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        enabledChange(isEnabled());
}

void QZORTableWidget::enabledChange(bool enabled)
{
    if (!enabled)
        view_->clearSelection();
}

void QZORTableWidget::onRowSelectionChanged()
{
    // selectedRows(0) lists only rows selected across all columns, so single selected cells do not
    // enable the box. With one row or none no selection is needed, which matches the special case
    // in selectAllRow.
    selectAll_->setEnabled(model_ && (model_->rowCount() <= 1 || !view_->selectionModel()->selectedRows(0).isEmpty()));
    updateActionStates();
}

// Reports the rows through rowSelected and leaves the checking to the listeners. The box then
// shows what the header's check boxes say, not the state the click gave it, so the listeners must
// have changed them by then.
void QZORTableWidget::selectAllRow()
{
    if (model_ && model_->rowCount() == 1) {
        Q_EMIT rowSelected(0);
    } else {
        for (const QModelIndex &index : view_->selectionModel()->selectedRows(0))
            Q_EMIT rowSelected(index.row());
    }
    updateSelectAllState();
    view_->setFocus();
}

// Sums up the columns whose header has a check box. Checked and Checked gives Checked; Checked and
// Unchecked gives PartiallyChecked, as does a header without check boxes. A column without a check
// state value counts as Unchecked, because an empty QVariant converts to 0.
void QZORTableWidget::updateSelectAllState()
{
    auto *header = qobject_cast<QZORHeaderView *>(view_->horizontalHeader());
    Qt::CheckState state = Qt::PartiallyChecked;
    if (header && model_ && model_->columnCount() > 0) {
        bool any = false;
        bool allChecked = true;
        bool allUnchecked = true;
        for (int column = 0; column < model_->columnCount(); ++column) {
            if (!header->headerHasCheckbox(column))
                continue;
            any = true;
            const int value = model_->headerData(column, Qt::Horizontal, Qt::CheckStateRole).toInt();
            allChecked = allChecked && value == Qt::Checked;
            allUnchecked = allUnchecked && value == Qt::Unchecked;
        }
        if (any && allChecked)
            state = Qt::Checked;
        else if (any && allUnchecked)
            state = Qt::Unchecked;
    }
    selectAll_->setCheckState(state);
}

void QZORTableWidget::onRowsRemoved()
{
    if (model_ && model_->rowCount() == 0)
        selectAll_->setCheckState(Qt::Unchecked);
    scheduleActionStates();
}

void QZORTableWidget::onRowsInserted(const QModelIndex &, int, int)
{
    scheduleActionStates();
}

void QZORTableWidget::scheduleActionStates()
{
    // A host filling a table inserts rows one by one: their states are computed once after.
    if (actionStatesPending_)
        return;
    actionStatesPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Reset before the update, so a change caused by the update's own signals can schedule
            // another run. The call is queued with this as its context, so Qt drops it if the
            // widget is destroyed first.
            actionStatesPending_ = false;
            updateActionStates();
        },
        Qt::QueuedConnection);
}

// Also switches the view to selecting whole rows, several at a time, since copying and cutting
// work on whole rows.
void QZORTableWidget::supportCopyPaste(const QString &name)
{
    if (!name.isEmpty())
        mimeTypeName_ = name;
    for (QAction *action : {static_cast<QAction *>(duplicateAction_), static_cast<QAction *>(copyAction_),
                            static_cast<QAction *>(pasteAction_), static_cast<QAction *>(cutAction_)}) {
        addAction(action);
        action->setVisible(true);
    }
    clipboardSeparator_->setVisible(true);
    view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    updateContextMenu();
}

void QZORTableWidget::setMimeTypeName(const QString &name)
{
    mimeTypeName_ = name;
}

void QZORTableWidget::enableCopyPaste(bool canCopy, bool canPaste)
{
    cutAction_->setEnabled(canCopy);
    copyAction_->setEnabled(canCopy);
    // Rows arrive one by one in bulk; the clipboard is asked only when pasting is possible.
    const QMimeData *clipboard = canPaste ? QApplication::clipboard()->mimeData(QClipboard::Clipboard) : nullptr;
    // Tests only for the format name, which is cheap enough for each selection change. The
    // payload's content is examined by canPaste when the user pastes.
    pasteAction_->setEnabled(clipboard && !mimeTypeName_.isEmpty() && clipboard->hasFormat(mimeTypeName_));
    duplicateAction_->setEnabled(canCopy && canPaste);
}

bool QZORTableWidget::canPaste(const QMimeData *data) const
{
    return data && !mimeTypeName_.isEmpty() && data->hasFormat(mimeTypeName_) && QZORItemModelPayload::isSafe(data);
}

void QZORTableWidget::connectCustomCaptureMimeData(const QObject *receiver, const char *slot)
{
    // Null for receiver and slot cuts every connection to the signal, the default handler as well
    // as a receiver set earlier, so exactly one slot supplies the payload.
    disconnect(this, SIGNAL(captureMimeData(QMimeData *&)), nullptr, nullptr);
    QZORConnect(this, SIGNAL(captureMimeData(QMimeData *&)), receiver, slot);
}

void QZORTableWidget::connectCustomInsertMimeData(const QObject *receiver, const char *slot)
{
    disconnect(this, SIGNAL(insertMimeData(const QMimeData *, bool)), nullptr, nullptr);
    QZORConnect(this, SIGNAL(insertMimeData(const QMimeData *, bool)), receiver, slot);
}

// With 5 rows, row 4 gives {4, true}, and a filled row 1 gives {2, false}: insert below it and
// replace nothing. Without a current cell or rows the payload goes to 0.
std::pair<int, bool> QZORTableWidget::selectRowToPaste(const QModelIndex &current, int rowCount) const
{
    if (!current.isValid() || rowCount == 0)
        return {0, false};
    const int row = current.row();
    if (row == rowCount - 1 || isRowEmpty(row))
        return {row, true};
    return {row + 1, false};
}

// Asks the capture handler for the selected rows and marks the result with this table's format
// name. The handler may fill the object it gets, put another in its place or set null to refuse.
// Returns null when there is nothing to carry; otherwise the caller owns the result.
QMimeData *QZORTableWidget::collectPayload()
{
    auto *created = new QMimeData;
    QMimeData *data = created;
    Q_EMIT captureMimeData(data);
    // What a handler replaced is nobody's: it goes here.
    if (data != created)
        delete created;
    if (!data)
        return nullptr;
    const QStringList formats = data->formats();
    if (formats.isEmpty()) {
        delete data;
        return nullptr;
    }
    // Adds the first format's bytes again under the format name, the mark canPaste looks for. The
    // original format stays, so dropMimeData can still read the rows.
    data->setData(mimeTypeName_, data->data(formats.first()));
    return data;
}

void QZORTableWidget::onKeyCopyPressed()
{
    // The clipboard takes ownership of the data. With no payload its content stays as it was.
    if (QMimeData *data = collectPayload())
        QApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

// The copy must come first, since it reads the selected rows. Rows with NoDeleteRole are copied
// but stay in the table.
void QZORTableWidget::onCutRowPressed()
{
    onKeyCopyPressed();
    removeRow();
}

void QZORTableWidget::onCaptureMimeData(QMimeData *&data)
{
    if (!model_) {
        data = nullptr;
        return;
    }
    QModelIndexList cells;
    QList<int> rows;
    for (const QModelIndex &index : view_->selectionModel()->selectedIndexes()) {
        if (!index.isValid()) {
            data = nullptr;
            return;
        }
        // A row selected in several cells is taken once, with all its columns, selected or not,
        // because a drop has to rebuild the complete row.
        if (rows.contains(index.row()))
            continue;
        rows.append(index.row());
        for (int column = 0; column < model_->columnCount(index.parent()); ++column)
            cells.append(model_->index(index.row(), column, index.parent()));
    }
    data = model_->mimeData(cells);
}

// Emits the payload and selects whatever rows the handler inserted. It learns them from
// rowsInserted, so this also works for a custom slot, provided it inserts into model_ before
// returning.
void QZORTableWidget::insertPayload(const QMimeData *data)
{
    if (!model_)
        return;
    QItemSelection inserted;
    const QMetaObject::Connection collect = connect(
        model_, &QAbstractItemModel::rowsInserted, this,
        [this, &inserted](const QModelIndex &parent, int first, int last) {
            inserted.select(model_->index(first, 0, parent),
                            model_->index(last, qMax(0, model_->columnCount(parent) - 1), parent));
        },
        Qt::DirectConnection);
    Q_EMIT insertMimeData(data, false);
    // Must happen before returning, because the lambda holds a reference to the local selection.
    disconnect(collect);
    // Rows removed after the insertion (the replaced row) may have shifted the collection.
    QItemSelection valid;
    for (const QItemSelectionRange &range : qAsConst(inserted))
        if (range.isValid())
            valid.append(range);
    view_->selectionModel()->select(valid, QItemSelectionModel::ClearAndSelect);
}

void QZORTableWidget::onKeyPastePressed()
{
    const QMimeData *data = QApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!canPaste(data)) {
        view_->selectionModel()->clearSelection();
        return;
    }
    insertPayload(data);
}

void QZORTableWidget::onInsertMimeData(const QMimeData *data)
{
    if (!model_ || !data)
        return;
    // Persistent: a sorting or filtering proxy rebuilds its mapping on the drop, which leaves a
    // plain index of it dangling.
    const QPersistentModelIndex current(view_->currentIndex());
    if (!current.isValid())
        return;
    const QPersistentModelIndex parent(current.parent());
    const int currentRow = current.row();
    const int n = model_->rowCount(parent);
    const std::pair<int, bool> target = selectRowToPaste(current, n);
    if (!model_->dropMimeData(data, Qt::CopyAction, target.first, 0, parent))
        return;
    // The added count shows where the replaced row has gone. With 5 rows, current row 4 and a
    // payload of 3, the drop at 4 pushes the old row to 4 + 3 = 7, which is then removed. If the
    // drop added nothing, the current row stays.
    const int added = model_->rowCount(parent) - n;
    if (target.second && added > 0)
        model_->removeRows(currentRow + added, 1, parent);
}

// Takes the same path as copy and paste but hands the payload over directly, so the user's
// clipboard content is kept.
void QZORTableWidget::onDuplicateSelection()
{
    std::unique_ptr<QMimeData> data(collectPayload());
    if (!data) {
        view_->selectionModel()->clearSelection();
        return;
    }
    insertPayload(data.get());
}

// New clipboard content can make pasting possible or impossible. The whole update runs because the
// paste state depends on the selection too.
void QZORTableWidget::onClipboardDataChanged()
{
    updateActionStates();
}
