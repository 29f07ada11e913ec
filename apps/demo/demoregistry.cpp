// The host's list of windows: the registrations of every window file, the Windows menu made
// from them (one submenu per subsystem, one entry per window whatever its themes), and the
// page listing what each window shows and the library classes behind it.
#include "demowindows.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// One row of the table below, found by its key when the entries are built. The texts are plain
// source strings, so the table needs no translator when it is initialised; group and summary are
// translated at each use, classes are shown as they stand.
struct Description
{
    // The registered name without its theme suffix: "raster" serves both "raster-light" and
    // "raster-dark".
    const char *key;
    // One of the group constants below, still untranslated. A group that is missing from
    // kGroupOrder would sort after all the listed ones.
    const char *group;
    const char *summary;
    const char *classes;
};

// QT_TRANSLATE_NOOP only marks the text for extraction and yields it unchanged. The lookup happens
// later through QCoreApplication::translate, which has to name the same "DemoWindows" context or
// the translation is not found.
const char *const kFrame = QT_TRANSLATE_NOOP("DemoWindows", "Application frame");
const char *const kWidgets = QT_TRANSLATE_NOOP("DemoWindows", "Widgets");
const char *const kDialogs = QT_TRANSLATE_NOOP("DemoWindows", "Dialogs");
const char *const kEditors = QT_TRANSLATE_NOOP("DemoWindows", "Editors");
const char *const kData = QT_TRANSLATE_NOOP("DemoWindows", "Engine data and commands");
const char *const kFeatures = QT_TRANSLATE_NOOP("DemoWindows", "Feature information");
const char *const kGeometry = QT_TRANSLATE_NOOP("DemoWindows", "Geometry and coordinate systems");
const char *const kForms = QT_TRANSLATE_NOOP("DemoWindows", "Forms and selection");
const char *const kServices = QT_TRANSLATE_NOOP("DemoWindows", "Services");
const char *const kOther = QT_TRANSLATE_NOOP("DemoWindows", "Other windows");

// The groups in the order of the menu: the library's layers from the frame up.
const char *const kGroupOrder[] = {kFrame,    kWidgets,  kDialogs, kEditors,  kData,
                                   kFeatures, kGeometry, kForms,   kServices, kOther};

