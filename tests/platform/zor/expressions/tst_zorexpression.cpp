#include <qzorcore/qzorstringcodecs.h>
#include <zor/features/izorfeature.h>
#include <zor/geometry/izorgeometrytools.h>
#include <zor/geometry/izorline.h>
#include <zor/izorsession.h>
#include <zor/zor.h>
#include <zor/expressions/zorexpression.h>
#include <zor/zorstring.h>

#include <QtTest>

// Every row runs on one feature: type "roads", NAME "Main Street", POP 1500, RATIO 0.25,
// EMPTY "", NOTHING null, coordinate system LL-WGS84, a line (0 0, 3 4).
class tst_ZorExpression : public QObject
{
    Q_OBJECT

    IZORSession *session_ = nullptr;
    IZORFeature *feature_ = nullptr;

private slots:
    void initTestCase()
    {
        QCOMPARE(ZOR_createSession(session_), ZOR_SUCCESS);
        feature_ = session_->createFeature();
        QVERIFY(feature_);
        feature_->setFeatureType("roads");
        feature_->setAttribute("NAME", "Main Street");
        feature_->setAttribute("POP", ZOR_Int32(1500));
        feature_->setAttribute("RATIO", ZOR_Real64(0.25));
        feature_->setAttribute("EMPTY", "");
        feature_->setAttributeNull("NOTHING");
        feature_->setCoordSys("LL-WGS84");
        const double x[] = {0, 3}, y[] = {0, 4};
        feature_->setGeometry(session_->getGeometryTools()->createLine(2, x, y));
    }
    void cleanupTestCase()
    {
        session_->destroyFeature(feature_);
        ZOR_destroySession(session_);
    }

