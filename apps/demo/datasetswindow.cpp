/*
 * Lists the feature types of a dataset with their counts, extents and coordinate systems, and
 * opens windows on a single type. A refresh posts a schema command; its answer fills the rows and
 * posts one bound command per type, and the last answer ends the read. pending_ counts the
 * commands on their way, and commands_ keeps them alive until finish drops them. Handlers are
 * connected before a command is posted. The format helpers choose a format from a file name and
 * build the file dialog's filters, and a separate table window reads the first features of a type.
 */
#include "datasetsview.h"
#include "demowindows.h"

#include "commands/qzorcommanddispatcher.h"
#include "commands/readers/qzorreadallschemacommand.h"
#include "commands/readers/qzorreadfeatureboundcommand.h"
#include "commands/readers/qzorreadfeaturecommand.h"

#include <zor/features/izorfeature.h>
#include <zor/zorstring.h>

#include <zor/readers/zorformatregistry.h>

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The bound of one feature type, counting every feature it reads (rows without geometry too).
class CountingBoundCommand : public QZORReadFeatureBoundCommand
{
    Q_OBJECT

public:
    // Written on the engine thread, read by the poster once the command has finished.
    int count = 0;

protected:
    // The count starts at zero with each read, so a repeated run does not add to the last one.
    void beginRead() override
    {
        count = 0;
        QZORReadFeatureBoundCommand::beginRead();
    }
    // The feature is counted before the base class sees it, so one that adds nothing to the bound
    // still counts. The result of the base class is passed on unchanged.
    bool processFeature(const IZORFeature &feature) override
    {
        ++count;
        return QZORReadFeatureBoundCommand::processFeature(feature);
    }
};

// The order must match the header labels in the constructor. ColumnCount stands last and so gives
// the number of columns, 7.
enum Column { TypeColumn, CountColumn, MinXColumn, MinYColumn, MaxXColumn, MaxYColumn, CoordSysColumn, ColumnCount };

const QString kNone = QStringLiteral("\u2013");

// NaN stands for a missing coordinate and is shown as a dash. Other values get eight significant
// digits: 1234567.891 becomes 1234567.9, and 2500000000 becomes 2.5e+09.
QString coordinate(double value)
{
    return std::isnan(value) ? kNone : QString::number(value, 'g', 8);
}

} // namespace

DatasetsView::DatasetsView(const QString &dataset, const QString &format, QWidget *parent)
    : QWidget(parent)
    , dataset_(dataset)
    , format_(format)
    , shownName_(QFileInfo(dataset).fileName())
    , status_(new QLabel(this))
    , table_(new QTableWidget(0, ColumnCount, this))
{
    setWindowTitle(tr("Datasets"));
    table_->setHorizontalHeaderLabels({tr("Feature type"), tr("Features"), tr("Min X"), tr("Min Y"), tr("Max X"),
                                       tr("Max Y"), tr("Coordinate system")});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    auto *layout = new QVBoxLayout(this);
    status_->setToolTip(dataset_);
    layout->addWidget(status_);
    layout->addWidget(table_);
    table_->setToolTip(
        tr("Double-click a feature type to see its features; right-click for its statistics and table."));
    // With this policy the table emits customContextMenuRequested and leaves the menu to showMenu.
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table_, &QWidget::customContextMenuRequested, this, &DatasetsView::showMenu);
    connect(table_, &QTableWidget::cellActivated, this, [this](int row) {
        if (QTableWidgetItem *item = table_->item(row, TypeColumn))
            openType(Features, item->text());
    });
    resize(760, 220);
    // The first read starts inside the constructor. Status messages sent during this call come
    // before a caller can connect to the view; the label still shows them.
    refresh();
}

void DatasetsView::refit()
{
    table_->resizeColumnsToContents();
    table_->resizeRowsToContents();
}

// Gives the type names in the order of the rows, read from the table itself, so they are what the
// user sees.
QStringList DatasetsView::featureTypes() const
{
    QStringList types;
    for (int row = 0; row < table_->rowCount(); ++row) {
        if (QTableWidgetItem *item = table_->item(row, TypeColumn))
            types << item->text();
    }
    return types;
}

