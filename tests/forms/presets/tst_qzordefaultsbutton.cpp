// The presets menu as a user meets it: what it offers for the form's values and the stored
// presets, what its entries do to the store and the form, and when a preset counts as loaded.
#include "forms/presets/qzordefaultsbutton.h"
#include "forms/presets/qzordefaultsbuttonimpl.h"
#include "forms/presets/qzoridefaultsreceiver.h"
#include "forms/presets/qzorsavedefaultsdlg.h"
#include "modaldriver.h"
#include "recordinghelpassistant.h"
#include "widgets/controls/qzorcheckbox.h"
#include "widgets/controls/qzorlineedit.h"

#include <qzorcore/qzorcore.h>
#include <qzorcore/qzorfolders.h>
#include <qzorhelp/qzorhelpassistant.h>
#include <uiparammodel/defaultmanager.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

using ui::param::model::DefaultManager;
using Values = QHash<QString, QString>;
// QTest passes data columns through the meta-type system, and this makes the hash type known to it
// for addColumn and QFETCH.
Q_DECLARE_METATYPE(Values)

namespace {

// The form seen from the presets button: it hands out its values, takes a preset's values and
// names the context the presets are stored under. Its fields are public so that tests can set and
// read them directly.
class Form : public QZORIDefaultsReceiver
{
public:
    // The parameter has the same name as the field; inside the brackets values means the
    // parameter.
    explicit Form(QString context, Values values = Values()) : context_(std::move(context)), values(std::move(values))
    {}
    Values getCurrentValuesForPresets() override { return values; }
    void setCurrentValuesFromPresets(const Values &given) override
    {
        // Merges the given keys instead of replacing the hash, so keys the preset lacks keep their
        // value: {NAME: roads} loaded over {NAME: mine, KIND: k} leaves KIND at k.
        for (auto it = given.constBegin(); it != given.constEnd(); ++it)
            values.insert(it.key(), it.value());
        ++loads;
    }
    QString getContext() override { return context_; }

    QString context_;
    Values values;
    // Goes up with each load, so a test can show that a menu entry left the form alone even when
    // the values would look the same.
    int loads = 0;
};

// The menu as a list: "text|object name|checked|enabled" per entry, "-" for separators,
// "text>" for a submenu entry.
QStringList entries(const QMenu *menu)
{
    QStringList list;
    for (const QAction *action : menu->actions()) {
        // Separators are sorted out first, since they have no text worth comparing. A submenu
        // entry gives only its text, so its name and state are not covered by these lists.
        if (action->isSeparator())
            list << QStringLiteral("-");
        else if (action->menu())
            list << action->text() + QLatin1Char('>');
        else
            list << QStringLiteral("%1|%2|%3|%4")
                        .arg(action->text(), action->objectName(), action->isChecked() ? "x" : "",
                             action->isEnabled() ? "on" : "off");
    }
    return list;
}

// The name is that of the action that opens the submenu, not of the QMenu. Null means there is no
// such submenu, which some tests check for.
QMenu *submenu(const QMenu *menu, const QString &objectName)
{
    for (QAction *action : menu->actions()) {
        if (action->menu() && action->objectName() == objectName)
            return action->menu();
    }
    return nullptr;
}

// The text must match in full, with its ampersand, as in "&Help - Presets". Null means that the
// menu does not offer the entry.
QAction *entry(const QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

QMenu *openMenu(QZORDefaultsButtonImpl *impl)
{
    // The menu fills itself when it is about to show. Emitting that signal by hand rebuilds it
    // without popping it up, so tests call this again after each change to the store.
    Q_EMIT impl->defaultsMenu()->aboutToShow();
    return impl->defaultsMenu();
}

// Builds a step for ModalDriver that presses one button of a message box. The button is captured
// by value because the step runs after this function has returned.
ModalDriver::Step clickBox(QMessageBox::StandardButton which)
{
    return [which](QDialog *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        QVERIFY(box);
        QTest::mouseClick(box->button(which), Qt::LeftButton);
    };
}

// The id of the built-in defaults, which also serves as the object name of their menu entries.
const QString kZor = DefaultManager::kZorDefaultSetId;

} // namespace

class tst_QZORDefaultsButton : public QObject
{
    Q_OBJECT

private:
    // A context of its own for every test row: the store's folder is shared by the program.
    QString context() const
    {
        // A test without data rows has no tag, so its context simply ends in the dash, as in
        // "menuWithPresets-".
        return QStringLiteral("%1-%2").arg(QTest::currentTestFunction(), QTest::currentDataTag());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The stores write to the user's presets folder: a test folder, emptied first.
        QStandardPaths::setTestModeEnabled(true);
        QDir(QZORUserResourceDirectory(QStringLiteral("Presets"))).removeRecursively();
    }

