// The format completer on a line edit: typed text is matched against the rows' search texts,
// formats that cannot be used here are never offered, the placeholder row is, the dictionary
// follows the kind of field, and a second completer replaces the first.
#include "models/qzorformatmodel.h"
#include "models/qzoritemdatarole.h"
#include "widgets/controls/qzorcompleter.h"
#include "widgets/controls/qzorformatcompleter.h"

#include "modelcheck.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QtTest>
#include <uiparammodel/formatutil.h>

using namespace ui::param::model;

namespace {

// Returns the property map of one format. The one flag fills both dependency entries, so met =
// false rules the format out for reading and writing alike.
QHash<QString, QString> format(const QString &name, const QString &longName, const QString &inputOutput,
                               const QString &extensions, bool met = true)
{
    return {{"FORMAT_NAME", name},
            {"FORMAT_LONG_NAME", longName},
            {"INPUT_OUTPUT", inputOutput},
            {"FILE_EXTENSIONS", extensions},
            {"READER_DEPENDENCY_MET", met ? "YES" : "NO"},
            {"WRITER_DEPENDENCY_MET", met ? "YES" : "NO"}};
}

// Lists what the completer offers at this moment, by long name. Sorting frees the comparison from
// the model's row order, so expected lists must be written in sorted order too.
QStringList offered(QZORCompleter *completer)
{
    QStringList names;
    QAbstractItemModel *model = completer->completionModel();
    for (int r = 0; r < model->rowCount(); ++r)
        names << model->index(r, 0).data(FormatLongNameRole).toString();
    names.sort();
    return names;
}

} // namespace

class TestFormatCompleter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void offersUsableFormats_data();
    void offersUsableFormats();
    void dictionaryFollowsTheField();
    void secondCompleterReplacesTheFirst();
};

void TestFormatCompleter::offersUsableFormats_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("names");
    // The placeholder row is expected in each case, even when no format matches. Its name has to
    // sort between Comma Separated and Shape Files for these lists to be in order.
    const QString more = FormatUtil::instance()->placeholderName();
    QTest::newRow("by description") << "comma" << QStringList{"Comma Separated", more};
    // SHP is found only in *.shp, in the middle of the extension text and in the other case; the
    // name Shape Files does not contain it.
    QTest::newRow("by extension, anywhere, any case") << "SHP" << QStringList{more, "Shape Files"};
    // Both Grid formats contain the typed text, but one has INPUT_OUTPUT set to NONE and the other
    // an unmet dependency, which leaves the placeholder alone.
    QTest::newRow("unsupported and unmet formats never") << "grid" << QStringList{more};
}

void TestFormatCompleter::offersUsableFormats()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, names);
    const QStringHashHashMap info{
        {"CSV", format("CSV", "Comma Separated", "BOTH", "CSV|*.csv")},
        {"SHAPE", format("SHAPE", "Shape Files", "BOTH", "Shape|*.shp")},
        {"GRIDWIN", format("GRIDWIN", "Grid Windows Only", "NONE", "Grid|*.grd")},
        {"GRIDLIB", format("GRIDLIB", "Grid Needs Library", "BOTH", "Grid|*.grl", false)},
    };
    QZORFormatModel model(info, ReaderGallery);
    QLineEdit edit;
    QZORCompleter *completer = addFormatCompleter(&edit, false, &model);
    QCOMPARE(completer->objectName(), QStringLiteral("formatCompleter"));
    QCOMPARE(completer->parent(), &edit);
    // Kept in a variable so that the tester outlives the typing that changes the completion model.
    const auto tester = checkModel(completer->completionModel());
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QTest::keyClicks(&edit, typed);
    QCOMPARE(edit.text(), typed);
    QCOMPARE(offered(completer), names);
}

void TestFormatCompleter::dictionaryFollowsTheField()
{
    QZORFormatModel model({}, ReaderGallery);
    QLineEdit readers, writers;
    QCOMPARE(addFormatCompleter(&readers, false, &model)->learningDictionary(), QZORCompleter::Readers);
    // The model is the same reader model, yet Writers is expected: the flag passed in decides the
    // dictionary, not the model's gallery.
    QCOMPARE(addFormatCompleter(&writers, true, &model)->learningDictionary(), QZORCompleter::Writers);
}

void TestFormatCompleter::secondCompleterReplacesTheFirst()
{
    QZORFormatModel model({}, WriterGallery);
    QLineEdit edit;
    // A QPointer turns null when its object is destroyed. Checked with no event loop in between,
    // the two show that the second call deletes the first completer and its completion model at
    // once.
    QPointer<QZORCompleter> first = addFormatCompleter(&edit, true, &model);
    QPointer<QAbstractItemModel> firstFilter = first->completionModel();
    QZORCompleter *second = addFormatCompleter(&edit, true, &model);
    QVERIFY(!first);
    QVERIFY(!firstFilter);
    QCOMPARE(edit.findChildren<QZORCompleter *>(), QList<QZORCompleter *>{second});
}

QTEST_MAIN(TestFormatCompleter)
#include "tst_qzorformatcompleter.moc"
