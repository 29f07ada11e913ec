/*
 * Creates, sets up and destroys the process's Qt application for several users who may each ask
 * for it, and sends Qt's messages to the engine log. createQApp and destroyQApp are counted and
 * have to be paired; the first creation also runs initQApp, which installs the message handler,
 * the translations, the style and the icon. If a host has already made an application, it is used
 * as it is and not deleted here.
 */
#include "app/qzorqapp.h"

#include <pkv/locale.h>
#include <qzorcore/qzorcore.h>
#include <qzorcore/qzorfolders.h>
#include <qzorcore/qzorlocalizer.h>
#include <qzorcore/qzorsettingsmgr.h>
#include <zor/izorlogfile.h>
#include <zor/izorsession.h>
#include <zor/zor.h>
#include <zor/zorstring.h>

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QProcess>
#include <QStyleHints>
#include <QTranslator>
#include <atomic>
#include <cstring>
#include <exception>
#include <vector>

#include "widgets/styles/qzorcommonproxystyle.h"

namespace {

// True while the application is one that createQApp made; destroyQApp deletes it only then.
bool gCreated = false;
// Keeps the message handler silent until initQApp runs and makes initQApp run once per
// application. Atomic, because Qt messages can come from any thread.
std::atomic<bool> gInitPending{true};
std::atomic<bool> gStopForwarding{false};
int gCreateCount = 0;

// The arguments of the first creation, kept for the life of the process. Each application
// gets its own pointer array over them, because Qt removes the arguments it consumes.
struct ArgumentCopy
{
    std::vector<std::vector<char>> strings;
    std::vector<char *> pointers;
    int argc = 0;

    // Qt keeps referring to argc and the pointer array while the application lives, so both stay
    // in this object. The array ends in a null pointer as in main: two arguments give three
    // pointers and an argc of 2.
    char **fresh()
    {
        pointers.clear();
        for (auto &s : strings)
            pointers.push_back(s.data());
        pointers.push_back(nullptr);
        argc = int(strings.size());
        return strings.empty() ? nullptr : pointers.data();
    }
};
ArgumentCopy *gArguments = nullptr;

const char kQtConfVariable[] = "ZOR_QT_CONF";

// Severity of the engine log for a Qt message type.
int engineSeverity(QtMsgType type)
{
    switch (type) {
    case QtWarningMsg:
        return 1;
    case QtCriticalMsg:
        return 2;
    case QtFatalMsg:
        return 3;
    default:
        return 0;
    }
}

QString engineLocaleName()
{
    return QString::fromLatin1(QByteArray::fromStdString(pkv::ex::locale::name().toUtf8()));
}

// A session of its own for each message, so the handler shares nothing between threads.
// A fresh session writes to no file, so it joins the log file of the process's session
// when there is one.
void writeToEngineLog(QtMsgType type, const QString &message)
{
    IZORSession *session = nullptr;
    if (ZOR_createSession(session) != ZOR_SUCCESS || !session)
        return;
    IZORLogFile *processLog = QZORCore::gSession ? QZORCore::gSession->logFile() : nullptr;
    const QByteArray processLogName = processLog ? QByteArray(processLog->getFileName()) : QByteArray();
    ZOR_Status status;
    if (processLogName.isEmpty()) {
        status = session->init(nullptr);
    } else {
        ZORStringArray directives;
        directives.append("LOG_FILENAME");
        directives.append(processLogName.constData());
        // Appending adds to what the process's session has already written to the same file.
        directives.append("LOG_APPEND");
        directives.append("YES");
        status = session->init(&directives);
    }
    if (status == ZOR_SUCCESS) {
        if (IZORLogFile *log = session->logFile())
            log->logMessageString(QStringLiteral("Qt: %1").arg(message).toLocal8Bit().constData(),
                                  ZOR_MsgLevel(engineSeverity(type)));
    }
    ZOR_destroySession(session);
}

void qtMessageHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (gInitPending || gStopForwarding)
        return;
    // Forwarding can itself raise Qt messages (the engine session is made per message):
    // those are dropped rather than forwarded again.
    static thread_local bool forwarding = false;
    // The flag is per thread, so a message from another thread still gets through while this one
    // is forwarding.
    if (forwarding)
        return;
    forwarding = true;
    const QStringList environment = QProcess::systemEnvironment();
    const bool wanted = std::any_of(environment.cbegin(), environment.cend(), [](const QString &entry) {
        // The variable's presence decides, not its value: "ZOR_LOG_QT=0" turns forwarding on as
        // well. It is looked up for each message, so a change while running takes effect.
        return entry.startsWith(QLatin1String("ZOR_LOG_QT="));
    });
    if (wanted)
        writeToEngineLog(type, message);
    forwarding = false;
}

