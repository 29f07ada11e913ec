/*
 * Each constructor runs init(), which replaces the default locale.
 */
#include "widgets/controls/qzordoublevalidator.h"

QZORDoubleValidator::QZORDoubleValidator() : QDoubleValidator(nullptr)
{
    init();
}

QZORDoubleValidator::QZORDoubleValidator(QObject *parent) : QDoubleValidator(parent)
{
    init();
}

QZORDoubleValidator::QZORDoubleValidator(double bottom, double top, int decimals, QObject *parent)
    : QDoubleValidator(bottom, top, decimals, parent)
{
    init();
}

void QZORDoubleValidator::init()
{
    QLocale locale(QLocale::C, QLocale::AnyCountry);
    // Rejecting separators is what refuses "1,000" as input; omitting them concerns only numbers
    // turned into text.
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    setLocale(locale);
}
