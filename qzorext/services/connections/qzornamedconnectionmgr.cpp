/*
 * Calls from Qt code are passed to the one named-connection store, with texts converted to the
 * engine's string type on the way in and back to QString on the way out. A single manager, made on
 * demand by instance(), serves the process, and its signals tell listeners that the store was
 * switched or a connection changed or went away. Store exceptions pass through to the caller,
 * except in aesEncryptData, which logs them and returns false. Both the logging and the error-text
 * methods read an exception by handing it a visitor with callbacks.
 */
#include "services/connections/qzornamedconnectionmgr.h"

#include <plugvane/zorlocalizedmessagedatabase.h>
#include <qzorcore/qzorloglevel.h>
#include <qzorcore/qzorstringcodecs.h>
#include <qzorlog/qzorlogmanager.h>
#include <webservices/webserviceexception.h>
#include <zorpackages/packageinfo.h>
#include <zorpackages/qzorpackagemanager.h>

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>

namespace {

// Set by instance() and cleared by the destructor, so a later instance() makes a new manager
// instead of returning a dead one.
QZORNamedConnectionMgr *theManager = nullptr;

// The level of the places and name/value pairs of an exception: detail.
constexpr int kDetailLevel = 6;

void logLine(const QString &text, int level)
{
    // Engine levels 0 to 3 are information to fatal; anything above them is detail (the log
    // manager's detail level).
    QZORLogLevel logLevel(QZORLogLevel::INFORM);
    // Level 1 is converted as an engine level, kDetailLevel (6) lies above the fatal level and
    // becomes DEBUG, and a negative level stays INFORM.
    if (level >= ZOR_INFORM && level <= ZOR_FATAL)
        logLevel = QZORLogLevel::fromZORMsgLevel(ZOR_MsgLevel(level));
    else if (level > ZOR_FATAL)
        logLevel = QZORLogLevel(QZORLogLevel::DEBUG);
    QZORLogManager::instance()->log(logLevel, text);
}

QString packText(const WebServiceException::MessagePack &pack)
{
    QStringList parts;
    for (const pkv::ex::UString &argument : pack.arguments)
        parts << QZORNamedConnectionMgr::toQString(argument);
    // A negative number marks a message without one: the arguments "a" and "b" then give "a b",
    // while with number 12 they give "12: a, b".
    if (pack.number < 0)
        return parts.join(QLatin1Char(' '));
    return QStringLiteral("%1: %2").arg(pack.number).arg(parts.join(QLatin1String(", ")));
}

// The closing slash makes a later startsWith compare whole folder names: "/data/a" becomes
// "/data/a/", which is no prefix of "/data/ab/". Lower case and forward slashes let different
// spellings of one path match.
QString normalisedFolder(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path.toLower();
}

pkv::ex::UStringArray toArray(const QStringList &list)
{
    pkv::ex::UStringArray result;
    for (const QString &s : list)
        result.push_back(QZORNamedConnectionMgr::toUString(s));
    return result;
}

// The comparison respects letter case, so "Db" and "db" both stay. Each text is searched for in
// the result so far, which keeps the order but costs quadratic time on long lists.
QStringList withoutDuplicates(const QStringList &list)
{
    QStringList result;
    for (const QString &s : list)
        if (!result.contains(s))
            result << s;
    return result;
}

} // namespace

QZORNamedConnectionMgr *QZORNamedConnectionMgr::instance()
{
    // The lock is held until the manager is made and stored, so two threads asking at once cannot
    // each create one.
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    if (theManager)
        return theManager;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        // As a child of the application object the manager is deleted along with it; without an
        // application it has no parent.
        theManager = new QZORNamedConnectionMgr(app);
        return theManager;
    }
    // First asked for on another thread (a pool thread of a background lookup): the manager
    // still belongs to the application's thread, where it takes the application as its parent
    // (a parent can only be set on the parent's own thread).
    auto *manager = new QZORNamedConnectionMgr(nullptr);
    // The listing thread object is a member and not a QObject child, so moving the manager would
    // leave it behind. Both moves must happen here, because an object can only be pushed away from
    // the thread it currently belongs to.
    manager->ncThread_.moveToThread(app->thread());
    manager->moveToThread(app->thread());
    // The queued call may run after the manager has been deleted; the guard then reads null and
    // nothing is touched. Using the application as context makes the call run on its thread.
    QPointer<QZORNamedConnectionMgr> guard(manager);
    QMetaObject::invokeMethod(
        app,
        [guard, app] {
            if (guard)
                guard->setParent(app);
        },
        Qt::QueuedConnection);
    theManager = manager;
    return theManager;
}

