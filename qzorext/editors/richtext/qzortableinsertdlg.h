#pragma once

#include "qzorext_export.h"
#include "widgets/dialogs/qzordialog.h"

class QSpinBox;

// Asks for the size of a table to insert: rows and columns, 2 by 2 to start with. GUI thread
// only.
class QZOREXT_EXPORT QZORTableInsertDlg : public QZORDialog
{
    Q_OBJECT

public:
    explicit QZORTableInsertDlg(QWidget *parent = nullptr);

    int rows() const;
    int cols() const;

protected:
    void setupUi();

private:
    QSpinBox *rows_ = nullptr;
    QSpinBox *cols_ = nullptr;
};
