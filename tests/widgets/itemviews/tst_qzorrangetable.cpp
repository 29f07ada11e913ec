/*
 * Tests the range table through its text form, its model and its generate dialog. A range map is a
 * comma-separated list of minimum, maximum and value triples; the model shows them as rows,
 * followed by a blank row for new input and, if enabled, a default row that stays last. Most tests
 * load a map, change the model or run the dialog, and compare the map that is written back. Dialog
 * tests queue their steps in a ModalDriver before opening the dialog. The number format follows
 * the process-wide default locale, so tests that depend on it set it themselves.
 */
#include "models/qzoritemdatarole.h"
#include "widgets/controls/qzorcheckbox.h"
#include "widgets/controls/qzorlineedit.h"
#include "widgets/itemviews/qzorchoicedelegate.h"
#include "widgets/itemviews/qzorrangetable.h"
#include "widgets/itemviews/qzortableview.h"
#include "widgets/itemviews/qzortablewidget.h"

#include <uiparammodel/validator.h>

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "modaldriver.h"
#include "modelcheck.h"

namespace {
// The table's model is reached through its child widget, so the tests edit the same model as the
// user would.
QAbstractItemModel *modelOf(QZORRangeTable &table)
{
    return table.findChild<QZORTableWidget *>()->model();
}

QStringList row(QAbstractItemModel *model, int r)
{
    return {model->index(r, 0).data().toString(), model->index(r, 1).data().toString(),
            model->index(r, 2).data().toString()};
}

// A failing QVERIFY returns from this helper alone. The calling test goes on, though it is already
// marked as failed.
void type(QAbstractItemModel *model, int r, int column, const QString &text)
{
    QVERIFY(model->setData(model->index(r, column), text));
}

// Fills the generate dialog, presses OK, and answers any warning with OK; the warning's text
// lands in `warning`.
QList<ModalDriver::Step> generate(const QString &minimum, const QString &maximum, const QString &count, bool openEnded,
                                  QString *warning)
{
    // The texts are captured by value because the step runs after generate() has returned. A
    // warning opens from within click(), so the second step has answered it by the time click()
    // returns.
    ModalDriver::Step fill = [=](QDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Generate Range Values"));
        dialog->findChild<QZORLineEdit *>(QStringLiteral("qleMin"))->setText(minimum);
        dialog->findChild<QZORLineEdit *>(QStringLiteral("qleMax"))->setText(maximum);
        dialog->findChild<QZORLineEdit *>(QStringLiteral("qleNumClasses"))->setText(count);
        dialog->findChild<QZORCheckBox *>(QStringLiteral("qcbOpenEndedRanges"))->setChecked(openEnded);
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        // Still open after a warning: close it as the user would.
        if (dialog->isVisible())
            dialog->reject();
    };
    // Runs just when a second dialog appears. The string behind the pointer belongs to the caller
    // and must outlive the run; with no warning it stays empty.
    ModalDriver::Step answer = [warning](QDialog *box) {
        if (auto *message = qobject_cast<QMessageBox *>(box))
            *warning = message->text();
        box->accept();
    };
    return {fill, answer};
}
} // namespace

