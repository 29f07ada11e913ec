/*
 * Checks two delegates: one that hands its work to a delegate picked per index by a callback, and
 * one that shows a push button in a cell. The proxy test uses counting delegates, so it can tell
 * which one was asked and how often a forwarded signal arrives. The button tests open real editors
 * in a shown table view, then click them or send them events. Painting is checked apart from any
 * view, by drawing into images and comparing the pixels.
 */
#include "widgets/itemviews/qzorproxydelegate.h"
#include "widgets/itemviews/qzorpushbuttonitemdelegate.h"

#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include "modelcheck.h"

namespace {
// A delegate that counts what it is asked to do.
class CountingDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Draws nothing and leaves the painter alone. The counter is mutable because paint() is const.
    void paint(QPainter *, const QStyleOptionViewItem &, const QModelIndex &) const override { ++paints; }
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return size; }
    mutable int paints = 0;
    QSize size;
};

// Column 0 goes to one delegate, every other column to the other.
class ByColumn : public IQZORProxyDelegateCallback
{
public:
    // The returned pointers refer to members, so the delegates live exactly as long as the
    // callback. Column 0 gives first; columns 1 and up give other.
    QStyledItemDelegate *proxiedDelegate(const QModelIndex &index) override
    {
        ++asked;
        return index.column() == 0 ? &first : &other;
    }
    CountingDelegate first;
    CountingDelegate other;
    int asked = 0;
};
} // namespace

class tst_QZORProxyDelegates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theCallbackPicksTheDelegateAndItsSignalsPassOnce()
    {
        QStandardItemModel model(2, 2);
        // Declared before the proxy, which is built from a reference to it, so the callback is
        // destroyed after the proxy.
        ByColumn callback;
        callback.first.size = QSize(10, 11);
        callback.other.size = QSize(20, 21);
        QZORProxyDelegate proxy(callback);
        QImage image(50, 50, QImage::Format_ARGB32);
        QPainter painter(&image);
        proxy.paint(&painter, QStyleOptionViewItem(), model.index(0, 0));
        proxy.paint(&painter, QStyleOptionViewItem(), model.index(0, 0));
        proxy.paint(&painter, QStyleOptionViewItem(), model.index(1, 1));
        // Cell (0, 0) was painted twice and (1, 1) once, so each count shows calls that reached
        // the right delegate and no other.
        QCOMPARE(callback.first.paints, 2);
        QCOMPARE(callback.other.paints, 1);
        QCOMPARE(proxy.sizeHint(QStyleOptionViewItem(), model.index(1, 0)), QSize(10, 11));
        QCOMPARE(proxy.sizeHint(QStyleOptionViewItem(), model.index(1, 1)), QSize(20, 21));

        QSignalSpy commits(&proxy, &QAbstractItemDelegate::commitData);
        QSignalSpy hints(&proxy, &QAbstractItemDelegate::sizeHintChanged);
        // By now first has been picked three times, for two paints and a size hint. If the proxy
        // connected to it again on each lookup, this single emission would arrive more than once.
        // The null editor does no harm here, since the spy just counts.
        Q_EMIT callback.first.commitData(nullptr);
        Q_EMIT callback.other.sizeHintChanged(model.index(0, 1));
        QCOMPARE(commits.count(), 1);
        QCOMPARE(hints.count(), 1);
    }

    void buttonCellsReportTheirRowAndColumn()
    {
        QStandardItemModel model(5, 3);
        auto tester = checkModel(&model);
        // The cell gets a text of its own so that the check on the button's text can tell it from
        // the delegate's "Edit...".
        model.setData(model.index(3, 1), QStringLiteral("ignored"));
        QTableView view;
        view.setModel(&model);
        QZORPushButtonItemDelegate delegate;
        delegate.setText(QStringLiteral("Edit..."));
        view.setItemDelegateForColumn(1, &delegate);
        view.resize(400, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // A persistent editor needs no edit trigger and stays open, so the button can be looked up
        // and clicked at once.
        view.openPersistentEditor(model.index(3, 1));
        auto *button = view.findChild<QZORItemDelegatePushButton *>();
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("Edit..."));
        QVERIFY(button->isFlat());
        // The button must fill the cell exactly, without margins of its own.
        QCOMPARE(button->geometry(), view.visualRect(model.index(3, 1)));

        QSignalSpy clicked(&delegate, &QZORPushButtonItemDelegate::clicked);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        // The signal carries the row first and then the column: {3, 1} for the cell opened above.
        // The two numbers differ, so a swap would show.
        QCOMPARE(clicked.first(), (QList<QVariant>{3, 1}));
        QCOMPARE(delegate.sizeHint(QStyleOptionViewItem(), model.index(0, 1)).height(),
                 QPushButton().sizeHint().height());
    }

    void theButtonPaintsTheSameWhateverTheCellHolds()
    {
        QStandardItemModel model(2, 1);
        model.setData(model.index(0, 0), QStringLiteral("one text"));
        model.setData(model.index(1, 0), QStringLiteral("a different text"));
        QZORPushButtonItemDelegate delegate;
        delegate.setText(QStringLiteral("Go"));
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 80, 24);
        QImage images[2] = {QImage(80, 24, QImage::Format_ARGB32), QImage(80, 24, QImage::Format_ARGB32)};
        for (int row = 0; row < 2; ++row) {
            // A new QImage has undefined pixels. Without the same background in both, the
            // comparison could fail on parts the delegate never painted.
            images[row].fill(Qt::white);
            // The painter lives for one pass of the loop, so it has finished with its image before
            // the images are compared.
            QPainter painter(&images[row]);
            delegate.paint(&painter, option, model.index(row, 0));
        }
        QCOMPARE(images[0], images[1]);
    }

    void leavingTheButtonClosesItWhenAsked_data()
    {
        QTest::addColumn<bool>("closeOnLeave");
        QTest::newRow("stays open") << false;
        QTest::newRow("closes") << true;
    }
    void leavingTheButtonClosesItWhenAsked()
    {
        QFETCH(bool, closeOnLeave);
        QStandardItemModel model(2, 2);
        QTableView view;
        view.setModel(&model);
        QZORPushButtonItemDelegate delegate;
        delegate.setCloseEditorOnLeaveEnabled(closeOnLeave);
        view.setItemDelegate(&delegate);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.edit(model.index(0, 0));
        // The QPointer turns null when the button is deleted, so the check at the end can still
        // use it.
        QPointer<QZORItemDelegatePushButton> button = view.findChild<QZORItemDelegatePushButton *>();
        QVERIFY(button);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button, &leave);
        // An editor is usually removed with deleteLater(). This carries out pending deletions now,
        // without going back to the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Closed may mean deleted or just hidden. The null test comes first because isVisible()
        // needs a living button.
        QCOMPARE(button.isNull() || !button->isVisible(), closeOnLeave);
    }
};

QTEST_MAIN(tst_QZORProxyDelegates)
#include "tst_qzorproxydelegates.moc"
