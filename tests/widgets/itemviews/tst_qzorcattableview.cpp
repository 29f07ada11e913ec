// The column-aligned preview: the header's ruler gestures become split signals in character
// positions (a new split, a dragged split, a click on a split), releases outside the text give
// nothing, and cells of a disabled column are covered in grey.
#include "models/qzorcatmodel.h"
#include "models/qzoritemdatarole.h"
#include "widgets/itemviews/qzorcattableview.h"

#include "widgettestutil.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Each test gets a fresh view and model from init(), wired so that a mouse gesture runs a full
// loop: the header emits a signal, the model changes its splits, and the header resizes its
// sections. The text file is written once and shared, since no test writes to it.
class TestCatTableView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void rulerGestures_data();
    void rulerGestures();
    void sectionsFollowTheColumns();
    void disabledColumnIsCovered();

private:
    // Viewport x of character boundary n in the header.
    int boundary(int n) const { return n * view_->catHeaderView()->characterWidth(); }
    // The three mouse helpers take x in viewport pixels, not characters, so callers convert with
    // boundary() first.
    void press(int x);
    void dragTo(int x);
    void release(int x);

    // Deletes the directory and the text file in it when the test object is destroyed, so it has
    // to live as long as path_ is used.
    QTemporaryDir dir_;
    QString path_;
    // A child of view_: deleting the view deletes it, and init() sets the pointer anew before each
    // test.
    QZORCatModel *model_ = nullptr;
    QZORCatTableView *view_ = nullptr;
};

void TestCatTableView::initTestCase()
{
    // The font is pinned before any view exists, because the pixel positions in these tests are
    // multiples of the header's character width.
    pinTestFont();
    path_ = dir_.filePath("fixed.txt");
    QFile f(path_);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Each line has 40 characters in runs of 4, 6, 10, 10 and 10, so splits at 4 and 10 fall where
    // the letter changes and position 45 lies past the text.
    for (int i = 0; i < 10; ++i)
        f.write("AAAABBBBBBCCCCCCCCCCDDDDDDDDDDEEEEEEEEEE\n");
}

void TestCatTableView::init()
{
    view_ = new QZORCatTableView;
    model_ = new QZORCatModel(view_);
    model_->setFilePath(path_);
    view_->setModel(model_);
    QZORCatHeaderView *header = view_->catHeaderView();
    // The header only reports gestures. Without these three connections the spies would still
    // count signals, but the model's columns would stay as they were.
    connect(header, &QZORCatHeaderView::addMarker, model_, &QZORCatModel::addSplit);
    connect(header, &QZORCatHeaderView::moveMarker, model_, &QZORCatModel::moveSplit);
    connect(header, &QZORCatHeaderView::removeMarker, model_, &QZORCatModel::removeSplit);
    // Moving a split need not change the number of columns: a split moved from 4 to 9 still leaves
    // two. That is why headerDataChanged is connected as well as these two.
    for (auto change : {&QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved})
        connect(model_, change, header, &QZORCatHeaderView::updateSectionSizes);
    connect(model_, &QAbstractItemModel::headerDataChanged, header, &QZORCatHeaderView::updateSectionSizes);
    // The file and model were set before the connections existed, so nothing has told the header
    // about the first column yet.
    header->updateSectionSizes();
    view_->resize(800, 300);
    view_->show();
    QVERIFY(QTest::qWaitForWindowExposed(view_));
}

void TestCatTableView::cleanup()
{
    delete view_;
    view_ = nullptr;
}

void TestCatTableView::press(int x)
{
    QTest::mousePress(view_->catHeaderView()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, 4));
}

void TestCatTableView::dragTo(int x)
{
    // Built by hand because QTest::mouseMove() cannot say that a button is held: no button
    // changed, but the left one is down. sendEvent() delivers at once, so the header has handled
    // the move before release() runs.
    QMouseEvent move(QEvent::MouseMove, QPointF(x, 4), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view_->catHeaderView()->viewport(), &move);
}

void TestCatTableView::release(int x)
{
    QTest::mouseRelease(view_->catHeaderView()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, 4));
}

void TestCatTableView::rulerGestures_data()
{
    // A row gives the splits made beforehand, the press and release in characters, the expected
    // signal with its arguments, and the column starts afterwards. An empty signal name means that
    // none may come.
    QTest::addColumn<QList<int>>("splits");
    QTest::addColumn<int>("pressAt");
    QTest::addColumn<int>("releaseAt");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QList<int>>("arguments");
    QTest::addColumn<QList<int>>("starts");

    QTest::newRow("a new split") << QList<int>{} << 10 << 10 << "add" << QList<int>{10} << QList<int>{0, 10};
    QTest::newRow("snapped to the nearest character")
        << QList<int>{} << 12 << 12 << "add" << QList<int>{12} << QList<int>{0, 12};
    // The arguments are the old and the new position: the split at 4 goes to 9, leaving columns
    // that start at 0 and 9.
    QTest::newRow("dragging a split moves it")
        << QList<int>{4} << 4 << 9 << "move" << QList<int>{4, 9} << QList<int>{0, 9};
    QTest::newRow("a click on a split removes it")
        << QList<int>{4, 10} << 10 << 10 << "remove" << QList<int>{10} << QList<int>{0, 4};
    QTest::newRow("nothing at character 0") << QList<int>{} << 3 << 0 << "" << QList<int>{} << QList<int>{0};
    QTest::newRow("nothing past the text") << QList<int>{} << 3 << 45 << "" << QList<int>{} << QList<int>{0};
}

