#pragma once

#include "qzorext_export.h"
#include "widgets/dialogs/qzordialog.h"

class QZORLineEdit;

// Asks for the name of a new shared-resource folder. OK is enabled only for a name that is not
// empty and holds no "/" or "\" (a name, not a path).
class QZOREXT_EXPORT CreateMountPointFolderDialog : public QZORDialog
{
    Q_OBJECT

public:
    explicit CreateMountPointFolderDialog(QWidget *parent = nullptr);
    QString name() const;

private:
    QZORLineEdit *nameEdit_;
};
