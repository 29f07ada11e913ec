/*
 * Shows delimiter-separated paths as a tree whose items are checked or, in single selection,
 * picked through the view's own selection. The items live in itemModel_; filterProxy_ narrows them
 * and treeProxy_ sorts the result for view_, so an index crosses both proxies between item and
 * view. A changed check state reaches onItemChanged(), which keeps checkedMap_ (path to value) and
 * has updateCheckboxes() carry the state down and up the tree; in single selection
 * onSelectionChanged() fills the map instead. The label is written from that map. setItems() has
 * to come before setSelection() and setInvalidItems(), which look their paths up in the existing
 * tree.
 */
#include "forms/selection/qzorselectiontreewidget.h"

#include "models/qzorcheckeditemtreeproxymodel.h"
#include "models/qzorfilterresultsproxymodel.h"
#include "models/qzoritemdatarole.h"
#include "widgets/controls/qzorcheckbox.h"
#include "widgets/controls/qzorlineedit.h"
#include "widgets/styles/qzorcommonproxystyle.h"

#include <qzorcore/qzorconnect.h>
#include <qzorres/qzorthemesettings.h>

#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWizard>

namespace {

QColor invalidColour()
{
    return toQColor(QZORThemeSettings::instance()->invalidRed());
}

// A brush that was never set still has a colour, so the style is tested as well; otherwise an
// unmarked item could pass for a marked one.
bool hasInvalidBackground(const QStandardItem *item, const QColor &invalid)
{
    const QBrush brush = item->background();
    return brush.style() != Qt::NoBrush && brush.color() == invalid;
}

} // namespace

QZORSelectionTreeWidget::QZORSelectionTreeWidget(QWidget *parent, bool singleSelection)
    : IQZORSelectionWidget(parent)
    , singleSelection_(singleSelection)
{
    itemModel_ = new QStandardItemModel(this);
    filterProxy_ = new QZORFilterResultsProxyModel(this);
    filterProxy_->setSourceModel(itemModel_);
    treeProxy_ = new QZORCheckedItemTreeProxyModel(this);
    treeProxy_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    treeProxy_->setSortCaseSensitivity(Qt::CaseInsensitive);
    treeProxy_->setSourceModel(filterProxy_);
    view_ = new QTreeView(this);
    view_->setObjectName(QStringLiteral("SelectionWidgetItemList"));
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setModel(treeProxy_);
    view_->header()->hide();
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Mouse events of a scrolling view go to its viewport, so the filter has to sit there and not
    // on the view itself.
    view_->viewport()->installEventFilter(this);
    connect(view_, &QWidget::customContextMenuRequested, this, &QZORSelectionTreeWidget::customContextMenu);

    auto *treeGroup = new QGroupBox(singleSelection_ ? tr("Select an Item") : tr("Select Items"), this);
    auto *treeLayout = new QVBoxLayout(treeGroup);
    treeLayout->addWidget(view_);

    selectionLabel_ = new QLabel(this);
    selectionLabel_->setTextFormat(Qt::RichText);
    selectionLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    selectionLabel_->setAlignment(Qt::AlignTop);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setWidget(selectionLabel_);
    selectedGroup_ = new QGroupBox(singleSelection_ ? tr("Selected Item") : tr("Selected Items"), this);
    auto *selectedLayout = new QVBoxLayout(selectedGroup_);
    selectedLayout->addWidget(scroll);

    filterEdit_ = new QZORLineEdit(QStringLiteral("ItemFilter"), this);
    filterEdit_->setMinimumWidth(200);
    filterEdit_->setDefaultText(tr("Filter"));
    filterEdit_->setIcon(QZORResourceManager::ICON_SEARCH);
    filterEdit_->enableClearButton(true);
    QZORTimedConnect(filterEdit_, SIGNAL(textChanged(QString)), this, SLOT(doFilter()), 200);

    selectAll_ = new QZORCheckBox(QStringLiteral("SelectAllItems"), tr("Select all"), this);
    // The clicked signal comes from the user only and not from setChecked(), so
    // updateSelectAllCheckbox() can set the box without checking or unchecking the items.
    connect(selectAll_, &QAbstractButton::clicked, this, &QZORSelectionTreeWidget::onSelectAllClicked);
    filterRow_ = new QHBoxLayout;
    filterRow_->addWidget(filterEdit_);
    filterRow_->addSpacing(8);
    filterRow_->addWidget(selectAll_);
    if (singleSelection_)
        selectAll_->hide();

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    if (singleSelection_) {
        treeLayout->addLayout(filterRow_);
        outer->addWidget(treeGroup, 3);
        outer->addWidget(selectedGroup_, 0);
    } else {
        auto *splitter = new QSplitter(Qt::Vertical, this);
        splitter->setChildrenCollapsible(false);
        auto *top = new QWidget(splitter);
        auto *topLayout = new QVBoxLayout(top);
        topLayout->setContentsMargins(0, 0, 0, 0);
        topLayout->addWidget(treeGroup);
        topLayout->addLayout(filterRow_);
        topLayout->addSpacing(2);
        splitter->addWidget(top);
        splitter->addWidget(selectedGroup_);
        outer->addWidget(splitter);
    }

    connect(view_, &QTreeView::collapsed, this, &QZORSelectionTreeWidget::collapseChildren);
    // setModel() gives the view a new selection model, so this connection must come after it and
    // be made again if the model is ever set anew.
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &QZORSelectionTreeWidget::onSelectionChanged);
    // Single selection has no check boxes, so itemChanged is not followed there and checkedMap_ is
    // filled from the view's selection alone.
    if (singleSelection_)
        connect(view_, &QAbstractItemView::doubleClicked, this, &QZORSelectionTreeWidget::onDoubleClick);
    else
        connect(itemModel_, &QStandardItemModel::itemChanged, this, &QZORSelectionTreeWidget::onItemChanged);
}

