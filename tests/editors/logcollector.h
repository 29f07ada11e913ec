#pragma once

#include <qzorlog/qzorlogwidget.h>

#include <QStringList>

// Records what the log manager hands it, one "level:text" entry per message, on its own thread.
class LogCollector : public QZORLogWidget
{
public:
    QStringList lines;
    void log(const QString &message, const QZORLogLevel &level) override { displayMessage(message, level); }

private:
    void displayMessage(const QString &message, const QZORLogLevel &level) override
    {
        lines << QStringLiteral("%1:%2").arg(level.level()).arg(message);
    }
};
