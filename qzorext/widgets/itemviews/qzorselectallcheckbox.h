#pragma once

#include "qzorext_export.h"

#include "widgets/controls/qzorcheckbox.h"

class QZORRowSelectModel;

// The "Select All" box of a row-select model: checked when every shown row is checked,
// partly checked when some are, disabled while no row is shown; a click checks or unchecks
// every shown row. The model is not owned. GUI thread only.
class QZOREXT_EXPORT QZORSelectAllCheckBox : public QZORCheckBox
{
    Q_OBJECT

public:
    explicit QZORSelectAllCheckBox(QWidget *parent = nullptr);

    // The box follows this model from now on; a model set before stays connected too.
    void setModel(QZORRowSelectModel *model);

public Q_SLOTS:
    void updateState();
    void onClicked(bool checked);

private:
    QZORRowSelectModel *model_ = nullptr;
};
