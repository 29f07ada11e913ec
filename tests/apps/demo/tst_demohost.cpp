// The example host as a user meets it: the theme switched while its windows are shown, every
// entry of its Windows menu, and Quit.
#include "datasetsview.h"
#include "demowindows.h"
#include "mainwindow.h"

#include "app/qzorqapp.h"
#include "core/qzoriconcache.h"
#include "editors/code/qzorcodeeditor.h"
#include "editors/log/qzorlogdisplaywidget.h"
#include "editors/log/qzorlogfilewidget.h"
#include "geometry/creator/qzorgeometrydialog.h"
#include "services/help/qzorhelpengine.h"

#include <qzorres/qzorresourcemanager.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include "fakehelpviewer.h"
#include "widgettestutil.h"

namespace {

// One list for the whole process: recordWarnings fills it, the tests check that it is empty, and
// cleanup() clears it. As a function-local static it is created on first use, whichever side asks
// first.
QStringList &printedWarnings()
{
    static QStringList warnings;
    return warnings;
}

// Null until initTestCase() stores what qInstallMessageHandler returned. recordWarnings calls it
// without a check, so that handler must not be installed in another way.
QtMessageHandler previousHandler = nullptr;

// Takes part in Qt's message output: warnings, criticals and fatals are kept by their bare text,
// debug and info messages are not.
void recordWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The offscreen platform's own notices ("This plugin does not support raise()"), not the host's.
    const bool platformNotice = message.startsWith(QLatin1String("This plugin does not support"));
    if (type != QtDebugMsg && type != QtInfoMsg && !platformNotice)
        printedWarnings() << message;
    // Kept or not, the message still goes on to the handler that was in place before, so the
    // test's own log loses nothing.
    previousHandler(type, context, message);
}

// Flattens a menu depth first, in the order it is shown: a submenu is replaced by its own entries
// and separators are dropped. The menu must not be null.
QList<QAction *> menuEntries(QMenu *menu)
{
    QList<QAction *> entries;
    for (QAction *action : menu->actions()) {
        // A submenu's title is an action too, and no separator, so this test has to come first;
        // otherwise the title would count as an entry that can be triggered.
        if (action->menu())
            entries << menuEntries(action->menu());
        else if (!action->isSeparator())
            entries << action;
    }
    return entries;
}

// Renders an icon at one fixed size and pixel format, because QImage's comparison reports images
// of different formats as unequal even when they look the same.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Every dialog window shown while an entry runs; each is rejected once its own loop runs.
class DialogCloser : public QObject
{
public:
    // A filter on the application object sees the events of all objects of the GUI thread, so a
    // dialog needs no registration. It lasts as long as this object, which the menu test creates
    // anew around each trigger().
    DialogCloser() { qApp->installEventFilter(this); }
    ~DialogCloser() override { qApp->removeEventFilter(this); }
    // Class names of the modal dialogs seen. An entry that runs a dialog's own loop returns with
    // the dialog gone again, so this list is what proves that something was shown.
    QStringList shown;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *dialog = qobject_cast<QDialog *>(object);
        // Modal dialogs are the ones that can block the caller in exec(). A dialog without
        // modality is left open, and the caller finds it among the new top-level windows instead.
        if (event->type() == QEvent::Show && dialog && dialog->isWindow() && dialog->isModal()) {
            shown << QString::fromLatin1(dialog->metaObject()->className());
            QPointer<QDialog> guard(dialog);
            // At the Show event the dialog's loop has not started yet, so the rejection is put off
            // by 50 ms and fires from within that loop. The guard covers a dialog deleted in the
            // meantime, and passing this object as context cancels the timer when the closer
            // itself goes away.
            QTimer::singleShot(50, this, [guard] {
                if (guard)
                    guard->done(QDialog::Rejected);
            });
        }
        return QObject::eventFilter(object, event);
    }
};

} // namespace

// QtTest runs the private slots in the order they are declared, and the "_data" ones supply the
// rows for the slot of the same name. The tests share one process, hence one theme, one
// environment, one current folder and one list of warnings; cleanup() resets the theme and the
// warnings, and a test that changes the others restores them itself.
class tst_DemoHost : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void switchesThemeAtRunTime();
    void everyMenuEntryOpensARealWindow();
    void quitEndsTheProgram();
    void logNamesNoFolderOfThisMachine();
    void datasetLeadsToItsFeatures();
    void openFiltersListEveryFormat();
    void malformedExpressionIsAnError();
    void workerPoolReadShowsProgressAndStops();
    void failedLogInLeavesNothingToPublish();
    void serverAccountComesFromTheRun_data();
    void serverAccountComesFromTheRun();
    void createdGeometryIsShown();
    void reprojectionShowsResultsAndFailures();
    void helpHasAPagePerWindow();
    void namedConnectionKeepsItsSecretSealed();
    void usageStatisticsOnlyWithConsent();
    void pythonScriptShowsItsOutput_data();
    void pythonScriptShowsItsOutput();
    void pythonScriptStops();

private:
    // Declared outside the slots section, so QtTest does not run it as a test.
    QWidget *showMainWindow();
};

// QtTest calls this once, before the first test function. The handler returned here is the one
// recordWarnings forwards to.
void tst_DemoHost::initTestCase()
{
    previousHandler = qInstallMessageHandler(recordWarnings);
}

// Runs after each test function and each data row, also after one that failed. A failed QVERIFY
// returns from the test early, so the windows it left open are removed here and not in the tests.
void tst_DemoHost::cleanup()
{
    // Deleting one window may take others with it. The QPointers turn null then, and deleting null
    // does nothing. Windows that have a parent are skipped because the parent deletes them.
    QList<QPointer<QWidget>> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (!widget->parentWidget())
            windows << widget;
    }
    for (const QPointer<QWidget> &widget : qAsConst(windows))
        delete widget.data();
    // The theme goes back to light once the windows are gone, so no window of the finished test
    // has to follow the switch.
    applyDemoTheme(false);
    // Cleared last, so that a warning printed while the windows are deleted or the theme is reset
    // is not charged to the next test.
    printedWarnings().clear();
}

