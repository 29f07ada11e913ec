/*
 * Reads options by name and turns them into typed values, with small file-local helpers fetching
 * booleans, texts, port choices and fonts. Values come through QZORSettingsMgr, while the shared
 * resource path, the OpenGL preference and the update check take a QSettings object and delete it
 * after one read. Texts that select a value are matched against fixed words, and an unknown word
 * gives a fixed result instead of an error. The fonts build on each other: the system font backs
 * the workspace font, which backs the annotation font.
 */
#include "core/qzorsettings.h"

#include "core/qzorbuildfacts.h"
#include "core/qzorhelpconfig.h"

#include <qzorcore/qzorsettingsmgr.h>
#include <zorutil/zorsettingsfile.h>

#include <QFontDatabase>
#include <QScopedPointer>
#include <QSettings>

LSSettingsMgr::PortSelection LSSettingsMgr::inputPortSelection_ = LSSettingsMgr::FirstUnusedPort;
LSSettingsMgr::PortSelection LSSettingsMgr::outputPortSelection_ = LSSettingsMgr::FirstUnusedPort;

namespace {

bool getBool(const char *key, bool defaultValue, ZORStatValType type)
{
    return QZORSettingsMgr::GetSettingBool(QLatin1String(key), defaultValue, type);
}

QString getText(const char *key, const char *defaultValue)
{
    return QZORSettingsMgr::GetSettingString(1, QLatin1String(key), QLatin1String(defaultValue));
}

// Words are compared with case, so "All Ports" gives AllPorts, while "all ports" is an unknown
// word and gives FirstUnusedPort.
LSSettingsMgr::PortSelection portSelection(const char *key)
{
    const QString text = getText(key, "First Unused Port");
    if (text == QLatin1String("First Port"))
        return LSSettingsMgr::FirstPort;
    if (text == QLatin1String("All Ports"))
        return LSSettingsMgr::AllPorts;
    return LSSettingsMgr::FirstUnusedPort;
}

QFont systemFontAtNine(QFontDatabase::SystemFont kind)
{
    QFont font = QFontDatabase::systemFont(kind);
    // A private family is one the platform reserves for its own interface, so its substitute is
    // used instead; QFont::substitute returns the name unchanged when none is registered.
    if (QFontDatabase().isPrivateFamily(font.family()))
        font.setFamily(QFont::substitute(font.family()));
    font.setPointSize(9);
    return font;
}

// Takes ownership of the store: the scoped pointer deletes it on return, so a caller must pass an
// object that nothing else owns or uses afterwards. A missing key gives an empty text.
QString storedText(QSettings *store, const char *key)
{
    const QScopedPointer<QSettings> owned(store);
    return owned->value(QLatin1String(key)).toString();
}

} // namespace

bool LSSettingsMgr::GetAddBookmarkToGenerate()
{
    return getBool("Add Annotation on New", true, 2);
}
bool LSSettingsMgr::GetConnectAfterQuickAdd()
{
    return getBool("Connect After Quick Add", true, 2);
}
bool LSSettingsMgr::GetCreateSummaryAnnotations()
{
    return getBool("Create Summary Annotations", false, 2);
}
bool LSSettingsMgr::GetDragAndInsertTransformer()
{
    return getBool("Drag And Insert Transformer", true, 2);
}
bool LSSettingsMgr::GetEmbeddedWorkspaceSearch()
{
    return getBool("Embedded Workspace Search", false, 2);
}
bool LSSettingsMgr::GetHideTour()
{
    return getBool("HideTourExercises", false, 0);
}
bool LSSettingsMgr::GetPopupAttrs()
{
    return getBool("Popup attrs", false, 2);
}
bool LSSettingsMgr::GetPromptBeforeRun()
{
    return getBool("Prompt on run", true, 2);
}
bool LSSettingsMgr::GetQuickConnect()
{
    return getBool("Quick Connect", true, 2);
}
bool LSSettingsMgr::GetSaveOnRun()
{
    return getBool("Save on run", false, 2);
}
bool LSSettingsMgr::GetShowStartPage()
{
    return getBool("Show Start Page", true, 0);
}
bool LSSettingsMgr::GetShowUnexpectedInputDlg()
{
    return getBool("Show Unexpected Input Dialog", true, 2);
}
bool LSSettingsMgr::GetShowWelcomeDlg()
{
    return getBool("Show Welcome Page", true, 0);
}
bool LSSettingsMgr::GetUseClassicCanvasSelection()
{
    return getBool("Use Classic Rubberband Selection", true, 2);
}
bool LSSettingsMgr::includeAttrsInNodeSizeCalculation()
{
    return getBool("Text Size Include Attributes", false, 2);
}

LSSettingsMgr::ConnectionStyle LSSettingsMgr::GetConnectionStyle()
{
    // The enumeration has int as its fixed underlying type, so casting a number that has no
    // enumerator is well defined.
    return ConnectionStyle(
        QZORSettingsMgr::GetSettingInt(QStringLiteral("Object Connection Style"), DefaultConnectionStyle, 1));
}

int LSSettingsMgr::GetHelpUrlTesterTimeoutInterval()
{
    return QZORSettingsMgr::GetSettingInt(QStringLiteral("HelpUrlTesterTimeoutInterval"), 30000, 0);
}

int LSSettingsMgr::GetHelpUrlUpdateInterval()
{
    return QZORSettingsMgr::GetSettingInt(QStringLiteral("HelpUrlUpdateInterval"), 14400000, 0);
}

