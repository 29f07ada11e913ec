/*
 * Builds two kinds of demo window, one with three selection widgets side by side and one with a
 * dataset manager, each registered in a light and a dark form. The registrations at the end hand
 * over lambdas that call the two create functions, which apply the theme before they make any
 * widget. Both fill their widgets with fixed sample data, items first and then the selection and
 * the invalid entries that refer to them by name. The windows come back unshown and without a
 * parent, so the caller owns them.
 */
#include "demowindows.h"

#include "forms/datasets/qswizzler.h"
#include "forms/selection/qzororderedlistwidget.h"
#include "forms/selection/qzorselectiontreewidget.h"
#include "forms/selection/qzorselectionwidget.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// Adding the content to the layout reparents it to the box, whatever parent it had before; this is
// how the flat selection, made without one, gets its owner. The stretch of 1 gives the content the
// spare height and leaves the label at its natural size.
QWidget *titled(const QString &title, QWidget *content, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(title, box));
    layout->addWidget(content, 1);
    return box;
}

QWidget *createSelectionWindow(bool dark)
{
    applyDemoTheme(dark);
    auto *window = new QWidget;
    window->setObjectName(QStringLiteral("selectionWindow"));
    window->setWindowTitle(QObject::tr("Selection"));

    auto *tree = new QZORSelectionTreeWidget(window);
    IQZORSelectionWidget::ItemProperties highway;
    highway.aliases = QStringList{QStringLiteral("motorway")};
    highway.value = QStringLiteral("Highways (all lanes)");
    // The second argument is keyed by the full item name, so the alias and the value above belong
    // to transport.roads.highway alone; the other nine items have no entry.
    tree->setItems({"transport.roads.highway", "transport.roads.minor", "transport.roads.track", "transport.rail.main",
                    "transport.rail.tram", "water.rivers", "water.lakes", "water.coast", "boundaries.countries",
                    "boundaries.regions"},
                   {{"transport.roads.highway", highway}});
    // Names here and in the invalid list repeat entries of the item list letter for letter; change
    // them together.
    tree->setSelection({"transport.roads.highway", "transport.roads.minor", "water.lakes"});
    tree->setInvalidItems({"boundaries.regions"}, QObject::tr("Not in this dataset"));

    auto *flat = new QZORSelectionWidget(QStringLiteral("Layers"), false);
    flat->setItems({"Countries", "Cities", "Rivers", "Lakes", "Roads", "Railways", "Airports"},
                   QMap<QString, IQZORSelectionWidget::ItemProperties>());
    flat->setSelection({"Rivers", "Roads"});
    flat->setInvalidItems({"Airports"}, QObject::tr("Not available"));

    auto *ordered = new QZOROrderedAttributeListWidget(QObject::tr("List Elements"), window);
    ordered->setItems({"name", "population", "area", "capital", "lanes{}"}, {});
    // Given in another order than the items, population before name, to show that the order
    // belongs to the selection.
    ordered->setSelection({"population", "name"});

    // The ordered list is wide: below the other two, so that the window fits a 1366 by 768 screen.
    auto *layout = new QGridLayout(window);
    layout->addWidget(titled(QObject::tr("Selection tree"), tree, window), 0, 0);
    layout->addWidget(titled(QObject::tr("Flat selection"), flat, window), 0, 1);
    // Row 1, column 0, one row high and two columns wide.
    layout->addWidget(titled(QObject::tr("Ordered list"), ordered, window), 1, 0, 1, 2);
    window->resize(1000, 700);
    return window;
}

QWidget *createDatasetManager(bool dark)
{
    applyDemoTheme(dark);
    auto *manager =
        new QSwizzler(QSwizzler::FilesAndFilters,
                      {{{QStringLiteral("*.pvq")}, QStringLiteral("Feature stores")},
                       {{QStringLiteral("*.geojson"), QStringLiteral("*.json")}, QStringLiteral("GeoJSON files")}});
    manager->setObjectName(QStringLiteral("datasetManager"));
    const QString samples = QFileInfo(QStringLiteral(QZOR_SAMPLE_STORE)).absolutePath();
    // One entry of each form: a plain file, a pattern over a folder tree, a pattern inside an
    // archive, and a path with a space in it. The last two are fixed texts that need not exist on
    // the machine.
    manager->setPaths(QStringList{QStringLiteral(QZOR_SAMPLE_STORE), samples + QStringLiteral("/**/*.pvq"),
                                  QStringLiteral("/data/archives/roads.zip[**/*.pvq]"),
                                  QStringLiteral("/data/survey 2024/points.pvq")});
    manager->setIdenticalSchemas(true);
    manager->resize(640, 320);
    return manager;
}

} // namespace

QZOR_DEMO_WINDOW("selection-light", QObject::tr("Selection widgets (light)"),
                 [] { return createSelectionWindow(false); });
QZOR_DEMO_WINDOW("selection-dark", QObject::tr("Selection widgets (dark)"), [] { return createSelectionWindow(true); });
QZOR_DEMO_WINDOW("dataset-manager-light", QObject::tr("Dataset manager (light)"),
                 [] { return createDatasetManager(false); });
QZOR_DEMO_WINDOW("dataset-manager-dark", QObject::tr("Dataset manager (dark)"),
                 [] { return createDatasetManager(true); });
