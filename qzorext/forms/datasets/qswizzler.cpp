/*
 * Turns a list of dataset entries into table rows and back. Loading splits the list,
 * getDelimitedStrings cuts each entry into cells, and setPaths puts a new model under the view;
 * getPathsList joins the cells into entries again. The add buttons append to the current entries
 * and load the whole list anew, while removal and cell edits change the model in place. mode_
 * decides between two cells (folder, flag) and three (folder, filter, flag), and the code that
 * writes rows must agree on this with the code that reads them.
 */
#include "forms/datasets/qswizzler.h"

#include "core/qzordatasetlist_p.h"
#include "models/qzordelimitedstringlistmodel.h"
#include "widgets/controls/qzorcheckbox.h"
#include "widgets/controls/qzorpushbutton.h"
#include "widgets/dialogs/qzorfilechoosers.h"
#include "widgets/dialogs/qzorhostgis.h"
#include "widgets/itemviews/qzordelegate.h"
#include "widgets/itemviews/qzortableview.h"

#include <qzorcore/qzorengine.h>
#include <qzorcore/qzorlocalizer.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QSet>
#include <QVBoxLayout>

namespace {

// Separates both the cells of a row and the column titles handed to the model.
const QString kRowDelimiter = QStringLiteral("|;;|");
const QString kYes = QStringLiteral("yes");
const QString kNo = QStringLiteral("no");

QString sep()
{
    return QString(QDir::separator());
}

QSet<QString> archiveSuffixes()
{
    const QStringList formats = qzor::supportedArchiveFormats();
    return QSet<QString>(formats.cbegin(), formats.cend());
}

// Gives the form file dialogs expect, such as "Shapes (*.shp *.shx);;Images (*.tif)". extensions()
// parses the first label again, so the patterns must stay in parentheses with single spaces
// between them. A filter without patterns adds no label.
QString buildFilterString(const QList<QZORFileFilter> &filters)
{
    QStringList labels;
    for (const QZORFileFilter &filter : filters) {
        if (filter.patterns.isEmpty())
            continue;
        labels << QZORLocalizer::localize(filter.description) + QStringLiteral(" (")
                      + filter.patterns.join(QLatin1Char(' ')).toLower() + QLatin1Char(')');
    }
    return labels.join(QStringLiteral(";;"));
}

// "*.ZIP" becomes "zip", ready to compare with an archive suffix; text without the prefix, such as
// "*", is only lower-cased.
QString withoutStarDot(const QString &pattern)
{
    return (pattern.startsWith(QLatin1String("*.")) ? pattern.mid(2) : pattern).toLower();
}

} // namespace

QSwizzler::QSwizzler(Modes mode, const QList<QZORFileFilter> &filters, QWidget *parent)
    : QZORDialog(QZORStringPairList{{QStringLiteral("ls_merge_datasets"), QString()}}, parent)
    , mode_(mode)
{
    if (!filters.isEmpty())
        filterString_ = buildFilterString(filters);
    // Folders wins over FilesAndFilters. With both set, getDelimitedStrings would write three
    // cells per row while getPathsList and setPaths treat the second cell as the subfolder flag.
    if (mode_.testFlag(Folders) && mode_.testFlag(FilesAndFilters))
        mode_ &= ~Modes(FilesAndFilters);
    setupUi();
    // The view exists only after setupUi, so its filter for the Delete key is installed here.
    view_->installEventFilter(this);
}