int LSSettingsMgr::GetRecoveryFileSaveTime()
{
    return QZORSettingsMgr::GetSettingInt(QStringLiteral("Recovery File Save Time"), 5, 1);
}

LSSettingsMgr::PortSelection LSSettingsMgr::GetInputPortSelection()
{
    return portSelection("Input Port Selection");
}
LSSettingsMgr::PortSelection LSSettingsMgr::GetOutputPortSelection()
{
    return portSelection("Output Port Selection");
}
QString LSSettingsMgr::GetMappingFileEditor()
{
    return getText("Editor Command", "NOTEPAD");
}

QString LSSettingsMgr::GetTextEditor()
{
    return QZORSettingsMgr::GetSettingString(0, QStringLiteral("Text Editor"), QString());
}

// The default word and the fallback differ: "Center" gives ElideMiddle, but an unknown word such
// as "Middle" ends in ElideRight.
Qt::TextElideMode LSSettingsMgr::GetTextTruncationMethod()
{
    const QString text = getText("Text Truncation Method", "Center");
    if (text == QLatin1String("Center"))
        return Qt::ElideMiddle;
    if (text == QLatin1String("Left"))
        return Qt::ElideLeft;
    return Qt::ElideRight;
}

QString LSSettingsMgr::GetTranslationPriorityStr()
{
    return getText("Translation Priority", "Normal");
}

// The results are the Windows priority class flags and not a scale: "Low" gives 64 although normal
// gives 32, so they must not be compared by size. An unknown word counts as normal.
quint32 LSSettingsMgr::translationPriority()
{
    const QString text = GetTranslationPriorityStr();
    if (text == QLatin1String("Low"))
        return 64;
    if (text == QLatin1String("High"))
        return 128;
    return 32;
}

bool LSSettingsMgr::GetTriggerInspectionOnSelection()
{
    return getText("Inspection Trigger", "Selection") == QLatin1String("Selection");
}

bool LSSettingsMgr::GetUseEmbeddedVistrel()
{
    return getText("Vistrel", "Embedded") == QLatin1String("Embedded");
}

bool LSSettingsMgr::defaultNodeSizeToTextSize()
{
    return getText("Default Node Size", "SIZE_TO_TEXT") == QLatin1String("SIZE_TO_TEXT");
}

QFont LSSettingsMgr::workspaceFont()
{
    QFont font = GetDefaultCanvasFont();
    // The default font's own text serves as the default value, so an unset option parses back to
    // that font. A text that fromString rejects leaves the default font in place.
    font.fromString(QZORSettingsMgr::GetSettingString(1, QStringLiteral("Workspace Font"), font.toString()));
    return font;
}

// Without an annotation font of its own the option follows the workspace font, so changing that
// one changes the annotations too.
QFont LSSettingsMgr::annotationFont()
{
    QFont font;
    font.fromString(
        QZORSettingsMgr::GetSettingString(1, QStringLiteral("Annotation Font"), workspaceFont().toString()));
    return font;
}

QString LSSettingsMgr::GetSharedResourcesPath()
{
    return storedText(QZORSettingsMgr::getZORSettings(), "Shared Resource Directory");
}

bool LSSettingsMgr::GetPreferDeprecatedGLWidget()
{
#ifdef Q_OS_MACOS
    const bool defaultValue = true;
#else
    const bool defaultValue = false;
#endif
    const QScopedPointer<QSettings> store(QZORSettingsMgr::getLoomsteadSettings());
    return store->value(QStringLiteral("Use deprecated OpenGL widget"), defaultValue).toBool();
}

// The stored option is negative, so the answer is inverted. The system-wide store is asked only
// when the first one holds no text: a "false" there keeps the check on even if the system-wide
// value is "true". Case is ignored, but "1" does not count as true.
bool LSSettingsMgr::GetShowCheckUpdates()
{
    QString text = storedText(QZORSettingsMgr::getZORSettings(), "DisableUpdates");
    if (text.isEmpty()) {
        // The machine-wide branch lets an administrator switch update checks off for everyone.
        text = storedText(
            zorutil::openIniStore(QSettings::SystemScope, QStringLiteral("Orrindale"), QStringLiteral("Tessaline")),
            "DisableUpdates");
    }
    return text.toLower() != QLatin1String("true");
}

QFont LSSettingsMgr::GetDefaultCanvasFont()
{
    return systemFontAtNine(QFontDatabase::GeneralFont);
}
QFont LSSettingsMgr::GetDefaultLogFont()
{
    return systemFontAtNine(QFontDatabase::FixedFont);
}
QString LSSettingsMgr::GetGeometryHandling()
{
    return QZORGetGeometryHandling();
}
bool LSSettingsMgr::GetUseOfflineHelp()
{
    return QZORUseOfflineHelp();
}
bool LSSettingsMgr::GetEmbeddedVistrel()
{
    return true;
}

void LSSettingsMgr::clear()
{
    QZORSettingsMgr::instance()->clearCache();
}

// The presence of "Proxy Setting" decides first: without it the answer is true whatever "Use HKLM"
// holds, and with it "Use HKLM" is read with false as its default.
bool QZORGetUseHKLM()
{
    if (!QZORSettingsMgr::instance()->hasValue(QStringLiteral("Proxy Setting")))
        return true;
    return QZORSettingsMgr::GetSettingBool(QStringLiteral("Use HKLM"), false, 2);
}
