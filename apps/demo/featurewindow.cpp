// One feature of the bundled sample store in the feature information view: pick a feature type
// and an index within it, and the feature is read on the engine thread through the dispatcher.
#include "datasetsview.h"
#include "demowindows.h"

#include "commands/qzorcommanddispatcher.h"
#include "commands/readers/qzorreadfeaturecommand.h"
#include "featureinfo/qzorfeatureinfowidget.h"
#include "featureinfo/qzorfeatureitemmodel.h"

#include <qzorcore/qzorsession.h>
#include <zor/features/izorfeature.h>
#include <zor/geometry/izoraggregate.h>
#include <zor/geometry/izordonut.h>
#include <zor/geometry/izorgeometrytools.h>
#include <zor/geometry/izormesh.h>
#include <zor/geometry/izormultipoint.h>
#include <zor/geometry/izormultitext.h>
#include <zor/geometry/izorpoint.h>
#include <zor/geometry/zorgeometrykinds.h>
#include <zor/izorsession.h>

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Namespace-scope constant read when a window is opened, long after it has been initialised.
const QString kFormat = QStringLiteral("PVQ");

// Copies the index-th feature of one type into the window's feature, then stops reading.
class PickFeatureCommand : public QZORReadFeatureCommand
{
    Q_OBJECT

public:
    // The type is turned into UTF-8 once here, so that each feature can be compared byte by byte
    // without a conversion. The target is borrowed and must stay alive until the command has
    // finished.
    PickFeatureCommand(const QString &type, int index, IZORFeature *target)
        : type_(type.toUtf8())
        , index_(index)
        , target_(target)
    {}

    // Written on the engine thread, read by the poster once the command has finished.
    bool found = false;

protected:
    bool processFeature(const IZORFeature &feature) override
    {
        // Features of other types are passed over without being counted, so the index is a
        // position within the type, not within the store. The comparison is exact, upper and lower
        // case included.
        if (type_ != feature.getFeatureType())
            return true;
        // Counting starts at zero: for index 3 the matching features see 0, 1 and 2 go by, and the
        // fourth is taken. The counter moves on even on a match, so no later feature can match
        // again.
        if (seen_++ == index_) {
            // The feature belongs to the reader, so its contents are copied to one that outlasts
            // the read. A failed copy leaves found false, which the window reports just like a
            // missing feature.
            found = feature.copyInto(*target_) == ZOR_SUCCESS;
            endNow();
        }
        // Returned in every case; the early stop is made by endNow, not by this value.
        return true;
    }

private:
    QByteArray type_;
    int index_;
    int seen_ = 0;
    IZORFeature *target_;
};

// The view under a status line; the window owns the shown feature.
class FeatureWindow : public QWidget
{
    Q_OBJECT

public:
    // Takes over the feature. Derived windows make it in the call to this constructor, before any
    // part of the window exists, which is why their builder functions are static. The view is
    // given session_, so that member has to stay declared before view_.
    FeatureWindow(IZORFeature *feature, bool dark)
        : session_(QZORGetSession())
        , feature_(feature)
        , status_(new QLabel(this))
        , view_(new QZORFeatureInfoWidget(this, session_))
        , layout_(new QVBoxLayout(this))
    {
        // Runs when the label and the view already exist; a change of style polishes existing
        // widgets again, so they end up in the new look too.
        applyDemoTheme(dark);
        setWindowTitle(tr("Feature"));
        layout_->addWidget(status_);
        layout_->addWidget(view_);
        resize(620, 560);
    }

    ~FeatureWindow() override
    {
        // The view may still be showing the feature, so it has to go first. Left to QWidget, it
        // would be deleted as a child only after this body, when the feature is already gone.
        delete view_;
        // The feature was created by the session and is given back to it rather than deleted.
        session_->destroyFeature(feature_);
    }

protected:
    IZORSession *session_;
    IZORFeature *feature_;
    QLabel *status_;
    QZORFeatureInfoWidget *view_;
    QVBoxLayout *layout_;
};

