/*
 * Withdraws a log view from the manager when the view is destroyed.
 */
#include "qzorlogwidget.h"

#include "qzorlogmanager.h"

QZORLogWidget::QZORLogWidget(QWidget *parent, Qt::WindowFlags flags) : QWidget(parent, flags) {}

QZORLogWidget::~QZORLogWidget()
{
    QZORLogManager::instance()->unregisterLogWidget(this);
}
