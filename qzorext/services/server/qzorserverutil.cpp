/*
 * Runs requests against the server and turns their outcome into return values, message boxes and
 * log lines. A typical function builds a command or a Sequential of commands, runs it, passes a
 * non-zero code to showErrorDialog() and copies the results out only after code 0. Code -1 stands
 * for a cancel and is not reported. executeServerCommand() waits behind a progress dialog, while
 * run() does so only when it has a widget. Commands and results pass through the shared Manager,
 * so a login made by connect() serves the later calls. The remaining functions build URLs, names
 * and texts, or convert definitions into plain structures for upload.
 */
#include "services/server/qzorserverutil.h"

#include "core/qzornumbertext.h"
#include "core/qzorpathutils.h"
#include "services/connections/qzornamedconnectionmgr.h"
#include "widgets/dialogs/qzormessagebox.h"
#include "widgets/dialogs/qzorprogressdialog.h"

#include <qzorcore/qzorabstractlogger.h>
#include <qzorcore/qzorstringcodecs.h>
#include <webservices/webserviceexception.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QRegularExpression>
#include <QUrl>
#include <QWidget>
#include <QtConcurrent>

#include <memory>
#include <vector>

using namespace ui::server;
using namespace ui::server::command;

namespace {

// Looks texts up under the context "QZORServerUtil"; a translation filed under another context
// would not be found.
QString tr(const char *text)
{
    return QCoreApplication::translate("QZORServerUtil", text);
}

// Commands live as children of the caller's widget; without one, this releases them when the
// operation returns.
class Commands
{
public:
    explicit Commands(QWidget *widget) : widget_(widget) {}
    // Adds the widget as the last constructor argument, so a command type used here must take its
    // parent last: make<GetRepositoryItems>(repository) calls GetRepositoryItems(repository,
    // widget).
    template <class T, class... Args>
    T *make(Args &&...args)
    {
        T *command = new T(std::forward<Args>(args)..., widget_);
        // With a widget, the command lives until that widget is destroyed. Without one it dies
        // with this object, so results must be copied out before the calling function returns.
        if (!widget_)
            owned_.emplace_back(command);
        return command;
    }

private:
    QWidget *widget_;
    std::vector<std::unique_ptr<QObject>> owned_;
};

const QRegularExpression &productExpression()
{
    static const QRegularExpression expression(QStringLiteral("^ZOR\\(R\\) (.*)$"));
    return expression;
}

// Must keep the form "ZOR(R) " followed by the version, or clientProductName() returns an empty
// string.
const char *const kClientProduct = "ZOR(R) 2021.1.0.0";
constexpr int kClientBuild = 21607;

// Gives the name the server commands use for a method number, or an empty string for a number not
// listed, such as 3. Connections and web service definitions both go through it.
QString authenticationMethodText(int method)
{
    switch (method) {
    case 0:
        return QStringLiteral("BASIC");
    case 1:
        return QStringLiteral("DIGEST");
    case 2:
        return QStringLiteral("NTLM");
    case 100:
        return QStringLiteral("NONE");
    default:
        return QString();
    }
}

// Error boxes belong to the whole window and not to the control that asked; null stays null.
QWidget *boxParent(QWidget *widget)
{
    return widget ? widget->window() : nullptr;
}

} // namespace

QZORServerUtil::~QZORServerUtil() = default;

// Posts the command and waits in the dialog's event loop until it has been executed or the user
// cancels. Returns the command's error code, or -1 after a cancel. With a null widget it still
// uses a dialog, one without a parent.
int QZORServerUtil::executeServerCommand(Command *command, QWidget *widget)
{
    QZORProgressDialog dialog(tr("Contacting Remote Server"), tr("Waiting..."), widget);
    // Queued, so a command that finishes while it is being posted does not accept a dialog that is
    // not running yet; the call is delivered once the event loop turns.
    QObject::connect(command, &Command::executed, &dialog, &QDialog::accept, Qt::QueuedConnection);
    QObject::connect(command, &Command::transferProgressUpdated, &dialog,
                     &QZORProgressDialog::onTransferProgressUpdated, Qt::QueuedConnection);
    QZORAbstractLogger *logger = Manager::instance()->logger();
    QMetaObject::Connection logging;
    // The Manager may have no logger; the connection then stays empty, and disconnecting it at the
    // end does nothing.
    if (logger)
        logging = QObject::connect(command, &Command::logged, logger, &QZORAbstractLogger::log);
    Manager::instance()->postCommand(command);
    // This value survives when the dialog is not accepted, and showErrorDialog() keeps quiet about
    // it.
    int code = -1;
    if (dialog.execAfter(500) == QDialog::Accepted) {
        code = command->errorCode();
    } else {
        // Nobody waits for the answer any more, so both the command and the replies under way are
        // stopped.
        command->abort();
        Manager::instance()->abortReplies();
        if (logger)
            logger->log(tr("Action canceled by user."), 1);
    }
    // The dialog's connections end when it is destroyed, but the logger outlives this call and so
    // may the command; without this line, late messages would still reach the log.
    QObject::disconnect(logging);
    return code;
}

// Chooses between the call without a dialog, for a null widget, and the one with it. Functions
// that may work in the background use this instead of executeServerCommand().
int QZORServerUtil::run(Command *command, QWidget *widget)
{
    if (!widget)
        return Core::executeServerCommand(command);
    return executeServerCommand(command, widget);
}

void QZORServerUtil::showErrorDialog(int code, QWidget *widget)
{
    showErrorDialog(code, QString(), widget);
}