// The store is borrowed: the manager keeps the pointer for its whole life and does not delete it.
QZORNamedConnectionMgr::QZORNamedConnectionMgr(QObject *parent) : QObject(parent), store_(getNamedConnectionManager())
{}

QZORNamedConnectionMgr::~QZORNamedConnectionMgr()
{
    // Destroying a QThread that still runs aborts the program, so the destructor waits first; for
    // a thread never started this returns at once. The order matters too: the listing calls
    // instance() itself, and with theManager already cleared it could create a second manager.
    ncThread_.wait();
    if (theManager == this)
        theManager = nullptr;
}

ZOR_NamedConnectionStorageType QZORNamedConnectionMgr::getNamedConnectionStorageType()
{
    return store_->storageType();
}

QString QZORNamedConnectionMgr::getNamedConnectionStorageLocation()
{
    return toQString(store_->storageLocation());
}

QString QZORNamedConnectionMgr::getDefaultOwner()
{
    return toQString(store_->defaultOwner());
}

void QZORNamedConnectionMgr::setNamedConnectionDatabase(ZOR_NamedConnectionStorageType type, const QString &location,
                                                        const QHash<QString, QString> &parameters)
{
    // A listing in progress reads the same store, so the switch blocks the caller until it is
    // done. The list it leaves behind is that of the old database.
    if (ncThread_.isRunning())
        ncThread_.wait();
    // keys() and values() of an unchanged QHash come in the same order, so the name and the value
    // at one position belong together.
    store_->setDatabase(type, toUString(location), toArray(parameters.keys()), toArray(parameters.values()));
    Q_EMIT dbChanged();
}

QStringList QZORNamedConnectionMgr::getNamedConnections()
{
    // No service is given, so names of all services are asked for; getNamedConnectionsByService
    // passes a name to the same store call.
    return withoutDuplicates(toQStringList(store_->namedConnections(std::nullopt)));
}

// The second parameter has no effect on the result.
QStringList QZORNamedConnectionMgr::getNamedConnectionsByService(const QString &serviceName,
                                                                 const std::optional<QString> &)
{
    return withoutDuplicates(toQStringList(store_->namedConnections(toUString(serviceName))));
}

std::unique_ptr<IZORNamedConnection> QZORNamedConnectionMgr::getNamedConnection(const QString &name,
                                                                                const QString *owner)
{
    // A null owner is passed on as null and not as an empty text, so the store can tell "no owner
    // given" from an owner that is empty.
    if (!owner)
        return store_->namedConnection(toUString(name), nullptr);
    const pkv::ex::UString ownerText = toUString(*owner);
    return store_->namedConnection(toUString(name), &ownerText);
}

std::unique_ptr<IZORNamedConnection> QZORNamedConnectionMgr::getNamedConnectionDllPtr()
{
    return nullptr;
}

std::unique_ptr<IZORNamedConnectionImportData> QZORNamedConnectionMgr::getImportDataDllPtr()
{
    return nullptr;
}

std::unique_ptr<IZORDatabaseConnection> QZORNamedConnectionMgr::getDatabaseConnectionDllPtr()
{
    return nullptr;
}

std::unique_ptr<IZORWebService> QZORNamedConnectionMgr::getWebServiceDllPtr()
{
    return nullptr;
}

std::unique_ptr<IZORNamedConnection> QZORNamedConnectionMgr::createNamedConnection(ZOR_NamedConnectionType kind,
                                                                                   const QString &name)
{
    return store_->createNamedConnection(kind, toUString(name));
}

std::unique_ptr<IZORNamedConnection> QZORNamedConnectionMgr::createNamedConnection(const IZORWebService &service)
{
    return store_->createNamedConnection(service);
}

void QZORNamedConnectionMgr::updateNamedConnection(const IZORNamedConnection &connection)
{
    store_->updateNamedConnection(connection);
    // The signal does not say which connection changed, so a listener has to read the store again.
    Q_EMIT connectionChanged();
}

void QZORNamedConnectionMgr::deleteNamedConnection(const QString &name, const QString &owner)
{
    store_->deleteNamedConnection(toUString(name), toUString(owner));
    Q_EMIT connectionDeleted();
}