QZORSelectionTreeWidget::~QZORSelectionTreeWidget() = default;

// Used for folder nodes made from now on; nodes already in the tree keep their look.
void QZORSelectionTreeWidget::setDefaultParentNodeProperties(const ItemProperties &properties)
{
    parentNodeProperties_ = properties;
}

void QZORSelectionTreeWidget::setSelectedItemGroupVisible(bool visible) const
{
    selectedGroup_->setVisible(visible);
}

// A negative maximumDepth_ means no limit. Otherwise the last part takes all that lies deeper:
// with a limit of 1 and '/' as delimiter, "a/b/c/d" has four parts, more than two, and becomes "a"
// and "b/c/d". Joining the parts always gives the path back, which fullPath() relies on.
QStringList QZORSelectionTreeWidget::split(const QString &path) const
{
    QStringList parts = path.split(delimiter_, Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (maximumDepth_ >= 0 && parts.size() > maximumDepth_ + 1) {
        const QString rest = parts.mid(maximumDepth_).join(delimiter_);
        parts = parts.mid(0, maximumDepth_);
        parts << rest;
    }
    return parts;
}

// Sets only what the properties carry, so a node that addParts() made with the parent properties
// keeps, for example, its icon when the path brings none of its own.
void QZORSelectionTreeWidget::applyProperties(QStandardItem *item, const ItemProperties &properties) const
{
    if (!properties.icon.isNull())
        item->setIcon(properties.icon);
    if (properties.italic) {
        QFont font = item->font();
        font.setItalic(true);
        item->setFont(font);
    }
    if (!properties.value.isEmpty())
        item->setData(properties.value, TreeItemValueRole);
    if (!properties.aliases.isEmpty())
        item->setData(properties.aliases, FilterAliasesRole);
}

QStandardItem *QZORSelectionTreeWidget::createNode(const QString &text, const ItemProperties &properties) const
{
    // A copy of a ready-made item is several times cheaper than setting flags and check state
    // on each new one, which counts with a hundred thousand items.
    if (!prototype_) {
        // With a text already there, the copy's own text replaces it in place.
        prototype_.reset(new QStandardItem(QStringLiteral(" ")));
        prototype_->setEditable(false);
        if (!singleSelection_)
            prototype_->setCheckable(true);
    }
    // The copy belongs to no model yet, so the settings below send no itemChanged. The caller owns
    // it until it is appended to a parent or to the model.
    QStandardItem *item = prototype_->clone();
    item->setText(text);
    applyProperties(item, properties);
    return item;
}

// Makes the missing folders of a path and then its last item. The answer is the folder the item
// went into, or null when the item is at the top level or explicitNodeSelection_ is set. With
// detachedTop, new top-level items are collected there instead of joining the model, and the
// caller must append them.
QStandardItem *QZORSelectionTreeWidget::addParts(QStringList parts, const ItemProperties &properties,
                                                 QList<QStandardItem *> *detachedTop)
{
    // A path with an empty part is not divided: "a//b" becomes one top-level item with that text.
    // findItem() does the same, and the two must agree or such items could not be found.
    if (parts.contains(QString()))
        parts = QStringList{parts.join(delimiter_)};
    // For "a/b/c" the folders "a" and "a/b" are looked up or made here and "c" is added after the
    // loop. With explicitNodeSelection_ all three are nodes with a key in nodeMap_, so the same
    // path given twice shares one node, where it would otherwise give two items.
    const int nodes = explicitNodeSelection_ ? parts.size() : parts.size() - 1;
    QStandardItem *root = itemModel_->invisibleRootItem();
    QStandardItem *current = root;
    const auto attach = [&](QStandardItem *child) {
        if (current == root && detachedTop)
            detachedTop->append(child);
        else
            current->appendRow(child);
    };
    bool creating = false;
    QString key;
    for (int level = 0; level < nodes; ++level) {
        key = level == 0 ? parts.at(0) : key + delimiter_ + parts.at(level);
        if (!creating) {
            const auto found = nodeMap_.constFind(key);
            if (found != nodeMap_.constEnd()) {
                current = found.value();
                continue;
            }
            // Below a folder that has just been made nothing can exist yet, so the remaining
            // levels skip the lookup.
            creating = true;
        }
        QStandardItem *node = createNode(parts.at(level), parentNodeProperties_);
        attach(node);
        nodeMap_.insert(key, node);
        current = node;
    }
    if (explicitNodeSelection_) {
        // The loop has already made or found the path's own node, with the parent properties if it
        // was new; what the path itself brings goes on top.
        if (current != root)
            applyProperties(current, properties);
        return nullptr;
    }
    attach(createNode(parts.last(), properties));
    return current == root ? nullptr : current;
}

// A null pointer means the default properties. Sorting and filtering are redone on each call, so a
// long list is better given to setItems().
void QZORSelectionTreeWidget::addItem(const QString &path, const ItemProperties *properties)
{
    const QStringList parts = split(path);
    if (parts.isEmpty())
        return;
    addParts(parts, properties ? *properties : defaultProperties_, nullptr);
    treeProxy_->sort(0, Qt::AscendingOrder);
    treeProxy_->invalidate();
}

void QZORSelectionTreeWidget::setItems(const QStringList &paths, const QMap<QString, ItemProperties> &properties)
{
    itemModel_->clear();
    // The model has just deleted the items this map points to, so it must be emptied before
    // addParts() looks anything up.
    nodeMap_.clear();
    // The new items are all unchecked: a selection kept from the old ones would name items
    // that are not checked, or no longer exist.
    checkedMap_.clear();
    itemModel_->setHorizontalHeaderLabels({singleSelection_ ? tr("Select an item") : tr("Select Items")});
    // The tree is built apart from the model and joins it one top-level item at a time, so the
    // proxies and the view take in whole branches instead of every row. (Appending a list of
    // rows at once would leave the children without their model.)
    QList<QStandardItem *> top;
    // Paths usually come grouped by folder: a path directly under the folder of the one before
    // goes there without splitting it or looking its folder up again.
    const bool shortcut = maximumDepth_ < 0 && !explicitNodeSelection_;
    QStandardItem *lastParent = nullptr;
    QString lastPrefix;
    for (const QString &path : paths) {
        const auto own = properties.constFind(path);
        const ItemProperties &record = own == properties.constEnd() ? defaultProperties_ : own.value();
        // With "a/b/" as the last prefix, "a/b/d" goes straight into that folder. "a/b/c/d" has a
        // further delimiter and "a/b/" has no name left after the prefix, so both take the long
        // way.
        if (lastParent && path.size() > lastPrefix.size() && path.startsWith(lastPrefix)
            && path.indexOf(delimiter_, lastPrefix.size()) < 0) {
            lastParent->appendRow(createNode(path.mid(lastPrefix.size()), record));
            continue;
        }
        const QStringList parts = split(path);
        if (parts.isEmpty())
            continue;
        QStandardItem *parent = addParts(parts, record, &top);
        // The folder may still be outside the model here, which does not matter, as rows are
        // appended to the item itself. A path without a folder clears lastParent, so the next one
        // is split again.
        lastParent = nullptr;
        if (shortcut && parent && parts.size() > 1 && !parts.contains(QString())) {
            lastParent = parent;
            lastPrefix = QStringList(parts.mid(0, parts.size() - 1)).join(delimiter_) + delimiter_;
        }
    }
    for (QStandardItem *item : qAsConst(top))
        itemModel_->appendRow(item);
    treeProxy_->sort(0, Qt::AscendingOrder);
    treeProxy_->invalidate();
    // Comes after the sort, so that scrolling goes to the final position. A path that names a
    // plain item is passed over, because only nodes are in nodeMap_.
    for (const QString &path : qAsConst(defaultExpand_)) {
        const auto found = nodeMap_.constFind(path);
        if (found == nodeMap_.constEnd())
            continue;
        const QModelIndex index = viewIndex(found.value());
        view_->expand(index);
        view_->scrollTo(index, QAbstractItemView::EnsureVisible);
    }
    updateSelectionLabel();
}

// Siblings may share a text, since "a" and "a/b" give both an item and a folder named "a". At the
// last level the item without children wins and a folder is only the second choice, so "a" finds
// the item; for "a/b" the search finds nothing under the item and goes on to the folder.
QStandardItem *QZORSelectionTreeWidget::findIn(QStandardItem *parent, const QStringList &parts, int level) const
{
    const bool last = level == parts.size() - 1;
    QStandardItem *node = nullptr;
    const int rows = parent->rowCount();
    for (int row = 0; row < rows; ++row) {
        QStandardItem *child = parent->child(row, 0);
        if (!child || child->text() != parts.at(level))
            continue;
        if (last) {
            if (!child->hasChildren())
                return child;
            if (!node)
                node = child;
        } else if (QStandardItem *hit = findIn(child, parts, level + 1)) {
            return hit;
        }
    }
    return node;
}

QStandardItem *QZORSelectionTreeWidget::findItem(const QString &path) const
{
    QStringList parts = split(path);
    if (parts.isEmpty())
        return nullptr;
    if (parts.contains(QString()))
        parts = QStringList{parts.join(delimiter_)};
    return findIn(itemModel_->invisibleRootItem(), parts, 0);
}

// Top-level items have no parent, as the model's invisible root is not reported, so the walk ends
// there and the root adds no empty part.
QString QZORSelectionTreeWidget::fullPath(const QStandardItem *item) const
{
    QStringList parts;
    for (const QStandardItem *step = item; step; step = step->parent())
        parts.prepend(step->text());
    return parts.join(delimiter_);
}

// Invalid when the filter hides the item, since the first mapping then already finds nothing.
QModelIndex QZORSelectionTreeWidget::viewIndex(const QStandardItem *item) const
{
    return treeProxy_->mapFromSource(filterProxy_->mapFromSource(item->index()));
}

QStandardItem *QZORSelectionTreeWidget::itemAt(const QModelIndex &index) const
{
    return itemModel_->itemFromIndex(filterProxy_->mapToSource(treeProxy_->mapToSource(index)));
}

bool QZORSelectionTreeWidget::passesFilter(const QStandardItem *item) const
{
    return filterProxy_->mapFromSource(item->index()).isValid();
}

// Checks are added to those already there; in single selection the last path found is the one that
// stays selected. Paths that are not in the tree are skipped.
void QZORSelectionTreeWidget::setSelection(const QStringList &paths)
{
    // With reacting_ off, onItemChanged() still enters each check in checkedMap_ but does not call
    // updateCheckboxes() or set the "Select all" box. Both are done here, the box once at the end
    // instead of once for each path.
    reacting_ = false;
    for (const QString &path : paths) {
        QStandardItem *item = findItem(path);
        if (!item)
            continue;
        if (singleSelection_) {
            view_->selectionModel()->setCurrentIndex(viewIndex(item), QItemSelectionModel::ClearAndSelect
                                                                          | QItemSelectionModel::Current);
            view_->scrollTo(view_->currentIndex(), QAbstractItemView::EnsureVisible);
        } else {
            item->setCheckState(Qt::Checked);
            updateCheckboxes(item);
            // This sends itemChanged once more, but the path is already in checkedMap_ with the
            // same value, so the map stays as it is.
            item->setData(true, SortFirstRole);
        }
        for (QStandardItem *ancestor = item->parent(); ancestor; ancestor = ancestor->parent()) {
            view_->expand(viewIndex(ancestor));
            if (!singleSelection_)
                ancestor->setData(true, SortFirstRole);
        }
    }
    updateSelectAllCheckbox();
    updateSelectionLabel();
    reacting_ = true;
}

QStringList QZORSelectionTreeWidget::selection() const
{
    // The map does not depend on the filter, so checked items that are hidden at the moment are
    // still part of the answer. Items with the same path count once.
    if (!singleSelection_)
        return checkedMap_.keys();
    QStringList paths;
    const QModelIndexList indexes = view_->selectionModel()->selectedIndexes();
    for (const QModelIndex &index : indexes)
        if (const QStandardItem *item = itemAt(index))
            paths << fullPath(item);
    return paths;
}

// itemChanged comes for any data of an item, a background or a tool tip included, not just for its
// check state. The state is therefore read anew each time, and a call that finds nothing new
// leaves checkedMap_ alone.
void QZORSelectionTreeWidget::onItemChanged(QStandardItem *item)
{
    ++itemChangeDepth_;
    const QString path = fullPath(item);
    const int before = checkedMap_.size();
    switch (item->checkState()) {
    case Qt::Checked:
        // Without explicitNodeSelection_ a folder only sums up its children, so just items without
        // children enter the map.
        if (explicitNodeSelection_ || !item->hasChildren()) {
            const QString value = item->data(TreeItemValueRole).toString();
            const auto found = checkedMap_.constFind(path);
            if (found == checkedMap_.constEnd() || found.value() != value) {
                checkedMap_.insert(path, value);
                checkedMapChanged_ = true;
            }
        }
        if (item->hasChildren())
            view_->expandRecursively(viewIndex(item));
        break;
    case Qt::Unchecked:
        if (explicitNodeSelection_ || !item->hasChildren())
            checkedMap_.remove(path);
        break;
    case Qt::PartiallyChecked:
        break;
    }
    // Catches removals, which do not set the flag themselves. The flag is a member, so a change
    // noted in a nested call lasts until the outermost one reads it.
    if (checkedMap_.size() != before)
        checkedMapChanged_ = true;
    if (reacting_)
        updateCheckboxes(item);
    // The changes a check passes down come back here nested; the box and the label follow
    // once, when the outermost change is done. Only a change of the view's selection is
    // signalled.
    if (--itemChangeDepth_ > 0)
        return;
    if (reacting_)
        updateSelectAllCheckbox();
    if (checkedMapChanged_) {
        checkedMapChanged_ = false;
        updateSelectionLabel();
    }
}

// Passes the item's state down to its children, then works out the states of its ancestors. While
// reacting_ is on, each child changed here comes back through onItemChanged() and passes the state
// on to its own children, so one level is enough in this function.
void QZORSelectionTreeWidget::updateCheckboxes(QStandardItem *item)
{
    // In this mode each node's check stands for itself, so nothing goes up or down.
    if (explicitNodeSelection_)
        return;
    const Qt::CheckState state = item->checkState();
    if (state != Qt::PartiallyChecked) {
        for (int row = 0; row < item->rowCount(); ++row) {
            QStandardItem *child = item->child(row, 0);
            // Children the filter hides keep their state. When a folder with two visible items and
            // a hidden unchecked one is checked, the two are checked and the folder ends up partly
            // checked in the loop further down.
            if (child && child->checkState() != state && passesFilter(child))
                child->setCheckState(state);
        }
    }
    // From here on only summary states are set. Were they to reach onItemChanged(), a folder
    // turned to Checked would be passed down the tree again. Only this one slot is cut off; the
    // proxies and the view still hear of the changes.
    disconnect(itemModel_, &QStandardItemModel::itemChanged, this, &QZORSelectionTreeWidget::onItemChanged);
    for (int row = 0; row < item->rowCount(); ++row) {
        const QStandardItem *child = item->child(row, 0);
        if (child && child->checkState() != state) {
            item->setCheckState(Qt::PartiallyChecked);
            break;
        }
    }
    const Qt::CheckState itemState = item->checkState();
    for (QStandardItem *ancestor = item->parent(); ancestor; ancestor = ancestor->parent()) {
        // An ancestor that already has this state does not change through it, and so neither do
        // the ones above.
        if (ancestor->checkState() == itemState)
            break;
        int checked = 0;
        int partly = 0;
        const int rows = ancestor->rowCount();
        for (int row = 0; row < rows; ++row) {
            const QStandardItem *child = ancestor->child(row, 0);
            if (!child)
                continue;
            if (child->checkState() == Qt::Checked)
                ++checked;
            else if (child->checkState() == Qt::PartiallyChecked)
                ++partly;
        }
        // Of three children, three checked give Checked and none checked or partly checked gives
        // Unchecked. None checked but one partly checked stays partly checked, which is why the
        // two are counted apart.
        Qt::CheckState computed = Qt::PartiallyChecked;
        if (checked == rows)
            computed = Qt::Checked;
        else if (checked == 0 && partly == 0)
            computed = Qt::Unchecked;
        if (computed == ancestor->checkState())
            break;
        ancestor->setCheckState(computed);
    }
    // The code between the disconnect and this line must not return early, or later checks would
    // no longer reach checkedMap_.
    connect(itemModel_, &QStandardItemModel::itemChanged, this, &QZORSelectionTreeWidget::onItemChanged);
}

// Hidden children are passed over, and an item with no visible children gives true, which ends the
// recursion. Going deeper is needed only with explicitNodeSelection_, where a node's state says
// nothing about those below it.
bool QZORSelectionTreeWidget::visibleChildrenAllChecked(const QStandardItem *item) const
{
    const int rows = item->rowCount();
    for (int row = 0; row < rows; ++row) {
        const QStandardItem *child = item->child(row, 0);
        if (!child || !passesFilter(child))
            continue;
        if (child->checkState() != Qt::Checked)
            return false;
        if (explicitNodeSelection_ && !visibleChildrenAllChecked(child))
            return false;
    }
    return true;
}

void QZORSelectionTreeWidget::updateSelectAllCheckbox()
{
    const bool all = visibleChildrenAllChecked(itemModel_->invisibleRootItem());
    if (selectAll_->isChecked() != all)
        selectAll_->setChecked(all);
}

void QZORSelectionTreeWidget::setCheckStateOfVisibleChildren(QStandardItem *item, Qt::CheckState state)
{
    const int rows = item->rowCount();
    for (int row = 0; row < rows; ++row) {
        QStandardItem *child = item->child(row, 0);
        if (!child || !passesFilter(child))
            continue;
        if (child->isCheckable() && child->checkState() != state)
            child->setCheckState(state);
        // Goes on below a child that already had the state, since items further down may still
        // differ. A branch the filter hides is not entered.
        setCheckStateOfVisibleChildren(child, state);
    }
}

void QZORSelectionTreeWidget::onSelectAllClicked()
{
    // The walk below visits the visible items itself, so onItemChanged() must not pass each change
    // on through the tree as well; it still keeps checkedMap_ up to date.
    reacting_ = false;
    setCheckStateOfVisibleChildren(itemModel_->invisibleRootItem(),
                                   selectAll_->isChecked() ? Qt::Checked : Qt::Unchecked);
    updateSelectAllCheckbox();
    updateSelectionLabel();
    reacting_ = true;
}

// In multiple selection, selecting an item without children toggles its check, so a click on the
// text works like one on the box. A press on the box itself is left out, because the view toggles
// that on its own and the two changes would cancel each other.
void QZORSelectionTreeWidget::onSelectionChanged()
{
    const QModelIndexList indexes = view_->selectionModel()->selectedIndexes();
    if (!singleSelection_) {
        if (!indexes.isEmpty() && !pressOnCheckBox_) {
            QStandardItem *item = itemAt(indexes.first());
            if (item && !item->hasChildren() && item->isCheckable())
                item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        }
    } else {
        // In single selection the map holds the selected item or nothing and serves the label.
        checkedMap_.clear();
        if (!indexes.isEmpty())
            if (const QStandardItem *item = itemAt(indexes.first()))
                checkedMap_.insert(fullPath(item), item->data(TreeItemValueRole).toString());
        updateSelectionLabel();
    }
    Q_EMIT selectionChanged();
}

void QZORSelectionTreeWidget::updateSelectionLabel()
{
    QString text;
    // The label shows rich text, so the strings are escaped; otherwise a "<" in a path would be
    // read as the start of a tag. An item's value, if it has one, is shown in place of its path.
    for (auto it = checkedMap_.constBegin(); it != checkedMap_.constEnd(); ++it)
        text += (it.value().isEmpty() ? it.key() : it.value()).toHtmlEscaped() + QStringLiteral("<br>");
    selectionLabel_->setText(text);
}

// Accepts the dialog only on an item without children, so a double click on a folder just opens or
// closes it. A QWizard is a QDialog too, but accepting it would finish the whole wizard from one
// page.
void QZORSelectionTreeWidget::onDoubleClick(const QModelIndex &index)
{
    QWidget *top = window();
    auto *dialog = qobject_cast<QDialog *>(top);
    if (dialog && !qobject_cast<QWizard *>(top) && !treeProxy_->hasChildren(index))
        dialog->accept();
}

// Tells whether anything under filterIndex matches and opens each branch that holds a match
// further down. The children are visited before their parent is judged, and all of them are
// visited even after a hit, so each matching branch is opened. Indexes here belong to filterProxy_
// and need one mapping for the view.
bool QZORSelectionTreeWidget::expandToMatches(const QModelIndex &filterIndex)
{
    bool found = false;
    const int rows = filterProxy_->rowCount(filterIndex);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex child = filterProxy_->index(row, 0, filterIndex);
        const bool below = expandToMatches(child);
        if (below)
            view_->expand(treeProxy_->mapFromSource(child));
        if (below || filterProxy_->matches(filterProxy_->mapToSource(child)))
            found = true;
    }
    return found;
}

