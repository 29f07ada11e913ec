// The facade reads every option anew from the stores of this test's private config folders.
#include "core/qzorsettings.h"

#include <qzorcore/qzorsettingsmgr.h>

#include <QScopedPointer>
#include <QSettings>
#include <QtTest>

#include <type_traits>

namespace {

void store(const QString &key, const QVariant &value)
{
    QZORSettingsMgr::instance()->setValue(1, key, value);
}

// Takes the key out of the store itself, so the next getter call has to fall back to its default.
// The removal is synced before LSSettingsMgr::clear(), so that nothing read afterwards can still
// find the old value. The scoped pointer deletes the QSettings object that getZORSettings() hands
// over.
void unstore(const QString &key)
{
    QScopedPointer<QSettings> s(QZORSettingsMgr::getZORSettings());
    s->remove(key);
    s->sync();
    LSSettingsMgr::clear();
}

// Takes ownership of settings and deletes it on return, so pass a fresh object and do not use it
// afterwards. An invalid QVariant removes the key, while QVariant("") is valid and is stored as
// empty text; updateCheck_data() relies on that difference. Unlike unstore(), this does not call
// LSSettingsMgr::clear().
void writeStore(QSettings *settings, const QString &key, const QVariant &value)
{
    QScopedPointer<QSettings> owned(settings);
    if (value.isValid())
        owned->setValue(key, value);
    else
        owned->remove(key);
    owned->sync();
}

// The caller owns the returned object; updateCheck() passes it straight to writeStore(), which
// deletes it. The object from getZORSettings() is wanted only for the side effect of the call and
// is deleted at once.
QSettings *machineStore()
{
    delete QZORSettingsMgr::getZORSettings(); // the system scope's folder is set on first use
    return new QSettings(QSettings::IniFormat, QSettings::SystemScope, "Orrindale", "Tessaline");
}

} // namespace

using BoolGetter = bool (*)();
// Lets a test table column hold a function pointer, which addColumn() and QFETCH need for the
// getter column.
Q_DECLARE_METATYPE(BoolGetter)