// Uses a single feature object for all its reads. The command fills it on the engine thread while
// the view shows it on this one, so the two must take turns: the view is emptied before a read,
// and no second read starts while one is running.
class StoreFeatureWindow : public FeatureWindow
{
    Q_OBJECT

public:
    StoreFeatureWindow(const QString &dataset, const QString &format, const QStringList &types, const QString &type,
                       int index, bool dark)
        : FeatureWindow(QZORGetSession()->createFeature(), dark)
        , dataset_(dataset)
        , format_(format)
        , types_(new QComboBox(this))
        , index_(new QSpinBox(this))
    {
        setWindowTitle(tr("Features of %1").arg(QFileInfo(dataset).fileName()));
        types_->addItems(types);
        // In a list that cannot be edited, a type that is not among the entries changes nothing,
        // and the first entry stays selected.
        types_->setCurrentText(type);
        // The range comes before the value, because a new QSpinBox stops at 99 and would cut a
        // larger index down.
        index_->setRange(0, 100000);
        index_->setValue(index);
        auto *read = new QPushButton(tr("Read"), this);
        auto *pick = new QHBoxLayout;
        pick->addWidget(new QLabel(tr("Feature type:"), this));
        pick->addWidget(types_);
        pick->addWidget(new QLabel(tr("Index:"), this));
        pick->addWidget(index_);
        pick->addWidget(read);
        pick->addStretch();
        // The base has already added the status line and the view, so the row is inserted above
        // them at position 0.
        layout_->insertLayout(0, pick);
        connect(read, &QPushButton::clicked, this, &StoreFeatureWindow::readFeature);
        // Set before the first read, since a missing store turns it to true within that very call.
        setProperty("ready", false);
        readFeature();
    }

    ~StoreFeatureWindow() override
    {
        // The command writes into the window's feature: it must be done before the feature goes.
        if (command_) {
            // abort only asks the command to stop; the wait makes sure that it has. This
            // destructor runs before the base's, which destroys the feature.
            command_->abort();
            command_->waitForFinished();
        }
    }

private:
    void readFeature()
    {
        // No command is posted for a missing store. The window still counts as ready, as nothing
        // more will happen in it.
        if (!QFileInfo::exists(dataset_)) {
            status_->setText(tr("The sample store '%1' does not exist; build the project to write it.").arg(dataset_));
            setProperty("ready", true);
            return;
        }
        // A click during a read is ignored, because two commands would write into the same
        // feature.
        if (command_ && !command_->isFinished())
            return;
        // Type and index are copied, so the final message names what was asked for even if the
        // user changes the fields in the meantime.
        const QString type = types_->currentText();
        const int index = index_->value();
        status_->setText(tr("Reading feature %1 of '%2'\u2026").arg(index).arg(type));
        // Makes the view let go of the feature before the engine thread starts to write into it.
        view_->display(nullptr);
        auto command = QSharedPointer<PickFeatureCommand>::create(type, index, feature_);
        command->setFormatName(format_);
        command->setDatasetName(dataset_);
        command->setOneTimeUse();
        // Kept so that the next click can tell whether the read is still running and the
        // destructor can wait for it.
        command_ = command;
        // Connected before the command is posted, so that a quick finish cannot be missed. With
        // the window as context the lambda runs on the window's thread, and only there are found
        // and the feature read.
        connect(command.data(), &QZORCommand::finished, this, [this, command, type, index] {
            if (command->found) {
                status_->setText(tr("Feature %1 of '%2'").arg(index).arg(type));
                view_->display(feature_);
            } else {
                // Also reached when the type does not occur in the store or the copy failed.
                status_->setText(tr("'%1' has no feature %2.").arg(type).arg(index));
            }
            setProperty("ready", true);
        });
        QZORCommandDispatcher::instance()->postCommand(command);
    }

    QString dataset_;
    QString format_;
    QComboBox *types_;
    QSpinBox *index_;
    QSharedPointer<PickFeatureCommand> command_;
};

