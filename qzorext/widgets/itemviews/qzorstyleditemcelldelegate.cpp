/*
 * Forwards each delegate call for a cell to the delegate registered for it, to the default
 * delegate, or to the base class when neither exists. addDelegate stores a generated key in the
 * cell and in delegates_, and getDelegate follows that key back. Signal relays are kept per
 * delegate, not per cell, so the code that drops a cell or a default delegate first asks isInUse
 * whether the relays are still needed.
 */
#include "widgets/itemviews/qzorstyleditemcelldelegate.h"

#include "models/qzoritemdatarole.h"

#include <qzorcore/qzorconnect.h>

#include <QAbstractProxyModel>
#include <QUuid>

QZORStyledItemCellDelegate::QZORStyledItemCellDelegate(QObject *parent) : QZORStyledItemDelegate(parent) {}

void QZORStyledItemCellDelegate::connectRelays(QStyledItemDelegate *delegate)
{
    if (!delegate)
        return;
    // Unique: a delegate used by many cells relays each signal once.
    if (qobject_cast<QZORStyledItemDelegate *>(delegate))
        QZORConnect(delegate, SIGNAL(modelSet(QModelIndex, QString, QString)), this,
                    SIGNAL(modelSet(QModelIndex, QString, QString)), Qt::UniqueConnection);
    // The view listens to this delegate only, so without the relays an editor made by a cell's
    // delegate could not ask it to commit or close.
    QZORConnect(delegate, SIGNAL(commitData(QWidget *)), this, SIGNAL(commitData(QWidget *)), Qt::UniqueConnection);
    QZORConnect(delegate, SIGNAL(closeEditor(QWidget *, QAbstractItemDelegate::EndEditHint)), this,
                SIGNAL(closeEditor(QWidget *, QAbstractItemDelegate::EndEditHint)), Qt::UniqueConnection);
    QZORConnect(delegate, SIGNAL(sizeHintChanged(QModelIndex)), this, SIGNAL(sizeHintChanged(QModelIndex)),
                Qt::UniqueConnection);
}

void QZORStyledItemCellDelegate::disconnectRelays(QStyledItemDelegate *delegate)
{
    if (!delegate)
        return;
    if (qobject_cast<QZORStyledItemDelegate *>(delegate))
        QZORDisconnect(delegate, SIGNAL(modelSet(QModelIndex, QString, QString)), this,
                       SIGNAL(modelSet(QModelIndex, QString, QString)));
    QZORDisconnect(delegate, SIGNAL(commitData(QWidget *)), this, SIGNAL(commitData(QWidget *)));
    QZORDisconnect(delegate, SIGNAL(closeEditor(QWidget *, QAbstractItemDelegate::EndEditHint)), this,
                   SIGNAL(closeEditor(QWidget *, QAbstractItemDelegate::EndEditHint)));
    QZORDisconnect(delegate, SIGNAL(sizeHintChanged(QModelIndex)), this, SIGNAL(sizeHintChanged(QModelIndex)));
}

bool QZORStyledItemCellDelegate::isInUse(QStyledItemDelegate *delegate) const
{
    // key() gives the first key holding this delegate, or an empty string for none; registered
    // keys are UUID texts and so never empty.
    return delegate == defaultDelegate_ || delegates_.key(delegate).size() > 0;
}

void QZORStyledItemCellDelegate::addDelegate(const QModelIndex &index, QAbstractItemModel *model,
                                             QStyledItemDelegate *delegate)
{
    if (!model || !delegate)
        return;
    // A fresh key per call lets several cells share one delegate, each with its own entry.
    const QString key = QUuid::createUuid().toString();
    // Registered before the cell gets the key, so a lookup set off by setData already finds the
    // delegate.
    delegates_.insert(key, delegate);
    model->setData(index, key, CellDelegateRole);
    connectRelays(delegate);
}

void QZORStyledItemCellDelegate::removeDelegate(const QModelIndex &index, QAbstractItemModel *model)
{
    if (!model)
        return;
    const QString key = index.data(CellDelegateRole).toString();
    if (key.isEmpty() || !delegates_.contains(key))
        return;
    // Taken out before isInUse, which would otherwise find this very entry. If cells A and B share
    // a delegate, removing A's leaves B's key and the relays stay; removing B's then cuts them,
    // unless it is the default delegate.
    QStyledItemDelegate *delegate = delegates_.take(key);
    model->setData(index, QString(), CellDelegateRole);
    if (!isInUse(delegate))
        disconnectRelays(delegate);
}

QStyledItemDelegate *QZORStyledItemCellDelegate::getDelegate(const QModelIndex &index) const
{
    // Proxies can be stacked, so the index is mapped until its model is no proxy. An invalid index
    // has no model, yields an empty key and gets the default delegate.
    QModelIndex cell = index;
    while (auto *proxy = qobject_cast<const QAbstractProxyModel *>(cell.model()))
        cell = proxy->mapToSource(cell);
    const QString key = cell.data(CellDelegateRole).toString();
    return key.isEmpty() ? defaultDelegate_ : delegates_.value(key, defaultDelegate_);
}

void QZORStyledItemCellDelegate::clearDelegates()
{
    // Copied before the map is emptied, since the relays are cut afterwards. The default delegate
    // keeps its relays because the cells now fall back on it.
    const QList<QStyledItemDelegate *> all = delegates_.values();
    delegates_.clear();
    for (QStyledItemDelegate *delegate : all)
        if (delegate != defaultDelegate_)
            disconnectRelays(delegate);
}

void QZORStyledItemCellDelegate::setDefaultDelegate(QStyledItemDelegate *delegate)
{
    QStyledItemDelegate *previous = defaultDelegate_;
    // Replaced before isInUse is asked, or the old default would count as in use and keep its
    // relays. Setting the same delegate again leaves it connected once.
    defaultDelegate_ = delegate;
    if (previous && !isInUse(previous))
        disconnectRelays(previous);
    connectRelays(delegate);
}

void QZORStyledItemCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    if (QStyledItemDelegate *delegate = getDelegate(index))
        delegate->paint(painter, option, index);
    else
        QZORStyledItemDelegate::paint(painter, option, index);
}

QSize QZORStyledItemCellDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (QStyledItemDelegate *delegate = getDelegate(index))
        return delegate->sizeHint(option, index);
    return QZORStyledItemDelegate::sizeHint(option, index);
}

QWidget *QZORStyledItemCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                                  const QModelIndex &index) const
{
    // The later editor calls look the delegate up again by index, so a cell's delegate must not
    // change while its editor is open.
    if (QStyledItemDelegate *delegate = getDelegate(index))
        return delegate->createEditor(parent, option, index);
    return QZORStyledItemDelegate::createEditor(parent, option, index);
}

void QZORStyledItemCellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (QStyledItemDelegate *delegate = getDelegate(index))
        delegate->setEditorData(editor, index);
    else
        QZORStyledItemDelegate::setEditorData(editor, index);
}

void QZORStyledItemCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                              const QModelIndex &index) const
{
    // A QZORStyledItemDelegate reports its write through the modelSet relay; a plain
    // QStyledItemDelegate has no such signal to relay.
    if (QStyledItemDelegate *delegate = getDelegate(index))
        delegate->setModelData(editor, model, index);
    else
        QZORStyledItemDelegate::setModelData(editor, model, index);
}

void QZORStyledItemCellDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                      const QModelIndex &index) const
{
    if (QStyledItemDelegate *delegate = getDelegate(index))
        delegate->updateEditorGeometry(editor, option, index);
    else
        QZORStyledItemDelegate::updateEditorGeometry(editor, option, index);
}
