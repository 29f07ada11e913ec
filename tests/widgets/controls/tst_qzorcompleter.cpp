// The completer: how it ranks rows, what it learns and keeps between runs, and the camel-case
// pattern.
#include "models/qzoritemdatarole.h"
#include "widgets/controls/qzorcompleter.h"

#include "widgettestutil.h"

#include <qzorcore/qzorsettingsmgr.h>

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QtTest>

#include <memory>

namespace {

// Leaves every row in: the ranking alone picks the proposal.
class KeepAllPolicy : public QZORCompleter::IFilterPolicy
{
public:
    // The proxy only refers to the model, so the model has to outlive the policy for the rows to
    // stay available.
    explicit KeepAllPolicy(QAbstractItemModel *model) { proxy_.setSourceModel(model); }
    QSortFilterProxyModel *filterModel() override { return &proxy_; }
    void setFilterText(const QString &) override {}

private:
    // filterModel() hands out the address of this member, so that pointer is good only while the
    // policy exists.
    QSortFilterProxyModel proxy_;
};

QString proposed(QZORCompleter &completer, const QString &typed)
{
    QSignalSpy spy(&completer, &QZORCompleter::completed);
    completer.complete(typed);
    const QModelIndex index = spy.takeLast().at(0).value<QModelIndex>();
    return index.isValid() ? index.data().toString() : QStringLiteral("<none>");
}

// Searches the completion model, not the source model, so a row that the filter removed yields an
// invalid index. The comparison is exact and the first match wins.
QModelIndex rowWithText(QZORCompleter &completer, const QString &text)
{
    QAbstractItemModel *model = completer.completionModel();
    for (int r = 0; r < model->rowCount(); ++r) {
        if (model->index(r, 0).data().toString() == text)
            return model->index(r, 0);
    }
    return {};
}

// Opens the store with the group already entered, so the key "csv" means "Readers/csv". Each call
// makes a new object that the caller owns.
std::unique_ptr<QSettings> readers()
{
    std::unique_ptr<QSettings> s(QZORSettingsMgr::getLoomsteadSettings(nullptr));
    s->beginGroup(QStringLiteral("Readers"));
    return s;
}

} // namespace

class tst_QZORCompleter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void ranking_data();
    void ranking();
    void nothingLeftCollapsesThePopup();
    void learnsChoicesAgainstTheProposalAcrossRuns();
    void placeholderAndProposedRowsTeachNothing();
    void textsWithSlashesAreLearned();
    void atMostAHundredChoicesAreWritten();
    void noLearningTouchesNoSettings();
    void blankTextEmptiesTheLineEdit();
    void camelCase_data();
    void camelCase();
};

void tst_QZORCompleter::init()
{
    std::unique_ptr<QSettings> s(QZORSettingsMgr::getLoomsteadSettings(nullptr));
    // Clears the entire store, not just one group. Choices learned in one test would otherwise
    // change the ranking in the next, and noLearningTouchesNoSettings expects to find no keys at
    // all.
    s->clear();
}

void tst_QZORCompleter::ranking_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    const QStringList formats{"Comma Separated Value", "Value Counter", "GeoJSON", "JSON Lines"};
    // "value" occurs in row 0 but starts row 1, so the later row is proposed. In the same way "J"
    // passes over "GeoJSON" in favour of "JSON Lines".
    QTest::newRow("prefix beats an earlier substring") << formats << "value"
                                                       << "Value Counter";
    QTest::newRow("first prefix wins") << formats << "J"
                                       << "JSON Lines";
    QTest::newRow("substring when no prefix") << formats << "separated"
                                              << "Comma Separated Value";
    QTest::newRow("case is ignored") << formats << "GEOJ"
                                     << "GeoJSON";
    // Read as a regular expression, "a+" would match "aab" as well; taken literally it occurs only
    // in "a+b".
    QTest::newRow("typed text is not a pattern") << QStringList{"a+b", "aab"} << "a+"
                                                 << "a+b";
}

void tst_QZORCompleter::ranking()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QStringListModel model(rows);
    QZORCompleter completer;
    completer.setCompletions(&model, Qt::DisplayRole, 0, 0, Qt::DisplayRole);
    QCOMPARE(proposed(completer, typed), expected);
    // The completer keeps the typed text without surrounding blanks as its prefix.
    QCOMPARE(completer.prefix(), typed.trimmed());
}

