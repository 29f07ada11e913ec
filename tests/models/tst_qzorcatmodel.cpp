// The column-aligned text model: which lines become rows, the cells between the splits, the
// column names and widths, adding, moving and removing splits, and files that are missing,
// empty, huge or in another encoding.
#include "models/qzorcatmodel.h"
#include "models/qzoritemdatarole.h"

#include "modelcheck.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

// Splits are character positions in a line. Each one starts a new column, the first column starts
// at 0, and the last reaches to the end of the text. Most tests cut the same table, written once
// by initTestCase.
class TestCatModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void linesShown_data();
    void linesShown();
    void splits();
    void namesAndWidths();
    void moveSplit_data();
    void moveSplit();
    void disabledColumns();
    void awkwardFiles();
    void encoding();

private:
    // Returns the path, or an empty string if the file could not be opened or fully written. The
    // QFile is closed on return, so the bytes are on disk when a model opens the path.
    QString writeFile(const QString &name, const QByteArray &bytes);
    // Gives the cells of one row as they are, with their padding, so the tests also see at which
    // character a column was cut.
    static QStringList row(const QZORCatModel &model, int r);

    QTemporaryDir dir_;
    QString table_;
};

QString TestCatModel::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = dir_.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QString();
    return path;
}

QStringList TestCatModel::row(const QZORCatModel &model, int r)
{
    QStringList cells;
    for (int c = 0; c < model.columnCount(); ++c)
        cells << model.index(r, c).data().toString();
    return cells;
}

void TestCatModel::initTestCase()
{
    // QSignalSpy records arguments by metatype, and headerDataChanged carries an orientation
    // first.
    qRegisterMetaType<Qt::Orientation>();
    QByteArray text = "ID  NAME      CITY\n"
                      "--  --------  ----\n";
    // Numbers are padded to 4 characters and names to 4 + 6 = 10, so the natural splits are 4 and
    // 14. With the two heading lines the file has 22 lines, and the longest, such as "20  name20
    // town20", has 20 characters.
    for (int i = 1; i <= 20; ++i)
        text += QByteArray::number(i).leftJustified(4, ' ') + QByteArray("name")
                + QByteArray::number(i).leftJustified(6, ' ') + "town" + QByteArray::number(i) + "\n";
    table_ = writeFile("table.txt", text);
    QVERIFY(!table_.isEmpty());
}

void TestCatModel::linesShown_data()
{
    QTest::addColumn<int>("skip");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("namesLine");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("firstRow");
    QTest::addColumn<QString>("firstNumber");
    // A names line of -1 means none. Two heading lines and twenty data lines make 22 rows.
    QTest::newRow("every line") << 0 << QZORCatModel::kDefaultMaxLines << -1 << 22 << "ID  NAME      CITY"
                                << "1";
    // The vertical header numbers lines of the file from 1, not rows of the model, so after two
    // skipped lines the first row carries "3".
    QTest::newRow("names from the first line, rows from the third")
        << 2 << QZORCatModel::kDefaultMaxLines << 0 << 20 << "1   name1     town1"
        << "3";
    QTest::newRow("at most five") << 0 << 5 << -1 << 5 << "ID  NAME      CITY"
                                  << "1";
    QTest::newRow("a names line past the maximum is still read") << 0 << 5 << 10 << 5 << "ID  NAME      CITY"
                                                                 << "1";
}

