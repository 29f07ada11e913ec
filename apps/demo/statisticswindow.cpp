// The bundled sample store through the query commands: per feature type its attribute types,
// geometry classes, coordinate systems and extent, and the first distinct values of an
// expression the user types. Every answer is read by commands posted to the dispatcher; the
// window only shows them as they arrive.
#include "datasetsview.h"
#include "demowindows.h"

#include "commands/queries/qzorevaluateexpressioncommand.h"
#include "commands/queries/qzorreadextentscommand.h"
#include "commands/queries/qzorreadfeaturestatisticscommand.h"
#include "commands/queries/qzorreadmetadatafeaturecommand.h"
#include "commands/qzorcommanddispatcher.h"
#include "core/qzorobjectsutil.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <qzorcore/qzorsession.h>
#include <zor/features/izorfeature.h>
#include <zor/izorsession.h>
#include <zor/zorstring.h>

namespace {

const QString kFormat = QStringLiteral("PVQ");
// An en dash, shown where there is no value.
const QString kNone = QStringLiteral("\u2013");
// The list shows this many values at most; the read stops soon after.
// One more is asked for than is shown, so that "the first N" is said only when there are more.
constexpr int kMaxValues = 100;

// The header labels in the constructor follow this order. ColumnCount has to stay last, since its
// value, 5, serves as the number of columns.
enum Column { TypeColumn, CountColumn, CoordSysColumn, ExtentColumn, ClassesColumn, ColumnCount };

// The code is an index into the list: 11 gives string, and 12 with the encoding utf-8 gives
// encoded (utf-8). A code outside the list, such as 99, is shown as its number, so an unknown type
// is still visible.
QString attributeTypeName(int code, const QString &encoding)
{
    static const QStringList names{"undefined", "boolean", "int8",   "uint8",  "int16",   "uint16", "int32", "uint32",
                                   "real32",    "real64",  "real80", "string", "encoded", "int64",  "uint64"};
    const QString name = code >= 0 && code < names.size() ? names.at(code) : QString::number(code);
    return encoding.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, encoding);
}

QString coordinate(double value)
{
    // Six significant digits: 13.404954 becomes 13.405, and 1234567 becomes 1.23457e+06. NaN
    // stands for a missing coordinate and gives the dash.
    return std::isnan(value) ? kNone : QString::number(value, 'g', 6);
}

// Four reads fill one window and may answer in any order. The three about feature types meet in
// itemOf(), which gives each type a single row; the one for the values fills the list on the
// right. All of them pass through post(), which counts them and sets the ready property when none
// is left.
class StatisticsWindow : public QWidget
{
    Q_OBJECT

public:
    StatisticsWindow(const QString &dataset, const QString &format, bool dark)
        : dataset_(dataset)
        , format_(format)
        , status_(new QLabel(this))
        , types_(new QTreeWidget(this))
        , expression_(new QLineEdit(QStringLiteral("@Value(kind_name)"), this))
        , values_(new QListWidget(this))
        , valuesStatus_(new QLabel(this))
    {
        applyDemoTheme(dark);
        setWindowTitle(tr("Statistics"));
        // The screenshot run waits for this to turn true.
        setProperty("ready", false);
        types_->setColumnCount(ColumnCount);
        types_->setHeaderLabels(
            {tr("Feature type"), tr("Features"), tr("Coordinate systems"), tr("Extent"), tr("Geometry classes")});
        types_->header()->setStretchLastSection(true);
        values_->setObjectName(QStringLiteral("qlwValues"));
        valuesStatus_->setObjectName(QStringLiteral("valuesStatus"));
        expression_->setObjectName(QStringLiteral("qleExpression"));
        auto *run = new QPushButton(tr("Distinct values"), this);
        run->setObjectName(QStringLiteral("qpbDistinctValues"));
        connect(run, &QPushButton::clicked, this, &StatisticsWindow::readValues);
        // The return key and the button start the same read.
        connect(expression_, &QLineEdit::returnPressed, this, &StatisticsWindow::readValues);

        auto *valuesPane = new QWidget(this);
        auto *valuesLayout = new QVBoxLayout(valuesPane);
        valuesLayout->setContentsMargins(0, 0, 0, 0);
        auto *entry = new QHBoxLayout;
        entry->addWidget(expression_, 1);
        entry->addWidget(run);
        valuesLayout->addLayout(entry);
        valuesLayout->addWidget(values_, 1);
        valuesLayout->addWidget(valuesStatus_);

        auto *splitter = new QSplitter(this);
        splitter->addWidget(types_);
        splitter->addWidget(valuesPane);
        // The types' columns and the expression both fit without scrolling.
        splitter->setSizes({880, 340});
        expression_->setMinimumWidth(200);
        auto *layout = new QVBoxLayout(this);
        status_->setToolTip(dataset_);
        layout->addWidget(status_);
        layout->addWidget(splitter, 1);
        resize(1240, 560);

        // Without a store the four reads are not started, so nothing would ever count down to
        // ready; it is set here at once, or whoever waits for it would wait for good.
        if (!QFileInfo::exists(dataset_)) {
            status_->setText(tr("The sample store '%1' does not exist; build the project to write it.").arg(dataset_));
            setProperty("ready", true);
            return;
        }
        status_->setText(tr("Reading '%1'\u2026").arg(QFileInfo(dataset_).fileName()));
        // The reads come last because their handlers write into the widgets made above. Together
        // they raise pending_ to 4, or to 3 if the expression fails its trial and readValues()
        // returns before posting.
        readStatistics();
        readMetadata();
        readExtents();
        readValues();
    }

private:
    void readStatistics()
    {
        QSharedPointer<QZORReadFeatureStatisticsCommand> command(new QZORReadFeatureStatisticsCommand);
        configure(*command);
        command->setMaxNumFeaturesReadForAttributes(10);
        // Connected before post() hands the command over; a quick answer could otherwise come
        // before anyone listens. The other reads keep the same order.
        connect(command.data(), &QZORReadFeatureStatisticsCommand::statisticsRead, this,
                [this](const QZORReadFeatureStatisticsCommand::Statistics &statistics) { showStatistics(statistics); });
        post(command);
    }

