// The example host's help: its topics as HTML registered with the help engine, shown by the
// help viewer program through the service's assistant; the help URL page of its options; and
// the viewer's window with a page, for the screenshot run.
#include "demowindows.h"

#include "helpviewerwindow.h"

#include "services/help/qzorhelpengine.h"
#include "services/help/qzorhelpurlwidget.h"
#include "services/help/qzorhelpviewerassistant.h"
#include "services/help/qzorhelpviewermessage.h"

#include <QVBoxLayout>

namespace {

// Wraps a body in a complete HTML page, with the title both in the head and as the heading. Title
// and body go in as HTML, so callers must escape plain text first. Both are replaced in one pass,
// so a "%1" inside the body stays as it is.
QString page(const QString &title, const QString &body)
{
    return QStringLiteral("<html><head><title>%1</title></head><body><h1>%1</h1>%2</body></html>").arg(title, body);
}

// Built once at program start and used twice: as a registered help topic and as the page the
// viewer window opens with.
const QString kTransformersPage =
    page(QObject::tr("Transformers"),
         QObject::tr("<p>Transformers change features on their way from the readers to the writers.</p>"
                     "<h2>Common transformers</h2><ul><li><b>Clipper</b> cuts features by areas.</li>"
                     "<li><b>AreaBuilder</b> builds areas from lines.</li>"
                     "<li><b>Reprojector</b> moves features to another coordinate system.</li></ul>"
                     "<p>See also <a href=\"https://docs.zor.example/readers\">Readers and Writers</a>.</p>"));

} // namespace

// Registers the fixed topics, then one page per demo window and an index of them, and finally
// installs the viewer assistant. The window list is read once, so a window added to DemoWindows
// after this call gets neither a page nor a line in the index.
void registerDemoHelp()
{
    QZORHelpEngine *engine = QZORHelpEngine::instance();
    engine->addKeywordForHtml(QStringLiteral("demo_dialogs"),
                              page(QObject::tr("Dialogs"), QObject::tr("<p>The example host's dialogs are built on the "
                                                                       "library's dialog base: F1 and the Help button "
                                                                       "open this page.</p>")));
    engine->addKeywordForHtml(QStringLiteral("yrx_index"), kTransformersPage);
    engine->addKeywordForHtml(QStringLiteral("rw_index"),
                              page(QObject::tr("Readers and Writers"),
                                   QObject::tr("<p>Readers turn datasets into features; writers store them.</p>")));
    engine->addKeywordForHtml(QStringLiteral("ls_cs_index"),
                              page(QObject::tr("Coordinate Systems"),
                                   QObject::tr("<p>Every feature carries the coordinate system of its geometry.</p>")));
    // A page per window, and the host's page listing them by group.
    QString list;
    QString group;
    for (const DemoEntry &entry : DemoWindows::entries()) {
        // The same keyword registers the page and forms the link in the index below, so the two
        // have to stay equal. The key "log-dark" gives "demo_window_log-dark".
        const QString keyword = QStringLiteral("demo_window_") + entry.key;
        // Titles, summaries, classes and groups are plain text, so they are escaped before they go
        // into HTML; a "<" would otherwise start a tag.
        QString body = QStringLiteral("<p>%1</p>").arg(entry.summary.toHtmlEscaped());
        if (!entry.classes.isEmpty())
            body += QObject::tr("<p>Library classes: %1</p>").arg(entry.classes.toHtmlEscaped());
        body += QObject::tr("<p>Open it from the Windows menu, under %1.</p>").arg(entry.group.toHtmlEscaped());
        engine->addKeywordForHtml(keyword, page(entry.title.toHtmlEscaped(), body));
        // A new heading and list start whenever the group differs from that of the entry before.
        // Entries with groups A, A, B give heading A with two items, then "</ul>", heading B and
        // one item. Entries of a group must therefore be neighbours, or its heading appears twice.
        if (entry.group != group) {
            list += (group.isEmpty() ? QString() : QStringLiteral("</ul>"))
                    + QStringLiteral("<h2>%1</h2><ul>").arg(entry.group.toHtmlEscaped());
            group = entry.group;
        }
        list += QStringLiteral("<li><a href=\"zorhelp://%1\">%2</a>: %3</li>")
                    .arg(keyword, entry.title.toHtmlEscaped(), entry.summary.toHtmlEscaped());
    }
    // The loop closes a list only when the next group begins, so the last one is closed here. With
    // no entries no list was opened.
    if (!group.isEmpty())
        list += QStringLiteral("</ul>");
    engine->addKeywordForHtml(QStringLiteral("demo_host"),
                              page(QObject::tr("Example Host"),
                                   QObject::tr("<p>The example host shows the library's windows; the Windows menu "
                                               "opens each.</p>")
                                       + list));
    QZORHelpViewerAssistant::install();
}

