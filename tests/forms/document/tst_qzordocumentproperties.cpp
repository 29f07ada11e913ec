// The document properties: the history encoding and the texts the tabs write, the form's keys
// and what presets carry, the transformer name rules, and the editor dialog around them.
#include "core/qzorloomsteadcallback.h"
#include "editors/richtext/qzorrichedit.h"
#include "forms/document/qzordocumentpropertieseditordialog.h"
#include "forms/document/qzordocumentpropertiestabwidget.h"
#include "forms/document/qzordocumentpropertieswidget.h"
#include "forms/document/qzortransformernamevalidator.h"
#include "forms/presets/qzordefaultsbutton.h"
#include "forms/presets/qzordefaultsbuttonimpl.h"
#include "modaldriver.h"
#include "widgets/controls/qzorcombobox.h"
#include "widgets/controls/qzorlineedit.h"
#include "widgets/controls/qzorpushbutton.h"

#include <qzorcore/qzorfolders.h>
#include <qzorcore/qzorstringcodecs.h>
#include <uiparammodel/defaultmanager.h>

#include <QAbstractItemModel>
#include <QDialogButtonBox>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTextEdit>
#include <QtTest>

using Values = QHash<QString, QString>;

namespace {

// Answers the name questions from a fixed list. Constructing one makes it QZORUtil::gLoomsteadInfo
// and destroying it clears that pointer again, so it must be created before, and outlive, the
// objects that ask it.
class Transformers : public IQZORLoomsteadCallback
{
public:
    explicit Transformers(QStringList names) : names_(std::move(names)) {}
    // contains compares letter case exactly: with "Cleaner" in the list, "cleaner" does not exist.
    bool transformerExists(const QString &name) override { return names_.contains(name); }
    // Gives a file name for any name without looking at the list, for example "Cleaner.zmw" for
    // "Cleaner".
    QString transformerFile(const QString &name) override { return name + QStringLiteral(".zmw"); }

private:
    QStringList names_;
};

QAbstractItemModel *historyModel(QZORDocumentPropertiesTabWidget &tabs)
{
    // The table shows the rows through the blank-row model, whose source holds them.
    auto *view = tabs.findChild<QTableView *>();
    // The loop moves down until the proxy's source is no longer a proxy itself, and that source is
    // returned. Rows added by a proxy for display therefore do not show up in the counts the tests
    // make.
    auto *proxy = qobject_cast<QAbstractProxyModel *>(view->model());
    while (proxy && qobject_cast<QAbstractProxyModel *>(proxy->sourceModel()))
        proxy = qobject_cast<QAbstractProxyModel *>(proxy->sourceModel());
    // If the view has no proxy at all, its own model is the one that holds the rows.
    return proxy ? proxy->sourceModel() : view->model();
}

// Reads the stored rows in model order, blank ones included, so a test can tell an empty row that
// was kept from one that was dropped.
QList<QStringList> historyRows(QZORDocumentPropertiesTabWidget &tabs)
{
    QAbstractItemModel *model = historyModel(tabs);
    QList<QStringList> rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        rows << cells;
    }
    return rows;
}

} // namespace