    void readMetadata()
    {
        QSharedPointer<QZORReadMetadataFeatureCommand> command(new QZORReadMetadataFeatureCommand);
        configure(*command);
        connect(command.data(), &QZORReadMetadataFeatureCommand::resultReady, this,
                [this](const QList<qzorobjects::QZORMetadata> &records) {
                    using qzorobjects::QZORObjectsUtil;
                    for (const qzorobjects::QZORMetadata &record : records) {
                        QStringList names;
                        // The mask is split into single classes, and only the primitive ones are
                        // listed. The names are then sorted, so that the text does not depend on
                        // the order of the set.
                        for (ZOR_GeometryTypeMask c : QZORObjectsUtil::toGeometryClassSet(record.geometryClasses)) {
                            if (QZORObjectsUtil::isPrimitiveGeometryClass(c))
                                names << QZORObjectsUtil::toString(c);
                        }
                        names.sort();
                        QTreeWidgetItem *item = itemOf(record.featureType);
                        item->setText(ClassesColumn, names.isEmpty() ? kNone : names.join(", "));
                        // The whole list again as a tooltip, since a long one may be cut off in
                        // the column.
                        item->setToolTip(ClassesColumn, item->text(ClassesColumn));
                    }
                });
        post(command);
    }

    void readExtents()
    {
        QSharedPointer<QZORReadExtentsCommand> command(new QZORReadExtentsCommand);
        configure(*command);
        connect(command.data(), &QZORReadExtentsCommand::extentsRead, this,
                [this](const QHash<QString, QZORExtent> &extents) {
                    // A hash has no fixed order, which does no harm here: itemOf() finds the row
                    // by name and keeps the rows sorted.
                    for (auto it = extents.cbegin(); it != extents.cend(); ++it) {
                        // Corners at 0, 1 and 10.5, 20 read as (0, 1) – (10.5, 20). A corner of
                        // NaN values shows dashes in their place.
                        const QString extent = QStringLiteral("(%1, %2) \u2013 (%3, %4)")
                                                   .arg(coordinate(it->first.x), coordinate(it->first.y),
                                                        coordinate(it->second.x), coordinate(it->second.y));
                        itemOf(it.key())->setText(ExtentColumn, extent);
                    }
                });
        post(command);
    }

