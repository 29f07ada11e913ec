// Reprojection of the sample's geometries: the first points of the sample store and the extents
// of its other geometries are read from it and reprojected from latitude and longitude into
// the chosen coordinate system by the engine, both through the dispatcher.
#include "demowindows.h"

#include "commands/coordsys/qzorreprojectgeometrycommand.h"
#include "commands/qzorcommanddispatcher.h"
#include "commands/readers/qzorreadfeaturecommand.h"

#include <zor/features/izorfeature.h>

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPolygonF>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Limits only the points; the extents of other geometries are all kept.
constexpr int kPoints = 12;
// Serves as the caption and as the source system of the reprojection. The features are not asked
// for their own system, so the store's coordinates have to be in this one.
const QString kSource = QStringLiteral("LL-WGS84");

// One table row's worth of source data. A point uses only minX and minY; an extent uses all four
// numbers.
struct Shape
{
    QString type;
    int index = 0;
    bool point = true;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
};

// The first points and the extent of every other geometry, gathered on the engine thread.
class ReadShapesCommand : public QZORReadFeatureCommand
{
public:
    // Written on the engine thread, read by the poster once the command has finished.
    QList<Shape> shapes;

protected:
    // Returns true for skipped features too: points beyond the twelfth are passed over, but
    // features of other types may still follow them.
    bool processFeature(const IZORFeature &feature) override
    {
        if (!feature.hasGeometry() || feature.numCoords() == 0)
            return true;
        const QString type = QString::fromUtf8(feature.getFeatureType());
        const bool point = type == QLatin1String("sample_points");
        if (point && points_ >= kPoints)
            return true;
        Shape shape;
        shape.type = type;
        // Two counters, both from 0. All types other than the points share the second one, so two
        // features of one type followed by one of another get 0, 1 and 2.
        shape.index = point ? points_++ : others_++;
        shape.point = point;
        // The order is both x values and then both y values, not corner by corner.
        feature.boundingBox(shape.minX, shape.maxX, shape.minY, shape.maxY);
        shapes << shape;
        return true;
    }

private:
    int points_ = 0;
    int others_ = 0;
};

// The constructor starts the read, a successful read starts the first reprojection, and the button
// or the Return key repeats only the reprojection, on the shapes kept in shapes_.
class ReprojectWindow : public QWidget
{
public:
    explicit ReprojectWindow(const QString &dataset)
        : dataset_(dataset)
        , target_(new QComboBox(this))
        , status_(new QLabel(this))
        , table_(new QTreeWidget(this))
    {
        setObjectName(QStringLiteral("reprojectWindow"));
        setWindowTitle(tr("Reprojection"));
        // Stays false until finish() is first called; later runs do not reset it.
        setProperty("ready", false);
        // Must come before the lineEdit() call below, which gives null for a combo box that is not
        // editable.
        target_->setEditable(true);
        target_->addItems({QStringLiteral("UTM84-31N"), QStringLiteral("UTM84-32N"), QStringLiteral("UTM84-33N")});
        auto *run = new QPushButton(tr("&Reproject"), this);
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(tr("From %1 to:").arg(kSource), this));
        row->addWidget(target_, 1);
        row->addWidget(run);
        table_->setHeaderLabels({tr("Geometry"), tr("%1 (x, y)").arg(kSource), tr("Reprojected (x, y)")});
        table_->setRootIsDecorated(false);
        table_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        table_->header()->setSectionResizeMode(1, QHeaderView::Stretch);
        table_->header()->setSectionResizeMode(2, QHeaderView::Stretch);
        status_->setObjectName(QStringLiteral("reprojectStatus"));
        auto *layout = new QVBoxLayout(this);
        layout->addLayout(row);
        layout->addWidget(table_, 1);
        layout->addWidget(status_);
        connect(run, &QPushButton::clicked, this, &ReprojectWindow::reproject);
        connect(target_->lineEdit(), &QLineEdit::returnPressed, this, &ReprojectWindow::reproject);
        resize(1000, 480);
        // Comes last because a missing store calls finish() at once, which already needs the
        // status label.
        readShapes();
    }

