/*
 * Reads a limited run of lines from a text file into lines_ and cuts them into cells on demand by
 * the bounds in columns_, so changing a split never rereads the file. The columns lie edge to edge
 * from position 0: a column's start plus its width is the next one's start. The last column's
 * stored width is not relied on; columnWidth works it out from the longest line read. Changes to
 * the path, the line range or the encoding end in reload, which replaces the rows.
 */
#include "models/qzorcatmodel.h"

#include "core/qzorsetcursor.h"
#include "models/qzoritemdatarole.h"

#include <QFile>
#include <QFileInfo>
#include <QTextCodec>
#include <QTextStream>

QZORCatModel::QZORCatModel(QObject *parent) : QAbstractItemModel(parent) {}

void QZORCatModel::setFilePath(const QString &path)
{
    filePath_ = path;
    resetColumns();
    // resetColumns leaves one column, so column 0 covers every cell.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0));
}

const QString &QZORCatModel::filePath() const
{
    return filePath_;
}

void QZORCatModel::setLinesToSkip(int lines)
{
    linesToSkip_ = lines;
    reload();
}

void QZORCatModel::setMaxLinesToRead(int lines)
{
    maxLines_ = lines;
    reload();
}

void QZORCatModel::setFieldNamesLine(int line)
{
    if (line == fieldNamesLine_)
        return;
    fieldNamesLine_ = line;
    // Turning the names line off needs no reading: headerData ignores fieldNamesText_ while the
    // line number is negative.
    if (line >= 0)
        reload();
    if (columnCount() > 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void QZORCatModel::setFileEncoding(const QString &name)
{
    encoding_ = name;
    encodingSet_ = true;
    // Until a file has been read the name is only stored; the next reload applies it.
    if (!loaded_)
        return;
    reload();
    if (rowCount() > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void QZORCatModel::resetColumns()
{
    if (!columns_.isEmpty()) {
        beginRemoveColumns(QModelIndex(), 0, columns_.size() - 1);
        columns_.clear();
        endRemoveColumns();
    }
    // The rows are replaced while there are no columns. The single column added afterwards starts
    // at 0 and needs no width, since the last column's width is computed.
    reload();
    beginInsertColumns(QModelIndex(), 0, 0);
    columns_.append(Column());
    endInsertColumns();
}

void QZORCatModel::reload()
{
    // With no file the old rows stay in lines_, but loaded_ being false makes the last column zero
    // characters wide.
    if (!QFileInfo::exists(filePath_)) {
        loaded_ = false;
        return;
    }
    const QZORSetCursor wait(Qt::WaitCursor);
    QFile file(filePath_);
    const bool opened = file.open(QIODevice::ReadOnly);
    QTextStream in(&file);
    // The codec must be set before the first line is read, because the stream decodes as it reads.
    if (encodingSet_) {
        if (QTextCodec *codec = QTextCodec::codecForName(encoding_.toLatin1()))
            in.setCodec(codec);
    }
    if (!lines_.isEmpty()) {
        beginRemoveRows(QModelIndex(), 0, lines_.size() - 1);
        lines_.clear();
        endRemoveRows();
    }
    QStringList taken;
    longestLine_ = 0;
    fieldNamesText_.clear();
    if (opened) {
        for (qint64 n = 0; !in.atEnd(); ++n) {
            if (taken.size() >= maxLines_ && fieldNamesLine_ < n)
                break;
            // A line beyond the kept length is read in pieces and the rest dropped, so one
            // huge line never sits in memory whole.
            QString line;
            if (!in.readLineInto(&line, kMaxLineLength))
                break;
            if (line.size() == kMaxLineLength) {
                QString rest;
                while (!in.atEnd() && in.readLineInto(&rest, kMaxLineLength) && rest.size() == kMaxLineLength) {
                }
            }
            if (n >= linesToSkip_ && taken.size() < maxLines_) {
                taken.append(line);
                longestLine_ = qMax(longestLine_, line.size());
            }
            // Taken apart from the rows, so the names line may lie among the skipped lines; if it
            // lies in the kept range it is a row as well.
            if (n == fieldNamesLine_)
                fieldNamesText_ = line;
        }
    }
    if (!taken.isEmpty()) {
        beginInsertRows(QModelIndex(), 0, taken.size() - 1);
        lines_ = taken;
        endInsertRows();
    }
    loaded_ = true;
}

int QZORCatModel::columnWidth(int column) const
{
    const Column &c = columns_.at(column);
    if (column < columns_.size() - 1)
        return c.width;
    // With a longest line of 80 characters, a last column starting at 60 is 20 wide; one starting
    // at 90 is 0 wide, not negative.
    return loaded_ ? qMax(0, longestLine_ - c.start) : 0;
}

int QZORCatModel::columnIndexAt(int position) const
{
    // The first column ending past the position holds it. The last column has no end to test, so
    // it takes every position that is left.
    for (int c = 0; c < columns_.size() - 1; ++c)
        if (columns_.at(c).start + columns_.at(c).width > position)
            return c;
    return columns_.size() - 1;
}

bool QZORCatModel::hasFieldNamesLine() const
{
    return fieldNamesLine_ >= 0;
}

void QZORCatModel::updateColumnNames(int column)
{
    // Runs to the last column because the default names carry the column number, which shifts for
    // every column after a split that is added or removed.
    Q_EMIT headerDataChanged(Qt::Horizontal, column, columnCount() - 1);
}

void QZORCatModel::emitColumnChanged(int first, int last)
{
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, first), index(rowCount() - 1, last));
}

void QZORCatModel::addSplit(int position)
{
    if (columns_.isEmpty())
        return;
    const int c = columnIndexAt(position);
    Column &column = columns_[c];
    if (column.start == position)
        return;
    // With columns at 0 and 10, a split at 4 leaves the first 4 wide and adds one at 4 that is 6
    // wide. When the last column is split the added one becomes the last, and its stored width of
    // 0 is not used.
    const int nextStart = c + 1 < columns_.size() ? columns_.at(c + 1).start : position;
    column.width = position - column.start;
    Column added;
    added.start = position;
    added.width = nextStart - position;
    beginInsertColumns(QModelIndex(), c + 1, c + 1);
    columns_.insert(c + 1, added);
    endInsertColumns();
    // The insertion announces only the new column; the cells of the shortened one have changed
    // too.
    emitColumnChanged(c, c);
    Q_EMIT headerDataChanged(Qt::Horizontal, c, columnCount() - 1);
}

void QZORCatModel::removeSplit(int position)
{
    if (columns_.isEmpty())
        return;
    const int c = columnIndexAt(position);
    // Column 0 has no column before it to merge into, so its start is not a removable split.
    if (c <= 0 || columns_.at(c).start != position)
        return;
    // If the last column goes, the one before it becomes the last and its width is computed
    // instead. The removed column's name and disabled state go with it.
    if (c < columns_.size() - 1)
        columns_[c - 1].width += columns_.at(c).width;
    beginRemoveColumns(QModelIndex(), c, c);
    columns_.removeAt(c);
    endRemoveColumns();
    updateColumnNames(c - 1);
    emitColumnChanged(c - 1, c - 1);
}

void QZORCatModel::moveSplit(int from, int to)
{
    if (columns_.isEmpty())
        return;
    const int c = columnIndexAt(from);
    if (c <= 0 || columns_.at(c).start != from)
        return;
    const int d = columnIndexAt(to);
    if (columns_.at(d).start == to) {
        removeSplit(from);
        return;
    }
    // The target lies beyond a neighbouring split, so shifting one bound is not enough. The column
    // added at the target starts enabled and without a name of its own.
    if (d != c && d != c - 1) {
        removeSplit(from);
        addSplit(to);
        return;
    }
    // With columns at 0, 10 and 20, moving 10 to 14 makes the first 14 wide and the second 6 wide
    // from 14, so it still ends at 20.
    columns_[c - 1].width += to - from;
    columns_[c].start = to;
    columns_[c].width += from - to;
    updateColumnNames(c - 1);
    emitColumnChanged(c - 1, c);
}

void QZORCatModel::setColumnEnabled(int column, bool enabled)
{
    columns_[column].disabled = !enabled;
    emitColumnChanged(column, column);
}

void QZORCatModel::setHorizontalHeaderName(int column, const QString &name)
{
    // Compares with the name now shown, so giving column 2 its default "col2" stores nothing.
    if (headerData(column, Qt::Horizontal, ColumnNameRole).toString() == name)
        return;
    columns_[column].name = name;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

QModelIndex QZORCatModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || row >= rowCount(parent) || column < 0 || column >= columnCount(parent))
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex QZORCatModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int QZORCatModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : lines_.size();
}

int QZORCatModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columns_.size();
}

