#pragma once

#include "qzorext_export.h"

#include <QStringList>

class QObject;

// What a host needs of a full-text help search. The receivers of the notifications are not
// owned; a slot is a SLOT() signature.
class QZOREXT_EXPORT IHelpSearch
{
public:
    virtual bool isSearchAvailable() const = 0;
    // Synchronous: the results are ready when it returns.
    virtual void search(const QString &text) const = 0;
    virtual QStringList searchResults() const = 0;
    virtual void notifyWhenSearchAvailable(QObject *receiver, const char *slot) const = 0;
    virtual void notifyWhenSearchResultsAvailable(QObject *receiver, const char *slot) const = 0;
    virtual void stopNotifications(QObject *receiver) const = 0;
    virtual ~IHelpSearch();
};
