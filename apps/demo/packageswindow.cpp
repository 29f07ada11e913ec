// Packages from the example host's test server (scripts/demo starts it on the loopback and
// names it in QZOR_DEMO_SERVER_URL): the hub catalogue, installing a package (the signed one
// installs, the unsigned one is refused), the installed list with removal and the install
// summary of the log, and a reachability probe and a remote image through the bounded cache.
#include "demowindows.h"

#include "services/hub/qzorstorefetcher.h"
#include "services/network/qzornetworkresourcemanager.h"
#include "services/network/qzortestnetworkconnection.h"
#include "services/packages/qzorpackageinstaller.h"
#include "services/server/qzorserverutil.h"

#include <qzorcore/qzorsettingsmgr.h>
#include <qzorlog/qzorlogmanager.h>
#include <qzorlog/qzorlogwidget.h>
#include <uiserver/manager.h>
#include <zorpackages/qzorpackagemanager.h>

#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The install summaries (log context "ls") as they are written.
class SummaryPane : public QZORLogWidget
{
public:
    // Registration is the last step, so that text_ exists before a message can arrive.
    explicit SummaryPane(QWidget *parent) : QZORLogWidget(parent), text_(new QPlainTextEdit(this))
    {
        text_->setReadOnly(true);
        text_->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 9));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(text_);
        QZORLogManager::instance()->registerLogWidget(this, QStringLiteral("ls"));
    }
    // The log manager holds a pointer to this pane, so it has to be told before the pane is gone.
    ~SummaryPane() override { QZORLogManager::instance()->unregisterLogWidget(this); }
    void log(const QString &message, const QZORLogLevel &level) override { displayMessage(message, level); }

private:
    void displayMessage(const QString &message, const QZORLogLevel &) override
    {
        // appendPlainText starts a new paragraph by itself; a line break left at the end of the
        // message would show as an empty line. trimmed also removes spaces at the start.
        text_->appendPlainText(message.trimmed());
    }
    QPlainTextEdit *text_;
};