class tst_QZORDocumentProperties : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Test mode has to be on before the folder is looked up. In the other order the removal
        // could empty the user's own Presets folder.
        QStandardPaths::setTestModeEnabled(true);
        QDir(QZORUserResourceDirectory(QStringLiteral("Presets"))).removeRecursively();
    }

    void historyEncoding()
    {
        QZORDocumentPropertiesTabWidget tabs(true);
        // Two records of three cells each. The comma in the third cell is there because the cells
        // are joined with commas, so it survives only if the encoding hides it.
        const QString cells[] = {"2026-01-02", "ann", "first, with a comma", "2026-02-03", "bob", "second"};
        // The cells are encoded one by one and joined afterwards. Encoding the joined text would
        // hide the separators as well.
        QStringList encoded;
        for (const QString &cell : cells)
            encoded << QZORWwjdEncode(cell);
        // An all-empty row between the two adds nothing.
        const QString history =
            encoded.mid(0, 3).join(QLatin1Char(',')) + ",,,," + encoded.mid(3).join(QLatin1Char(','));
        tabs.setValues({{"HISTORY", history}}, false);
        // Four commas between the two records enclose three empty cells, which makes nine cells
        // and so three rows. Reading keeps the blank one.
        QCOMPARE(historyRows(tabs).size(), 3);
        const QString written = tabs.values(false).value("HISTORY");
        // Writing drops the blank row: the six encoded cells come back joined with single commas.
        QCOMPARE(written, encoded.join(','));
        // Asking a second time gives the same text, so reading the values does not alter the
        // table.
        QCOMPARE(tabs.values(false).value("HISTORY"), written);

        tabs.setValues({{"HISTORY", written}}, false);
        // With the blank row gone from the text there are two rows, and the third cell has its
        // comma back.
        QCOMPARE(historyRows(tabs),
                 (QList<QStringList>{{cells[0], cells[1], cells[2]}, {cells[3], cells[4], cells[5]}}));
        // Presets neither read nor write the history.
        QVERIFY(!tabs.values(true).contains("HISTORY"));
        tabs.setValues({{"HISTORY", QString()}}, true);
        // The empty history was passed with the presets flag set, so the two rows are still there.
        // Without the flag it would have left one blank row, as the next test shows.
        QCOMPARE(historyRows(tabs).size(), 2);
    }

    void historyEdges_data()
    {
        QTest::addColumn<QString>("history");
        QTest::addColumn<QList<QStringList>>("rows");
        // An empty history still gives one blank row to type into, not an empty table.
        QTest::newRow("empty") << QString() << QList<QStringList>{{"", "", ""}};
        // Four cells do not fill two rows of three, so the last row is padded: "d" is followed by
        // two empty cells.
        QTest::newRow("short last row") << "a,b,c,d" << QList<QStringList>{{"a", "b", "c"}, {"d", "", ""}};
    }

    void historyEdges()
    {
        QFETCH(QString, history);
        QFETCH(QList<QStringList>, rows);
        QZORDocumentPropertiesTabWidget tabs(true);
        tabs.setValues({{"HISTORY", history}}, false);
        QCOMPARE(historyRows(tabs), rows);
        // A table of empty rows writes nothing.
        if (history.isEmpty())
            QCOMPARE(tabs.values(false).value("HISTORY"), QString());
    }

    void textsInBothModes()
    {
        QZORDocumentPropertiesTabWidget tabs(true);
        // With Markdown on, the Markdown keys are the source and the HTML keys are derived from
        // them. The DESCRIPTION given here must lose against the one rendered from "**bold**".
        tabs.setValues({{"USE_MARKDOWN", "YES"},
                        {"MARKDOWN_DESCRIPTION", "**bold**"},
                        {"MARKDOWN_USAGE", "*use*"},
                        {"DESCRIPTION", "<p>ignored</p>"}},
                       false);
        Values values = tabs.values(false);
        QCOMPARE(values.value("MARKDOWN_DESCRIPTION"), QStringLiteral("**bold**"));
        // The rendered HTML is searched for a fragment, so the markup around it may vary.
        QVERIFY2(values.value("DESCRIPTION").contains("<strong>bold</strong>"),
                 qPrintable(values.value("DESCRIPTION")));
        QVERIFY(values.value("USAGE").contains("<em>use</em>"));

        // The editor is switched by hand because the values set next do not contain USE_MARKDOWN.
        tabs.setUseMarkdown(false);
        tabs.setValues({{"DESCRIPTION", "<p>rich <b>text</b></p>"}, {"USAGE", "<p>help</p>"}}, true);
        values = tabs.values(true);
        // In rich text mode the Markdown keys are written empty, so the text entered earlier does
        // not come back along with the new one.
        QCOMPARE(values.value("MARKDOWN_DESCRIPTION"), QString());
        // Only the words are looked for, which keeps the check independent of how the editor
        // writes its HTML.
        QVERIFY(values.value("DESCRIPTION").contains("text"));
        QVERIFY(values.value("USAGE").contains("help"));
    }

    void systemDefaults()
    {
        QZORDocumentPropertiesTabWidget tabs(true);
        const Values blank = tabs.systemDefaults(true);
        // value gives an empty string for a missing key too, so this loop accepts a default that
        // is blank as well as one that is absent.
        for (const char *key : {"DESCRIPTION", "USAGE", "MARKDOWN_DESCRIPTION", "MARKDOWN_USAGE", "CATEGORY"})
            QCOMPARE(blank.value(key), QString());
        QCOMPARE(blank.value("USE_MARKDOWN"), QStringLiteral("NO"));
        // The flag that leaves HISTORY out of values makes no difference to the number of
        // defaults.
        QCOMPARE(tabs.systemDefaults(false).keys().size(), blank.keys().size());
    }

    void highlightsNeverReachTheSavedText()
    {
        QZORDocumentPropertiesTabWidget tabs(true);
        tabs.setValues({{"DESCRIPTION", "<p>Road, road and ROAD.</p>"}, {"USAGE", "<p>no match</p>"}}, false);
        const QString before = tabs.values(true).value("DESCRIPTION");
        // The highlight is set while another tab is in front, to check that it reaches the
        // description editor only when its tab is opened.
        tabs.setCurrentIndex(2);
        tabs.setHighlight("road");
        QCOMPARE(tabs.descriptionEditor()->extraSelections().size(), 0);
        tabs.setCurrentIndex(0);
        // Road, road and ROAD all count, so the search ignores letter case.
        QCOMPARE(tabs.descriptionEditor()->extraSelections().size(), 3);
        // The marks are extra selections, which lie over the document and are not part of it, so
        // the saved HTML stays equal to the text taken before.
        QCOMPARE(tabs.values(true).value("DESCRIPTION"), before);
        tabs.setHighlight(QString());
        QCOMPARE(tabs.descriptionEditor()->extraSelections().size(), 0);
    }

    void initialFocusOpensTheTab_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("tab");
        QTest::newRow("description") << "DESCRIPTION" << 0;
        QTest::newRow("usage") << "USAGE" << 1;
        QTest::newRow("history") << "HISTORY" << 2;
        QTest::newRow("last save date") << "LAST_SAVE_DATE" << 2;
        // -1 marks a key that belongs to none of the tabs; the first tab, index 0, then stays in
        // front.
        QTest::newRow("other") << "TITLE" << -1;
    }

    void initialFocusOpensTheTab()
    {
        QFETCH(QString, key);
        QFETCH(int, tab);
        // The constructor alone picks the tab from the key; the form is neither shown nor filled
        // here.
        QZORDocumentPropertiesWidget form(key, NotATransformerType(), {}, false);
        QZORDocumentPropertiesTabWidget *tabs = form.tabWidget();
        QCOMPARE(tabs->currentIndex(), tab < 0 ? 0 : tab);
    }

    void formKeysAndPresets()
    {
        const Values categories{{"ROADS", "Roads"}, {"RIVERS", "Rivers"}};
        // The last argument decides whether the form has a rename button. With false there is
        // none, and the name of a linked transformer stays locked.
        QZORDocumentPropertiesWidget form("TITLE", QZORDocumentPropertiesWidget::LinkedTransformer, categories, false);
        QVERIFY(!form.findChild<QZORPushButton *>("qpbchangename"));
        QVERIFY(!form.nameField()->isEnabled());
        QVERIFY(form.nameField()->isReadOnly());

        // The date and build of the last save are handed in with the other keys, but the date is
        // not among the values read back.
        form.setData({{"TITLE", "RoadCleaner"},
                      {"CATEGORY", "roads"},
                      {"HISTORY", "a,b,c"},
                      {"LAST_SAVE_DATE", "2026-03-04"},
                      {"LAST_SAVE_BUILD", "26001"}});
        Values values = form.values(false);
        QCOMPARE(values.value("TITLE"), QStringLiteral("RoadCleaner"));
        // No version was given above, so the form supplies "1". A version that is given, such as
        // the "4" below, is kept.
        QCOMPARE(values.value("ZOR_LINKED_TRANSFORMER_VERSION"), QStringLiteral("1"));
        // A category in another letter case is free text, not the item.
        QCOMPARE(values.value("CATEGORY"), QStringLiteral("roads"));
        QVERIFY(!values.contains("LAST_SAVE_DATE"));

        form.setData({{"TITLE", "RoadCleaner"}, {"CATEGORY", "Rivers"}, {"ZOR_LINKED_TRANSFORMER_VERSION", "4"}});
        QCOMPARE(form.values(false).value("CATEGORY"), QStringLiteral("Rivers"));
        QCOMPARE(form.values(false).value("ZOR_LINKED_TRANSFORMER_VERSION"), QStringLiteral("4"));

        // A QHash returns its keys in no fixed order, so they are sorted before the comparison.
        // TITLE, HISTORY and the version are missing on purpose: a preset must not carry what
        // identifies one document.
        QStringList presetKeys = form.getCurrentValuesForPresets().keys();
        presetKeys.sort();
        QCOMPARE(presetKeys, (QStringList{"CATEGORY", "DESCRIPTION", "MARKDOWN_DESCRIPTION", "MARKDOWN_USAGE", "USAGE",
                                          "USE_MARKDOWN"}));
        // The preset brings a TITLE as well, and the form has to ignore it. Otherwise loading a
        // preset would rename the transformer.
        form.setCurrentValuesFromPresets({{"TITLE", "Other"}, {"CATEGORY", "Roads"}, {"USE_MARKDOWN", "YES"}});
        QCOMPARE(form.values(false).value("TITLE"), QStringLiteral("RoadCleaner"));
        QCOMPARE(form.values(false).value("USE_MARKDOWN"), QStringLiteral("YES"));
        // Loading USE_MARKDOWN must switch the editor itself, not just the value that is reported.
        QVERIFY(form.tabWidget()->overviewEditor()->isUsingMarkdownEditor());
        // Presets are stored under this context, so with another string the form would no longer
        // find those already saved.
        QCOMPARE(form.getContext(), QStringLiteral("__zor_metadata__"));
    }

    void renameAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("unlocked");
        QTest::newRow("yes") << int(QMessageBox::Yes) << true;
        QTest::newRow("no") << int(QMessageBox::No) << false;
    }

    void renameAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(bool, unlocked);
        QZORDocumentPropertiesWidget form("TITLE", QZORDocumentPropertiesWidget::LinkedTransformer, {}, true);
        auto *rename = form.findChild<QZORPushButton *>("qpbchangename");
        QVERIFY(rename);
        // The question box blocks inside click, so the driver with the answer has to be in place
        // before the button is pressed.
        ModalDriver driver({[answer](QDialog *box) {
            QTest::mouseClick(static_cast<QMessageBox *>(box)->button(QMessageBox::StandardButton(answer)),
                              Qt::LeftButton);
        }});
        rename->click();
        QCOMPARE(driver.stepsLeft(), 0);
        // The field is locked twice, by being disabled and by being read-only. Yes has to lift
        // both and No has to leave both.
        QCOMPARE(form.nameField()->isEnabled(), unlocked);
        QCOMPARE(form.nameField()->isReadOnly(), !unlocked);
    }

    void transformerNames_data()
    {
        QTest::addColumn<bool>("callback");
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // Without a callback there is nobody to ask, and even an empty name is accepted.
        QTest::newRow("no callback") << false << ""
                                     << ""
                                     << "";
        QTest::newRow("empty") << true << ""
                               << ""
                               << "Name is required";
        // "main" is also in the callback's list, yet the message does not say that the transformer
        // exists, so the reserved name is checked before the taken ones.
        QTest::newRow("main") << true << ""
                              << "main"
                              << "Invalid name specified";
        // The callback knows only "main" in lower case, so this refusal can come from nothing but
        // the reserved name rule, which ignores case.
        QTest::newRow("MAIN, not taken") << true << ""
                                         << "MAIN"
                                         << "Invalid name specified";
        QTest::newRow("taken") << true << ""
                               << "Cleaner"
                               << "Invalid name specified - transformer exists";
        // The name is in the callback's list but equals the loaded one, so saving a transformer
        // under its own name is no conflict.
        QTest::newRow("its own name") << true << "Cleaner"
                                      << "Cleaner"
                                      << "";
        QTest::newRow("own name, other case") << true << "Cleaner"
                                              << "cleaner"
                                              << "";
        QTest::newRow("free") << true << "Cleaner"
                              << "Splitter"
                              << "";
    }

    void transformerNames()
    {
        QFETCH(bool, callback);
        QFETCH(QString, loaded);
        QFETCH(QString, name);
        QFETCH(QString, message);
        // Held by pointer so that it can be left out for one row and destroyed in the middle of
        // the test.
        QScopedPointer<Transformers> transformers(callback ? new Transformers({"Cleaner", "main"}) : nullptr);
        // Without a callback both sides are null; otherwise the global pointer must be the object
        // just created.
        QCOMPARE(QZORUtil::gLoomsteadInfo, static_cast<IQZORLoomsteadCallback *>(transformers.data()));
        QZORTransformerNameValidator validator;
        // A new validator is invalid until a name has been set, whether or not there is a
        // callback.
        QVERIFY(!validator.isValid());
        validator.setLoadedName(loaded);
        validator.setString(name);
        QCOMPARE(validator.isValid(), message.isEmpty());
        QCOMPARE(validator.message(), message);
        // Destroying the callback must clear the global pointer, or the next row would start with
        // one that points to a dead object.
        transformers.reset();
        QVERIFY(!QZORUtil::gLoomsteadInfo);
    }

    void editorDialog()
    {
        // Declared first, so that it is destroyed after both dialogs and can answer them until the
        // end.
        Transformers transformers({"Cleaner"});
        DocumentPropertiesDialogData data;
        data.transformerType = QZORDocumentPropertiesWidget::TransformerType(2);
        data.helpContext = QStringLiteral("ls_transformer_properties");
        QZORDocumentPropertiesEditorDialog first({{"TITLE", "Splitter"}, {"CATEGORY", "Roads"}}, "TITLE", {}, data);
        QCOMPARE(first.windowTitle(), QStringLiteral("Transformer Parameters"));
        QPushButton *ok = first.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        QVERIFY(ok->isEnabled());
        first.form()->nameField()->setText(QStringLiteral("Cleaner"));
        // Setting the text is enough to run the name check; OK follows at once, without a click or
        // a change of focus.
        QVERIFY(!ok->isEnabled());
        first.form()->nameField()->setText(QStringLiteral("Joiner"));
        QVERIFY(ok->isEnabled());
        QCOMPARE(first.values().value("TITLE"), QStringLiteral("Joiner"));

        // The first dialog declared the blank defaults; a second one leaves them as they are.
        ui::param::model::DefaultManager *store = first.presetsButton()->impl()->store();
        QCOMPARE(store->getValuesForDefaultSet(ui::param::model::DefaultManager::kZorDefaultSetId),
                 first.form()->systemDefaults(true));
        // Overwrites the declared defaults with a single key. If the second dialog declared its
        // own again, the blank values would return and the last comparison would fail.
        store->updateDefaultSetValues(ui::param::model::DefaultManager::kZorDefaultSetId, {{"CATEGORY", "changed"}});
        QZORDocumentPropertiesEditorDialog second({}, "TITLE", {}, DocumentPropertiesDialogData());
        QCOMPARE(second.windowTitle(), QStringLiteral("Workspace Parameters"));
        QCOMPARE(store->getValuesForDefaultSet(ui::param::model::DefaultManager::kZorDefaultSetId),
                 (Values{{"CATEGORY", "changed"}}));
    }

private:
    // Gives the constructor call in the focus test a short name for the value.
    static QZORDocumentPropertiesWidget::TransformerType NotATransformerType()
    {
        return QZORDocumentPropertiesWidget::NotATransformer;
    }
};

QTEST_MAIN(tst_QZORDocumentProperties)
#include "tst_qzordocumentproperties.moc"
