/*
 * Runs the expression evaluator on tables of texts and compares the outcome with a fixed text, a
 * message fragment or a second way of computing the same thing. One session and one feature are
 * built before the first test and shared by the tests, so a test that needs other values makes a
 * further feature from the same session. The first two tables pin the language itself, what it
 * yields and how it fails. The later ones come at it through other entrances: the escaped form in
 * performFunction, where clauses, compiled expressions, and a run on a scratch copy.
 */
#include <qzorcore/qzorstringcodecs.h>
#include <zor/expressions/zorexpression.h>
#include <zor/features/izorfeature.h>
#include <zor/geometry/izorgeometrytools.h>
#include <zor/geometry/izorline.h>
#include <zor/izorsession.h>
#include <zor/zor.h>
#include <zor/zorstring.h>

#include <QTextCodec>
#include <QtTest>

// Every row runs on one feature: type "roads", NAME "Main Street", POP 1500, RATIO 0.25,
// EMPTY "", NOTHING null, coordinate system LL-WGS84, a line (0 0, 3 4).
class tst_ZorExpression : public QObject
{
    Q_OBJECT

    IZORSession *session_ = nullptr;
    // Made by session_ and given back to it in cleanupTestCase. Tests only read its values, since
    // a changed attribute would alter the expected results of rows that run later.
    IZORFeature *feature_ = nullptr;

private Q_SLOTS:
    // Qt Test calls this once before the first test function. A check that fails here keeps the
    // tests from running, so they use feature_ without testing it for null.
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
        // The steps 3 and 4 give whole numbers throughout: length sqrt(9 + 16) = 5, x from 0 to 3,
        // y from 0 to 4, two vertices. Without z values the dimension is 2.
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
        QTest::newRow("literal") << "plain text"
                                 << "plain text";
        QTest::newRow("attribute") << "@Value(NAME)"
                                   << "Main Street";
        QTest::newRow("attribute, blanks in brackets") << "@Value( NAME )"
                                                       << "Main Street";
        QTest::newRow("concatenation with text") << "Road: @Value(NAME)!"
                                                 << "Road: Main Street!";
        // Two calls side by side join as text and are not added: "1500" followed by "0.25" is
        // "15000.25".
        QTest::newRow("concatenation of values") << "@Value(POP)@Value(RATIO)"
                                                 << "15000.25";
        // The square brackets are plain text around the call and make an empty result visible. A
        // missing attribute is no error here, unlike a bare unknown name in a where clause.
        QTest::newRow("missing attribute is empty") << "[@Value(MISSING)]"
                                                    << "[]";
        QTest::newRow("null attribute is empty") << "[@Value(NOTHING)]"
                                                 << "[]";
        // No bracket follows the name after the @, so this is not taken for a call, whereas "x
        // @Nope(1)" in the error table fails.
        QTest::newRow("e-mail stays text") << "mail me@example.com"
                                           << "mail me@example.com";
        QTest::newRow("arithmetic") << "@Evaluate(@Value(POP) * 2 + 1)"
                                    << "3001";
        // Brackets first, then * and / before the minus: 3 * 3 - 4 / 2 = 9 - 2 = 7. Working
        // strictly from left to right would give (9 - 4) / 2 = 2.5.
        QTest::newRow("precedence and brackets") << "@Evaluate((1 + 2) * 3 - 4 / 2)"
                                                 << "7";
        QTest::newRow("fraction") << "@Evaluate(10 / 4)"
                                  << "2.5";
        QTest::newRow("remainder") << "@Evaluate(10 % 4)"
                                   << "2";
        QTest::newRow("negation") << "@Evaluate(-@Value(RATIO))"
                                  << "-0.25";
        // In doubles the sum is 0.30000000000000004, so it has to be rounded to fewer digits on
        // its way to text.
        QTest::newRow("no binary rounding noise") << "@Evaluate(0.1 + 0.2)"
                                                  << "0.3";
        QTest::newRow("numeric comparison") << "@Evaluate(@Value(POP) > 1000)"
                                            << "1";
        // Compared as text, "9" sorts after "10" and the answer would be 0.
        QTest::newRow("numbers compare as numbers") << "@Evaluate(9 < 10)"
                                                    << "1";
        QTest::newRow("text comparison") << "@Evaluate(@Value(NAME) = \"Main Street\")"
                                         << "1";
        QTest::newRow("text inequality") << "@Evaluate(@Value(NAME) <> \"Main\")"
                                         << "1";
        QTest::newRow("and, or") << "@Evaluate(1 < 2 AND 2 < 1 OR 3 >= 3)"
                                 << "1";
        QTest::newRow("not") << "@Evaluate(NOT 0)"
                             << "1";
        QTest::newRow("upper case") << "@UpperCase(@Value(NAME))"
                                    << "MAIN STREET";
        QTest::newRow("lower case") << "@LowerCase(@Value(NAME))"
                                    << "main street";
        QTest::newRow("trim") << "[@Trim(\"  x  \")]"
                              << "[x]";
        QTest::newRow("left") << "@Left(@Value(NAME),4)"
                              << "Main";
        QTest::newRow("right") << "@Right(@Value(NAME),6)"
                               << "Street";
        // Positions count from 0: M is 0, the blank is 4 and S is 5, so three characters from
        // there are Str.
        QTest::newRow("substring") << "@Substring(@Value(NAME),5,3)"
                                   << "Str";
        QTest::newRow("string length") << "@StringLength(@Value(NAME))"
                                       << "11";
        QTest::newRow("find") << "@FindString(@Value(NAME),Street)"
                              << "5";
        QTest::newRow("replace with quoted blanks") << "@ReplaceString(@Value(NAME),\" \",\"_\")"
                                                    << "Main_Street";
        // These are three arguments, not four: the comma within the quotes does not split, and the
        // quotes themselves are not copied into the result.
        QTest::newRow("quoted comma stays") << "@Concatenate(a,\"b, c\",@Value(POP))"
                                            << "ab, c1500";
        QTest::newRow("nested calls") << "@Left(@UpperCase(@Value(NAME)),@Evaluate(1+1))"
                                      << "MA";
        QTest::newRow("feature type") << "@FeatureType()"
                                      << "roads";
        QTest::newRow("coordinate system") << "@CoordSys()"
                                           << "LL-WGS84";
        QTest::newRow("length") << "@Length()"
                                << "5";
        QTest::newRow("area of a line") << "@Area()"
                                        << "0";
        QTest::newRow("vertices") << "@NumCoords()"
                                  << "2";
        QTest::newRow("extent") << "@XMin() @XMax() @YMin() @YMax()"
                                << "0 3 0 4";
        QTest::newRow("dimension") << "@Dimension()"
                                   << "2";
        // Fifty brackets stay well under the 200 levels named in the error table, so the limit
        // must not be met here.
        QTest::newRow("deep but within bounds") << "@Evaluate(" + QString(50, '(') + "7" + QString(50, ')') + ")"
                                                << "7";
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

