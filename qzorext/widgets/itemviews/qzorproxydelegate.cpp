/*
 * Each call here asks the callback for the index's delegate and forwards the arguments unchanged,
 * or does nothing when there is none. The choice is not cached, so the same index may get another
 * delegate on the next call. The signals are connected before the call is forwarded, so an editor
 * can commit and close through the proxy as soon as it exists.
 */
#include "widgets/itemviews/qzorproxydelegate.h"

QZORProxyDelegate::QZORProxyDelegate(IQZORProxyDelegateCallback &callback, QObject *parent)
    : QStyledItemDelegate(parent)
    , callback_(callback)
{}

// Runs on every forwarded call, painting included. Without Qt::UniqueConnection each repaint would
// add another connection, and one commit would reach the view many times.
QStyledItemDelegate *QZORProxyDelegate::delegateForIndex(const QModelIndex &index) const
{
    QStyledItemDelegate *delegate = callback_.proxiedDelegate(index);
    if (!delegate)
        return nullptr;
    // Signal-to-signal connections by signature: the pointer-to-member form cannot be unique.
    connect(delegate, SIGNAL(commitData(QWidget *)), this, SIGNAL(commitData(QWidget *)), Qt::UniqueConnection);
    connect(delegate, SIGNAL(closeEditor(QWidget *, QAbstractItemDelegate::EndEditHint)), this,
            SIGNAL(closeEditor(QWidget *, QAbstractItemDelegate::EndEditHint)), Qt::UniqueConnection);
    connect(delegate, SIGNAL(sizeHintChanged(QModelIndex)), this, SIGNAL(sizeHintChanged(QModelIndex)),
            Qt::UniqueConnection);
    return delegate;
}

void QZORProxyDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (QStyledItemDelegate *delegate = delegateForIndex(index))
        delegate->paint(painter, option, index);
}

QSize QZORProxyDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate *delegate = delegateForIndex(index);
    // The invalid size means that no delegate gave a hint.
    return delegate ? delegate->sizeHint(option, index) : QSize();
}

QWidget *QZORProxyDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    QStyledItemDelegate *delegate = delegateForIndex(index);
    // Null tells the view that the cell has no editor.
    return delegate ? delegate->createEditor(parent, option, index) : nullptr;
}

void QZORProxyDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (QStyledItemDelegate *delegate = delegateForIndex(index))
        delegate->setEditorData(editor, index);
}

void QZORProxyDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (QStyledItemDelegate *delegate = delegateForIndex(index))
        delegate->setModelData(editor, model, index);
}

void QZORProxyDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                             const QModelIndex &index) const
{
    if (QStyledItemDelegate *delegate = delegateForIndex(index))
        delegate->updateEditorGeometry(editor, option, index);
}
