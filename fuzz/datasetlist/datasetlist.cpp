// Dataset lists arrive from hosts, settings and dropped files. Any text must read without harm,
// and any list of paths must come back from its written form unchanged.
#include "core/qzordatasetlist_p.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    const QStringList read = splitDatasetList(text);

    // The same bytes as a list of paths, one per line.
    const QStringList paths = text.split(QLatin1Char('\n'));
    if (paths != QStringList{QString()} && splitDatasetList(quoteAndJoinDatasets(paths)) != paths)
        std::abort();
    // What was read, written again, reads the same.
    if (!read.isEmpty() && read != QStringList{QString()} && splitDatasetList(quoteAndJoinDatasets(read)) != read)
        std::abort();
    return 0;
}