void QSwizzler::setupUi()
{
    setWindowTitle(tr("Advanced Dataset Manager"));
    identicalSchema_ = new QZORCheckBox(QStringLiteral("identicalschema"), tr("Identical Schema"), this);
    identicalSchema_->setObjectName(QStringLiteral("identSchemaToggle"));
    identicalSchema_->setChecked(false);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    auto *addFiles = new QZORPushButton(QStringLiteral("Add_Files"), tr("Add &Files..."), this);
    QZORPushButton *addDirs = nullptr;
    if (!mode_.testFlag(FileNames))
        addDirs =
            new QZORPushButton(QStringLiteral("Add_Dirs"),
                               mode_ == Modes(Geodatabases) ? tr("Add &Geodatabase...") : tr("Add &Folders..."), this);
    auto *remove = new QZORPushButton(QStringLiteral("Remove_Items"), tr("&Remove"), this);
    // With TabFocus a click on a button leaves the keyboard focus where it was, for instance in
    // the table. addDirs is null in FileNames mode, hence the check.
    for (QWidget *button :
         {static_cast<QWidget *>(addFiles), static_cast<QWidget *>(addDirs), static_cast<QWidget *>(remove)})
        if (button)
            button->setFocusPolicy(Qt::TabFocus);

    view_ = new QZORTableView(this);
    // setItemDelegate neither deletes the delegate it replaces nor owns the new one, so the old
    // one is released here and the new one is parented to the view.
    view_->itemDelegate()->deleteLater();
    view_->setItemDelegate(new QZORDelegate(view_));
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // removeCurrentRow takes only the first range of the selection, which relies on selected rows
    // being adjacent.
    view_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    view_->setTabKeyNavigation(false);

    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::accepted, this, &QZORDialog::accept);
    connect(view_, &QAbstractItemView::activated, this, &QSwizzler::editCell);
    connect(addFiles, &QAbstractButton::clicked, this, &QSwizzler::promptForFiles);
    if (addDirs)
        connect(addDirs, &QAbstractButton::clicked, this, &QSwizzler::promptForDirs);
    connect(remove, &QAbstractButton::clicked, this, &QSwizzler::removeCurrentRow);

    auto *left = new QVBoxLayout;
    left->addWidget(view_);
    left->addWidget(identicalSchema_);
    auto *right = new QVBoxLayout;
    // The button is created in every mode; where rows have no file cell it must be hidden, since a
    // child outside the layout would still show in the dialog's corner.
    if (mode_ & (FilesAndFilters | FileNames))
        right->addWidget(addFiles, 3);
    else
        addFiles->hide();
    if (addDirs)
        right->addWidget(addDirs, 3);
    right->addWidget(remove, 3);
    right->addStretch(1);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(addHelpButton());
    bottom->addStretch();
    bottom->addWidget(buttons);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(columns);
    outer->addSpacing(10);
    outer->addLayout(bottom);

    // Loading an empty list gives the view its model and column titles from the start.
    setPaths(QString());
    view_->setScaleMode(QZORTableView::KeepLeading);
}

QSize QSwizzler::sizeHint() const
{
    return mode_.testFlag(FileNames) ? QSize(440, 250) : QSize(550, 300);
}

void QSwizzler::setFilters(const QList<QZORFileFilter> &filters)
{
    filterString_ = buildFilterString(filters);
}

bool QSwizzler::identicalSchemas() const
{
    return identicalSchema_->isChecked();
}

void QSwizzler::setIdenticalSchemas(bool identical)
{
    identicalSchema_->setChecked(identical);
}

void QSwizzler::setIdenticalSchemasVisible(bool visible)
{
    identicalSchema_->setVisible(visible);
}

void QSwizzler::hideColumn(int column)
{
    view_->hideColumn(column);
}

// Takes the first parenthesised group that ends in a plain "*.ext": "Shapes (*.shp *.shx)" gives
// "*.shp" and "*.shx". A group such as "(*.*)" does not match and falls back to "*". The result
// has at least one element, so callers may use first() without a check.
QStringList QSwizzler::extensions() const
{
    static const QRegularExpression patterns(QStringLiteral("\\(([^);]*\\*\\.[a-zA-Z0-9]*)\\)"));
    const QString first = filterString_.split(QStringLiteral(";;"), Qt::KeepEmptyParts).value(0);
    const QRegularExpressionMatch match = patterns.match(first);
    if (match.hasMatch())
        return match.captured(1).split(QLatin1Char(' '));
    return {QStringLiteral("*")};
}

