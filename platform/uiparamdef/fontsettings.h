#pragma once

#include <uiparamdef/uiparamdef_export.h>

namespace ui {
namespace param {
namespace def {

// Which parts of a font a font parameter records besides its family.
struct UIPARAMDEF_EXPORT FontSettings
{
    bool includeSize = true;
    bool includeStyle = true;
    bool includeEffects = true;
};

} // namespace def
} // namespace param
} // namespace ui
