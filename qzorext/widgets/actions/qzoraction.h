#pragma once

#include "qzorext_export.h"
#include "widgets/actions/izorupdatableaction.h"

#include <QAction>

// The base of the library's actions. The object name is the action's stable id: tool-bar
// layouts store it, so two actions that meet in one tool-bar manager never share it.
class QZOREXT_EXPORT QZORAction : public QAction, public IZORUpdatableAction
{
    Q_OBJECT
    Q_INTERFACES(IZORUpdatableAction)

public:
    QZORAction(const QIcon &icon, const QString &text, const QString &objectName, QObject *parent);
    QZORAction(const QString &text, const QString &objectName, QObject *parent);
    QZORAction(const QString &objectName, QObject *parent);

    virtual QString toolbarText() const;
    void addShortcutToTooltip();
    void setCheckedSilently(bool checked);
    void setToolTipAndStatusTip(const QString &text);
    // Hides QAction::setEnabled: an unchanged state does not reach the action (no changed()).
    void setEnabled(bool enabled);

public Q_SLOTS:
    void updateState() override;
};
