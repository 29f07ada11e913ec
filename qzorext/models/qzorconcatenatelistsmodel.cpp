/*
 * Shows column 0 of the top-level rows of several source models, one model's rows after another's,
 * as a single flat list. Each entry in sources_ caches its row count, and rowCount_ is their sum;
 * rows are mapped both ways by adding up the counts of the entries before. A source's "about to"
 * signal opens the matching change here and notes it in pending_, and the signal that follows
 * updates the counts and closes it. One such change can be open at a time, and the closing signal
 * must come from the source that opened it.
 */
#include "models/qzorconcatenatelistsmodel.h"

#include <algorithm>

QZORConcatenateListsModel::QZORConcatenateListsModel(QObject *parent) : QAbstractListModel(parent) {}

void QZORConcatenateListsModel::appendSourceModel(QAbstractItemModel *model)
{
    insertSourceModel(int(sources_.size()), model);
}

void QZORConcatenateListsModel::insertSourceModel(int index, QAbstractItemModel *model)
{
    // A second entry for the same model would have each of its signals handled twice, at the
    // first entry's place.
    if (!model || sourcePosition(model) >= 0)
        return;
    // An index outside the list is pulled to the nearest end, so a negative one inserts first.
    index = qBound(0, index, int(sources_.size()));
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this,
            &QZORConcatenateListsModel::onRowsAboutToBeInserted);
    connect(model, &QAbstractItemModel::rowsInserted, this, &QZORConcatenateListsModel::onRowsInserted);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &QZORConcatenateListsModel::onRowsAboutToBeRemoved);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &QZORConcatenateListsModel::onRowsRemoved);
    connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, &QZORConcatenateListsModel::onRowsAboutToBeMoved);
    connect(model, &QAbstractItemModel::rowsMoved, this, &QZORConcatenateListsModel::onRowsMoved);
    connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this,
            &QZORConcatenateListsModel::onLayoutAboutToBeChanged);
    connect(model, &QAbstractItemModel::layoutChanged, this, &QZORConcatenateListsModel::onLayoutChanged);
    connect(model, &QAbstractItemModel::columnsInserted, this, &QZORConcatenateListsModel::onColumnsChanged);
    connect(model, &QAbstractItemModel::columnsRemoved, this, &QZORConcatenateListsModel::onColumnsChanged);
    connect(model, &QAbstractItemModel::columnsMoved, this,
            [this](const QModelIndex &parent, int first, int last, const QModelIndex &, int destination) {
                // The front column changes whether columns leave it or arrive there, so the lower
                // of the two positions decides. Having this object as context keeps sender() valid
                // inside onColumnsChanged.
                onColumnsChanged(parent, qMin(first, destination));
                Q_UNUSED(last)
            });
    connect(model, &QAbstractItemModel::dataChanged, this, &QZORConcatenateListsModel::onDataChanged);
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &QZORConcatenateListsModel::onModelAboutToBeReset);
    connect(model, &QAbstractItemModel::modelReset, this, &QZORConcatenateListsModel::onModelReset);
    connect(model, &QObject::destroyed, this, &QZORConcatenateListsModel::onSourceDestroyed);
    const int rows = model->rowCount();
    // An empty source adds no rows, so it is entered without a signal; beginInsertRows would need
    // a last row below the first.
    if (rows <= 0) {
        sources_.insert(sources_.begin() + index, Source{model, 0});
        return;
    }
    // Worked out before the entry goes in: with sources of 3 and 5 rows, a model of 2 rows put at
    // index 1 takes rows 3 and 4.
    const int first = basePosition(index);
    beginInsertRows(QModelIndex(), first, first + rows - 1);
    sources_.insert(sources_.begin() + index, Source{model, rows});
    rowCount_ += rows;
    endInsertRows();
}

void QZORConcatenateListsModel::setDisableCheckedItems(bool disable)
{
    // flags reads this on each call; no signal is emitted here.
    disableCheckedItems_ = disable;
}

