// How the expression tokeniser reads texts: in step with the engine's @-expression language.
#include <uiparammodel/expressionlexer.h>

#include <zor/expressions/zorexpression.h>

#include <QtTest>

using ui::param::model::ExpressionLexer;

namespace {

// "style:start:length" per part, blank-separated.
QString describe(const ExpressionLexer::Parts &parts)
{
    // One string holds the number, order, style and place of the parts, so a single comparison
    // checks them together and a failure prints both lists.
    QStringList out;
    for (const auto &p : parts)
        out << QStringLiteral("%1:%2:%3").arg(p.style).arg(p.start).arg(p.length);
    return out.join(QLatin1Char(' '));
}

} // namespace

class tst_ExpressionLexer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parts_data();
    void parts();
    void partsStayInsideTheText_data();
    void partsStayInsideTheText();
    void functionsAreTheEnginesOwn();
};

void tst_ExpressionLexer::parts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("attributes");
    QTest::addColumn<QStringList>("parameters");
    QTest::addColumn<QString>("expected");

    // An empty list switches the name check off. With it ROAD gets style 5; against a list holding
    // only A, the name B gets style 12. Parameters work alike, with styles 4 and 13.
    const QStringList any;
    // Reads as "@" at 0, the name Value at 1 for 5 characters, the bracket at 6, ROAD at 7 for 4
    // and the closing bracket at 11.
    QTest::newRow("attribute reference") << "@Value(ROAD)" << any << any << "6:0:1 1:1:5 7:6:1 5:7:4 8:11:1";
    QTest::newRow("blanks around the name are not the name")
        << "@Value( ROAD )" << any << any << "6:0:1 1:1:5 7:6:1 5:8:4 8:13:1";
    QTest::newRow("unknown attribute") << "@Value(B)" << QStringList{"A"} << any << "6:0:1 1:1:5 7:6:1 12:7:1 8:8:1";
    QTest::newRow("published parameter") << "$(DIR)/x" << any << any << "9:0:2 4:2:3 10:5:1";
    QTest::newRow("unknown parameter") << "$(Q)" << any << QStringList{"P"} << "9:0:2 13:2:1 10:3:1";
    // Without a closing bracket the name ends at the blank, so OPEN covers 2 to 5. It is marked as
    // unknown even though no list was given.
    QTest::newRow("unclosed parameter") << "$(OPEN x" << any << any << "9:0:2 13:2:4";
    QTest::newRow("a function the engine does not know is no function") << "@Nope(1)" << any << any << "7:5:1 8:7:1";
    QTest::newRow("function names are case-sensitive") << "@value(a)" << any << any << "7:6:1 8:8:1";
    QTest::newRow("an e-mail address is text") << "me@example.org" << any << any << "";
    QTest::newRow("@ before a bracket is text") << "@(x)" << any << any << "7:1:1 8:3:1";
    // The bracket at 12 lies inside quotes and gives no part, so the one at 15 closes the call. In
    // the next row there is no call, and the quoted bracket counts.
    QTest::newRow("quotes hide brackets inside arguments")
        << "@UpperCase(\"(x\")" << any << any << "6:0:1 1:1:9 7:10:1 8:15:1";
    QTest::newRow("quotes are text outside calls") << "\"(\"" << any << any << "7:1:1";
    QTest::newRow("nested calls") << "@Trim(@Value(a))" << any << any
                                  << "6:0:1 1:1:4 7:5:1 6:6:1 1:7:5 7:12:1 5:13:1 8:14:1 8:15:1";
    // The argument of the outer call is itself a call, so no part of style 5 or 12 appears.
    QTest::newRow("a computed attribute name is no reference")
        << "@Value(@Trim(a))" << any << any << "6:0:1 1:1:5 7:6:1 6:7:1 1:8:4 7:12:1 8:14:1 8:15:1";
    // The first letter takes two bytes in UTF-8 but one QChar, so "@" is at 1.
    QTest::newRow("positions count characters")
        << QString::fromUtf8("ä@Value(ö)") << any << any << "6:1:1 1:2:5 7:7:1 5:8:1 8:9:1";
    QTest::newRow("unbalanced brackets still give parts") << ")((" << any << any << "8:0:1 7:1:1 7:2:1";
}

void tst_ExpressionLexer::parts()
{
    QFETCH(QString, text);
    QFETCH(QStringList, attributes);
    QFETCH(QStringList, parameters);
    QFETCH(QString, expected);
    QCOMPARE(describe(ExpressionLexer::findParts(text, attributes, parameters)), expected);
}

void tst_ExpressionLexer::partsStayInsideTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("open parameters") << QString("$(").repeated(5000);
    // 20000 calls are opened and three closed, which tests deep nesting and missing ends together.
    QTest::newRow("deep brackets") << QString("@Trim(").repeated(20000) + QString(")").repeated(3);
    QTest::newRow("odd quotes") << QString("@Trim(\"a\"\"(\"b)").repeated(100);
    // The emoji is one character but two QChars, the unit in which text.size() counts.
    QTest::newRow("surrogates") << QString::fromUtf8("@Value(\xF0\x9F\x98\x80)$(\xF0\x9F\x98\x80)");
}

void tst_ExpressionLexer::partsStayInsideTheText()
{
    QFETCH(QString, text);
    // Holds where the last part ended. The next may start right there or after a gap: a part at 1
    // of length 5 sets it to 6, and a start of 6 is allowed.
    int end = 0;
    for (const auto &p : ExpressionLexer::findParts(text, {}, {})) {
        QVERIFY(p.length > 0);
        QVERIFY2(p.start >= end, "parts overlap or go back");
        end = p.start + p.length;
        QVERIFY(end <= text.size());
    }
}

// These answers decide which names findParts() marks as calls, so "value" failing here matches the
// case-sensitive row above.
void tst_ExpressionLexer::functionsAreTheEnginesOwn()
{
    QVERIFY(zor::isExpressionFunction("Value"));
    QVERIFY(zor::isExpressionFunction("EvaluateExpression"));
    QVERIFY(!zor::isExpressionFunction("value"));
    QVERIFY(!zor::isExpressionFunction(""));
}

QTEST_APPLESS_MAIN(tst_ExpressionLexer)
#include "tst_expressionlexer.moc"
