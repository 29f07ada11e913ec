#pragma once

#include "qzorext_export.h"

#include <QStyledItemDelegate>

// The base of the library's styled delegates: an enabled cell whose ValidRole is false is
// painted with the theme's invalid colour, and every write reports the display text before
// and after through modelSet.
class QZOREXT_EXPORT QZORStyledItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit QZORStyledItemDelegate(QObject *parent = nullptr);

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    // Writes a text a subclass computed itself, with the edit role, and reports it.
    virtual void setModelData(const QString &text, QAbstractItemModel *model, const QModelIndex &index) const;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

Q_SIGNALS:
    void modelSet(const QModelIndex &index, const QString &oldValue, const QString &newValue) const;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