// The patterns are lower-cased before the comparison, the suffix is not, so callers lower it
// first.
bool QSwizzler::supportsArchiveNatively(const QString &suffix) const
{
    if (!archiveSuffixes().contains(suffix))
        return false;
    const QStringList patterns = extensions();
    for (const QString &pattern : patterns)
        if (withoutStarDot(pattern) == suffix)
            return true;
    return false;
}

QStringList QSwizzler::getDelimitedStrings(const QStringList &entries) const
{
    QStringList rows;
    rows.reserve(entries.size());
    // A cell holding the row delimiter would split its row into the wrong cells.
    const auto acceptable = [](const QString &entry) { return !entry.contains(kRowDelimiter); };
    if (!(mode_ & (FilesAndFilters | FileNames))) {
        const QString marker = QStringLiteral("/**/");
        for (const QString &entry : entries) {
            if (!acceptable(entry))
                continue;
            if (entry.contains(marker))
                rows << QString(entry).remove(marker) + sep() + kRowDelimiter + kYes;
            else
                rows << entry + kRowDelimiter + kNo;
        }
        return rows;
    }

    static const QRegularExpression bracketed(QStringLiteral("\\[.*\\]$"));
    const QString recursive = sep() + QStringLiteral("**") + sep();
    const QSet<QString> archives = archiveSuffixes();
    const QStringList patterns = extensions();
    for (const QString &entry : entries) {
        if (!acceptable(entry))
            continue;
        const QString s = QDir::toNativeSeparators(entry);
        QString folder;
        QString filter;
        bool subfolders = false;
        const QRegularExpressionMatch match = bracketed.match(s);
        if (match.hasMatch()) {
            const int i = match.capturedStart();
            folder = s.left(i);
            QString inner = s.mid(i + 1, s.length() - i - 2);
            while (inner.startsWith(QLatin1Char('/')) || inner.startsWith(QLatin1Char('\\')))
                inner.remove(0, 1);
            if (inner.startsWith(QLatin1String("**/")) || inner.startsWith(QLatin1String("**\\"))) {
                subfolders = true;
                filter = inner.mid(3);
            } else {
                filter = inner;
            }
        } else if (s.count(recursive) == 1 && s.indexOf(recursive) + 3 == s.lastIndexOf(sep())) {
            const int i = s.indexOf(recursive);
            folder = s.left(i);
            filter = s.mid(i + recursive.length());
            subfolders = true;
        } else {
            // Plain form: everything before the last separator is the folder, the rest is the file
            // name or pattern.
            folder = s.section(sep(), 0, -2);
            filter = s.section(sep(), -1);
        }
        const QString path = folder + sep() + filter;
        const QString suffix = QFileInfo(path).suffix().toLower();
        const bool archive = archives.contains(suffix);
        const bool native = supportsArchiveNatively(suffix);
        // An entry that names a directory, or an archive the first filter does not list, stands
        // for its contents: the whole path moves to the folder cell and the filter is filled in
        // below. An archive the filter does list stays a file name in its folder.
        if (QFileInfo(path).isDir() || (archive && !native)) {
            folder = path;
            filter.clear();
        }
        if (filter.isEmpty()) {
            filter = patterns.first();
            // A directory can carry an archive suffix. If zip is a supported archive format and
            // "*.zip" the first pattern, the directory "/d/a.zip" gets the filter "*" instead of
            // "*.zip".
            if (native && archives.contains(withoutStarDot(filter)))
                filter = QStringLiteral("*");
        }
        rows << folder + kRowDelimiter + filter + kRowDelimiter + (subfolders ? kYes : kNo);
    }
    return rows;
}