QStringList QZORNamedConnectionMgr::getWebServices(int filter)
{
    return toQStringList(store_->webServices(filter));
}

std::unique_ptr<IZORWebService> QZORNamedConnectionMgr::getWebService(const QString &name)
{
    return store_->webService(toUString(name));
}

std::unique_ptr<IZORWebService> QZORNamedConnectionMgr::createWebService(const QString &kind)
{
    return store_->createWebService(toUString(kind));
}

void QZORNamedConnectionMgr::saveWebService(const IZORWebService &service, const QString &name)
{
    store_->saveWebService(service, toUString(name));
}

void QZORNamedConnectionMgr::deleteWebService(const QString &name)
{
    store_->deleteWebService(toUString(name));
}

bool QZORNamedConnectionMgr::initJava()
{
    return store_->initJava();
}

void QZORNamedConnectionMgr::getNamedConnectionInfoByClass(ZOR_NamedConnectionType kind, QStringList &names,
                                                           QStringList &labels, QStringList &secrecy)
{
    // The store fills local arrays first, so the caller's three lists stay as they were if it
    // throws.
    pkv::ex::UStringArray n, l, s;
    store_->namedConnectionInfoByClass(kind, n, l, s);
    names = toQStringList(n);
    labels = toQStringList(l);
    secrecy = toQStringList(s);
}

QString QZORNamedConnectionMgr::exportNamedConnections(const QStringList &connections, const QStringList &services,
                                                       const QString &file, bool includeSecrets,
                                                       const QString &passphrase)
{
    return toQString(store_->exportNamedConnections(toArray(connections), toArray(services), toUString(file),
                                                    includeSecrets, toUString(passphrase)));
}

QString QZORNamedConnectionMgr::exportWebServices(const QStringList &services, const QString &file, bool includeSecrets,
                                                  const QString &passphrase)
{
    return toQString(
        store_->exportWebServices(toArray(services), toUString(file), includeSecrets, toUString(passphrase)));
}

std::unique_ptr<IZORNamedConnectionImportData> QZORNamedConnectionMgr::readExportFile(const QString &file,
                                                                                      const QString &passphrase)
{
    return store_->readExportFile(toUString(file), toUString(passphrase));
}

QStringList QZORNamedConnectionMgr::getDerivedWebServices(const QStringList &names)
{
    return toQStringList(store_->derivedWebServices(toArray(names)));
}

void QZORNamedConnectionMgr::getNewAccessToken(const IZOROAuthV2WebService *service, IZOROAuthV2Connection *connection)
{
    store_->newAccessToken(*service, *connection);
}

void QZORNamedConnectionMgr::regenerateEncryptionKey(bool keepSecrets, const QString &newKey)
{
    store_->regenerateEncryptionKey(keepSecrets, toUString(newKey));
}

bool QZORNamedConnectionMgr::aesEncryptData(QString &text)
{
    pkv::ex::UString data = toUString(text);
    // The store works on a converted copy, and the caller's text is replaced only after the call
    // has returned.
    try {
        store_->encryptData(data);
    } catch (WebServiceException &e) {
        logWebServiceException(e, 1);
        text.clear();
        return false;
    }
    text = toQString(data);
    return true;
}

QList<QPair<QString, QString>> QZORNamedConnectionMgr::getDisplayWebServices()
{
    const QString folder =
        QZORPackageManager::instance()->packageBaseDir().resourceDir(zorutil::ex::PackageDirectory::WebServices);
    const QStringList packages = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    QList<QPair<QString, QString>> result;
    for (const QString &name : getWebServices(7)) {
        // The test is a plain prefix match that respects letter case: with a folder "Geo", the
        // service "GeoLookup" gets a package display name and "Lookup" keeps its own. If the
        // folder does not exist the package list is empty, and every service shows its own name.
        const bool fromPackage = std::any_of(packages.cbegin(), packages.cend(),
                                             [&name](const QString &package) { return name.startsWith(package); });
        result.append(qMakePair(name, fromPackage ? zorutil::ex::getPackageDisplayName(name) : name));
    }
    // Services whose display names compare as equal keep the order in which the store listed them.
    std::stable_sort(result.begin(), result.end(),
                     [](const QPair<QString, QString> &a, const QPair<QString, QString> &b) {
                         return QZORNaturalStringCompare(a.second, b.second);
                     });
    return result;
}

