/*
 * Checks glob expansion against a small tree of empty files in a temporary folder. The tree is
 * built once, before the first test. The data-driven test then puts the folder's path in front of
 * each pattern and compares the full paths it gets back. A last test covers the null pattern. The
 * tests after the set-up just read the tree, so the rows don't depend on each other.
 */
#include <zorutil/zorglob.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class tst_ZorGlob : public QObject
{
    Q_OBJECT

    QTemporaryDir dir_;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        const QStringList files{"res/qtres_de.qm",    "res/qtres_fr.qm", "res/qtres_fr.ts", "res/other.qm",
                                "res/sub/qtres_x.qm", "a/b/c/deep.txt",  ".hidden.qm"};
        for (const QString &f : files) {
            // Opening a file for writing creates the file but not its folders, so mkpath runs
            // first; for a/b/c/deep.txt it makes a/b/c in one call.
            QDir(dir_.path()).mkpath(QFileInfo(f).path());
            QFile file(dir_.filePath(f));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }

    void glob_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("matches");
        QTest::newRow("star in file name") << "res/qtres_*.qm" << QStringList{"res/qtres_de.qm", "res/qtres_fr.qm"};
        QTest::newRow("question mark") << "res/qtres_?e.qm" << QStringList{"res/qtres_de.qm"};
        QTest::newRow("character class") << "res/qtres_fr.[qt][ms]"
                                         << QStringList{"res/qtres_fr.qm", "res/qtres_fr.ts"};
        // One star covers one folder level: this would need res/qtres_x.qm, but the file lies a
        // level deeper, in res/sub.
        QTest::newRow("star in folder") << "*/qtres_x.qm" << QStringList();
        QTest::newRow("two folder stars") << "*/*/qtres_x.qm" << QStringList{"res/sub/qtres_x.qm"};
        QTest::newRow("any depth") << "**/*.txt" << QStringList{"a/b/c/deep.txt"};
        QTest::newRow("no wild card, exists") << "res/other.qm" << QStringList{"res/other.qm"};
        QTest::newRow("no wild card, missing") << "res/none.qm" << QStringList();
        QTest::newRow("hidden only when asked") << "*.qm" << QStringList();
        QTest::newRow("hidden by dot pattern") << ".*.qm" << QStringList{".hidden.qm"};
    }
    void glob()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, matches);
        QStringList found;
        QCOMPARE(ZOR_getGlobFileList(dir_.path() + "/" + pattern, found), ZOR_SUCCESS);
        QStringList expected;
        for (const QString &m : matches)
            expected << dir_.path() + "/" + m;
        // Comparing lists checks the order too, so the rows with two matches also require
        // res/qtres_de.qm before res/qtres_fr.qm.
        QCOMPARE(found, expected);
    }

    void emptyPatternFails()
    {
        // Starts filled, so that a list cleared on failure can be told from one left untouched.
        QStringList found{"x"};
        QCOMPARE(ZOR_getGlobFileList(QString(), found), ZOR_FAILURE);
        QVERIFY(found.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_ZorGlob)
#include "tst_zorglob.moc"
