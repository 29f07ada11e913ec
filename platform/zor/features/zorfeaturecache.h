#pragma once

#include <zor/zor_export.h>

#include <QByteArray>
#include <QString>

namespace zor {

// The file name a feature cache of one feature type gets, inside the cache folder of a run:
//   <cacheRoot>/ls-cache-<run>-<6 characters>/<workspace>_<node> <port> <seq> fo <index> <type>  <n>  <digest>.pvq
// Feature-cache readers recover the node and the feature type from it. The six characters
// keep runs apart; the digest (40 lower-case hex digits, may be empty) names the data.
ZOR_EXPORT QString featureCacheFileName(const QString &cacheRoot, const QString &run, const QString &unique6,
                                        const QString &workspace, const QString &node, int port, int sequence,
                                        int typeIndex, const QString &featureType, int count, const QByteArray &digest);

} // namespace zor