// A multi-point long enough to be paged, made in memory: the sample store has none.
class MultiPointWindow : public FeatureWindow
{
    Q_OBJECT

public:
    explicit MultiPointWindow(bool dark) : FeatureWindow(pagedMultiPoint(), dark)
    {
        status_->setText(tr("A multi-point of 60 points, made in memory"));
        view_->display(feature_);
        // Row 7 of the top level is taken for the geometry, here and in the two windows below. It
        // exists only once the feature is displayed, and a row added above it in the model would
        // move it.
        view_->treeView()->expand(view_->model()->index(7, 0));
    }

private:
    static IZORFeature *pagedMultiPoint()
    {
        IZORSession *session = QZORGetSession();
        IZORGeometryTools *tools = session->getGeometryTools();
        IZORFeature *feature = session->createFeature();
        feature->setFeatureType("survey_marks");
        feature->setCoordSys("LL-WGS84");
        feature->setAttribute("campaign", "spring");
        // The cast is unchecked, so the kind asked for and the type cast to must belong together.
        auto *multi = static_cast<IZORMultiPoint *>(tools->createCollection(ZOR_GEOM_MULTI_POINT));
        // The points run along a straight line from (8, 47) to (8.59, 47.295).
        for (int i = 0; i < 60; ++i)
            multi->appendPart(tools->createPoint(8 + i * 0.01, 47 + i * 0.005));
        feature->setGeometry(multi);
        return feature;
    }
};

// An aggregate with a part of every vector kind, made in memory and shown expanded: the parts'
// own rows (curves, points and texts, areas, collections, surfaces) one level down.
class AggregateWindow : public FeatureWindow
{
    Q_OBJECT

public:
    explicit AggregateWindow(bool dark) : FeatureWindow(everyKind(), dark)
    {
        status_->setText(tr("An aggregate of every vector kind, shifted by (100, 200)"));
        view_->display(feature_);
        const QModelIndex geometry = view_->model()->index(7, 0);
        view_->treeView()->expand(geometry);
        // Opens every third row under the geometry: 0, 3, 6 and so on.
        for (int row = 0; row < view_->model()->rowCount(geometry); row += 3)
            view_->treeView()->expand(view_->model()->index(row, 0, geometry));
    }

private:
    static IZORFeature *everyKind()
    {
        IZORSession *session = QZORGetSession();
        IZORGeometryTools *t = session->getGeometryTools();
        IZORFeature *feature = session->createFeature();
        feature->setFeatureType("every_kind");
        feature->setCoordSys("LL-WGS84");
        auto *aggregate = static_cast<IZORAggregate *>(t->createCollection(ZOR_GEOM_AGGREGATE));
        // Five points that close a rectangle of 4 by 3, the last repeating the first. Curves and
        // polygons use all five; the faces and triangles further down pass a count of 4 and leave
        // the closing point out.
        const double x[] = {0, 4, 4, 0, 0}, y[] = {0, 0, 3, 3, 0}, z[] = {0, 0, 0, 0, 0};
        // Three rows of four numbers, each row ending in its shift: x becomes x + 5, y becomes -z
        // and z becomes y + 2. The point (1, 1, 0) lands on (6, 0, 3).
        const double place[12] = {1, 0, 0, 5, 0, 0, -1, 0, 0, 1, 0, 2};
        IZORPoint *point = t->createPoint(1.5, 2.5, 3);
        point->setMeasure("depth", 12.5);
        aggregate->appendPart(point);
        aggregate->appendPart(t->createLine(5, x, y));
        aggregate->appendPart(t->createArcByCenterPoint(t->createPoint(2, 2), 0, 2, 2, 0, 135));
        aggregate->appendPart(t->createOrientedArc3D(t->createArcByCenterPoint(t->createPoint(0, 0, 0), 0, 1, 1, 0, 90),
                                                     nullptr, nullptr, place));
        aggregate->appendPart(t->createClothoid(nullptr, nullptr, place, 0, 0, 0, 2, 30, 0, 0.05, 25));
        aggregate->appendPart(t->createText(t->createPoint(2, 1), "Harbour Road", 1.5, 15));
        aggregate->appendPart(t->createPolygonFromCurve(t->createLine(5, x, y)));
        aggregate->appendPart(t->createEllipse(t->createPoint(8, 8), 3, 1.5, 30, ZOR_FALSE));
        // The hole is the unit square from (1, 1) to (2, 2), which lies inside the rectangle and
        // leaves an area of 12 - 1 = 11. The line is created anew for each polygon, so no two
        // parts share a curve.
        IZORDonut *donut = t->createDonut(t->createPolygonFromCurve(t->createLine(5, x, y)));
        const double hx[] = {1, 2, 2, 1, 1}, hy[] = {1, 1, 2, 2, 1};
        donut->addInnerBoundary(t->createPolygonFromCurve(t->createLine(5, hx, hy)));
        aggregate->appendPart(donut);
        // A collection inside the aggregate, which gives the tree a part that has parts of its
        // own.
        auto *texts = static_cast<IZORMultiText *>(t->createCollection(ZOR_GEOM_MULTI_TEXT));
        texts->appendPart(t->createText(t->createPoint(0, 0), "North", 1, 0));
        texts->appendPart(t->createText(t->createPoint(0, 5), "South", 1, 180));
        aggregate->appendPart(texts);
        aggregate->appendPart(t->createFace(4, x, y, z, 1));
        aggregate->appendPart(t->createRectangleFace(0, 0, 0, 2, 1, 0));
        // The strip and the fan read the same four corners differently: after 0, 1, 2 the strip
        // goes on with 1, 2, 3 and the fan with 0, 2, 3.
        aggregate->appendPart(t->createTriangleStrip(4, x, y, z));
        aggregate->appendPart(t->createTriangleFan(4, x, y, z));
        // Four rows of four, with the shift in the last column: the first part's point (1.5, 2.5,
        // 3) comes to (101.5, 202.5, 3). It is set once on the aggregate, not on each part.
        const double shift[16] = {1, 0, 0, 100, 0, 1, 0, 200, 0, 0, 1, 0, 0, 0, 0, 1};
        aggregate->setTransformation(shift);
        feature->setGeometry(aggregate);
        return feature;
    }
};

