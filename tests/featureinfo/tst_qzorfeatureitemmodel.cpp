/*
 * Checks a two-column tree model of a feature: a test builds a feature from a fixture, hands it to
 * the model with setFeature and reads labels, values and roles back through model indexes.
 * Attribute names are sorted on the global thread pool, so a test must run the event loop before
 * it can rely on attribute rows; until then they hold placeholder text. Long lists show only their
 * two ends around one row that stands for the hidden range, and several tests follow how that
 * range shrinks and comes back.
 */
#include "featurefixtures.h"
#include "featuremodelhelpers.h"
#include "logcollector.h"
#include "modelcheck.h"

#include "featureinfo/items/qzorcoordinatesystemitemdata.h"
#include "featureinfo/items/qzorfeatureinfovaluetexts_p.h"
#include "featureinfo/qzorfeatureitemmodel.h"

#include <QHeaderView>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QThreadPool>
#include <QTreeView>
#include <QtTest>

#include <functional>

namespace {

// Runs the event loop until the first attribute row no longer reads as loading, which is when the
// sorted names have reached the model. A feature without attributes passes at once.
void waitForAttributes(QZORFeatureItemModel &model, int timeoutMs = 30000)
{
    // The label also carries the count, as in "Attributes (7)", so the row is looked up by its
    // leading word alone.
    const QModelIndex attributes = findRow(model, QStringLiteral("Attributes"));
    QTRY_VERIFY_WITH_TIMEOUT(!model.index(0, 0, attributes).data().toString().startsWith(QStringLiteral("Loading"))
                                 || model.rowCount(attributes) == 0,
                             timeoutMs);
}

// Adds attributes whose text order equals their numeric order: the index is padded to six digits,
// so 5 becomes "a000005" and sorts before "a000010". This holds for counts up to 1,000,000. The
// cast makes the value a 32 bit integer, which the tests later read in the row labels.
void addAttributes(IZORFeature &feature, int count)
{
    for (int i = 0; i < count; ++i)
        feature.setAttribute(QStringLiteral("a%1").arg(i, 6, 10, QLatin1Char('0')).toUtf8().constData(), ZOR_Int32(i));
}

// Keeps every thread of the global pool busy while it lives, so that background work queued
// meanwhile (the sort of the attribute names) waits until it is gone.
class PoolBlocker
{
public:
    // Returns only once all its tasks are running. If other work still holds a pool thread, this
    // waits for that work to end first.
    PoolBlocker()
    {
        const int threads = QThreadPool::globalInstance()->maxThreadCount();
        for (int i = 0; i < threads; ++i)
            QThreadPool::globalInstance()->start([this] {
                // Reports that this task now holds a thread, then parks on the gate until the
                // destructor opens it.
                started_.release();
                gate_.acquire();
            });
        // Without this wait a task might still be queued, leaving a thread free to run the work
        // that should be held back.
        started_.acquire(threads);
        threads_ = threads;
    }
    // Opens the gate once per task, then waits for the pool to drain. The tasks use the semaphores
    // through the captured pointer, so they must have ended before the members are destroyed. Work
    // queued behind them has finished too when this returns.
    ~PoolBlocker()
    {
        gate_.release(threads_);
        QThreadPool::globalInstance()->waitForDone();
    }

private:
    // Counts the tasks that have begun to run.
    QSemaphore started_;
    // Starts empty, so each task blocks on it until the destructor releases one permit per task.
    QSemaphore gate_;
    int threads_ = 0;
};

// Records the text each row under one parent was last painted with.
class PaintedTexts : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Notes the text before drawing, so the hash holds what the view really asked for, not just
    // what the model would answer now. A later paint of the same row overwrites the earlier text.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.column() == 0 && index.parent() == parent)
            texts[index.row()] = index.data().toString();
        QStyledItemDelegate::paint(painter, option, index);
    }
    // Must be set before the node is expanded, or its first paints go unrecorded.
    QPersistentModelIndex parent;
    // Keyed by row number; mutable because paint is const. A row that was never painted yields an
    // empty string.
    mutable QHash<int, QString> texts;
};

} // namespace

