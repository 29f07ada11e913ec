/*
 * Checks which image files feed a themed icon and when a built icon is reused. The centre pixel's
 * colour tells which file was used, and equal cache keys tell that two calls gave the same icon.
 * The icon cache outlives a single test, so order matters: Qt Test runs the slots as declared, and
 * the oversized file has to be tried before another test caches the same name. Before each test,
 * light mode is set and the drop-in folder is removed.
 */
#include "hugeimage.h"

#include "core/qzoriconcache.h"

#include <qzorres/qzorresourcemanager.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QtTest>

namespace {

const QString kSwatch = QStringLiteral(":/images/coretest/swatch.png");

// Returns the colour as "#rrggbb", so transparency is not compared. A 16 by 16 image is read at
// (8, 8). The icon must not be null, as an empty image has no pixel to read.
QString centreColour(const QIcon &icon, QIcon::Mode mode)
{
    const QImage image = icon.pixmap(QSize(16, 16), mode, QIcon::Off).toImage();
    return QColor(image.pixel(image.width() / 2, image.height() / 2)).name();
}

} // namespace

class tst_IconCache : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        QZORResourceManager::setDarkMode(false);
        QDir(QZORResourceManager::dropInFolder()).removeRecursively();
    }

    // First, while nothing is cached yet.
    void hugeDropInFileIsLeftOut()
    {
        // The path below the drop-in folder repeats the resource path of kSwatch, which makes this
        // file a candidate for that name.
        const QString folder = QZORResourceManager::dropInFolder() + QStringLiteral("/images/coretest");
        QVERIFY(QDir().mkpath(folder));
        QFile file(folder + QStringLiteral("/swatch.png"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 16000 by 16000 is 256 million pixels, about 1 GB once decoded at four bytes each.
        file.write(hugeMonochromePng(16000, 16000));
        file.close();
        const QIcon icon = QZORThemedIcon(kSwatch);
        // The library's own file serves instead, even for a large size, and the other sizes stay.
        const QImage large = icon.pixmap(QSize(256, 256)).toImage();
        QCOMPARE(QColor(large.pixel(large.width() / 2, large.height() / 2)).name(), QStringLiteral("#ff0000"));
        QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
    }

    void lightIconIsCachedAndShared()
    {
        const QIcon first = QZORThemedIcon(kSwatch);
        QVERIFY(!first.isNull());
        QCOMPARE(centreColour(first, QIcon::Normal), QStringLiteral("#ff0000"));
        QCOMPARE(QZORThemedIcon(kSwatch).cacheKey(), first.cacheKey());
    }

    void darkIconIsCachedApart()
    {
        const QIcon light = QZORThemedIcon(kSwatch);
        QZORResourceManager::setDarkMode(true);
        const QIcon dark = QZORThemedIcon(kSwatch);
        QVERIFY(dark.cacheKey() != light.cacheKey());
        QCOMPARE(centreColour(dark, QIcon::Normal), QStringLiteral("#0000ff"));
        QCOMPARE(QZORThemedIcon(kSwatch).cacheKey(), dark.cacheKey());
        QZORResourceManager::setDarkMode(false);
        // Back in light mode the first icon returns, so changing the mode does not empty the
        // cache.
        QCOMPARE(QZORThemedIcon(kSwatch).cacheKey(), light.cacheKey());
    }

    void disabledVariantFeedsTheDisabledMode()
    {
        const QIcon icon = QZORThemedIcon(kSwatch);
        QCOMPARE(centreColour(icon, QIcon::Disabled), QStringLiteral("#808080"));
    }

    void nameOfADisabledVariantTakesAllFilesAsNormal()
    {
        // Its own "_disabled" file (green) must not become the disabled pixmap.
        const QIcon icon = QZORThemedIcon(QStringLiteral(":/images/coretest/other_disabled.png"));
        // A null icon has no sizes either and would pass the last check below for the wrong
        // reason.
        QVERIFY(!icon.isNull());
        QVERIFY(centreColour(icon, QIcon::Disabled) != QStringLiteral("#00ff00"));
        QCOMPARE(icon.availableSizes(QIcon::Disabled), QList<QSize>());
    }

    void dropInFolderBypassesTheCache()
    {
        // Given a drop-in folder, a name asked for twice is built twice
        QVERIFY(QDir().mkpath(QZORResourceManager::dropInFolder()));
        // This name is used by no other test here, so it cannot already be cached. The folder is
        // empty: its mere existence has to turn the cache off.
        const QString name = QStringLiteral(":/images/coretest/swatch_32.png");
        const QIcon a = QZORThemedIcon(name);
        const QIcon b = QZORThemedIcon(name);
        QVERIFY(!a.isNull());
        QVERIFY(a.cacheKey() != b.cacheKey());
        // and nothing was remembered: once the folder is gone the icon is built and kept.
        QDir(QZORResourceManager::dropInFolder()).removeRecursively();
        const QIcon c = QZORThemedIcon(name);
        QVERIFY(c.cacheKey() != a.cacheKey() && c.cacheKey() != b.cacheKey());
        QCOMPARE(QZORThemedIcon(name).cacheKey(), c.cacheKey());
    }

    void unknownNameGivesANullIcon()
    {
        QVERIFY(QZORThemedIcon(QStringLiteral(":/images/coretest/absent.svg")).isNull());
        QVERIFY(QZORThemedIcon(QString()).isNull());
    }
};

QTEST_MAIN(tst_IconCache)
#include "tst_qzoriconcache.moc"
