#include "samplestore.h"

#include <zor/features/izorfeature.h>
#include <zor/geometry/zorgeometrykinds.h>
#include <zor/readers/izoruniversalreader.h>
#include <zor/zor.h>
#include <zor/zorstring.h>

#include <QCryptographicHash>
#include <QProcess>
#include <QtTest>

class tst_ZorSampleGen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ZOR_createSession(session_); }
    void cleanupTestCase() { ZOR_destroySession(session_); }
    void programWritesAReadableStore();
    void storeHoldsEveryTypeAndKind();
    void cachesAreNamedAsRunsNameThem();
    void badArgumentsFailWithUsage_data();
    void badArgumentsFailWithUsage();

private:
    IZORSession *session_ = nullptr;
    QTemporaryDir dir_;
};

void tst_ZorSampleGen::programWritesAReadableStore()
{
    const QString a = dir_.filePath("a.pvq"), b = dir_.filePath("b.pvq");
    QProcess p;
    p.start(ZORSAMPLEGEN, {"--points", "30", a, b});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), 0);
    IZORUniversalReader *r = session_->createReader("PVQ", ZOR_FALSE, nullptr);
    QCOMPARE(r->open(a.toUtf8().constData(), ZORStringArray()), ZOR_SUCCESS);
    IZORFeature *c = session_->createFeature();
    c->setAttribute("zor_search_type", "zor_metadata");
    QCOMPARE(r->setConstraints(*c), ZOR_SUCCESS);
    QStringList types;
    ZOR_Boolean end = ZOR_FALSE;
    while (r->read(*c, end) == ZOR_SUCCESS && !end) {
        ZOR_Int32 n = 0;
        c->getAttribute("zor_num_entries", n);
        types << QString::fromUtf8(c->getFeatureType()) + "=" + QString::number(n);
    }
    QCOMPARE(types.first(), QStringLiteral("sample_points=30"));
    QCOMPARE(types.size(), zorsample::sampleFeatureTypes().size());
    session_->destroyFeature(c);
    session_->destroyReader(r);
    // Each run writes the same features.
    IZORFeature *fa = session_->createFeature();
    IZORFeature *fb = session_->createFeature();
    IZORUniversalReader *ra = session_->createReader("PVQ", ZOR_FALSE, nullptr);
    IZORUniversalReader *rb = session_->createReader("PVQ", ZOR_FALSE, nullptr);
    ra->open(a.toUtf8().constData(), ZORStringArray());
    rb->open(b.toUtf8().constData(), ZORStringArray());
    ZOR_Boolean ea = ZOR_FALSE, eb = ZOR_FALSE;
    int n = 0;
    while (ra->read(*fa, ea) == ZOR_SUCCESS && rb->read(*fb, eb) == ZOR_SUCCESS && !ea && !eb) {
        ZORString ta, tb;
        fa->getAttribute("a_text", ta);
        fb->getAttribute("a_text", tb);
        QCOMPARE(ta.bytes(), tb.bytes());
        ++n;
    }
    QCOMPARE(ea, eb);
    QVERIFY(n > 30);
    for (IZORFeature *f : {fa, fb})
        session_->destroyFeature(f);
    session_->destroyReader(ra);
    session_->destroyReader(rb);
}

