#pragma once

#include <uiparammodel/parameter.h>
#include <uiparammodel/uiparammodel_export.h>

#include <QList>
#include <QString>

class QObject;

namespace ui {
namespace param {
namespace model {

// A set of parameters, looked up by name.
class UIPARAMMODEL_EXPORT Form
{
public:
    explicit Form(const QList<Parameter> &parameters);
    // Case-sensitive; null when the form has no parameter of that name. The pointer stays valid
    // while the form lives.
    const Parameter *parameterByName(const QString &name) const;
    const QList<Parameter> &parameters() const { return parameters_; }

private:
    QList<Parameter> parameters_;
};

// The format of the process's catalogue (FormatUtil) whose property "FORMAT_FAMILY" is the
// family, else the format of that short name; empty when there is none.
UIPARAMMODEL_EXPORT QString getFormatForFamily(const QString &family);

// The form that asks for a named connection of the format, from the format's catalogue
// property "NAMED_CONNECTION_PARAMETERS": entries "NAME:CHOICE_KIND" separated by ";" (a
// missing or unreadable kind is no choice). Null when the format has no such property. The
// caller owns the form. The context is for forms shown to the user and may be null.
UIPARAMMODEL_EXPORT Form *getNamedConnectionQuery(const QString &format, QObject *uiContext);

} // namespace model
} // namespace param
} // namespace ui
