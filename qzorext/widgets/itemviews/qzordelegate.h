#pragma once

#include "qzorext_export.h"

#include <QItemDelegate>
#include <QPersistentModelIndex>

class QValidator;

// The delegate of check-box columns and validated text cells. Check boxes sit where the
// cell's CheckAlignmentRole says (else left beside text, centred alone); a checked cell the
// user cannot toggle shows a bold mark instead of a box. Line-edit editors get the validator.
// Return in an editor ends the edit with "next item", which the library's table view turns
// into a move to the next editable cell. Every write reports the display text before and
// after through modelSet, changed or not.
class QZOREXT_EXPORT QZORDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit QZORDelegate(QObject *parent = nullptr);
    // The validator is not owned and must outlive the delegate's editors.
    QZORDelegate(const QValidator *validator, QObject *parent = nullptr);

    void setValidator(const QValidator *validator);
    void setDrawCharacter(QChar character);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

Q_SIGNALS:
    // A check toggle reports "checked" / "unchecked".
    void modelSet(const QModelIndex &index, const QString &oldValue, const QString &newValue) const;

protected:
    bool eventFilter(QObject *editor, QEvent *event) override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    void drawDisplay(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                     const QString &text) const override;
    void drawFocus(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect) const override;
    void drawCheck(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                   Qt::CheckState state) const override;

private:
    QRect checkRect(const QStyleOptionViewItem &option, const QModelIndex &index) const;

    const QValidator *validator_ = nullptr;
    mutable QPersistentModelIndex paintedIndex_;
    QChar drawCharacter_ = QChar(0x2022);
};