// The filter has to be in force before the tree is opened again, because expandToMatches() walks
// the rows that are left. The "Select all" box speaks for visible items only, so it can change
// with the filter although no check does.
void QZORSelectionTreeWidget::doFilter()
{
    filterProxy_->setFilterText(filterEdit_->text());
    filterProxy_->invalidate();
    view_->collapseAll();
    if (filterEdit_->text().isEmpty())
        view_->expandAll();
    else
        expandToMatches(QModelIndex());
    updateSelectAllCheckbox();
}

void QZORSelectionTreeWidget::setInvalidItems(const QStringList &paths, const QString &toolTip)
{
    const QColor invalid = invalidColour();
    const QBrush brush(invalid, Qt::SolidPattern);
    for (const QString &path : paths) {
        QStandardItem *item = findItem(path);
        if (!item)
            continue;
        item->setBackground(brush);
        if (!toolTip.isEmpty())
            item->setToolTip(toolTip);
        if (explicitNodeSelection_)
            continue;
        // A folder takes the mark once all its children have it: with b and c under a, marking b
        // leaves a alone and marking c then marks a too. The walk stops at the first folder with
        // an unmarked child, as those above it then have one as well. Marks from earlier calls
        // count.
        for (QStandardItem *node = item->parent(); node; node = node->parent()) {
            bool all = true;
            for (int row = 0; row < node->rowCount() && all; ++row)
                all = node->child(row, 0) && hasInvalidBackground(node->child(row, 0), invalid);
            if (!all)
                break;
            node->setBackground(brush);
        }
    }
}

