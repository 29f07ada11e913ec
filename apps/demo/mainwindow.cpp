#include "demowindows.h"

#include <qzorcore/qzorfolders.h>
#include <qzorcore/qzorsettingsmgr.h>
#include <qzorlog/qzorlogmanager.h>
#include <qzorlog/qzorlogwidget.h>

#include <QIcon>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QScopedPointer>
#include <QVBoxLayout>

namespace {

// Shows the lines the log manager delivers for the empty context, one per row with its level.
class StartupLog : public QZORLogWidget
{
public:
    explicit StartupLog(QWidget *parent) : QZORLogWidget(parent), text_(new QPlainTextEdit(this))
    {
        setObjectName("startupLog");
        text_->setReadOnly(true);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(text_);
        QZORLogManager::instance()->registerLogWidget(this, QString());
    }

    void log(const QString &message, const QZORLogLevel &level) override { displayMessage(message, level); }

private:
    void displayMessage(const QString &message, const QZORLogLevel &level) override
    {
        text_->appendPlainText(QStringLiteral("%1  %2").arg(level.severityWord(), -7).arg(message));
    }

    QPlainTextEdit *text_;
};

} // namespace

// The host's main window: for now the start-up lines of the library.
static QWidget *createMainWindow()
{
    auto *window = new QMainWindow;
    window->setObjectName("qzordemoMain");
    window->setWindowTitle(QObject::tr("qzorext example host"));
    window->setWindowIcon(QIcon(":/images/zor_app.svg"));
    window->setCentralWidget(new StartupLog(window));
    window->resize(900, 600);

    QZORLogManager *log = QZORLogManager::instance();
    log->logInfo(QObject::tr("qzorext example host started (Qt %1)").arg(QString::fromLatin1(qVersion())));
    log->logInfo(QObject::tr("Home folder: %1").arg(QZORZorHome()));
    QScopedPointer<QSettings> settings(QZORSettingsMgr::getZORSettings());
    log->logInfo(QObject::tr("Settings: %1").arg(settings->fileName()));
    log->logInfo(QObject::tr("Theme: %1").arg(QZORSettingsMgr::GetCurrentTheme()));
    if (QIcon(":/images/zor_app.svg").isNull())
        log->logWarning(QObject::tr("The library's resources are missing"));
    return window;
}

QZOR_DEMO_WINDOW("main", QObject::tr("Main window"), createMainWindow);
