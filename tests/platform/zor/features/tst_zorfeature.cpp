/*
 * Drives a feature through its public calls and through the stored forms made from it: typed,
 * null, list and encoded attributes, geometry grown by coordinates, a single attribute record, and
 * batches of whole features. A fresh session and feature are made around each test row, so nothing
 * carries over. The batch tests share a pattern: fill feature_, append it to a writer, note its
 * form with formOf, then let readsBack read the batch into one target and compare form by form. As
 * that target is reused, leftovers of the feature before show up too.
 */
#include <zor/features/izorfeature.h>
#include <zor/features/zorfeaturecodec.h>
#include <zor/features/zorfeatureimpl.h>
#include <zor/geometry/izorgeometrytools.h>
#include <zor/geometry/izorline.h>
#include <zor/geometry/izorpoint.h>
#include <zor/geometry/zorgeometryxml.h>
#include <zor/zor.h>
#include <zor/zorstring.h>

#include <QtTest>

#include <algorithm>
#include <cmath>

class tst_ZorFeature : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QCOMPARE(ZOR_createSession(session_), ZOR_SUCCESS);
        feature_ = session_->createFeature();
    }
    void cleanup()
    {
        session_->destroyFeature(feature_);
        ZOR_destroySession(session_);
    }

    void typedValueReadsBackAsText_data();
    void typedValueReadsBackAsText();
    void narrowingGetterRefusesOutOfRange();
    void nullIsPresentMissingIsNot();
    void encodedTextConvertsOnRead();
    void listingsSeparateFormatAttributes();
    void copyIntoIsDeepAndResetEmpties();
    void addCoordinateGrowsPointIntoLine();
    void performFunctionReadsAttributeValue();
    void manyAttributesAreFoundByName_data();
    void manyAttributesAreFoundByName();
    void batchReadsBackEveryFeature();
    void cutBatchIsRefused();
    void batchFollowsNamesReadersShare();
    void batchCarriesNamesAndTextsOfEveryLength();
    void refilledGeometryKeepsNothingOfTheLastOne_data();
    void refilledGeometryKeepsNothingOfTheLastOne();

private:
    // Four features of two types and two coordinate systems, with texts, numbers, nulls, a
    // list and a feature without geometry: a batch of them, and each feature's own form.
    // ends: where each feature's bytes end.
    QByteArray writeBatch(QList<QByteArray> *forms, QList<int> *ends = nullptr);
    // Equal forms mean equal type, coordinate system, stored attributes and stored geometry, so
    // one comparison covers all of these.
    static QByteArray formOf(const IZORFeature &feature);
    // Reads the batch into target, feature by feature, comparing each with its form.
    static void readsBack(const QByteArray &batch, const QList<QByteArray> &forms, IZORFeature &target);
    IZORSession *session_ = nullptr;
    IZORFeature *feature_ = nullptr;
};

// The setters are told apart by C++ type, which one table column cannot carry, so kind is a number
// that picks the setter in the switch of the test.
void tst_ZorFeature::typedValueReadsBackAsText_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("type");
    QTest::newRow("int32 negative") << 0 << QByteArray("-2147483648") << int(ZOR_ATTR_INT32);
    QTest::newRow("uint32 max") << 1 << QByteArray("4294967295") << int(ZOR_ATTR_UINT32);
    QTest::newRow("int64 min") << 2 << QByteArray("-9223372036854775808") << int(ZOR_ATTR_INT64);
    QTest::newRow("uint64 max") << 3 << QByteArray("18446744073709551615") << int(ZOR_ATTR_UINT64);
    // The float nearest to 0.1 is about 0.1000000015 when widened to a double, so the text has to
    // be the shortest that gives the same float, not the digits of the double.
    QTest::newRow("real32 shortest") << 4 << QByteArray("0.1") << int(ZOR_ATTR_REAL32);
    QTest::newRow("real64 shortest") << 5 << QByteArray("0.1") << int(ZOR_ATTR_REAL64);
    QTest::newRow("boolean") << 6 << QByteArray("true") << int(ZOR_ATTR_BOOLEAN);
    QTest::newRow("text") << 7 << QByteArray("h\xc3\xa9llo") << int(ZOR_ATTR_STRING);
}