// Each private slot is a test, and a slot ending in _data supplies the rows for the test of the
// same name. Where a test uses a feature, its holder is declared before the model, so the feature
// outlives the model that shows it.
class tst_QZORFeatureItemModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // When this check fails, Qt Test runs none of the tests, which all build a model on the
    // session.
    void initTestCase() { QVERIFY(QZORGetSession()); }

    void everyFixtureKeepsTheModelContract_data()
    {
        // The row carries an index into the fixture list, which the test looks up again, so the
        // list must come back in the same order on every call.
        QTest::addColumn<int>("fixture");
        const auto fixtures = allFixtures();
        for (int i = 0; i < fixtures.size(); ++i)
            QTest::newRow(qPrintable(fixtures.at(i).first)) << i;
    }
    void everyFixtureKeepsTheModelContract()
    {
        QFETCH(int, fixture);
        FeatureHolder feature;
        allFixtures().at(fixture).second(*feature.get());
        QZORFeatureItemModel model(QZORGetSession());
        auto tester = checkModel(&model);
        model.setFeature(feature.get());
        // Seven rows describe the feature itself; a geometry row follows as the eighth when the
        // geometry kind is known.
        QVERIFY(model.rowCount() >= 7);
        waitForAttributes(model);
        QVERIFY(walk(model, QModelIndex()) > 0);
        model.showAllSkippedItems(QModelIndex());
        model.hideAllSkippedItems(QModelIndex());
        // Clearing the feature while the checker is still attached puts the removal of the rows
        // under its eye as well.
        model.setFeature(nullptr);
        QCOMPARE(model.rowCount(), 0);
    }

    void dataRowsDescribeTheFeature()
    {
        FeatureHolder feature;
        makePointWithAttributes(*feature.get());
        // Drives the "2D" text in row 2 and the zero z of the minimum coordinate further down.
        feature->setDimension(2);
        QZORFeatureItemModel model(QZORGetSession());
        auto tester = checkModel(&model);
        model.setFeature(feature.get());
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Property"));
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Value"));
        QCOMPARE(model.headerData(0, Qt::Vertical), QVariant());
        QCOMPARE(cell(model.index(0, 0), 1), QStringLiteral("hydrants"));
        // The underline and the item data belong to the value cell, hence column 1 here.
        const QModelIndex coordSys = model.index(1, 1);
        QCOMPARE(coordSys.data().toString(), QStringLiteral("LL84"));
        QVERIFY(coordSys.data(Qt::FontRole).value<QFont>().underline());
        QCOMPARE(coordSys.data(Qt::UserRole).value<QZORCoordinateSystemItemData>().getCoordinateSystemName(),
                 QStringLiteral("LL84"));
        QCOMPARE(cell(model.index(2, 0), 1), QStringLiteral("2D"));
        QCOMPARE(cell(model.index(3, 0), 1), QStringLiteral("1"));
        QCOMPARE(cell(model.index(4, 0), 1), QStringLiteral("7.5, 47.25"));
        // The user role hands out the coordinate as a struct, while the display text holds only x
        // and y.
        const ZORCoord3D min = model.index(4, 1).data(Qt::UserRole).value<ZORCoord3D>();
        QCOMPARE(min.z, 0.0);
        const QModelIndex geometry = model.index(7, 0);
        QCOMPARE(geometry.data().toString(), QStringLiteral("IZORPoint"));
        QVERIFY(geometry.data(Qt::FontRole).value<QFont>().bold());
        QCOMPARE(cell(geometry, 1), QStringLiteral("7.5, 47.25"));
        QCOMPARE(model.getFeatureCoordSys(), QStringLiteral("LL84"));
    }

    void noCoordinateSystemReadsUnknown()
    {
        FeatureHolder feature;
        feature->setFeatureType("bare");
        QZORFeatureItemModel model(QZORGetSession());
        model.setFeature(feature.get());
        QCOMPARE(cell(model.index(1, 0), 1), QStringLiteral("Unknown"));
        QVERIFY(!model.index(1, 1).data(Qt::FontRole).value<QFont>().underline());
        // With no coordinate system there is neither an underline nor item data behind the value.
        QVERIFY(!model.index(1, 1).data(Qt::UserRole).isValid());
        QCOMPARE(model.index(6, 0).data().toString(), QStringLiteral("Attributes (0)"));
        // An empty attribute list has no children at all, so no loading row appears.
        QCOMPARE(model.rowCount(model.index(6, 0)), 0);
    }

    void attributesAreSortedInTheBackgroundAndPlain()
    {
        FeatureHolder feature;
        makePointWithAttributes(*feature.get());
        const QString long150(150, QLatin1Char('w'));
        feature->setAttribute("long", long150.toUtf8().constData());
        feature->setEncodedAttribute("blob", "ab", 2, "zor-binary");
        QZORFeatureItemModel model(QZORGetSession());
        auto tester = checkModel(&model);
        // Attached before setFeature so that no change signal can be missed.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.setFeature(feature.get());
        const QModelIndex attributes = findRow(model, QStringLiteral("Attributes"));
        QCOMPARE(attributes.data().toString(), QStringLiteral("Attributes (7)"));
        // No event loop has run since setFeature, so the rows exist in their final number but
        // still hold placeholders: "Loading..." in the first and a dot in the next.
        QCOMPARE(model.index(0, 0, attributes).data().toString(), QStringLiteral("Loading..."));
        QCOMPARE(model.index(1, 0, attributes).data().toString(), QStringLiteral("."));
        QTRY_VERIFY(!changed.isEmpty());

        // The space and bracket end the attribute name, so a longer name with the same start does
        // not match.
        const QModelIndex name = findRow(model, QStringLiteral("name ("), attributes);
        QCOMPARE(cell(name, 1), QStringLiteral("Hydrant <b>Nord</b>"));
        // This role gives the raw parts: the value in column 1, and in column 0 the name without
        // its type. The markup in the value stays literal text.
        QCOMPARE(cell(name, 1, Qt::UserRole + 4), QStringLiteral("Hydrant <b>Nord</b>"));
        QCOMPARE(cell(name, 0, Qt::UserRole + 4), QStringLiteral("name"));

        const QModelIndex longValue = findRow(model, QStringLiteral("long ("), attributes);
        // Of the 150 characters the cell shows the first 100 and an ellipsis. The role at offset 2
        // flags the cut, and the one at offset 3 returns the label with the whole value.
        QCOMPARE(cell(longValue, 1), long150.left(100) + QStringLiteral(" ..."));
        QVERIFY(longValue.sibling(longValue.row(), 1).data(Qt::UserRole + 2).toBool());
        QCOMPARE(cell(longValue, 1, Qt::UserRole + 3), cell(longValue, 0) + QStringLiteral(": ") + long150);

        const QModelIndex colour = findRow(model, QStringLiteral("zor_color"), attributes);
        // A colour attribute also yields a swatch through the decoration role; its short text is
        // not flagged as cut.
        QCOMPARE(colour.sibling(colour.row(), 1).data(Qt::DecorationRole).value<QColor>(), QColor(Qt::red));
        QVERIFY(!colour.sibling(colour.row(), 1).data(Qt::UserRole + 2).toBool());

        const QModelIndex null = findRow(model, QStringLiteral("inspected"), attributes);
        QCOMPARE(cell(null, 1), QStringLiteral("<null>"));
        QCOMPARE(cell(null, 1, Qt::UserRole + 4), QStringLiteral("<null>"));
        // A null value has its own foreground, which sets it apart from a string that happens to
        // read "<null>".
        QVERIFY(null.sibling(null.row(), 1).data(Qt::ForegroundRole).isValid());

        QCOMPARE(cell(findRow(model, QStringLiteral("blob"), attributes), 0), QStringLiteral("blob (bytes)"));
        QCOMPARE(cell(findRow(model, QStringLiteral("id ("), attributes), 0), QStringLiteral("id (32 bit integer)"));
        QCOMPARE(cell(findRow(model, QStringLiteral("id ("), attributes), 1, Qt::ToolTipRole),
                 QStringLiteral("id (32 bit integer): 42"));
    }

    void manyAttributesArePagedLikeOtherLists()
    {
        // Given a feature with 100,000 attributes
        FeatureHolder feature;
        makePointWithAttributes(*feature.get());
        // The fixture brings five attributes of its own, which makes the total exactly 100,000.
        addAttributes(*feature.get(), 100000 - 5);
        QZORFeatureItemModel model(QZORGetSession());
        auto tester = checkModel(&model);
        model.setFeature(feature.get());
        // Then the attributes node shows ten rows, the "show more" row and the last ten rows
        const QModelIndex attributes = findRow(model, QStringLiteral("Attributes"));
        QCOMPARE(attributes.data().toString(), QStringLiteral("Attributes (100000)"));
        // 10 leading rows, 1 placeholder and 10 trailing rows make 21; the placeholder stands for
        // 99,980 attributes, 10 to 99989.
        QCOMPARE(model.rowCount(attributes), 21);
        QCOMPARE(model.index(10, 0, attributes).data().toString(), QStringLiteral("Attributes 10 - 99989"));
        // Sorting 100,000 names takes a while under the sanitizers.
        waitForAttributes(model, 60000);
        // The generated names start with "a" and sort ahead of the fixture's, so row 0 is a000000
        // and the last row is zor_color.
        QCOMPARE(cell(model.index(0, 0, attributes), 0), QStringLiteral("a000000 (32 bit integer)"));
        QCOMPARE(cell(model.index(20, 0, attributes), 0), QStringLiteral("zor_color (string: utf-8)"));
        // Four more rows are split between both ends, so attributes 10 and 11 join the front and
        // row 11 is a000011.
        model.showMore(model.index(10, 0, attributes), 4);
        QCOMPARE(model.rowCount(attributes), 25);
        QCOMPARE(cell(model.index(11, 0, attributes), 0), QStringLiteral("a000011 (32 bit integer)"));
    }

    void aShownViewRepaintsTheAttributesWhenTheyAreLoaded()
    {
        // Given a shown tree whose attributes node is open while the names are still sorted
        FeatureHolder feature;
        makePointWithAttributes(*feature.get());
        // Together with the fixture's five this gives 25 attributes, short enough to escape
        // paging, so the last row is 24.
        addAttributes(*feature.get(), 20);
        QZORFeatureItemModel model(QZORGetSession());
        auto tester = checkModel(&model);
        QTreeView view;
        // The view owns the delegate as its parent; setItemDelegate does not take ownership.
        auto *painted = new PaintedTexts(&view);
        view.setItemDelegate(painted);
        view.setModel(&model);
        // Only visible rows are painted, so the window must be tall enough to show row 24 without
        // scrolling.
        view.resize(600, 800);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QModelIndex attributes;
        {
            // Has to exist before setFeature queues the sort. Leaving this scope lets the sort
            // run, and its result reaches the view during the waits that follow.
            PoolBlocker blocker;
            model.setFeature(feature.get());
            attributes = findRow(model, QStringLiteral("Attributes"));
            painted->parent = attributes;
            view.expand(attributes);
            QTRY_COMPARE(painted->texts.value(0), QStringLiteral("Loading..."));
            QTRY_COMPARE(painted->texts.value(5), QStringLiteral("."));
        }
        // When the sort ends, with no input to the view
        // Then every row of the node is painted again with its attribute
        QTRY_COMPARE(painted->texts.value(5), QStringLiteral("a000005 (32 bit integer)"));
        QTRY_COMPARE(painted->texts.value(0), QStringLiteral("a000000 (32 bit integer)"));
        QTRY_COMPARE(painted->texts.value(24), QStringLiteral("zor_color (string: utf-8)"));
    }

    void paging_data()
    {
        // A list of 30 is the longest shown whole. At 31, rows 10 to 20 are hidden, leaving 10 + 1
        // + 10 = 21; with 1000 parts the shown count stays 21 and the range grows to 989.
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("placeholder");
        QTest::newRow("30 parts: not paged") << 30 << 30 << QString();
        QTest::newRow("31 parts") << 31 << 21 << QStringLiteral("Parts 10 - 20");
        QTest::newRow("1000 parts") << 1000 << 21 << QStringLiteral("Parts 10 - 989");
    }
    void paging()
    {
        QFETCH(int, points);
        QFETCH(int, shown);
        QFETCH(QString, placeholder);
        FeatureHolder feature;
        makeMultiPoint(*feature.get(), points);
        QZORFeatureItemModel model(QZORGetSession());
        auto tester = checkModel(&model);
        model.setFeature(feature.get());
        const QModelIndex multi = model.index(7, 0);
        QCOMPARE(multi.data().toString(), QStringLiteral("IZORMultiPoint (%1 Parts)").arg(points));
        QCOMPARE(model.rowCount(multi), shown);
        if (placeholder.isEmpty()) {
            int start = 0;
            int end = 0;
            model.getSkippedRange(multi, start, end);
            // A list without a hidden range reports -1, and the placeholder checks below do not
            // apply to it.
            QCOMPARE(start, -1);
            return;
        }
        QCOMPARE(model.index(10, 0, multi).data().toString(), placeholder);
        QCOMPARE(model.index(9, 0, multi).data().toString(), QStringLiteral("Part 9: IZORPoint"));
        // The row after the placeholder is the tenth part from the end: 21 of 31, or 990 of 1000.
        QCOMPARE(model.index(11, 0, multi).data().toString(), QStringLiteral("Part %1: IZORPoint").arg(points - 10));
        QSignalSpy available(&model, &QZORFeatureItemModel::skippedRangeAvailable);
        // Read for its side effect: asking for the placeholder's value announces the hidden range,
        // with its first and last index as the third and fourth arguments.
        model.index(10, 1, multi).data();
        QCOMPARE(available.size(), 1);
        QCOMPARE(available.at(0).at(2).toInt(), 10);
        QCOMPARE(available.at(0).at(3).toInt(), points - 11);
    }

    void showMore_data()
    {
        // Each case starts from 31 parts with 11 hidden. Showing 4 takes two from each end of 10
        // to 20, leaving 12 to 18 and 25 rows. When everything is revealed the placeholder goes
        // too, which gives 31 rows, not 32.
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("placeholder");
        QTest::newRow("4") << 4 << 25 << QStringLiteral("Parts 12 - 18");
        QTest::newRow("1 reveals all") << 1 << 31 << QString();
        QTest::newRow("0 reveals all") << 0 << 31 << QString();
        QTest::newRow("negative reveals all") << -1 << 31 << QString();
        QTest::newRow("all hidden") << 11 << 31 << QString();
    }
    void showMore()
    {
        QFETCH(int, count);
        QFETCH(int, shown);
        QFETCH(QString, placeholder);
        FeatureHolder feature;
        makeMultiPoint(*feature.get(), 31);
        QZORFeatureItemModel model(QZORGetSession());
        auto tester = checkModel(&model);
        model.setFeature(feature.get());
        const QModelIndex multi = model.index(7, 0);
        model.showMore(model.index(10, 0, multi), count);
        QCOMPARE(model.rowCount(multi), shown);
        if (!placeholder.isEmpty()) {
            QCOMPARE(model.index(12, 0, multi).data().toString(), placeholder);
            // Twelve parts precede the placeholder in row 12, so row 13 continues with part 19.
            QCOMPARE(model.index(13, 0, multi).data().toString(), QStringLiteral("Part 19: IZORPoint"));
        }
        // Returns to the first paging whichever amount was revealed before.
        model.hideAllSkippedItems(multi);
        QCOMPARE(model.rowCount(multi), 21);
    }

    void hidingAllAnnouncesOnlyPagingThatChanged()
    {
        // Given a tree whose lists are all short, the deeper ones never asked for their rows
        FeatureHolder feature;
        IZORGeometry *nested = tools()->createPoint(1, 2);
        // Wraps the point in 60 aggregates of one part each, giving a deep tree in which no list
        // comes near the paging limit.
        for (int i = 0; i < 60; ++i) {
            auto *outer = static_cast<IZORAggregate *>(tools()->createCollection(ZOR_GEOM_AGGREGATE));
            outer->appendPart(nested);
            nested = outer;
        }
        feature->setGeometry(nested);
        QZORFeatureItemModel model(QZORGetSession());
        auto tester = checkModel(&model);
        model.setFeature(feature.get());
        // The spies are attached after setFeature, so rows announced while the feature was set do
        // not count.
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        // When every list is returned to its first paging
        model.hideAllSkippedItems(QModelIndex());
        // Then nothing is announced: no list was paged, and none is
        QCOMPARE(removed.count(), 0);
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(model.rowCount(model.index(7, 0)), 1);
    }

    void setSkippedRangeOnlyReveals()
    {
        FeatureHolder feature;
        makeMultiPoint(*feature.get(), 31);
        QZORFeatureItemModel model(QZORGetSession());
        auto tester = checkModel(&model);
        model.setFeature(feature.get());
        const QModelIndex multi = model.index(7, 0);
        // Equal to the initial range, so nothing changes. The narrower 12 to 18 then reveals four
        // rows, the wider range afterwards is ignored, and -1 removes the hidden range altogether.
        model.setSkippedRange(multi, 10, 20);
        QCOMPARE(model.rowCount(multi), 21);
        model.setSkippedRange(multi, 12, 18);
        QCOMPARE(model.rowCount(multi), 25);
        model.setSkippedRange(multi, 10, 20);
        QCOMPARE(model.rowCount(multi), 25);
        model.setSkippedRange(multi, -1, -1);
        QCOMPARE(model.rowCount(multi), 31);
        int start = 0;
        int end = 0;
        // A child of the first part has no hidden range; start begins at 0, so reading -1 proves
        // that the call wrote it.
        model.getSkippedRange(model.index(0, 0, model.index(0, 0, multi)), start, end);
        QCOMPARE(start, -1);
    }

    void lineCoordinatesAndPathToolTip()
    {
        FeatureHolder feature;
        makeLine(*feature.get(), 3);
        QZORFeatureItemModel model(QZORGetSession());
        auto tester = checkModel(&model);
        model.setFeature(feature.get());
        const QModelIndex line = model.index(7, 0);
        QCOMPARE(line.data().toString(), QStringLiteral("IZORLine (3 Coordinates)"));
        // The summary names only the first and last vertex, however many lie between.
        QCOMPARE(cell(line, 1), QStringLiteral("(0, 0), ..., (2, 1)"));
        const QModelIndex coordinates = findRow(model, QStringLiteral("Coordinates"), line);
        QCOMPARE(coordinates.data().toString(), QStringLiteral("Coordinates (3)"));
        QCOMPARE(cell(coordinates, 1), QStringLiteral("Coordinate Dimension: 2"));
        const QModelIndex vertex = model.index(2, 0, coordinates);
        QCOMPARE(vertex.data().toString(), QStringLiteral("2"));
        QCOMPARE(cell(vertex, 1), QStringLiteral("2, 1"));
        // The tooltip depends on the column: the value cell names the coordinate, while the label
        // cell lists the path from the geometry down, indented four spaces per level.
        QCOMPARE(cell(vertex, 1, Qt::ToolTipRole), QStringLiteral("Coordinate 2: 2, 1"));
        QCOMPARE(vertex.data(Qt::ToolTipRole).toString(),
                 QStringLiteral("IZORLine (3 Coordinates)\n    Coordinates (3)\n        2"));
        // Walking up from the vertex must arrive at the very index it was reached through.
        QCOMPARE(model.parent(vertex), coordinates);
        QCOMPARE(model.itemType(coordinates), FeatureInfoItemType::COORDINATES);
        QCOMPARE(model.itemType(vertex), FeatureInfoItemType::DUMMY);
        QCOMPARE(model.itemType(QModelIndex()), FeatureInfoItemType::UNKNOWN);
        QVERIFY(!(model.flags(vertex) & Qt::ItemIsEditable));
    }

    void unknownKindHasNoGeometryRow()
    {
        FeatureHolder feature;
        // Relies on the fixture list ending with the geometry of unknown kind; a fixture appended
        // after it would change what is tested here.
        allFixtures().last().second(*feature.get());
        QZORFeatureItemModel model(QZORGetSession());
        model.setFeature(feature.get());
        QCOMPARE(model.rowCount(), 7);
    }

    void logsWhatItCannotDo()
    {
        // Created before the model so that it is already listening when the message is logged.
        LogCollector log(QStringLiteral("zorobj"));
        QZORFeatureItemModel model(QZORGetSession());
        // A fresh random id matches no row, so the model logs one message and carries on.
        model.onDataLoaded(QUuid::createUuid());
        QCOMPARE(log.linesContaining(QStringLiteral("Unable to retrieve the model index")).size(), 1);
    }
};

// The tests need a GUI application object for views and fonts, which this main function creates.
// The moc include after it supplies the meta-object code for a Q_OBJECT class defined in a source
// file.
QTEST_MAIN(tst_QZORFeatureItemModel)
#include "tst_qzorfeatureitemmodel.moc"