// Translates an error code into a message and a hint. It stays silent for a cancel (-1) and when
// there is no widget, so callers can pass their code on without checking either.
void QZORServerUtil::showErrorDialog(int code, const QString &text, QWidget *widget)
{
    if (code == -1 || !widget)
        return;
    QString message;
    QString informative;
    switch (code) {
    case 2:
        message = tr("Login failed due to invalid user credentials.");
        informative = tr("A connection to ZOR Server could be established, but the specified user credentials could "
                         "not be authenticated. Ensure that valid user credentials are specified.");
        break;
    case 3:
        message = tr("Login failed due to insufficient user rights.");
        informative = tr("A connection to ZOR Server could be established, but the specified user credentials were "
                         "not authorized to use this service. Ensure with your server administrator that your user "
                         "credentials are authorized to use this service.");
        break;
    case 4:
        message = tr("The selected category was not found.");
        informative =
            tr("The category may no longer exist on ZOR Hub -- please refresh the list of ZOR Hub templates.");
        break;
    case 5:
        message = tr("The selected template was not found.");
        informative =
            tr("The template may no longer exist on ZOR Hub -- please refresh the list of ZOR Hub templates.");
        break;
    case 6:
        message = tr("The selected repository was not found.");
        informative = tr("The specified repository was no longer found on ZOR Server.");
        break;
    case 7:
        message = tr("User is not authorized.");
        informative = tr("The specified user credentials were not authorized to perform this action. Ensure with your "
                         "server administrator that your user credentials are authorized to perform this action.");
        break;
    case 8:
        message = tr("Login failed using Windows session credentials.");
        informative = tr("A connection to ZOR Server could be established, but the Windows session credentials could "
                         "not be authenticated. Ensure that ZOR Server is configured for single sign-on "
                         "authentication, and that the Windows session credentials are valid.");
        break;
    case 10:
        message = tr("Unable to open file for writing.");
        informative = tr("The file could not be opened for writing.");
        break;
    case 11:
        message = tr("Unable to open file for reading.");
        informative = tr("The file could not be opened for reading. Ensure that the file exists and can be read by "
                         "the current user.");
        break;
    case 12:
        // This is the one case that uses the caller's text; the fixed sentence steps in when that
        // text is empty.
        message = text.isEmpty() ? tr("User credentials are incorrect.") : text;
        informative = tr("The specified user credentials could not be authenticated. Ensure that valid user "
                         "credentials are specified.");
        break;
    case 14:
        message = tr("Unable to connect to ZOR Server.");
        informative = tr("A connection to ZOR Server could not be established. Ensure that the address to ZOR Server "
                         "is correct.");
        break;
    case 15:
        message = tr("Unable to use web connection to connect to ZOR Server.");
        informative = tr("If connecting to ZOR Server 2013 or older, use the corresponding version of ZOR Loomstead.");
        break;
    default:
        // Codes without a case of their own, such as 9 or 13, end here and send the user to the
        // log for details.
        message = tr("A problem was encountered during the ZOR Server request.");
        informative = tr("Refer to the Translation Log window for details about the specific error encountered.");
        break;
    }
    QZORMessageBox::showError(boxParent(widget), message, informative, QString());
}

// Logs in and reports what the server said about itself. The output arguments are written after
// success only; on failure the user has already been told, so callers just return false.
bool QZORServerUtil::connectImpl(const Info &info, int &serverBuild, QString &serverProductName,
                                 int &webConnectionKinds, bool &flag1, bool &flag2, bool &flag3, QWidget *widget)
{
    Commands commands(widget);
    auto *login = commands.make<ConnectRest>();
    login->setConnectionInfo(info);
    const int code = executeServerCommand(login, widget);
    if (code != 0) {
        // Hands over the login's own message, which showErrorDialog() shows for code 12.
        showErrorDialog(code, login->errorMessage(), widget);
        return false;
    }
    serverBuild = login->serverBuild();
    serverProductName = login->serverProductName();
    webConnectionKinds = login->webConnectionKinds();
    flag1 = login->flag1();
    flag2 = login->flag2();
    flag3 = login->flag3();
    return true;
}

// Logs in, then fetches the repositories and, for a given item type, whether services exist for
// it. When the second step fails, the login results have already been written, but repositories
// and hasServices are untouched.
bool QZORServerUtil::connect(const Info &info, int &serverBuild, QString &serverProductName, QStringList &repositories,
                             int &webConnectionKinds, bool &flag1, bool &flag2, bool &flag3, ZORServerItemType itemType,
                             bool &hasServices, QWidget *widget)
{
    if (!connectImpl(info, serverBuild, serverProductName, webConnectionKinds, flag1, flag2, flag3, widget))
        return false;
    Commands commands(widget);
    auto *sequence = commands.make<Sequential>();
    // The inner commands are children of the sequence, so deleting the sequence deletes them too.
    auto *getRepositories = new GetRepositories(sequence);
    sequence->append(getRepositories);
    HasServicesForItemType *services = nullptr;
    // Without an item type nothing is asked, and hasServices keeps the value the caller gave it.
    if (itemType != ZOR_SERVER_ITEM_NONE) {
        services = new HasServicesForItemType(restItemType(itemType), sequence);
        sequence->append(services);
    }
    const int code = executeServerCommand(sequence, widget);
    if (code != 0) {
        showErrorDialog(code, widget);
        return false;
    }
    repositories = getRepositories->repositories();
    if (services)
        hasServices = services->hasServices();
    return true;
}

// For callers that need just the build number: the other login results land in local variables and
// are dropped.
bool QZORServerUtil::connect(const Info &info, int &serverBuild, QWidget *widget)
{
    QString product;
    int kinds = 0;
    bool a = false, b = false, c = false;
    return connectImpl(info, serverBuild, product, kinds, a, b, c, widget);
}

bool QZORServerUtil::connect(const Info &info, QWidget *widget)
{
    int build = 0;
    return connect(info, build, widget);
}

// Logs in and out again in one sequence, so a successful test does not leave a session open.
void QZORServerUtil::testConnection(const Info &info, QWidget *widget)
{
    Commands commands(widget);
    auto *sequence = commands.make<Sequential>();
    auto *login = new ConnectRest(sequence);
    login->setConnectionInfo(info);
    sequence->append(login);
    sequence->append(new Disconnect(sequence));
    const int code = executeServerCommand(sequence, widget);
    // The user cancelled, so neither success nor failure is announced.
    if (code == -1)
        return;
    // Codes 2 and 3 mean the server was reached but refused the credentials, which deserves the
    // exact text; other codes share one general message about the connection parameters.
    if (code == 0)
        QZORMessageBox::showInformation(widget, tr("Successfully established connection to ZOR Server."));
    else if (code == 2 || code == 3)
        showErrorDialog(code, widget);
    else
        QZORMessageBox::showError(widget, tr("Could not establish a connection to ZOR Server."),
                                  tr("Ensure that the connection parameters are correctly entered and the ZOR "
                                     "Server can be reached."));
}

// Posts the logout and returns at once, without a dialog or a result.
void QZORServerUtil::disconnect(QObject *parent)
{
    auto *command = new Disconnect(parent);
    // Without a parent nobody else would delete the command. deleteLater() is needed because the
    // command is still sending its own signal at that moment.
    if (!parent)
        QObject::connect(command, &Command::executed, command, &QObject::deleteLater);
    Manager::instance()->postCommand(command);
}

