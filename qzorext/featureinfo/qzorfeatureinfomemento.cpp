// How the feature information widget takes and applies its snapshots.

#include "featureinfo/qzorfeatureinfomemento.h"

#include "featureinfo/qzorfeatureinfowidget.h"
#include "featureinfo/qzorfeatureitemmodel.h"

#include <QScrollBar>

QZORFeatureInfoMementoItem *QZORFeatureInfoWidget::createMementoItem(const QModelIndex &index) const
{
    auto *item = new QZORFeatureInfoMementoItem;
    const int rows = model_->rowCount(index);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex child = model_->index(row, 0, index);
        if (!treeView_.isExpanded(child))
            continue;
        QZORFeatureInfoMementoItem *childItem = createMementoItem(child);
        model_->getSkippedRange(child, childItem->skippedStart, childItem->skippedEnd);
        item->expandedChildren.insert(row, childItem);
    }
    return item;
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
        for (QModelIndex at = current; at.isValid(); at = at.parent())
            memento->currentRowPath.prepend(at.row());
        memento->currentColumn = current.column();
    }
    memento->rootItem = createMementoItem(treeView_.rootIndex());
    return memento;
}

void QZORFeatureInfoWidget::setMementoItem(const QZORFeatureInfoMementoItem *item, const QModelIndex &index)
{
    if (index.isValid())
        treeView_.expand(index);
    disconnect(model_, &QAbstractItemModel::rowsInserted, this, &QZORFeatureInfoWidget::onRowsInserted);
    model_->setSkippedRange(index, item->skippedStart, item->skippedEnd);
    connect(model_, &QAbstractItemModel::rowsInserted, this, &QZORFeatureInfoWidget::onRowsInserted);
    for (auto it = item->expandedChildren.constBegin(); it != item->expandedChildren.constEnd(); ++it) {
        const QModelIndex child = model_->index(it.key(), 0, index);
        if (child.isValid())
            setMementoItem(it.value(), child);
    }
}

void QZORFeatureInfoWidget::setMemento(const QZORFeatureInfoMemento *memento, bool collapseFirst)
{
    if (!memento)
        return;
    if (collapseFirst)
        collapseAllChildItems(treeView_.rootIndex());
    disableAutoExpand();
    // The memento says what is open: rows still queued for expansion by preference are not.
    pendingExpansions_.clear();
    if (memento->rootItem)
        setMementoItem(memento->rootItem, treeView_.rootIndex());
    if (QScrollBar *bar = treeView_.verticalScrollBar()) {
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
        const QModelIndex next = model_->index(row, memento->currentColumn, current.sibling(current.row(), 0));
        if (!next.isValid()) {
            complete = false;
            break;
        }
        current = next;
    }
    if (complete && current.isValid())
        treeView_.selectionModel()->setCurrentIndex(current, QItemSelectionModel::SelectCurrent);
    enableAutoExpand();
}
