/*
 * Lays geodatabase rules over Qt's own file dialog and repeats the dialog until the choice fits. A
 * name typed or highlighted reaches updateAcceptButton, which judges it with isAcceptableName and
 * keeps the verdict in acceptable_; the event filter holds the button to that verdict. Entering a
 * .gdb folder bypasses the button and closes the dialog through acceptIfGDB.
 * selectGeodatabaseFolder then trims or extends the chosen path and judges it once more before
 * returning it.
 */
#include "widgets/dialogs/qzorgeodatabasedialog.h"

#include <qzorcore/qzorlocalizer.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace {

const QStringList &archivePatterns()
{
    // Split once and kept. The leading star is needed to find a pattern in a filter text;
    // isAcceptableName cuts it off to get a plain suffix.
    static const QStringList patterns = QStringLiteral("*.7z;*.7zip;*.rar;*.rvz;*.tar;*.tar.bz2;*.tar.gz;*.tgz;*.zip;"
                                                       "*.zipx;*.bz2;*.gz")
                                            .split(QLatin1Char(';'));
    return patterns;
}

const QString kGdb = QStringLiteral(".gdb");

} // namespace

QZORGeodatabaseDialog::QZORGeodatabaseDialog(QWidget *parent, const QString &title, const QString &startPath,
                                             bool folderMode, bool allowArchives)
    : QFileDialog(parent, QString(), QString(), QString())
    , archives_(allowArchives)
{
    // Comes first: the button box and the line edit looked up below are child widgets of Qt's own
    // dialog, which a native one would not provide.
    setOption(QFileDialog::DontUseNativeDialog);
    setWindowTitle(title);
    QString path = QDir::toNativeSeparators(startPath);
    QString proposed;
    const int separator = path.lastIndexOf(QDir::separator());
    // A start path may name a geodatabase: /data/city.gdb opens the dialog in /data and proposes
    // city.gdb as the name.
    if (path.endsWith(kGdb, Qt::CaseInsensitive) && separator >= 0) {
        proposed = path.mid(separator + 1);
        path = path.left(separator);
    }
    if (!path.isEmpty())
        setDirectory(path);
    setFileMode(folderMode ? QFileDialog::Directory : QFileDialog::AnyFile);
    setAcceptMode(folderMode ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    QStringList filters{tr("File Geodatabase Folders") + QStringLiteral(" (*.gdb)")};
    if (allowArchives) {
        filters << QZORLocalizer::localize(QStringLiteral("Compressed Files")) + QStringLiteral(" (*.bz2 *.gz)");
        filters << QZORLocalizer::localize(QStringLiteral("Archive Files"))
                       + QStringLiteral(" (*.zip *.zipx *.7z *.rar)");
    }
    setNameFilters(filters);
    setLabelText(QFileDialog::FileName, tr("Geodatabase (.gdb) Folder:"));
    setLabelText(QFileDialog::Accept, tr("Select .gdb Folder"));

    // Without an Open button in the box acceptButton_ stays null, and the name check then steers
    // no button.
    if (auto *box = findChild<QDialogButtonBox *>())
        acceptButton_ = box->button(QDialogButtonBox::Open);
    if (acceptButton_)
        acceptButton_->installEventFilter(this);
    fileNameEdit_ = findChild<QLineEdit *>();
    if (fileNameEdit_) {
        fileNameEdit_->setObjectName(QStringLiteral("qleGeodatabaseDlg"));
        fileNameEdit_->installEventFilter(this);
        fileNameEdit_->setText(proposed);
        // Called by hand because the proposed text was set before textChanged was connected.
        updateAcceptButton(fileNameEdit_->text());
        connect(fileNameEdit_, &QLineEdit::textChanged, this, &QZORGeodatabaseDialog::updateAcceptButton);
    }
    // Queued, so that a change of file mode or the closing of the dialog happens after the code
    // that emitted the signal has returned.
    connect(this, &QFileDialog::directoryEntered, this, &QZORGeodatabaseDialog::acceptIfGDB, Qt::QueuedConnection);
    connect(this, &QFileDialog::currentChanged, this, &QZORGeodatabaseDialog::acceptIfGDB, Qt::QueuedConnection);
    connect(this, &QFileDialog::fileSelected, this, &QZORGeodatabaseDialog::acceptIfGDB, Qt::QueuedConnection);
    connect(this, &QFileDialog::filterSelected, this, &QZORGeodatabaseDialog::onFilterSelected, Qt::QueuedConnection);
}

bool QZORGeodatabaseDialog::isAcceptableName(const QString &name, bool allowArchives)
{
    if (name.endsWith(kGdb, Qt::CaseInsensitive))
        return true;
    if (!allowArchives)
        return false;
    for (const QString &pattern : archivePatterns()) {
        // With archives allowed, roads.TAR.GZ passes on the suffix ".tar.gz". Only the end of the
        // name counts; nothing is looked up on disk.
        if (name.endsWith(pattern.mid(1), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void QZORGeodatabaseDialog::updateAcceptButton(const QString &name)
{
    if (!acceptButton_)
        return;
    // Stored before setEnabled(), which sends EnabledChange at once: the event filter compares
    // against acceptable_ and would undo the change if it still held the old verdict.
    acceptable_ = isAcceptableName(name, archives_);
    acceptButton_->setEnabled(acceptable_);
}

void QZORGeodatabaseDialog::acceptIfGDB(const QString &path)
{
    // The folder now shown decides, not the path passed in, which matters only for the button.
    if (directory().path().endsWith(kGdb, Qt::CaseInsensitive)) {
        setFileMode(QFileDialog::Directory);
        // With no name typed, Directory mode makes selectedFiles() return the current folder, here
        // the geodatabase itself. Clearing may disable the button through textChanged, but
        // accept() is called directly.
        if (fileNameEdit_)
            fileNameEdit_->clear();
        accept();
        return;
    }
    updateAcceptButton(path);
}

void QZORGeodatabaseDialog::onFilterSelected(const QString &filter)
{
    if (!archives_)
        return;
    for (const QString &pattern : archivePatterns()) {
        if (filter.contains(pattern)) {
            setFileMode(QFileDialog::ExistingFile);
            return;
        }
    }
    if (filter.contains(kGdb)) {
        setFileMode(QFileDialog::Directory);
        setNameFilters({tr("File Geodatabase Folders (*.gdb)")});
    }
}

// Setting the button back sends a second EnabledChange; by then the state equals acceptable_, so
// the filter does not recurse further.
bool QZORGeodatabaseDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The file dialog enables its button by its own rules; ours decide.
    if (watched == acceptButton_ && event->type() == QEvent::EnabledChange && acceptButton_->isEnabled() != acceptable_)
        acceptButton_->setEnabled(acceptable_);
    return QFileDialog::eventFilter(watched, event);
}

QString selectGeodatabaseFolder(QWidget *parent, const QString &title, const QString &startPath, bool folderMode,
                                bool allowArchives)
{
    QString start = startPath;
    // Each round builds a new dialog. A path that fails the name check becomes the next start
    // path, so the user continues from there.
    for (;;) {
        QZORGeodatabaseDialog dialog(parent, title, start, folderMode, allowArchives);
        if (dialog.exec() != QDialog::Accepted)
            return QString();
        const QStringList files = dialog.selectedFiles();
        QString selection = files.isEmpty() ? QString() : QDir::toNativeSeparators(files.first());
        // Cuts a path inside a geodatabase back to the folder: /data/city.gdb/a.dat becomes
        // /data/city.gdb. The separator is escaped because a backslash has its own meaning in a
        // pattern.
        const QRegularExpression inside(QStringLiteral("\\.gdb") + QRegularExpression::escape(QDir::separator()),
                                        QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch match = inside.match(selection);
        if (match.hasMatch())
            selection = selection.left(match.capturedStart() + kGdb.size());
        if (!folderMode && !selection.endsWith(kGdb, Qt::CaseInsensitive))
            selection += kGdb;
        if (QZORGeodatabaseDialog::isAcceptableName(selection, allowArchives))
            return selection;
        // An empty selection has nowhere better to start than where the dialog began.
        if (!selection.isEmpty())
            start = selection;
    }
}
