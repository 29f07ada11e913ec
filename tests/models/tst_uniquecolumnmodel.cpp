/*
 * Checks an item model that keeps the names in column 0 unique, together with the name finder and
 * the validator that go with it. Rows are put in directly to set up a state, then changed through
 * setData, insertRows or the append calls, and the stored text is read back because the model may
 * replace what was typed. Comparison ignores case and a few reserved words count as taken. The
 * same idea of empty, partly filled and complete rows runs through the default values, ValidRole
 * and the validator.
 */
#include "models/qzoritemdatarole.h"
#include "models/uniquecolumnmodel.h"

#include <qzorcore/qzorstringcodecs.h>

#include <QtTest>

#include "modelcheck.h"

namespace {
// Loads rows as given, without going through setData, so names are stored as written and not
// checked for clashes.
void fill(UniqueColumnModel &model, const QList<QStringList> &rows)
{
    model.setColumnCount(2);
    for (const QStringList &texts : rows) {
        QList<QStandardItem *> items;
        for (const QString &text : texts)
            items << new QStandardItem(text);
        // The call names the base class because the model has its own appendRow taking an index,
        // which hides the inherited overload for a list of items. The model takes ownership of the
        // items.
        model.QStandardItemModel::appendRow(items);
    }
}
} // namespace

