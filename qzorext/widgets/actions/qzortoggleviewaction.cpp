/*
 * Ties a checkable action to a widget's visibility in both directions. Toggling the action shows
 * or hides the view and rewrites the tips, while an event filter on the view turns its show and
 * hide events back into the checked state.
 */
#include "widgets/actions/qzortoggleviewaction.h"

#include "core/qzorwidgethelpers.h"

#include <QEvent>
#include <QWidget>

QZORToggleViewAction::QZORToggleViewAction(QWidget *view, QObject *parent)
    : QZORAbstractToggledAction(QString(), parent)
    , view_(view)
{
    if (view)
        setText(view->windowTitle());
    follow_ = true;
    setChecked(view && view->isVisible());
    if (view)
        view->installEventFilter(this);
}

QZORToggleViewAction::~QZORToggleViewAction()
{
    view_ = nullptr;
}

void QZORToggleViewAction::onToggled(bool checked)
{
    if (!view_)
        return;
    if (follow_ && view_->isVisible() != checked)
        view_->setVisible(checked);
    const QString title = view_->windowTitle();
    setStatusTip(QZORGetToggleViewActionStatusTip(checked, title));
    setToolTip(QZORGetToggleViewActionToolTip(checked, title));
}

bool QZORToggleViewAction::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view_) {
        follow_ = false;
        if (event->type() == QEvent::Show)
            setChecked(true);
        else if (event->type() == QEvent::Hide)
            setChecked(false);
        follow_ = true;
    }
    // Returning false lets the view still handle the event; this filter only observes.
    return false;
}