    // Runs before each data row too. The assistant is one shared object, and a keyword left in it
    // would add a Help entry to the menus of later tests.
    void init() { RecordingHelpAssistant::instance().clearKeywords(); }

    void presetMatches_data()
    {
        QTest::addColumn<Values>("preset");
        QTest::addColumn<Values>("current");
        QTest::addColumn<Values>("zor");
        QTest::addColumn<bool>("matches");
        const QString inactive = QZORCore::kInactiveString;
        QTest::newRow("same values") << Values{{"A", "1"}, {"B", "2"}} << Values{{"A", "1"}, {"B", "2"}} << Values()
                                     << true;
        QTest::newRow("one value differs")
            << Values{{"A", "1"}, {"B", "2"}} << Values{{"A", "1"}, {"B", "3"}} << Values() << false;
        // A key the preset lacks is compared with its built-in default instead: B is "d" in both,
        // so the preset still counts as loaded.
        QTest::newRow("missing key at its default")
            << Values{{"A", "1"}} << Values{{"A", "1"}, {"B", "d"}} << Values{{"B", "d"}} << true;
        QTest::newRow("missing key off its default")
            << Values{{"A", "1"}} << Values{{"A", "1"}, {"B", "x"}} << Values{{"B", "d"}} << false;
        // With no default either, there is nothing to compare B with and it is ignored.
        QTest::newRow("missing key, no default")
            << Values{{"A", "1"}} << Values{{"A", "1"}, {"B", "x"}} << Values() << true;
        QTest::newRow("inactive current value") << Values{{"A", "1"}} << Values{{"A", inactive}} << Values() << true;
        QTest::newRow("extra preset keys") << Values{{"A", "1"}, {"Z", "9"}} << Values{{"A", "1"}} << Values() << true;
        // G is missing from the preset, so its default "" is compared with the open state as plain
        // text and differs. The comparison with the ZOR defaults below is more lenient here.
        QTest::newRow("open disclosure, empty default")
            << Values() << Values{{"G", "ZOR_DISCLOSURE_OPEN"}} << Values{{"G", ""}} << false;
    }

    void presetMatches()
    {
        QFETCH(Values, preset);
        QFETCH(Values, current);
        QFETCH(Values, zor);
        QFETCH(bool, matches);
        QCOMPARE(QZORDefaultsButtonImpl::presetMatches(preset, current, zor), matches);
    }

