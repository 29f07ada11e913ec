#pragma once

// The feature view's own helpers: its cell-button delegate, the actions of its context menu and
// its tool-tip text. Not installed; exported for the tests.

#include "qzorext_export.h"

#include <QAction>
#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QString>
#include <QStyledItemDelegate>

// The rich-text form of a tool tip that shows the text as it is (markup escaped, lines kept).
QZOREXT_EXPORT QString plainToolTip(const QString &text);

// Draws the cell button of values that open in full (Qt::UserRole + 2).
class QZOREXT_EXPORT QZORFeatureInfoWidgetDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

class QZOREXT_EXPORT QZORExpandAllChildItemsAction : public QAction
{
    Q_OBJECT

public:
    QZORExpandAllChildItemsAction(const QModelIndex &index, QObject *parent);

Q_SIGNALS:
    void expandAllChildItemsRequested(const QModelIndex &index);

public Q_SLOTS:
    void execute();

private:
    QPersistentModelIndex index_;
};

class QZOREXT_EXPORT QZORCollapseAllChildItemsAction : public QAction
{
    Q_OBJECT

public:
    QZORCollapseAllChildItemsAction(const QModelIndex &index, QObject *parent);

Q_SIGNALS:
    void collapseAllChildItemsRequested(const QModelIndex &index);

public Q_SLOTS:
    void execute();

private:
    QPersistentModelIndex index_;
};
