/*
 * Collects the distinct values of an expression from several cache files and shows them as a list,
 * with a second model that presents them sorted. startReading posts one command per usable cache;
 * their results arrive through appendResults, and their ends through commandFinished. The
 * commands_ map is the measure of progress: when its last entry goes, the sort order is built and
 * readingFinished is emitted. The sorted model shows no rows until then, and afterwards maps its
 * rows through the order kept in the source model.
 */
#include "models/qzorcacheddatamodel.h"

#include "commands/queries/qzorevaluateexpressioncommand.h"
#include "commands/qzorcommanddispatcher.h"
#include "core/qzoriconcache.h"
#include "models/qzoritemdatarole.h"

#include <qzorcore/qzorsettingsmgr.h>
#include <qzorcore/qzorstringcodecs.h>

#include <QFileInfo>

namespace {

constexpr ZORStatValType kIntSetting = 1;

// The icons are created at the first call and shared by all rows; a kind other than Fresh gets the
// stale icon.
QIcon cacheIcon(int kind)
{
    static const QIcon fresh = QZORThemedIcon(QStringLiteral(":/images/cachedvalue_fresh.png"));
    static const QIcon stale = QZORThemedIcon(QStringLiteral(":/images/cachedvalue_stale.png"));
    return kind == QZORCachedDataModel::FeatureCache::Fresh ? fresh : stale;
}

} // namespace

QZORCachedDataModel::QZORCachedDataModel(const std::vector<FeatureCache> &caches, const QString &expression,
                                         bool checkable, QObject *parent)
    : QAbstractListModel(parent)
    , caches_(caches)
    , expression_(expression)
    , checkable_(checkable)
{
    startReading();
}

QZORCachedDataModel::~QZORCachedDataModel()
{
    // Running commands are told to stop before this model gives up its references to them.
    abortCommands();
    commands_.clear();
}

int QZORCachedDataModel::maxFeaturesToRead()
{
    return QZORSettingsMgr::GetSettingInt(QStringLiteral("DataAware Maximum Features to Read"), 100000, kIntSetting);
}

int QZORCachedDataModel::maxUniqueValues()
{
    return QZORSettingsMgr::GetSettingInt(QStringLiteral("DataAware Maximum Unique Values"), 10000, kIntSetting);
}

int QZORCachedDataModel::maxValueLength()
{
    return QZORSettingsMgr::GetSettingInt(QStringLiteral("DataAware Maximum Value Length"), 50000, kIntSetting);
}

QString QZORCachedDataModel::expression() const
{
    return expression_;
}

bool QZORCachedDataModel::isDone() const
{
    // Also true from the start when no cache was usable. No readingFinished follows in that case,
    // so a user of this model has to test isDone before waiting for the signal.
    return commands_.isEmpty();
}

void QZORCachedDataModel::setCheckable(bool checkable)
{
    // Marks already set stay in checkedRows_; data merely stops reporting them.
    checkable_ = checkable;
}

void QZORCachedDataModel::startReading()
{
    const int maxFeatures = maxFeaturesToRead();
    const int maxValues = maxUniqueValues();
    const int maxLength = maxValueLength();
    for (const FeatureCache &cache : caches_) {
        // A cache skipped here or below posts no command, so it neither delays the end of reading
        // nor adds values.
        if (cache.kind == FeatureCache::Unavailable)
            continue;
        const QFileInfo file(cache.path);
        if (!file.isFile() || file.size() == 0)
            continue;
        QSharedPointer<QZOREvaluateExpressionCommand> command(new QZOREvaluateExpressionCommand);
        command->setFormatName(QStringLiteral("PVQ"));
        command->setDatasetName(cache.path);
        command->setOpenDatasetEnabled(ZOR_TRUE);
        command->setKeepDatasetOpenEnabled(ZOR_FALSE);
        command->setKeepReaderAliveEnabled(ZOR_FALSE);
        command->setExpression(expression_);
        command->setMaxUniqueValues(maxValues);
        command->setMaxValueLength(maxLength);
        command->setMaxNumFeatures(maxFeatures, false);
        // Points into caches_, and appendResults stores the pointer for each row. The elements of
        // caches_ must stay where they are as long as rows exist.
        const FeatureCache *record = &cache;
        connect(command.data(), &QZOREvaluateExpressionCommand::resultsReady, this,
                [this, record](const QStringList &values) { appendResults(values, *record); });
        // Entered before the command is posted, so that isDone is false while it runs and
        // commandFinished finds its id.
        commands_.insert(command->id(), command);
        connect(command.data(), &QZORCommand::finished, this,
                [this](ZOR_Status, const QUuid &id) { commandFinished(id); });
        QZORCommandDispatcher::instance()->postCommand(command, QUuid());
    }
}

