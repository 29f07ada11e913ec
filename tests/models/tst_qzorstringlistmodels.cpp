/*
 * Checks two editable list models: one of single strings with tool tips and background colours per
 * row, and one of key and value pairs that can be exported as text. The tests edit rows, then read
 * the result back through the model's roles, and use a signal spy to count change notices. Many
 * steps probe the edges of the valid row range, where a call must be refused and leave the model
 * as it was.
 */
#include "models/qzorstringlistmodel.h"
#include "models/qzorstringpairlistmodel.h"

#include <QSignalSpy>
#include <QtTest>

#include "modelcheck.h"
#include "tooltiptext.h"

class tst_QZORStringListModels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowDataOnAnInvalidIndexIsRefused_data()
    {
        QTest::addColumn<int>("role");
        QTest::newRow("tool tip") << int(Qt::ToolTipRole);
        QTest::newRow("background") << int(Qt::BackgroundRole);
    }
    void rowDataOnAnInvalidIndexIsRefused()
    {
        QFETCH(int, role);
        QZORStringListModel model;
        auto tester = checkModel(&model);
        model.setStringList({QStringLiteral("a")});
        // Its index for row 1 is valid but belongs to another model, so testing isValid() alone
        // would let it through.
        QStringListModel other({QStringLiteral("x"), QStringLiteral("y")});
        QVERIFY(!model.setData(QModelIndex(), QStringLiteral("red"), role));
        QVERIFY(!model.setData(other.index(1), QStringLiteral("red"), role));
        // Nothing was kept for row -1 or row 1: a row inserted there reads nothing.
        QVERIFY(model.insertRows(0, 2));
        for (int row = 0; row < model.rowCount(); ++row)
            QVERIFY(!model.index(row).data(role).isValid());
    }

    // Tips and colours are tied to the row number and do not travel with the string when rows are
    // removed.
    void rowColoursAndTipsStayOnTheirRowNumbers()
    {
        QZORStringListModel model;
        auto tester = checkModel(&model);
        model.setStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QVERIFY(model.setData(model.index(1), QStringLiteral("tip"), Qt::ToolTipRole));
        QVERIFY(model.setData(model.index(1), QColor(Qt::red), Qt::BackgroundRole));
        QVERIFY(model.setData(model.index(2), QStringLiteral("#00ff00"), Qt::BackgroundRole));
        // Setting a tip or a colour sends no dataChanged, so a view is not told to repaint by this
        // signal.
        QCOMPARE(changed.count(), 0);
        // The colour was given as text and is read back as a QColor.
        QCOMPARE(model.index(2).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::green));
        // "c" moves up from row 2 to row 1 and now shows the tip and the red that were set for
        // "b".
        QVERIFY(model.removeRows(0, 1));
        QCOMPARE(model.index(1).data().toString(), QStringLiteral("c"));
        QCOMPARE(model.index(1).data(Qt::ToolTipRole).toString(), QStringLiteral("tip"));
        // This drops one role of one row, and the red on the same row stays. The later clearData()
        // takes no index and clears the role for the whole model.
        model.removeData(model.index(1), Qt::ToolTipRole);
        QVERIFY(!model.index(1).data(Qt::ToolTipRole).isValid());
        QCOMPARE(model.index(1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
        model.clearData(Qt::BackgroundRole);
        QVERIFY(!model.index(1).data(Qt::BackgroundRole).isValid());
        QVERIFY(!model.insertRows(-1, 1));
        // A count of zero is refused as well, not treated as a successful insertion of nothing.
        QVERIFY(!model.insertRows(0, 0));
        QVERIFY(!model.removeRows(-1, 1));
    }

    void pairsExportAsKeyValueText_data()
    {
        QTest::addColumn<bool>("unmatched");
        QTest::addColumn<QString>("text");
        // Spaces are handled differently on each side: in the key they become underscores,
        // "Output_Dir", and in the value they are dropped, "C:/MyData".
        QTest::newRow("matched only") << false << QStringLiteral("Output_Dir=C:/MyData");
        // A key without a value is written without the equals sign, as "Mode", while a value
        // without a key keeps it, as "=x". The pair with both sides empty adds nothing, not even a
        // separator.
        QTest::newRow("unmatched too") << true << QStringLiteral("Output_Dir=C:/MyData;Mode;=x");
    }
    void pairsExportAsKeyValueText()
    {
        QFETCH(bool, unmatched);
        QFETCH(QString, text);
        QZORStringPairListModel model({{QStringLiteral("Output Dir"), QStringLiteral("C:/My Data")},
                                       {QStringLiteral("Mode"), QString()},
                                       {QString(), QString()},
                                       {QString(), QStringLiteral("x")}},
                                      {QStringLiteral("Key"), QStringLiteral("Value")});
        auto tester = checkModel(&model);
        model.setAllowUnmatchedPairs(unmatched);
        QCOMPARE(model.allowUnmatchedPairs(), unmatched);
        QCOMPARE(model.getDataAsString(QStringLiteral("="), QStringLiteral(";")), text);
    }

    // Values are shown in tips as they are written, never as markup that could load a file.
    void pairTipsAreShownAsPlainText()
    {
        // The ampersand and the unclosed tag must survive too, so the text has to be escaped, not
        // stripped of its tags.
        const QString markup = QStringLiteral("<img src='file:///etc/passwd'><b>bold</b> & <i>more");
        QZORStringPairListModel model({{markup, QStringLiteral("plain")}}, {});
        auto tester = checkModel(&model);
        // The tip is compared as it would be displayed, since its raw text may hold escapes. The
        // display role must return the string unchanged.
        QCOMPARE(shownToolTipText(model.index(0, 0).data(Qt::ToolTipRole).toString()), markup);
        QCOMPARE(model.index(0, 0).data().toString(), markup);
        QCOMPARE(model.index(0, 1).data(Qt::ToolTipRole).toString(), QStringLiteral("plain"));
    }

    void pairsEditInsertRemoveAndSwap()
    {
        QZORStringPairListModel model(
            {{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("b"), QStringLiteral("2")}},
            {QStringLiteral("Key"), QStringLiteral("Value")});
        auto tester = checkModel(&model);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Value"));
        QVERIFY(!model.headerData(2, Qt::Horizontal).isValid());
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // Writing the value already there returns false and sends no signal.
        QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("a")));
        QCOMPARE(changed.count(), 0);
        QVERIFY(model.setData(model.index(0, 1), QStringLiteral("9")));
        QCOMPARE(model.index(0, 1).data(Qt::ToolTipRole).toString(), QStringLiteral("9"));
        // A swap sends a single dataChanged for both rows, which brings the count from 1 to 2. The
        // later swap with row 5 is out of range and does nothing.
        model.swapRows(1, 0);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(model.getData().first().first, QStringLiteral("b"));
        model.swapRows(0, 5);
        QCOMPARE(changed.count(), 2);
        // Inserting at row 2, equal to the row count, appends and gives four rows.
        QVERIFY(model.insertRows(2, 2));
        QVERIFY(model.isRowEmpty(3));
        // A row that does not exist does not count as empty.
        QVERIFY(!model.isRowEmpty(9));
        QVERIFY(!model.insertRows(5, 1));
        QVERIFY(!model.insertRows(-1, 1));
        // Rows 3 and 4 are asked for but the last row is 3. The request is refused as a whole
        // rather than cut to fit, so four rows remain for the next removal, which leaves one.
        QVERIFY(!model.removeRows(3, 2));
        QVERIFY(model.removeRows(0, 3));
        QCOMPARE(model.rowCount(), 1);
        // This overload replaces the whole list of pairs, unlike the edits by index above.
        model.setData({{QStringLiteral("x"), QStringLiteral("y")}});
        model.setHeaderData({QStringLiteral("K"), QStringLiteral("V")});
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("x"));
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("K"));
    }
};

QTEST_GUILESS_MAIN(tst_QZORStringListModels)
#include "tst_qzorstringlistmodels.moc"