QStringList QSwizzler::getPathsList() const
{
    QStringList entries;
    if (!model_)
        return entries;
    const int rows = model_->rowCount();
    if (mode_ & (Folders | Geodatabases)) {
        for (int row = 0; row < rows; ++row) {
            QString folder = model_->index(row, 0).data(Qt::DisplayRole).toString();
            if (folder.isEmpty())
                continue;
            if (model_->index(row, 1).data(Qt::CheckStateRole).toInt() == Qt::Checked) {
                if (folder.endsWith(sep()))
                    folder.chop(1);
                folder += QStringLiteral("/**/");
            }
            entries << folder;
        }
        return entries;
    }
    const QSet<QString> archives = archiveSuffixes();
    for (int row = 0; row < rows; ++row) {
        QString folder = model_->index(row, 0).data(Qt::DisplayRole).toString();
        // The suffix test below needs the last path component; with a trailing separator QFileInfo
        // sees an empty file name and the archive would go unnoticed.
        if (folder.endsWith(sep()))
            folder.chop(1);
        const bool archive = archives.contains(QFileInfo(folder).suffix().toLower());
        QStringList parts{folder};
        if (model_->index(row, 2).data(Qt::CheckStateRole).toInt() == Qt::Checked)
            parts << QStringLiteral("**");
        parts << model_->index(row, 1).data(Qt::DisplayRole).toString();
        // Empty cells drop out before the join, so they leave no stray separators in the entry.
        parts.removeAll(QString());
        if (archive) {
            const QString first = parts.takeFirst();
            entries << first + QLatin1Char('[') + parts.join(sep()) + QLatin1Char(']');
        } else {
            const QString entry = parts.join(sep());
            if (!entry.isEmpty())
                entries << entry;
        }
    }
    return entries;
}

QString QSwizzler::getPaths() const
{
    return quoteAndJoinDatasets(getPathsList());
}

QZORDelimitedStringListModel *QSwizzler::getModel(const QString &datasetList, QObject *parent) const
{
    // The number of titles must match the cells getDelimitedStrings writes: two for folders and
    // geodatabases, three where there is a file or filter cell.
    QStringList titles{tr("Folder")};
    if (mode_.testFlag(FilesAndFilters))
        titles << tr("File/Filter");
    else if (mode_.testFlag(FileNames))
        titles << tr("File Name");
    titles << tr("Subfolders");
    const QStringList rows = getDelimitedStrings(splitDatasetList(datasetList));
    return new QZORDelimitedStringListModel(rows, titles.join(kRowDelimiter), kRowDelimiter, parent);
}

// Swaps in a freshly built model and then retires the old one. The column widths are read before
// the swap so that a reload keeps what the user set.
void QSwizzler::setPaths(const QString &datasetList)
{
    QZORDelimitedStringListModel *model = getModel(datasetList, this);
    const Qt::ItemFlags plain = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (mode_ & (Folders | Geodatabases)) {
        model->setColumnFlags(0, plain);
        model->setColumnFlags(1, plain | Qt::ItemIsUserCheckable);
        model->setColumnFlags(2, Qt::NoItemFlags);
    } else {
        model->setColumnFlags(0, plain);
        model->setColumnFlags(1, mode_.testFlag(FileNames) ? plain : plain | Qt::ItemIsEditable);
        model->setColumnFlags(2, plain | Qt::ItemIsUserCheckable);
    }
    QList<int> widths = view_->columnWidths();
    view_->setResizableColumns({0, 1}, 0);
    view_->setModel(model, true);
    if (model_) {
        // The old model lives on until the event loop deletes it; cutting its connections keeps it
        // from triggering pathsChanged meanwhile. Widths that belonged to an empty table are
        // dropped, so the first real rows size the columns to their contents.
        disconnect(model_, nullptr, this, nullptr);
        if (model_->rowCount() == 0)
            widths.clear();
        model_->deleteLater();
    }
    model_ = model;
    // Covers edits and check marks made in the table. Row removal does not come through
    // dataChanged, so removeCurrentRow emits the signal itself.
    connect(model_, &QAbstractItemModel::dataChanged, this, &QSwizzler::emitChangeSignal);
    if (!widths.isEmpty())
        view_->resizeColumns(widths);
    else
        view_->resizeColumnsToContents(view_->resizableColumns());
}

// The announced text is the joined entries as given, not the list read back from the rows.
void QSwizzler::setPaths(const QStringList &entries)
{
    const QString text = quoteAndJoinDatasets(entries);
    setPaths(text);
    Q_EMIT pathsChanged(text);
}