    // The error column holds a fragment that must occur in the reason, not the whole of it, so the
    // wording around the fragment can change without touching the table.
    void errors_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown function") << "x @Nope(1)"
                                          << "@Nope is not known";
        QTest::newRow("unclosed arguments") << "@Value(NAME"
                                            << "argument list of @Value is not closed";
        QTest::newRow("dangling operator") << "@Evaluate(1 +)"
                                           << "ends where a value is expected";
        QTest::newRow("two values") << "@Evaluate(1 2)"
                                    << "'2' is not expected";
        QTest::newRow("unclosed bracket") << "@Evaluate((1 + 2)"
                                          << "not closed";
        QTest::newRow("division by zero") << "@Evaluate(1 / 0)"
                                          << "Division by zero";
        // An attribute's text can be refused only once its value is known, whereas apples in the
        // next row is a fixed word that fails on reading. That is why the two stand in different
        // lists in compiledAsEvaluated_data.
        QTest::newRow("text in arithmetic") << "@Evaluate(@Value(NAME) + 1)"
                                            << "Cannot add the text 'Main Street'";
        QTest::newRow("word in arithmetic") << "@Evaluate(apples)"
                                            << "'apples' is not a number";
        QTest::newRow("bad count") << "@Left(@Value(NAME),x)"
                                   << "'x' is not a whole number";
        QTest::newRow("too few arguments") << "@Left(a)"
                                           << "@Left takes 2 arguments, not 1";
        QTest::newRow("too many arguments") << "@UpperCase(a,b)"
                                            << "@UpperCase takes 1 arguments, not 2";
        QTest::newRow("published parameter") << "$(CITY)"
                                             << "'$(CITY)' has no value";
        QTest::newRow("unknown encoding") << "@EvaluateExpression(PLAIN,x,internal)"
                                          << "not STRING_ENCODED";
        QTest::newRow("brackets nested too deep") << "@Evaluate(" + QString(300, '(') + "1" + QString(300, ')') + ")"
                                                  << "nests deeper than 200 levels";
        // Each repeat opens one @Trim, one @Evaluate and two further brackets. Sixty repeats make
        // 120 calls and 120 such brackets, neither above 200 by itself but 240 together, so the
        // row holds only if calls and brackets count towards the same depth.
        QTest::newRow("calls and brackets nested too deep")
            << QString("@Trim(@Evaluate(((").repeated(60) + "1" + QString(")))))").repeated(60)
            << "nests deeper than 200 levels";
        // <at> is the escaped @, so the unknown call shows only once the text is decoded; the
        // reason then comes from the inner expression, not from the wrapping call.
        QTest::newRow("error inside encoded") << "@EvaluateExpression(STRING_ENCODED,<at>Nope(),internal)"
                                              << "@Nope is not known";
    }
    void errors()
    {
        QFETCH(QString, expression);
        QFETCH(QString, error);
        // The output starts with an old text, so that a failure that does not clear it is caught
        // by the isEmpty check.
        QString out("stale"), why;
        QCOMPARE(zor::evaluateExpression(*feature_, expression, out, why), ZOR_FAILURE);
        QVERIFY(out.isEmpty());
        QVERIFY2(why.contains(error), qPrintable(why));
    }

    void encodedExpressionThroughPerformFunction_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("value");
        QTest::newRow("attribute") << "@Value(NAME)"
                                   << "Main Street";
        // Unescaped, a closing bracket in the text would end the argument list early, and < and >
        // are the marks of the escaped form itself, so both have to survive the way in and out.
        QTest::newRow("text and brackets") << "Name (@Value(NAME)), <@Value(POP)>"
                                           << "Name (Main Street), <1500>";
        // Unescaped, the comma between the calls would split the argument list. 1500 / 1000 gives
        // 1.5, and the three characters taken from a,b are all of it.
        QTest::newRow("arithmetic with commas") << "@Evaluate(@Value(POP) / 1000), @Left(\"a,b\",3)"
                                                << "1.5, a,b";
    }
    void encodedExpressionThroughPerformFunction()
    {
        // As the expression command builds it: the core library's escaped form in, the result
        // escaped the same way out.
        QFETCH(QString, expression);
        QFETCH(QString, value);
        const QByteArray function =
            QStringLiteral("@EvaluateExpression(STRING_ENCODED,%1,internal)").arg(QZORWwjdEncode(expression)).toUtf8();
        ZORString result;
        QCOMPARE(feature_->performFunction(function.constData(), result), ZOR_SUCCESS);
        // The result comes back escaped and is decoded with the core library's function, so the
        // evaluator's escaping must match that library and not just its own pair, which the next
        // check covers.
        QCOMPARE(QZORWwjdDecode(result.toUtf8String()), value);
        QCOMPARE(zor::wwjdDecode(zor::wwjdEncode(value)), value);
    }

    void whereClause_data()
    {
        // ok says whether the clause can be judged at all. passes is looked at only when it can,
        // so the false beside a failing clause carries no meaning.
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("passes");
        QTest::newRow("bare name") << "POP > 1000" << true << true;
        QTest::newRow("single-quoted text") << "NAME = 'Main Street'" << true << true;
        QTest::newRow("function") << "@Value(POP) < 10" << true << false;
        QTest::newRow("and") << "POP > 1000 AND RATIO < 0.1" << true << false;
        // POP < 0 is false and RATIO = 0.25 is true, so the bracket is true. NAME is not empty, so
        // NOT turns a false into true and the whole clause passes.
        QTest::newRow("or, brackets") << "(POP < 0 OR RATIO = 0.25) AND NOT NAME = ''" << true << true;
        // A name the feature lacks is an error and not merely false, so a misspelt clause is
        // reported instead of quietly rejecting the feature.
        QTest::newRow("unknown attribute") << "NOPE = 1" << false << false;
        QTest::newRow("incomplete") << "POP >" << false << false;
    }
    void whereClause()
    {
        QFETCH(QString, where);
        QFETCH(bool, ok);
        QFETCH(bool, passes);
        // Starts as the opposite of the expected answer, so that a call that leaves it untouched
        // fails the check.
        bool result = !passes;
        QString error;
        QCOMPARE(zor::testWhere(*feature_, where, result, error) == ZOR_SUCCESS, ok);
        QCOMPARE(error.isEmpty(), ok);
        if (ok)
            QCOMPARE(result, passes);
    }

    // A compiled expression gives what the evaluator gives, value or failure and reason, on
    // features whose values take different turns (a zero divisor, a number as text, a missing
    // attribute); texts that fail whatever the feature are read again, not compiled.
    void compiledAsEvaluated_data()
    {
        QTest::addColumn<QString>("expression");
        // Tells which list the row comes from: true when isCompiled() must hold, false when the
        // text has to be refused by the compiler.
        QTest::addColumn<bool>("compiled");
        // Compiled does not mean successful. @Evaluate(@Value(NAME) + 1) fails on Main Street but
        // can be worked out where NAME is "12", and 100 / @Value(POP) fails only where POP is 0,
        // so such texts have to compile and be decided for each feature.
        const QStringList compiled{"plain text",
                                   "",
                                   "@Value(NAME)",
                                   "@Value( NAME )",
                                   "Road: @Value(NAME)!",
                                   "@Value(POP)@Value(RATIO)",
                                   "[@Value(MISSING)]",
                                   "[@Value(NOTHING)]",
                                   "mail me@example.com",
                                   "@Value(\"NAME\")",
                                   "@Value(@Concatenate(NA,ME))",
                                   "@Evaluate(@Value(POP) * 2 + 1)",
                                   "@Evaluate((1 + 2) * 3 - 4 / 2)",
                                   "@Evaluate(10 % @Value(POP))",
                                   "@Evaluate(100 / @Value(POP))",
                                   "@Evaluate(-@Value(RATIO))",
                                   "@Evaluate(-@Value(NAME))",
                                   "@Evaluate(@Value(NAME) + 1)",
                                   "@Evaluate(@Value(NAME) * 2)",
                                   "@Evaluate(@Value(POP) > 1000)",
                                   "@Evaluate(@Value(NAME) = \"Main Street\")",
                                   "@Evaluate(@Value(NAME) <> \"Main\")",
                                   "@Evaluate(1 < 2 AND 2 < 1 OR 3 >= 3)",
                                   "@Evaluate(NOT 0)",
                                   "@Evaluate(!@Value(EMPTY) && @Value(POP) != 3 || \"\")",
                                   "@Evaluate((2 <= 1) == 0)",
                                   "@UpperCase(@Value(NAME))",
                                   "@LowerCase(@Value(NAME))",
                                   "[@Trim(\"  x  \")]",
                                   "@Left(@Value(NAME),4)",
                                   "@Right(@Value(NAME),6)",
                                   "@Substring(@Value(NAME),5,3)",
                                   "@Substring(@Value(NAME),@Value(POP))",
                                   "@Left(@Value(NAME),@Value(NAME))",
                                   "@StringLength(@Value(NAME))",
                                   "@FindString(@Value(NAME),Street)",
                                   "@ReplaceString(@Value(NAME),\" \",\"_\")",
                                   "@ReplaceString(a,@Value(EMPTY),b)",
                                   "@Concatenate(a,\"b, c\",@Value(POP))",
                                   "@Left(@UpperCase(@Value(NAME)),@Evaluate(1+1))",
                                   "@FeatureType()",
                                   "@CoordSys()",
                                   "@Length()",
                                   "@Area()",
                                   "@NumCoords()",
                                   "@XMin() @XMax() @YMin() @YMax()",
                                   "@ZMin()",
                                   "@Dimension()",
                                   "@Evaluate(" + QString(50, '(') + "7" + QString(50, ')') + ")",
                                   "@EvaluateExpression(STRING_ENCODED,"
                                       + zor::wwjdEncode("@UpperCase(@Value(NAME)) (@Value(POP))") + ",internal)",
                                   "@Evaluate(1e3 + 2.5E-1)"};
        for (const QString &text : compiled)
            QTest::newRow(qPrintable(text.left(60))) << text << true;
        // Comparisons do not chain: 1 < 2 < 3 and 2 <= 1 == 0 fail as they stand, while (2 <= 1)
        // == 0 is in the list above because the brackets make the first comparison a value.
        const QStringList read{"x @Nope(1)",
                               "@Value(NAME",
                               "@Evaluate(1 +)",
                               "@Evaluate(1 2)",
                               "@Evaluate((1 + 2)",
                               "@Evaluate(apples)",
                               "@Left(a)",
                               "@UpperCase(a,b)",
                               "$(CITY)",
                               "@Value(NAME) $(CITY)",
                               "@EvaluateExpression(PLAIN,x,internal)",
                               "@Evaluate(" + QString(300, '(') + "1" + QString(300, ')') + ")",
                               QString("@Trim(@Evaluate(((").repeated(60) + "1" + QString(")))))").repeated(60),
                               "@EvaluateExpression(STRING_ENCODED,<at>Nope(),internal)",
                               "@Evaluate(1 < 2 < 3)",
                               "@Evaluate(\"open)",
                               "@Evaluate(2 <= 1 == 0)"};
        for (const QString &text : read)
            QTest::newRow(qPrintable("read: " + text.left(60))) << text << false;
    }
    void compiledAsEvaluated()
    {
        QFETCH(QString, expression);
        QFETCH(bool, compiled);
        const zor::CompiledExpression program(expression);
        QCOMPARE(program.isCompiled(), compiled);
        // Takes the other turns: NAME is a number written as text, POP is 0, EMPTY is filled, and
        // RATIO, NOTHING, the coordinate system and the geometry are not set. Thus 10 %
        // @Value(POP) is 10 % 1500 = 10 on the first feature and has a zero divisor on this one.
        IZORFeature *other = session_->createFeature();
        other->setFeatureType("other");
        other->setAttribute("NAME", "12");
        other->setAttribute("POP", ZOR_Int32(0));
        other->setAttribute("EMPTY", "x");
        for (IZORFeature *feature : {feature_, other}) {
            // Both outputs of the program start stale because both have to be set either way, the
            // error on success and the value on failure, just as the evaluator leaves them.
            QString expected, expectedError, value("stale"), error("stale");
            const ZOR_Status status = zor::evaluateExpression(*feature, expression, expected, expectedError);
            QCOMPARE(program.evaluate(*feature, value, error), status);
            QCOMPARE(value, expected);
            QCOMPARE(error, expectedError);
        }
        session_->destroyFeature(other);
    }

    // As the expression command calls it: what copying into a scratch feature and performing
    // the function there gives, the session's last error included.
    void performFunctionOnCopy_data()
    {
        QTest::addColumn<QString>("function");
        QTest::newRow("value") << "@UpperCase(@Value(NAME))";
        QTest::newRow("failing on the value") << "@Evaluate(@Value(NAME) + 1)";
        QTest::newRow("failing to read") << "@Nope()";
        const auto encoded = [](const QString &expression) {
            return "@EvaluateExpression(STRING_ENCODED," + zor::wwjdEncode(expression) + ",internal)";
        };
        QTest::newRow("encoded") << encoded("@UpperCase(@Value(NAME)) <@Value(POP)>, caf\u00e9 @ 100%");
        // Half of a surrogate pair has no valid UTF-8 form, so a path that goes through bytes and
        // one that stays in QString could differ here; both must give the same text.
        QTest::newRow("encoded, a lone surrogate") << encoded("@Value(NAME)" + QString(QChar(0xd800)));
        QTest::newRow("encoded, failing on the value") << encoded("@Evaluate(@Value(NAME) * 2)");
        // The encoded call is not the whole function, so its result has to be joined with the text
        // after it; taking the call for everything would lose " and more".
        QTest::newRow("encoded, then text") << encoded("@Value(NAME)") + " and more";
    }
    void performFunctionOnCopy()
    {
        QFETCH(QString, function);
        const QByteArray bytes = function.toUtf8();
        IZORFeature *scratch = session_->createFeature();
        ZORString expected;
        QVERIFY(feature_->copyInto(*scratch) == ZOR_SUCCESS);
        const ZOR_Status status = scratch->performFunction(bytes.constData(), expected);
        // Copied into its own bytes right away, since the failures provoked below replace the
        // session's last error.
        const QByteArray expectedError = session_->getLastErrorMsg();
        session_->destroyFeature(scratch);

        // A stale last error, so that only a failure's own reason can match.
        ZORString unused;
        feature_->performFunction("@Stale()", unused);
        scratch = session_->createFeature();
        ZORString result;
        result.set("stale", 5);
        QCOMPARE(zor::performFunctionOnCopy(zor::CompiledExpression(function), *feature_, *scratch, result), status);
        QCOMPARE(result.toUtf8String(), expected.toUtf8String());
        if (status != ZOR_SUCCESS)
            QCOMPARE(QByteArray(session_->getLastErrorMsg()), expectedError);

        // Read back as the expression command reads it.
        feature_->performFunction("@Stale()", unused);
        QString value("stale");
        // The same scratch feature is used again with whatever the call before left in it, so this
        // call must not depend on receiving an empty one.
        QCOMPARE(zor::performDecodedFunctionOnCopy(zor::CompiledExpression(function), *feature_, *scratch, value),
                 status);
        // The expected text is worked out from the escaped bytes: first to QString with the
        // locale's codec, then unescaped. On failure the value must be empty, not stale.
        QCOMPARE(value, status == ZOR_SUCCESS
                            ? zor::wwjdDecode(QTextCodec::codecForLocale()->toUnicode(expected.bytes()))
                            : QString());
        if (status != ZOR_SUCCESS)
            QCOMPARE(QByteArray(session_->getLastErrorMsg()), expectedError);
        session_->destroyFeature(scratch);
    }

    // Only the failing status is checked here; the reason for this same text is pinned by the row
    // for unclosed arguments in errors_data.
    void performFunctionFailsOnBadSyntax()
    {
        ZORString result;
        QVERIFY(feature_->performFunction("@Value(NAME", result) != ZOR_SUCCESS);
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_ZorExpression)
#include "tst_zorexpression.moc"
