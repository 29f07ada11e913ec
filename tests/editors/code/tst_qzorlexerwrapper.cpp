// The lexer wrapper and the contents types: type names, what the wrapper answers without a
// lexer, its own rules over the forwarded ones, and stock lexers in the dark theme.
#include "editors/code/qzorcodeeditor.h"
#include "editors/code/qzorlexerwrapper.h"
#include "editors/code/qzorscintilla.h"

#include "themetestutil.h"
#include "widgettestutil.h"

#include "editors/code/qzorqsciheaders.h"

#include <QtTest>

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
    void switchingTypesStylesWithTheNewLexerOnly();
};

void tst_QZORLexerWrapper::init()
{
    applyTestTheme(false);
}

void tst_QZORLexerWrapper::stringToContentType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("expected");
    QTest::newRow("javascript before java") << "JAVASCRIPT" << 7;
    QTest::newRow("websocket") << "WEBSOCKET_TEXT" << 7;
    QTest::newRow("java") << "JAVA" << 6;
    QTest::newRow("html is xml") << "HTML" << 8;
    QTest::newRow("xquery") << "XQUERY" << 8;
    QTest::newRow("python") << "TEXT_PYTHON" << 3;
    QTest::newRow("sql") << "SQL_CREATE" << 4;
    QTest::newRow("tcl") << "TCL" << 5;
    QTest::newRow("raster") << "RASTER_EXPR" << 1;
    QTest::newRow("rstats") << "RSTATS" << 9;
    QTest::newRow("json") << "JSON" << 12;
    QTest::newRow("empty") << "" << 1;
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
    QVERIFY(!wrapper.getLexerForType(QZORCodeEditor::ContentsType(11)));
    QCOMPARE(QByteArray(wrapper.wordCharacters()),
             QByteArray("$(@abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_"));
}

void tst_QZORLexerWrapper::sqlIsNotCaseSensitive()
{
    QZORLexerWrapper wrapper;
    wrapper.setContentsType(QZORCodeEditor::SQL);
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
    QCOMPARE(wrapper.wordCharacters(), first);
    // A lexer without its own set gets the fixed one.
    wrapper.setContentsType(QZORCodeEditor::Python);
    QCOMPARE(QByteArray(wrapper.wordCharacters()),
             QByteArray("$(@abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_"));
    wrapper.setContentsType(QZORCodeEditor::ZORExpression);
    QCOMPARE(QByteArray(wrapper.wordCharacters()), QByteArray("$(@$@("));
}

void tst_QZORLexerWrapper::lexersAreMadeOncePerType()
{
    QZORLexerWrapper wrapper;
    wrapper.setContentsType(QZORCodeEditor::Python);
    QsciLexer *python = wrapper.getLexerForType(QZORCodeEditor::Python);
    wrapper.setContentsType(QZORCodeEditor::SQL);
    wrapper.setContentsType(QZORCodeEditor::Python);
    QCOMPARE(wrapper.getLexerForType(QZORCodeEditor::Python), python);
    QVERIFY(qobject_cast<QsciLexerSQL *>(wrapper.getLexerForType(QZORCodeEditor::SQL)));
}

void tst_QZORLexerWrapper::stockLexerColoursFollowTheDarkTheme()
{
    for (const bool dark : {false, true}) {
        applyTestTheme(dark);
        QZORCodeEditor editor(QZORCodeEditor::Python);
        const QColor keyword = editor.lexerWrapper()->color(QsciLexerPython::Keyword);
        QCOMPARE(keyword, dark ? QColor("#8fb4ff") : QColor("#00007f"));
        const QColor paper = editor.lexerWrapper()->paper(QsciLexerPython::Default);
        QCOMPARE(paper, QApplication::palette().color(QPalette::Base));
    }
}

void tst_QZORLexerWrapper::switchingTypesStylesWithTheNewLexerOnly()
{
    QZORCodeEditor editor(QZORCodeEditor::ZORExpression);
    editor.setText(QStringLiteral("@Trim(a) and 1"));
    editor.setContentsType(QZORCodeEditor::CompositeTest, false);
    editor.editor()->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1);
    // "@Trim(a)" is one invalid token of a composite test, not a function.
    QCOMPARE(int(editor.editor()->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 1)), 17);
    editor.setContentsType(QZORCodeEditor::ZORExpression, false);
    editor.editor()->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1);
    QCOMPARE(int(editor.editor()->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 1)), 1);
}

QZOR_TEST_MAIN_PRIVATE_FOLDERS(tst_QZORLexerWrapper)
#include "tst_qzorlexerwrapper.moc"
