// The widget kit's smaller pieces where a person can try them: the file and folder choosers with
// a list of what was chosen (the wheel moves through it), the view-mode actions and a proxy
// action that follows the active view, the splash screen, a tree whose expanded state survives
// a rebuilt model, and a scroll area in a dialog that a size grip widens but never heightens.
#include "demowindows.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/qzoriconcache.h"
#include "widgets/actions/qzoractionabstractfactory.h"
#include "widgets/actions/qzormodeactiongroups.h"
#include "widgets/actions/qzorproxyaction.h"
#include "widgets/actions/qzorviewmodeactions.h"
#include "widgets/controls/qzorconstrainedsizegrip.h"
#include "widgets/controls/qzorscrollarea.h"
#include "widgets/dialogs/qzorfilechoosers.h"
#include "widgets/itemviews/qitemviewwheelfilter.h"
#include "widgets/itemviews/qzorlistview.h"
#include "widgets/itemviews/qzortreeview.h"
#include "widgets/itemviews/qzortreeviewstaterecorder.h"
#include "widgets/panels/qzorsplashscreen.h"

#include <memory>

namespace {

// The library's own view-mode actions; the factory owns what it makes.
class DemoActionFactory : public QZORActionAbstractFactory
{
public:
    // The parent decides how long the factory lives, and with it the actions that the factory
    // owns.
    explicit DemoActionFactory(QObject *parent) : QZORActionAbstractFactory(parent) {}
};

// The string list model ties the panel together: each chooser replaces its whole content, and the
// list view follows through the model's signals. The handlers hold plain pointers to objects that
// belong to the panel, and the panel is also the context of their connections, so they stop with
// it.
QWidget *filesPanel(QWidget *window)
{
    auto *panel = new QWidget(window);
    auto *layout = new QVBoxLayout(panel);
    auto *chosen = new QStringListModel({QStringLiteral("/data/rivers.pvq"), QStringLiteral("/data/roads.pvq"),
                                         QStringLiteral("/data/towns.pvq"), QStringLiteral("/data/contours.pvq"),
                                         QStringLiteral("/data/parcels.pvq")},
                                        panel);
    auto *list = new QZORListView(QStringLiteral("Chosen"), panel);
    list->setModel(chosen);
    // A current row from the start gives the wheel and the "Show the Current File" button
    // something to work on.
    list->setCurrentIndex(chosen->index(0, 0));
    // An item view receives its wheel events on the viewport, so a filter on the list itself would
    // miss them.
    list->viewport()->installEventFilter(new QItemViewWheelFilter(list));
    // Each call appends its button to the layout, so the order of the calls is the order on
    // screen. The connection keeps its own copy of run, which may therefore be a temporary.
    const auto button = [panel, layout](const QString &text, const std::function<void()> &run) {
        auto *b = new QPushButton(text, panel);
        QObject::connect(b, &QPushButton::clicked, panel, run);
        layout->addWidget(b);
    };
    // Two semicolons separate the entries, and the brackets hold the patterns of each. The
    // handlers capture the string by value because they run long after this function has returned.
    const QString filter = QObject::tr("Feature stores (*.pvq);;All files (*)");
    button(QObject::tr("Open Files..."), [panel, chosen, filter] {
        const QStringList files = QZORSelectFilesToOpen(panel, QString(), QString(), filter);
        // An empty answer leaves the earlier list as it was; the other choosers below follow the
        // same rule.
        if (!files.isEmpty())
            chosen->setStringList(files);
    });
    button(QObject::tr("Open a File..."), [panel, chosen, filter] {
        const QString file = QZORSelectFileToOpen(panel, QString(), QString(), filter);
        if (!file.isEmpty())
            chosen->setStringList({file});
    });
    button(QObject::tr("Save As..."), [panel, chosen, filter] {
        const QString file = QZORSelectFileToSave(panel, QString(), QString(), filter);
        if (!file.isEmpty())
            chosen->setStringList({file});
    });
    button(QObject::tr("Choose a Folder..."), [panel, chosen] {
        const QString folder = QZORSelectDirectory(panel, QString(), QString());
        if (!folder.isEmpty())
            chosen->setStringList({folder});
    });
    // Each chooser resets the model through setStringList(), which can leave the list without a
    // current row, so the index is checked before its text is used.
    button(QObject::tr("Show the Current File"), [list] {
        if (list->currentIndex().isValid())
            QZOROpenFolder(list->currentIndex().data().toString());
    });
    layout->addWidget(new QLabel(QObject::tr("Chosen (the wheel moves the current row):"), panel));
    layout->addWidget(list, 1);
    return demoTitledPanel(QObject::tr("Files and folders"), panel);
}

// Two independent parts share this panel: the mode groups, whose checked actions are reported in
// one label, and the proxy action, which two radio buttons switch between two real actions.
QWidget *actionsPanel(QWidget *window)
{
    auto *panel = new QWidget(window);
    auto *layout = new QVBoxLayout(panel);
    auto *factory = new DemoActionFactory(panel);
    auto *dimensions = new QZORDimensionModeActionGroup(factory, panel);
    auto *camera = new QZORCameraModeActionGroup(factory, panel);
    // Both groups need a checked action before showMode() first runs, because checkedAction() is
    // null while nothing is checked and showMode() uses it directly.
    dimensions->use2DModeAction()->setChecked(true);
    camera->usePanModeAction()->setChecked(true);
    auto *table = new QZORUseTableViewModeAction(panel);

    auto *bar = new QToolBar(panel);
    bar->addActions(dimensions->actions());
    bar->addSeparator();
    bar->addActions(camera->actions());
    bar->addSeparator();
    bar->addAction(table);
    layout->addWidget(bar);

    // One "Select" entry for two views: the proxy points at the active view's own action.
    const QIcon selectIcon = QZORThemedIcon(QStringLiteral(":/images/select_mode.png"));
    auto *mapSelect = new QAction(selectIcon, QObject::tr("Select on the Map"), panel);
    auto *tableSelect = new QAction(selectIcon, QObject::tr("Select in the Table"), panel);
    auto *proxy = new QZORProxyAction(panel);
    proxy->useAction(mapSelect);
    auto *proxyBar = new QToolBar(panel);
    proxyBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    proxyBar->addAction(proxy);
    auto *mapView = new QRadioButton(QObject::tr("Map view active"), panel);
    auto *tableView = new QRadioButton(QObject::tr("Table view active"), panel);
    // Checked before toggled is connected, so no signal reaches the proxy here. The proxy's first
    // action comes from the useAction(mapSelect) call above, and the two have to agree.
    mapView->setChecked(true);
    auto *report = new QLabel(QObject::tr("Nothing selected yet."), panel);
    report->setWordWrap(true);
    // One connection serves both buttons. Radio buttons with the same parent exclude each other,
    // so choosing the table view unchecks mapView, which emits toggled(false) and selects
    // tableSelect.
    QObject::connect(mapView, &QRadioButton::toggled, proxy,
                     [proxy, mapSelect, tableSelect](bool map) { proxy->useAction(map ? mapSelect : tableSelect); });
    // The real actions are watched and not the proxy, so the label names the action that a click
    // on the proxy led to.
    for (QAction *real : {mapSelect, tableSelect})
        QObject::connect(real, &QAction::triggered, report,
                         [report, real] { report->setText(QObject::tr("Triggered: %1").arg(real->text())); });
    auto *mode = new QLabel(panel);
    // Removing the ampersand drops the mnemonic mark, so a text like "&Pan" would read "Pan".
    // text() returns a copy, so the action keeps its mnemonic.
    const auto showMode = [mode, dimensions, camera] {
        mode->setText(QObject::tr("Mode: %1, %2")
                          .arg(dimensions->checkedAction()->text().remove(QLatin1Char('&')),
                               camera->checkedAction()->text().remove(QLatin1Char('&'))));
    };
    QObject::connect(dimensions, &QActionGroup::triggered, mode, showMode);
    QObject::connect(camera, &QActionGroup::triggered, mode, showMode);
    // The group's triggered signal comes from a user's choice and not from setChecked(), so the
    // first text needs this direct call.
    showMode();
    layout->addWidget(mode);
    layout->addSpacing(12);
    layout->addWidget(new QLabel(QObject::tr("A proxy action following the active view:"), panel));
    layout->addWidget(mapView);
    layout->addWidget(tableView);
    layout->addWidget(proxyBar);
    layout->addWidget(report);
    layout->addSpacing(12);

    auto *splash = new QPushButton(QObject::tr("Show the Splash Screen"), panel);
    QObject::connect(splash, &QPushButton::clicked, panel, [panel] {
        // Each click makes a new screen, which deletes itself when it closes. Both timers below
        // have the screen as their context, so if it is closed early, neither fires on a deleted
        // object.
        auto *screen = new QZORSplashScreen(QStringLiteral("zordemo"), panel);
        screen->setAttribute(Qt::WA_DeleteOnClose);
        // The host ships no splash image: one drawn here stands in.
        QPixmap image(420, 240);
        image.fill(QColor(0x2b, 0x55, 0x00));
        QPainter painter(&image);
        painter.setPen(Qt::white);
        QFont font = painter.font();
        font.setPointSize(22);
        painter.setFont(font);
        // Taking 60 pixels off the bottom leaves a rectangle 180 high, so the text is centred at a
        // height of about 90 instead of 120, and the lowest 60 pixels stay free of it.
        painter.drawText(image.rect().adjusted(0, 0, 0, -60), Qt::AlignCenter, QObject::tr("Example Host"));
        // The painter lives until the end of the lambda, so without this call the pixmap would be
        // handed over while still being painted on.
        painter.end();
        screen->setPixmap(image);
        screen->show();
        screen->updateMessage(QObject::tr("Loading the sample data..."));
        QTimer::singleShot(1500, screen, [screen] { screen->updateMessage(QObject::tr("Starting the views...")); });
        // Closing at 3000 ms leaves the second message, set at 1500 ms, on view for the other half
        // of the time.
        QTimer::singleShot(3000, screen, &QWidget::close);
    });
    layout->addWidget(splash);
    layout->addStretch(1);
    return demoTitledPanel(QObject::tr("View modes and actions"), panel);
}

// A tree of layers by theme, made afresh for every rebuild as a host's model is.
QStandardItemModel *layerTree(QObject *parent, int generation)
{
    auto *model = new QStandardItemModel(parent);
    // The number in the heading tells which model is on view: 1 at first, 2 after the first
    // rebuild.
    model->setHorizontalHeaderLabels({QObject::tr("Layers (model %1)").arg(generation)});
    const QList<QPair<QString, QStringList>> themes = {
        {QObject::tr("Transport"), {QObject::tr("Roads"), QObject::tr("Rail"), QObject::tr("Ferries")}},
        {QObject::tr("Water"), {QObject::tr("Rivers"), QObject::tr("Lakes")}},
        {QObject::tr("Land"), {QObject::tr("Parcels"), QObject::tr("Contours"), QObject::tr("Forest")}},
    };
    // The tree has three levels: theme, layer and one styles row. The rows come in the same order
    // each time, so a path of row numbers keeps its meaning in a new model: 0,1 is Rail under
    // Transport in every generation.
    for (const auto &theme : themes) {
        auto *item = new QStandardItem(theme.first);
        for (const QString &layer : theme.second) {
            auto *child = new QStandardItem(layer);
            child->appendRow(new QStandardItem(QObject::tr("%1 (styles)").arg(layer)));
            item->appendRow(child);
        }
        model->appendRow(item);
    }
    return model;
}

// The intended round is Record, Rebuild Model, Restore. The recorder is bound to the view and not
// to a model, so it is still there after a rebuild. The recorder and the generation counter have
// no parent; the lambdas share them, and they live as long as the connections that hold those
// lambdas.
QWidget *treePanel(QWidget *window)
{
    auto *panel = new QWidget(window);
    auto *layout = new QVBoxLayout(panel);
    auto *view = new QZORTreeView(panel);
    auto generation = std::make_shared<int>(1);
    view->setModel(layerTree(view, *generation));
    // These lines open Transport (row 0) and Rail (row 1 inside it), and make "Rail (styles)" the
    // current item, so the first recording covers a nested branch.
    view->expand(view->model()->index(0, 0));
    view->expand(view->model()->index(1, 0, view->model()->index(0, 0)));
    view->setCurrentIndex(view->model()->index(0, 0, view->model()->index(1, 0, view->model()->index(0, 0))));
    auto recorder = std::make_shared<QZORTreeViewStateRecorder>(view);
    auto *status = new QLabel(panel);
    status->setWordWrap(true);
    // Writes each path as its rows in brackets, so the rows 0 and 1 give [0,1], with a space
    // between paths. It shows what the recorder holds and not the tree itself: after Expand All
    // the label stays the same until Record is pressed.
    const auto report = [status, recorder] {
        QStringList paths;
        for (const QList<int> &path : recorder->expandedPaths()) {
            QStringList rows;
            for (int row : path)
                rows << QString::number(row);
            paths << QLatin1Char('[') + rows.join(QLatin1Char(',')) + QLatin1Char(']');
        }
        status->setText(QObject::tr("Recorded expanded rows: %1")
                            .arg(paths.isEmpty() ? QObject::tr("none") : paths.join(QLatin1Char(' '))));
    };
    // Recording once here gives Restore a state to return to even if Record is never pressed.
    recorder->save();
    report();

    auto *buttons = new QHBoxLayout;
    const auto button = [panel, buttons](const QString &text, const std::function<void()> &run) {
        auto *b = new QPushButton(text, panel);
        QObject::connect(b, &QPushButton::clicked, panel, run);
        buttons->addWidget(b);
    };
    button(QObject::tr("Expand All"), [view] { view->expandAll(); });
    button(QObject::tr("Record"), [recorder, report] {
        recorder->save();
        report();
    });
    button(QObject::tr("Rebuild Model"), [view, generation] {
        // setModel() deletes neither the old model nor the old selection model. Both pointers are
        // fetched first, because afterwards the view returns the new ones, and both are deleted
        // once the view has let go of them; otherwise each rebuild would leave a pair behind until
        // the view is destroyed.
        QAbstractItemModel *old = view->model();
        QItemSelectionModel *oldSelection = view->selectionModel();
        view->setModel(layerTree(view, ++*generation));
        delete oldSelection;
        delete old;
    });
    // Restoring does not change what is recorded, so the label needs no update.
    button(QObject::tr("Restore"), [recorder] { recorder->restore(); });
    layout->addWidget(view, 1);
    layout->addLayout(buttons);
    layout->addWidget(status);
    return demoTitledPanel(QObject::tr("Tree state across a rebuilt model"), panel);
}

// A dialog that may only get wider: its grip follows the size policy, its form scrolls.
void showScrollingDialog(QWidget *parent)
{
    // show() does not block, so the dialog is made on the heap and deletes itself on closing.
    auto *dialog = new QDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QObject::tr("Attribute Names"));
    dialog->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *layout = new QVBoxLayout(dialog);
    auto *area = new QZORScrollArea(dialog);
    auto *form = new QWidget(area);
    auto *rows = new QVBoxLayout(form);
    for (int i = 1; i <= 40; ++i)
        rows->addWidget(new QLineEdit(QObject::tr("attribute_%1").arg(i), form));
    area->setWidget(form);
    // The form follows the width of the viewport, so widening the dialog widens the fields.
    // Without this the form would keep its own size.
    area->setWidgetResizable(true);
    layout->addWidget(area, 1);
    auto *corner = new QHBoxLayout;
    corner->addWidget(new QLabel(QObject::tr("Drag the grip: the dialog only widens."), dialog), 1);
    corner->addWidget(new QZORConstrainedSizeGrip(dialog), 0, Qt::AlignBottom | Qt::AlignRight);
    layout->addLayout(corner);
    // This pins the height for the window frame as well, not just for the grip. Even at 20 pixels
    // each, the 40 fields would need 800, so the form has to scroll within 360.
    dialog->setFixedHeight(360);
    dialog->show();
}

