/*
 * Collects coordinate-system records from text files into one table and offers it through a proxy
 * that hides chosen groups. Records travel as strings of fields joined by a separator: files are
 * read into such strings, a filter drops malformed and repeated ones, and the survivors become
 * both the table rows and the search texts. The stored hidden groups are loaded before the table
 * is built, because the first filtering needs them along with the groups found in the records.
 * Later changes of the visible groups touch only the filter and the settings, not the table.
 */
#include "geometry/coordsys/qzorcoordsysutils.h"

#include "models/qzortablemodel.h"

#include <qzorcore/qzorfolders.h>
#include <qzorcore/qzorsession.h>
#include <qzorcore/qzorsettingsmgr.h>
#include <qzorcore/qzorstring.h>
#include <qzorcore/qzorstringcodecs.h>
#include <qzorlog/qzorlogmanager.h>
#include <zor/coordsys/izorcoordsysmanager.h>
#include <zor/izorsession.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScopedPointer>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QVector>

namespace {

const QString kFieldSeparator = QStringLiteral("|");

// Shows the rows of the visible groups and the rows without a group, and answers each row's
// search text. The group names are compared whole: no character of a name has a meaning.
class GroupProxy : public QSortFilterProxyModel
{
public:
    explicit GroupProxy(QObject *parent) : QSortFilterProxyModel(parent) {}

    void setVisibleGroups(const QSet<QString> &groups)
    {
        visible_ = groups;
        invalidateFilter();
    }
    void setSearchTexts(QVector<QString> texts) { searchTexts_ = std::move(texts); }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == QZORCoordSysUtils::SearchTextRole) {
            // Sorting and filtering move proxy rows, so the row is mapped back to the table: if
            // source row 5 is shown as proxy row 2, asking for row 2 answers text 5. A row outside
            // the list gives an invalid QVariant.
            const int row = mapToSource(index).row();
            return row >= 0 && row < searchTexts_.size() ? QVariant(searchTexts_.at(row)) : QVariant();
        }
        return QSortFilterProxyModel::data(index, role);
    }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override
    {
        const QString group =
            sourceModel()->index(sourceRow, QZORCoordSysUtils::GroupColumn, sourceParent).data().toString();
        return group.isEmpty() || visible_.contains(group);
    }

private:
    QSet<QString> visible_;
    QVector<QString> searchTexts_;
};

// The order must follow the Column enum: the text at position 3, Datum, stands over DatumColumn.
// The list is built once, on first use, and so keeps the language that was active then.
const QStringList &headers()
{
    static const QStringList texts{QZORCoordSysUtils::tr("Name"),      QZORCoordSysUtils::tr("Description"),
                                   QZORCoordSysUtils::tr("Group"),     QZORCoordSysUtils::tr("Datum"),
                                   QZORCoordSysUtils::tr("Ellipsoid"), QZORCoordSysUtils::tr("Projection"),
                                   QZORCoordSysUtils::tr("Units")};
    return texts;
}

QStringList headerToolTips()
{
    return {QZORCoordSysUtils::tr("ZOR name for coordinate system"),
            QZORCoordSysUtils::tr("Expanded ZOR coordinate system name"),
            QZORCoordSysUtils::tr("Categorization by region or by type"),
            QZORCoordSysUtils::tr("Indicates which Earth model this coordinate system uses"),
            QZORCoordSysUtils::tr("Indicates the flattened spherical approximation of the Earth model this "
                                  "coordinate system uses"),
            QZORCoordSysUtils::tr("Projection method for coordinate system"),
            QZORCoordSysUtils::tr("Measurement for coordinate system")};
}

void warnUnreadable(const QString &path)
{
    QMessageBox::warning(nullptr, QZORCoordSysUtils::tr("Warning"),
                         QZORCoordSysUtils::tr("Unable to open \"%1\".  Continuing regardless...").arg(path));
}

QSettings *settings()
{
    return QZORSettingsMgr::getZORSettings(nullptr);
}

const QString kHiddenGroupsKey = QStringLiteral("Settings/HIDDEN_CSYSGRP");

// The records that make rows: seven fields, a name, a name not met before. The others are
// counted; a name met again in a definition file is the same system described twice and is
// dropped without counting when `countDuplicates` is false.
class RecordFilter
{
public:
    // The shape is tested before the name is remembered, so a malformed record does not claim its
    // name. For example "A|B" has two fields and raises the count to 1, and a later seven-field
    // record for A is still accepted. split() keeps empty fields, so a record with blank columns
    // still counts seven.
    bool take(const QString &record, bool countDuplicates)
    {
        const QStringList fields = record.split(kFieldSeparator);
        if (fields.size() != QZORCoordSysUtils::ColumnCount || fields.first().isEmpty()) {
            ++rejected;
            return false;
        }
        if (names_.contains(fields.first())) {
            if (countDuplicates)
                ++rejected;
            return false;
        }
        names_.insert(fields.first());
        return true;
    }

    int rejected = 0;

private:
    QSet<QString> names_;
};

} // namespace