// What each window shows. A window without a line here is listed under "Other windows".
const Description kDescriptions[] = {
    {"main", kFrame, "The host's own main window: datasets in tabs, the log dock, the tool bar and the status bar.",
     "QZORTabWidget, QZORToolBar, QZORToolBarManager, QZORDockWidget, QZORStatusBar, QZORZoomControl, "
     "QZORTranslationLog"},
    {"windows", kFrame, "This list of every window, what it shows and the classes behind it.", "QTreeWidget"},
    {"tool-bar-editor", kFrame, "The editor of the tool bar's layout over the host's actions.",
     "QZOREditToolBarWidget, QZORToolBarManager, QZORAction"},
    {"controls", kWidgets,
     "The kit's controls: combo boxes, line edits, sliders, spin boxes, disclosure groups, rulers and drawing styles.",
     "QZORComboBox, QZORLineEdit, QZORSlider, QZORSpinBox, QZORDisclosureGroupBox, QZORRuler, QZORDrawingStyle"},
    {"panels", kWidgets, "Accordion panels, a head-up display over a view and a slide show.",
     "QZORAccordion, QZORListViewAccordionItem, QZORHeadUpDisplay, QZORSlideshowWidget"},
    {"tables", kWidgets,
     "Editable tables: parameters with a blank row, range classes and a naturally sorted, filtered list.",
     "QZORTableView, QZORTableWidget, QZORRangeTable, QZORTableEdit, QZORBlankRowModel, QZORNaturalSortProxyModel"},
    {"preview", kWidgets, "A fixed-width text file in the column-aligned preview, split into columns on its ruler.",
     "QZORCatTableView, QZORCatHeaderView, QZORCatModel"},
    {"widgetkit", kWidgets,
     "File and folder choosers, view-mode and proxy actions, the splash screen, a tree that keeps "
     "its expanded state and a scroll area with a size grip.",
     "QZORProxyAction, QZORUse2DModeAction, QZORSplashScreen, QZORTreeViewStateRecorder, QZORScrollArea"},
    {"dialogs", kDialogs, "Buttons that open each dialog, beside labels, buttons and activity indicators.",
     "QZORPushButton, QZORLinkLabel, QZORActivityIndicator, QZORLoadingStackWidget, QZORProgressOverlayer"},
    {"dialog-messagebox", kDialogs, "A warning with a help link, details and a skip choice.", "QZORMessageBox"},
    {"dialog-progress", kDialogs, "The progress of a transfer.", "QZORProgressDialog"},
    {"dialog-detailederror", kDialogs, "An error with its list of details.", "QZORDetailedErrorDialog"},
    {"dialog-moreinformation", kDialogs, "Release notes as rich text.", "QZORMoreInformationDialog"},
    {"dialog-options", kDialogs, "Options pages bound to settings, with the help URL page.",
     "OptionsDialog, QSettingsOptionsPage, QZORHelpUrlWidget"},
    {"dialog-login", kDialogs, "A user name and password for a server.", "QZORUsernamePasswordDlg"},
    {"dialog-colour", kDialogs, "A colour with its alpha channel.", "QZORColorDialog"},
    {"dialog-font", kDialogs, "A font among a set of families, with its style.", "QZORFontDialog"},
    {"dialog-listelement", kDialogs, "The element of a list attribute to use.", "QZORListPromptDlg"},
    {"dialog-listelements", kDialogs, "The elements of several list attributes to keep.", "QZORMultiListPromptDlg"},
    {"dialog-geodatabase", kDialogs, "A geodatabase folder.", "QZORGeodatabaseDialog"},
    {"dialog-wizard", kDialogs, "A wizard of two pages with help and its changes.", "QZORWizard, QZORWizardPage"},
    {"dialog-dialogbase", kDialogs, "A dialog on the library's base: a validated field, Help and Show Changes.",
     "QZORDialog, QZORLabel"},
    {"code", kEditors, "A Python script and an expression with attribute references in the code editors.",
     "QZORCodeEditor, QZORScintilla"},
    {"python", kEditors,
     "The code editor's Python script run on the sample store by the embedded Python, with its output or "
     "traceback, and Stop.",
     "QZORPythonModule, QZORPythonTaskManager, QZORCodeEditor, QZORLogFileWidget"},
    {"log", kEditors, "A live log coloured by level with its tool bar, a log file and a searched plain text.",
     "QZORLogDisplayWidget, QZORLogFileWidget, QZORLogToolBar, QZORTextEdit"},
    {"rich-text", kEditors, "The rich editor, Markdown with its preview and the regular-expression editor.",
     "QZORRichEdit, QZORRegExpEditor"},
    {"datasets", kData, "The sample store's feature types, attributes and extents read by engine commands.",
     "QZORCommandDispatcher, QZORReadAllSchemaCommand, QZORReadFeatureBoundCommand"},
    {"statistics", kData,
     "Attribute types, geometry classes, coordinate systems, extents and distinct values of an expression.",
     "QZORReadFeatureStatisticsCommand, QZORReadExtentsCommand, QZOREvaluateExpressionCommand"},
    {"worker-pool", kData,
     "A long read in a worker process with its progress and Stop, and a worker that crashes on purpose.",
     "QZORCommandDispatcher, QZOREvaluateExpressionCommand, QZORProgressDialog"},
    {"values", kData, "Distinct values of an expression read from the sample caches.", "QZORCachedDataModel"},
    {"formats", kData, "The engine's format catalogue as the galleries show it, searched and completed.",
     "QZORFormatModel, QZORFormatCompleter"},
    {"feature", kFeatures, "One feature of the sample store, read through the dispatcher.",
     "QZORFeatureInfoWidget, QZORFeatureItemModel, QZORReadFeatureCommand"},
    {"feature-multipoint", kFeatures, "A multi-point feature whose parts are paged.", "QZORFeatureInfoWidget"},
    {"feature-aggregate", kFeatures, "An aggregate holding every kind of geometry.", "QZORFeatureInfoWidget"},
    {"feature-mesh", kFeatures, "A mesh with its vertex and part pools.", "QZORFeatureInfoWidget"},
    {"raster", kFeatures, "A raster, a point cloud and a voxel grid made in memory.", "QZORFeatureInfoWidget"},
    {"geometry", kGeometry, "The geometry creator, on a polygon with a hole.", "QZORGeometryDialog"},
    {"reproject", kGeometry, "The sample's points and geometry extents reprojected from latitude and longitude.",
     "QZORReprojectGeometryCommand, QZORReadFeatureCommand"},
    {"coordsys-gallery", kGeometry, "The coordinate-system gallery, searched.", "QZORCoordSysGallery"},
    {"coordsys-properties", kGeometry, "The properties of one coordinate system.", "QZORCoordSysPropertyDialog"},
    {"document", kForms, "The properties of a workspace with its presets button.",
     "QZORDocumentPropertiesWidget, QZORDefaultsButton"},
    {"presets", kForms, "A web reader's settings kept as presets, with its request headers.",
     "QZORDefaultsButton, QZORHttpHeaderTable"},
    {"selection", kForms, "Selection trees and ordered lists.",
     "QZORSelectionWidget, QZORSelectionTreeWidget, QZOROrderedListWidget"},
    {"dataset-manager", kForms, "The manager of a workspace's datasets.", "QSwizzler"},
    {"server", kServices, "Log in to the test server, browse its folders and publish a workspace.",
     "QZORServerMountPointBrowserWidget, QZORServerUtil"},
    {"packages", kServices, "The hub's packages: install on request, the installed list and removal.",
     "QZORPackageInstaller, QZORStoreFetcher, QZORNetworkResourceManager"},
    {"connections", kServices,
     "Stored named connections: add one with a password, test it, and see the store on disk, "
     "its secrets enciphered.",
     "QZORNamedConnectionMgr"},
    {"usage-stats", kServices, "The consent switch of usage statistics, the rows that would be sent, and sending them.",
     "QZORSqlStatisticsTracker, QZORStatisticsSubmitter"},
    {"helpurls", kServices, "The help URL order and the offline switch.", "QZORHelpUrlWidget"},
    {"helpviewer", kServices, "The help viewer window with a page.", "QZORHelpEngine, QZORHelpViewerAssistant"},
};

