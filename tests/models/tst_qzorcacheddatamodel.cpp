// The cached-values model end to end through the real dispatcher: feature caches written by the
// engine in a temporary folder, read in the background, one row per distinct value with the
// decoration of the cache that gave it first, the cap on distinct values, check states, and
// the sorted proxy that shows the rows once reading has ended.
#include "core/qzoriconcache.h"
#include "models/qzorcacheddatamodel.h"
#include "models/qzoritemdatarole.h"

#include "modelcheck.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <qzorcore/qzorsession.h>
#include <qzorcore/qzorsettingsmgr.h>
#include <zor/features/izorfeature.h>
#include <zor/izorsession.h>
#include <zor/readers/izoruniversalwriter.h>
#include <zor/zorstring.h>

typedef QZORCachedDataModel::FeatureCache Cache;
// The "caches" column below holds a QList<Cache>. Qt derives a list's metatype from its element's,
// so declaring the element is enough for addColumn and QFETCH.
Q_DECLARE_METATYPE(Cache)

class TestCachedDataModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void distinctRowsOverCaches_data();
    void distinctRowsOverCaches();
    void capStopsEveryCommand_data();
    void capStopsEveryCommand();
    void nothingReadable();
    void checkStates();
    void proxyOrder();

private:
    // Each value becomes one feature whose only attribute, "name", holds it, so the order of the
    // list is the order in which a reader meets the values.
    void write(const QString &path, const QList<QByteArray> &values);
    // Waits for the model to finish reading.
    void waitDone(QZORCachedDataModel &model);

    QTemporaryDir dir_;
};

void TestCachedDataModel::write(const QString &path, const QList<QByteArray> &values)
{
    IZORSession *session = QZORGetSession();
    IZORUniversalWriter *w = session->createWriter("PVQ", nullptr);
    QVERIFY(w);
    QCOMPARE(w->open(path.toUtf8().constData(), ZORStringArray()), ZOR_SUCCESS);
    IZORFeature *f = session->createFeature();
    for (const QByteArray &v : values) {
        // One feature object serves the whole list; the reset clears what the previous value left
        // in it before the type and the attribute are set again.
        f->reset();
        f->setFeatureType("roads");
        f->setAttribute("name", v.constData());
        QCOMPARE(w->write(*f), ZOR_SUCCESS);
    }
    // The cache has to be closed before anything else opens it: initTestCase reads fresh.pvq back
    // from disk to cut it in half.
    QCOMPARE(w->close(), ZOR_SUCCESS);
    session->destroyFeature(f);
    session->destroyWriter(w);
}

void TestCachedDataModel::waitDone(QZORCachedDataModel &model)
{
    // A model with nothing to read is done from its construction and emits no signal, as
    // nothingReadable shows, so waiting for one here would run into the timeout.
    if (model.isDone())
        return;
    QSignalSpy finished(&model, &QZORCachedDataModel::readingFinished);
    QVERIFY(finished.wait(30000));
    // One signal stands for the whole model, however many caches it was given.
    QCOMPARE(finished.count(), 1);
    QVERIFY(model.isDone());
}

void TestCachedDataModel::initTestCase()
{
    QVERIFY(QZORGetSession());
    // Five features give three rows: "Main" comes twice and the empty value is not shown, which
    // leaves Main, Oak, Elm.
    write(dir_.filePath("fresh.pvq"), {"Main", "Oak", "", "Main", "Elm"});
    // Shares Elm and Oak with fresh.pvq and adds Birch and Ash, so the two together hold five
    // distinct values, and the two shared ones show which cache a value is credited to.
    write(dir_.filePath("stale.pvq"), {"Elm", "Birch", "Oak", "Ash"});
    QList<QByteArray> many;
    // The values v0 to v2999 are all distinct: twice the cap of 1500, and exactly the cap of 3000.
    for (int i = 0; i < 3000; ++i)
        many << QByteArray("v").append(QByteArray::number(i));
    write(dir_.filePath("many.pvq"), many);
    // None of these six occurs in many.pvq, so reading both without a cap gives 3000 + 6 = 3006
    // rows.
    write(dir_.filePath("other.pvq"), {"x1", "x2", "x3", "x4", "x5", "x6"});
    QFile empty(dir_.filePath("empty.pvq"));
    // Opening for writing creates the file; nothing is written, so it stays at zero bytes.
    QVERIFY(empty.open(QIODevice::WriteOnly));
    QFile truncated(dir_.filePath("truncated.pvq"));
    QVERIFY(truncated.open(QIODevice::WriteOnly));
    QFile source(dir_.filePath("fresh.pvq"));
    // The first half of a valid cache makes a file that starts properly and then breaks off, a
    // different failure from the zero-byte one. The bytes reach the disk at the latest when the
    // QFile goes out of scope.
    QVERIFY(source.open(QIODevice::ReadOnly));
    truncated.write(source.read(source.size() / 2));
}

