/*
 * Wraps the Qt delegate's steps to report writes with old and new text, let editors shrink into
 * narrow cells and colour cells marked invalid.
 */
#include "widgets/itemviews/qzorstyleditemdelegate.h"

#include "models/qzoritemdatarole.h"
#include "widgets/styles/qzorcommonproxystyle.h"

#include <qzorres/qzorthemesettings.h>

QZORStyledItemDelegate::QZORStyledItemDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

void QZORStyledItemDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const QString before = index.data(Qt::DisplayRole).toString();
    QStyledItemDelegate::setModelData(editor, model, index);
    // The new text is read back from the model, so a refused or reformatted write reports what the
    // cell now displays.
    Q_EMIT modelSet(index, before, index.data(Qt::DisplayRole).toString());
}

void QZORStyledItemDelegate::setModelData(const QString &text, QAbstractItemModel *model,
                                          const QModelIndex &index) const
{
    const QString before = index.data(Qt::DisplayRole).toString();
    model->setData(index, text, Qt::EditRole);
    // Reports the text as passed, whatever setData returned.
    Q_EMIT modelSet(index, before, text);
}

void QZORStyledItemDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                  const QModelIndex &index) const
{
    // Set before the base class places the editor, as a widget's geometry cannot go below its
    // minimum size.
    editor->setMinimumSize(5, 0);
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
}

void QZORStyledItemDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Applied after the base call, which sets backgroundBrush itself. A cell without ValidRole
    // gives an invalid variant and keeps its normal background.
    const QVariant valid = index.data(ValidRole);
    if ((option->state & QStyle::State_Enabled) && valid.isValid() && !valid.toBool())
        option->backgroundBrush = QBrush(toQColor(QZORThemeSettings::instance()->invalidRed()));
}
