/*
 * Checks single clauses, clauses joined by one conjunction, and written composites of numbered
 * clauses against one feature with fixed attributes. The session and the feature are made once
 * before the first test and shared by the rest, while each test builds its own evaluator, so
 * clauses and messages never carry over. A clause goes in through appendTest and is decided by
 * evaluate; a composite goes through a parser set over the evaluator, whose buildTree must succeed
 * before its own evaluate can. Table-driven tests come in pairs, the _data method filling the rows
 * that its partner fetches.
 */
#include <zor/features/izorfeature.h>
#include <zor/izorsession.h>
#include <zor/zor.h>
#include <zor/zorstring.h>
#include <zorutil/zortestevaluator.h>
#include <zorutil/zortestparser.h>

#include <QtTest>

// One feature for every row: NAME "Main Street", POP 1500, RATIO 0.25, CODE "007",
// EMPTY "", NOTHING null.
class tst_ZorTestEvaluator : public QObject
{
    Q_OBJECT

    IZORSession *session_ = nullptr;
    // Made by session_ and given back to it, so it must be destroyed while the session still
    // exists.
    IZORFeature *feature_ = nullptr;

    // The composite tests run over these three clauses: true, false, true.
    static void addThree(ZORTestEvaluator &ev)
    {
        // The order of these calls fixes the clause numbers the composites use. With the shared
        // feature: 1500 > 1000 is true, "Main Street" = "Nope" is false, 0.25 < 1 is true. By
        // default a failing QVERIFY leaves only this helper, and the calling test goes on with the
        // clauses added so far.
        QVERIFY(ev.appendTest("@Value(POP)", ">", "1000", ZORTestEvaluator::Test, true));
        QVERIFY(ev.appendTest("@Value(NAME)", "=", "Nope", ZORTestEvaluator::Test, true));
        QVERIFY(ev.appendTest("@Value(RATIO)", "<", "1", ZORTestEvaluator::NumericTest, true));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // If this fails, Qt Test runs none of the test functions, so they can rely on session_
        // being set.
        QCOMPARE(ZOR_createSession(session_), ZOR_SUCCESS);
        feature_ = session_->createFeature();
        // The type name comes back in the warning that clauseErrors() expects.
        feature_->setFeatureType("roads");
        feature_->setAttribute("NAME", "Main Street");
        // The casts make POP and RATIO numeric attributes, so the rows can show when a number is
        // compared as a number and when as text.
        feature_->setAttribute("POP", ZOR_Int32(1500));
        feature_->setAttribute("RATIO", ZOR_Real64(0.25));
        // Kept as text so that its leading zeros survive: one row needs them to count, another
        // needs them not to.
        feature_->setAttribute("CODE", "007");
        feature_->setAttribute("EMPTY", "");
        // EMPTY is present without text, NOTHING is present as null, and the name ABSENT used in a
        // row below is never set. The operators must tell these three states apart.
        feature_->setAttributeNull("NOTHING");
    }
    void cleanupTestCase()
    {
        // The feature goes first, since it is handed back through the session that the next line
        // destroys.
        session_->destroyFeature(feature_);
        ZOR_destroySession(session_);
    }

