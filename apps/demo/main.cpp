#include "demowindows.h"
#include "mainwindow.h"

#include "app/qzorqapp.h"

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QDir>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScopedPointer>
#include <QTextStream>
#include <QTimer>
#include <algorithm>

QList<DemoWindow> &DemoWindows::all()
{
    static QList<DemoWindow> windows;
    return windows;
}

bool DemoWindows::add(const QString &name, const QString &title, std::function<QWidget *()> create)
{
    all().append({name, title, std::move(create)});
    return true;
}

static QList<DemoWindow> sortedWindows()
{
    QList<DemoWindow> windows = DemoWindows::all();
    std::sort(windows.begin(), windows.end(),
              [](const DemoWindow &a, const DemoWindow &b) { return a.name < b.name; });
    return windows;
}

// Renders every registered window once to DIR/<name>.png. Windows are shown (offscreen when
// there is no display) so that layouts and styles are polished exactly as on screen.
static int renderScreenshots(const QString &dir)
{
    if (!QDir().mkpath(dir)) {
        QTextStream(stderr) << "cannot create " << dir << "\n";
        return 1;
    }
    int failures = 0;
    for (const DemoWindow &w : sortedWindows()) {
        QScopedPointer<QWidget> widget(w.create());
        widget->show();
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        // A window filled by engine commands holds a "ready" property until their answers are in.
        QDeadlineTimer deadline(30000);
        while (widget->property("ready").isValid() && !widget->property("ready").toBool() && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        QApplication::processEvents();
        const QString file = QDir(dir).filePath(w.name + ".png");
        const QPixmap shot = widget->grab();
        if (shot.isNull() || !shot.save(file)) {
            QTextStream(stderr) << "failed to write " << file << "\n";
            ++failures;
        } else {
            QTextStream(stdout) << file << "\n";
        }
    }
    return failures == 0 ? 0 : 1;
}

int main(int argc, char **argv)
{
    // The library's set-up: attributes, translations, the light or dark style, the icon.
    createQApp(argc, argv, true);
    QApplication::setApplicationName("qzordemo");
    registerDemoHelp();

    QCommandLineParser parser;
    parser.setApplicationDescription("Example host of the qzorext library");
    parser.addHelpOption();
    QCommandLineOption screenshots("screenshots", "Render every window to DIR/<name>.png and exit.", "DIR");
    parser.addOption(screenshots);
    // The library reads these itself; declared so that the parser accepts them.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(QCommandLineOption("forcelight", "Use the light style whatever the theme setting says."));
    parser.addOption(QCommandLineOption("forcedark", "Use the dark style whatever the theme setting says."));
    parser.process(*QCoreApplication::instance());

    if (parser.isSet(screenshots)) {
        const int result = renderScreenshots(parser.value(screenshots));
        destroyQApp();
        return result;
    }

    const QList<DemoWindow> windows = sortedWindows();
    QScopedPointer<QWidget> mainWindow(createDemoMainWindow());
    if (auto *mw = qobject_cast<QMainWindow *>(mainWindow.data())) {
        // Before the Help menu, as hosts place it.
        QMenu *menu = new QMenu(QObject::tr("&Windows"), mw);
        mw->menuBar()->insertMenu(mw->menuBar()->actions().constLast(), menu);
        for (const DemoWindow &w : windows) {
            // The themed main windows are for the screenshot run; this one is the host's own.
            if (w.name.startsWith(QLatin1String("main-")))
                continue;
            QObject::connect(menu->addAction(w.title), &QAction::triggered, mw, [w] {
                QWidget *widget = w.create();
                widget->setAttribute(Qt::WA_DeleteOnClose);
                widget->show();
            });
        }
    }
    mainWindow->show();
    const int result = QApplication::exec();
    mainWindow.reset();
    destroyQApp();
    return result;
}
