// The bundled sample store as the engine sees it: its feature types, how many features each
// holds, their extent and coordinate system. Everything is read by commands on the engine
// worker thread; the window only fills its table as the answers arrive.
#include "demowindows.h"

#include "commands/qzorcommanddispatcher.h"
#include "commands/readers/qzorreadallschemacommand.h"
#include "commands/readers/qzorreadfeatureboundcommand.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

const QString kFormat = QStringLiteral("PVQ");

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

class DatasetsWindow : public QWidget
{
    Q_OBJECT

public:
    explicit DatasetsWindow(const QString &dataset)
        : dataset_(dataset)
        , shownName_(QFileInfo(dataset).fileName())
        , status_(new QLabel(this))
        , table_(new QTableWidget(0, ColumnCount, this))
    {
        setWindowTitle(tr("Datasets"));
        // The screenshot run waits for this to turn true.
        setProperty("ready", false);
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
        readSchema();
    }

private:
    void readSchema()
    {
        if (!QFileInfo::exists(dataset_)) {
            finish(tr("The sample store '%1' does not exist; build the project to write it.").arg(dataset_));
            return;
        }
        status_->setText(tr("Reading '%1'\u2026").arg(shownName_));
        QSharedPointer<QZORReadAllSchemaCommand> schema(new QZORReadAllSchemaCommand);
        configure(*schema);
        QZORReadAllSchemaCommand *command = schema.data();
        connect(command, &QZORCommand::finished, this, [this, command](ZOR_Status status) {
            if (status != ZOR_SUCCESS) {
                finish(tr("Failed to read the schema of '%1'.").arg(dataset_));
                return;
            }
            showSchemas(command->schemas());
        });
        post(schema);
    }

    void showSchemas(const QList<QZORReadAllSchemaCommandSchema> &schemas)
    {
        if (schemas.isEmpty()) {
            finish(tr("'%1' holds no feature types.").arg(dataset_));
            return;
        }
        pending_ = schemas.size();
        table_->setRowCount(schemas.size());
        for (int row = 0; row < schemas.size(); ++row) {
            const QZORReadAllSchemaCommandSchema &schema = schemas.at(row);
            setCell(row, TypeColumn, schema.name, Qt::AlignLeft);
            setCell(row, CoordSysColumn, schema.coordinateSystem.isEmpty() ? kNone : schema.coordinateSystem, Qt::AlignLeft);
            readBound(row, schema.name);
        }
    }

    void readBound(int row, const QString &featureType)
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
        connect(command, &QZORCommand::finished, this, [this, row, command](ZOR_Status status) {
            setCell(row, CountColumn, status == ZOR_SUCCESS ? QString::number(command->count) : tr("failed"));
            failures_ += status == ZOR_SUCCESS ? 0 : 1;
            if (--pending_ == 0)
                finish(failures_ == 0 ? tr("%1 feature types in '%2'").arg(table_->rowCount()).arg(shownName_)
                                      : tr("Failed to read %1 of the feature types of '%2'.").arg(failures_).arg(dataset_));
        });
        post(bound);
    }

    void configure(QZORReaderCommand &command) const
    {
        command.setFormatName(kFormat);
        command.setDatasetName(dataset_);
        command.setOneTimeUse();
    }

    // The window keeps its commands, so their queued answers never outlive them.
    void post(const QSharedPointer<QZORCommand> &command)
    {
        commands_ << command;
        QZORCommandDispatcher::instance()->postCommand(command);
    }

    void setCell(int row, int column, const QString &text, Qt::Alignment alignment = Qt::AlignRight)
    {
        auto *item = new QTableWidgetItem(text);
        item->setTextAlignment(int(alignment | Qt::AlignVCenter));
        table_->setItem(row, column, item);
    }

    void finish(const QString &text)
    {
        status_->setText(text);
        table_->resizeColumnsToContents();
        setProperty("ready", true);
    }

    QString dataset_;
    QString shownName_;
    QLabel *status_;
    QTableWidget *table_;
    QList<QSharedPointer<QZORCommand>> commands_;
    int pending_ = 0;
    int failures_ = 0;
};

} // namespace

QZOR_DEMO_WINDOW("datasets", QObject::tr("Datasets"), [] { return new DatasetsWindow(QStringLiteral(QZOR_SAMPLE_STORE)); });

#include "datasetswindow.moc"
