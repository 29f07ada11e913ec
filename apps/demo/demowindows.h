#pragma once

#include "widgets/dialogs/optionspage.h"

#include <QList>
#include <QString>
#include <functional>

class QWidget;

// The example host's windows. Each window registers itself from its own source file, so a
// new view joins the host's Windows menu and the screenshot run without touching main.cpp.
// A window registered twice, as "<key>-light" and "<key>-dark" (titles ending in " (light)" and
// " (dark)"), is one entry of the Windows menu; the screenshot run renders both.
struct DemoWindow
{
    QString name; // also the screenshot's file name: <name>.png
    QString title; // the menu entry
    std::function<QWidget *()> create; // a new top-level widget the caller owns
    // Set for a modal dialog: runs the real dialog over parent and returns when it is closed.
    // The Windows menu calls it; create gives the screenshot run a picture of the filled dialog.
    std::function<void(QWidget *parent)> run;
};

// One entry of the Windows menu and of the list of windows: a window in both themes.
struct DemoEntry
{
    QString key; // the window's name without its theme
    QString title; // the menu text, without its theme
    QString group; // the submenu: the library's subsystem the window shows
    QString summary; // one line on what the window shows
    QString classes; // the library classes behind it
    DemoWindow light;
    DemoWindow dark; // the same as light for a window registered once

    // The variant of the application's current theme.
    const DemoWindow &current() const;
};

// Switches the whole application to the library's light or dark style while it runs: every
// widget is polished again with the new style and palette, and the icons made through the
// library's icon cache are taken again for the new theme. Nothing happens when the
// application already has that style.
void applyDemoTheme(bool dark);
bool demoThemeIsDark();

// Opens an entry the way the Windows menu does, in the current theme: a window is shown (the
// window deletes itself when closed) and returned; a dialog is run over parent and null is returned.
QWidget *openDemoEntry(const DemoEntry &entry, QWidget *parent);

// Adds the Windows menu (one submenu per group) to a main window, before its last menu.
class QMainWindow;
class QMenu;
QMenu *addDemoWindowsMenu(QMainWindow *window);

// True while the host renders its windows to pictures: a window may then fill itself with what a
// user would first have to ask for.
bool demoRenderingScreenshots();
void setDemoRenderingScreenshots(bool rendering);

// The worker-pool window over a store of that many points (written on its first read).
QWidget *createDemoWorkerPoolWindow(int points);

// The Python script of the code windows: it reads the sample store whose path it finds in SAMPLE.
QString demoPythonScript();
// A Python editor holding that script, its option buttons on bar; the caller owns both.
class QZORCodeEditor;
QZORCodeEditor *createDemoPythonEditor(QWidget *bar, bool showSyntax);

// The list of every window: what it shows and the classes behind it; a double-click opens one.
QWidget *createDemoWindowList(QWidget *parent = nullptr);

// Shows a window's status line; a failure in the theme's colour of errors, where the user looks.
class QLabel;
void showDemoStatus(QLabel *label, const QString &text, bool failed);

// A panel of a demo window: a bold title above the content, with an optional bar between.
QWidget *demoTitledPanel(const QString &title, QWidget *content, QWidget *bar = nullptr);

// The host's set-up after createQApp: its help (registerDemoHelp) and what must happen once on
// the GUI thread before windows start work on other threads.
void initDemoHost();

// Registers the host's help topics with the help engine and makes the help service's
// assistant the one behind F1, the Help buttons and the help actions.
void registerDemoHelp();

class QZORHelpUrlWidget;

// The help page of the host's options: the help URL order and the offline switch.
class HelpOptionsPage : public OptionsPage
{
    Q_OBJECT

public:
    explicit HelpOptionsPage(QWidget *parent = nullptr);

public Q_SLOTS:
    bool saveSettings() override;
    void loadSettings() override;
    void loadDefaults() override;
    bool modified() const override;

private:
    QZORHelpUrlWidget *urls_ = nullptr;
};

class DemoWindows
{
public:
    static QList<DemoWindow> &all();
    static bool add(const QString &name, const QString &title, std::function<QWidget *()> create);
    // "<key>-light" and "<key>-dark", titled "<title> (light)" and "(dark)": create runs in the
    // application's style of that theme.
    static bool addThemed(const QString &key, const QString &title, const std::function<QWidget *()> &create);
    // A modal dialog: the menu runs it, the screenshot run grabs what create gives.
    static bool addDialog(const QString &name, const QString &title, std::function<QWidget *()> create,
                          std::function<void(QWidget *parent)> run);
    // Every registered window sorted by name, for the screenshot run.
    static QList<DemoWindow> sorted();
    // The menu's entries: grouped, in the groups' order, by title within a group.
    static QList<DemoEntry> entries();
};

#define QZOR_DEMO_CONCAT2(a, b) a##b
#define QZOR_DEMO_CONCAT(a, b) QZOR_DEMO_CONCAT2(a, b)
#define QZOR_DEMO_WINDOW(name, title, factory)                                                                         \
    static const bool QZOR_DEMO_CONCAT(demoWindowRegistered_, __LINE__) = DemoWindows::add(name, title, factory)
#define QZOR_DEMO_THEMED_WINDOW(key, title, factory)                                                                   \
    static const bool QZOR_DEMO_CONCAT(demoWindowRegistered_, __LINE__) = DemoWindows::addThemed(key, title, factory)
