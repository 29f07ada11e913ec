/*
 * Checks how the library creates, counts, sets up and deletes the Qt application, along with its
 * argument helpers and its handling of exceptions in event delivery. The tests share process-wide
 * state: the application count, the arguments kept from the first creation, the environment and
 * the stored settings. They therefore balance creates with destroys and put the state they need in
 * place before they act. Tests of the set-up itself build a host application of their own, since
 * one created by the library would see the kept arguments.
 */
#include "app/qzorqapp.h"

#include <qzorcore/qzorfolders.h>
#include <qzorcore/qzorsettingsmgr.h>

#include <QDir>
#include <QFile>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QtTest>

#include "widgets/styles/qzorcommonproxystyle.h"
#include "widgets/styles/qzordarkmodestyle.h"

#include "widgettestutil.h"

namespace {

// Arguments as a host's main() has them, owned by the test.
struct Arguments
{
    // The pointers lead into the byte arrays of storage, and QCoreApplication keeps references to
    // argc and argv. An Arguments object must therefore be declared before the application that
    // uses it, so that it is destroyed later.
    explicit Arguments(const QStringList &list)
    {
        for (const QString &a : list)
            storage.push_back(a.toLocal8Bit());
        for (QByteArray &s : storage)
            pointers.push_back(s.data());
        // argv ends with a null pointer as in main(); argc does not count it.
        pointers.push_back(nullptr);
        argc = int(storage.size());
    }
    char **argv() { return pointers.data(); }

    std::vector<QByteArray> storage;
    std::vector<char *> pointers;
    int argc = 0;
};

// The arguments of the first createQApp in the process. Later creations see this list whatever
// they pass, so it also decides that their command line holds -forcedark.
const QStringList kFirst = {"tst_qzorqapp", "-forcedark", "first"};

// initQApp runs once per application this library created and deleted: a create and a
// destroy arm it again for a host's own application.
void rearmInit()
{
    // The count must be 0 on entry, or the destroy below would leave an application alive. A
    // console application is enough for arming.
    Arguments args({"unused"});
    createQApp(args.argc, args.argv(), false);
    destroyQApp();
    // A failure here returns from this helper alone; the calling test is marked as failed but runs
    // on.
    QVERIFY(!QCoreApplication::instance());
}

} // namespace

// Each test is meant to end with a count of 0 and no application, which is where the next one
// starts. A failed check returns from its test at once, so one failure can bring on others in the
// tests after it.
class tst_QZORQApp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Must stay the first slot. Qt Test runs the slots in the order of declaration, and a
    // createQApp in an earlier one would fix other arguments for the whole process.
    void firstArgumentsAreKeptForEveryApplication();
    void referenceCounting();
    void moreDestroysThanCreates();
    void hostApplicationIsCountedButNeverTouched();
    void consoleApplication();
    void applicationSetUp();
    void forcedColourScheme_data();
    void forcedColourScheme();
    void translationsForTheEngineLocale();
    void qtConfVariable_data();
    void qtConfVariable();
    void globalAttributes_data();
    void globalAttributes();
    void findArgument_data();
    void findArgument();
    void findArguments_data();
    void findArguments();
    void notifyTurnsStandardExceptionsIntoCriticalMessages();
};

void tst_QZORQApp::firstArgumentsAreKeptForEveryApplication()
{
    Arguments first(kFirst);
    createQApp(first.argc, first.argv(), true);
    QVERIFY(qobject_cast<QApplication *>(QCoreApplication::instance()));
    QCOMPARE(QCoreApplication::arguments(), kFirst);
    // A deep copy: the host may reuse its buffers.
    first.storage[2][0] = 'X';
    // With a shared buffer this would read "Xirst".
    QCOMPARE(QCoreApplication::arguments().at(2), QStringLiteral("first"));
    destroyQApp();
    QVERIFY(!QCoreApplication::instance());

    Arguments second({"tst_qzorqapp", "second"});
    createQApp(second.argc, second.argv(), true);
    // The new list is ignored even though the first application is gone: the arguments are kept
    // for the process, not for one application.
    QCOMPARE(QCoreApplication::arguments(), kFirst);
    destroyQApp();
}

void tst_QZORQApp::referenceCounting()
{
    Arguments args(kFirst);
    createQApp(args.argc, args.argv(), true);
    QCoreApplication *app = QCoreApplication::instance();
    // The count goes 1, 2, 1, 0 through this test; the object stays the same until it reaches 0.
    createQApp(args.argc, args.argv(), true);
    QCOMPARE(QCoreApplication::instance(), app);
    destroyQApp();
    QCOMPARE(QCoreApplication::instance(), app);
    destroyQApp();
    QVERIFY(!QCoreApplication::instance());
}