class tst_LSSettingsMgr : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row ties a getter to the key it must read and to its answer when nothing is stored. A
    // new boolean option needs only a new row here.
    void boolOptions_data()
    {
        QTest::addColumn<BoolGetter>("getter");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("defaultValue");
        // Qt Test checks the type of each streamed value against its column, so the function's
        // address is converted to BoolGetter explicitly.
        QTest::newRow("bookmark") << BoolGetter(&LSSettingsMgr::GetAddBookmarkToGenerate) << "Add Annotation on New"
                                  << true;
        QTest::newRow("quick add") << BoolGetter(&LSSettingsMgr::GetConnectAfterQuickAdd) << "Connect After Quick Add"
                                   << true;
        QTest::newRow("summary") << BoolGetter(&LSSettingsMgr::GetCreateSummaryAnnotations)
                                 << "Create Summary Annotations" << false;
        QTest::newRow("drag insert") << BoolGetter(&LSSettingsMgr::GetDragAndInsertTransformer)
                                     << "Drag And Insert Transformer" << true;
        QTest::newRow("embedded search") << BoolGetter(&LSSettingsMgr::GetEmbeddedWorkspaceSearch)
                                         << "Embedded Workspace Search" << false;
        QTest::newRow("hide tour") << BoolGetter(&LSSettingsMgr::GetHideTour) << "HideTourExercises" << false;
        QTest::newRow("popup attrs") << BoolGetter(&LSSettingsMgr::GetPopupAttrs) << "Popup attrs" << false;
        QTest::newRow("prompt") << BoolGetter(&LSSettingsMgr::GetPromptBeforeRun) << "Prompt on run" << true;
        QTest::newRow("quick connect") << BoolGetter(&LSSettingsMgr::GetQuickConnect) << "Quick Connect" << true;
        QTest::newRow("save on run") << BoolGetter(&LSSettingsMgr::GetSaveOnRun) << "Save on run" << false;
        QTest::newRow("start page") << BoolGetter(&LSSettingsMgr::GetShowStartPage) << "Show Start Page" << true;
        QTest::newRow("unexpected input")
            << BoolGetter(&LSSettingsMgr::GetShowUnexpectedInputDlg) << "Show Unexpected Input Dialog" << true;
        QTest::newRow("welcome") << BoolGetter(&LSSettingsMgr::GetShowWelcomeDlg) << "Show Welcome Page" << true;
        QTest::newRow("classic selection")
            << BoolGetter(&LSSettingsMgr::GetUseClassicCanvasSelection) << "Use Classic Rubberband Selection" << true;
        QTest::newRow("node size attrs") << BoolGetter(&LSSettingsMgr::includeAttrsInNodeSizeCalculation)
                                         << "Text Size Include Attributes" << false;
    }
    // Storing the opposite of the default proves that the getter reads exactly this key, because a
    // wrong key would still give the default. For "HideTourExercises" the answers run false, true,
    // false. The closing unstore() leaves the key absent for later tests.
    void boolOptions()
    {
        QFETCH(BoolGetter, getter);
        QFETCH(QString, key);
        QFETCH(bool, defaultValue);
        unstore(key);
        QCOMPARE(getter(), defaultValue);
        store(key, !defaultValue);
        QCOMPARE(getter(), !defaultValue);
        unstore(key);
        QCOMPARE(getter(), defaultValue);
    }

    void connectionStyleIsAnEnumeration() { QVERIFY(std::is_enum<LSSettingsMgr::ConnectionStyle>::value); }

    // The defaults are checked before anything is stored under these keys, and the stored values
    // are left behind, so a test that needs these defaults must come earlier or call unstore()
    // first.
    void intOptions()
    {
        QCOMPARE(LSSettingsMgr::GetConnectionStyle(), 1);
        QCOMPARE(LSSettingsMgr::GetHelpUrlTesterTimeoutInterval(), 30000);
        QCOMPARE(LSSettingsMgr::GetHelpUrlUpdateInterval(), 14400000);
        QCOMPARE(LSSettingsMgr::GetRecoveryFileSaveTime(), 5);
        store("Object Connection Style", 3);
        store("HelpUrlTesterTimeoutInterval", 500);
        store("HelpUrlUpdateInterval", 60000);
        store("Recovery File Save Time", 0);
        QCOMPARE(LSSettingsMgr::GetConnectionStyle(), 3);
        QCOMPARE(LSSettingsMgr::GetHelpUrlTesterTimeoutInterval(), 500);
        QCOMPARE(LSSettingsMgr::GetHelpUrlUpdateInterval(), 60000);
        // A stored 0 is a real value and must not be taken for "nothing stored", which would give
        // 5.
        QCOMPARE(LSSettingsMgr::GetRecoveryFileSaveTime(), 0);
    }

    // Has to stay ahead of portSelection(), truncation(), priority(), wordOptions() and
    // directStores(), which store values under these options and do not remove them. Qt Test runs
    // the slots in the order of declaration.
    void textDefaults()
    {
        QCOMPARE(LSSettingsMgr::GetInputPortSelection(), LSSettingsMgr::FirstUnusedPort);
        QCOMPARE(LSSettingsMgr::GetOutputPortSelection(), LSSettingsMgr::FirstUnusedPort);
        QCOMPARE(LSSettingsMgr::GetMappingFileEditor(), QStringLiteral("NOTEPAD"));
        QCOMPARE(LSSettingsMgr::GetTextEditor(), QString());
        QCOMPARE(LSSettingsMgr::GetTextTruncationMethod(), Qt::ElideMiddle);
        QCOMPARE(LSSettingsMgr::GetTranslationPriorityStr(), QStringLiteral("Normal"));
        QCOMPARE(LSSettingsMgr::translationPriority(), quint32(32));
        QVERIFY(LSSettingsMgr::GetTriggerInspectionOnSelection());
        QVERIFY(LSSettingsMgr::GetUseEmbeddedVistrel());
        QVERIFY(LSSettingsMgr::defaultNodeSizeToTextSize());
        QCOMPARE(LSSettingsMgr::GetSharedResourcesPath(), QString());
        QVERIFY(LSSettingsMgr::GetEmbeddedVistrel());
        QVERIFY(!LSSettingsMgr::GetPreferDeprecatedGLWidget());
    }

    void portSelection_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        // The enumerators travel as int, so the column needs no metatype declaration for the
        // enumeration.
        QTest::newRow("first") << "First Port" << int(LSSettingsMgr::FirstPort);
        QTest::newRow("all") << "All Ports" << int(LSSettingsMgr::AllPorts);
        QTest::newRow("unused") << "First Unused Port" << int(LSSettingsMgr::FirstUnusedPort);
        // The texts are matched exactly, including case. Text that is not recognised gives
        // FirstUnusedPort, the same answer as when nothing is stored.
        QTest::newRow("lower case is other") << "all ports" << int(LSSettingsMgr::FirstUnusedPort);
        QTest::newRow("empty") << "" << int(LSSettingsMgr::FirstUnusedPort);
    }
    // One text is stored under both keys, so the input and the output getter must translate it
    // alike.
    void portSelection()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        store("Input Port Selection", text);
        store("Output Port Selection", text);
        QCOMPARE(int(LSSettingsMgr::GetInputPortSelection()), expected);
        QCOMPARE(int(LSSettingsMgr::GetOutputPortSelection()), expected);
    }

    void truncation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("Center") << "Center" << int(Qt::ElideMiddle);
        // An unrecognised text does not lead back to the default here: with nothing stored the
        // answer is ElideMiddle, but "center" and "None" both give ElideRight.
        QTest::newRow("center lower case falls back") << "center" << int(Qt::ElideRight);
        QTest::newRow("Right") << "Right" << int(Qt::ElideRight);
        QTest::newRow("Left") << "Left" << int(Qt::ElideLeft);
        QTest::newRow("None") << "None" << int(Qt::ElideRight);
    }
    void truncation()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        store("Text Truncation Method", text);
        QCOMPARE(int(LSSettingsMgr::GetTextTruncationMethod()), expected);
    }

    void priority_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("expected");
        QTest::newRow("Low") << "Low" << quint32(64);
        QTest::newRow("Normal") << "Normal" << quint32(32);
        QTest::newRow("High") << "High" << quint32(128);
        // Only the exact words "Low" and "High" move the number away from 32, so "high" and
        // "Realtime" count as "Normal".
        QTest::newRow("high lower case") << "high" << quint32(32);
        QTest::newRow("Realtime") << "Realtime" << quint32(32);
    }
    void priority()
    {
        QFETCH(QString, text);
        QFETCH(quint32, expected);
        store("Translation Priority", text);
        QCOMPARE(LSSettingsMgr::translationPriority(), expected);
        // The text getter returns what was stored even when the number falls back: "Realtime"
        // stays "Realtime" while translationPriority() gives 32.
        QCOMPARE(LSSettingsMgr::GetTranslationPriorityStr(), text);
    }

    // The three flags are true when nothing is stored, as textDefaults() checks, and each word
    // stored here must turn its flag off. Lower-case "embedded" does not count as a request for
    // the embedded Vistrel.
    void wordOptions()
    {
        store("Inspection Trigger", "Hover");
        store("Vistrel", "embedded");
        store("Default Node Size", "FIXED");
        store("Editor Command", "vi");
        QVERIFY(!LSSettingsMgr::GetTriggerInspectionOnSelection());
        QVERIFY(!LSSettingsMgr::GetUseEmbeddedVistrel());
        QVERIFY(!LSSettingsMgr::defaultNodeSizeToTextSize());
        // The "Editor Command" key feeds the mapping file editor and replaces its NOTEPAD default.
        QCOMPARE(LSSettingsMgr::GetMappingFileEditor(), QStringLiteral("vi"));
    }

    // The fonts form a chain: the annotation font falls back to the workspace font, and that one
    // to the canvas font. The steps build on each other, so their order matters: first nothing is
    // stored, then a workspace font, then an annotation font as well.
    void fonts()
    {
        // Nothing stored: the workspace font is the canvas font, the annotation font follows it.
        const QFont canvas = LSSettingsMgr::GetDefaultCanvasFont();
        QCOMPARE(canvas.pointSize(), 9);
        QCOMPARE(LSSettingsMgr::GetDefaultLogFont().pointSize(), 9);
        QCOMPARE(LSSettingsMgr::workspaceFont(), canvas);
        QCOMPARE(LSSettingsMgr::annotationFont().toString(), canvas.toString());

        QFont serif(QStringLiteral("DejaVu Serif"), 14);
        serif.setBold(true);
        store("Workspace Font", serif.toString());
        // Fonts are stored as the text of QFont::toString(), so comparing that text covers family,
        // size and weight together.
        QCOMPARE(LSSettingsMgr::workspaceFont().toString(), serif.toString());
        QCOMPARE(LSSettingsMgr::annotationFont().toString(), serif.toString());

        // Once an annotation font is stored it no longer follows the workspace font: the sizes are
        // now 7 and 14.
        store("Annotation Font", QFont(QStringLiteral("DejaVu Sans Mono"), 7).toString());
        QCOMPARE(LSSettingsMgr::annotationFont().pointSize(), 7);
        QCOMPARE(LSSettingsMgr::workspaceFont().pointSize(), 14);

        // Unparsable text leaves the starting font.
        store("Workspace Font", "");
        QCOMPARE(LSSettingsMgr::workspaceFont().toString(), canvas.toString());
    }

    // The values are written through separate QSettings objects, with no LSSettingsMgr::clear() in
    // between. textDefaults() has already read both options as empty and false, so a getter that
    // kept its earlier answer would fail here.
    void directStores()
    {
        writeStore(QZORSettingsMgr::getZORSettings(), "Shared Resource Directory", "/srv/shared");
        QCOMPARE(LSSettingsMgr::GetSharedResourcesPath(), QStringLiteral("/srv/shared"));
        // This option is read from the Loomstead settings, not from the store that holds the
        // shared resource directory.
        writeStore(QZORSettingsMgr::getLoomsteadSettings(), "Use deprecated OpenGL widget", true);
        QVERIFY(LSSettingsMgr::GetPreferDeprecatedGLWidget());
    }

    // The product store is asked first and the machine store only when the product has no text, so
    // an empty product entry counts as absent. The word is compared with "true" regardless of
    // case, and any other word leaves the check on offer. For example, product "" with machine
    // "true" gives false, while product "false" with machine "true" gives true.
    void updateCheck_data()
    {
        QTest::addColumn<QVariant>("product");
        QTest::addColumn<QVariant>("machine");
        QTest::addColumn<bool>("offered");
        QTest::newRow("nothing stored") << QVariant() << QVariant() << true;
        QTest::newRow("TRUE in product") << QVariant("TRUE") << QVariant() << false;
        QTest::newRow("false in product wins over machine") << QVariant("false") << QVariant("true") << true;
        QTest::newRow("True in machine") << QVariant() << QVariant("True") << false;
        QTest::newRow("empty in product, machine decides") << QVariant("") << QVariant("true") << false;
        QTest::newRow("other word") << QVariant("yes") << QVariant() << true;
    }
    // Both stores are written in every row, and an invalid value removes the key, so no row sees
    // what the row before it left behind.
    void updateCheck()
    {
        QFETCH(QVariant, product);
        QFETCH(QVariant, machine);
        QFETCH(bool, offered);
        writeStore(QZORSettingsMgr::getZORSettings(), "DisableUpdates", product);
        writeStore(machineStore(), "DisableUpdates", machine);
        QCOMPARE(LSSettingsMgr::GetShowCheckUpdates(), offered);
    }

    // "Use HKLM" counts only while "Proxy Setting" is stored. Without a proxy setting the answer
    // is true even though false is stored; with one, the stored flag decides, and a missing flag
    // means false.
    void useHklm()
    {
        unstore("Proxy Setting");
        store("Use HKLM", false);
        QVERIFY(QZORGetUseHKLM());
        store("Proxy Setting", "manual");
        QVERIFY(!QZORGetUseHKLM());
        store("Use HKLM", true);
        QVERIFY(QZORGetUseHKLM());
        unstore("Use HKLM");
        QVERIFY(!QZORGetUseHKLM());
    }

    void forwarders()
    {
        QVERIFY(!LSSettingsMgr::GetUseOfflineHelp());
        QVERIFY(!LSSettingsMgr::GetGeometryHandling().isEmpty());
    }
};

// The font checks need a GUI application object, which QTEST_GUILESS_MAIN would not create.
QTEST_MAIN(tst_LSSettingsMgr)
#include "tst_lssettingsmgr.moc"
