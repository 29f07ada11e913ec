/*
 * Shows a flat list of named items to pick from, with a check box per row for multiple selection
 * or one highlighted row for single selection. Items live in a standard item model, and the view
 * shows them through a filtering and sorting proxy; an item is known by its value or, without one,
 * by its text. Bulk changes block the signals of the shown model, so they have to be followed by a
 * proxy refresh and an update of the select-all box. Typed filter text reaches the proxy after a
 * short delay, and the selection is read back from the proxy rows, in shown order. In the file
 * modes, paths can also be added by dropping them or through two browsers.
 */
#include "forms/selection/qzorselectionwidget.h"

#include "core/qzordatasetlist_p.h"
#include "core/qzoriconcache.h"
#include "forms/datasets/qswizzler.h"
#include "models/qzoritemdatarole.h"
#include "models/qzornaturalsortproxymodel.h"
#include "widgets/controls/qzorcheckbox.h"
#include "widgets/controls/qzorlabel.h"
#include "widgets/controls/qzorlineedit.h"
#include "widgets/controls/qzortoolbutton.h"
#include "widgets/dialogs/qzorfilechoosers.h"
#include "widgets/styles/qzorcommonproxystyle.h"

#include <qzorres/qzorthemesettings.h>

#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QSet>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <QWizard>

namespace {

// Serves both as the mark of an invalid item and as the test for that mark: setSelection()
// compares backgrounds with this colour to leave marked rows alone.
QColor invalidColour()
{
    return toQColor(QZORThemeSettings::instance()->invalidRed());
}

// Blocks a model's signals for a scope, restoring what was there before.
class SignalBlock
{
public:
    // blockSignals() returns the former state, so blocks can nest: when appendItem() ends its own
    // block inside setItems(), the model stays blocked until the outer one ends.
    explicit SignalBlock(QObject *object) : object_(object), was_(object->blockSignals(true)) {}
    ~SignalBlock() { object_->blockSignals(was_); }
    SignalBlock(const SignalBlock &) = delete;
    SignalBlock &operator=(const SignalBlock &) = delete;

private:
    QObject *object_;
    bool was_;
};

} // namespace

// Delegates to the constructor below with a fixed object name; the tree view's name is derived
// from it by appending "ItemList".
QZORSelectionWidget::QZORSelectionWidget(bool singleSelection, const QString &filterText, bool hideFilter,
                                         bool keepSelectedInPlace, bool unsorted, Mode mode, QWidget *parent)
    : QZORSelectionWidget(QStringLiteral("SelectionWidget"), singleSelection, filterText, hideFilter,
                          keepSelectedInPlace, unsorted, mode, parent)
{}

