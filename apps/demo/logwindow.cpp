// The log views: a live log coloured by level with its tool bar, its first run of errors
// highlighted, above a log file read through the log file format; and the plain text view
// with every match of a search highlighted.
#include "demowindows.h"

#include "editors/log/qzorlogdisplaywidget.h"
#include "editors/log/qzorlogfilewidget.h"
#include "editors/log/qzorlogtoolbar.h"
#include "editors/text/qzortextedit.h"

#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Sample of a log file, its fields parted by "|". The two indented lines carry no fields of their
// own and continue the error above them, so the sample also covers entries of several lines. The
// GEOJSON entry is one line of the log, though its literal is split in two here.
const char kLogFile[] =
    "2026-12-27|09:14:02|  1| INFORM | Translation started: roads.geojson -> roads.pvq\n"
    "2026-12-27|09:14:02|  1| INFORM | Reader GEOJSON opened 'roads.geojson' (see "
    "https://example.org/formats/geojson)\n"
    "2026-12-27|09:14:03|  1| WARN   | Feature 118 has no geometry; it is written without one\n"
    "2026-12-27|09:14:04|  1| ERROR  | Writer PVQ: cannot write attribute 'name' of feature 212\n"
    "   value: <b>Main Street</b>\n"
    "   reason: the schema allows 16 characters\n"
    "2026-12-27|09:14:05|  1| STATS  | 2,481 features read, 2,480 written\n"
    "2026-12-27|09:14:05|  1| INFORM | Translation finished with 1 error; report to support@example.com\n";

// Fills the three views and returns the window before the live log is finished: the "ready"
// property stays false until the timer at the end has run.
QWidget *createLogWindow(bool dark)
{
    applyDemoTheme(dark);
    auto *window = new QWidget;
    window->setObjectName(QStringLiteral("logWindow"));
    window->setWindowTitle(QObject::tr("Log views"));
    window->setProperty("ready", false);

    auto *live = new QWidget;
    auto *liveLayout = new QVBoxLayout(live);
    liveLayout->setContentsMargins(0, 0, 0, 0);
    auto *liveLog = new QZORLogFileWidget(QString(), live);
    // The tool bar is given the log it works on, so the log has to be created first although it
    // stands below the bar in the layout.
    liveLayout->addWidget(new QZORLogToolBar(live, liveLog));
    liveLayout->addWidget(liveLog, 1);
    liveLog->disableForceShow();
    // Each pair holds level and text, the level as a plain int that is cast back when logged. The
    // two errors stand next to each other on purpose for the highlighting: they form the run that
    // the timer looks for. The last text contains markup and is meant to appear as written.
    const QList<QPair<int, QString>> lines{
        {QZORLogLevel::INFORM, QObject::tr("Session opened; engine ready")},
        {QZORLogLevel::DEBUG, QObject::tr("Reader registry: 14 formats")},
        {QZORLogLevel::INFORM, QObject::tr("Reading parcels.pvq (manual: http://example.org/pvq)")},
        {QZORLogLevel::WARN, QObject::tr("Parcel 17: ring is not closed; closing it")},
        {QZORLogLevel::WARN_BOLD, QObject::tr("Parcel 18: coordinate system differs from the dataset's")},
        {QZORLogLevel::INFORM, QObject::tr("1,024 parcels read")},
        {QZORLogLevel::ERROR, QObject::tr("Worker 4711 > cannot open 'zones.db': permission denied")},
        {QZORLogLevel::ERROR, QObject::tr("Worker 4711 > pipeline stopped")},
        {QZORLogLevel::STATISTICS, QObject::tr("Elapsed 2.4 s, peak memory 84 MB")},
        {QZORLogLevel::TRACE, QObject::tr("<script>alert('shown as text')</script>")}};
    for (const auto &line : lines)
        liveLog->log(line.second, QZORLogLevel(line.first));

    auto *fileLog = new QZORLogFileWidget(QString());
    // The text is parsed from memory, so this view needs no file on disk.
    fileLog->parseLogFile(QString::fromUtf8(kLogFile));

    auto *text = new QZORTextEdit(QStringLiteral("Sample"), nullptr);
    text->setFindAndClearEnabled();
    text->setPlainText(QObject::tr("A feature store keeps features with their geometry.\n"
                                   "Each feature has attributes; the geometry of a feature may be empty.\n"
                                   "Search for a word to see every match highlighted."));
    // The search runs over the text already set, so it comes after setPlainText(). In the English
    // text the word occurs four times, one of them inside "features".
    text->finding(QObject::tr("feature"));

    auto *splitter = new QSplitter(Qt::Vertical, window);
    splitter->addWidget(demoTitledPanel(QObject::tr("Live log"), live));
    splitter->addWidget(demoTitledPanel(QObject::tr("Log file"), fileLog));
    splitter->addWidget(demoTitledPanel(QObject::tr("Plain text view"), text));
    // The splitter treats these as proportions of the height it really gets: out of 520, the live
    // log takes half, the file about a third and the plain text about a sixth.
    splitter->setSizes({260, 170, 90});
    auto *layout = new QVBoxLayout(window);
    layout->addWidget(splitter);
    window->resize(900, 620);

    // The live lines are shown with the widget's next tick; then the first errors are found.
    QTimer::singleShot(400, window, [window, liveLog] {
        // Triggering the action does what choosing it by hand would do. The property is set
        // afterwards, so a window marked ready has already made its search for errors.
        liveLog->nextErrorAction()->trigger();
        window->setProperty("ready", true);
    });
    return window;
}

} // namespace

// The function only builds a window when it is called; registering the entry creates no widgets.
QZOR_DEMO_WINDOW("log-light", QObject::tr("Log views (light)"), [] { return createLogWindow(false); });
QZOR_DEMO_WINDOW("log-dark", QObject::tr("Log views (dark)"), [] { return createLogWindow(true); });
