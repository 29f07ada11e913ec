#pragma once

// The one-string form of a list of dataset paths that the dataset manager, the selection
// widgets, the macro helpers and the hosts exchange: comma-separated, an entry quoted when it
// holds a comma, a double quote or a blank, its quotes doubled.

#include "qzorext_export.h"

#include <QString>
#include <QStringList>

QZOREXT_EXPORT QString quoteAndJoinDatasets(const QStringList &paths);
QZOREXT_EXPORT QStringList splitDatasetList(const QString &list);
