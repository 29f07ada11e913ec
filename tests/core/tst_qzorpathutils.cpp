/*
 * Checks the path helpers against fixed expectations, mostly through Qt Test's data-driven pairs:
 * a slot ending in _data fills a table, and the slot of the same name runs once per row, fetching
 * columns by the names declared there. The string helpers are judged by exact output, so the rows
 * double as a description of their edge cases. The file system helpers work on real files and
 * links under temporary folders that each test builds for itself, so those tests share no state
 * and can run in any order.
 */
#include "core/qzorpathutils.h"

#include <qzorcore/qzorfolders.h>
#include <uiparamdef/parameter.h>

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

// True only if the file opened and write() accepted the full byte count, so callers wrap it in
// QVERIFY to stop on a broken setup. The parent folder must exist already. QFile closes on return,
// so the bytes are flushed before a test looks at the file.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

// Qt Test finds the cases through the meta-object, so a new case must be a private slot; a plain
// member function would compile but not run.
class tst_PathUtils : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanupPaths_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        // A drive root keeps a separator, since "C:" alone names the current folder of that drive.
        // Option 0 ends it with a slash and option 1, further down, with a backslash.
        QTest::newRow("0: drive root") << 0 << "C:\\"
                                       << "C:/";
        // After a closing ** option 0 appends a backslash and a slash. The next row already ends
        // in one backslash and must reach the same text, not gain a second one.
        QTest::newRow("0: recursive marker") << 0 << "C:\\data\\**"
                                             << "C:\\data\\**\\/";
        QTest::newRow("0: marker and backslash") << 0 << "C:\\data\\**\\"
                                                 << "C:\\data\\**\\/";
        QTest::newRow("0: one backslash goes") << 0 << "C:\\data\\"
                                               << "C:\\data";
        // Option 0 takes off a single backslash, so two become one. Option 1 strips the whole
        // trailing run, even a mixed one: C:\data\\/ becomes C:\data.
        QTest::newRow("0: only the last backslash") << 0 << "C:\\data\\\\"
                                                    << "C:\\data\\";
        QTest::newRow("0: posix slash kept") << 0 << "/home/u/"
                                             << "/home/u/";
        QTest::newRow("0: empty") << 0 << ""
                                  << "";
        QTest::newRow("1: slash root") << 1 << "C:/"
                                       << "C:\\";
        QTest::newRow("1: backslash root") << 1 << "C:\\"
                                           << "C:\\";
        QTest::newRow("1: mixed run") << 1 << "C:\\data\\\\/"
                                      << "C:\\data";
        QTest::newRow("1: posix") << 1 << "/home/u//"
                                  << "/home/u";
        QTest::newRow("1: no trailing") << 1 << "/home/u"
                                        << "/home/u";
        // 7 stands for a value that neither set of rules covers; such an option must leave the
        // path as it is.
        QTest::newRow("other option untouched") << 7 << "C:\\data\\"
                                                << "C:\\data\\";
    }
    void cleanupPaths()
    {
        QFETCH(int, option);
        QFETCH(QString, path);
        QFETCH(QString, expected);
        // The list is changed in place, and two equal entries show that the change reaches more
        // than the first.
        QStringList paths{path, path};
        QZORCleanupPaths(paths, SlashOption(option));
        QCOMPARE(paths, QStringList({expected, expected}));
    }

    void nativeSeparators_data()
    {
        // Native separators are slashes here, so only a scheme-less path would change elsewhere.
        QTest::addColumn<QString>("path");
        // True means the result must equal what QDir::toNativeSeparators gives on the running
        // platform, false that the path must come back unchanged. Computing the expectation keeps
        // the rows valid where the native separator is a backslash.
        QTest::addColumn<bool>("converted");
        QTest::newRow("backslashes") << "C:\\data\\a.shp" << true;
        QTest::newRow("lower-case scheme kept") << "https:\\\\host\\x" << false;
        QTest::newRow("quoted scheme kept") << "\"ftp:\\a\"" << false;
        // Schemes are matched in lower case only, so HTTP: is treated like a path. A single letter
        // before the colon counts as a drive, not as a scheme.
        QTest::newRow("upper-case scheme converted") << "HTTP:\\a" << true;
        QTest::newRow("one-letter drive converted") << "c:\\a" << true;
        QTest::newRow("posix") << "/home/u/a b.shp" << true;
        QTest::newRow("empty") << "" << true;
    }
    void nativeSeparators()
    {
        QFETCH(QString, path);
        QFETCH(bool, converted);
        QCOMPARE(QZORPathToNativeSeparators(path), converted ? QDir::toNativeSeparators(path) : path);
    }

    void wildcards_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        // One row per character, placed inside a name, as in /data/a*b. The brackets and braces
        // count singly, without their partner.
        for (const char *w : {"*", "[", "]", "{", "}", "?"})
            QTest::newRow(w) << QStringLiteral("/data/a%1b").arg(QLatin1String(w)) << true;
        QTest::newRow("plain") << "/data/a.shp" << false;
        QTest::newRow("empty") << "" << false;
        // These characters are special in regular expressions but not in file patterns, so they
        // must not count.
        QTest::newRow("parentheses") << "(a)+b^$" << false;
    }
    void wildcards()
    {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QCOMPARE(QZORHasWildCards(text), expected);
    }

    void shortenDataset_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("expected");
        // 34 characters in six parts; the maxima below are chosen around the lengths of its
        // shortened forms.
        const QString six = "/aaaa/bbbb/cccc/dddd/eeee/ffff.shp";
        QTest::newRow("short enough") << six << 200 << six;
        QTest::newRow("exactly max") << six << six.size() << six;
        // Leading separators are dropped once the path is rebuilt.
        QTest::newRow("dropping the leading separator is enough") << six << 33 << "aaaa/bbbb/cccc/dddd/eeee/ffff.shp";
        // Hiding dddd gives exactly 32 characters. For 28 cccc goes too, leaving 27, and for 23
        // eeee follows, leaving 22. The first two parts and the file name survive longest.
        QTest::newRow("hides middle first") << six << 32 << "aaaa/bbbb/cccc/.../eeee/ffff.shp";
        QTest::newRow("hides two") << six << 28 << "aaaa/bbbb/.../eeee/ffff.shp";
        QTest::newRow("hides three") << six << 23 << "aaaa/bbbb/.../ffff.shp";
        // Even aaaa/.../ffff.shp would need 17 characters, so whole parts no longer work. The cut
        // then falls inside the text: 5 from the start, 3 dots and 8 from the end make 16, and the
        // leading separator stays.
        QTest::newRow("falls back to characters") << six << 16 << "/aaaa...ffff.shp";
        // With three parts the cut goes straight through the text: 7 + 3 + 10 = 20 characters.
        QTest::newRow("three parts cut by characters") << "/abcdefgh/ijklmnop/qrstuvwx" << 20 << "/abcdef...p/qrstuvwx";
        // The two slashes after a lower-case scheme must survive the rebuild. In the next row
        // HTTP: is an ordinary first part, so its double slash shrinks to one.
        QTest::newRow("url keeps scheme slashes") << "https://host/a/bbbbbbbb/c/d" << 24 << "https://host/a/.../c/d";
        QTest::newRow("upper-case scheme is no url") << "HTTP://host/a/bbbbbbbb/c/d" << 24 << "HTTP:/host/a/.../c/d";
        QTest::newRow("backslashes become native")
            << "C:\\aaaa\\bbbb\\cccc\\dddd\\e.shp" << 24 << "C:/aaaa/.../dddd/e.shp";
        // The quotes and the double separator that marks a network path are kept around the
        // shortened middle, giving 24 characters.
        QTest::newRow("quoted network path")
            << "\"\\\\server\\share\\longfolder\\x\\y\"" << 30 << "\"//server/share/.../x/y\"";
        // Length is counted in characters, not bytes: the result has 16 characters but 25 bytes in
        // UTF-8, which would exceed the maximum of 20.
        QTest::newRow("non-ASCII") << "/ääää/ööööö/üüüüü/ßßßßß/x" << 20 << "ääää/ööööö/.../x";
        // The dots and one final character are the least that is returned, so a maximum below 4 is
        // exceeded.
        QTest::newRow("tiny maximum") << six << 2 << "...p";
    }
    void shortenDataset()
    {
        QFETCH(QString, path);
        QFETCH(int, max);
        QFETCH(QString, expected);
        const QString got = QZORShortenDataset(path, max);
        QCOMPARE(got, expected);
        // Repeated shortening must widen the one gap and not leave several.
        QVERIFY(got.count(QStringLiteral("...")) <= 1);
    }

    void shortenLongPathStaysWithinMax()
    {
        // The 200 folders make a path of 1899 characters, far above the largest maximum below, so
        // each pass has to shorten.
        QStringList parts;
        for (int i = 0; i < 200; ++i)
            parts << QStringLiteral("folder%1").arg(i);
        const QString path = QLatin1Char('/') + parts.join(QLatin1Char('/')) + QStringLiteral("/file.shp");
        for (int max : {10, 40, 80, 300}) {
            const QString got = QZORShortenDataset(path, max);
            QVERIFY2(got.size() <= max, qPrintable(got));
            // Exactly one here, where the table test allows none, because no maximum lets this
            // path through whole.
            QCOMPARE(got.count(QStringLiteral("...")), 1);
        }
    }

    void shortenFilePath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("expected");
        // The brackets appear even when there is no folder to put in them.
        QTest::newRow("bare name") << "a.shp" << 20 << "a.shp  []";
        QTest::newRow("name and folder") << "/data/a.shp" << 20 << "a.shp  [/data]";
        // The folder has its own limit of half the maximum. The full text would need 29 of the 36
        // characters, yet the folder of 20 is cut to 18 because 36 / 2 = 18.
        QTest::newRow("folder shortened to half")
            << "/aaaa/bbbb/cccc/dddd/a.shp" << 36 << "a.shp  [aaaa/bbbb/.../dddd]";
        // The name takes 16 characters and the bracketed folder with its two blanks would add 9,
        // making 25 against 20, so the folder is left out.
        QTest::newRow("name alone when long") << "/data/verylongname.shp" << 20 << "verylongname.shp";
        // A name of 30 characters is itself cut in the middle, to 7 + 3 + 10 = 20, which keeps the
        // extension readable.
        QTest::newRow("name cut") << "/data/abcdefghijklmnopqrstuvwxyz.shp" << 20 << "abcdefg...uvwxyz.shp";
        // The folder is split off at a backslash too, and is shown with its separators unconverted
        // when it needs no shortening.
        QTest::newRow("backslash folder") << "C:\\d\\a.shp" << 20 << "a.shp  [C:\\d]";
    }
    void shortenFilePath()
    {
        QFETCH(QString, path);
        QFETCH(int, max);
        QFETCH(QString, expected);
        QCOMPARE(QZORShortenFilePath(path, max), expected);
    }

    void droppedUrls()
    {
        // Text alone does not count, even if it looks like a path; only the URL list is read. A
        // null pointer is accepted and also gives an empty string.
        QMimeData none;
        none.setText("/d/a.shp");
        QCOMPARE(QZORUriMimeDataToString(&none, QZORPlainList, ';'), QString());
        QCOMPARE(QZORUriMimeDataToString(nullptr, QZORQuotedList, ';'), QString());

        QMimeData data;
        data.setUrls({QUrl::fromLocalFile("/d/a b.shp"), QUrl::fromLocalFile("/d/c.shp"), QUrl("https://host/x?y=1")});
        // Local files come out as plain paths, without the file scheme, while other URLs stay
        // whole with their query. The plain list does not quote the blank in the first path.
        QCOMPARE(QZORUriMimeDataToString(&data, QZORPlainList, ';'),
                 QStringLiteral("/d/a b.shp;/d/c.shp;https://host/x?y=1"));
        // The code editor's form: quoted where needed, blank-separated.
        QCOMPARE(QZORUriMimeDataToString(&data, QZORQuotedList, ' '),
                 QStringLiteral("\"/d/a b.shp\" /d/c.shp https://host/x?y=1"));
    }

    void wwjdEncodeExtra_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("extra");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("expected");
        // With an empty replacement the character is written as its code in four lower-case hex
        // digits, so the dot, 0x2e, becomes <u002e>.
        QTest::newRow("extra by code") << "a.b" << QChar('.') << ""
                                       << "a<u002e>b";
        QTest::newRow("extra by replacement") << "a.b.c" << QChar('.') << "_dot_"
                                              << "a_dot_b_dot_c";
        QTest::newRow("absent extra") << "abc" << QChar('.') << ""
                                      << "abc";
        // The at sign has a named escape of its own, which wins over the numeric form; it must not
        // be encoded a second time.
        QTest::newRow("already escaped") << "a@b" << QChar('@') << ""
                                         << "a<at>b";
        QTest::newRow("non-ASCII extra") << "xéy" << QChar(0xe9) << ""
                                         << "x<u00e9>y";
    }
    void wwjdEncodeExtra()
    {
        QFETCH(QString, text);
        QFETCH(QChar, extra);
        QFETCH(QString, replacement);
        QFETCH(QString, expected);
        QCOMPARE(QZORwwjdEncodeExtra(text, extra, replacement), expected);
    }

    void formatsDirIsMade()
    {
        const QString expected = QZORUserResourceDirectory("format");
        // Removed first, so that the folder found afterwards can only have been made by
        // getFormatsDir().
        QDir(expected).removeRecursively();
        const QDir dir = getFormatsDir();
        QVERIFY(dir.exists());
        // Both sides are cleaned, so a trailing or doubled separator makes no difference.
        QCOMPARE(QDir::cleanPath(dir.absolutePath()), QDir::cleanPath(expected));
    }

    void skipPathValidation_data()
    {
        using ui::param::def::Parameter;
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("patterns");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("skip");
        QTest::newRow("wildcard") << int(Parameter::Dataset) << true << "/d/*.shp" << true;
        QTest::newRow("braces") << int(Parameter::Dataset) << true << "/d/{a,b}.shp" << true;
        // An unquoted blank separates two paths, and a list cannot be checked as one file. In the
        // next row the quotes make the blank part of a single path, so validation goes ahead.
        QTest::newRow("two paths") << int(Parameter::Dataset) << true << "/d/a.shp /d/b.shp" << true;
        QTest::newRow("one quoted path with blank") << int(Parameter::Dataset) << true << "\"/d/a b.shp\"" << false;
        QTest::newRow("one path") << int(Parameter::Dataset) << true << "/d/a.shp" << false;
        // A wildcard is no reason to skip unless the parameter accepts patterns and is of type
        // Dataset; this row and the last one each break one condition.
        QTest::newRow("no patterns accepted") << int(Parameter::Dataset) << false << "/d/*.shp" << false;
        QTest::newRow("other type") << int(Parameter::Text) << true << "/d/*.shp" << false;
    }
    void skipPathValidation()
    {
        QFETCH(int, type);
        QFETCH(bool, patterns);
        QFETCH(QString, value);
        QFETCH(bool, skip);
        const ui::param::def::Parameter parameter("SourceDataset", ui::param::def::Parameter::Type(type), patterns);
        // The leading :: is needed because this slot hides the free function of the same name.
        QCOMPARE(::skipPathValidation(parameter, value), skip);
    }

    void featureCacheNames_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("name");
        const QString hash = "0123456789abcdef0123456789abcdef01234567";
        // The text up to the first underscore is dropped, _u0020_ turns into a blank, and the
        // feature type follows after an underscore: ws_Creator_u0020_out with roads gives Creator
        // out_roads.
        QTest::newRow("node and feature type")
            << "/tmp/ls-cache-2021-a1b2c3/ws_Creator_u0020_out 12 3 fo 0 roads  5  " + hash + ".pvq" << true
            << "Creator out_roads";
        // Only the first underscore ends the prefix, so the one inside Tester_Passed stays. The
        // hash may be empty.
        QTest::newRow("node only, no hash")
            << "/tmp/ls-cache-x-abcdef/ws_Tester_Passed 1 2 -1  7  .pvq" << true << "Tester_Passed";
        // Decoding takes two steps: _lt_ and _gt_ become angle brackets, then the escape between
        // them is resolved. A_lt_at_gt_B turns into A<at>B and then A@B; _lt_lt_gt_ ends as a
        // single <.
        QTest::newRow("angle escapes") << "/c/ls-cache-u-zzzzzz/w_A_lt_at_gt_B_lt_lt_gt_C 1 2 3  4  .pvq" << true
                                       << "A@B<C";
        QTest::newRow("backslash folders") << "C:\\T\\ls-cache-u-zzzzzz\\w_Node 1 2 3  4  .pvq" << true << "Node";
        // Double blanks set off the number before the hash. With single ones the path is not
        // valid, and the name must then be empty.
        QTest::newRow("one blank gap") << "/c/ls-cache-u-zzzzzz/w_Node 1 2 3 4 .pvq" << false << "";
        QTest::newRow("not a cache") << "/c/data/roads.pvq" << false << "";
        QTest::newRow("empty") << "" << false << "";
    }
    void featureCacheNames()
    {
        QFETCH(QString, path);
        QFETCH(bool, valid);
        QFETCH(QString, name);
        const QZORFeatureCachePathParser parser(path);
        QCOMPARE(parser.isValid(), valid);
        QCOMPARE(parser.featureTypeName(), name);
        const QZORFeatureCachePathParser copy = parser;
        QCOMPARE(copy.featureTypeName(), name);
    }

    void totalFileSize()
    {
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath("a"), QByteArray(10, 'a')));
        QVERIFY(writeFile(dir.filePath("b"), QByteArray(32, 'b')));
        // The missing file adds nothing and does not stop the sum: 10 + 0 + 32 = 42.
        QCOMPARE(QZORTotalFileSize({dir.filePath("a"), dir.filePath("missing"), dir.filePath("b")}), qint64(42));
        QCOMPARE(QZORTotalFileSize({}), qint64(0));
    }

    void removeDirectoryRemovesTree()
    {
        QTemporaryDir base;
        const QString root = base.filePath("tree");
        // Folders at three levels, each with a file, because a folder can only be removed once it
        // is empty and the deepest must therefore go first.
        QVERIFY(QDir().mkpath(root + "/sub/deeper"));
        QVERIFY(writeFile(root + "/a.txt", "a"));
        QVERIFY(writeFile(root + "/sub/b.txt", "b"));
        QVERIFY(writeFile(root + "/sub/deeper/c ü.txt", "c"));
        QZORRemoveDirectory(root);
        QVERIFY(!QFileInfo::exists(root));
        // The parent must outlive the tree.
        QVERIFY(QDir(base.path()).exists());
    }

    void removeDirectoryNeverEntersLinks()
    {
        // Given a tree that links to a folder and a file outside it
        QTemporaryDir base;
        const QString outside = base.filePath("outside");
        // The empty folder is there because a walk through the link could remove it even if it
        // spared files.
        QVERIFY(QDir().mkpath(outside + "/keep"));
        QVERIFY(writeFile(outside + "/precious.txt", "p"));
        const QString root = base.filePath("tree");
        QVERIFY(QDir().mkpath(root));
        QVERIFY(QFile::link(outside, root + "/dirlink"));
        QVERIFY(QFile::link(outside + "/precious.txt", root + "/filelink"));
        // When the tree is removed
        QZORRemoveDirectory(root);
        // Then the links went as links and their targets are untouched
        QVERIFY(!QFileInfo::exists(root));
        QVERIFY(QFileInfo::exists(outside + "/precious.txt"));
        QVERIFY(QFileInfo(outside + "/keep").isDir());
    }

    void removeDirectoryGivenALinkRemovesTheLink()
    {
        QTemporaryDir base;
        const QString target = base.filePath("target");
        QVERIFY(QDir().mkpath(target));
        QVERIFY(writeFile(target + "/x.txt", "x"));
        QVERIFY(QFile::link(target, base.filePath("link")));
        QZORRemoveDirectory(base.filePath("link"));
        // isSymLink() looks at the link itself, whereas exists() would follow it to the target.
        QVERIFY(!QFileInfo(base.filePath("link")).isSymLink());
        QVERIFY(QFileInfo::exists(target + "/x.txt"));
    }

    void removeDirectoryIgnoresNothingToDo()
    {
        QTemporaryDir base;
        // QDir reads an empty path as the current folder, so an empty argument has to mean nothing
        // to do.
        QZORRemoveDirectory(QString());
        QZORRemoveDirectory(base.filePath("absent"));
        QVERIFY(writeFile(base.filePath("file"), "f"));
        // A plain file is not a folder and must be left in place.
        QZORRemoveDirectory(base.filePath("file"));
        QVERIFY(QFileInfo::exists(base.filePath("file")));
    }

    void removeDirectoryLeavesLinksThatAreNoFolder()
    {
        // Given a link to a file and a link whose target is gone
        QTemporaryDir base;
        QVERIFY(writeFile(base.filePath("file"), "f"));
        QVERIFY(QFile::link(base.filePath("file"), base.filePath("filelink")));
        // The target is never created; a symbolic link can be made without it.
        QVERIFY(QFile::link(base.filePath("gone"), base.filePath("dangling")));
        // When each is given as the folder to remove
        QZORRemoveDirectory(base.filePath("filelink"));
        QZORRemoveDirectory(base.filePath("dangling"));
        // Then neither is a folder, so both links and the file stay
        QVERIFY(QFileInfo(base.filePath("filelink")).isSymLink());
        // exists() would be false for this link even while it is present, since it reports on the
        // target.
        QVERIFY(QFileInfo(base.filePath("dangling")).isSymLink());
        QVERIFY(QFileInfo::exists(base.filePath("file")));
    }

    void removeDirectoryKeepsFolderWithHiddenEntries()
    {
        QTemporaryDir base;
        const QString root = base.filePath("tree");
        QVERIFY(QDir().mkpath(root));
        QVERIFY(writeFile(root + "/.hidden", "h"));
        QVERIFY(writeFile(root + "/shown", "s"));
        QZORRemoveDirectory(root);
        // Hidden entries are not removed, and they keep the folder from being empty, so it stays
        // as well. Visible entries go all the same: the outcome is a partly emptied folder, not an
        // untouched one.
        QVERIFY(QFileInfo::exists(root + "/.hidden"));
        QVERIFY(!QFileInfo::exists(root + "/shown"));
    }
};

QTEST_MAIN(tst_PathUtils)
#include "tst_qzorpathutils.moc"
