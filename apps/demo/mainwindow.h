#pragma once

#include <QDialog>
#include <QMainWindow>

class LSZoomControl;
class QZORAction;
class QZOREditToolBarWidget;
class QZORStatusBar;
class QZORTabWidget;
class QZORToolBarManager;

class DemoLogView;

// The host's actions and the manager of its tool bar; the layout lives in the host's settings.
class DemoFrameActions : public QObject
{
    Q_OBJECT

public:
    explicit DemoFrameActions(QObject *parent);

    // The stored layout, or the host's default when none is stored.
    void restoreLayout();
    void saveLayout() const;

    QZORToolBarManager *manager;
    QZORAction *open;
    QZORAction *refresh;
    QZORAction *stop;
    QZORAction *close;
    QZORAction *find;
    QZORAction *light;
    QZORAction *dark;
    QZORAction *about;
    QZORAction *background;
};

// The tool-bar editor over the host's manager; OK applies, stores the layout and the button style.
class ToolBarEditorDialog : public QDialog
{
    Q_OBJECT

public:
    ToolBarEditorDialog(DemoFrameActions *actions, QWidget *parent);

    void accept() override;

private:
    DemoFrameActions *actions_;
    QZOREditToolBarWidget *editor_;
};

class DemoMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    DemoMainWindow();

    // Shows the dataset in a tab of its own, or the tab that already shows it.
    void openDataset(const QString &path);

private:
    void chooseDataset();
    void closeTab(int index);
    void updateActions();
    // The screenshot run waits for the first dataset and for the log's first display tick.
    void updateReady();

    DemoFrameActions *actions_;
    QZORTabWidget *tabs_;
    QZORStatusBar *statusBar_;
    LSZoomControl *zoom_;
    DemoLogView *log_ = nullptr;
    bool datasetRead_ = false;
    bool logShown_ = false;
};

// The host's own main window, in the theme the application chose at start.
QWidget *createDemoMainWindow();