void TestCachedDataModel::init()
{
    // Runs before each data row as well as each plain test. The settings manager is shared, so
    // without this a cap left by capStopsEveryCommand would carry over; 10000 lies well above the
    // 3006 values written.
    QZORSettingsMgr::instance()->setValue(1, QStringLiteral("DataAware Maximum Unique Values"), 10000);
}

void TestCachedDataModel::distinctRowsOverCaches_data()
{
    QTest::addColumn<QList<Cache>>("caches");
    QTest::addColumn<QStringList>("rows");
    // Per row: the kind of the cache the value came from first.
    QTest::addColumn<QList<int>>("kinds");

    const QString fresh = dir_.filePath("fresh.pvq"), stale = dir_.filePath("stale.pvq");
    QTest::newRow("one value once, empty values left out")
        << QList<Cache>{{Cache::Fresh, "f", fresh}} << QStringList{"Main", "Oak", "Elm"} << QList<int>{0, 0, 0};
    // Elm and Oak are in both caches but keep kind 0 from the fresh one; only Birch and Ash, new
    // in the second cache, get kind 1.
    QTest::newRow("a value of two caches is the first one's")
        << QList<Cache>{{Cache::Fresh, "f", fresh}, {Cache::Stale, "s", stale}}
        << QStringList{"Main", "Oak", "Elm", "Birch", "Ash"} << QList<int>{0, 0, 0, 1, 1};
    // With the order turned round Elm and Oak belong to the stale cache, and the fresh one adds
    // only Main, as the last row. The order of the list decides, not which kind is better.
    QTest::newRow("a stale cache first") << QList<Cache>{{Cache::Stale, "s", stale}, {Cache::Fresh, "f", fresh}}
                                         << QStringList{"Elm", "Birch", "Oak", "Ash", "Main"}
                                         << QList<int>{1, 1, 1, 1, 0};
    // The unavailable entry points at a readable cache, so a "Main" among the rows would mean that
    // its kind had been ignored. The good cache stands last to show that the failures before it do
    // not end the reading.
    QTest::newRow("unavailable, missing, empty and truncated caches give nothing")
        << QList<Cache>{{Cache::Unavailable, "u", fresh},
                        {Cache::Fresh, "m", dir_.filePath("missing.pvq")},
                        {Cache::Fresh, "e", dir_.filePath("empty.pvq")},
                        {Cache::Fresh, "t", dir_.filePath("truncated.pvq")},
                        {Cache::Stale, "s", stale}}
        << QStringList{"Elm", "Birch", "Oak", "Ash"} << QList<int>{1, 1, 1, 1};
}