void TestCatModel::linesShown()
{
    QFETCH(int, skip);
    QFETCH(int, maximum);
    QFETCH(int, namesLine);
    QFETCH(int, rows);
    QFETCH(QString, firstRow);
    QFETCH(QString, firstNumber);

    QZORCatModel model;
    const auto tester = checkModel(&model);
    // The limits are set before the path, so they are in place when setFilePath reads the file.
    model.setLinesToSkip(skip);
    model.setMaxLinesToRead(maximum);
    model.setFieldNamesLine(namesLine);
    model.setFilePath(table_);
    QCOMPARE(model.filePath(), table_);
    QCOMPARE(model.rowCount(), rows);
    // Without splits a whole line is one cell.
    QCOMPARE(model.columnCount(), 1);
    QCOMPARE(model.index(0, 0).data().toString(), firstRow);
    QCOMPARE(model.headerData(0, Qt::Vertical).toString(), firstNumber);
    QCOMPARE(model.headerData(rows, Qt::Vertical), QVariant());
    // The column name is offered under ColumnNameRole only; the display role of the horizontal
    // header stays empty.
    QCOMPARE(model.headerData(0, Qt::Horizontal), QVariant());
    if (namesLine == 10)
        QCOMPARE(model.headerData(0, Qt::Horizontal, ColumnNameRole).toString(), QStringLiteral("9   name9     town9"));
    // An override cursor set during reading must have been taken back, or the application would
    // keep it.
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestCatModel::splits()
{
    QZORCatModel model;
    const auto tester = checkModel(&model);
    model.setLinesToSkip(2);
    model.setFilePath(table_);
    // Created after the file was read, so it counts only what the two splits announce, one header
    // change each.
    QSignalSpy headers(&model, &QAbstractItemModel::headerDataChanged);
    model.addSplit(4);
    model.addSplit(14);
    QCOMPARE(headers.count(), 2);
    // Columns cover 0 to 3, 4 to 13 and 14 to the end; the padding stays part of the cell.
    QCOMPARE(row(model, 0), (QStringList{"1   ", "name1     ", "town1"}));
    QCOMPARE(row(model, 19), (QStringList{"20  ", "name20    ", "town20"}));
    // A split where a column starts already changes nothing.
    model.addSplit(14);
    QCOMPARE(model.columnCount(), 3);
    // Inside the last column: the old last column ends there, the new one reaches the end.
    model.addSplit(16);
    // Position 16 lies two characters into "town20", which becomes "to" and "wn20". The third
    // column is now 16 - 14 = 2 wide, and the last one reaches the end of the longest line, 20 -
    // 16 = 4.
    QCOMPARE(row(model, 19), (QStringList{"20  ", "name20    ", "to", "wn20"}));
    QCOMPARE(model.columnWidth(2), 2);
    QCOMPARE(model.columnWidth(3), 4);
    // Inside a middle column.
    model.addSplit(8);
    // Position 8 cuts the name column from 4 to 13 into "name" and the padded "1     ".
    QCOMPARE(row(model, 0), (QStringList{"1   ", "name", "1     ", "to", "wn1"}));
    // Removing a split joins the column that started there to the one on its left.
    model.removeSplit(8);
    QCOMPARE(row(model, 0), (QStringList{"1   ", "name1     ", "to", "wn1"}));
    // No split at 9, and the first column has none to remove.
    model.removeSplit(9);
    model.removeSplit(0);
    QCOMPARE(model.columnCount(), 4);
    model.removeSplit(16);
    QCOMPARE(row(model, 0), (QStringList{"1   ", "name1     ", "town1"}));
    // Drops all splits at once, which leaves the single column of a freshly read file.
    model.resetColumns();
    QCOMPARE(row(model, 0), QStringList{"1   name1     town1"});
}

void TestCatModel::namesAndWidths()
{
    QZORCatModel model;
    const auto tester = checkModel(&model);
    model.setFilePath(table_);
    model.addSplit(4);
    model.addSplit(14);
    model.addSplit(20);
    auto name = [&](int c) { return model.headerData(c, Qt::Horizontal, ColumnNameRole).toString(); };
    // A column without a name gets "col" and its index, counted from 0.
    QCOMPARE(name(1), QStringLiteral("col1"));
    // Column 2 runs from 14 to 20 and is 6 wide. Column 3 starts at 20, just where the longest
    // line ends, so its width is 0.
    QCOMPARE(model.headerData(2, Qt::Horizontal, ColumnWidthRole), QVariant(6));
    QCOMPARE(model.headerData(3, Qt::Horizontal, ColumnWidthRole), QVariant(0));
    QSignalSpy headers(&model, &QAbstractItemModel::headerDataChanged);
    // One signal covers the whole header, not one for each column.
    model.setFieldNamesLine(0);
    QCOMPARE(headers.count(), 1);
    // Names are cut from the names line at the same splits as the cells and keep their padding.
    // That line has 18 characters, so column 2 still finds "CITY", while column 3, from 20 on,
    // finds nothing and falls back.
    QCOMPARE(name(0), QStringLiteral("ID  "));
    QCOMPARE(name(1), QStringLiteral("NAME      "));
    QCOMPARE(name(2), QStringLiteral("CITY"));
    // Past the end of the names line, and without a name of its own.
    QCOMPARE(name(3), QStringLiteral("col3"));
    model.setHorizontalHeaderName(3, QStringLiteral("extra"));
    QCOMPARE(name(3), QStringLiteral("extra"));
    QCOMPARE(model.headerData(3, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("extra"));
    // The names line wins over a name set, where it has text.
    model.setHorizontalHeaderName(0, QStringLiteral("key"));
    QCOMPARE(name(0), QStringLiteral("ID  "));
    headers.clear();
    // Setting the name a column already has must not announce a change.
    model.setHorizontalHeaderName(3, QStringLiteral("extra"));
    QCOMPARE(headers.count(), 0);
}

void TestCatModel::moveSplit_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("cells");
    // The middle column shrinks to 4 to 11, and the two blanks it gives up go to the front of the
    // last cell.
    QTest::newRow("within its neighbours") << 14 << 12 << QStringList{"1   ", "name1   ", "  town1"};
    // Two splits at one position would leave an empty column between them, so they become one.
    QTest::newRow("onto another split removes it") << 14 << 4 << QStringList{"1   ", "name1     town1"};
    // The splits 4 and 14 become 14 and 16: the moved one takes its place in ascending order
    // behind the other.
    QTest::newRow("past a neighbour") << 4 << 16 << QStringList{"1   name1     ", "to", "wn1"};
    // Moving from a position without a split must not create one at the target either.
    QTest::newRow("no split there") << 5 << 8 << QStringList{"1   ", "name1     ", "town1"};
}

void TestCatModel::moveSplit()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, cells);
    QZORCatModel model;
    const auto tester = checkModel(&model);
    model.setLinesToSkip(2);
    model.setFilePath(table_);
    model.addSplit(4);
    model.addSplit(14);
    model.moveSplit(from, to);
    QCOMPARE(row(model, 0), cells);
}