bool QZORNamedConnectionMgr::showVisibilityOptions()
{
    // All three paths get the same form before comparing: "D:\Shared" becomes "d:/shared/", which
    // does not start with "c:/users/me/", so the options are shown. A store below either user
    // folder gives false.
    const QString location = normalisedFolder(getNamedConnectionStorageLocation());
    const QString home = normalisedFolder(QDir::homePath());
    const QString appData = normalisedFolder(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    return !location.startsWith(appData) && !location.startsWith(home);
}

QString QZORNamedConnectionMgr::getWebServiceErrorMsg(const WebServiceException &e)
{
    // The first numbered message for people; else the first message (the exception's own
    // text, which every exception carries from its construction).
    ZORMessagePack pack;
    bool numbered = false;
    bool any = false;
    WebServiceException::Visitor visitor;
    visitor.messagePack = [&](const WebServiceException::MessagePack &p) {
        // Messages numbered -1, 12 and 15 in turn: the first is kept as a fallback, 12 replaces
        // it, and 15 is ignored because a numbered one was found. With -1 twice, the first stays.
        if (numbered || (any && p.number < 0))
            return;
        any = true;
        numbered = p.number >= 0;
        pack.number = p.number;
        pack.arguments = p.arguments;
    };
    e.processInfo(visitor);
    if (!any)
        pack.arguments.push_back(toUString(QString::fromStdString(e.message())));
    return toQString(ZORLocalizedMessageDatabase::instance()->createFilledInMessage(pack).second);
}

quint32 QZORNamedConnectionMgr::getWebServiceErrorMsgNum(const WebServiceException &e)
{
    return e.messageNumber();
}

void QZORNamedConnectionMgr::logWebServiceError(WebServiceException &e, int level)
{
    logWebServiceException(e, level);
}

void QZORNamedConnectionMgr::logWebServiceException(WebServiceException &e, int level)
{
    // The mark is kept in the exception's own name/value pairs, so it travels along when the same
    // object is rethrown, and a handler farther out that logs it again returns here.
    std::string logged = "NO";
    e.getValue("ALREADY_LOGGED", logged);
    if (logged != "NO")
        return;
    // Remembers whether any message went out at the caller's level. If none did, the class name is
    // logged at that level instead of as detail, so the failure still shows up there.
    bool packLogged = false;
    WebServiceException::Visitor visitor;
    visitor.frame = [](const WebServiceException::Frame &frame) {
        const QString function = QString::fromStdString(frame.function);
        logLine(
            frame.file.empty()
                ? function
                : QStringLiteral("(%1:%2) %3").arg(QString::fromStdString(frame.file)).arg(frame.line).arg(function),
            kDetailLevel);
    };
    visitor.nameValue = [](const std::string &name, const std::string &value) {
        const QString n = QString::fromStdString(name);
        // The name alone decides about masking, and the mask has a fixed width, so it does not
        // give away the length of the value.
        logLine(n + QLatin1Char('=')
                    + (isSecretParameterName(n) ? QStringLiteral("********") : QString::fromStdString(value)),
                kDetailLevel);
    };
    visitor.messagePack = [&](const WebServiceException::MessagePack &pack) {
        logLine(packText(pack), level);
        packLogged = true;
    };
    e.processInfo(visitor);
    logLine(QStringLiteral("Exception Name: ") + QString::fromStdString(e.className()),
            packLogged ? kDetailLevel : level);
    // Set after the visit, so the mark does not appear among the logged name/value pairs. This is
    // also why the exception is taken by non-const reference.
    e.addNameValue("ALREADY_LOGGED", "YES");
}

pkv::ex::UString QZORNamedConnectionMgr::toUString(const QString &text)
{
    // The length is passed along instead of relying on a terminator. It counts UTF-16 units, so a
    // character outside the basic plane counts as two.
    return pkv::ex::UString(reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size()));
}

QString QZORNamedConnectionMgr::toQString(const pkv::ex::UString &text)
{
    // Without the explicit length, fromUtf16 would stop at the first null character.
    return QString::fromUtf16(text.utf16(), int(text.length()));
}

QStringList QZORNamedConnectionMgr::toQStringList(const pkv::ex::UStringArray &list)
{
    QStringList result;
    for (const pkv::ex::UString &s : list)
        result << toQString(s);
    return result;
}