// Reads server address, credential and Windows login setting from a stored connection. A null
// connection, or one without the ZOR_NC_SERVER flag, gives an empty Info.
Info QZORServerUtil::webConnectionToServerInfo(const IZORNamedConnection *connection)
{
    if (!connection || !(connection->type() & ZOR_NC_SERVER))
        return Info();
    QHash<QString, QString> parameters;
    try {
        pkv::ex::UStringArray names, values;
        connection->getParameters(names, values);
        // Names and values arrive as parallel arrays; the loop ends with the shorter one.
        for (std::size_t i = 0; i < names.size() && i < values.size(); ++i)
            parameters.insert(QZORNamedConnectionMgr::toQString(names[i]),
                              QZORNamedConnectionMgr::toQString(values[i]));
        // Comes after the parameters have been collected: if validation throws, the problem is
        // logged and the Info is still built from what was read.
        connection->validate();
    } catch (WebServiceException &e) {
        QZORNamedConnectionMgr::instance()->logWebServiceError(e, 1);
    }
    const QString server = parameters.value(QStringLiteral("ZOR_SERVER_SERVER"));
    const QByteArray credential = QZORNamedConnectionMgr::toQString(connection->credential()).toUtf8();
    // The exact text "yes" switches this on; a missing parameter or another spelling counts as no.
    const bool windows = parameters.value(QStringLiteral("ZOR_SERVER_USE_WINDOWS_CREDENTIALS")) == QLatin1String("yes");
    return Info(server, credential, windows);
}

// Loads a named connection on a worker thread while the progress dialog keeps the window alive. A
// cancel returns an empty Info without waiting for the worker.
Info QZORServerUtil::extractConnection(const QString &name, QWidget *widget)
{
    QFutureWatcher<Info> watcher;
    QZORProgressDialog dialog(tr("Contacting Remote Server"), tr("Waiting..."), widget);
    // Connected before setFuture(), so the end of a very fast job is not missed.
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &dialog, &QDialog::accept);
    // The name is captured by value because the job may still be running after a cancel, when this
    // function and its arguments are gone.
    watcher.setFuture(QtConcurrent::run([name]() {
        std::unique_ptr<IZORNamedConnection> connection;
        try {
            // A failed lookup is logged inside the job and leaves the pointer null, which
            // webConnectionToServerInfo() turns into an empty Info.
            connection = QZORNamedConnectionMgr::instance()->getNamedConnection(name, nullptr);
        } catch (WebServiceException &e) {
            QZORNamedConnectionMgr::logWebServiceException(e, 1);
        }
        return webConnectionToServerInfo(connection.get());
    }));
    if (dialog.execAfter(500) != QDialog::Accepted)
        return Info();
    return watcher.result();
}

// No value means the request failed or was cancelled; an empty list means it succeeded and there
// are no repositories to show. Callers must keep the two apart.
std::optional<QStringList> QZORServerUtil::getRepositories(QWidget *widget)
{
    Commands commands(widget);
    auto *command = commands.make<GetRepositories>();
    const int code = executeServerCommand(command, widget);
    if (code != 0) {
        showErrorDialog(code, widget);
        return std::nullopt;
    }
    return command->repositories();
}

std::optional<QStringList> QZORServerUtil::getRepositoryItems(const QString &repository, QWidget *widget)
{
    // Without a repository there is nothing to ask for, so no request is sent and no error is
    // shown.
    if (repository.isEmpty())
        return std::nullopt;
    Commands commands(widget);
    auto *command = commands.make<GetRepositoryItems>(repository);
    const int code = executeServerCommand(command, widget);
    if (code != 0) {
        showErrorDialog(code, widget);
        return std::nullopt;
    }
    return command->items();
}

// Fetches the parameters of an item in two forms with one request. Both lists are left alone when
// the request fails.
bool QZORServerUtil::getItemParameters(const QString &repository, const QString &item,
                                       QList<ui::param::def::PublishedParameter> &parameters,
                                       QList<GetItemParameters::RestParameter> &restParameters, QWidget *widget)
{
    Commands commands(widget);
    auto *command = commands.make<GetItemParametersRest>(repository, item);
    const int code = executeServerCommand(command, widget);
    if (code != 0) {
        showErrorDialog(code, widget);
        return false;
    }
    parameters = command->parameters();
    restParameters = command->restParameters();
    return true;
}

bool QZORServerUtil::getItemParameters(const QString &repository, const QString &item,
                                       QList<ui::param::def::PublishedParameter> &parameters, QWidget *widget)
{
    QList<GetItemParameters::RestParameter> dropped;
    return getItemParameters(repository, item, parameters, dropped, widget);
}

// Bundles three requests into one sequence, so the user sees one dialog and one cancel covers them
// together. The outputs are filled when the whole sequence has returned 0.
bool QZORServerUtil::getItemServices(const QString &repository, const QString &item, ZORServerItemType itemType,
                                     QList<ItemSpecificService> &services, QList<PropertyCategory> &itemProperties,
                                     QStringList &topics, QWidget *widget)
{
    Commands commands(widget);
    auto *sequence = commands.make<Sequential>();
    auto *serviceProperties = new GetServicePropertiesRest(repository, item, itemType, sequence);
    auto *itemServices = new GetItemServicesRest(repository, item, sequence);
    auto *getTopics = new GetTopics(sequence);
    sequence->append(serviceProperties);
    sequence->append(itemServices);
    sequence->append(getTopics);
    const int code = executeServerCommand(sequence, widget);
    if (code != 0) {
        showErrorDialog(code, widget);
        return false;
    }
    // Mind the names: the list of services comes from the service properties command, and the
    // item's properties from the item services command.
    services = serviceProperties->serviceProperties();
    itemProperties = itemServices->itemProperties();
    topics = getTopics->topics();
    return true;
}

// Downloads an item and then asks for its properties. The download comes first in the sequence, so
// a false result does not prove that localFolder was left untouched.
bool QZORServerUtil::downloadItem(const QString &repository, const QString &item, const QString &localFolder,
                                  const QString &version, bool withResources, QList<PropertyCategory> &itemProperties,
                                  QWidget *widget)
{
    Commands commands(widget);
    auto *sequence = commands.make<Sequential>();
    auto *download = new DownloadItemRest(repository, item, localFolder, version, sequence);
    if (withResources)
        download->setIncludeResources(true);
    auto *itemServices = new GetItemServicesRest(repository, item, sequence);
    sequence->append(download);
    sequence->append(itemServices);
    const int code = executeServerCommand(sequence, widget);
    if (code != 0) {
        showErrorDialog(code, widget);
        return false;
    }
    itemProperties = itemServices->itemProperties();
    return true;
}

