/*
 * Builds and serves the table of formats that the galleries show, one row per format plus a
 * closing placeholder row. Up to three shared instances, one per gallery mode, are made on first
 * request as children of the catalogue. While the catalogue is empty, a request also posts a load
 * command, whose result passes through applyFormatInfo() into the catalogue and then into
 * setFormatInfo() of each shared model. setFormatInfo() rebuilds the per-row data as one unit, and
 * data() answers from it by row number.
 */
#include "models/qzorformatmodel.h"

#include "commands/engine/qzorgetformatinfocommand.h"
#include "commands/qzorcommanddispatcher.h"
#include "core/qzorbuildconstants.h"
#include "core/qzoriconcache.h"
#include "core/qzorplaintooltip_p.h"
#include "models/qzoritemdatarole.h"

#include <qzorcore/qzorlocalizer.h>
#include <qzorcore/qzorsession.h>
#include <qzorhelp/qzorhelpassistant.h>
#include <zor/izorsession.h>
#include <zor/zorstring.h>

#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QPalette>
#include <QRegularExpression>

using ui::param::model::FormatGalleryMode;
using ui::param::model::FormatUtil;

namespace {

// The shared models, null until first requested. The destructor of a model clears its slot, so a
// pointer found here refers to a living model.
QZORFormatModel *gReaderModel = nullptr;
QZORFormatModel *gWriterModel = nullptr;
QZORFormatModel *gBrowserModel = nullptr;

// The order is relied on in several places: header texts, header tool tips and the What's This
// texts are indexed by these numbers, and the proxies and isFormatInModel() use 0, 1 and 7 as
// plain numbers. Moving a column means changing them all.
enum Column {
    DescriptionColumn,
    ShortNameColumn,
    ReadColumn,
    WriteColumn,
    ExtensionsColumn,
    CoordSysColumn,
    TypeColumn,
    InListColumn
};

// These columns show a check box and no text; data() withholds display text for them.
bool isCheckColumn(int column)
{
    return column == ReadColumn || column == WriteColumn || column == CoordSysColumn;
}

// The file patterns of "FILE_EXTENSIONS": its second, fourth, ... "|"-pieces, split at ";".
QStringList filePatterns(const QString &extensions)
{
    // For "Sample|*.abc;*.abd|All|*.*" the pieces at 1 and 3 are taken, giving "*.abc", "*.abd"
    // and "*.*".
    QStringList patterns;
    const QStringList pieces = extensions.split(QLatin1Char('|'));
    for (int i = 1; i < pieces.size(); i += 2)
        patterns += pieces.at(i).split(QLatin1Char(';'));
    return patterns;
}

// Drops the star and any repeats. "*.*" turns into ".*", which is left out because it names no
// particular extension, so "*.abc", "*.abd" and "*.*" are shown as ".abc,.abd".
QString extensionsText(const QString &extensions)
{
    QStringList shown;
    for (QString pattern : filePatterns(extensions)) {
        if (pattern.startsWith(QLatin1String("*.")))
            pattern.replace(0, 2, QStringLiteral("."));
        if (pattern != QLatin1String(".*") && !shown.contains(pattern))
            shown.append(pattern);
    }
    return shown.join(QLatin1Char(','));
}

// Gives the text behind FormatSearchTextRole. Long name "Sample", short name "SMP" and the
// patterns "*.smp" and "*" yield "Sample|;;|SMP|;;|smp": the star and dot are cut off, and a lone
// "*" is skipped.
QString searchText(const QHash<QString, QString> &p)
{
    static const QRegularExpression leadingStarDot(QStringLiteral("^\\*\\."));
    QStringList terms{p.value(QStringLiteral("FORMAT_LONG_NAME")), p.value(QStringLiteral("FORMAT_NAME"))};
    for (QString pattern : filePatterns(p.value(QStringLiteral("FILE_EXTENSIONS")))) {
        if (pattern == QLatin1String("*"))
            continue;
        terms.append(pattern.remove(leadingStarDot));
    }
    return terms.join(QStringLiteral("|;;|"));
}

// A missing property arrives as empty text and so counts as no.
bool isYes(const QString &text)
{
    return text.toUpper() == QLatin1String("YES");
}

// Stores the disabled rendering as the normal one. The rows themselves stay enabled, so a view
// would otherwise paint the icon of an unavailable format in full colour.
QIcon disabledLook(const QIcon &icon)
{
    QIcon look;
    for (const QSize &size : icon.availableSizes(QIcon::Normal, QIcon::Off))
        look.addPixmap(icon.pixmap(size, QIcon::Disabled, QIcon::Off), QIcon::Normal);
    return look;
}

} // namespace

