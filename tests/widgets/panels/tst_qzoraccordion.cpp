/*
 * Exercises the accordion container, its list-based item and the proxy model that sorts that
 * item's entries and packs them for dragging. Panels go in through addItem, and a checkable
 * category button above each one opens it. Open categories persist by title under one settings
 * key, which the helpers read and write directly, so a test can set the stored list before
 * loadState and inspect it after saveState. Buttons are reached by object name, accordcategory
 * followed by the title.
 */
#include "models/qzoraccordionproxymodel.h"
#include "models/qzoritemdatarole.h"
#include "widgets/controls/qzorlabel.h"
#include "widgets/panels/qzoraccordion.h"
#include "widgets/panels/qzorlistviewaccordionitem.h"

#include <qzorcore/qzorsettingsmgr.h>

#include <QListView>
#include <QMimeData>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItem>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

#include "modelcheck.h"
#include "widgettestutil.h"

namespace {
QStringList storedOpen()
{
    std::unique_ptr<QSettings> settings(QZORSettingsMgr::getZORSettings());
    return settings->value(QStringLiteral("GUI/ExpandedAccordionItems")).toStringList();
}

// The settings object dies on return, and its destructor writes pending changes, so an accordion
// that reads the key afterwards finds this list.
void storeOpen(const QStringList &titles)
{
    std::unique_ptr<QSettings> settings(QZORSettingsMgr::getZORSettings());
    settings->setValue(QStringLiteral("GUI/ExpandedAccordionItems"), titles);
}

// An item that may refuse to take part in the saved state.
class Panel : public QZORAccordionItem
{
public:
    Panel(const QString &name, bool loads = true, const QString &help = QString()) : loads_(loads)
    {
        setName(name);
        setHelpContext(help);
    }
    QStringList autoCompletionList() const override { return {name() + QStringLiteral("-word")}; }
    bool canLoadState() const override { return loads_; }
    void textLengthChanged(int length) override { lengths << length; }
    QList<int> lengths;

protected:
    void adjustSize() override { setFixedHeight(30); }

private:
    bool loads_;
};

// Names the widgets from top to bottom. Each layout entry must hold a widget, because
// itemAt(i)->widget() is null for a spacer or a nested layout.
QStringList layoutOrder(const QZORAccordion &accordion)
{
    auto *layout = accordion.widget()->findChild<QVBoxLayout *>(QStringLiteral("AccordionLayout"));
    QStringList names;
    for (int i = 0; i < layout->count(); ++i)
        names << layout->itemAt(i)->widget()->objectName();
    return names;
}

// Searches the view's own model, the proxy, so the index fits the view and the item's slots.
// value(0) turns an empty match list into an invalid index.
QModelIndex entry(QZORListViewAccordionItem &item, const QString &text)
{
    QAbstractItemModel *model = item.listView()->model();
    return model->match(model->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly).value(0);
}
} // namespace