class tst_UniqueColumnModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void takenNamesAreReplaced_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("kept");
        // Row 0 already holds "roads", and names that differ only in case clash.
        QTest::newRow("other case in another row") << 1 << 0 << QStringLiteral("ROADS") << false;
        // A row is not compared with itself, otherwise confirming an unchanged name would rename
        // it.
        QTest::newRow("same row keeps its name") << 0 << 0 << QStringLiteral("roads") << true;
        QTest::newRow("reserved word") << 1 << 0 << QStringLiteral("Output") << false;
        QTest::newRow("reserved word, upper case") << 1 << 0 << QStringLiteral("FEATURE_TYPE") << false;
        // Reserved words matter only in the name column, so column 1 accepts one unchanged.
        QTest::newRow("reserved word elsewhere") << 1 << 1 << QStringLiteral("input") << true;
        QTest::newRow("empty") << 1 << 0 << QString() << true;
        QTest::newRow("free") << 1 << 0 << QStringLiteral("rivers") << true;
    }
    void takenNamesAreReplaced()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(bool, kept);
        UniqueColumnModel model(0);
        auto tester = checkModel(&model);
        fill(model, {{QStringLiteral("roads"), QStringLiteral("a")},
                     {QStringLiteral("x"), QStringLiteral("b")},
                     {QStringLiteral("roads_1"), QStringLiteral("c")}});
        // setData returns true even when it stores a different name, so success does not mean the
        // typed text was kept. The cell must be read again.
        QVERIFY(model.setData(model.index(row, column), typed));
        const QString stored = model.index(row, column).data().toString();
        if (kept) {
            QCOMPARE(stored, typed);
            return;
        }
        // A replacement begins with the text as typed, in its own case, and only adds to it.
        QVERIFY(stored.startsWith(typed));
        for (int other = 0; other < model.rowCount(); ++other)
            if (other != row)
                QVERIFY(stored.compare(model.index(other, 0).data().toString(), Qt::CaseInsensitive) != 0);
        // Row 2 holds "roads_1", so for "ROADS" simply adding "_1" would clash again and the
        // search has to go on.
        QVERIFY(stored.compare(QStringLiteral("roads_1"), Qt::CaseInsensitive) != 0);
    }

    void defaultsFillNewRowsAndDoNotCount()
    {
        UniqueColumnModel model(0);
        auto tester = checkModel(&model);
        fill(model, {{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("b"), QStringLiteral("2")}});
        // The third column is added after the rows were filled, which leaves column 2 empty in
        // rows 0 and 1 and makes them incomplete.
        model.setColumnCount(3);
        model.setDefaults({{1, QStringLiteral("def")}});
        QVERIFY(model.insertRows(2, 3));
        for (int row = 2; row < 5; ++row)
            QCOMPARE(model.index(row, 1).data().toString(), QStringLiteral("def"));
        // Row 3 holds the default "def" in column 1 and still counts as empty, since a default is
        // not input.
        QVERIFY(model.isRowEmpty(3));
        QVERIFY(!model.isRowComplete(0));
        QVERIFY(model.setData(model.index(0, 2), QStringLiteral("x")));
        QVERIFY(model.isRowComplete(0));
        // The write is accepted, but reading gives the state of the row and not the value written.
        // Row 1 has "b" and "2" with a gap in column 2, so it reads false; row 3 has nothing
        // beyond its default and reads true.
        QVERIFY(model.setData(model.index(1, 2), true, ValidRole));
        QCOMPARE(model.index(1, 2).data(ValidRole), QVariant(false));
        QVERIFY(model.setData(model.index(3, 2), false, ValidRole));
        QCOMPARE(model.index(3, 2).data(ValidRole), QVariant(true));
    }

    void rowsAreAppendedBelowNamedRows()
    {
        UniqueColumnModel model(0);
        auto tester = checkModel(&model);
        model.setColumnCount(2);
        // An invalid index adds a row while the model is empty. Once row 0 exists without a name,
        // neither an invalid index nor an index in that row adds another.
        model.appendRow(QModelIndex());
        QCOMPARE(model.rowCount(), 1);
        model.appendRow(QModelIndex());
        model.appendRow(model.index(0, 1));
        QCOMPARE(model.rowCount(), 1);
        QVERIFY(model.setData(model.index(0, 0), QStringLiteral("a")));
        // With row 0 named and last, this adds row 1. The repeated call does nothing because a row
        // already follows row 0.
        model.possiblyAppendRow(model.index(0, 1));
        QCOMPARE(model.rowCount(), 2);
        model.possiblyAppendRow(model.index(0, 1));
        QCOMPARE(model.rowCount(), 2);
        // Unlike possiblyAppendRow, this adds a row below a named one even when another row
        // already follows.
        model.appendRow(model.index(0, 0));
        QCOMPARE(model.rowCount(), 3);
    }

    void aMillionTakenNamesStillGiveAFreeOne()
    {
        // The set holds lower-case names only, so "Name" must be folded to "name" before the
        // lookup. With name_1 to name_1000000 taken as well, the search must neither stop at a
        // fixed limit nor return a taken name.
        QSet<QString> taken{QStringLiteral("name")};
        for (int i = 1; i <= 1000000; ++i)
            taken.insert(QStringLiteral("name_%1").arg(i));
        const QString free = QZORFindNewName(QStringLiteral("Name"), taken);
        QVERIFY(!taken.contains(free.toLower()));
    }

    void validatorNeedsWholeRows_data()
    {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<bool>("valid");
        QTest::newRow("no rows") << QList<QStringList>{} << false;
        // A single empty row is valid but no rows at all is not, and a row with only one of its
        // two columns filled fails.
        QTest::newRow("one empty row") << QList<QStringList>{{QString(), QString()}} << true;
        QTest::newRow("full row") << QList<QStringList>{{QStringLiteral("a"), QStringLiteral("b")}} << true;
        QTest::newRow("half row") << QList<QStringList>{{QStringLiteral("a"), QString()}} << false;
    }
    void validatorNeedsWholeRows()
    {
        QFETCH(QList<QStringList>, rows);
        QFETCH(bool, valid);
        UniqueColumnModel model(0);
        fill(model, rows);
        UniqueColumnModelValidator validator(&model, {0, 1});
        validator.validate();
        QCOMPARE(validator.isValid(), valid);
        // The message is empty exactly when the input is valid, so a refusal comes with a text to
        // show.
        QCOMPARE(validator.message().isEmpty(), valid);
    }
};

QTEST_GUILESS_MAIN(tst_UniqueColumnModel)
#include "tst_uniquecolumnmodel.moc"
