// The format catalogue model and its filter chains: rows per gallery mode, texts, check states,
// unavailable formats, the placeholder row kept last, the filters of a chain, the registry of
// list filters, and the first load from the engine through the dispatcher, which never blocks.
#include "commands/qzorcommanddispatcher.h"
#include "models/qzorformatfilters.h"
#include "models/qzorformatmodel.h"
#include "models/qzoritemdatarole.h"

#include "modelcheck.h"
#include "recordinghelpassistant.h"
#include "tooltiptext.h"

#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QPalette>
#include <QSignalSpy>
#include <QtTest>
#include <qzorhelp/qzorhelpassistant.h>
#include <uiparammodel/formatutil.h>

using namespace ui::param::model;

namespace {

typedef QHash<QString, QString> Properties;

// Builds the properties of one format. insert replaces a value that has the same key, so an entry
// in more overrides the default: QRX passes VISIBLE as INPUT and loses the YES set here.
Properties format(const QString &name, const QString &inputOutput, const Properties &more = Properties())
{
    Properties p{{"FORMAT_NAME", name},
                 {"FORMAT_LONG_NAME", name + " Long"},
                 {"INPUT_OUTPUT", inputOutput},
                 {"VISIBLE", "YES"},
                 {"AUTOMATED_TRANSLATION", "BOTH"},
                 {"READER_DEPENDENCY_MET", "YES"},
                 {"WRITER_DEPENDENCY_MET", "yes"}};
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        p.insert(it.key(), it.value());
    return p;
}

// The fixed set of formats behind the expected lists below, with one entry for each special case.
// WINONLY has the direction NONE, NEEDSLIB has unmet dependencies on both sides, and NODIRECTION
// has a name and nothing else. It is returned by value, so a test can change its own copy without
// affecting the others.
QStringHashHashMap catalogue()
{
    return {
        {"SHAPE", format("SHAPE", "BOTH",
                         {{"FILE_EXTENSIONS", "*.first|*.shp;*.SHZ;*.*|Any|*"},
                          {"COORD_SYSTEM_AWARE", "yes"},
                          {"DATASET_TYPE", "FILEDIR"},
                          {"FORMAT_TYPE", "VECTOR"}})},
        {"CSV", format("CSV", "INPUT", {{"FILE_EXTENSIONS", "CSV|*.csv;*.txt;*.csv"}, {"FORMAT_TYPE", "TABLE"}})},
        {"KML", format("KML", "OUTPUT", {{"VISIBLE", "OUTPUT"}, {"AUTOMATED_TRANSLATION", "OUTPUT"}})},
        {"WINONLY", format("WINONLY", "NONE")},
        {"NEEDSLIB", format("NEEDSLIB", "BOTH",
                            {{"READER_DEPENDENCY_MET", "NO"},
                             {"READER_DEPENDENCY_MESSAGE", "The library is missing."},
                             {"WRITER_DEPENDENCY_MET", "NO"}})},
        {"QRX", format("QRX", "BOTH", {{"FORMAT_LONG_NAME", ""}, {"VISIBLE", "INPUT"}})},
        {"HIDDEN", format("HIDDEN", "BOTH", {{"VISIBLE", "NO"}})},
        {"NOVISIBLE", format("NOVISIBLE", "BOTH", {{"VISIBLE", ""}, {"AUTOMATED_TRANSLATION", "INPUT"}})},
        {"NODIRECTION", Properties{{"FORMAT_NAME", "NODIRECTION"}}},
    };
}

QString placeholder()
{
    return FormatUtil::instance()->placeholderName();
}

// Returns once everything posted to the engine thread before has run and answered.
void drainEngine()
{
    bool done = false;
    // Declared after done and so destroyed before it: the receiver of the answer is gone before
    // the flag that the callback writes to.
    QObject receiver;
    QZORCommandDispatcher::instance()->postFunction([] { return QVariant(); }, false, &receiver,
                                                    [&done](const QVariant &) { done = true; });
    // Runs the event loop until the answer is in. On a timeout the macro returns from this helper
    // only, and the calling test goes on with the failure recorded.
    QTRY_VERIFY_WITH_TIMEOUT(done, 30000);
}

// Looks a format up by its short name in column 1, case-sensitively. The result is -1 when no row
// has that name, and index() then gives an invalid index.
int rowOf(const QAbstractItemModel *model, const QString &name)
{
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->index(r, 1).data().toString() == name)
            return r;
    return -1;
}

