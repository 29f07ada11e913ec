#pragma once

#include "qzorext_export.h"

#include <QFileDialog>

class QLineEdit;
class QPushButton;

// A file dialog for choosing a file geodatabase, a folder whose name ends in ".gdb": stepping
// into such a folder chooses it, and the accept button is enabled only for acceptable names
// (with archives allowed also compressed and archive files). Always Qt's own dialog.
// GUI thread only.
class QZOREXT_EXPORT QZORGeodatabaseDialog : public QFileDialog
{
    Q_OBJECT

public:
    // folderMode opens an existing geodatabase; otherwise the dialog names a new one.
    QZORGeodatabaseDialog(QWidget *parent, const QString &title, const QString &startPath, bool folderMode,
                          bool allowArchives);

    // Whether a name ends in ".gdb" (any case) or, with archives allowed, in an archive suffix.
    static bool isAcceptableName(const QString &name, bool allowArchives);

    bool eventFilter(QObject *watched, QEvent *event) override;

public Q_SLOTS:
    void acceptIfGDB(const QString &path);
    void onFilterSelected(const QString &filter);

private:
    void updateAcceptButton(const QString &name);

    QPushButton *acceptButton_ = nullptr;
    bool acceptable_ = true;
    bool archives_ = false;
    QLineEdit *fileNameEdit_ = nullptr;
};

// Runs the dialog until an acceptable path is chosen (a file inside a geodatabase gives the
// geodatabase; outside folder mode ".gdb" is appended). Empty when the user cancels.
QZOREXT_EXPORT QString selectGeodatabaseFolder(QWidget *parent, const QString &title, const QString &startPath,
                                               bool folderMode, bool allowArchives);