// A mesh with every pool, shown with its colour pool and first part open: the colour swatches
// and the index lists into the pools.
class MeshWindow : public FeatureWindow
{
    Q_OBJECT

public:
    explicit MeshWindow(bool dark) : FeatureWindow(meshFeature(), dark)
    {
        status_->setText(tr("A mesh of a cube's three visible faces, with colours, normals and texture coordinates"));
        view_->display(feature_);
        const QAbstractItemModel *model = view_->model();
        const QModelIndex mesh = model->index(7, 0);
        view_->treeView()->expand(mesh);
        // Finds the rows by how their label begins, so what follows those words does not matter. A
        // label the model words differently just leaves its row closed.
        for (int row = 0; row < model->rowCount(mesh); ++row) {
            const QModelIndex index = model->index(row, 0, mesh);
            const QString label = index.data().toString();
            if (label.startsWith(tr("Vertex Color Pool")) || label.startsWith(tr("Parts"))) {
                view_->treeView()->expand(index);
                if (label.startsWith(tr("Parts")))
                    view_->treeView()->expand(model->index(0, 0, index));
            }
        }
    }

private:
    static IZORFeature *meshFeature()
    {
        IZORSession *session = QZORGetSession();
        IZORGeometryTools *t = session->getGeometryTools();
        IZORFeature *feature = session->createFeature();
        feature->setFeatureType("buildings");
        // Seven of the cube's eight corners; (0, 1, 1) is left out because none of the three faces
        // touches it.
        const double x[] = {0, 1, 1, 0, 0, 1, 1}, y[] = {0, 0, 1, 1, 0, 0, 1}, z[] = {0, 0, 0, 0, 1, 1, 1};
        // The sizes cut the corner list into faces and must add up to its length, here 12. The
        // second face is 0, 1, 5, 4, the side where y is 0.
        const ZOR_Int32 sizes[] = {4, 4, 4}, corners[] = {0, 1, 2, 3, 0, 1, 5, 4, 1, 2, 6, 5};
        IZORMesh *mesh = t->createMesh(7, x, y, z, 3, sizes, corners);
        // Three values per vertex, so seven colours take 21 numbers.
        const double rgb[] = {0.8, 0.2, 0.2, 0.2, 0.7, 0.3, 0.2, 0.3, 0.9, 0.9, 0.8,
                              0.1, 0.5, 0.5, 0.5, 0.1, 0.1, 0.1, 1,   1,   1};
        mesh->setColors(7, rgb);
        const double nx[] = {0, 0, 1, 0, 0, 0, 0}, ny[] = {0, -1, 0, 0, 0, 0, 0}, nz[] = {-1, 0, 0, 1, 1, 1, 1};
        mesh->setNormals(7, nx, ny, nz);
        mesh->setTextureCoordinates(7, x, z, nullptr, nullptr);
        mesh->setPartSidedness(0, ZOR_TRUE, ZOR_FALSE);
        // The face corners serve as indices into the normals, and below into the texture
        // coordinates. The highest index is 6, so each of those pools needs at least seven
        // entries.
        mesh->setNormalIndices(corners);
        mesh->setTextureCoordinateIndices(ZOR_TRUE, corners);
        // Moves the unit cube to its place: the corner (1, 1, 1) comes to (2600001, 1200001, 401).
        const double place[16] = {1, 0, 0, 2600000, 0, 1, 0, 1200000, 0, 0, 1, 400, 0, 0, 0, 1};
        mesh->setTransformation(place);
        feature->setGeometry(mesh);
        return feature;
    }
};

} // namespace

