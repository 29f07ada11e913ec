// The server client against the example host's own test server, which scripts/demo starts on
// the loopback and names in QZOR_DEMO_SERVER_URL: log in, browse the shared resources, make
// folders and publish a small workspace with its resource files into the chosen folder.
// The account comes from whoever started the server (QZOR_DEMO_SERVER_USER and
// QZOR_DEMO_SERVER_PASSWORD); the host keeps no password of its own and never shows or logs it.
#include "demowindows.h"

#include "services/server/qzorservermountpointbrowserwidget.h"
#include "services/server/qzorserverutil.h"

#include <qzorcore/qzorabstractlogger.h>

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

// The server's lines go into the window's log pane.
class PaneLogger : public QZORAbstractLogger
{
public:
    explicit PaneLogger(QPlainTextEdit *pane) : QZORAbstractLogger(pane), pane_(pane) {}
    // The level is an index into the list: 0 gives INFO, 1 WARN and 2 ERROR. A level outside the
    // list, such as -1 or 3, falls back to INFO instead of reading past the end.
    void log(const QString &text, int level) const override
    {
        static const QStringList levels{QStringLiteral("INFO"), QStringLiteral("WARN"), QStringLiteral("ERROR")};
        pane_->appendPlainText(levels.value(level, QStringLiteral("INFO")) + QStringLiteral("  ") + text);
    }

private:
    QPlainTextEdit *pane_;
};

// A session is represented by browser_: logIn() creates it on success and deletes it on failure,
// and the publishing code reads its destination from it. The input fields are read afresh for each
// request, so an edit counts from the next click on.
class ServerWindow : public QWidget
{
public:
    explicit ServerWindow(bool dark)
    {
        applyDemoTheme(dark);
        setWindowTitle(tr("Server"));
        resize(760, 720);

        // The default address is used only when the variable is not set at all; one that is set
        // but empty leaves the field empty.
        url_ =
            new QLineEdit(qEnvironmentVariable("QZOR_DEMO_SERVER_URL", QStringLiteral("http://127.0.0.1:8765")), this);
        user_ = new QLineEdit(qEnvironmentVariable("QZOR_DEMO_SERVER_USER"), this);
        password_ = new QLineEdit(qEnvironmentVariable("QZOR_DEMO_SERVER_PASSWORD"), this);
        password_->setObjectName(QStringLiteral("password"));
        password_->setEchoMode(QLineEdit::Password);
        auto *connectButton = new QPushButton(tr("&Connect"), this);
        auto *testButton = new QPushButton(tr("&Test Connection"), this);
        status_ = new QLabel(tr("Not connected."), this);
        auto *connection = new QGroupBox(tr("Connection"), this);
        auto *form = new QFormLayout(connection);
        form->addRow(tr("Server:"), url_);
        form->addRow(tr("User:"), user_);
        form->addRow(tr("Password:"), password_);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(connectButton);
        buttons->addWidget(testButton);
        buttons->addWidget(status_, 1);
        form->addRow(buttons);

        browserBox_ = new QGroupBox(tr("Shared resources"), this);
        browserLayout_ = new QVBoxLayout(browserBox_);

        repositories_ = new QComboBox(this);
        destination_ = new QLabel(this);
        // Fixed to rich text so that the generated destination text is read as markup, not judged
        // by Qt's guess.
        destination_->setTextFormat(Qt::RichText);
        uploads_ = new QLabel(this);
        publishButton_ = new QPushButton(tr("&Publish"), this);
        publishButton_->setObjectName(QStringLiteral("publish"));
        auto *publishButton = publishButton_;
        auto *publishBox = new QGroupBox(tr("Publish"), this);
        auto *publishForm = new QFormLayout(publishBox);
        publishForm->addRow(tr("Repository:"), repositories_);
        publishForm->addRow(tr("Destination:"), destination_);
        publishForm->addRow(tr("Uploads:"), uploads_);
        publishForm->addRow(publishButton);

        log_ = new QPlainTextEdit(this);
        log_->setReadOnly(true);
        // Beyond 500 lines the pane drops the oldest ones, so a long session does not grow it
        // without end.
        log_->setMaximumBlockCount(500);
        logger_ = new PaneLogger(log_);
        // The manager is shared by the whole process, so the window opened last receives the
        // lines. The logger must be in place before logIn() runs at the end of this constructor,
        // or the first log-in would leave nothing in the pane.
        ui::server::Manager::instance()->setLogger(logger_);

        auto *layout = new QVBoxLayout(this);
        layout->addWidget(connection);
        layout->addWidget(browserBox_, 2);
        layout->addWidget(publishBox);
        layout->addWidget(log_, 1);

        // Comes before updatePublishTexts(), which makes the uploads label from the resource list
        // filled here.
        makeSampleFiles();
        connect(connectButton, &QPushButton::clicked, this, [this] { logIn(); });
        connect(testButton, &QPushButton::clicked, this, [this] { QZORServerUtil::testConnection(info(), this); });
        connect(publishButton, &QPushButton::clicked, this, [this] { publish(); });
        updatePublishTexts();
        // Filled at once so that the window shows the server's resources when it opens.
        logIn();
    }

    ~ServerWindow() override
    {
        // Runs before the base class deletes the child widgets, so that the manager does not keep
        // a logger whose pane is gone. A logger installed since by another window is left in
        // place.
        if (ui::server::Manager::instance()->logger() == logger_)
            ui::server::Manager::instance()->setLogger(nullptr);
    }

private:
    ui::server::command::Info info() const
    {
        // The account travels as one UTF-8 text with a colon between its parts: user ann with
        // password x gives ann:x.
        return ui::server::command::Info(url_->text(), (user_->text() + QLatin1Char(':') + password_->text()).toUtf8(),
                                         false);
    }