// Reports failure by null because QVERIFY expands to a plain return and cannot stand in a function
// with a result; callers check the pointer. Nobody needs to delete the window, as cleanup()
// removes it, also when it was not exposed in time.
QWidget *tst_DemoHost::showMainWindow()
{
    QWidget *window = createDemoMainWindow();
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

void tst_DemoHost::switchesThemeAtRunTime()
{
    // The colours and glyphs sampled below serve as the light reference, so the start must be
    // light whatever ran before.
    applyDemoTheme(false);
    QWidget *window = showMainWindow();
    QVERIFY(window);
    auto *open = window->findChild<QAction *>(QStringLiteral("OpenDataset"));
    auto *dark = window->findChild<QAction *>(QStringLiteral("UseDarkTheme"));
    auto *light = window->findChild<QAction *>(QStringLiteral("UseLightTheme"));
    auto *bar = window->findChild<QToolBar *>(QStringLiteral("standardToolBar"));
    QWidget *log = window->findChild<QWidget *>(QStringLiteral("startupLog"));
    QVERIFY(log);
    auto *search = log->findChild<QLineEdit *>();
    QVERIFY(open && dark && light && bar && search);
    auto *openButton = qobject_cast<QToolButton *>(bar->widgetForAction(open));
    QVERIFY(openButton);

    // The two reference glyphs are drawn from fresh icons, with just the resource manager's flag
    // flipped in between. The window's own theme is not touched, and the flag must be false again
    // before the button is compared with the light glyph.
    const QImage lightGlyph = iconImage(QZORThemedIcon(QStringLiteral(":/images/open.png")));
    QZORResourceManager::setDarkMode(true);
    const QImage darkGlyph = iconImage(QZORThemedIcon(QStringLiteral(":/images/open.png")));
    QZORResourceManager::setDarkMode(false);
    // If both variants looked the same, the icon comparisons further down would pass even though
    // nothing had switched.
    QVERIFY2(lightGlyph != darkGlyph, "the open icon has no dark variant to switch to");
    QCOMPARE(iconImage(openButton->icon()), lightGlyph);
    // A help viewer already running follows the switch: it is told over its socket.
    FakeHelpViewer viewer;
    // The viewer has to be listening before the first switch, as the message list is compared from
    // its very first entry.
    QVERIFY(viewer.listening());
    const QColor lightWindow = window->palette().color(QPalette::Window);
    // Reads a pixel the field has really painted, since a style may paint something else than the
    // palette says. The spot is 8 pixels from the right edge at half height: in a field of 200 by
    // 24 that is (192, 12).
    const QColor lightBase = search->grab().toImage().pixelColor(search->width() - 8, search->height() / 2);
    // Lightness runs from 0 to 255. Light has to lie above 160 and dark below 100, so a colour
    // halfway between passes as neither.
    QVERIFY(lightWindow.lightness() > 160);

    dark->trigger();
    QVERIFY(dark->isChecked());
    QVERIFY(window->palette().color(QPalette::Window).lightness() < 100);
    QVERIFY(search->palette().color(QPalette::Base).lightness() < 100);
    const QColor darkBase = search->grab().toImage().pixelColor(search->width() - 8, search->height() / 2);
    QVERIFY2(darkBase.lightness() < 100, qPrintable(darkBase.name()));
    // The action holds the icon and the tool bar's button paints it, so both are checked: an
    // action could switch while its button went on showing the old glyph.
    QCOMPARE(iconImage(openButton->icon()), darkGlyph);
    QCOMPARE(iconImage(open->icon()), darkGlyph);
    // The message arrives over a socket, which needs the event loop to turn, hence the repeated
    // comparison. Comparing the whole list also catches a switch that is announced twice.
    QTRY_COMPARE(viewer.messages, QList<QStringList>({{QStringLiteral("ZOR_THEME"), QStringLiteral("dark")}}));

    light->trigger();
    // The wait is on the count, so that last() is the message of this second switch and not still
    // the dark one.
    QTRY_COMPARE(viewer.messages.size(), 2);
    QCOMPARE(viewer.messages.last(), QStringList({QStringLiteral("ZOR_THEME"), QStringLiteral("light")}));
    // Exact equality with the colour sampled at the start, where the dark checks used a threshold:
    // going back has to restore the palette, not merely make it bright.
    QCOMPARE(window->palette().color(QPalette::Window), lightWindow);
    // The dark style's palettes of single controls do not stay behind.
    const QColor base = search->grab().toImage().pixelColor(search->width() - 8, search->height() / 2);
    QCOMPARE(base, lightBase);
    QCOMPARE(iconImage(openButton->icon()), lightGlyph);
    QVERIFY2(printedWarnings().isEmpty(), qPrintable(printedWarnings().join(QLatin1Char('\n'))));
}

void tst_DemoHost::everyMenuEntryOpensARealWindow()
{
    QWidget *window = showMainWindow();
    QVERIFY(window);
    auto *menu = window->findChild<QMenu *>(QStringLiteral("windowsMenu"));
    QVERIFY(menu);
    const QList<QAction *> entries = menuEntries(menu);
    // Guards the loop below, which would pass without testing anything if the menu were empty or
    // nearly so.
    QVERIFY(entries.size() > 20);
    QSet<QString> titles;
    for (QAction *entry : entries) {
        // Each window once, whatever its themes.
        QVERIFY2(!titles.contains(entry->text()), qPrintable(entry->text()));
        titles.insert(entry->text());
        QVERIFY2(!entry->text().contains(QLatin1String("(dark)")), qPrintable(entry->text()));

        // What the entry opens is found as the difference between the top-level widgets before and
        // after. The closer has to exist before trigger(), because an entry that runs a modal
        // dialog does not return until that dialog is rejected.
        const QWidgetList before = QApplication::topLevelWidgets();
        DialogCloser dialogs;
        entry->trigger();
        QWidgetList opened;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (!before.contains(widget) && widget->isVisible())
                opened << widget;
        }
        // Either proof will do: a new visible window, or a modal dialog that has come and gone
        // while trigger() ran.
        QVERIFY2(!opened.isEmpty() || !dialogs.shown.isEmpty(), qPrintable(entry->text()));
        for (QWidget *widget : qAsConst(opened)) {
            // A real window, not a picture of one.
            QVERIFY2(!qobject_cast<QLabel *>(widget), qPrintable(entry->text()));
            // The size is read after exposure, when the window system has had its say. width() and
            // height() leave out the window frame.
            QVERIFY(QTest::qWaitForWindowExposed(widget));
            // Every window fits a 1366 by 768 screen.
            QVERIFY2(widget->width() <= 1366 && widget->height() <= 768,
                     qPrintable(
                         QStringLiteral("%1: %2 x %3").arg(entry->text()).arg(widget->width()).arg(widget->height())));
        }
        for (QWidget *widget : qAsConst(opened))
            widget->close();
        // Checked inside the loop and after closing, so that a warning printed on opening or on
        // closing is reported with the name of the entry that caused it.
        QVERIFY2(printedWarnings().isEmpty(),
                 qPrintable(entry->text() + QLatin1String(": ") + printedWarnings().join(QLatin1Char('\n'))));
    }
}