QZORSelectionWidget::QZORSelectionWidget(const QString &objectName, bool singleSelection, const QString &filterText,
                                         bool hideFilter, bool keepSelectedInPlace, bool unsorted, Mode mode,
                                         QWidget *parent)
    : IQZORSelectionWidget(parent)
    , multipleSelection_(!singleSelection)
    , keepSelectedInPlace_(keepSelectedInPlace)
    , singleSelection_(singleSelection)
    , unsorted_(unsorted)
    , filesMode_(mode == FilesMode || mode == FilesAndFoldersMode)
    , customModelMode_(mode == CustomModelMode)
    , mode_(mode)
{
    setObjectName(objectName);
    itemModel_ = new QStandardItemModel(this);
    shownModel_ = itemModel_;
    proxy_ = new QZORCheckedItemProxyModel(this);
    proxy_->setSourceModel(itemModel_);
    proxy_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy_->setSortCaseSensitivity(Qt::CaseInsensitive);
    view_ = new QTreeView(this);
    view_->setObjectName(objectName + QStringLiteral("ItemList"));

    setupFilter();
    selectAll_ = new QZORCheckBox(QStringLiteral("SelectAllItems"), tr("Select all"), this);
    sortBox_ = new QZORCheckBox(QStringLiteral("SortItems"), tr("Sorted"), this);
    // Set before the connection is made, so that the initial state does not call the sort slot
    // while the view has no model yet.
    sortBox_->setChecked(!unsorted);
    connect(sortBox_, &QCheckBox::stateChanged, this, &QZORSelectionWidget::sortCheckboxStateChanged);

    addFilesLabel_ = new QZORLabel(QStringLiteral("AddFilesLabel"), tr("Add more files:"), this);
    simpleBrowser_ = new QZORToolButton(QStringLiteral("simpleFileBrowser"), this);
    simpleBrowser_->setHorizontalEllipsis();
    simpleBrowser_->setToolTip(tr("Open file browser"));
    advancedBrowser_ = new QZORToolButton(QStringLiteral("advancedFileBrowser"), this);
    advancedBrowser_->setIcon(QZORThemedIcon(QStringLiteral(":/images/swizzler.png")));
    advancedBrowser_->setToolTip(tr("Open advanced browser"));

    buttonRow_ = new QHBoxLayout;
    buttonRow_->addWidget(filterEdit_);
    if (!hideFilter)
        buttonRow_->addSpacing(8);
    buttonRow_->addWidget(selectAll_);
    buttonRow_->addWidget(sortBox_);
    buttonRow_->addSpacing(8);
    if (filesMode_) {
        buttonRow_->addStretch(1);
        buttonRow_->addWidget(addFilesLabel_);
        buttonRow_->addWidget(simpleBrowser_);
        buttonRow_->addWidget(advancedBrowser_);
    }
    connect(simpleBrowser_, &QAbstractButton::clicked, this, &QZORSelectionWidget::selectFilesFromSameFolder);
    connect(advancedBrowser_, &QAbstractButton::clicked, this, &QZORSelectionWidget::selectFilesFromDifferentFolders);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(view_, 0, 0);
    grid->addLayout(buttonRow_, 1, 0);

    if (singleSelection_)
        selectAll_->hide();

    view_->setRootIsDecorated(false);
    // Sorting stays enabled although the header is hidden: the sort box drives it through
    // sortByColumn().
    view_->setSortingEnabled(true);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Has to come before the connections below, because setting a model gives the view a new
    // selection model.
    view_->setModel(proxy_);
    view_->header()->setSectionsMovable(false);
    view_->header()->hide();

    if (singleSelection_) {
        connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &QZORSelectionWidget::selectionChanged);
        // The window is looked up once, here, so the parent must already be in the dialog for a
        // double click to accept it. A wizard is a QDialog too, and is left out so that a double
        // click does not finish it.
        auto *dialog = qobject_cast<QDialog *>(window());
        if (dialog && !qobject_cast<QWizard *>(dialog))
            connect(view_, &QAbstractItemView::doubleClicked, dialog, &QDialog::accept);
        connect(view_, &QAbstractItemView::doubleClicked, this, &QZORSelectionWidget::onDoubleClicked);
    } else {
        // Check state changes arrive as data changes of the item model. Code that blocks the
        // model's signals therefore also silences selectionChanged().
        connect(itemModel_, &QAbstractItemModel::dataChanged, this, &QZORSelectionWidget::selectionChanged);
        view_->installEventFilter(this);
        connect(selectAll_, &QAbstractButton::clicked, this, &QZORSelectionWidget::selectAllVisible);
        connect(proxy_, &QAbstractItemModel::rowsInserted, this, &QZORSelectionWidget::updateSelectAllCheckBox);
        connect(proxy_, &QAbstractItemModel::rowsRemoved, this, &QZORSelectionWidget::updateSelectAllCheckBox);
        connect(itemModel_, &QStandardItemModel::itemChanged, this, &QZORSelectionWidget::updateSelectAllCheckBox);
        // The items are not user-checkable, so the view does not toggle them itself and a click
        // flips the state once, wherever in the row it lands.
        connect(view_, &QAbstractItemView::clicked, this,
                static_cast<void (QZORSelectionWidget::*)(const QModelIndex &)>(&QZORSelectionWidget::toggleItem));
    }

    // Column -1 makes the proxy fall back to the order of its source model, which is how unsorted
    // lists keep their insertion order.
    view_->sortByColumn(unsorted_ ? -1 : 0, Qt::AscendingOrder);

    if (!filterText.isEmpty())
        filterEdit_->setText(filterText);
    // Runs after the initial text is set, so a hidden filter ends up empty and cannot hide rows
    // without the user seeing why.
    if (hideFilter) {
        filterEdit_->clear();
        filterEdit_->hide();
    }
    if (!filesMode_) {
        addFilesLabel_->hide();
        simpleBrowser_->hide();
        advancedBrowser_->hide();
    } else {
        setAcceptDrops(true);
    }
    updateSelectAllCheckBox();
}

