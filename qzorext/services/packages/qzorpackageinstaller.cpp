/*
 * Installs and removes packages once the needed questions are answered. install() compares the
 * package with an installed one, settles the questions and the trust check, and then lets the
 * package manager work; afterwards it logs a summary, hands the package's Python folder to
 * QZORPython and notifies the command dispatcher. uninstall() follows the same order of question,
 * work and notification. Both run the work through runBehindProgress(), which keeps events flowing
 * in the GUI thread, and both take an empty error text as success.
 */
#include "services/packages/qzorpackageinstaller.h"

#include "commands/qzorcommanddispatcher.h"
#include "core/python/qzorpython.h"
#include "editors/log/qzorlogdialog.h"
#include "widgets/dialogs/qzormessagebox.h"
#include "widgets/dialogs/qzorprogressdialog.h"

#include <qzorcore/qzorloglevel.h>
#include <qzorlog/qzorlogmanager.h>
#include <zorpackages/qzorpackagemanager.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent>

#include <functional>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("QZORPackageInstaller", text);
}

// Runs the package manager's work on a thread of its own behind a busy, window-modal dialog
// without cancel, and returns its error text. The wait is an event loop that ends with the job.
QString runBehindProgress(const QString &title, const QString &label, QWidget *parent,
                          const std::function<QString()> &work)
{
    QZORProgressDialog dialog(title, label, 0, 0, parent);
    dialog.setCancelButton(nullptr);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.show();
    QFutureWatcher<QString> watcher;
    QEventLoop loop;
    // Connected before the future is set, so that the end of a very short job cannot be missed.
    // The check below skips the loop for a job that is already over.
    QObject::connect(&watcher, &QFutureWatcher<QString>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run(work));
    if (!watcher.isFinished())
        loop.exec();
    // The function returns only after the job's end, so work may hold references to the caller's
    // locals, as install() does with installedName.
    return watcher.result();
}

void showFailure(const QString &errors, const QString &windowTitle, const QString &title, const QString &detail,
                 QWidget *parent)
{
    QZORLogDialog box(errors.split(QLatin1Char('\n')),
                      QCoreApplication::translate("QZORPackageInstaller", "Show Details..."), parent);
    box.setWindowTitle(windowTitle);
    box.setErrorMessage(title, QString(), detail);
    box.exec();
}

// Texts from a manifest are one line each in the summary: a control character is shown
// escaped, so that no text can add a line of its own.
QString oneLine(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\n'))
            result += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            result += QLatin1String("\\r");
        else if (c == QLatin1Char('\t'))
            result += QLatin1String("\\t");
        else if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
                 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            result += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            result += c;
    }
    return result;
}

} // namespace

// Name, version and author get a line even when empty, while empty lists are left out. The
// untranslated labels are padded to one width so that the colons line up.
QString QZORPackageInstaller::installSummary(const QString &name, const QString &version, const QString &author,
                                             const QStringList &transformers, const QStringList &formats,
                                             const QStringList &webServices, const QStringList &webFileSystems,
                                             const QStringList &pythonPackages)
{
    const QString rule = QStringLiteral("==============================");
    QString text = QStringLiteral("\n") + rule + QLatin1Char('\n') + tr("ZOR Package install summary")
                   + QLatin1Char('\n') + rule + QLatin1Char('\n');
    text += tr("Name             : %1").arg(oneLine(name)) + QLatin1Char('\n');
    text += tr("Version          : %1").arg(oneLine(version)) + QLatin1Char('\n');
    text += tr("Author           : %1").arg(oneLine(author)) + QLatin1Char('\n');
    // QT_TRANSLATE_NOOP only marks the labels for the translation tools. The lookup happens in
    // tr() inside the loop, which needs the untranslated text as its key.
    const QPair<const char *, QStringList> lists[] = {
        {QT_TRANSLATE_NOOP("QZORPackageInstaller", "Transformers     : %1"), transformers},
        {QT_TRANSLATE_NOOP("QZORPackageInstaller", "Formats          : %1"), formats},
        {QT_TRANSLATE_NOOP("QZORPackageInstaller", "Web Services     : %1"), webServices},
        {QT_TRANSLATE_NOOP("QZORPackageInstaller", "Web File Systems : %1"), webFileSystems},
        {QT_TRANSLATE_NOOP("QZORPackageInstaller", "Python Packages  : %1"), pythonPackages}};
    for (const auto &list : lists)
        if (!list.second.isEmpty())
            text += tr(list.first).arg(oneLine(list.second.join(QStringLiteral(", ")))) + QLatin1Char('\n');
    return text + QLatin1Char('\n');
}

