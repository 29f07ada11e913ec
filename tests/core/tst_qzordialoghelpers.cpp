/*
 * Runs the dialog helpers on real widgets. autoTabOrder rebuilds the Tab chain from where widgets
 * lie, QZORResizeDialog fits a dialog's height after its content has changed, and
 * QZORSetWindowIcon chooses window flags by a directive of the session in QZORCore::gSession. The
 * tests that depend on geometry show their window and wait until it is exposed, because layouts
 * have placed their widgets only then. Sizes that vary with style or screen are measured at run
 * time instead of being written into the test data.
 */
#include "core/qzordialoghelpers.h"

#include <qzorcore/qzorcore.h>
#include <zor/izorsession.h>
#include <zor/zor.h>
#include <zor/zorstring.h>

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The names of the next `count` widgets that the Tab key visits after `start`.
QStringList focusChain(QWidget *start, int count)
{
    QStringList names;
    // Qt's focus chain is a ring that also holds labels and plain containers. The walk skips what
    // Tab cannot reach and stops at count names or when it is back at start, which is itself not
    // listed.
    for (QWidget *w = start->nextInFocusChain(); w != start && names.size() < count; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            names << w->objectName();
    return names;
}

} // namespace

class tst_QZORDialogHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tabOrderFollowsThePositionOnScreen();
    void tabOrderChainsOnAfterTheContent();
    void tabOrderReadsAFormByRows();
    void resize_data();
    void resize();
    void grownContentNeverShrinks_data();
    void grownContentNeverShrinks();
    void hiddenDialogIcons_data();
    void hiddenDialogIcons();
};

void tst_QZORDialogHelpers::tabOrderFollowsThePositionOnScreen()
{
    QWidget window;
    auto *grid = new QGridLayout(&window);
    // Made in the reverse of their places, so the default chain is the reverse too.
    const QStringList names = {"d", "c", "b", "a"};
    // The points are (row, column), not (x, y): {0, 1} puts "b" in row 0, to the right of "a".
    const QList<QPoint> cells = {{1, 1}, {1, 0}, {0, 1}, {0, 0}};
    for (int i = 0; i < names.size(); ++i) {
        auto *edit = new QLineEdit(&window);
        edit->setObjectName(names.at(i));
        grid->addWidget(edit, cells.at(i).x(), cells.at(i).y());
    }
    // The label lies below "d" but takes no focus, so autoTabOrder must still return "d" as the
    // last widget.
    auto *label = new QLabel(QStringLiteral("no focus"), &window);
    label->setObjectName(QStringLiteral("label"));
    grid->addWidget(label, 2, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QWidget *last = autoTabOrder(&window, false);
    QCOMPARE(last->objectName(), QStringLiteral("d"));
    QCOMPARE(focusChain(window.findChild<QWidget *>("a"), 3), QStringList({"b", "c", "d"}));
    // A null parent is allowed and gives null.
    QVERIFY(!autoTabOrder(nullptr, true));
}

void tst_QZORDialogHelpers::tabOrderChainsOnAfterTheContent()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *before = new QLineEdit(&window);
    before->setObjectName(QStringLiteral("before"));
    auto *section = new QWidget(&window);
    section->setObjectName(QStringLiteral("section"));
    // The container can take focus itself, so it is expected in the chain, ahead of its content.
    section->setFocusPolicy(Qt::StrongFocus);
    auto *inner = new QVBoxLayout(section);
    // Made before "first" but laid out below it, so creation order and screen order disagree.
    auto *second = new QLineEdit(section);
    second->setObjectName(QStringLiteral("second"));
    auto *first = new QLineEdit(section);
    first->setObjectName(QStringLiteral("first"));
    inner->addWidget(first);
    inner->addWidget(second);
    auto *after = new QPushButton(QStringLiteral("OK"), &window);
    after->setObjectName(QStringLiteral("after"));
    layout->addWidget(before);
    layout->addWidget(section);
    layout->addWidget(after);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(autoTabOrder(section, true), second);
    // Ordering the section must keep its surroundings joined: "before" leads into it and its last
    // widget leads on to "after".
    QCOMPARE(focusChain(before, 4), QStringList({"section", "first", "second", "after"}));
}

// A form laid out by hand as forms are: fields of one row a few pixels apart in height and
// top, a button taller than the edit beside it. Made in the reverse of the reading order.
void tst_QZORDialogHelpers::tabOrderReadsAFormByRows()
{
    QWidget window;
    window.resize(400, 220);
    struct Field
    {
        const char *name;
        QRect rect;
    };
    // "code" starts at y 14 and "name" at y 20, but their heights overlap, so they are one row and
    // "name" comes first by its x. Sorting by y alone would put "code" before "name" and, in the
    // next row, "browse" (58) before "path" (60).
    const QList<Field> fields = {
        {"cancel", {290, 170, 80, 28}}, {"ok", {200, 170, 80, 28}},    {"wide", {10, 130, 360, 24}},
        {"check", {10, 100, 200, 20}},  {"browse", {330, 58, 40, 30}}, {"path", {80, 60, 240, 24}},
        {"code", {300, 14, 70, 24}},    {"name", {80, 20, 200, 24}},
    };
    for (const Field &field : fields) {
        auto *edit = new QLineEdit(&window);
        edit->setObjectName(QLatin1String(field.name));
        edit->setGeometry(field.rect);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(autoTabOrder(&window, false)->objectName(), QStringLiteral("cancel"));
    QCOMPARE(focusChain(window.findChild<QWidget *>("name"), 7),
             QStringList({"code", "path", "browse", "check", "wide", "ok", "cancel"}));
}

void tst_QZORDialogHelpers::resize_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<int>("startHeight");
    QTest::addColumn<int>("maximumHeight");
    // True: the dialog must end at its layout's size hint. False: it must keep startHeight.
    QTest::addColumn<bool>("toHint");
    QTest::addColumn<int>("expectedMaximum");

    // QWIDGETSIZE_MAX is Qt's value for "no maximum", so it must come through as it is and not be
    // reduced by the change.
    const int unlimited = QWIDGETSIZE_MAX;
    // The change is the height the content has lost, so a fold is positive and an unfold negative.
    // A start of 400 is meant to lie above the hint of two line edits, one of 30 below it.
    QTest::newRow("a section folded: shrink to the hint") << 40 << 400 << unlimited << true << unlimited;
    QTest::newRow("a section unfolded: grow to the hint") << -40 << 30 << unlimited << true << unlimited;
    QTest::newRow("nothing changed") << 0 << 400 << 900 << false << 900;
    // A real limit moves with the content: 900 - 40 = 860.
    QTest::newRow("a limited maximum follows the change") << 40 << 400 << 900 << true << 860;
    // Going to the hint would make the dialog taller here, which a fold must not do.
    QTest::newRow("already smaller than the hint stays when shrinking") << 40 << 30 << unlimited << false << unlimited;
}