// Goes straight to Core, without a command or a dialog. The widget serves here only as a sign that
// a person is waiting, in which case a failure is written to the log.
bool QZORServerUtil::getHubResource(const QString &resource, QByteArray &content, QWidget *widget)
{
    const bool ok = Core::getHubResource(resource, content);
    QZORAbstractLogger *logger = Manager::instance()->logger();
    if (!ok && widget && logger)
        logger->log(tr("Could not access content listing from ZOR Hub. If your machine is offline, please go online "
                       "to access additional transformers and templates."),
                    1);
    return ok;
}

// The return code is dropped, so a failure or a cancel shows no error box and the caller gets
// whatever the command holds.
QStringList QZORServerUtil::getJobQueues(QWidget *widget)
{
    Commands commands(widget);
    auto *command = commands.make<GetJobQueues>();
    executeServerCommand(command, widget);
    return command->queues();
}

// Goes through run(), so a call without a widget uses no dialog and shows no error. The lists are
// replaced after success only and belong together by index.
bool QZORServerUtil::getMountPoints(QStringList &names, QStringList &displayNames, QWidget *widget)
{
    Commands commands(widget);
    auto *command = commands.make<GetMountPoints>();
    const int code = run(command, widget);
    if (code != 0) {
        showErrorDialog(code, widget);
        return false;
    }
    names = command->names();
    displayNames = command->displayNames();
    return true;
}

// Lists one level of a mount point; an empty path stands for the mount point itself. On failure
// the entries keep their earlier content.
bool QZORServerUtil::listMountPointContents(const QString &mountPoint, const QString &path,
                                            QList<ListMountPointContents::FileInfo> &entries, QWidget *widget)
{
    Commands commands(widget);
    auto *command = commands.make<ListMountPointContents>(mountPoint, path);
    const int code = run(command, widget);
    if (code != 0) {
        showErrorDialog(code, widget);
        return false;
    }
    entries = command->entries();
    return true;
}

bool QZORServerUtil::getTopics(QStringList &topics, QWidget *widget)
{
    Commands commands(widget);
    auto *command = commands.make<GetTopics>();
    const int code = executeServerCommand(command, widget);
    if (code != 0) {
        showErrorDialog(code, widget);
        return false;
    }
    topics = command->topics();
    return true;
}

// Asks for database connections of the given families. The result replaces the hash after success
// only.
bool QZORServerUtil::listDatabaseConnections(const QStringList &families, QHash<QString, QStringList> &connections,
                                             QWidget *widget)
{
    // In another state the function gives up quietly: no request, no dialog and no error box.
    if (Manager::instance()->state() != 1)
        return false;
    Commands commands(widget);
    auto *command = commands.make<ListDatabaseConnections>(QStringLiteral("DATABASE"));
    command->setFamilies(families);
    const int code = run(command, widget);
    if (code != 0) {
        showErrorDialog(code, widget);
        return false;
    }
    connections = command->connections();
    return true;
}

// No value covers both a Manager state other than 1 and a failed request; an empty list is a real
// answer.
std::optional<QStringList> QZORServerUtil::listWebConnections(int selector, QWidget *widget)
{
    if (Manager::instance()->state() != 1)
        return std::nullopt;
    Commands commands(widget);
    auto *command = commands.make<ListWebConnections>(selector);
    const int code = run(command, widget);
    if (code != 0) {
        showErrorDialog(code, widget);
        return std::nullopt;
    }
    return command->connections();
}

bool QZORServerUtil::listWebServices(QStringList &webServices, QWidget *widget)
{
    if (Manager::instance()->state() != 1)
        return false;
    Commands commands(widget);
    auto *command = commands.make<ListWebServices>();
    const int code = run(command, widget);
    // Handled before the general errors, because the common text for code 7 does not name the two
    // permissions that are needed here. The same text also goes to the log.
    if (code == 7) {
        const QString text = tr("<b>Create Connections</b> and <b>Manage Connections</b> permissions are required "
                                "when uploading web services or connections.");
        if (QZORAbstractLogger *logger = Manager::instance()->logger())
            logger->log(text, 2);
        QZORMessageBox::showError(widget, tr("Additional permissions are required to continue."), text);
        return false;
    }
    if (code != 0) {
        showErrorDialog(code, widget);
        return false;
    }
    webServices = command->webServices();
    return true;
}

// Creates one folder below the given path. The return value tells the browser widget whether it
// should list the parent again.
bool QZORServerUtil::createMountPointFolder(const QString &mountPoint, const QString &path, const QString &name,
                                            QWidget *widget)
{
    Commands commands(widget);
    const int code = run(commands.make<CreateMountPointFolder>(mountPoint, path, name), widget);
    if (code != 0) {
        showErrorDialog(code, widget);
        return false;
    }
    return true;
}

// Confirms success with a box of its own, so a caller should not add a second one.
bool QZORServerUtil::createNewRepository(const QString &name, const QString &description, QWidget *widget)
{
    Commands commands(widget);
    const int code = executeServerCommand(commands.make<CreateNewRepository>(name, description), widget);
    if (code != 0) {
        showErrorDialog(code, widget);
        return false;
    }
    QZORMessageBox::showInformation(widget, tr("Successfully created new repository \"%1\".").arg(name));
    return true;
}

bool QZORServerUtil::createNotificationTopic(const QString &name, const QString &description, QWidget *widget)
{
    Commands commands(widget);
    const int code = run(commands.make<CreateTopic>(name, description), widget);
    if (code != 0) {
        showErrorDialog(code, widget);
        return false;
    }
    return true;
}

// Shows no error box: a false result may be a failure or a cancel, and telling the user is left to
// the caller.
bool QZORServerUtil::downloadFile(const QString &url, const QString &localFile, QWidget *widget)
{
    Commands commands(widget);
    return executeServerCommand(commands.make<HttpDownload>(url, localFile), widget) == 0;
}

