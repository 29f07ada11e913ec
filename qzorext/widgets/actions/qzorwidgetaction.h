#pragma once

#include "qzorext_export.h"
#include "widgets/actions/izorupdatableaction.h"

#include <QWidgetAction>

// A widget-carrying action with a stable id (its object name), refreshed like the others.
class QZOREXT_EXPORT QZORWidgetAction : public QWidgetAction, public IZORUpdatableAction
{
    Q_OBJECT
    Q_INTERFACES(IZORUpdatableAction)

public:
    QZORWidgetAction(const QIcon &icon, const QString &text, const QString &objectName, QObject *parent);
    QZORWidgetAction(const QString &text, const QString &objectName, QObject *parent);
    QZORWidgetAction(const QString &objectName, QObject *parent);

public Q_SLOTS:
    void updateState() override;
};
