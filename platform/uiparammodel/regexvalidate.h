#pragma once

#include <uiparammodel/uiparammodel_export.h>

#include <QString>

namespace ui {
namespace param {
namespace model {

// The check of a regular-expression field (a StringValidator::Check): an empty text and any
// pattern PCRE2 compiles are valid; otherwise false, with the compiler's reason and the
// position in message.
UIPARAMMODEL_EXPORT bool RegexValidateFunc(const QString &text, QString &message);

} // namespace model
} // namespace param
} // namespace ui
