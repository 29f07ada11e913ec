#include "core/qzordialoghelpers.h"

#include <qzorcore/qzorcore.h>
#include <zor/izorsession.h>
#include <zor/zorstring.h>

#include <QApplication>
#include <QDesktopWidget>
#include <QDialog>
#include <QLayout>
#include <QScreen>
#include <algorithm>

namespace {

const int kUnlimited = QWIDGETSIZE_MAX;

// 90 % of the screen that holds the point: the largest size a dialog of the library takes.
QSize maximumDialogSize(const QPoint &position)
{
    const QScreen *screen = QGuiApplication::screenAt(position);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QSize(kUnlimited, kUnlimited);
    const QSize s = screen->geometry().size();
    return QSize(s.width() * 9 / 10, s.height() * 9 / 10);
}

// One direction of the resize: returns the new extent.
int resizedExtent(int change, int current, int hint, int fitting)
{
    if (change > 0 && hint < current)
        return hint;
    if (change < 0 && current < hint)
        return std::min(hint, fitting);
    return current;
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
    const QSize fitting = maximumDialogSize(position) - QSize(position.x(), position.y());
    QSize size = dialog->size();
    if (heightChange != 0)
        size.setHeight(resizedExtent(heightChange, size.height(), hint.height(), fitting.height()));
    if (widthChange != 0)
        size.setWidth(resizedExtent(widthChange, size.width(), hint.width(), fitting.width()));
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
    for (QWidget *child : root->findChildren<QWidget *>()) {
        QWidget *w = child->focusProxy() ? child->focusProxy() : child;
        if (w->window() != window || !(w->focusPolicy() & Qt::TabFocus) || widgets.contains(w) || w == root)
            continue;
        widgets.append(w);
    }
    std::stable_sort(widgets.begin(), widgets.end(), [](QWidget *a, QWidget *b) {
        const QPoint pa = a->mapToGlobal(QPoint(0, 0));
        const QPoint pb = b->mapToGlobal(QPoint(0, 0));
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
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

