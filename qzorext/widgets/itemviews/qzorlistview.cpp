/*
 * Only construction differs from QListView: a name prefix and icon size.
 */
#include "widgets/itemviews/qzorlistview.h"

QZORListView::QZORListView(const QString &name, QWidget *parent) : QListView(parent)
{
    setObjectName(QStringLiteral("qlv") + name);
    setIconSize(QSize(16, 16));
}
