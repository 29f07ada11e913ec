/*
 * Exercises a two-sided picker, with a tree of checkable choices on the left and a table of chosen
 * names on the right, and also a list widget with error marks and a blank entry row. Tests change
 * the picker through toggleItem, setSelection or the right-hand table, then compare selection(),
 * which keeps the order of choosing, with the left side's own selection, which follows its rows.
 * Where a toggle may open a modal prompt, the ModalDriver holding the scripted answers has to
 * exist first, because the toggle does not return until the prompt is closed.
 */
#include "forms/selection/qzororderedlistwidget.h"

#include "forms/selection/qzorlistwidgetex.h"
#include "forms/selection/qzorselectionwidget.h"
#include "modaldriver.h"
#include "modelcheck.h"
#include "widgets/controls/qzorlineedit.h"
#include "widgets/dialogs/qzorlistprompt_p.h"
#include "widgets/dialogs/qzorlistpromptdlg.h"
#include "widgets/itemviews/qzortableview.h"
#include "widgets/itemviews/qzortablewidget.h"
#include "widgets/styles/qzorcommonproxystyle.h"

#include <qzorres/qzorthemesettings.h>

#include <QAbstractButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTreeView>
#include <QtTest>

namespace {

// Reads the view's own model, so the names come in the order shown, and duplicates are kept. Only
// top-level rows are visited.
QStringList leftNames(QZOROrderedListWidget &widget)
{
    QStringList names;
    QAbstractItemModel *model = widget.choiceWidget()->view()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 0).data().toString();
    return names;
}

// Answers the element prompt with the given indexes.
ModalDriver::Step chooseElements(const QString &indexes)
{
    // Captures the text by value, since the step runs after chooseElements() has returned.
    return [indexes](QDialog *shown) {
        auto *prompt = qobject_cast<QZORMultiListPromptDlg *>(shown);
        QVERIFY(prompt);
        QZORListPrompt *list = prompt->findChild<QZORListPrompt *>();
        QSignalSpy changed(list, &QZORListPrompt::valueChanged);
        prompt->findChild<QZORLineEdit *>()->setText(indexes);
        // wait() counts only signals that arrive while it runs, so valueChanged has to come after
        // setText() has returned. Accepting without the wait would close the prompt before the
        // list has reported the new indexes.
        QVERIFY(changed.wait(2000));
        prompt->accept();
    };
}

} // namespace

