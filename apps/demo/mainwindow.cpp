// The host's main window, made of the library's frame pieces: stock actions in menus and on a
// tool bar whose layout the user edits and the host keeps in its settings, datasets in tabs,
// the log in a dock with a search bar, a status bar fed by the commands that read the datasets,
// and a zoom control for the tables.
#include "mainwindow.h"
#include "datasetsview.h"
#include "demowindows.h"

#include "commands/qzorcommanddispatcher.h"
#include "core/qzoriconcache.h"
#include "editors/log/qzorlogdisplaywidget.h"
#include "editors/log/qzorlogfilewidget.h"
#include "editors/log/qzortranslationlog.h"
#include "services/help/qzorhelpaction.h"
#include "widgets/actions/qzoraction.h"
#include "widgets/actions/qzorstockactions.h"
#include "widgets/controls/qzorcombobox.h"
#include "widgets/controls/qzorlineedit.h"
#include "widgets/dialogs/qzorfilechoosers.h"
#include "widgets/frames/qzordockwidget.h"
#include "widgets/frames/qzoredittoolbarwidget.h"
#include "widgets/frames/qzorsearchbar.h"
#include "widgets/frames/qzorstatusbar.h"
#include "widgets/frames/qzortabwidget.h"
#include "widgets/frames/qzortoolbar.h"
#include "widgets/frames/qzortoolbarmanager.h"
#include "widgets/frames/qzorzoomcontrol.h"

#include <qzorcore/qzorfolders.h>
#include <qzorcore/qzorsettingsmgr.h>
#include <qzorlog/qzorlogmanager.h>
#include <qzorres/qzorresourcemanager.h>

#include <QActionGroup>
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedPointer>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// restoreLayout and saveLayout both go through this key. Changing it makes the host ignore a
// layout stored earlier and fall back to kDefaultLayout.
const QString kLayoutKey = QStringLiteral("GUI/MainToolBarLayout");
// OpenDataset, UseLightTheme, UseDarkTheme and About are ids passed to iconAction in
// DemoFrameActions, so renaming an id there means renaming it here too.
const QStringList kDefaultLayout{"OpenDataset", "", "Refresh",       "Stop",         "Close", "",
                                 "FindText",    "", "UseLightTheme", "UseDarkTheme", "",      "About"};

// The path of a file inside `folder` relative to it; empty when it lies elsewhere.
QString pathInside(const QDir &folder, const QString &path)
{
    // relativeFilePath compares path text and follows no symbolic links. From /a/b, the file
    // /a/c/x becomes "../c/x" and is turned away below. The test is for "../" and not for two
    // leading dots, so a file named "..x" inside the folder still counts as inside.
    const QString relative = folder.relativeFilePath(path);
    if (relative == QLatin1String("..") || relative.startsWith(QLatin1String("../")) || QDir::isAbsolutePath(relative))
        return QString();
    return relative;
}

// A file in the host's own log lines, and the sample as the host hands it to the engine (whose
// lines name it as given): relative to the folder the host was started in when it lies inside
// it, so that the log shows no folders of this machine; scripts/demo starts the host from the
// source folder, where the sample is "build/default/share/samples/sample.pvq". The host never
// changes its current folder, so the relative name stays good for its windows and workers.
QString relativeToStart(const QString &path)
{
    // Started in /src, /src/build/x.pvq becomes build/x.pvq, while /data/x.pvq comes back
    // unchanged, so the result can be opened in both cases.
    const QString relative = pathInside(QDir::current(), path);
    return relative.isEmpty() ? path : relative;
}

// The settings file in the log: under the configuration folder, by that folder's name.
QString shownSettingsPath(const QString &path)
{
    // An unset or empty variable must not reach pathInside, because a QDir made from an empty
    // string means the current folder. With the variable at /tmp/c, the file /tmp/c/ZOR/a.conf is
    // shown as $XDG_CONFIG_HOME/ZOR/a.conf.
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString relative = config.isEmpty() ? QString() : pathInside(QDir(config), path);
    return relative.isEmpty() ? relativeToStart(path) : QStringLiteral("$XDG_CONFIG_HOME/") + relative;
}