void applyForcedColourScheme()
{
    auto mode = QZORCommonProxyStyle::AutomaticStyle;
    // The last of the two switches wins, in any letter case: "-forcelight -ForceDark" gives the
    // dark style.
    for (const QString &argument : QCoreApplication::arguments()) {
        const QString lower = argument.toLower();
        if (lower == QLatin1String("-forcelight"))
            mode = QZORCommonProxyStyle::LightStyle;
        else if (lower == QLatin1String("-forcedark"))
            mode = QZORCommonProxyStyle::DarkStyle;
    }
    QZORCommonProxyStyle *style = QZORCommonProxyStyle::getStyle(mode);
    QApplication::setStyle(style);
    QApplication::setPalette(style->standardPalette());
    QGuiApplication::styleHints()->setShowShortcutsInContextMenus(true);
}

void setApplicationIcon()
{
    const QString icon = QStringLiteral(":/images/zor_app.svg");
    // initQApp also calls this without a GUI; the cast then gives null and no icon is set.
    if (QFileInfo::exists(icon) && qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::setWindowIcon(QIcon(icon));
}

QString resourceFolder()
{
    return QZORZorHome() + QStringLiteral("res");
}

} // namespace

void setZorQtConfEnvVariable()
{
    const QByteArray value = qgetenv(kQtConfVariable);
    if (!value.isEmpty()) {
        const QString folder = QDir(QString::fromLocal8Bit(value)).absolutePath();
        // A folder given from outside is kept only if it really holds a qt.conf; otherwise the
        // variable is pointed at the home folder.
        if (QFileInfo::exists(folder + QDir::separator() + QStringLiteral("qt.conf")))
            return;
    }
    qputenv(kQtConfVariable, QZORZorHome().toLocal8Bit());
}

void unsetZorQtConfEnvVariable()
{
    qunsetenv(kQtConfVariable);
}

// Has to run before the QApplication is constructed, since Qt reads the scaling and OpenGL
// attributes while starting up.
void setGlobalQtApplicationAttributes()
{
    const bool highDpi = QZORSettingsMgr::GetSettingBool(QStringLiteral("Enable High DPI Scaling"), true, 2);
    const bool webviewOpenGL = QZORSettingsMgr::GetSettingBool(QStringLiteral("Enable OpenGL For Webview"), false, 2);
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, highDpi);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, highDpi);
    // A QT_OPENGL set in the environment keeps its say over the OpenGL implementation.
    if (!qEnvironmentVariableIsSet("QT_OPENGL"))
        QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL, true);
    if (!webviewOpenGL)
        qputenv("QT_QUICK_BACKEND", "software");
}