void tst_QZORCompleter::nothingLeftCollapsesThePopup()
{
    QStringListModel model({"alpha", "beta"});
    QZORCompleter completer;
    completer.setCompletions(&model, Qt::DisplayRole, 0, 0, Qt::DisplayRole, new KeepAllPolicy(&model));
    // No row matches "zzz", but the policy keeps them all, so the first row is the fallback
    // proposal. Several tests below rely on this.
    QCOMPARE(proposed(completer, "zzz"), QStringLiteral("alpha"));
    QZORCompleter filtering;
    filtering.setCompletions(&model, Qt::DisplayRole, 0, 0, Qt::DisplayRole);
    // The popup gets a real height first; otherwise a height of 0 afterwards would prove nothing.
    filtering.popupCompleter()->popup()->resize(200, 120);
    QCOMPARE(proposed(filtering, "zzz"), QStringLiteral("<none>"));
    QCOMPARE(filtering.popupCompleter()->popup()->height(), 0);
}

void tst_QZORCompleter::learnsChoicesAgainstTheProposalAcrossRuns()
{
    QStringListModel model({"CSV (Comma Separated Value)", "CSV2", "Excel csv"});
    {
        QZORCompleter completer;
        completer.setCompletions(&model, Qt::DisplayRole, 0, 0, Qt::DisplayRole);
        completer.setLearningDictionary(QZORCompleter::Readers);
        QCOMPARE(proposed(completer, "csv"), QStringLiteral("CSV (Comma Separated Value)"));
        // activated is overloaded, so the version taking a QString has to be named.
        QSignalSpy chosen(&completer, qOverload<QString>(&QZORCompleter::activated));
        // Typing "csv" proposed row 0 and the user takes another row. Such a choice against the
        // proposal is what gets learned, stored under the typed text.
        completer.setFromIndex(rowWithText(completer, "Excel csv"));
        QCOMPARE(chosen.takeFirst().at(0).toString(), QStringLiteral("Excel csv"));
        QCOMPARE(completer.learnedChoices().value("csv"), QStringLiteral("Excel csv"));
        // A learned choice outranks the prefix rule: "Excel csv" only contains the text, while two
        // other rows start with it.
        QCOMPARE(proposed(completer, "csv"), QStringLiteral("Excel csv"));
        QVERIFY2(!readers()->contains("csv"), "choices are written when the completer goes");
    }
    // The completer went out of scope just above, and only its destruction writes the choices. The
    // inner block is therefore part of the test.
    QCOMPARE(readers()->value("csv").toString(), QStringLiteral("Excel csv"));
    QZORCompleter next;
    next.setCompletions(&model, Qt::DisplayRole, 0, 0, Qt::DisplayRole);
    next.setLearningDictionary(QZORCompleter::Readers);
    QCOMPARE(proposed(next, "csv"), QStringLiteral("Excel csv"));
    QZORCompleter writers;
    writers.setCompletions(&model, Qt::DisplayRole, 0, 0, Qt::DisplayRole);
    writers.setLearningDictionary(QZORCompleter::Writers);
    // The Writers dictionary is kept apart from the Readers one, so the ordinary ranking applies
    // again.
    QCOMPARE(proposed(writers, "csv"), QStringLiteral("CSV (Comma Separated Value)"));
}

void tst_QZORCompleter::placeholderAndProposedRowsTeachNothing()
{
    QStandardItemModel model;
    for (const char *name : {"Shape", "Shape Index"})
        model.appendRow(new QStandardItem(QString::fromLatin1(name)));
    auto *more = new QStandardItem(QStringLiteral("Shape more formats..."));
    // Marks the row as a placeholder; its text alone looks like any other match for "shape".
    more->setData(true, MoreFormatsRowRole);
    model.appendRow(more);
    QZORCompleter completer;
    completer.setCompletions(&model, Qt::DisplayRole, 0, 0, Qt::DisplayRole);
    completer.setLearningDictionary(QZORCompleter::Readers);
    QCOMPARE(proposed(completer, "shape"), QStringLiteral("Shape"));
    // Taking the row that was proposed anyway carries no news, so nothing is stored.
    completer.setFromIndex(rowWithText(completer, "Shape"));
    completer.complete("shape");
    // This row differs from the proposal "Shape" and would be learned, were it not for its role.
    completer.setFromIndex(rowWithText(completer, "Shape more formats..."));
    QVERIFY(completer.learnedChoices().isEmpty());
}