void TestCatTableView::rulerGestures()
{
    QFETCH(QList<int>, splits);
    QFETCH(int, pressAt);
    QFETCH(int, releaseAt);
    QFETCH(QString, signal);
    QFETCH(QList<int>, arguments);
    QFETCH(QList<int>, starts);

    // Splits are placed before the spies are created, so the counts cover the gesture alone.
    for (int s : splits)
        model_->addSplit(s);
    QZORCatHeaderView *header = view_->catHeaderView();
    QSignalSpy added(header, &QZORCatHeaderView::addMarker);
    QSignalSpy moved(header, &QZORCatHeaderView::moveMarker);
    QSignalSpy removed(header, &QZORCatHeaderView::removeMarker);
    // A third of a character off the boundary still means the boundary.
    const int nudge = header->characterWidth() / 3;
    // With characters 9 pixels wide the nudge is 3, so a press at character 10 lands on x = 93,
    // which is 10.33 characters and must still count as 10.
    press(boundary(pressAt) + nudge);
    // The move is sent even when press and release share a position, so a click must still be a
    // click after a move over no distance.
    dragTo(boundary(releaseAt) + nudge);
    release(boundary(releaseAt) + nudge);

    // The sum catches a gesture that emits two kinds of signal, which looking at the expected spy
    // alone would miss.
    QCOMPARE(added.count() + moved.count() + removed.count(), signal.isEmpty() ? 0 : 1);
    QList<int> got;
    // An empty name also ends up at the remove spy, but it is not read in that case.
    const QSignalSpy *spy = signal == "add" ? &added : signal == "move" ? &moved : &removed;
    if (!signal.isEmpty())
        for (const QVariant &v : spy->first())
            got << v.toInt();
    QCOMPARE(got, arguments);
    QList<int> shownStarts;
    int start = 0;
    // Starts are the running sum of the widths before each column: widths 4, 6 and 30 give 0, 4
    // and 10.
    for (int c = 0; c < model_->columnCount(); ++c) {
        shownStarts << start;
        start += model_->columnWidth(c);
    }
    QCOMPARE(shownStarts, starts);
    // The sections follow the columns.
    QCOMPARE(header->count(), model_->columnCount());
    QCOMPARE(header->sectionSize(0), model_->columnWidth(0) * header->characterWidth());
}

void TestCatTableView::sectionsFollowTheColumns()
{
    model_->addSplit(4);
    model_->addSplit(10);
    QZORCatHeaderView *header = view_->catHeaderView();
    const int w = header->characterWidth();
    QCOMPARE(header->sectionSize(0), 4 * w);
    QCOMPARE(header->sectionSize(1), 6 * w);
    // The last column takes the rest of the line: 40 - 10 = 30 characters.
    QCOMPARE(header->sectionSize(2), 30 * w);
    // The delegate sizes a cell by its characters.
    QCOMPARE(view_->itemDelegate()->sizeHint(QStyleOptionViewItem(), model_->index(0, 1)).width(), 6 * w);
    // Newer Qt marks this enumerator as deprecated, so the warning is silenced here alone.
    // Whole-pixel metrics matter because widths are computed as a count of characters times one
    // integer width.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QVERIFY(view_->cellFont().styleStrategy() & QFont::ForceIntegerMetrics);
    QT_WARNING_POP
}

void TestCatTableView::disabledColumnIsCovered()
{
    model_->addSplit(4);
    model_->addSplit(10);
    model_->setColumnEnabled(1, false);
    // One pass of the event loop lets pending events from the column changes run before the
    // picture is taken.
    QTest::qWait(0);
    const QImage image = view_->viewport()->grab().toImage();
    const QRect enabled = view_->visualRect(model_->index(2, 0));
    const QRect disabled = view_->visualRect(model_->index(2, 1));
    const QColor base = view_->palette().color(QPalette::Base);
    // Past the text of a cell: the background alone, or the grey cover over it.
    const QColor plain = image.pixelColor(enabled.right() - 1, enabled.top() + 1);
    const QColor covered = image.pixelColor(disabled.center().x(), disabled.top() + 1);
    QVERIFY2(nearColour(plain, base), qPrintable(plain.name()));
    // On a white base, alpha 196 mixes 196/255 of grey 220 with 59/255 of white, about 228 in each
    // channel.
    QVERIFY2(nearColour(covered, composite(base, QColor(220, 220, 220, 196))), qPrintable(covered.name()));
}

QTEST_MAIN(TestCatTableView)
#include "tst_qzorcattableview.moc"
