/*
 * Runs the hub fetchers end to end against a local test server and counts the requests that arrive
 * there, which tells a download from a reused copy. initTestCase trusts the test key, moves the
 * package folder into a temporary directory and creates the cache that the fetchers' instance()
 * needs; init then resets the server before each test or data row. The cache directory is not
 * emptied in between, so tests share its files and some remove theirs first. A message box would
 * block a fetch, so BoxAnswerer watches the whole application, records the boxes and answers them.
 */
#include "packagewriter.h"
#include "restserver.h"

#include "services/hub/qzorstorefetcher.h"

#include <qzorcore/qzorabstractlogger.h>
#include <qzorcore/qzorsettingsmgr.h>
#include <zorpackages/qzorpackagemanager.h>
#include <zorutil/zorresourcedircache.h>

#include <QAbstractButton>
#include <QJsonArray>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QtTest>

namespace {

class LineLogger : public QZORAbstractLogger
{
public:
    // log() is const in the base class, which is why lines is mutable. Level and text are joined,
    // so a message at level 0 is kept as "0|text".
    void log(const QString &text, int level) const override { lines << QString::number(level) + '|' + text; }
    mutable QStringList lines;
};

// Answers each message box with the next answer (No when none is left) and keeps its texts.
class BoxAnswerer : public QObject
{
public:
    explicit BoxAnswerer(QList<QMessageBox::StandardButton> answers = {}) : answers_(std::move(answers))
    {
        // The filter sits on the application because the boxes are created inside the fetchers,
        // where the test has no pointer to them.
        qApp->installEventFilter(this);
    }
    ~BoxAnswerer() override { qApp->removeEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *box = qobject_cast<QMessageBox *>(object);
        if (event->type() != QEvent::Show || !box)
            return false;
        // Only the first line is kept, with its markup removed, so that tests can compare whole
        // strings.
        texts << QTextDocumentFragment::fromHtml(box->text()).toPlainText().section('\n', 0, 0);
        const QMessageBox::StandardButton answer = answers_.isEmpty() ? QMessageBox::No : answers_.takeFirst();
        QPointer<QMessageBox> guard(box);
        // Show is delivered before the box runs its own event loop, so the click waits on a zero
        // timer until that loop is running. The guard covers a box deleted in the meantime, and a
        // box without the wanted button is closed with done(0) so that the test does not hang.
        QTimer::singleShot(0, this, [guard, answer] {
            if (guard && guard->button(answer))
                guard->button(answer)->click();
            else if (guard)
                guard->done(0);
        });
        return false;
    }

private:
    QList<QMessageBox::StandardButton> answers_;
};

} // namespace

// The hub fetchers against the local server: what is downloaded again and what is asked first,
// documents inside packages, and names and addresses that are refused.
class tst_QZORStoreFetcher : public QObject
{
    Q_OBJECT

private:
    TestRestServer server_;
    QTemporaryDir dir_;
    TestPackageKey key_;
    // Parent for the boxes. A QWidget needs an existing application object, which holds here
    // because QTEST_MAIN creates the application before the test object.
    QWidget window_;

    using Cache = ui::hub::Cache;
    // The default date lies long before any file written by the test, so a second fetch sees
    // nothing newer on the hub; an update test passes a later date.
    Cache::Document doc(Cache::DocumentType kind, const QString &name, const QString &resource,
                        const QString &lastModified = "2000-01-01T00:00:00Z")
    {
        Cache::Document d;
        d.kind = kind;
        d.name = name;
        d.title = name + " title";
        d.downloadUrl = server_.url() + "/hub/" + resource;
        d.lastModified = lastModified;
        return d;
    }
    // filter() matches substrings, so an empty resource counts every GET below /hub/.
    int downloads(const QString &resource) { return server_.requestLines().filter("GET /hub/" + resource).size(); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(server_.start());
        QScopedPointer<QSettings> settings(QZORSettingsMgr::getZORSettings());
        settings->setValue("Packages/TrustedKeys", QStringList{key_.publicPem()});
        // Writes the key out at once, so that settings objects opened later can read it when a
        // package signature is checked.
        settings->sync();
        QZORPackageManager::instance()->setPackageBaseDir(dir_.filePath("packages"));
        // Has to stay above Cache::create: without a cache instance() is null, and
        // singletonsNeedTheCache checks the other half.
        QVERIFY(!RemoteFormatFetcher::instance());
        Cache::create(dir_.filePath("hub"));
        window_.show();
    }
    void init()
    {
        // The reset comes first, since the exact download counts in the tests start from an empty
        // request list.
        server_.reset();
        server_.putHub("Roads.zds", "format");
        server_.putHub("Tpl.zwt", "template");
        server_.putHub("Clip.zmx", "transformer");
    }