    void evaluate_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("result");
        QTest::newRow("literal") << "plain text" << "plain text";
        QTest::newRow("attribute") << "@Value(NAME)" << "Main Street";
        QTest::newRow("attribute, blanks in brackets") << "@Value( NAME )" << "Main Street";
        QTest::newRow("concatenation with text") << "Road: @Value(NAME)!" << "Road: Main Street!";
        QTest::newRow("concatenation of values") << "@Value(POP)@Value(RATIO)" << "15000.25";
        QTest::newRow("missing attribute is empty") << "[@Value(MISSING)]" << "[]";
        QTest::newRow("null attribute is empty") << "[@Value(NOTHING)]" << "[]";
        QTest::newRow("e-mail stays text") << "mail me@example.com" << "mail me@example.com";
        QTest::newRow("arithmetic") << "@Evaluate(@Value(POP) * 2 + 1)" << "3001";
        QTest::newRow("precedence and brackets") << "@Evaluate((1 + 2) * 3 - 4 / 2)" << "7";
        QTest::newRow("fraction") << "@Evaluate(10 / 4)" << "2.5";
        QTest::newRow("remainder") << "@Evaluate(10 % 4)" << "2";
        QTest::newRow("negation") << "@Evaluate(-@Value(RATIO))" << "-0.25";
        QTest::newRow("no binary rounding noise") << "@Evaluate(0.1 + 0.2)" << "0.3";
        QTest::newRow("numeric comparison") << "@Evaluate(@Value(POP) > 1000)" << "1";
        QTest::newRow("numbers compare as numbers") << "@Evaluate(9 < 10)" << "1";
        QTest::newRow("text comparison") << "@Evaluate(@Value(NAME) = \"Main Street\")" << "1";
        QTest::newRow("text inequality") << "@Evaluate(@Value(NAME) <> \"Main\")" << "1";
        QTest::newRow("and, or") << "@Evaluate(1 < 2 AND 2 < 1 OR 3 >= 3)" << "1";
        QTest::newRow("not") << "@Evaluate(NOT 0)" << "1";
        QTest::newRow("upper case") << "@UpperCase(@Value(NAME))" << "MAIN STREET";
        QTest::newRow("lower case") << "@LowerCase(@Value(NAME))" << "main street";
        QTest::newRow("trim") << "[@Trim(\"  x  \")]" << "[x]";
        QTest::newRow("left") << "@Left(@Value(NAME),4)" << "Main";
        QTest::newRow("right") << "@Right(@Value(NAME),6)" << "Street";
        QTest::newRow("substring") << "@Substring(@Value(NAME),5,3)" << "Str";
        QTest::newRow("string length") << "@StringLength(@Value(NAME))" << "11";
        QTest::newRow("find") << "@FindString(@Value(NAME),Street)" << "5";
        QTest::newRow("replace with quoted blanks") << "@ReplaceString(@Value(NAME),\" \",\"_\")" << "Main_Street";
        QTest::newRow("quoted comma stays") << "@Concatenate(a,\"b, c\",@Value(POP))" << "ab, c1500";
        QTest::newRow("nested calls") << "@Left(@UpperCase(@Value(NAME)),@Evaluate(1+1))" << "MA";
        QTest::newRow("feature type") << "@FeatureType()" << "roads";
        QTest::newRow("coordinate system") << "@CoordSys()" << "LL-WGS84";
        QTest::newRow("length") << "@Length()" << "5";
        QTest::newRow("area of a line") << "@Area()" << "0";
        QTest::newRow("vertices") << "@NumCoords()" << "2";
        QTest::newRow("extent") << "@XMin() @XMax() @YMin() @YMax()" << "0 3 0 4";
        QTest::newRow("dimension") << "@Dimension()" << "2";
        QTest::newRow("deep but within bounds") << "@Evaluate(" + QString(50, '(') + "7" + QString(50, ')') + ")" << "7";
    }
    void evaluate()
    {
        QFETCH(QString, expression);
        QFETCH(QString, result);
        QString out, error;
        QCOMPARE(zor::evaluateExpression(*feature_, expression, out, error), ZOR_SUCCESS);
        QCOMPARE(out, result);
        QVERIFY(error.isEmpty());
    }

    void errors_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown function") << "x @Nope(1)" << "@Nope is not known";
        QTest::newRow("unclosed arguments") << "@Value(NAME" << "argument list of @Value is not closed";
        QTest::newRow("dangling operator") << "@Evaluate(1 +)" << "ends where a value is expected";
        QTest::newRow("two values") << "@Evaluate(1 2)" << "'2' is not expected";
        QTest::newRow("unclosed bracket") << "@Evaluate((1 + 2)" << "not closed";
        QTest::newRow("division by zero") << "@Evaluate(1 / 0)" << "Division by zero";
        QTest::newRow("text in arithmetic") << "@Evaluate(@Value(NAME) + 1)" << "Cannot add the text 'Main Street'";
        QTest::newRow("word in arithmetic") << "@Evaluate(apples)" << "'apples' is not a number";
        QTest::newRow("bad count") << "@Left(@Value(NAME),x)" << "'x' is not a whole number";
        QTest::newRow("too few arguments") << "@Left(a)" << "@Left takes 2 arguments, not 1";
        QTest::newRow("too many arguments") << "@UpperCase(a,b)" << "@UpperCase takes 1 arguments, not 2";
        QTest::newRow("published parameter") << "$(CITY)" << "'$(CITY)' has no value";
        QTest::newRow("unknown encoding") << "@EvaluateExpression(PLAIN,x,internal)" << "not STRING_ENCODED";
        QTest::newRow("brackets nested too deep")
            << "@Evaluate(" + QString(300, '(') + "1" + QString(300, ')') + ")" << "nests deeper than 200 levels";
        QTest::newRow("calls and brackets nested too deep")
            << QString("@Trim(@Evaluate(((").repeated(60) + "1" + QString(")))))").repeated(60)
            << "nests deeper than 200 levels";
        QTest::newRow("error inside encoded") << "@EvaluateExpression(STRING_ENCODED,<at>Nope(),internal)"
                                              << "@Nope is not known";
    }
    void errors()
    {
        QFETCH(QString, expression);
        QFETCH(QString, error);
        QString out("stale"), why;
        QCOMPARE(zor::evaluateExpression(*feature_, expression, out, why), ZOR_FAILURE);
        QVERIFY(out.isEmpty());
        QVERIFY2(why.contains(error), qPrintable(why));
    }

    void encodedExpressionThroughPerformFunction_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("value");
        QTest::newRow("attribute") << "@Value(NAME)" << "Main Street";
        QTest::newRow("text and brackets") << "Name (@Value(NAME)), <@Value(POP)>" << "Name (Main Street), <1500>";
        QTest::newRow("arithmetic with commas") << "@Evaluate(@Value(POP) / 1000), @Left(\"a,b\",3)" << "1.5, a,b";
    }
    void encodedExpressionThroughPerformFunction()
    {
        // As the expression command builds it: the core library's escaped form in, the result
        // escaped the same way out.
        QFETCH(QString, expression);
        QFETCH(QString, value);
        const QByteArray function
            = QStringLiteral("@EvaluateExpression(STRING_ENCODED,%1,internal)").arg(QZORWwjdEncode(expression)).toUtf8();
        ZORString result;
        QCOMPARE(feature_->performFunction(function.constData(), result), ZOR_SUCCESS);
        QCOMPARE(QZORWwjdDecode(result.toUtf8String()), value);
        QCOMPARE(zor::wwjdDecode(zor::wwjdEncode(value)), value);
    }

    void whereClause_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("passes");
        QTest::newRow("bare name") << "POP > 1000" << true << true;
        QTest::newRow("single-quoted text") << "NAME = 'Main Street'" << true << true;
        QTest::newRow("function") << "@Value(POP) < 10" << true << false;
        QTest::newRow("and") << "POP > 1000 AND RATIO < 0.1" << true << false;
        QTest::newRow("or, brackets") << "(POP < 0 OR RATIO = 0.25) AND NOT NAME = ''" << true << true;
        QTest::newRow("unknown attribute") << "NOPE = 1" << false << false;
        QTest::newRow("incomplete") << "POP >" << false << false;
    }
    void whereClause()
    {
        QFETCH(QString, where);
        QFETCH(bool, ok);
        QFETCH(bool, passes);
        bool result = !passes;
        QString error;
        QCOMPARE(zor::testWhere(*feature_, where, result, error) == ZOR_SUCCESS, ok);
        QCOMPARE(error.isEmpty(), ok);
        if (ok)
            QCOMPARE(result, passes);
    }

    void performFunctionFailsOnBadSyntax()
    {
        ZORString result;
        QVERIFY(feature_->performFunction("@Value(NAME", result) != ZOR_SUCCESS);
    }
};

QTEST_GUILESS_MAIN(tst_ZorExpression)
#include "tst_zorexpression.moc"
