/*
 * Exercises small widget helpers one by one: mnemonics, tree expansion, cursor guards, key tests,
 * window placement, column widths, parent look-ups, and enabling or signalling on a change of
 * state. Most tests call a helper on a widget built on the spot and compare the outcome with a
 * worked-out value. Tests with a _data function run once per row, and the row's columns are
 * fetched by name. The cursor test works on the application-wide cursor stack, so it must leave
 * that stack empty for whatever runs next.
 */
#include "core/qzorsetcursor.h"
#include "core/qzorunsetcursor.h"
#include "core/qzorvisiblechangedeventfilter.h"
#include "core/qzorwidgethelpers.h"

#include <uiparammodel/validator.h>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTreeView>
#include <QtTest>

namespace {

// Root rows a (children a1 with a11, a2) and b (no children).
QStandardItemModel *makeTree(QObject *parent)
{
    auto *model = new QStandardItemModel(parent);
    auto *a = new QStandardItem(QStringLiteral("a"));
    auto *a1 = new QStandardItem(QStringLiteral("a1"));
    a1->appendRow(new QStandardItem(QStringLiteral("a11")));
    auto *a11 = a1->child(0);
    // a111 makes a11 a row with children of its own, which is why the whole-subtree case expects
    // a11 to be expanded but not the leaves a2 and a111.
    a11->appendRow(new QStandardItem(QStringLiteral("a111")));
    a->appendRow(a1);
    a->appendRow(new QStandardItem(QStringLiteral("a2")));
    model->appendRow(a);
    model->appendRow(new QStandardItem(QStringLiteral("b")));
    return model;
}

Qt::CursorShape topCursor()
{
    // The blank shape stands for an empty cursor stack, so a comparison fails cleanly instead of
    // following a null pointer.
    return QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::BlankCursor;
}

} // namespace