void tst_ZorFeature::typedValueReadsBackAsText()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, text);
    QFETCH(int, type);
    switch (kind) {
    case 0:
        feature_->setAttribute("a", ZOR_Int32(-2147483647 - 1));
        break;
    case 1:
        feature_->setAttribute("a", ZOR_UInt32(4294967295u));
        break;
    case 2:
        feature_->setAttribute("a", ZOR_Int64(std::numeric_limits<qint64>::min()));
        break;
    case 3:
        feature_->setAttribute("a", ZOR_UInt64(std::numeric_limits<quint64>::max()));
        break;
    case 4:
        feature_->setAttribute("a", ZOR_Real32(0.1f));
        break;
    case 5:
        feature_->setAttribute("a", ZOR_Real64(0.1));
        break;
    case 6:
        feature_->setBooleanAttribute("a", ZOR_TRUE);
        break;
    case 7:
        feature_->setAttribute("a", text.constData());
        break;
    }
    ZORString value;
    QVERIFY(feature_->getAttribute("a", value));
    QCOMPARE(value.bytes(), text);
    QCOMPARE(int(feature_->getAttributeType("a")), type);
}

void tst_ZorFeature::narrowingGetterRefusesOutOfRange()
{
    // 2 to the power 40 is 1099511627776, beyond 32 bits. The 1 is made 64 bits wide before the
    // shift, which an int could not hold.
    feature_->setAttribute("big", ZOR_Int64(1) << 40);
    feature_->setAttribute("num", "  42 ");
    feature_->setAttribute("word", "forty");
    // A refused read has to leave the caller's variable as it was, so the 7 must still be there
    // afterwards.
    ZOR_Int32 i = 7;
    QVERIFY(!feature_->getAttribute("big", i));
    QCOMPARE(i, 7);
    QVERIFY(feature_->getAttribute("num", i));
    QCOMPARE(i, 42);
    QVERIFY(!feature_->getAttribute("word", i));
    ZOR_Real64 d = 0;
    QVERIFY(feature_->getAttribute("big", d));
    QCOMPARE(d, 1099511627776.0);
}

void tst_ZorFeature::nullIsPresentMissingIsNot()
{
    feature_->setAttributeNull("n");
    ZOR_Boolean isNull = 0, isMissing = 0;
    ZOR_AttributeType type = ZOR_ATTR_UNDEFINED;
    // Null counts as present: the query succeeds and says null, while the plain getter further
    // down refuses because there is no value to give.
    QVERIFY(feature_->getAttributeNullMissingAndType("n", isNull, isMissing, type));
    QCOMPARE(isNull, ZOR_TRUE);
    QCOMPARE(isMissing, ZOR_FALSE);
    ZORString v;
    QVERIFY(!feature_->getAttribute("n", v));
    // The call fails, yet it still has to write both flags: isNull is ZOR_TRUE from the query
    // before and must go back to ZOR_FALSE.
    QVERIFY(!feature_->getAttributeNullMissingAndType("gone", isNull, isMissing, type));
    QCOMPARE(isMissing, ZOR_TRUE);
    QCOMPARE(isNull, ZOR_FALSE);
}

void tst_ZorFeature::encodedTextConvertsOnRead()
{
    const QByteArray latin1("caf\xe9");
    // The bytes are kept as given, with their encoding beside them. Conversion happens when a
    // caller asks for another encoding, and the plain getter returns the unchanged bytes.
    feature_->setEncodedAttribute("e", latin1.constData(), ZOR_UInt32(latin1.size()), "iso-8859-1");
    ZORString enc, utf8, raw;
    QVERIFY(feature_->getAttributeEncoding("e", enc));
    QCOMPARE(enc.bytes(), QByteArray("iso-8859-1"));
    QVERIFY(feature_->getAttributeInEncoding("e", utf8, "utf-8"));
    QCOMPARE(utf8.bytes(), QByteArray("caf\xc3\xa9"));
    QVERIFY(feature_->getAttribute("e", raw));
    QCOMPARE(raw.bytes(), latin1);
    QVERIFY(!feature_->getAttributeInEncoding("e", utf8, "no-such-encoding"));
}