QModelIndex QZORConcatenateListsModel::mapToSource(const QModelIndex &combined) const
{
    if (!combined.isValid() || combined.model() != this)
        return {};
    int base = 0;
    for (const Source &source : sources_) {
        // With sources of 3 and 5 rows, row 4 is past the first and becomes row 1 of the second. A
        // source without rows can never match. The model is null while a destroyed source's rows
        // are being removed, which gives an invalid index.
        if (combined.row() < base + source.rows)
            return source.model ? source.model->index(combined.row() - base, 0) : QModelIndex();
        base += source.rows;
    }
    return {};
}

QModelIndex QZORConcatenateListsModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    // The column is dropped: any top-level index maps to the one column shown here. Child rows
    // have no place in this list.
    if (!sourceIndex.isValid() || sourceIndex.parent().isValid())
        return {};
    const int base = baseRow(sourceIndex.model());
    return base < 0 ? QModelIndex() : index(base + sourceIndex.row(), 0);
}

int QZORConcatenateListsModel::sourcePosition(const QObject *model) const
{
    // Compares addresses only, so it takes both sender() and an object that is already being
    // destroyed, without casting to a model.
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        if (sources_[i].model == model)
            return int(i);
    }
    return -1;
}

int QZORConcatenateListsModel::baseRow(const QAbstractItemModel *source) const
{
    const int position = sourcePosition(source);
    return position < 0 ? -1 : basePosition(position);
}

int QZORConcatenateListsModel::basePosition(int position) const
{
    // A position equal to the number of sources gives the row after the last one, which is where
    // an appended source starts.
    int base = 0;
    for (int i = 0; i < position; ++i)
        base += sources_[std::size_t(i)].rows;
    return base;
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
    // The index hands out its model as const, hence the cast. No dataChanged is emitted here; the
    // source's own signal is passed on by onDataChanged.
    return source.isValid() && const_cast<QAbstractItemModel *>(source.model())->setData(source, value, role);
}

Qt::ItemFlags QZORConcatenateListsModel::flags(const QModelIndex &index) const
{
    const QModelIndex source = mapToSource(index);
    if (!source.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = source.flags();
    // Only fully checked rows are disabled; partly checked ones, and rows without a check state,
    // keep their flags.
    if (disableCheckedItems_ && source.data(Qt::CheckStateRole).toInt() == Qt::Checked)
        flags &= ~Qt::ItemIsEnabled;
    return flags;
}

void QZORConcatenateListsModel::onRowsAboutToBeInserted(const QModelIndex &parent, int first, int last)
{
    const int position = sourcePosition(sender());
    if (parent.isValid() || position < 0 || pending_ != Pending::None)
        return;
    const int base = basePosition(position);
    // Source rows 1 to 2 of a source that starts at row 3 are announced as rows 4 to 5.
    beginInsertRows(QModelIndex(), base + first, base + last);
    pending_ = Pending::Insert;
    pendingSource_ = position;
    pendingCount_ = last - first + 1;
}

void QZORConcatenateListsModel::onRowsInserted(const QModelIndex &parent, int, int)
{
    if (parent.isValid() || pending_ != Pending::Insert || sourcePosition(sender()) != pendingSource_)
        return;
    // The counts must be right before endInsertRows, since views ask for the row count while
    // handling it. pending_ is cleared first so that a change started from one of those slots is
    // accepted.
    sources_[std::size_t(pendingSource_)].rows += pendingCount_;
    rowCount_ += pendingCount_;
    pending_ = Pending::None;
    endInsertRows();
}

void QZORConcatenateListsModel::onRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last)
{
    const int position = sourcePosition(sender());
    if (parent.isValid() || position < 0 || pending_ != Pending::None)
        return;
    const int base = basePosition(position);
    beginRemoveRows(QModelIndex(), base + first, base + last);
    pending_ = Pending::Remove;
    pendingSource_ = position;
    pendingCount_ = last - first + 1;
}

void QZORConcatenateListsModel::onRowsRemoved(const QModelIndex &parent, int, int)
{
    if (parent.isValid() || pending_ != Pending::Remove || sourcePosition(sender()) != pendingSource_)
        return;
    // The cached count has stayed at its old value since the "about to" signal, so rows kept
    // mapping by the old layout until now.
    sources_[std::size_t(pendingSource_)].rows -= pendingCount_;
    rowCount_ -= pendingCount_;
    pending_ = Pending::None;
    endRemoveRows();
}

