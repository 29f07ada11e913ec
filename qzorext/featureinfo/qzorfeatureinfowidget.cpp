/*
 * Presents a feature in a tree view and lets the user inspect, copy, locate and log what it holds.
 * The display method copies the caller's feature into two of the widget's own, hands one to the
 * model and opens the tree from a memento or from the expansion preferences. Expansion by
 * preference goes through a queue worked off in short slices, and recording_ decides whether
 * expanding and collapsing also change the preferences. Model signals place the paging widgets and
 * open rows that arrive later. Mouse, key and menu input meet in inspectValue and
 * showCoordinateSystem, which open the dialogs.
 */
#include "featureinfo/qzorfeatureinfowidget.h"
#include "featureinfo/qzorfeatureinfowidget_p.h"

#include "commands/engine/qzorlogfeaturecommand.h"
#include "commands/qzorcommanddispatcher.h"
#include "commands/qzorobjlog.h"
#include "core/qzoriconcache.h"
#include "core/qzortextrewrites.h"
#include "core/qzorwidgethelpers.h"
#include "editors/code/qzorcodedialog.h"
#include "featureinfo/items/qzorcoordinatesystemitemdata.h"
#include "featureinfo/items/qzorfeatureinfovaluetexts_p.h"
#include "featureinfo/qzorfeatureinfomemento.h"
#include "featureinfo/qzorfeatureinfosettings_p.h"
#include "featureinfo/qzorfeatureitemmodel.h"
#include "geometry/coordsys/qzorcoordsyspropertydialog.h"
#include "widgets/actions/qzorlocationaction.h"

#include <qzorcore/qzorsettingsmgr.h>
#include <qzorcore/qzorstring.h>
#include <qzorlog/qzorlogmanager.h>
#include <zor/coordsys/izorcoordsysmanager.h>
#include <zor/features/izorfeature.h>
#include <zor/izorsession.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMap>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSettings>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

namespace {

using qzor::featureinfo::kGroup;

// Compares exact type ids, since a convertibility test would also accept values that merely
// convert to the type.
bool holdsCoordinateSystem(const QVariant &value)
{
    return value.userType() == QZORCoordinateSystemItemData::metaTypeId();
}

bool holdsCoordinate(const QVariant &value)
{
    return value.userType() == zorCoord3DMetaTypeId();
}

} // namespace