// Builds the address of an item's page, whose form depends on the server generation. Integer
// division gives the generation: build 16612 / 1000 is 16 and uses "#/run/", while 21607 gives 21
// and takes the default form.
QString QZORServerUtil::buildItemUrl(int serverBuild, const QString &serverAddress, const QString &repository,
                                     const QString &item)
{
    QString form;
    switch (serverBuild / 1000) {
    case 14:
        form = QStringLiteral("%1/zorserver/repositories/%2/%3");
        break;
    case 15:
        form = QStringLiteral("%1/zorserver/repositories#/repo/%2/%3");
        break;
    case 16:
        form = QStringLiteral("%1/zorserver/#/run/%2/%3");
        break;
    default:
        form = QStringLiteral("%1/zorserver/#/workspaces/run/%2/%3");
        break;
    }
    // The three values go in with one arg() call, so a "%2" inside a repository name is not
    // mistaken for a placeholder, as it could be with chained calls.
    const QString text = form.arg(cleanUpHost(serverAddress), repository, item);
    // Encodes characters that an address cannot hold, so a repository "My Maps" appears as
    // "My%20Maps".
    return QUrl(text, QUrl::TolerantMode).toString(QUrl::FullyEncoded);
}

// True when the client is newer and the first two version parts differ. Client 2021.1.0.0 (21607)
// against server 2020.2.1 (20800) gives true; against 2021.1.3 it gives false whatever the builds
// are, since both start with 2021.1.
bool QZORServerUtil::isConnectingToOldServer(int clientBuild, const QString &clientVersion, int serverBuild,
                                             const QString &serverVersion)
{
    const QStringList client = clientVersion.split(QLatin1Char('.')).mid(0, 2);
    const QStringList server = serverVersion.split(QLatin1Char('.')).mid(0, 2);
    return client != server && clientBuild > serverBuild;
}

int QZORServerUtil::clientBuildNumber()
{
    return kClientBuild;
}

QString QZORServerUtil::clientProductName()
{
    // Cuts off the "ZOR(R) " prefix: the first capture of "ZOR(R) 2021.1.0.0" is "2021.1.0.0".
    const QRegularExpressionMatch match = productExpression().match(QLatin1String(kClientProduct));
    return match.hasMatch() ? match.captured(1) : QString();
}

// Appends one upload command per file and then one per folder. The commands belong to the parent,
// and nothing is sent until the caller runs the sequence.
void QZORServerUtil::addMountPointUploadCommands(Sequential *sequence, const QStringList &files,
                                                 const QStringList &folders,
                                                 const QZORServerMountPointItem &destination, QObject *parent)
{
    // Without a mount point nothing is added. publishItem() depends on this, as it then sends the
    // files along with the item.
    if (!destination.isValid())
        return;
    for (const QString &file : files)
        sequence->append(new UploadMountPointRest(destination.mountPoint(), destination.path(), file, parent));
    for (const QString &folder : folders)
        sequence->append(new UploadMountPointFolderRest(destination.mountPoint(), destination.path(), folder, parent));
}

// Appends commands for web services first and connections second, so a connection is added after
// the service definitions uploaded with it.
void QZORServerUtil::addConnectionCommands(Sequential *sequence, const QList<ConnectionDetails> &connections,
                                           const QList<WebServiceDetails> &webServices, QObject *parent)
{
    for (const WebServiceDetails &details : webServices) {
        auto *command = new AddWebService(AddWebService::Action::Add, parent);
        command->setDetails(details);
        sequence->append(command);
    }
    for (const ConnectionDetails &c : connections) {
        // Bit 1 marks a database connection and wins over other bits that may be set; the web part
        // below is then skipped.
        if (c.kindFlags & 1) {
            auto *command = new AddDatabaseConnection(c.overwrite, QStringLiteral("DATABASE"), c.name, c.type, parent);
            command->setParameters(c.parameters);
            sequence->append(command);
            continue;
        }
        auto *command = new AddWebConnection(c.overwrite, c.name, c.type, parent);
        // Isolates the lowest set bit, so one kind is chosen when several are flagged: 12 & -12 is
        // 4, which selects OAUTH over TOKEN.
        const int lowest = c.kindFlags & -c.kindFlags;
        if (lowest == 2) {
            command->setKind(QStringLiteral("BASIC"));
            command->setBasic(authenticationMethodText(c.authenticationMethod), c.userName, c.password);
        } else if (lowest == 4) {
            // OAUTH carries a second token besides the first one and its expiry, whereas TOKEN
            // below has just the one.
            command->setKind(QStringLiteral("OAUTH"));
            command->setOauthParameters(c.token, c.expiry, c.secondToken, c.parameters);
        } else if (lowest == 8) {
            command->setKind(QStringLiteral("TOKEN"));
            command->setTokenParameters(c.token, c.expiry, c.parameters);
        } else if (lowest == 16) {
            command->setKind(QStringLiteral("OAUTHV1"));
            command->setOAuthV1(c.token, c.tokenSecret);
        }
        sequence->append(command);
    }
}

