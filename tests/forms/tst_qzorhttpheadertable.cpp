// The header table: the stock headers it offers, read-only tables, what it hands back, and the
// rows it marks as unsendable.
#include "forms/qzorhttpheadertable.h"
#include "widgets/controls/qzordisclosuregroupbox.h"
#include "widgets/itemviews/qzortablewidget.h"

#include <QAbstractItemModel>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QToolButton>
#include <QtTest>

namespace {

// Joins each pair to "Name=Value", so one comparison covers names, values and order. getValues()
// has to return two lists of equal length, as values are read by the index of the name.
QStringList rows(const QZORHttpHeaderTable &table)
{
    QStringList names, values, list;
    table.getValues(names, values);
    for (int i = 0; i < names.size(); ++i)
        list << names.at(i) + QLatin1Char('=') + values.at(i);
    return list;
}

// The three stock rows, in the order in which the table adds them after the given ones.
const QString kType = QStringLiteral("Content-Type=application/x-www-form-urlencoded");
const QString kLanguage = QStringLiteral("Content-Language=en-US");
const QString kAccept = QStringLiteral("Accept=application/json");

} // namespace

class tst_QZORHttpHeaderTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stockHeaders_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("expected");
        // With nothing given, the table still has its three stock rows.
        QTest::newRow("empty") << QStringList() << QStringList() << QStringList{kType, kLanguage, kAccept};
        // A given header with the same spelling takes the place of the stock one, so "Accept"
        // appears once, with the given value.
        QTest::newRow("accept given") << QStringList{"Accept"} << QStringList{"text/xml"}
                                      << QStringList{"Accept=text/xml", kType, kLanguage};
        // The match is by exact letter case: "content-type" does not stand in for the stock
        // "Content-Type", and both rows are there. problems() then reports such a pair.
        QTest::newRow("other letter case") << QStringList{"content-type"} << QStringList{"text/plain"}
                                           << QStringList{"content-type=text/plain", kType, kLanguage, kAccept};
        // "X-B" has no value to go with it and is dropped, not added with an empty value.
        QTest::newRow("more names than values")
            << QStringList{"X-A", "X-B"} << QStringList{"1"} << QStringList{"X-A=1", kType, kLanguage, kAccept};
        QTest::newRow("all given") << QStringList{"Content-Type", "Content-Language", "Accept"}
                                   << QStringList{"a", "b", "c"}
                                   << QStringList{"Content-Type=a", "Content-Language=b", "Accept=c"};
    }

    void stockHeaders()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, values);
        QFETCH(QStringList, expected);
        QZORHttpHeaderTable table;
        table.setValues(names, values, false);
        QCOMPARE(rows(table), expected);
    }

    void getValuesAppends()
    {
        QZORHttpHeaderTable table;
        // The empty value in the middle is kept. Skipping it would shift "3" to the wrong name.
        table.setValues({"X-A", "X-B", "X-C"}, {"1", "", "3"}, false);
        // The lists start with an entry each to show that getValues() adds to them and does not
        // clear them.
        QStringList names{"before"}, values{"b"};
        table.getValues(names, values);
        QCOMPARE(names, (QStringList{"before", "X-A", "X-B", "X-C", "Content-Type", "Content-Language", "Accept"}));
        // The first four values are "b" from before the call and the three loaded ones; the stock
        // values follow.
        QCOMPARE(values.mid(0, 4), (QStringList{"b", "1", "", "3"}));
        // Loading again replaces the rows.
        table.setValues({}, {}, false);
        // Only the three stock rows are left, none of the earlier X- rows.
        QCOMPARE(rows(table).size(), 3);
    }

    void readOnly_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("read only") << true;
        QTest::newRow("editable") << false;
    }

    void readOnly()
    {
        QFETCH(bool, readOnly);
        QZORHttpHeaderTable table;
        table.setValues({"X-A"}, {"1"}, readOnly);
        auto *widget = table.findChild<QZORTableWidget *>();
        QVERIFY(widget);
        QAbstractItemModel *model = widget->model();
        // One given header and three stock ones. The loop below checks the stock rows too, so
        // read-only covers the whole table.
        QCOMPARE(model->rowCount(), 4);
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < 2; ++column)
                QCOMPARE(bool(model->flags(model->index(row, column)) & Qt::ItemIsEditable), !readOnly);
        }
        // Buttons that add, remove or move rows go together with editing: shown in an editable
        // table, hidden in a read-only one.
        QCOMPARE(widget->isAddRemoveButtonsVisible(), !readOnly);
        QCOMPARE(widget->isMoveButtonsVisible(), !readOnly);
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Value"));
        auto *group = table.findChild<QZORDisclosureGroupBox *>();
        QCOMPARE(group->title(), QStringLiteral("HTTP Headers"));
        // The group starts closed, so a caller has to open it for the rows to be seen.
        QVERIFY(!group->isOpen());
    }

    void everyCellChangeIsAnnounced()
    {
        QZORHttpHeaderTable table;
        QSignalSpy modified(&table, &QZORHttpHeaderTable::modified);
        table.setValues({"X-A"}, {"1"}, false);
        // Loading one header is announced twice, although the table ends up with four rows of two
        // cells.
        QCOMPARE(modified.count(), 2);
        modified.clear();
        QAbstractItemModel *model = table.findChild<QZORTableWidget *>()->model();
        // Writes through the model, as a cell editor would. One cell changed means one signal.
        model->setData(model->index(0, 1), QStringLiteral("2"));
        QCOMPARE(modified.count(), 1);
        QCOMPARE(rows(table).first(), QStringLiteral("X-A=2"));
    }

    // Each row gives at most one problem, with the exact text expected. An empty text means that
    // the headers are sound.
    void unsendableRowsAreMarked_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("problem");
        QTest::newRow("sound") << QStringList{"X-Token"} << QStringList{"abc def"} << QString();
        QTest::newRow("empty name") << QStringList{""} << QStringList{"v"} << "Row 1: the header has no name";
        QTest::newRow("blank in name") << QStringList{"X Token"} << QStringList{"v"}
                                       << "Row 1: the name 'X Token' holds characters a header name cannot have";
        QTest::newRow("colon in name") << QStringList{"X:Y"} << QStringList{"v"}
                                       << "Row 1: the name 'X:Y' holds characters a header name cannot have";
        // A line break would end the header, and the rest would be read as a header of its own.
        QTest::newRow("line break in value") << QStringList{"X-A"} << QStringList{"v\r\nSet-Cookie: a=b"}
                                             << "Row 1: the value of 'X-A' holds a line break";
        // Header names are compared without regard to case here, and the later row is the one
        // reported.
        QTest::newRow("named twice") << QStringList{"X-A", "x-a"} << QStringList{"1", "2"}
                                     << "Row 2: the header 'x-a' is given more than once";
        // The given "accept" is row 1 and does not replace the stock header, so the stock "Accept"
        // in row 4 is the repeated one and gets the mark.
        QTest::newRow("stock header in other case")
            << QStringList{"accept"} << QStringList{"text/xml"} << "Row 4: the header 'Accept' is given more than once";
    }

    void unsendableRowsAreMarked()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, values);
        QFETCH(QString, problem);
        QZORHttpHeaderTable table;
        table.setValues(names, values, false);
        const QStringList problems = table.problems();
        QCOMPARE(problems, problem.isEmpty() ? QStringList() : QStringList{problem});
        auto *group = table.findChild<QZORDisclosureGroupBox *>();
        // The group box carries the mark as well, so a closed group still shows that something
        // inside is wrong.
        QCOMPARE(group->isValid(), problem.isEmpty());
        // Shown as read: the row is kept and its cells say what is wrong.
        QCOMPARE(rows(table).size(), table.findChild<QZORTableWidget *>()->model()->rowCount());
        if (!problem.isEmpty()) {
            // Takes the row from the text: "Row 4: ..." gives "4:", then "4", then index 3.
            const int row = problem.section(QLatin1Char(' '), 1, 1).chopped(1).toInt() - 1;
            QAbstractItemModel *model = table.findChild<QZORTableWidget *>()->model();
            // The tooltip is the text after the first colon and blank. The colon in 'X:Y' has no
            // blank after it and does not split the message.
            QCOMPARE(model->index(row, 0).data(Qt::ToolTipRole).toString(), problem.section(QStringLiteral(": "), 1));
        }
    }

    void markAFixedRowSound()
    {
        QZORHttpHeaderTable table;
        // A lone line feed counts as a line break, just as the pair in the table above does.
        table.setValues({"X-A"}, {"a\nb"}, false);
        QCOMPARE(table.problems().size(), 1);
        QAbstractItemModel *model = table.findChild<QZORTableWidget *>()->model();
        // Correcting the cell has to clear all three signs: the list of problems, the tooltip and
        // the mark on the group.
        model->setData(model->index(0, 1), QStringLiteral("ab"));
        QVERIFY(table.problems().isEmpty());
        QVERIFY(model->index(0, 0).data(Qt::ToolTipRole).toString().isEmpty());
        QVERIFY(table.findChild<QZORDisclosureGroupBox *>()->isValid());
    }
};

QTEST_MAIN(tst_QZORHttpHeaderTable)
#include "tst_qzorhttpheadertable.moc"
