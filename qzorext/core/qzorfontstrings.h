#pragma once

// Fonts as the option pages store them: "family[,size][,BOLD][,ITALIC][,STRIKEOUT][,UNDERLINE]".
// Re-entrant; any thread.

#include "qzorext_export.h"

#include <QString>

#include <uiparamdef/fontsettings.h>

class QFont;

// Only the parts the settings ask for.
QZOREXT_EXPORT QString QZORFontToString(const QFont &font, const ui::param::def::FontSettings &settings);
// A missing family or size comes from the default font.
QZOREXT_EXPORT QFont QZORStringToFont(const QString &text, const QFont &defaultFont);