// The page keeps no settings itself: loading, saving, defaults and the modified state are all
// passed to the URL widget, and the page turns the widget's changes into the signal its host
// listens to.
HelpOptionsPage::HelpOptionsPage(QWidget *parent) : OptionsPage(parent), urls_(new QZORHelpUrlWidget(this))
{
    setTitle(tr("Help"));
    setSubTitle(tr("Where help is looked up, in this order"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(urls_);
    // The state is asked for anew rather than sent as true, since a change can also take back an
    // earlier one.
    connect(urls_, &QZORHelpUrlWidget::changed, this, [this] { Q_EMIT modificationStateChanged(modified()); });
}

// Reports success in every case. The signal tells the host that nothing is left to save, so it has
// to follow the widget's own saving.
bool HelpOptionsPage::saveSettings()
{
    urls_->saveSettings();
    Q_EMIT modificationStateChanged(false);
    return true;
}

void HelpOptionsPage::loadSettings()
{
    // The list comes from the help engine and not from a copy held by this page, so loading shows
    // the engine's present root URLs.
    urls_->setData(QZORHelpEngine::rootUrls());
}

// The page emits nothing itself here; a host hears of the change only through the widget's changed
// signal.
void HelpOptionsPage::loadDefaults()
{
    urls_->loadDefaults();
}

bool HelpOptionsPage::modified() const
{
    return urls_->modified();
}

namespace {

QWidget *createHelpUrlsWindow(bool dark)
{
    applyDemoTheme(dark);
    // Inside this function the local name hides the page() helper above.
    auto *page = new HelpOptionsPage;
    page->setObjectName(QStringLiteral("helpUrlsPage"));
    page->setWindowTitle(QObject::tr("Help Options"));
    page->resize(560, 300);
    return page;
}

QWidget *createHelpViewerWindow(bool dark)
{
    applyDemoTheme(dark);
    auto *viewer = new HelpViewerWindow;
    // The viewer gets a kind followed by its content, here the HTML itself, so no keyword has to
    // be registered or looked up first.
    viewer->handleItems({QZORHelpViewerMessage::kHtml, kTransformersPage});
    viewer->resize(640, 420);
    return viewer;
}

// The variable exists for its initialiser, which runs while the program loads and adds four
// windows: help options and help viewer, each light and dark. That way they are listed before
// registerDemoHelp() is called from running code.
const bool registered = [] {
    for (bool dark : {false, true}) {
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        DemoWindows::add(QStringLiteral("helpurls-") + theme,
                         dark ? QObject::tr("Help options (dark)") : QObject::tr("Help options (light)"),
                         [dark] { return createHelpUrlsWindow(dark); });
        DemoWindows::add(QStringLiteral("helpviewer-") + theme,
                         dark ? QObject::tr("Help viewer (dark)") : QObject::tr("Help viewer (light)"),
                         [dark] { return createHelpViewerWindow(dark); });
    }
    return true;
}();

} // namespace