// Linear search in which the first row with the key wins. The result points into the constant
// table, so it stays valid and must not be freed; null means that the key has no row, and the
// caller then falls back to "Other windows".
const Description *describe(const QString &key)
{
    for (const Description &d : kDescriptions) {
        if (key == QLatin1String(d.key))
            return &d;
    }
    return nullptr;
}

// Takes the translated group name, since that is what an entry stores, and so translates each
// candidate before comparing. "Application frame" gives 0 and "Other windows" 9; a text that
// matches nothing gives 10, the size of the array, and sorts last.
int groupRank(const QString &group)
{
    for (int i = 0; i < int(std::size(kGroupOrder)); ++i) {
        if (group == QCoreApplication::translate("DemoWindows", kGroupOrder[i]))
            return i;
    }
    return int(std::size(kGroupOrder));
}

// "<key>-light" and "<key>-dark" are one window; dark is null for any other name.
bool splitTheme(const QString &name, QString &key, bool &dark)
{
    for (bool d : {false, true}) {
        const QString suffix = d ? QStringLiteral("-dark") : QStringLiteral("-light");
        if (name.endsWith(suffix)) {
            // For "raster-dark", 11 characters less the 5 of "-dark" leave the key "raster".
            key = name.left(name.size() - suffix.size());
            dark = d;
            return true;
        }
    }
    // A name without a suffix is its own key. Here dark is set to false just as for a light
    // window, so only the return value tells the two apart.
    key = name;
    dark = false;
    return false;
}

