#include "models/qzorconcatenatelistsmodel.h"

QZORConcatenateListsModel::QZORConcatenateListsModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void QZORConcatenateListsModel::appendSourceModel(QAbstractItemModel *model)
{
    insertSourceModel(int(sources_.size()), model);
}

void QZORConcatenateListsModel::insertSourceModel(int index, QAbstractItemModel *model)
{
    if (!model)
        return;
    index = qBound(0, index, int(sources_.size()));
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, &QZORConcatenateListsModel::onRowsAboutToBeInserted);
    connect(model, &QAbstractItemModel::rowsInserted, this, &QZORConcatenateListsModel::onRowsInserted);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &QZORConcatenateListsModel::onRowsAboutToBeRemoved);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &QZORConcatenateListsModel::onRowsRemoved);
    connect(model, &QAbstractItemModel::dataChanged, this, &QZORConcatenateListsModel::onDataChanged);
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &QZORConcatenateListsModel::onModelAboutToBeReset);
    connect(model, &QAbstractItemModel::modelReset, this, &QZORConcatenateListsModel::onModelReset);
    const int rows = model->rowCount();
    if (rows <= 0) {
        sources_.insert(sources_.begin() + index, model);
        return;
    }
    int first = 0;
    for (int i = 0; i < index; ++i)
        first += sources_[std::size_t(i)]->rowCount();
    beginInsertRows(QModelIndex(), first, first + rows - 1);
    sources_.insert(sources_.begin() + index, model);
    rowCount_ += rows;
    endInsertRows();
}

void QZORConcatenateListsModel::setDisableCheckedItems(bool disable)
{
    disableCheckedItems_ = disable;
}

QModelIndex QZORConcatenateListsModel::mapToSource(const QModelIndex &combined) const
{
    if (!combined.isValid())
        return {};
    int base = 0;
    for (QAbstractItemModel *source : sources_) {
        const int rows = source->rowCount();
        if (combined.row() < base + rows)
            return source->index(combined.row() - base, 0);
        base += rows;
    }
    return {};
}

QModelIndex QZORConcatenateListsModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid())
        return {};
    const int base = baseRow(sourceIndex.model());
    return base < 0 ? QModelIndex() : index(base + sourceIndex.row(), 0);
}

int QZORConcatenateListsModel::baseRow(const QAbstractItemModel *source) const
{
    int base = 0;
    for (const QAbstractItemModel *candidate : sources_) {
        if (candidate == source)
            return base;
        base += candidate->rowCount();
    }
    return -1;
}

int QZORConcatenateListsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rowCount_;
}

QVariant QZORConcatenateListsModel::data(const QModelIndex &index, int role) const
{
    const QModelIndex source = mapToSource(index);
    return source.isValid() ? source.data(role) : QVariant();
}

bool QZORConcatenateListsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const QModelIndex source = mapToSource(index);
    return source.isValid() && const_cast<QAbstractItemModel *>(source.model())->setData(source, value, role);
}

Qt::ItemFlags QZORConcatenateListsModel::flags(const QModelIndex &index) const
{
    const QModelIndex source = mapToSource(index);
    if (!source.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = source.flags();
    if (disableCheckedItems_ && source.data(Qt::CheckStateRole).toInt() == Qt::Checked)
        flags &= ~Qt::ItemIsEnabled;
    return flags;
}

void QZORConcatenateListsModel::onRowsAboutToBeInserted(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid())
        return;
    const int base = baseRow(qobject_cast<QAbstractItemModel *>(sender()));
    beginInsertRows(QModelIndex(), base + first, base + last);
}

void QZORConcatenateListsModel::onRowsInserted(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid())
        return;
    rowCount_ += last - first + 1;
    endInsertRows();
}

void QZORConcatenateListsModel::onRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid())
        return;
    const int base = baseRow(qobject_cast<QAbstractItemModel *>(sender()));
    beginRemoveRows(QModelIndex(), base + first, base + last);
}

void QZORConcatenateListsModel::onRowsRemoved(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid())
        return;
    rowCount_ -= last - first + 1;
    endRemoveRows();
}

void QZORConcatenateListsModel::onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                              const QVector<int> &roles)
{
    // Only column 0 of the top level is shown; a change elsewhere touches no combined row.
    if (!topLeft.isValid() || !bottomRight.isValid() || topLeft.parent().isValid() || topLeft.column() > 0)
        return;
    emit dataChanged(mapFromSource(topLeft), mapFromSource(bottomRight.sibling(bottomRight.row(), 0)), roles);
}

void QZORConcatenateListsModel::onModelAboutToBeReset()
{
    beginResetModel();
}

void QZORConcatenateListsModel::onModelReset()
{
    calculateRowCount();
    endResetModel();
}

void QZORConcatenateListsModel::calculateRowCount()
{
    rowCount_ = 0;
    for (const QAbstractItemModel *source : sources_)
        rowCount_ += source->rowCount();
}
