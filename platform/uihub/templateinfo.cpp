/*
 * Treats a template description as empty only while its five fields hold their defaults.
 */
#include "templateinfo.h"

namespace ui {
namespace hub {

bool TemplateInfo::isEmpty() const
{
    return kind == None && sourceKind == None && category.isEmpty() && name.isEmpty() && title.isEmpty();
}

} // namespace hub
} // namespace ui