// The caller owns the result. Both callers hold it in a QScopedPointer, and the destructor of
// QSettings writes out pending changes.
QSettings *hostSettings()
{
    return QZORSettingsMgr::getApplicationSettings(QStringLiteral("qzordemo"));
}

} // namespace

// The host's log: the library's translation log (the log display under its tool bar) with the
// search bar above it; the search text is found and highlighted in the log, and the line choice
// switches the log's level filter.
class DemoLogView : public QWidget
{
public:
    // log_ starts without a parent; adding it to the layout below makes it a child of this widget,
    // which then deletes it.
    explicit DemoLogView(QWidget *parent)
        : QWidget(parent)
        , search_(new QZORSearchBar(this))
        , log_(new QZORTranslationLog(QString()))
    {
        setObjectName(QStringLiteral("startupLog"));
        search_->typeLabel()->setText(tr("Show:"));
        search_->typeComboBox()->addItem(tr("Every line"));
        search_->typeComboBox()->addItem(tr("Warnings and errors"));
        search_->lineEdit()->setPlaceholderText(tr("Search the log"));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->addWidget(search_);
        layout->addWidget(log_, 1);
        // The search runs on Return, not while typing, and takes the text from the field at that
        // moment.
        connect(search_->lineEdit(), &QLineEdit::returnPressed, this,
                [this] { log_->dialog()->display()->finding(search_->lineEdit()->text()); });
        // Index 0 leaves all three toggles unchecked, and that state stands for every line. Index
        // 1 checks warnings and errors. The two addItem calls above therefore have to keep their
        // order.
        connect(search_->typeComboBox(), QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
            QZORLogFileWidget *widget = log_->dialog();
            widget->infoToggleAction()->setChecked(false);
            widget->warningToggleAction()->setChecked(index == 1);
            widget->errorToggleAction()->setChecked(index == 1);
        });
    }

    // The Find action of the main window ends here: it puts the cursor in the field, and the
    // search itself waits for Return.
    void focusSearch() { search_->lineEdit()->setFocus(); }

private:
    QZORSearchBar *search_;
    QZORTranslationLog *log_;
};

namespace {

// The icon text, the tool tip and the status tip all come from toolbarText(), so the wording on
// the bar and in the tips stays the same. The id is what kDefaultLayout refers to.
QZORAction *iconAction(const QString &icon, const QString &text, const QString &id, QObject *parent)
{
    auto *action = new QZORAction(QZORThemedIcon(icon), text, id, parent);
    action->setIconText(action->toolbarText());
    action->setToolTipAndStatusTip(action->toolbarText());
    return action;
}

} // namespace

// The actions, the theme group and the manager are children of this object and go with it. The
// constructor registers actions but puts none on a bar: the owner first calls setToolBar on the
// manager and then restoreLayout.
DemoFrameActions::DemoFrameActions(QObject *parent) : QObject(parent), manager(new QZORToolBarManager(this))
{
    open = iconAction(QStringLiteral(":/images/open.png"), tr("&Open Dataset..."), QStringLiteral("OpenDataset"), this);
    open->setShortcut(QKeySequence::Open);
    refresh = new QZORRefreshAction(this);
    stop = new QZORStopAction(this);
    close = new QZORCloseAction(this);
    find = new QZORFindAction(this);
    light = iconAction(QStringLiteral(":/images/light_theme.png"), tr("&Light"), QStringLiteral("UseLightTheme"), this);
    dark = iconAction(QStringLiteral(":/images/dark_theme.png"), tr("&Dark"), QStringLiteral("UseDarkTheme"), this);
    about =
        iconAction(QStringLiteral(":/images/about.png"), tr("&About the Example Host"), QStringLiteral("About"), this);
    // A QActionGroup is exclusive by default, so checking one theme unchecks the other.
    auto *themes = new QActionGroup(this);
    // An action has to be checkable before the setChecked call after the loop can mark it. That
    // call emits toggled, not triggered, so marking the current theme here doesn't apply a theme
    // again.
    for (QAction *theme : {light, dark}) {
        theme->setCheckable(true);
        theme->setActionGroup(themes);
    }
    (QZORResourceManager::darkMode() ? dark : light)->setChecked(true);
    background = new QZORBackgroundColorDialogAction(this);

    // The text given with an action is its category in the manager. A new action needs a place in
    // one of these lists as well as a member, or the manager doesn't know it.
    for (QAction *action : {static_cast<QAction *>(find), static_cast<QAction *>(light), static_cast<QAction *>(dark),
                            static_cast<QAction *>(background)})
        manager->addAction(tr("View"), action);
    for (QAction *action : {static_cast<QAction *>(open), static_cast<QAction *>(refresh), static_cast<QAction *>(stop),
                            static_cast<QAction *>(close)})
        manager->addAction(tr("File"), action);
    manager->addAction(tr("Help"), about);
}

