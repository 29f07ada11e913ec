/*
 * Decides which formats a gallery lists and how they compare when sorted, by stacking proxies over
 * one of the shared QZORFormatModel tables. getFilteredFormatModel() builds the stack from the
 * bottom up: visibility, then optionally the translation direction, then either a type match or a
 * list of names, and on top the handling of the placeholder. The visibility, translation and list
 * filters pass the placeholder row before making their own test, which leaves the decision about
 * it to the top proxy. A registry local to this code records the names of list filters, and
 * getCurrentExcludes() reads its newest entry.
 */
#include "models/qzorformatfilters.h"

#include "models/qzorformatmodel.h"
#include "models/qzoritemdatarole.h"

#include <uiparammodel/formatutil.h>

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>

using ui::param::model::FormatUtil;
using ui::param::model::getFormatProperty;

namespace {

// One entry per registerNames() call. The id tells apart filters that hold equal name lists, so a
// filter being destroyed takes out only its own entries.
struct ListFilterRecord
{
    QUuid id;
    QStringList names;
};

// Entries stay in the order of registration, which getCurrentExcludes() relies on. The
// function-local static is built at its first use, so it does not depend on the order in which
// globals are initialised.
QList<ListFilterRecord> &listFilters()
{
    static QList<ListFilterRecord> records;
    return records;
}

} // namespace

QZORSortFilterProxyModel::QZORSortFilterProxyModel(QObject *parent) : QSortFilterProxyModel(parent) {}

void QZORSortFilterProxyModel::sort(int column, Qt::SortOrder order)
{
    // Must come before the base sort, whose comparisons already use the settings of the innermost
    // proxy.
    propagateSortSettings();
    QSortFilterProxyModel::sort(column, order);
}

bool QZORSortFilterProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    // The indexes go down unmapped. This works because the base comparison reads each value
    // through the index's own model and takes only sort role, case sensitivity and locale
    // awareness from the proxy it runs in. These classes carry no Q_OBJECT, which qobject_cast
    // would need, hence dynamic_cast.
    if (auto *source = dynamic_cast<QZORSortFilterProxyModel *>(sourceModel()))
        return source->lessThan(left, right);
    return QSortFilterProxyModel::lessThan(left, right);
}

void QZORSortFilterProxyModel::propagateSortSettings()
{
    // Each step copies from the proxy just above, so the outermost settings reach the whole chain.
    // The walk ends at the first source model of another kind.
    QZORSortFilterProxyModel *above = this;
    while (auto *below = dynamic_cast<QZORSortFilterProxyModel *>(above->sourceModel())) {
        below->setSortCaseSensitivity(above->sortCaseSensitivity());
        below->setSortLocaleAware(above->isSortLocaleAware());
        below->setSortRole(above->sortRole());
        above = below;
    }
}

QString QZORSortFilterProxyModel::keyText(int sourceRow, const QModelIndex &sourceParent) const
{
    return sourceModel()->index(sourceRow, filterKeyColumn(), sourceParent).data(Qt::DisplayRole).toString();
}

bool QZORSortFilterProxyModel::isPlaceholderRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QModelIndex key = sourceModel()->index(sourceRow, filterKeyColumn(), sourceParent);
    // Without the validity test, a missing key cell would read as empty text and could equal an
    // empty placeholder name.
    return key.isValid() && key.data(Qt::DisplayRole).toString() == FormatUtil::instance()->placeholderName();
}

VisibleFormatFilterModel::VisibleFormatFilterModel(int mode, const QString &alwaysShown, QObject *parent)
    : QZORSortFilterProxyModel(parent)
    , mode_(mode)
    , alwaysShown_(alwaysShown)
{
    setFilterKeyColumn(1);
}