void tst_ZorFeature::listingsSeparateFormatAttributes()
{
    feature_->setAttribute("name", "x");
    // This name and *name must appear only in the full listing. Both listings keep the order in
    // which the attributes were set, and a list shows once under its bare name.
    feature_->setAttribute("zor_geometry{0}", "zor_point");
    feature_->setAttribute("*name", "text");
    feature_->setListAttribute("tags", ZORStringArray::fromUtf8List({"a", "b"}));
    ZORStringArray user, all;
    feature_->getAttributeList(user);
    feature_->getAllAttributeNames(all);
    QCOMPARE(user.toUtf8List(), QStringList({"name", "tags"}));
    QCOMPARE(all.toUtf8List(), QStringList({"name", "zor_geometry{0}", "*name", "tags"}));
    ZORStringArray tags;
    QVERIFY(feature_->getListAttribute("tags", tags));
    QCOMPARE(tags.toUtf8List(), QStringList({"a", "b"}));
}

void tst_ZorFeature::copyIntoIsDeepAndResetEmpties()
{
    feature_->setFeatureType("roads");
    feature_->setCoordSys("LL84");
    feature_->setAttribute("a", ZOR_Int32(5));
    feature_->addCoordinate(1, 2, std::nan(""));
    feature_->addCoordinate(3, 4, std::nan(""));
    IZORFeature *copy = session_->createFeature();
    QCOMPARE(feature_->copyInto(*copy), ZOR_SUCCESS);
    // The source is emptied before the copy is looked at, so a copy that shared its attributes or
    // geometry with it would show up empty.
    feature_->reset();
    QCOMPARE(QByteArray(feature_->getFeatureType()), QByteArray());
    QVERIFY(!feature_->hasGeometry());
    QCOMPARE(QByteArray(copy->getFeatureType()), QByteArray("roads"));
    QCOMPARE(QByteArray(copy->getCoordSys()), QByteArray("LL84"));
    QCOMPARE(copy->numCoords(), 2u);
    double minX, maxX, minY, maxY;
    copy->boundingBox(minX, maxX, minY, maxY);
    QCOMPARE(minX, 1.0);
    QCOMPARE(maxY, 4.0);
    session_->destroyFeature(copy);
}

void tst_ZorFeature::addCoordinateGrowsPointIntoLine()
{
    // The first coordinate makes a point, and its height of 5 makes it three-dimensional; the
    // second turns the point into a line that holds both.
    feature_->addCoordinate(1, 1, 5);
    QVERIFY(feature_->getGeometry()->isGeometryKind(ZOR_GEOM_POINT));
    QCOMPARE(feature_->getDimension(), 3);
    feature_->addCoordinate(2, 2, 6);
    QVERIFY(feature_->getGeometry()->isGeometryKind(ZOR_GEOM_LINE));
    // Taking the geometry leaves the feature without one and makes the caller its owner, hence the
    // destroyGeometry at the end. The cast to a line rests on the kind checked just before.
    IZORGeometry *g = feature_->takeGeometry();
    QVERIFY(!feature_->hasGeometry());
    QCOMPARE(static_cast<IZORLine *>(g)->numPoints(), 2u);
    session_->getGeometryTools()->destroyGeometry(g);
}

void tst_ZorFeature::performFunctionReadsAttributeValue()
{
    feature_->setAttribute("width", ZOR_Real64(2.5));
    ZORString result;
    QCOMPARE(feature_->performFunction("@Value(width)", result), ZOR_SUCCESS);
    QCOMPARE(result.bytes(), QByteArray("2.5"));
    QCOMPARE(feature_->performFunction("plain", result), ZOR_SUCCESS);
    QCOMPARE(result.bytes(), QByteArray("plain"));
    QVERIFY(feature_->performFunction("@NoSuchFunction(1)", result) != ZOR_SUCCESS);
    QVERIFY(QByteArray(session_->getLastErrorMsg()).contains("NoSuchFunction"));
}

