/*
 * Carries a text and a level number to other loggers, a session's log file, a log widget or a
 * message box. Messages are handed on in the caller's thread, except that a box asked for outside
 * the GUI thread is queued to it. The level stays a plain int until the file and widget loggers
 * cast it to ZOR_MsgLevel; the box logger compares and maps the int itself.
 */
#include "editors/log/qzorloggers.h"

#include "editors/log/qzorlogfilewidget.h"

#include <zor/izorlogfile.h>
#include <zor/izorsession.h>

#include <QApplication>
#include <QMessageBox>
#include <QThread>

QZORAggregateLogger::QZORAggregateLogger(QObject *parent) : QZORAbstractLogger(parent) {}

QZORAggregateLogger::QZORAggregateLogger(const QList<QZORAbstractLogger *> &loggers, QObject *parent)
    : QZORAbstractLogger(parent)
{
    for (QZORAbstractLogger *logger : loggers)
        addLogger(logger);
}

void QZORAggregateLogger::addLogger(QZORAbstractLogger *logger)
{
    // A logger added twice is kept twice and gets each message twice.
    if (logger)
        loggers_.append(logger);
}

void QZORAggregateLogger::log(const QString &text, int level) const
{
    // The loop runs over a copy, so a logger that adds another while logging does not disturb it;
    // the new one starts with the next message.
    const QList<QZORAbstractLogger *> loggers = loggers_;
    for (QZORAbstractLogger *logger : loggers)
        logger->log(text, level);
}

QZORLogFileLogger::QZORLogFileLogger(IZORSession *session, const QString &fileName, QObject *parent)
    : QZORAbstractLogger(parent)
    , logFile_(session ? session->logFile() : nullptr)
{
    if (logFile_)
        logFile_->setFileName(fileName.toLocal8Bit().constData(), ZOR_TRUE);
}

void QZORLogFileLogger::log(const QString &text, int level) const
{
    if (logFile_)
        logFile_->logMessageString(text.toLocal8Bit().constData(), ZOR_MsgLevel(level));
}

QZORLogFileWidgetLogger::QZORLogFileWidgetLogger(QZORLogFileWidget *widget, QObject *parent)
    : QZORAbstractLogger(parent)
    , widget_(widget)
{}

void QZORLogFileWidgetLogger::setEnabled(bool enabled)
{
    enabled_ = enabled;
}

void QZORLogFileWidgetLogger::log(const QString &text, int level) const
{
    if (!enabled_)
        return;
    if (QZORLogFileWidget *widget = widget_.data())
        widget->log(ZOR_MsgLevel(level), text);
}

QZORUserPopupLogger::QZORUserPopupLogger(QWidget *parent) : QZORAbstractLogger(parent), parentWidget_(parent) {}

QZORUserPopupLogger::QZORUserPopupLogger(ZOR_MsgLevel threshold, QWidget *parent)
    : QZORAbstractLogger(parent)
    , threshold_(int(threshold))
    , parentWidget_(parent)
{}

void QZORUserPopupLogger::log(const QString &text, int level) const
{
    // With threshold 1, level 0 is dropped while 1 and 2 are shown.
    if (level < threshold_)
        return;
    if (QThread::currentThread() == qApp->thread()) {
        showMessage(parentWidget_, text, level);
        return;
    }
    // A box may only be shown on the GUI thread. The caller does not wait for it: the GUI
    // thread may itself be waiting for the caller. The box needs only the parent, which may be
    // gone (as may this logger) by the time it is shown.
    const QPointer<QWidget> parent = parentWidget_;
    QMetaObject::invokeMethod(
        qApp, [parent, text, level] { showMessage(parent, text, level); }, Qt::QueuedConnection);
}

void QZORUserPopupLogger::showMessage(const QPointer<QWidget> &parentWidget, const QString &text, int level)
{
    // Without a visible ancestor the walk ends at null and the box has no parent.
    QWidget *parent = parentWidget.data();
    while (parent && !parent->isVisible())
        parent = parent->parentWidget();
    // Level 2 gets the title "Error" but the same warning icon as level 1.
    const QString title = level == 0 ? tr("Information") : level == 1 ? tr("Warning") : tr("Error");
    QMessageBox box(level == 0 ? QMessageBox::Information : QMessageBox::Warning, title, text, QMessageBox::Ok, parent,
                    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    // The default format guesses, and would show text that looks like HTML as rich text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