QWidget *scrollingPanel(QWidget *window)
{
    auto *panel = new QWidget(window);
    auto *layout = new QVBoxLayout(panel);
    auto *area = new QZORScrollArea(panel);
    auto *form = new QWidget(area);
    auto *rows = new QVBoxLayout(form);
    for (int i = 1; i <= 30; ++i)
        rows->addWidget(new QLabel(QObject::tr("Row %1 of a long form").arg(i), form));
    // The labels and their layout are in place before this call, as QScrollArea expects; the area
    // then owns the form.
    area->setWidget(form);
    area->setWidgetResizable(true);
    // The stretch gives spare height to the scroll area, while the button and the grip row keep
    // theirs.
    layout->addWidget(area, 1);
    auto *open = new QPushButton(QObject::tr("Open a Dialog That Only Widens..."), panel);
    // The panel is the dialog's parent, so a dialog still open is destroyed along with the panel.
    QObject::connect(open, &QPushButton::clicked, panel, [panel] { showScrollingDialog(panel); });
    layout->addWidget(open);
    auto *corner = new QHBoxLayout;
    corner->addStretch(1);
    corner->addWidget(new QZORConstrainedSizeGrip(panel));
    layout->addLayout(corner);
    return demoTitledPanel(QObject::tr("Scroll area and size grip"), panel);
}