void QZORConcatenateListsModel::onRowsAboutToBeMoved(const QModelIndex &sourceParent, int first, int last,
                                                     const QModelIndex &destinationParent, int destination)
{
    const int position = sourcePosition(sender());
    if (position < 0 || pending_ != Pending::None)
        return;
    // Rows that move between the top level and a child list come or go as far as this list sees.
    const bool fromTop = !sourceParent.isValid();
    const bool toTop = !destinationParent.isValid();
    const int base = basePosition(position);
    const int count = last - first + 1;
    pendingSource_ = position;
    if (fromTop && toTop) {
        // The destination is the row before which the rows land, counted before the move, so it
        // shifts by the same base. Qt refuses a move into or right next to the moved range; that
        // case is announced as a layout change instead.
        if (beginMoveRows(QModelIndex(), base + first, base + last, QModelIndex(), base + destination)) {
            pending_ = Pending::Move;
            pendingCount_ = 0;
        } else {
            beginLayout(position);
        }
    } else if (fromTop) {
        beginRemoveRows(QModelIndex(), base + first, base + last);
        pending_ = Pending::Remove;
        pendingCount_ = count;
    } else if (toTop) {
        // Two rows moved from a child list to row 4 of a source that starts at row 3 appear as
        // rows 7 and 8. A move between two child lists enters no branch and leaves pending_ at
        // None.
        beginInsertRows(QModelIndex(), base + destination, base + destination + count - 1);
        pending_ = Pending::Insert;
        pendingCount_ = count;
    }
}

void QZORConcatenateListsModel::onRowsMoved(const QModelIndex &, int, int, const QModelIndex &, int)
{
    if (pending_ == Pending::None || sourcePosition(sender()) != pendingSource_)
        return;
    // How the move was announced decides how it must be closed. pending_ is cleared before any
    // closing signal goes out, so the kind is kept in a copy.
    const Pending pending = pending_;
    pending_ = Pending::None;
    switch (pending) {
    case Pending::Move:
        endMoveRows();
        break;
    case Pending::Layout:
        endLayout();
        break;
    case Pending::Remove:
        sources_[std::size_t(pendingSource_)].rows -= pendingCount_;
        rowCount_ -= pendingCount_;
        endRemoveRows();
        break;
    case Pending::Insert:
        sources_[std::size_t(pendingSource_)].rows += pendingCount_;
        rowCount_ += pendingCount_;
        endInsertRows();
        break;
    case Pending::None:
        break;
    }
}

void QZORConcatenateListsModel::onLayoutAboutToBeChanged(const QList<QPersistentModelIndex> &parents,
                                                         QAbstractItemModel::LayoutChangeHint)
{
    const int position = sourcePosition(sender());
    if (position < 0 || pending_ != Pending::None)
        return;
    // A change below the top level alone leaves the shown rows where they are.
    if (!parents.isEmpty()
        && std::none_of(parents.begin(), parents.end(), [](const QPersistentModelIndex &p) { return !p.isValid(); }))
        return;
    pendingSource_ = position;
    beginLayout(position);
}

void QZORConcatenateListsModel::onLayoutChanged(const QList<QPersistentModelIndex> &,
                                                QAbstractItemModel::LayoutChangeHint)
{
    if (pending_ != Pending::Layout || sourcePosition(sender()) != pendingSource_)
        return;
    pending_ = Pending::None;
    endLayout();
}

void QZORConcatenateListsModel::beginLayout(int position)
{
    // Must come before the persistent indexes are listed: views and proxies may create theirs
    // while handling this signal, and those have to be moved too.
    Q_EMIT layoutAboutToBeChanged();
    pending_ = Pending::Layout;
    const Source &source = sources_[std::size_t(position)];
    const int base = basePosition(position);
    // Our persistent indexes into the source are held as the source's own persistent indexes,
    // which the source moves to wherever it puts their rows.
    layoutFrom_.clear();
    layoutTo_.clear();
    const QModelIndexList persistent = persistentIndexList();
    for (const QModelIndex &index : persistent) {
        // Only this source's rows can move; the indexes into the other sources are left alone.
        if (index.row() >= base && index.row() < base + source.rows) {
            layoutFrom_ << index;
            layoutTo_ << QPersistentModelIndex(source.model->index(index.row() - base, 0));
        }
    }
}

