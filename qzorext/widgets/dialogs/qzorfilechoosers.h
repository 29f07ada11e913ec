#pragma once

// Modal choosers for folders and files that start in a remembered folder and remember where
// the user went: the workspace folder when the filter mentions ".zrw", the data folder for
// everything else (folders and multi-file choices always the data folder). A start path that
// does not exist, or is a file where a folder is wanted, falls back to the remembered folder,
// then the home folder. Returned paths have native separators; a cancel gives an empty result
// and remembers nothing. GUI thread only; each blocks until the user closes the dialog.

#include "qzorext_export.h"

#include <QFileDialog>
#include <QString>
#include <QStringList>

class QWidget;

// The chosen folder, empty when cancelled. An empty caption becomes "Select a Folder".
QZOREXT_EXPORT QString QZORSelectDirectory(QWidget *parent, const QString &caption, const QString &startPath);
QZOREXT_EXPORT QString QZORSelectFileToOpen(QWidget *parent, const QString &caption, const QString &startPath,
                                            const QString &filter, QString *selectedFilter = nullptr,
                                            QFileDialog::Options options = QFileDialog::Options());
QZOREXT_EXPORT QStringList QZORSelectFilesToOpen(QWidget *parent, const QString &caption, const QString &startPath,
                                                 const QString &filter, QString *selectedFilter = nullptr,
                                                 QFileDialog::Options options = QFileDialog::Options());
QZOREXT_EXPORT QString QZORSelectFileToSave(QWidget *parent, const QString &caption, const QString &startPath,
                                            const QString &filter, QString *selectedFilter = nullptr,
                                            QFileDialog::Options options = QFileDialog::Options());

// Shows a file or folder in the file manager: a file (or a ".gdb" folder) in its folder with it
// selected where the desktop's file manager offers that over the session bus, else its folder;
// a path that no longer exists shows its nearest existing parent. Never waits for the file
// manager: true means the request went out (to the file manager, whose folder is opened
// through the desktop services instead should it not take the call, or to the desktop
// services); false when nothing could take it. GUI thread, with the event loop running for
// the fallback to happen.
QZOREXT_EXPORT bool QZOROpenFolder(const QString &path);