    void matchesZorDefaults_data()
    {
        QTest::addColumn<Values>("current");
        QTest::addColumn<Values>("zor");
        QTest::addColumn<bool>("matches");
        // A setting in which each field is marked unused. The last value is written <Unused> while
        // the others use <lt> and <gt>, and the match has to accept the mixture.
        const QString unusedAuth =
            QStringLiteral("AUTH_INFO_GROUP,NO,AUTH_METHOD,<lt>Unused<gt>,NAMED_CONNECTION,<lt>Unused<gt>,"
                           "AUTH_USERNAME,<lt>Unused<gt>,AUTH_PASSWORD,<Unused>");
        QTest::newRow("equal hashes") << Values{{"A", "1"}} << Values{{"A", "1"}} << true;
        QTest::newRow("both empty") << Values() << Values() << true;
        QTest::newRow("a value differs") << Values{{"A", "2"}} << Values{{"A", "1"}} << false;
        // A default without a current value is skipped, since the form may not show that field.
        QTest::newRow("default key missing from current")
            << Values{{"A", "1"}} << Values{{"A", "1"}, {"B", "2"}} << true;
        // Here an unknown current key does break the match, whereas presetMatches ignores a key
        // that neither the preset nor the defaults know.
        QTest::newRow("extra current key") << Values{{"A", "1"}, {"B", "2"}} << Values{{"A", "1"}} << false;
        // Keys ending in _STATE are exempt from the rule above. The next row shows that the ending
        // counts in upper case only.
        QTest::newRow("extra _STATE key") << Values{{"A", "1"}, {"TABLE_STATE", "x"}} << Values{{"A", "1"}} << true;
        QTest::newRow("_state in lower case")
            << Values{{"A", "1"}, {"TABLE_state", "x"}} << Values{{"A", "1"}} << false;
        QTest::newRow("inactive value") << Values{{"A", QZORCore::kInactiveString}} << Values{{"A", "1"}} << true;
        QTest::newRow("open disclosure, empty default")
            << Values{{"G", "ZOR_DISCLOSURE_OPEN"}} << Values{{"G", ""}} << true;
        QTest::newRow("closed disclosure, empty default")
            << Values{{"G", "ZOR_DISCLOSURE_CLOSED"}} << Values{{"G", ""}} << true;
        // The open and closed values pass for an empty default only. Once the default names a
        // state, the two are compared as they are.
        QTest::newRow("disclosure, set default")
            << Values{{"G", "ZOR_DISCLOSURE_OPEN"}} << Values{{"G", "ZOR_DISCLOSURE_CLOSED"}} << false;
        QTest::newRow("unused authentication") << Values{{"AUTH", unusedAuth}} << Values{{"AUTH", ""}} << true;
        // The counterpart to the rows above: an empty default excuses the known special values,
        // not any text.
        QTest::newRow("other text, empty default") << Values{{"G", "something"}} << Values{{"G", ""}} << false;
    }

    void matchesZorDefaults()
    {
        QFETCH(Values, current);
        QFETCH(Values, zor);
        QFETCH(bool, matches);
        QCOMPARE(QZORDefaultsButtonImpl::matchesZorDefaults(current, zor), matches);
    }

    void menuWithoutPresets_data()
    {
        QTest::addColumn<bool>("withZor");
        QTest::addColumn<bool>("withHelp");
        QTest::addColumn<QStringList>("top");
        // The form's NAME equals the default, so the entry is checked and also disabled, as
        // loading it would change nothing. The Help entry comes with its own separator.
        QTest::newRow("zor defaults and help")
            << true << true
            << QStringList{"Load ZOR Defaults|" + kZor + "|x|off", "-", "&Save As>", "-", "&Help - Presets|||on"};
        QTest::newRow("no zor defaults") << false << false << QStringList{"&Save As>"};
    }

    void menuWithoutPresets()
    {
        QFETCH(bool, withZor);
        QFETCH(bool, withHelp);
        QFETCH(QStringList, top);
        // The keyword has to be registered before the menu is built, because the Help entry
        // appears only when the assistant knows it.
        if (withHelp)
            RecordingHelpAssistant::instance().addKeyword(QStringLiteral("ls_parameter_presets"));
        Form form(context(), {{"NAME", ""}});
        QWidget parent;
        // The button is a child of parent and also a local. Declared after parent and form, it is
        // destroyed first and leaves its parent in time; in the other order the parent would
        // delete it as well.
        QZORDefaultsButton button(&form, &parent);
        if (withZor)
            button.setZORDefaults({{"NAME", ""}});
        QMenu *menu = openMenu(button.impl());
        QCOMPARE(entries(menu), top);
        QCOMPARE(entries(submenu(menu, "PresetsSaveAsMenu")), QStringList{"New Preset...|ZOR_NEW_PRESET||on"});
        // With no stored preset there is nothing to prefer or delete, so both submenus are absent,
        // not just empty.
        QVERIFY(!submenu(menu, "PresetsChangeDefaultsMenu"));
        QVERIFY(!submenu(menu, "PresetsDeleteMenu"));
    }

