#pragma once

#include "qzorext_export.h"

#include <qzorcore/qzorabstractlogger.h>
#include <zor/zortypes.h>

#include <QList>
#include <QPointer>

class IZORLogFile;
class IZORSession;
class QWidget;
class QZORLogFileWidget;

// The library's loggers: code hands them a message and an engine message level without knowing
// where it goes. Hosts create them; nothing in the library does.

// Hands every message to its loggers in order. The loggers are not owned and never null; the
// aggregate adds no locking of its own.
class QZOREXT_EXPORT QZORAggregateLogger : public QZORAbstractLogger
{
    Q_OBJECT
public:
    explicit QZORAggregateLogger(QObject *parent = nullptr);
    // Null entries of the list are dropped.
    explicit QZORAggregateLogger(const QList<QZORAbstractLogger *> &loggers, QObject *parent = nullptr);
    // Null is ignored.
    void addLogger(QZORAbstractLogger *logger);
    QList<QZORAbstractLogger *> loggers() const { return loggers_; }

public Q_SLOTS:
    void log(const QString &text, int level = 0) const override;

private:
    QList<QZORAbstractLogger *> loggers_;
};

// Writes messages to an engine session's log file, redirected at construction to the file name
// (appending). The session is not owned; without a session or a log file it writes nothing.
// Runs on the caller's thread.
class QZOREXT_EXPORT QZORLogFileLogger : public QZORAbstractLogger
{
    Q_OBJECT
public:
    QZORLogFileLogger(IZORSession *session, const QString &fileName, QObject *parent = nullptr);

public Q_SLOTS:
    void log(const QString &text, int level = 0) const override;

private:
    IZORLogFile *logFile_ = nullptr;
};

// Posts messages to a log file widget; any thread. The widget is not owned; a destroyed widget
// receives nothing.
class QZOREXT_EXPORT QZORLogFileWidgetLogger : public QZORAbstractLogger
{
    Q_OBJECT
public:
    explicit QZORLogFileWidgetLogger(QZORLogFileWidget *widget, QObject *parent = nullptr);
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

public Q_SLOTS:
    void log(const QString &text, int level = 0) const override;

private:
    QPointer<QZORLogFileWidget> widget_;
    bool enabled_ = true;
};

// Shows each message at or above the threshold in a modal message box over the first visible
// ancestor of its parent: "Information" for level 0, "Warning" for 1, "Error" above. A message
// logged from another thread is posted to the GUI thread and shown when it is free; the caller
// does not wait for the box. The text is shown as plain text.
class QZOREXT_EXPORT QZORUserPopupLogger : public QZORAbstractLogger
{
    Q_OBJECT
public:
    explicit QZORUserPopupLogger(QWidget *parent = nullptr);
    explicit QZORUserPopupLogger(ZOR_MsgLevel threshold, QWidget *parent = nullptr);

public Q_SLOTS:
    void log(const QString &text, int level = 0) const override;

private:
    static void showMessage(const QPointer<QWidget> &parent, const QString &text, int level);

    int threshold_ = 0;
    QPointer<QWidget> parentWidget_;
};
