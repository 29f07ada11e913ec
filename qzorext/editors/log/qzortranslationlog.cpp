/*
 * Assembles a log panel and offers a handler that forwards Qt's messages to the log manager. The
 * panel registers its log widget under several contexts; the handler logs under the empty one,
 * which is among them.
 */
#include "editors/log/qzortranslationlog.h"

#include "editors/log/qzorlogfilewidget.h"
#include "editors/log/qzorlogtoolbar.h"

#include <qzorlog/qzorlogmanager.h>

#include <QAction>
#include <QVBoxLayout>

QZORTranslationLog::QZORTranslationLog(const QString &helpKeyword, QWidget *parent, IZORSession *session,
                                       QAction *action)
    : QWidget(nullptr)
{
    setObjectName(QStringLiteral("ZORTranslationLog"));
    // The given parent serves only during construction: adding the widget to the layout below
    // makes the panel its parent.
    logWidget_ = new QZORLogFileWidget(helpKeyword, parent, session);
    logWidget_->setWindowTitle(tr("Translation Log"));
    logWidget_->setObjectName(QStringLiteral("ZOR Loomstead Log Widget"));
    for (const QString &context :
         {QStringLiteral("ls"), QString(), QStringLiteral("zorobj"), QStringLiteral("vt"), QStringLiteral("render")})
        QZORLogManager::instance()->registerLogWidget(logWidget_, context);
    toolBar_ = new QZORLogToolBar(this, logWidget_);
    if (action)
        toolBar_->addAction(action);
    setWindowTitle(logWidget_->windowTitle());
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->addWidget(toolBar_, 0);
    layout_->addWidget(logWidget_, 1);
}

void qZORMessageHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Logging may itself raise a Qt message (a queued delivery, a warning of a view); that one
    // is dropped instead of recursing.
    static thread_local bool busy = false;
    // The flag is per thread, so a message logged on one thread does not drop those of another.
    // Each path past this test must reach the reset at the end, or that thread would log nothing
    // more.
    if (busy)
        return;
    busy = true;
    QZORLogManager *manager = QZORLogManager::instance();
    if (manager->contextWanted(QString())) {
        QZORLogLevel level = QZORLogLevel::INFORM;
        switch (type) {
        case QtDebugMsg:
            level = QZORLogLevel::DEBUG;
            break;
        case QtWarningMsg:
            level = QZORLogLevel::WARN;
            break;
        case QtCriticalMsg:
            level = QZORLogLevel::ERROR;
            break;
        case QtFatalMsg:
            level = QZORLogLevel::FATAL;
            break;
        // QtInfoMsg lands here and keeps the initial INFORM.
        default:
            break;
        }
        manager->log(level, message, QString());
    }
    busy = false;
}
