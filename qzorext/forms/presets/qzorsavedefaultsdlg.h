#pragma once

#include "qzorext_export.h"
#include "widgets/dialogs/qzordialog.h"

class QZORCheckBox;
class QZORIDefaultsReceiver;
class QZORLineEdit;

namespace ui {
namespace param {
namespace model {
class DefaultManager;
} // namespace model
} // namespace param
} // namespace ui

// Names a new preset made of the receiver's current values, optionally as the preferred set.
// A name the store refuses keeps the dialog open with the reason. Receiver and store are
// borrowed from the presets button. GUI thread only.
class QZOREXT_EXPORT QZORSaveDefaultsDlg : public QZORDialog
{
    Q_OBJECT

public:
    QZORSaveDefaultsDlg(QZORIDefaultsReceiver *receiver, ui::param::model::DefaultManager *store, QWidget *parent);
    ~QZORSaveDefaultsDlg() override;

public Q_SLOTS:
    void accept() override;

private:
    void buildSavePresetUi();

    QZORCheckBox *preferred_ = nullptr;
    QZORLineEdit *nameEdit_ = nullptr;
    QZORIDefaultsReceiver *receiver_ = nullptr;
    ui::param::model::DefaultManager *store_ = nullptr;
};
