#pragma once

#include "qzorext_export.h"

#include <QHash>
#include <QString>
#include <QStringList>

class IZORNamedConnection;
class TransformerMgr;
namespace ui {
namespace hub {
class Cache;
}
} // namespace ui

// Named-connection and transformer-category helpers for the hosts. Stateless; caller's thread.

// The names of the connections the connection refers to: for a database connection the values
// of its parameters that its format's connection form offers as a connection choice (without
// the inactive marker); for a token connection its own list; for any other, none.
QZOREXT_EXPORT QStringList QZORDependentConnections(const IZORNamedConnection &connection);

// The HTML report of missing dependencies (connection name → names of the missing connections
// it refers to), one paragraph per connection, in the hash's order. Names are HTML-escaped;
// empty for an empty hash.
QZOREXT_EXPORT QString QZORInvalidDependentConnectionInfo(const QHash<QString, QStringList> &missing);

// Category name → display name, from the manager's categories and the hub's, both optional.
QZOREXT_EXPORT QHash<QString, QString> QZORTransformerCategories(const ui::hub::Cache *cache,
                                                                 const TransformerMgr *manager);
