/*
 * Checks how the format catalogue is read from an engine session and how the shared FormatUtil
 * object hands it on. The first three tests use the static reader, which fills two name lists and
 * a table of properties from the session it is given, or empties them when there is none. The last
 * test uses the shared object, which holds nothing until setFormatInfo() is called. Because that
 * object outlives a test, its empty state has to be checked before it is filled.
 */
#include <uiparammodel/formatutil.h>

#include <zor/readers/izoruniversalreader.h>
#include <zor/readers/zorformatregistry.h>
#include <zor/zor.h>

#include <QtTest>

using namespace ui::param::model;

class tst_FormatUtil : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void catalogueComesFromTheSession();
    void aReadOnlyFormatIsNoWriter();
    void noSessionGivesNothing();
    void catalogueObjectKeepsWhatItIsGiven();
};

void tst_FormatUtil::catalogueComesFromTheSession()
{
    IZORSession *s = nullptr;
    ZOR_createSession(s);
    // The "stale" entry shows that the lists are replaced and not appended to.
    QStringList readers{"stale"}, writers;
    FormatInfo info;
    FormatUtil::getFormatInfoFromSession(s, readers, writers, info);
    QVERIFY(readers.contains("PVQ") && readers.contains("GEOJSON"));
    QVERIFY(!readers.contains("stale"));
    QVERIFY(writers.contains("PVQ"));
    const QHash<QString, QString> pvq = info.value("PVQ");
    QCOMPARE(pvq.value("FORMAT_NAME"), QStringLiteral("PVQ"));
    QCOMPARE(pvq.value("INPUT_OUTPUT"), QStringLiteral("BOTH"));
    QCOMPARE(pvq.value("FILE_EXTENSIONS"), QStringLiteral("PVQ Files|*.pvq"));
    QCOMPARE(pvq.value("COORD_SYSTEM_AWARE"), QStringLiteral("YES"));
    QCOMPARE(pvq.value("FORMAT_TYPE"), QStringLiteral("FILE"));
    // The search types are one comma-separated text, split here so that the order does not matter.
    QVERIFY(pvq.value("SEARCH_TYPES").split(',').contains("zor_metadata"));
    QCOMPARE(info.value("GEOJSON").value("FILE_EXTENSIONS"), QStringLiteral("GeoJSON Files|*.geojson;*.json"));
    ZOR_destroySession(s);
}

void tst_FormatUtil::aReadOnlyFormatIsNoWriter()
{
    ZORFormatDescription d;
    d.shortName = "READONLY_TEST";
    d.properties = {{"FORMAT_NAME", "READONLY_TEST"}, {"INPUT_OUTPUT", "INPUT"}};
    // A null reader is enough, as the test looks only at the catalogue entry and opens no data.
    d.makeReader = [](ZORSession &, bool, const QStringList &) -> IZORUniversalReader * { return nullptr; };
    // Registered before the session is created, so that the format is there when the catalogue is
    // read.
    zor::registerFormat(d);
    IZORSession *s = nullptr;
    ZOR_createSession(s);
    QStringList readers, writers;
    FormatInfo info;
    FormatUtil::getFormatInfoFromSession(s, readers, writers, info);
    QVERIFY(readers.contains("READONLY_TEST"));
    QVERIFY(!writers.contains("READONLY_TEST"));
    QCOMPARE(info.value("READONLY_TEST").value("INPUT_OUTPUT"), QStringLiteral("INPUT"));
    ZOR_destroySession(s);
}

void tst_FormatUtil::noSessionGivesNothing()
{
    // All three start filled, because a null session must clear them and not just leave them
    // alone.
    QStringList readers{"x"}, writers{"y"};
    FormatInfo info{{"x", {}}};
    FormatUtil::getFormatInfoFromSession(nullptr, readers, writers, info);
    QVERIFY(readers.isEmpty() && writers.isEmpty() && info.isEmpty());
}

void tst_FormatUtil::catalogueObjectKeepsWhatItIsGiven()
{
    FormatUtil *f = FormatUtil::instance();
    QCOMPARE(FormatUtil::instance(), f);
    QStringList r, w;
    FormatInfo info;
    // Must come before setFormatInfo(): false means that no catalogue has been given yet.
    QVERIFY(!f->getFormatInfo(r, w, info));
    QSignalSpy changed(f, &FormatUtil::formatInfoChanged);
    f->setFormatInfo({"A"}, {"B"}, {{"A", {{"FORMAT_LONG_NAME", "Alpha"}}}});
    QCOMPARE(changed.count(), 1);
    QVERIFY(f->hasFormats());
    QVERIFY(f->getFormatInfo(r, w, info));
    QCOMPARE(r, QStringList{"A"});
    // This free function reads from the shared object filled above. An unknown property gives an
    // empty string.
    QCOMPARE(getFormatProperty("A", "FORMAT_LONG_NAME"), QStringLiteral("Alpha"));
    QCOMPARE(getFormatProperty("A", "NONE"), QString());
    QVERIFY(!f->placeholderName().isEmpty());
    // The same format needs separate help pages for reading and for writing.
    QVERIFY(FormatUtil::helpContext("PVQ", FormatUtil::WriterHelp)
            != FormatUtil::helpContext("PVQ", FormatUtil::ReaderHelp));
}

QTEST_GUILESS_MAIN(tst_FormatUtil)
#include "tst_formatutil.moc"