void tst_QZORCompleter::textsWithSlashesAreLearned()
{
    QStringListModel model({"EPSG:4326", "LL/WGS84"});
    {
        QZORCompleter completer;
        // The default filter would drop "EPSG:4326", which does not contain "ll/w", and there
        // would be no row to pick. Keeping every row leaves "LL/WGS84" as the proposal, so the
        // pick goes against it and is learned.
        completer.setCompletions(&model, Qt::DisplayRole, 0, 0, Qt::DisplayRole, new KeepAllPolicy(&model));
        completer.setLearningDictionary(QZORCompleter::Readers);
        completer.complete("ll/w");
        completer.setFromIndex(rowWithText(completer, "EPSG:4326"));
    }
    QZORCompleter next;
    next.setCompletions(&model, Qt::DisplayRole, 0, 0, Qt::DisplayRole, new KeepAllPolicy(&model));
    next.setLearningDictionary(QZORCompleter::Readers);
    // QSettings treats "/" in a key as a group separator, so "ll/w" written as it stands would
    // become key "w" in group "ll". The typed text has to come back whole in a new completer.
    QCOMPARE(next.learnedChoices().value("ll/w"), QStringLiteral("EPSG:4326"));
}

void tst_QZORCompleter::atMostAHundredChoicesAreWritten()
{
    QStringListModel model({"a", "b"});
    {
        QZORCompleter completer;
        completer.setCompletions(&model, Qt::DisplayRole, 0, 0, Qt::DisplayRole, new KeepAllPolicy(&model));
        completer.setLearningDictionary(QZORCompleter::Readers);
        for (int i = 0; i < 150; ++i) {
            // "t0" to "t149" match neither row, so "a" is proposed each time and picking "b"
            // teaches one new entry per round.
            completer.complete(QStringLiteral("t%1").arg(i));
            completer.setFromIndex(rowWithText(completer, "b"));
        }
        QCOMPARE(completer.learnedChoices().size(), 150);
    }
    // The limit applies to writing only: all 150 choices were in memory, and 100 of them reach the
    // store.
    QCOMPARE(readers()->allKeys().size(), 100);
}

void tst_QZORCompleter::noLearningTouchesNoSettings()
{
    QStringListModel model({"a", "b"});
    {
        QZORCompleter completer;
        completer.setCompletions(&model, Qt::DisplayRole, 0, 0, Qt::DisplayRole, new KeepAllPolicy(&model));
        completer.complete("x");
        // Picks against the proposal, which would be learned if setLearningDictionary had been
        // called.
        completer.setFromIndex(rowWithText(completer, "b"));
        QVERIFY(completer.learnedChoices().isEmpty());
    }
    std::unique_ptr<QSettings> s(QZORSettingsMgr::getLoomsteadSettings(nullptr));
    // init emptied the store, so a single key here would have to come from this completer.
    QVERIFY(s->allKeys().isEmpty());
}

void tst_QZORCompleter::blankTextEmptiesTheLineEdit()
{
    QStringListModel model({"alpha"});
    QLineEdit edit;
    QZORCompleter completer;
    completer.setCompletions(&model, Qt::DisplayRole, 0, 0, Qt::DisplayRole);
    completer.setupLineEdit(&edit);
    QTest::keyClicks(&edit, QStringLiteral("   "));
    // Blanks alone are removed from the editor itself, not merely ignored when matching.
    QCOMPARE(edit.text(), QString());
    QTest::keyClicks(&edit, QStringLiteral("al"));
    // No leading blanks are left over, so the prefix holds just the two new letters.
    QCOMPARE(completer.prefix(), QStringLiteral("al"));
}

void tst_QZORCompleter::camelCase_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("matches");
    QTest::newRow("initials") << "cs"
                              << "CoordSys" << true;
    // The match may begin inside the name, here at the "C" in second place.
    QTest::newRow("either case") << "cs"
                                 << "xCSy" << true;
    // "Any blanks" includes none: the blank in "c s" is satisfied although "xCsy" has no gap.
    QTest::newRow("blanks typed match any blanks") << "c s"
                                                   << "xCsy" << true;
    // The "s" in "Coordinates" is lowercase and does not directly follow the "C", so it does not
    // count as the start of a word.
    QTest::newRow("no match") << "cs"
                              << "Coordinates" << false;
    QTest::newRow("special characters are literal") << "a+("
                                                    << "a+(b" << true;
    QTest::newRow("literal plus") << "a+"
                                  << "aaa" << false;
}

void tst_QZORCompleter::camelCase()
{
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(bool, matches);
    const QRegExp re = QZORCompleter::toCamelCaseQRegExp(typed);
    // Unescaped, the open bracket in "a+(" would make the pattern invalid, and indexIn would then
    // find nothing for a different reason.
    QVERIFY(re.isValid());
    // indexIn gives the position of the match or -1, so a match at position 0 counts too.
    QCOMPARE(re.indexIn(name) >= 0, matches);
}

QZOR_TEST_MAIN_PRIVATE_FOLDERS(tst_QZORCompleter)
#include "tst_qzorcompleter.moc"
