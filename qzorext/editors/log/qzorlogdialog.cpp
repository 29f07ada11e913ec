/*
 * Shows the first error of a log in a message box and, on demand, the whole log in a second modal
 * dialog. The constructors store a file name or ready text and build the button; exec() loads the
 * file, searches the text through parseLogFileEntries() and sets icon and wording, so the titles
 * must be set before it. The log window works from the text exec() left in logText_. The static
 * functions need no instance: they redirect a session's log to a temporary file or show a given
 * text or widget.
 */
#include "editors/log/qzorlogdialog.h"

#include "editors/log/logfileformat_p.h"
#include "editors/log/qzorlogfilewidget.h"
#include "widgets/controls/qzorcheckbox.h"
#include "widgets/controls/qzorpushbutton.h"
#include "widgets/dialogs/qzordialog.h"

#include <qzorcore/qzorfolders.h>
#include <qzorcore/qzorstring.h>
#include <zor/izorlogfile.h>
#include <zor/izorsession.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QTemporaryFile>
#include <QVBoxLayout>

QZORLogDialog::QZORLogDialog(const QString &logFileName, QWidget *parent)
    : QMessageBox(parent)
    , buttonText_(tr("Show Log..."))
    , logFileName_(logFileName)
{
    setupUi();
}

QZORLogDialog::QZORLogDialog(const QStringList &messages, const QString &buttonText, QWidget *parent)
    : QMessageBox(parent)
    , buttonText_(buttonText)
{
    for (const QString &message : messages)
        logText_ += message + QLatin1Char('\n');
    setupUi();
}

QZORLogDialog::QZORLogDialog(const IZORSession *session, QWidget *parent)
    : QMessageBox(parent)
    , buttonText_(tr("Show Log..."))
{
    // A null session, or one without a log file name, leaves name and text empty; exec() then
    // shows title_ with the critical icon.
    IZORLogFile *logFile = session ? const_cast<IZORSession *>(session)->logFile() : nullptr;
    if (logFile && logFile->getFileName())
        logFileName_ = QZORString(logFile->getFileName()).toQString();
    setupUi();
}

void QZORLogDialog::setupUi()
{
    setWindowTitle(tr("Session Log"));
    setIcon(QMessageBox::Warning);
    setStandardButtons(QMessageBox::Close);
    setTextFormat(Qt::RichText);
    // The button goes straight into the layout and is not added to the message box, so a click
    // opens the log without closing the box. Where no such layout is found there is no button.
    if (auto *row = findChild<QHBoxLayout *>()) {
        auto *button = new QZORPushButton(QStringLiteral("ShowLog"), buttonText_, this);
        row->insertWidget(0, button, 0, Qt::AlignLeft);
        row->insertSpacing(1, 15);
        connect(button, &QPushButton::clicked, this, &QZORLogDialog::showLog);
    }
}

void QZORLogDialog::setErrorMessage(const QString &errorTitle, const QString &title)
{
    errorTitle_ = errorTitle;
    title_ = title;
}

void QZORLogDialog::setErrorMessage(const QString &title, const QString &errorDetail, const QString &detail)
{
    errorTitle_ = title;
    title_ = title;
    errorDetail_ = errorDetail;
    detail_ = detail;
}

int QZORLogDialog::exec()
{
    if (!logFileName_.isEmpty()) {
        QFile file(logFileName_);
        if (file.open(QIODevice::ReadOnly | QIODevice::Text))
            logText_ = QString::fromLocal8Bit(file.readAll());
    }
    const QString error = findFirstError(logText_);
    QString text;
    if (!error.isEmpty()) {
        setIcon(QMessageBox::Critical);
        text = QStringLiteral("<b>%1</b>").arg(errorTitle_);
        if (!errorDetail_.isEmpty())
            text += QStringLiteral("<p>") + errorDetail_;
        text += QStringLiteral("<p>") + error.toHtmlEscaped();
    } else {
        // Without an error entry a log file gets the information icon, whereas a list of messages,
        // or no log at all, keeps the critical one.
        setIcon(logFileName_.isEmpty() ? QMessageBox::Critical : QMessageBox::Information);
        text = QStringLiteral("<b>%1</b>").arg(title_);
        if (!detail_.isEmpty())
            text += QStringLiteral("<p>") + detail_;
    }
    setText(text);
    return QMessageBox::exec();
}

