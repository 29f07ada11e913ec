#include "core/qzordialoghelpers.h"

#include <qzorcore/qzorcore.h>
#include <zor/izorsession.h>
#include <zor/zorstring.h>

#include <QApplication>
#include <QDesktopWidget>
#include <QDialog>
#include <QLayout>
#include <QScreen>
#include <QSet>
#include <algorithm>

namespace {

const int kUnlimited = QWIDGETSIZE_MAX;

// The room a dialog at `position` has to grow into: 90 % of the screen that holds the point
// (the largest size a dialog of the library takes), less the position's offset on that screen.
QSize roomAt(const QPoint &position)
{
    const QScreen *screen = QGuiApplication::screenAt(position);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QSize(kUnlimited, kUnlimited);
    const QRect g = screen->geometry();
    return QSize(g.width() * 9 / 10 - (position.x() - g.left()), g.height() * 9 / 10 - (position.y() - g.top()));
}

// One direction of the resize: returns the new extent. Content that grew only ever grows the
// dialog, up to what it wants within the room; a dialog already larger keeps its size.
int resizedExtent(int change, int current, int hint, int room)
{
    if (change > 0 && hint < current)
        return hint;
    if (change < 0)
        return std::max(current, std::min(hint, room));
    return current;
}

// Rows first, then left to right: widgets whose vertical extents overlap (directly or through
// others of the row) form a row, so a field a few pixels higher than its neighbour, or a
// button taller than the edit beside it, is still visited after what stands left of it.
QList<QWidget *> inReadingOrder(const QList<QWidget *> &widgets, QWidget *window)
{
    struct Placed
    {
        QWidget *widget;
        QRect rect;
    };
    std::vector<Placed> placed;
    placed.reserve(size_t(widgets.size()));
    for (QWidget *w : widgets)
        placed.push_back({w, QRect(w->mapTo(window, QPoint(0, 0)), w->size())});
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed &a, const Placed &b) { return a.rect.top() < b.rect.top(); });
    QList<QWidget *> ordered;
    ordered.reserve(widgets.size());
    for (size_t first = 0; first < placed.size();) {
        size_t end = first + 1;
        int bottom = placed[first].rect.bottom();
        while (end < placed.size() && placed[end].rect.top() <= bottom) {
            bottom = std::max(bottom, placed[end].rect.bottom());
            ++end;
        }
        std::stable_sort(
            placed.begin() + long(first), placed.begin() + long(end), [](const Placed &a, const Placed &b) {
                return a.rect.left() != b.rect.left() ? a.rect.left() < b.rect.left() : a.rect.top() < b.rect.top();
            });
        for (size_t i = first; i < end; ++i)
            ordered.append(placed[i].widget);
        first = end;
    }
    return ordered;
}

} // namespace

void QZORResizeDialog(QDialog *dialog, int heightChange, int widthChange)
{
    if (!dialog || (heightChange == 0 && widthChange == 0))
        return;
    if (heightChange != 0 && dialog->maximumHeight() != kUnlimited)
        dialog->setMaximumHeight(dialog->maximumHeight() - heightChange);
    if (widthChange != 0 && dialog->maximumWidth() != kUnlimited)
        dialog->setMaximumWidth(dialog->maximumWidth() - widthChange);
    if (dialog->layout())
        dialog->layout()->activate();
    const QSize hint = dialog->layout() ? dialog->layout()->sizeHint() : dialog->sizeHint();
    const QPoint position = dialog->pos();
    const QSize room = roomAt(position);
    QSize size = dialog->size();
    if (heightChange != 0)
        size.setHeight(resizedExtent(heightChange, size.height(), hint.height(), room.height()));
    if (widthChange != 0)
        size.setWidth(resizedExtent(widthChange, size.width(), hint.width(), room.width()));
    dialog->resize(size);
}

QWidget *autoTabOrder(QWidget *root, bool chainOn)
{
    if (!root)
        return nullptr;
    QWidget *window = root->window();
    // What followed root's content in the focus chain before: the chain goes on there.
    QWidget *after = nullptr;
    if (chainOn) {
        for (QWidget *w = root->nextInFocusChain(); w && w != root; w = w->nextInFocusChain()) {
            if (!root->isAncestorOf(w)) {
                after = w;
                break;
            }
        }
    }
    QList<QWidget *> widgets;
    QSet<QWidget *> seen;
    for (QWidget *child : root->findChildren<QWidget *>()) {
        QWidget *w = child->focusProxy() ? child->focusProxy() : child;
        if (w->window() != window || !(w->focusPolicy() & Qt::TabFocus) || w == root || seen.contains(w))
            continue;
        seen.insert(w);
        widgets.append(w);
    }
    widgets = inReadingOrder(widgets, window);
    QWidget *previous = chainOn ? root : nullptr;
    for (QWidget *w : widgets) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
    if (chainOn && after && previous && previous != after)
        QWidget::setTabOrder(previous, after);
    return previous;
}

void QZORSetWindowIcon(QWidget *dialog)
{
    // The session that exists already: a dialog never starts the engine.
    IZORSession *session = QZORCore::gSession;
    if (!dialog || !session)
        return;
    ZORStringArray values;
    if (session->getProperties(QZORCore::kHideDialogIcons.toUtf8().constData(), values) != ZOR_SUCCESS)
        return;
    for (const QString &value : zor::toStringList(values)) {
        if (value.compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0) {
            dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
            return;
        }
    }
}