// The text is escaped before it is wrapped, so the paragraph is the only markup in the result. Its
// style keeps the line breaks and runs of spaces that rich text would otherwise fold.
QString plainToolTip(const QString &text)
{
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

namespace {

// The selection filed by parent index, so that rows are written depth-first in model order.
struct SelectionNode
{
    // Selected columns by row: ranges that share rows add up, so no selected cell is lost.
    QMap<int, QSet<int>> rows;
    // Ordered by row like the map above, which lets selectedText merge the two in one forward
    // pass.
    std::map<int, std::unique_ptr<SelectionNode>> children;
    // Set only on nodes that a selected range names as its parent. A node that is just a step on
    // the way keeps it invalid, which does no harm as it has no rows to look up.
    QPersistentModelIndex parent;
};

} // namespace

QZORFeatureInfoWidget::QZORFeatureInfoWidget(QWidget *parent, IZORSession *session)
    : QWidget(parent)
    , treeView_(this)
    , session_(session)
{
    setContentsMargins(0, 0, 0, 0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(&treeView_);
    // Creation may yield nothing, so the methods that use these two features test the pointers
    // first.
    if (session_) {
        shownFeature_ = session_->createFeature();
        logFeature_ = session_->createFeature();
    }
    model_ = new QZORFeatureItemModel(session_, this);
    treeView_.setModel(model_);
    treeView_.setAnimated(true);
    treeView_.setSelectionBehavior(QAbstractItemView::SelectItems);
    treeView_.setSelectionMode(QAbstractItemView::ExtendedSelection);
    treeView_.setAlternatingRowColors(true);
    treeView_.setContentsMargins(0, 0, 0, 0);
    treeView_.header()->show();
    treeView_.header()->setSectionResizeMode(QHeaderView::Interactive);
    treeView_.setAutoScroll(true);
    treeView_.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    treeView_.setWordWrap(true);
    treeView_.setAllColumnsShowFocus(true);
    treeView_.setContextMenuPolicy(Qt::CustomContextMenu);
    // Both the view and its viewport are watched: key presses arrive at the view, mouse and tool
    // tip events at the viewport.
    treeView_.installEventFilter(this);
    treeView_.viewport()->installEventFilter(this);
    treeView_.setItemDelegateForColumn(1, new QZORFeatureInfoWidgetDelegate(this));
    // Loaded before sectionResized is connected, so setting the stored widths does not write them
    // straight back.
    loadColumnWidths();

    connect(&treeView_, &QTreeView::pressed, this, &QZORFeatureInfoWidget::handleTreeViewPressed);
    connect(&treeView_, &QTreeView::customContextMenuRequested, this,
            &QZORFeatureInfoWidget::onCustomContextMenuRequested);
    connect(treeView_.header(), &QHeaderView::sectionResized, this, &QZORFeatureInfoWidget::onHeaderSectionResized);
    connect(model_, &QZORFeatureItemModel::skippedRangeAvailable, this,
            &QZORFeatureInfoWidget::onSkippedRangeAvailable);
    connect(model_, &QZORFeatureItemModel::skippedRangeRemoved, this, &QZORFeatureInfoWidget::onSkippedRangeRemoved);
    connect(model_, &QAbstractItemModel::rowsInserted, this, &QZORFeatureInfoWidget::onRowsInserted);
    // The view gets its selection model from setModel, so this has to come after that call and
    // would need repeating if another model were set.
    connect(treeView_.selectionModel(), &QItemSelectionModel::currentChanged, this,
            &QZORFeatureInfoWidget::onCurrentChanged);
    connect(&treeView_, &QTreeView::expanded, this, &QZORFeatureInfoWidget::onTreeItemExpanded);
    connect(&treeView_, &QTreeView::collapsed, this, &QZORFeatureInfoWidget::onTreeItemCollapsed);
    createActions();
}

QZORFeatureInfoWidget::~QZORFeatureInfoWidget()
{
    // The tree view is a member and outlives this body: while it tears itself down, its events
    // must no longer reach a filter that asks it for its viewport.
    treeView_.removeEventFilter(this);
    treeView_.viewport()->removeEventFilter(this);
    // The model is a child object that is deleted only after this body, so it has to let go of
    // shownFeature_ before the session destroys it.
    model_->setFeature(nullptr);
    if (session_) {
        if (shownFeature_)
            session_->destroyFeature(shownFeature_);
        if (logFeature_)
            session_->destroyFeature(logFeature_);
    }
}

// Builds an action whose shortcut works while the focus is in this widget or one of its children,
// so that several such widgets in a window can use the same keys. Adding the action to the widget
// is what makes the shortcut live, even when no menu shows it.
QAction *QZORFeatureInfoWidget::addWidgetAction(const QString &text, const QString &objectName, const QString &icon,
                                                const QKeySequence &shortcut, const QString &tip)
{
    auto *action = new QAction(text, this);
    action->setObjectName(objectName);
    if (!icon.isEmpty())
        action->setIcon(QZORThemedIcon(icon));
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    action->setStatusTip(tip);
    action->setToolTip(tip);
    addAction(action);
    return action;
}

void QZORFeatureInfoWidget::createActions()
{
    copyTextAction_ = addWidgetAction(tr("Copy Text"), QStringLiteral("QZORFeatureInfoWidget - Copy Text Action"),
                                      QStringLiteral(":/images/copy.png"), QKeySequence::Copy,
                                      tr("Copy the selected text to the clipboard"));
    connect(copyTextAction_, &QAction::triggered, this, &QZORFeatureInfoWidget::onCopyDisplayText);
    copyTextWithIndentationAction_ = addWidgetAction(
        tr("Copy Text With Indentation"), QStringLiteral("QZORFeatureInfoWidget - Copy Text With Indentation Action"),
        QStringLiteral(":/images/copy.png"), QKeySequence(QStringLiteral("Ctrl+Alt+C")),
        tr("Copy the selected text with indentation to the clipboard"));
    connect(copyTextWithIndentationAction_, &QAction::triggered, this,
            &QZORFeatureInfoWidget::onCopyDisplayTextWithIndentation);
    selectAllAction_ = addWidgetAction(tr("Select All"), QStringLiteral("QZORFeatureInfoWidget - Select All Action"),
                                       QString(), QKeySequence::SelectAll, tr("Select all items in the view"));
    connect(selectAllAction_, &QAction::triggered, &treeView_, &QTreeView::selectAll);
    logFeatureAction_ =
        addWidgetAction(tr("Log This Feature"), QStringLiteral("QZORFeatureInfoWidget - Log Feature Action"), QString(),
                        QKeySequence(QStringLiteral("Ctrl+L")), tr("Log the current feature to the log window"));
    connect(logFeatureAction_, &QAction::triggered, this, &QZORFeatureInfoWidget::logCurrentFeature);
}

// Replaces the shown feature. With a memento the tree is opened as the snapshot says; without one
// it is opened by preference and the scroll position of the previous feature is carried over. A
// null feature just empties the view.
void QZORFeatureInfoWidget::display(const IZORFeature *feature, const QZORFeatureInfoMemento *memento)
{
    if (model_->getFeature()) {
        // The positions are read while the old rows are still there, because emptying the model
        // changes the scroll bars.
        saveVerticalScrollPosition();
        saveHorizontalScrollPosition();
        model_->setFeature(nullptr);
    }
    // The positions saved above outlast an empty view: the next call finds no feature in the model
    // and so does not overwrite them.
    if (!feature || !shownFeature_ || !logFeature_)
        return;
    // The caller's feature is not kept after this call. The model works on the first copy, while
    // logCurrentFeature reads the second.
    feature->copyInto(*shownFeature_);
    feature->copyInto(*logFeature_);
    model_->setFeature(shownFeature_);
    // Rows opened or closed while a feature is being set up are not the user's choice and must not
    // change the preferences.
    recording_ = false;
    if (!memento) {
        // The invalid index stands for the root, so this queues the top level and runs the first
        // slice at once.
        onTreeItemExpanded(QModelIndex());
        restoreVerticalScrollPosition();
        restoreHorizontalScrollPosition();
    } else {
        setMemento(memento, true);
    }
    recording_ = true;
}

void QZORFeatureInfoWidget::saveVerticalScrollPosition()
{
    const QScrollBar *bar = treeView_.verticalScrollBar();
    savedVerticalScroll_ = bar ? bar->value() : 0;
}

void QZORFeatureInfoWidget::saveHorizontalScrollPosition()
{
    const QScrollBar *bar = treeView_.horizontalScrollBar();
    savedHorizontalScroll_ = bar ? bar->value() : 0;
}

void QZORFeatureInfoWidget::restoreVerticalScrollPosition()
{
    restoreScrollValue(treeView_.verticalScrollBar(), savedVerticalScroll_);
}

void QZORFeatureInfoWidget::restoreHorizontalScrollPosition()
{
    restoreScrollValue(treeView_.horizontalScrollBar(), savedHorizontalScroll_);
}

// Records one flag for each top-level row; what is open further down is not kept.
void QZORFeatureInfoWidget::saveTopLevelExpandStates(QList<bool> &states) const
{
    states.clear();
    saveChildExpandStates(treeView_, model_, QModelIndex(), states);
}

void QZORFeatureInfoWidget::restoreTopLevelExpandStates(const QList<bool> &states)
{
    restoreChildExpandStates(treeView_, model_, QModelIndex(), states);
}

// Appends without clearing, so a caller that wants only this parent's rows must pass an empty
// list, as saveTopLevelExpandStates does.
void QZORFeatureInfoWidget::saveChildExpandStates(const QTreeView &view, const QAbstractItemModel *model,
                                                  const QModelIndex &parent, QList<bool> &states)
{
    if (!model)
        return;
    const int rows = model->rowCount(parent);
    for (int row = 0; row < rows; ++row)
        states.append(view.isExpanded(model->index(row, 0, parent)));
}

void QZORFeatureInfoWidget::restoreChildExpandStates(QTreeView &view, const QAbstractItemModel *model,
                                                     const QModelIndex &parent, const QList<bool> &states)
{
    if (!model)
        return;
    const bool animated = view.isAnimated();
    // Animation is off while many rows change at once, and then goes back to what the view had
    // before.
    view.setAnimated(false);
    // The shorter of the two counts decides: with 5 rows and 3 states, rows 3 and 4 stay as they
    // are, and surplus states are ignored.
    const int rows = qMin(model->rowCount(parent), states.size());
    for (int row = 0; row < rows; ++row)
        view.setExpanded(model->index(row, 0, parent), states.at(row));
    view.setAnimated(animated);
}

// Widens the range where needed, because the bar may not yet reflect the new rows and would clamp
// the value. With a range of 0 to 50 and a value of 120 the maximum becomes 120 first; otherwise
// the bar would stop at 50.
void QZORFeatureInfoWidget::restoreScrollValue(QScrollBar *bar, int value)
{
    if (!bar || bar->value() == value)
        return;
    if (value < bar->minimum())
        bar->setMinimum(value);
    if (value > bar->maximum())
        bar->setMaximum(value);
    bar->setValue(value);
}

// Points to the widget's own copy: the next display overwrites it and the destructor destroys it.
// After display is called with null it still holds the previous feature.
const IZORFeature *QZORFeatureInfoWidget::feature() const
{
    return shownFeature_;
}

QAction *QZORFeatureInfoWidget::logFeatureAction() const
{
    return logFeatureAction_;
}

QSize QZORFeatureInfoWidget::sizeHint() const
{
    return QSize(100, 60);
}

void QZORFeatureInfoWidget::resizeAllColumnsToContents()
{
    for (int column = 0; column < model_->columnCount(); ++column)
        treeView_.resizeColumnToContents(column);
}

void QZORFeatureInfoWidget::resizeEvent(QResizeEvent *event)
{
    QZORResizeColumns(treeView_, event->oldSize().width(), 0.4f);
    QWidget::resizeEvent(event);
}

// The button is painted, not a real widget, so a hit has to be computed. The flag and the
// rectangle helper are those the delegate paints with; if one side changes, the other must follow.
bool QZORFeatureInfoWidget::insideCellButton(const QModelIndex &index, const QPoint &position) const
{
    return index.isValid() && index.data(Qt::UserRole + 2).toBool()
           && QZORButtonRectFromCellRect(treeView_.visualRect(index)).contains(position);
}

bool QZORFeatureInfoWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &treeView_ && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const QVariant value = treeView_.currentIndex().data(Qt::UserRole);
            if (holdsCoordinateSystem(value))
                showCoordinateSystem(value);
            // Both keys are consumed whatever the cell holds, so the view's own handling of them
            // does not run.
            return true;
        }
    } else if (watched == treeView_.viewport()) {
        if (event->type() == QEvent::ToolTip) {
            // Tool tips carry dataset text: shown escaped, so markup in a value is never rendered.
            auto *help = static_cast<QHelpEvent *>(event);
            const QString text = treeView_.indexAt(help->pos()).data(Qt::ToolTipRole).toString();
            if (text.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), plainToolTip(text), treeView_.viewport());
            // Consumed even without a text, since the view would otherwise go on to show the tool
            // tip its own way, unescaped.
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            const QModelIndex index = treeView_.indexAt(static_cast<QMouseEvent *>(event)->pos());
            // Consumed only when a dialog was shown. Otherwise the double click goes on to the
            // view, which can then open or close the branch.
            if (inspectValue(index))
                return true;
        } else if (event->type() == QEvent::MouseButtonPress) {
            const QPoint position = static_cast<QMouseEvent *>(event)->pos();
            const QModelIndex index = treeView_.indexAt(position);
            // A single press opens the value only on the painted button; elsewhere the view
            // handles it and emits pressed, which leads to handleTreeViewPressed.
            if (insideCellButton(index, position) && inspectValue(index))
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Opens a coordinate system at a single click and reports that a cell without a coordinate was
// pressed. A pressed coordinate needs nothing here, as onCurrentChanged announces it.
void QZORFeatureInfoWidget::handleTreeViewPressed(const QModelIndex &index)
{
    // The pressed signal does not say which button was used, so the application is asked; a right
    // click must only bring up the menu.
    if (!(QApplication::mouseButtons() & Qt::LeftButton))
        return;
    const QVariant value = index.data(Qt::UserRole);
    if (holdsCoordinateSystem(value))
        showCoordinateSystem(value);
    else if (!holdsCoordinate(value))
        Q_EMIT coordinateUnselected();
}

// Follows the current cell, not the mouse, so moving with the keys announces coordinates too.
// Moving to another kind of cell emits nothing here; coordinateUnselected comes only from a press.
void QZORFeatureInfoWidget::onCurrentChanged(const QModelIndex &current, const QModelIndex &)
{
    const QVariant value = current.data(Qt::UserRole);
    if (!holdsCoordinate(value))
        return;
    const ZORCoord3D coord = value.value<ZORCoord3D>();
    Q_EMIT coordinateSelected(coord.x, coord.y, coord.z, model_->getFeatureCoordSys());
}

// Fetches for the parent of the given row, thus adding siblings, and scrolls to the last of them.
// One call to fetchMore is made, which need not bring every row.
void QZORFeatureInfoWidget::fetchItems(const QModelIndex &index, int)
{
    const QModelIndex parent = index.parent();
    if (model_->canFetchMore(parent))
        model_->fetchMore(parent);
    const int rows = model_->rowCount(parent);
    if (rows > 0)
        treeView_.scrollTo(model_->index(rows - 1, 0, parent));
}

void QZORFeatureInfoWidget::onCustomContextMenuRequested(const QPoint &position)
{
    const QModelIndex index = treeView_.indexAt(position);
    if (!index.isValid())
        return;
    // The menu lives on the stack and exec returns only once it closes, so the actions created
    // with the menu as parent die with it, while the widget's own actions are merely listed.
    QMenu menu(&treeView_);
    for (QAction *action : {copyTextAction_.data(), copyTextWithIndentationAction_.data()}) {
        if (action)
            menu.addAction(action);
    }
    menu.addSeparator();
    if (selectAllAction_)
        menu.addAction(selectAllAction_);
    menu.addSeparator();
    if (logFeatureAction_)
        menu.addAction(logFeatureAction_);
    if (index.column() == 0 && model_->hasChildren(index)) {
        menu.addSeparator();
        auto *expand = new QZORExpandAllChildItemsAction(index, &menu);
        // The triggered signal carries no index, so the action answers it itself and emits a
        // request that does.
        connect(expand, &QAction::triggered, expand, &QZORExpandAllChildItemsAction::execute);
        connect(expand, &QZORExpandAllChildItemsAction::expandAllChildItemsRequested, this,
                &QZORFeatureInfoWidget::expandAllChildItems);
        menu.addAction(expand);
        auto *collapse = new QZORCollapseAllChildItemsAction(index, &menu);
        connect(collapse, &QAction::triggered, collapse, &QZORCollapseAllChildItemsAction::execute);
        connect(collapse, &QZORCollapseAllChildItemsAction::collapseAllChildItemsRequested, this,
                &QZORFeatureInfoWidget::collapseAllChildItems);
        menu.addAction(collapse);
    }
    if (index.column() == 1) {
        menu.addSeparator();
        QAction *inspect = menu.addAction(tr("Inspect value..."));
        // The position is kept and turned into an index again when the action runs. It is in
        // viewport coordinates, which is what indexAt expects.
        inspect->setData(position);
        // The explicit overload picks the slot without arguments, as inspectValue also exists with
        // an index.
        connect(inspect, &QAction::triggered, this, qOverload<>(&QZORFeatureInfoWidget::inspectValue));
        const QVariant value = index.data(Qt::UserRole);
        if (holdsCoordinate(value)) {
            menu.addSeparator();
            const ZORCoord3D coord = value.value<ZORCoord3D>();
            auto *location = new QZORLocationAction(&menu);
            location->setText(tr("Mark Location"));
            location->setLocation(coord.x, coord.y, coord.z);
            location->setCoordSys(model_->getFeatureCoordSys());
            const QString tip = tr("Save the coordinates and the coordinate system name to the Location Marker dialog");
            location->setToolTip(tip);
            location->setStatusTip(tip);
            connect(location, &QZORLocationAction::locationTriggered, this, &QZORFeatureInfoWidget::locationTriggered);
            menu.addAction(location);
        }
    }
    menu.exec(treeView_.viewport()->mapToGlobal(position));
}

void QZORFeatureInfoWidget::expandAllChildItems(const QModelIndex &index)
{
    treeView_.setUpdatesEnabled(false);
    // The rows held back by paging have to be there before rowCount is read below, or the
    // expansion would miss them. With 10 children the range is 0 to 9; with none it ends at -1 and
    // is empty.
    model_->showAllSkippedItems(index);
    treeView_.expand(index);
    QZORExpandTreeViewItem(treeView_, index, 0, model_->rowCount(index) - 1, -1);
    treeView_.setUpdatesEnabled(true);
}

void QZORFeatureInfoWidget::collapseAllChildItems(const QModelIndex &index)
{
    treeView_.setUpdatesEnabled(false);
    model_->hideAllSkippedItems(index);
    // The children are collapsed before their parent because the view remembers open rows inside a
    // closed one; they would all be open again at the next expansion.
    QZORCollapseTreeViewItem(treeView_, index, 0, model_->rowCount(index) - 1, -1);
    treeView_.collapse(index);
    treeView_.setUpdatesEnabled(true);
}

// Relies on sender, so it works only as a slot run by the menu action's signal; called directly it
// finds no action and does nothing.
void QZORFeatureInfoWidget::inspectValue()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (action)
        inspectValue(treeView_.indexAt(action->data().toPoint()));
}