    // Starts a new read for the expression in the field. An earlier one is told to stop first, and
    // the list is emptied before the new values come in.
    void readValues()
    {
        if (valuesCommand_)
            valuesCommand_->abort();
        values_->clear();
        // A default palette takes off any colour set on the label before, as for an error message.
        valuesStatus_->setPalette(QPalette());
        // The command passes over features on which the expression fails, so a malformed one
        // would read as no values at all: it is tried on an empty feature first.
        QString problem;
        // Returning here posts nothing, so pending_ stays as it is and ready does not wait for
        // this read.
        if (!expressionEvaluates(expression_->text(), problem)) {
            showValuesError(problem);
            return;
        }
        valuesStatus_->setText(tr("Reading\u2026"));
        QSharedPointer<QZOREvaluateExpressionCommand> command(new QZOREvaluateExpressionCommand);
        configure(*command);
        command->setExpression(expression_->text());
        command->setMaxUniqueValues(kMaxValues + 1);
        command->setMaxValueLength(200);
        // The handlers below hold a plain pointer. A shared one, kept in a connection of the
        // command itself, would keep the command alive for ever; commands_ holds the reference
        // that makes the plain pointer valid.
        QZOREvaluateExpressionCommand *raw = command.data();
        connect(raw, &QZOREvaluateExpressionCommand::resultsReady, this, [this, raw](const QStringList &batch) {
            // Once a newer read has taken over valuesCommand_, batches of the older one that are
            // still on their way are dropped instead of being mixed into the new list.
            if (raw != valuesCommand_.data())
                return;
            for (const QString &value : batch) {
                // Up to 101 values are asked for. The 101st is not listed but sets the property,
                // and the text becomes "The first 100 distinct values"; with exactly 100 the
                // property stays unset and the plain count is shown.
                if (values_->count() < kMaxValues)
                    values_->addItem(value);
                else
                    raw->setProperty("more", true);
            }
        });
        // Connected before post() adds its own handler to the same signal. Handlers run in the
        // order of connection, so the text is final by the time the ready property is set.
        connect(raw, &QZORCommand::finished, this, [this, raw](ZOR_Status status) {
            if (raw != valuesCommand_.data())
                return;
            if (status != ZOR_SUCCESS) {
                // A malformed expression is the command's failure, not an empty answer.
                values_->clear();
                showValuesError(raw->getLastErrorMessage());
                return;
            }
            valuesStatus_->setPalette(QPalette());
            // The property belongs to this one command, so each read starts without it; an unset
            // property reads as false.
            valuesStatus_->setText(raw->property("more").toBool()
                                       ? tr("The first %1 distinct values").arg(kMaxValues)
                                       : tr("%n distinct value(s)", nullptr, values_->count()));
        });
        // Set before posting: the handlers compare against it, and a batch that came earlier would
        // be taken for one of an outdated read.
        valuesCommand_ = command;
        post(command);
    }

    // False, with the engine's reason, for an expression that fails even on a feature without
    // attributes: one that does not parse or names an unknown function.
    static bool expressionEvaluates(const QString &expression, QString &problem)
    {
        IZORSession *session = QZORGetSession();
        IZORFeature *probe = session->createFeature();
        ZORString result;
        const QByteArray text = expression.toUtf8();
        const bool ok = probe->performFunction(text.constData(), result) == ZOR_SUCCESS;
        // The reason is fetched right after the failed call, before the feature is destroyed, so
        // that no further call on the session can replace it.
        if (!ok)
            problem = QString::fromUtf8(session->getLastErrorMsg());
        // Reached on success and on failure alike; a return placed before it would leave the
        // feature behind.
        session->destroyFeature(probe);
        return ok;
    }

    void showValuesError(const QString &reason)
    {
        showDemoStatus(valuesStatus_,
                       reason.isEmpty() ? tr("The expression could not be evaluated.")
                                        : tr("The expression could not be evaluated: %1").arg(reason),
                       true);
    }