// Started from a folder that holds the build, as scripts/demo starts it: the log's lines, the
// host's own and the engine's about the sample, name the sample and the settings by names that
// hold no folder of this machine (the README's pictures show them).
void tst_DemoHost::logNamesNoFolderOfThisMachine()
{
    const QString started = QDir::currentPath();
    // The current folder belongs to the whole process, so it is restored on every way out,
    // including the early return of a failed check.
    auto back = qScopeGuard([&] { QDir::setCurrent(started); });
    // Changed before the window is created, so that its whole start-up, with the log lines it
    // writes, sees this folder as the current one.
    QVERIFY(QDir::setCurrent(QStringLiteral(QZOR_BINARY_DIR)));
    QWidget *window = showMainWindow();
    QVERIFY(window);
    QTRY_VERIFY_WITH_TIMEOUT(window->property("ready").toBool(), 30000);
    auto *display = window->findChild<QZORLogDisplayWidget *>();
    QVERIFY(display);
    const QString sample = QStringLiteral("'share/samples/sample.pvq' was opened successfully");
    // "ready" does not by itself promise that the log already displays the line, so the text gets
    // a wait of its own. After that it is read once, and the checks below judge the same copy.
    QTRY_VERIFY2(display->visibleText().contains(sample), qPrintable(display->visibleText()));
    const QString text = display->visibleText();
    QVERIFY2(text.contains(QLatin1String("Opened share/samples/sample.pvq as PVQ")), qPrintable(text));
    QVERIFY2(text.contains(QLatin1String("Settings: $XDG_CONFIG_HOME/")), qPrintable(text));
    for (const QString &folder : {QDir(QStringLiteral(QZOR_BINARY_DIR)).absolutePath(), QDir::homePath(),
                                  qEnvironmentVariable("XDG_CONFIG_HOME")}) {
        // An unset variable gives an empty string, and any text contains the empty string, so
        // without this test the check would fail for no reason.
        if (!folder.isEmpty())
            QVERIFY2(!text.contains(folder), qPrintable(folder + QLatin1String(" in\n") + text));
    }
}

void tst_DemoHost::quitEndsTheProgram()
{
    // Held by QPointer because quitting may hide the window or delete it; the checks at the end
    // accept both.
    QPointer<QWidget> window = showMainWindow();
    QVERIFY(window);
    QPointer<QWidget> other = openDemoEntry(DemoWindows::entries().constFirst(), nullptr);
    auto *quit = window->findChild<QAction *>(QStringLiteral("Quit"));
    QVERIFY(quit);
    // A quit requested before exec() has no effect on a loop that starts later. The zero timer
    // delays the trigger until the loop runs.
    QTimer::singleShot(0, quit, &QAction::trigger);
    // The loop would run on, with the other window open, if Quit closed only the main window.
    QTimer stuck;
    // A way out if Quit does not work: after 20 seconds the loop ends with 1, and the comparison
    // with 0 fails where the test would otherwise hang.
    stuck.setSingleShot(true);
    connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    stuck.start(20000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!window || !window->isVisible());
    QVERIFY(!other || !other->isVisible());
}

