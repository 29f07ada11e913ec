// The lexer wrapper and the contents types: type names, what the wrapper answers without a
// lexer, its own rules over the forwarded ones, and stock lexers in the dark theme.
#include "editors/code/qzorcodeeditor.h"
#include "editors/code/qzorlexerwrapper.h"
#include "editors/code/qzorscintilla.h"

#include "themetestutil.h"
#include "widgettestutil.h"

#include "editors/code/qzorqsciheaders.h"

#include <QtTest>

// Tests the wrapper that stands between an editor and the lexer of its contents type.
// setContentsType() picks the lexer, getLexerForType() gives access to it, and the wrapper's
// answers are compared with that lexer's or with fixed values. The theme tests go through whole
// editors instead: they switch the theme while an editor is shown and read the colours back from
// Scintilla.
class tst_QZORLexerWrapper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void stringToContentType_data();
    void stringToContentType();
    void withoutALexer();
    void sqlIsNotCaseSensitive();
    void wordCharacters();
    void lexersAreMadeOncePerType();
    void stockLexerColoursFollowTheDarkTheme();
    void aShownEditorFollowsAThemeSwitch_data();
    void aShownEditorFollowsAThemeSwitch();
    void aSwitchedEditorMatchesOneMadeInItsTheme_data() { aShownEditorFollowsAThemeSwitch_data(); }
    void aSwitchedEditorMatchesOneMadeInItsTheme();
    void switchingTypesStylesWithTheNewLexerOnly();
};

void tst_QZORLexerWrapper::init()
{
    // Tests and data rows that leave the dark theme on would otherwise pass it on to the next one.
    applyTestTheme(false);
}

void tst_QZORLexerWrapper::stringToContentType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("expected");
    // The name also contains "JAVA", which alone gives 6, so the longer word has to be looked for
    // first.
    QTest::newRow("javascript before java") << "JAVASCRIPT" << 7;
    QTest::newRow("websocket") << "WEBSOCKET_TEXT" << 7;
    QTest::newRow("java") << "JAVA" << 6;
    QTest::newRow("html is xml") << "HTML" << 8;
    QTest::newRow("xquery") << "XQUERY" << 8;
    // The language word is found inside a longer type name, as in "SQL_CREATE" below.
    QTest::newRow("python") << "TEXT_PYTHON" << 3;
    QTest::newRow("sql") << "SQL_CREATE" << 4;
    QTest::newRow("tcl") << "TCL" << 5;
    // Starting with R is not enough for 9, the type that "RSTATS" gets; this name falls back to 1.
    QTest::newRow("raster") << "RASTER_EXPR" << 1;
    QTest::newRow("rstats") << "RSTATS" << 9;
    QTest::newRow("json") << "JSON" << 12;
    QTest::newRow("empty") << "" << 1;
    // Names are compared with case, so the lower-case form is unknown and gets the same 1 as an
    // empty name.
    QTest::newRow("lower-case python") << "python" << 1;
}

void tst_QZORLexerWrapper::stringToContentType()
{
    QFETCH(QString, type);
    QFETCH(int, expected);
    QCOMPARE(int(QZORCodeEditor::stringToContentType(type)), expected);
}

void tst_QZORLexerWrapper::withoutALexer()
{
    QZORLexerWrapper wrapper;
    QCOMPARE(QByteArray(wrapper.language()), QByteArray("ZOR"));
    QCOMPARE(wrapper.description(5), QStringLiteral("ZOR Extensions"));
    QVERIFY(!wrapper.getLexerForType(QZORCodeEditor::None));
    // The cast makes a contents type from a number for which the wrapper has no lexer. The answer
    // is null, as for None, so callers have to check it.
    QVERIFY(!wrapper.getLexerForType(QZORCodeEditor::ContentsType(11)));
    QCOMPARE(QByteArray(wrapper.wordCharacters()),
             QByteArray("$(@abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_"));
}