private:
    void readShapes()
    {
        if (!QFileInfo::exists(dataset_)) {
            finish(tr("The sample store '%1' does not exist; build the project to write it.").arg(dataset_));
            return;
        }
        status_->setText(tr("Reading the geometries of '%1'\u2026").arg(QFileInfo(dataset_).fileName()));
        QSharedPointer<ReadShapesCommand> command(new ReadShapesCommand);
        command->setFormatName(QStringLiteral("PVQ"));
        command->setDatasetName(dataset_);
        command->setOneTimeUse();
        // The handler holds a plain pointer: a shared one, stored in the command's own connection,
        // would keep the command alive for good. commands_ keeps it alive instead.
        ReadShapesCommand *raw = command.data();
        // With the window as context, the handler runs in the window's thread and is dropped when
        // the window is destroyed.
        connect(raw, &QZORCommand::finished, this, [this, raw](ZOR_Status status) {
            if (status != ZOR_SUCCESS) {
                finish(tr("Failed to read '%1': %2").arg(dataset_, raw->getLastErrorMessage()));
                return;
            }
            shapes_ = raw->shapes;
            reproject();
        });
        post(command);
    }

    void reproject()
    {
        // A second request during a run is ignored. This also protects the table: clear() below
        // deletes the items that the running command's handlers still point to.
        if (shapes_.isEmpty() || reprojecting_)
            return;
        reprojecting_ = true;
        const QString target = target_->currentText().trimmed();
        QSharedPointer<QZORReprojectGeometryCommand> command(new QZORReprojectGeometryCommand);
        command->setSourceCoordSys(kSource);
        command->setDestCoordSys(target);
        // Maps the id the command gives each geometry to its position in shapes_. The items below
        // are made in the same order, so that position also finds the row.
        QHash<QUuid, int> ids;
        for (int i = 0; i < shapes_.size(); ++i) {
            const Shape &s = shapes_.at(i);
            if (s.point)
                ids.insert(command->addPoint({s.minX, s.minY, 0}), i);
            else
                ids.insert(
                    command->addPolygon(QPolygonF(
                        {{s.minX, s.minY}, {s.maxX, s.minY}, {s.maxX, s.maxY}, {s.minX, s.maxY}, {s.minX, s.minY}})),
                    i);
        }
        table_->clear();
        QList<QTreeWidgetItem *> items;
        for (const Shape &s : qAsConst(shapes_)) {
            const QString source =
                s.point ? QStringLiteral("%1, %2").arg(s.minX).arg(s.minY)
                        : QStringLiteral("(%1, %2) \u2013 (%3, %4)").arg(s.minX).arg(s.minY).arg(s.maxX).arg(s.maxY);
            const QString name = s.point ? tr("point %1 of %2").arg(s.index).arg(s.type)
                                         : tr("extent of feature %1 of %2").arg(s.index).arg(s.type);
            // The placeholder stays in any row that gets no answer, as after a failure. Passing
            // the table as parent adds the item and makes the table its owner.
            items << new QTreeWidgetItem(table_, {name, source, tr("not reprojected")});
        }
        QZORReprojectGeometryCommand *raw = command.data();
        connect(raw, &QZORReprojectGeometryCommand::pointsReprojected, this,
                [items, ids](const QHash<QUuid, ZORCoord3D> &points) {
                    // A hash has no useful order, so each answer finds its row through its id. The
                    // fixed format with one decimal matters for projected values: Qt's default
                    // would show 5427123.4 as 5.42712e+06.
                    for (auto it = points.cbegin(); it != points.cend(); ++it)
                        items.at(ids.value(it.key()))
                            ->setText(2, QStringLiteral("%1, %2").arg(it->x, 0, 'f', 1).arg(it->y, 0, 'f', 1));
                });
        connect(raw, &QZORReprojectGeometryCommand::polygonsReprojected, this,
                [items, ids](const QHash<QUuid, QPolygonF> &polygons) {
                    for (auto it = polygons.cbegin(); it != polygons.cend(); ++it) {
                        // A reprojected rectangle is in general no longer upright, so its bounding
                        // box is shown. top() is the smaller y here, which gives the lower corner
                        // first, as in the source column.
                        const QRectF box = it->boundingRect();
                        items.at(ids.value(it.key()))
                            ->setText(2, QStringLiteral("(%1, %2) \u2013 (%3, %4)")
                                             .arg(box.left(), 0, 'f', 1)
                                             .arg(box.top(), 0, 'f', 1)
                                             .arg(box.right(), 0, 'f', 1)
                                             .arg(box.bottom(), 0, 'f', 1));
                    }
                });
        // The target is captured by value, so the message names the system this run used even if
        // the combo box has changed since.
        connect(raw, &QZORCommand::finished, this, [this, raw, target](ZOR_Status status) {
            // Cleared on success and failure alike, or no further run could start.
            reprojecting_ = false;
            finish(status == ZOR_SUCCESS
                       ? tr("%n geometries reprojected to %1.", nullptr, shapes_.size()).arg(target)
                       : tr("Reprojection to '%1' failed: %2").arg(target, raw->getLastErrorMessage()),
                   status != ZOR_SUCCESS);
        });
        status_->setText(tr("Reprojecting to %1\u2026").arg(target));
        post(command);
    }

    // The command is stored before it is posted, so a reference is held before any answer can
    // arrive. Nothing is taken out of the list again; each run adds one command.
    void post(const QSharedPointer<QZORCommand> &command)
    {
        commands_ << command;
        QZORCommandDispatcher::instance()->postCommand(command);
    }

    // The common end of reading and reprojecting. A failure sets "ready" as well, so whatever
    // waits for the property is not left waiting.
    void finish(const QString &text, bool failed = false)
    {
        showDemoStatus(status_, text, failed);
        setProperty("ready", true);
    }

    QString dataset_;
    QComboBox *target_;
    QLabel *status_;
    QTreeWidget *table_;
    QList<Shape> shapes_;
    // The window keeps its commands, so their queued answers never outlive them.
    QList<QSharedPointer<QZORCommand>> commands_;
    bool reprojecting_ = false;
};

} // namespace

QZOR_DEMO_THEMED_WINDOW(QStringLiteral("reproject"), QObject::tr("Reprojection"),
                        [] { return new ReprojectWindow(QStringLiteral(QZOR_SAMPLE_STORE)); });