QZORCoordSysUtils *QZORCoordSysUtils::instance_ = nullptr;

QZORCoordSysUtils *QZORCoordSysUtils::instance()
{
    if (!instance_)
        instance_ = new QZORCoordSysUtils;
    return instance_;
}

QZORCoordSysUtils::QZORCoordSysUtils() : QObject(QCoreApplication::instance())
{
    // The hidden groups must be in place first, since building the model ends by filtering with
    // them.
    loadHiddenGroups();
    loadCoordSysModel();
}

QZORCoordSysUtils::~QZORCoordSysUtils()
{
    // Clearing the pointer keeps instance() from handing out a deleted object; a call after this
    // would build a new catalogue.
    instance_ = nullptr;
}

QAbstractItemModel *QZORCoordSysUtils::getCoordSysModel() const
{
    return groupProxy_;
}

QStringList QZORCoordSysUtils::getGroupList() const
{
    return QZORSortStringList(QStringList(groups_.cbegin(), groups_.cend()), QZORSortNatural);
}

QStringList QZORCoordSysUtils::getVisibleGroupList() const
{
    const QSet<QString> visible = groups_ - hiddenGroups_;
    return QZORSortStringList(QStringList(visible.cbegin(), visible.cend()), QZORSortNatural);
}

void QZORCoordSysUtils::setVisibleGroupList(const QStringList &visible)
{
    // The hidden side is what gets stored: with groups A, B and C and only A visible, B and C are
    // hidden. A group that first turns up in a later catalogue is therefore shown until the user
    // hides it.
    hiddenGroups_ = groups_ - QSet<QString>(visible.cbegin(), visible.cend());
    applyGroupFilter(visible);
    saveHiddenGroups();
}

QStringList QZORCoordSysUtils::getDatumList() const
{
    QSet<QString> datums;
    const int rows = tableModel_->rowCount();
    for (int row = 0; row < rows; ++row)
        datums.insert(tableModel_->index(row, DatumColumn).data().toString());
    return QZORSortStringList(QStringList(datums.cbegin(), datums.cend()), QZORSortNatural);
}

void QZORCoordSysUtils::applyGroupFilter(const QStringList &visible)
{
    // The cast relies on loadCoordSysModel being the only place that sets the proxy, and it sets a
    // GroupProxy.
    static_cast<GroupProxy *>(groupProxy_)->setVisibleGroups(QSet<QString>(visible.cbegin(), visible.cend()));
    groupProxy_->sort(NameColumn, Qt::AscendingOrder);
}

void QZORCoordSysUtils::readCatalogueFile(const QString &path, QStringList &records)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        warnUnreadable(path);
        return;
    }
    while (!file.atEnd()) {
        // Trimming removes the line end but no field: a record with an empty last column still
        // ends in its separator and splits into seven.
        const QString record = QString::fromUtf8(file.readLine().trimmed());
        if (!record.isEmpty())
            records << record;
    }
}

QStringList QZORCoordSysUtils::generateCoordSys()
{
    QStringList records;
    IZORSession *session = QZORGetSession();
    IZORCoordSysManager *manager = session ? session->coordSysManager() : nullptr;
    if (!manager)
        return records;
    const QString folder = QDir::fromNativeSeparators(QString::fromLatin1(manager->getCoordSysFolder()));
    const QString catalogue = folder + QStringLiteral("/coordsys.db");
    QStringList fromCatalogue;
    if (QFile::exists(catalogue))
        readCatalogueFile(catalogue, fromCatalogue);

    QZORStringArray files;
    manager->getDefinitionFiles(files);
    QStringList paths;
    for (ZOR_UInt32 i = 0; i < files.entries(); ++i)
        paths << QString::fromLatin1(files.elementAt(i), int(files.elementLength(i)));
    // Appended last, so a name that an earlier file already defines keeps its earlier definition.
    paths << QDir(QZORZorHome()).filePath(QStringLiteral("Reproject/MyCoordSysDefs.zor"));

    RecordFilter filter;
    for (const QString &record : qAsConst(fromCatalogue))
        if (filter.take(record, true))
            records << record;
    for (const QString &path : qAsConst(paths)) {
        if (!QFile::exists(path))
            continue;
        const QStringList defined = parseZORCoordFile(path);
        for (const QString &record : defined)
            if (filter.take(record, false))
                records << record;
    }
    if (filter.rejected > 0)
        QZORLogManager::instance()->logWarning(
            tr("%n coordinate-system record(s) of the catalogue were not seven fields with a name of their own and "
               "are not listed",
               nullptr, filter.rejected));
    for (const QString &record : qAsConst(records)) {
        const QString group = record.section(kFieldSeparator, GroupColumn, GroupColumn);
        if (!group.isEmpty())
            groups_.insert(group);
    }
    return records;
}

