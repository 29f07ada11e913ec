// Log files are read back from disk, where anything may have written them: any text must split
// into entries that together hold no more lines than the text has, each entry with a known
// severity, and must load into the log view.
#include "editors/log/logfileformat_p.h"
#include "editors/log/qzorlogfilewidget.h"

#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void require(bool ok)
{
    if (!ok)
        std::abort();
}

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "logfiles_fuzzer";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 65536)
        return 0;
    ensureApplication();
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    const QVector<qzor::LogFileEntry> entries = qzor::parseLogFileEntries(text);
    qint64 lines = 0;
    for (const qzor::LogFileEntry &entry : entries) {
        require(!entry.severity.isEmpty());
        lines += 1 + entry.continuation.size();
    }
    require(lines <= text.count(QLatin1Char('\n')) + text.count(QLatin1Char('\r')) + 1);
    static QZORLogFileWidget *view = new QZORLogFileWidget(QStringLiteral("log_view"));
    view->parseLogFile(text);
    return 0;
}
