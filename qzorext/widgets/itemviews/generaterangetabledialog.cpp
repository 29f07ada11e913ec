/*
 * Turns a minimum, a maximum and a count into evenly spaced ranges and hands them to the model as
 * one delimited string. Minimum and maximum may list several bands, which are divided side by side
 * into the same number of ranges. The validators only guide typing; accept parses and checks
 * everything again, and builds a flat list of low, high and label for each range. It closes the
 * dialog only after the model has been given the result.
 */
#include "widgets/itemviews/generaterangetabledialog_p.h"

#include "widgets/controls/qzorcheckbox.h"
#include "widgets/controls/qzorlabel.h"
#include "widgets/controls/qzorlineedit.h"
#include "widgets/itemviews/qzorrangemapmodel_p.h"

#include <qzorcore/qzorstringcodecs.h>
#include <uiparammodel/qzordoublevalidator.h>

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QMessageBox>
#include <QtMath>

namespace {

// A list of numbers, one per band: acceptable when every part is a number.
class BandListValidator : public QValidator
{
public:
    // The number validator is shared and not owned, so it has to outlive this object; in the
    // dialog both belong to the dialog's object tree.
    BandListValidator(const QZORDoubleValidator *number, QChar separator, QObject *parent)
        : QValidator(parent)
        , number_(number)
        , separator_(separator)
    {}

    State validate(QString &input, int &) const override
    {
        State result = Acceptable;
        // Each part is a copy because the number validator may alter the text it is given. One
        // invalid part rejects the whole input; an unfinished one only makes the result
        // intermediate.
        for (QString part : input.split(separator_)) {
            int pos = part.size();
            const State state = number_->validate(part, pos);
            if (state == Invalid)
                return Invalid;
            if (state == Intermediate)
                result = Intermediate;
        }
        return result;
    }

private:
    const QZORDoubleValidator *number_;
    QChar separator_;
};

QString numberText(double value)
{
    // Fifteen significant digits hide the noise of binary fractions: a computed
    // 0.30000000000000004 is written as 0.3. The decimal sign is a point in every locale, so
    // bandsText can join with commas.
    return QString::number(value, 'g', 15);
}

QString bandsText(const QList<double> &values)
{
    QStringList texts;
    for (double value : values)
        texts << numberText(value);
    return texts.join(QLatin1Char(','));
}

} // namespace

GenerateRangeTableDialog::GenerateRangeTableDialog(QZORRangeMapModel *model, QWidget *parent)
    : QZORDialog(parent)
    , model_(model)
{
    setWindowTitle(tr("Generate Range Values"));
    numberValidator_ = new QZORDoubleValidator(this);
    // Where the locale writes decimals with a comma, bands are split at semicolons, so 1,5;2 is
    // read as two bands. Elsewhere the same input is 1.5,2.
    bandSeparator_ =
        numberValidator_->locale().decimalPoint() == QLatin1Char(',') ? QLatin1Char(';') : QLatin1Char(',');

    minimumEdit_ = new QZORLineEdit(QStringLiteral("Min"), this);
    maximumEdit_ = new QZORLineEdit(QStringLiteral("Max"), this);
    countEdit_ = new QZORLineEdit(QStringLiteral("NumClasses"), this);
    for (QZORLineEdit *edit : {minimumEdit_, maximumEdit_})
        edit->setValidator(new BandListValidator(numberValidator_, bandSeparator_, edit));
    auto *countValidator = new QIntValidator(countEdit_);
    countValidator->setBottom(1);
    countEdit_->setValidator(countValidator);
    openEnded_ = new QZORCheckBox(QStringLiteral("OpenEndedRanges"), tr("Include Open-ended Ranges"), this);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);

    auto *grid = new QGridLayout(this);
    const Qt::Alignment labelAlignment = Qt::AlignRight | Qt::AlignTop;
    grid->addWidget(new QZORLabel(QStringLiteral("Min"), tr("Minimum:"), this), 0, 0, labelAlignment);
    grid->addWidget(minimumEdit_, 0, 1);
    grid->addWidget(new QZORLabel(QStringLiteral("Max"), tr("Maximum:"), this), 1, 0, labelAlignment);
    grid->addWidget(maximumEdit_, 1, 1);
    grid->addWidget(new QZORLabel(QStringLiteral("NumClasses"), tr("Number of Ranges:"), this), 2, 0, labelAlignment);
    grid->addWidget(countEdit_, 2, 1);
    grid->addWidget(openEnded_, 3, 0, 1, 2);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(addHelpButton());
    bottom->addSpacing(15);
    bottom->addStretch(1);
    bottom->addWidget(buttons_);
    grid->addLayout(bottom, 4, 0, 1, 2);
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 1);

    setResizable(false);
    // Ok leads straight to accept without asking the edits' validators, so accept has to cope with
    // unfinished or empty text.
    connect(buttons_, &QDialogButtonBox::accepted, this, &GenerateRangeTableDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &GenerateRangeTableDialog::reject);
}