// Publishes an item with its resources, topics, subscription, connections and packages as one
// sequence, so a single cancel stops the lot. The item goes first, and topics come before the
// subscription that may name them. On failure the last executed command decides which message the
// user sees.
bool QZORServerUtil::publishItem(const QString &repository, const QString &item, const QString &description,
                                 const QStringList &resourceFiles, const QStringList &resourceFolders,
                                 const QStringList &services, bool replaceResources,
                                 const std::optional<SubscriptionDetails> &subscription,
                                 const QStringList &topicsToCreate, const QZORServerMountPointItem &destination,
                                 const QList<ConnectionDetails> &connections,
                                 const QList<WebServiceDetails> &webServices,
                                 const std::optional<QString> &commitMessage, const QStringList &packages,
                                 QWidget *widget)
{
    Commands commands(widget);
    auto *sequence = commands.make<Sequential>();
    auto *publish = new PublishItemRest(repository, sequence);
    publish->setItem(item);
    publish->setDescription(description);
    publish->setServices(services);
    // An absent message leaves the command's default in place, which is different from setting an
    // empty one.
    if (commitMessage)
        publish->setCommitMessage(*commitMessage);
    if (replaceResources)
        publish->setPublishMode(1);
    // With a valid destination the files go to the shared folder through
    // addMountPointUploadCommands() instead; setting them here as well would upload them twice.
    if (!destination.isValid())
        publish->setResourceFilePaths(resourceFiles);
    sequence->append(publish);
    for (const QString &topic : topicsToCreate)
        sequence->append(new CreateTopic(topic, QString(), sequence));
    // Needed in both branches below: the same name is used to create the subscription and to
    // delete it.
    const QString subscriptionName = generateSubscriptionName(repository, item);
    if (subscription) {
        auto *create = new CreateSubscription(subscriptionName, repository, item, sequence);
        create->setTopics(subscription->topics);
        create->setSuccessTopics(subscription->successTopics);
        create->setFailureTopics(subscription->failureTopics);
        create->setProperties(subscription->description, subscription->properties);
        sequence->append(create);
    } else if (Manager::instance()->state() == 1) {
        sequence->append(new DeleteSubscription(subscriptionName, sequence));
    }
    addMountPointUploadCommands(sequence, resourceFiles, resourceFolders, destination, sequence);
    addConnectionCommands(sequence, connections, webServices, sequence);
    if (!packages.isEmpty())
        sequence->append(new AddPackages(packages, sequence));

    const int code = executeServerCommand(sequence, widget);
    if (code == 0)
        return true;
    QString message;
    QString informative;
    // The code alone does not tell which step it belongs to; the type of the last executed command
    // does. A null pointer is fine here, as the casts then give null.
    Command *last = sequence->lastExecuted();
    QString connectionName;
    if (auto *database = dynamic_cast<AddDatabaseConnection *>(last))
        connectionName = database->name();
    else if (auto *web = dynamic_cast<AddWebConnection *>(last))
        connectionName = web->name();
    // Both kinds of connection share the messages below, which name the connection concerned.
    const bool isConnection = dynamic_cast<AddDatabaseConnection *>(last) || dynamic_cast<AddWebConnection *>(last);
    if (isConnection && code == 7) {
        message = tr("Additional permissions are required to upload connections.");
        informative = tr("Unable to upload <b>%1</b> because <b>Create Connections</b> permission is required to "
                         "upload connections to ZOR Server.")
                          .arg(connectionName);
    } else if (isConnection && code == 17) {
        message = tr("A connection with the same name already exists.");
        informative = tr("Unable to upload <b>%1</b> because a connection with the same name already exists on ZOR "
                         "Server.")
                          .arg(connectionName);
    } else if (dynamic_cast<CreateSubscription *>(last) && code == 17) {
        // Code 17 again means that a name is taken, but here it came from the subscription step,
        // so the text speaks of the notification service.
        message = tr("A subscription with the same name already exists.");
        informative = tr("Unable to use <b>Notification Service</b> because a workspace subscription with the same "
                         "name already exists on ZOR Server.");
    }
    // A message was set for the special cases only. The rest, a cancel included, goes to
    // showErrorDialog(), which ignores -1.
    if (!message.isEmpty())
        QZORMessageBox::showError(widget, message, informative, QString());
    else
        showErrorDialog(code, widget);
    return false;
}

// Logs in, publishes an existing item again and logs out, so callers need no session of their own.
// A failed login has already been reported by connect().
bool QZORServerUtil::connectAndRepublishItem(const Info &info, const QString &repository, const QString &item,
                                             const QString &description, QWidget *widget)
{
    int build = 0;
    if (!connect(info, build, widget))
        return false;
    Commands commands(widget);
    auto *sequence = commands.make<Sequential>();
    auto *publish = new PublishItemRest(repository, sequence);
    publish->setItem(item);
    publish->setDescription(description);
    publish->setPublishMode(2);
    sequence->append(publish);
    // Last in the sequence, because the publish command before it needs the session.
    sequence->append(new Disconnect(sequence));
    const int code = executeServerCommand(sequence, widget);
    if (code != 0) {
        showErrorDialog(code, widget);
        return false;
    }
    // Resources and services are passed as not changed, so the summary prints "Unmodified" for
    // both. The link uses the build number from the login and the bare file name: "work/roads.zmw"
    // becomes "roads.zmw".
    logPublishSummary(info, repository, item, false, QStringList(), false, QStringList(), std::nullopt, std::nullopt,
                      std::nullopt, QList<ConnectionDetails>(), QStringList(),
                      buildItemUrl(build, info.serverUrl(), repository, QFileInfo(item).fileName()), QStringList());
    return true;
}

// Logs in and checks that the server can take the given kind of web service. On an unsupported
// kind it shows an error and returns false, although the login itself succeeded.
bool QZORServerUtil::connectForUploadingWebService(const Info &info, const QString &kind, QWidget *widget)
{
    Commands commands(widget);
    auto *login = commands.make<ConnectRest>();
    login->setConnectionInfo(info);
    const int code = executeServerCommand(login, widget);
    if (code != 0) {
        showErrorDialog(code, login->errorMessage(), widget);
        return false;
    }
    // These bits must stay in step with the ones addConnectionCommands() tests for the same kinds.
    static const QHash<QString, int> bits{{QStringLiteral("BASIC"), 2},
                                          {QStringLiteral("TOKEN"), 8},
                                          {QStringLiteral("OAUTH"), 4},
                                          {QStringLiteral("OAUTHV1"), 16}};
    // An unknown kind gives 0 and is refused. With server kinds 6 (2 + 4), BASIC and OAUTH pass,
    // while TOKEN (8) does not.
    const int bit = bits.value(kind, 0);
    if (bit && (login->webConnectionKinds() & bit))
        return true;
    QZORMessageBox::showError(widget, tr("Web service not supported by ZOR Server."),
                              tr("The connected ZOR Server does not support this type of web service."));
    return false;
}

// Sends a single definition, to be added or changed as the action says. It expects that a login
// has been made, for example by connectForUploadingWebService().
bool QZORServerUtil::uploadWebService(AddWebService::Action::Type action, const WebServiceDetails &details,
                                      QWidget *widget)
{
    Commands commands(widget);
    auto *command = commands.make<AddWebService>(action);
    command->setDetails(details);
    const int code = executeServerCommand(command, widget);
    if (code != 0)
        showErrorDialog(code, widget);
    return code == 0;
}