void tst_DemoHost::datasetLeadsToItsFeatures()
{
    auto *window = qobject_cast<DemoMainWindow *>(showMainWindow());
    QVERIFY(window);
    auto *view = window->findChild<DatasetsView *>();
    QVERIFY(view);
    auto *stop = window->findChild<QAction *>(QStringLiteral("Stop"));
    QVERIFY(stop);
    QTRY_VERIFY_WITH_TIMEOUT(view->property("ready").toBool(), 30000);
    QVERIFY2(!stop->isEnabled(), "Stop is enabled with nothing running");

    // The same file again is the tab already open, also by another spelling of its path.
    auto *tabs = window->findChild<QTabWidget *>();
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 1);
    const QFileInfo sample(QStringLiteral(QZOR_SAMPLE_STORE));
    // For a store at /data/sample.pvq this asks for /data/./sample.pvq: the same file under a
    // different string. A plain comparison of paths would open a second tab.
    window->openDataset(sample.absolutePath() + QStringLiteral("/./") + sample.fileName());
    QCOMPARE(tabs->count(), 1);

    auto *table = view->findChild<QTableWidget *>();
    QVERIFY(table);
    QTRY_VERIFY(table->rowCount() > 0);
    // The name in the first row and column is what openType() gets in all three cases below.
    const QString type = table->item(0, 0)->text();
    struct Case
    {
        // Pairs a way of opening the type with the start of the title its window must have. The
        // cases run in a loop, not as data rows, so the dataset is loaded once for all of them.
        DatasetsView::Show what;
        const char *title;
    };
    for (const Case &c : {Case{DatasetsView::Features, "Features of"}, Case{DatasetsView::Statistics, "Statistics"},
                          Case{DatasetsView::Table, "Table of"}}) {
        const QWidgetList before = QApplication::topLevelWidgets();
        view->openType(c.what, type);
        QWidget *opened = nullptr;
        // The new window is told by comparing with the list taken before; one closed in an earlier
        // round is not visible and so cannot be mistaken for it.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (!before.contains(widget) && widget->isVisible())
                opened = widget;
        }
        QVERIFY2(opened, c.title);
        QVERIFY2(opened->windowTitle().startsWith(QLatin1String(c.title)), qPrintable(opened->windowTitle()));
        QTRY_VERIFY_WITH_TIMEOUT(opened->property("ready").toBool(), 30000);
        // Only the table can be checked further without knowing the data: it must have come with
        // rows and columns.
        if (c.what == DatasetsView::Table) {
            auto *rows = opened->findChild<QTableWidget *>();
            QVERIFY(rows);
            QVERIFY(rows->rowCount() > 0);
            QVERIFY(rows->columnCount() > 0);
        }
        opened->close();
    }
    // A double-click on the type is its features.
    const QWidgetList before = QApplication::topLevelWidgets();
    // Emitted directly, since whether a click or a double-click activates a cell depends on the
    // platform's style.
    Q_EMIT table->cellActivated(0, 0);
    bool features = false;
    // The features window from the loop may still exist though closed. It is then in the list
    // taken before and does not count.
    for (QWidget *widget : QApplication::topLevelWidgets())
        features =
            features || (!before.contains(widget) && widget->windowTitle().startsWith(QLatin1String("Features of")));
    QVERIFY(features);
}

void tst_DemoHost::openFiltersListEveryFormat()
{
    // The filters come as one string joined by ";;", the form QFileDialog takes. At least three
    // are needed: the one for everything supported, one format, and the one for all files.
    const QStringList filters = readableFileFilters().split(QStringLiteral(";;"));
    QVERIFY(filters.size() >= 3);
    QVERIFY2(filters.first().startsWith(QLatin1String("All supported files (")), qPrintable(filters.first()));
    for (const QString &pattern : {QStringLiteral("*.pvq"), QStringLiteral("*.geojson"), QStringLiteral("*.sqlite")})
        QVERIFY2(filters.first().contains(pattern, Qt::CaseInsensitive), qPrintable(filters.first()));
    QCOMPARE(filters.last(), QStringLiteral("All files (*)"));
    // Each format by its description, as a file dialog's filters read.
    QVERIFY2(filters.contains(QStringLiteral("SQLite Database Files (*.sqlite *.sqlite3 *.db)")),
             qPrintable(filters.join(QLatin1Char('\n'))));
    QVERIFY2(filters.contains(QStringLiteral("PVQ Files (*.pvq)")), qPrintable(filters.join(QLatin1Char('\n'))));
}

void tst_DemoHost::malformedExpressionIsAnError()
{
    // The scoped pointer deletes the window when the function returns, so cleanup() no longer
    // meets it. Other tests below do the same.
    QScopedPointer<QWidget> window(
        createDemoStatisticsWindow(QStringLiteral(QZOR_SAMPLE_STORE), QStringLiteral("PVQ")));
    window->show();
    QTRY_VERIFY_WITH_TIMEOUT(window->property("ready").toBool(), 30000);
    auto *status = window->findChild<QLabel *>(QStringLiteral("valuesStatus"));
    auto *expression = window->findChild<QLineEdit *>(QStringLiteral("qleExpression"));
    auto *run = window->findChild<QPushButton *>(QStringLiteral("qpbDistinctValues"));
    QVERIFY(status && expression && run);
    // Waits for the first result before anything is typed, so that it cannot arrive later and
    // overwrite the answer to the broken expression.
    QTRY_VERIFY(status->text().contains(QLatin1String("distinct value")));
    // The closing parenthesis is left out on purpose.
    expression->setText(QStringLiteral("@Value(kind_name"));
    run->click();
    // This relies on click() replacing the old status before it returns. If "distinct value" were
    // still there, the wait would end at once and the next check would read the old text.
    QTRY_VERIFY_WITH_TIMEOUT(!status->text().startsWith(QLatin1String("Reading")), 30000);
    QVERIFY2(status->text().startsWith(QLatin1String("The expression could not be evaluated")),
             qPrintable(status->text()));
}