    void menuWithPresets()
    {
        Form form(context(), {{"NAME", "roads"}, {"KIND", "x"}});
        QWidget parent;
        QZORDefaultsButton button(&form, &parent);
        button.setZORDefaults({{"NAME", ""}, {"KIND", "x"}});
        DefaultManager *store = button.impl()->store();
        // The presets are created out of order. The menu lists a, b2, b10, so the 2 and the 10 are
        // compared as numbers; plain text order would put b10 before b2.
        const QString b10 = store->createDefaultSet("b10", {{"NAME", "other"}}, false);
        // This preset has no KIND, but the form's "x" is the built-in default, so it counts as
        // loaded: its Load entry is checked and disabled. The true makes it the preferred one.
        const QString b2 = store->createDefaultSet("b2", {{"NAME", "roads"}}, true);
        const QString a = store->createDefaultSet("a", {{"KIND", "y"}}, false);

        QMenu *menu = openMenu(button.impl());
        QCOMPARE(entries(menu), (QStringList{"Load 'a'|" + a + "||on", "Load 'b2'|" + b2 + "|x|off",
                                             "Load 'b10'|" + b10 + "||on", "Load ZOR Defaults|" + kZor + "||on", "-",
                                             "&Save As>", "&Change Default Set>", "Delete>"}));
        // The preset that counts as loaded stays enabled here, so it can still be saved over.
        QCOMPARE(entries(submenu(menu, "PresetsSaveAsMenu")),
                 (QStringList{"New Preset...|ZOR_NEW_PRESET||on", "-", "a|" + a + "||on", "b2|" + b2 + "||on",
                              "b10|" + b10 + "||on"}));
        // In this submenu the check mark shows the preferred preset, not the loaded one. With none
        // preferred it would not be on b2.
        QCOMPARE(entries(submenu(menu, "PresetsChangeDefaultsMenu")),
                 (QStringList{"a|" + a + "||on", "b2|" + b2 + "|x|on", "b10|" + b10 + "||on",
                              "ZOR Defaults|" + kZor + "||on"}));
        QCOMPARE(entries(submenu(menu, "PresetsDeleteMenu")),
                 (QStringList{"a|" + a + "||on", "b2|" + b2 + "||on", "b10|" + b10 + "||on"}));

        // A preset saved by another store of the context shows at the next opening.
        DefaultManager other;
        // Both stores share the context and so the same folder. The new preset has to reach the
        // menu through the reopening alone.
        other.setContext(form.getContext());
        other.createDefaultSet("c", {}, false);
        QVERIFY(entry(openMenu(button.impl()), "Load 'c'"));
    }

