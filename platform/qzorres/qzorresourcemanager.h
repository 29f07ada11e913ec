#pragma once

#include <qzorres/qzorres_export.h>

#include <QString>
#include <QStringList>

// Resource files by name (":/images/plus.png"), chosen for the current theme. Beside a
// resource may lie its sizes and a disabled variant (":/images/plus_16.png",
// ":/images/plus_disabled.png", ":/images/plus_16_disabled.png"); dark-theme files lie under
// ":/dark/" with the same relative path. A file of the same relative path in the user's
// drop-in folder (and its "dark" subfolder) replaces the built-in one.
class QZORRES_EXPORT QZORResourceManager
{
public:
    enum ICON_TYPE {
        ICON_NONE = 0,
        ICON_SEARCH = 1,
        ICON_CLEAR = 2,
        ICON_FILE = 3,
        ICON_FOLDER = 4,
        ICON_ERROR = 5,
        ICON_WARNING = 6,
        ICON_INFORMATION = 7,
        ICON_HELP = 8,
        ICON_TRUNCATED = 9, // marks a shortened text
        ICON_EDIT = 10,
        ICON_BACKGROUND_COLOR = 11
    };

    // Marks the file of a disabled variant.
    static const QString disabledSuffixExpr_;

    static bool darkMode();
    static void setDarkMode(bool dark);

    // The file to open for a named resource; the name itself when nothing replaces it.
    static QString getResource(const QString &name);
    // Every file of a named icon: the sizes, then the disabled variants; empty when unknown.
    static QStringList getResources(const QString &name);
    // The resource name of an icon type; empty for ICON_NONE and unknown types.
    static QString getIconPath(ICON_TYPE type);

    static QString dropInFolder();
    static bool dropInFolderExists();
};
