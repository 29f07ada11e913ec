#pragma once

class QPaintEvent;
class QStyleOptionViewItem;
class QTableView;

namespace qzor {

// Paints a table view's solid grid lines as one-pixel rectangles, the pixels QTableView would
// stroke with its line pen. Stroking costs about a hundred instructions a pixel and most of a
// scroll's painting; filling costs a fraction. The view must hold Qt::NoPen as QTableView's
// grid style meanwhile, and calls fill() after QTableView has painted. Spanned cells in view
// are left to QTableView (spansInView()). Made for one paint, on the view's stack; the view is
// not owned. GUI thread only.
class TableGridFiller
{
public:
    explicit TableGridFiller(const QTableView *view) : view_(view) {}

    // Whether a cell in view spans more than one row or column.
    bool spansInView() const;
    // Fills the grid lines in the event's region, in the colour the style gives for `option`.
    void fill(const QPaintEvent *event, const QStyleOptionViewItem &option) const;

private:
    const QTableView *view_;
};

} // namespace qzor
