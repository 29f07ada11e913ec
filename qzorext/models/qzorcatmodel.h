#pragma once

#include "qzorext_export.h"

#include <QAbstractItemModel>
#include <QList>
#include <QStringList>

// The first lines of a fixed-width text file, cut into columns at split positions, for the
// column-aligned preview (QZORCatTableView). Cell (r, c) is the part of line r that column c
// covers; the columns answer their names (ColumnNameRole: a name set by the host, else the
// column's part of the field-names line, else "col<n>") and widths in characters
// (ColumnWidthRole); the vertical header gives each row's line number in the file. The last
// column reaches to the end of the longest line. Cells are never selectable or editable.
//
// The file is read on the calling thread, at most setMaxLinesToRead lines (1000 unless the
// host sets another cap) and at most kMaxLineLength characters of each. GUI thread only.
class QZOREXT_EXPORT QZORCatModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    static constexpr int kDefaultMaxLines = 1000;
    // Characters kept of one line: the preview shows where the columns fall, and a longer
    // line would only cost the view its speed.
    static constexpr int kMaxLineLength = 65536;

    explicit QZORCatModel(QObject *parent = nullptr);

    // Reads the file and starts again with one column over the whole line.
    void setFilePath(const QString &path);
    const QString &filePath() const;
    void setLinesToSkip(int lines);
    void setMaxLinesToRead(int lines);
    // The file line (from 0, counted before skipping) that names the columns; -1 for none.
    void setFieldNamesLine(int line);
    // A codec name; an unknown one leaves the default decoding.
    void setFileEncoding(const QString &name);
    // Drops every split and reads the file again.
    void resetColumns();

    // The column must exist.
    void setColumnEnabled(int column, bool enabled);
    void setHorizontalHeaderName(int column, const QString &name);
    int columnWidth(int column) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

public Q_SLOTS:
    // Splits the column under the character position there; nothing when a column starts there.
    void addSplit(int position);
    // Merges the column starting exactly at the position into the one before it.
    void removeSplit(int position);
    // Moves the split at `from` to `to`; onto another split, the moved one goes.
    void moveSplit(int from, int to);

private:
    struct Column
    {
        QString name;
        bool disabled = false;
        int start = 0;
        int width = 0;
    };

    void reload();
    int columnIndexAt(int position) const;
    bool hasFieldNamesLine() const;
    void updateColumnNames(int column);
    void emitColumnChanged(int first, int last);

    int linesToSkip_ = 0;
    int maxLines_ = kDefaultMaxLines;
    QString filePath_;
    QStringList lines_;
    QList<Column> columns_;
    int longestLine_ = 0;
    int fieldNamesLine_ = -1;
    QString fieldNamesText_;
    bool loaded_ = false;
    QString encoding_;
    bool encodingSet_ = false;
};
