#pragma once

#include "qzorext_export.h"

#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QWidget>

class QSignalMapper;

// The "Show All or 20, 200 ... more" control of a placeholder row.
class QZOREXT_EXPORT QZORMoreWidget : public QWidget
{
    Q_OBJECT

public:
    QZORMoreWidget(const QModelIndex &index, int offset, int start, int end, QWidget *parent);

Q_SIGNALS:
    // count -1 for all.
    void moreRequested(const QModelIndex &index, int count);

private Q_SLOTS:
    void buttonClicked(int count);

private:
    QPersistentModelIndex index_;
    QSignalMapper *mapper_;
};