// Each panel function gets the window as parent and returns its content wrapped by
// demoTitledPanel(), and the wrapped widget is what goes into the grid. The window itself has no
// parent, so it belongs to the caller.
QWidget *createWidgetKitWindow(bool dark)
{
    applyDemoTheme(dark);
    auto *window = new QWidget;
    window->setObjectName(QStringLiteral("widgetKitWindow"));
    window->setWindowTitle(dark ? QObject::tr("Widget kit in the dark style")
                                : QObject::tr("Widget kit in the light style"));
    // Two by two, so the window fits a 1366 by 768 screen.
    auto *layout = new QGridLayout(window);
    layout->addWidget(filesPanel(window), 0, 0);
    layout->addWidget(actionsPanel(window), 0, 1);
    layout->addWidget(treePanel(window), 1, 0);
    layout->addWidget(scrollingPanel(window), 1, 1);
    // This is a starting size and not a limit. On the screen named above it leaves 166 pixels in
    // width and 48 in height for the window frame and desktop bars.
    window->resize(1200, 720);
    return window;
}

} // namespace

// The theme is applied inside the builder, so nothing changes until the lambda is called.
QZOR_DEMO_WINDOW("widgetkit-light", QObject::tr("Widget Kit (light)"), [] { return createWidgetKitWindow(false); });
QZOR_DEMO_WINDOW("widgetkit-dark", QObject::tr("Widget Kit (dark)"), [] { return createWidgetKitWindow(true); });
