/*
 * Checks the row order a tree proxy gives to its source: pinned rows first, then names in natural
 * order, then a leaf before a node of the same name. Short text specs are built into item trees,
 * sorted through the proxy and read back in nearly the same notation, so the expected lists can be
 * compared as plain strings. The tests go from single sorts over nested levels to a source that
 * grows, sorts itself, is cleared and is finally deleted under the living proxy.
 */
#include "models/qzorcheckeditemtreeproxymodel.h"
#include "models/qzoritemdatarole.h"

#include <QStandardItemModel>
#include <QtTest>

#include "modelcheck.h"

namespace {

// The rows under parent, each as its text with "+" after a node (a row with children).
QStringList rows(const QAbstractItemModel &model, const QModelIndex &parent = QModelIndex())
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        // Pinning is not shown: "!roads+" reads back as "roads+".
        texts << index.data().toString() + (model.hasChildren(index) ? QStringLiteral("+") : QString());
    }
    return texts;
}

// "name" is a leaf, "name+" a node with one child, "!name" pinned.
QStandardItem *item(QString spec)
{
    // The pin mark is taken off the front and the node mark off the end, so a spec may carry both,
    // as in "!roads+".
    const bool pinned = spec.startsWith(QLatin1Char('!'));
    if (pinned)
        spec.remove(0, 1);
    const bool isNode = spec.endsWith(QLatin1Char('+'));
    if (isNode)
        spec.chop(1);
    auto *result = new QStandardItem(spec);
    if (pinned)
        result->setData(true, SortFirstRole);
    // The child's only purpose is to make hasChildren true, which is what tells a node from a
    // leaf.
    if (isNode)
        result->appendRow(new QStandardItem(QStringLiteral("child")));
    return result;
}

void fill(QStandardItem *parent, const QStringList &specs)
{
    for (const QString &spec : specs)
        parent->appendRow(item(spec));
}

} // namespace

class tst_QZORCheckedItemTreeProxyModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void leavesBeforeNodesOfTheSameName_data()
    {
        QTest::addColumn<QStringList>("source");
        QTest::addColumn<Qt::SortOrder>("order");
        QTest::addColumn<QStringList>("sorted");
        QTest::newRow("node first in the source")
            << QStringList{"roads+", "roads"} << Qt::AscendingOrder << QStringList{"roads", "roads+"};
        QTest::newRow("leaf first in the source")
            << QStringList{"roads", "roads+"} << Qt::AscendingOrder << QStringList{"roads", "roads+"};
        // The direction reverses the tie between equal names as well, so the node comes first
        // here.
        QTest::newRow("descending turns it round")
            << QStringList{"roads", "roads+"} << Qt::DescendingOrder << QStringList{"roads+", "roads"};
        QTest::newRow("other names keep the name order")
            << QStringList{"b", "a+", "c+", "a"} << Qt::AscendingOrder << QStringList{"a", "a+", "b", "c+"};
        // Numbers inside names compare by value: 2 comes before 10, where a comparison by
        // character would put "layer10" first.
        QTest::newRow("natural order of names") << QStringList{"layer10+", "layer2", "layer10"} << Qt::AscendingOrder
                                                << QStringList{"layer2", "layer10", "layer10+"};
        // Without the pin the leaf would come first; the pinned node overrides that.
        QTest::newRow("pinning comes before the kind")
            << QStringList{"roads", "!roads+"} << Qt::AscendingOrder << QStringList{"roads+", "roads"};
        // By name "rivers" would lead, but it is not pinned and goes last; among the pinned rows
        // the leaf still precedes the node.
        QTest::newRow("both pinned") << QStringList{"!roads+", "!roads", "rivers"} << Qt::AscendingOrder
                                     << QStringList{"roads", "roads+", "rivers"};
    }
    void leavesBeforeNodesOfTheSameName()
    {
        QFETCH(QStringList, source);
        QFETCH(Qt::SortOrder, order);
        QFETCH(QStringList, sorted);
        QStandardItemModel model;
        fill(model.invisibleRootItem(), source);
        QZORCheckedItemTreeProxyModel proxy;
        auto tester = checkModel(&proxy);
        proxy.setSourceModel(&model);
        proxy.sort(0, order);
        QCOMPARE(rows(proxy), sorted);
    }

    // Each level is sorted the same way.
    void sortsEveryLevel()
    {
        QStandardItemModel model;
        QStandardItem *group = item(QStringLiteral("group"));
        model.appendRow(group);
        fill(group, {"water+", "water", "land"});
        QZORCheckedItemTreeProxyModel proxy;
        auto tester = checkModel(&proxy);
        proxy.setSourceModel(&model);
        proxy.sort(0);
        // The rows are read under the group, the only top-level row, so the sort has to reach its
        // children.
        QCOMPARE(rows(proxy, proxy.index(0, 0)), (QStringList{"land", "water", "water+"}));
    }

    // The proxy keeps its order while the source changes under it.
    void keepsItsOrderWhileTheSourceChanges()
    {
        // On the heap, because the test deletes it while the proxy lives on.
        auto *model = new QStandardItemModel;
        fill(model->invisibleRootItem(), {"roads+", "b"});
        QZORCheckedItemTreeProxyModel proxy;
        auto tester = checkModel(&proxy);
        proxy.setSourceModel(model);
        // The only sort call on the proxy; each order checked below must follow without asking
        // again.
        proxy.sort(0);
        QCOMPARE(rows(proxy), (QStringList{"b", "roads+"}));

        // A leaf of the same name arrives; the source sorts itself the other way.
        model->appendRow(item(QStringLiteral("roads")));
        // The leaf was appended at the end of the source but appears between "b" and the node.
        QCOMPARE(rows(proxy), (QStringList{"b", "roads", "roads+"}));
        model->sort(0, Qt::DescendingOrder);
        QCOMPARE(rows(proxy), (QStringList{"b", "roads", "roads+"}));

        // Reset, then the source goes away.
        model->clear();
        QCOMPARE(proxy.rowCount(), 0);
        fill(model->invisibleRootItem(), {"x+", "x"});
        // The sort order survives the source's reset: new rows come in sorted.
        QCOMPARE(rows(proxy), (QStringList{"x", "x+"}));
        delete model;
        QCOMPARE(proxy.rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_QZORCheckedItemTreeProxyModel)
#include "tst_qzorcheckeditemtreeproxymodel.moc"
