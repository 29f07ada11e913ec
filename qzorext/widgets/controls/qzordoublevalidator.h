#pragma once

#include "qzorext_export.h"

#include <QDoubleValidator>

// The validator of every numeric field and cell of the library: a QDoubleValidator that reads
// numbers in the C locale without group separators, so "1,5" is refused and "1e3", ".5" and
// "-2.5" are numbers whatever the user's locale.
class QZOREXT_EXPORT QZORDoubleValidator : public QDoubleValidator
{
    Q_OBJECT

public:
    QZORDoubleValidator();
    explicit QZORDoubleValidator(QObject *parent);
    QZORDoubleValidator(double bottom, double top, int decimals, QObject *parent);

private:
    void init();
};
