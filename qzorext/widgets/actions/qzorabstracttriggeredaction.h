#pragma once

#include "qzorext_export.h"
#include "widgets/actions/qzoraction.h"

// An action whose trigger runs one virtual handler: a concrete action is a constructor and
// onTriggered().
class QZOREXT_EXPORT QZORAbstractTriggeredAction : public QZORAction
{
    Q_OBJECT

protected:
    QZORAbstractTriggeredAction(const QIcon &icon, const QString &text, const QString &objectName, QObject *parent);
    QZORAbstractTriggeredAction(const QString &text, const QString &objectName, QObject *parent);
    QZORAbstractTriggeredAction(const QString &objectName, QObject *parent);

protected Q_SLOTS:
    virtual void onTriggered() = 0;

private:
    void makeTriggeredConnection();
};
