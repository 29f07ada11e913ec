// Recent lists live in the stores of this test's private config folders; a new manager or list
// object over the same store stands for the next start of the application.
#include "core/qzorrecentfiles.h"

#include <qzorcore/qzorcore.h>
#include <qzorcore/qzorsettingsmgr.h>

#include <QScopedPointer>
#include <QSettings>
#include <QtTest>

namespace {

// Every manager and list below is opened under this name, which lets wipeStores() reset them all.
const QString kApp = QStringLiteral("RecentTest");

using Manager = QZORRecentFileManager;

// "format:dataset" of every record, most recent first.
QString records(const Manager &m)
{
    QStringList out;
    // Positions start at 1 for the most recent record, so the loop includes count(). Dataset-only
    // records have an empty format and print as ":/w/b.zrw".
    for (quint32 i = 1; i <= m.count(); ++i) {
        QString format;
        QString dataset;
        m.getRecentFile(i, format, dataset);
        out << format + QLatin1Char(':') + dataset;
    }
    return out.join(QLatin1Char(' '));
}

// The caller owns the result. QSettings objects on the same location in one process see each
// other's changes at once, so a test may keep this open while a manager writes.
QSettings *appStore()
{
    return new QSettings(QStringLiteral("Orrindale"), kApp);
}

// Clears both stores of the test application, but in the product-wide store removes only the two
// format groups, because other settings live there. remove() on a group name deletes all keys
// below it.
void wipeStores()
{
    QScopedPointer<QSettings> s(appStore());
    s->clear();
    s->sync();
    QScopedPointer<QSettings> items(QZORSettingsMgr::getApplicationSettings(kApp));
    items->clear();
    items->sync();
    QScopedPointer<QSettings> product(QZORSettingsMgr::getZORSettings());
    product->remove(QZORCore::kRecentSrcFormatsRegKey);
    product->remove(QZORCore::kRecentDestFormatsRegKey);
    product->sync();
}

// Adds /d/1 up to /d/n, so the list afterwards reads from n down to 1.
void addAll(Manager &m, int n)
{
    for (int i = 1; i <= n; ++i)
        m.addRecentFile(QStringLiteral("F"), QStringLiteral("/d/%1").arg(i));
}

// Reads File0 to File9 directly from the store, bypassing getZORRecent(). A missing key shows as
// "-", which tells a gap from an empty text.
QStringList tenKeys(const QString &group)
{
    QScopedPointer<QSettings> s(QZORSettingsMgr::getZORSettings());
    s->beginGroup(group);
    QStringList out;
    for (int i = 0; i < 10; ++i)
        out << s->value(QStringLiteral("File%1").arg(i), QStringLiteral("-")).toString();
    return out;
}

} // namespace