// The position is used to build the menu, but the actions work on the rows selected in view_.
void QZORSelectionTreeWidget::customContextMenu(const QPoint &position)
{
    const QModelIndex index = view_->indexAt(position);
    if (!index.isValid())
        return;
    QMenu menu(this);
    if (treeProxy_->hasChildren(index)) {
        const int state = index.data(Qt::CheckStateRole).toInt();
        // A partly checked node offers to deselect, in line with setStateOfFirstCheckable(), which
        // turns anything but Unchecked into Unchecked.
        const bool some = state == Qt::Checked || state == Qt::PartiallyChecked;
        menu.addAction(some ? tr("Deselect All") : tr("Select All"), this, &QZORSelectionTreeWidget::selectDeselectAll);
        if (explicitNodeSelection_)
            menu.addAction(some ? tr("Deselect Children") : tr("Select Children"), this,
                           &QZORSelectionTreeWidget::selectDeselectChildrenOnly);
        menu.addSeparator();
    }
    if (view_->isExpanded(index))
        menu.addAction(tr("Collapse"), this, &QZORSelectionTreeWidget::collapseItem);
    else
        menu.addAction(tr("Expand"), this, &QZORSelectionTreeWidget::expandItem);
    menu.addAction(tr("Expand All"), this, &QZORSelectionTreeWidget::expandAll);
    menu.exec(view_->viewport()->mapToGlobal(position));
}

