/*
 * Supports widgets with key event tests, window placement, parent lookups, small layout pieces,
 * tree views and action mnemonics. The functions are free-standing and work on what they are
 * given. Placement runs in a chain: centerWindow picks a rectangle and ensureWindowVisible shifts
 * it onto the screen before the move. Expanding and collapsing a tree share one recursive walk,
 * and assignUniqueMnemonic reads the mnemonics in use through mnemonicFromText.
 */
#include "core/qzorwidgethelpers.h"

#include <qzorres/qzorresourcemanager.h>
#include <uiparammodel/validator.h>
#include <zorusagestats/qzorstatisticstracker.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

QString QZORGetToggleViewActionStatusTip(bool visible, const QString &title)
{
    return visible ? QCoreApplication::translate("QZORWidgetHelpers", "Hide %1").arg(title)
                   : QCoreApplication::translate("QZORWidgetHelpers", "Show %1").arg(title);
}

QString QZORGetToggleViewActionToolTip(bool visible, const QString &title)
{
    return QZORGetToggleViewActionStatusTip(visible, title);
}

bool QZORIsPlainKeyEvent(const QKeyEvent &event)
{
    const QString text = event.text();
    // Keys such as the arrows carry no text, so emptiness is tested before the first character is
    // read. Shift is allowed, since it only picks another character.
    return !text.isEmpty() && text.at(0).isPrint() && !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

bool isKeyEventEquiv(const QKeyEvent &event, const QKeySequence &sequence)
{
    // Key and modifiers are joined in the form a QKeySequence stores, so Ctrl+S compares as one
    // number. A sequence of several strokes matches on any one of them.
    const int combined = event.key() | int(event.modifiers());
    for (int i = 0; i < sequence.count(); ++i) {
        if (sequence[uint(i)] == combined)
            return true;
    }
    return false;
}

quint64 QZORApplicationEffectiveWindowId()
{
    QWidget *active = QApplication::activeWindow();
    return active ? quint64(active->effectiveWinId()) : 0;
}

void QZORBringToFront(QWidget *widget)
{
    if (!widget)
        return;
    widget->show();
    // Only the minimized flag is cleared, so a maximized window comes back maximized.
    widget->setWindowState((widget->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    widget->raise();
    widget->activateWindow();
}

void QZORFitInCurrentScreen(QWidget *widget)
{
    if (!widget)
        return;
    const QScreen *own = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    if (!own)
        return;
    const QRect screen = own->availableGeometry();
    QRect rect = widget->geometry();
    if (screen.contains(rect))
        return;
    if (rect.left() < screen.left())
        rect.moveLeft(screen.left());
    if (rect.top() < screen.top())
        rect.moveTop(screen.top());
    // virtualSiblings() counts the screen itself, so two or more means a desktop of several
    // screens; there the window may reach over the right or bottom edge.
    const bool spansScreens = own->virtualSiblings().size() >= 2;
    if (!spansScreens) {
        // A window that is too wide is cut, not just moved: with a screen from 0 to 1919 and a
        // width of 2000, moveRight() puts left at -80 and setLeft(0) then leaves a width of 1920.
        if (rect.right() > screen.right()) {
            rect.moveRight(screen.right());
            rect.setLeft(qMax(rect.left(), screen.left()));
        }
        if (rect.bottom() > screen.bottom()) {
            rect.moveBottom(screen.bottom());
            rect.setTop(qMax(rect.top(), screen.top()));
        }
    }
    widget->setGeometry(rect);
}

QRect ensureWindowVisible(const QRect &rect)
{
    const QScreen *screen = QGuiApplication::screenAt(rect.center());
    if (screen && screen->availableGeometry().contains(rect))
        return rect;
    const QRect area = screen ? screen->availableGeometry() : QRect();
    int x = rect.x();
    int y = rect.y();
    if (screen) {
        // A window over the right edge lands about ten pixels short of it: right 1919 and width
        // 400 give x 1509.
        if (rect.left() < area.left())
            x = area.left();
        else if (rect.right() > area.right())
            x = area.right() - rect.width() - 10;
        if (rect.top() < area.top())
            y = area.top();
        else if (rect.bottom() > area.bottom())
            y = area.bottom() - rect.height() - 10;
    }
    QRect moved = rect;
    moved.moveTo(qMax(x, 10), qMax(y, 30));
    return moved;
}

void centerWindow(QWidget *widget)
{
    // A window someone placed (the user, the caller, an earlier show) stays where it is, and one
    // without a parent is left to the window manager.
    if (!widget || !widget->isWindow() || widget->testAttribute(Qt::WA_Moved) || !widget->parentWidget())
        return;
    QWidget *parent = widget->parentWidget()->window();
    QScreen *screen = parent->screen();
    if (!screen)
        return;
    const bool overParent = parent->isVisible() && !parent->isMinimized();
    const QRect area = overParent ? parent->frameGeometry() : screen->availableGeometry();
    // Before the first show, size() means something only if it was set, hence the size hint
    // otherwise.
    QRect rect(QPoint(), widget->testAttribute(Qt::WA_Resized) ? widget->size() : widget->sizeHint());
    rect.moveCenter(area.center());
    // move() sets WA_Moved, so a second call returns at the top.
    widget->move(ensureWindowVisible(rect).topLeft());
}

void QZORShowMainWindow(qint64 startTimeMs, bool minimized, QMainWindow *window)
{
    if (!window)
        return;
    if (minimized)
        window->showMinimized();
    else
        window->show();
    QZORStatisticsTracker::statisticsTracker()->logLoadDuration(QDateTime::currentMSecsSinceEpoch() - startTimeMs);
}

QWidget *QZORVisibleParent(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->isVisible())
            return w;
    }
    return nullptr;
}

QGroupBox *QZORGroupBoxContainingWidget(QWidget *widget)
{
    // The search begins at the parent, so a group box passed in is never its own answer.
    for (QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto *box = qobject_cast<QGroupBox *>(w))
            return box;
    }
    return nullptr;
}