void tst_QZORQApp::moreDestroysThanCreates()
{
    Arguments args(kFirst);
    destroyQApp();
    destroyQApp(); // the count is now -2
    // The count is only -1 after this, yet an application must exist, so creation may not depend
    // on a positive count.
    createQApp(args.argc, args.argv(), true);
    QVERIFY(QCoreApplication::instance());
    // -1 after the create; the next destroy takes it to -2, zero or less: deleted.
    destroyQApp();
    QVERIFY(!QCoreApplication::instance());
    // The count is not clamped: from -2, four creates bring it to 2; one destroy leaves 1.
    for (int i = 0; i < 4; ++i)
        createQApp(args.argc, args.argv(), true);
    destroyQApp();
    QVERIFY(QCoreApplication::instance());
    // Five creates and five destroys in all: the count is back at 0 for the tests that follow.
    destroyQApp();
    QVERIFY(!QCoreApplication::instance());
}

void tst_QZORQApp::hostApplicationIsCountedButNeverTouched()
{
    // With initialisation armed, an unwanted set-up of the host's application would show as a
    // changed style instead of being skipped.
    rearmInit();
    Arguments args({"host", "-forcedark"});
    {
        // The inner block ends the host's life before the last check.
        QApplication host(args.argc, args.argv());
        QStyle *before = QApplication::style();
        createQApp(args.argc, args.argv(), true);
        QCOMPARE(QCoreApplication::instance(), &host);
        // Not initialised by createQApp: the host's style stays.
        QCOMPARE(QApplication::style(), before);
        // The count returns to 0 here, which would delete an application of the library's own. The
        // host's lives on the stack and must survive.
        destroyQApp();
        QCOMPARE(QCoreApplication::instance(), &host);
    }
    QVERIFY(!QCoreApplication::instance());
}

void tst_QZORQApp::consoleApplication()
{
    Arguments args(kFirst);
    createQApp(args.argc, args.argv(), false);
    QVERIFY(QCoreApplication::instance());
    // QApplication derives from QGuiApplication, so this one cast rules out both.
    QVERIFY(!qobject_cast<QGuiApplication *>(QCoreApplication::instance()));
    destroyQApp();
    QVERIFY(!QCoreApplication::instance());
}

void tst_QZORQApp::applicationSetUp()
{
    Arguments args(kFirst);
    createQApp(args.argc, args.argv(), true);
    auto *style = qobject_cast<QZORCommonProxyStyle *>(QApplication::style());
    QVERIFY(style);
    QCOMPARE(QApplication::palette(), style->standardPalette());
    QVERIFY(QGuiApplication::styleHints()->showShortcutsInContextMenus());
    QVERIFY(!QGuiApplication::windowIcon().isNull());
    // An icon made from a missing file is not null but yields a null pixmap, so the check above
    // alone would not notice a lost resource.
    QVERIFY(!QGuiApplication::windowIcon().pixmap(32, 32).isNull());
    destroyQApp();
}

void tst_QZORQApp::forcedColourScheme_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("dark");

    QTest::newRow("no switch: the stored or system theme (light here)") << QStringList{"host"} << false;
    QTest::newRow("dark") << QStringList{"host", "-forcedark"} << true;
    QTest::newRow("case is ignored") << QStringList{"host", "-ForceDark"} << true;
    QTest::newRow("the last switch wins") << QStringList{"host", "-ForceDark", "-FORCELIGHT"} << false;
    QTest::newRow("light then dark") << QStringList{"host", "-forcelight", "x", "-forcedark"} << true;
    // A comparison of the beginning alone would take this for the dark switch.
    QTest::newRow("a longer word is no switch") << QStringList{"host", "-forcedarker"} << false;
}

void tst_QZORQApp::forcedColourScheme()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, dark);

    // Each row needs this: initQApp would otherwise do nothing after the first, as the host's
    // application is not one the library deletes.
    rearmInit();
    Arguments args(arguments);
    // Built directly, because createQApp would put the kept arguments, with their -forcedark, in
    // place of the row's.
    QApplication host(args.argc, args.argv());
    initQApp(true);
    // The cast gives null for a light style, so one comparison serves both outcomes.
    QCOMPARE(qobject_cast<QZORDarkModeStyle *>(QApplication::style()) != nullptr, dark);
    QVERIFY(qobject_cast<QZORCommonProxyStyle *>(QApplication::style()));
}