class tst_QZOROrderedListWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rightKeepsTheOrderOfChecking()
    {
        QZOROrderedItemListWidget widget(QStringLiteral("Elements"));
        auto tester = checkModel(widget.choiceWidget()->view()->model());
        widget.setItems({"a", "b", "c"}, {});
        QSignalSpy changed(&widget, &QZOROrderedListWidget::selectionChanged);
        // The names are toggled out of alphabetical order on purpose: a result sorted like the
        // left side would be a, b, c and fail the comparison with b, a, c.
        for (const char *name : {"b", "a", "c"})
            widget.choiceWidget()->toggleItem(QString::fromLatin1(name));
        QCOMPARE(widget.selection(), (QStringList{"b", "a", "c"}));
        // A lower bound of one signal per toggle; extra signals are tolerated.
        QVERIFY(changed.count() >= 3);
        // Toggling a checked name takes it out and leaves the others in their relative order.
        widget.choiceWidget()->toggleItem(QStringLiteral("a"));
        QCOMPARE(widget.selection(), (QStringList{"b", "c"}));
        QVERIFY(!widget.sorted());
    }

    void setSelectionDropsUnknownNames()
    {
        QZOROrderedItemListWidget widget(QStringLiteral("Elements"));
        widget.setItems({"a", "b", "c"}, {});
        widget.setSelection({"c", "a", "x"});
        // "x" is not among the items and is dropped, while c and a keep the order they were passed
        // in. The left side reports the same two names in row order.
        QCOMPARE(widget.selection(), (QStringList{"c", "a"}));
        QCOMPARE(widget.choiceWidget()->selection(), (QStringList{"a", "c"}));
        // Narrowing the items while c and a are selected leaves two left rows named "a", yet
        // choiceList() has it once. The number of left rows is therefore not the number of
        // choices.
        widget.setItems({"a"}, {});
        QCOMPARE(leftNames(widget).count("a"), 2);
        QCOMPARE(widget.choiceList(), QStringList{"a"});
    }

    void removingOnTheRightUnchecksOnTheLeft()
    {
        QZOROrderedItemListWidget widget(QStringLiteral("Elements"));
        widget.setItems({"a", "b"}, {});
        widget.setSelection({"a", "b"});
        QZORTableWidget *table = widget.selectionWidget()->table();
        // removeRow() takes no argument and works on the table's current selection, so row 0,
        // holding "a", is selected first.
        table->view()->selectRow(0);
        table->removeRow();
        QCOMPARE(widget.selection(), QStringList{"b"});
        QCOMPARE(widget.choiceWidget()->selection(), QStringList{"b"});
    }

    void listAttributeElements_data()
    {
        QTest::addColumn<bool>("attributes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("elements");
        // The prompt is answered with "0,2", and each index lands inside the braces: roads{} gives
        // roads{0} and roads{2}. In an expression the text around the braces stays, so
        // @Value(roads{}) gives @Value(roads{0}).
        QTest::newRow("plain attribute") << true << "roads{}" << QStringList{"roads{0}", "roads{2}"};
        QTest::newRow("expression attribute")
            << true << "@Value(roads{})" << QStringList{"@Value(roads{0})", "@Value(roads{2})"};
        QTest::newRow("expression item") << false << "@Value(roads{})"
                                         << QStringList{"@Value(roads{0})", "@Value(roads{2})"};
    }
    void listAttributeElements()
    {
        QFETCH(bool, attributes);
        QFETCH(QString, name);
        QFETCH(QStringList, elements);
        // Held through the base class so that both variants run the same body.
        QScopedPointer<QZOROrderedListWidget> widget;
        if (attributes)
            widget.reset(new QZOROrderedAttributeListWidget(QStringLiteral("Elements")));
        else
            widget.reset(new QZOROrderedItemListWidget(QStringLiteral("Elements")));
        widget->setItems({"a", name}, {});
        QTreeView *view = widget->choiceWidget()->view();
        // Finds the row by its text on every call, since added elements change the rows. The
        // elements have other texts, such as roads{0}, so they never match name.
        const auto clickName = [&] {
            QAbstractItemModel *model = view->model();
            for (int row = 0; row < model->rowCount(); ++row)
                if (model->index(row, 0).data().toString() == name)
                    widget->choiceWidget()->toggleItem(model->index(row, 0));
        };
        {
            ModalDriver driver({chooseElements(QStringLiteral("0,2"))});
            clickName();
            // Zero steps left shows that the prompt did appear and used up its answer.
            QCOMPARE(driver.stepsLeft(), 0);
        }
        QCOMPARE(widget->selection(), elements);
        // Once more: the elements are not added twice.
        {
            ModalDriver driver({chooseElements(QStringLiteral("0,2"))});
            clickName();
        }
        const QStringList left = leftNames(*widget);
        // Two original items plus two elements make four rows, also after the second round.
        QCOMPARE(left.size(), 2 + elements.size());
        for (const QString &element : elements)
            QCOMPARE(left.count(element), 1);
        // Elements sort after the ordinary items.
        QCOMPARE(left.mid(2), elements);
        // The list attribute only serves to open the prompt: its elements stay checked, but it
        // does not.
        QVERIFY(!widget->choiceWidget()->selection().contains(name));
        // Cancelling only unchecks the list attribute.
        ModalDriver cancel({[](QDialog *shown) { shown->reject(); }});
        clickName();
        QCOMPARE(widget->selection(), elements);
    }

    void itemWidgetAsksOnlyForExpressions()
    {
        QZOROrderedItemListWidget widget(QStringLiteral("Elements"));
        widget.setItems({"roads{}"}, {});
        // The step is there only to close a prompt should one appear, so that a failure does not
        // block the run. A plain roads{} is no expression, so this variant shows no dialog and
        // leaves the item unselected, whereas the attribute variant asks for the same name.
        ModalDriver driver({[](QDialog *shown) { shown->reject(); }});
        widget.choiceWidget()->toggleItem(widget.choiceWidget()->view()->model()->index(0, 0));
        QCOMPARE(driver.dialogsShown(), 0);
        QVERIFY(widget.selection().isEmpty());
    }

    void invalidMarksFollowTheNextChange()
    {
        QZORListWidgetEx list;
        QTableView *view = list.table()->view();
        list.setItems({"a", "b"});
        list.setInvalidItems({"b"}, QStringLiteral("unknown"));
        // setInvalidItems() alone leaves the existing rows unmarked; the addItem() below is the
        // change that brings the marks out.
        QVERIFY(!view->model()->index(1, 0).data(Qt::ToolTipRole).isValid());
        list.addItem(QStringLiteral("c"));
        const QColor invalid = toQColor(QZORThemeSettings::instance()->invalidRed());
        QCOMPARE(view->model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), invalid);
        QCOMPARE(view->model()->index(1, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("unknown"));
        // Removing "a" moves "b" from row 1 to row 0. The tool tip moves along, so a mark belongs
        // to the name and not to the row number.
        list.removeItems({"a"});
        QCOMPARE(list.items(), (QStringList{"b", "c"}));
        QCOMPARE(view->model()->index(0, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("unknown"));
        QVERIFY(!view->model()->index(1, 0).data(Qt::ToolTipRole).isValid());
    }

    void editableListHasABlankRowAndImport()
    {
        QZORListWidgetEx list(QZORListWidgetEx::EditableWithImport);
        QTableView *view = list.table()->view();
        auto tester = checkModel(view->model());
        list.setItems({"a"});
        // One item plus the blank row for typing.
        QCOMPARE(view->model()->rowCount(), 2);
        QVERIFY(list.findChild<QAbstractButton *>(QStringLiteral("qpbImport")));
        // Writing into the blank row turns it into a real item, which items() then reports.
        QVERIFY(view->model()->setData(view->model()->index(1, 0), QStringLiteral("b")));
        QCOMPARE(list.items(), (QStringList{"a", "b"}));
    }
};

QTEST_MAIN(tst_QZOROrderedListWidget)
#include "tst_qzororderedlistwidget.moc"
