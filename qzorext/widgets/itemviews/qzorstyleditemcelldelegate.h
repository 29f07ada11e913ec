#pragma once

#include "qzorext_export.h"
#include "widgets/itemviews/qzorstyleditemdelegate.h"

#include <QHash>
#include <QMap>

// Lets one view use other delegates for single cells. A cell names its delegate by a key it
// holds under CellDelegateRole; cells without a registered key use the default delegate, or
// this delegate itself when there is none. The signals of the cells' delegates reach the view
// as this delegate's own. Delegates are not owned. GUI thread only.
class QZOREXT_EXPORT QZORStyledItemCellDelegate : public QZORStyledItemDelegate
{
    Q_OBJECT

public:
    explicit QZORStyledItemCellDelegate(QObject *parent = nullptr);

    // `model` owns `index` (the source model when the view shows a proxy).
    void addDelegate(const QModelIndex &index, QAbstractItemModel *model, QStyledItemDelegate *delegate);
    // The delegate's signals stay relayed while other cells still use it.
    void removeDelegate(const QModelIndex &index, QAbstractItemModel *model);
    // The delegate of the cell (a proxy's index is mapped to its source first), else the
    // default delegate; may be null.
    QStyledItemDelegate *getDelegate(const QModelIndex &index) const;
    // The keys stay in the cells, which then use the default delegate.
    void clearDelegates();
    void setDefaultDelegate(QStyledItemDelegate *delegate);
    QStyledItemDelegate *getDefaultDelegate() const { return defaultDelegate_; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    using QZORStyledItemDelegate::setModelData;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

private:
    void connectRelays(QStyledItemDelegate *delegate);
    void disconnectRelays(QStyledItemDelegate *delegate);
    bool isInUse(QStyledItemDelegate *delegate) const;

    QMap<QString, QStyledItemDelegate *> delegates_;
    QStyledItemDelegate *defaultDelegate_ = nullptr;
};
