#pragma once

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QDesktopWidget>
#include <QFontMetrics>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>

namespace qzorwidgets {

// The width a popup list needs to show its longest top-level entry, kept inside the screen
// to the right of the anchor widget.
inline int minimumPopupWidth(const QAbstractItemModel *model, const QFont &font, const QAbstractItemView *view,
                             const QWidget *anchor)
{
    int w = 0;
    if (model) {
        const QFontMetrics fm(font);
        for (int row = 0; row < model->rowCount(); ++row)
            w = std::max(w, fm.boundingRect(model->index(row, 0).data(Qt::DisplayRole).toString()).width());
    }
    w += view->verticalScrollBar()->sizeHint().width() + 10;
    const int limit =
        QApplication::desktop()->availableGeometry(anchor).right() - 10 - anchor->mapToGlobal(QPoint(0, 0)).x();
    return std::min(w, limit);
}

} // namespace qzorwidgets
