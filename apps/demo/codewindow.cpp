// The code editors: a Python script with its option row, and an @-expression with a published
// parameter, attribute references and an unmatched bracket, above a composite test.
#include "demowindows.h"

#include "editors/code/qzorcodeeditor.h"
#include "editors/code/qzorscintilla.h"
#include "widgets/panels/qzorlistviewaccordionitem.h"

#include <QSplitter>
#include <QVBoxLayout>

namespace {

// The pieces join into one string of three lines. On the second line the parentheses of @Evaluate(
// and of (2 are still open at the end, while {#} is closed.
const char kExpression[] = "@Concatenate(@UpperCase(@Value(ROAD_NAME)),\" - \",$(SURVEY_YEAR))\n"
                           "@Evaluate(@Value(LENGTH) * 1.5 + (2 {#}\n"
                           "mail support@example.org about @Trim(@Value(district))";

QWidget *createCodeWindow(bool dark)
{
    // The theme is applied first, so the widgets below are built under it.
    applyDemoTheme(dark);
    auto *window = new QWidget;
    window->setObjectName(QStringLiteral("codeWindow"));
    window->setWindowTitle(QObject::tr("Code editors"));
    auto *layout = new QVBoxLayout(window);

    // One bar serves two calls: the Python editor is made with it, and demoTitledPanel later
    // places it in the editor's panel.
    auto *bar = new QWidget;
    QZORCodeEditor *python = createDemoPythonEditor(bar, true);

    auto *expression = new QZORCodeEditor(QZORCodeEditor::ZORExpression);
    expression->setText(QString::fromUtf8(kExpression));
    expression->setLineNumbersVisible(true, false);
    auto *attributes = new QZORListViewAccordionItem(QStringLiteral("Attributes"));
    attributes->setName(QObject::tr("Attributes"));
    // ROAD_NAME becomes an entry with the text @Value(ROAD_NAME). The four names are those the
    // sample expression uses.
    for (const char *name : {"ROAD_NAME", "LENGTH", "district", "SURVEY_YEAR"})
        attributes->addItem(QString::fromLatin1(name), QStringLiteral("@Value(%1)").arg(QLatin1String(name)), 0, 0,
                            true);
    auto *functions = new QZORListViewAccordionItem(QStringLiteral("Functions"));
    functions->setName(QObject::tr("Functions"));
    // The numbers match the start and length of the argument in the second string: "@UpperCase("
    // has 11 characters and "text" has 4. A changed text needs new numbers.
    functions->addItem(QStringLiteral("@UpperCase"), QStringLiteral("@UpperCase(text)"), 11, 4, true);
    functions->addItem(QStringLiteral("@Trim"), QStringLiteral("@Trim(text)"), 6, 4, true);
    functions->addItem(QStringLiteral("@Evaluate"), QStringLiteral("@Evaluate(expression)"), 10, 10, true);
    expression->addAccordionItem(attributes);
    expression->addAccordionItem(functions);

    auto *composite = new QZORCodeEditor(QZORCodeEditor::CompositeTest);
    // The start is well formed; then 4 and 5 stand without an operator between them, and the last
    // "or" has no right operand.
    composite->setText(QStringLiteral("1 and (2 or not 3) and 4 5 or"));

    auto *splitter = new QSplitter(Qt::Vertical, window);
    splitter->addWidget(demoTitledPanel(QObject::tr("Python"), python, bar));
    splitter->addWidget(demoTitledPanel(QObject::tr("@-expression"), expression));
    splitter->addWidget(demoTitledPanel(QObject::tr("Composite test"), composite));
    // QSplitter treats the sizes as proportions: of 560 in total, the Python panel gets half.
    splitter->setSizes({280, 200, 80});
    layout->addWidget(splitter);
    window->resize(940, 620);
    return window;
}

} // namespace

QZOR_DEMO_WINDOW("code-light", QObject::tr("Code editors (light)"), [] { return createCodeWindow(false); });
QZOR_DEMO_WINDOW("code-dark", QObject::tr("Code editors (dark)"), [] { return createCodeWindow(true); });
