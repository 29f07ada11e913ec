#include "stdoutlogwidget.h"

#include <QMutexLocker>

#include <cstdio>

namespace {
QMutex &outputMutex()
{
    static QMutex mutex;
    return mutex;
}
} // namespace

StdoutLogWidget::StdoutLogWidget(bool statusLines) : statusLines_(statusLines) {}

const char *StdoutLogWidget::tagOfLevel(int level)
{
    switch (level) {
    case QZORLogLevel::TRACE:
        return "TRACE |";
    case QZORLogLevel::DEBUG:
        return "DEBUG |";
    case QZORLogLevel::WARN_BOLD:
        return "WARNT |";
    case QZORLogLevel::WARN:
        return "WARN  |";
    case QZORLogLevel::ERROR:
        return "ERROR |";
    case QZORLogLevel::FATAL:
        return "FATAL |";
    case QZORLogLevel::STATISTICS:
        return "STATS |";
    default:
        return "INFORM|";
    }
}

void StdoutLogWidget::writeTagged(const char *tag, const QString &message)
{
    // Every line carries its tag, so a continuation line can never be read as a tag of its own.
    QByteArray out;
    const QStringList lines = message.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        out += tag;
        out += line.toUtf8();
        out += '\n';
    }
    QMutexLocker lock(&outputMutex());
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    // The parent flushes a command's output before it reports the command finished; the
    // lines must be in the pipe before the state that finishes it is on the socket.
    std::fflush(stdout);
}

void StdoutLogWidget::log(const QString &message, const QZORLogLevel &level)
{
    displayMessage(message, level);
}

void StdoutLogWidget::displayMessage(const QString &message, const QZORLogLevel &level)
{
    writeTagged(statusLines_ ? "STATRP|" : tagOfLevel(level.level()), message);
}
