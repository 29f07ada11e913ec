#pragma once

#include "qzorext_export.h"

#include <QAbstractListModel>
#include <QHash>
#include <QSharedPointer>
#include <QUuid>
#include <uiparamdef/uicontext.h>

#include <unordered_set>
#include <vector>

class QZORCommand;

// The distinct values one expression takes over the features of a parameter's feature caches,
// one row each, for value pickers. The model reads the caches itself: one expression command
// per readable cache, posted to the engine worker thread when the model is made. Values arrive
// in batches and are appended in order of arrival; a value met in two caches is one row,
// decorated after the cache that delivered it first. Once the model holds the most distinct
// values the settings allow, every command is asked to stop. When the last command has
// finished the sort index is built (SortIndexRole) and readingFinished() is emitted.
//
// GUI thread only: the commands' signals arrive as queued calls. Destroying the model aborts
// the commands still reading.
class QZOREXT_EXPORT QZORCachedDataModel : public QAbstractListModel
{
    Q_OBJECT

public:
    typedef ui::param::def::IUIContext::FeatureCache FeatureCache;

    // Records of kind Unavailable, and files that are missing or empty, are not read.
    QZORCachedDataModel(const std::vector<FeatureCache> &caches, const QString &expression, bool checkable,
                        QObject *parent = nullptr);
    ~QZORCachedDataModel() override;

    QString expression() const;
    // True when no command is outstanding: nothing was read, or reading has ended.
    bool isDone() const;
    // Whether rows report a check state; setData records check states either way. No signal.
    void setCheckable(bool checkable);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Only Qt::CheckStateRole: Qt::Checked checks the row, anything else unchecks it.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Selectable and enabled, also when checkable (check states go through setData); none for
    // the root.
    Qt::ItemFlags flags(const QModelIndex &index) const override;

Q_SIGNALS:
    // The last outstanding command has finished and the sort index is built. Never emitted
    // when there was nothing to read.
    void readingFinished();

private Q_SLOTS:
    void appendResults(const QStringList &values, const FeatureCache &cache);

private:
    friend class QZORSortedCachedDataProxyModel;

    static int maxFeaturesToRead();
    static int maxUniqueValues();
    static int maxValueLength();

    void startReading();
    void commandFinished(const QUuid &id);
    void buildIndex();
    void abortCommands();

    std::vector<FeatureCache> caches_;
    QString expression_;
    std::unordered_set<int> checkedRows_;
    bool checkable_;
    std::unordered_set<QString> distinctValues_;
    std::vector<QString> values_;
    std::vector<const FeatureCache *> rowCaches_;
    // Once reading has ended: entry k is the row of the k-th value in sorted order, and
    // sortPositions_ is its inverse.
    std::vector<int> sortedOrder_;
    std::vector<int> sortPositions_;
    QHash<QUuid, QSharedPointer<QZORCommand>> commands_;
};

// A cached-values model in sorted order: no rows while the model reads, then every row, sorted
// by the model's sort index. sort(0) shows the sorted order (whatever the order argument),
// sort(-1) the order of arrival; other columns are ignored. The source becomes the proxy's
// parent. GUI thread only.
class QZOREXT_EXPORT QZORSortedCachedDataProxyModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit QZORSortedCachedDataProxyModel(QZORCachedDataModel &source);

    QModelIndex mapToSource(const QModelIndex &proxyIndex) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

Q_SIGNALS:
    // The source has finished reading and the proxy shows its rows; emitted inside the
    // constructor when the source had nothing to read.
    void loadingComplete();

private Q_SLOTS:
    void onReadingFinished();

private:
    QZORCachedDataModel *source_;
    bool sorted_ = true;
};
