/*
 * Turns catalogue properties into answers about named connections: the format that serves a
 * family, and the form that asks for a connection. Both lookups read the shared FormatUtil, so
 * they find nothing until it has been filled.
 */
#include "namedconnectionquery.h"

#include "formatutil.h"

namespace ui {
namespace param {
namespace model {

Form::Form(const QList<Parameter> &parameters) : parameters_(parameters) {}

// Returns a pointer into the form's own list, which is not changed after construction. With
// duplicate names the first one wins.
const Parameter *Form::parameterByName(const QString &name) const
{
    for (const Parameter &p : parameters_)
        if (p.definition().name() == name)
            return &p;
    return nullptr;
}

QString getFormatForFamily(const QString &family)
{
    QStringList readers, writers;
    FormatInfo info;
    if (family.isEmpty() || !FormatUtil::instance()->getFormatInfo(readers, writers, info))
        return QString();
    for (auto it = info.cbegin(); it != info.cend(); ++it)
        if (it.value().value(QStringLiteral("FORMAT_FAMILY")) == family)
            return it.key();
    return info.contains(family) ? family : QString();
}

Form *getNamedConnectionQuery(const QString &format, QObject *)
{
    const QString spec = getFormatProperty(format, QStringLiteral("NAMED_CONNECTION_PARAMETERS"));
    if (spec.isEmpty())
        return nullptr;
    QList<Parameter> parameters;
    for (const QString &entry : spec.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = entry.section(QLatin1Char(':'), 0, 0).trimmed();
        if (name.isEmpty())
            continue;
        def::Parameter definition(name, def::Parameter::Choice);
        definition.setChoiceSettings(
            def::ChoiceSettings(def::ChoiceSettings::Kind(entry.section(QLatin1Char(':'), 1, 1).trimmed().toInt())));
        // For "A:3; B;:2" the form gets A with kind 3 and B with kind 0, since toInt() gives 0 for
        // missing text; the entry without a name is skipped.
        parameters.append(Parameter(definition));
    }
    return new Form(parameters);
}

} // namespace model
} // namespace param
} // namespace ui
