#pragma once

#include <uiparamdef/parameter.h>
#include <uiparamdef/uiparamdef_export.h>

#include <QString>
#include <QStringList>

namespace ui {
namespace param {
namespace def {

// A parameter a published item offers to whoever runs it: its definition, the prompt shown for
// it, its default value and, for a choice, the values to choose from. A plain value.
struct UIPARAMDEF_EXPORT PublishedParameter
{
    Parameter definition;
    QString prompt;
    QString defaultValue;
    QStringList choices;
};

} // namespace def
} // namespace param
} // namespace ui