// Returns whether a dialog was shown, which the event filter uses to decide if the event is used
// up. The name column and invalid indexes are refused.
bool QZORFeatureInfoWidget::inspectValue(const QModelIndex &index)
{
    if (!index.isValid() || index.column() < 1)
        return false;
    // The texts are tried in order: the dedicated role, then the coordinate system dialog, then
    // the tool tip. If all are missing, a top-level row is refused, while a nested one still opens
    // the dialog with an empty text.
    QString text = index.data(Qt::UserRole + 3).toString();
    if (text.isEmpty()) {
        const QVariant value = index.data(Qt::UserRole);
        if (holdsCoordinateSystem(value)) {
            showCoordinateSystem(value);
            return true;
        }
        text = index.data(Qt::ToolTipRole).toString();
        if (text.isEmpty() && !index.parent().isValid())
            return false;
    }
    const QString label = index.sibling(index.row(), 0).data(Qt::DisplayRole).toString();
    const QZORCodeDialog::Options options(QZORCodeDialog::ReadOnly | QZORCodeDialog::ShowSyntaxMenu
                                          | QZORCodeDialog::ShowToolBar
                                          | QZORCodeDialog::RememberTogglableActionStates);
    QZORCodeDialog dialog(QZORCodeEditor::ContentsType(0), options, this);
    dialog.setHelpContext(QStringLiteral("Help - TODO:"));
    // The value is only shown: whatever the user types into it is dropped.
    QString edited;
    QZORCodeDialog::prompt(dialog, text, tr("'%1' Value").arg(label), edited);
    return true;
}