void GenerateRangeTableDialog::warn(const QString &text)
{
    QMessageBox::warning(this, windowTitle(), text, QMessageBox::Ok);
}

bool GenerateRangeTableDialog::readBands(const QZORLineEdit *edit, QList<double> &bands)
{
    // A blank part counts as 0: with semicolons, 1;;3 gives 1, 0 and 3, and an empty field gives a
    // single band of 0. On failure the warning has already been shown, so the caller just returns.
    for (const QString &part : edit->text().split(bandSeparator_)) {
        double value = 0;
        if (!part.trimmed().isEmpty() && !numberValidator_->toDouble(part, value)) {
            warn(tr("\"%1\" is not a number.").arg(part.trimmed()));
            return false;
        }
        bands << value;
    }
    return true;
}

void GenerateRangeTableDialog::accept()
{
    const bool openEnded = openEnded_->isChecked();
    bool countRead = false;
    int count = countEdit_->text().trimmed().toInt(&countRead);
    if (!countRead)
        count = 0;
    // An empty or unreadable count was set to 0 above and shares this warning. The check also
    // keeps the later division by count from dividing by zero.
    if (count <= 0) {
        warn(tr("Zero is not a valid number of steps."));
        return;
    }
    if (count > kMaximumRanges) {
        warn(tr("At most %1 ranges can be generated.").arg(kMaximumRanges));
        return;
    }
    QList<double> minima;
    QList<double> maxima;
    // The maximum is not read once the minimum has failed, so the user gets a single warning.
    if (!readBands(minimumEdit_, minima) || !readBands(maximumEdit_, maxima))
        return;
    // The loops below index both lists by the same band, so the sizes must match before they run.
    if (minima.size() != maxima.size()) {
        // The bands are split at the separator this locale leaves free; the warning names it.
        warn(bandSeparator_ == QLatin1Char(';')
                 ? tr("The number of semicolon separated bands in min and max must be the same.")
                 : tr("The number of comma separated bands in min and max must be the same."));
        return;
    }
    QList<double> steps;
    for (int band = 0; band < minima.size(); ++band) {
        if (minima.at(band) > maxima.at(band)) {
            warn(tr("The maximum value must not be smaller than the minimum."));
            return;
        }
        // From 0 to 10 in 4 ranges gives a step of 2.5. Equal bounds are allowed and give a step
        // of 0.
        const double step = (maxima.at(band) - minima.at(band)) / count;
        // Bounds near the ends of the double range overflow their difference.
        if (!qIsFinite(step)) {
            warn(tr("The distance between the minimum and the maximum is too large."));
            return;
        }
        steps << step;
    }

    const QString dots = QStringLiteral(" .. ");
    QStringList fields;
    // Each range adds exactly three fields; an empty low or high marks the open side. Only the
    // label is encoded.
    const auto addRange = [&fields](const QString &low, const QString &high, const QString &label) {
        fields << low << high << QZORWwjdEncode(label);
    };
    if (openEnded)
        addRange(QString(), bandsText(minima), dots + bandsText(minima));
    for (int k = 0; k < count; ++k) {
        QList<double> lows;
        QList<double> highs;
        for (int band = 0; band < minima.size(); ++band) {
            // Bounds are computed from k and not by adding up steps, so rounding errors do not
            // accumulate. The high of one range and the low of the next come from the same
            // expression and therefore match exactly. Bands 0 to 10 and 0 to 100 in 2 ranges give
            // 0,0 to 5,50 and then 5,50 to 10,100.
            lows << k * steps.at(band) + minima.at(band);
            highs << (k + 1) * steps.at(band) + minima.at(band);
        }
        addRange(bandsText(lows), bandsText(highs), bandsText(lows) + dots + bandsText(highs));
    }
    if (openEnded)
        addRange(bandsText(maxima), QString(), bandsText(maxima) + dots);
    // A model with a default row gets one more group of three fields, left empty, after all
    // ranges.
    if (model_->hasDefaultRow())
        fields << QString() << QString() << QString();
    // Bounds with several bands contain the very comma that separates the fields, so they need
    // quotes to stay one field.
    model_->setRangeMap(
        QZORListToSdfString(fields, QLatin1Char(','), QZORSdfQuoteWhereNeeded, nullptr, QStringLiteral("\"")));
    // Reached only when all checks have passed; each refusal above returns early, leaving the
    // dialog open and the model untouched.
    QZORDialog::accept();
}