void TestCachedDataModel::distinctRowsOverCaches()
{
    QFETCH(QList<Cache>, caches);
    QFETCH(QStringList, rows);
    QFETCH(QList<int>, kinds);

    // The test column is a QList, while the model takes a std::vector. The final false makes the
    // rows not checkable, which the check state and flags further down confirm.
    QZORCachedDataModel model(std::vector<Cache>(caches.begin(), caches.end()), QStringLiteral("@Value(name)"), false);
    const auto tester = checkModel(&model);
    QVERIFY(!model.isDone());
    // No sort position can be had while reading goes on; the positions are collected below only
    // after waitDone.
    QCOMPARE(model.index(0, 0).data(SortIndexRole), QVariant());
    waitDone(model);

    QStringList shown;
    // Rows are read in the model's own order, which is the order of arrival and not the alphabet:
    // Main, Oak, Elm for the fresh cache.
    for (int r = 0; r < model.rowCount(); ++r)
        shown << model.index(r, 0).data().toString();
    QCOMPARE(shown, rows);
    // QIcon has no equality operator, so icons are compared by cache key. That works only as long
    // as repeated calls for one path give icons with the same key.
    const qint64 freshKey = QZORThemedIcon(QStringLiteral(":/images/cachedvalue_fresh.png")).cacheKey();
    const qint64 staleKey = QZORThemedIcon(QStringLiteral(":/images/cachedvalue_stale.png")).cacheKey();
    // Equal keys, for example from two icons that failed to load, would let the decoration check
    // below pass whatever the model returned.
    QVERIFY(freshKey != staleKey);
    QList<int> positions;
    for (int r = 0; r < model.rowCount(); ++r) {
        const QModelIndex index = model.index(r, 0);
        const qint64 key = index.data(Qt::DecorationRole).value<QIcon>().cacheKey();
        QCOMPARE(key, kinds.at(r) == 0 ? freshKey : staleKey);
        QCOMPARE(index.data(CachedValueRole), QVariant(1));
        QCOMPARE(index.data(Qt::CheckStateRole), QVariant());
        QCOMPARE(model.flags(index), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        // The role holds the row's place in sorted order. For Main, Oak, Elm the places are 1, 2,
        // 0, and writing each value to its place gives Elm, Main, Oak.
        positions << index.data(SortIndexRole).toInt();
    }
    // The sort positions put the values in order.
    QStringList byPosition = shown;
    for (int r = 0; r < shown.size(); ++r)
        byPosition[positions.at(r)] = shown.at(r);
    QStringList sorted = shown;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(byPosition, sorted);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Cached Values"));
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::ToolTipRole), QVariant());
}

void TestCachedDataModel::capStopsEveryCommand_data()
{
    QTest::addColumn<int>("cap");
    QTest::addColumn<int>("rows");
    // Only half of many.pvq fits. The count must be exactly 1500, so a batch reaching past the cap
    // is cut and neither dropped nor taken whole.
    QTest::newRow("a batch that crosses the cap adds up to it") << 1500 << 1500;
    // The first cache fills the cap to the last value, which leaves no room for the six of the
    // second.
    QTest::newRow("later caches add nothing") << 3000 << 3000;
    // Zero is a real limit, unlike a negative number, which switches the limit off.
    QTest::newRow("a cap of 0 keeps the model empty") << 0 << 0;
    QTest::newRow("a negative cap is none") << -1 << 3006;
}

void TestCachedDataModel::capStopsEveryCommand()
{
    QFETCH(int, cap);
    QFETCH(int, rows);
    // Set before the model exists, so that the whole reading runs under this cap.
    QZORSettingsMgr::instance()->setValue(1, QStringLiteral("DataAware Maximum Unique Values"), cap);
    const std::vector<Cache> caches{{Cache::Fresh, "a", dir_.filePath("many.pvq")},
                                    {Cache::Stale, "b", dir_.filePath("other.pvq")}};
    QZORCachedDataModel model(caches, QStringLiteral("@Value(name)"), true);
    const auto tester = checkModel(&model);
    // At most five insertions may bring up to 3006 rows, so a model that inserted value by value
    // would fail the check at the end.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    waitDone(model);
    QCOMPARE(model.rowCount(), rows);
    // Rows arrive a batch at a time, not one by one.
    QVERIFY(inserted.count() <= 5);
}

void TestCachedDataModel::nothingReadable()
{
    const std::vector<Cache> caches{{Cache::Unavailable, "u", dir_.filePath("fresh.pvq")},
                                    {Cache::Fresh, "e", dir_.filePath("empty.pvq")}};
    QZORCachedDataModel model(caches, QStringLiteral("@Value(name)"), false);
    QSignalSpy finished(&model, &QZORCachedDataModel::readingFinished);
    QVERIFY(model.isDone());
    // The proxy becomes a child of the model, as proxyOrder verifies, so it goes when the model
    // leaves scope and is not deleted here.
    auto *proxy = new QZORSortedCachedDataProxyModel(model);
    const auto tester = checkModel(proxy);
    QCOMPARE(proxy->rowCount(), 0);
    // Gives a queued signal the chance to arrive. None may come: code that waits for
    // readingFinished has to ask isDone first.
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 0);
    QCOMPARE(model.rowCount(), 0);
}