// documents_ and the rows of catalogue_ run in parallel: the selected row is the index of the
// document that installSelected fetches. Installing and removing both end in showInstalled, which
// reads the list afresh from the package manager.
class PackagesWindow : public QWidget
{
public:
    explicit PackagesWindow(bool dark)
    {
        applyDemoTheme(dark);
        setWindowTitle(tr("Packages"));
        resize(760, 700);
        // The default applies when the variable is not set; a variable set to an empty text is
        // used as it is.
        const QString server = qEnvironmentVariable("QZOR_DEMO_SERVER_URL", QStringLiteral("http://127.0.0.1:8765"));
        // The slash at the end matters: resolved() replaces what follows the last slash, so
        // catalogue.json becomes /hub/catalogue.json. Without the slash it would become
        // /catalogue.json.
        hub_ = QUrl(server + QStringLiteral("/hub/"));
        ui::server::Core::setHubAddress(hub_);
        // The key, the package folder and the hub cache are set up before loadCatalogue and before
        // the install at the end of this constructor, which depend on them.
        trustDemoPublisher();
        QZORPackageManager::instance()->setPackageBaseDir(
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/ZOR/DemoPackages"));
        ui::hub::Cache::create(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                               + QStringLiteral("/ZOR/DemoHub"));

        catalogue_ = new QListWidget(this);
        auto *installButton = new QPushButton(tr("&Install"), this);
        auto *hubBox = new QGroupBox(tr("Hub packages"), this);
        auto *hubLayout = new QVBoxLayout(hubBox);
        hubLayout->addWidget(catalogue_);
        result_ = new QLabel(tr("Choose a package and press Install."), this);
        result_->setObjectName(QStringLiteral("installResult"));
        result_->setWordWrap(true);
        auto *installRow = new QHBoxLayout;
        installRow->addWidget(result_, 1);
        installRow->addWidget(installButton);
        hubLayout->addLayout(installRow);

        installed_ = new QTreeWidget(this);
        installed_->setHeaderLabels({tr("Package"), tr("Version"), tr("Author"), tr("Transformers")});
        installed_->setRootIsDecorated(false);
        installed_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        auto *removeButton = new QPushButton(tr("&Remove"), this);
        auto *installedBox = new QGroupBox(tr("Installed packages"), this);
        auto *installedLayout = new QVBoxLayout(installedBox);
        installedLayout->addWidget(installed_);
        installedLayout->addWidget(removeButton, 0, Qt::AlignRight);

        network_ = new QLabel(tr("Testing the hub connection..."), this);
        image_ = new QLabel(this);
        image_->setFixedSize(48, 48);
        auto *statusBox = new QGroupBox(tr("Network"), this);
        auto *statusLayout = new QHBoxLayout(statusBox);
        statusLayout->addWidget(image_);
        statusLayout->addWidget(network_, 1);

        auto *summaryBox = new QGroupBox(tr("Install summary"), this);
        auto *summaryLayout = new QVBoxLayout(summaryBox);
        // Created before the install at the end of the constructor, so the pane is registered when
        // that summary is written.
        summaryLayout->addWidget(new SummaryPane(this));

        auto *layout = new QVBoxLayout(this);
        layout->addWidget(statusBox);
        layout->addWidget(hubBox);
        layout->addWidget(installedBox);
        layout->addWidget(summaryBox, 1);

        connect(installButton, &QPushButton::clicked, this, [this] { installSelected(); });
        connect(removeButton, &QPushButton::clicked, this, [this] { removeSelected(); });

        auto *probe =
            new QZORTestNetworkConnection(hub_.resolved(QUrl(QStringLiteral("catalogue.json"))).toString(), this);
        connect(probe, &QZORTestNetworkConnection::finished, network_, &QLabel::setText);
        images_ = new QZORNetworkResourceManager(this);
        // The picture and the probe can answer in either order. When the probe has already
        // connected, this text replaces its message; otherwise the probe's own message is the last
        // to be shown.
        connect(images_, &QZORNetworkResourceManager::pixmapRetrieved, this,
                [this, probe](const QUrl &, const QPixmap &p) {
                    image_->setPixmap(p);
                    if (probe->isConnected())
                        network_->setText(tr("The hub at %1 answers.").arg(hub_.toDisplayString()));
                });
        // Requested after the connection is made, so that an answer is not missed however soon it
        // comes.
        images_->requestPixmap(hub_.resolved(QUrl(QStringLiteral("image-48.png"))));
        // Fills documents_ and selects the first row, which is the package that the screenshot run
        // installs just below. The light and the dark window use the same package folder, so the
        // second one finds the package there and installs nothing.
        loadCatalogue();
        // Packages go in only when the user asks. The picture of the window shows the signed
        // demo package installed, so that the lists and the summary show something.
        if (demoRenderingScreenshots() && QZORPackageManager::instance()->installedPackages().isEmpty()
            && !documents_.isEmpty())
            installSelected();
        // Needed for the usual case in which nothing was installed above; after an install it just
        // fills the list once more.
        showInstalled();
    }

private:
    // The demo's packages are signed by a key made for this run (scripts/demo keeps these
    // settings apart from the user's own).
    static void trustDemoPublisher()
    {
        QFile pem(qEnvironmentVariable("QZOR_DEMO_HUB_DIR") + QStringLiteral("/trusted.pem"));
        // Without a readable key file the settings stay as they are.
        if (!pem.open(QIODevice::ReadOnly))
            return;
        QScopedPointer<QSettings> settings(QZORSettingsMgr::getZORSettings());
        // The value replaces the whole list, so this key is the one entry afterwards. The settings
        // object is destroyed on return, which writes the value before a package is installed.
        settings->setValue(QStringLiteral("Packages/TrustedKeys"), QStringList{QString::fromLatin1(pem.readAll())});
    }

    void loadCatalogue()
    {
        QByteArray catalogue;
        // When the download fails, the cache is left alone and the list shows whatever documents
        // it already holds.
        if (QZORServerUtil::getHubResource(QStringLiteral("catalogue.json"), catalogue, this))
            ui::hub::Cache::instance()->setCatalogue(catalogue);
        catalogue_->clear();
        documents_ = ui::hub::Cache::instance()->documents(ui::hub::Cache::PackageDocument);
        // The loop changes the entries of documents_ themselves, as installSelected passes them on
        // to the fetcher later. A relative address such as files/a becomes /hub/files/a on the
        // server; an absolute one stays the same. Sorting the list widget would break the match
        // between row and index.
        for (ui::hub::Cache::Document &d : documents_) {
            d.downloadUrl = hub_.resolved(QUrl(d.downloadUrl)).toString();
            catalogue_->addItem(QStringLiteral("%1    (%2)").arg(d.title, d.name));
        }
        // On an empty list the current row stays -1, which installSelected checks.
        catalogue_->setCurrentRow(0);
    }

    void showInstalled()
    {
        // clear deletes the old items, so no pointer to an item may be kept across this call.
        installed_->clear();
        const auto packages = QZORPackageManager::instance()->installedPackages();
        for (const auto &info : packages)
            new QTreeWidgetItem(installed_, {info.packageName(), info.version(), info.author(),
                                             info.transformers().join(QStringLiteral(", "))});
        // Sorted by package name first, so that the item selected next is the one at the top.
        // After each rebuild the selection goes back there.
        installed_->sortItems(0, Qt::AscendingOrder);
        if (installed_->topLevelItemCount())
            installed_->setCurrentItem(installed_->topLevelItem(0));
    }

    void installSelected()
    {
        const int row = catalogue_->currentRow();
        // Covers an empty catalogue, where the row is -1.
        if (row < 0 || row >= documents_.size())
            return;
        // The reference stays good during the download because documents_ is assigned in
        // loadCatalogue alone, and that runs just once, in the constructor.
        const ui::hub::Cache::Document &document = documents_.at(row);
        const QString file = RemotePackageFetcher::instance()->fetch(document, nullptr, this);
        // Filled by install and shown on success; the two failure messages use the title from the
        // catalogue, as there may be no name then.
        QString name;
        if (file.isEmpty())
            result_->setText(tr("'%1' could not be downloaded from the hub.").arg(document.title));
        else if (QZORPackageInstaller::install(file, name, false, this))
            result_->setText(tr("'%1' is installed.").arg(name));
        else
            result_->setText(tr("'%1' was not installed. A package is installed only when its signature "
                                "verifies against a trusted publisher key (the setting \"Packages/TrustedKeys\"), "
                                "so an unsigned package never is.")
                                 .arg(document.title));
        showInstalled();
    }

    void removeSelected()
    {
        // Column 0 holds the package name that showInstalled put there, and uninstall gets it as
        // the key. Moving the columns would pass it another text. With nothing selected,
        // currentItem is null and no package is touched.
        if (QTreeWidgetItem *item = installed_->currentItem())
            QZORPackageInstaller::uninstall(item->text(0), this);
        // The list is read again instead of dropping the item, so a package that was not removed
        // stays listed.
        showInstalled();
    }

    QUrl hub_;
    QListWidget *catalogue_;
    QTreeWidget *installed_;
    QLabel *network_;
    QLabel *result_ = nullptr;
    QLabel *image_;
    QZORNetworkResourceManager *images_;
    QList<ui::hub::Cache::Document> documents_;
};

} // namespace

// Both entries build the same window and differ in the theme, which the constructor applies before
// it creates its widgets.
QZOR_DEMO_WINDOW("packages-light", QObject::tr("Packages (light)"), [] { return new PackagesWindow(false); });
QZOR_DEMO_WINDOW("packages-dark", QObject::tr("Packages (dark)"), [] { return new PackagesWindow(true); });