void QZORCachedDataModel::appendResults(const QStringList &values, const FeatureCache &cache)
{
    // A negative maximum means no limit. Example: with a maximum of 3 and a, b already held, a
    // batch of b, c, d adds only c: b is a duplicate, c reaches the limit, and d is dropped.
    const int maximum = maxUniqueValues();
    // Results that still arrive after the limit was reached are ignored.
    if (maximum >= 0 && int(distinctValues_.size()) >= maximum)
        return;
    QStringList fresh;
    for (const QString &value : values) {
        // A value found in several caches gets one row, with the icon of the cache that delivered
        // it first.
        if (distinctValues_.insert(value).second)
            fresh.append(value);
        if (maximum >= 0 && int(distinctValues_.size()) >= maximum) {
            // Aborting does not empty commands_; reading counts as done only once the commands
            // have reported their end.
            abortCommands();
            break;
        }
    }
    if (fresh.isEmpty())
        return;
    const int count = rowCount();
    // The last row is inclusive: 2 new values after 5 rows are announced as rows 5 to 6.
    beginInsertRows(QModelIndex(), count, count + fresh.size() - 1);
    values_.insert(values_.end(), fresh.begin(), fresh.end());
    rowCaches_.insert(rowCaches_.end(), size_t(fresh.size()), &cache);
    endInsertRows();
}

void QZORCachedDataModel::commandFinished(const QUuid &id)
{
    // With nothing pending, the end has already been announced and must not be announced twice.
    if (commands_.isEmpty())
        return;
    commands_.remove(id);
    if (!commands_.isEmpty())
        return;
    // The order has to exist before the signal, because the sorted model resets on it and its
    // views then read through sortedOrder_.
    buildIndex();
    Q_EMIT readingFinished();
}

void QZORCachedDataModel::buildIndex()
{
    sortedOrder_ = QZORSortedIndex(values_, QZORSortNatural);
    // The inverse of sortedOrder_: an order of {2, 0, 1} means that row 2 comes first and gives
    // the positions {1, 2, 0}. A row missing from the order would keep -1.
    sortPositions_.assign(values_.size(), -1);
    for (size_t k = 0; k < sortedOrder_.size(); ++k)
        sortPositions_[size_t(sortedOrder_[k])] = int(k);
}

void QZORCachedDataModel::abortCommands()
{
    for (const QSharedPointer<QZORCommand> &command : qAsConst(commands_))
        command->abort();
}

int QZORCachedDataModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(values_.size());
}

QVariant QZORCachedDataModel::data(const QModelIndex &index, int role) const
{
    if (!(index.isValid() && checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)))
        return QVariant();
    const size_t row = size_t(index.row());
    // Each value is appended together with the cache it came from, and the sort positions are
    // made once the last reading command has finished, when no value arrives any more.
    Q_ASSERT(rowCaches_.size() == values_.size());
    Q_ASSERT(sortPositions_.empty() || sortPositions_.size() == values_.size());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return values_[row];
    case Qt::DecorationRole:
        return cacheIcon(rowCaches_[row]->kind);
    case Qt::CheckStateRole:
        if (!checkable_)
            return QVariant();
        return checkedRows_.count(index.row()) ? int(Qt::Checked) : int(Qt::Unchecked);
    case SortIndexRole:
        // Until reading has finished there is no position to give, and the answer is an invalid
        // value.
        return sortPositions_.empty() ? QVariant() : QVariant(sortPositions_[row]);
    case CachedValueRole:
        return 1;
    default:
        return QVariant();
    }
}

