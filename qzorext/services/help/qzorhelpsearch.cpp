/*
 * Offers the help engine's search to hosts through signals and string-based slots. Queries and
 * results pass straight to and from the engine, which holds the result list; this object turns the
 * engine's signals into its own.
 */
#include "services/help/qzorhelpsearch.h"

#include "services/help/qzorhelpengine.h"

#include <QCoreApplication>
#include <QPointer>

IHelpSearch::~IHelpSearch() = default;

namespace {
// Turns null when the application object deletes the search object, so instance() does not hand
// out a dangling pointer.
QPointer<QZORHelpSearch> &current()
{
    static QPointer<QZORHelpSearch> search;
    return search;
}
} // namespace

QZORHelpSearch *QZORHelpSearch::instance()
{
    if (!current())
        current() = new QZORHelpSearch;
    return current();
}

QZORHelpSearch::QZORHelpSearch() : QObject(QCoreApplication::instance())
{
    QZORHelpEngine *engine = QZORHelpEngine::instance();
    connect(engine, &QZORHelpEngine::searchingFinished, this, &QZORHelpSearch::onSearchingFinished);
    connect(engine, &QZORHelpEngine::helpInitialized, this, &QZORHelpSearch::onIndexingFinished);
}

QZORHelpSearch::~QZORHelpSearch() = default;

bool QZORHelpSearch::isSearchAvailable() const
{
    return QZORHelpEngine::instance()->searchAvailable();
}

void QZORHelpSearch::search(const QString &text) const
{
    QZORHelpEngine::instance()->search(text);
}

QStringList QZORHelpSearch::searchResults() const
{
    return QZORHelpEngine::instance()->searchResults();
}

void QZORHelpSearch::notifyWhenSearchAvailable(QObject *receiver, const char *slot) const
{
    // The unique connection makes repeated registration harmless: the same slot still runs once
    // per signal.
    if (receiver && slot)
        connect(this, SIGNAL(searchAvailable()), receiver, slot, Qt::UniqueConnection);
}

void QZORHelpSearch::notifyWhenSearchResultsAvailable(QObject *receiver, const char *slot) const
{
    if (receiver && slot)
        connect(this, SIGNAL(searchResultsAvailable(QStringList)), receiver, slot, Qt::UniqueConnection);
}

void QZORHelpSearch::stopNotifications(QObject *receiver) const
{
    // Ends every connection from this object to the receiver, whichever notify method made it.
    if (receiver)
        disconnect(this, nullptr, receiver, nullptr);
}

void QZORHelpSearch::onIndexingFinished(bool available)
{
    if (available)
        Q_EMIT searchAvailable();
}

void QZORHelpSearch::onSearchingStarted()
{
    searching_ = true;
}

void QZORHelpSearch::onSearchingFinished()
{
    searching_ = false;
    // The engine emits from within its search, so directly connected receivers get the results
    // before search() returns.
    Q_EMIT searchResultsAvailable(searchResults());
}