void tst_QZORDialogHelpers::resize()
{
    QFETCH(int, change);
    QFETCH(int, startHeight);
    QFETCH(int, maximumHeight);
    QFETCH(bool, toHint);
    QFETCH(int, expectedMaximum);

    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLineEdit);
    layout->addWidget(new QLineEdit);
    // Free to be smaller than the layout wants, as a dialog is right after a fold.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    dialog.setMaximumHeight(maximumHeight);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.resize(dialog.width(), startHeight);
    // Makes sure the window system granted the height; otherwise the last comparison would start
    // from a wrong value.
    QCOMPARE(dialog.height(), startHeight);
    const int hint = dialog.layout()->sizeHint().height();

    QZORResizeDialog(&dialog, change, 0);
    QCOMPARE(dialog.maximumHeight(), expectedMaximum);
    QCOMPARE(dialog.height(), toHint ? hint : startHeight);
}

void tst_QZORDialogHelpers::grownContentNeverShrinks_data()
{
    // Heights as offsets from the room: 90 % of the screen's height below the dialog's top.
    QTest::addColumn<int>("startBelowRoom");
    QTest::addColumn<int>("expectedBelowRoom");
    // Positive offsets are smaller than the room: 300 starts 300 pixels short of it and ends at 0,
    // exactly the room. -20 starts 20 pixels taller and must stay so.
    QTest::newRow("taller than the room keeps its height") << -20 << -20;
    QTest::newRow("shorter grows to the room") << 300 << 0;
}

void tst_QZORDialogHelpers::grownContentNeverShrinks()
{
    QFETCH(int, startBelowRoom);
    QFETCH(int, expectedBelowRoom);

    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *content = new QWidget;
    content->setMinimumHeight(4000); // wants more than any screen has
    layout->addWidget(content);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    dialog.move(screen.topLeft() + QPoint(0, 40));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The position is read after showing, since the window system may not have put the dialog
    // where it was asked to. On a screen 1000 pixels high, with the dialog 40 below its top, the
    // room is 900 - 40 = 860.
    const int room = screen.height() * 9 / 10 - (dialog.pos().y() - screen.top());
    dialog.resize(300, room - startBelowRoom);
    QCOMPARE(dialog.height(), room - startBelowRoom);

    // The negative change reports grown content. The hint is above 4000, so the room is what
    // limits the growth.
    QZORResizeDialog(&dialog, -200, 0);
    QCOMPARE(dialog.height(), room - expectedBelowRoom);
}

void tst_QZORDialogHelpers::hiddenDialogIcons_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("YES") << "YES" << true;
    QTest::newRow("yes in any case") << "yEs" << true;
    QTest::newRow("NO") << "NO" << false;
    // A null value means that the session gets no directives at all, not a directive with an empty
    // value.
    QTest::newRow("not set") << QString() << false;
}

void tst_QZORDialogHelpers::hiddenDialogIcons()
{
    QFETCH(QString, value);
    QFETCH(bool, hidden);
    QDialog dialog;
    const Qt::WindowFlags before = dialog.windowFlags();
    QZORSetWindowIcon(&dialog);
    QCOMPARE(dialog.windowFlags(), before); // no session yet: nothing changes

    IZORSession *session = nullptr;
    QCOMPARE(ZOR_createSession(session), ZOR_SUCCESS);
    const ZORStringArray directives =
        ZORStringArray::fromUtf8List(value.isNull() ? QStringList() : QStringList{QZORCore::kHideDialogIcons, value});
    QCOMPARE(session->init(&directives), ZOR_SUCCESS);
    // QZORSetWindowIcon finds the session through this global. It is set for the two calls only
    // and cleared before the session is destroyed, so that it does not keep a dangling pointer.
    QZORCore::gSession = session;
    QZORSetWindowIcon(&dialog);
    // Has only to return without touching a dialog.
    QZORSetWindowIcon(nullptr);
    QZORCore::gSession = nullptr;
    ZOR_destroySession(session);
    // With CustomizeWindowHint Qt adds no default title bar hints, so the title remains while the
    // system menu, which carries the icon, is not asked for.
    if (hidden)
        QCOMPARE(dialog.windowFlags(), Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    else
        QCOMPARE(dialog.windowFlags(), before);
}

// Widgets need a QApplication, which QTEST_MAIN creates and QTEST_GUILESS_MAIN does not.
QTEST_MAIN(tst_QZORDialogHelpers)
#include "tst_qzordialoghelpers.moc"