void tst_DemoHost::workerPoolReadShowsProgressAndStops()
{
    // Enough points that the read outlasts the worker's look for an abort (a quarter second);
    // under the sanitizers everything, the writing of the store first, runs many times slower.
#if defined(__SANITIZE_ADDRESS__)
    const int points = 20000;
#else
    const int points = 100000;
#endif
    // 240000 ms, four minutes. It is an upper limit: each wait ends as soon as its condition
    // holds.
    const int kSlow = 240000;
    // %L1 writes the number with the locale's group separators, so 100000 reads "100,000" in an
    // English locale; the status must be formatted in the same way.
    const QString whole = QStringLiteral("Read %L1 distinct values").arg(points);
    QScopedPointer<QWidget> window(createDemoWorkerPoolWindow(points));
    window->show();
    auto *read = window->findChild<QPushButton *>(QStringLiteral("readInWorker"));
    auto *crash = window->findChild<QPushButton *>(QStringLiteral("crashWorker"));
    auto *status = window->findChild<QLabel *>(QStringLiteral("workerStatus"));
    QVERIFY(read && crash && status);
    // Counts the runs that have ended, however they ended: 1 after the whole read, 2 after the
    // stopped one, 3 after the crash and 4 after the last read. Waiting for the exact number keeps
    // a run from being taken for the one before it.
    auto finished = [&window] { return window->property("finished").toInt(); };

    // A whole read: the progress rises to every value, streamed from the worker.
    read->click();
    QProgressDialog *progress = nullptr;
    // The assignment is part of the condition and is repeated until the dialog exists. On this
    // first read it can take long, because the store is written first.
    QTRY_VERIFY_WITH_TIMEOUT((progress = window->findChild<QProgressDialog *>(QStringLiteral("workerProgress"))),
                             kSlow);
    QVERIFY(progress->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(progress->value() > 0, kSlow);
    QTRY_COMPARE_WITH_TIMEOUT(finished(), 1, kSlow);
    QVERIFY2(status->text().startsWith(whole), qPrintable(status->text()));

    // Stop from the progress dialog ends the read in the worker; the store is there now, so the
    // dialog is up as soon as the read is posted.
    read->click();
    // Looked up anew, since the pointer from the first read belongs to a run that is over.
    progress = window->findChild<QProgressDialog *>(QStringLiteral("workerProgress"));
    QVERIFY(progress);
    // Waits until values have arrived, so that Stop meets a read in progress and not one still
    // starting.
    QTRY_VERIFY_WITH_TIMEOUT(progress->value() > 0, kSlow);
    QPushButton *stop = nullptr;
    // The button is known by its text alone, so a changed label breaks this search.
    for (QPushButton *button : progress->findChildren<QPushButton *>()) {
        if (button->text() == QLatin1String("Stop"))
            stop = button;
    }
    QVERIFY(stop);
    stop->click();
    QTRY_COMPARE_WITH_TIMEOUT(finished(), 2, kSlow);
    // Had the read been completed before Stop took effect, the status would begin with "Read" and
    // this would fail. The number of points has to be large enough for that not to happen.
    QVERIFY2(status->text().startsWith(QLatin1String("Stopped after")), qPrintable(status->text()));

    // A worker that crashes is reported, and the host's next read goes on in the pool.
    crash->click();
    QTRY_COMPARE_WITH_TIMEOUT(finished(), 3, kSlow);
    QVERIFY2(status->text().contains(QLatin1String("crashed")), qPrintable(status->text()));
    read->click();
    QTRY_COMPARE_WITH_TIMEOUT(finished(), 4, kSlow);
    QVERIFY2(status->text().startsWith(whole), qPrintable(status->text()));
}

// Gives back a copy, matched by the exact key. An unknown key gives a default-constructed entry,
// so check current().create before calling it where the key may be absent.
DemoEntry entryNamed(const QString &key)
{
    for (const DemoEntry &entry : DemoWindows::entries()) {
        if (entry.key == key)
            return entry;
    }
    return DemoEntry();
}

void tst_DemoHost::failedLogInLeavesNothingToPublish()
{
    // Nothing listens on the discard port of the loopback.
    qputenv("QZOR_DEMO_SERVER_URL", "http://127.0.0.1:9");
    const DemoEntry server = entryNamed(QStringLiteral("server"));
    QVERIFY(server.current().create);
    // The address is read from the environment, so it is set just before create() and removed
    // right after it, ahead of the checks that may return early. Otherwise later tests would
    // inherit it.
    QScopedPointer<QWidget> window(server.current().create());
    qunsetenv("QZOR_DEMO_SERVER_URL");
    window->show();
    auto *publish = window->findChild<QPushButton *>(QStringLiteral("publish"));
    QVERIFY(publish);
    QVERIFY2(!publish->isEnabled(), "Publish is offered without a session");
}

void tst_DemoHost::serverAccountComesFromTheRun_data()
{
    // An empty password stands for a run that gives none; the test turns that into a missing
    // variable.
    QTest::addColumn<QByteArray>("password");
    QTest::newRow("none given") << QByteArray();
    QTest::newRow("given") << QByteArray("tok-4711");
}

void tst_DemoHost::serverAccountComesFromTheRun()
{
    QFETCH(QByteArray, password);
    qputenv("QZOR_DEMO_SERVER_URL", "http://127.0.0.1:9");
    // Removing the variable also discards one inherited from the shell that started the tests,
    // which would otherwise fill the field.
    if (password.isEmpty())
        qunsetenv("QZOR_DEMO_SERVER_PASSWORD");
    else
        qputenv("QZOR_DEMO_SERVER_PASSWORD", password);
    QScopedPointer<QWidget> window(entryNamed(QStringLiteral("server")).current().create());
    qunsetenv("QZOR_DEMO_SERVER_URL");
    qunsetenv("QZOR_DEMO_SERVER_PASSWORD");
    window->show();
    auto *field = window->findChild<QLineEdit *>(QStringLiteral("password"));
    QVERIFY(field);
    // No password of the host's own: only what the run gave, and that hidden.
    QCOMPARE(field->text(), QString::fromUtf8(password));
    QCOMPARE(field->echoMode(), QLineEdit::Password);
    // Skipped without a password, because any text contains the empty string. With one, none of
    // the window's text panes may repeat it.
    if (!password.isEmpty()) {
        for (const QPlainTextEdit *pane : window->findChildren<QPlainTextEdit *>())
            QVERIFY2(!pane->toPlainText().contains(QString::fromUtf8(password)), qPrintable(pane->toPlainText()));
    }
}

void tst_DemoHost::createdGeometryIsShown()
{
    const DemoEntry creator = entryNamed(QStringLiteral("geometry"));
    QVERIFY(creator.current().create);
    QPointer<QWidget> window = openDemoEntry(creator, nullptr);
    auto *dialog = qobject_cast<QZORGeometryDialog *>(window.data());
    QVERIFY(dialog);
    // The dialog is read again below, after being accepted. Keep waits out of the lines between:
    // an event loop could carry out a pending deletion of the dialog.
    dialog->accept();
    QWidget *result = nullptr;
    // The result is expected as a top-level window of its own, visible by the time accept()
    // returns, as nothing here waits for it.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("createdGeometry") && widget->isVisible())
            result = widget;
    }
    QVERIFY2(result, "OK gives the geometry to no one");
    auto *xml = result->findChild<QPlainTextEdit *>();
    QVERIFY(xml);
    // The polygon with its hole, as the creator gave it back.
    QCOMPARE(xml->toPlainText(), dialog->getXML());
    // The comparison above would also hold for two empty texts; this makes sure that there is a
    // polygon in them.
    QVERIFY2(xml->toPlainText().contains(QLatin1String("<outer>")), qPrintable(xml->toPlainText().left(200)));
}

