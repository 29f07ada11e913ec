#pragma once

#include "qzorext_export.h"

#include <QString>
#include <QTime>

class QObject;

// A stopwatch that writes one diagnostic line about the time a piece of work took,
// labelled with what was timed, under the engine-object log context.
class QZOREXT_EXPORT QZORTime : public QTime
{
public:
    QZORTime();

    void setInfo(QObject *object, const QString &id);
    QString className() const;

    void logElapsed(const QString &text = QString());
    void logRestart(const QString &text = QString());

private:
    bool levelEnabled() const;
    void log(int milliseconds, const QString &text) const;

    QString id_;
    QString className_;
    int level_ = 2;
};