// Copies a web service definition into plain strings and flags that no longer depend on the
// definition. Common fields come first, then the part for its concrete type. A null definition
// gives empty details, and a type matching none of the casts leaves the kind empty.
QZORServerUtil::WebServiceDetails QZORServerUtil::toWebServiceDetails(const IZORWebService *definition)
{
    WebServiceDetails details;
    if (!definition)
        return details;
    const auto text = [](const pkv::ex::UString &s) { return QZORNamedConnectionMgr::toQString(s); };
    details.common.name = text(definition->name());
    details.common.description = text(definition->description());
    details.common.url = text(definition->url());
    details.common.helpUrl = text(definition->helpUrl());
    details.common.iconUrl = text(definition->iconUrl());
    details.common.verifySsl = text(definition->verifySsl());
    // The user agent fields are filled in this mode alone; otherwise the flag is false and they
    // stay empty.
    details.common.hasUserAgent = definition->userAgentMode() == 1;
    if (details.common.hasUserAgent) {
        details.common.userAgentName = text(definition->userAgentName());
        details.common.userAgentValue = text(definition->userAgentValue());
    }
    details.common.shared = definition->isShared();
    // Joins parallel arrays into pairs and stops at the shorter one, so a name without a value is
    // dropped.
    const auto pairs = [&text](const pkv::ex::UStringArray &names, const pkv::ex::UStringArray &values) {
        QList<QPair<QString, QString>> result;
        for (std::size_t i = 0; i < names.size() && i < values.size(); ++i)
            result.append(qMakePair(text(names[i]), text(values[i])));
        return result;
    };
    // The casts are tried in order and the first match wins, so a type that fits two interfaces is
    // treated as the earlier one.
    if (auto *basic = dynamic_cast<const IZORBasicService *>(definition)) {
        details.kind = QStringLiteral("BASIC");
        details.basic.method = authenticationMethodText(basic->authenticationMethod());
    } else if (auto *token = dynamic_cast<const IZORTokenService *>(definition)) {
        details.kind = QStringLiteral("TOKEN");
        details.token.tokenUrl = text(token->tokenUrl());
        details.token.requestBody = text(token->requestBody());
        details.token.tokenName = text(token->tokenName());
        details.token.tokenLocation = text(token->tokenLocation());
        details.token.headerName = text(token->headerName());
        details.token.queryName = text(token->queryName());
        details.token.refreshable = token->refreshable() == 1;
        details.token.urlEncoded = token->urlEncoded() == 1;
        details.token.contentType = text(token->contentType());
        // A number outside these three leaves the format unset.
        switch (token->expiryFormat()) {
        case 0:
            details.token.expiryFormat = QStringLiteral("TIMEDURATION");
            break;
        case 1:
            details.token.expiryFormat = QStringLiteral("TIMEDATE");
            break;
        case 2:
            details.token.expiryFormat = QStringLiteral("TIMESTAMP");
            break;
        default:
            break;
        }
        pkv::ex::UStringArray names, values;
        token->getParameters(names, values);
        // The service with exactly this name gets special treatment: two of its parameters are
        // left out and one is shortened before upload.
        const bool server = details.common.name == QLatin1String("ZOR Server");
        for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) {
            const QString name = text(names[i]);
            QString value = text(values[i]);
            if (server
                && (name == QLatin1String("ZOR_SERVER_USE_WINDOWS_CREDENTIALS")
                    || name == QLatin1String("ZOR_SERVER_AUTHENTICATION_METHOD_DEFAULT_VALUE")))
                continue;
            if (server && name == QLatin1String("ZOR_SERVER_AUTHENTICATION_METHOD")) {
                // The value is rewritten only if it has five parts separated by spaces and the
                // fourth has three pieces separated by "%". Another shape passes through
                // unchanged.
                QStringList parts = QZORStringToList(value, QStringLiteral(" "), true, true, false, false);
                if (parts.size() == 5) {
                    QStringList pieces = QZORStringToList(parts.at(3), QStringLiteral("%"), true, true, false, false);
                    if (pieces.size() == 3) {
                        // Drops the last piece and then the last two elements of the others:
                        // "a,b,c%d,e,f,g%h" becomes "a%d,e".
                        pieces.removeLast();
                        for (QString &piece : pieces) {
                            QStringList elements =
                                QZORStringToList(piece, QStringLiteral(","), true, true, false, false);
                            // Without qMax() a piece with one element would ask for a length of
                            // -1, which mid() reads as everything up to the end, and the element
                            // would be kept.
                            elements = elements.mid(0, qMax(0, elements.size() - 2));
                            piece = QZORListToString(elements, QStringLiteral(","), true, false);
                        }
                        parts[3] = pieces.join(QLatin1Char('%'));
                        value = parts.join(QLatin1Char(' '));
                    }
                }
            }
            details.token.parameters.append(qMakePair(name, value));
        }
    } else if (auto *oauth = dynamic_cast<const IZOROAuthV2WebService *>(definition)) {
        details.kind = QStringLiteral("OAUTH");
        details.oauth.authUrl = text(oauth->authorizationUrl());
        details.oauth.tokenUrl = text(oauth->tokenUrl());
        details.oauth.refreshUrl = text(oauth->refreshUrl());
        details.oauth.clientId = text(oauth->clientId());
        details.oauth.clientSecret = text(oauth->clientSecret());
        details.oauth.redirectUri = text(oauth->redirectUri());
        details.oauth.scope = text(oauth->scope());
        details.oauth.responseType = text(oauth->responseType());
        details.oauth.usesState = oauth->usesState() == 1;
        details.oauth.usesPkce = oauth->usesPkce() == 1;
        pkv::ex::UStringArray names, values, enabled;
        oauth->getAuthorizationParameters(names, values);
        // The pairs are copied before the arrays are used again for the token parameters and the
        // headers.
        details.oauth.authParameters = pairs(names, values);
        oauth->getTokenParameters(names, values);
        details.oauth.tokenParameters = pairs(names, values);
        details.oauth.refreshable = oauth->refreshable() == 1;
        details.oauth.tokenLocation = text(oauth->tokenLocation());
        // Only the headers in use go to the server.
        oauth->getHeaders(names, values, enabled);
        // Three parallel arrays this time, and the flag is the text "1" and not a number.
        for (std::size_t i = 0; i < names.size() && i < values.size() && i < enabled.size(); ++i)
            if (text(enabled[i]) == QLatin1String("1"))
                details.oauth.headers.append(qMakePair(text(names[i]), text(values[i])));
    } else if (auto *v1 = dynamic_cast<const IZOROAuthV1WebService *>(definition)) {
        details.kind = QStringLiteral("OAUTHV1");
        details.oauthv1.requestTokenUrl = text(v1->requestTokenUrl());
        details.oauthv1.authorizeUrl = text(v1->authorizeUrl());
        details.oauthv1.accessTokenUrl = text(v1->accessTokenUrl());
        details.oauthv1.consumerKey = text(v1->consumerKey());
        details.oauthv1.consumerSecret = text(v1->consumerSecret());
    }
    return details;
}