    void entriesActOnStoreAndForm()
    {
        RecordingHelpAssistant::instance().addKeyword(QStringLiteral("ls_parameter_presets"));
        RecordingHelpAssistant::instance().clearRequests();
        Form form(context(), {{"NAME", "mine"}, {"KIND", "k"}});
        QWidget parent;
        QZORDefaultsButton button(&form, &parent);
        button.setZORDefaults({{"NAME", ""}, {"KIND", "z"}});
        DefaultManager *store = button.impl()->store();
        // Holds NAME only, so loading it leaves the form's KIND as it was.
        const QString roads = store->createDefaultSet("roads", {{"NAME", "roads"}}, false);

        // Load a preset, then the factory defaults.
        entry(openMenu(button.impl()), "Load 'roads'")->trigger();
        QCOMPARE(form.values.value("NAME"), QStringLiteral("roads"));
        entry(openMenu(button.impl()), "Load ZOR Defaults")->trigger();
        // The built-in defaults cover both keys, so the whole hash is compared here and not NAME
        // alone.
        QCOMPARE(form.values, (Values{{"NAME", ""}, {"KIND", "z"}}));

        // Save over the preset without asking.
        form.values = {{"NAME", "changed"}, {"KIND", "k"}};
        entry(submenu(openMenu(button.impl()), "PresetsSaveAsMenu"), "roads")->trigger();
        // The stored set is replaced by all the form's values, so it now has the KIND it lacked
        // before.
        QCOMPARE(store->getValuesForDefaultSet(roads), form.values);

        // Choose it as preferred, then the factory defaults again.
        entry(submenu(openMenu(button.impl()), "PresetsChangeDefaultsMenu"), "roads")->trigger();
        QCOMPARE(store->getPrimaryDefaultSetName(), (Values{{"roads", roads}}));
        // Emptied first, so the "changed" found below can only come from the preferred preset, in
        // the state it was last saved in.
        form.values.clear();
        button.setToPrimaryDefaultSet();
        QCOMPARE(form.values.value("NAME"), QStringLiteral("changed"));
        entry(submenu(openMenu(button.impl()), "PresetsChangeDefaultsMenu"), "ZOR Defaults")->trigger();
        // Preferring the ZOR defaults is stored as having no preferred preset, hence the empty
        // hash.
        QVERIFY(store->getPrimaryDefaultSetName().isEmpty());

        // Delete asks first; Cancel keeps the preset.
        {
            // Each driver lives in its own block, so the Cancel driver is gone before the one that
            // presses OK is set up.
            ModalDriver driver({clickBox(QMessageBox::Cancel)});
            entry(submenu(openMenu(button.impl()), "PresetsDeleteMenu"), "roads")->trigger();
            QCOMPARE(driver.stepsLeft(), 0);
            QVERIFY(store->getDefaultSets().contains("roads"));
        }
        {
            ModalDriver driver({clickBox(QMessageBox::Ok)});
            entry(submenu(openMenu(button.impl()), "PresetsDeleteMenu"), "roads")->trigger();
            QCOMPARE(driver.stepsLeft(), 0);
            QVERIFY(store->getDefaultSets().isEmpty());
        }

        // Remembered just before the Help entry is triggered, to show that asking for help loads
        // nothing into the form.
        const int loads = form.loads;
        entry(openMenu(button.impl()), "&Help - Presets")->trigger();
        QCOMPARE(form.loads, loads);
        QCOMPARE(RecordingHelpAssistant::instance().keywordsAsked().last(), QStringLiteral("ls_parameter_presets"));
    }

    void savingANewPreset()
    {
        Form form(context(), {{"NAME", "roads"}});
        QWidget parent;
        QZORDefaultsButton button(&form, &parent);
        DefaultManager *store = button.impl()->store();
        store->createDefaultSet("Taken", {}, false);

        // Returns a step that fills in the dialog and presses OK. It is used twice on the same
        // dialog, first with a name that is refused.
        auto fill = [](const QString &name, bool preferred) {
            return [name, preferred](QDialog *dialog) {
                QCOMPARE(dialog->objectName(), QStringLiteral("PresetDlg"));
                QCOMPARE(dialog->windowTitle(), QStringLiteral("Create Preset"));
                dialog->findChild<QZORLineEdit *>("qleDefaultSetNameEditor")->setText(name);
                dialog->findChild<QZORCheckBox *>("qcbpreferred")->setChecked(preferred);
                QPushButton *ok = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
                QVERIFY(ok->isEnabled());
                QTest::mouseClick(ok, Qt::LeftButton);
            };
        };
        QString errorText;
        bool stayedOpen = false;
        // The steps nest: OK with "taken" opens the error box inside the click, the second step
        // closes it, and only then does the first continue. The locals captured by reference live
        // until all of that is over.
        ModalDriver driver({[&](QDialog *dialog) {
                                // The error box runs inside the click; the dialog is still up after it.
                                fill("taken", false)(dialog);
                                // Read after the error box has closed, so true means that the
                                // refusal left the dialog open for another name.
                                stayedOpen = dialog->isVisible();
                                fill("Fresh", true)(dialog);
                            },
                            [&errorText](QDialog *box) {
                                errorText = static_cast<QMessageBox *>(box)->text() + QLatin1Char('|')
                                            + static_cast<QMessageBox *>(box)->informativeText();
                                box->done(QMessageBox::Ok);
                            }});
        entry(submenu(openMenu(button.impl()), "PresetsSaveAsMenu"), "New Preset...")->trigger();
        // The stored preset is called "Taken", so names clash regardless of letter case.
        QVERIFY2(errorText.contains("Failure to create preset 'taken'"), qPrintable(errorText));
        QVERIFY(stayedOpen);
        const QString id = store->getDefaultSets().value("Fresh");
        QVERIFY(!id.isEmpty());
        QCOMPARE(store->getValuesForDefaultSet(id), form.values);
        // Ticking the preferred box makes the new preset the primary one in the same step that
        // saves it.
        QCOMPARE(store->getPrimaryDefaultSetName(), (Values{{"Fresh", id}}));
    }