void TestCachedDataModel::checkStates()
{
    QZORCachedDataModel model({{Cache::Fresh, "f", dir_.filePath("fresh.pvq")}}, QStringLiteral("@Value(name)"), false);
    const auto tester = checkModel(&model);
    waitDone(model);
    // The rows are Main, Oak, Elm, so row 1 is Oak.
    const QModelIndex oak = model.index(1, 0);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(model.setData(oak, int(Qt::Checked), Qt::CheckStateRole));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(2).value<QVector<int>>(), QVector<int>{Qt::CheckStateRole});
    // Recorded while not checkable, shown once it is.
    QCOMPARE(oak.data(Qt::CheckStateRole), QVariant());
    model.setCheckable(true);
    QCOMPARE(oak.data(Qt::CheckStateRole), QVariant(int(Qt::Checked)));
    QCOMPARE(model.index(0, 0).data(Qt::CheckStateRole), QVariant(int(Qt::Unchecked)));
    // The bool converts to 1, which is Qt::PartiallyChecked and not Qt::Checked (2), so the row
    // ends up unchecked although the call succeeds. Callers have to pass the enum's value.
    QVERIFY(model.setData(oak, true, Qt::CheckStateRole));
    QCOMPARE(oak.data(Qt::CheckStateRole), QVariant(int(Qt::Unchecked)));
    // Other roles and an invalid index are refused with false.
    QVERIFY(!model.setData(oak, QStringLiteral("x"), Qt::EditRole));
    QVERIFY(!model.setData(QModelIndex(), int(Qt::Checked), Qt::CheckStateRole));
}

void TestCachedDataModel::proxyOrder()
{
    const std::vector<Cache> caches{{Cache::Fresh, "f", dir_.filePath("fresh.pvq")},
                                    {Cache::Stale, "s", dir_.filePath("stale.pvq")}};
    // Made on the heap because the test ends by deleting it; the parent takes care of it if a
    // check returns early.
    auto *model = new QZORCachedDataModel(caches, QStringLiteral("@Value(name)"), true, this);
    auto *proxy = new QZORSortedCachedDataProxyModel(*model);
    QCOMPARE(proxy->parent(), model);
    const auto tester = checkModel(proxy);
    QSignalSpy complete(proxy, &QZORSortedCachedDataProxyModel::loadingComplete);
    // The proxy holds its rows back while the model is reading and shows them with
    // loadingComplete.
    QCOMPARE(proxy->rowCount(), 0);
    QVERIFY(complete.wait(30000));
    auto column = [proxy] {
        QStringList values;
        for (int r = 0; r < proxy->rowCount(); ++r)
            values << proxy->index(r, 0).data().toString();
        return values;
    };
    const QStringList sorted{"Ash", "Birch", "Elm", "Main", "Oak"};
    QCOMPARE(column(), sorted);
    // The requested direction is ignored: a descending sort leaves the ascending order as it was.
    proxy->sort(0, Qt::DescendingOrder);
    QCOMPARE(column(), sorted);
    QSignalSpy changed(proxy, &QAbstractItemModel::dataChanged);
    // Column -1 brings back the model's order of arrival, announced by a single dataChanged. The
    // sort on column 1, which does not exist, must announce nothing more.
    proxy->sort(-1);
    QCOMPARE(column(), (QStringList{"Main", "Oak", "Elm", "Birch", "Ash"}));
    QCOMPARE(changed.count(), 1);
    proxy->sort(1);
    QCOMPARE(changed.count(), 1);
    proxy->sort(0);
    QCOMPARE(column(), sorted);
    // Checking through the proxy checks the value's row of the model.
    QVERIFY(proxy->setData(proxy->index(0, 0), int(Qt::Checked), Qt::CheckStateRole));
    // Ash is first in the proxy but was the last value to arrive, hence row 4 of the model.
    QCOMPARE(model->index(4, 0).data(Qt::CheckStateRole), QVariant(int(Qt::Checked)));
    QCOMPARE(proxy->mapToSource(QModelIndex()), QModelIndex());
    QCOMPARE(proxy->flags(QModelIndex()), Qt::NoItemFlags);
    // The proxy is the model's child and is destroyed with it, so a separate delete would free it
    // twice.
    delete model;
}

QTEST_MAIN(TestCachedDataModel)
#include "tst_qzorcacheddatamodel.moc"
