#pragma once

// Conversions between values and text, colour shifts, small pictures and HTML fragments.
// Stateless apart from a few process-wide caches; the functions that read the palette, the
// theme or paint belong to the GUI thread.

#include "qzorext_export.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QPair>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <qzorres/qzorcolour.h>
#include <uiparamdef/fontsettings.h>

class QFont;

// How a link line is drawn in each theme.
struct QZORLinkStyle
{
    QString name;  // not drawn: names the style for its owner
    QZORColour lightColour;
    QZORColour darkColour;
    QString lineStyle;  // "DashLine", "DotLine", "DashDotLine", "DashDotDotLine", else solid
    QString thickness;  // "Thick", "ExtraThick", else thin
};

using QZORStringPair = QPair<QString, QString>;
using QZORStringPairs = QList<QZORStringPair>;

QZOREXT_EXPORT QString QZORStringPairListToString(const QZORStringPairs &pairs, const QString &separator);
// Every complete pair of parts, empty parts included.
QZOREXT_EXPORT QZORStringPairs QZORStringToStringPairList(const QString &text, const QString &separator);
// Only the pairs whose two parts are both non-empty.
QZOREXT_EXPORT QZORStringPairs QZORStringToListOfStringPairs(const QString &text, const QString &separator);

// "family[,size][,BOLD][,ITALIC][,STRIKEOUT][,UNDERLINE]" as the settings ask.
QZOREXT_EXPORT QString QZORFontToString(const QFont &font, const ui::param::def::FontSettings &settings);
// A missing family or size comes from the default font.
QZOREXT_EXPORT QFont QZORStringToFont(const QString &text, const QFont &defaultFont);

QZOREXT_EXPORT QString QZORFloatToFullPrecisionString(double value);
// A null string for more than 1024 TB.
QZOREXT_EXPORT QString QZORToHumanReadableBytes(qint64 bytes);

QZOREXT_EXPORT QString QZORCreateLimitedUnorderedList(const QStringList &items, int limit);
// The replacement is taken literally: no back-references.
QZOREXT_EXPORT QString QZORRegexReplace(const QString &text, const QString &pattern, const QString &replacement);
QZOREXT_EXPORT void QZORReplaceNewlines(QString &text);
QZOREXT_EXPORT QString QZORStripLinkColorFromHtml(const QString &html, bool anyColor);
QZOREXT_EXPORT QString QZORiconToHtmlImgTag(const QIcon &icon, int width, int height);

QZOREXT_EXPORT QColor QZORShiftHue(const QColor &color, int hueShift, int saturation, int value, int alpha);
QZOREXT_EXPORT QColor QZOROppositeColor(const QColor &color, int saturation, int value, int alpha);

// One horizontal line across the middle in the style's colour for the current theme.
QZOREXT_EXPORT QPixmap QZORGetLinkStylePixmap(const QZORLinkStyle &style, int width, int height);

// The keyless "Lizard" form of stored statistics values. Only ASCII round-trips unchanged:
// the encoder reads Latin-1 and the decoder writes UTF-8, as the stored values expect.
QZOREXT_EXPORT QByteArray QZORLizardEncode(const QString &text);
QZOREXT_EXPORT QString QZORLizardDecode(const QByteArray &bytes);

// Masks stored-password expressions before a text is logged.
QZOREXT_EXPORT void QZORHideZORDecrypt(QString &text);

QZOREXT_EXPORT QChar QZORHorizontalEllipsis();
// The engine's numbered message in the user's language, its places filled with the arguments.
QZOREXT_EXPORT QString QZORLocalizedLogMessage(qint32 number, const QStringList &arguments);
QZOREXT_EXPORT QString QZORNetworkErrorString(int code);

QZOREXT_EXPORT bool isPositiveInt(const QString &text);
// True when every key of b is in a with an equal value ("yes"/"no" in a compare in any case).
QZOREXT_EXPORT bool isSubDict(const QHash<QString, QString> &a, const QHash<QString, QString> &b);
