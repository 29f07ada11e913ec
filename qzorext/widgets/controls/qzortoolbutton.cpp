/*
 * Sets up small buttons with common sizes, names and icons. The static helpers take any
 * QAbstractButton, so plain buttons can get the same size or ellipsis look; the members apply them
 * to this button.
 */
#include "widgets/controls/qzortoolbutton.h"

#include "core/qzoriconcache.h"

#include <QToolButton>

QZORToolButton::QZORToolButton(const QString &name, QWidget *parent) : QPushButton(parent)
{
    setObjectName(QStringLiteral("qpb") + name);
    setToolButtonSize(this);
}

void QZORToolButton::setHorizontalEllipsis()
{
    setHorizontalEllipsis(this);
}

void QZORToolButton::setHorizontalEllipsis(QAbstractButton *button)
{
    QFont f = button->font();
    f.setBold(true);
    button->setFont(f);
    button->setText(QString(QChar(0x2026)));
}

QIcon QZORToolButton::addIcon()
{
    // Made on the first call rather than at program start, when no application object exists yet;
    // callers get a cheap shared copy.
    static const QIcon icon = QZORThemedIcon(QStringLiteral(":/images/plus.png"));
    return icon;
}

QIcon QZORToolButton::deleteIcon()
{
    static const QIcon icon = QZORThemedIcon(QStringLiteral(":/images/minus.png"));
    return icon;
}

QToolButton *QZORToolButton::createToolButton(const QString &name, const QIcon &icon, const QString &toolTip,
                                              QWidget *parent)
{
    // Unlike the constructor, this leaves the size to the caller, who can use setToolButtonSize().
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("qpb") + name);
    button->setAutoRaise(true);
    button->setIcon(icon);
    button->setToolTip(toolTip);
    return button;
}

void QZORToolButton::setToolButtonSize(QAbstractButton *button)
{
    button->setFixedSize(20, 21);
}