    void buttonsFollowTheReceiver()
    {
        // Two contexts, so that the store's own context shows which receiver the button follows.
        Form empty(context() + "-empty");
        Form full(context() + "-full", {{"A", "1"}});
        QWidget parent;

        QZORDefaultsButton push(&parent);
        QCOMPARE(push.objectName(), QStringLiteral("qpbDefaults"));
        QCOMPARE(push.text(), QStringLiteral("&Presets"));
        QCOMPARE(push.menu(), push.impl()->defaultsMenu());
        QCOMPARE(push.menu()->objectName(), QStringLiteral("PresetsMenu"));
        QVERIFY(openMenu(push.impl())->isEmpty());
        // Without a receiver there is nothing to load into; the call has to pass without harm.
        push.setToPrimaryDefaultSet();
        push.setReceiver(&empty);
        // isHidden is used because parent is never shown: it reports whether the button itself was
        // hidden, while isVisible would be false in either case.
        QVERIFY(push.isHidden());
        push.setReceiver(&full);
        QVERIFY(!push.isHidden());
        // Changing the receiver must also move the store to the new context, or presets would be
        // saved under the old one.
        QCOMPARE(push.impl()->store()->context(), full.getContext());

        QZORDefaultsToolButton toolEmpty(&empty, &parent);
        // For a form without values the tool button is greyed out, where the push button above
        // disappears.
        QVERIFY(!toolEmpty.isEnabled());
        QZORDefaultsToolButton tool(&full, &parent);
        QVERIFY(tool.isEnabled());
        QCOMPARE(tool.popupMode(), QToolButton::InstantPopup);
        QCOMPARE(tool.toolTip(), QStringLiteral("Save/Restore User or ZOR Preset Values"));
        QVERIFY(!tool.icon().isNull());
        tool.setZORDefaults({{"A", "0"}});
        QVERIFY(entry(openMenu(tool.impl()), "Load ZOR Defaults"));
    }

    void alternateContextsAreCopiedOnce()
    {
        // Puts a preset under the old context before the button exists, so the new context can get
        // it only by copying.
        DefaultManager old;
        old.setContext(context() + "-old");
        old.createDefaultSet("kept", {{"A", "1"}}, false);
        Form form(context() + "-new", {{"A", "1"}});
        QWidget parent;
        QZORDefaultsButton button(&form, &parent);
        // Copies the old presets into the form's own context, where they are then listed like any
        // other.
        button.setAlternateContexts({old.context()});
        QVERIFY(entry(openMenu(button.impl()), "Load 'kept'"));
        // Deleting it here does not bring it back from the old context.
        DefaultManager *store = button.impl()->store();
        // The store removes by id, so the id is looked up by name first. The old context keeps its
        // own preset, which is what could bring it back.
        store->removeDefaultSet(store->getDefaultSets().value("kept"));
        QVERIFY(!entry(openMenu(button.impl()), "Load 'kept'"));
    }
};

QTEST_MAIN(tst_QZORDefaultsButton)
#include "tst_qzordefaultsbutton.moc"