bool isChildWidget(QWidget *parent, QWidget *widget)
{
    // A widget counts as its own child, and the walk goes on past window borders, so a dialog's
    // contents also belong to the dialog's parent.
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (w == parent)
            return true;
    }
    return false;
}

QGroupBox *QZORCreateGroupBoxWithWidget(const QString &title, QWidget *widget, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    auto *layout = new QVBoxLayout(box);
    if (widget)
        layout->addWidget(widget, 1);
    return box;
}

void QZORAddSeparator(QHBoxLayout *layout)
{
    if (!layout)
        return;
    constexpr int kSpace = 10;
    auto *label = new QLabel;
    label->setPixmap(QPixmap(QZORResourceManager::getResource(QStringLiteral(":/images/separator.png"))));
    QMargins margins = label->contentsMargins();
    margins.setLeft(margins.left() + kSpace / 2);
    margins.setRight(margins.right() + kSpace / 2);
    label->setContentsMargins(margins);
    layout->addWidget(label);
}

QRect QZORButtonRectFromCellRect(const QRect &cell)
{
    // A cell 100 wide and 30 high gives side 19 and vertical 5, so the button is 18 wide and 20
    // high, one pixel from the right edge.
    const int side = qMin(20, cell.height()) - 1;
    const int vertical = (cell.height() - side) / 2;
    return cell.adjusted(cell.width() - side, vertical, -1, -vertical);
}

bool QZORIsWidgetSizeMax(int value)
{
    return value == QWIDGETSIZE_MAX;
}

void QZOREnableWhenValid(QWidget *widget, ui::param::model::Validator *validator)
{
    if (!widget || !validator)
        return;
    QObject::connect(validator, &ui::param::model::Validator::validChanged, widget, &QWidget::setEnabled);
    // The connection acts only on later signals, so the present state is applied here.
    widget->setEnabled(validator->isValid());
}

int getTextWidthForWidget(const QString &text, const QWidget &widget)
{
    return widget.fontMetrics().boundingRect(text).width();
}

int getScrollBarWidth(const QScrollArea &area)
{
    const QStyle *style = area.style();
    int width = style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &area);
    // Such styles draw the frame around the contents alone, so the bar stands outside it and both
    // frame sides add to the width.
    if (style->styleHint(QStyle::SH_ScrollView_FrameOnlyAroundContents, nullptr, &area))
        width += 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &area);
    return width;
}

QSize getFilenameLineEditMinWidth(const QLineEdit &edit)
{
    static const int sampleWidth =
        edit.fontMetrics().boundingRect(QStringLiteral("ZOR rocks more than all the rest! I love ZOR and XML")).width();
    QSize size = edit.minimumSizeHint();
    size.rwidth() += sampleWidth;
    return size;
}