void createQApp(int &argc, char **argv, bool gui)
{
    // startingUp() is true as long as no application object exists. With a host's application in
    // place this call just counts, and initQApp is left to be called separately.
    if (!gCreated && QCoreApplication::startingUp()) {
        gCreated = true;
        setZorQtConfEnvVariable();
        // Later creations reuse the first arguments and ignore the ones passed in. The caller's
        // argc and argv are not changed.
        if (!gArguments) {
            gArguments = new ArgumentCopy;
            for (int i = 0; i < argc && argv; ++i) {
                const char *arg = argv[i] ? argv[i] : "";
                // The extra 1 copies the terminating zero too: "-x" is stored as three characters.
                gArguments->strings.emplace_back(arg, arg + std::strlen(arg) + 1);
            }
        }
        char **copy = gArguments->fresh();
        if (gui) {
            setGlobalQtApplicationAttributes();
            new QApplication(gArguments->argc, copy);
        } else {
            new QCoreApplication(gArguments->argc, copy);
        }
        initQApp(gui);
        unsetZorQtConfEnvVariable();
    }
    ++gCreateCount;
}

void destroyQApp()
{
    // Two createQApp calls need two destroyQApp calls; the first of these only lowers the count to
    // 1.
    --gCreateCount;
    if (gCreateCount > 0)
        return;
    // Forwarding ends with the last user of the application, not with any earlier one.
    gStopForwarding = true;
    if (!gCreated)
        return;
    gCreated = false;
    // Set before the delete, so messages raised during destruction are dropped, and a later
    // createQApp runs initQApp afresh.
    gInitPending = true;
    delete QCoreApplication::instance();
}

void initQApp(bool gui)
{
    if (!gInitPending)
        return;
    // Cleared before the steps below, so that Qt messages they raise can already be forwarded.
    gInitPending = false;
    qInstallMessageHandler(qtMessageHandler);
    initLocalization();
    if (gui)
        applyForcedColourScheme();
    setApplicationIcon();
}

// Qt searches the translator installed last first, so the qt_ texts take precedence over the
// qtres_ ones, and those of a later initAppSpecificLocalization over both. A translator whose file
// does not load is not installed, and the application owns it all the same.
void initLocalization()
{
    QCoreApplication *app = QCoreApplication::instance();
    const QString locale = engineLocaleName();
    const QString folder = resourceFolder();

    auto *library = new QTranslator(app);
    if (library->load(QStringLiteral("qtres_") + locale, folder))
        QCoreApplication::installTranslator(library);

    auto *qt = new QTranslator(app);
    const QString qtName = QStringLiteral("qt_") + locale;
    // The built-in resource is tried first, the resource folder only if that fails.
    if (qt->load(QStringLiteral(":/") + qtName) || qt->load(qtName, folder))
        QCoreApplication::installTranslator(qt);

    QZORLocalizer::init();
}

void initAppSpecificLocalization(const QString &appName)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(appName + QLatin1Char('_') + engineLocaleName(), resourceFolder()))
        QCoreApplication::installTranslator(translator);
}

bool QZORFindArgument(const QString &name, const QString &argument)
{
    return argument == QLatin1Char('/') + name || argument == QLatin1Char('-') + name
           || argument == QLatin1String("--") + name;
}

// Removes each match from the list and tells whether there was any. A value after the switch
// stays: for "log", the list "-log", "a.txt" becomes "a.txt".
bool QZORFindArguments(const QString &name, QStringList &arguments, Qt::CaseSensitivity cs)
{
    const QStringList forms = {QLatin1Char('/') + name, QLatin1Char('-') + name, QLatin1String("--") + name};
    const int before = arguments.size();
    arguments.erase(
        std::remove_if(arguments.begin(), arguments.end(), [&](const QString &a) { return forms.contains(a, cs); }),
        arguments.end());
    return arguments.size() != before;
}

QZORApplication::QZORApplication(int &argc, char **argv) : QApplication(argc, argv) {}

QZORApplication::QZORApplication(int &argc, char **argv, bool flags) : QApplication(argc, argv, flags) {}

// Keeps a std::exception thrown by an event handler from passing through Qt's event loop. It is
// reported as a critical message and the event counts as not handled; exceptions of other types
// still pass through.
bool QZORApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        qCritical("Exception: %s", e.what());
        return false;
    }
}
