// The small frame pieces: dock widget tips, the status bar fed from any thread, the search bar.
#include "widgets/controls/qzorcombobox.h"
#include "widgets/controls/qzorlineedit.h"
#include "widgets/frames/qzordockwidget.h"
#include "widgets/frames/qzorsearchbar.h"
#include "widgets/frames/qzorstatusbar.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QThread>
#include <QtTest>

namespace {

// Stands for an event the status bar knows nothing about, to prove that such events still get
// through.
class OtherEvent : public QEvent
{
public:
    // registerEventType() hands out an unused type on each call, so this event can't carry a type
    // that was registered earlier, such as the one for status messages.
    OtherEvent() : QEvent(static_cast<QEvent::Type>(QEvent::registerEventType())) {}
};

// Counts the custom events that reach the bar and are not status messages, then lets the base
// class handle them as usual.
class CountingStatusBar : public QZORStatusBar
{
public:
    int others = 0;
    bool event(QEvent *e) override
    {
        // Built-in events such as polish or show have types below QEvent::User and must not be
        // counted, or the total would depend on what Qt happens to send.
        if (e->type() != QZORStatusEvent::registeredEventType() && e->type() > QEvent::User)
            ++others;
        return QZORStatusBar::event(e);
    }
};

} // namespace

class tst_QZORFramePieces : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dockTips();
    void statusEventType();
    void messagesShowInPostingOrder();
    void messagesFromWorkerThreadsArriveInOrder();
    void otherEventsPassOn();
    void searchBar();
};

void tst_QZORFramePieces::dockTips()
{
    QMainWindow window;
    auto *dock = new QZORDockWidget(QStringLiteral("Log"), &window);
    window.addDockWidget(Qt::BottomDockWidgetArea, dock);
    // The toggle action's tips depend on whether the dock is visible, and the dock becomes visible
    // only with its window. That is why the test waits before reading them.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(dock->toggleViewAction()->toolTip(), QStringLiteral("Hide Log"));
    // Triggering hides the dock, so the tip must change from "Hide Log" to "Show Log".
    dock->toggleViewAction()->trigger();
    QCOMPARE(dock->toggleViewAction()->statusTip(), QStringLiteral("Show Log"));
}

void tst_QZORFramePieces::statusEventType()
{
    const QEvent::Type type = QZORStatusEvent::registeredEventType();
    // The type has to be registered once and then reused. If each call registered a new one, the
    // bar could not recognise events created earlier.
    QCOMPARE(QZORStatusEvent::registeredEventType(), type);
    QVERIFY(type >= QEvent::User && type <= QEvent::MaxUser);
    QZORStatusEvent event(QStringLiteral("Reading"), 500);
    QCOMPARE(event.type(), type);
    QZORStatusEvent copy(event);
    QCOMPARE(copy.getMessage(), QStringLiteral("Reading"));
    QCOMPARE(copy.getTimeout(), 500);
}

void tst_QZORFramePieces::messagesShowInPostingOrder()
{
    QZORStatusBar bar;
    QStringList shown;
    connect(&bar, &QStatusBar::messageChanged, [&](const QString &m) { shown << m; });
    bar.postMessage(QStringLiteral("first"), 0);
    bar.postMessage(QStringLiteral("second"), 0);
    // postMessage() only queues an event, even when called from the bar's own thread, so nothing
    // shows until the event loop runs.
    QVERIFY(bar.currentMessage().isEmpty());
    // Waiting for "second" runs the event loop until both messages are delivered. The list then
    // proves that "first" was shown too and not merged away.
    QTRY_COMPARE(bar.currentMessage(), QStringLiteral("second"));
    QCOMPARE(shown, (QStringList{"first", "second"}));
}

void tst_QZORFramePieces::messagesFromWorkerThreadsArriveInOrder()
{
    QZORStatusBar bar;
    QStringList shown;
    QList<QThread *> seenOn;
    // A functor connected without a context object runs in the thread that emits the signal, so
    // currentThread() records where the bar really changed its message.
    connect(&bar, &QStatusBar::messageChanged, [&](const QString &m) {
        shown << m;
        seenOn << QThread::currentThread();
    });
    QThread *worker = QThread::create([&bar] {
        for (int i = 0; i < 200; ++i)
            bar.postMessage(QString::number(i), 0);
    });
    worker->start();
    // wait() blocks this thread without running its event loop, so the messages pile up in the
    // bar's queue and are delivered in the loop below. The thread must also have finished before
    // it can be deleted.
    QVERIFY(worker->wait(10000));
    delete worker;
    QTRY_COMPARE(shown.size(), 200);
    for (int i = 0; i < 200; ++i)
        QCOMPARE(shown.at(i), QString::number(i));
    // Widgets may be touched only in the GUI thread, so each of the 200 changes must have happened
    // there although a worker posted them.
    QVERIFY(std::all_of(seenOn.cbegin(), seenOn.cend(), [](QThread *t) { return t == qApp->thread(); }));
}

void tst_QZORFramePieces::otherEventsPassOn()
{
    CountingStatusBar bar;
    // postEvent() takes ownership of the event, so it must be on the heap and is not deleted here.
    QCoreApplication::postEvent(&bar, new OtherEvent);
    QTRY_COMPARE(bar.others, 1);
    QVERIFY(bar.currentMessage().isEmpty());
}

void tst_QZORFramePieces::searchBar()
{
    QZORSearchBar bar;
    QCOMPARE(bar.sizeHint(), QSize(600, 20));
    QVERIFY(bar.typeLabel()->text().isEmpty());
    QCOMPARE(bar.typeComboBox()->count(), 0);
    QVERIFY(bar.typeComboBox()->objectName().endsWith(QStringLiteral("TypeComboBox")));
    QVERIFY(bar.lineEdit()->isClearButtonEnabled());
    // The search is limited to direct children because the combo box and line edit may hold inner
    // widgets of their own, which would raise the count.
    QCOMPARE(bar.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).size(), 3);
}

QTEST_MAIN(tst_QZORFramePieces)
#include "tst_qzorframepieces.moc"