    void singletonsNeedTheCache()
    {
        QVERIFY(RemoteFormatFetcher::instance());
        QCOMPARE(RemoteFormatFetcher::instance(), RemoteFormatFetcher::instance());
        QVERIFY(static_cast<void *>(RemoteTemplateFetcher::instance())
                != static_cast<void *>(RemoteFormatFetcher::instance()));
    }

    // The first fetch downloads silently. The second returns the same path, writes one line to the
    // logger and leaves the count at 1. This relies on no earlier test having fetched Roads.zds.
    void formatDownloadedBefore()
    {
        LineLogger logger;
        BoxAnswerer boxes;
        const QString path =
            RemoteFormatFetcher::instance()->fetch(doc(Cache::FormatDocument, "Roads", "Roads.zds"), &logger, &window_);
        QCOMPARE(path, Cache::instance()->targetFolder(Cache::FormatDocument) + "/Roads.zds");
        QVERIFY(logger.lines.isEmpty());
        QCOMPARE(
            RemoteFormatFetcher::instance()->fetch(doc(Cache::FormatDocument, "Roads", "Roads.zds"), &logger, &window_),
            path);
        QCOMPARE(logger.lines, QStringList{"0|'Roads title' was previously downloaded."});
        QCOMPARE(downloads("Roads.zds"), 1);
        QVERIFY(boxes.texts.isEmpty());
    }