void TestCatModel::disabledColumns()
{
    QZORCatModel model;
    const auto tester = checkModel(&model);
    model.setFilePath(table_);
    model.addSplit(4);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setColumnEnabled(1, false);
    QCOMPARE(changed.count(), 1);
    // A disabled column has no flags at all. An enabled one has only ItemIsEnabled, so its cells
    // can be neither selected nor edited.
    QCOMPARE(model.flags(model.index(0, 1)), Qt::NoItemFlags);
    QCOMPARE(model.flags(model.index(0, 0)), Qt::ItemFlags(Qt::ItemIsEnabled));
    model.setColumnEnabled(1, true);
    QCOMPARE(model.flags(model.index(0, 1)), Qt::ItemFlags(Qt::ItemIsEnabled));
    QCOMPARE(model.index(0, 1).data(Qt::EditRole), QVariant());
    // With one split the columns are 0 and 1; anything outside gives an invalid index.
    QCOMPARE(model.index(0, 2), QModelIndex());
    QCOMPARE(model.index(-1, 0), QModelIndex());
}

void TestCatModel::awkwardFiles()
{
    // One model goes through all the files, so each setFilePath also has to replace the rows of
    // the file before.
    QZORCatModel model;
    const auto tester = checkModel(&model);
    // Missing: nothing read, the last column is zero wide.
    model.setFilePath(dir_.filePath("missing.txt"));
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnWidth(0), 0);
    // Empty.
    model.setFilePath(writeFile("empty.txt", QByteArray()));
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 1);
    // One line of 10 MB, then a short one: the long one is kept only in part.
    QByteArray huge(10 * 1024 * 1024, 'x');
    huge += "\nshort\n";
    model.setFilePath(writeFile("huge.txt", huge));
    // The rest of the long line is passed over up to its newline; if it were read on as further
    // lines there would be more than two rows.
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.index(0, 0).data().toString().size(), QZORCatModel::kMaxLineLength);
    QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("short"));
    // A line exactly as long as the kept length loses nothing after it.
    QByteArray exact(QZORCatModel::kMaxLineLength, 'y');
    exact += "\nnext\n";
    model.setFilePath(writeFile("exact.txt", exact));
    // Here the newline follows directly on the kept part. A reader that skipped to the next
    // newline without noticing that it had reached one would swallow "next".
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("next"));
    // Binary bytes read as some text, never a failure.
    model.setFilePath(writeFile("binary.bin", QByteArray("\x00\xff\xfe\x01\n\x80\x81", 7)));
    // The length 7 is given because the bytes start with a zero, where a C string would end. The
    // single newline makes two rows, so a last line without one counts too.
    QCOMPARE(model.rowCount(), 2);
    // Many lines: the default cap.
    QByteArray many;
    for (int i = 0; i < 5000; ++i)
        many += "line\n";
    // 5000 lines are more than the default maximum, so the row count shows the cap and not the
    // file.
    model.setFilePath(writeFile("many.txt", many));
    QCOMPARE(model.rowCount(), QZORCatModel::kDefaultMaxLines);
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestCatModel::encoding()
{
    // In ISO-8859-1 the bytes e9 and e8 are é and è. They are not valid UTF-8 here, so the right
    // text appears only if the chosen encoding is used.
    const QString path = writeFile("latin1.txt", QByteArray("caf\xe9 cr\xe8me\n"));
    QZORCatModel model;
    const auto tester = checkModel(&model);
    model.setFileEncoding(QStringLiteral("ISO-8859-1"));
    model.setFilePath(path);
    QCOMPARE(model.index(0, 0).data().toString(), QString::fromUtf8("café crème"));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // An unknown name is no error: the text is announced as changed once and the row stays.
    model.setFileEncoding(QStringLiteral("no-such-encoding"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.rowCount(), 1);
}

QTEST_MAIN(TestCatModel)
#include "tst_qzorcatmodel.moc"
