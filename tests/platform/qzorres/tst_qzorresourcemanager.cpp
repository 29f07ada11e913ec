// Resource files for the current theme: the sizes and disabled variant of an icon, the dark
// files with light ones filling in, and the user's drop-in replacements.
#include <qzorres/qzorresourcemanager.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QtTest>

namespace {

// Puts a copy of a built-in image into the drop-in folder. The relative path is the resource name
// without ":/", so "images/tsticon_16.png" stands in for ":/images/tsticon_16.png".
void dropIn(const QString &relative)
{
    const QString path = QZORResourceManager::dropInFolder() + '/' + relative;
    // QFile::copy() neither creates folders nor overwrites a file. The path is made first, and the
    // target must not exist yet, which init() sees to by removing the folder.
    QDir().mkpath(QFileInfo(path).path());
    QVERIFY(QFile::copy(":/images/tsticon_32.png", path));
}

} // namespace

class tst_ResourceManager : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The theme is a process-wide setting and the drop-in files lie on disk, so both would leak
    // into the next test, and the files even into the next run.
    void init()
    {
        QZORResourceManager::setDarkMode(false);
        QDir(QZORResourceManager::dropInFolder()).removeRecursively();
    }

    void allFilesOfAnIcon_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("expected");
        // The order counts, as whole lists are compared: the plain file, its sizes, the disabled
        // file, then the disabled size.
        QTest::newRow("light") << false << ":/images/tsticon.png"
                               << QStringList{":/images/tsticon.png", ":/images/tsticon_16.png",
                                              ":/images/tsticon_32.png", ":/images/tsticon_disabled.png",
                                              ":/images/tsticon_16_disabled.png"};
        // The fallback works file by file. Only the plain and the 32 file have a dark version
        // here; the others keep their light path and their place in the list.
        QTest::newRow("dark, light files fill in")
            << true << ":/images/tsticon.png"
            << QStringList{":/dark/images/tsticon.png", ":/images/tsticon_16.png", ":/dark/images/tsticon_32.png",
                           ":/images/tsticon_disabled.png", ":/images/tsticon_16_disabled.png"};
        QTest::newRow("a disabled name has only itself")
            << false << ":/images/tsticon_disabled.png" << QStringList{":/images/tsticon_disabled.png"};
        QTest::newRow("unknown") << false << ":/images/nothing.png" << QStringList();
        QTest::newRow("unknown folder") << true << ":/nowhere/tsticon.png" << QStringList();
    }

    void allFilesOfAnIcon()
    {
        QFETCH(bool, dark);
        QFETCH(QString, name);
        QFETCH(QStringList, expected);
        QZORResourceManager::setDarkMode(dark);
        QCOMPARE(QZORResourceManager::darkMode(), dark);
        QCOMPARE(QZORResourceManager::getResources(name), expected);
        // Only the disabled variants carry the marker.
        for (const QString &file : expected) {
            const bool isDisabled = QFileInfo(file).fileName().contains(QZORResourceManager::disabledSuffixExpr_);
            // Matching the whole path must give the same answer as matching the file name, so no
            // folder name may look like the marker.
            QCOMPARE(file.contains(QZORResourceManager::disabledSuffixExpr_), isDisabled);
        }
    }

    void oneResourceForTheTheme()
    {
        QCOMPARE(QZORResourceManager::getResource(":/images/tsticon_16.png"), QString(":/images/tsticon_16.png"));
        QZORResourceManager::setDarkMode(true);
        QCOMPARE(QZORResourceManager::getResource(":/images/tsticon.png"), QString(":/dark/images/tsticon.png"));
        QCOMPARE(QZORResourceManager::getResource(":/images/tsticon_16.png"), QString(":/images/tsticon_16.png"));
        // A name that is not found comes back unchanged, whereas getResources() gives an empty
        // list for it.
        QCOMPARE(QZORResourceManager::getResource(":/images/missing.png"), QString(":/images/missing.png"));
        QCOMPARE(QZORResourceManager::getResource("/abs/file.png"), QString("/abs/file.png"));
    }

    void dropInFilesReplaceBuiltInOnes()
    {
        QVERIFY(!QZORResourceManager::dropInFolderExists());
        dropIn("images/tsticon_16.png");
        dropIn("dark/images/tsticon_disabled.png");
        QVERIFY(QZORResourceManager::dropInFolderExists());
        const QString root = QZORResourceManager::dropInFolder();

        QCOMPARE(QZORResourceManager::getResource(":/images/tsticon_16.png"), root + "/images/tsticon_16.png");
        // The theme is light, so the file dropped in under dark/ is left out and the built-in
        // disabled icon stays.
        QCOMPARE(QZORResourceManager::getResources(":/images/tsticon.png"),
                 (QStringList{":/images/tsticon.png", root + "/images/tsticon_16.png", ":/images/tsticon_32.png",
                              ":/images/tsticon_disabled.png", ":/images/tsticon_16_disabled.png"}));

        QZORResourceManager::setDarkMode(true);
        // One list can mix all sources. The 16 file has no dark version, so the light drop-in
        // fills in, while the disabled icon now comes from the dark drop-in.
        QCOMPARE(
            QZORResourceManager::getResources(":/images/tsticon.png"),
            (QStringList{":/dark/images/tsticon.png", root + "/images/tsticon_16.png", ":/dark/images/tsticon_32.png",
                         root + "/dark/images/tsticon_disabled.png", ":/images/tsticon_16_disabled.png"}));
    }

    void namesCannotClimbOutOfTheDropInFolder()
    {
        // Creates the drop-in folder and its images folder, so that paths leading through them and
        // back up with ".." can be resolved.
        dropIn("images/tsticon.png");
        QFile outside(QZORResourceManager::dropInFolder() + "/../secret.png");
        QVERIFY(outside.open(QIODevice::WriteOnly));
        outside.close();
        // Simply joined to the folder, both names would lead to the file just created. They must
        // count as not found all the same: the single name comes back unchanged and the list is
        // empty.
        QCOMPARE(QZORResourceManager::getResource(":/../secret.png"), QString(":/../secret.png"));
        QCOMPARE(QZORResourceManager::getResources(":/images/../../secret.png"), QStringList());
    }

    void everyIconTypeHasAnImage()
    {
        for (bool dark : {false, true}) {
            QZORResourceManager::setDarkMode(dark);
            // Walks the enum as integers, so the values between these two must have no gaps. A
            // type added after the last one is not covered until this bound moves.
            for (int t = QZORResourceManager::ICON_SEARCH; t <= QZORResourceManager::ICON_BACKGROUND_COLOR; ++t) {
                const QString path = QZORResourceManager::getIconPath(QZORResourceManager::ICON_TYPE(t));
                QVERIFY2(QFile::exists(path), qPrintable(path));
                // Existing is not enough: the file must also decode as an image.
                QVERIFY2(!QImage(path).isNull(), qPrintable(path));
                // Every icon type needs a dark file of its own, so a light file filling in would
                // fail here.
                QCOMPARE(path.startsWith(":/dark/"), dark);
            }
        }
        QCOMPARE(QZORResourceManager::getIconPath(QZORResourceManager::ICON_NONE), QString());
        // A value outside the enum is answered like ICON_NONE, with an empty path.
        QCOMPARE(QZORResourceManager::getIconPath(QZORResourceManager::ICON_TYPE(99)), QString());
    }
};

QTEST_MAIN(tst_ResourceManager)
#include "tst_qzorresourcemanager.moc"
