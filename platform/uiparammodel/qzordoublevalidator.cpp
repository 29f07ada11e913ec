#include "qzordoublevalidator.h"

#include <QtMath>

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
    setLocale(QLocale());
}

// The base setLocale is not virtual, so a call through a QValidator pointer bypasses this
// adjustment.
void QZORDoubleValidator::setLocale(const QLocale &locale)
{
    QLocale withGroups(locale);
    withGroups.setNumberOptions(locale.numberOptions() & ~QLocale::RejectGroupSeparator);
    QDoubleValidator::setLocale(withGroups);
}

QValidator::State QZORDoubleValidator::validate(QString &input, int &pos) const
{
    const State state = QDoubleValidator::validate(input, pos);
    if (state != Acceptable)
        return state;
    double value = 0;
    // An exponent beyond the double range reads as infinity: such a text can only become a
    // number again by deleting digits.
    return toDouble(input, value) ? Acceptable : Intermediate;
}

bool QZORDoubleValidator::toDouble(const QString &text, double &value) const
{
    bool ok = false;
    const double read = locale().toDouble(text.trimmed(), &ok);
    if (!ok || !qIsFinite(read))
        return false;
    // Written only on success. In a German locale " 1.234,5 " is trimmed and read as 1234.5.
    value = read;
    return true;
}
