#pragma once

#include "qzorext_export.h"
#include "widgets/actions/qzoraction.h"

// A checkable action whose every change of state runs one virtual handler.
class QZOREXT_EXPORT QZORAbstractToggledAction : public QZORAction
{
    Q_OBJECT

protected:
    QZORAbstractToggledAction(const QIcon &icon, const QString &text, const QString &objectName, QObject *parent);
    QZORAbstractToggledAction(const QString &text, const QString &objectName, QObject *parent);
    QZORAbstractToggledAction(const QString &objectName, QObject *parent);

protected Q_SLOTS:
    virtual void onToggled(bool checked) = 0;

private:
    void makeToggledConnection();
};
