// Styling a large document with the expression lexer (our tokeniser, then the parts carried
// over to the document's UTF-8 bytes) against the stock SQL lexer on SQL of the same size, both
// from a cleared style state, in the same run. Target: at most twice the SQL lexer's time.
#include "editors/code/qzorlexerzorexpression.h"
#include "qzorbench.h"

#include "editors/code/qzorqsciheaders.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kBytes = 10 * 1024 * 1024;

QString repeatedTo(const QString &line, int bytes)
{
    return line.repeated(bytes / line.toUtf8().size() + 1);
}

void styleAll(benchmark::State &state, QsciScintilla &editor)
{
    for (auto _ : state) {
        editor.SendScintilla(QsciScintillaBase::SCI_CLEARDOCUMENTSTYLE);
        editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1);
        benchmark::DoNotOptimize(editor.SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * editor.length());
}

void BM_SqlLexerStyling(benchmark::State &state)
{
    QsciScintilla editor;
    editor.setUtf8(true);
    QsciLexerSQL lexer;
    editor.setLexer(&lexer);
    editor.setText(repeatedTo(
        QStringLiteral("SELECT name, length FROM roads WHERE length > 250 AND district = 'Nord'; -- long roads\n"),
        kBytes));
    styleAll(state, editor);
}
BENCHMARK(BM_SqlLexerStyling)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_ExpressionLexerStyling(benchmark::State &state)
{
    QsciScintilla editor;
    editor.setUtf8(true);
    QZORLexerZORExpression lexer;
    editor.setLexer(&lexer);
    editor.setText(repeatedTo(
        QStringLiteral(
            "@Concatenate(@UpperCase(@Value(ROAD_NAME)),\" - \",$(SURVEY_YEAR)) @Evaluate(@Value(LENGTH) * 2) {#}\n"),
        kBytes));
    styleAll(state, editor);
    qzorbench::compareWith(state, "BM_SqlLexerStyling", "real_time", qzorbench::Target::AtMost, 2.0);
}
BENCHMARK(BM_ExpressionLexerStyling)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return qzorbench::runBenchmarks(argc, argv);
}