void QZORFeatureInfoWidget::cellDoubleClicked(const QModelIndex &index)
{
    inspectValue(index);
}

void QZORFeatureInfoWidget::centerDialog(QWidget *dialog) const
{
    if (!dialog)
        return;
    // The frame includes the title bar, and move places the frame's top left corner, so the dialog
    // is centred with its decoration.
    QRect frame = dialog->frameGeometry();
    frame.moveCenter(mapToGlobal(rect().center()));
    dialog->move(frame.topLeft());
}

void QZORFeatureInfoWidget::showCoordinateSystem(const QVariant &value)
{
    const QString name = value.value<QZORCoordinateSystemItemData>().getCoordinateSystemName();
    IZORCoordSysManager *manager = session_ ? session_->coordSysManager() : nullptr;
    QString datum;
    QString ellipsoid;
    if (manager) {
        // The list is flat, with names and values in turn, hence the step of 2: in DT_NAME, A,
        // EL_NAME, B the key EL_NAME is found at 2 and gives B. The bound on i + 1 drops a last
        // name without a value, and an unknown key gives an empty string.
        const auto valueOf = [](const QStringList &pairs, const QString &key) {
            for (int i = 0; i + 1 < pairs.size(); i += 2)
                if (pairs.at(i) == key)
                    return pairs.at(i + 1);
            return QString();
        };
        QZORStringArray parameters(QZORString::utf8Codec());
        manager->getCoordSysParms(name.toLatin1().constData(), parameters);
        datum = valueOf(parameters.toStringList(), QStringLiteral("DT_NAME"));
        ellipsoid = valueOf(parameters.toStringList(), QStringLiteral("EL_NAME"));
        // A coordinate system may name a datum but no ellipsoid; the datum's own parameters are
        // then asked. The array is cleared first so that nothing of the first query is left in it.
        if (ellipsoid.isEmpty() && !datum.isEmpty()) {
            parameters.clear();
            manager->getDatumParms(datum.toLatin1().constData(), parameters);
            ellipsoid = valueOf(parameters.toStringList(), QStringLiteral("ELLIPSOID"));
        }
    }
    // Opened even when there is no manager or nothing was found; the datum and ellipsoid are then
    // empty.
    QZORCoordSysPropertyDialog dialog(name, datum, ellipsoid, manager, window());
    dialog.exec();
}

