#pragma once

#include <qzorlog/qzorlogwidget.h>

#include <QMutex>

// Writes the program's log lines to standard output in the tagged worker format, where the
// parent's log watcher reads them. Never shown: it is a log view only to be registered.
class StdoutLogWidget : public QZORLogWidget
{
    Q_OBJECT

public:
    explicit StdoutLogWidget(bool statusLines);

    void log(const QString &message, const QZORLogLevel &level) override;

    // The tag of a level in the worker output format.
    static const char *tagOfLevel(int level);
    static void writeTagged(const char *tag, const QString &message);

private:
    void displayMessage(const QString &message, const QZORLogLevel &level) override;

    bool statusLines_;
};
