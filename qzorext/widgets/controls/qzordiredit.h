#pragma once

#include "qzorext_export.h"
#include "widgets/itemviews/qzortablewidget.h"

class QStandardItemModel;

// Edits an ordered list of folders, exchanged with its owner as the dir string: every folder
// in double quotes, joined by ";" in row order, rows with an empty text left out. Add and a
// double click ask for a folder with the library's folder chooser; cells are never edited in
// place. A folder whose name holds '"' or ';' cannot be written in the dir string and is
// refused with a message. GUI thread only.
class QZOREXT_EXPORT QZORDirEdit : public QZORTableWidget
{
    Q_OBJECT
    Q_PROPERTY(QString dirString READ dirString WRITE setDirString)

public:
    explicit QZORDirEdit(QWidget *parent = nullptr);

    QString dirString() const;
    // One row per element; emits dirStringChanged once for the clearing and once per row.
    void setDirString(const QString &text);
    void clearData();
    // Whether the dir string can hold the folder.
    static bool isWritableFolder(const QString &folder);

Q_SIGNALS:
    void directoryAdded(const QString &folder);
    void dirStringChanged(const QString &dirString);

public Q_SLOTS:
    void on_addButton_clicked();
    void editCell(const QModelIndex &index);
    void emitDirStringChanged();

private:
    void setData(const QModelIndex &index, const QString &folder);
    bool selectDirectory(QString &folder);

    QStandardItemModel *model_;
};
