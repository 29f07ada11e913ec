#include "core/qzorrecentfiles.h"

#include "core/qzorpathutils.h"

#include <qzorcore/qzorcore.h>
#include <qzorcore/qzorsettingsmgr.h>

#include <QScopedPointer>
#include <QSettings>

// ---------------------------------------------------------------------------------------------
// QZORRecentFileManager

QZORRecentFileManager::QZORRecentFileManager(RecentFileStyle style, const QString &appName,
                                             const QString &recordsPrefix, const QString &maxKey, QObject *parent)
    : QObject(parent)
    , style_(style)
    , recordsPrefix_(recordsPrefix)
    , maxKey_(maxKey)
{
    store_ = appName.isEmpty() ? new QSettings(this) : new QSettings(QStringLiteral("Orrindale"), appName, this);
    maximum_ = store_->value(maxKey_, 10).toUInt();
    load();
}

QZORRecentFileManager::~QZORRecentFileManager()
{
    store_->setValue(QStringLiteral("RecentFiles/NumRecentFiles"), records_.size());
}

QString QZORRecentFileManager::recordKey(quint32 n) const
{
    return recordsPrefix_ + QString::number(n);
}

bool QZORRecentFileManager::storeHoldsRecord(quint32 n) const
{
    const QString key = recordKey(n);
    return store_->contains(key) || store_->contains(key + QStringLiteral("/Datasets"))
           || store_->contains(key + QStringLiteral("/Format"));
}

void QZORRecentFileManager::load()
{
    records_.clear();
    for (quint32 n = 1; quint32(records_.size()) < maximum_; ++n) {
        const QString key = recordKey(n);
        Record record;
        if (style_ == DatasetAndFormat) {
            record.dataset = store_->value(key + QStringLiteral("/Datasets")).toString();
            record.format = store_->value(key + QStringLiteral("/Format")).toString();
        } else {
            record.dataset = store_->value(key).toString();
        }
        if (record.dataset.isEmpty())
            break;
        // The file may have been edited by hand: a record it names twice is listed once, where
        // it stands first.
        if (!records_.contains(record))
            records_.append(record);
    }
}

void QZORRecentFileManager::sync()
{
    store_->setValue(maxKey_, QString::number(maximum_));
    store_->setValue(QStringLiteral("RecentFiles/NumRecentFiles"), records_.size());
    for (int i = 0; i < records_.size(); ++i) {
        const QString key = recordKey(quint32(i + 1));
        if (style_ == DatasetAndFormat) {
            store_->setValue(key + QStringLiteral("/Format"), records_.at(i).format);
            store_->setValue(key + QStringLiteral("/Datasets"), records_.at(i).dataset);
        } else {
            store_->setValue(key, records_.at(i).dataset);
        }
    }
}

void QZORRecentFileManager::removeRecordKeysBeyondCount()
{
    // The loader reads until the first empty record, so a left-over key would bring a removed
    // file back at the next start.
    for (quint32 n = quint32(records_.size()) + 1; storeHoldsRecord(n); ++n)
        store_->remove(recordKey(n));
}

quint32 QZORRecentFileManager::addRecentFile(const QString &format, const QString &dataset)
{
    if (format == QLatin1String("NULL"))
        return kNotRecorded;
    const Record record{format, dataset};
    const int found = records_.indexOf(record);
    if (found >= 0) {
        updateTime(quint32(found + 1));
        return quint32(found + 1);
    }
    if (maximum_ != 0) {
        if (quint32(records_.size()) >= maximum_)
            records_.removeLast();
        records_.prepend(record);
    }
    sync();
    return 0;
}

quint32 QZORRecentFileManager::addRecentFile(const QString &dataset)
{
    return addRecentFile(QString(), dataset);
}

void QZORRecentFileManager::removeRecentFile(const QString &format, const QString &dataset)
{
    records_.removeAll(Record{format, dataset});
    sync();
    removeRecordKeysBeyondCount();
}

void QZORRecentFileManager::removeRecentFile(const QString &dataset)
{
    removeRecentFile(QString(), dataset);
}

void QZORRecentFileManager::getRecentFile(quint32 position, QString &format, QString &dataset) const
{
    if (position < 1 || position > quint32(records_.size())) {
        format.clear();
        dataset.clear();
        return;
    }
    const Record &record = records_.at(int(position - 1));
    format = record.format;
    dataset = QZORPathToNativeSeparators(record.dataset);
}

QString QZORRecentFileManager::getRecentFile(quint32 position) const
{
    QString format;
    QString dataset;
    getRecentFile(position, format, dataset);
    return dataset;
}

quint32 QZORRecentFileManager::count() const
{
    return quint32(records_.size());
}

void QZORRecentFileManager::updateTime(quint32 position)
{
    if (position < 1 || position > quint32(records_.size()))
        return;
    records_.move(int(position - 1), 0);
    sync();
}

void QZORRecentFileManager::setMaxRecentFiles(quint32 count)
{
    if (count == maximum_)
        return;
    // Either way the keys between the two maxima go, so that the range starts or ends empty.
    const quint32 low = qMin(count, maximum_);
    const quint32 high = qMax(count, maximum_);
    for (quint32 n = low + 1; n <= high; ++n)
        store_->remove(recordKey(n));
    while (quint32(records_.size()) > count)
        records_.removeLast();
    maximum_ = count;
    store_->setValue(maxKey_, QString::number(maximum_));
}

quint32 QZORRecentFileManager::maxRecentFiles() const
{
    return maximum_;
}