// The short names in the order the model shows them, the placeholder included, so callers can
// check its position before they sort the list.
QStringList shortNames(const QAbstractItemModel *model)
{
    QStringList names;
    for (int r = 0; r < model->rowCount(); ++r)
        names << model->index(r, 1).data().toString();
    return names;
}

QColor disabledText()
{
    return QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text);
}

} // namespace

// Qt Test runs the slots in the order they are declared here. firstLoadFromTheEngineDoesNotBlock
// has to stay first: it needs a FormatUtil that holds no formats yet, while later tests put a
// catalogue into that shared instance and it stays filled for the rest of the run.
class TestFormatModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstLoadFromTheEngineDoesNotBlock();
    void rowsOfEachMode_data();
    void rowsOfEachMode();
    void cells();
    void unavailableFormats();
    void dependencyMessagesAreShownAsPlainText_data();
    void dependencyMessagesAreShownAsPlainText();
    void chains_data();
    void chains();
    void placeholderSortsLast();
    void listFilterRegistry();
    void disabledFilterKeepsPlaceholder();
    void updateWithUnchangedFormatsResetsNothing();
    void helpAndMembership();
};

void TestFormatModel::firstLoadFromTheEngineDoesNotBlock()
{
    // The precondition of the whole test: had anything loaded the formats before, the
    // placeholder-only state below could not be observed.
    QVERIFY(!FormatUtil::instance()->hasFormats());
    QZORFormatModel *readers = QZORFormatModel::readerModel();
    const auto tester = checkModel(readers);
    QCOMPARE(readers->parent(), FormatUtil::instance());
    // The reader model is one shared object, so a second call returns the same pointer.
    QCOMPARE(QZORFormatModel::readerModel(), readers);
    // Until the engine's answer arrives, the placeholder alone.
    QCOMPARE(shortNames(readers), QStringList{placeholder()});
    QSignalSpy reset(readers, &QAbstractItemModel::modelReset);
    // wait runs the event loop, which lets the engine's answer be delivered. Up to this point the
    // test has not returned to the loop, so the model could only show its initial state.
    QVERIFY(reset.wait(30000));
    QVERIFY(FormatUtil::instance()->hasFormats());
    QVERIFY(rowOf(readers, "PVQ") >= 0);
    QCOMPARE(readers->index(readers->rowCount() - 1, 1).data().toString(), placeholder());
    // Every file format the engine reads names its files, the database kept in a file too (its
    // patterns once stood in the description's place, where they count for nothing).
    const QList<QPair<QString, QString>> extensions = {
        {"PVQ", ".pvq"}, {"GEOJSON", ".geojson,.json"}, {"SQLITE", ".sqlite,.sqlite3,.db"}};
    for (const auto &format : extensions) {
        const int row = rowOf(readers, format.first);
        // Checked before the cell is read, so that a format the engine does not list is reported
        // by its name.
        QVERIFY2(row >= 0, qPrintable(format.first));
        QCOMPARE(readers->index(row, 4).data().toString(), format.second);
    }
}