QList<QStandardItem *> QZORSelectionTreeWidget::selectedItems() const
{
    QList<QStandardItem *> items;
    const QModelIndexList rows = view_->selectionModel()->selectedRows();
    for (const QModelIndex &index : rows)
        if (QStandardItem *item = itemAt(index))
            items << item;
    return items;
}

// The first checkable item selected takes the opposite state. With childrenOnly its visible
// children get that state too, one level deep; with explicitNodeSelection_ the walk covers all
// visible levels. In the remaining case no walk is needed, because onItemChanged() passes the
// state down.
void QZORSelectionTreeWidget::setStateOfFirstCheckable(bool childrenOnly)
{
    const QList<QStandardItem *> items = selectedItems();
    for (QStandardItem *item : items) {
        if (!item->isCheckable())
            continue;
        const Qt::CheckState state = item->checkState() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked;
        item->setCheckState(state);
        if (childrenOnly) {
            for (int row = 0; row < item->rowCount(); ++row) {
                QStandardItem *child = item->child(row, 0);
                if (child && passesFilter(child))
                    child->setCheckState(state);
            }
        } else if (explicitNodeSelection_) {
            setCheckStateOfVisibleChildren(item, state);
        }
        return;
    }
}

void QZORSelectionTreeWidget::selectDeselectAll()
{
    setStateOfFirstCheckable(false);
}