class tst_QZORRangeTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The row count includes the blank row, which is never written. Nine fields make two ranges
    // and the default, so with the blank row there are 4 rows. Seven fields make two whole
    // triples, and the left-over 7 is dropped. An empty default row still writes its three empty
    // fields, as ",,".
    void rangeMapTexts_data()
    {
        QTest::addColumn<bool>("defaultRow");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("written");
        QTest::newRow("empty with default") << true << "" << 2 << ",,";
        QTest::newRow("empty without default") << false << "" << 1 << "";
        QTest::newRow("two ranges and a default")
            << true << "0,10,low,10,20,high,,,other" << 4 << "0,10,low,10,20,high,,,other";
        QTest::newRow("seventh field ignored") << false << "0,5,a,5,9,b,7" << 3 << "0,5,a,5,9,b";
        // Spaces and commas inside a value are written as <u0020> and <u002c>, so this value reads
        // "a b,c" and still takes one field.
        QTest::newRow("escaped value") << false << "1,2,a<u0020>b<u002c>c" << 2 << "1,2,a<u0020>b<u002c>c";
        // A minimum or maximum with several bands is quoted instead, which keeps its comma from
        // splitting the triple.
        QTest::newRow("quoted bands") << false << "\"0,100\",\"5,150\",x" << 2 << "\"0,100\",\"5,150\",x";
    }
    void rangeMapTexts()
    {
        QFETCH(bool, defaultRow);
        QFETCH(QString, text);
        QFETCH(int, rows);
        QFETCH(QString, written);
        QZORRangeTable table(QStringLiteral("ranges"));
        auto tester = checkModel(modelOf(table));
        // Set before the map is loaded, because it decides whether a triple such as ",,,other" at
        // the end is the default row.
        table.setHasDefaultRow(defaultRow);
        table.setRangeMap(text);
        QCOMPARE(modelOf(table)->rowCount(), rows);
        QCOMPARE(table.rangeMap(), written);
    }

    void theDefaultRowIsALabelThatSpansTwoColumns()
    {
        QZORRangeTable table(QStringLiteral("ranges"));
        QAbstractItemModel *model = modelOf(table);
        auto tester = checkModel(model);
        table.setRangeMap(QStringLiteral("0,10,low,,,rest"));
        // One range, the blank row and the default row; so the blank row is row 1 and the label is
        // in row 2.
        QCOMPARE(model->rowCount(), 3);
        const QModelIndex label = model->index(2, 0);
        QCOMPARE(label.data().toString(), QStringLiteral("Default:"));
        QVERIFY(label.data(Qt::FontRole).value<QFont>().bold());
        // 130 is Qt::AlignRight (2) plus Qt::AlignVCenter (128).
        QCOMPARE(label.data(Qt::TextAlignmentRole).toInt(), 130);
        QVERIFY(!(model->flags(label) & Qt::ItemIsEditable));
        QVERIFY(!model->setData(label, QStringLiteral("x")));
        QCOMPARE(model->index(2, 2).data().toString(), QStringLiteral("rest"));
        // The label covers the minimum and maximum columns, since a default has no bounds. Its
        // value in column 2 stays a cell of its own.
        QCOMPARE(table.findChild<QZORTableWidget *>()->view()->columnSpan(2, 0), 2);
        QCOMPARE(row(model, 1), (QStringList{"", "", ""}));
    }

    void typingIntoTheBlankRowMakesARange()
    {
        QZORRangeTable table(QStringLiteral("ranges"));
        QAbstractItemModel *model = modelOf(table);
        auto tester = checkModel(model);
        QSignalSpy changed(&table, &QZORRangeTable::rangeMapChanged);
        // Row 0 is the blank row of a new table. Typing turns it into a range and adds a new blank
        // row below, so 2 rows become 3.
        type(model, 0, 0, QStringLiteral("5"));
        QCOMPARE(model->rowCount(), 3);
        // Until the user types a value, it is made from the bounds: "5 .. " now and "5 .. 10" once
        // the maximum is there.
        QCOMPARE(row(model, 0), (QStringList{"5", "", "5 .. "}));
        QVERIFY(!changed.isEmpty());
        // The signal must carry the map as it stands after the change, not the one before it.
        QCOMPARE(changed.last().at(0).toString(), table.rangeMap());
        type(model, 0, 1, QStringLiteral("10"));
        QCOMPARE(row(model, 0), (QStringList{"5", "10", "5 .. 10"}));
        // The trailing ",,," is one separator and the empty default row's ",,".
        QCOMPARE(table.rangeMap(), QStringLiteral("5,10,5<u0020>..<u0020>10,,,"));

        type(model, 0, 2, QStringLiteral("medium"));
        // The value was typed by hand, so a new maximum must no longer replace it.
        type(model, 0, 1, QStringLiteral("12"));
        QCOMPARE(row(model, 0), (QStringList{"5", "12", "medium"}));
        QCOMPARE(model->rowCount(), 3);
    }

    // A comma typed into a minimum must not split the row in the written map.
    void commasInRangesSurviveTheRoundTrip()
    {
        QZORRangeTable table(QStringLiteral("ranges"));
        // Without band support the comma in "1,5" is plain text, not a separator between two
        // bands.
        table.setMultiBandSupport(false);
        QAbstractItemModel *model = modelOf(table);
        type(model, 0, 0, QStringLiteral("1,5"));
        type(model, 0, 1, QStringLiteral("2"));
        type(model, 0, 2, QStringLiteral("v"));
        QZORRangeTable copy(QStringLiteral("copy"));
        // Reading the written map into a second table shows that the writer and the reader agree
        // on how a comma is protected.
        copy.setRangeMap(table.rangeMap());
        QCOMPARE(row(modelOf(copy), 0), (QStringList{"1,5", "2", "v"}));
        QCOMPARE(copy.rangeMap(), table.rangeMap());
    }

    void theBlankAndDefaultRowsStay()
    {
        QZORRangeTable table(QStringLiteral("ranges"));
        QAbstractItemModel *model = modelOf(table);
        auto tester = checkModel(model);
        table.setRangeMap(QStringLiteral("0,1,a,1,2,b,,,c"));
        // Rows 0 and 1 are ranges, 2 is blank and 3 is the default. This span takes in the blank
        // row, so the whole call is refused and row 1 stays as well.
        QVERIFY(!model->removeRows(1, 2));
        QVERIFY(!model->removeRows(2, 1));
        QVERIFY(!model->removeRows(-1, 1));
        QVERIFY(!model->removeRows(0, 0));
        QVERIFY(model->removeRows(0, 2));
        QCOMPARE(model->rowCount(), 2);
        // A negative position, a count of zero and a valid parent are refused; the table has no
        // child rows.
        QVERIFY(!model->insertRows(-1, 1));
        QVERIFY(!model->insertRows(0, 0));
        QVERIFY(!model->insertRows(0, 1, model->index(0, 0)));
        // Inserting at the end is accepted, but the new row goes in above the default row, which
        // must stay last.
        QVERIFY(model->insertRows(model->rowCount(), 1));
        QCOMPARE(model->index(model->rowCount() - 1, 0).data().toString(), QStringLiteral("Default:"));
        QCOMPARE(model->index(model->rowCount() - 1, 2).data().toString(), QStringLiteral("c"));
    }

    void theRemoveToolLeavesTheBlankAndDefaultRows()
    {
        QZORRangeTable table(QStringLiteral("ranges"));
        table.setRangeMap(QStringLiteral("0,1,a,1,2,b,,,c"));
        auto *widget = table.findChild<QZORTableWidget *>();
        // The selection includes the blank and default rows. The tool has to pass over them and
        // still remove the two ranges, where removeRows() would refuse such a span.
        widget->view()->selectAll();
        widget->removeRow();
        QCOMPARE(modelOf(table)->rowCount(), 2);
        QCOMPARE(table.rangeMap(), QStringLiteral(",,c"));
    }

    void rowsPastedOntoTheBlankRowGoBeforeIt()
    {
        QZORRangeTable from(QStringLiteral("from"));
        from.setRangeMap(QStringLiteral("0,1,a,1,2,b,,,"));
        QAbstractItemModel *source = modelOf(from);
        QModelIndexList cells;
        // All four source rows are copied, with the blank and the default row among them.
        for (int r = 0; r < source->rowCount(); ++r)
            for (int c = 0; c < 3; ++c)
                cells << source->index(r, c);
        // mimeData() hands its result to the caller, who must delete it.
        std::unique_ptr<QMimeData> data(source->mimeData(cells));

        QZORRangeTable to(QStringLiteral("to"));
        QAbstractItemModel *target = modelOf(to);
        auto tester = checkModel(target);
        to.setRangeMap(QStringLiteral("5,6,x,,,d"));
        // The target has three rows, so row 3 is past its end. The two ranges still go in before
        // the blank row, and the source's blank and default rows are left out: 3 ranges, blank and
        // default make 5.
        QVERIFY(target->dropMimeData(data.get(), Qt::CopyAction, 3, 0, QModelIndex()));
        QCOMPARE(to.rangeMap(), QStringLiteral("5,6,x,0,1,a,1,2,b,,,d"));
        QCOMPARE(target->rowCount(), 5);
        QCOMPARE(row(target, 3), (QStringList{"", "", ""}));
    }

    void validityComesFromTheColumnDelegates()
    {
        QZORRangeTable table(QStringLiteral("ranges"));
        QAbstractItemModel *model = modelOf(table);
        auto tester = checkModel(model);
        ui::param::model::SingleStringValidator validator;
        // Just the text "bad" fails, so the outcome for each cell is known.
        validator.setCheck([](const QString &text, QString &) { return text != QLatin1String("bad"); });
        validator.setOptional(true);
        QZORChoiceDelegate delegate;
        delegate.setEditable(true, &validator);
        delegate.setUpdateValidity(true);
        table.setRangeMap(QStringLiteral("0,1,good,1,2,bad,,,fine"));
        // Without a delegate on the column nothing judges the texts, so even "bad" passes.
        QVERIFY(table.isValid());
        // Setting the delegate checks the texts that are already there, with no edit needed.
        table.setColumnDelegate(2, &delegate);
        QCOMPARE(model->index(0, 2).data(ValidRole).toBool(), true);
        QCOMPARE(model->index(1, 2).data(ValidRole).toBool(), false);
        QVERIFY(!table.isValid());
        // Validity is kept as data of the cell. Writing it directly makes the table valid although
        // the text is still "bad".
        QVERIFY(model->setData(model->index(1, 2), true, ValidRole));
        QVERIFY(table.isValid());
        // Row 3 is the default row, which counts towards the table's validity like a range.
        QVERIFY(model->setData(model->index(3, 2), false, ValidRole));
        QVERIFY(!table.isValid());
        table.setHeaderLabels(QStringLiteral("From"), QStringLiteral("To"), QStringLiteral("Class"));
        QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Class"));
    }

    void generatedRanges_data()
    {
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<QString>("maximum");
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("openEnded");
        QTest::addColumn<QString>("map");
        // The span of 10 over 2 ranges gives steps of 5: 0 to 5 and 5 to 10.
        QTest::newRow("two ranges") << "0"
                                    << "10"
                                    << "2" << false << "0,5,0<u0020>..<u0020>5,5,10,5<u0020>..<u0020>10,,,";
        // Open-ended adds a range without a minimum before the first and one without a maximum
        // after the last, so a count of 2 gives four ranges.
        QTest::newRow("open-ended") << "0"
                                    << "10"
                                    << "2" << true
                                    << ",0,<u0020>..<u0020>0,0,5,0<u0020>..<u0020>5,5,10,5<u0020>..<u0020>10,"
                                       "10,,10<u0020>..<u0020>,,,";
        // A span of zero is allowed and gives the asked number of identical ranges.
        QTest::newRow("equal bounds") << "3"
                                      << "3"
                                      << "2" << false << "3,3,3<u0020>..<u0020>3,3,3,3<u0020>..<u0020>3,,,";
        // An empty bound is read as 0.
        QTest::newRow("empty minimum") << ""
                                       << "1"
                                       << "1" << false << "0,1,0<u0020>..<u0020>1,,,";
        // Bounds are written with 15 significant digits, so 2/3 ends in 7. The last maximum is 1
        // without a rounding rest.
        QTest::newRow("thirds") << "0"
                                << "1"
                                << "3" << false
                                << "0,0.333333333333333,0<u0020>..<u0020>0.333333333333333,0.333333333333333,"
                                   "0.666666666666667,0.333333333333333<u0020>..<u0020>0.666666666666667,"
                                   "0.666666666666667,1,0.666666666666667<u0020>..<u0020>1,,,";
        // Bands are stepped separately: 0 to 10 by 5 and 100 to 200 by 50, which makes the middle
        // bound "5,150".
        QTest::newRow("two bands") << "0,100"
                                   << "10,200"
                                   << "2" << false
                                   << "\"0,100\",\"5,150\",0<u002c>100<u0020>..<u0020>5<u002c>150,"
                                      "\"5,150\",\"10,200\",5<u002c>150<u0020>..<u0020>10<u002c>200,,,";
    }
    void generatedRanges()
    {
        QFETCH(QString, minimum);
        QFETCH(QString, maximum);
        QFETCH(QString, count);
        QFETCH(bool, openEnded);
        QFETCH(QString, map);
        // The dialog reads numbers in the default locale, so it is fixed here; the system's own
        // might use a decimal comma.
        QLocale::setDefault(QLocale::c());
        QZORRangeTable table(QStringLiteral("ranges"));
        table.setMultiBandSupport(true);
        auto tester = checkModel(modelOf(table));
        // Generating replaces the old range and also empties the default value, as the expected
        // maps show by their ending.
        table.setRangeMap(QStringLiteral("7,8,old,,,previous default"));
        QString warning;
        // The driver has to be in place first, because the next call does not return until the
        // dialog is closed.
        ModalDriver driver(generate(minimum, maximum, count, openEnded, &warning));
        table.executeGenerateDialog();
        QCOMPARE(warning, QString());
        QCOMPARE(table.rangeMap(), map);
        // The second row from the end must be the blank one, ready for input after generating.
        QCOMPARE(modelOf(table)->index(modelOf(table)->rowCount() - 2, 0).data().toString(), QString());
    }

    void badInputIsRefusedWithAReason_data()
    {
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<QString>("maximum");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("warning");
        // An empty count is read as zero and refused as such.
        QTest::newRow("no count") << "0"
                                  << "10"
                                  << ""
                                  << "Zero is not a valid number of steps.";
        // 10001 is the first count above the limit.
        QTest::newRow("too many") << "0"
                                  << "10"
                                  << "10001"
                                  << "At most 10000 ranges can be generated.";
        QTest::newRow("bands differ") << "0,100"
                                      << "10"
                                      << "2"
                                      << "The number of comma separated bands in min and max must be the same.";
        QTest::newRow("reversed") << "10"
                                  << "0"
                                  << "2"
                                  << "The maximum value must not be smaller than the minimum.";
        // QLocale can parse "nan" and "inf" as doubles, so a successful parse alone is not enough
        // to accept a bound.
        QTest::newRow("nan") << "nan"
                             << "1"
                             << "2"
                             << "\"nan\" is not a number.";
        QTest::newRow("infinity") << "0"
                                  << "inf"
                                  << "2"
                                  << "\"inf\" is not a number.";
        // Both bounds are finite, but their distance of 2e308 is beyond the largest double, about
        // 1.8e308, and would become infinite.
        QTest::newRow("overflowing span") << "-1e308"
                                          << "1e308"
                                          << "2"
                                          << "The distance between the minimum and the maximum is too large.";
    }
    void badInputIsRefusedWithAReason()
    {
        QFETCH(QString, minimum);
        QFETCH(QString, maximum);
        QFETCH(QString, count);
        QFETCH(QString, warning);
        QLocale::setDefault(QLocale::c());
        QZORRangeTable table(QStringLiteral("ranges"));
        table.setRangeMap(QStringLiteral("7,8,old,,,kept"));
        QString shown;
        ModalDriver driver(generate(minimum, maximum, count, false, &shown));
        table.executeGenerateDialog();
        QCOMPARE(shown, warning);
        // A refused input leaves the old range and the default value untouched.
        QCOMPARE(table.rangeMap(), QStringLiteral("7,8,old,,,kept"));
    }

    // Where the comma is the decimal separator, bands are separated by semicolons.
    void decimalCommaLocale()
    {
        QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
        QZORRangeTable table(QStringLiteral("ranges"));
        table.setHasDefaultRow(false);
        QString warning;
        // In German format "0,5;1.000" is two bands, 0.5 and 1000, because the period groups
        // thousands.
        ModalDriver driver(
            generate(QStringLiteral("0,5;1.000"), QStringLiteral("1,5;2.000"), QStringLiteral("1"), false, &warning));
        table.executeGenerateDialog();
        // The default locale is process-wide. It is set back before the comparisons, since a
        // failing one returns at once and would leave later tests in German format.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(warning, QString());
        // The map does not follow the locale: numbers get a decimal point and bands a comma, so a
        // map can be read anywhere. With the default row switched off there is no trailing ",,,".
        QCOMPARE(table.rangeMap(),
                 QStringLiteral("\"0.5,1000\",\"1.5,2000\",0.5<u002c>1000<u0020>..<u0020>1.5<u002c>2000"));
    }

    void decimalCommaLocaleNamesItsSeparator()
    {
        QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
        QZORRangeTable table(QStringLiteral("ranges"));
        QString warning;
        // Two bands against one, as in "bands differ" above, but the message must name the
        // semicolon that this locale uses.
        ModalDriver driver(
            generate(QStringLiteral("0;100"), QStringLiteral("10"), QStringLiteral("2"), false, &warning));
        table.executeGenerateDialog();
        QLocale::setDefault(QLocale::c());
        QCOMPARE(warning, QStringLiteral("The number of semicolon separated bands in min and max must be the same."));
    }
};

QTEST_MAIN(tst_QZORRangeTable)
#include "tst_qzorrangetable.moc"
