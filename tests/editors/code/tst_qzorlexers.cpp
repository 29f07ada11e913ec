// The expression and composite-test lexers: their parts, the styles they leave in the editor's
// document (read back byte by byte, non-ASCII and invalid UTF-8 included) and their colours in
// both themes.
#include "editors/code/qzorcodeeditor.h"
#include "editors/code/qzorlexer.h"
#include "editors/code/qzorlexerwrapper.h"
#include "editors/code/qzorlexerzorcompositetest.h"
#include "editors/code/qzorlexerzorexpression.h"
#include "editors/code/qzorscintilla.h"

#include "themetestutil.h"
#include "widgettestutil.h"

#include <QtTest>

namespace {

// Writes the parts as style:start:length, joined by blanks, so that a whole result compares as one
// string and a failure prints readably. A part of style 16 at position 0 with length 1 becomes
// "16:0:1".
QString describe(const QZORLexer::Parts &parts)
{
    QStringList out;
    for (const auto &p : parts)
        out << QStringLiteral("%1:%2:%3").arg(p.style).arg(p.start).arg(p.length);
    return out.join(QLatin1Char(' '));
}

// The style of every byte of the document, after a full styling pass.
QList<int> stylesOf(QZORScintilla *editor)
{
    // SCI_GETSTYLEAT reads the stored style bytes and does no styling itself, so the document is
    // coloured from 0 to its end (-1) first.
    editor->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1);
    QList<int> styles;
    // The length is in bytes of the UTF-8 document, so a two-byte character yields two entries in
    // the list.
    const int length = int(editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
    for (int i = 0; i < length; ++i)
        styles << int(editor->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, i));
    return styles;
}

QColor foreground(QZORScintilla *editor, int style)
{
    // Scintilla packs a colour as 0xBBGGRR, so red is the low byte: #000080 arrives as 0x800000
    // and its 0x80 ends up in the blue channel.
    const long bgr = editor->SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, style);
    return QColor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff));
}

void setBytes(QZORScintilla *editor, const QByteArray &bytes)
{
    // The bytes go to the document as they are, without a detour through QString, which would
    // replace invalid UTF-8. SCI_SETTEXT reads up to the first zero byte, so the test data must
    // not contain one.
    editor->SendScintilla(QsciScintillaBase::SCI_SETTEXT, bytes.constData());
}

} // namespace

// Tests the two lexers at two levels. The composite lexer's findParts() is compared directly, as
// text positions, while the other tests put text into a QZORCodeEditor, trigger styling with
// SCI_COLOURISE and read style numbers or colours back from Scintilla. An editor is made after
// applyTestTheme(), so that it starts in the theme under test. The last three tests watch how far
// styling gets in very large documents.
class tst_QZORLexers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void compositeParts_data();
    void compositeParts();
    void expressionStylesInTheDocument_data();
    void expressionStylesInTheDocument();
    void compositeStylesInTheDocument();
    void descriptionsAndBraceStyle();
    void colours_data();
    void colours();
    void boldMismatchWhenTheFontIsSetForAllStyles();
    void hugeAndDeepTextsAreStyled();
    void largeDocumentsAreStyledByTheRequestedLines();
    void aLongLineIsStyledInBoundedChunks();
};

void tst_QZORLexers::init()
{
    // Runs before each test function and each data row, so a test that ended in the dark theme
    // does not colour the next one.
    applyTestTheme(false);
}

