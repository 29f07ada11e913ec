#pragma once

#include <QStyledItemDelegate>

// Paints the editor's tree and preview items: nothing into a drag's pixmap (the drag shows the
// bare cursor), and in the preview bare icons without hover highlight.
class EditToolBarDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setIconsOnly(bool iconsOnly) { iconsOnly_ = iconsOnly; }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    bool skipPixmapPainting_ = true;
    bool iconsOnly_ = false;
};
