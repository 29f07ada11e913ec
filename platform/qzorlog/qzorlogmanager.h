#pragma once

#include <qzorcore/qzorloglevel.h>
#include <qzorlog/qzorlog_export.h>
#include <zor/zortypes.h>

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>

#include <atomic>

class QZORLogWidget;

// Where the log lines of the whole platform meet. Lines travel under a context ("zorobj",
// "status", the empty context, ...) and a level; a line is written when its level reaches
// the context's threshold and reaches the log views registered for its context. Every
// operation may be called from any thread.
class QZORLOG_EXPORT QZORLogManager
{
public:
    static QZORLogManager *instance();

    // The detailed-diagnostics switch. While it is on, contexts without a threshold of their
    // own write debug lines too.
    bool detailedDiagnostics(const QString &context = QString()) const;
    void setDetailedDiagnostics(bool on);

    // The threshold of a context: its own, else the empty context's, else information (debug
    // with detailed diagnostics on).
    QZORLogLevel logLevel(const QString &context = QString()) const;
    void setLogLevel(const QZORLogLevel &level, const QString &context = QString());
    void resetLogLevels();
    // Whether lines of that level are written under the context.
    bool isLogged(const QZORLogLevel &level, const QString &context = QString()) const;
    // Whether anything receives the context's lines.
    bool contextWanted(const QString &context) const;

    // A view receives the lines of its context through log(), on the view's own thread: at once
    // when the line is logged there, else queued. Views are not owned; a view unregisters before
    // it is destroyed.
    void registerLogWidget(QZORLogWidget *widget, const QString &context);
    void unregisterLogWidget(QZORLogWidget *widget, const QString &context);
    void unregisterLogWidget(QZORLogWidget *widget);

    void log(const QZORLogLevel &level, const QString &text, const QString &context = QString());
    void logTrace(const QString &text, const QString &context = QString());
    void logDebug(const QString &text, const QString &context = QString());
    void logDetail(const QString &text, const QString &context = QString());
    void logInfo(const QString &text, const QString &context = QString());
    void logWarning(const QString &text, const QString &context = QString());
    void logError(const QString &text, const QString &context = QString());
    void logFatal(const QString &text, const QString &context = QString());
    void logStatus(const QString &text, const QString &context = QStringLiteral("status"));
    void logNotice(const QString &text, const QString &context = QString()); // information
    void logFailure(const QString &text, const QString &context = QString()); // error

    // The text that nested diagnostic lines start with.
    QString getIndentation() const;
    void setIndentation(const QString &indentation);

    // The receiver of engine log lines (UTF-8 text), written under the empty context.
    static void logFileCallBack(ZOR_MsgLevel level, const char *text);

private:
    QZORLogManager() = default;
    int thresholdLocked(const QString &context) const;
    void updateLowestLocked();

    mutable QMutex mutex_;
    // Written under the mutex, but read without it where it is off: every command asks.
    std::atomic<bool> detailed_{false};
    // The lowest threshold of any context (the default's included), kept with them.
    std::atomic<int> lowest_{QZORLogLevel::INFORM};
    QHash<QString, int> levels_;
    QMultiHash<QString, QZORLogWidget *> widgets_;
    QString indentation_ = QStringLiteral("    ");
};