void tst_QZORLexerWrapper::sqlIsNotCaseSensitive()
{
    QZORLexerWrapper wrapper;
    wrapper.setContentsType(QZORCodeEditor::SQL);
    // Together with the next line this shows that the SQL lexer itself says true and that the
    // wrapper overrides it. Python below shows that the override does not apply to other types.
    QVERIFY(wrapper.getLexerForType(QZORCodeEditor::SQL)->caseSensitive() != wrapper.caseSensitive());
    QVERIFY(!wrapper.caseSensitive());
    wrapper.setContentsType(QZORCodeEditor::Python);
    QVERIFY(wrapper.caseSensitive());
}

void tst_QZORLexerWrapper::wordCharacters()
{
    QZORLexerWrapper wrapper;
    wrapper.setContentsType(QZORCodeEditor::HTML);
    const char *first = wrapper.wordCharacters();
    QVERIFY(QByteArray(first).endsWith("$@("));
    QCOMPARE(QByteArray(first), QByteArray(wrapper.getLexerForType(QZORCodeEditor::HTML)->wordCharacters()) + "$@(");
    // QCOMPARE compares the strings behind two char pointers, so this shows that a second call
    // does not append "$@(" once more. The text behind first must still be valid here.
    QCOMPARE(wrapper.wordCharacters(), first);
    // A lexer without its own set gets the fixed one.
    wrapper.setContentsType(QZORCodeEditor::Python);
    QCOMPARE(QByteArray(wrapper.wordCharacters()),
             QByteArray("$(@abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_"));
    wrapper.setContentsType(QZORCodeEditor::ZORExpression);
    // The expression lexer's own set is "$(@" and the wrapper appends "$@(" without removing
    // duplicates.
    QCOMPARE(QByteArray(wrapper.wordCharacters()), QByteArray("$(@$@("));
}

void tst_QZORLexerWrapper::lexersAreMadeOncePerType()
{
    QZORLexerWrapper wrapper;
    wrapper.setContentsType(QZORCodeEditor::Python);
    QsciLexer *python = wrapper.getLexerForType(QZORCodeEditor::Python);
    wrapper.setContentsType(QZORCodeEditor::SQL);
    wrapper.setContentsType(QZORCodeEditor::Python);
    // The same pointer after a detour through SQL: the Python lexer was kept, not made again, so
    // pointers to it stay usable across type switches.
    QCOMPARE(wrapper.getLexerForType(QZORCodeEditor::Python), python);
    QVERIFY(qobject_cast<QsciLexerSQL *>(wrapper.getLexerForType(QZORCodeEditor::SQL)));
}

void tst_QZORLexerWrapper::stockLexerColoursFollowTheDarkTheme()
{
    for (const bool dark : {false, true}) {
        applyTestTheme(dark);
        QZORCodeEditor editor(QZORCodeEditor::Python);
        const QColor keyword = editor.lexerWrapper()->color(QsciLexerPython::Keyword);
        // The stock lexer's dark blue differs slightly from the #000080 of the expression lexer,
        // but both turn into the same light blue in the dark theme.
        QCOMPARE(keyword, dark ? QColor("#8fb4ff") : QColor("#00007f"));
        const QColor paper = editor.lexerWrapper()->paper(QsciLexerPython::Default);
        QCOMPARE(paper, QApplication::palette().color(QPalette::Base));
    }
}

void tst_QZORLexerWrapper::aShownEditorFollowsAThemeSwitch_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("style");
    QTest::addColumn<QColor>("lightText");
    QTest::addColumn<QColor>("darkText");
    QTest::newRow("python keyword") << int(QZORCodeEditor::Python) << int(QsciLexerPython::Keyword) << QColor("#00007f")
                                    << QColor("#8fb4ff");
    // Invalid colours tell the test to skip the text comparison. For plain text just the
    // background is checked.
    QTest::newRow("plain text") << int(QZORCodeEditor::None) << 0 << QColor() << QColor();
}