void tst_QZORQApp::translationsForTheEngineLocale()
{
    // main() set the process locale to German; the library's and Qt's catalogues are built
    // into the resource folder beside the binaries.
    QVERIFY(QFile::exists(QZORZorHome() + QStringLiteral("res/qtres_de.qm")));
    rearmInit();
    Arguments args(kFirst);
    createQApp(args.argc, args.argv(), true);
    // Both texts are fetched while the application exists, since translate() works through its
    // translators. They are compared after destroyQApp, so that a mismatch cannot leave the count
    // at 1. Without a catalogue translate() returns the source text and the comparison fails.
    const QString library = QCoreApplication::translate("QObject", "... (%1 more)");
    const QString qt = QCoreApplication::translate("QPlatformTheme", "Cancel");
    destroyQApp();
    QCOMPARE(library, QStringLiteral("... (%1 weitere)"));
    QCOMPARE(qt, QStringLiteral("Abbrechen"));
}

// A folder named by the variable is kept if it holds a qt.conf; in the other rows QZORZorHome()
// takes its place.
void tst_QZORQApp::qtConfVariable_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("kept");

    QTest::newRow("unset") << "unset" << false;
    QTest::newRow("empty") << "empty" << false;
    QTest::newRow("folder without qt.conf") << "bare" << false;
    QTest::newRow("folder with qt.conf") << "conf" << true;
}

void tst_QZORQApp::qtConfVariable()
{
    QFETCH(QString, kind);
    QFETCH(bool, kept);

    QTemporaryDir dir;
    // Opening for writing creates the file. It stays empty, so its presence alone must be enough.
    if (kind == QLatin1String("conf")) {
        QFile conf(dir.filePath(QStringLiteral("qt.conf")));
        QVERIFY(conf.open(QIODevice::WriteOnly));
    }
    if (kind == QLatin1String("unset"))
        qunsetenv("ZOR_QT_CONF");
    else
        qputenv("ZOR_QT_CONF", kind == QLatin1String("empty") ? QByteArray() : dir.path().toLocal8Bit());
    setZorQtConfEnvVariable();
    QCOMPARE(QString::fromLocal8Bit(qgetenv("ZOR_QT_CONF")), kept ? dir.path() : QZORZorHome());

    // Creation removes the variable afterwards, whatever it held.
    Arguments args(kFirst);
    createQApp(args.argc, args.argv(), false);
    QVERIFY(!qEnvironmentVariableIsSet("ZOR_QT_CONF"));
    destroyQApp();
}

void tst_QZORQApp::globalAttributes_data()
{
    // An invalid variant stands for a key that is not stored, so that the default applies.
    QTest::addColumn<QVariant>("highDpi");
    QTest::addColumn<QVariant>("webviewOpenGL");
    QTest::addColumn<bool>("qtOpenGLSet");
    QTest::addColumn<bool>("expectHighDpi");
    QTest::addColumn<bool>("expectDesktopGL");
    QTest::addColumn<QByteArray>("expectQuickBackend");

    QTest::newRow("defaults") << QVariant() << QVariant() << false << true << true << QByteArray("software");
    QTest::newRow("high DPI off") << QVariant(false) << QVariant() << false << false << true << QByteArray("software");
    QTest::newRow("webview on OpenGL") << QVariant() << QVariant(true) << false << true << true << QByteArray();
    QTest::newRow("QT_OPENGL chosen by the user")
        << QVariant() << QVariant() << true << true << false << QByteArray("software");
}

void tst_QZORQApp::globalAttributes()
{
    QFETCH(QVariant, highDpi);
    QFETCH(QVariant, webviewOpenGL);
    QFETCH(bool, qtOpenGLSet);
    QFETCH(bool, expectHighDpi);
    QFETCH(bool, expectDesktopGL);
    QFETCH(QByteArray, expectQuickBackend);

    QScopedPointer<QSettings> store(QZORSettingsMgr::getZORSettings());
    // Removing the key matters as much as setting it: the value false from the second row would
    // otherwise still be stored in the third, which expects the default.
    const auto seed = [&](const QString &key, const QVariant &value) {
        if (value.isValid())
            store->setValue(key, value);
        else
            store->remove(key);
    };
    seed(QStringLiteral("Enable High DPI Scaling"), highDpi);
    seed(QStringLiteral("Enable OpenGL For Webview"), webviewOpenGL);
    // The values are written here and read back through the settings manager, so they must be out
    // before its cache is dropped.
    store->sync();
    QZORSettingsMgr::instance()->clearCache();
    // An earlier row leaves "software" behind, which would spoil the row that expects the variable
    // to stay unset.
    qunsetenv("QT_QUICK_BACKEND");
    if (qtOpenGLSet)
        qputenv("QT_OPENGL", "software");
    else
        qunsetenv("QT_OPENGL");
    // Cleared at the start as well as at the end, because a failed check in an earlier row returns
    // before the clean-up.
    QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL, false);

    // Called with no application alive: Qt wants the scaling and OpenGL attributes set before one
    // is constructed.
    setGlobalQtApplicationAttributes();
    QCOMPARE(QCoreApplication::testAttribute(Qt::AA_EnableHighDpiScaling), expectHighDpi);
    QCOMPARE(QCoreApplication::testAttribute(Qt::AA_UseHighDpiPixmaps), expectHighDpi);
    QCOMPARE(QCoreApplication::testAttribute(Qt::AA_UseDesktopOpenGL), expectDesktopGL);
    // qgetenv gives an empty array for an unset variable, which is what the webview row expects.
    QCOMPARE(qgetenv("QT_QUICK_BACKEND"), expectQuickBackend);
    qunsetenv("QT_OPENGL");
    QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL, false);
}