bool QZORCachedDataModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole
        || !(index.isValid() && checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)))
        return false;
    // Any state other than Checked, partially checked too, clears the mark. Row numbers can serve
    // as keys because new values are appended after the existing rows.
    if (value == QVariant(int(Qt::Checked)))
        checkedRows_.insert(index.row());
    else
        checkedRows_.erase(index.row());
    Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

QVariant QZORCachedDataModel::headerData(int, Qt::Orientation, int role) const
{
    return role == Qt::DisplayRole ? QVariant(tr("Cached Values")) : QVariant();
}

Qt::ItemFlags QZORCachedDataModel::flags(const QModelIndex &index) const
{
    // The root has no flags, as item views and the model tester expect of a list.
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

QZORSortedCachedDataProxyModel::QZORSortedCachedDataProxyModel(QZORCachedDataModel &source)
    : QAbstractListModel(&source)
    , source_(&source)
{
    // A source that is already done sends no further readingFinished, so waiting for it would
    // leave this model without its reset.
    if (!source.isDone()) {
        connect(&source, &QZORCachedDataModel::readingFinished, this,
                &QZORSortedCachedDataProxyModel::onReadingFinished);
        return;
    }
    beginResetModel();
    endResetModel();
    Q_EMIT loadingComplete();
}

QModelIndex QZORSortedCachedDataProxyModel::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid())
        return QModelIndex();
    Q_ASSERT(proxyIndex.model() == this);
    const int row = proxyIndex.row();
    const std::vector<int> &order = source_->sortedOrder_;
    // With the order {2, 0, 1}, row 0 shows source row 2. Unsorted, or beyond the order, a row
    // shows the source row of the same number.
    const int sourceRow = sorted_ && size_t(row) < order.size() ? order[size_t(row)] : row;
    return source_->index(sourceRow, 0);
}

int QZORSortedCachedDataProxyModel::rowCount(const QModelIndex &parent) const
{
    // Rows that arrive during reading are not announced by this model, so they must not show in
    // its count either.
    if (parent.isValid() || !source_->isDone())
        return 0;
    return source_->rowCount();
}

QVariant QZORSortedCachedDataProxyModel::data(const QModelIndex &index, int role) const
{
    return index.isValid() ? source_->data(mapToSource(index), role) : QVariant();
}

bool QZORSortedCachedDataProxyModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || !source_->setData(mapToSource(index), value, role))
        return false;
    // The source reports the change for its own index; views of this model need it for theirs.
    Q_EMIT dataChanged(index, index, {role});
    return true;
}

QVariant QZORSortedCachedDataProxyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return source_->headerData(section, orientation, role);
}

Qt::ItemFlags QZORSortedCachedDataProxyModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? source_->flags(mapToSource(index)) : Qt::NoItemFlags;
}

void QZORSortedCachedDataProxyModel::sort(int column, Qt::SortOrder)
{
    // Column 0 sorts, -1 returns to the order of arrival, and others are ignored. The requested
    // direction has no effect: sorting is ascending.
    if (column > 0)
        return;
    const bool sorted = column == 0;
    if (sorted == sorted_)
        return;
    sorted_ = sorted;
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0));
}

void QZORSortedCachedDataProxyModel::onReadingFinished()
{
    // The row count has jumped from 0 to the full number without any insertion being announced;
    // the reset makes views read it anew.
    beginResetModel();
    endResetModel();
    Q_EMIT loadingComplete();
}
