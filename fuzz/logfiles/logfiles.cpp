// Log files are read back from disk, where anything may have written them: any text must split
// into entries that together hold no more lines than the text has, each entry with a known
// severity, and must load into the log view.
#include "editors/log/logfileformat_p.h"
#include "editors/log/qzorlogfilewidget.h"
#include "fuzzsupport.h"

#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using qzorfuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 65536)
        return 0;
    qzorfuzz::ensureApplication<QApplication>("logfiles_fuzzer");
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
