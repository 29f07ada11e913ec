#include "demowindows.h"
#include "mainwindow.h"

#include "app/qzorqapp.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QDir>
#include <QPixmap>
#include <QPointer>
#include <QScopedPointer>
#include <QTextStream>
#include <QTimer>

// Renders every registered window once to DIR/<name>.png. Windows are shown (offscreen when
// there is no display) so that layouts and styles are polished exactly as on screen.
static int renderScreenshots(const QString &dir)
{
    if (!QDir().mkpath(dir)) {
        QTextStream(stderr) << "cannot create " << dir << "\n";
        return 1;
    }
    setDemoRenderingScreenshots(true);
    int failures = 0;
    for (const DemoWindow &w : DemoWindows::sorted()) {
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
    initDemoHost();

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

    QScopedPointer<QWidget> mainWindow(createDemoMainWindow());
    mainWindow->show();
    const int result = QApplication::exec();
    mainWindow.reset();
    // Quit leaves the other windows closed but not deleted: they go before the library does.
    QList<QPointer<QWidget>> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (!widget->parentWidget())
            windows << widget;
    }
    for (const QPointer<QWidget> &widget : qAsConst(windows))
        delete widget.data();
    destroyQApp();
    return result;
}