void QZORRecentFileManager::refreshMaxRecentFilesFromSettings()
{
    setMaxRecentFiles(store_->value(maxKey_, 10).toUInt());
}

void QZORRecentFileManager::clear()
{
    records_.clear();
    if (!recordsPrefix_.endsWith(QLatin1Char('/'))) {
        for (quint32 n = 1; storeHoldsRecord(n); ++n)
            store_->remove(recordKey(n));
    } else {
        store_->remove(recordsPrefix_.left(recordsPrefix_.size() - 1));
    }
}

// ---------------------------------------------------------------------------------------------
// QZORRecentItemList

QZORRecentItemList::QZORRecentItemList(const QString &appName, const QString &group, const QString &key,
                                       const QString &maxKey)
    : valueKey_(group + QLatin1Char('/') + key)
    , maxKey_(maxKey)
    , store_(QZORSettingsMgr::getApplicationSettings(appName))
{
    maximum_ = readMaximum();
    stored_ = store_->value(valueKey_).toStringList();
    QStringList::operator=(stored_.mid(0, qMax(0, maximum_)));
}

QZORRecentItemList::QZORRecentItemList(const QZORRecentItemList &other) = default;
QZORRecentItemList &QZORRecentItemList::operator=(const QZORRecentItemList &other) = default;
QZORRecentItemList::~QZORRecentItemList() = default;

int QZORRecentItemList::readMaximum() const
{
    return store_->value(maxKey_, 10).toInt();
}

void QZORRecentItemList::putFirst(QStringList &list, const QString &item, int limit)
{
    list.removeAll(item);
    list.prepend(item);
    while (list.size() > qMax(0, limit))
        list.removeLast();
}

void QZORRecentItemList::add(const QString &item)
{
    putFirst(stored_, item, kMaxStoredItems);
    putFirst(*this, item, maximum_);
}

void QZORRecentItemList::remove(const QString &item)
{
    stored_.removeAll(item);
    removeAll(item);
}

QStringList QZORRecentItemList::recentItems() const
{
    return *this;
}

void QZORRecentItemList::save()
{
    store_->setValue(valueKey_, stored_);
    store_->sync();
}

void QZORRecentItemList::refreshMaxEntries()
{
    const int n = readMaximum();
    if (n < maximum_) {
        while (size() > qMax(0, n))
            removeLast();
    } else if (n > maximum_) {
        for (int i = qMax(0, maximum_); i < stored_.size() && size() < n; ++i)
            append(stored_.at(i));
    }
    maximum_ = n;
}

int QZORRecentItemList::maxEntries() const
{
    return maximum_;
}

// ---------------------------------------------------------------------------------------------
// QZORRecentTemplateManager

QZORRecentTemplateManager::QZORRecentTemplateManager(const QString &appName, const QString &group, const QString &key,
                                                     const QString &maxKey)
    : QZORRecentItemList(appName, group, key, maxKey)
{}

int QZORRecentTemplateManager::count() const
{
    return size();
}

ui::hub::TemplateInfo QZORRecentTemplateManager::recentTemplate(int position) const
{
    ui::hub::TemplateInfo info;
    const int index = qMax(1, position) - 1;
    if (index >= size())
        return info;
    const QString &text = at(index);
    if (text.endsWith(QLatin1String(".zrwt"), Qt::CaseInsensitive)) {
        info.kind = info.sourceKind = ui::hub::TemplateInfo::File;
        info.name = text;
        return info;
    }
    if (text.indexOf(QLatin1Char('|')) > 0) {
        const QStringList parts = text.split(QLatin1Char('|'));
        if (parts.size() >= 3) {
            info.kind = info.sourceKind = ui::hub::TemplateInfo::Hub;
            info.category = parts.at(0);
            info.name = parts.at(1);
            info.title = parts.at(2);
        }
    }
    return info;
}

// ---------------------------------------------------------------------------------------------
// The ten-key format lists

namespace {

QString fileKey(int i)
{
    return QStringLiteral("File%1").arg(i);
}

void appendGroupValues(QSettings &store, const QString &group, QStringList &out)
{
    store.beginGroup(group);
    const QStringList keys = store.allKeys();
    for (const QString &key : keys)
        out << store.value(key).toString();
    store.endGroup();
}

} // namespace

QStringList getZORRecent(int which)
{
    QStringList out;
    if (which < 0 || which > 2)
        return out;
    const QScopedPointer<QSettings> store(QZORSettingsMgr::getZORSettings());
    if (which == 0 || which == 2)
        appendGroupValues(*store, QZORCore::kRecentSrcFormatsRegKey, out);
    if (which == 1 || which == 2)
        appendGroupValues(*store, QZORCore::kRecentDestFormatsRegKey, out);
    return out;
}

void setZORRecent(QString group, QString text)
{
    const QScopedPointer<QSettings> store(QZORSettingsMgr::getZORSettings());
    store->beginGroup(group);
    for (int i = 9; i >= 0; --i) {
        if (store->contains(fileKey(i)) && store->value(fileKey(i)).toString() == text)
            store->remove(fileKey(i));
    }
    QString carried = text;
    for (int i = 0; i < 10; ++i) {
        const QString key = fileKey(i);
        if (!store->contains(key)) {
            store->setValue(key, carried);
            break;
        }
        const QString former = store->value(key).toString();
        store->setValue(key, carried);
        carried = former;
    }
    store->endGroup();
    store->sync();
}
