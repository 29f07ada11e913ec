/*
 * Defines the static members of QZORCore and QZORFont in one place. Initializers of statics in
 * other source files must not rely on these strings, as the order between files is unspecified.
 */
#include "qzorcore.h"
#include "qzorfont.h"

IZORSession *QZORCore::gSession = nullptr;

// Never a text a user would type into a cell.
const QString QZORCore::kInactiveString = QStringLiteral("<<ZOR_INACTIVE>>");
// An attribute whose real text is "<null>" looks the same as a null one.
const QString QZORCore::kZORNullValueString = QStringLiteral("<null>");
const QString QZORCore::kHideDialogIcons = QStringLiteral("HIDE_DIALOG_ICONS");
const QString QZORCore::kZORHelpAppId = QStringLiteral("zorhelpapp");
const QString QZORCore::kRecentSrcFormatsRegKey = QStringLiteral("Recent Source Formats");
const QString QZORCore::kRecentDestFormatsRegKey = QStringLiteral("Recent Destination Formats");

const QString QZORFont::kBOLD = QStringLiteral("BOLD");
const QString QZORFont::kITALIC = QStringLiteral("ITALIC");
const QString QZORFont::kSTRIKEOUT = QStringLiteral("STRIKEOUT");
const QString QZORFont::kUNDERLINE = QStringLiteral("UNDERLINE");
const QString QZORFont::kReadFromFeature = QStringLiteral("READ_FROM_FEATURE");
