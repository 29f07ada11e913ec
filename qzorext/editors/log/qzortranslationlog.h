#pragma once

#include "qzorext_export.h"

#include <QWidget>

class IZORSession;
class QAction;
class QVBoxLayout;
class QZORLogFileWidget;
class QZORLogToolBar;

// The ready-made log panel of the hosts: a log file widget under its tool bar, registered with
// the log manager for the contexts "ls", the empty one, "zorobj", "vt" and "render". The panel
// is made without a parent (the hosts place it); the log widget and the tool bar are its
// children. The action, when not null, is added to the tool bar and stays the caller's.
// GUI thread only.
class QZOREXT_EXPORT QZORTranslationLog : public QWidget
{
    Q_OBJECT

public:
    QZORTranslationLog(const QString &helpKeyword, QWidget *parent = nullptr, IZORSession *session = nullptr,
                       QAction *action = nullptr);

    QZORLogFileWidget *dialog() const { return logWidget_; }
    QZORLogToolBar *toolBar() const { return toolBar_; }

private:
    QVBoxLayout *layout_;
    QZORLogToolBar *toolBar_;
    QZORLogFileWidget *logWidget_;
};

// A Qt message handler a host may install to send Qt's own messages into the log manager under
// the empty context (debug, warning, critical as error, fatal, the rest as information), only
// while that context is wanted. It guards against messages raised while it logs, does not end
// the process on a fatal message and is never installed by the library. Any thread.
QZOREXT_EXPORT void qZORMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);