bool VisibleFormatFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (!sourceModel()->index(sourceRow, filterKeyColumn(), sourceParent).isValid())
        return false;
    if (isPlaceholderRow(sourceRow, sourceParent))
        return true;
    const QString name = keyText(sourceRow, sourceParent);
    // Looked up by short name, not read from the source row. A missing value counts as visible. As
    // an example, "input" becomes "INPUT", which shows the format in the reader and browse
    // galleries but not in the writer gallery.
    const QString visible = getFormatProperty(name, QStringLiteral("VISIBLE")).toUpper();
    const bool shown = visible == QLatin1String("YES") || visible.isEmpty()
                       || (visible == QLatin1String("INPUT") && mode_ != ui::param::model::WriterGallery)
                       || (visible == QLatin1String("OUTPUT") && mode_ != ui::param::model::ReaderGallery)
                       || name == alwaysShown_;
    // Being always shown overrides only the visibility property; the text filter of the base class
    // can still hide the row.
    return shown && QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

AutoTranslationFormatFilterModel::AutoTranslationFormatFilterModel(const QString &direction, QObject *parent)
    : QZORSortFilterProxyModel(parent)
    , direction_(direction)
{
    setFilterKeyColumn(1);
}

bool AutoTranslationFormatFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (isPlaceholderRow(sourceRow, sourceParent))
        return true;
    const QString translation =
        getFormatProperty(keyText(sourceRow, sourceParent), QStringLiteral("AUTOMATED_TRANSLATION"));
    // With direction "INPUT", the value "INPUT" and anything beginning with "BOTH" pass, while
    // "OUTPUT" or a missing value hides the format. Both tests are case sensitive.
    if (!translation.startsWith(QLatin1String("BOTH")) && translation != direction_)
        return false;
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

ListFilterProxyModel::ListFilterProxyModel(const QStringList &names, int filterMode, QObject *parent)
    : QZORSortFilterProxyModel(parent)
    , names_(names)
    , id_(QUuid::createUuid())
    , filterMode_(filterMode)
{
    setFilterKeyColumn(1);
    setFilterRole(Qt::DisplayRole);
    setFilterCaseSensitivity(Qt::CaseInsensitive);
}

// Once the entry is gone, the newest filter still registered becomes the one getCurrentExcludes()
// answers for.
ListFilterProxyModel::~ListFilterProxyModel()
{
    QList<ListFilterRecord> &records = listFilters();
    records.erase(
        std::remove_if(records.begin(), records.end(), [this](const ListFilterRecord &r) { return r.id == id_; }),
        records.end());
}

// The constructor does not call this: a filter that was never registered works as usual but stays
// unknown to getCurrentExcludes(). The names are recorded whatever the filter mode.
void ListFilterProxyModel::registerNames()
{
    listFilters().append({id_, names_});
}

bool ListFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (isPlaceholderRow(sourceRow, sourceParent))
        return true;
    const bool listed = names_.contains(keyText(sourceRow, sourceParent), Qt::CaseInsensitive);
    if ((filterMode_ == ui::param::model::ExcludeListed && listed)
        || (filterMode_ == ui::param::model::IncludeListed && !listed))
        return false;
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

MoreFormatsFilterModel::MoreFormatsFilterModel(bool showPlaceholder, QObject *parent)
    : QZORSortFilterProxyModel(parent)
    , showPlaceholder_(showPlaceholder)
    , placeholder_(FormatUtil::instance()->placeholderName())
{
    setFilterKeyColumn(0);
}

// The placeholder is recognised by column 0, whatever key column is set, and the base filter is
// not asked about it, so a text filter on this proxy cannot hide it.
bool MoreFormatsFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (sourceModel()->index(sourceRow, 0, sourceParent).data(Qt::DisplayRole).toString() == placeholder_)
        return showPlaceholder_;
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

// The left side is tested first so that two placeholder rows compare as equal, as a consistent
// ordering requires.
bool MoreFormatsFilterModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    // Told by the row's description, so that the placeholder sorts last by any column, also by
    // one where its cell is empty.
    if (left.sibling(left.row(), 0).data(Qt::DisplayRole).toString() == placeholder_)
        return false;
    if (right.sibling(right.row(), 0).data(Qt::DisplayRole).toString() == placeholder_)
        return true;
    return QZORSortFilterProxyModel::lessThan(left, right);
}

