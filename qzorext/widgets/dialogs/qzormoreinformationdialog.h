#pragma once

#include "qzorext_export.h"

#include "widgets/dialogs/qzordialog.h"

#include <QScopedPointer>

// A window that shows an HTML text (the details of a message, release notes) in a read-only
// view with an OK button. The HTML is the caller's own: texts from datasets, engines or servers
// must be escaped before they go into it. No Help button.
class QZOREXT_EXPORT QZORMoreInformationDialog : public QZORDialog
{
    Q_OBJECT

public:
    explicit QZORMoreInformationDialog(QWidget *parent = nullptr);
    ~QZORMoreInformationDialog() override;

    // Shows the HTML with its links' own colours and styles removed, from its start.
    void setContent(const QString &html);

private:
    struct Ui;
    QScopedPointer<Ui> ui_;
};
