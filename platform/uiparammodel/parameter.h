#pragma once

#include <uiparamdef/parameter.h>
#include <uiparammodel/uiparammodel_export.h>

#include <QString>

namespace ui {
namespace param {
namespace model {

// One parameter of a form, over its definition; also the helpers over the values of
// transformer parameters.
class UIPARAMMODEL_EXPORT Parameter
{
public:
    Parameter() = default;
    explicit Parameter(const def::Parameter &definition) : definition_(definition) {}
    const def::Parameter &definition() const { return definition_; }

    // True when the text is nothing but one attribute reference, "@Value(name)" with blanks
    // around it allowed; the text is then replaced by the attribute's name. Any other text
    // (literals, other functions, a reference inside more text) answers false and stays.
    static bool extractAttributeFromAtValueExpression(QString &text);

private:
    def::Parameter definition_;
};

} // namespace model
} // namespace param
} // namespace ui
