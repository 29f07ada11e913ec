// How the feature information widget takes and applies its snapshots.

#include "featureinfo/qzorfeatureinfomemento.h"

#include "featureinfo/qzorfeatureinfowidget.h"
#include "featureinfo/qzorfeatureitemmodel.h"

#include <QScrollBar>

#include <algorithm>
#include <utility>
#include <vector>

// Branches nest as deep as a feature's geometry: they are walked from work lists, not with a call
// per level, so that the deepest does not run out of stack.
QZORFeatureInfoMementoItem *QZORFeatureInfoWidget::createMementoItem(const QModelIndex &index) const
{
    auto *root = new QZORFeatureInfoMementoItem;
    std::vector<std::pair<QModelIndex, QZORFeatureInfoMementoItem *>> work{{index, root}};
    while (!work.empty()) {
        // The pair is copied, not referenced, because pop_back and the emplace_back further down
        // would leave a reference into the vector dangling.
        const auto [at, item] = work.back();
        work.pop_back();
        const int rows = model_->rowCount(at);
        for (int row = 0; row < rows; ++row) {
            const QModelIndex child = model_->index(row, 0, at);
            // A collapsed row is left out together with everything below it, so branches the view
            // still remembers as open underneath it are not recorded.
            if (!treeView_.isExpanded(child))
                continue;
            auto *childItem = new QZORFeatureInfoMementoItem;
            model_->getSkippedRange(child, childItem->skippedStart, childItem->skippedEnd);
            // The child joins its parent before its own rows are read, so deleting the root frees
            // every item. Each row is met once, so insert never replaces an item and loses it.
            item->expandedChildren.insert(row, childItem);
            work.emplace_back(child, childItem);
        }
    }
    return root;
}

QZORFeatureInfoMemento *QZORFeatureInfoWidget::createMemento() const
{
    auto *memento = new QZORFeatureInfoMemento;
    if (const QScrollBar *bar = treeView_.verticalScrollBar()) {
        memento->verticalValue = bar->value();
        memento->verticalMinimum = bar->minimum();
        memento->verticalMaximum = bar->maximum();
    }
    if (const QScrollBar *bar = treeView_.horizontalScrollBar()) {
        memento->horizontalValue = bar->value();
        memento->horizontalMinimum = bar->minimum();
        memento->horizontalMaximum = bar->maximum();
    }
    const QModelIndex current = treeView_.currentIndex();
    if (current.isValid()) {
        // Prepending puts the top-level row first: a cell at row 2 below row 0 below top-level row
        // 5 gives 5, 0, 2. With no current index the path stays empty, and setMemento then leaves
        // the current cell alone.
        for (QModelIndex at = current; at.isValid(); at = at.parent())
            memento->currentRowPath.prepend(at.row());
        memento->currentColumn = current.column();
    }
    memento->rootItem = createMementoItem(treeView_.rootIndex());
    return memento;
}

void QZORFeatureInfoWidget::setMementoItem(const QZORFeatureInfoMementoItem *item, const QModelIndex &index)
{
    // Applying a branch changes only the rows below it, so the indexes waiting in the list stay
    // good; the children are applied in the order a depth-first walk takes.
    std::vector<std::pair<const QZORFeatureInfoMementoItem *, QModelIndex>> work{{item, index}};
    while (!work.empty()) {
        const auto [at, atIndex] = work.back();
        work.pop_back();
        if (atIndex.isValid())
            treeView_.expand(atIndex);
        // Rows that appear while the range is set must not reach onRowsInserted, which would open
        // them by preference and override the snapshot.
        disconnect(model_, &QAbstractItemModel::rowsInserted, this, &QZORFeatureInfoWidget::onRowsInserted);
        model_->setSkippedRange(atIndex, at->skippedStart, at->skippedEnd);
        connect(model_, &QAbstractItemModel::rowsInserted, this, &QZORFeatureInfoWidget::onRowsInserted);
        const std::size_t firstChild = work.size();
        for (auto it = at->expandedChildren.constBegin(); it != at->expandedChildren.constEnd(); ++it) {
            // Looked up only after the range is set, because the keys are row numbers as shown
            // under that paging.
            const QModelIndex child = model_->index(it.key(), 0, atIndex);
            if (child.isValid())
                work.emplace_back(it.value(), child);
        }
        // Work is taken from the back, so children appended as A, B, C are turned round to C, B,
        // A; A then comes off first and its whole branch is finished before B.
        std::reverse(work.begin() + std::ptrdiff_t(firstChild), work.end());
    }
}

void QZORFeatureInfoWidget::setMemento(const QZORFeatureInfoMemento *memento, bool collapseFirst)
{
    if (!memento)
        return;
    if (collapseFirst)
        collapseAllChildItems(treeView_.rootIndex());
    // From here to enableAutoExpand the expand calls of setMementoItem must not queue further
    // expansions by preference.
    disableAutoExpand();
    // The memento says what is open: rows still queued for expansion by preference are not.
    pendingExpansions_.clear();
    if (memento->rootItem)
        setMementoItem(memento->rootItem, treeView_.rootIndex());
    if (QScrollBar *bar = treeView_.verticalScrollBar()) {
        // The range goes first because a scroll bar clamps its value to the range it has at that
        // moment.
        bar->setMinimum(memento->verticalMinimum);
        bar->setMaximum(memento->verticalMaximum);
        bar->setValue(memento->verticalValue);
    }
    if (QScrollBar *bar = treeView_.horizontalScrollBar()) {
        bar->setMinimum(memento->horizontalMinimum);
        bar->setMaximum(memento->horizontalMaximum);
        bar->setValue(memento->horizontalValue);
    }
    QModelIndex current;
    bool complete = !memento->currentRowPath.isEmpty();
    for (int row : memento->currentRowPath) {
        // Each step looks below column 0 of the row found before, as children hang there. On the
        // first pass current is invalid and so is its sibling, which means the top level.
        const QModelIndex next = model_->index(row, memento->currentColumn, current.sibling(current.row(), 0));
        if (!next.isValid()) {
            // A path that only partly matches must not make an ancestor current in place of the
            // remembered cell.
            complete = false;
            break;
        }
        current = next;
    }
    if (complete && current.isValid())
        treeView_.selectionModel()->setCurrentIndex(current, QItemSelectionModel::SelectCurrent);
    enableAutoExpand();
}