QZORFormatModel::QZORFormatModel(const QStringHashHashMap &info, FormatGalleryMode mode, QObject *parent)
    : QAbstractTableModel(parent)
    , mode_(mode)
{
    init();
    setFormatInfo(info);
}

// Without clearing the slot, the next readerModel(), writerModel() or browserModel() call would
// return a dangling pointer, and applyFormatInfo() would write through it.
QZORFormatModel::~QZORFormatModel()
{
    for (QZORFormatModel **slot : {&gReaderModel, &gWriterModel, &gBrowserModel})
        if (*slot == this)
            *slot = nullptr;
}

void QZORFormatModel::init()
{
    headerTexts_ = QStringList{tr("Description"), tr("Short Name"),  tr("Read"), tr("Write"),
                               tr("Extensions"),  tr("Coord. Sys."), tr("Type"), tr("In List")};
    // Seven tips for eight columns: In List has none, and headerData() checks the size of this
    // list before reading it.
    headerToolTips_ = QStringList{tr("Expanded ZOR format name"),
                                  tr("Common format abbreviation"),
                                  tr("Indicates whether ZOR reads the format"),
                                  tr("Indicates whether ZOR writes the format"),
                                  tr("File extension associated with the format"),
                                  tr("Indicates whether a custom coordinate system is associated with the format"),
                                  tr("File-based or folder-based format")};
    // Keyed by the DATASET_TYPE property; a value not listed here leaves the Type cell empty.
    typeTexts_ = {
        {QStringLiteral("FILE"), tr("File")},
        {QStringLiteral("FILEDIR"), tr("File/Folder")},
        {QStringLiteral("DIRONLY"), tr("Folder")},
        {QStringLiteral("NONE"), tr("None")},
        {QStringLiteral("DATABASE"), tr("Database")},
        {QStringLiteral("URL"), tr("URL")},
        {QStringLiteral("FILE_OR_URL"), tr("File/URL")},
        {QStringLiteral("DORVLAYER"), tr("Dorv Layer")},
        {QStringLiteral("ODBC"), tr("Database")},
        {QStringLiteral("GEODATABASE"), tr("Geodatabase")},
        {QStringLiteral("FILEURLDIR"), tr("File/Folder/URL")},
    };
}

QZORFormatModel *QZORFormatModel::readerModel()
{
    return lazyCreateModel(gReaderModel, ui::param::model::ReaderGallery);
}

QZORFormatModel *QZORFormatModel::writerModel()
{
    return lazyCreateModel(gWriterModel, ui::param::model::WriterGallery);
}

QZORFormatModel *QZORFormatModel::browserModel()
{
    return lazyCreateModel(gBrowserModel, ui::param::model::BrowseGallery);
}

// The slot is filled even if the formats have yet to arrive. The caller gets a usable model at
// once, and applyFormatInfo() later finds it through the slot and fills it.
QZORFormatModel *QZORFormatModel::lazyCreateModel(QZORFormatModel *&slot, FormatGalleryMode mode)
{
    if (slot)
        return slot;
    FormatUtil *catalogue = FormatUtil::instance();
    if (!catalogue->hasFormats())
        loadFormats();
    QStringList readers, writers;
    QStringHashHashMap info;
    catalogue->getFormatInfo(readers, writers, info);
    slot = new QZORFormatModel(info, mode, catalogue);
    return slot;
}

void QZORFormatModel::loadFormats()
{
    // The catalogue arrives through the event loop: a host's GUI thread never waits behind the
    // commands queued on the engine thread.
    QSharedPointer<QZORGetFormatInfoCommand> command(new QZORGetFormatInfoCommand);
    // Connected before posting, so the result cannot be missed. The catalogue is the context
    // object, so the call is dropped if the catalogue no longer exists by then.
    QObject::connect(command.data(), &QZORGetFormatInfoCommand::resultReady, FormatUtil::instance(),
                     &QZORFormatModel::applyFormatInfo);
    QZORCommandDispatcher::instance()->postCommand(command, QUuid());
}

