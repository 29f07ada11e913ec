// The rich-text tools: the rich editor with its formatting bar, the Markdown editor beside its
// live preview, and the regular-expression editor with its matches marked.
#include "demowindows.h"

#include "editors/richtext/qzorregexpeditor.h"
#include "editors/richtext/qzorrichedit.h"

#include <QHBoxLayout>
#include <QSplitter>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The adjacent literals join into one string. The empty lines matter: in Markdown they end the
// heading, the paragraph and the list, so that each becomes a block of its own.
const char kMarkdown[] = "# Road survey 2026\n"
                         "\n"
                         "Roads **longer than 250 m** are kept; _links_ are dropped.\n"
                         "\n"
                         "- parcels.pvq\n"
                         "- roads.geojson\n"
                         "\n"
                         "See [the format notes](https://example.org/formats) and `@Value(ROAD_NAME)`.\n";

// Returns the window unshown and without a parent, so the caller owns it. What is put into the two
// splitters is reparented by them and goes with the window.
QWidget *createRichTextWindow(bool dark)
{
    applyDemoTheme(dark);
    auto *window = new QWidget;
    window->setObjectName(QStringLiteral("richTextWindow"));
    window->setWindowTitle(QObject::tr("Rich text"));
    auto *layout = new QVBoxLayout(window);

    auto *rich = new QZORRichEdit;
    rich->setHtml(QStringLiteral("<h3>Parcels</h3><p>Area in <b>square metres</b>, owner in <i>italics</i>; "
                                 "<span style=\"color:#c00000\">disputed</span> parcels are marked.</p>"
                                 "<ul><li>north</li><li>south</li></ul>"));
    auto *markdown = new QZORRichEdit;
    // The mode is switched before the text is set, so that setText already meets the Markdown
    // editor.
    markdown->setUseMarkdownEditor(true);
    markdown->setText(QString::fromUtf8(kMarkdown));

    auto *regexp = new QZORRegExpEditor;
    regexp->testEdit()->setPlainText(QStringLiteral("roads_2024.pvq, parcels_2025.geojson, notes.txt, roads_2026.pvq"));
    // The doubled backslashes are C++ escapes: the pattern is roads_\d{4}\.pvq. In the test text
    // it matches roads_2024.pvq and roads_2026.pvq but neither parcels_2025.geojson nor notes.txt.
    regexp->setRegexpText(QStringLiteral("roads_\\d{4}\\.pvq"));

    // Has no parent until the vertical splitter takes it over below.
    auto *top = new QSplitter(Qt::Horizontal);
    top->addWidget(demoTitledPanel(QObject::tr("Rich text"), rich));
    top->addWidget(demoTitledPanel(QObject::tr("Regular expression"), regexp));
    auto *splitter = new QSplitter(Qt::Vertical, window);
    splitter->addWidget(top);
    splitter->addWidget(demoTitledPanel(QObject::tr("Markdown"), markdown));
    // The sizes act as shares of the height there is: 380 to 300 gives the upper row about 56
    // percent.
    splitter->setSizes({380, 300});
    layout->addWidget(splitter);
    window->resize(980, 720);
    return window;
}

} // namespace

QZOR_DEMO_WINDOW("rich-text-light", QObject::tr("Rich text (light)"), [] { return createRichTextWindow(false); });
QZOR_DEMO_WINDOW("rich-text-dark", QObject::tr("Rich text (dark)"), [] { return createRichTextWindow(true); });
