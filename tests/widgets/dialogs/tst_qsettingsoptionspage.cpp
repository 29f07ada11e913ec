/*
 * Checks how a settings page carries values between its controls and QSettings: what a control
 * writes, what it shows when a value is missing or unusable, and which store a key lands in.
 * HostPage maps six controls to keys under one group; PasswordPage maps one whose text is stored
 * encrypted. A typical test loads the page, edits the controls, saves, then reads the store
 * directly or through a second page. init() empties the application store before each test
 * function and data row, so a test must write what it wants to find there.
 */
#include "widgets/dialogs/qsettingsoptionspage.h"

#include "widgets/controls/qzorlineedit.h"

#include <zorutil/zorcipher.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

namespace {

const QString kGroup = QStringLiteral("Page");

// A host page with one control of every kind, all but the system-scope one inside kGroup.
class HostPage : public QSettingsOptionsPage
{
public:
    explicit HostPage(QSettings *settings) : QSettingsOptionsPage(nullptr, settings)
    {
        // The flag decides the stored form: this box writes yes or no, while the one below,
        // without it, writes true or false.
        yesNo = addCheckBox(QStringLiteral("Cache Features"), true, kGroup, 0, YesNoStrings);
        trueFalse = addCheckBox(QStringLiteral("Show Grid"), false, kGroup);
        text = addLineEdit(QStringLiteral("Home Folder"), QStringLiteral("/data"), {}, kGroup);
        // The field shows the first text of a pair and stores the second, so the default is given
        // as WARN and appears as Warnings.
        level = addLineEdit(QStringLiteral("Log Level"), QStringLiteral("WARN"),
                            {{QStringLiteral("Warnings"), QStringLiteral("WARN")},
                             {QStringLiteral("Everything"), QStringLiteral("ALL")}},
                            kGroup);
        spin = addSpinBox(QStringLiteral("Max Features"), 100, kGroup);
        // QSpinBox starts with a range of 0 to 99, so the range has to be widened before
        // loadSettings() can show the default of 100.
        spin->setRange(1, 1000);
        combo = new QComboBox(this);
        combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        // Here the mapping is spelled out: the property to read and write, its default, and the
        // signal that tells of a change. The items come first because index 1 needs an entry to
        // point at.
        addWidget(combo, QStringLiteral("Choice"), "currentIndex", 1, {}, SIGNAL(currentIndexChanged(int)), 0, kGroup);
    }

    QCheckBox *yesNo = nullptr;
    QCheckBox *trueFalse = nullptr;
    QZORLineEdit *text = nullptr;
    QZORLineEdit *level = nullptr;
    QSpinBox *spin = nullptr;
    QComboBox *combo = nullptr;
};

class PasswordPage : public QSettingsOptionsPage
{
public:
    // With no settings object and no group, the password goes to the product store, which is where
    // storedText() looks.
    PasswordPage() : QSettingsOptionsPage(nullptr, nullptr)
    {
        password = addLineEditForPassword(QStringLiteral("Hub Password"), QStringLiteral("changeme"));
    }
    QLineEdit *password = nullptr;
};

QString storedText(const QString &key)
{
    QScopedPointer<QSettings> product(QZORSettingsMgr::getZORSettings());
    return product->value(key).toString();
}

} // namespace

class tst_QSettingsOptionsPage : public QObject
{
    Q_OBJECT

private:
    QScopedPointer<QSettings> settings_;

private Q_SLOTS:
    void init()
    {
        settings_.reset(QZORSettingsMgr::getApplicationSettings(QStringLiteral("Options Page Test")));
        settings_->clear();
    }

    void defaultsWithNothingStored()
    {
        HostPage page(settings_.data());
        page.loadSettings();
        QVERIFY(page.yesNo->isChecked());
        QVERIFY(!page.trueFalse->isChecked());
        QCOMPARE(page.text->text(), QStringLiteral("/data"));
        // Nothing is stored, so the default WARN is translated for display. Defaults shown this
        // way do not count as a modification.
        QCOMPARE(page.level->text(), QStringLiteral("Warnings"));
        QCOMPARE(page.spin->value(), 100);
        QCOMPARE(page.combo->currentIndex(), 1);
        QVERIFY(!page.modified());
    }