void DatasetsView::showMenu(const QPoint &position)
{
    // The position is relative to the table's viewport, which is why the menu is later placed
    // through the viewport as well.
    QTableWidgetItem *item = table_->itemAt(position);
    // A cell whose answer has not arrived has no item yet, so a click there opens no menu.
    if (!item || !table_->item(item->row(), TypeColumn))
        return;
    // The name is copied because the menu runs an event loop, in which arriving answers may still
    // change the table.
    const QString type = table_->item(item->row(), TypeColumn)->text();
    QMenu menu(this);
    menu.addAction(tr("Show &Features"), this, [this, type] { openType(Features, type); });
    menu.addAction(tr("Show &Statistics"), this, [this, type] { openType(Statistics, type); });
    menu.addAction(tr("Show &Table"), this, [this, type] { openType(Table, type); });
    menu.exec(table_->viewport()->mapToGlobal(position));
}

void DatasetsView::openType(Show what, const QString &featureType)
{
    QWidget *window = nullptr;
    switch (what) {
    case Features:
        window = createDemoFeatureWindow(dataset_, format_, featureTypes(), featureType);
        break;
    case Statistics:
        // The statistics window takes the whole dataset, so the feature type is not passed on.
        window = createDemoStatisticsWindow(dataset_, format_);
        break;
    case Table:
        window = createDemoFeatureTable(dataset_, format_, featureType);
        break;
    }
    // The new window has no parent to delete it, so it deletes itself when it is closed.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

void DatasetsView::refresh()
{
    // Answers still on their way belong to the old read; the view waits for every one it posts.
    if (pending_ > 0)
        return;
    // The screenshot run waits for this to turn true.
    setProperty("ready", false);
    // With no command pending, the failure count and the rows of the last read can be cleared
    // without a late answer writing into them.
    failures_ = 0;
    table_->setRowCount(0);
    readSchema();
}

// Posts the command that lists the feature types. A missing file or an empty format ends the read
// at once through finish, so "ready" turns true in those cases too.
void DatasetsView::readSchema()
{
    if (!QFileInfo::exists(dataset_)) {
        finish(tr("The dataset '%1' does not exist.").arg(dataset_));
        return;
    }
    if (format_.isEmpty()) {
        finish(tr("No format of the engine reads '%1'.").arg(dataset_));
        return;
    }
    QSharedPointer<QZORReadAllSchemaCommand> schema(new QZORReadAllSchemaCommand);
    configure(*schema);
    QZORReadAllSchemaCommand *command = schema.data();
    // Counted before posting, so busy() is true and a second refresh is turned away from this
    // moment on.
    ++pending_;
    report(tr("Reading '%1'\u2026").arg(shownName_));
    connect(command, &QZORCommand::finished, this, [this, command](ZOR_Status status) {
        // The schema command is counted off before its result is used, so that showSchemas starts
        // from zero. With three types pending_ goes from 1 to 0, up to 3 and back to 0.
        --pending_;
        if (status != ZOR_SUCCESS) {
            finish(tr("Failed to read the schema of '%1': %2").arg(dataset_, command->getLastErrorMessage()));
            return;
        }
        showSchemas(command->schemas());
    });
    post(schema);
}

void DatasetsView::showSchemas(const QList<QZORReadAllSchemaCommandSchema> &schemas)
{
    if (schemas.isEmpty()) {
        finish(tr("'%1' holds no feature types.").arg(dataset_));
        return;
    }
    // The rows must exist before the cells are set, because a table ignores an item for a row it
    // does not have.
    table_->setRowCount(schemas.size());
    for (int row = 0; row < schemas.size(); ++row) {
        const QZORReadAllSchemaCommandSchema &schema = schemas.at(row);
        setCell(row, TypeColumn, schema.name, Qt::AlignLeft);
        setCell(row, CoordSysColumn, schema.coordinateSystem.isEmpty() ? kNone : schema.coordinateSystem,
                Qt::AlignLeft);
        // The answers are queued and arrive after this loop, so pending_ cannot fall to zero while
        // types are still being posted.
        readBound(row, schema.name);
    }
}

// Posts the command that fills the count and the extent of one row. The captured row number stays
// right because refresh does nothing while a command is pending.
void DatasetsView::readBound(int row, const QString &featureType)
{
    QSharedPointer<CountingBoundCommand> bound(new CountingBoundCommand);
    configure(*bound);
    bound->setConstraints({{QStringLiteral("zor_search_type"), QStringLiteral("zor_all_features")}},
                          {{QStringLiteral("zor_feature_type"), {featureType}}}, {});
    // Queued from the engine thread, so it arrives before the command's finished.
    connect(bound.data(), &QZORReadFeatureBoundCommand::resultReady, this,
            [this, row](const ZORCoord3D &minimum, const ZORCoord3D &maximum) {
                setCell(row, MinXColumn, coordinate(minimum.x));
                setCell(row, MinYColumn, coordinate(minimum.y));
                setCell(row, MaxXColumn, coordinate(maximum.x));
                setCell(row, MaxYColumn, coordinate(maximum.y));
            });
    CountingBoundCommand *command = bound.data();
    ++pending_;
    connect(command, &QZORCommand::finished, this, [this, row, command](ZOR_Status status) {
        // The count is written on the engine thread and read here after the command has finished.
        // A failed read shows "failed" instead of a partial number.
        setCell(row, CountColumn, status == ZOR_SUCCESS ? QString::number(command->count) : tr("failed"));
        failures_ += status == ZOR_SUCCESS ? 0 : 1;
        // The last answer ends the read, whichever row it belongs to. If one of three types
        // failed, the message says that 1 could not be read, and the other two rows keep their
        // values.
        if (--pending_ == 0)
            finish(failures_ == 0 ? tr("%1 feature types in '%2'").arg(table_->rowCount()).arg(shownName_)
                                  : tr("Failed to read %1 of the feature types of '%2'.").arg(failures_).arg(dataset_));
    });
    post(bound);
}

// Sets what the schema and the bound commands have in common; it must run before the command is
// posted.
void DatasetsView::configure(QZORReaderCommand &command) const
{
    command.setFormatName(format_);
    command.setDatasetName(dataset_);
    command.setOneTimeUse();
}

// The view keeps its commands, so their queued answers never outlive them.
void DatasetsView::post(const QSharedPointer<QZORCommand> &command)
{
    commands_ << command;
    QZORCommandDispatcher::instance()->postCommand(command);
}

void DatasetsView::setCell(int row, int column, const QString &text, Qt::Alignment alignment)
{
    auto *item = new QTableWidgetItem(text);
    // Setting an alignment replaces the whole value, so the vertical centring is added to the
    // horizontal part here.
    item->setTextAlignment(int(alignment | Qt::AlignVCenter));
    // The table takes ownership of the item and deletes the one that was in the cell before.
    table_->setItem(row, column, item);
}

void DatasetsView::report(const QString &text)
{
    status_->setText(text);
    Q_EMIT statusMessage(text);
}

// Ends a read, whether it succeeded or not. It is called with no command pending, so dropping the
// commands here cuts off no answer.
void DatasetsView::finish(const QString &text)
{
    table_->resizeColumnsToContents();
    commands_.clear();
    // Set before the message goes out, so a listener to statusMessage already finds the view
    // ready.
    setProperty("ready", true);
    report(text);
}

namespace {

// "GeoJSON Files|*.geojson;*.json": a description and the patterns; a format without a
// description gives only the patterns, and its long name stands in.
QStringList patternsOf(const ZORFormatDescription &format)
{
    const QString extensions = format.properties.value(QStringLiteral("FILE_EXTENSIONS"));
    // The part after the first bar holds the patterns: "GeoJSON Files|*.geojson;*.json" gives
    // "*.geojson" and "*.json". Without a bar the whole text is taken as patterns.
    const QString patterns =
        extensions.contains(QLatin1Char('|')) ? extensions.section(QLatin1Char('|'), 1) : extensions;
    // Empty parts are skipped, so a format without extensions gives an empty list, which
    // readsFiles then rejects.
    return patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

QString descriptionOf(const ZORFormatDescription &format)
{
    const QString extensions = format.properties.value(QStringLiteral("FILE_EXTENSIONS"));
    return extensions.contains(QLatin1Char('|')) ? extensions.section(QLatin1Char('|'), 0, 0)
                                                 : format.properties.value(QStringLiteral("FORMAT_LONG_NAME"));
}

// File formats, and databases kept in a file (SQLite).
bool readsFiles(const ZORFormatDescription &format)
{
    const QString type = format.properties.value(QStringLiteral("FORMAT_TYPE"));
    // A format counts if it can make a reader, works on files or databases, and has at least one
    // file pattern.
    return format.makeReader && (type == QLatin1String("FILE") || type == QLatin1String("DATABASE"))
           && !patternsOf(format).isEmpty();
}

} // namespace

// Decides by name alone, so the file need not exist. If the patterns of several formats match, the
// one registered first wins.
QString formatForFile(const QString &path)
{
    // The folder is cut off because the patterns describe bare file names, and a wildcard does not
    // match across a path separator.
    const QString name = QFileInfo(path).fileName();
    const QList<ZORFormatDescription> formats = zor::registeredFormats();
    for (const ZORFormatDescription &format : formats) {
        if (!readsFiles(format))
            continue;
        // The expression covers the whole name and ignores case: "*.json" matches "ROADS.JSON" but
        // not "roads.json.bak".
        for (const QString &pattern : patternsOf(format))
            if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                   QRegularExpression::CaseInsensitiveOption)
                    .match(name)
                    .hasMatch())
                return format.shortName;
    }
    return QString();
}

