#pragma once

#include "qzorext_export.h"

#include <QListWidget>

// A list widget whose selected rows move up, down, to the top or to the bottom (keeping the
// gaps between them), and by dragging within the list. The current row ends on the last item
// moved. GUI thread only.
class QZOREXT_EXPORT QZORListWidget : public QListWidget
{
    Q_OBJECT

public:
    QZORListWidget(const QString &name, QWidget *parent = nullptr);

public Q_SLOTS:
    void moveUp();
    void moveDown();
    void moveTop();
    void moveBottom();

private:
    QList<int> selectedRows() const;
    void moveBy(const QList<int> &rows, int n);
};
