// The regular-expression search of the engine utilities: matches and their character
// positions, and patterns that are invalid or too costly reported instead of run to the end.
#include <zorutil/zorregex.h>

#include <QtTest>

// Both tests are driven by tables: matches covers searches that succeed, with texts and positions,
// and failures covers patterns that must give an error and empty lists.
class tst_ZORRegex : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void matches_data();
    void matches();
    void failures_data();
    void failures();
};

void tst_ZORRegex::matches_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("all");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<QStringList>("matches");
    // Holds one position for each entry of matches, in the same order.
    QTest::addColumn<QList<int>>("starts");
    QTest::newRow("one run") << "xxaaay"
                             << "a+" << true << false << QStringList{"aaa"} << QList<int>{2};
    QTest::newRow("every match") << "a1b22c333"
                                 << "\\d+" << true << false << QStringList{"1", "22", "333"} << QList<int>{1, 3, 6};
    QTest::newRow("first only") << "a1b22"
                                << "\\d+" << false << false << QStringList{"1"} << QList<int>{1};
    QTest::newRow("case sensitive") << "Road road"
                                    << "road" << true << true << QStringList{"road"} << QList<int>{5};
    QTest::newRow("case insensitive") << "Road road"
                                      << "road" << true << false << QStringList{"Road", "road"} << QList<int>{0, 5};
    // x* matches the empty text at each position of ab. Such matches are left out, yet the search
    // still counts as a success.
    QTest::newRow("empty matches are skipped") << "ab"
                                               << "x*" << true << false << QStringList{} << QList<int>{};
    // Positions count the UTF-16 units of a QString: größe takes 0 to 4, the blank 5, the emoji 6
    // and 7, the next blank 8, so x is at 9. Counted in UTF-8 bytes it would be 13.
    QTest::newRow("positions are characters")
        << QString::fromUtf8("größe 😀 x") << "x" << true << false << QStringList{"x"} << QList<int>{9};
    QTest::newRow("options that set no limit")
        << "abc"
        << "(*UCP)(*CRLF)b" << true << false << QStringList{"b"} << QList<int>{1};
    // Without Unicode rules \w would skip the Ä and the match would be rger at 1.
    QTest::newRow("letters beyond ASCII") << QString::fromUtf8("Ärger") << "\\w+" << true << false
                                          << QStringList{QString::fromUtf8("Ärger")} << QList<int>{0};
}

void tst_ZORRegex::matches()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(bool, all);
    QFETCH(bool, caseSensitive);
    QFETCH(QStringList, matches);
    QFETCH(QList<int>, starts);
    QStringList found;
    QList<int> at;
    QString error;
    QCOMPARE(ZOR_containsRegex(text, pattern, all, caseSensitive, found, at, error), ZOR_SUCCESS);
    QCOMPARE(found, matches);
    QCOMPARE(at, starts);
    QVERIFY(error.isEmpty());
}

void tst_ZORRegex::failures_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("invalid") << "abc"
                             << "(a";
    // The b at the end keeps $ from matching after the letters, so a backtracking matcher tries
    // the countless ways to share out 10000 letters between the two quantifiers.
    QTest::newRow("nested quantifiers") << QString(10000, 'a') + "b"
                                        << "(a+)+$";
    QTest::newRow("alternation") << QString(10000, 'a') + "b"
                                 << "(a|aa)+$";
    QTest::newRow("its own larger limit does not lift ours") << QString(10000, 'a') + "b"
                                                             << "(*LIMIT_MATCH=1000000000)(a+)+$";
    // Switches off the just-in-time matcher as well, so the search has to be stopped in the
    // interpreting matcher too.
    QTest::newRow("its own limits without the compiled matcher")
        << QString(10000, 'a') + "b"
        << "(*LIMIT_MATCH=1000000000)(*LIMIT_DEPTH=1000000000)(*NO_JIT)(a+)+$";
    // abc alone would match this text, so the failure must come from the limit. It stands second,
    // so a check of just the first option would miss it.
    QTest::newRow("an option after another") << "abc"
                                             << "(*UCP)(*LIMIT_HEAP=1)abc";
    // Each start tries up to 301 × 301 = 90601 pairs of lengths, which is bounded. But c can be
    // reached only from the last 600 letters, so nearly 100000 starts fail first, and it is their
    // sum that has to be cut off.
    QTest::newRow("every attempt within its budget, the whole search not") << QString(100000, 'a') + "c"
                                                                           << "a{0,300}a{0,300}c";
}

void tst_ZORRegex::failures()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    // Both lists start filled, to show that a failed search clears them.
    QStringList found{"stale"};
    QList<int> at{7};
    QString error;
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(ZOR_containsRegex(text, pattern, true, true, found, at, error), ZOR_FAILURE);
    // The searches above run for seconds when left alone; the caller gives up on them long
    // before (this bound only tells waiting from running to the end).
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(found.isEmpty() && at.isEmpty());
    QVERIFY(!error.isEmpty());
}

QTEST_APPLESS_MAIN(tst_ZORRegex)
#include "tst_zorregex.moc"