// The word must match whole and in its own case, after one of three prefixes: "--", "-" or "/".
void tst_QZORQApp::findArgument_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<bool>("found");

    QTest::newRow("double dash") << "--verbose" << true;
    QTest::newRow("single dash") << "-verbose" << true;
    QTest::newRow("slash") << "/verbose" << true;
    QTest::newRow("bare word") << "verbose" << false;
    QTest::newRow("other case") << "-Verbose" << false;
    QTest::newRow("longer") << "--verbose2" << false;
    // Stripping all leading dashes would wrongly accept this.
    QTest::newRow("triple dash") << "---verbose" << false;
}

void tst_QZORQApp::findArgument()
{
    QFETCH(QString, argument);
    QFETCH(bool, found);
    QCOMPARE(QZORFindArgument(QStringLiteral("verbose"), argument), found);
}

void tst_QZORQApp::findArguments_data()
{
    QTest::addColumn<int>("sensitivity");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<bool>("removed");

    QTest::newRow("case-insensitive") << int(Qt::CaseInsensitive) << QStringList{"a"} << true;
    // From -x, a, /X and --x the upper-case /X stays here, while the row above removes it too. The
    // result is true in both, as something was removed.
    QTest::newRow("case-sensitive") << int(Qt::CaseSensitive) << QStringList{"a", "/X"} << true;
}

void tst_QZORQApp::findArguments()
{
    QFETCH(int, sensitivity);
    QFETCH(QStringList, after);
    QFETCH(bool, removed);

    QStringList arguments{"-x", "a", "/X", "--x"};
    QCOMPARE(QZORFindArguments(QStringLiteral("x"), arguments, Qt::CaseSensitivity(sensitivity)), removed);
    QCOMPARE(arguments, after);
    QStringList none{"a", "b"};
    // Without a match the result is false and the list keeps its contents and order.
    QVERIFY(!QZORFindArguments(QStringLiteral("x"), none, Qt::CaseInsensitive));
    QCOMPARE(none, QStringList({"a", "b"}));
}

namespace {

// Throws one exception derived from std::exception and one plain int, so that both paths through
// the application's event delivery can be told apart.
class Thrower : public QObject
{
public:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("boom");
        if (e->type() == QEvent::User + 1)
            throw 42;
        return QObject::event(e);
    }
};

// Global because a Qt message handler is a plain function pointer and cannot carry an object.
QList<QPair<QtMsgType, QString>> gCaptured;

void capture(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    gCaptured.append({type, message});
}

} // namespace

void tst_QZORQApp::notifyTurnsStandardExceptionsIntoCriticalMessages()
{
    Arguments args({"host"});
    // sendEvent delivers through the application's notify(), so the application must be of this
    // class for the test to mean anything.
    QZORApplication app(args.argc, args.argv());
    Thrower thrower;
    gCaptured.clear();
    const QtMessageHandler previous = qInstallMessageHandler(capture);
    QEvent standard(QEvent::User);
    const bool handled = QCoreApplication::sendEvent(&thrower, &standard);
    bool passedOn = false;
    // An int is not a standard exception and must come out of sendEvent unchanged.
    try {
        QEvent other(QEvent::Type(QEvent::User + 1));
        QCoreApplication::sendEvent(&thrower, &other);
    } catch (int) {
        passedOn = true;
    }
    // Restored before the first check, since a failing check returns and would leave the capturing
    // handler installed.
    qInstallMessageHandler(previous);
    QVERIFY(!handled);
    // One message for two throws: the int was passed on without being reported.
    QCOMPARE(gCaptured.size(), 1);
    QCOMPARE(gCaptured.at(0).first, QtCriticalMsg);
    QCOMPARE(gCaptured.at(0).second, QStringLiteral("Exception: boom"));
    QVERIFY(passedOn);
}

int main(int argc, char **argv)
{
    // The engine's locale comes from the process environment, read once.
    qputenv("LC_ALL", "de_DE.UTF-8");
    usePrivateUserFolders();
    tst_QZORQApp test;
    // No application is created here, since the tests make and delete their own and Qt allows one
    // at a time.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qzorqapp.moc"
