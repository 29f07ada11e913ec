/*
 * Checks qzorframe::read, which takes values from a QDataStream in the layout Qt's own operators
 * write, but tests the counts in it against the data at hand. written makes the bytes with Qt and
 * readBack reads them with qzorframe, so what goes in must come out equal. Other tests give it
 * counts too large for their data, variant types outside the accepted ones and extreme nesting,
 * and expect ReadCorruptData with an empty or invalid result. Data cut off within an element gives
 * ReadPastEnd instead.
 */
#include "core/qzorframeread.h"

#include <QElapsedTimer>
#include <QPolygonF>
#include <QtTest>

namespace {

// What Qt's operators write, at the frames' stream version.
template <typename T>
QByteArray written(const T &value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The layout of some types depends on the stream version, so readBack has to set the same one.
    out.setVersion(QDataStream::Qt_5_2);
    out << value;
    return bytes;
}

// A count and nothing, or only a little, behind it.
QByteArray forgedCount(quint32 count, const QByteArray &tail = QByteArray())
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << count;
    // writeRawData adds no length of its own, so the tail stands directly behind the count, where
    // the elements would be.
    out.writeRawData(tail.constData(), tail.size());
    return bytes;
}

template <typename T>
T readBack(const QByteArray &bytes, QDataStream::Status *status)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_5_2);
    T value;
    qzorframe::read(in, value);
    *status = in.status();
    return value;
}

} // namespace

class tst_QZORFrameRead : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsWhatQtWrites();
    void forgedCountsAreRefusedBeforeAllocating_data();
    void forgedCountsAreRefusedBeforeAllocating();
    void variantsOfTheKindsFramesCarry_data();
    void variantsOfTheKindsFramesCarry();
    void otherVariantTypesAreRefused_data();
    void otherVariantTypesAreRefused();
    void deeplyNestedVariantListsAreRefused();
    void severalValuesInOneCall();
};

void tst_QZORFrameRead::readsWhatQtWrites()
{
    QDataStream::Status status = QDataStream::Ok;

    // Qt writes a null string as the length 0xFFFFFFFF with no data behind it, which the reader
    // must not take for a huge text.
    const QStringList list{QStringLiteral("a"), QString(), QStringLiteral("ü")};
    QCOMPARE(readBack<QStringList>(written(list), &status), list);
    QCOMPARE(status, QDataStream::Ok);

    const QPolygonF polygon(QVector<QPointF>{QPointF(1, 2), QPointF(3.5, -4)});
    QCOMPARE(readBack<QPolygonF>(written(polygon), &status), polygon);
    QCOMPARE(status, QDataStream::Ok);

    const QHash<QUuid, QPolygonF> polygons{{QUuid::createUuid(), polygon}, {QUuid::createUuid(), QPolygonF()}};
    QCOMPARE((readBack<QHash<QUuid, QPolygonF>>(written(polygons), &status)), polygons);
    QCOMPARE(status, QDataStream::Ok);

    // Several values under one key, as a multi-hash leaves them in a plain hash.
    QMultiHash<QUuid, QPolygonF> several;
    const QUuid circle = QUuid::createUuid();
    several.insert(circle, polygon);
    several.insert(circle, QPolygonF(QVector<QPointF>{QPointF(9, 9)}));
    const QHash<QUuid, QPolygonF> outlines = several;
    const auto outlinesBack = readBack<QHash<QUuid, QPolygonF>>(written(outlines), &status);
    QCOMPARE(status, QDataStream::Ok);
    // Inserting with QHash::insert would keep one of the two polygons. values() lists the latest
    // insert first, so the order is checked as well.
    QCOMPARE((QMultiHash<QUuid, QPolygonF>(outlinesBack).values(circle)), several.values(circle));

    const QMap<QString, QStringList> map{{QStringLiteral("k"), list}, {QStringLiteral("e"), {}}};
    QCOMPARE((readBack<QMap<QString, QStringList>>(written(map), &status)), map);
    QCOMPARE(status, QDataStream::Ok);

    const QHash<QString, QSet<quint32>> sets{{QStringLiteral("t"), {1u, 7u, 0xFFFFFFFFu}}};
    QCOMPARE((readBack<QHash<QString, QSet<quint32>>>(written(sets), &status)), sets);
    QCOMPARE(status, QDataStream::Ok);

    const QHash<QString, QVector<QPair<quint32, quint32>>> ranges{{QStringLiteral("r"), {{1u, 2u}, {5u, 9u}}}};
    QCOMPARE((readBack<QHash<QString, QVector<QPair<quint32, quint32>>>>(written(ranges), &status)), ranges);
    QCOMPARE(status, QDataStream::Ok);

    const QList<QHash<QString, QString>> rows{{{QStringLiteral("a"), QStringLiteral("1")}}, {}};
    QCOMPARE((readBack<QList<QHash<QString, QString>>>(written(rows), &status)), rows);
    QCOMPARE(status, QDataStream::Ok);

    // A short frame fails as Qt's own reading fails, and leaves nothing behind.
    const QByteArray whole = written(list);
    // The list takes 20 bytes: 4 for the count, then 6, 4 and 6 for the strings. With 19, the 15
    // behind the count still exceed the 12 that three strings need at least, so the count passes
    // and the last string runs out of data.
    QVERIFY(readBack<QStringList>(whole.left(whole.size() - 1), &status).isEmpty());
    QCOMPARE(status, QDataStream::ReadPastEnd);
}

