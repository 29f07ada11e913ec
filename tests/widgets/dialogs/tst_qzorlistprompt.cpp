/*
 * Fills the list prompt and its two dialogs through their child editors and compares the attribute
 * names that come out. Each "{}" in a dotted attribute gets one editor: a spin box for a single
 * number, or a line edit that takes a typed range. Spin box values can be read back at once, while
 * typed text is turned into names later, so those tests wait for valueChanged before they read
 * results. Names keep the order in which numbers were typed; the list widget of the multi-list
 * dialog shows them sorted by number.
 */
#include "widgets/dialogs/qzorlistprompt_p.h"
#include "widgets/dialogs/qzorlistpromptdlg.h"

#include "widgets/controls/qzorlineedit.h"

#include <qzorcore/qzorstringcodecs.h>

#include <QListWidget>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

// Gives the expected name count when the other level holds a single number: "0-999" yields 1000.
// The parser's return value is dropped, so the text passed in must be one that parses.
static int numbersIn(const QString &text)
{
    QList<int> numbers;
    QZORParseIntRange(text, numbers);
    return numbers.size();
}

class tst_QZORListPrompt : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void spinExpansion_data()
    {
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<QStringList>("results");
        // Values follow the order of the "{}" parts, and their count is also the expected number
        // of spin boxes. The plain part "b" gets none.
        QTest::newRow("two levels") << "a{}.b.c{}" << QList<int>{1, 3} << QStringList{"a{1}.b.c{3}"};
        QTest::newRow("nested under a plain part") << "x.a{}" << QList<int>{2} << QStringList{"x.a{2}"};
        QTest::newRow("no list part") << "x.y" << QList<int>{} << QStringList{"x.y"};
    }
    void spinExpansion()
    {
        QFETCH(QString, attribute);
        QFETCH(QList<int>, values);
        QFETCH(QStringList, results);
        QZORListPrompt prompt(attribute, QStringLiteral("Title"), false, false);
        const QList<QSpinBox *> spins = prompt.findChildren<QSpinBox *>();
        QCOMPARE(spins.size(), values.size());
        // Spin boxes are named by the part's index in the whole path, not by its rank among the
        // list parts. For "a{}.b.c{}" the filter gives "a{}" and "c{}", which sit at 0 and 2, so
        // the values go to Part0 and Part2. indexOf finds the first equal part, so the list parts
        // of one row must differ.
        for (int i = 0; i < values.size(); ++i)
            prompt
                .findChild<QSpinBox *>(QStringLiteral("Part%0").arg(
                    attribute.split('.').indexOf(attribute.split('.').filter(QStringLiteral("{}")).at(i))))
                ->setValue(values.at(i));
        QCOMPARE(prompt.results(), results);
    }

    void typedRanges_data()
    {
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<bool>("allowEmpty");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("results");
        QTest::newRow("range") << "a{}" << false << QStringList{"0-2"} << QStringList{"a{0}", "a{1}", "a{2}"};
        // The first occurrence of a number decides its place, and the typed order is kept.
        QTest::newRow("duplicates") << "a{}" << false << QStringList{"2,0,2"} << QStringList{"a{2}", "a{0}"};
        QTest::newRow("under a plain part")
            << "x.a{}" << false << QStringList{"1,2"} << QStringList{"x.a{1}", "x.a{2}"};
        QTest::newRow("two levels") << "x.a{}.b{}" << false << QStringList{"1,2", "0"}
                                    << QStringList{"x.a{1}.b{0}", "x.a{2}.b{0}"};
        // An empty level that is allowed still yields one name, with its braces left unfilled.
        QTest::newRow("empty allowed keeps the level") << "a{}" << true << QStringList{""} << QStringList{"a{}"};
        QTest::newRow("empty not allowed") << "a{}" << false << QStringList{""} << QStringList{};
        QTest::newRow("does not parse") << "a{}" << false << QStringList{"1-x"} << QStringList{};
        QTest::newRow("too many names") << "a{}" << false << QStringList{"1-99999999"} << QStringList{};
        // This range holds 2147483648 numbers, one more than an int can count, so its size must be
        // rejected without overflowing.
        QTest::newRow("the whole int range") << "a{}" << false << QStringList{"0-2147483647"} << QStringList{};
    }
    void typedRanges()
    {
        QFETCH(QString, attribute);
        QFETCH(bool, allowEmpty);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, results);
        QZORListPrompt prompt(attribute, QStringLiteral("Title"), true, allowEmpty);
        QSignalSpy changed(&prompt, &QZORListPrompt::valueChanged);
        QList<QZORLineEdit *> edits = prompt.findChildren<QZORLineEdit *>();
        // Texts are listed in path order, so the edits are put in that order by name. The
        // comparison is by text, where "qlePart10" comes before "qlePart2", so it suits paths of
        // up to ten parts.
        std::sort(edits.begin(), edits.end(),
                  [](QZORLineEdit *a, QZORLineEdit *b) { return a->objectName() < b->objectName(); });
        QCOMPARE(edits.size(), texts.size());
        for (int i = 0; i < texts.size(); ++i)
            edits.at(i)->setText(texts.at(i));
        QVERIFY(changed.wait(2000));
        QCOMPARE(changed.count(), 1); // a burst of edits recomputes once
        QCOMPARE(prompt.results(), results);
        // The empty text that is not allowed also gives no names, but nothing is asserted about
        // how its edit is marked.
        if (results.isEmpty() && !texts.first().isEmpty())
            QVERIFY(!edits.first()->isValid());
    }

    // Each level is capped by the range parser; the levels together are held to the same
    // number of names, refused before any name is built.
    void levelsTogetherAreCapped_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("names");
        // 100 times 100 names is exactly 10000, which is still accepted.
        QTest::newRow("at the cap") << QStringList{"0-99", "0-99"} << 10000;
        QTest::newRow("a million") << QStringList{"0-999", "0-999"} << 0;
        QTest::newRow("each level at its own cap") << QStringList{"0-9999", "0-9999"} << 0;
        // The empty level counts as one, so the product stays at 10000.
        QTest::newRow("one level whole") << QStringList{"0-9999", ""} << 10000;
    }
    void levelsTogetherAreCapped()
    {
        QFETCH(QStringList, texts);
        QFETCH(int, names);
        QZORListPrompt prompt(QStringLiteral("a{}.b{}"), QStringLiteral("Title"), true, true);
        QSignalSpy changed(&prompt, &QZORListPrompt::valueChanged);
        auto *first = prompt.findChild<QZORLineEdit *>(QStringLiteral("qlePart0"));
        auto *second = prompt.findChild<QZORLineEdit *>(QStringLiteral("qlePart1"));
        QVERIFY(first && second);
        first->setText(texts.at(0));
        second->setText(texts.at(1));
        QVERIFY(changed.wait(2000));
        QCOMPARE(prompt.results().size(), names);
        // The product is what is too large, so both edits are marked, not just the one changed
        // last.
        QCOMPARE(first->isValid(), names > 0);
        QCOMPARE(second->isValid(), names > 0);
        if (names == 0) {
            // Fewer numbers on one level make both fit again.
            second->setText(QStringLiteral("0"));
            // Validity follows the edit at once, before the delayed valueChanged. With "0-999" the
            // product drops to 1000 times 1.
            QVERIFY(first->isValid());
            QVERIFY(second->isValid());
            QVERIFY(changed.wait(2000));
            QCOMPARE(prompt.results().size(), numbersIn(texts.at(0)));
        }
    }

    void singleElementDialog()
    {
        QZORListPromptDlg dialog(QStringLiteral("Attribute:"), QStringLiteral("a{}.b"));
        // An untouched spin box already stands for element 0.
        QCOMPARE(dialog.selectedListAttribute(), QStringLiteral("a{0}.b"));
        dialog.findChild<QSpinBox *>()->setValue(4);
        QCOMPARE(dialog.selectedListAttribute(), QStringLiteral("a{4}.b"));
    }

    void multiListDialogSortsItsList()
    {
        // The attributes go in as b, a and come out with a first, while the numbers stay as typed,
        // 10 before 2. The list widget orders by number, since plain text order would put "a{10}"
        // before "a{2}".
        QZORMultiListPromptDlg dialog(QStringLiteral("Attributes:"), {QStringLiteral("b{}"), QStringLiteral("a{}")},
                                      false);
        QList<QZORLineEdit *> edits = dialog.findChildren<QZORLineEdit *>();
        QCOMPARE(edits.size(), 2);
        QList<QZORListPrompt *> prompts = dialog.findChildren<QZORListPrompt *>();
        QSignalSpy last(prompts.last(), &QZORListPrompt::valueChanged);
        for (QZORLineEdit *edit : edits)
            edit->setText(QStringLiteral("10,2"));
        // This signal tells only that the last prompt is done. The other one has its own delay, so
        // the comparison below polls until both sets of names are in.
        QVERIFY(last.wait(2000));
        QTRY_COMPARE(dialog.selectedListAttributes(), (QStringList{"a{10}", "a{2}", "b{10}", "b{2}"}));
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("qlwResult"));
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        QCOMPARE(shown, (QStringList{"a{2}", "a{10}", "b{2}", "b{10}"}));
    }
};

QTEST_MAIN(tst_QZORListPrompt)
#include "tst_qzorlistprompt.moc"