// Each change of the text restarts a single-shot timer, so fast typing filters once: with keys at
// 0, 60 and 120 ms, doFilter() runs at about 220 ms. The constructor needs the edit field before
// it fills the button row.
void QZORSelectionWidget::setupFilter()
{
    filterEdit_ = new QZORLineEdit(QStringLiteral("ItemFilter"), this);
    filterEdit_->setMinimumWidth(200);
    filterEdit_->setDefaultText(tr("Filter"));
    filterEdit_->setIcon(QZORResourceManager::ICON_SEARCH);
    filterEdit_->enableClearButton(true);
    filterTimer_ = new QTimer(this);
    filterTimer_->setInterval(100);
    filterTimer_->setSingleShot(true);
    connect(filterEdit_, &QLineEdit::textChanged, filterTimer_, static_cast<void (QTimer::*)()>(&QTimer::start));
    connect(filterTimer_, &QTimer::timeout, this, &QZORSelectionWidget::doFilter);
}

// The key is the stored value, or the text if that value is missing or empty. An item "Roads" with
// the value "r1" has the key "r1"; without the value its key is "Roads".
QString QZORSelectionWidget::keyOf(const QStandardItem *item)
{
    const QString value = item->data(ItemValueRole).toString();
    return value.isEmpty() ? item->text() : value;
}

// The same rule as keyOf(), but read through the proxy, so that it also works for rows of a custom
// model, which need not hold QStandardItem objects.
QString QZORSelectionWidget::keyAt(const QModelIndex &proxyIndex) const
{
    const QString value = proxyIndex.data(ItemValueRole).toString();
    return value.isEmpty() ? proxyIndex.data(Qt::DisplayRole).toString() : value;
}

// Builds an item without adding it to the model. Check boxes exist in multiple selection only, and
// start in the state last given to setSelectAll().
QStandardItem *QZORSelectionWidget::makeItem(const QString &name, const ItemProperties &properties) const
{
    auto *item = new QStandardItem(name);
    item->setEditable(false);
    if (multipleSelection_) {
        // Checkable, but only the widget toggles it (on a click or Space), never the view.
        item->setCheckable(true);
        // Clearing this flag leaves the check state data in place, so the box is still drawn, but
        // the view no longer reacts to it.
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        item->setCheckState(checkNewItems_ ? Qt::Checked : Qt::Unchecked);
    }
    item->setIcon(properties.icon);
    item->setData(properties.sortKey, SortIndexRole);
    // Stored just when there is a value, since keyOf() falls back to the text.
    if (!properties.value.isEmpty())
        item->setData(properties.value, ItemValueRole);
    return item;
}

// Adds a row without telling the proxy, as signals are blocked. The caller must call
// refreshProxy() afterwards, once for a whole batch, and then bring the select-all box up to date.
QStandardItem *QZORSelectionWidget::appendItem(const QString &name, const ItemProperties &properties)
{
    SignalBlock block(shownModel_);
    QStandardItem *item = makeItem(name, properties);
    if (!properties.toolTip.isEmpty())
        item->setToolTip(properties.toolTip);
    if (properties.italic) {
        QFont font;
        font.setItalic(true);
        item->setFont(font);
    }
    itemModel_->appendRow(item);
    return item;
}

// Makes the proxy drop its row mapping and filter and sort again, which picks up rows and states
// changed while the model's signals were blocked.
void QZORSelectionWidget::refreshProxy()
{
    proxy_->invalidate();
}

void QZORSelectionWidget::sortByBox()
{
    proxy_->sort(sortBox_->isChecked() ? 0 : -1);
}

// Null properties mean the defaults. The proxy is rebuilt and sorted on each call, so setItems()
// is cheaper for many items.
void QZORSelectionWidget::addItem(const QString &name, const ItemProperties *properties)
{
    appendItem(name, properties ? *properties : defaultProperties_);
    refreshProxy();
    sortByBox();
    updateSelectAllCheckBox();
}

void QZORSelectionWidget::insertItem(int row, const QString &name, const ItemProperties *properties)
{
    const ItemProperties &record = properties ? *properties : defaultProperties_;
    {
        SignalBlock block(shownModel_);
        // The row is clamped to the valid range: with 5 rows, -3 becomes 0 and 99 becomes 5, which
        // appends.
        itemModel_->insertRow(qBound(0, row, itemModel_->rowCount()), makeItem(name, record));
        itemModel_->sort(0, Qt::AscendingOrder);
    }
    refreshProxy();
    updateSelectAllCheckBox();
}

