/*
 * Translates category names in both directions by scanning one ordered list of pairs, kept as the
 * constructor received it.
 */
#include "transformermgr.h"

TransformerMgr::TransformerMgr(const QList<QPair<QString, QString>> &categories) : categories_(categories) {}

QStringList TransformerMgr::getCategories() const
{
    QStringList names;
    for (const auto &c : categories_)
        names << c.second;
    return names;
}

QString TransformerMgr::getLocalizedCategoryName(const QString &name) const
{
    for (const auto &c : categories_)
        if (c.first == name)
            return c.second;
    return name;
}

// Display names need not be unique: when two entries share one, the earlier entry's own name is
// returned.
QString TransformerMgr::getCategoryNameFromLocalizedCategoryName(const QString &localized) const
{
    for (const auto &c : categories_)
        if (c.second == localized)
            return c.first;
    return localized;
}