// Removes at most one theme suffix from the end of a title. Both the plain suffixes, which
// addThemed() appends, and their translations are tried, so a title that was registered already
// translated is shortened too; a title with none of them comes back unchanged.
QString stripTheme(QString title)
{
    for (const QString &suffix :
         {QStringLiteral(" (light)"), QStringLiteral(" (dark)"), QObject::tr(" (light)"), QObject::tr(" (dark)")}) {
        if (title.endsWith(suffix))
            return title.left(title.size() - suffix.size());
    }
    return title;
}

} // namespace

namespace {
// Process-wide flag, false until the setter is called. It is a plain bool without synchronisation,
// so it should be set and read on one thread.
bool renderingScreenshots = false;
} // namespace

bool demoRenderingScreenshots()
{
    return renderingScreenshots;
}

void setDemoRenderingScreenshots(bool rendering)
{
    renderingScreenshots = rendering;
}

// Asks for the theme at each call, so the same entry can give its light window now and its dark
// one after a theme change. For a window registered without themes both members hold the same
// registration, and the choice makes no difference.
const DemoWindow &DemoEntry::current() const
{
    return demoThemeIsDark() ? dark : light;
}

// The list is a function-local static, built on the first call. Registrations that run during
// static initialisation in other source files therefore find it ready, whatever order those files
// are initialised in; a namespace-scope list would not ensure that.
QList<DemoWindow> &DemoWindows::all()
{
    static QList<DemoWindow> windows;
    return windows;
}

// Leaves the run function empty, which is how openDemoEntry() tells a window to create and show
// from a dialog to run. The constant true lets a registration serve as the initialiser of a
// variable. Names are not checked for duplicates here.
bool DemoWindows::add(const QString &name, const QString &title, std::function<QWidget *()> create)
{
    all().append({name, title, std::move(create), {}});
    return true;
}

// Registers two windows from one factory: key "raster" with title "Raster" becomes "raster-light",
// "Raster (light)" and "raster-dark", "Raster (dark)". entries() later joins them again by these
// exact suffixes, so a change here has to be made in splitTheme() and stripTheme() as well. The
// factory is copied into both lambdas, hence not moved.
bool DemoWindows::addThemed(const QString &key, const QString &title, const std::function<QWidget *()> &create)
{
    for (bool dark : {false, true}) {
        add(key + (dark ? QStringLiteral("-dark") : QStringLiteral("-light")),
            title + (dark ? QStringLiteral(" (dark)") : QStringLiteral(" (light)")), [create, dark] {
                // The theme is applied before the factory runs, so that the widget is already
                // built under it. It is not put back afterwards.
                applyDemoTheme(dark);
                return create();
            });
    }
    return true;
}

// Registers a window with its own way of being shown. openDemoEntry() prefers run to create, and
// hands it the parent widget; create stays available in the registration for callers that want
// just the widget.
bool DemoWindows::addDialog(const QString &name, const QString &title, std::function<QWidget *()> create,
                            std::function<void(QWidget *)> run)
{
    all().append({name, title, std::move(create), std::move(run)});
    return true;
}

// Sorts a copy by name, leaving the shared list in registration order. The comparison is by
// character code, not by locale, so the order does not depend on the language; windows with equal
// names may come out in either order.
QList<DemoWindow> DemoWindows::sorted()
{
    QList<DemoWindow> windows = all();
    std::sort(windows.begin(), windows.end(), [](const DemoWindow &a, const DemoWindow &b) { return a.name < b.name; });
    return windows;
}

