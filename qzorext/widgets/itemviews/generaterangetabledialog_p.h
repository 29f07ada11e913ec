#pragma once

#include "widgets/dialogs/qzordialog.h"

class QDialogButtonBox;
class QZORCheckBox;
class QZORDoubleValidator;
class QZORLineEdit;
class QZORRangeMapModel;

// "Generate Range Values": divides a minimum-to-maximum interval (one per band) into equal
// ranges, optionally with open-ended ranges below and above, and replaces the range map
// model's rows with them on OK. Numbers are typed in the user's locale; bands are separated by
// commas, or by semicolons where the comma is the decimal separator. The model is not owned.
class GenerateRangeTableDialog : public QZORDialog
{
    Q_OBJECT

public:
    GenerateRangeTableDialog(QZORRangeMapModel *model, QWidget *parent = nullptr);

    // The largest number of ranges one run generates.
    static constexpr int kMaximumRanges = 10000;

public Q_SLOTS:
    void accept() override;

private:
    bool readBands(const QZORLineEdit *edit, QList<double> &bands);
    void warn(const QString &text);

    QZORLineEdit *minimumEdit_ = nullptr;
    QZORLineEdit *maximumEdit_ = nullptr;
    QZORLineEdit *countEdit_ = nullptr;
    QZORCheckBox *openEnded_ = nullptr;
    QDialogButtonBox *buttons_ = nullptr;
    QZORRangeMapModel *model_ = nullptr;
    QZORDoubleValidator *numberValidator_ = nullptr;
    QChar bandSeparator_;
};
