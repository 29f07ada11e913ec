#pragma once

#include "widgets/dialogs/optionspage.h"

#include <QList>
#include <QString>
#include <functional>

class QWidget;

// The example host's windows. Each window registers itself from its own source file, so a
// new view joins the host's Windows menu and the screenshot run without touching main.cpp.
struct DemoWindow
{
    QString name;                       // also the screenshot's file name: <name>.png
    QString title;                      // the menu entry
    std::function<QWidget *()> create;  // a new top-level widget the caller owns
};

// Switches the whole application to the library's light or dark style: the styles are
// application styles, so a window shows its theme only while it is the application's.
void applyDemoTheme(bool dark);

// A panel of a demo window: a bold title above the content, with an optional bar between.
QWidget *demoTitledPanel(const QString &title, QWidget *content, QWidget *bar = nullptr);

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

public slots:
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
};

#define QZOR_DEMO_CONCAT2(a, b) a##b
#define QZOR_DEMO_CONCAT(a, b) QZOR_DEMO_CONCAT2(a, b)
#define QZOR_DEMO_WINDOW(name, title, factory) \
    static const bool QZOR_DEMO_CONCAT(demoWindowRegistered_, __LINE__) = DemoWindows::add(name, title, factory)
