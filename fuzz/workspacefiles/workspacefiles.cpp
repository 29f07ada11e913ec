// The library reads a workspace file itself only for its text: the encoding its first line
// names (a "#!" or an XML header), then the path macros expanded. Any bytes as the file must
// give text, and the macros must be gone from it afterwards.
#include "core/qzordirectives.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void require(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 65536)
        return 0;
    static int argc = 1;
    static char name[] = "workspacefiles_fuzzer";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
    static QTemporaryDir *dir = new QTemporaryDir;
    static const QString path = dir->filePath(QStringLiteral("workspace.zmw"));
    {
        QFile file(path);
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        require(file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size));
    }
    const QString text = getWorkspaceContents(path);
    require(!text.isNull());
    require(!text.contains(QLatin1String("$(ZOR_MF_DIR)")) && !text.contains(QLatin1String("$(ZOR_HOME)")));
    return 0;
}