// Folds the registrations into one entry per key, then sorts them for display. The result is built
// anew at each call with the translations then installed, so callers hold a snapshot that later
// registrations do not change.
QList<DemoEntry> DemoWindows::entries()
{
    QList<DemoEntry> entries;
    for (const DemoWindow &w : all()) {
        QString key;
        bool dark = false;
        const bool themed = splitTheme(w.name, key, dark);
        // The first registration of a key makes the entry and settles its title. A later themed
        // one only replaces its own side, and a later unthemed one with the same key is dropped.
        auto found = std::find_if(entries.begin(), entries.end(), [&key](const DemoEntry &e) { return e.key == key; });
        if (found == entries.end()) {
            DemoEntry entry;
            entry.key = key;
            entry.title = themed ? stripTheme(w.title) : w.title;
            const Description *d = describe(key);
            // Without a description the entry goes to "Other windows", and its summary and classes
            // stay empty.
            entry.group = QCoreApplication::translate("DemoWindows", d ? d->group : kOther);
            if (d) {
                entry.summary = QCoreApplication::translate("DemoWindows", d->summary);
                entry.classes = QString::fromLatin1(d->classes);
            }
            // Both sides start with the first registration, so a window with one theme or none can
            // be opened under either. With a pair, "raster-light" fills both and "raster-dark"
            // then overwrites the dark side; the reverse order ends the same.
            entry.light = w;
            entry.dark = w;
            entries.append(entry);
        } else if (themed) {
            (dark ? found->dark : found->light) = w;
        }
    }
    // Orders by group, then by title. Both the menu and the list page start a new heading whenever
    // the group changes, so entries of one group have to be adjacent. Being stable, the sort keeps
    // registration order where titles compare equal.
    std::stable_sort(entries.begin(), entries.end(), [](const DemoEntry &a, const DemoEntry &b) {
        const int ra = groupRank(a.group), rb = groupRank(b.group);
        if (ra != rb)
            return ra < rb;
        // The window of many pieces first: "Dialogs" before each dialog.
        const bool ma = a.key == QLatin1String("dialogs"), mb = b.key == QLatin1String("dialogs");
        if (ma != mb)
            return ma;
        return a.title.localeAwareCompare(b.title) < 0;
    });
    return entries;
}

// Opens the window for the theme in force. Returns null when the registration has its own run
// function; otherwise the new widget, which deletes itself on close, so a caller that keeps the
// pointer must guard it. The parent reaches only run, as create takes no argument.
QWidget *openDemoEntry(const DemoEntry &entry, QWidget *parent)
{
    const DemoWindow &w = entry.current();
    if (w.run) {
        w.run(parent);
        return nullptr;
    }
    QWidget *widget = w.create();
    widget->setAttribute(Qt::WA_DeleteOnClose);
    widget->show();
    return widget;
}

// Builds the menu once from the entries known at the time of the call; windows registered later do
// not appear in it. The window must not be null, and it owns the menu.
QMenu *addDemoWindowsMenu(QMainWindow *window)
{
    auto *menu = new QMenu(QObject::tr("&Windows"), window);
    menu->setObjectName(QStringLiteral("windowsMenu"));
    // Before the Help menu, as hosts place it.
    const QList<QAction *> menus = window->menuBar()->actions();
    // Inserting before the last action turns File, Edit, Help into File, Edit, Windows, Help. With
    // an empty menu bar the null position appends the menu instead.
    window->menuBar()->insertMenu(menus.isEmpty() ? nullptr : menus.constLast(), menu);
    QObject::connect(menu->addAction(QObject::tr("Every &Window...")), &QAction::triggered, window, [window] {
        QWidget *list = createDemoWindowList(window);
        // The list is a child of the main window, so without this each closed list would stay in
        // memory until the main window goes.
        list->setAttribute(Qt::WA_DeleteOnClose);
        list->show();
    });
    menu->addSeparator();
    QMenu *submenu = nullptr;
    for (const DemoEntry &entry : DemoWindows::entries()) {
        // The host's main window is this one, and the list has the menu's first entry.
        if (entry.key == QLatin1String("main") || entry.key == QLatin1String("windows"))
            continue;
        // Relies on the sorted order: a submenu is begun when the group differs from the previous
        // entry's, so a group split in two would get two submenus.
        if (!submenu || submenu->title() != entry.group) {
            submenu = menu->addMenu(entry.group);
            submenu->setObjectName(QStringLiteral("windowsMenu/") + entry.group);
        }
        QAction *action = submenu->addAction(entry.title);
        // The key does not change with the language, unlike the title, so the action can be found
        // by it under any translation.
        action->setObjectName(entry.key);
        action->setStatusTip(entry.summary);
        QPointer<QMainWindow> owner(window);
        // The entry is captured by value because the list being looped over is gone when the
        // action is triggered. The window as context object ends the connection when it is
        // destroyed.
        QObject::connect(action, &QAction::triggered, window, [entry, owner] { openDemoEntry(entry, owner); });
    }
    return menu;
}