// Compares the visible text, case-sensitively, and not the key that the selection methods use: an
// item "Roads" with the value "r1" is found as "Roads" but not as "r1".
bool QZORSelectionWidget::containsItem(const QString &name) const
{
    const QList<QStandardItem *> items = getModelItems();
    for (const QStandardItem *item : items)
        if (item->text() == name)
            return true;
    return false;
}

// A widget created for a custom model never reports itself empty, whatever the row count.
bool QZORSelectionWidget::isEmpty() const
{
    return !customModelMode_ && shownModel_->rowCount() == 0;
}

// Reads the widget's own item model even when a custom model is shown, so the methods built on
// this list do not touch a custom model's rows.
QList<QStandardItem *> QZORSelectionWidget::getModelItems() const
{
    QList<QStandardItem *> items;
    const int rows = itemModel_->rowCount();
    items.reserve(rows);
    for (int row = 0; row < rows; ++row)
        if (QStandardItem *item = itemModel_->item(row, 0))
            items << item;
    return items;
}

void QZORSelectionWidget::setItems(const QStringList &names, const QMap<QString, ItemProperties> &properties)
{
    // Cleared before the signals are blocked, so the proxy hears of the reset and lets go of the
    // old rows. Clearing also drops the header, hence the new label.
    itemModel_->clear();
    itemModel_->setHorizontalHeaderLabels({multipleSelection_ ? tr("Select items") : tr("Select an item")});
    {
        SignalBlock block(shownModel_);
        // Names without an entry in the map get the default properties; a name listed twice yields
        // two rows with the same properties.
        for (const QString &name : names)
            appendItem(name, properties.value(name, defaultProperties_));
    }
    refreshProxy();
    sortByBox();
    updateSelectAllCheckBox();
}

// Matches the lists by position. A single icon is shared by all names, and lists that are too
// short leave the remaining fields at their initial values: with 3 names and 2 sort keys, the
// third keeps the sort key of a fresh record. For a repeated name the last position wins, as the
// map holds one record per name.
void QZORSelectionWidget::setItems(const QStringList &names, const QList<QIcon> &icons, const QList<int> &sortKeys,
                                   const QStringList &values)
{
    QMap<QString, ItemProperties> properties;
    for (int i = 0; i < names.size(); ++i) {
        ItemProperties record;
        if (icons.size() == 1)
            record.icon = icons.first();
        else if (i < icons.size())
            record.icon = icons.at(i);
        if (i < sortKeys.size())
            record.sortKey = sortKeys.at(i);
        if (i < values.size())
            record.value = values.at(i);
        properties.insert(names.at(i), record);
    }
    setItems(names, properties);
}

void QZORSelectionWidget::setItems(const QStringList &names, const QStringList &iconNames, const QList<int> &sortKeys,
                                   const QStringList &values)
{
    QList<QIcon> icons;
    icons.reserve(iconNames.size());
    for (const QString &name : iconNames)
        icons << QZORThemedIcon(QStringLiteral(":/images/") + name);
    setItems(names, icons, sortKeys, values);
}