// Derives the name from user, repository and item, so the same input gives the same name:
// publishItem() relies on that to delete an old subscription, and the log to print it. User "ana",
// repository "Roads" and item "maps/load.v2.zmw" give "ana.Roads.load.v2".
QString QZORServerUtil::generateSubscriptionName(const QString &repository, const QString &item)
{
    const QString user = Manager::instance()->restUsername();
    const QString base = QFileInfo(item).completeBaseName();
    QString name = QStringList{user, repository, base}.join(QLatin1Char('.'));
    // Beyond 255 characters the three parts are cut to 64 each, which gives at most 3 * 64 + 2 =
    // 194 with the dots.
    if (name.size() > 255)
        name = QStringList{user.left(64), repository.left(64), base.left(64)}.join(QLatin1Char('.'));
    // Slashes of both kinds can come in with a user or repository name; the user "CORP\ana"
    // appears as "CORP-ana". The length does not change, so the check above still holds.
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    name.replace(QLatin1Char('\\'), QLatin1Char('-'));
    return name;
}

// Tells the user where the files will go. The place is escaped because it is put into rich text,
// where a "<" in a folder name would otherwise be read as markup.
QString QZORServerUtil::generateDestinationText(const QZORServerMountPointItem &destination)
{
    const QString place = destination.isValid() ? tr("Shared Resource Folder (%1)").arg(destination.toDisplayString())
                                                : tr("Repository (Files Only)");
    return tr("Selected files will be uploaded to:<br><b>%1</b>").arg(place.toHtmlEscaped());
}

// Sums up the selection in one of three forms. The size covers the single files only; folders are
// counted but not measured.
QString QZORServerUtil::generateUploadLabelText(const QStringList &files, const QStringList &folders)
{
    const QString size = QZORToHumanReadableBytes(QZORTotalFileSize(files));
    if (folders.isEmpty())
        return tr("%1 file(s), %2").arg(files.size()).arg(size);
    if (files.isEmpty())
        return tr("%1 folder(s)").arg(folders.size());
    return tr("%1 file(s), %2 and %3 folder(s)").arg(files.size()).arg(size).arg(folders.size());
}

// Collects label and value rows first and prints them afterwards, because the width of the label
// column is known only when the rows are complete. Without a logger nothing is done.
void QZORServerUtil::logPublishSummary(const Info &info, const QString &repository, const QString &item,
                                       bool resourcesChanged, const QStringList &resourceFiles, bool servicesChanged,
                                       const QStringList &services, const std::optional<QStringList> &writersInDownload,
                                       const std::optional<QStringList> &writersInStream,
                                       const std::optional<SubscriptionDetails> &subscription,
                                       const QList<ConnectionDetails> &connections, const QStringList &webServices,
                                       const QString &directLink, const QStringList &packages)
{
    QZORAbstractLogger *logger = Manager::instance()->logger();
    if (!logger)
        return;
    // A row is a label with a list of values: the first is printed beside the label and the others
    // below it.
    QList<QPair<QString, QStringList>> rows;
    const QFileInfo itemInfo(item);
    // The item's name is shown without its folder and with a lower-case suffix, so
    // "work/Roads.ZMW" is logged as "Roads.zmw".
    rows << qMakePair(tr("ZOR Server URL"), QStringList{info.serverUrl()})
         << qMakePair(tr("Username"), QStringList{info.userName()})
         << qMakePair(tr("Repository"), QStringList{repository})
         << qMakePair(tr("Name"), QStringList{QStringLiteral("%1.%2").arg(itemInfo.completeBaseName(),
                                                                          itemInfo.suffix().toLower())})
         << qMakePair(tr("Direct Link"), QStringList{directLink});
    QStringList resources;
    // Three cases are kept apart: resources not touched, resources changed to none, and a list
    // with one line per file.
    if (!resourcesChanged)
        resources << tr("Unmodified");
    else if (resourceFiles.isEmpty())
        resources << tr("None");
    else
        for (const QString &file : resourceFiles)
            resources << QDir::toNativeSeparators(file);
    rows << qMakePair(tr("Uploaded Resources"), resources);
    // The same three cases as for the resources, with the names in natural order.
    rows << qMakePair(tr("Registered Services"), !servicesChanged     ? QStringList{tr("Unmodified")}
                                                 : services.isEmpty() ? QStringList{tr("None")}
                                                                      : QZORSortStringList(services, QZORSortNatural));
    // No value leaves the row out. A present but empty list adds a row that prints nothing, since
    // the loop below runs over its values.
    if (writersInDownload)
        rows << qMakePair(tr("Included Writers in Download"), *writersInDownload);
    if (writersInStream)
        rows << qMakePair(tr("Included Writers in Stream"), *writersInStream);
    // The name is worked out again here and matches the published one, given the same user,
    // repository and item.
    if (subscription)
        rows << qMakePair(tr("Subscription Name"), QStringList{generateSubscriptionName(repository, item)});
    if (!connections.isEmpty()) {
        QStringList names;
        for (const ConnectionDetails &c : connections)
            names << c.name;
        rows << qMakePair(tr("Uploaded Connections"), names);
    }
    if (!webServices.isEmpty())
        rows << qMakePair(tr("Uploaded Web Services"), webServices);
    if (!packages.isEmpty())
        rows << qMakePair(tr("Uploaded Packages"), packages);
    rows << qMakePair(tr("Time"), QStringList{QDateTime::currentDateTime().toString()});

    const QString title = tr("Publish Summary");
    // Two characters repeated 39 times make a line of 78, the same 78 that centres the title
    // below.
    const QString separator = QStringLiteral("=-").repeated(39);
    logger->log(separator, 0);
    // Half of the free width goes in front: a title of 15 characters gets (78 - 15) / 2 = 31
    // spaces.
    logger->log(QString((78 - title.size()) / 2, QLatin1Char(' ')) + title, 0);
    logger->log(separator, 0);
    int width = 0;
    // The longest label sets the column width, so translated labels line up as well.
    for (const auto &row : rows)
        width = qMax(width, row.first.size());
    for (const auto &row : rows) {
        for (int i = 0; i < row.second.size(); ++i) {
            // An empty first value, such as a missing user name, suppresses the line with the
            // label.
            if (i == 0 && row.second.at(0).isEmpty())
                continue;
            // Further values get blanks as wide as the label and three spaces in place of " : ",
            // so they stand exactly below the first one.
            if (i == 0)
                logger->log(QStringLiteral("%1 : %2").arg(row.first.leftJustified(width), row.second.at(0)), 0);
            else
                logger->log(QStringLiteral("%1   %2").arg(QString().leftJustified(width), row.second.at(i)), 0);
        }
    }
    logger->log(separator, 0);
}