void tst_ZorSampleGen::storeHoldsEveryTypeAndKind()
{
    const QString path = dir_.filePath("c.pvq");
    QString error;
    QVERIFY2(zorsample::writeSampleStore(*session_, path, 12, error), qPrintable(error));
    IZORUniversalReader *r = session_->createReader("PVQ", ZOR_FALSE, nullptr);
    QCOMPARE(r->open(path.toUtf8().constData(), ZORStringArray()), ZOR_SUCCESS);
    IZORFeature *f = session_->createFeature();
    ZOR_Boolean end = ZOR_FALSE;
    QSet<int> attributeTypes, kinds;
    while (r->read(*f, end) == ZOR_SUCCESS && !end) {
        ZORStringArray names;
        f->getAllAttributeNames(names);
        for (const QString &n : names.toUtf8List())
            attributeTypes << int(f->getAttributeType(n.toUtf8().constData()));
        if (f->getGeometry())
            kinds << int(f->getGeometry()->geometryKind());
    }
    const QSet<int> everyType{ZOR_ATTR_BOOLEAN,       ZOR_ATTR_INT8,   ZOR_ATTR_UINT8,  ZOR_ATTR_INT16,
                              ZOR_ATTR_UINT16,        ZOR_ATTR_INT32,  ZOR_ATTR_UINT32, ZOR_ATTR_INT64,
                              ZOR_ATTR_UINT64,        ZOR_ATTR_REAL32, ZOR_ATTR_REAL64, ZOR_ATTR_STRING,
                              ZOR_ATTR_ENCODED_STRING};
    QVERIFY(attributeTypes.contains(everyType));
    const QSet<int> vectorKinds{0,  3,  4,  5,  7,  9,  10, 11, 13, 14, 15, 16,
                                17, 18, 19, 21, 22, 23, 25, 26, 29, 30, 38, 39};
    QVERIFY2(kinds.contains(vectorKinds), qPrintable(QString::number(kinds.size())));
    session_->destroyFeature(f);
    session_->destroyReader(r);
}

void tst_ZorSampleGen::cachesAreNamedAsRunsNameThem()
{
    QString error;
    const QStringList files = zorsample::writeSampleCaches(*session_, dir_.filePath("caches"), 7, error);
    QCOMPARE(files.size(), zorsample::sampleFeatureTypes().size());
    // The pattern feature-cache readers match the names with.
    QString pattern = "^.*%1ls-cache-.*-.{6}%1.*?_(?<node_name>.*) [-0-9]+ \\d+ ([-0-9]+|fo \\d+ (?<ft_name>.*))  "
                      "\\d+  ([0-9a-f]{40})?.pvq$";
    pattern.replace("%1", "[\\\\\\/]");
    const QRegularExpression re(pattern);
    QVERIFY(re.isValid());
    for (int i = 0; i < files.size(); ++i) {
        const QRegularExpressionMatch m = re.match(files[i]);
        QVERIFY2(m.hasMatch(), qPrintable(files[i]));
        QCOMPARE(m.captured("node_name") + "_" + m.captured("ft_name"),
                 "Creator_" + zorsample::sampleFeatureTypes().at(i));
        IZORUniversalReader *r = session_->createReader("PVQ", ZOR_FALSE, nullptr);
        QCOMPARE(r->open(files[i].toUtf8().constData(), ZORStringArray()), ZOR_SUCCESS);
        IZORFeature *f = session_->createFeature();
        ZOR_Boolean end = ZOR_FALSE;
        QCOMPARE(r->read(*f, end), ZOR_SUCCESS);
        QCOMPARE(QString::fromUtf8(f->getFeatureType()), zorsample::sampleFeatureTypes().at(i));
        session_->destroyFeature(f);
        session_->destroyReader(r);
    }
}

void tst_ZorSampleGen::badArgumentsFailWithUsage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::newRow("no output") << QStringList{} << 2;
    QTest::newRow("both forms") << QStringList{"--caches", "c", "x.pvq"} << 2;
    QTest::newRow("bad count") << QStringList{"--points", "many", "x.pvq"} << 2;
    QTest::newRow("unwritable folder") << QStringList{"/no/such/folder/x.pvq"} << 1;
}

void tst_ZorSampleGen::badArgumentsFailWithUsage()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QProcess p;
    p.setWorkingDirectory(dir_.path());
    p.start(ZORSAMPLEGEN, args);
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), code);
    QVERIFY(!p.readAllStandardError().isEmpty());
}

QTEST_GUILESS_MAIN(tst_ZorSampleGen)
#include "tst_zorsamplegen.moc"
