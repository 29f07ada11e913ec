/*
 * Presents a list of strings as a read-only view addressed by row number, and reports each move to
 * a valid current row through highlighted().
 */
#include "widgets/dialogs/qzorfontlistview_p.h"

#include <QStringListModel>

QZORFontListView::QZORFontListView(QWidget *parent) : QListView(parent), model_(new QStringListModel(this))
{
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void QZORFontListView::setStringList(const QStringList &texts)
{
    model_->setStringList(texts);
}

QStringList QZORFontListView::stringList() const
{
    return model_->stringList();
}

int QZORFontListView::count() const
{
    return model_->rowCount();
}

QString QZORFontListView::currentText() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.data().toString() : QString();
}

QString QZORFontListView::text(int row) const
{
    return model_->index(row).data().toString();
}

// A row outside the list, such as -1, gives an invalid index and leaves no current row.
void QZORFontListView::setCurrentRow(int row)
{
    setCurrentIndex(model_->index(row));
}

// Runs for setCurrentRow() as well as for the user's moves, so code that sets the row blocks the
// view's signals when it wants no reaction.
void QZORFontListView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QListView::currentChanged(current, previous);
    if (current.isValid())
        Q_EMIT highlighted(current.row());
}
