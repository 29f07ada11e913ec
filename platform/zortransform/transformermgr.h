#pragma once

#include <zortransform/zortransform_export.h>

#include <QList>
#include <QPair>
#include <QStringList>

// The transformer categories the engine knows, by their own name and their display name in the
// user's language. Made with its table; a value object, safe to read from any thread.
class ZORTRANSFORM_EXPORT TransformerMgr
{
public:
    // (name, localized name) pairs in catalogue order.
    explicit TransformerMgr(const QList<QPair<QString, QString>> &categories);

    // The localized names, in catalogue order.
    QStringList getCategories() const;
    // A name the table does not know is returned unchanged, in both directions.
    QString getLocalizedCategoryName(const QString &name) const;
    QString getCategoryNameFromLocalizedCategoryName(const QString &localized) const;

private:
    QList<QPair<QString, QString>> categories_;
};
