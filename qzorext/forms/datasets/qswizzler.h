#pragma once

#include "qzorext_export.h"
#include "widgets/dialogs/qzordialog.h"

#include <QFlags>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

class QModelIndex;
class QZORCheckBox;
class QZORDelimitedStringListModel;
class QZORTableView;

// One filter of a file dialog: its patterns ("*.shp") and the message key of its description.
struct QZORFileFilter
{
    QStringList patterns;
    QString description;
};

// The "Advanced Dataset Manager": a modal dialog that edits a dataset list as table rows of a
// folder, a file name or filter, and a "Subfolders" flag, and hands it back as entries
// (getPathsList) or as one dataset-list string (getPaths). Every change is announced with
// pathsChanged carrying the whole list. The "Identical Schema" box is only kept for the host.
// The row model belongs to the dialog and is replaced on every load. GUI thread only.
class QZOREXT_EXPORT QSwizzler : public QZORDialog
{
    Q_OBJECT

public:
    enum Mode {
        Folders = 1, // rows are folders; the default
        FilesAndFilters = 2, // rows are a folder and a file name or pattern
        FileNames = 8, // rows are a folder and a file name, read-only
        Geodatabases = 16 // rows are geodatabases
    };
    Q_DECLARE_FLAGS(Modes, Mode)

    explicit QSwizzler(Modes mode = Folders, const QList<QZORFileFilter> &filters = QList<QZORFileFilter>(),
                       QWidget *parent = nullptr);

    QString getPaths() const;
    // One entry per row that has one.
    QStringList getPathsList() const;
    // Rebuilds the filter string; the rows are not reloaded.
    void setFilters(const QList<QZORFileFilter> &filters);
    bool identicalSchemas() const;
    void setIdenticalSchemasVisible(bool visible);
    void hideColumn(int column);
    QSize sizeHint() const override;

    // The patterns of the first file filter only; the one pattern "*" when there is none.
    QStringList extensions() const;
    // Whether the first filter itself names the archive type (a bare lower-case suffix), so
    // the format reads such archives directly.
    bool supportsArchiveNatively(const QString &suffix) const;

    // The table rows ("folder|;;|filter|;;|yes") of dataset-list entries in this mode.
    QStringList getDelimitedStrings(const QStringList &entries) const;

    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    void pathsChanged(const QString &datasetList);

public Q_SLOTS:
    // Loads a dataset-list string; emits nothing.
    void setPaths(const QString &datasetList);
    // Loads the entries and announces them with pathsChanged.
    void setPaths(const QStringList &entries);
    void setIdenticalSchemas(bool identical);

private Q_SLOTS:
    void editCell(const QModelIndex &index);
    void emitChangeSignal();
    void promptForFiles();
    void promptForDirs();
    void removeCurrentRow();

protected:
    void setupUi();
    bool event(QEvent *event) override;

private:
    QZORDelimitedStringListModel *getModel(const QString &datasetList, QObject *parent) const;
    QStringList currentEntries() const;

    Modes mode_;
    QString filterString_;
    QZORDelimitedStringListModel *model_ = nullptr;
    QZORTableView *view_ = nullptr;
    QZORCheckBox *identicalSchema_ = nullptr;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(QSwizzler::Modes)