    // Runs once from the constructor and again on each click on Connect. Either way the
    // repositories and the browser of an earlier session are replaced or removed, and the publish
    // texts are renewed last, when browser_ has its final value.
    void logIn()
    {
        // Variables for the call to fill. Of these, only build, product and repositories are read
        // afterwards.
        int build = 0, kinds = 0;
        QString product;
        QStringList repositories;
        bool a = false, b = false, c = false, services = false;
        // Before the window is shown there is nothing to put a message on.
        QWidget *parent = isVisible() ? this : nullptr;
        if (!QZORServerUtil::connect(info(), build, product, repositories, kinds, a, b, c, ZOR_SERVER_ITEM_WORKSPACE,
                                     services, parent)) {
            // Nothing can be published without a session: what was shown of an earlier one goes.
            showDemoStatus(status_, tr("Not connected: the log-in to %1 failed.").arg(url_->text()), true);
            repositories_->clear();
            // The QPointer turns null with the deletion, so updatePublishTexts() below falls back
            // to an empty destination. Deleting it when no session was ever open does nothing.
            delete browser_;
            publishButton_->setEnabled(false);
            updatePublishTexts();
            return;
        }
        // Undoes the disabling by an earlier failed attempt.
        publishButton_->setEnabled(true);
        showDemoStatus(status_, tr("Connected to %1 (build %2) as %3.").arg(product).arg(build).arg(user_->text()),
                       false);
        repositories_->clear();
        repositories_->addItems(repositories);
        delete browser_;
        browser_ = new QZORServerMountPointBrowserWidget(browserBox_);
        // Publishing needs a folder as its destination, so files cannot be picked.
        browser_->setFilesSelectable(false);
        browserLayout_->addWidget(browser_);
        auto *row = new QHBoxLayout;
        row->addWidget(browser_->addNewFolderButton());
        row->addStretch();
        if (QLayoutItem *old = browserLayout_->count() > 1 ? browserLayout_->takeAt(1) : nullptr) {
            delete old->layout();
            delete old;
        }
        browserLayout_->addLayout(row);
        // The labels follow each change of the selection. The direct call after setDestination
        // below renews them whether or not that raised this signal.
        connect(browser_, &QZORServerMountPointBrowserWidget::itemSelectionChanged, this,
                [this] { updatePublishTexts(); });
        browser_->setDestination(QZORServerMountPointItem(QStringLiteral("Data"), QString(), QStringLiteral("/a/b")));
        updatePublishTexts();
    }

    void makeSampleFiles()
    {
        // Writes one file below the temporary folder, makes the folders on the way, and returns
        // the full path. The file is flushed and closed when the local QFile goes out of scope.
        auto write = [this](const QString &name, const QByteArray &content) {
            QFile file(files_.filePath(name));
            QDir().mkpath(QFileInfo(file).absolutePath());
            if (file.open(QIODevice::WriteOnly))
                file.write(content);
            return file.fileName();
        };
        item_ = write(QStringLiteral("Roads.zrw"), "#! workspace of the example host\n");
        resources_ << write(QStringLiteral("lookup.csv"), "code,name\n1,motorway\n2,trunk\n")
                   << write(QStringLiteral("styles.json"), "{\"motorway\": \"#e892a2\"}\n");
    }

    void updatePublishTexts()
    {
        // Without a browser, before the first log-in or after a failed one, an empty item stands
        // for the destination.
        const QZORServerMountPointItem place = browser_ ? browser_->destination() : QZORServerMountPointItem();
        destination_->setText(QZORServerUtil::generateDestinationText(place));
        uploads_->setText(QZORServerUtil::generateUploadLabelText(resources_, {}));
    }

    // Relies on logIn() for a session: a failed log-in disables the button that leads here. The
    // item and its resources are the files written by makeSampleFiles().
    void publish()
    {
        const QZORServerMountPointItem place = browser_ ? browser_->destination() : QZORServerMountPointItem();
        const QString repository = repositories_->currentText();
        // On false the method ends here, so a summary is logged only for an item that was
        // published.
        if (!QZORServerUtil::publishItem(repository, item_, tr("Roads of the example host"), resources_, {}, {}, false,
                                         std::nullopt, {}, place, {}, {}, tr("From the example host"), {}, this))
            return;
        // The item's address is built from the server address, the repository and the bare file
        // name: Roads.zrw, without the local temporary folder.
        QZORServerUtil::logPublishSummary(
            info(), repository, item_, true, resources_, false, {}, std::nullopt, std::nullopt, std::nullopt, {}, {},
            QZORServerUtil::buildItemUrl(21607, url_->text(), repository, QFileInfo(item_).fileName()), {});
    }

    QLineEdit *url_;
    QLineEdit *user_;
    QLineEdit *password_;
    QLabel *status_;
    QGroupBox *browserBox_;
    QVBoxLayout *browserLayout_;
    // A QPointer because logIn() deletes the widget and other methods test whether there is one.
    QPointer<QZORServerMountPointBrowserWidget> browser_;
    QPushButton *publishButton_ = nullptr;
    QComboBox *repositories_;
    QLabel *destination_;
    QLabel *uploads_;
    QPlainTextEdit *log_;
    PaneLogger *logger_;
    // Removes its folder when the window is destroyed. The paths in item_ and resources_ point
    // into it and are good only for as long as the window lives.
    QTemporaryDir files_;
    QString item_;
    QStringList resources_;
};

} // namespace

// Both entries open the same window and differ in the theme alone.
QZOR_DEMO_WINDOW("server-light", QObject::tr("Server (light)"), [] { return new ServerWindow(false); });
QZOR_DEMO_WINDOW("server-dark", QObject::tr("Server (dark)"), [] { return new ServerWindow(true); });