void QZORLogDialog::showLog()
{
    const QString title = tr("%1 - Log Window").arg(windowTitle());
    // Text from a file is split into entries; a list of messages is free text and is logged whole
    // at one level.
    if (!logFileName_.isEmpty())
        showLogInDialog(logText_, title, this);
    else
        showTextInDialog(logText_, title, this);
}

QString QZORLogDialog::createNewLogFile(IZORSession *session, QObject *parent)
{
    IZORLogFile *logFile = session ? session->logFile() : nullptr;
    if (!logFile)
        return QString();
    QTemporaryFile *file =
        qzor::TemporaryFile(QZORTempDir() + QDir::separator() + QStringLiteral("zor_XXXXXX.log"), parent);
    if (!file->open()) {
        if (!parent)
            delete file;
        return QString();
    }
    // Opening is what creates the file and settles its name; closing leaves it on disk for the
    // session's log.
    const QString name = file->fileName();
    file->close();
    // Without a parent nothing would ever delete the object: the file stays for the session's
    // log, the object goes.
    if (!parent) {
        file->setAutoRemove(false);
        delete file;
    }
    logFile->setFileName(name.toLocal8Bit().constData(), ZOR_TRUE);
    return name;
}

QString QZORLogDialog::findFirstError(const QString &logText)
{
    const QString genericFatal = tr("A fatal error has occurred. Check the logfile above for details");
    QString lastWarning;
    bool warningSeen = false;
    const QVector<qzor::LogFileEntry> entries = qzor::parseLogFileEntries(logText);
    for (const qzor::LogFileEntry &entry : entries) {
        QString message = entry.message;
        if (!entry.continuation.isEmpty())
            message += QStringLiteral("...");
        if (entry.severity == QLatin1String("WARN")) {
            lastWarning = message;
            warningSeen = true;
        } else if (entry.severity == QLatin1String("ERROR") || entry.severity == QLatin1String("FATAL")) {
            // The generic text only points at the log, so the warning before it says more: WARN
            // "a", WARN "b", then this text gives "b". An earlier ERROR has already returned. The
            // comparison takes entry.message, as message may end in the added "...".
            if (entry.message == genericFatal && warningSeen)
                return lastWarning;
            return message;
        }
    }
    return QString();
}

void QZORLogDialog::showLogInDialog(const QString &logText, const QString &title, QWidget *parent)
{
    auto *widget = new QZORLogFileWidget(QString(), parent, nullptr);
    widget->setWindowTitle(title);
    widget->parseLogFile(logText);
    widget->setWordWrap(false);
    showLogWidgetInDialog(widget, parent);
}

void QZORLogDialog::showTextInDialog(const QString &text, const QString &title, QWidget *parent)
{
    auto *widget = new QZORLogFileWidget(QString(), parent, nullptr);
    widget->setWindowTitle(title);
    widget->log(text, QZORLogLevel::INFORM);
    widget->setWordWrap(true);
    showLogWidgetInDialog(widget, parent);
}

void QZORLogDialog::showLogWidgetInDialog(QZORLogFileWidget *logWidget, QWidget *parent)
{
    QZORDialog dialog(parent);
    dialog.setWindowTitle(logWidget->windowTitle());
    // The dialog lives on the stack and deletes its children on return, so logWidget must come
    // from new, as in both callers here.
    logWidget->setParent(&dialog);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    auto *wrap = new QZORCheckBox(QStringLiteral("WrapLines"), tr("Wrap Lines"), &dialog);
    wrap->setChecked(false);
    // The reset role neither accepts nor rejects, so toggling the check box leaves the dialog
    // open.
    buttons->addButton(wrap, QDialogButtonBox::ResetRole);
    connect(wrap, &QCheckBox::toggled, logWidget, &QZORLogFileWidget::setWordWrap);
    // The parent is known only as a QWidget, so the slot is looked up by name at run time and left
    // unconnected when absent, as with QZORLogDialog itself.
    if (parent && parent->metaObject()->indexOfSlot("wrapLines()") >= 0)
        connect(wrap, SIGNAL(stateChanged(int)), parent, SLOT(wrapLines()));
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(logWidget, 1);
    layout->addWidget(buttons, 0);
    dialog.resize(600, 400);
    dialog.exec();
}