    void editsAreStoredInTheirForm()
    {
        HostPage page(settings_.data());
        page.loadSettings();
        QSignalSpy state(&page, &OptionsPage::modificationStateChanged);
        page.yesNo->setChecked(false);
        QVERIFY(page.modified());
        QCOMPARE(state.last().at(0).toBool(), true);
        // Going back to the loaded value clears the state: the page compares values and does not
        // just remember that it was touched.
        page.yesNo->setChecked(true);
        QCOMPARE(state.last().at(0).toBool(), false);

        page.yesNo->setChecked(false);
        page.trueFalse->setChecked(true);
        page.level->setText(QStringLiteral("Everything"));
        page.spin->setValue(250);
        page.combo->setCurrentIndex(2);
        QVERIFY(page.saveSettings());
        QCOMPARE(state.last().at(0).toBool(), false);
        QVERIFY(!page.modified());

        // The values are read in their stored form: the level as ALL, not its display text, and
        // the combo box as the number 2, not its item c.
        settings_->beginGroup(kGroup);
        QCOMPARE(settings_->value(QStringLiteral("Cache Features")).toString(), QStringLiteral("no"));
        QCOMPARE(settings_->value(QStringLiteral("Show Grid")).toString(), QStringLiteral("true"));
        QCOMPARE(settings_->value(QStringLiteral("Log Level")).toString(), QStringLiteral("ALL"));
        QCOMPARE(settings_->value(QStringLiteral("Max Features")).toInt(), 250);
        QCOMPARE(settings_->value(QStringLiteral("Choice")).toInt(), 2);
        settings_->endGroup();

        // A second page on the same store sees what the first one saved.
        settings_->sync();
        QScopedPointer<QSettings> again(QZORSettingsMgr::getApplicationSettings(QStringLiteral("Options Page Test")));
        HostPage reader(again.data());
        reader.loadSettings();
        QVERIFY(!reader.yesNo->isChecked());
        QCOMPARE(reader.level->text(), QStringLiteral("Everything"));
        QCOMPARE(reader.spin->value(), 250);
        QVERIFY(!reader.modified());
    }

    void loadDefaultsDoesNotSave()
    {
        HostPage page(settings_.data());
        settings_->setValue(kGroup + QStringLiteral("/Max Features"), 7);
        page.loadSettings();
        QCOMPARE(page.spin->value(), 7);
        QSignalSpy state(&page, &OptionsPage::modificationStateChanged);
        page.loadDefaults();
        // Defaults reach the control alone: it shows 100 against a stored 7, so the page is
        // modified until it is saved.
        QCOMPARE(page.spin->value(), 100);
        QCOMPARE(state.last().at(0).toBool(), true);
        QCOMPARE(settings_->value(kGroup + QStringLiteral("/Max Features")).toInt(), 7);
    }