void TestFormatModel::rowsOfEachMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("names");
    // These are the rows of the plain model, before a filter chain. Only the direction counts
    // here: HIDDEN is listed although its VISIBLE is NO, KML is missing as it is write-only, and
    // WINONLY with the direction NONE appears in both lists.
    QTest::newRow("readers") << int(ReaderGallery)
                             << QStringList{"CSV", "HIDDEN", "NEEDSLIB", "NOVISIBLE", "QRX", "SHAPE", "WINONLY"};
    QTest::newRow("writers") << int(WriterGallery)
                             << QStringList{"HIDDEN", "KML", "NEEDSLIB", "NOVISIBLE", "QRX", "SHAPE", "WINONLY"};
    // NODIRECTION has no INPUT_OUTPUT at all, so it is missing from the readers and the writers
    // and turns up only here.
    QTest::newRow("all formats") << int(BrowseGallery)
                                 << QStringList{"CSV",       "HIDDEN", "KML",   "NEEDSLIB", "NODIRECTION",
                                                "NOVISIBLE", "QRX",    "SHAPE", "WINONLY"};
}

void TestFormatModel::rowsOfEachMode()
{
    QFETCH(int, mode);
    QFETCH(QStringList, names);
    QZORFormatModel model(catalogue(), FormatGalleryMode(mode));
    const auto tester = checkModel(&model);
    QStringList shown = shortNames(&model);
    // takeLast comes before the sort, as it checks that the placeholder is the last row. The other
    // rows have no promised order, hence the sort before the comparison.
    QCOMPARE(shown.takeLast(), placeholder());
    std::sort(shown.begin(), shown.end());
    QCOMPARE(shown, names);
    QCOMPARE(model.columnCount(), 8);
    // The model is a flat table: a valid parent index has neither rows nor columns below it.
    QCOMPARE(model.columnCount(model.index(0, 0)), 0);
    QCOMPARE(model.rowCount(model.index(0, 0)), 0);
}