// name is written only after a successful install and keeps its value on each false return. The
// questions come before any change, so declining leaves an installed package as it was.
bool QZORPackageInstaller::install(const QString &packageFile, QString &name, bool fromCommandLine, QWidget *parent)
{
    if (!QFileInfo(packageFile).isFile())
        return false;
    QZORPackageManager *manager = QZORPackageManager::instance();
    const zorutil::ex::PackageInfo info(packageFile);
    // The file name stands in for a missing package name in the messages; the lookup below uses
    // the name from the package itself.
    const QString packageName = info.packageName().isEmpty() ? QFileInfo(packageFile).fileName() : info.packageName();
    const zorutil::ex::PackageInfo installed = manager->packageBaseDir().installedPackage(info.packageName());
    bool replace = false;
    if (!installed.packageName().isEmpty()) {
        // Positive when the installed version is the newer one. Installed 2.1 against a package
        // 2.0 asks about a downgrade, 2.0 against 2.0 about a reinstall, and 1.9 against 2.0 is an
        // upgrade that goes on without this question.
        const int order = QZORCompareVersions(installed.version(), info.version());
        if (order >= 0) {
            // Names and versions come from the packages and the question is HTML, so they are
            // escaped; a less-than sign in a name would otherwise be read as markup.
            const QString question =
                order == 0
                    ? tr("Existing <b>%0</b> package version <b>%1</b> is same as the package being installed.<br><br>"
                         "Do you wish to reinstall?")
                          .replace(QLatin1String("%0"), packageName.toHtmlEscaped())
                          .replace(QLatin1String("%1"), installed.version().toHtmlEscaped())
                    : tr("Existing <b>%0</b> package is newer than the package being installed.<br><br>Do you wish to "
                         "downgrade from version <b>%1</b> to version <b>%2</b> ?")
                          .replace(QLatin1String("%0"), packageName.toHtmlEscaped())
                          .replace(QLatin1String("%1"), installed.version().toHtmlEscaped())
                          .replace(QLatin1String("%2"), info.version().toHtmlEscaped());
            if (!QZORMessageBox::showQuestion(parent, tr("Package already exists"), question,
                                              tr("Installing ZOR Package")))
                return false;
        }
        // Set for upgrades too, since a package of that name is already installed in all three
        // cases.
        replace = true;
    }

    const QString advice = tr("It is recommended to install packages only from verified publishers");
    // A package that is not signed by a trusted key is never installed: the warning says so and
    // offers nothing to confirm.
    if (!manager->trustedSource(info)) {
        QZORMessageBox::showWarning(parent, tr("Package \"%1\" is from an unverified publisher").arg(packageName),
                                    advice, QString(), tr("Install Package"),
                                    QStringLiteral("Unverified package source warning"), false, false);
        return false;
    }
    // An extra confirmation for command line installs; QZORStoreFetcher passes false and does not
    // get it.
    if (fromCommandLine
        && !QZORMessageBox::showWarning(parent, tr("About to install package \"%1\"").arg(packageName), advice,
                                        QString(), tr("Install Package"),
                                        QStringLiteral("Command line install general warning"), true, false))
        return false;

    QString installedName;
    const QString errors =
        runBehindProgress(tr("Package Install"), tr("Installing <b>%1</b> ...").arg(packageName.toHtmlEscaped()),
                          parent, [manager, packageFile, &installedName, replace] {
                              return manager->install(packageFile, installedName, replace);
                          });
    if (!errors.isEmpty()) {
        showFailure(errors, tr("Package Install"), tr("Package install failed"),
                    tr("Failed to install package: <b>%1</b>").arg(packageName.toHtmlEscaped()), parent);
        return false;
    }
    name = installedName;

    // Looked up under the name the manager reported, so the log shows the package as the manager
    // records it, not as the file describes it.
    const zorutil::ex::PackageInfo entry = manager->installedPackages().value(installedName);
    QZORLogManager::instance()->log(QZORLogLevel(QZORLogLevel::INFORM),
                                    installSummary(entry.packageName(), entry.version(), entry.author(),
                                                   entry.transformers(), entry.formats(), entry.webServices(),
                                                   entry.webFileSystems(), entry.pythonPackages()),
                                    QStringLiteral("ls"));
    // The folder name is the publisher, a dot and the identifier: pub and tools give pub.tools.
    const QString pythonFolder = manager->packageBaseDir().resourceDir(zorutil::ex::PackageDirectory::Python)
                                 + QDir::separator() + info.publisher() + QLatin1Char('.') + info.identifier();
    // A package may have no such folder, and QZORPython::instance() may be null; in both cases the
    // install still counts as done.
    if (QFileInfo(pythonFolder).isDir())
        if (const std::shared_ptr<QZORPython> python = QZORPython::instance())
            python->addPath(pythonFolder, false);
    // Sent last, so that whoever reacts finds the package installed and its Python folder added.
    QZORCommandDispatcher::instance()->notifyGlobalStateChanged();
    return true;
}

// name serves both the texts and the manager's lookup. The warning is answered before anything is
// removed, and a failed removal returns false without notifying the dispatcher.
bool QZORPackageInstaller::uninstall(const QString &name, QWidget *parent)
{
    if (!QZORMessageBox::showWarning(parent, tr("Remove Package: %1").arg(name),
                                     tr("All components installed with this package will be removed. Workspaces "
                                        "depending on those components may not work as expected"),
                                     QString(), tr("Removing Package"), QStringLiteral("Remove ZOR Package Warning"),
                                     true, false))
        return false;
    QZORPackageManager *manager = QZORPackageManager::instance();
    const QString errors =
        runBehindProgress(tr("Removing package"), tr("Removing <b>%1</b> ...").arg(name.toHtmlEscaped()), parent,
                          [manager, name] { return manager->uninstall(name); });
    if (!errors.isEmpty()) {
        showFailure(errors, tr("Removing package"), tr("Package uninstall failed"),
                    tr("Failed to uninstall package: <b>%1</b>").arg(name.toHtmlEscaped()), parent);
        return false;
    }
    QZORCommandDispatcher::instance()->notifyGlobalStateChanged();
    return true;
}