QStringList QSwizzler::currentEntries() const
{
    return splitDatasetList(getPaths());
}

// Appends the chosen files to the current entries and reloads everything. With no file chosen the
// same rows are loaded again and pathsChanged still goes out.
void QSwizzler::promptForFiles()
{
    const QStringList files = QZORSelectFilesToOpen(this, QString(), QString(), filterString_);
    const QSet<QString> archives = archiveSuffixes();
    const QStringList patterns = extensions();
    QStringList entries = currentEntries();
    for (const QString &file : files) {
        const QString suffix = QFileInfo(file).suffix().toLower();
        if (!archives.contains(suffix) || supportsArchiveNatively(suffix)) {
            entries << QDir::toNativeSeparators(file);
            continue;
        }
        for (const QString &pattern : patterns)
            if (!archives.contains(pattern.mid(2).toLower()))
                entries << file + sep() + pattern;
    }
    setPaths(entries);
}

void QSwizzler::promptForDirs()
{
    QString chosen;
    if (mode_ == Modes(Geodatabases)) {
        chosen = QZORSelectGeodatabase(true, this, QString(), QString());
    } else {
        chosen = QZORSelectDirectory(this, QString(), QString());
        if (!chosen.isEmpty())
            chosen += sep();
    }
    if (chosen.isEmpty())
        return;
    QStringList entries = currentEntries();
    chosen = QDir::toNativeSeparators(chosen);
    if (!mode_.testFlag(FilesAndFilters)) {
        entries << chosen;
    } else {
        const QStringList patterns = extensions();
        for (const QString &pattern : patterns)
            entries << chosen + pattern;
    }
    setPaths(entries);
}

// Replaces the folder of an activated row through a chooser. Other columns and FileNames rows are
// left alone. No signal is emitted here, because setPaths connected the model's dataChanged to
// emitChangeSignal.
void QSwizzler::editCell(const QModelIndex &index)
{
    if (mode_ == Modes(FileNames) || index.column() != 0 || !model_)
        return;
    const QString current = index.data(Qt::DisplayRole).toString();
    const QString chosen = mode_ == Modes(Geodatabases) ? QZORSelectGeodatabase(true, this, windowTitle(), current)
                                                        : QZORSelectDirectory(this, windowTitle(), current);
    if (chosen.isEmpty())
        return;
    model_->setData(model_->index(index.row(), 0), chosen, Qt::EditRole);
    const QModelIndex filter = model_->index(index.row(), 1);
    if (mode_.testFlag(FilesAndFilters) && filter.data(Qt::DisplayRole).toString().isEmpty())
        model_->setData(filter, extensions().first(), Qt::EditRole);
}

void QSwizzler::removeCurrentRow()
{
    const QItemSelection selection = view_->selectionModel() ? view_->selectionModel()->selection() : QItemSelection();
    if (selection.isEmpty() || !model_)
        return;
    const QItemSelectionRange range = selection.first();
    // Saved before the removal, because the range holds persistent indexes that become invalid
    // with their rows.
    int row = range.top();
    const int column = view_->currentIndex().column();
    model_->removeRows(range.top(), range.bottom() - range.top() + 1);
    emitChangeSignal();
    // The row that moved up becomes current. If the last rows went, the new last one does:
    // removing rows 3 and 4 of five leaves three, so row 3 steps back to 2. Emptying the table
    // gives -1, an invalid index and thus no current cell.
    if (row == model_->rowCount())
        --row;
    view_->setCurrentIndex(model_->index(row, column));
}

void QSwizzler::emitChangeSignal()
{
    Q_EMIT pathsChanged(getPaths());
}

// Each activation of the window announces the list again, so receivers of pathsChanged must cope
// with an unchanged list.
bool QSwizzler::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        emitChangeSignal();
    return QZORDialog::event(event);
}

// Delete in the table acts like the Remove button; returning true keeps the view from handling the
// key as well.
bool QSwizzler::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view_ && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        removeCurrentRow();
        return true;
    }
    return QZORDialog::eventFilter(watched, event);
}
