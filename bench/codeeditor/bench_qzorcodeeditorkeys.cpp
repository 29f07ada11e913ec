// Typing into a large document: one key press and the repaint that follows it, in the code
// editor with the expression lexer against a bare QsciScintilla holding the same text, on ten
// megabytes in lines and on ten megabytes in one line, with the caret in the middle. Target:
// at most twice the bare widget's time per key.
#include "editors/code/qzorcodeeditor.h"
#include "editors/code/qzorscintilla.h"
#include "qzorbench.h"

#include "editors/code/qzorqsciheaders.h"

#include <QApplication>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

namespace {

constexpr int kBytes = 10 * 1024 * 1024;

enum Shape { Lines = 0, OneLine = 1 };

QString documentOf(int shape)
{
    const QString unit = shape == Lines ? QStringLiteral("@Concatenate(@Value(ROAD_NAME),\" - \",$(SURVEY_YEAR)) {#}\n")
                                        : QStringLiteral("@Concatenate(@Value(ROAD_NAME),\" - \",$(SURVEY_YEAR)) {#} ");
    return unit.repeated(kBytes / unit.size());
}

// Puts the caret in the middle of the text, shows the widget and lets it paint and, with a
// lexer, style the text (a long line is styled over several turns of the event loop), as the
// document stands when the user starts typing.
void prepare(QWidget &window, QsciScintilla &editor)
{
    const long length = editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, length / 2);
    window.resize(800, 600);
    window.show();
    QApplication::processEvents();
    editor.viewport()->repaint();
    for (int turn = 0; turn < 1000; ++turn) {
        QApplication::processEvents();
        if (!editor.lexer() || editor.SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED) >= length)
            break;
    }
}

void typeKeys(benchmark::State &state, QsciScintilla &editor)
{
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(&editor, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(&editor, &release);
        // The repaint the key asked for.
        QApplication::processEvents();
    }
}

void BM_BareScintillaKeystroke(benchmark::State &state)
{
    QsciScintilla editor;
    editor.setUtf8(true);
    editor.setText(documentOf(int(state.range(0))));
    prepare(editor, editor);
    typeKeys(state, editor);
}
// A bare widget takes seconds a key on the long line (it lays the whole line out): few keys.
BENCHMARK(BM_BareScintillaKeystroke)->Arg(Lines)->Iterations(40)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareScintillaKeystroke)->Arg(OneLine)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_CodeEditorKeystroke(benchmark::State &state)
{
    QZORCodeEditor editor(QZORCodeEditor::ZORExpression);
    editor.setText(documentOf(int(state.range(0))));
    prepare(editor, *editor.editor());
    typeKeys(state, *editor.editor());
    qzorbench::compareWith(state, "BM_BareScintillaKeystroke", "real_time", qzorbench::Target::AtMost, 2.0);
}
BENCHMARK(BM_CodeEditorKeystroke)->Arg(Lines)->Iterations(40)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CodeEditorKeystroke)->Arg(OneLine)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return qzorbench::runBenchmarks(argc, argv);
}
