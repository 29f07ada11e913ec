#pragma once

#include <uiparammodel/uiparammodel_export.h>

#include <QDoubleValidator>
#include <QLocale>

// The validator of number fields: a QDoubleValidator that reads numbers in the notation of
// its locale, with that locale's decimal separator and its group separators (so "1.234,5" is a
// number in a German locale and "1,234.5" in an English one). Not-a-number, infinity and
// numbers beyond the double range are never acceptable. The locale is the default locale at
// construction; setLocale changes it.
class UIPARAMMODEL_EXPORT QZORDoubleValidator : public QDoubleValidator
{
    Q_OBJECT

public:
    QZORDoubleValidator();
    explicit QZORDoubleValidator(QObject *parent);
    QZORDoubleValidator(double bottom, double top, int decimals, QObject *parent);

    // Keeps the locale's separators but lets its group separators through.
    void setLocale(const QLocale &locale);

    State validate(QString &input, int &pos) const override;

    // The number the text stands for in the validator's locale (blanks at the ends ignored);
    // false, with value untouched, for a text that is not a finite number of that notation.
    // The bounds are not applied: a caller that reads a field decides what to do with them.
    bool toDouble(const QString &text, double &value) const;

private:
    void init();
};
