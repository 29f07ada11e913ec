/*
 * Drives a select-all check box over a filtering row-select model and checks both directions:
 * checking rows changes the state of the box, and clicking the box changes the rows the filter
 * lets through. One model and one box live through a whole sequence, so each block starts from the
 * state the previous one left. A second test destroys the model before the box.
 */
#include "models/qzorrowselectmodel.h"
#include "widgets/itemviews/qzorselectallcheckbox.h"

#include <QStandardItemModel>
#include <QtTest>

#include "modelcheck.h"

class tst_QZORSelectAllCheckBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void followsTheShownRows()
    {
        QStandardItemModel source;
        for (const char *name : {"road 1", "river 2", "road 3"})
            source.appendRow(new QStandardItem(QString::fromLatin1(name)));
        QZORRowSelectModel model;
        auto tester = checkModel(&model);
        model.setSourceModel(&source);
        QZORSelectAllCheckBox box;
        QCOMPARE(box.objectName(), QStringLiteral("SelectAll"));
        QCOMPARE(box.text(), QStringLiteral("Select &All"));
        box.setModel(&model);
        QCOMPARE(box.checkState(), Qt::Unchecked);

        QVERIFY(model.setData(model.index(0, 0), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(box.checkState(), Qt::PartiallyChecked);
        model.setFilterFixedString(QStringLiteral("road"));
        // The filter shows two rows and one is already checked. A click on the partly checked box
        // completes the selection instead of clearing it: 2 selected, with "river 2" left out.
        box.click();
        QCOMPARE(box.checkState(), Qt::Checked);
        QCOMPARE(model.numSelected(), 2);

        box.click();
        QCOMPARE(box.checkState(), Qt::Unchecked);
        QCOMPARE(model.numSelected(), 0);
        box.click();
        QCOMPARE(box.checkState(), Qt::Checked);
        QCOMPARE(model.numSelected(), 2);

        // No source name contains "rail", so no rows are shown and the box has nothing to act on.
        model.setFilterFixedString(QStringLiteral("rail"));
        model.deselectAll();
        model.invalidate();
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(!box.isEnabled());
        model.setFilterFixedString(QString());
        QVERIFY(box.isEnabled());
        QCOMPARE(box.checkState(), Qt::Unchecked);
    }

    void outlivesItsModel()
    {
        // Declared outside the inner block so that it outlives the model; the calls below must not
        // reach the destroyed one.
        QZORSelectAllCheckBox box;
        {
            QStandardItemModel source;
            source.appendRow(new QStandardItem(QStringLiteral("a")));
            QZORRowSelectModel model;
            model.setSourceModel(&source);
            box.setModel(&model);
        }
        box.click();
        box.updateState();
        QVERIFY(box.isEnabled());
    }
};

QTEST_MAIN(tst_QZORSelectAllCheckBox)
#include "tst_qzorselectallcheckbox.moc"
