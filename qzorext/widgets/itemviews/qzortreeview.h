#pragma once

#include "qzorext_export.h"

#include <QModelIndex>
#include <QTreeView>

// A tree view with three optional behaviours: rows reordered by dragging them among their
// siblings (the model moves the row live, through moveRows, while the drag passes over other
// rows; the drop itself changes nothing more), iconClicked for a click on an item's icon, and
// a repaint of the item under the mouse on every press, move and release. GUI thread only.
class QZOREXT_EXPORT QZORTreeView : public QTreeView
{
    Q_OBJECT

public:
    explicit QZORTreeView(QWidget *parent = nullptr);

    // Turning it on sets up internal drag and drop; turning it off changes only the flag.
    void setSameParentInternalMoveEnabled(bool enabled);
    void setIconClickSignalEnabled(bool enabled) { iconClickSignal_ = enabled; }
    void setUpdateIndexForMouseEventEnabled(bool enabled) { updateIndexForMouseEvent_ = enabled; }

Q_SIGNALS:
    // The icon is taken as a square as high as the row, 10 pixels after the item's left edge
    // (after its check box, if it has one).
    void iconClicked(const QModelIndex &index);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private Q_SLOTS:
    void onClicked(const QModelIndex &index);

private:
    void updateIndexUnderCursor();

    QPersistentModelIndex dragSource_;
    bool sameParentInternalMove_ = false;
    bool updateIndexForMouseEvent_ = false;
    bool iconClickSignal_ = false;
};