// Walks the proxy rather than the item model, so rows that the proxy leaves out are not reported
// and the keys come in the order shown.
QStringList QZORSelectionWidget::selection() const
{
    QStringList keys;
    if (multipleSelection_) {
        const int rows = proxy_->rowCount();
        for (int row = 0; row < rows; ++row) {
            const QModelIndex index = proxy_->index(row, 0);
            if (index.data(Qt::CheckStateRole).toInt() == Qt::Checked)
                keys << keyAt(index);
        }
    } else {
        QModelIndexList indexes = view_->selectionModel()->selectedIndexes();
        // The selection model promises no order, so the rows are sorted to match the list.
        std::sort(indexes.begin(), indexes.end(),
                  [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
        for (const QModelIndex &index : qAsConst(indexes))
            keys << keyAt(index);
    }
    return keys;
}

// Single selection picks the first matching row and changes nothing if there is none. Multiple
// selection replaces the checks: items whose keys are not listed become unchecked, and an empty
// list unchecks everything. That branch sends no selectionChanged(), because signals are blocked.
void QZORSelectionWidget::setSelection(const QStringList &keys)
{
    if (singleSelection_) {
        const int rows = proxy_->rowCount();
        for (int row = 0; row < rows; ++row) {
            const QModelIndex index = proxy_->index(row, 0);
            if (keys.contains(keyAt(index))) {
                view_->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Current);
                break;
            }
        }
    } else {
        const QBrush alternate = palette().brush(QPalette::AlternateBase);
        const QBrush base = palette().brush(QPalette::Base);
        const QColor invalid = invalidColour();
        const QSet<QString> wanted(keys.cbegin(), keys.cend());
        {
            SignalBlock block(shownModel_);
            const QList<QStandardItem *> items = getModelItems();
            for (QStandardItem *item : items) {
                const bool checked = wanted.contains(keyOf(item));
                item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
                // Unless selected rows keep their place, the checked state is also stored under
                // SortFirstRole and shown by the alternate background.
                if (!keepSelectedInPlace_) {
                    item->setData(checked, SortFirstRole);
                    const QBrush background = item->background();
                    // An item with no background yet, or with one from an earlier call, is
                    // repainted; one marked by setInvalidItems() keeps its colour whether it is
                    // checked or not.
                    if (background.style() == Qt::NoBrush || background.color() != invalid)
                        item->setBackground(checked ? alternate : base);
                }
            }
        }
        refreshProxy();
        updateSelectAllCheckBox();
    }
    if (!unsorted_)
        view_->sortByColumn(0, Qt::AscendingOrder);
}

// In multiple selection this unchecks all other items, and checks every item with the key if it
// occurs more than once; the view then scrolls to the last of them. Unlike setSelection(), it does
// not touch SortFirstRole or the backgrounds.
void QZORSelectionWidget::setSingleSelection(const QString &key)
{
    if (singleSelection_) {
        const int rows = proxy_->rowCount();
        for (int row = 0; row < rows; ++row) {
            const QModelIndex index = proxy_->index(row, 0);
            if (keyAt(index) != key)
                continue;
            view_->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Current);
            if (row >= 4)
                view_->scrollTo(proxy_->index(row - 2, 0), QAbstractItemView::EnsureVisible);
            view_->setFocus();
            break;
        }
    } else {
        QStandardItem *last = nullptr;
        {
            SignalBlock block(shownModel_);
            const QList<QStandardItem *> items = getModelItems();
            for (QStandardItem *item : items) {
                const bool match = keyOf(item) == key;
                item->setCheckState(match ? Qt::Checked : Qt::Unchecked);
                if (match)
                    last = item;
            }
        }
        refreshProxy();
        updateSelectAllCheckBox();
        // The row is mapped after the refresh, since earlier proxy positions may be stale. A match
        // that is filtered out maps to an invalid index, for which the view does not scroll.
        if (last)
            view_->scrollTo(proxy_->mapFromSource(last->index()), QAbstractItemView::EnsureVisible);
    }
    if (!unsorted_)
        view_->sortByColumn(0, Qt::AscendingOrder);
}

// In multiple selection this is the topmost checked row; with nothing selected it is a null
// string.
QString QZORSelectionWidget::singleSelection() const
{
    const QStringList keys = selection();
    return keys.isEmpty() ? QString() : keys.first();
}

// Adds marks and leaves earlier ones in place. Signals stay on, so the view repaints at once, and
// in multiple selection a changed item also causes selectionChanged().
void QZORSelectionWidget::setInvalidItems(const QStringList &keys, const QString &toolTip)
{
    const QSet<QString> marked(keys.cbegin(), keys.cend());
    const QBrush invalid(invalidColour(), Qt::SolidPattern);
    const QList<QStandardItem *> items = getModelItems();
    for (QStandardItem *item : items) {
        if (!marked.contains(keyOf(item)))
            continue;
        item->setBackground(invalid);
        if (!toolTip.isEmpty())
            item->setToolTip(toolTip);
    }
}

bool QZORSelectionWidget::sorted() const
{
    return sortBox_ && sortBox_->isChecked();
}

// Disabled items ignore clicks, Space and the select-all box, but setSelection() and
// setCheckState() can still change them. Items not listed keep their state, so a later call does
// not enable anything again.
void QZORSelectionWidget::setDisabledItems(const QStringList &keys)
{
    const QSet<QString> disabled(keys.cbegin(), keys.cend());
    const QList<QStandardItem *> items = getModelItems();
    for (QStandardItem *item : items)
        if (disabled.contains(keyOf(item)))
            item->setEnabled(false);
}