void QZORFeatureInfoWidget::logCurrentFeature()
{
    if (!logFeature_ || !session_)
        return;
    // The command is posted and may run after display has overwritten logFeature_, so it gets a
    // copy of its own. The copy is destroyed here only if filling it fails; otherwise it goes
    // along with the command.
    IZORFeature *copy = session_->createFeature();
    if (!copy) {
        logObjNotice(tr("Failed to create a temporary feature."));
        QZORLogManager::instance()->logWarning(tr("Unable to log the current feature"), objLogContext());
        return;
    }
    if (logFeature_->copyInto(*copy) != ZOR_SUCCESS) {
        logObjNotice(tr("Failed to clone a feature."));
        QZORLogManager::instance()->logWarning(tr("Unable to log the current feature"), objLogContext());
        session_->destroyFeature(copy);
        return;
    }
    QZORCommandDispatcher::instance()->postCommand(
        QSharedPointer<QZORCommand>(new QZORLogFeatureCommand(copy, ZOR_MsgLevel(0), -1)), QUuid());
}

// Works in two steps: the selected ranges are filed in a tree of nodes by their parents' rows,
// then that tree is written depth-first. The detour is needed because the ranges come in no useful
// order, while the text has to follow the rows of the view.
QString QZORFeatureInfoWidget::selectedText(bool withIndentation) const
{
    QItemSelectionModel *selection = treeView_.selectionModel();
    if (!selection) {
        logObjNotice(tr("Warning: No Selection Model. Copy Text does not work"));
        return QString();
    }
    SelectionNode root;
    QSet<int> columns;
    int cells = 0;
    for (const QItemSelectionRange &range : selection->selection()) {
        QList<int> path;
        // The path leads from the top level down: a parent at row 1 below top-level row 4 gives 4,
        // 1.
        for (QModelIndex at = range.parent(); at.isValid(); at = at.parent())
            path.prepend(at.row());
        SelectionNode *node = &root;
        for (int row : path) {
            auto &slot = node->children[row];
            if (!slot)
                slot = std::make_unique<SelectionNode>();
            node = slot.get();
        }
        node->parent = range.parent();
        for (int row = range.top(); row <= range.bottom(); ++row) {
            for (int column = range.left(); column <= range.right(); ++column) {
                node->rows[row].insert(column);
                columns.insert(column);
            }
        }
        cells += range.width() * range.height();
    }
    QString text;
    // Only a guess that saves reallocations; ranges that share cells count them twice, and the
    // text may be shorter or longer.
    text.reserve(cells * 25);
    // A plain copy from a single column has no separator, so a lone value is not preceded by a
    // tab.
    const QString cellSeparator = (withIndentation || columns.size() > 1) ? QStringLiteral("\t") : QString();
    const int indentWidth = withIndentation ? 4 : 0;

    // Held in a std::function because it calls itself for the child nodes.
    std::function<void(const SelectionNode &, int)> write = [&](const SelectionNode &node, int level) {
        auto child = node.children.begin();
        for (auto selected = node.rows.constBegin(); selected != node.rows.constEnd(); ++selected) {
            const int row = selected.key();
            // Branches below earlier rows come before this row, and its own branch after it, as
            // the test is strict. With rows 2 and 5 selected and branches below 2 and 3, the order
            // is row 2, branch 2, branch 3, row 5.
            for (; child != node.children.end() && child->first < row; ++child)
                write(*child->second, level + 1);
            // The set has no order, so the columns are sorted to put the cells from left to right.
            QList<int> rowColumns = selected.value().values();
            std::sort(rowColumns.begin(), rowColumns.end());
            QString line;
            for (int column : rowColumns) {
                const QModelIndex cell = model_->index(row, column, node.parent);
                QString cellText = cell.data(Qt::UserRole + 4).toString();
                if (cellText.isEmpty())
                    cellText = cell.data(Qt::DisplayRole).toString();
                if (cellText.isEmpty())
                    continue;
                // Column 0 starts the line with its indentation, every other column with the
                // separator. At level 2 with indentation a name is preceded by 8 spaces and its
                // value by a tab; a row with only its value selected starts with the tab.
                line += (column == 0 ? QString(level * indentWidth, QLatin1Char(' ')) : cellSeparator) + cellText;
            }
            // A row whose cells are all empty leaves no blank line. The line break goes in front
            // of each line but the first, so the text does not end with one.
            if (!line.isEmpty()) {
                if (!text.isEmpty())
                    text += QLatin1Char('\n');
                text += line;
            }
        }
        // Branches below the last selected row, and all branches of a node that has no selected
        // rows itself.
        for (; child != node.children.end(); ++child)
            write(*child->second, level + 1);
    };
    write(root, 0);
    return text;
}

