/*
 * Paints the button through the style and makes a real one only when the view asks for an editor.
 * A click on that button passes through the signal mapper, which carries the cell as a
 * "row,column" string, and leaves as clicked(row, column).
 */
#include "widgets/itemviews/qzorpushbuttonitemdelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionButton>

void QZORItemDelegatePushButton::leaveEvent(QEvent *)
{
    Q_EMIT leaveEventTriggered(this);
}

QZORPushButtonItemDelegate::QZORPushButtonItemDelegate(QObject *parent) : QStyledItemDelegate(parent), mapper_(this)
{
    connect(&mapper_, &QSignalMapper::mappedString, this, &QZORPushButtonItemDelegate::extractRowColAndEmitClicked);
}

void QZORPushButtonItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &) const
{
    QStyleOptionButton button;
    button.rect = option.rect;
    button.text = text_;
    button.icon = icon_;
    button.iconSize = QSize(16, 16);
    button.features = QStyleOptionButton::Flat;
    button.state = QStyle::State_Enabled;
    button.palette = option.palette;
    button.fontMetrics = option.fontMetrics;
    // An option without a widget falls back to the application's style.
    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
}

QSize QZORPushButtonItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // The width is the cell's own. The height comes from a temporary button without text or icon,
    // so it follows the style but not setText or setIcon.
    return QSize(option.rect.width(), QPushButton().sizeHint().height());
}

QWidget *QZORPushButtonItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                                  const QModelIndex &index) const
{
    auto *button = new QZORItemDelegatePushButton(icon_, text_, parent);
    button->setFlat(true);
    connect(button, &QPushButton::clicked, &mapper_, qOverload<>(&QSignalMapper::map));
    // The position is the one at creation: row 3, column 1 is stored as "3,1", which
    // extractRowColAndEmitClicked splits again.
    mapper_.setMapping(button, QStringLiteral("%1,%2").arg(index.row()).arg(index.column()));
    if (closeEditorOnLeave_)
        connect(button, SIGNAL(leaveEventTriggered(QWidget *)), this, SIGNAL(closeEditor(QWidget *)));
    return button;
}

void QZORPushButtonItemDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                      const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}

void QZORPushButtonItemDelegate::extractRowColAndEmitClicked(const QString &rowColumn)
{
    // Text that does not split into exactly two parts emits nothing.
    const QStringList parts = rowColumn.split(QLatin1Char(','));
    if (parts.size() == 2)
        Q_EMIT clicked(parts.at(0).toInt(), parts.at(1).toInt());
}