class tst_QZORAccordion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and each data row, so titles stored by one cannot open panels
    // in the next.
    void init() { storeOpen({}); }

    void emptyAccordionShowsTheHint()
    {
        QZORAccordion accordion;
        auto *hint = accordion.findChild<QZORLabel *>(QStringLiteral("lblDragHintLabel"));
        QVERIFY(hint);
        QVERIFY(!hint->isEnabled());
        QCOMPARE(accordion.count(), 0);
        QCOMPARE(accordion.minimumSizeHint(), QSize(100, 200 + hint->minimumHeight()));
    }

    void categoriesStandAboveTheirItemsAndTheHintStaysLast()
    {
        QZORAccordion accordion;
        auto *first = new Panel(QStringLiteral("Functions"), true, QStringLiteral("help_functions"));
        auto *second = new Panel(QStringLiteral("A category title long enough to widen the accordion"));
        first->setObjectName(QStringLiteral("first"));
        second->setObjectName(QStringLiteral("second"));
        accordion.addItem(first);
        const int narrow = accordion.minimumSizeHint().width();
        accordion.addItem(second);
        // The button takes its object name from the panel's title, while the panel keeps the name
        // set here. The hint must end up behind each newly added pair.
        QCOMPARE(layoutOrder(accordion),
                 (QStringList{"accordcategoryFunctions", "first",
                              "accordcategoryA category title long enough to widen the accordion", "second",
                              "lblDragHintLabel"}));
        auto *category = accordion.findChild<QPushButton *>(
            QStringLiteral("accordcategoryA category title long enough to widen the accordion"));
        // Text width plus 18, enlarged by a tenth and cut to a whole number: a title 300 pixels
        // wide gives 318 * 1.1 = 349.8, so 349.
        const int expected = int((category->fontMetrics().horizontalAdvance(second->name()) + 18) * 1.1);
        QCOMPARE(accordion.minimumSizeHint().width(), qMax(narrow, expected));
        // A shorter title must not shrink the minimum, which follows the widest category.
        accordion.addItem(new Panel(QStringLiteral("X")));
        QCOMPARE(accordion.minimumSizeHint().width(), qMax(narrow, expected));

        // isHidden is used because the accordion is not shown in this test: isVisible would be
        // false even for an open panel.
        QVERIFY(first->isHidden());
        accordion.findChild<QPushButton *>(QStringLiteral("accordcategoryFunctions"))->setChecked(true);
        QVERIFY(!first->isHidden());
        // The other two panels have an empty help context and are left out. The pair holds the
        // context first and the title second.
        QCOMPARE(accordion.getItemHelpContexts(), (QList<QPair<QString, QString>>{{"help_functions", "Functions"}}));
        QCOMPARE(accordion.autoCompletionList().size(), 3);
        accordion.textLengthChanged(42);
        QCOMPARE(first->lengths, QList<int>{42});
    }

    void openCategoriesAreSavedByTitle()
    {
        storeOpen({QStringLiteral("Elsewhere"), QStringLiteral("Strings")});
        QZORAccordion accordion;
        auto *strings = new Panel(QStringLiteral("Strings"));
        auto *numbers = new Panel(QStringLiteral("Numbers"));
        auto *locked = new Panel(QStringLiteral("Locked"), false);
        accordion.addItem(strings);
        accordion.addItem(numbers);
        accordion.addItem(locked);
        storeOpen({QStringLiteral("Elsewhere"), QStringLiteral("Strings"), QStringLiteral("Locked")});
        accordion.loadState();
        QVERIFY(!strings->isHidden());
        QVERIFY(numbers->isHidden());
        QVERIFY(locked->isHidden());

        accordion.findChild<QPushButton *>(QStringLiteral("accordcategoryNumbers"))->setChecked(true);
        accordion.saveState();
        // Elsewhere survives because no panel here has that title, Strings is still open, Numbers
        // was opened by hand and is appended, and Locked drops out.
        QCOMPARE(storedOpen(), (QStringList{"Elsewhere", "Strings", "Numbers"}));
    }

    void twoCategoriesOfOneTitleShareTheState_data()
    {
        QTest::addColumn<bool>("laterOpen");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("open one later") << true << QStringList{"Same"};
        // With the first panel open and the second closed the title is not stored: the later panel
        // decides.
        QTest::newRow("closed one later") << false << QStringList{};
    }
    void twoCategoriesOfOneTitleShareTheState()
    {
        QFETCH(bool, laterOpen);
        QFETCH(QStringList, stored);
        QZORAccordion accordion;
        accordion.addItem(new Panel(QStringLiteral("Same")));
        accordion.addItem(new Panel(QStringLiteral("Same")));
        const QList<QPushButton *> buttons =
            accordion.findChildren<QPushButton *>(QStringLiteral("accordcategorySame"));
        QCOMPARE(buttons.size(), 2);
        buttons.at(laterOpen ? 1 : 0)->setChecked(true);
        accordion.saveState();
        QCOMPARE(storedOpen(), stored);
    }

    void listItemEntries()
    {
        QZORAccordion accordion;
        auto *item = new QZORListViewAccordionItem(QStringLiteral("Snippets"));
        item->setName(QStringLiteral("Snippets"));
        QCOMPARE(item->objectName(), QStringLiteral("accordItmSnippets"));
        auto tester = checkModel(item->listView()->model());
        accordion.addItem(item);
        auto *stack = item->findChild<QStackedWidget *>();
        // Page 0 is current while the list is empty; adding entries switches the stack to page 1.
        QCOMPARE(stack->currentIndex(), 0);

        // Without insertion text the label stands in for it on double-click and in completion, but
        // the entry cannot be dragged. The final argument decides whether an entry joins the
        // completion list, so Tab is missing from it below.
        item->addItem(QStringLiteral("Label only"), QString(), 0, 0, true);
        QStandardItem *tab = item->addItem(QStringLiteral("Tab"), QStringLiteral("\t"), 0, 0, false);
        item->addItem(QStringLiteral("Call"), QStringLiteral("@Value()"), QStringLiteral("Reads a value"), -1, 0, true);
        QCOMPARE(stack->currentIndex(), 1);
        QCOMPARE(item->itemCount(), 3);

        const QModelIndex label = entry(*item, QStringLiteral("Label only"));
        QVERIFY(!(label.flags() & Qt::ItemIsDragEnabled));
        QCOMPARE(label.data(Qt::ToolTipRole).toString(), QStringLiteral("Label only"));
        QVERIFY(!label.data(InsertCursorShiftRole).isValid());
        // Without a help text the tooltip shows the insertion text, here a raw tab; Call shows its
        // help text instead.
        QCOMPARE(tab->toolTip(), QStringLiteral("\t\n\nDrag or double-click to add"));
        QCOMPARE(entry(*item, QStringLiteral("Call")).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("Reads a value\n\nDrag or double-click to add"));
        QCOMPARE(item->autoCompletionList(), (QStringList{"Label only", "@Value()"}));

        QSignalSpy inserts(&accordion, &QZORAccordion::insertRequested);
        QSignalSpy controls(&accordion, &QZORAccordion::showControlCharacters);
        QVERIFY(QMetaObject::invokeMethod(item, "onDoubleClicked", Q_ARG(QModelIndex, label)));
        QCOMPARE(inserts.last(), (QList<QVariant>{"Label only", 0, 0}));
        QCOMPARE(controls.count(), 0);
        QVERIFY(QMetaObject::invokeMethod(item, "onDoubleClicked",
                                          Q_ARG(QModelIndex, entry(*item, QStringLiteral("Tab")))));
        QCOMPARE(inserts.last(), (QList<QVariant>{"\t", 0, 0}));
        QCOMPARE(controls.count(), 1);

        accordion.show();
        QVERIFY(QTest::qWaitForWindowExposed(&accordion));
        // Shown and opened first, because a layout does not size a hidden widget and the height
        // read below should be the laid-out one.
        accordion.findChild<QPushButton *>(QStringLiteral("accordcategorySnippets"))->setChecked(true);
        item->clear();
        // Clearing keeps page 1 current instead of going back to page 0, and the item collapses to
        // 5 pixels.
        QCOMPARE(stack->currentIndex(), 1);
        QCOMPARE(item->height(), 5);
    }

    void dragDataCarriesTwoClampedNumbers()
    {
        QZORListViewAccordionItem item(QStringLiteral("Snippets"));
        item.addItem(QStringLiteral("Far"), QStringLiteral("far()"), 70000, -70000, false);
        item.addItem(QStringLiteral("Near"), QStringLiteral("near()"), 3, 2, false);
        QAbstractItemModel *proxy = item.listView()->model();
        QCOMPARE(proxy->mimeTypes(), (QStringList{"text/plain", "application/ls.accordion.insert"}));
        QCOMPARE(proxy->supportedDragActions(), Qt::CopyAction);

        std::unique_ptr<QMimeData> one(proxy->mimeData({entry(item, QStringLiteral("Far"))}));
        QCOMPARE(one->text(), QStringLiteral("far()"));
        const QByteArray bytes = one->data(QStringLiteral("application/ls.accordion.insert"));
        // Two signed 16-bit numbers, high byte first, shift before length. 70000 is clamped to
        // 32767, which is 7fff, and -70000 to -32768, which is 8000.
        QCOMPARE(bytes, QByteArray::fromHex("7fff8000"));
        int shift = 0;
        int length = 0;
        QVERIFY(QZORAccordionProxyModel::readInsertData(bytes, shift, length));
        QCOMPARE(shift, 32767);
        QCOMPARE(length, -32768);

        std::unique_ptr<QMimeData> near(proxy->mimeData({entry(item, QStringLiteral("Near"))}));
        QVERIFY(QZORAccordionProxyModel::readInsertData(near->data(QStringLiteral("application/ls.accordion.insert")),
                                                        shift, length));
        QCOMPARE(shift, 3);
        QCOMPARE(length, 2);

        // Shift and length describe a single text, so a drag of two entries carries the
        // comma-joined text alone.
        std::unique_ptr<QMimeData> both(
            proxy->mimeData({entry(item, QStringLiteral("Far")), entry(item, QStringLiteral("Near"))}));
        QCOMPARE(both->formats(), QStringList{"text/plain"});
        QCOMPARE(both->text(), QStringLiteral("far(),near()"));

        // Data of 0, 3, 5 or 8 bytes is refused, as the format is 4 bytes long, and a refused read
        // leaves shift at its earlier value, here 11.
        for (const QByteArray &wrong : {QByteArray(), QByteArray(3, 'x'), QByteArray(5, 'x'), QByteArray(8, 'x')}) {
            shift = 11;
            QVERIFY(!QZORAccordionProxyModel::readInsertData(wrong, shift, length));
            QCOMPARE(shift, 11);
        }
    }

    void positionedEntriesSortAfterTheNaturalOnes()
    {
        QZORListViewAccordionItem item(QStringLiteral("Sorted"));
        item.addItem(QStringLiteral("item10"), QString(), 0, 0, false);
        // The position is set after the row is in the model, so the proxy has to re-sort on a data
        // change, not just on insertion.
        item.addItem(QStringLiteral("item2"), QString(), 0, 0, false)
            ->setData(1, QZORAccordionProxyModel::SortPositionRole);
        item.addItem(QStringLiteral("item1"), QString(), 0, 0, false);
        item.addItem(QStringLiteral("first"), QString(), 0, 0, false)
            ->setData(0, QZORAccordionProxyModel::SortPositionRole);
        QAbstractItemModel *proxy = item.listView()->model();
        QStringList order;
        for (int row = 0; row < proxy->rowCount(); ++row)
            order << proxy->index(row, 0).data().toString();
        // item1 and item10 have no position and come first in natural order. Positions 0 and 1
        // follow, so item2 ends last in spite of its number.
        QCOMPARE(order, (QStringList{"item1", "item10", "first", "item2"}));
    }
};

QZOR_TEST_MAIN_PRIVATE_FOLDERS(tst_QZORAccordion)
#include "tst_qzoraccordion.moc"