// Covers two ways of saving: the file manager's clear(), setMaxRecentFiles() and updateTime()
// reach the store while the manager is still alive, whereas the item list waits for save().
class tst_RecentFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so no case inherits records
    // from an earlier one.
    void init() { wipeStores(); }

    void addMovesExistingRecordsFirst()
    {
        Manager m(Manager::DatasetAndFormat, kApp);
        // The return value is the position the record held before the call, or 0 if it was new.
        // After CSV and PVQ have been added, SHAPE has sunk to position 3.
        QCOMPARE(m.addRecentFile("SHAPE", "/d/a.shp"), quint32(0));
        QCOMPARE(m.addRecentFile("SHAPE", "/d/a.shp"), quint32(1));
        QCOMPARE(records(m), QStringLiteral("SHAPE:/d/a.shp"));
        m.addRecentFile("CSV", "/d/b.csv");
        m.addRecentFile("PVQ", "/d/c.pvq");
        QCOMPARE(m.addRecentFile("SHAPE", "/d/a.shp"), quint32(3));
        QCOMPARE(records(m), QStringLiteral("SHAPE:/d/a.shp PVQ:/d/c.pvq CSV:/d/b.csv"));
        // The same dataset in another format is another record.
        QCOMPARE(m.addRecentFile("CSV", "/d/a.shp"), quint32(0));
        QCOMPARE(m.count(), quint32(4));
    }

    void nullFormatIsRefused()
    {
        Manager m(Manager::DatasetAndFormat, kApp);
        // The refusal is the largest quint32, which cannot be mistaken for 0, the answer for a new
        // record. Only the upper-case spelling is refused.
        QCOMPARE(m.addRecentFile("NULL", "/d/a"), quint32(4294967295u));
        QCOMPARE(m.count(), quint32(0));
        QCOMPARE(m.addRecentFile("null", "/d/a"), quint32(0));
    }

    void maximumDropsTheOldest()
    {
        Manager m(Manager::DatasetAndFormat, kApp);
        // One more than the default maximum of 10, so /d/1 falls out and /d/2 becomes the last.
        // Positions 0 and 11 lie outside the list and give an empty string.
        addAll(m, 11);
        QCOMPARE(m.count(), quint32(10));
        QCOMPARE(m.getRecentFile(1), QStringLiteral("/d/11"));
        QCOMPARE(m.getRecentFile(10), QStringLiteral("/d/2"));
        QCOMPARE(m.getRecentFile(11), QString());
        QCOMPARE(m.getRecentFile(0), QString());
    }

    void storedFormSurvivesARestart()
    {
        {
            Manager m(Manager::DatasetAndFormat, kApp);
            m.addRecentFile("SHAPE", "/d/one");
            m.addRecentFile("CSV", "/d/two");
        }
        QScopedPointer<QSettings> s(appStore());
        // Stored records are numbered like positions, with 1 the most recent, so /d/two comes
        // before the older /d/one.
        QCOMPARE(s->value("RecentFiles/Records/1/Datasets").toString(), QStringLiteral("/d/two"));
        QCOMPARE(s->value("RecentFiles/Records/1/Format").toString(), QStringLiteral("CSV"));
        QCOMPARE(s->value("RecentFiles/Records/2/Datasets").toString(), QStringLiteral("/d/one"));
        // The maximum is stored although nothing here set it.
        QCOMPARE(s->value("RecentFiles/MaxRecentFiles").toString(), QStringLiteral("10"));
        QCOMPARE(s->value("RecentFiles/NumRecentFiles").toInt(), 2);
        Manager again(Manager::DatasetAndFormat, kApp);
        QCOMPARE(records(again), QStringLiteral("CSV:/d/two SHAPE:/d/one"));
    }

    void storedDuplicatesAreReadOnce()
    {
        // An edited or damaged settings file may name one record more than once.
        {
            QScopedPointer<QSettings> s(appStore());
            for (int n = 1; n <= 4; ++n) {
                // Records 1 and 3 are the same SHAPE entry, and 2 and 4 the same CSV entry. The
                // first of each pair counts, so four stored records yield two.
                const bool odd = n % 2;
                s->setValue(QStringLiteral("RecentFiles/Records/%1/Datasets").arg(n), odd ? "/d/one" : "/d/two");
                s->setValue(QStringLiteral("RecentFiles/Records/%1/Format").arg(n), odd ? "SHAPE" : "CSV");
            }
        }
        Manager m(Manager::DatasetAndFormat, kApp);
        QCOMPARE(records(m), QStringLiteral("SHAPE:/d/one CSV:/d/two"));
        // Position 2 shows that the duplicates are gone from the list itself. A surviving copy
        // would also stay behind when the record moves to the front.
        QCOMPARE(m.addRecentFile("CSV", "/d/two"), 2u);
        QCOMPARE(records(m), QStringLiteral("CSV:/d/two SHAPE:/d/one"));
    }

    void datasetOnlyStyle()
    {
        {
            // In this style the position is appended straight to the given key, making Recent/Ws1
            // and Recent/Ws2, and no format is stored.
            Manager m(Manager::DatasetOnly, kApp, "Recent/Ws", "Recent/Max");
            m.addRecentFile("/w/a.zrw");
            m.addRecentFile("/w/b.zrw");
        }
        QScopedPointer<QSettings> s(appStore());
        QCOMPARE(s->value("Recent/Ws1").toString(), QStringLiteral("/w/b.zrw"));
        QCOMPARE(s->value("Recent/Ws2").toString(), QStringLiteral("/w/a.zrw"));
        Manager again(Manager::DatasetOnly, kApp, "Recent/Ws", "Recent/Max");
        QCOMPARE(records(again), QStringLiteral(":/w/b.zrw :/w/a.zrw"));
        // Clearing deletes the stored records but keeps the maximum, which is a setting and not
        // part of the list.
        again.clear();
        QCOMPARE(again.count(), quint32(0));
        QVERIFY(!s->contains("Recent/Ws1"));
        QVERIFY(!s->contains("Recent/Ws2"));
        QVERIFY(s->contains("Recent/Max"));
    }

    void removedFilesStayRemovedAfterARestart()
    {
        {
            Manager m(Manager::DatasetAndFormat, kApp);
            addAll(m, 4);
            // The list starts as 4, 3, 2, 1. Removing the first and the last leaves 3, 2, and a
            // record that is not listed changes nothing.
            m.removeRecentFile("F", "/d/4");
            m.removeRecentFile("F", "/d/1");
            m.removeRecentFile("F", "/d/absent");
            QCOMPARE(records(m), QStringLiteral("F:/d/3 F:/d/2"));
        }
        QScopedPointer<QSettings> s(appStore());
        // Two records remain of four, so the slots 3 and 4 have to be deleted and not just left
        // unused.
        QVERIFY(!s->contains("RecentFiles/Records/3/Datasets"));
        QVERIFY(!s->contains("RecentFiles/Records/4/Format"));
        Manager again(Manager::DatasetAndFormat, kApp);
        QCOMPARE(records(again), QStringLiteral("F:/d/3 F:/d/2"));
    }

    void lowerMaximumLeavesListAndStore()
    {
        Manager m(Manager::DatasetAndFormat, kApp);
        addAll(m, 5);
        // Trimming happens at once, in memory and in the store, without waiting for the next add.
        m.setMaxRecentFiles(3);
        QCOMPARE(records(m), QStringLiteral("F:/d/5 F:/d/4 F:/d/3"));
        QScopedPointer<QSettings> s(appStore());
        QVERIFY(!s->contains("RecentFiles/Records/4/Datasets"));
        QVERIFY(!s->contains("RecentFiles/Records/5/Datasets"));
        QCOMPARE(s->value("RecentFiles/MaxRecentFiles").toString(), QStringLiteral("3"));
        // The new maximum holds for later adds: /d/6 comes in and /d/3 drops out.
        m.addRecentFile("F", "/d/6");
        QCOMPARE(records(m), QStringLiteral("F:/d/6 F:/d/5 F:/d/4"));
    }

    void raisedMaximumStartsEmpty()
    {
        {
            Manager m(Manager::DatasetAndFormat, kApp);
            addAll(m, 5);
            // This leaves /d/5 and /d/4; the other three are deleted for good.
            m.setMaxRecentFiles(2);
        }
        Manager m(Manager::DatasetAndFormat, kApp);
        QCOMPARE(m.maxRecentFiles(), quint32(2));
        QCOMPARE(m.count(), quint32(2));
        QScopedPointer<QSettings> s(appStore());
        s->setValue("RecentFiles/MaxRecentFiles", "4");
        s->sync();
        // The manager picks up a maximum changed in the store only when asked. Raising it makes
        // room but brings no records back, so the count stays at 2.
        m.refreshMaxRecentFilesFromSettings();
        QCOMPARE(m.maxRecentFiles(), quint32(4));
        QCOMPARE(m.count(), quint32(2));
        // Three adds on top of 5, 4 would make five records; with room for four, /d/4 is the one
        // that goes.
        addAll(m, 3);
        QCOMPARE(records(m), QStringLiteral("F:/d/3 F:/d/2 F:/d/1 F:/d/5"));
    }

    void updateTimeMovesToFront()
    {
        Manager m(Manager::DatasetAndFormat, kApp);
        addAll(m, 3);
        // Position 3 of the list 3, 2, 1 is /d/1, which moves to the front while the others keep
        // their order.
        m.updateTime(3);
        QCOMPARE(records(m), QStringLiteral("F:/d/1 F:/d/3 F:/d/2"));
        // 0 and 4 are just outside the three valid positions and are ignored.
        m.updateTime(0);
        m.updateTime(4);
        QCOMPARE(records(m), QStringLiteral("F:/d/1 F:/d/3 F:/d/2"));
        Manager again(Manager::DatasetAndFormat, kApp);
        QCOMPARE(records(again), QStringLiteral("F:/d/1 F:/d/3 F:/d/2"));
    }

    void zeroMaximumRecordsNothing()
    {
        Manager m(Manager::DatasetAndFormat, kApp);
        m.setMaxRecentFiles(0);
        // 0 is also the answer for a new record, so only the count shows that nothing was kept.
        QCOMPARE(m.addRecentFile("F", "/d/1"), quint32(0));
        QCOMPARE(m.count(), quint32(0));
    }

    void itemListKeepsOlderItemsBeyondTheMaximum()
    {
        QScopedPointer<QSettings> s(QZORSettingsMgr::getApplicationSettings(kApp));
        // Set before the list is created, so that it starts with this maximum and not its default.
        s->setValue("Recent/Max", 5);
        s->sync();
        {
            QZORRecentItemList list(kApp, "Recent", "Items", "Recent/Max");
            // Added in descending order, so that i1 ends up most recent. All 15 are held although
            // only five are shown.
            for (int i = 15; i >= 1; --i)
                list.add(QStringLiteral("i%1").arg(i));
            QCOMPARE(list.recentItems(), QStringList({"i1", "i2", "i3", "i4", "i5"}));
            list.save();
        }
        QZORRecentItemList list(kApp, "Recent", "Items", "Recent/Max");
        QCOMPARE(list.recentItems().size(), 5);
        s->setValue("Recent/Max", 8);
        s->sync();
        // The three extra items come from those kept beyond the old maximum; nothing is added in
        // between.
        list.refreshMaxEntries();
        QCOMPARE(list.recentItems(), QStringList({"i1", "i2", "i3", "i4", "i5", "i6", "i7", "i8"}));
        list.add("i16");
        list.save();
        QCOMPARE(list.recentItems().first(), QStringLiteral("i16"));
        const QStringList stored = s->value("Recent/Items").toStringList();
        // The store holds 15 items here whatever the visible maximum is. i16 makes sixteen, so the
        // oldest, i15, is dropped.
        QCOMPARE(stored.size(), 15);
        QCOMPARE(stored.first(), QStringLiteral("i16"));
        QVERIFY(!stored.contains("i15"));
        s->setValue("Recent/Max", 2);
        s->sync();
        // A lower maximum takes effect on the visible list as soon as it is refreshed.
        list.refreshMaxEntries();
        QCOMPARE(list.recentItems(), QStringList({"i16", "i1"}));
    }

    void itemListWritesOnlyOnSave()
    {
        QZORRecentItemList list(kApp, "Recent", "Items", "Recent/Max");
        list.add("a");
        list.add("b");
        // Adding a again moves it to the front and makes no second entry.
        list.add("a");
        QCOMPARE(list.recentItems(), QStringList({"a", "b"}));
        // A list opened on the same store before save() finds nothing.
        QZORRecentItemList before(kApp, "Recent", "Items", "Recent/Max");
        QVERIFY(before.recentItems().isEmpty());
        // Copies are independent: removing from this one and saving it changes the store, but the
        // original still holds both items.
        QZORRecentItemList copy = list;
        copy.remove("a");
        copy.save();
        QZORRecentItemList after(kApp, "Recent", "Items", "Recent/Max");
        QCOMPARE(after.recentItems(), QStringList({"b"}));
        QCOMPARE(list.recentItems(), QStringList({"a", "b"}));
    }

    void recentTemplates_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        // The upper-case extension still gives kind 2, and the whole path serves as the name.
        QTest::newRow("file") << "/t/roads.ZRWT" << 2 << ""
                              << "/t/roads.ZRWT"
                              << "";
        QTest::newRow("hub") << "cat|name|Title" << 4 << "cat"
                             << "name"
                             << "Title";
        // Parts after the third are ignored.
        QTest::newRow("hub extra parts") << "cat|name|Title|x" << 4 << "cat"
                                         << "name"
                                         << "Title";
        // Name and title may be empty, but the category may not: the row with the leading bar
        // gives an empty result, as do fewer than three parts.
        QTest::newRow("hub empty parts") << "c||" << 4 << "c"
                                         << ""
                                         << "";
        QTest::newRow("leading bar") << "|name|Title" << 0 << ""
                                     << ""
                                     << "";
        QTest::newRow("two parts") << "cat|name" << 0 << ""
                                   << ""
                                   << "";
        QTest::newRow("plain") << "something" << 0 << ""
                               << ""
                               << "";
    }
    void recentTemplates()
    {
        QFETCH(QString, item);
        QFETCH(int, kind);
        QFETCH(QString, category);
        QFETCH(QString, name);
        QFETCH(QString, title);
        QZORRecentTemplateManager templates(kApp, "Recent", "Templates", "Recent/TMax");
        // Placed second, so that reading the wrong position would show up as a different template
        // in most rows.
        templates.add("older");
        templates.add(item);
        QCOMPARE(templates.count(), 2);
        // Positions below 1 count as 1, so all three must give the same template. A position past
        // the end, checked after the loop, gives an empty one instead.
        for (int position : {1, 0, -3}) {
            const ui::hub::TemplateInfo info = templates.recentTemplate(position);
            QCOMPARE(int(info.kind), kind);
            QCOMPARE(int(info.sourceKind), kind);
            QCOMPARE(info.category, category);
            QCOMPARE(info.name, name);
            QCOMPARE(info.title, title);
        }
        QVERIFY(templates.recentTemplate(3).isEmpty());
    }

    void tenKeyFormatLists()
    {
        const QString src = QZORCore::kRecentSrcFormatsRegKey;
        // Added from f9 down to f0, which fills all ten keys and leaves them in ascending order.
        for (int i = 9; i >= 0; --i)
            setZORRecent(src, QStringLiteral("f%1").arg(i));
        QCOMPARE(tenKeys(src), QStringList({"f0", "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9"}));
        // A text already listed moves first; those before it shift down, those after stay.
        setZORRecent(src, "f4");
        QCOMPARE(tenKeys(src), QStringList({"f4", "f0", "f1", "f2", "f3", "f5", "f6", "f7", "f8", "f9"}));
        // A new text pushes the last one out.
        setZORRecent(src, "new");
        QCOMPARE(tenKeys(src), QStringList({"new", "f4", "f0", "f1", "f2", "f3", "f5", "f6", "f7", "f8"}));

        setZORRecent(QZORCore::kRecentDestFormatsRegKey, "dest");
        // 1 selects the destination list, 0 the source list and 2 both, sources first: 10 + 1 = 11
        // entries with dest at the end. Other values give an empty list.
        QCOMPARE(getZORRecent(1), QStringList({"dest"}));
        QCOMPARE(getZORRecent(0).first(), QStringLiteral("new"));
        QCOMPARE(getZORRecent(2).size(), 11);
        QCOMPARE(getZORRecent(2).last(), QStringLiteral("dest"));
        QVERIFY(getZORRecent(3).isEmpty());
        QVERIFY(getZORRecent(-1).isEmpty());
    }

    void tenKeyListFillsGaps()
    {
        const QString src = QZORCore::kRecentSrcFormatsRegKey;
        setZORRecent(src, "a");
        setZORRecent(src, "b");
        // Keys not yet used stay absent and are not filled with empty texts.
        QCOMPARE(tenKeys(src).mid(0, 3), QStringList({"b", "a", "-"}));
        // Moving a from File1 to the front shifts only b, so File2 must still be missing
        // afterwards.
        setZORRecent(src, "a");
        QCOMPARE(tenKeys(src).mid(0, 3), QStringList({"a", "b", "-"}));
    }
};

// Runs with a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(tst_RecentFiles)
#include "tst_qzorrecentfiles.moc"