void QZORFormatModel::applyFormatInfo(QStringList readers, QStringList writers, QStringHashHashMap info)
{
    FormatUtil::addCustomFormats(readers, writers, info);
    // The catalogue has to be current before the models reset, because the proxies above them look
    // up format properties as soon as views ask for rows again.
    FormatUtil::instance()->setFormatInfo(readers, writers, info);
    for (QZORFormatModel *model : {gWriterModel, gReaderModel, gBrowserModel})
        if (model)
            model->setFormatInfo(info);
}

// Reloads only if the session's format list differs from the catalogue's reader list, since each
// reload resets the models and with them the selections in their views.
void QZORFormatModel::updateFormats()
{
    QStringList readers, writers;
    QStringHashHashMap info;
    FormatUtil *catalogue = FormatUtil::instance();
    if (!catalogue->getFormatInfo(readers, writers, info)) {
        loadFormats();
        return;
    }
    // The reader list is captured by value because the posted function may run after
    // updateFormats() has returned. Whole lists are compared, so a different order also counts as
    // a change.
    QZORCommandDispatcher::instance()->postFunction(
        [readers] {
            ZORStringArray names;
            IZORSession *session = QZORGetSession();
            // A missing session or a failed query answers false, which the second function takes
            // as changed, so in doubt the formats are loaded again.
            if (!session || session->getProperties(ZOR_SESSION_PROP_ALL_FORMATS, names) != ZOR_SUCCESS)
                return QVariant(false);
            return QVariant(names.toUtf8List() == readers);
        },
        false, catalogue,
        [](const QVariant &unchanged) {
            if (!unchanged.toBool())
                loadFormats();
        });
}

// Rebuilds all that is derived from the properties. The row number is the common key of rows_,
// searchTexts_, unsupportedRows_ and dependencyMessages_, so they must be cleared and filled
// together, inside the reset.
void QZORFormatModel::setFormatInfo(const QStringHashHashMap &info)
{
    beginResetModel();
    if (info != info_)
        info_ = info;
    rows_.clear();
    searchTexts_.clear();
    unsupportedRows_.clear();
    dependencyMessages_.clear();
    placeholder_ = FormatUtil::instance()->placeholderName();
    const bool writers = mode_ == ui::param::model::WriterGallery;
    // Browsing uses the reader's message key. Its dependency test below looks at both directions,
    // but the message kept for a failing format is the reader's.
    const QString metKey = writers ? QStringLiteral("WRITER_DEPENDENCY_MET") : QStringLiteral("READER_DEPENDENCY_MET");
    const QString messageKey =
        writers ? QStringLiteral("WRITER_DEPENDENCY_MESSAGE") : QStringLiteral("READER_DEPENDENCY_MESSAGE");
    const QString direction = writers ? QStringLiteral("OUTPUT") : QStringLiteral("INPUT");
    for (auto it = info_.cbegin(); it != info_.cend(); ++it) {
        // Left out here because a fresh entry is made after the loop, replacing whatever the
        // catalogue holds under this name.
        if (it.key() == placeholder_)
            continue;
        const Properties &p = it.value();
        const QString inputOutput = p.value(QStringLiteral("INPUT_OUTPUT"));
        // In the writer gallery "OUTPUT", "BOTH" and "NONE" stay, while "INPUT" or a missing value
        // is skipped. "NONE" is kept so that the row can be shown as unsupported.
        if (mode_ != ui::param::model::BrowseGallery && inputOutput != QLatin1String("BOTH")
            && inputOutput != QLatin1String("NONE") && inputOutput != direction)
            continue;
        // Read before the append, so it is the index the new row is about to get.
        const int row = rows_.size();
        rows_.append(it.key());
        searchTexts_.append(searchText(p));
        // For browsing, one satisfied direction is enough; the other galleries ask only about
        // their own.
        const bool met = mode_ == ui::param::model::BrowseGallery
                             ? isYes(p.value(QStringLiteral("READER_DEPENDENCY_MET")))
                                   || isYes(p.value(QStringLiteral("WRITER_DEPENDENCY_MET")))
                             : isYes(p.value(metKey));
        // Entered even when the message is empty, because isUnavailable() goes by the presence of
        // the key alone.
        if (!met)
            dependencyMessages_.insert(row, p.value(messageKey));
        if (inputOutput == QLatin1String("NONE"))
            unsupportedRows_.insert(row);
    }
    // Added after the loop, since inserting while iterating could invalidate the iterator. It gets
    // no dependency entry, so the placeholder never counts as unavailable.
    Properties &placeholder = info_[placeholder_];
    placeholder = {{QStringLiteral("INPUT_OUTPUT"), QStringLiteral("BOTH")},
                   {QStringLiteral("FORMAT_LONG_NAME"), placeholder_},
                   {QStringLiteral("FORMAT_NAME"), placeholder_}};
    rows_.append(placeholder_);
    searchTexts_.append(QStringLiteral("*"));
    // Must be set before endResetModel(), because views ask for the row count as soon as the reset
    // is announced.
    rowCount_ = rows_.size();
    endResetModel();
}

int QZORFormatModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rowCount_;
}

int QZORFormatModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columnCount_;
}

QVariant QZORFormatModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount_)
        return QVariant();
    if (role == Qt::DisplayRole)
        return headerTexts_.at(section);
    if (role == Qt::ToolTipRole && section < headerToolTips_.size())
        return headerToolTips_.at(section);
    return QVariant();
}

Qt::ItemFlags QZORFormatModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Availability plays no part here: an unavailable format keeps the same flags and differs only
    // in the font, colour and icon that data() returns.
    Qt::ItemFlags f = baseFlags_;
    if (index.column() != InListColumn)
        f |= Qt::ItemIsEnabled;
    return f;
}

bool QZORFormatModel::isUnavailable(int row) const
{
    return unsupportedRows_.contains(row) || dependencyMessages_.contains(row);
}

// Meant for the text columns. A check column falls through to an empty string, so data() tests
// isCheckColumn() before calling.
QString QZORFormatModel::displayText(int row, int column) const
{
    const Properties &p = info_[rows_.at(row)];
    switch (column) {
    case DescriptionColumn: {
        const QString longName = p.value(QStringLiteral("FORMAT_LONG_NAME"));
        return longName.isEmpty() ? p.value(QStringLiteral("FORMAT_NAME")) : longName;
    }
    case ShortNameColumn:
        return p.value(QStringLiteral("FORMAT_NAME"));
    case ExtensionsColumn:
        return extensionsText(p.value(QStringLiteral("FILE_EXTENSIONS")));
    case TypeColumn:
        return typeTexts_.value(p.value(QStringLiteral("DATASET_TYPE")));
    // Given as stored, without translation, because the type proxy in getFilteredFormatModel()
    // matches against this text.
    case InListColumn:
        return p.value(QStringLiteral("FORMAT_TYPE"));
    default:
        return QString();
    }
}

// Read and Write need both the ability and the visibility for their direction: INPUT_OUTPUT "BOTH"
// with VISIBLE "INPUT" checks Read but not Write. A column that is neither is taken as the
// coordinate system one, so callers must pass a check column.
int QZORFormatModel::checkState(int row, int column) const
{
    const Properties &p = info_[rows_.at(row)];
    const QString inputOutput = p.value(QStringLiteral("INPUT_OUTPUT"));
    const QString visible = p.value(QStringLiteral("VISIBLE"));
    bool checked = false;
    if (column == ReadColumn)
        checked = (inputOutput == QLatin1String("INPUT") || inputOutput == QLatin1String("BOTH"))
                  && (visible == QLatin1String("YES") || visible == QLatin1String("INPUT"));
    else if (column == WriteColumn)
        checked = (inputOutput == QLatin1String("OUTPUT") || inputOutput == QLatin1String("BOTH"))
                  && (visible == QLatin1String("YES") || visible == QLatin1String("OUTPUT"));
    else
        checked = isYes(p.value(QStringLiteral("COORD_SYSTEM_AWARE")));
    return checked ? int(Qt::Checked) : int(Qt::Unchecked);
}

// Only two groups of formats have an icon; the others get a null one, which is returned as it is,
// even for an unavailable row.
QIcon QZORFormatModel::icon(int row) const
{
    const QString name = info_[rows_.at(row)].value(QStringLiteral("FORMAT_NAME"));
    QIcon icon;
    if (FormatUtil::isQRXFormat(name))
        icon = QZORThemedIcon(QStringLiteral(":/images/qrx.png"));
    else if (FormatUtil::isZORStoreFormat(name))
        icon = QZORThemedIcon(QStringLiteral(":/images/qrx_remote.png"));
    return isUnavailable(row) && !icon.isNull() ? disabledLook(icon) : icon;
}

