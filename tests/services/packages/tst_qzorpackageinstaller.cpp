/*
 * Installs and removes small signed packages through the interactive installer and checks the
 * return value, the texts of the dialogs and the version the package manager reports afterwards.
 * Only one of the two test keys is registered as trusted, so choosing the signing key chooses the
 * trust outcome. Dialogs block the installer, so BoxAnswerer has to exist before a call that may
 * open one. Packages live in a temporary directory that cleanup() deletes after each test or data
 * row, so every row starts with nothing installed.
 */
#include "logcollector.h"
#include "packagewriter.h"

#include "commands/qzorcommanddispatcher.h"
#include "editors/log/qzorlogdialog.h"
#include "editors/log/qzorlogdisplaywidget.h"
#include "editors/log/qzorlogfilewidget.h"
#include "services/packages/qzorpackageinstaller.h"

#include <qzorcore/qzorsettingsmgr.h>
#include <zorpackages/qzorpackagemanager.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>

namespace {

// Answers the message boxes and closes the log boxes the installer shows, keeping their
// texts; progress dialogs are left to the installer.
class BoxAnswerer : public QObject
{
public:
    explicit BoxAnswerer(QList<QMessageBox::StandardButton> answers) : answers_(std::move(answers))
    {
        qApp->installEventFilter(this);
    }
    ~BoxAnswerer() override { qApp->removeEventFilter(this); }
    QStringList texts;

protected:
    // Sorts a shown object into three cases, and the order matters: a log dialog is matched first,
    // so it never uses up an answer meant for a message box. Other top-level dialogs are read and
    // closed, except progress dialogs. The result is false throughout, so the dialogs still handle
    // their own Show event.
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        if (auto *log = qobject_cast<QZORLogDialog *>(object)) {
            // The manager's lines are behind the details button: open them, then close both.
            texts << log->windowTitle() + " || " + log->text();
            QPointer<QZORLogDialog> guard(log);
            // Clicking the details button opens a further dialog, which comes back through this
            // filter and is closed by the last branch. Only then does the log box itself close.
            // The guard is tested again after the click because other events may have run in
            // between.
            QTimer::singleShot(0, this, [guard] {
                for (auto *button : guard ? guard->findChildren<QPushButton *>() : QList<QPushButton *>())
                    if (button->text() == QLatin1String("Show Details..."))
                        button->click();
                if (guard)
                    guard->done(0);
            });
        } else if (auto *box = qobject_cast<QMessageBox *>(object)) {
            // Keeps the markup, so tests match raw text such as <b>2.0.0</b> or &quot;. The four
            // parts are joined with " || " in the order title, text, informative text and details.
            texts << box->windowTitle() + " || " + box->text() + " || " + box->informativeText() + " || "
                         + box->detailedText();
            const QMessageBox::StandardButton answer = answers_.isEmpty() ? QMessageBox::No : answers_.takeFirst();
            QPointer<QMessageBox> guard(box);
            // Show comes before the box enters its own event loop, so the click has to wait for
            // that loop. If the box lacks the wanted button, done(0) closes it and the installer
            // gets no confirmation.
            QTimer::singleShot(0, this, [guard, answer] {
                if (!guard)
                    return;
                if (QAbstractButton *button = guard->button(answer))
                    button->click();
                else
                    guard->done(0);
            });
        } else if (auto *dialog = qobject_cast<QDialog *>(object);
                   dialog && dialog->isWindow() && !qobject_cast<QProgressDialog *>(dialog)) {
            // Read once the dialog's own loop runs: its log view fills in as events come.
            QPointer<QDialog> guard(dialog);
            QTimer::singleShot(0, this, [this, guard] {
                if (!guard)
                    return;
                QString all = guard->windowTitle();
                for (auto *view : guard->findChildren<QZORLogFileWidget *>()) {
                    // The view takes its lines in through posted events and a buffer.
                    QTRY_VERIFY_WITH_TIMEOUT(!view->display()->toPlainText().isEmpty(), 10000);
                    all += " | " + view->display()->toPlainText();
                }
                // Added only after the log view has filled, so this entry follows the one of the
                // log box that opened the dialog.
                texts << all;
                guard->done(0);
            });
        }
        return false;
    }

private:
    QList<QMessageBox::StandardButton> answers_;
};

} // namespace