    void modes_data()
    {
        QTest::addColumn<QByteArray>("text");
        // The modes travel as int, a type Qt's meta-type system knows without any registration of
        // the enum.
        QTest::addColumn<int>("mode");
        QTest::newRow("TEST") << QByteArray("TEST") << int(ZORTestEvaluator::Test);
        QTest::newRow("STRING_TEST") << QByteArray("STRING_TEST") << int(ZORTestEvaluator::StringTest);
        QTest::newRow("NUM_TEST") << QByteArray("NUM_TEST") << int(ZORTestEvaluator::NumericTest);
        // Mode names are matched by case, unlike the operators and the words of a composite.
        QTest::newRow("lower case") << QByteArray("test") << int(ZORTestEvaluator::InvalidMode);
        // constData() of a default QByteArray points to a terminated empty text, so this row tests
        // empty text and not a null pointer.
        QTest::newRow("empty") << QByteArray() << int(ZORTestEvaluator::InvalidMode);
    }
    void modes()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, mode);
        QCOMPARE(int(ZORTestEvaluator::getMode(text.constData())), mode);
    }

    void clause_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("pass");
        // Held as int because a value streamed into a row must have exactly the type of its
        // column. String literals are the exception: they go in as QString.
        const int T = ZORTestEvaluator::Test, S = ZORTestEvaluator::StringTest, N = ZORTestEvaluator::NumericTest;
        // clause() turns <space> into a blank before the evaluator sees it, so the texts compared
        // are both "Main Street".
        QTest::newRow("equal text") << T << "@Value(NAME)"
                                    << "="
                                    << "Main<space>Street" << true;
        // As text "1500" and "1500.0" differ, so this passes only if both sides are compared as
        // numbers.
        QTest::newRow("equal number") << T << "@Value(POP)"
                                      << "="
                                      << "1500.0" << true;
        QTest::newRow("TEST: numbers as numbers") << T << "@Value(POP)"
                                                  << "<"
                                                  << "900" << false;
        // Same operands as the row before with the opposite outcome: as numbers 1500 is not below
        // 900, but as text "1" sorts before "9".
        QTest::newRow("STRING_TEST: numbers as text") << S << "@Value(POP)"
                                                      << "<"
                                                      << "900" << true;
        QTest::newRow("STRING_TEST: leading zeros count") << S << "@Value(CODE)"
                                                          << "="
                                                          << "7" << false;
        // "007" and "7" are both the number 7 here, while STRING_TEST in the row before compares
        // them character by character.
        QTest::newRow("TEST: leading zeros do not") << T << "@Value(CODE)"
                                                    << "="
                                                    << "7" << true;
        QTest::newRow("not equal") << T << "@Value(POP)"
                                   << "!="
                                   << "1500" << false;
        QTest::newRow("not equal, other spelling") << T << "@Value(POP)"
                                                   << "<>"
                                                   << "1" << true;
        // 0.25 has an exact binary form, so this row and the next test the boundary itself without
        // rounding.
        QTest::newRow("less or equal") << N << "@Value(RATIO)"
                                       << "<="
                                       << "0.25" << true;
        QTest::newRow("greater") << N << "@Value(RATIO)"
                                 << ">"
                                 << "0.25" << false;
        // The right operand is an expression too: 1000+500 gives 1500, and 1500 >= 1500 holds.
        QTest::newRow("greater or equal") << T << "@Value(POP)"
                                          << ">="
                                          << "@Evaluate(1000+500)" << true;
        QTest::newRow("begins with") << T << "@Value(NAME)"
                                     << "BEGINS_WITH"
                                     << "Main" << true;
        // The operator is in lower case on purpose: operator names are accepted in either case.
        QTest::newRow("ends with") << T << "@Value(NAME)"
                                   << "ends_with"
                                   << "Street" << true;
        // The text spans the end of "Main", the blank and the start of "Street", so a match is not
        // bound to whole words.
        QTest::newRow("contains") << T << "@Value(NAME)"
                                  << "CONTAINS"
                                  << "n S" << true;
        QTest::newRow("contains is case-sensitive") << T << "@Value(NAME)"
                                                    << "CONTAINS"
                                                    << "main" << false;
        // The underscore stands for one character, here the "a", and the percent sign for the
        // rest, " Street".
        QTest::newRow("like") << T << "@Value(NAME)"
                              << "LIKE"
                              << "M_in%" << true;
        // Without a percent sign at the end the pattern must cover the whole value, so a matching
        // beginning is not enough.
        QTest::newRow("like is whole text") << T << "@Value(NAME)"
                                            << "LIKE"
                                            << "Main" << false;
        // Unlike LIKE, a regular expression need not cover the whole value: this one matches just
        // "Main S".
        QTest::newRow("regular expression") << T << "@Value(NAME)"
                                            << "MATCHES"
                                            << "^Ma.n\\sS" << true;
        // The blanks around the second item do not keep it from equalling 1500.
        QTest::newRow("in list") << T << "@Value(POP)"
                                 << "IN"
                                 << "10, 1500 ,20" << true;
        // The quotes enclose the item and are not part of the text compared.
        QTest::newRow("in list, quoted item") << S << "@Value(NAME)"
                                              << "IN"
                                              << "a,\"Main Street\"" << true;
        QTest::newRow("not in list") << T << "@Value(POP)"
                                     << "NOT_IN"
                                     << "10,20" << true;
        QTest::newRow("range, inside") << N << "@Value(POP)"
                                       << "BETWEEN"
                                       << "1000,2000" << true;
        // Both ends belong to the range, so a range from 1500 to 1500 still holds 1500.
        QTest::newRow("range, ends included") << N << "@Value(POP)"
                                              << "BETWEEN"
                                              << "1500,1500" << true;
        QTest::newRow("range, outside") << N << "@Value(RATIO)"
                                        << "BETWEEN"
                                        << "0.5,1" << false;
        // clause() leaves <at> and <u0020> alone, so these marks reach the evaluator. The inner
        // call has to be evaluated and its result has to equal the right side with the mark read
        // as a blank.
        QTest::newRow("encoded expression, escaped literal")
            << S << "@EvaluateExpression(STRING_ENCODED,<at>Value(NAME),internal)"
            << "="
            << "Main<u0020>Street" << true;
        // The name becomes "MAIN STREET"; the escaped blank must match its blank, while the
        // percent sign keeps its meaning as a wildcard.
        QTest::newRow("encoded expression, escaped pattern")
            << T << "@EvaluateExpression(STRING_ENCODED,<at>UpperCase(<at>Value(NAME)),internal)"
            << "LIKE"
            << "MAIN<u0020>%" << true;
        // In the rows from here on the dash only fills the right column; the outcome depends on
        // the left side.
        QTest::newRow("null") << T << "@Value(NOTHING)"
                              << "IS_NULL"
                              << "-" << true;
        // A bare name on the left is taken as the attribute's name. Read as literal text,
        // "NOTHING" would not be null.
        QTest::newRow("null, plain name") << T << "NOTHING"
                                          << "IS_NULL"
                                          << "-" << true;
        QTest::newRow("null is not missing") << T << "NOTHING"
                                             << "IS_MISSING"
                                             << "-" << false;
        QTest::newRow("missing") << T << "@Value(ABSENT)"
                                 << "IS_MISSING"
                                 << "-" << true;
        QTest::newRow("empty") << T << "@Value(EMPTY)"
                               << "IS_EMPTY"
                               << "-" << true;
        QTest::newRow("null is not empty") << T << "NOTHING"
                                           << "IS_EMPTY"
                                           << "-" << false;
        QTest::newRow("has a value") << T << "NAME"
                                     << "HAS_VALUE"
                                     << "-" << true;
        // HAS_VALUE asks for more than presence: EMPTY exists on the feature and still fails.
        QTest::newRow("empty has no value") << T << "EMPTY"
                                            << "HAS_VALUE"
                                            << "-" << false;
    }
    void clause()
    {
        QFETCH(int, mode);
        QFETCH(QString, left);
        QFETCH(QString, op);
        QFETCH(QString, right);
        QFETCH(bool, pass);
        // The one test that passes geometry tools; the others pass null and still evaluate their
        // attribute clauses.
        ZORTestEvaluator ev(session_->getGeometryTools());
        QVERIFY(ev.appendTest(left, op, right.replace("<space>", " "), ZORTestEvaluator::Mode(mode), true));
        // Starts as the wrong answer, so the row passes only if evaluate really writes the result.
        // With a single clause it makes no difference that ZOR_TRUE asks for AND.
        bool result = !pass;
        QCOMPARE(ev.evaluate(*feature_, ZOR_TRUE, result), ZOR_SUCCESS);
        QCOMPARE(result, pass);
    }

    // The error column holds a part of the message, not the whole, so the wording around it may
    // change.
    void clauseErrors_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("error");
        const int T = ZORTestEvaluator::Test, N = ZORTestEvaluator::NumericTest;
        QTest::newRow("NUM_TEST on text") << N << "@Value(NAME)"
                                          << "="
                                          << "1"
                                          << "'Main Street' is not a number";
        QTest::newRow("bad operand expression") << T << "@Nope(1)"
                                                << "="
                                                << "1"
                                                << "left operand: The function @Nope";
        QTest::newRow("bad regular expression") << T << "@Value(NAME)"
                                                << "MATCHES"
                                                << "("
                                                << "not a valid regular";
        // BETWEEN needs two values parted by a comma; a lone one is reported and not taken as both
        // ends.
        QTest::newRow("range of one value") << N << "@Value(POP)"
                                            << "BETWEEN"
                                            << "1"
                                            << "not two values";
    }
    void clauseErrors()
    {
        QFETCH(int, mode);
        QFETCH(QString, left);
        QFETCH(QString, op);
        QFETCH(QString, right);
        QFETCH(QString, error);
        ZORTestEvaluator ev(nullptr);
        // All these clauses are accepted when appended. They fail only when evaluated, since some
        // faults show only with the values of a feature.
        QVERIFY(ev.appendTest(left, op, right, ZORTestEvaluator::Mode(mode), true));
        bool result = false;
        QCOMPARE(ev.evaluate(*feature_, ZOR_TRUE, result), ZOR_FAILURE);
        // Must come before the first() calls below, which need a list that is not empty.
        QVERIFY(!ev.errors().isEmpty());
        // Messages begin with the clause's number, counted from 1 in the order of appending.
        QVERIFY2(ev.errors().first().startsWith("Test 1 ("), qPrintable(ev.errors().first()));
        QVERIFY2(ev.errors().first().contains(error), qPrintable(ev.errors().first()));
        QCOMPARE(ev.warnings(), QStringList{"Feature type: roads"});
        ZORStringArray errors, warnings;
        // The second way to fetch the messages must yield the same texts in the same order.
        ev.getMessagesUtf8(errors, warnings);
        QCOMPARE(errors.toUtf8List(), ev.errors());
        QCOMPARE(warnings.toUtf8List(), ev.warnings());
    }

    void appendRejectsUnknownOperatorAndMode()
    {
        ZORTestEvaluator ev(nullptr);
        QVERIFY(!ev.appendTest("a", "ALMOST", "b", ZORTestEvaluator::Test, true));
        QVERIFY(!ev.appendTest("a", "=", "b", ZORTestEvaluator::InvalidMode, true));
        // A refused clause takes no number and leaves one error, so two refusals make zero tests
        // and two errors.
        QCOMPARE(ev.numTests(), 0u);
        QCOMPARE(ev.errors().size(), 2);
    }

    void literalOperandsAreNotEvaluated()
    {
        ZORTestEvaluator ev(nullptr);
        QVERIFY(ev.appendTest("@Value(NAME)", "=", "@Value(NAME)", ZORTestEvaluator::StringTest, false));
        bool result = false;
        QCOMPARE(ev.evaluate(*feature_, ZOR_TRUE, result), ZOR_SUCCESS);
        QVERIFY(result);
        // This clause decides the test: the first would hold whether evaluated or not, but here
        // the raw text "@Value(NAME)" differs from "Main Street". It joins the earlier clause
        // under AND, so true and false give false.
        QVERIFY(ev.appendTest("@Value(NAME)", "=", "Main Street", ZORTestEvaluator::StringTest, false));
        QCOMPARE(ev.evaluate(*feature_, ZOR_TRUE, result), ZOR_SUCCESS);
        QVERIFY(!result);
    }

    void conjunction_data()
    {
        QTest::addColumn<int>("conjunction");
        QTest::addColumn<bool>("pass");
        // 1 stands for AND and 0 for OR, and conjunction() converts the number to ZOR_Boolean.
        QTest::newRow("AND of true, false, true") << 1 << false;
        QTest::newRow("OR of true, false, true") << 0 << true;
    }
    void conjunction()
    {
        QFETCH(int, conjunction);
        QFETCH(bool, pass);
        ZORTestEvaluator ev(nullptr);
        addThree(ev);
        bool result = !pass;
        QCOMPARE(ev.evaluate(*feature_, ZOR_Boolean(conjunction), result), ZOR_SUCCESS);
        QCOMPARE(result, pass);
    }

    void compositeSyntax_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("1 AND 2") << QByteArray("1 AND 2") << true;
        QTest::newRow("any case") << QByteArray("1 and 2 Or 3") << true;
        QTest::newRow("brackets and not") << QByteArray("1 AND (2 OR NOT 3)") << true;
        // A bracket ends a word or number just as a blank does.
        QTest::newRow("brackets without blanks") << QByteArray("(1)and(NOT(2))") << true;
        QTest::newRow("not first") << QByteArray("not 1") << true;
        QTest::newRow("open bracket") << QByteArray("(1 and 2") << false;
        QTest::newRow("close bracket") << QByteArray("1 and 2)") << false;
        QTest::newRow("not after a number") << QByteArray("1 not 2") << false;
        QTest::newRow("trailing conjunction") << QByteArray("1 and") << false;
        QTest::newRow("conjunction after bracket") << QByteArray("(and 1)") << false;
        QTest::newRow("two numbers") << QByteArray("1 2") << false;
        QTest::newRow("number and letters") << QByteArray("1a") << false;
        // NOT must be followed by a number or a bracket, so it cannot be doubled directly.
        QTest::newRow("not not") << QByteArray("not not 1") << false;
        QTest::newRow("bracket after conjunction closes") << QByteArray("(1 and)") << false;
        // Clause numbers are checked while the tree is built. addThree() supplies clauses 1 to 3,
        // so a fourth clause there would make this row valid.
        QTest::newRow("no such clause") << QByteArray("1 and 4") << false;
        QTest::newRow("clause 0") << QByteArray("0") << false;
        QTest::newRow("empty") << QByteArray("") << false;
        // 150 levels are accepted and 300 refused, so the limit lies between; moving it past
        // either number breaks one of these rows.
        QTest::newRow("deep brackets within bounds") << QByteArray(150, '(') + "1" + QByteArray(150, ')') << true;
        QTest::newRow("brackets nested too deep") << QByteArray(300, '(') + "1" + QByteArray(300, ')') << false;
        // Length is limited apart from nesting: this is 3001 operands without a single bracket,
        // each naming an existing clause.
        QTest::newRow("chain too long") << QByteArray("1") + QByteArray(" AND 1").repeated(3000) << false;
    }
    void compositeSyntax()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        ZORTestEvaluator ev(nullptr);
        addThree(ev);
        // The parser works on the clauses of ev, so ev is filled first and, being declared first,
        // outlives it.
        ZORTestParser parser(ev);
        QCOMPARE(parser.buildTree(text.constData()), valid);
        QCOMPARE(parser.errors().isEmpty(), valid);
        if (!valid) {
            QVERIFY(parser.errors().first().contains("is invalid"));
            // After a failed buildTree the parser must refuse to evaluate, not give some default
            // answer.
            bool result = true;
            QCOMPARE(parser.evaluate(*feature_, result), ZOR_FAILURE);
        }
    }

    void compositeValue_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("pass");
        // clause 1 true, 2 false, 3 true
        QTest::newRow("and") << QByteArray("1 AND 2") << false;
        QTest::newRow("or") << QByteArray("1 OR 2") << true;
        QTest::newRow("not") << QByteArray("NOT 2") << true;
        QTest::newRow("and binds tighter") << QByteArray("2 OR 1 AND 3") << true;
        QTest::newRow("and binds tighter, other order") << QByteArray("2 AND 1 OR 2") << false;
        // (false OR true) AND NOT true comes to true AND false, which is false.
        QTest::newRow("brackets first") << QByteArray("(2 OR 1) AND NOT 3") << false;
        // NOT applies to the whole bracket: true AND false is false, turned to true. Applied to
        // clause 1 alone it would give false.
        QTest::newRow("not of a bracket") << QByteArray("NOT (1 AND 2)") << true;
        QTest::newRow("one clause") << QByteArray("3") << true;
    }
    void compositeValue()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, pass);
        ZORTestEvaluator ev(nullptr);
        addThree(ev);
        ZORTestParser parser(ev);
        QVERIFY(parser.buildTree(text.constData()));
        bool result = !pass;
        QCOMPARE(parser.evaluate(*feature_, result), ZOR_SUCCESS);
        QCOMPARE(result, pass);
    }

    void compositeReportsClauseFailure()
    {
        ZORTestEvaluator ev(nullptr);
        addThree(ev);
        // NUM_TEST on "Main Street" cannot be computed, so clause 4 fails whenever it is run. In
        // "2 OR 4" it must run, because clause 2 is false and decides nothing.
        QVERIFY(ev.appendTest("@Value(NAME)", ">", "1", ZORTestEvaluator::NumericTest, true));
        ZORTestParser parser(ev);
        // Given a test whose fourth clause cannot run
        QVERIFY(parser.buildTree("2 OR 4"));
        bool result = false;
        // Then the composite test fails with the clause's message first
        QCOMPARE(parser.evaluate(*feature_, result), ZOR_FAILURE);
        ZORStringArray errors, warnings;
        parser.getMessagesUtf8(errors, warnings);
        QVERIFY(errors.entries() >= 1);
        // The clause keeps its number from the evaluator, 4, though it stands second in the
        // composite.
        QVERIFY2(QString(errors.elementAt(0)).startsWith("Test 4 ("), errors.elementAt(0));
        // And a clause that decides first spares the broken one
        QVERIFY(parser.buildTree("1 OR 4"));
        // Building again on the same parser replaces the failed test. Clause 1 is true and settles
        // the OR, so clause 4 is not run and its failure does not surface.
        QCOMPARE(parser.evaluate(*feature_, result), ZOR_SUCCESS);
        QVERIFY(result);
    }
};

// Creates a QCoreApplication, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_ZorTestEvaluator)
#include "tst_zortestevaluator.moc"
