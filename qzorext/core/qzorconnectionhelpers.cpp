/*
 * Finds which other connections a named connection needs, words a message about those that are
 * missing, and maps transformer categories to their display names. The dependency search asks the
 * parameter form of a database format which values name connections, whereas a token connection
 * lists them itself. The caller works out which are missing and passes them to the message
 * function.
 */
#include "core/qzorconnectionhelpers.h"

#include <qzorcore/qzorcore.h>
#include <qzorcore/qzorstringcodecs.h>
#include <uihub/cache.h>
#include <uiparammodel/namedconnectionquery.h>
#include <webservices/izornamedconnection.h>
#include <zortransform/transformermgr.h>

#include <QCoreApplication>

#include <memory>

namespace {

QString toQString(const pkv::ex::UString &text)
{
    // fromUtf16 copies the characters, so the result does not depend on the lifetime of the source
    // string.
    return QString::fromUtf16(text.utf16(), int(text.length()));
}

bool namesConnection(const ui::param::def::ChoiceSettings &choice)
{
    return choice.kind() == ui::param::def::ChoiceSettings::NamedDatabaseConnection
           || choice.kind() == ui::param::def::ChoiceSettings::NamedWebConnection;
}

// Fills %0 and %1 in one pass, so that a "%1" inside the first value is not expanded again.
QString fillPlaceholders(const QString &templ, const QString &zero, const QString &one)
{
    QString text;
    for (int i = 0; i < templ.size(); ++i) {
        // Only %0 and %1 are replaced; a lone percent sign or a %2 is copied. With "%0: %1", the
        // values "a%1" and "b" give "a%1: b".
        if (templ.at(i) == QLatin1Char('%') && i + 1 < templ.size()
            && (templ.at(i + 1) == QLatin1Char('0') || templ.at(i + 1) == QLatin1Char('1'))) {
            text += templ.at(i + 1) == QLatin1Char('0') ? zero : one;
            ++i;
        } else {
            text += templ.at(i);
        }
    }
    return text;
}

QString buildDependentConnectionList(const QHash<QString, QStringList> &missing)
{
    const QString templ = QCoreApplication::translate(
        "QObject", "The connection '<b>%0</b>' refers to the following missing connections:<br/><br/>%1");
    QString text;
    // Connections appear in the hash's unspecified order, and an empty hash gives an empty text.
    for (auto it = missing.cbegin(); it != missing.cend(); ++it) {
        QString names;
        for (const QString &name : it.value())
            names += name.toHtmlEscaped() + QStringLiteral("<br/>");
        // Names are escaped before they go in, because the template is itself markup and a name
        // containing "<" would otherwise be read as a tag.
        text += fillPlaceholders(templ, it.key().toHtmlEscaped(), names);
    }
    return text;
}

} // namespace

QStringList QZORDependentConnections(const IZORNamedConnection &connection)
{
    QStringList result;
    if (auto *database = dynamic_cast<const IZORDatabaseConnection *>(&connection)) {
        const QString format = ui::param::model::getFormatForFamily(toQString(database->formatFamily()));
        const std::unique_ptr<ui::param::model::Form> form(ui::param::model::getNamedConnectionQuery(format, nullptr));
        // Without a form there is no telling which parameters name connections, so the list stays
        // empty.
        if (!form)
            return result;
        pkv::ex::UStringArray names, values;
        database->getParameters(names, values);
        // Names and values are paired by index, and the shorter array ends the loop.
        for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) {
            const ui::param::model::Parameter *parameter = form->parameterByName(toQString(names[i]));
            if (!parameter || !namesConnection(parameter->definition().choiceSettings()))
                continue;
            // Decoding comes first, because both the comparison and the returned name need the
            // decoded text.
            const QString value = QZORWwjdDecode(toQString(values[i]));
            if (value != QZORCore::kInactiveString)
                result << value;
        }
    } else if (auto *token = dynamic_cast<const IZORTokenConnection *>(&connection)) {
        for (const pkv::ex::UString &name : token->dependentConnections())
            result << toQString(name);
    }
    return result;
}

QString QZORInvalidDependentConnectionInfo(const QHash<QString, QStringList> &missing)
{
    return buildDependentConnectionList(missing);
}

QHash<QString, QString> QZORTransformerCategories(const ui::hub::Cache *cache, const TransformerMgr *manager)
{
    QStringList names = manager ? manager->getCategories() : QStringList();
    if (cache)
        for (const QString &category : cache->hubCategories())
            names << (manager ? manager->getLocalizedCategoryName(category) : category);
    // Done after the hub's names are localised, so that a category known to both sources appears
    // once.
    names.removeDuplicates();
    names = QZORSortStringList(names, QZORSortNatural);
    QHash<QString, QString> result;
    // The key is the manager's unlocalised name and the value the displayed one; without a manager
    // both are the same. The hash does not keep the sorted order, which only settles that the last
    // name wins when two share a key.
    for (const QString &name : names)
        result.insert(manager ? manager->getCategoryNameFromLocalizedCategoryName(name) : name, name);
    return result;
}
