#pragma once

#include <uiparammodel/uiparammodel_export.h>

#include <QString>

namespace ui {
namespace param {
namespace model {

// Helpers over the values of transformer parameters.
class UIPARAMMODEL_EXPORT Parameter
{
public:
    // True when the text is nothing but one attribute reference, "@Value(name)" with blanks
    // around it allowed; the text is then replaced by the attribute's name. Any other text
    // (literals, other functions, a reference inside more text) answers false and stays.
    static bool extractAttributeFromAtValueExpression(QString &text);
};

} // namespace model
} // namespace param
} // namespace ui