void tst_QZORLexers::compositeParts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Blanks get no part: the three parts start at 0, 2 and 6. The conjunction is accepted in
    // upper case.
    QTest::newRow("numbers joined") << "1 AND 2"
                                    << "16:0:1 14:2:3 16:6:1";
    // The bracket that is never closed gets the mismatch style 3, and the parts after it are
    // styled as if it were not there.
    QTest::newRow("open bracket unmatched") << "(1 and 2"
                                            << "3:0:1 16:1:1 14:3:3 16:7:1";
    QTest::newRow("close bracket unmatched") << "1 and 2)"
                                             << "16:0:1 14:2:3 16:6:1 3:7:1";
    QTest::newRow("not first") << "not 1"
                               << "15:0:3 16:4:1";
    // The same word is 15 at the start of a clause but 17, invalid, right after a number.
    QTest::newRow("not after a number") << "1 not 2"
                                        << "16:0:1 17:2:3 16:6:1";
    // A conjunction touching the end of the text is 17. With one blank behind it, as in the next
    // row, it is 14, although no second clause follows in either.
    QTest::newRow("conjunction ends the text") << "1 and"
                                               << "16:0:1 17:2:3";
    QTest::newRow("trailing blank makes it valid") << "1 and "
                                                   << "16:0:1 14:2:3";
    // The brackets match, so both are 18. The error is put on the conjunction, which has no clause
    // to its left.
    QTest::newRow("conjunction after opening bracket") << "(and 1)"
                                                       << "18:0:1 17:1:3 16:5:1 18:6:1";
    // Here the error falls on the closing bracket, which comes where a clause is due. The
    // conjunction keeps 14 and the opening bracket 18.
    QTest::newRow("bracket after conjunction") << "(1 or)"
                                               << "18:0:1 16:1:1 14:3:2 17:5:1";
    QTest::newRow("two numbers") << "1 2"
                                 << "16:0:1 17:2:1";
    // A letter directly after a digit makes one invalid token of length 2, not a valid number
    // followed by a bad letter.
    QTest::newRow("number and letter") << "1a"
                                       << "17:0:2";
    // The first conjunction stands, the second is invalid, and the number after it is valid again:
    // one error does not spill over the rest of the text.
    QTest::newRow("double conjunction") << "1 and or 2"
                                        << "16:0:1 14:2:3 17:6:2 16:9:1";
    QTest::newRow("not after bracket") << "(not 1)"
                                       << "18:0:1 15:1:3 16:5:1 18:6:1";
}

void tst_QZORLexers::compositeParts()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(describe(QZORLexerZORCompositeTest::findParts(text)), expected);
}

void tst_QZORLexers::expressionStylesInTheDocument_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<int>>("styles");
    // @=6, Value=1, (=7, attribute=5, )=8, mismatch=3, {#}'s # = 2
    QTest::newRow("ASCII") << QByteArray("@Value(a)") << QList<int>{6, 1, 1, 1, 1, 1, 7, 5, 8};
    // Styles are per byte while a QString counts UTF-16 units. The first character is one unit but
    // two bytes, so the @ belongs at byte 2, and the two-byte attribute takes style 5 twice.
    QTest::newRow("two-byte characters") << QByteArray("\xC3\xA4@Value(\xC3\xB6)")
                                         << QList<int>{0, 0, 6, 1, 1, 1, 1, 1, 7, 5, 5, 8};
    // This character is two UTF-16 units and four bytes, so a conversion that counts either
    // characters or units would put the @ in the wrong place.
    QTest::newRow("four-byte character") << QByteArray("\xF0\x9F\x98\x80@Trim(x)")
                                         << QList<int>{0, 0, 0, 0, 6, 1, 1, 1, 1, 7, 0, 8};
    // Neither byte forms a character: the second is a lead byte followed by @ instead of a
    // continuation byte. Each takes one style entry, which keeps the @ at byte 2.
    QTest::newRow("invalid UTF-8 counts byte by byte")
        << QByteArray("\xFF\xC3@Trim()") << QList<int>{0, 0, 6, 1, 1, 1, 1, 7, 8};
    QTest::newRow("extra close bracket") << QByteArray("a))") << QList<int>{0, 3, 3};
    // The function name keeps its style although the call is not closed. The error is shown on the
    // bracket alone.
    QTest::newRow("unclosed call") << QByteArray("@Trim(") << QList<int>{6, 1, 1, 1, 1, 3};
    QTest::newRow("replace marker") << QByteArray("x{#}") << QList<int>{0, 0, 2, 0};
}