void QZORFeatureInfoWidget::onCopyDisplayText()
{
    QApplication::clipboard()->setText(selectedText(false));
}

void QZORFeatureInfoWidget::onCopyDisplayTextWithIndentation()
{
    QApplication::clipboard()->setText(selectedText(true));
}

// Keeps the paging widget of a row in step with the model. A negative start or end means there is
// no range: an existing widget is then removed, and none is created.
void QZORFeatureInfoWidget::onSkippedRangeAvailable(const QModelIndex &index, int offset, int start, int end)
{
    QWidget *existing = treeView_.indexWidget(index);
    if (existing) {
        if (start < 0 || end < 0) {
            treeView_.setIndexWidget(index, nullptr);
        } else {
            const int width = treeView_.header()->sectionSize(1);
            // Going one pixel wider and back, say 100, 101, 100, makes the view lay out its index
            // widgets again. Both steps also reach saveColumnWidth, and the second leaves the true
            // width stored.
            treeView_.header()->resizeSection(1, width + 1);
            treeView_.header()->resizeSection(1, width);
        }
        return;
    }
    if (start < 0 || end < 0)
        return;
    // Created without a parent because setIndexWidget makes the view its owner.
    auto *more = new QZORMoreWidget(index, offset, start, end, nullptr);
    connect(more, &QZORMoreWidget::moreRequested, this, &QZORFeatureInfoWidget::onMoreRequested);
    treeView_.setIndexWidget(index, more);
}