// Gathers the lines of one definition and hands them to formatZORCoordLine together. A line ending
// in a backslash is held in pending; the first line without one completes the definition. Blank
// and comment-only lines are skipped without ending it.
QStringList QZORCoordSysUtils::parseZORCoordFile(const QString &path)
{
    QStringList records;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        warnUnreadable(path);
        return records;
    }
    static const QRegularExpression comment(QStringLiteral("#.*$"));
    static const QRegularExpression continuation(QStringLiteral("\\s*\\\\$"));
    QStringList pending;
    while (!file.atEnd()) {
        QString line = QString::fromUtf8(file.readLine());
        // The comment is cut before the backslash test, so a backslash followed by a comment still
        // continues the definition, and one inside a comment does not.
        line.remove(comment);
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (line.endsWith(QLatin1Char('\\'))) {
            pending << line.remove(continuation);
            continue;
        }
        pending << line;
        records << formatZORCoordLine(pending);
        pending.clear();
    }
    return records;
}

// Turns one definition into zero, one or two records. The first blank of each line parts the key
// from the value, a line without a blank is ignored, and a key given twice keeps its last value.
QStringList QZORCoordSysUtils::formatZORCoordLine(const QStringList &lines)
{
    QHash<QString, QString> values;
    for (const QString &line : lines) {
        const int blank = line.indexOf(QLatin1Char(' '));
        if (blank < 0)
            continue;
        values.insert(line.left(blank), QZORDeQuotifyString(line.mid(blank + 1).trimmed(), false));
    }
    const QString name = values.value(QStringLiteral("COORDINATE_SYSTEM_DEF"));
    const QString group = values.value(QStringLiteral("GROUP"));
    if (name.isEmpty() || name == QLatin1String("NonEarth_Feet") || name == QLatin1String("NonEarth_Meter")
        || group == QLatin1String("LEGACY"))
        return {};
    const QStringList rest{group, values.value(QStringLiteral("DT_NAME")), values.value(QStringLiteral("ELLIPSOID")),
                           values.value(QStringLiteral("PROJ")), values.value(QStringLiteral("UNIT"))};
    const QString description = values.value(QStringLiteral("DESC_NM"));
    const QString epsg = values.value(QStringLiteral("EPSG"));
    QStringList records;
    // With an EPSG code the system is listed under two names, each description pointing to the
    // other. Name Zone10, description North and code 32610 give "EPSG:32610" with "North
    // [Zone10]", and "Zone10" with "North [EPSG #32610]". If two definitions share a code,
    // RecordFilter keeps only the first EPSG row, while both named rows stay.
    if (!epsg.isEmpty()) {
        records << (QStringList{QStringLiteral("EPSG:") + epsg, description + QStringLiteral(" [") + name + ']'} + rest)
                       .join(kFieldSeparator);
        records
            << (QStringList{name, description + QStringLiteral(" [EPSG #") + epsg + ']'} + rest).join(kFieldSeparator);
    } else {
        records << (QStringList{name, description} + rest).join(kFieldSeparator);
    }
    return records;
}

void QZORCoordSysUtils::loadCoordSysModel()
{
    const QStringList records = generateCoordSys();
    tableModel_ = new QZORTableModel(records, headers(), kFieldSeparator, this);
    tableModel_->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    tableModel_->setHeaderTooltips(headerToolTips());
    QVector<QString> searchTexts;
    searchTexts.reserve(records.size());
    // One text per record, in record order, because GroupProxy looks the texts up by source row.
    // The line break between columns keeps a one-line search phrase from matching across two of
    // them.
    for (const QString &record : records)
        searchTexts << QString(record).replace(kFieldSeparator, QStringLiteral("\n")).toLower();
    auto *proxy = new GroupProxy(this);
    proxy->setSearchTexts(std::move(searchTexts));
    proxy->setDynamicSortFilter(true);
    proxy->setSortCaseSensitivity(Qt::CaseInsensitive);
    proxy->setFilterRole(Qt::DisplayRole);
    proxy->setFilterKeyColumn(GroupColumn);
    proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy->setSourceModel(tableModel_);
    groupProxy_ = proxy;
    applyGroupFilter(getVisibleGroupList());
}

void QZORCoordSysUtils::loadHiddenGroups()
{
    hiddenGroups_.clear();
    QScopedPointer<QSettings> store(settings());
    const QString text = store->value(kHiddenGroupsKey).toString();
    // saveHiddenGroups puts a separator at both ends, so the first and last characters are cut:
    // "|A|B|" has size 5, and mid(1, 3) gives "A|B". When nothing is stored the cut yields an
    // empty string; empty names are skipped below.
    const QStringList names = QZORStringToList(text.mid(1, text.size() - 2), kFieldSeparator, true, true, false, false);
    for (const QString &name : names)
        if (!name.isEmpty())
            hiddenGroups_.insert(name);
}

void QZORCoordSysUtils::saveHiddenGroups() const
{
    QScopedPointer<QSettings> store(settings());
    const QStringList names(hiddenGroups_.cbegin(), hiddenGroups_.cend());
    store->setValue(kHiddenGroupsKey,
                    kFieldSeparator + QZORListToString(names, kFieldSeparator, true, false) + kFieldSeparator);
}