QVariant QZORCatModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole
        || !(index.isValid() && checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)))
        return QVariant();
    // A line that ends before the column starts gives an empty cell.
    return lines_.at(index.row()).mid(columns_.at(index.column()).start, columnWidth(index.column()));
}

Qt::ItemFlags QZORCatModel::flags(const QModelIndex &index) const
{
    if (!(index.isValid() && checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        || columns_.at(index.column()).disabled)
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled;
}

QVariant QZORCatModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        // Numbers count from 1 in the file, not in the preview: with 3 lines skipped, row 0 shows
        // 4.
        if (role == Qt::DisplayRole && section >= 0 && section < rowCount())
            return QString::number(section + 1 + linesToSkip_);
        return QVariant();
    }
    if (section < 0 || section >= columns_.size())
        return QVariant();
    if (role == ColumnWidthRole)
        return columnWidth(section);
    if (role != ColumnNameRole && role != Qt::ToolTipRole)
        return QVariant();
    const Column &c = columns_.at(section);
    QString name = c.name;
    // A non-empty part of the names line wins over the name set through setHorizontalHeaderName.
    // The last column takes the rest of that line, as its stored width means nothing.
    if (hasFieldNamesLine()) {
        const QString part =
            section == columns_.size() - 1 ? fieldNamesText_.mid(c.start) : fieldNamesText_.mid(c.start, c.width);
        if (!part.isEmpty())
            name = part;
    }
    return name.isEmpty() ? QStringLiteral("col%1").arg(section) : name;
}