void tst_QZORLexers::expressionStylesInTheDocument()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, styles);
    // The expected styles are the same in both rounds: a theme changes the colours behind the
    // style numbers, not the numbers.
    for (const bool dark : {false, true}) {
        applyTestTheme(dark);
        QZORCodeEditor editor(QZORCodeEditor::ZORExpression);
        setBytes(editor.editor(), bytes);
        QCOMPARE(stylesOf(editor.editor()), styles);
    }
}

void tst_QZORLexers::compositeStylesInTheDocument()
{
    for (const bool dark : {false, true}) {
        applyTestTheme(dark);
        QZORCodeEditor editor(QZORCodeEditor::CompositeTest);
        editor.setText(QString::fromUtf8("1 and (é"));
        // Nine entries for eight characters, because the last one takes two bytes. The blanks at 1
        // and 5 have no part and stay 0, and the unclosed bracket is 3.
        QCOMPARE(stylesOf(editor.editor()), (QList<int>{16, 0, 14, 14, 14, 0, 3, 17, 17}));
        QCOMPARE(foreground(editor.editor(), 14), dark ? QColor("#8fb4ff") : QColor("#000080"));
    }
}

void tst_QZORLexers::descriptionsAndBraceStyle()
{
    QZORLexerZORExpression lexer;
    QCOMPARE(lexer.description(3), QStringLiteral("ZORExpressionLexer::BracketMismatch"));
    QCOMPARE(lexer.description(18), QStringLiteral("Bracket"));
    // An empty description is how a QsciLexer says that it does not use a style number.
    QVERIFY(lexer.description(11).isEmpty());
    QVERIFY(lexer.description(19).isEmpty());
    QCOMPARE(lexer.braceStyle(), 18);
    QCOMPARE(QByteArray(lexer.language()), QByteArray("ZOR Mapping File"));
    QZORLexerZORCompositeTest composite;
    // The keyword set numbers 14 and 15 are also the style numbers the parts get for a valid
    // conjunction and a valid "not".
    QCOMPARE(QByteArray(composite.keywords(14)), QByteArray("and or"));
    QCOMPARE(QByteArray(composite.keywords(15)), QByteArray("not"));
    // A set the lexer does not have is a null pointer, hence the plain check instead of a
    // QByteArray comparison.
    QVERIFY(!composite.keywords(1));
    QVERIFY(!composite.caseSensitive());
}

void tst_QZORLexers::colours_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("style");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("light function") << false << 1 << QColor("#000080");
    QTest::newRow("light attribute") << false << 5 << QColor("#808000");
    QTest::newRow("light published") << false << 4 << QColor(170, 0, 255);
    QTest::newRow("light mismatch") << false << 3 << QColor("#c00000");
    QTest::newRow("dark function") << true << 1 << QColor("#8fb4ff");
    QTest::newRow("dark attribute") << true << 5 << QColor("#d6d66b");
    QTest::newRow("dark published") << true << 4 << QColor("#d08cff");
    QTest::newRow("dark mismatch") << true << 3 << QColor("#ff6b6b");
}

void tst_QZORLexers::colours()
{
    QFETCH(bool, dark);
    QFETCH(int, style);
    QFETCH(QColor, expected);
    applyTestTheme(dark);
    QZORCodeEditor editor(QZORCodeEditor::ZORExpression);
    QCOMPARE(editor.lexerWrapper()->color(style), expected);
    // The wrapper's answer alone would not show that the colour reached the widget, so Scintilla's
    // own style table is read as well.
    QCOMPARE(foreground(editor.editor(), style), expected);
    // A colour the map does not list comes back unchanged; the light theme changes nothing.
    QCOMPARE(QZORLexer::adjustFontColor(QColor("#123456")), QColor("#123456"));
    QCOMPARE(QZORLexer::adjustFontColor(QColor("#000080")), dark ? QColor("#8fb4ff") : QColor("#000080"));
}