QString readableFileFilters()
{
    QStringList filters;
    QStringList every;
    const QList<ZORFormatDescription> formats = zor::registeredFormats();
    for (const ZORFormatDescription &format : formats) {
        if (!readsFiles(format))
            continue;
        const QStringList patterns = patternsOf(format);
        // The dialog expects the patterns in parentheses with blanks between them, where the
        // registry separates them by semicolons.
        filters << QStringLiteral("%1 (%2)").arg(descriptionOf(format), patterns.join(QLatin1Char(' ')));
        for (const QString &pattern : patterns) {
            // A pattern shared by several formats appears once in the combined filter.
            if (!every.contains(pattern))
                every << pattern;
        }
    }
    // The combined filter can be built only after the loop, when the patterns are complete, and so
    // it is put in front afterwards.
    filters.prepend(QObject::tr("All supported files (%1)").arg(every.join(QLatin1Char(' '))));
    filters << QObject::tr("All files (*)");
    return filters.join(QStringLiteral(";;"));
}

namespace {

constexpr int kTableRows = 500;

// The attributes of the first features of one type, gathered on the engine thread.
class FeatureRowsCommand : public QZORReadFeatureCommand
{
    Q_OBJECT

public:
    // The type is kept as UTF-8, so the comparison for each feature needs no conversion.
    explicit FeatureRowsCommand(const QString &type) : type_(type.toUtf8()) {}