    void wrongStoredTypes_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("spinValue");
        QTest::addColumn<bool>("gridChecked");
        QTest::newRow("text in a spin box") << "Max Features" << QVariant(QStringLiteral("many")) << 100 << false;
        // 5000 lies above the maximum of 1000. The expected 100 is the default, not the 1000 that
        // clamping in the spin box would give.
        QTest::newRow("spin value out of range") << "Max Features" << QVariant(5000) << 100 << false;
        QTest::newRow("true/false box holding 1") << "Show Grid" << QVariant(1) << 100 << true;
    }
    void wrongStoredTypes()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(int, spinValue);
        QFETCH(bool, gridChecked);
        HostPage page(settings_.data());
        page.loadSettings();
        settings_->setValue(kGroup + QLatin1Char('/') + key, stored);
        page.loadSettings();
        QCOMPARE(page.spin->value(), spinValue);
        QCOMPARE(page.trueFalse->isChecked(), gridChecked);
    }

    void outOfRangeIndexLeavesTheComboValid()
    {
        settings_->setValue(kGroup + QStringLiteral("/Choice"), 99);
        HostPage page(settings_.data());
        page.loadSettings();
        // The combo box has three items, so 99 cannot be selected; -1, no selection, would pass as
        // well. The page is modified because its index differs from the stored 99.
        QVERIFY(page.combo->currentIndex() < page.combo->count());
        QVERIFY(page.modified());
    }

    void passwordsAreNeverStoredInTheClear()
    {
        PasswordPage page;
        page.loadSettings();
        QCOMPARE(page.password->text(), QStringLiteral("changeme"));
        QCOMPARE(page.password->echoMode(), QLineEdit::Password);
        QVERIFY(!page.modified());
        page.password->setText(QStringLiteral("s3cr\u00e9t"));
        QVERIFY(page.modified());
        page.saveSettings();
        const QString stored = storedText(QStringLiteral("Hub Password"));
        QVERIFY2(stored.startsWith(QStringLiteral("zor_decryptbase64(")), qPrintable(stored));
        QVERIFY(stored.endsWith(QLatin1Char(')')));
        QVERIFY(!stored.contains(QStringLiteral("s3cr")));
        QVERIFY(!page.modified());

        PasswordPage reader;
        reader.loadSettings();
        QCOMPARE(reader.password->text(), QStringLiteral("s3cr\u00e9t"));
        reader.loadDefaults();
        QCOMPARE(reader.password->text(), QStringLiteral("changeme"));
    }

    void cipherForms_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("plain");
        QByteArray cipher;
        // The cipher text is made at run time. If encryption fails, the macro returns and no rows
        // are added.
        QCOMPARE(ZOREncryptString("hub", QByteArray(), cipher), ZOR_SUCCESS);
        QTest::newRow("base64 form") << "zor_decryptbase64(" + QString::fromLatin1(cipher.toBase64()) + ")"
                                     << "hub";
        // Twenty characters are five whole base64 groups, 15 bytes, so the base64 stays well
        // formed and the cut has to be noticed in the cipher text itself.
        QTest::newRow("tampered") << "zor_decryptbase64(" + QString::fromLatin1(cipher.toBase64().left(20)) + ")"
                                  << "";
        QTest::newRow("clear text is not taken") << "hunter2"
                                                 << "";
        QTest::newRow("prefix only") << "zor_decryptbase64("
                                     << "";
    }
    void cipherForms()
    {
        QFETCH(QString, stored);
        QFETCH(QString, plain);
        QVariant value(stored);
        // The variant is changed in place; forms that cannot be decrypted are expected to become
        // empty text rather than stay as they were.
        QSettingsOptionsPage::decryptString(value);
        QCOMPARE(value.toString(), plain);
    }

    void systemScopeAndGroupsChooseTheStore()
    {
        HostPage page(settings_.data());
        auto *system = new QLineEdit(&page);
        // The empty group and the final true send this key to the system-wide store, at its top
        // level.
        page.addWidget(system, QStringLiteral("Machine Key"), "text", QStringLiteral("m"), {}, nullptr, 0, QString(),
                       false, true);
        auto *product = new QLineEdit(&page);
        // With neither a group nor the system flag, the key goes to the product store instead of
        // the settings the page was given.
        page.addWidget(product, QStringLiteral("Product Key"), "text", QStringLiteral("p"));
        page.loadSettings();
        system->setText(QStringLiteral("machine"));
        product->setText(QStringLiteral("product"));
        page.saveSettings();
        QSettings machine(QSettings::IniFormat, QSettings::SystemScope, settings_->organizationName(),
                          settings_->applicationName());
        QCOMPARE(machine.value(QStringLiteral("Machine Key")).toString(), QStringLiteral("machine"));
        QCOMPARE(storedText(QStringLiteral("Product Key")), QStringLiteral("product"));
        QVERIFY(!settings_->contains(QStringLiteral("Product Key")));
        QCOMPARE(page.getMappedWidgetValue(product), QVariant(QStringLiteral("product")));
        QVERIFY(!page.getMappedWidgetValue(new QLineEdit(&page)).isValid());
    }
};

QTEST_MAIN(tst_QSettingsOptionsPage)
#include "tst_qsettingsoptionspage.moc"
