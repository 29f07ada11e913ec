#pragma once

#include <qzorcore/qzorcore_export.h>

#include <QString>

class IZORSession;

// Process-wide constants and the engine session of the core library.
class QZORCORE_EXPORT QZORCore
{
public:
    // The process's engine session once QZORGetSession has made it; null before.
    static IZORSession *gSession;

    static const QString kInactiveString; // a table cell holding this text is disabled
    static const QString kZORNullValueString; // shown for a null attribute value
    static const QString kHideDialogIcons; // session setting: "YES" hides dialog icons
    static const QString kZORHelpAppId; // the help viewer's id, the root of its socket name
    static const QString kRecentSrcFormatsRegKey;
    static const QString kRecentDestFormatsRegKey;
};