void tst_QZORLexers::boldMismatchWhenTheFontIsSetForAllStyles()
{
    QZORLexerZORExpression lexer;
    QFont font(QStringLiteral("DejaVu Sans Mono"), 10);
    // Style -1 means all styles in QScintilla. The font passed in is not bold, so the bold
    // mismatch below has to come from the lexer itself.
    lexer.setFont(font, -1);
    QVERIFY(lexer.font(3).bold());
    QVERIFY(!lexer.font(1).bold());
    QCOMPARE(lexer.font(16).pointSize(), 10);
}

void tst_QZORLexers::hugeAndDeepTextsAreStyled()
{
    QZORCodeEditor editor(QZORCodeEditor::ZORExpression);
    // 100,000 unbalanced brackets and a megabyte on one line: every byte is styled, the last
    // bracket as a mismatch.
    const QByteArray deep = QByteArray("(").repeated(100000);
    // With no closing bracket at all, the nesting is 100,000 deep, which a lexer recursing once
    // per bracket might not survive on the stack.
    setBytes(editor.editor(), deep);
    QList<int> styles = stylesOf(editor.editor());
    QCOMPARE(styles.size(), deep.size());
    QCOMPARE(styles.last(), 3);
    // One unit is 13 bytes, so the line is 1,040,000 bytes long.
    const QByteArray line = QByteArray("@Value(ROAD) ").repeated(80000);
    setBytes(editor.editor(), line);
    styles = stylesOf(editor.editor());
    QCOMPARE(styles.size(), line.size());
    // Counted back from the end: blank 1, closing bracket 2, then D, A, O and R at 6. This is the
    // first letter of the last attribute.
    QCOMPARE(styles.at(line.size() - 6), 5);

    QZORCodeEditor composite(QZORCodeEditor::CompositeTest);
    QStringList clauses;
    // Joined below to "1 and 2 and ... 10000". It starts and ends with a number, so both ends must
    // be style 16.
    for (int i = 1; i <= 10000; ++i)
        clauses << QString::number(i);
    composite.setText(clauses.join(QStringLiteral(" and ")));
    styles = stylesOf(composite.editor());
    QCOMPARE(styles.first(), 16);
    QCOMPARE(styles.last(), 16);
}

void tst_QZORLexers::largeDocumentsAreStyledByTheRequestedLines()
{
    // Two megabytes in lines: styling the last line alone gives it its styles, and an edit
    // there leaves the lines above as they were.
    QZORCodeEditor editor(QZORCodeEditor::ZORExpression);
    QZORScintilla *sci = editor.editor();
    // Offsets used below: the outer @ is at 0, the inner @ at 6, ROAD starts at 13, and the line
    // is 28 bytes long with its newline. That makes 74,898 lines.
    const QByteArray line("@Trim(@Value(ROAD)) $(YEAR)\n");
    setBytes(sci, line.repeated(2 * 1024 * 1024 / line.size()));
    sci->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1);
    const long length = sci->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    // With short lines one call styles the whole document. The single long line of the next test
    // stops after 256 KB.
    QCOMPARE(sci->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED), length);
    // The text ends in a newline, so lines() also counts an empty line behind it. The last line
    // with text is therefore number lines() - 2.
    const long lastLine = sci->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, sci->lines() - 2);
    QCOMPARE(int(sci->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, lastLine)), 6);
    QCOMPARE(int(sci->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, lastLine + 6)), 6);
    QCOMPARE(int(sci->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, lastLine + 13)), 5);

    // The new bracket sits at offset 1 and finds no partner, as the rest of the line is balanced.
    // The old @ moves from 0 to 2.
    sci->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, lastLine, "x(");
    sci->SendScintilla(QsciScintillaBase::SCI_COLOURISE, lastLine, -1);
    QCOMPARE(int(sci->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, lastLine + 1)), 3);
    QCOMPARE(int(sci->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, lastLine + 2)), 6);
    QCOMPARE(int(sci->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 0)), 6);
}