class tst_QZORWidgetHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mnemonics_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("mnemonic");
        // A doubled ampersand is a literal one and marks nothing. In "A && &b" the scan must step
        // over the whole pair before it finds the b.
        QTest::newRow("escaped only") << "Save && Close"
                                      << "";
        QTest::newRow("before v") << "Sa&ve"
                                  << "V";
        QTest::newRow("escaped then real") << "A && &b"
                                           << "B";
        QTest::newRow("trailing") << "Open&"
                                  << "";
        QTest::newRow("none") << "Open"
                              << "";
    }
    void mnemonics()
    {
        QFETCH(QString, text);
        QFETCH(QString, mnemonic);
        const QChar m = qzor::mnemonicFromText(text);
        // QString(QChar()) would be a string holding one null character, so a null mnemonic has to
        // be turned into an empty string before the comparison.
        QCOMPARE(m.isNull() ? QString() : QString(m), mnemonic);
    }

    void uniqueMnemonics()
    {
        QAction open(QStringLiteral("Open"));
        QAction other1(QStringLiteral("&Options"));
        QAction other2(QStringLiteral("&Print"));
        // O and P are taken by "&Options" and "&Print", so the first free letter of "Open" is e,
        // which gives "Op&en".
        qzor::assignUniqueMnemonic(open, {&other1, &other2});
        QCOMPARE(open.text(), QStringLiteral("Op&en"));
        qzor::assignUniqueMnemonic(open, {&other1, &other2});
        QCOMPARE(open.text(), QStringLiteral("Op&en")); // already has one
        QAction full(QStringLiteral("Op"));
        // Both letters of "Op" are taken, and the text must then stay without a mnemonic.
        qzor::assignUniqueMnemonic(full, {&other1, &other2});
        QCOMPARE(full.text(), QStringLiteral("Op"));
    }

    void treeExpansion_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<QStringList>("expanded");
        // The depth counts the levels to open, starting with the given rows themselves: 0 opens
        // nothing, 1 opens a, 2 also a1, and -1 has no limit.
        QTest::newRow("depth 0") << 0 << QStringList();
        QTest::newRow("depth 1") << 1 << QStringList{"a"};
        QTest::newRow("depth 2") << 2 << QStringList{"a", "a1"};
        QTest::newRow("whole subtree") << -1 << QStringList{"a", "a1", "a11"};
    }
    void treeExpansion()
    {
        QFETCH(int, depth);
        QFETCH(QStringList, expanded);
        QTreeView view;
        QStandardItemModel *model = makeTree(&view);
        view.setModel(model);
        // The invalid index is the invisible root, so rows 0 to 1 are a and b. b has no children
        // and is not expected among the open rows.
        QZORExpandTreeViewItem(view, QModelIndex(), 0, 1, depth);
        QStringList open;
        const QList<QStandardItem *> items =
            model->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive);
        for (QStandardItem *item : items)
            if (view.isExpanded(item->index()))
                open << item->text();
        std::sort(open.begin(), open.end());
        QCOMPARE(open, expanded);

        QZORCollapseTreeViewItem(view, QModelIndex(), 0, 1, -1);
        for (QStandardItem *item : items)
            QVERIFY(!view.isExpanded(item->index()));
    }

    void treeExpansionChecksRows()
    {
        QTreeView view;
        view.setModel(makeTree(&view));
        // The root has rows 0 and 1 only. A bad range must be refused as a whole, not cut to fit:
        // row 0 lies inside 0 to 2 and still has to stay closed.
        QZORExpandTreeViewItem(view, QModelIndex(), 0, 2, -1); // last row out of range
        QZORExpandTreeViewItem(view, QModelIndex(), 1, 0, -1); // first after last
        QVERIFY(!view.isExpanded(view.model()->index(0, 0)));
    }

    void cursorGuards()
    {
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        QZORSetCursorToWait();
        {
            QZORUnSetCursor lifted;
            QVERIFY(!QApplication::overrideCursor());
            {
                // The busy cursor is pushed while arrow and wait are lifted. Its guard ends first
                // and must remove just its own cursor, so the stack is empty again before the
                // outer guard puts the two back.
                QZORSetCursor busy(Qt::BusyCursor);
                QCOMPARE(topCursor(), Qt::BusyCursor);
            }
            QVERIFY(!QApplication::overrideCursor());
        }
        QCOMPARE(topCursor(), Qt::WaitCursor);
        QZORRestoreCursor();
        QCOMPARE(topCursor(), Qt::ArrowCursor);
        QZORRestoreCursor();
        QVERIFY(!QApplication::overrideCursor());
    }

    void keyTests()
    {
        QKeyEvent plain(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        // Ctrl+A carries the control character U+0001 as its text, so having some text is not
        // enough to make a key event plain. The arrow key has none.
        QKeyEvent control(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
        QKeyEvent arrow(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
        QVERIFY(QZORIsPlainKeyEvent(plain));
        QVERIFY(!QZORIsPlainKeyEvent(control));
        QVERIFY(!QZORIsPlainKeyEvent(arrow));
        QVERIFY(isKeyEventEquiv(control, QKeySequence(Qt::CTRL + Qt::Key_A)));
        QVERIFY(!isKeyEventEquiv(plain, QKeySequence(Qt::CTRL + Qt::Key_A)));
        QVERIFY(!isKeyEventEquiv(plain, QKeySequence()));
    }

    void windowsComeBackOnScreen()
    {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect inside(area.left() + 50, area.top() + 50, 200, 100);
        QCOMPARE(ensureWindowVisible(inside), inside);
        const QRect halfOffLeft(area.left() - 100, area.top() + 50, 200, 100);
        const QRect back = ensureWindowVisible(halfOffLeft);
        // The window is moved, not shrunk, and is kept at least 10 from the left and 30 from the
        // top. With an available area starting at (0, 0), x goes from -100 to 10 and y stays at
        // 50.
        QCOMPARE(back.x(), qMax(area.left(), 10));
        QCOMPARE(back.y(), qMax(area.top() + 50, 30));
        QCOMPARE(back.size(), halfOffLeft.size());
    }

    void columnFractionIsClamped_data()
    {
        QTest::addColumn<float>("fraction");
        QTest::addColumn<float>("effective");
        QTest::newRow("0.95") << 0.95f << 0.9f;
        QTest::newRow("0.05") << 0.05f << 0.1f;
        QTest::newRow("0.5") << 0.5f << 0.5f;
    }
    void columnFractionIsClamped()
    {
        QFETCH(float, fraction);
        QFETCH(float, effective);
        QTreeView view;
        auto *model = new QStandardItemModel(1, 2, &view);
        view.setModel(model);
        view.header()->setStretchLastSection(true);
        view.resize(400, 200);
        QZORResizeColumns(view, 0, fraction);
        // The fraction is held between 0.1 and 0.9 of the view's width: 0.05 is raised to 0.1,
        // which gives the column 40 of 400.
        QCOMPARE(view.columnWidth(0), int(400 * effective));
    }

    void widgetLookUps()
    {
        QWidget window;
        QGroupBox *box = QZORCreateGroupBoxWithWidget(QStringLiteral("Box"), new QWidget, &window);
        QWidget *inner = box->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(inner);
        QCOMPARE(QZORGroupBoxContainingWidget(inner), box);
        // The search looks at parents only, so a group box does not contain itself. isChildWidget
        // differs: there a widget counts as its own child.
        QVERIFY(!QZORGroupBoxContainingWidget(box));
        QVERIFY(isChildWidget(&window, inner));
        QVERIFY(isChildWidget(inner, inner));
        QVERIFY(!isChildWidget(inner, &window));
        QVERIFY(!isChildWidget(&window, nullptr));
        // Nothing is visible before the window is shown, so the result is null. Afterwards the
        // search stops at the widget it started from.
        QVERIFY(!QZORVisibleParent(inner));
        window.show();
        QCOMPARE(QZORVisibleParent(inner), inner);
        QVERIFY(QZORIsWidgetSizeMax(QWIDGETSIZE_MAX));
        // The expected rectangle comes to x 81, y 5, width 18, height 20: a margin of 5 above and
        // below in a cell 30 high, with the last pixel column, 99, left free.
        QCOMPARE(QZORButtonRectFromCellRect(QRect(0, 0, 100, 30)), QRect(81, 5, 19, 20).adjusted(0, 0, -1, 0));
    }

    void enableWhenValid()
    {
        QWidget widget;
        ui::param::model::StringValidator validator([](const QString &text, QString &) { return !text.isEmpty(); });
        validator.setString(QString());
        // The text is already rejected at this point: the widget must be disabled at once and not
        // only when the validator next changes.
        QZOREnableWhenValid(&widget, &validator);
        QVERIFY(!widget.isEnabled());
        validator.setString(QStringLiteral("x"));
        QVERIFY(widget.isEnabled());
    }

    void visibilityFilter()
    {
        QWidget widget;
        QZORVisibleChangedEventFilter filter;
        widget.installEventFilter(&filter);
        QSignalSpy spy(&filter, &QZORVisibleChangedEventFilter::visibilityChanged);
        widget.show();
        widget.hide();
        // One show and one hide must give exactly one signal each, true before false.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        QCOMPARE(spy.at(1).at(0).toBool(), false);
    }
};

QTEST_MAIN(tst_QZORWidgetHelpers)
#include "tst_qzorwidgethelpers.moc"
