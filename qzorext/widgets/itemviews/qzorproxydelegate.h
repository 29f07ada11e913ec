#pragma once

#include "qzorext_export.h"

#include <QStyledItemDelegate>

// What a proxy delegate asks for each index: the delegate that serves it. The implementer
// answers for every index it is asked about, and the delegate it names must outlive the
// proxy delegate's use of it.
class IQZORProxyDelegateCallback
{
public:
    virtual ~IQZORProxyDelegateCallback() = default;
    virtual QStyledItemDelegate *proxiedDelegate(const QModelIndex &index) = 0;
};

// Hands every call for an index to the delegate the callback picks, so one view can mix
// delegates decided at run time; the chosen delegates' commitData, closeEditor and
// sizeHintChanged reach the view through this delegate. The callback is not owned and must
// outlive the delegate. GUI thread only.
class QZOREXT_EXPORT QZORProxyDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    QZORProxyDelegate(IQZORProxyDelegateCallback &callback, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

protected:
    // The callback's delegate, its signals connected once to this delegate's.
    QStyledItemDelegate *delegateForIndex(const QModelIndex &index) const;

private:
    IQZORProxyDelegateCallback &callback_;
};
