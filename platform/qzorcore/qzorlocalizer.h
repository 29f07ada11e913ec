#pragma once

#include <qzorcore/qzorcore_export.h>

#include <QString>

// Localized texts of message keys. Keys are looked up in the platform's translations; a key
// without a translation is its own text.
class QZORCORE_EXPORT QZORLocalizer
{
public:
    // Loads the platform's translations for the current locale; true when any were found.
    static bool init();
    static QString localize(const QString &key);
};
