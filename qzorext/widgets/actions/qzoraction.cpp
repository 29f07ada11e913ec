/*
 * Adds an object name and small text, tooltip and state helpers to QAction.
 */
#include "widgets/actions/qzoraction.h"

QZORAction::QZORAction(const QIcon &icon, const QString &text, const QString &objectName, QObject *parent)
    : QAction(icon, text, parent)
{
    setObjectName(objectName);
}

QZORAction::QZORAction(const QString &text, const QString &objectName, QObject *parent) : QAction(text, parent)
{
    setObjectName(objectName);
}

QZORAction::QZORAction(const QString &objectName, QObject *parent) : QAction(parent)
{
    setObjectName(objectName);
}

QString QZORAction::toolbarText() const
{
    return text().remove(QLatin1Char('&'));
}

void QZORAction::addShortcutToTooltip()
{
    // Turns "Save" with Ctrl+S into "Save (Ctrl+S)". Set the shortcut first and call this once: a
    // second call appends the shortcut again.
    setToolTip(QStringLiteral("%1 (%2)").arg(toolTip(), shortcut().toString(QKeySequence::PortableText)));
}

void QZORAction::setCheckedSilently(bool checked)
{
    const bool wasBlocked = blockSignals(true);
    setChecked(checked);
    // Restores the earlier state instead of unblocking, so a caller's own block stays in force.
    blockSignals(wasBlocked);
}

void QZORAction::setToolTipAndStatusTip(const QString &text)
{
    setToolTip(text);
    setStatusTip(text);
}

void QZORAction::setEnabled(bool enabled)
{
    if (enabled != isEnabled())
        QAction::setEnabled(enabled);
}

// Does nothing by default, so actions without state to refresh need no override.
void QZORAction::updateState() {}