void tst_ZorFeature::manyAttributesAreFoundByName_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("few") << 5;
    QTest::newRow("just past a scan") << 17;
    QTest::newRow("many") << 3000;
}

// Names are found however many attributes there are, through overwriting, removing, copying,
// resetting and refilling from a stored record that holds other names.
void tst_ZorFeature::manyAttributesAreFoundByName()
{
    QFETCH(int, count);
    auto name = [](const char *prefix, int i) { return QByteArray(prefix) + QByteArray::number(i); };
    for (int i = 0; i < count; ++i)
        feature_->setAttribute(name("a", i).constData(), ZOR_Int32(i));
    // With 17 attributes this rewrites a0, a3, a6, a9, a12 and a15 as text; the next loop removes
    // a0, a5, a10 and a15, so 13 stay.
    for (int i = 0; i < count; i += 3)
        feature_->setAttribute(name("a", i).constData(), "text");
    for (int i = 0; i < count; i += 5)
        QVERIFY(feature_->removeAttribute(name("a", i).constData()));
    auto check = [&](const IZORFeature &f) {
        for (int i = 0; i < count; ++i) {
            const QByteArray n = name("a", i);
            ZORString v;
            if (i % 5 == 0) {
                QVERIFY2(!f.attributeExists(n.constData()), n.constData());
                continue;
            }
            QVERIFY2(f.getAttribute(n.constData(), v), n.constData());
            QCOMPARE(v.bytes(), i % 3 == 0 ? QByteArray("text") : QByteArray::number(i));
        }
        ZORStringArray all;
        f.getAllAttributeNames(all);
        // The multiples of 5 from 0 on number count / 5 rounded up: 5 gives 1, 17 gives 4, 3000
        // gives 600. With a0 gone a1 must come first, so removal keeps the order of the rest.
        QCOMPARE(int(all.entries()), count - (count + 4) / 5);
        QCOMPARE(QByteArray(all.elementAt(0)), QByteArray("a1"));
    };
    check(*feature_);
    IZORFeature *copy = session_->createFeature();
    QCOMPARE(feature_->copyInto(*copy), ZOR_SUCCESS);
    check(*copy);

    QByteArray record;
    zor::encodeAttributes(static_cast<const zor::FeatureImpl &>(*feature_), record);
    copy->reset();
    QVERIFY(!copy->attributeExists("a1"));
    // Twice as many other names are put in first, so that a lookup still built on them would
    // answer wrongly after the record is decoded.
    for (int i = 0; i < 2 * count; ++i)
        copy->setAttribute(name("b", i).constData(), ZOR_Int32(i));
    zor::AttributeRecordCache records;
    // Decoding replaces the whole attribute set and does not merge into it: b1 must be gone and
    // the count in check must fit.
    QVERIFY(zor::decodeAttributes(record.constData(), record.size(), static_cast<zor::FeatureImpl &>(*copy), records));
    check(*copy);
    QVERIFY(!copy->attributeExists(name("b", 1).constData()));
    // Writing after a refill must find the decoded a1 and change it, so that reading gives -1 and
    // not the old 1.
    copy->setAttribute("a1", ZOR_Int32(-1));
    ZOR_Int32 v = 0;
    QVERIFY(copy->getAttribute("a1", v));
    QCOMPARE(v, -1);
    session_->destroyFeature(copy);
}

QByteArray tst_ZorFeature::formOf(const IZORFeature &feature)
{
    const auto &engine = static_cast<const zor::FeatureImpl &>(feature);
    QByteArray attributes;
    zor::encodeAttributes(engine, attributes);
    QByteArray geometry;
    if (feature.getGeometry())
        zor::geometryToBinary(*feature.getGeometry(), geometry);
    // Hex keeps the binary parts printable and free of '|', so they cannot be confused with the
    // separators. Without geometry the last part is empty.
    return QByteArray(feature.getFeatureType()) + '|' + feature.getCoordSys() + '|' + attributes.toHex() + '|'
           + geometry.toHex();
}

