#pragma once

// The authoring application's options: one static getter per option fixes its key, default,
// value type and how a stored text maps to a value, so that every caller reads it the same way.
// Nothing here writes a setting; every getter reads anew.

#include "qzorext_export.h"

#include <QFont>
#include <QString>
#include <QtGlobal>

// The getters, all static; the enumerations name the stored numbers of the options that hold one.
class QZOREXT_EXPORT LSSettingsMgr
{
public:
    enum PortSelection { FirstPort = 0, FirstUnusedPort = 1, AllPorts = 2 };
    // The number stored under "Object Connection Style", passed through unchanged: what each
    // number means is the authoring application's, so every int is a value.
    enum ConnectionStyle : int { DefaultConnectionStyle = 1 };

    LSSettingsMgr() = delete;

    static bool GetAddBookmarkToGenerate();
    static bool GetConnectAfterQuickAdd();
    static bool GetCreateSummaryAnnotations();
    static bool GetDragAndInsertTransformer();
    static bool GetEmbeddedWorkspaceSearch();
    static bool GetHideTour();
    static bool GetPopupAttrs();
    static bool GetPromptBeforeRun();
    static bool GetQuickConnect();
    static bool GetSaveOnRun();
    static bool GetShowStartPage();
    static bool GetShowUnexpectedInputDlg();
    static bool GetShowWelcomeDlg();
    static bool GetUseClassicCanvasSelection();
    static bool includeAttrsInNodeSizeCalculation();

    static ConnectionStyle GetConnectionStyle();
    static int GetHelpUrlTesterTimeoutInterval();
    static int GetHelpUrlUpdateInterval();
    static int GetRecoveryFileSaveTime();

    static PortSelection GetInputPortSelection();
    static PortSelection GetOutputPortSelection();
    static QString GetMappingFileEditor();
    static QString GetTextEditor();
    static Qt::TextElideMode GetTextTruncationMethod();
    static QString GetTranslationPriorityStr();
    // A process priority class: 64 low, 32 normal, 128 high.
    static quint32 translationPriority();
    static bool GetTriggerInspectionOnSelection();
    static bool GetUseEmbeddedVistrel();
    static bool defaultNodeSizeToTextSize();
    static QFont workspaceFont();
    static QFont annotationFont();

    static QString GetSharedResourcesPath();
    static bool GetPreferDeprecatedGLWidget();
    static bool GetShowCheckUpdates();

    static QFont GetDefaultCanvasFont();
    static QFont GetDefaultLogFont();
    static QString GetGeometryHandling();
    static bool GetUseOfflineHelp();
    static bool GetEmbeddedVistrel();

    // Later reads see stores changed behind the settings manager's back.
    static void clear();

protected:
    static PortSelection inputPortSelection_;
    static PortSelection outputPortSelection_;
};

QZOREXT_EXPORT bool QZORGetUseHKLM();
