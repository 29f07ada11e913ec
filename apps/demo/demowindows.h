#pragma once

#include "widgets/styles/qzorcommonproxystyle.h"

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

class DemoWindows
{
public:
    static QList<DemoWindow> &all();
    static bool add(const QString &name, const QString &title, std::function<QWidget *()> create);
};

// The whole application takes a window's theme: the styles are application styles.
void applyDemoTheme(QZORCommonProxyStyle::StyleMode mode);

#define QZOR_DEMO_CONCAT2(a, b) a##b
#define QZOR_DEMO_CONCAT(a, b) QZOR_DEMO_CONCAT2(a, b)
#define QZOR_DEMO_WINDOW(name, title, factory) \
    static const bool QZOR_DEMO_CONCAT(demoWindowRegistered_, __LINE__) = DemoWindows::add(name, title, factory)
