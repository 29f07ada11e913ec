/*
 * Checks the order and the filtering of two sorting proxies over small standard item models. Texts
 * sort naturally and numbers by value; the second proxy first puts pinned items and then explicit
 * positions ahead of the name, and lets checked rows and alias texts through its filter. Sort
 * keys, aliases and check states travel as item data roles on the source, and the tests read the
 * outcome from column 0 of the proxy.
 */
#include "models/qzoritemdatarole.h"
#include "models/qzornaturalsortproxymodel.h"

#include <QStandardItemModel>
#include <QtTest>

#include "modelcheck.h"

namespace {
QStringList column0(const QAbstractItemModel &model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, 0).data().toString();
    return texts;
}

// Position 0 and an unpinned state are left unset instead of stored, so such items show how the
// proxy treats a missing role. The caller takes ownership, which appendRow() then passes to the
// model.
QStandardItem *item(const QString &text, int position = 0, bool pinned = false)
{
    auto *result = new QStandardItem(text);
    if (position != 0)
        result->setData(position, SortIndexRole);
    if (pinned)
        result->setData(true, SortFirstRole);
    return result;
}
} // namespace

class tst_QZORSortProxyModels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void naturalOrderForTextsAndQtOrderForNumbers()
    {
        QStandardItemModel source;
        for (const char *name : {"item10", "Item2", "item1"})
            source.appendRow(new QStandardItem(QString::fromLatin1(name)));
        QZORNaturalSortProxyModel proxy;
        auto tester = checkModel(&proxy);
        proxy.setSourceModel(&source);
        proxy.sort(0);
        // Digit runs compare as numbers and case is ignored. A plain character comparison would
        // give Item2, item1, item10.
        QCOMPARE(column0(proxy), (QStringList{"item1", "Item2", "item10"}));

        QStandardItemModel numbers;
        for (int value : {10, 9, 100}) {
            auto *number = new QStandardItem;
            // Setting the role directly stores an int; the text constructor would store a string,
            // and the number case would not be tested.
            number->setData(value, Qt::DisplayRole);
            numbers.appendRow(number);
        }
        // The numbers model is declared after the proxy and is therefore destroyed before it,
        // while still attached.
        proxy.setSourceModel(&numbers);
        proxy.sort(0);
        QCOMPARE(column0(proxy), (QStringList{"9", "10", "100"}));
    }

    void checkedRowsAndAliasesPassTheFilter_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("shown");
        // "beta" appears in each expected list because it is checked. "delta" is only partially
        // checked and gets no such pass: it shows up here, where there is no pattern, and in none
        // of the other cases.
        QTest::newRow("no pattern") << QString() << QStringList{"alpha", "beta", "gamma", "delta"};
        // The match ignores case, so "ALP" finds "alpha".
        QTest::newRow("text") << QStringLiteral("ALP") << QStringList{"alpha", "beta"};
        // "third" is part of gamma's second alias, "the third", so a match inside any one alias is
        // enough.
        QTest::newRow("alias") << QStringLiteral("third") << QStringList{"beta", "gamma"};
        QTest::newRow("nothing") << QStringLiteral("zzz") << QStringList{"beta"};
    }
    void checkedRowsAndAliasesPassTheFilter()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, shown);
        QStandardItemModel source;
        for (const char *name : {"alpha", "beta", "gamma", "delta"})
            source.appendRow(new QStandardItem(QString::fromLatin1(name)));
        source.item(1)->setData(Qt::Checked, Qt::CheckStateRole);
        source.item(3)->setData(Qt::PartiallyChecked, Qt::CheckStateRole);
        source.item(2)->setData(QStringList{"first", "the third"}, FilterAliasesRole);
        QZORCheckedItemProxyModel proxy;
        auto tester = checkModel(&proxy);
        proxy.setSourceModel(&source);
        proxy.setFilterRegExp(pattern);
        QCOMPARE(column0(proxy), shown);
    }

    void pinnedThenPositionThenName_data()
    {
        QTest::addColumn<Qt::SortOrder>("order");
        QTest::addColumn<QStringList>("sorted");
        // The pin outranks the position: "pinned" has position 5 and still comes first. Then come
        // -1 for "early", the items without a position, which rank as 0, and 1 for "late". Among
        // those without one the name decides, with a{2} before a{10} because 2 is less than 10.
        QTest::newRow("ascending") << Qt::AscendingOrder
                                   << QStringList{"pinned", "early", "a{2}", "a{10}", "B", "late"};
        // Descending is the exact mirror, so the pinned item goes to the end and does not stay on
        // top.
        QTest::newRow("descending") << Qt::DescendingOrder
                                    << QStringList{"late", "B", "a{10}", "a{2}", "early", "pinned"};
    }
    void pinnedThenPositionThenName()
    {
        QFETCH(Qt::SortOrder, order);
        QFETCH(QStringList, sorted);
        QStandardItemModel source;
        source.appendRow(item(QStringLiteral("late"), 1));
        source.appendRow(item(QStringLiteral("B")));
        source.appendRow(item(QStringLiteral("a{10}")));
        source.appendRow(item(QStringLiteral("pinned"), 5, true));
        source.appendRow(item(QStringLiteral("a{2}")));
        source.appendRow(item(QStringLiteral("early"), -1));
        QZORCheckedItemProxyModel proxy;
        auto tester = checkModel(&proxy);
        proxy.setSourceModel(&source);
        proxy.sort(0, order);
        QCOMPARE(column0(proxy), sorted);
    }

    void survivesTheSourceBeingResetAndDeleted()
    {
        // Created on the heap so that the test can delete it while the proxy is still attached.
        auto *source = new QStandardItemModel;
        for (const char *name : {"b", "a"})
            source->appendRow(new QStandardItem(QString::fromLatin1(name)));
        QZORCheckedItemProxyModel proxy;
        auto tester = checkModel(&proxy);
        proxy.setSourceModel(source);
        proxy.sort(0);
        source->clear();
        QCOMPARE(proxy.rowCount(), 0);
        // The proxy stays connected after the reset: the new row appears without another
        // setSourceModel() or sort().
        source->appendRow(new QStandardItem(QStringLiteral("c")));
        QCOMPARE(column0(proxy), QStringList{"c"});
        delete source;
        QCOMPARE(proxy.rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_QZORSortProxyModels)
#include "tst_qzorsortproxymodels.moc"
