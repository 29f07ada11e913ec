/*
 * Keeps the status tip and tool tip of the toggle-view action in step with the dock's visibility.
 * Each toggle rebuilds both from the current window title.
 */
#include "widgets/frames/qzordockwidget.h"

#include "core/qzorwidgethelpers.h"

#include <QAction>

QZORDockWidget::QZORDockWidget(const QString &title, QWidget *parent, Qt::WindowFlags flags)
    : QDockWidget(title, parent, flags)
{
    initToggleViewAction();
}

QZORDockWidget::QZORDockWidget(QWidget *parent, Qt::WindowFlags flags) : QDockWidget(parent, flags)
{
    initToggleViewAction();
}

QZORDockWidget::QZORDockWidget() : QDockWidget(nullptr)
{
    initToggleViewAction();
}

void QZORDockWidget::initToggleViewAction()
{
    connect(toggleViewAction(), &QAction::toggled, this, &QZORDockWidget::onToggled);
    // toggled() reports only changes, so the first tips are set by hand.
    onToggled(toggleViewAction()->isChecked());
}

void QZORDockWidget::onToggled(bool visible)
{
    toggleViewAction()->setStatusTip(QZORGetToggleViewActionStatusTip(visible, windowTitle()));
    toggleViewAction()->setToolTip(QZORGetToggleViewActionToolTip(visible, windowTitle()));
}