QByteArray tst_ZorFeature::writeBatch(QList<QByteArray> *forms, QList<int> *ends)
{
    // Features 0 and 1 differ in coordinate system, 1 and 2 in both type and coordinate system.
    // Feature 2 has a null name and a list with an empty entry, and 3 has no geometry.
    const auto fill = [this](int i) {
        feature_->reset();
        feature_->setFeatureType(i < 2 ? "roads" : "rivers");
        feature_->setCoordSys(i == 1 ? "LL84" : "LL-WGS84");
        feature_->setAttribute("id", ZOR_Int32(i));
        feature_->setAttribute("name", QByteArray("feature ").append(QByteArray::number(i)).constData());
        if (i == 2) {
            feature_->setAttributeNull("name");
            feature_->setListAttribute("tags", ZORStringArray(QList<QByteArray>{"a", ""}));
        }
        if (i != 3)
            feature_->addCoordinate(i, 2 * i, std::nan(""));
        return static_cast<const zor::FeatureImpl &>(*feature_);
    };
    zor::FeatureBatchWriter writer;
    // Goes backwards, from 3 to 0, so feature 0 is the last before the clear and the first after
    // it. A writer that still took its type and coordinate system as already written would leave
    // them out of the new batch.
    for (int i = 0; i < 4; ++i)
        writer.append(fill(3 - i));
    writer.clear();
    // Written again after a clear: the batch holds only what came after it.
    for (int i = 0; i < 4; ++i) {
        writer.append(fill(i));
        forms->append(formOf(*feature_));
        if (ends)
            ends->append(writer.bytes().size());
    }
    return writer.bytes();
}

void tst_ZorFeature::readsBack(const QByteArray &batch, const QList<QByteArray> &forms, IZORFeature &target)
{
    auto &into = static_cast<zor::FeatureImpl &>(target);
    zor::FeatureBatchReader reader(batch.constData(), batch.size());
    for (const QByteArray &form : forms) {
        QVERIFY(reader.next(into));
        QCOMPARE(formOf(target), form);
    }
    // One call past the last feature separates a proper end from an error: next() says no in both
    // cases, and failed() tells which.
    QVERIFY(!reader.next(into));
    QVERIFY(!reader.failed());
}

void tst_ZorFeature::batchReadsBackEveryFeature()
{
    QList<QByteArray> forms;
    const QByteArray batch = writeBatch(&forms);
    IZORFeature *target = session_->createFeature();
    // The first read must drop what the target held, or its form would carry this extra attribute.
    target->setAttribute("stale", "x");
    readsBack(batch, forms, *target);
    session_->destroyFeature(target);
}

void tst_ZorFeature::cutBatchIsRefused()
{
    QList<QByteArray> forms;
    QList<int> ends;
    const QByteArray batch = writeBatch(&forms, &ends);
    IZORFeature *target = session_->createFeature();
    for (int size = 0; size < batch.size(); ++size) {
        // A copy of exactly the bytes kept, so that reading past them is an error the tools see.
        const QByteArray cut = batch.left(size);
        zor::FeatureBatchReader reader(cut.constData(), cut.size());
        int read = 0;
        while (reader.next(static_cast<zor::FeatureImpl &>(*target)))
            ++read;
        QVERIFY2(read < forms.size(), qPrintable(QString::number(size)));
        // Only a cut between two features reads as a shorter batch.
        QCOMPARE(reader.failed(), size > 0 && !ends.contains(size));
        // Features that end at or before the cut are read whole. A cut one byte past the second
        // end, for example, gives two features and then a failure; a cut exactly at that end gives
        // two and no failure.
        QCOMPARE(read, int(std::count_if(ends.begin(), ends.end(), [size](int end) { return end <= size; })));
    }
    // A damaged flags byte is refused too.
    QByteArray damaged = batch;
    damaged[0] = char(0x80);
    zor::FeatureBatchReader reader(damaged.constData(), damaged.size());
    QVERIFY(!reader.next(static_cast<zor::FeatureImpl &>(*target)));
    QVERIFY(reader.failed());
    session_->destroyFeature(target);
}

