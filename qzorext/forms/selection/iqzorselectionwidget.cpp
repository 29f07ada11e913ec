/*
 * Keeps a copy of the default item record for derived pickers to read.
 */
#include "forms/selection/iqzorselectionwidget.h"

IQZORSelectionWidget::IQZORSelectionWidget(QWidget *parent) : QWidget(parent) {}

IQZORSelectionWidget::~IQZORSelectionWidget() = default;

void IQZORSelectionWidget::setDefaultItemProperties(const ItemProperties &properties)
{
    defaultProperties_ = properties;
}