QModelIndex QZORModelIndexAtCursor(const QAbstractItemView *view)
{
    if (!view)
        return QModelIndex();
    return view->indexAt(view->viewport()->mapFromGlobal(QCursor::pos()));
}

bool QZORModelIndexRevCompare(const QModelIndex &a, const QModelIndex &b)
{
    // Sorting with this puts later rows first, so rows of one parent can be removed without
    // shifting those still to come.
    return b < a;
}

namespace {

// Walks rows first..last of parent that have children; expanding opens a child before its
// rows, collapsing closes it after them.
void walkTree(QTreeView &view, const QModelIndex &parent, int first, int last, int depth, bool expand)
{
    // Depth 1 touches the given rows alone and 2 their children too; a negative depth is passed
    // down as -1, never reaches 0 and so covers every level.
    if (depth == 0)
        return;
    const QAbstractItemModel *model = view.model();
    if (!model)
        return;
    const int rows = model->rowCount(parent);
    // A range that does not fit the existing rows is ignored as a whole, not clipped.
    if (rows <= 0 || first > last || first < 0 || last > rows - 1)
        return;
    const int below = depth < 0 ? -1 : depth - 1;
    for (int row = first; row <= last; ++row) {
        const QModelIndex child = model->index(row, 0, parent);
        if (!child.isValid() || model->rowCount(child) <= 0)
            continue;
        if (expand)
            view.expand(child);
        // The row count is read after the expand, so rows the model adds on expansion are walked
        // too.
        walkTree(view, child, 0, model->rowCount(child) - 1, below, expand);
        if (!expand)
            view.collapse(child);
    }
}

} // namespace

void QZORExpandTreeViewItem(QTreeView &view, const QModelIndex &parent, int firstRow, int lastRow, int depth)
{
    walkTree(view, parent, firstRow, lastRow, depth, true);
}

void QZORCollapseTreeViewItem(QTreeView &view, const QModelIndex &parent, int firstRow, int lastRow, int depth)
{
    walkTree(view, parent, firstRow, lastRow, depth, false);
}

void QZORResizeColumns(QTreeView &view, int previousWidth, float firstColumnFraction)
{
    QHeaderView *header = view.header();
    if (!header || header->count() != 2 || !header->stretchLastSection())
        return;
    const float fraction = qBound(0.1f, firstColumnFraction, 0.9f);
    const int width = view.width();
    const int target = int(width * fraction);
    int first = view.columnWidth(0);
    if (previousWidth <= 0) {
        first = target;
    } else {
        const int delta = width - previousWidth;
        // Growing from 400 to 500 with fraction 0.5 takes a first column of 100 to 150, below the
        // target of 250; one already at or past the target keeps its width.
        if (delta > 0 && first < target) {
            first = qMin(target, first + int(delta * fraction));
        } else if (delta < 0 && first > target) {
            // Shrinking takes the whole loss from the first column, down to the target. A result
            // not narrower than the view is cut by 100: width 400, before 450, column 500 and
            // fraction 0.5 give 450, then 350.
            const int m = qMax(target, first + delta);
            first = m >= width ? m - 100 : m;
        }
    }
    view.setColumnWidth(0, first);
    const QScrollBar *bar = view.verticalScrollBar();
    const int second = width - (bar && bar->isVisible() ? bar->width() : 0) - first;
    view.setColumnWidth(1, second < 1 ? 0 : second);
}

namespace qzor {

QChar mnemonicFromText(QString text)
{
    // A doubled ampersand stands for a literal one, so "Save && E&xit" yields X.
    text.remove(QStringLiteral("&&"));
    const int at = text.indexOf(QLatin1Char('&'));
    if (at < 0 || at == text.size() - 1)
        return QChar();
    return text.at(at + 1).toUpper();
}

void assignUniqueMnemonic(QAction &action, const QList<QAction *> &others)
{
    QString text = action.text();
    if (!mnemonicFromText(text).isNull())
        return;
    QList<QChar> taken;
    for (const QAction *other : others) {
        if (other && other != &action) {
            const QChar m = mnemonicFromText(other->text());
            if (!m.isNull())
                taken << m;
        }
    }
    // The first free letter or digit wins: if S is taken, "Save" becomes "S&ave". The comparison
    // is in upper case, as mnemonicFromText returns it. With none free the text stays unchanged.
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i).isLetterOrNumber() && !taken.contains(text.at(i).toUpper())) {
            text.insert(i, QLatin1Char('&'));
            action.setText(text);
            return;
        }
    }
}

} // namespace qzor