void QZORFeatureInfoWidget::onSkippedRangeRemoved(const QModelIndex &index)
{
    treeView_.setIndexWidget(index, nullptr);
}

void QZORFeatureInfoWidget::onSkippedRangeUpdated(const QModelIndex &) {}

void QZORFeatureInfoWidget::onMoreRequested(const QModelIndex &index, int count)
{
    // The model is asked about column 0 of the row, whichever column the widget sits in.
    model_->showMore(index.sibling(index.row(), 0), count);
}

void QZORFeatureInfoWidget::onTreeItemExpanded(const QModelIndex &index)
{
    // The rows this expands are queued rather than handled through the view's expanded signal,
    // which would nest one call per level (an aggregate thousands of levels deep overflows the
    // stack) and walk each row's path back to the root (quadratic in the depth).
    if (expanding_)
        return;
    // The value of recording_ is taken now because the entry may run in a later slice, after
    // display has switched recording back on. The root has no type to record, and its last flag is
    // false to mark its index as invalid on purpose.
    pendingExpansions_.append({index, itemTypePath(index), recording_ && index.isValid(), index.isValid()});
    runPendingExpansions();
}

// Works off the queue breadth-first: each entry opens those children whose preference allows it
// and appends them in turn. It stops when its time slice is used up and goes on from the event
// loop, so a large tree does not freeze the window.
void QZORFeatureInfoWidget::runPendingExpansions()
{
    if (expanding_)
        return;
    // While this is set, the expanded signals caused by the expand call below are ignored by
    // onTreeItemExpanded; the loop queues those rows itself with the path it already knows.
    expanding_ = true;
    expansionSettings_.reset(QZORSettingsMgr::getZORSettings());
    QElapsedTimer slice;
    slice.start();
    while (!pendingExpansions_.isEmpty()) {
        // After 20 ms the rest of the queue stays for a timer. The flag keeps a second run that
        // also breaks off, such as one started by the user opening a row, from adding another
        // timer. With this widget as its context, the timer does nothing once the widget is gone.
        if (slice.elapsed() >= 20) {
            if (!expansionScheduled_) {
                expansionScheduled_ = true;
                QTimer::singleShot(0, this, [this] {
                    expansionScheduled_ = false;
                    runPendingExpansions();
                });
            }
            break;
        }
        const PendingExpansion entry = pendingExpansions_.takeFirst();
        // A row that has vanished since it was queued has an invalid index but a true flag, and is
        // dropped. For the root both are false, so it passes.
        if (entry.index.isValid() != entry.row)
            continue;
        const QModelIndex index = entry.index;
        const int rows = model_->rowCount(index);
        for (int row = 0; row < rows; ++row) {
            const QModelIndex child = model_->index(row, 0, index);
            const FeatureInfoItemType::ItemType type = model_->itemType(child);
            if (!model_->hasChildren(child) || type == FeatureInfoItemType::UNKNOWN)
                continue;
            QList<FeatureInfoItemType::ItemType> path = entry.path;
            path.append(type);
            // A preference of 0 or more opens the row; -1 or less leaves it closed.
            if (currentExpandCollapsePreference(path) <= -1)
                continue;
            treeView_.expand(child);
            // The child takes over the record flag, so one expansion by the user also counts for
            // every row opened as a result of it.
            pendingExpansions_.append({child, path, entry.record, true});
        }
        if (entry.record)
            saveExpandCollapsePreference(entry.path, currentExpandCollapsePreference(entry.path) + 1);
    }
    // The settings object and the cache serve one run only, so the next run reads the preferences
    // anew.
    expansionSettings_.reset();
    preferenceCache_.clear();
    expanding_ = false;
}

