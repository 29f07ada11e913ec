/*
 * Checks a tree filter that keeps a row when its text or one of its aliases contains the filter
 * text, together with the ancestors that lead to it and the descendants below it. A small tree of
 * places is built in a QStandardItemModel, the proxy is put on top, and the visible rows are
 * flattened to path strings for comparison. The filter text takes effect in two steps,
 * setFilterText and then invalidate, which applyFilter joins. Later tests change, sort, reset,
 * replace and delete the source under a live proxy and compare the paths again.
 */
#include "models/qzorfilterresultsproxymodel.h"
#include "models/qzoritemdatarole.h"

#include <QStandardItemModel>
#include <QtTest>

#include "modelcheck.h"

namespace {

// Every row the model shows, depth first, as its path of display texts ("Europe/France").
void collectPaths(const QAbstractItemModel &model, const QModelIndex &parent, const QString &prefix, QStringList &paths)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        const QString path = prefix + index.data().toString();
        paths << path;
        // The slash is added only on the way down, so a top-level path has no leading one.
        collectPaths(model, index, path + QLatin1Char('/'), paths);
    }
}

// Flattens the tree so that one comparison covers which rows are visible, their order and their
// nesting. A model without rows gives an empty list.
QStringList paths(const QAbstractItemModel &model)
{
    QStringList result;
    collectPaths(model, QModelIndex(), QString(), result);
    return result;
}

// Builds an item with its subtree. The caller owns the result until it is appended to a model or
// to another item; the children pass to the new item through appendRow.
QStandardItem *node(const QString &text, const QList<QStandardItem *> &children = {}, const QStringList &aliases = {})
{
    auto *item = new QStandardItem(text);
    // Without aliases the role stays unset instead of holding an empty list.
    if (!aliases.isEmpty())
        item->setData(aliases, FilterAliasesRole);
    for (QStandardItem *child : children)
        item->appendRow(child);
    return item;
}

// Europe/France/Paris, Europe/Spain, Asia/Japan (alias "Nippon"), Oceans.
void fill(QStandardItemModel &source)
{
    // The tree has seven rows in all, the number the tests expect whenever nothing is filtered
    // out.
    source.appendRow(node(QStringLiteral("Europe"), {node(QStringLiteral("France"), {node(QStringLiteral("Paris"))}),
                                                     node(QStringLiteral("Spain"))}));
    source.appendRow(node(QStringLiteral("Asia"), {node(QStringLiteral("Japan"), {}, {QStringLiteral("Nippon")})}));
    source.appendRow(node(QStringLiteral("Oceans")));
}

// setFilterText alone leaves the visible rows as they are; invalidate makes the proxy filter again
// with the new text.
void applyFilter(QZORFilterResultsProxyModel &proxy, const QString &text)
{
    proxy.setFilterText(text);
    proxy.invalidate();
}

} // namespace

class tst_QZORFilterResultsProxyModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keepsMatchesWithTheirAncestorsAndDescendants_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        const QStringList all{"Europe",     "Europe/France", "Europe/France/Paris", "Europe/Spain", "Asia",
                              "Asia/Japan", "Oceans"};
        QTest::newRow("no text") << QString() << all;
        QTest::newRow("leaf brings its ancestors")
            << QStringLiteral("paris") << QStringList{"Europe", "Europe/France", "Europe/France/Paris"};
        QTest::newRow("node brings its descendants")
            << QStringLiteral("EUROPE")
            << QStringList{"Europe", "Europe/France", "Europe/France/Paris", "Europe/Spain"};
        // The match on France brings Europe above it and Paris below it, but not its sibling
        // Spain.
        QTest::newRow("middle node both ways")
            << QStringLiteral("franc") << QStringList{"Europe", "Europe/France", "Europe/France/Paris"};
        QTest::newRow("alias") << QStringLiteral("nippon") << QStringList{"Asia", "Asia/Japan"};
        // "an" occurs in France, Japan and Oceans. Europe and Asia come along as ancestors and
        // Paris as a descendant. Spain stays out: its parent is shown only for the sake of France,
        // which does not count as a match for the parent's other children.
        QTest::newRow("several branches")
            << QStringLiteral("an")
            << QStringList{"Europe", "Europe/France", "Europe/France/Paris", "Asia", "Asia/Japan", "Oceans"};
        QTest::newRow("nothing") << QStringLiteral("zzz") << QStringList{};
    }
    void keepsMatchesWithTheirAncestorsAndDescendants()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        // The source is declared before the proxy, so it is destroyed after it and the proxy has a
        // living source to the end of the test.
        QStandardItemModel source;
        fill(source);
        QZORFilterResultsProxyModel proxy;
        auto tester = checkModel(&proxy);
        proxy.setSourceModel(&source);
        applyFilter(proxy, text);
        QCOMPARE(paths(proxy), shown);
        // Clearing the text brings every row back.
        applyFilter(proxy, QString());
        QCOMPARE(paths(proxy).size(), 7);
    }

    void matchesLooksAtTheRowItselfOnly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("match");
        QTest::newRow("own text") << QStringLiteral("jap") << QStringLiteral("Asia/Japan") << true;
        QTest::newRow("own alias") << QStringLiteral("NIPP") << QStringLiteral("Asia/Japan") << true;
        QTest::newRow("only a child matches") << QStringLiteral("jap") << QStringLiteral("Asia") << false;
        QTest::newRow("only the parent matches") << QStringLiteral("asia") << QStringLiteral("Asia/Japan") << false;
        QTest::newRow("empty text") << QString() << QStringLiteral("Oceans") << true;
    }
    void matchesLooksAtTheRowItselfOnly()
    {
        QFETCH(QString, text);
        QFETCH(QString, row);
        QFETCH(bool, match);
        QStandardItemModel source;
        fill(source);
        QZORFilterResultsProxyModel proxy;
        proxy.setSourceModel(&source);
        // No invalidate is needed here, since matches is asked about one source index directly and
        // not about the rows the proxy shows.
        proxy.setFilterText(text);
        QModelIndex index;
        // Walks down the source one name at a time: "Asia/Japan" finds Asia among the top-level
        // rows, then Japan among the children of Asia. The invalid index at the start stands for
        // the root.
        for (const QString &name : row.split(QLatin1Char('/'))) {
            const QModelIndexList found =
                source.match(source.index(0, 0, index), Qt::DisplayRole, name, 1, Qt::MatchExactly);
            // first() must not be called on an empty list, so a name that is not in the tree ends
            // the test here.
            QVERIFY(!found.isEmpty());
            index = found.first();
        }
        QCOMPARE(proxy.matches(index), match);
    }

    // The text is read only when the filter runs again.
    void aNewTextWaitsForTheNextFilterRun()
    {
        QStandardItemModel source;
        fill(source);
        QZORFilterResultsProxyModel proxy;
        auto tester = checkModel(&proxy);
        proxy.setSourceModel(&source);
        proxy.setFilterText(QStringLiteral("oceans"));
        QCOMPARE(proxy.filterText(), QStringLiteral("oceans"));
        QCOMPARE(paths(proxy).size(), 7);
        proxy.invalidate();
        QCOMPARE(paths(proxy), QStringList{"Oceans"});
    }

    void followsTheSourceSortingAndChanging()
    {
        QStandardItemModel source;
        fill(source);
        QZORFilterResultsProxyModel proxy;
        auto tester = checkModel(&proxy);
        proxy.setSourceModel(&source);
        // "a" occurs in every name but Europe, which stays as an ancestor, so all seven rows
        // remain and the sorting below can be checked on the full tree.
        applyFilter(proxy, QStringLiteral("a"));
        const QStringList before = paths(proxy);

        // The source sorts under the proxy: the same rows in the source's new order.
        source.sort(0, Qt::DescendingOrder);
        QCOMPARE(paths(proxy), (QStringList{"Oceans", "Europe", "Europe/Spain", "Europe/France", "Europe/France/Paris",
                                            "Asia", "Asia/Japan"}));
        QCOMPARE(paths(proxy).size(), before.size());

        // The proxy's own sort, through the whole tree.
        proxy.sort(0, Qt::AscendingOrder);
        QCOMPARE(paths(proxy), (QStringList{"Asia", "Asia/Japan", "Europe", "Europe/France", "Europe/France/Paris",
                                            "Europe/Spain", "Oceans"}));

        // A top-level row that matches joins, one that does not stays out.
        applyFilter(proxy, QStringLiteral("pacific"));
        // The proxy filters new rows as they arrive, so no applyFilter call follows the two
        // appends.
        source.appendRow(node(QStringLiteral("Pacific")));
        source.appendRow(node(QStringLiteral("Arctic")));
        QCOMPARE(paths(proxy), QStringList{"Pacific"});

        // A visible row renamed so that it no longer matches leaves.
        source.item(source.rowCount() - 2)->setText(QStringLiteral("Indian"));
        QCOMPARE(paths(proxy), QStringList{});

        // Taking rows out of the source.
        applyFilter(proxy, QStringLiteral("spain"));
        QCOMPARE(paths(proxy), (QStringList{"Europe", "Europe/Spain"}));
        QStandardItem *europe = source.findItems(QStringLiteral("Europe")).value(0);
        QVERIFY(europe);
        // takeRow hands the items over to the caller and the model no longer deletes them, hence
        // the qDeleteAll at the end of the test.
        const QList<QStandardItem *> spain = europe->takeRow(
            source.indexFromItem(source.findItems(QStringLiteral("Spain"), Qt::MatchRecursive).value(0)).row());
        QCOMPARE(paths(proxy), QStringList{});

        // A matching subtree added under a row the filter hid brings that row back.
        applyFilter(proxy, QStringLiteral("lisbon"));
        QCOMPARE(paths(proxy), QStringList{});
        // The filter hides Europe in the proxy only. The item still lives in the source, so the
        // pointer found earlier stays usable.
        europe->appendRow(node(QStringLiteral("Portugal"), {node(QStringLiteral("Lisbon"))}));
        QCOMPARE(paths(proxy), (QStringList{"Europe", "Europe/Portugal", "Europe/Portugal/Lisbon"}));

        // A leaf renamed so that it matches brings its hidden ancestors back; renamed back, they go.
        applyFilter(proxy, QStringLiteral("porto"));
        // "Portugal" contains "portu" but not "porto", so nothing matches until the leaf is
        // renamed.
        QCOMPARE(paths(proxy), QStringList{});
        QStandardItem *lisbon = source.findItems(QStringLiteral("Lisbon"), Qt::MatchRecursive).value(0);
        QVERIFY(lisbon);
        lisbon->setText(QStringLiteral("Porto"));
        QCOMPARE(paths(proxy), (QStringList{"Europe", "Europe/Portugal", "Europe/Portugal/Porto"}));
        lisbon->setText(QStringLiteral("Lisbon"));
        QCOMPARE(paths(proxy), QStringList{});

        // A node renamed so that it matches brings back the descendants the filter hid, and
        // they go again when it no longer matches; checking it changes nothing.
        applyFilter(proxy, QStringLiteral("paris"));
        QCOMPARE(paths(proxy), (QStringList{"Europe", "Europe/France", "Europe/France/Paris"}));
        europe->setText(QStringLiteral("Europe, Paris"));
        QCOMPARE(paths(proxy), (QStringList{"Europe, Paris", "Europe, Paris/France", "Europe, Paris/France/Paris",
                                            "Europe, Paris/Portugal", "Europe, Paris/Portugal/Lisbon"}));
        // A new check state also makes the source report changed data, but the text still matches,
        // so the same five rows stay.
        europe->setCheckState(Qt::Checked);
        QCOMPARE(paths(proxy).size(), 5);
        europe->setText(QStringLiteral("Europe"));
        QCOMPARE(paths(proxy), (QStringList{"Europe", "Europe/France", "Europe/France/Paris"}));
        qDeleteAll(spain);
    }

    void survivesTheSourceBeingResetReplacedAndDeleted()
    {
        // The source is on the heap because the test deletes it while the proxy still refers to
        // it.
        auto *source = new QStandardItemModel;
        fill(*source);
        QZORFilterResultsProxyModel proxy;
        auto tester = checkModel(&proxy);
        proxy.setSourceModel(source);
        applyFilter(proxy, QStringLiteral("japan"));
        QCOMPARE(paths(proxy), (QStringList{"Asia", "Asia/Japan"}));

        source->clear();
        QCOMPARE(proxy.rowCount(), 0);
        fill(*source);
        // The filter text outlives the reset: the refilled source is filtered by "japan" without
        // another applyFilter.
        QCOMPARE(paths(proxy), (QStringList{"Asia", "Asia/Japan"}));

        QStandardItemModel other;
        other.appendRow(node(QStringLiteral("Japan")));
        other.appendRow(node(QStringLiteral("Korea")));
        // The new source is filtered by the text already set, which leaves Korea out. The proxy
        // goes back to the first source below, before the local model is destroyed ahead of the
        // proxy.
        proxy.setSourceModel(&other);
        QCOMPARE(paths(proxy), QStringList{"Japan"});

        proxy.setSourceModel(source);
        delete source;
        QCOMPARE(proxy.rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_QZORFilterResultsProxyModel)
#include "tst_qzorfilterresultsproxymodel.moc"