// Builds the page without showing it. Qt::Window makes it a window of its own even with a parent,
// which then still owns it; closing only hides it unless the caller sets WA_DeleteOnClose, as the
// menu action does.
QWidget *createDemoWindowList(QWidget *parent)
{
    auto *page = new QWidget(parent, Qt::Window);
    page->setObjectName(QStringLiteral("demoWindowList"));
    page->setWindowTitle(QObject::tr("The Example Host's Windows"));
    auto *layout = new QVBoxLayout(page);
    auto *intro = new QLabel(QObject::tr("The example host of the qzorext library, Qt %1. Its windows, by the part "
                                         "of the library they show; double-click one to open it. The Windows menu "
                                         "lists the same.")
                                 .arg(QString::fromLatin1(qVersion())),
                             page);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto *tree = new QTreeWidget(page);
    tree->setObjectName(QStringLiteral("demoWindowTree"));
    tree->setColumnCount(3);
    tree->setHeaderLabels({QObject::tr("Window"), QObject::tr("What it shows"), QObject::tr("Library classes")});
    tree->setWordWrap(true);
    // Wrapped summaries give rows of different heights, so the view must measure each row.
    tree->setUniformRowHeights(false);
    QTreeWidgetItem *groupItem = nullptr;
    const QList<DemoEntry> entries = DemoWindows::entries();
    for (int i = 0; i < entries.size(); ++i) {
        const DemoEntry &entry = entries.at(i);
        if (!groupItem || groupItem->text(0) != entry.group) {
            groupItem = new QTreeWidgetItem(tree, {entry.group});
            // Spanning is a setting of the view, so it works only once the item belongs to a tree,
            // as it does here through its constructor.
            groupItem->setFirstColumnSpanned(true);
            QFont bold = groupItem->font(0);
            bold.setBold(true);
            groupItem->setFont(0, bold);
        }
        auto *item = new QTreeWidgetItem(groupItem, {entry.title, entry.summary, entry.classes});
        // The position in entries, read back on activation. Group rows get no such value, which is
        // how they are told apart.
        item->setData(0, Qt::UserRole, i);
        item->setToolTip(1, entry.summary);
        item->setToolTip(2, entry.classes);
    }
    tree->expandAll();
    tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tree->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    tree->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    layout->addWidget(tree, 1);
    // The lambda keeps its own copy of entries, so the stored positions still fit the list they
    // were taken from after this function has returned.
    QObject::connect(tree, &QTreeWidget::itemActivated, page, [entries, page](QTreeWidgetItem *item) {
        const QVariant index = item->data(0, Qt::UserRole);
        // Validity has to be tested first: an invalid variant converts to 0, and a group row would
        // then stand for the first entry. The host's main window and this list itself are shown in
        // the tree but not opened from it.
        if (!index.isValid() || entries.at(index.toInt()).key == QLatin1String("main")
            || entries.at(index.toInt()).key == QLatin1String("windows"))
            return;
        openDemoEntry(entries.at(index.toInt()), page);
    });
    page->resize(1000, 640);
    return page;
}

// The list itself, for the screenshot run.
QZOR_DEMO_THEMED_WINDOW(QStringLiteral("windows"), QObject::tr("Every window"), [] { return createDemoWindowList(); });
