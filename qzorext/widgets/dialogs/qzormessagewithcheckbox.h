#pragma once

#include "qzorext_export.h"
#include "widgets/dialogs/qzordialog.h"

class IZORString;
class QZORCheckBox;

// A yes/no question with a check box under it (checked at the start), e.g. "make this the
// default". exec() answers Accepted for Yes and Rejected for No. GUI thread only.
class QZOREXT_EXPORT QZORMessageWithCheckbox : public QZORDialog
{
public:
    QZORMessageWithCheckbox(const QString &title, const QString &message, const QString &checkBoxText,
                            QWidget *parent = nullptr);
    QZORMessageWithCheckbox(const IZORString &title, const IZORString &message, const IZORString &checkBoxText,
                            QWidget *parent = nullptr);

    bool isChecked() const;

private:
    void setupUI(const QString &title, const QString &message, const QString &checkBoxText);

    QZORCheckBox *checkBox_ = nullptr;
};

// Shows a read-only text in a modal window with an OK button; blocks until it is closed.
QZOREXT_EXPORT void QZORShowErrorMessage(QWidget *parent, const QString &title, const QString &text);
