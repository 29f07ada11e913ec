#pragma once

#include "qzorext_export.h"

#include <QIcon>
#include <QPushButton>
#include <QSignalMapper>
#include <QStyledItemDelegate>

// The editor of a push-button cell: a push button that reports the mouse leaving it.
class QZOREXT_EXPORT QZORItemDelegatePushButton : public QPushButton
{
    Q_OBJECT

public:
    using QPushButton::QPushButton;

Q_SIGNALS:
    void leaveEventTriggered(QWidget *button);

protected:
    void leaveEvent(QEvent *event) override;
};

// Shows the same flat push button in every cell it serves, whatever the model holds, and
// reports a click on a cell's button as clicked(row, column). The view opens the button as
// the cell's editor (persistent or on hover) to make it clickable. GUI thread only.
class QZOREXT_EXPORT QZORPushButtonItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit QZORPushButtonItemDelegate(QObject *parent = nullptr);

    // For painting and for editors made from now on.
    void setText(const QString &text) { text_ = text; }
    void setIcon(const QIcon &icon) { icon_ = icon; }
    // Whether the view closes an editor button as soon as the mouse leaves it.
    void setCloseEditorOnLeaveEnabled(bool enabled) { closeEditorOnLeave_ = enabled; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

Q_SIGNALS:
    void clicked(int row, int column);

private Q_SLOTS:
    void extractRowColAndEmitClicked(const QString &rowColumn);

private:
    // Editors are made by a const function; the mapping of a new button is not the
    // delegate's observable state.
    mutable QSignalMapper mapper_;
    QIcon icon_;
    QString text_;
    bool closeEditorOnLeave_ = false;
};
