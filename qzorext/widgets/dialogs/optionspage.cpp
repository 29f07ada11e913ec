/*
 * Holds the defaults a settings page inherits: valid, with nothing to do on selection.
 */
#include "widgets/dialogs/optionspage.h"

OptionsPage::OptionsPage(QWidget *parent) : QWidget(parent) {}

QSize OptionsPage::sizeHint() const
{
    return QSize(QWidget::sizeHint().width(), 600);
}

void OptionsPage::gotSelected() {}

bool OptionsPage::isValid(QString &) const
{
    return true;
}

void OptionsPage::setSubTitle(const QString &subTitle)
{
    // Stored before the signal, so a receiver calling subTitle() gets the new text.
    subTitle_ = subTitle;
    Q_EMIT subTitleChanged(subTitle);
}