    // Fills the row of each type and adds one child row per attribute. The children are always
    // new, so a second call with the same types would list their attributes twice.
    void showStatistics(const QZORReadFeatureStatisticsCommand::Statistics &statistics)
    {
        for (const QString &type : statistics.featureTypeNames) {
            const auto record = statistics.featureTypeStatistics.value(type);
            QTreeWidgetItem *item = itemOf(type);
            item->setText(CountColumn, QString::number(record.featureCount));
            item->setTextAlignment(CountColumn, Qt::AlignRight | Qt::AlignVCenter);
            // Sorted while a system without a name is still an empty text, which puts it first:
            // LL84 and an empty one give "none, LL84".
            QStringList systems = record.coordinateSystems.values();
            systems.sort();
            for (QString &system : systems)
                system = system.isEmpty() ? tr("none") : system;
            item->setText(CoordSysColumn, systems.join(", "));
            QStringList names = record.attributeTypes.keys();
            std::sort(names.begin(), names.end());
            for (const QString &name : names) {
                QStringList kinds;
                // An attribute may occur with several types, each a code with its encoding. An
                // attribute lanes with the codes 3 and 11 and no encoding reads "lanes: string,
                // uint8" after sorting.
                for (const auto &pair : record.attributeTypes.value(name))
                    kinds << attributeTypeName(pair.first, pair.second);
                kinds.sort();
                auto *attribute = new QTreeWidgetItem(item, {tr("%1: %2").arg(name, kinds.join(", "))});
                // The text stands in the first column alone and may run across the others, instead
                // of being cut at the width of the type column.
                attribute->setFirstColumnSpanned(true);
            }
        }
        // Takes the place of the "Reading" text from the constructor, so this line follows the
        // statistics read alone, whatever the other reads are doing.
        status_->setText(tr("%1 features of %2 feature types in '%3'")
                             .arg(statistics.featureIndexToTypeIndex.size())
                             .arg(statistics.featureTypeNames.size())
                             .arg(QFileInfo(dataset_).fileName()));
    }

    // Finds the row of a type or creates it, so whichever answer comes first makes the row. If the
    // extents arrive before the statistics, the row for Road starts with its extent, and the count
    // is added to the same row later.
    QTreeWidgetItem *itemOf(const QString &type)
    {
        // The lookup inserts a null pointer for a new type, and the reference lets the assignment
        // below store the row in the hash. Inserting another type while the reference is in use
        // could invalidate it.
        QTreeWidgetItem *&item = items_[type];
        if (!item) {
            item = new QTreeWidgetItem(types_, {type});
            // Sorting is needed only for a new row. It moves the items without replacing them, so
            // the pointers in the hash stay valid.
            types_->sortItems(TypeColumn, Qt::AscendingOrder);
        }
        return item;
    }

    // The settings shared by all four reads; anything special to one is set by its own method
    // afterwards.
    void configure(QZORReaderCommand &command) const
    {
        command.setFormatName(format_);
        command.setDatasetName(dataset_);
        command.setOneTimeUse();
    }

    // The window keeps its commands, so their queued answers never outlive them.
    void post(const QSharedPointer<QZORCommand> &command)
    {
        commands_ << command;
        // Counted before the command is posted, so that one which finishes at once cannot bring
        // the counter below zero.
        ++pending_;
        connect(command.data(), &QZORCommand::finished, this, [this] {
            // A read that fails also emits finished and is counted down. Expanding and sizing wait
            // for the last one, when the rows of all answers are there. A later read of values
            // takes the counter from 0 to 1 and back, so this runs again and reopens rows the user
            // has closed.
            if (--pending_ == 0) {
                types_->expandAll();
                for (int i = 0; i < ColumnCount; ++i)
                    types_->resizeColumnToContents(i);
                setProperty("ready", true);
            }
        });
        QZORCommandDispatcher::instance()->postCommand(command);
    }

    QString dataset_;
    QString format_;
    QLabel *status_;
    QTreeWidget *types_;
    QLineEdit *expression_;
    QListWidget *values_;
    QLabel *valuesStatus_;
    // The one row per feature type, keyed by name; the tree owns the items.
    QHash<QString, QTreeWidgetItem *> items_;
    // Nothing is taken off this list, so the plain pointers held by the handlers stay valid while
    // the window lives.
    QList<QSharedPointer<QZORCommand>> commands_;
    // The latest read of values only, against which late answers are checked.
    QSharedPointer<QZOREvaluateExpressionCommand> valuesCommand_;
    int pending_ = 0;
};

} // namespace

// For a store chosen by the caller. It keeps the theme in use at the moment, unlike the two
// entries below, which each fix their own. The window has no parent and belongs to the caller.
QWidget *createDemoStatisticsWindow(const QString &dataset, const QString &format)
{
    return new StatisticsWindow(dataset, format, demoThemeIsDark());
}

QZOR_DEMO_WINDOW("statistics-light", QObject::tr("Statistics (light)"),
                 [] { return new StatisticsWindow(QStringLiteral(QZOR_SAMPLE_STORE), kFormat, false); });
QZOR_DEMO_WINDOW("statistics-dark", QObject::tr("Statistics (dark)"),
                 [] { return new StatisticsWindow(QStringLiteral(QZOR_SAMPLE_STORE), kFormat, true); });

#include "statisticswindow.moc"