// Goes through the cells role by role, with SHAPE as the fully described format and the others for
// the exceptions. Browse mode is used because it lists readers and writers together, so CSV, KML
// and SHAPE are all present in one model.
void TestFormatModel::cells()
{
    QZORFormatModel model(catalogue(), BrowseGallery);
    const auto tester = checkModel(&model);
    const int shape = rowOf(&model, "SHAPE");
    auto cell = [&](int row, int column, int role) { return model.index(row, column).data(role); };
    QCOMPARE(cell(shape, 0, Qt::DisplayRole).toString(), QStringLiteral("SHAPE Long"));
    // Only the second, fourth, ... pieces count; ".*" and repeats go; a lone "*" stays.
    QCOMPARE(cell(shape, 4, Qt::DisplayRole).toString(), QStringLiteral(".shp,.SHZ,*"));
    QCOMPARE(cell(shape, 6, Qt::DisplayRole).toString(), QStringLiteral("File/Folder"));
    QCOMPARE(cell(shape, 7, Qt::DisplayRole).toString(), QStringLiteral("VECTOR"));
    // The yes/no columns have no text, only a check state. For sorting, FormatSortValueRole
    // returns that state as a number, and in a text column such as 6 it returns the text.
    QCOMPARE(cell(shape, 2, Qt::DisplayRole), QVariant());
    QCOMPARE(cell(shape, 2, Qt::CheckStateRole), QVariant(int(Qt::Checked)));
    QCOMPARE(cell(shape, 5, Qt::CheckStateRole), QVariant(int(Qt::Checked)));
    QCOMPARE(cell(shape, 5, FormatSortValueRole), QVariant(int(Qt::Checked)));
    QCOMPARE(cell(shape, 6, FormatSortValueRole).toString(), QStringLiteral("File/Folder"));
    QCOMPARE(cell(shape, 6, FormatPlainTextRole), QVariant());
    QCOMPARE(cell(shape, 4, FormatPlainTextRole).toString(), QStringLiteral(".shp,.SHZ,*"));
    // The search text joins the long name, the short name and the extensions without their dots,
    // so a search for "shp" can find the row.
    QCOMPARE(cell(shape, 0, FormatSearchTextRole).toString(), QStringLiteral("SHAPE Long|;;|SHAPE|;;|shp|;;|SHZ|;;|*"));
    // Asked on column 3, the long name still comes back: this role describes the row and does not
    // depend on the column.
    QCOMPARE(cell(shape, 3, FormatLongNameRole).toString(), QStringLiteral("SHAPE Long"));
    // An available format has an empty string as its tip, not an unset value; QCOMPARE tells
    // QVariant(QString()) from QVariant().
    QCOMPARE(cell(shape, 0, Qt::ToolTipRole), QVariant(QString()));
    QCOMPARE(cell(shape, 1, Qt::WhatsThisRole).toString(), QStringLiteral("The short name of this format."));
    QCOMPARE(cell(shape, 7, Qt::WhatsThisRole), QVariant());
    QCOMPARE(cell(shape, 0, Qt::FontRole), QVariant());
    QCOMPARE(cell(shape, 0, Qt::ForegroundRole), QVariant());
    for (int column = 0; column < 8; ++column)
        QCOMPARE(cell(shape, column, Qt::EditRole), QVariant());
    QCOMPARE(model.flags(model.index(shape, 6)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    // Cells in column 7 can be selected but are not enabled, unlike those in column 6.
    QCOMPARE(model.flags(model.index(shape, 7)), Qt::ItemFlags(Qt::ItemIsSelectable));

    const int csv = rowOf(&model, "CSV");
    // ".csv" is listed twice in the catalogue entry and appears once here, at its first position.
    QCOMPARE(cell(csv, 4, Qt::DisplayRole).toString(), QStringLiteral(".csv,.txt"));
    // CSV is input only, so the write column is unchecked. Its entry has no COORD_SYSTEM_AWARE key
    // either, and a missing key reads as unchecked in column 5.
    QCOMPARE(cell(csv, 3, Qt::CheckStateRole), QVariant(int(Qt::Unchecked)));
    QCOMPARE(cell(csv, 5, Qt::CheckStateRole), QVariant(int(Qt::Unchecked)));
    const int kml = rowOf(&model, "KML");
    QCOMPARE(cell(kml, 2, Qt::CheckStateRole), QVariant(int(Qt::Unchecked)));
    QCOMPARE(cell(kml, 3, Qt::CheckStateRole), QVariant(int(Qt::Checked)));
    // An empty long name shows the short one; the workspace format has its icon.
    const int qrx = rowOf(&model, "QRX");
    QCOMPARE(cell(qrx, 0, Qt::DisplayRole).toString(), QStringLiteral("QRX"));
    QVERIFY(!cell(qrx, 0, Qt::DecorationRole).value<QIcon>().isNull());
    QVERIFY(cell(shape, 0, Qt::DecorationRole).value<QIcon>().isNull());

    const int last = model.rowCount() - 1;
    QCOMPARE(cell(last, 1, Qt::DisplayRole).toString(), placeholder());
    // The placeholder is no format, so its search text is a plain "*" without names or extensions.
    // Only its two name columns are bold.
    QCOMPARE(cell(last, 0, FormatSearchTextRole).toString(), QStringLiteral("*"));
    QVERIFY(cell(last, 0, Qt::FontRole).value<QFont>().bold());
    QVERIFY(cell(last, 1, Qt::FontRole).value<QFont>().bold());
    QCOMPARE(cell(last, 4, Qt::FontRole), QVariant());

    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Description"));
    QCOMPARE(model.headerData(5, Qt::Horizontal, Qt::ToolTipRole).toString(),
             QStringLiteral("Indicates whether a custom coordinate system is associated with the format"));
    QCOMPARE(model.headerData(7, Qt::Horizontal, Qt::ToolTipRole), QVariant());
    QCOMPARE(model.headerData(0, Qt::Vertical), QVariant());
}

void TestFormatModel::dependencyMessagesAreShownAsPlainText_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("shown");
    // If the tip were read as markup, the tags would vanish from the shown text and the comparison
    // would fail.
    QTest::newRow("markup alone") << "NEEDSLIB"
                                  << "<img src='file:///etc/passwd'>Needs <b>libfoo</b> & co.";
    // WINONLY is unavailable for two reasons here, its direction NONE and the unmet dependency.
    // The tip gives the platform text first, then an empty line and the message.
    QTest::newRow("markup beside the platform text")
        << "WINONLY"
        << "Format is not supported on this platform (LINUX64).\n\n<a href='http://x'>Install</a> <libbar>";
}

// Dependency messages come from the engine's format metadata: a tip shows them as written,
// never as markup that could load a file or show a link.
void TestFormatModel::dependencyMessagesAreShownAsPlainText()
{
    QFETCH(QString, format);
    QFETCH(QString, shown);
    QStringHashHashMap info = catalogue();
    // The message is whatever follows the empty line. Without an empty line split returns the
    // whole text as its only piece, so the same code serves both data rows.
    const QString message = shown.split(QStringLiteral("\n\n")).last();
    info[format].insert(QStringLiteral("READER_DEPENDENCY_MET"), QStringLiteral("NO"));
    info[format].insert(QStringLiteral("READER_DEPENDENCY_MESSAGE"), message);
    QZORFormatModel readers(info, ReaderGallery);
    const int row = rowOf(&readers, format);
    QVERIFY(row >= 0);
    QCOMPARE(shownToolTipText(readers.index(row, 0).data(Qt::ToolTipRole).toString()), shown);
}

void TestFormatModel::unavailableFormats()
{
    // The direction NONE makes a format unavailable in every mode, so the three models must give
    // it the same tip, italic font and disabled colour.
    for (FormatGalleryMode mode : {ReaderGallery, WriterGallery, BrowseGallery}) {
        QZORFormatModel model(catalogue(), mode);
        const int none = rowOf(&model, "WINONLY");
        QVERIFY(none >= 0);
        QCOMPARE(model.index(none, 0).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("Format is not supported on this platform (LINUX64)."));
        QVERIFY(model.index(none, 3).data(Qt::FontRole).value<QFont>().italic());
        QCOMPARE(model.index(none, 4).data(Qt::ForegroundRole).value<QColor>(), disabledText());
    }
    QZORFormatModel readers(catalogue(), ReaderGallery);
    const int lib = rowOf(&readers, "NEEDSLIB");
    // The format does have a direction, so the tip carries only the message of the dependency,
    // without the platform text.
    QCOMPARE(readers.index(lib, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("The library is missing."));
    // In the browser model a dependency counts as met when either side's is.
    QZORFormatModel all(catalogue(), BrowseGallery);
    // CSV has both dependencies met and keeps the default colour, whereas NEEDSLIB has neither met
    // and is greyed.
    QCOMPARE(all.index(rowOf(&all, "CSV"), 0).data(Qt::ForegroundRole), QVariant());
    QCOMPARE(all.index(rowOf(&all, "NEEDSLIB"), 0).data(Qt::ForegroundRole).value<QColor>(), disabledText());
    // An unavailable workspace format gets the disabled look of its icon.
    QStringHashHashMap info = catalogue();
    // Changing the direction in this copy is enough to make QRX unavailable; its dependencies
    // remain met.
    info["QRX"]["INPUT_OUTPUT"] = "NONE";
    QZORFormatModel greyed(info, ReaderGallery);
    const QIcon icon = greyed.index(rowOf(&greyed, "QRX"), 0).data(Qt::DecorationRole).value<QIcon>();
    QVERIFY(!icon.isNull());
    QVERIFY(icon.cacheKey()
            != QZORFormatModel(info, BrowseGallery).index(0, 0).data(Qt::DecorationRole).value<QIcon>().cacheKey());
}

void TestFormatModel::chains_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("options");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("filterMode");
    QTest::addColumn<QString>("alwaysShown");
    QTest::addColumn<QStringList>("shown");

    const QString more = placeholder();
    // The chain drops HIDDEN, which the reader model itself still lists, because its VISIBLE is
    // NO. NOVISIBLE has an empty VISIBLE, and that does not hide it.
    QTest::newRow("readers") << int(ReaderGallery) << 0 << QStringList() << 0 << QString()
                             << QStringList{"CSV", "NEEDSLIB", "NOVISIBLE", "QRX", "SHAPE", "WINONLY"};
    // QRX has VISIBLE set to INPUT, so it disappears for writers, while KML with OUTPUT stays. In
    // the next row the same QRX returns because it is named as always shown.
    QTest::newRow("writers hide input-only visibility")
        << int(WriterGallery) << 0 << QStringList() << 0 << QString()
        << QStringList{"KML", "NEEDSLIB", "NOVISIBLE", "SHAPE", "WINONLY"};
    QTest::newRow("unless always shown") << int(WriterGallery) << 0 << QStringList() << 0 << QString("QRX")
                                         << QStringList{"KML", "NEEDSLIB", "NOVISIBLE", "QRX", "SHAPE", "WINONLY"};
    // NOVISIBLE drops out compared with the plain writers: its AUTOMATED_TRANSLATION is INPUT,
    // which does not cover writing. SHAPE with BOTH and KML with OUTPUT remain.
    QTest::newRow("automated translation") << int(WriterGallery) << 1 << QStringList() << 0 << QString()
                                           << QStringList{"KML", "NEEDSLIB", "SHAPE", "WINONLY"};
    QTest::newRow("with the placeholder")
        << int(ReaderGallery) << 3 << QStringList() << 0 << QString()
        << QStringList{"CSV", "NEEDSLIB", "NOVISIBLE", "QRX", "SHAPE", "WINONLY", more};
    // Names in the list are compared without regard to case: "csv" removes CSV here, and "Shape"
    // keeps SHAPE in the next row. The placeholder survives both kinds of name filter.
    QTest::newRow("excluded by name") << int(ReaderGallery) << 2 << QStringList{"csv", "qrx"} << 1 << QString()
                                      << QStringList{"NEEDSLIB", "NOVISIBLE", "SHAPE", "WINONLY", more};
    QTest::newRow("only the named") << int(ReaderGallery) << 2 << QStringList{"csv", "Shape"} << 2 << QString()
                                    << QStringList{"CSV", "SHAPE", more};
    // In this mode the single entry is matched against the format type instead of the name, and
    // part of it is enough: "vec" finds VECTOR. The placeholder has no such type and goes, even
    // though the options ask for it.
    QTest::newRow("of one format type, placeholder gone")
        << int(ReaderGallery) << 2 << QStringList{"vec"} << 3 << QString() << QStringList{"SHAPE"};
    QTest::newRow("two format types filter nothing")
        << int(ReaderGallery) << 0 << QStringList{"VECTOR", "TABLE"} << 3 << QString()
        << QStringList{"CSV", "NEEDSLIB", "NOVISIBLE", "QRX", "SHAPE", "WINONLY"};
}

void TestFormatModel::chains()
{
    QFETCH(int, mode);
    QFETCH(int, options);
    QFETCH(QStringList, names);
    QFETCH(int, filterMode);
    QFETCH(QString, alwaysShown);
    QFETCH(QStringList, shown);

    // The chain is built on the shared models, so they get the fixed catalogue first. Otherwise
    // the formats left by an earlier test would show through.
    FormatUtil::instance()->setFormatInfo({}, {}, catalogue());
    for (QZORFormatModel *model :
         {QZORFormatModel::readerModel(), QZORFormatModel::writerModel(), QZORFormatModel::browserModel()})
        model->setFormatInfo(catalogue());
    // The chain belongs to this object and is deleted with it when the test function ends.
    QObject owner;
    QAbstractItemModel *chain =
        QZORFormatModel::getFilteredFormatModel(FormatGalleryMode(mode), FilterOptions(options), names,
                                                FormatGalleryFilterMode(filterMode), alwaysShown, &owner);
    const auto tester = checkModel(chain);
    QCOMPARE(chain->parent(), &owner);
    // Sorting by the short name makes the order predictable, so the comparison also covers the
    // place of the placeholder at the end.
    chain->sort(1);
    QCOMPARE(shortNames(chain), shown);
    // The names given to the chain are remembered even when two format types filter nothing. Only
    // a single format type leaves the list empty, as it is not a list of format names.
    QCOMPARE(getCurrentExcludes(), filterMode == 3 && names.size() == 1 ? QStringList() : names);
}

void TestFormatModel::placeholderSortsLast()
{
    FormatUtil::instance()->setFormatInfo({}, {}, catalogue());
    QZORFormatModel::browserModel()->setFormatInfo(catalogue());
    QObject owner;
    QAbstractItemModel *chain =
        QZORFormatModel::getFilteredFormatModel(BrowseGallery, ShowMoreFormats, {}, NoListFilter, QString(), &owner);
    const auto tester = checkModel(chain);
    // The placeholder is no match for the largest text in a column, so its last place has to come
    // from the sort itself. Columns 4 and 6 show that this also holds away from the names.
    for (int column : {0, 1, 4, 6}) {
        chain->sort(column, Qt::AscendingOrder);
        const int last = chain->rowCount() - 1;
        QCOMPARE(chain->index(last, 1).data().toString(), placeholder());
        QCOMPARE(chain->index(last, 0).data(MoreFormatsRowRole), QVariant(true));
        QCOMPARE(chain->index(0, 0).data(MoreFormatsRowRole), QVariant(false));
    }
    // With the placeholder shown no row has an icon.
    const int qrx = rowOf(chain, "QRX");
    // The format model does give QRX an icon, as cells() checks, so it is the chain that takes it
    // away.
    QCOMPARE(chain->index(qrx, 0).data(Qt::DecorationRole), QVariant());
    // The outermost proxy's sort role reaches the innermost.
    auto *outer = static_cast<QSortFilterProxyModel *>(chain);
    outer->setSortRole(FormatSortValueRole);
    outer->sort(2, Qt::DescendingOrder);
    QSortFilterProxyModel *inner = outer;
    // Steps down through the proxies until the source is no proxy. qobject_cast then returns null
    // for the format model and inner is left at the lowest proxy.
    while (auto *below = qobject_cast<QSortFilterProxyModel *>(inner->sourceModel()))
        inner = below;
    QCOMPARE(inner->sortRole(), int(FormatSortValueRole));
}

// The list reported by getCurrentExcludes is that of the newest list filter still alive. Each
// filter lives as long as its owner object, so the nested scopes below decide when a list comes
// and goes. The names A to D are in no catalogue, which does not matter to the registry.
void TestFormatModel::listFilterRegistry()
{
    FormatUtil::instance()->setFormatInfo({}, {}, catalogue());
    {
        QObject first, second;
        QZORFormatModel::getFilteredFormatModel(ReaderGallery, {}, {"A"}, ExcludeListed, QString(), &first);
        QZORFormatModel::getFilteredFormatModel(ReaderGallery, {}, {"B", "C"}, IncludeListed, QString(), &second);
        QCOMPARE(getCurrentExcludes(), (QStringList{"B", "C"}));
        {
            QObject third;
            QZORFormatModel::getFilteredFormatModel(ReaderGallery, {}, {"D"}, ExcludeListed, QString(), &third);
            QCOMPARE(getCurrentExcludes(), QStringList{"D"});
        }
        // With the third owner gone its list "D" is dropped, and the list that was current before
        // it counts again, not the one from the first owner.
        QCOMPARE(getCurrentExcludes(), (QStringList{"B", "C"}));
    }
    // Both remaining owners are destroyed at the closing brace, so no list is left.
    QCOMPARE(getCurrentExcludes(), QStringList());
}

// The filter is used alone, outside a chain. From the seven reader rows it removes NEEDSLIB for
// its unmet dependency and WINONLY for its direction, and HIDDEN stays because visibility is not
// this filter's concern.
void TestFormatModel::disabledFilterKeepsPlaceholder()
{
    QZORFormatModel model(catalogue(), ReaderGallery);
    DisabledFormatFilterModel filter;
    filter.setSourceModel(&model);
    filter.setFilterKeyColumn(1);
    const auto tester = checkModel(&filter);
    QStringList names = shortNames(&filter);
    QCOMPARE(names.takeLast(), placeholder());
    std::sort(names.begin(), names.end());
    QCOMPARE(names, (QStringList{"CSV", "HIDDEN", "NOVISIBLE", "QRX", "SHAPE"}));
}

void TestFormatModel::updateWithUnchangedFormatsResetsNothing()
{
    // The catalogue as the engine gives it, then asked again: the engine's list is unchanged.
    QStringList readers, writers;
    QStringHashHashMap info;
    QZORFormatModel *model = QZORFormatModel::readerModel();
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(FormatUtil::instance(), &FormatUtil::formatInfoChanged);
    // Puts in a reader list that is certain to differ from the engine's, so that the first update
    // has something to do.
    FormatUtil::instance()->setFormatInfo({"PVQ"}, {}, catalogue());
    // Setting the formats may itself be reported, and that signal must not be taken for the result
    // of the update.
    changed.clear();
    QZORFormatModel::updateFormats();
    // The engine lists more than "PVQ": the catalogue is read again.
    QVERIFY(changed.wait(30000));
    QVERIFY(reset.count() >= 1);
    FormatUtil::instance()->getFormatInfo(readers, writers, info);
    // Both counts start again at zero, so what is compared at the end comes from the second update
    // alone.
    reset.clear();
    changed.clear();
    // Nothing is expected to be signalled this time, so there is no signal to wait for. The queue
    // of the engine thread is emptied instead, since a comparison straight away would pass before
    // the check had even run.
    QZORFormatModel::updateFormats();
    // Twice through the engine thread: behind the check, then behind a reload it might start.
    drainEngine();
    drainEngine();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(reset.count(), 0);
}

void TestFormatModel::helpAndMembership()
{
    QZORFormatModel model(catalogue(), ReaderGallery);
    QVERIFY(isFormatInModel(&model, "CSV"));
    // Membership is decided by the exact short name, unlike the name lists of the chains, which
    // ignore case. KML is missing because the model holds readers only, and a null model simply
    // contains nothing.
    QVERIFY(!isFormatInModel(&model, "csv"));
    QVERIFY(!isFormatInModel(&model, "KML"));
    QVERIFY(!isFormatInModel(nullptr, "CSV"));
    QVERIFY(!formatHasHelp(QString(), FormatUtil::ReaderHelp));
    const QString key = FormatUtil::helpContext("CSV", FormatUtil::WriterHelp);
    // Asked before the keyword is registered and again after it, so the change is due to
    // addKeyword alone.
    QVERIFY(!formatHasHelp("CSV", FormatUtil::WriterHelp));
    RecordingHelpAssistant::instance().addKeyword(key);
    QVERIFY(formatHasHelp("CSV", FormatUtil::WriterHelp));
    // Reader and writer help have separate keywords, so registering one does not make the other
    // available.
    QVERIFY(!formatHasHelp("CSV", FormatUtil::ReaderHelp));
    // The recording assistant is shared, so earlier requests are dropped and the single one
    // counted below is from showFormatHelp.
    RecordingHelpAssistant::instance().clearRequests();
    showFormatHelp("CSV", FormatUtil::WriterHelp);
    const QList<RecordingHelpAssistant::Request> requests = RecordingHelpAssistant::instance().requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().keyword, key);
    QVERIFY(requests.first().bringToFront);
}

// Fonts, icons and the palette need a GUI application, so the GUI variant of the main macro is
// required.
QTEST_MAIN(TestFormatModel)
#include "tst_qzorformatmodel.moc"