void tst_QZORFrameRead::forgedCountsAreRefusedBeforeAllocating_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("kind");

    // Qt's operators reserve room for these counts before reading an element: gigabytes, or
    // for the vector past Qt's largest block a write through a null pointer.
    QTest::newRow("string list, 0x7fffffff") << forgedCount(0x7fffffff) << 0;
    // A string takes at least the 4 bytes of its length, so three need 12 and only 8 are there.
    // Two would fit.
    QTest::newRow("string list, every count fits but one") << forgedCount(3, QByteArray(8, '\0')) << 0;
    // A point is two doubles, 16 bytes: the tail holds one point, while the count claims 2 GiB of
    // them.
    QTest::newRow("polygon, 0x08000000 points") << forgedCount(0x08000000, QByteArray(16, '\0')) << 1;
    QTest::newRow("polygon, 0x04000000 points") << forgedCount(0x04000000) << 1;
    // Put together around the key: a true count of one entry goes in front and the forged polygon
    // behind. The outer count is right, so the check has to work for the nested value too.
    QByteArray polygonInHash = written(QUuid::createUuid());
    polygonInHash.prepend(forgedCount(1));
    polygonInHash.append(forgedCount(0x08000000, QByteArray(32, '\0')));
    QTest::newRow("polygon in a hash") << polygonInHash << 2;
    // An entry takes at least 20 bytes, 16 for the key and 4 for the polygon's count, so 40 bytes
    // hold two at most. As a signed int this count would be -1, which a plain test for "too large"
    // would miss.
    QTest::newRow("hash, 0xffffffff") << forgedCount(0xFFFFFFFFu, QByteArray(40, 'x')) << 2;
    // A variant starts with its type number and a byte for the null flag; the list's count comes
    // after them.
    QTest::newRow("variant list, 0x7fffffff")
        << QByteArray(written(quint32(QMetaType::QVariantList)) + QByteArray(1, '\0') + forgedCount(0x7fffffff)) << 3;
}

void tst_QZORFrameRead::forgedCountsAreRefusedBeforeAllocating()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, kind);
    QDataStream::Status status = QDataStream::Ok;
    QElapsedTimer timer;
    timer.start();
    // The type to read is a template argument and cannot come from the data row, so a number
    // selects it.
    switch (kind) {
    case 0:
        QVERIFY(readBack<QStringList>(bytes, &status).isEmpty());
        break;
    case 1:
        QVERIFY(readBack<QPolygonF>(bytes, &status).isEmpty());
        break;
    case 2:
        QVERIFY((readBack<QHash<QUuid, QPolygonF>>(bytes, &status)).isEmpty());
        break;
    default:
        QVERIFY(!readBack<QVariant>(bytes, &status).isValid());
        break;
    }
    // ReadPastEnd here would mean that elements had been read until the data ran out.
    QCOMPARE(status, QDataStream::ReadCorruptData);
    // Refused from the count alone, not after reading (or allocating) what it claims.
    QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
}

void tst_QZORFrameRead::variantsOfTheKindsFramesCarry_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::newRow("invalid") << QVariant();
    QTest::newRow("bool") << QVariant(true);
    QTest::newRow("int") << QVariant(-7);
    QTest::newRow("uint") << QVariant(7u);
    // QVariant has no constructor for 16-bit integers and would store an int, so fromValue is
    // needed to keep the type.
    QTest::newRow("short") << QVariant::fromValue(qint16(-3));
    QTest::newRow("ushort") << QVariant::fromValue(quint16(3));
    // 2^40 does not fit into 32 bits, and 2^63 in the next row does not fit into a signed 64-bit
    // number.
    QTest::newRow("long long") << QVariant(-(Q_INT64_C(1) << 40));
    QTest::newRow("unsigned long long") << QVariant(Q_UINT64_C(1) << 63);
    QTest::newRow("float") << QVariant(1.5f);
    QTest::newRow("double") << QVariant(-2.25);
    QTest::newRow("string") << QVariant(QStringLiteral("text"));
    QTest::newRow("null string") << QVariant(QString());
    // The length is given because the text starts with a zero byte, at which a plain C string
    // would end.
    QTest::newRow("byte array") << QVariant(QByteArray("\0bytes", 6));
    QTest::newRow("string list") << QVariant(QStringList{QStringLiteral("a"), QStringLiteral("b")});
    QTest::newRow("nested list") << QVariant(QVariantList{1, QStringLiteral("x"), QVariantList{2.5, QVariant()}});
    // Has the type int but no value, so the null flag must travel along with the type.
    QTest::newRow("null int") << QVariant(QVariant::Int);
}