    void newerTemplateOnTheHub_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("downloaded");
        QTest::newRow("keep the local copy") << int(QMessageBox::No) << 1;
        QTest::newRow("update") << int(QMessageBox::Yes) << 2;
    }
    // Fetches twice, the second time with a newer hub date. No leaves the count at 1 from the
    // first fetch, Yes raises it to 2, and the path is the same either way.
    void newerTemplateOnTheHub()
    {
        QFETCH(int, answer);
        QFETCH(int, downloaded);
        const Cache::Document old = doc(Cache::TemplateDocument, "Tpl", "Tpl.zwt");
        // Both rows share the cache folder, so a copy left by the first row would change what the
        // initial fetch does and spoil the count.
        QFile::remove(Cache::instance()->targetFolder(Cache::TemplateDocument) + "/Tpl.zwt");
        const QString path = QZORStoreFetcher::fetch(Cache::TemplateDocument, old, nullptr, &window_);
        QVERIFY(!path.isEmpty());
        BoxAnswerer boxes({QMessageBox::StandardButton(answer)});
        const QString future = QDateTime::currentDateTimeUtc().addDays(1).toString(Qt::ISODate);
        QCOMPARE(QZORStoreFetcher::fetch(Cache::TemplateDocument,
                                         doc(Cache::TemplateDocument, "Tpl", "Tpl.zwt", future), nullptr, &window_),
                 path);
        QCOMPARE(boxes.texts, QStringList{"A new version of 'Tpl title' is available for download."});
        QCOMPARE(downloads("Tpl.zwt"), downloaded);
    }

    // The target folder is made, and the engine no longer counts it as missing.
    void targetFolderIsMadeAndKnownAgain()
    {
        const QString folder = Cache::instance()->targetFolder(Cache::TransformerDocument);
        QDir(folder).removeRecursively();
        // Lists the folder as invalid by hand, so that the last check passes only if fetch clears
        // the entry as well as making the folder.
        ZOR_addToInvalidResourceDirectoryCache(folder);
        BoxAnswerer boxes;
        QVERIFY(!RemoteTransformerFetcher::instance()
                     ->fetch(doc(Cache::TransformerDocument, "Clip", "Clip.zmx"), nullptr, &window_)
                     .isEmpty());
        QVERIFY(QFileInfo(folder).isDir());
        QVERIFY(!ZOR_isInInvalidResourceDirectoryCache(folder));
    }

    void targetFolderThatCannotBeMadeFails()
    {
        const QString folder = Cache::instance()->targetFolder(Cache::TransformerDocument);
        QDir(folder).removeRecursively();
        {
            QFile blocker(folder); // a file where the folder should be
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        BoxAnswerer boxes;
        QVERIFY(RemoteTransformerFetcher::instance()
                    ->fetch(doc(Cache::TransformerDocument, "Clip", "Clip.zmx"), nullptr, &window_)
                    .isEmpty());
        // The fetch gives up before any request goes out and tells the user once.
        QCOMPARE(downloads("Clip.zmx"), 0);
        QCOMPARE(boxes.texts.size(), 1);
        // The tests below fetch transformers into this same folder, so the blocking file has to
        // go.
        QFile::remove(folder);
    }

    // Unlike a format, a transformer with an unchanged old date is downloaded again, without a
    // question.
    void transformersAreFetchedEveryTime()
    {
        BoxAnswerer boxes;
        for (int i = 0; i < 2; ++i)
            QVERIFY(!RemoteTransformerFetcher::instance()
                         ->fetch(doc(Cache::TransformerDocument, "Clip", "Clip.zmx"), nullptr, &window_)
                         .isEmpty());
        QCOMPARE(downloads("Clip.zmx"), 2);
        QVERIFY(boxes.texts.isEmpty());
    }

    // The document names only its package. The fetcher finds that name in the catalogue, downloads
    // and installs the package, and returns the transformer folder inside the package directory
    // instead of the hub's target folder. Signing with key_, which initTestCase made trusted,
    // keeps the install free of questions.
    void transformerInsideAPackage()
    {
        TestPackage package;
        QVERIFY(package.write(dir_.filePath("acme.zpkg"), &key_));
        QFile file(dir_.filePath("acme.zpkg"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        server_.putHub("acme-tools-1.zpkg", file.readAll());
        const QJsonObject packageDoc{{"kind", 3},
                                     {"name", "acme.tools"},
                                     {"title", "Acme tools"},
                                     {"downloadUrl", server_.url() + "/hub/acme-tools-1.zpkg"},
                                     {"fileName", "acme-tools-1.zpkg"}};
        QVERIFY(Cache::instance()->setCatalogue(
            QJsonDocument(QJsonObject{{"documents", QJsonArray{packageDoc}}}).toJson()));
        // Nothing is put on the server as "none", so the transformer can only come out of the
        // package.
        Cache::Document clipper = doc(Cache::TransformerDocument, "AcmeClipper", "none");
        clipper.packageName = "acme.tools";
        BoxAnswerer boxes;
        const QString folder = RemoteTransformerFetcher::instance()->fetch(clipper, nullptr, &window_);
        QCOMPARE(folder, dir_.filePath("packages") + "/transformers/acme.tools");
        QVERIFY(QFile::exists(folder + "/AcmeClipper.zmx"));
        QCOMPARE(downloads("acme-tools-1.zpkg"), 1);
        QVERIFY(boxes.texts.isEmpty());

        // A package the hub does not list: nothing to download, and the box names the document.
        clipper.packageName = "acme.unknown";
        QVERIFY(RemoteTransformerFetcher::instance()->fetch(clipper, nullptr, &window_).isEmpty());
        QCOMPARE(boxes.texts, QStringList{"Could not download 'AcmeClipper title'."});
    }

    // The first three rows pair a bad file name with a file the server does offer, so the name
    // alone must cause the refusal. The last two pair a good name with a refused address.
    void refusedNamesAndAddresses_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("url");
        QTest::newRow("..") << ".."
                            << "/hub/Clip.zmx";
        QTest::newRow("a/b") << "a/b"
                             << "/hub/Clip.zmx";
        QTest::newRow("climbing") << "../escape.zpkg"
                                  << "/hub/Clip.zmx";
        QTest::newRow("plain http elsewhere") << "ok.zpkg"
                                              << "http://hub.example/ok.zpkg";
        QTest::newRow("no address") << "ok.zpkg"
                                    << "";
    }
    void refusedNamesAndAddresses()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, url);
        // The server's address is known only at run time, so rows hold a path that is completed
        // here; a full address and an empty one stay as they are.
        if (url.startsWith('/'))
            url.prepend(server_.url());
        BoxAnswerer boxes;
        QVERIFY(
            QZORStoreFetcher::fetch(Cache::PackageDocument, "pkg", "Pkg", url, QString(), fileName, nullptr, &window_)
                .isEmpty());
        QCOMPARE(boxes.texts, QStringList{"Could not download 'Pkg'."});
        QCOMPARE(downloads(""), 0);
        // Where "../escape.zpkg" would land if it were resolved from a folder directly below hub.
        QVERIFY(!QFile::exists(dir_.filePath("hub/escape.zpkg")));
        // The member form answers nothing at all for a document without address.
        Cache::Document none;
        QVERIFY(RemotePackageFetcher::instance()->fetch(none, nullptr, &window_).isEmpty());
        QCOMPARE(boxes.texts.size(), 1);
    }
};

QTEST_MAIN(tst_QZORStoreFetcher)
#include "tst_qzorstorefetcher.moc"
