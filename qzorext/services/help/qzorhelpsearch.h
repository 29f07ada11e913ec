#pragma once

#include "qzorext_export.h"

#include "services/help/ihelpsearch.h"
#include "services/help/qzorhelp.h"

#include <QObject>

// The full-text search over the transformer help for hosts: names of transformers whose help
// text holds every typed word. Forwards to the help engine. Made on first use as a child of
// the application object. GUI thread only.
class QZOREXT_EXPORT QZORHelpSearch : public QObject, public QZORHelp, public IHelpSearch
{
    Q_OBJECT

public:
    static QZORHelpSearch *instance();
    ~QZORHelpSearch() override;

    bool isSearchAvailable() const override;
    void search(const QString &text) const override;
    QStringList searchResults() const override;
    void notifyWhenSearchAvailable(QObject *receiver, const char *slot) const override;
    void notifyWhenSearchResultsAvailable(QObject *receiver, const char *slot) const override;
    void stopNotifications(QObject *receiver) const override;

Q_SIGNALS:
    void searchAvailable();
    void searchResultsAvailable(const QStringList &results);

private Q_SLOTS:
    void onIndexingFinished(bool available);
    // Records that a search runs; nothing in the library connects it.
    void onSearchingStarted();
    void onSearchingFinished();

private:
    QZORHelpSearch();

    bool searching_ = false;
};
