#pragma once

#include "qzorext_export.h"

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QPointer>

// One menu entry or tool button for a command whose real action changes with the active view.
// useAction points the proxy at the real action of the moment: the proxy takes its look once,
// keeps checked and enabled states of both in step, forwards triggers to it, and takes its
// shortcuts over so that each key stays bound to one action; switching away gives them back.
// The real action is not owned; one destroyed while in use is simply forgotten.
class QZOREXT_EXPORT QZORProxyAction : public QAction
{
    Q_OBJECT
public:
    explicit QZORProxyAction(QObject *parent);

    void useAction(QAction *action);
    // Used in place of the real action's shortcuts from the next useAction that switches action.
    void setShortcutsOverride(const QList<QKeySequence> &shortcuts);
    void setShortcutsOverride(const QKeySequence &shortcut);

private Q_SLOTS:
    void forwardTrigger(bool checked);
    void updateProxyAction(bool checked);
    void updateRealAction(bool checked);
    void updateProxyEnabled();

private:
    void copyLook(const QAction *action);

    QPointer<QAction> realAction_;
    QList<QKeySequence> overrideShortcuts_;
    QList<QKeySequence> savedShortcuts_;
    QList<QMetaObject::Connection> connections_;
};