// An unsupported format can also lack a dependency, in which case both reasons are listed.
// Messages are stored as received and localized only here.
QString QZORFormatModel::toolTip(int row) const
{
    QStringList texts;
    if (unsupportedRows_.contains(row))
        texts.append(tr("Format is not supported on this platform (%0).").arg(QStringLiteral(QZOR_PLATFORM_WORD)));
    const auto message = dependencyMessages_.constFind(row);
    if (message != dependencyMessages_.cend())
        texts.append(QZORLocalizer::localize(*message));
    return qzorPlainToolTip(texts);
}

QVariant QZORFormatModel::data(const QModelIndex &index, int role) const
{
    // checkIndex() also rejects rows and columns out of range, indexes of another model and
    // indexes with a parent, so the list accesses below stay within bounds.
    if (!(index.isValid() && checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)))
        return QVariant();
    const int row = index.row();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return isCheckColumn(column) ? QVariant() : QVariant(displayText(row, column));
    case FormatPlainTextRole:
        return isCheckColumn(column) || column == TypeColumn ? QVariant() : QVariant(displayText(row, column));
    // Check columns have no display text to sort by, so this role gives their check state as a
    // number.
    case FormatSortValueRole:
        return isCheckColumn(column) ? QVariant(checkState(row, column)) : QVariant(displayText(row, column));
    case Qt::CheckStateRole:
        return isCheckColumn(column) ? QVariant(checkState(row, column)) : QVariant();
    case Qt::DecorationRole:
        return column == DescriptionColumn ? QVariant(icon(row)) : QVariant();
    case Qt::ToolTipRole:
        return toolTip(row);
    case Qt::WhatsThisRole: {
        static const char *const texts[] = {
            QT_TR_NOOP("The description for this format."),
            QT_TR_NOOP("The short name of this format."),
            QT_TR_NOOP("Whether reading to this format is supported or not."),
            QT_TR_NOOP("Whether writing to this format is supported or not."),
            QT_TR_NOOP("The file extensions this format supports."),
            QT_TR_NOOP("Whether or not this format is coordinate system aware."),
            QT_TR_NOOP("The file types that this format supports."),
        };
        // The array ends before In List, and this comparison keeps the index inside it. The texts
        // are only marked for translation above and are translated here.
        return column < InListColumn ? QVariant(tr(texts[column])) : QVariant();
    }
    case Qt::FontRole: {
        // Decided per cell: the placeholder's Description and Short Name are bold, its empty cells
        // are not. Bold takes precedence over the italic of unavailable formats.
        const bool isPlaceholderText = !isCheckColumn(column) && displayText(row, column) == placeholder_;
        if (!isPlaceholderText && !isUnavailable(row))
            return QVariant();
        QFont font;
        if (isPlaceholderText)
            font.setBold(true);
        else
            font.setItalic(true);
        return font;
    }
    case Qt::ForegroundRole:
        // DisabledFormatFilterModel finds unavailable rows by comparing with this palette colour;
        // with another colour here it would let them through.
        return isUnavailable(row) ? QVariant(QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text))
                                  : QVariant();
    case FormatLongNameRole:
        return info_[rows_.at(row)].value(QStringLiteral("FORMAT_LONG_NAME"));
    case FormatSearchTextRole:
        return searchTexts_.at(row);
    default:
        return QVariant();
    }
}

// An empty name is answered first, so no help context is built for it.
bool formatHasHelp(const QString &formatName, FormatUtil::HelpContentType type)
{
    return !formatName.isEmpty() && QZORHelpAssistant::hasKeyword(FormatUtil::helpContext(formatName, type));
}

// Does not check that a help page exists; formatHasHelp() answers that for the same name and type.
void showFormatHelp(const QString &formatName, FormatUtil::HelpContentType type)
{
    QZORHelpAssistant::instance().showHelp(FormatUtil::helpContext(formatName, type), true);
}

bool isFormatInModel(QAbstractItemModel *model, const QString &formatName)
{
    if (!model)
        return false;
    // Searches column 1, where QZORFormatModel and the proxies over it show the short name.
    // Qt::MatchWrap alone sets no match type, so the whole text must be equal, including case, and
    // the search stops at the first hit.
    return !model->match(model->index(0, 1), Qt::DisplayRole, formatName, 1, Qt::MatchWrap).isEmpty();
}
