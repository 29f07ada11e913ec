/*
 * Gives a QWidgetAction its id, and optionally a text and an icon, at construction; the shorter
 * constructors leave out what they are not given.
 */
#include "widgets/actions/qzorwidgetaction.h"

QZORWidgetAction::QZORWidgetAction(const QIcon &icon, const QString &text, const QString &objectName, QObject *parent)
    : QWidgetAction(parent)
{
    setText(text);
    setIcon(icon);
    setObjectName(objectName);
}

QZORWidgetAction::QZORWidgetAction(const QString &text, const QString &objectName, QObject *parent)
    : QWidgetAction(parent)
{
    setText(text);
    setObjectName(objectName);
}

QZORWidgetAction::QZORWidgetAction(const QString &objectName, QObject *parent) : QWidgetAction(parent)
{
    setObjectName(objectName);
}

// Does nothing by default; subclasses override it to refresh themselves.
void QZORWidgetAction::updateState() {}