// An editor shown while the host switches its theme takes the new paper and text colours, as
// one made after the switch would, and gives them back on the way back.
void tst_QZORLexerWrapper::aShownEditorFollowsAThemeSwitch()
{
    QFETCH(int, type);
    QFETCH(int, style);
    QFETCH(QColor, lightText);
    QFETCH(QColor, darkText);
    // Scintilla keeps colours as 0xBBGGRR.
    auto sciColour = [](long value) { return QColor(int(value & 0xff), int((value >> 8) & 0xff), int(value >> 16)); };
    applyTestTheme(false);
    // The second pair of parentheses is needed: without it the line would declare a function named
    // editor with a parameter named type.
    QZORCodeEditor editor((QZORCodeEditor::ContentsType(type)));
    editor.setText(QStringLiteral("def f():\n    return 'x'\n"));
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // A style with a paper of its own keeps it through the switches.
    QsciLexer *python = editor.lexerWrapper()->getLexerForType(QZORCodeEditor::Python);
    const QColor unclosed = python->paper(QsciLexerPython::UnclosedString);
    // Dark, back to light, and dark again: the middle round shows that the light colours return,
    // the last that the way back did not spoil the next switch.
    for (const bool dark : {true, false, true}) {
        applyTestTheme(dark);
        const QColor base = QApplication::palette().color(QPalette::Base);
        QCOMPARE(sciColour(editor.editor()->SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, style)), base);
        const QColor text = dark ? darkText : lightText;
        if (text.isValid())
            QCOMPARE(sciColour(editor.editor()->SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, style)), text);
        QCOMPARE(python->paper(QsciLexerPython::UnclosedString).isValid(), unclosed.isValid());
        // If this paper were replaced by the base colour, an unclosed string would no longer stand
        // out from the text around it.
        QVERIFY(python->paper(QsciLexerPython::UnclosedString) != base);
    }
    applyTestTheme(false);
}

// Every style of an editor that lived through switches to dark and back is coloured as in an
// editor made in the theme it ends in.
void tst_QZORLexerWrapper::aSwitchedEditorMatchesOneMadeInItsTheme()
{
    QFETCH(int, type);
    applyTestTheme(false);
    QZORCodeEditor switched((QZORCodeEditor::ContentsType(type)));
    switched.show();
    QVERIFY(QTest::qWaitForWindowExposed(&switched));
    for (const bool dark : {true, false, true}) {
        applyTestTheme(dark);
        // Made anew in each round, after the switch, so its colours cannot be left over from an
        // earlier theme.
        QZORCodeEditor made((QZORCodeEditor::ContentsType(type)));
        // STYLE_DEFAULT is compared even without a description, because it holds the base colours
        // for text and background.
        for (int style = 0; style <= QsciScintillaBase::STYLE_MAX; ++style) {
            // Styles the lexer does not use keep what Scintilla gave them.
            if (style != QsciScintillaBase::STYLE_DEFAULT && made.lexerWrapper()->description(style).isEmpty())
                continue;
            // Both values are raw 0xBBGGRR numbers, and the failure text prints them in
            // hexadecimal.
            for (const unsigned message : {QsciScintillaBase::SCI_STYLEGETFORE, QsciScintillaBase::SCI_STYLEGETBACK}) {
                const long want = made.editor()->SendScintilla(message, style);
                const long got = switched.editor()->SendScintilla(message, style);
                QVERIFY2(got == want, qPrintable(QStringLiteral("dark %1, style %2, message %3: %4 instead of %5")
                                                     .arg(dark)
                                                     .arg(style)
                                                     .arg(message)
                                                     .arg(got, 6, 16)
                                                     .arg(want, 6, 16)));
            }
        }
    }
    applyTestTheme(false);
}

void tst_QZORLexerWrapper::switchingTypesStylesWithTheNewLexerOnly()
{
    QZORCodeEditor editor(QZORCodeEditor::ZORExpression);
    editor.setText(QStringLiteral("@Trim(a) and 1"));
    editor.setContentsType(QZORCodeEditor::CompositeTest, false);
    // Changing the lexer does not by itself prove that the stored style bytes were rewritten.
    // Colouring from 0 makes sure the byte read below comes from the new lexer.
    editor.editor()->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1);
    // "@Trim(a)" is one invalid token of a composite test, not a function.
    QCOMPARE(int(editor.editor()->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 1)), 17);
    editor.setContentsType(QZORCodeEditor::ZORExpression, false);
    editor.editor()->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1);
    // Byte 1 is the T of the function name, so the same text that was 17 a moment ago is style 1
    // again.
    QCOMPARE(int(editor.editor()->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 1)), 1);
}

QZOR_TEST_MAIN_PRIVATE_FOLDERS(tst_QZORLexerWrapper)
#include "tst_qzorlexerwrapper.moc"