void DemoFrameActions::restoreLayout()
{
    QScopedPointer<QSettings> settings(hostSettings());
    // An invalid QVariant means that the key has no stored value. A list of one entry may be read
    // back from an INI file as a plain string, and toStringList makes it a list again.
    const QVariant stored = settings->value(kLayoutKey);
    manager->setToolBarLayout(stored.isValid() ? stored.toStringList() : kDefaultLayout);
}

void DemoFrameActions::saveLayout() const
{
    // The layout is read from the manager, not from an open editor, so changes in the editor have
    // to be applied first. The settings reach the disk at the latest when the scoped pointer goes.
    QScopedPointer<QSettings> settings(hostSettings());
    settings->setValue(kLayoutKey, manager->toolBarLayout());
}

// The dialog borrows the actions and does not own them, so they have to live as long as it does.
// The main window keeps them as its own children; the stand-alone editor hands them to the dialog.
ToolBarEditorDialog::ToolBarEditorDialog(DemoFrameActions *actions, QWidget *parent)
    : QDialog(parent)
    , actions_(actions)
    , editor_(new QZOREditToolBarWidget(this))
{
    setObjectName(QStringLiteral("toolBarEditor"));
    setWindowTitle(tr("Customize the Tool Bar"));
    editor_->setDelegate(actions->manager);
    // The cast gives null when the manager has no bar or one of another class; the editor then
    // keeps the button style it started with.
    if (auto *bar = qobject_cast<QToolBar *>(actions->manager->toolBar()))
        editor_->setToolButtonStyle(bar->toolButtonStyle());
    auto *buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &ToolBarEditorDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // This button has the reset role, which sends neither accepted nor rejected, so it needs its
    // own connection. It loads the default into the editor and leaves the dialog open; nothing is
    // stored until OK.
    connect(buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this,
            [this] { editor_->setToolBarLayout(kDefaultLayout); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(editor_);
    layout->addWidget(buttons);
    resize(520, 460);
}

void ToolBarEditorDialog::accept()
{
    // apply comes before saveLayout because saveLayout asks the manager for its layout. The other
    // way round would store the layout from before the edit.
    editor_->apply();
    actions_->saveLayout();
    // The setting knows two states: icon-only buttons give 0, and any other style, text beside or
    // under the icon alike, gives 1.
    QZORSettingsMgr::instance()->setValue(2, QZORSettingsMgr::kShowToolButtonTextKey,
                                          editor_->toolButtonStyle() == Qt::ToolButtonIconOnly ? 0 : 1);
    QDialog::accept();
}

// The order in this constructor matters: the bar and the log view are built first, then the menus
// that use their toggle actions, then the connections, and the first dataset is opened last, when
// its messages have a status bar and updateActions has all its actions.
DemoMainWindow::DemoMainWindow()
    : actions_(new DemoFrameActions(this))
    , tabs_(new QZORTabWidget(true, this))
    , statusBar_(new QZORStatusBar(this))
    , zoom_(new LSZoomControl(this))
{
    setObjectName(QStringLiteral("qzordemoMain"));
    setWindowTitle(tr("qzorext example host"));
    setWindowIcon(QIcon(QStringLiteral(":/images/zor_app.svg")));
    tabs_->setTabsClosable(true);
    setCentralWidget(tabs_);
    setStatusBar(statusBar_);
    statusBar_->addPermanentWidget(zoom_);
    // Set before valueChanged is connected further down, so the starting value doesn't scale any
    // font.
    zoom_->setValue(100);

    auto *toolBar = new QZORToolBar(tr("Standard"), this);
    toolBar->setObjectName(QStringLiteral("standardToolBar"));
    addToolBar(toolBar);
    // The manager gets its bar before restoreLayout fills it.
    actions_->manager->setToolBar(toolBar);
    actions_->restoreLayout();
    auto *customize = new QAction(tr("&Customize Tool Bar..."), this);
    // The same action object serves the context menu of the bar and the View menu, so one
    // connection covers both.
    toolBar->addAdditionalContextAction(customize);

    auto *logDock = new QZORDockWidget(tr("Log"), this);
    logDock->setObjectName(QStringLiteral("logDock"));
    log_ = new DemoLogView(logDock);
    logDock->setWidget(log_);
    addDockWidget(Qt::BottomDockWidgetArea, logDock);

    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->addAction(actions_->open);
    file->addAction(actions_->refresh);
    file->addAction(actions_->stop);
    file->addAction(actions_->close);
    file->addSeparator();
    // Quit ends the program, whatever other windows are open; closing this window alone does not.
    QAction *quit = file->addAction(
        tr("&Quit"), qApp,
        [] {
            QApplication::closeAllWindows();
            QCoreApplication::quit();
        },
        QKeySequence::Quit);
    quit->setObjectName(QStringLiteral("Quit"));

    QMenu *view = menuBar()->addMenu(tr("&View"));
    view->addAction(actions_->find);
    view->addSeparator();
    view->addAction(actions_->light);
    view->addAction(actions_->dark);
    view->addAction(actions_->background);
    view->addSeparator();
    view->addAction(toolBar->toggleViewAction());
    view->addAction(logDock->toggleViewAction());
    view->addAction(customize);
    QMenu *tabBar = view->addMenu(tr("&Tab Bar"));
    tabBar->addAction(tabs_->getOrCreateAlwaysShowTabBarAction());
    tabBar->addAction(tabs_->getOrCreateAlwaysHideTabBarAction());
    tabBar->addAction(tabs_->getOrCreateAutoVisibilityTabBarAction());
    view->addAction(tabs_->getOrCreateNextTabAction());
    view->addAction(tabs_->getOrCreatePreviousChildAction());

    QMenu *help = menuBar()->addMenu(tr("&Help"));
    help->addAction(new QZORHelpAction(tr("Example Host &Help"), tr("Display the example host's help"),
                                       QStringLiteral("demo_host"), help));
    for (QZORHelpAction::CommonTopic topic :
         {QZORHelpAction::Transformers, QZORHelpAction::ReadersAndWriters, QZORHelpAction::CoordinateSystems})
        help->addAction(new QZORHelpAction(topic, help));
    help->addSeparator();
    help->addAction(actions_->about);
    addDemoWindowsMenu(this);

    connect(actions_->open, &QAction::triggered, this, &DemoMainWindow::chooseDataset);
    // Without tabs the current widget is null, the cast gives null, and nothing is refreshed.
    connect(actions_->refresh, &QAction::triggered, this, [this] {
        if (auto *current = qobject_cast<DatasetsView *>(tabs_->currentWidget()))
            current->refresh();
    });
    // Stop goes to the one dispatcher, not to the current tab. That is why updateActions enables
    // it when a read runs in any tab.
    connect(actions_->stop, &QAction::triggered, QZORCommandDispatcher::instance(),
            &QZORCommandDispatcher::abortSingleThreadCommands);
    // The current index is -1 when there are no tabs; closeTab copes with that.
    connect(actions_->close, &QAction::triggered, this, [this] { closeTab(tabs_->currentIndex()); });
    connect(tabs_, &QTabWidget::tabCloseRequested, this, &DemoMainWindow::closeTab);
    connect(tabs_, &QTabWidget::currentChanged, this, &DemoMainWindow::updateActions);
    connect(actions_->find, &QAction::triggered, this, [this] { log_->focusSearch(); });
    connect(actions_->light, &QAction::triggered, this, [] { applyDemoTheme(false); });
    connect(actions_->dark, &QAction::triggered, this, [] { applyDemoTheme(true); });
    connect(actions_->background, &QAction::triggered, this, [this] {
        const QColor colour = QColorDialog::getColor(tabs_->palette().color(QPalette::Base), this);
        if (!colour.isValid())
            return;
        // Only the Base colour is replaced in a copy of the palette; the other roles keep their
        // values.
        QPalette palette = tabs_->palette();
        palette.setColor(QPalette::Base, colour);
        tabs_->setPalette(palette);
    });
    connect(actions_->about, &QAction::triggered, this, [this] {
        // Each trigger makes a new window, which deletes itself when closed, so no pointer to it
        // is kept.
        QWidget *about = createDemoWindowList(this);
        about->setWindowTitle(tr("About the Example Host"));
        about->setAttribute(Qt::WA_DeleteOnClose);
        about->show();
    });
    connect(customize, &QAction::triggered, this, [this] {
        ToolBarEditorDialog dialog(actions_, this);
        dialog.exec();
    });
    connect(zoom_, &QZORZoomControl::valueChanged, this, [this](int percent) {
        // The size starts from the font of the main window, which zooming doesn't change, and not
        // from that of the tabs. With 10 points, 150 percent gives 15 and a later 50 percent gives
        // 5; starting from the tabs' font would give 7.5.
        QFont font = this->font();
        font.setPointSizeF(font.pointSizeF() * percent / 100.0);
        tabs_->setFont(font);
        // The views fit themselves again after setFont, so that they measure with the new size.
        for (int i = 0; i < tabs_->count(); ++i) {
            if (auto *view = qobject_cast<DatasetsView *>(tabs_->widget(i)))
                view->refit();
        }
    });

    resize(1000, 680);
    QZORLogManager *logManager = QZORLogManager::instance();
    logManager->logInfo(tr("qzorext example host started (Qt %1)").arg(QString::fromLatin1(qVersion())));
    logManager->logInfo(tr("Home folder: %1").arg(relativeToStart(QZORZorHome())));
    QScopedPointer<QSettings> settings(QZORSettingsMgr::getZORSettings());
    logManager->logInfo(tr("Settings: %1").arg(shownSettingsPath(settings->fileName())));
    logManager->logInfo(tr("Theme: %1").arg(QZORSettingsMgr::GetCurrentTheme()));
    if (QIcon(QStringLiteral(":/images/zor_app.svg")).isNull())
        logManager->logWarning(tr("The library's resources are missing"));

    // This first dataset also creates the "ready" property that the screenshot run polls.
    openDataset(relativeToStart(QStringLiteral(QZOR_SAMPLE_STORE)));
    updateActions();
    // Posted log lines are shown with the log's next 200 ms tick.
    QTimer::singleShot(300, this, [this] {
        logShown_ = true;
        updateReady();
    });
}

// The two flags can be set in either order, and "ready" turns true when both are. Until then it is
// false, which keeps the loop in renderScreenshots waiting, up to its 30 seconds.
void DemoMainWindow::updateReady()
{
    setProperty("ready", datasetRead_ && logShown_);
}

void DemoMainWindow::chooseDataset()
{
    // The sample data is where a new user finds something to open.
    const QString folder = QFileInfo(QStringLiteral(QZOR_SAMPLE_STORE)).absolutePath();
    // The library's chooser remembers the folder last used.
    const QStringList paths = QZORSelectFilesToOpen(this, tr("Open a Dataset"), folder, readableFileFilters());
    // An empty list opens nothing, and several chosen files get a tab each unless one is already
    // open.
    for (const QString &path : paths)
        openDataset(path);
}

void DemoMainWindow::openDataset(const QString &path)
{
    // A dataset already open is shown, not read a second time.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // Canonical paths are absolute with links resolved, so build/x.pvq and /src/build/x.pvq count
    // as one file. A file that doesn't exist has an empty canonical path; without the isEmpty test
    // two missing files would look equal.
    for (int i = 0; i < tabs_->count(); ++i) {
        auto *open = qobject_cast<DatasetsView *>(tabs_->widget(i));
        if (open && !canonical.isEmpty() && QFileInfo(open->dataset()).canonicalFilePath() == canonical) {
            tabs_->setCurrentIndex(i);
            return;
        }
    }
    const QString format = formatForFile(path);
    auto *view = new DatasetsView(path, format, tabs_);
    // A message from a view is also the moment to ask again whether it is busy, so that Stop
    // follows the reads.
    connect(view, &DatasetsView::statusMessage, this, [this](const QString &text) {
        statusBar_->postMessage(text, 0);
        updateActions();
    });
    // The screenshot run waits until the first dataset is read.
    if (!property("ready").isValid()) {
        // Once set, the property is valid, so later datasets skip this block and cannot turn a
        // finished window back to not ready.
        setProperty("ready", false);
        connect(view, &DatasetsView::statusMessage, this, [this, view] {
            datasetRead_ = view->property("ready").toBool();
            updateReady();
        });
    }
    tabs_->setCurrentIndex(tabs_->addTab(view, QFileInfo(path).fileName()));
    // The arg overload with two strings fills both places in one pass, so a "%2" inside the path
    // is not replaced by the format.
    QZORLogManager::instance()->logInfo(
        tr("Opened %1 as %2").arg(path, format.isEmpty() ? tr("an unknown format") : format));
}

void DemoMainWindow::closeTab(int index)
{
    // Deleting the page also takes its tab out of the QTabWidget, whereas removeTab would leave
    // the page alive. An index out of range, such as -1, gives null and deletes nothing.
    if (QWidget *page = tabs_->widget(index))
        delete page;
    updateActions();
}

// Runs after a tab is opened, closed or switched and after each status message. With no tabs,
// Refresh, Close and Stop are all disabled.
void DemoMainWindow::updateActions()
{
    const bool any = tabs_->count() > 0;
    actions_->refresh->setEnabled(any);
    actions_->close->setEnabled(any);
    // Stop is for reads on their way.
    bool busy = false;
    for (int i = 0; i < tabs_->count(); ++i) {
        if (auto *view = qobject_cast<DatasetsView *>(tabs_->widget(i)))
            busy = busy || view->busy();
    }
    actions_->stop->setEnabled(busy);
}

// The caller owns the window; main holds it in a QScopedPointer and deletes it before the library
// is shut down.
QWidget *createDemoMainWindow()
{
    return new DemoMainWindow;
}

namespace {

QWidget *themedMainWindow(bool dark)
{
    // The theme comes first because DemoFrameActions reads darkMode() while it is built, to check
    // the matching theme action.
    applyDemoTheme(dark);
    return new DemoMainWindow;
}

// Stand-alone, the editor works on a tool bar of its own with the host's actions.
QWidget *themedToolBarEditor(bool dark)
{
    applyDemoTheme(dark);
    // The actions and the bar start without a parent because the dialog that will own them needs
    // them in its constructor. Both are handed to the dialog below, so deleting the dialog frees
    // everything.
    auto *actions = new DemoFrameActions(nullptr);
    auto *bar = new QZORToolBar(QObject::tr("Standard"), nullptr);
    actions->manager->setToolBar(bar);
    actions->restoreLayout();
    auto *dialog = new ToolBarEditorDialog(actions, nullptr);
    bar->setParent(dialog);
    // An explicit hide keeps the bar from appearing with the dialog, where it would lie over the
    // editor, as it is in no layout.
    bar->hide();
    actions->setParent(dialog);
    return dialog;
}

} // namespace

// The first argument is also the name of the picture, here main-light.png, so two windows with the
// same name would overwrite each other's file. The lambda builds the window when it is asked for,
// not at registration.
QZOR_DEMO_WINDOW("main-light", QObject::tr("Main window (light)"), [] { return themedMainWindow(false); });
QZOR_DEMO_WINDOW("main-dark", QObject::tr("Main window (dark)"), [] { return themedMainWindow(true); });
QZOR_DEMO_WINDOW("tool-bar-editor-light", QObject::tr("Tool-bar editor (light)"),
                 [] { return themedToolBarEditor(false); });
QZOR_DEMO_WINDOW("tool-bar-editor-dark", QObject::tr("Tool-bar editor (dark)"),
                 [] { return themedToolBarEditor(true); });