void tst_DemoHost::reprojectionShowsResultsAndFailures()
{
    QScopedPointer<QWidget> window(entryNamed(QStringLiteral("reproject")).current().create());
    window->show();
    QTRY_VERIFY_WITH_TIMEOUT(window->property("ready").toBool(), 30000);
    auto *status = window->findChild<QLabel *>(QStringLiteral("reprojectStatus"));
    auto *table = window->findChild<QTreeWidget *>();
    QVERIFY(status && table);
    QVERIFY2(status->text().contains(QLatin1String("reprojected to UTM84-31N")), qPrintable(status->text()));
    QVERIFY(table->topLevelItemCount() > 0);
    // The first sample point, 10 degrees west of the zone's meridian: far west of its false easting.
    const QStringList xy = table->topLevelItem(0)->text(2).split(QStringLiteral(", "));
    QCOMPARE(xy.size(), 2);
    // A UTM zone gives its meridian the easting 500000 m. Ten degrees of longitude are about 790
    // km at 45 degrees north, for instance, which puts a point there near -290000, so a negative x
    // is right. Text that is no number converts to 0 and fails both conditions.
    QVERIFY2(xy.at(0).toDouble() < 0 && xy.at(1).toDouble() > 4000000, qPrintable(table->topLevelItem(0)->text(2)));

    auto *target = window->findChild<QComboBox *>();
    QVERIFY(target);
    target->setEditText(QStringLiteral("NO-SUCH-SYSTEM"));
    // setEditText() merely changes the text; the Return key commits it, as a user would.
    QTest::keyClick(target->lineEdit(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(status->text().contains(QLatin1String("failed")), 30000);
}

void tst_DemoHost::helpHasAPagePerWindow()
{
    QZORHelpEngine *engine = QZORHelpEngine::instance();
    const QString host = engine->htmlData(QStringLiteral("demo_host"));
    for (const DemoEntry &entry : DemoWindows::entries()) {
        const QString keyword = QStringLiteral("demo_window_") + entry.key;
        QVERIFY2(engine->isKeywordForHtml(keyword), qPrintable(keyword));
        // The page is HTML, so the title is escaped before the search: an "&" in it stands there
        // as "&amp;".
        QVERIFY2(engine->htmlData(keyword).contains(entry.title.toHtmlEscaped()), qPrintable(keyword));
        QVERIFY2(host.contains(QStringLiteral("zorhelp://") + keyword), qPrintable(keyword));
    }
}

void tst_DemoHost::namedConnectionKeepsItsSecretSealed()
{
    QScopedPointer<QWidget> window(entryNamed(QStringLiteral("connections")).current().create());
    window->show();
    QLineEdit *password = nullptr;
    // The password field is recognised by its hidden echo, not by a name. With several such fields
    // the last one found would be used.
    for (QLineEdit *edit : window->findChildren<QLineEdit *>()) {
        if (edit->echoMode() == QLineEdit::Password)
            password = edit;
    }
    auto *add = window->findChild<QPushButton *>(QStringLiteral("addConnection"));
    auto *test = window->findChild<QPushButton *>(QStringLiteral("testConnection"));
    auto *list = window->findChild<QListWidget *>(QStringLiteral("connections"));
    auto *file = window->findChild<QPlainTextEdit *>(QStringLiteral("storeFile"));
    auto *status = window->findChild<QLabel *>(QStringLiteral("connectionStatus"));
    QVERIFY(password && add && test && list && file && status);
    password->setText(QStringLiteral("hunter2-of-the-demo"));
    add->click();
    QVERIFY2(status->text().contains(QLatin1String("is stored")), qPrintable(status->text()));
    QCOMPARE(list->count(), 1);
    // Shows that the pane really holds the stored connection; without it, an empty pane would pass
    // the check for the password below.
    QVERIFY(file->toPlainText().contains(QLatin1String("sample store")));
    QVERIFY2(!file->toPlainText().contains(QLatin1String("hunter2-of-the-demo")), "the password lies in the clear");
    test->click();
    // As with the expression above, click() must already have put "Testing" in the status, or the
    // wait would end on the text left by the adding.
    QTRY_VERIFY_WITH_TIMEOUT(!status->text().startsWith(QLatin1String("Testing")), 30000);
    QVERIFY2(status->text().contains(QLatin1String("answers: 4 feature type")), qPrintable(status->text()));
}

void tst_DemoHost::usageStatisticsOnlyWithConsent()
{
    const QString file =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/ZOR/stats.db");
    // Needs user folders in which no earlier test has given consent, since a file left behind
    // would fail here.
    QVERIFY(!QFile::exists(file));
    QScopedPointer<QWidget> window(entryNamed(QStringLiteral("usage-stats")).current().create());
    window->show();
    auto *consent = window->findChild<QCheckBox *>(QStringLiteral("consent"));
    auto *rows = window->findChild<QPlainTextEdit *>(QStringLiteral("statsRows"));
    auto *send = window->findChild<QPushButton *>(QStringLiteral("sendNow"));
    QVERIFY(consent && rows && send);
    QVERIFY(!consent->isChecked());
    QVERIFY(!send->isEnabled());
    // Asked again once the window is shown: opening it must not create the file by itself.
    QVERIFY2(!QFile::exists(file), "statistics are kept without the user's consent");

    consent->setChecked(true);
    // There is no wait, so the file has to exist by the time setChecked() returns.
    QVERIFY(QFile::exists(file));
    QVERIFY(send->isEnabled());
    QVERIFY2(rows->toPlainText().contains(QLatin1String("usageStatsWindow")), qPrintable(rows->toPlainText()));
    consent->setChecked(false);
    // Withdrawing consent is checked by the disabled button; whether the file remains is left open
    // here.
    QVERIFY(!send->isEnabled());
}

// The Python window opened from the Windows menu, as a user opens it.
QWidget *openPythonWindow(QWidget *mainWindow)
{
    auto *menu = mainWindow->findChild<QMenu *>(QStringLiteral("windowsMenu"));
    QAction *entry = nullptr;
    // Searched through menuEntries(), so the entry may sit in any submenu. It is matched by object
    // name, which does not change with its text.
    for (QAction *action : menuEntries(menu)) {
        if (action->objectName() == QLatin1String("python"))
            entry = action;
    }
    if (!entry)
        return nullptr;
    entry->trigger();
    // Takes the first visible window of that name, so a Python window opened earlier must be gone
    // first, or it could be returned in place of the new one.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("pythonWindow") && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// The controls of a Python window a user works with.
struct PythonWindowControls
{
    // The controls are looked up once, here. The pointers are good as long as the window lives,
    // and one that was not found stays null.
    explicit PythonWindowControls(QWidget *window)
        : editor(window->findChild<QZORCodeEditor *>())
        , run(window->findChild<QPushButton *>(QStringLiteral("runScript")))
        , stop(window->findChild<QPushButton *>(QStringLiteral("stopScript")))
        , state(window->findChild<QLabel *>(QStringLiteral("scriptStatus")))
        , output(window->findChild<QZORLogFileWidget *>(QStringLiteral("scriptOutput")))
    {}
    // To be checked before anything else is used, as shown() follows the output pointer without a
    // test.
    bool found() const { return editor && run && stop && state && output; }
    QString shown() const { return output->display()->visibleText(); }

    QZORCodeEditor *editor;
    QPushButton *run;
    QPushButton *stop;
    QLabel *state;
    QZORLogFileWidget *output;
};

void tst_DemoHost::pythonScriptShowsItsOutput_data()
{
    // Each row gives a script, texts that must all occur somewhere in the output, and the start of
    // the final status. The order of the texts is not checked.
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("status");
    // An empty script: the window's own, on the sample store of 2,500 points.
    QTest::newRow("the window's script") << QString()
                                         << QStringList{QStringLiteral("sample_points: 2500 features in -10, 40, 9.6, "
                                                                       "49.8"),
                                                        QStringLiteral("sample_geometries: 31 features in")}
                                         << QStringLiteral("Finished.");
    QTest::newRow("exception") << QStringLiteral("print('before')\nraise ValueError('no such road')\n")
                               << QStringList{QStringLiteral("before"),
                                              QStringLiteral("Traceback (most recent call last):"),
                                              QStringLiteral("File \"<script>\", line 2, in <module>"),
                                              QStringLiteral("raise ValueError('no such road')"),
                                              QStringLiteral("ValueError: no such road")}
                               << QStringLiteral("The script failed: ValueError: no such road");
    QTest::newRow("syntax error") << QStringLiteral("print('never')\ndef broken(:\n")
                                  << QStringList{QStringLiteral("File \"<script>\", line 2"),
                                                 QStringLiteral("SyntaxError:")}
                                  << QStringLiteral("The script failed: SyntaxError:");
    // sys.exit(0) counts as a normal end, while the exit code 3 of the next row counts as a
    // failure; both raise SystemExit in Python.
    QTest::newRow("exit 0") << QStringLiteral("import sys\nprint('done')\nsys.exit(0)\nprint('never')\n")
                            << QStringList{QStringLiteral("done")} << QStringLiteral("Finished.");
    QTest::newRow("exit 3") << QStringLiteral("import sys\nsys.exit(3)\n")
                            << QStringList{QStringLiteral("SystemExit: 3")}
                            << QStringLiteral("The script failed: SystemExit: 3");
    QTest::newRow("a name the script lacks") << QStringLiteral("import zormodules\nzormodules.read('roads.pvq')\n")
                                             << QStringList{QStringLiteral("AttributeError: module 'zormodules' has "
                                                                           "no attribute 'read'")}
                                             << QStringLiteral("The script failed: AttributeError:");
}

void tst_DemoHost::pythonScriptShowsItsOutput()
{
    QFETCH(QString, script);
    QFETCH(QStringList, lines);
    QFETCH(QString, status);
    QWidget *main = showMainWindow();
    QVERIFY(main);
    QWidget *window = openPythonWindow(main);
    QVERIFY2(window, "the Windows menu has no Python window");
    const PythonWindowControls c(window);
    QVERIFY(c.found());
    // A fresh window comes with the demo script. The row with the empty script leaves it in place
    // and runs it.
    QCOMPARE(c.editor->text(), demoPythonScript());
    if (!script.isEmpty())
        c.editor->setText(script);
    QVERIFY(!c.stop->isEnabled());
    c.run->click();
    // An enabled Run marks the end of the script. That holds because click() disables it before
    // returning, which pythonScriptStops() checks.
    QTRY_VERIFY_WITH_TIMEOUT(c.run->isEnabled(), 20000);
    QVERIFY(!c.stop->isEnabled());
    QVERIFY2(c.state->text().startsWith(status), qPrintable(c.state->text()));
    // The output may be displayed a little after the script has ended, hence a wait of its own.
    QTRY_VERIFY_WITH_TIMEOUT(!c.shown().isEmpty(), 5000);
    const QString shown = c.shown();
    for (const QString &line : qAsConst(lines))
        QVERIFY2(shown.contains(line), qPrintable(shown));
    // The scripts print "never" just where they must not get to, so the word betrays a line that
    // ran by mistake.
    QVERIFY2(!shown.contains(QLatin1String("never")), qPrintable(shown));
    // No line of the host's own runner in what the script raised.
    QVERIFY2(!shown.contains(QLatin1String("zordemoscript")), qPrintable(shown));
    QVERIFY2(printedWarnings().isEmpty(), qPrintable(printedWarnings().join(QLatin1Char('\n'))));
}

void tst_DemoHost::pythonScriptStops()
{
    QWidget *main = showMainWindow();
    QVERIFY(main);
    QPointer<QWidget> window = openPythonWindow(main);
    QVERIFY(window);
    const PythonWindowControls c(window);
    QVERIFY(c.found());
    // A script without end, printing far more than the window keeps; stopped once it runs.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The script creates this file as its signal. It does so after 300 lines of 1000 characters,
    // so once the file exists more than 300000 characters have been printed.
    const QString started = folder.filePath(QStringLiteral("started"));
    c.editor->setText(QStringLiteral("print('started')\nfor _ in range(300):\n    print('x' * 1000)\n"
                                     "open(%1, 'w').close()\nwhile True:\n    print('x' * 1000)\n")
                          .arg(QLatin1String("'") + started + QLatin1String("'")));
    c.run->click();
    QVERIFY(c.stop->isEnabled());
    QVERIFY(!c.run->isEnabled());
    // The GUI thread turns while the script runs.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(started), 20000);
    // The script is in its endless loop by now, so nothing but the stop can end it.
    c.stop->click();
    QTRY_VERIFY_WITH_TIMEOUT(c.run->isEnabled(), 20000);
    QCOMPARE(c.state->text(), QStringLiteral("Stopped."));
    // The beginning and the end of the output must both survive, "started" at the front and the
    // KeyboardInterrupt behind; what is dropped in between is replaced by a note giving the
    // amount.
    QTRY_VERIFY_WITH_TIMEOUT(c.shown().contains(QLatin1String("KeyboardInterrupt")), 5000);
    const QString shown = c.shown();
    QVERIFY2(shown.startsWith(QLatin1String("started")), qPrintable(shown.left(200)));
    QVERIFY2(shown.contains(QLatin1String("more characters of output were not kept")), qPrintable(shown.right(400)));

    // The same script again, and the window closed while it runs: the script ends with it.
    QFile::remove(started);
    c.run->click();
    // The file of the first run was removed above. If it were still there, this would be true at
    // once and the window might close before the script runs.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(started), 20000);
    // From here on the pointers in c dangle; the new window gets its own set of controls.
    delete window.data();
    QWidget *next = openPythonWindow(main);
    QVERIFY(next);
    const PythonWindowControls n(next);
    QVERIFY(n.found());
    // Only this script's own task thread is left.
    n.editor->setText(QStringLiteral("import threading, time\n"
                                     "def tasks():\n"
                                     "    return [t for t in threading.enumerate() if t.name.startswith('zortask-')]\n"
                                     "for _ in range(200):\n"
                                     "    if len(tasks()) == 1:\n"
                                     "        break\n"
                                     "    time.sleep(0.05)\n"
                                     "print('task threads:', len(tasks()))\n"));
    // The script looks up to 200 times, 0.05 seconds apart, about 10 seconds, until one task
    // thread is left: its own. A first script still running would make it print 2.
    n.run->click();
    // Waits for the text without the number, so that a wrong count shows up in the failure message
    // and not as a timeout.
    QTRY_VERIFY_WITH_TIMEOUT(n.shown().contains(QLatin1String("task threads:")), 30000);
    QVERIFY2(n.shown().contains(QLatin1String("task threads: 1")), qPrintable(n.shown()));
    QVERIFY2(printedWarnings().isEmpty(), qPrintable(printedWarnings().join(QLatin1Char('\n'))));
}

int main(int argc, char **argv)
{
    // Comes before the application object and the host are created, so that neither has looked for
    // the user's folders yet. The test for the usage statistics depends on finding none of its own
    // there.
    usePrivateUserFolders();
    createQApp(argc, argv, true);
    // Set ahead of initDemoHost(), so that whatever the host derives from the application's name
    // uses this one.
    QApplication::setApplicationName(QStringLiteral("qzordemo"));
    initDemoHost();
    int result = 0;
    {
        // The inner block destroys the test object while the application still exists; the result
        // is kept outside it and returned after destroyQApp().
        tst_DemoHost test;
        QTEST_SET_MAIN_SOURCE_PATH
        result = QTest::qExec(&test, argc, argv);
    }
    destroyQApp();
    return result;
}

#include "tst_demohost.moc"