QVariant MoreFormatsFilterModel::data(const QModelIndex &index, int role) const
{
    if (showPlaceholder_) {
        if (role == Qt::DecorationRole)
            return QVariant();
        // Judged by the cell's own text, so in the placeholder row only cells that show the name
        // answer true. When the placeholder is not shown, the role passes on to the source model.
        if (role == MoreFormatsRowRole)
            return index.isValid() && QSortFilterProxyModel::data(index, Qt::DisplayRole).toString() == placeholder_;
    }
    return QSortFilterProxyModel::data(index, role);
}

DisabledFormatFilterModel::DisabledFormatFilterModel(QObject *parent) : QZORSortFilterProxyModel(parent) {}

bool DisabledFormatFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (isPlaceholderRow(sourceRow, sourceParent))
        return true;
    // Unavailable formats are recognised by colour, the same palette entry that QZORFormatModel
    // returns for Qt::ForegroundRole, so the two must change together. A row without a foreground
    // gives an invalid colour and stays.
    const QVariant foreground =
        sourceModel()->index(sourceRow, filterKeyColumn(), sourceParent).data(Qt::ForegroundRole);
    const QColor colour = foreground.value<QColor>();
    if (colour.isValid() && colour == QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text))
        return false;
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

QStringList getCurrentExcludes()
{
    const QList<ListFilterRecord> &records = listFilters();
    return records.isEmpty() ? QStringList() : records.last().names;
}

QAbstractItemModel *QZORFormatModel::getFilteredFormatModel(ui::param::model::FormatGalleryMode mode,
                                                            ui::param::model::FilterOptions options,
                                                            const QStringList &names,
                                                            ui::param::model::FormatGalleryFilterMode filterMode,
                                                            const QString &alwaysShown, QObject *parent)
{
    QAbstractItemModel *source = mode == ui::param::model::ReaderGallery   ? readerModel()
                                 : mode == ui::param::model::WriterGallery ? writerModel()
                                                                           : browserModel();
    // Each proxy is made a child of parent, not of the proxy above it, so the lower ones live on
    // when only the returned one is deleted.
    QSortFilterProxyModel *proxy = new VisibleFormatFilterModel(mode, alwaysShown, parent);
    proxy->setSourceModel(source);
    // Browsing has no single direction to test, so the option is ignored there.
    if (options.testFlag(ui::param::model::AutomatedTranslationOnly)
        && (mode == ui::param::model::ReaderGallery || mode == ui::param::model::WriterGallery)) {
        auto *translation = new AutoTranslationFormatFilterModel(
            mode == ui::param::model::ReaderGallery ? QStringLiteral("INPUT") : QStringLiteral("OUTPUT"), parent);
        translation->setSourceModel(proxy);
        proxy = translation;
    }
    // A type match needs exactly one name; with none or several the list filter takes over, and
    // only that branch registers names.
    if (filterMode == ui::param::model::FormatTypeFilter && names.size() == 1) {
        auto *type = new QZORSortFilterProxyModel(parent);
        // Column 7 is the In List column of QZORFormatModel, which shows the plain FORMAT_TYPE
        // value. The name may match any part of it.
        type->setFilterKeyColumn(7);
        type->setFilterRole(Qt::DisplayRole);
        type->setFilterCaseSensitivity(Qt::CaseInsensitive);
        type->setFilterFixedString(names.first());
        type->setSourceModel(proxy);
        proxy = type;
    } else {
        auto *list = new ListFilterProxyModel(names, filterMode, parent);
        list->setSourceModel(proxy);
        list->registerNames();
        list->invalidate();
        proxy = list;
    }
    auto *more = new MoreFormatsFilterModel(options.testFlag(ui::param::model::ShowMoreFormats), parent);
    more->setSourceModel(proxy);
    return more;
}