// Takes the same path as typing, so the rows change when the filter timer fires and not before
// this returns.
void QZORSelectionWidget::setFilterContents(const QString &text)
{
    filterEdit_->setText(text);
}

// Affects items created from now on in multiple selection; existing rows keep their check states.
void QZORSelectionWidget::setSelectAll(bool checked)
{
    checkNewItems_ = checked;
}

void QZORSelectionWidget::setShowCheckAll(bool show)
{
    selectAll_->setVisible(show);
}

// Hiding the box also checks it, which sorts the list through its state change, so the user is not
// left with an unsorted list and no way to sort it.
void QZORSelectionWidget::setShowSort(bool show)
{
    sortBox_->setVisible(show);
    if (!show)
        sortBox_->setChecked(true);
}

void QZORSelectionWidget::addButtonByFilter(QAbstractButton *button)
{
    // The button goes to the end of the row, and the filter's minimum width drops from 200 to 50
    // to make room.
    buttonRow_->addWidget(button);
    filterEdit_->setMinimumWidth(50);
}

// Null is ignored and keeps the current model. The proxy source and shownModel_ change together,
// because signal blocking has to act on the model that the proxy listens to. The widget does not
// take ownership.
void QZORSelectionWidget::setCustomModel(QAbstractItemModel *model)
{
    if (!model)
        return;
    shownModel_ = model;
    proxy_->setSourceModel(model);
}

void QZORSelectionWidget::sortCheckboxStateChanged(int state)
{
    view_->sortByColumn(state == Qt::Checked ? 0 : -1, Qt::AscendingOrder);
}

void QZORSelectionWidget::toggleItem(const QModelIndex &proxyIndex)
{
    if (!proxyIndex.isValid() || !(proxyIndex.flags() & Qt::ItemIsEnabled))
        return;
    // Key, state and row are read before the change, because it can make the proxy sort or filter
    // again and move the row. itemClicked() thus reports the position that was clicked.
    const QModelIndex index = proxyIndex.sibling(proxyIndex.row(), 0);
    const bool wasChecked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    const QString key = keyAt(index);
    const int row = index.row();
    proxy_->setData(index, wasChecked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    Q_EMIT itemClicked(key, !wasChecked, row);
}

// Flips all items with this key, disabled ones included. It sends no itemClicked(), but the data
// change still leads to selectionChanged().
void QZORSelectionWidget::toggleItem(const QString &key)
{
    const QList<QStandardItem *> items = getModelItems();
    for (QStandardItem *item : items)
        if (keyOf(item) == key)
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void QZORSelectionWidget::setCheckState(const QString &key, Qt::CheckState state)
{
    const QList<QStandardItem *> items = getModelItems();
    for (QStandardItem *item : items)
        if (keyOf(item) == key)
            item->setCheckState(state);
}

// Installed for multiple selection only. Space is consumed here so that the view does not handle
// it as well; without a current row, toggleItem() ignores the invalid index. Clearing the view's
// selection removes the highlight and leaves the checks alone.
bool QZORSelectionWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view_) {
        if (event->type() == QEvent::KeyPress) {
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
                toggleItem(view_->currentIndex());
                return true;
            }
            if (!isEnabled())
                view_->clearSelection();
        } else if (event->type() == QEvent::EnabledChange && !isEnabled()) {
            view_->clearSelection();
        }
    }
    return IQZORSelectionWidget::eventFilter(watched, event);
}

// Compares the checked rows with the rows shown: of 5 rows, 5 checked give a full check, 2 a
// partial one and 0 none. An empty list counts as fully checked, as 0 equals 0. Setting the state
// here does not emit clicked(), so selectAllVisible() is not called in return.
void QZORSelectionWidget::updateSelectAllCheckBox()
{
    const int selected = selection().size();
    const int rows = proxy_->rowCount();
    Qt::CheckState state = Qt::Unchecked;
    if (selected == rows)
        state = Qt::Checked;
    else if (selected > 0)
        state = Qt::PartiallyChecked;
    selectAll_->setCheckState(state);
}