void QZORSelectionTreeWidget::selectDeselectChildrenOnly()
{
    setStateOfFirstCheckable(true);
}

void QZORSelectionTreeWidget::expandItem()
{
    const QModelIndexList rows = view_->selectionModel()->selectedRows();
    for (const QModelIndex &index : rows)
        view_->expand(index);
}

void QZORSelectionTreeWidget::expandAll()
{
    const QModelIndexList rows = view_->selectionModel()->selectedRows();
    for (const QModelIndex &index : rows)
        view_->expandRecursively(index);
}

void QZORSelectionTreeWidget::collapseItem()
{
    const QModelIndexList rows = view_->selectionModel()->selectedRows();
    for (const QModelIndex &index : rows)
        view_->collapse(index);
}

// Runs on the view's collapsed signal. Collapsing an open child sends that signal again, so the
// whole branch closes level by level and shows closed folders when it is next opened. Collapsing
// what is already closed sends nothing, which ends the chain.
void QZORSelectionTreeWidget::collapseChildren(const QModelIndex &index)
{
    view_->collapse(index);
    const int rows = treeProxy_->rowCount(index);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex child = treeProxy_->index(row, 0, index);
        if (view_->isExpanded(child))
            view_->collapse(child);
    }
}

// Notes whether a press fell on a check box before the view handles it, since the view may change
// its selection during the press and onSelectionChanged() then reads the flag. The events are
// passed on and not consumed.
bool QZORSelectionTreeWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view_->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const QPoint position = static_cast<QMouseEvent *>(event)->pos();
            const QModelIndex index = view_->indexAt(position);
            pressOnCheckBox_ = false;
            if (index.isValid()) {
                QStyleOptionViewItem option;
                option.initFrom(view_);
                option.rect = view_->visualRect(index);
                // Without this feature the style reserves no place for a check box and the
                // rectangle would not match the one on screen.
                option.features |= QStyleOptionViewItem::HasCheckIndicator;
                const QRect box = view_->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view_);
                pressOnCheckBox_ = box.contains(position);
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // Cleared so that a later change of selection from the keyboard is not taken for a
            // press on a check box.
            pressOnCheckBox_ = false;
        }
    }
    return IQZORSelectionWidget::eventFilter(watched, event);
}