// Readers hand each feature the same bytes for its type and coordinate system; the batch
// still sees every change of them, and carries them as the C strings features answer.
void tst_ZorFeature::batchFollowsNamesReadersShare()
{
    // The length is given because the third text has a zero byte inside. As a C string it ends
    // after ro, and that is what the feature answers and the batch must carry.
    const QByteArray roads("roads"), rivers("rivers"), cut("ro\0ads", 6), ll("LL84");
    // Repeats roads, then leaves it and returns to it twice, so a writer that leaves out a
    // repeated name has to notice each change.
    const QList<QByteArray> types{roads, roads, rivers, roads, cut, roads};
    auto &feature = static_cast<zor::FeatureImpl &>(*feature_);
    feature_->reset();
    zor::FeatureBatchWriter writer;
    QList<QByteArray> forms;
    for (const QByteArray &type : types) {
        feature.refillAs(type, ll);
        writer.append(feature);
        forms.append(formOf(feature));
    }
    // A name set in place between two appends.
    feature_->setFeatureType("rivers");
    writer.append(feature);
    forms.append(formOf(feature));
    IZORFeature *target = session_->createFeature();
    readsBack(writer.bytes(), forms, *target);
    session_->destroyFeature(target);
}

// Short names and texts are copied word by word, longer ones as a block: every length reads back.
void tst_ZorFeature::batchCarriesNamesAndTextsOfEveryLength()
{
    zor::FeatureBatchWriter writer;
    QList<QByteArray> forms;
    for (int n = 0; n <= 40; ++n) {
        QByteArray text(n, Qt::Uninitialized);
        // Steps of 7 through 26 letters repeat none within 26 characters, and n shifts the start,
        // so misplaced bytes change the text. For n = 3 the letters are d, k and r.
        for (int i = 0; i < n; ++i)
            text[i] = char('a' + (i * 7 + n) % 26);
        feature_->reset();
        feature_->setFeatureType(text.constData());
        // For n = 0 the attribute gets a name of its own while its value stays empty. The only
        // one-letter text is "b", so no generated name collides with the "n" set below.
        feature_->setAttribute(text.isEmpty() ? "empty" : text.constData(), text.constData());
        feature_->setAttribute("n", ZOR_Int32(n));
        writer.append(static_cast<const zor::FeatureImpl &>(*feature_));
        forms.append(formOf(*feature_));
    }
    IZORFeature *target = session_->createFeature();
    readsBack(writer.bytes(), forms, *target);
    session_->destroyFeature(target);
}

void tst_ZorFeature::refilledGeometryKeepsNothingOfTheLastOne_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("point") << QStringLiteral("point");
    QTest::newRow("line") << QStringLiteral("line");
}

// A reader rewrites the last feature's geometry in place when the next has its shape; what the
// last one had beyond that shape (here a name encoding without a name) must not stay.
void tst_ZorFeature::refilledGeometryKeepsNothingOfTheLastOne()
{
    QFETCH(QString, kind);
    zor::FeatureBatchWriter writer;
    QList<QByteArray> forms;
    // Both features have the same shape: (0, 0) then (1, 2) as points, or (0, 0)-(1, 0) then (1,
    // 2)-(2, 2) as lines. Only the first carries a name encoding, which would show in the second
    // form if it stayed behind.
    for (int i = 0; i < 2; ++i) {
        feature_->reset();
        feature_->setFeatureType("wells");
        feature_->setCoordSys("LL84");
        feature_->setAttribute("id", ZOR_Int32(i));
        feature_->addCoordinate(i, 2 * i, std::nan(""));
        if (kind == QLatin1String("line"))
            feature_->addCoordinate(i + 1, 2 * i, std::nan(""));
        if (i == 0) {
            // The geometry is taken out to be changed and then handed back; the feature holds it
            // again after setGeometry, so it is not destroyed here.
            IZORGeometry *shape = feature_->takeGeometry();
            shape->setName("", "ISO-8859-1");
            feature_->setGeometry(shape);
        }
        writer.append(static_cast<const zor::FeatureImpl &>(*feature_));
        forms.append(formOf(*feature_));
    }
    IZORFeature *target = session_->createFeature();
    readsBack(writer.bytes(), forms, *target);
    session_->destroyFeature(target);
}

QTEST_GUILESS_MAIN(tst_ZorFeature)
#include "tst_zorfeature.moc"