void QZORSelectionWidget::selectAllVisible(bool checked)
{
    // Showing a partial state makes a QCheckBox three-state, so a click can land on partial; this
    // settles it to fully on or off.
    selectAll_->setChecked(checked);
    {
        // With signals on, the proxy could reorder or filter rows during the loop, and some would
        // be skipped or visited twice. It also replaces one notification per item by the single
        // one below.
        SignalBlock block(shownModel_);
        const int rows = proxy_->rowCount();
        for (int row = 0; row < rows; ++row) {
            const QModelIndex index = proxy_->index(row, 0);
            if (proxy_->mapToSource(index).flags() & Qt::ItemIsEnabled)
                proxy_->setData(index, checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        }
    }
    Q_EMIT selectionChanged();
    refreshProxy();
    updateSelectAllCheckBox();
}

// The text is matched literally, so "*" and "?" are ordinary characters. The select-all box
// follows because its state depends on the rows shown.
void QZORSelectionWidget::doFilter()
{
    proxy_->setFilterFixedString(filterEdit_->text());
    updateSelectAllCheckBox();
}

// Passes on the displayed text, not the key.
void QZORSelectionWidget::onDoubleClicked(const QModelIndex &index)
{
    if (singleSelection_)
        Q_EMIT doubleClicked(index.data(Qt::DisplayRole).toString());
}

// Accepts any drag; what it carries is examined on the drop. Drag events arrive in the file modes
// only, where the constructor turns drops on.
void QZORSelectionWidget::dragEnterEvent(QDragEnterEvent *event)
{
    event->acceptProposedAction();
}

void QZORSelectionWidget::dragMoveEvent(QDragMoveEvent *event)
{
    event->acceptProposedAction();
}

void QZORSelectionWidget::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (data && data->hasUrls()) {
        const QStringList current = selection();
        const QSet<QString> selected(current.cbegin(), current.cend());
        for (const QUrl &url : data->urls()) {
            // Only local files: a link of another scheme names nothing the list could read.
            if (!url.isLocalFile())
                continue;
            QString path = QDir::toNativeSeparators(url.toLocalFile());
            if (path.isEmpty())
                continue;
            if (QFileInfo(path).isDir()) {
                // A folder becomes a wildcard for its contents: "C:\data" turns into "C:\data\*",
                // while "C:\" already ends in a separator and turns into "C:\*". This relies on
                // the conversion to native separators above.
                if (!path.endsWith(QDir::separator()))
                    path += QDir::separator();
                path += QLatin1Char('*');
            }
            if (!selected.contains(path))
                appendItem(path, defaultProperties_);
        }
        refreshProxy();
        updateSelectAllCheckBox();
    }
    event->acceptProposedAction();
}

void QZORSelectionWidget::selectFilesFromSameFolder()
{
    const QStringList current = selection();
    const QString start = current.isEmpty() ? QString() : current.first();
    const QStringList files = QZORSelectFilesToOpen(this, tr("Select One or More File(s) to Include"), start,
                                                    tr("All Files (*)"), nullptr, QFileDialog::DontConfirmOverwrite);
    for (const QString &file : files)
        appendItem(file, defaultProperties_);
    refreshProxy();
    updateSelectAllCheckBox();
}

// Hands the current selection to the dialog and, if it is accepted, replaces the whole list with
// the result. Rejecting it leaves the list as it was.
void QZORSelectionWidget::selectFilesFromDifferentFolders()
{
    QSwizzler manager(QSwizzler::FilesAndFilters, QList<QZORFileFilter>(), this);
    manager.setIdenticalSchemasVisible(false);
    QStringList paths = selection();
    if (!paths.isEmpty()) {
        for (QString &path : paths)
            path = QDir::toNativeSeparators(path);
        manager.setPaths(paths);
    }
    manager.hideColumn(2);
    if (manager.exec() != QDialog::Accepted)
        return;
    // Removed while signals are on, so the proxy drops the old rows before the new ones are added
    // silently.
    itemModel_->removeRows(0, itemModel_->rowCount());
    const QStringList entries = splitDatasetList(manager.getPaths());
    {
        SignalBlock block(shownModel_);
        for (QString entry : entries) {
            // Where folders themselves can be listed, the wildcard ending is cut off: "C:\data\*"
            // becomes "C:\data". In the plain file mode the entry stays as it is.
            if (mode_ == FilesAndFoldersMode
                && (entry.endsWith(QLatin1String("\\*")) || entry.endsWith(QLatin1String("/*"))))
                entry.chop(2);
            appendItem(entry, defaultProperties_);
        }
    }
    refreshProxy();
    updateSelectAllCheckBox();
}