void tst_QZORLexers::aLongLineIsStyledInBoundedChunks()
{
    // Two megabytes on one line: a pass styles at most 256 KB, passes reach the end, and an
    // edit near the end restyles from its 64 KB chunk only.
    constexpr long kPass = 256 * 1024;
    constexpr long kChunk = 64 * 1024;
    QZORCodeEditor editor(QZORCodeEditor::ZORExpression);
    QZORScintilla *sci = editor.editor();
    const QByteArray unit("@Value(ROAD) ");
    setBytes(sci, unit.repeated(2 * 1024 * 1024 / unit.size()));
    const long length = sci->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    // Drops whatever styling the document has had so far and sets the styled end back to 0, so
    // that the passes are counted from the start.
    sci->SendScintilla(QsciScintillaBase::SCI_CLEARDOCUMENTSTYLE);
    sci->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1);
    QCOMPARE(sci->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED), kPass);
    // The call above was the first pass.
    int passes = 1;
    // Colourising from a position marks the styles after it out of date: each pass goes on
    // from where the last one stopped, as the editor's paints do.
    while (sci->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED) < length && passes < 100) {
        // Starting at 0 again would mark the finished part as out of date, and the loop would
        // style the same 256 KB over and over. The limit of 100 ends the loop if a pass makes no
        // progress.
        sci->SendScintilla(QsciScintillaBase::SCI_COLOURISE, sci->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED),
                           -1);
        ++passes;
    }
    QCOMPARE(sci->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED), length);
    // Rounded up: 161,319 units of 13 bytes are 2,097,147 bytes, which takes 8 passes of 262,144.
    QCOMPARE(passes, int((length + kPass - 1) / kPass));
    // The length is an exact multiple of the unit, so this is the start of the last one. Offset 7
    // in a unit is the first letter of ROAD.
    const long lastUnit = (length / unit.size() - 1) * unit.size();
    QCOMPARE(int(sci->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, lastUnit)), 6);
    QCOMPARE(int(sci->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, lastUnit + 7)), 5);

    // A mark no pass writes, on the chunk before the edit's: it must survive the restyling.
    const long edit = length - 10;
    // Rounds down to the chunk start: 2,097,137 / 65,536 is 31, which gives 2,031,616. The mark
    // goes on the byte just before it.
    const long editChunk = edit / kChunk * kChunk;
    sci->SendScintilla(QsciScintillaBase::SCI_STARTSTYLING, editChunk - 1);
    sci->SendScintilla(QsciScintillaBase::SCI_SETSTYLING, 1, 11);
    // Styling the mark left the styled end at the chunk start. It is put back to the document's
    // end, so that the insertion alone moves it to the edit.
    sci->SendScintilla(QsciScintillaBase::SCI_STARTSTYLING, length);
    sci->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, edit, "(");
    QCOMPARE(sci->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED), edit);
    sci->SendScintilla(QsciScintillaBase::SCI_COLOURISE, edit, -1);
    // One byte was inserted. The rest of the chunk is shorter than a pass, so one call reaches the
    // end.
    QCOMPARE(sci->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED), length + 1);
    QCOMPARE(int(sci->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, editChunk - 1)), 11);
    QCOMPARE(int(sci->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, edit)), 3);

    // Left to itself, a fresh document is styled to its end a pass per turn of the event loop.
    sci->SendScintilla(QsciScintillaBase::SCI_CLEARDOCUMENTSTYLE);
    sci->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1);
    QCOMPARE(sci->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED), kPass);
    // QTRY_COMPARE runs the event loop while it waits, which is what lets the remaining passes
    // happen. A plain QCOMPARE would still see kPass.
    QTRY_COMPARE(sci->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED), length + 1);
    // Rounding down and multiplying back gives 1,049,568, the start of a unit and 992 bytes past a
    // chunk edge. The bracket was inserted near the end, so units here are still at multiples of
    // 13.
    const long middleUnit = (length / 2 + 1000) / unit.size() * unit.size(); // away from a chunk edge
    QCOMPARE(int(sci->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, middleUnit)), 6);
    QCOMPARE(int(sci->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, middleUnit + 7)), 5);
}

QZOR_TEST_MAIN_PRIVATE_FOLDERS(tst_QZORLexers)
#include "tst_qzorlexers.moc"