// The interactive install: the version questions, the refusal of untrusted packages, the
// command-line warning, the log summary, the failure box and the removal.
class tst_QZORPackageInstaller : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir_;
    TestPackageKey trusted_;
    // Its public key is never written to the settings, so packages signed with it count as coming
    // from an unverified publisher.
    TestPackageKey stranger_;
    QWidget window_;

    // Writes a package signed with the given key and returns its path. The file name depends on
    // the version alone, so a second call with the same version replaces the file, even when the
    // key differs.
    QString package(const QString &version, const TestPackageKey *key, const QStringList &formats = {})
    {
        TestPackage p;
        p.version = version;
        p.formats = formats;
        const QString file = dir_.filePath("acme-" + version + ".zpkg");
        p.write(file, key);
        return file;
    }
    // Looking up a package that is not installed gives a default one with an empty version, which
    // the tests take as "not installed".
    QString installedVersion() const
    {
        return QZORPackageManager::instance()->installedPackages().value("acme.tools").version();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QScopedPointer<QSettings> settings(QZORSettingsMgr::getZORSettings());
        settings->setValue("Packages/TrustedKeys", QStringList{trusted_.publicPem()});
        // Stores the trusted key before the first install, so that a settings object opened later
        // for the signature check finds it.
        settings->sync();
        QZORPackageManager::instance()->setPackageBaseDir(dir_.filePath("packages"));
        window_.show();
    }
    // Runs after each data row as well. versionQuestions and trust depend on it, since a package
    // left behind would bring up a version question in the next row.
    void cleanup() { QDir(dir_.filePath("packages")).removeRecursively(); }

    void freshInstallWritesTheSummary()
    {
        // Has to exist before the install, as it collects the messages logged from then on.
        LogCollector log(QStringLiteral("ls"));
        QSignalSpy changed(QZORCommandDispatcher::instance(), &QZORCommandDispatcher::globalStateChanged);
        BoxAnswerer boxes({});
        QString name;
        QVERIFY(QZORPackageInstaller::install(package("1.0.0", &trusted_), name, false, &window_));
        QCOMPARE(name, QStringLiteral("acme.tools"));
        QVERIFY(boxes.texts.isEmpty()); // trusted, from a window: nothing to ask
        QCOMPARE(changed.count(), 1);
        const QStringList lines = log.linesContaining("ZOR Package install summary");
        // The whole summary is one log message with line breaks inside, so a single entry is found
        // and its parts are checked with contains().
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.first().contains("Name             : acme.tools\n"));
        QVERIFY(lines.first().contains("Transformers     : AcmeClipper\n"));
        QVERIFY(!lines.first().contains("Formats")); // no formats, no line
        QVERIFY(lines.first().endsWith("\n\n"));
    }

    void summaryLinesCannotBeForged()
    {
        const QString summary =
            QZORPackageInstaller::installSummary("acme.tools", "1.0\nName             : forged", "Acme\r\nLtd\x1b[2J",
                                                 {"Clip\u2028Name : x"}, {}, {}, {}, {});
        const QStringList lines = summary.split('\n');
        QCOMPARE(lines.filter(QRegularExpression("^Name")).size(), 1);
        QVERIFY(lines.contains("Version          : 1.0\\nName             : forged"));
        QVERIFY(lines.contains("Author           : Acme\\r\\nLtd\\u001b[2J"));
        QVERIFY(lines.contains("Transformers     : Clip\\u2028Name : x"));
    }

    void versionQuestions_data()
    {
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question"); // empty: none asked
        QTest::addColumn<QString>("after");
        QTest::newRow("same, reinstall") << "1.0.0"
                                         << "1.0.0" << int(QMessageBox::Yes) << "is same as"
                                         << "1.0.0";
        QTest::newRow("older over newer, declined")
            << "2.0.0"
            << "1.5.0" << int(QMessageBox::No) << "downgrade from version <b>2.0.0</b> to version <b>1.5.0</b>"
            << "2.0.0";
        QTest::newRow("older over newer, accepted") << "2.0.0"
                                                    << "1.5.0" << int(QMessageBox::Yes) << "downgrade"
                                                    << "1.5.0";
        // The answer is No on purpose: an upgrade asks nothing, so the install goes through and
        // the unused answer has no effect.
        QTest::newRow("newer over older") << "1.0.0"
                                          << "1.1.0" << int(QMessageBox::No) << ""
                                          << "1.1.0";
    }
    // Installs one version, then offers another. The second install must succeed when no question
    // is expected or when the answer is Yes. For 1.5.0 over 2.0.0 with No, it returns false and
    // 2.0.0 stays.
    void versionQuestions()
    {
        QFETCH(QString, installed);
        QFETCH(QString, offered);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(QString, after);
        QString name;
        {
            // The inner scope removes this answerer before the next one is installed; with both
            // active, each would record and answer the same box.
            BoxAnswerer none({});
            QVERIFY(QZORPackageInstaller::install(package(installed, &trusted_), name, false, &window_));
        }
        BoxAnswerer boxes({QMessageBox::StandardButton(answer)});
        QCOMPARE(QZORPackageInstaller::install(package(offered, &trusted_), name, false, &window_),
                 question.isEmpty() || answer == QMessageBox::Yes);
        QCOMPARE(boxes.texts.size(), question.isEmpty() ? 0 : 1);
        if (!question.isEmpty())
            QVERIFY2(boxes.texts.first().contains(question), qPrintable(boxes.texts.first()));
        QCOMPARE(installedVersion(), after);
    }

    void trust_data()
    {
        QTest::addColumn<bool>("signedByTrusted");
        QTest::addColumn<bool>("fromCommandLine");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("warning");
        // The answer is Yes and the install still fails: an unverified publisher is refused and
        // the user cannot override it.
        QTest::newRow("unverified publisher")
            << false << false << int(QMessageBox::Yes) << false << "is from an unverified publisher";
        QTest::newRow("unverified from a command line")
            << false << true << int(QMessageBox::Yes) << false << "is from an unverified publisher";
        // Even a trusted package needs a confirmation when the request comes from a command line,
        // while freshInstallWritesTheSummary shows that a window asks nothing. The expected text
        // contains &quot; because the message is HTML.
        QTest::newRow("command line, confirmed")
            << true << true << int(QMessageBox::Yes) << true << "About to install package &quot;acme.tools&quot;";
        QTest::newRow("command line, declined")
            << true << true << int(QMessageBox::No) << false << "About to install package";
    }
    void trust()
    {
        QFETCH(bool, signedByTrusted);
        QFETCH(bool, fromCommandLine);
        QFETCH(int, answer);
        QFETCH(bool, installed);
        QFETCH(QString, warning);
        BoxAnswerer boxes({QMessageBox::StandardButton(answer)});
        QString name;
        QCOMPARE(QZORPackageInstaller::install(package("1.0.0", signedByTrusted ? &trusted_ : &stranger_), name,
                                               fromCommandLine, &window_),
                 installed);
        // One box in every row: an unverified package from a command line gets the publisher
        // warning alone, without the command-line question on top.
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts.first().contains(warning), qPrintable(boxes.texts.first()));
        QVERIFY(boxes.texts.first().contains("It is recommended to install packages only from verified publishers"));
        QCOMPARE(installedVersion().isEmpty(), !installed);
    }

    void failureShowsTheManagersMessages()
    {
        TestPackage p;
        // The package is signed with the trusted key, so it passes the trust check and fails
        // later, in the manager, because bin/ is not one of its resource folders.
        p.files << qMakePair(QStringLiteral("bin/run.sh"), QByteArray("rm -rf"));
        const QString file = dir_.filePath("bad.zpkg");
        QVERIFY(p.write(file, &trusted_));
        BoxAnswerer boxes({});
        QString name;
        QVERIFY(!QZORPackageInstaller::install(file, name, false, &window_));
        QCOMPARE(boxes.texts.size(), 2); // the log box, then its details
        QVERIFY2(boxes.texts.first().startsWith("Package Install || <b>Package install failed</b>"),
                 qPrintable(boxes.texts.first()));
        QVERIFY(boxes.texts.first().contains("Failed to install package: <b>acme.tools</b>"));
        QVERIFY2(boxes.texts.last().contains("outside its resource folders: bin/run.sh"),
                 qPrintable(boxes.texts.last()));
        // A file that does not exist must fail as well; the answerer above is still active and
        // closes whatever dialogs this opens.
        QVERIFY(!QZORPackageInstaller::install(dir_.filePath("missing.zpkg"), name, false, &window_));
    }

    // Goes through three removals in order: declined, confirmed, and repeated after the package is
    // gone. Each has its own answerer in its own scope, so the recorded texts belong to that call
    // alone.
    void uninstall()
    {
        QString name;
        {
            BoxAnswerer none({});
            QVERIFY(QZORPackageInstaller::install(package("1.0.0", &trusted_), name, false, &window_));
        }
        {
            BoxAnswerer declined({QMessageBox::No});
            QVERIFY(!QZORPackageInstaller::uninstall("acme.tools", &window_));
            QVERIFY2(declined.texts.first().contains("Remove Package: acme.tools"), qPrintable(declined.texts.first()));
            QCOMPARE(installedVersion(), QStringLiteral("1.0.0"));
        }
        {
            BoxAnswerer confirmed({QMessageBox::Yes});
            QVERIFY(QZORPackageInstaller::uninstall("acme.tools", &window_));
            QVERIFY(installedVersion().isEmpty());
        }
        BoxAnswerer again({QMessageBox::Yes});
        QVERIFY(!QZORPackageInstaller::uninstall("acme.tools", &window_));
        // The warning comes before the manager is asked, so it appears even for a package that is
        // not installed. It takes the Yes; the failure box and its details dialog are closed
        // without using an answer.
        QCOMPARE(again.texts.size(), 3); // the warning, the failure and its details
        QVERIFY(again.texts.at(1).contains("Failed to uninstall package: <b>acme.tools</b>"));
        QVERIFY(again.texts.at(2).contains("is not installed"));
    }
};

// Creates the application object first, which the window, the dialogs and the event filter need,
// then runs the slots in the order they are declared. The moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_QZORPackageInstaller)
#include "tst_qzorpackageinstaller.moc"