    // Written on the engine thread, read by the poster once the command has finished.
    QStringList columns;
    // Each row maps attribute names to texts, since features of one type may carry different
    // attributes. The columns list holds the names in the order they were first met.
    QList<QHash<QString, QString>> rows;
    bool more = false;

protected:
    bool processFeature(const IZORFeature &feature) override
    {
        // Features of other types are passed over; returning true lets the read go on.
        if (type_ != feature.getFeatureType())
            return true;
        // The limit is tested before a row is added, so the 501st matching feature sets the flag
        // and ends the read. A type with exactly 500 features leaves the flag false.
        if (rows.size() >= kTableRows) {
            more = true;
            endNow();
            return true;
        }
        ZORStringArray names;
        feature.getAttributeList(names);
        QHash<QString, QString> row;
        for (const QString &name : names.toUtf8List()) {
            // The columns grow with the features: one with a and b, followed by one with b and c,
            // gives a, b, c.
            if (!columns.contains(name))
                columns << name;
            const QByteArray key = name.toUtf8();
            ZORStringArray list;
            ZORString value;
            // A list is tried first and joined in braces, as in {1, 2}. An attribute that yields
            // neither a list nor a value gets no entry in the row.
            if (feature.getListAttribute(key.constData(), list))
                row.insert(name, QStringLiteral("{%1}").arg(list.toUtf8List().join(QStringLiteral(", "))));
            else if (feature.getAttribute(key.constData(), value))
                row.insert(name, value.toUtf8String());
        }
        rows << row;
        return true;
    }

private:
    QByteArray type_;
};

// Posts its command in the constructor and fills the table when the command has finished, so the
// window can be shown while the read is running.
class FeatureTableWindow : public QWidget
{
public:
    FeatureTableWindow(const QString &dataset, const QString &format, const QString &type)
        : status_(new QLabel(this))
        , table_(new QTableWidget(this))
    {
        setWindowTitle(tr("Table of %1").arg(type));
        setProperty("ready", false);
        table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table_->setSortingEnabled(true);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(status_);
        layout->addWidget(table_, 1);
        resize(900, 520);
        status_->setText(tr("Reading the features of '%1'\u2026").arg(type));
        command_.reset(new FeatureRowsCommand(type));
        command_->setFormatName(format);
        command_->setDatasetName(dataset);
        command_->setOneTimeUse();
        FeatureRowsCommand *command = command_.data();
        connect(command, &QZORCommand::finished, this, [this, command, type](ZOR_Status status) {
            // Set before the status is checked, so a failed read also ends the wait for the
            // window.
            setProperty("ready", true);
            if (status != ZOR_SUCCESS) {
                status_->setText(tr("Failed to read '%1': %2").arg(type, command->getLastErrorMessage()));
                return;
            }
            table_->setColumnCount(command->columns.size());
            table_->setHorizontalHeaderLabels(command->columns);
            table_->setRowCount(command->rows.size());
            for (int row = 0; row < command->rows.size(); ++row) {
                const QHash<QString, QString> &values = command->rows.at(row);
                for (int column = 0; column < command->columns.size(); ++column) {
                    // A feature without this attribute has no entry in its row and gets an empty
                    // cell.
                    const auto found = values.constFind(command->columns.at(column));
                    table_->setItem(row, column, new QTableWidgetItem(found == values.cend() ? QString() : *found));
                }
            }
            table_->resizeColumnsToContents();
            status_->setText(command->more ? tr("The first %1 features of '%2'").arg(kTableRows).arg(type)
                                           : tr("%n feature(s) of '%1'", nullptr, command->rows.size()).arg(type));
        });
        QZORCommandDispatcher::instance()->postCommand(command_);
    }

    ~FeatureTableWindow() override
    {
        // A read still running is told to stop, and the destructor then blocks until it has, so
        // closing the window during a read may take a moment.
        if (command_ && !command_->isFinished()) {
            command_->abort();
            command_->waitForFinished();
        }
    }

private:
    QLabel *status_;
    QTableWidget *table_;
    // Kept for the life of the window, because the handler reads the columns and rows through a
    // plain pointer.
    QSharedPointer<FeatureRowsCommand> command_;
};

} // namespace

QWidget *createDemoFeatureTable(const QString &dataset, const QString &format, const QString &type)
{
    return new FeatureTableWindow(dataset, format, type);
}

// The format is named outright here and not looked up from the file name.
QZOR_DEMO_WINDOW("datasets", QObject::tr("Datasets"),
                 [] { return new DatasetsView(QStringLiteral(QZOR_SAMPLE_STORE), QStringLiteral("PVQ")); });

#include "datasetswindow.moc"