void QZORFeatureInfoWidget::onTreeItemCollapsed(const QModelIndex &index)
{
    if (recording_)
        decrementExpandCollapsePreference(index);
}

// Opens rows that arrive after their parent was handled, for example through paging. Each row
// opened here leads on to onTreeItemExpanded, if that is connected and no queue run is under way,
// which then deals with the rows below it.
void QZORFeatureInfoWidget::onRowsInserted(const QModelIndex &parent, int first, int last)
{
    treeView_.setUpdatesEnabled(false);
    // Rows 0 to 200 give a difference of 200 and are still handled, 201 rows in all; a larger
    // batch stays collapsed, as asking for the preference of each row would take too long.
    if (last - first <= 200 && last >= first) {
        for (int row = first; row <= last; ++row) {
            const QModelIndex child = model_->index(row, 0, parent);
            if (model_->hasChildren(child) && model_->itemType(child) != FeatureInfoItemType::UNKNOWN
                && shouldExpand(child))
                treeView_.expand(child);
        }
    }
    treeView_.setUpdatesEnabled(true);
}

void QZORFeatureInfoWidget::loadColumnWidths()
{
    // The settings object is handed over to the caller, hence the owning pointer. A width that was
    // never stored falls back to 200.
    std::unique_ptr<QSettings> settings(QZORSettingsMgr::getZORSettings());
    treeView_.setColumnWidth(0, settings->value(kGroup + QStringLiteral("/ColumnWidth0"), 200).toInt());
    treeView_.setColumnWidth(1, 50);
}

void QZORFeatureInfoWidget::saveColumnWidth(int section, int width)
{
    // One settings object for the widget's life: a value set is seen at once by every other
    // settings object of the process, and the file is written once per pass of the event loop
    // however many resizes the pass had, instead of once per resize (a layout resizes the
    // columns many times, and each write of the file held the view up).
    if (!columnSettings_)
        columnSettings_.reset(QZORSettingsMgr::getZORSettings());
    columnSettings_->setValue(kGroup + QStringLiteral("/ColumnWidth%1").arg(section), width);
}

// Runs for resizes made by code as well as by the user, so a temporary width must be followed by
// the real one.
void QZORFeatureInfoWidget::onHeaderSectionResized(int section, int, int newSize)
{
    saveColumnWidth(section, newSize);
}

// The unique connection makes a repeated call harmless; a second connection would run
// onTreeItemExpanded twice for each expansion.
void QZORFeatureInfoWidget::enableAutoExpand()
{
    connect(&treeView_, &QTreeView::expanded, this, &QZORFeatureInfoWidget::onTreeItemExpanded, Qt::UniqueConnection);
}

// Must be paired with enableAutoExpand. The collapsed signal stays connected, so closing a row is
// still recorded if recording_ is set.
void QZORFeatureInfoWidget::disableAutoExpand()
{
    disconnect(&treeView_, &QTreeView::expanded, this, &QZORFeatureInfoWidget::onTreeItemExpanded);
}

// The cell button and the context-menu actions.

void QZORFeatureInfoWidgetDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    // The cell is painted first so that the button lies on top of it.
    QStyledItemDelegate::paint(painter, option, index);
    if (!index.data(Qt::UserRole + 2).toBool())
        return;
    QStyleOptionButton button;
    // The same rectangle as in insideCellButton, so the area that reacts is exactly the one drawn.
    button.rect = QZORButtonRectFromCellRect(option.rect);
    button.text = QZORHorizontalEllipsis();
    button.state = QStyle::State_Enabled;
    QApplication::style()->drawControl(QStyle::CE_PushButton, &button, painter);
}

QZORExpandAllChildItemsAction::QZORExpandAllChildItemsAction(const QModelIndex &index, QObject *parent)
    : QAction(QZORFeatureInfoWidget::tr("Expand All"), parent)
    , index_(index)
{}

// Passes on the index the menu was opened for, which expandAllChildItems receives as its branch.
void QZORExpandAllChildItemsAction::execute()
{
    Q_EMIT expandAllChildItemsRequested(index_);
}

QZORCollapseAllChildItemsAction::QZORCollapseAllChildItemsAction(const QModelIndex &index, QObject *parent)
    : QAction(QZORFeatureInfoWidget::tr("Collapse All"), parent)
    , index_(index)
{}

void QZORCollapseAllChildItemsAction::execute()
{
    Q_EMIT collapseAllChildItemsRequested(index_);
}
