#include "datasetsview.h"
#include "demowindows.h"

#include "commands/qzorcommanddispatcher.h"
#include "commands/readers/qzorreadallschemacommand.h"
#include "commands/readers/qzorreadfeatureboundcommand.h"

#include <zor/readers/zorformatregistry.h>

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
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
    void beginRead() override
    {
        count = 0;
        QZORReadFeatureBoundCommand::beginRead();
    }
    bool processFeature(const IZORFeature &feature) override
    {
        ++count;
        return QZORReadFeatureBoundCommand::processFeature(feature);
    }
};

enum Column
{
    TypeColumn,
    CountColumn,
    MinXColumn,
    MinYColumn,
    MaxXColumn,
    MaxYColumn,
    CoordSysColumn,
    ColumnCount
};

const QString kNone = QStringLiteral("\u2013");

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
    resize(760, 220);
    refresh();
}

void DatasetsView::refresh()
{
    // Answers still on their way belong to the old read; the view waits for every one it posts.
    if (pending_ > 0)
        return;
    // The screenshot run waits for this to turn true.
    setProperty("ready", false);
    failures_ = 0;
    table_->setRowCount(0);
    readSchema();
}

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
    report(tr("Reading '%1'\u2026").arg(shownName_));
    QSharedPointer<QZORReadAllSchemaCommand> schema(new QZORReadAllSchemaCommand);
    configure(*schema);
    QZORReadAllSchemaCommand *command = schema.data();
    ++pending_;
    connect(command, &QZORCommand::finished, this, [this, command](ZOR_Status status) {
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
    table_->setRowCount(schemas.size());
    for (int row = 0; row < schemas.size(); ++row) {
        const QZORReadAllSchemaCommandSchema &schema = schemas.at(row);
        setCell(row, TypeColumn, schema.name, Qt::AlignLeft);
        setCell(row, CoordSysColumn, schema.coordinateSystem.isEmpty() ? kNone : schema.coordinateSystem, Qt::AlignLeft);
        readBound(row, schema.name);
    }
}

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
        setCell(row, CountColumn, status == ZOR_SUCCESS ? QString::number(command->count) : tr("failed"));
        failures_ += status == ZOR_SUCCESS ? 0 : 1;
        if (--pending_ == 0)
            finish(failures_ == 0 ? tr("%1 feature types in '%2'").arg(table_->rowCount()).arg(shownName_)
                                  : tr("Failed to read %1 of the feature types of '%2'.").arg(failures_).arg(dataset_));
    });
    post(bound);
}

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
    item->setTextAlignment(int(alignment | Qt::AlignVCenter));
    table_->setItem(row, column, item);
}

void DatasetsView::report(const QString &text)
{
    status_->setText(text);
    emit statusMessage(text);
}

void DatasetsView::finish(const QString &text)
{
    table_->resizeColumnsToContents();
    commands_.clear();
    setProperty("ready", true);
    report(text);
}

namespace {

// "GeoJSON Files|*.geojson;*.json": a description and the patterns.
QStringList patternsOf(const ZORFormatDescription &format)
{
    const QString extensions = format.properties.value(QStringLiteral("FILE_EXTENSIONS"));
    return extensions.section(QLatin1Char('|'), 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

bool readsFiles(const ZORFormatDescription &format)
{
    return format.makeReader && format.properties.value(QStringLiteral("FORMAT_TYPE")) == QLatin1String("FILE")
           && !patternsOf(format).isEmpty();
}

} // namespace

QString formatForFile(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const QList<ZORFormatDescription> formats = zor::registeredFormats();
    for (const ZORFormatDescription &format : formats) {
        if (!readsFiles(format))
            continue;
        for (const QString &pattern : patternsOf(format))
            if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                   QRegularExpression::CaseInsensitiveOption).match(name).hasMatch())
                return format.shortName;
    }
    return QString();
}

QString readableFileFilters()
{
    QStringList filters;
    const QList<ZORFormatDescription> formats = zor::registeredFormats();
    for (const ZORFormatDescription &format : formats)
        if (readsFiles(format))
            filters << QStringLiteral("%1 (%2)").arg(format.properties.value(QStringLiteral("FILE_EXTENSIONS")).section(QLatin1Char('|'), 0, 0),
                                                     patternsOf(format).join(QLatin1Char(' ')));
    return filters.join(QStringLiteral(";;"));
}

QZOR_DEMO_WINDOW("datasets", QObject::tr("Datasets"), [] {
    return new DatasetsView(QStringLiteral(QZOR_SAMPLE_STORE), QStringLiteral("PVQ"));
});

#include "datasetswindow.moc"
