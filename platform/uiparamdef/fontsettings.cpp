/*
 * Sets the three font-part switches and the family list in one step, where the default constructor
 * leaves the switches on.
 */
#include "fontsettings.h"

namespace ui {
namespace param {
namespace def {

FontSettings::FontSettings(bool includeSize, bool includeStyle, bool includeEffects, const QStringList &supportedFonts)
    : includeSize_(includeSize)
    , includeStyle_(includeStyle)
    , includeEffects_(includeEffects)
    , supportedFonts_(supportedFonts)
{}

} // namespace def
} // namespace param
} // namespace ui