void QZORConcatenateListsModel::endLayout()
{
    // A source should keep its row count over a layout change; one that does not is still
    // counted right, so that no row maps past its end.
    Source &source = sources_[std::size_t(pendingSource_)];
    const int rows = source.model->rowCount();
    // Done before the mapping below, because mapFromSource builds its result with index(), which
    // checks the row against rowCount_.
    rowCount_ += rows - source.rows;
    source.rows = rows;
    QModelIndexList to;
    to.reserve(layoutTo_.size());
    // Entry i here replaces entry i of layoutFrom_. If the source starts at row 3 and sorts its
    // row 1 to the top, the index at row 4 moves to row 3. A row the source has dropped gives an
    // invalid index.
    for (const QPersistentModelIndex &index : qAsConst(layoutTo_))
        to << mapFromSource(index);
    changePersistentIndexList(layoutFrom_, to);
    layoutFrom_.clear();
    layoutTo_.clear();
    Q_EMIT layoutChanged();
}

void QZORConcatenateListsModel::onColumnsChanged(const QModelIndex &parent, int first)
{
    // Inserting, removing or moving columns at the front changes what column 0 shows.
    const int position = sourcePosition(sender());
    // Columns changed behind the front one leave column 0 as it was, so only first == 0 matters.
    if (parent.isValid() || first > 0 || position < 0)
        return;
    const int rows = sources_[std::size_t(position)].rows;
    if (rows <= 0)
        return;
    const int base = basePosition(position);
    Q_EMIT dataChanged(index(base, 0), index(base + rows - 1, 0));
}

void QZORConcatenateListsModel::onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                              const QVector<int> &roles)
{
    // Only column 0 of the top level is shown; a change elsewhere touches no combined row.
    if (!topLeft.isValid() || !bottomRight.isValid() || topLeft.parent().isValid() || topLeft.column() > 0)
        return;
    const QModelIndex first = mapFromSource(topLeft);
    // The change may reach over several columns, so the bottom corner is taken back to column 0 of
    // its row.
    const QModelIndex last = mapFromSource(bottomRight.sibling(bottomRight.row(), 0));
    if (first.isValid() && last.isValid())
        Q_EMIT dataChanged(first, last, roles);
}

void QZORConcatenateListsModel::onModelAboutToBeReset()
{
    // The reset of one source is shown as a reset of the whole list, so persistent indexes into
    // the other sources are lost as well.
    beginResetModel();
}

void QZORConcatenateListsModel::onModelReset()
{
    // Needed before endResetModel, after which views read the new row count.
    calculateRowCount();
    endResetModel();
}

void QZORConcatenateListsModel::onSourceDestroyed(QObject *object)
{
    const int position = sourcePosition(object);
    if (position < 0)
        return;
    Source &source = sources_[std::size_t(position)];
    // The object is no longer a model: its rows read as empty while they are taken out.
    source.model = nullptr;
    // A source deleted inside its own change (from a slot of its "about to" signal) leaves that
    // change unfinished; it is dropped rather than matched against the next source's signals.
    if (pending_ != Pending::None && pendingSource_ == position)
        pending_ = Pending::None;
    // Erasing the entry moves the later ones down by one: a change open on source 2 belongs to
    // source 1 once source 0 is gone.
    if (pendingSource_ > position)
        --pendingSource_;
    if (source.rows > 0) {
        const int base = basePosition(position);
        beginRemoveRows(QModelIndex(), base, base + source.rows - 1);
        // Read before the erase, which leaves the reference to this entry dangling.
        rowCount_ -= source.rows;
        sources_.erase(sources_.begin() + position);
        endRemoveRows();
    } else {
        sources_.erase(sources_.begin() + position);
    }
}

void QZORConcatenateListsModel::calculateRowCount()
{
    rowCount_ = 0;
    for (Source &source : sources_) {
        // Asks every source afresh instead of adjusting the old counts; an entry without a model
        // counts as empty.
        source.rows = source.model ? source.model->rowCount() : 0;
        rowCount_ += source.rows;
    }
}