// Stands outside the unnamed namespace so that other sources can link to it. It starts at index 0
// and passes the current theme on, so opening the window does not switch the application's look.
QWidget *createDemoFeatureWindow(const QString &dataset, const QString &format, const QStringList &types,
                                 const QString &type)
{
    return new StoreFeatureWindow(dataset, format, types, type, 0, demoThemeIsDark());
}

namespace {

// These must be spelled exactly as in the store, because the command compares them byte by byte.
const QStringList kSampleTypes{QStringLiteral("sample_points"), QStringLiteral("sample_geometries"),
                               QStringLiteral("sample_solids"), QStringLiteral("sample_table")};

} // namespace

// Opens on index 3, the fourth of the sample points. The lambda runs when the window is asked for,
// so the store is not looked for at registration.
QZOR_DEMO_WINDOW("feature-light", QObject::tr("Feature (light)"), [] {
    return new StoreFeatureWindow(QStringLiteral(QZOR_SAMPLE_STORE), kFormat, kSampleTypes,
                                  QStringLiteral("sample_points"), 3, false);
});
QZOR_DEMO_WINDOW("feature-dark", QObject::tr("Feature (dark)"), [] {
    return new StoreFeatureWindow(QStringLiteral(QZOR_SAMPLE_STORE), kFormat, kSampleTypes,
                                  QStringLiteral("sample_points"), 3, true);
});
// The macro builds its variable's name from the line number, so each registration needs a line of
// its own. The endings "-light" and "-dark" join two of them into one menu entry.
QZOR_DEMO_WINDOW("feature-multipoint-light", QObject::tr("Feature, paged multi-point (light)"),
                 [] { return new MultiPointWindow(false); });
QZOR_DEMO_WINDOW("feature-multipoint-dark", QObject::tr("Feature, paged multi-point (dark)"),
                 [] { return new MultiPointWindow(true); });

QZOR_DEMO_WINDOW("feature-aggregate-light", QObject::tr("Feature, aggregate of every kind (light)"),
                 [] { return new AggregateWindow(false); });
QZOR_DEMO_WINDOW("feature-aggregate-dark", QObject::tr("Feature, aggregate of every kind (dark)"),
                 [] { return new AggregateWindow(true); });

QZOR_DEMO_WINDOW("feature-mesh-light", QObject::tr("Feature, mesh with its pools (light)"),
                 [] { return new MeshWindow(false); });
QZOR_DEMO_WINDOW("feature-mesh-dark", QObject::tr("Feature, mesh with its pools (dark)"),
                 [] { return new MeshWindow(true); });

#include "featurewindow.moc"
