#pragma once

#include "qzorext_export.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>

class QZORCatHeaderView;

// The column-aligned preview: a QZORCatModel in a fixed-pitch font without grid, with a
// character ruler in its horizontal header where the user sets the split positions. The split
// markers are drawn on the header and as lines over the cells. The view only shows: the host
// connects the header's addMarker, moveMarker and removeMarker to the model's addSplit,
// moveSplit and removeSplit, and the model's column changes to the header's
// updateSectionSizes. GUI thread only.
class QZOREXT_EXPORT QZORCatTableView : public QTableView
{
public:
    explicit QZORCatTableView(QWidget *parent = nullptr);

    // Owned by the view.
    QZORCatHeaderView *catHeaderView() const;
    // The view's font with integer metrics, in which every character is one cell wide.
    QFont cellFont() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QZORCatHeaderView *header_;
};

// The preview's horizontal header: a ruler band on top (ticks every character, numbers every
// ten) where a left press and release sets, moves or removes a split, and the column names
// below it. It reports the gestures in character positions and changes nothing itself.
class QZOREXT_EXPORT QZORCatHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit QZORCatHeaderView(QZORCatTableView *view);

    // Pixels of one character of the view's cell font.
    int characterWidth() const;

Q_SIGNALS:
    // A new split released at character `position`.
    void addMarker(int position);
    // The split at `from` dragged to `to`.
    void moveMarker(int from, int to);
    // A click on the split at `position` without moving it.
    void removeMarker(int position);

public Q_SLOTS:
    // Sizes every section to its column's width in characters (ColumnWidthRole).
    void updateSectionSizes();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class QZORCatTableView;

    // The viewport x of the character boundary nearest to viewport x.
    int snapped(int x) const;
    // The section whose right-edge split is at viewport x; -1 for none and for the last
    // section's edge, which is not a split.
    int splitAt(int x) const;
    void repaintMarker(int x);
    bool isDragging() const { return dragState_ == 1; }

    int dragState_ = 0;
    int bandHeight_;
    int dragStartX_ = -1;
    int dragCurrentX_ = -1;
    int pressedSplit_ = -1;
    bool moved_ = true;
    QZORCatTableView *tableView_;
};

// Paints a preview cell: its text in the cell font, vertically centred, with no selection or
// focus decoration; a cell of a disabled column gets a grey cover.
class QZOREXT_EXPORT QZORCatItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // cellSize: one character's width and the line height.
    QZORCatItemDelegate(const QSize &cellSize, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QSize cellSize_;
};
