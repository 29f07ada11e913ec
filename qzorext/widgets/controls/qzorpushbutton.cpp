/*
 * Adds object naming to QPushButton's constructors and passes the ellipsis look on to
 * QZORToolButton, whose static method takes this button as its target, so a change there shows
 * here too.
 */
#include "widgets/controls/qzorpushbutton.h"

#include "widgets/controls/qzortoolbutton.h"

QZORPushButton::QZORPushButton(const QString &name, const QString &text, QWidget *parent) : QPushButton(text, parent)
{
    setObjectName(QStringLiteral("qpb") + name);
}

QZORPushButton::QZORPushButton(const QString &name, const QIcon &icon, const QString &text, QWidget *parent)
    : QPushButton(icon, text, parent)
{
    setObjectName(QStringLiteral("qpb") + name);
}

QZORPushButton::QZORPushButton(const QString &name, QWidget *parent) : QZORPushButton(name, QString(), parent) {}

void QZORPushButton::setHorizontalEllipsis()
{
    QZORToolButton::setHorizontalEllipsis(this);
}