void tst_QZORFrameRead::variantsOfTheKindsFramesCarry()
{
    QFETCH(QVariant, value);
    QDataStream::Status status = QDataStream::Ok;
    const QVariant back = readBack<QVariant>(written(value), &status);
    QCOMPARE(status, QDataStream::Ok);
    // QVariant's == converts between types, so an int that came back as a long long could still
    // compare equal. Type and null flag are therefore compared on their own.
    QCOMPARE(back.userType(), value.userType());
    QCOMPARE(back.isNull(), value.isNull());
    QCOMPARE(back, value);
}

void tst_QZORFrameRead::otherVariantTypesAreRefused_data()
{
    QTest::addColumn<QVariant>("value");
    // A polygon in a constraint took Qt's reading 13 s and 2.2 GB from a forged count.
    QTest::newRow("polygon") << QVariant(QPolygonF(QVector<QPointF>{QPointF(1, 1)}));
    QTest::newRow("map") << QVariant(QVariantMap{{QStringLiteral("k"), 1}});
    QTest::newRow("date") << QVariant(QDate(2020, 1, 2));
    QTest::newRow("uuid") << QVariant(QUuid::createUuid());
    // The list is an accepted type, but one refused element makes the whole value invalid.
    QTest::newRow("list with a point") << QVariant(QVariantList{1, QPointF(1, 2)});
}

void tst_QZORFrameRead::otherVariantTypesAreRefused()
{
    QFETCH(QVariant, value);
    QByteArray bytes = written(value);
    // More data follows the refused value, so the error cannot come from reaching the end of the
    // bytes.
    bytes.append(written(QStringLiteral("after")));
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_5_2);
    // Starts out valid to show that a refusal resets the target and does not leave the old value
    // in it.
    QVariant back(42);
    qzorframe::read(in, back);
    QCOMPARE(in.status(), QDataStream::ReadCorruptData);
    QVERIFY(!back.isValid());
}

void tst_QZORFrameRead::deeplyNestedVariantListsAreRefused()
{
    // Each level a list of one: a few bytes per level, a stack frame per level to read it.
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // A level takes 9 bytes: 4 for the type, 1 for the null flag and 4 for the count. The
        // counts of 1 are all true, so checking counts cannot stop this; only a limit on the depth
        // can.
        for (int i = 0; i < 100000; ++i)
            out << quint32(QMetaType::QVariantList) << qint8(0) << quint32(1);
        out << quint32(QMetaType::Int) << qint8(0) << qint32(1);
    }
    QDataStream::Status status = QDataStream::Ok;
    QVERIFY(!readBack<QVariant>(bytes, &status).isValid());
    QCOMPARE(status, QDataStream::ReadCorruptData);

    // A few levels are a value like any other.
    QVariant shallow = 1;
    // Wraps the number in eight lists, which must stay within the depth limit.
    for (int i = 0; i < 8; ++i)
        shallow = QVariantList{shallow};
    QCOMPARE(readBack<QVariant>(written(shallow), &status), shallow);
    QCOMPARE(status, QDataStream::Ok);
}

void tst_QZORFrameRead::severalValuesInOneCall()
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << QStringLiteral("name") << QStringList{QStringLiteral("a")} << qint32(-5) << true;
    }
    // Neither stream sets a version here; both use the default of the same Qt and so agree.
    QDataStream in(bytes);
    QString name;
    QStringList list;
    qint32 number = 0;
    bool flag = false;
    // The arguments are filled from left to right, so they must be in the order in which the
    // values were written.
    qzorframe::read(in, name, list, number, flag);
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(name, QStringLiteral("name"));
    QCOMPARE(list, QStringList{QStringLiteral("a")});
    QCOMPARE(number, -5);
    QVERIFY(flag);
    // Bytes left over would mean that a value was read with the wrong width.
    QVERIFY(in.atEnd());
}

QTEST_GUILESS_MAIN(tst_QZORFrameRead)
#include "tst_qzorframeread.moc"
