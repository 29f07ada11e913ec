#pragma once

#include <qzorlog/qzorlog_export.h>

#include <QStatusBar>

// A status bar that accepts messages from any thread.
class QZORLOG_EXPORT QZORLogStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    explicit QZORLogStatusBar(QWidget *parent = nullptr);

    // Shows the message for `timeout` ms (0: until replaced); returns at once.
    virtual void postMessage(const QString &message, int timeout);
};
