/*
 * Checks the product's facts, the table of build and licence entries, and the naming of versions
 * by build number. The table is shared by the whole process: clearing empties it, setting a build
 * string merges pairs into it, and reading it while empty fills it from the engine. Tests that
 * depend on its content therefore clear it first. The QZORBuildInfo instance is created once and
 * then stays the same, which is why its facts are checked before anything else changes the table.
 */
#include "core/qzorbuildinfo.h"

#include <qzorcore/qzorfolders.h>

#include <QCoreApplication>
#include <QtTest>

class tst_BuildInfo : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // First: the instance's facts are fixed when it is made.
    void facts()
    {
        // Empties the table before the instance is made, so that the version text is built from
        // the engine's own BUILDSTRING.
        QZORClearBuildAndLicenseInfo();
        const QZORBuildInfo *info = QZORBuildInfo::instance();
        QVERIFY(info->version().startsWith(QStringLiteral("ZOR(R) 2021.1.0.0")));
        QCOMPARE(info->version(), QStringLiteral("ZOR(R) 2021.1.0.0") + QZORBuildAndLicenseInfo().value("BUILDSTRING"));
        QCOMPARE(info->homeFolder(), QZORZorHome());
        QVERIFY(!info->operatingSystem().isEmpty());
        QCOMPARE(info->locale(), std::get<0>(QZORGetLocaleInfo()));
        QCOMPARE(info->codePage(), std::get<1>(QZORGetLocaleInfo()));
        // The application object owns the instance and deletes it, so callers must not.
        QCOMPARE(info->parent(), QCoreApplication::instance());
        QCOMPARE(QZORBuildInfo::instance(), info);
        QCOMPARE(QZORBuildInfo::versionLabel(), QStringLiteral("Version"));
        QCOMPARE(QZORBuildInfo::codePageLabel(), QStringLiteral("Codepage"));
        QCOMPARE(QZORBuildInfo::homeFolderLabel(), QStringLiteral("Home Folder"));
        QCOMPARE(QZORBuildInfo::localeLabel(), QStringLiteral("Locale"));
        QCOMPARE(QZORBuildInfo::operatingSystemLabel(), QStringLiteral("Operating System"));
    }

    // The table is filled as a whole on the first read after a clear. Setting BUILDSTRING then
    // replaces that entry alone, and only another clear brings the engine's value back.
    void tableIsReadFromTheEngineOnce()
    {
        QZORClearBuildAndLicenseInfo();
        const QHash<QString, QString> engine = QZORBuildAndLicenseInfo();
        QVERIFY(!engine.value("PRODUCTNAME").isEmpty());
        QVERIFY(!engine.value("BUILDSTRING").isEmpty());
        // Once filled, the table is not read again: a value set meanwhile stays.
        QZORSetBuildStringHash("BUILDSTRING,mine");
        QCOMPARE(QZORBuildAndLicenseInfo().value("BUILDSTRING"), QStringLiteral("mine"));
        QCOMPARE(QZORBuildAndLicenseInfo().value("PRODUCTNAME"), engine.value("PRODUCTNAME"));
        QZORClearBuildAndLicenseInfo();
        QCOMPARE(QZORBuildAndLicenseInfo().value("BUILDSTRING"), engine.value("BUILDSTRING"));
    }

    // The text is a flat list of names and values separated by commas. A leading caret is dropped,
    // quotes protect a comma, and a doubled quote inside quotes stands for one: "say ""hi""" is
    // read as say "hi".
    void buildStringHash_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("pairs");
        QTest::newRow("plain") << "A,1,B,2" << QStringList{"A", "1", "B", "2"};
        QTest::newRow("caret") << "^A,1,B,2" << QStringList{"A", "1", "B", "2"};
        QTest::newRow("odd count drops the last") << "A,1,B" << QStringList{"A", "1"};
        QTest::newRow("quoted comma") << "^A,\"x,y\",B,\"say \"\"hi\"\"\""
                                      << QStringList{"A", "x,y", "B", "say \"hi\""};
        QTest::newRow("plain quoted") << "A,\"x,y\"" << QStringList{"A", "x,y"};
        QTest::newRow("empty") << "" << QStringList();
    }
    void buildStringHash()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, pairs);
        QZORClearBuildAndLicenseInfo();
        QZORSetBuildStringHash(text);
        // Reading back through the getter would ask the engine when nothing was set.
        QHash<QString, QString> expected;
        // Starting at 1 and stepping by 2 pairs items 0 and 1, then 2 and 3, and would pass over a
        // single item left at the end.
        for (int i = 1; i < pairs.size(); i += 2)
            expected.insert(pairs.at(i - 1), pairs.at(i));
        if (expected.isEmpty())
            return;
        QCOMPARE(QZORBuildAndLicenseInfo(), expected);
    }

    // The second call overwrites B and leaves A alone, so setting a build string adds to the table
    // rather than replacing it.
    void buildStringHashKeepsOtherEntries()
    {
        QZORClearBuildAndLicenseInfo();
        QZORSetBuildStringHash("A,1,B,2");
        QZORSetBuildStringHash("B,3");
        QCOMPARE(QZORBuildAndLicenseInfo(), (QHash<QString, QString>{{"A", "1"}, {"B", "3"}}));
    }

    void versionNames_data()
    {
        QTest::addColumn<int>("build");
        QTest::addColumn<QString>("name");
        QTest::newRow("below the first") << 50 << "A";
        QTest::newRow("the first end") << 100 << "A";
        QTest::newRow("inside the second") << 150 << "B";
        QTest::newRow("the second end") << 200 << "B";
        QTest::newRow("beyond") << 250 << "";
    }
    void versionNames()
    {
        QFETCH(int, build);
        QFETCH(QString, name);
        // The name comes from the third field, and the map's key is the last build in the seventh.
        // The header line and the line with only six fields add nothing. The final row repeats the
        // end 100, yet build 100 must still be called "A".
        const QMap<int, QString> names = QZORBuildInfo::parseVersionNames("product,version,release,d1,d2,first,last\n"
                                                                          "Z,1,A,x,x,1,100\r\n"
                                                                          "Z,1,short,x,x,150\n"
                                                                          "Z,2,B,x,x,101,200\n"
                                                                          "Z,3,Again,x,x,101,100\n");
        QCOMPARE(names.size(), 2);
        // lowerBound() finds the first range whose end is not below the build: 150 leads to 200
        // and so to "B", 100 is still "A", and 250 is past the last end and has no name.
        const auto it = names.lowerBound(build);
        QCOMPARE(it == names.cend() ? QString() : it.value(), name);
    }

    void versionNamesEdgeFiles()
    {
        // The first line is taken as the header, so even a line with seven fields gives no entry
        // when it stands alone.
        QVERIFY(QZORBuildInfo::parseVersionNames("h1,h2,h3,h4,h5,h6,h7").isEmpty());
        QVERIFY(QZORBuildInfo::parseVersionNames("").isEmpty());
        // A build that is not a number counts as 0.
        QCOMPARE(QZORBuildInfo::parseVersionNames("h\nZ,1,N,x,x,1,abc\n").value(0), QStringLiteral("N"));
    }

    // The builds sit on the edges of the shipped ranges: 21326 and 21327 fall on either side of a
    // change of name, and 21608 is just past the last range and gives an empty name. A build as
    // low as 1 gets the name of the lowest range.
    void shippedVersionNames()
    {
        const QZORBuildInfo *info = QZORBuildInfo::instance();
        QCOMPARE(info->versionNameFromBuild(21607), QStringLiteral("ZOR 2021.1"));
        QCOMPARE(info->versionNameFromBuild(21327), QStringLiteral("ZOR 2021.1"));
        QCOMPARE(info->versionNameFromBuild(21326), QStringLiteral("ZOR 2021.0"));
        QCOMPARE(info->versionNameFromBuild(1), QStringLiteral("ZOR 2018.0"));
        QCOMPARE(info->versionNameFromBuild(21608), QString());
    }

    // The build number is also the end of the last range checked in shippedVersionNames(), so a
    // new build number affects both tests. The title bar text carries its own leading space.
    void buildFacts()
    {
        QCOMPARE(QZORGetBuildNumber(), QStringLiteral("21607"));
        QCOMPARE(QZORVersionForTitleBar(), QStringLiteral(" 2021.1"));
        QVERIFY(!QZORGetGeometryHandling().isEmpty());
        const QString user = QZORGetUserName();
        QVERIFY(!user.isEmpty());
        QCOMPARE(user, user.toLower());
    }
};

// No GUI is needed, but facts() compares the instance's parent with the application object, and
// this macro creates one.
QTEST_GUILESS_MAIN(tst_BuildInfo)
#include "tst_qzorbuildinfo.moc"
