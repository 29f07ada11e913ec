/*
 * Calls a function that shows a modal selection dialog and hands the choice back through a
 * reference argument, with its return value telling accept from reject. The call blocks until the
 * dialog closes, so each test first gives a ModalDriver a step that inspects the dialog and then
 * accepts or rejects it. What the step records in local variables is compared after the call.
 */
#include "forms/selection/qzorselectiondialog.h"

#include "forms/selection/qzorselectiontreewidget.h"
#include "forms/selection/qzorselectionwidget.h"
#include "modaldriver.h"

#include <QLineEdit>
#include <QTreeView>
#include <QtTest>

class tst_QZORSelectionDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void icons_data()
    {
        QTest::addColumn<QStringList>("icons");
        QTest::addColumn<QList<bool>>("withIcon");
        // Icons are matched to items by position, with one exception: a single icon serves all
        // items. Two icons for three items leave the third without one.
        QTest::newRow("none") << QStringList{} << QList<bool>{false, false, false};
        QTest::newRow("one for all") << QStringList{"plus.png"} << QList<bool>{true, true, true};
        QTest::newRow("two of three") << QStringList{"plus.png", ":/images/minus.png"}
                                      << QList<bool>{true, true, false};
    }
    void icons()
    {
        QFETCH(QStringList, icons);
        QFETCH(QList<bool>, withIcon);
        QList<bool> seen;
        ModalDriver driver({[&seen](QDialog *shown) {
            auto *widget = shown->findChild<QZORSelectionWidget *>();
            QVERIFY(widget);
            QAbstractItemModel *model = widget->view()->model();
            // The outer loop runs over the names, so seen is in the order a, b, c whatever the row
            // order, and lines up with withIcon.
            for (const char *name : {"a", "b", "c"})
                for (int row = 0; row < model->rowCount(); ++row)
                    if (model->index(row, 0).data().toString() == QLatin1String(name))
                        seen << !model->index(row, 0).data(Qt::DecorationRole).value<QIcon>().isNull();
            shown->reject();
        }});
        // A value set beforehand shows that rejecting leaves the caller's list untouched.
        QStringList result{"kept"};
        QVERIFY(
            !QZORSelectionDialog({"a", "b", "c"}, {}, icons, QStringLiteral("Pick"), true, true, false, false, result));
        QCOMPARE(seen, withIcon);
        QCOMPARE(result, QStringList{"kept"});
    }

    void flatListFlags()
    {
        QStringList result;
        bool single = false;
        bool filterShown = false;
        ModalDriver driver({[&](QDialog *shown) {
            QCOMPARE(shown->windowTitle(), QStringLiteral("Pick one"));
            auto *widget = shown->findChild<QZORSelectionWidget *>();
            // Both signs of single selection have to hold: the view's mode, and a select-all box
            // that is hidden in its own right.
            single = widget->view()->selectionMode() == QAbstractItemView::SingleSelection
                     && !widget->findChild<QWidget *>(QStringLiteral("qcbSelectAllItems"))->isVisibleTo(widget);
            filterShown = widget->findChild<QLineEdit *>()->isVisible();
            QMetaObject::invokeMethod(shown, "accept");
        }});
        QVERIFY(
            QZORSelectionDialog({"a", "b"}, {"b"}, {}, QStringLiteral("Pick one"), false, false, true, true, result));
        QVERIFY(single);
        QVERIFY(!filterShown);
        // Accepting without a click returns the preselected item.
        QCOMPARE(result, QStringList{"b"});
    }

    void treeWithADelimiter()
    {
        QStringList result;
        ModalDriver driver({[](QDialog *shown) {
            QVERIFY(shown->findChild<QZORSelectionTreeWidget *>());
            QVERIFY(!shown->findChild<QZORSelectionWidget *>());
            QMetaObject::invokeMethod(shown, "accept");
        }});
        // The last argument supplies the delimiter, which brings up the tree; the other tests omit
        // it and get the flat list. The result holds full paths, not just leaf names.
        QVERIFY(QZORSelectionDialog({"a/x", "a/y", "b"}, {"a/y", "b"}, {}, QStringLiteral("Tree"), true, false, false,
                                    false, result, nullptr, QString(), QStringLiteral("/;")));
        QCOMPARE(result, (QStringList{"a/y", "b"}));
    }
};

QTEST_MAIN(tst_QZORSelectionDialog)
#include "tst_qzorselectiondialog.moc"
