/*
 * Checks how a byte stream is cut back into frames, each an 8-byte big-endian length followed by
 * that many payload bytes. Most cases go through drain, which appends chunks and empties the
 * reader after each one, so a table row only has to name its chunks and the expected text. The
 * remaining tests look at what the reader holds between calls, at recovery through clear, and at
 * feed with a callback that can stop it.
 */
#include "commands/process/qzorframereader_p.h"

#include <QtEndian>
#include <QtTest>

namespace {

// Builds a bare length with no payload behind it, which encode cannot do for a negative or
// oversized value.
QByteArray lengthBytes(qint64 length)
{
    QByteArray out(8, Qt::Uninitialized);
    qToBigEndian<qint64>(length, out.data());
    return out;
}

// Feeds the chunks one after another and collects every payload handed out, "|" between them,
// with "!" for a refused stream.
QString drain(QZORFrameReader &reader, const QList<QByteArray> &chunks)
{
    QStringList seen;
    for (const QByteArray &chunk : chunks) {
        reader.append(chunk);
        QByteArray payload;
        for (;;) {
            // One append can complete several frames, so next is called until it asks for more or
            // refuses.
            const QZORFrameReader::Result r = reader.next(&payload);
            if (r == QZORFrameReader::NeedMore)
                break;
            // Only the inner loop ends here: a chunk appended after a refusal would add another
            // "!".
            if (r == QZORFrameReader::Invalid) {
                seen << QStringLiteral("!");
                break;
            }
            seen << QString::fromLatin1(payload);
        }
    }
    return seen.join(QLatin1Char('|'));
}

} // namespace

class tst_QZORFrameReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void encodeIsBigEndianLengthThenPayload();
    void reading_data();
    void reading();
    void lengthIsReadOnce();
    void refusedStreamStaysRefused();
    void replyId();
    void feedHandsOverWholeFramesUntilStopped();
};

void tst_QZORFrameReader::encodeIsBigEndianLengthThenPayload()
{
    const QByteArray wire = QZORFrameReader::encode("abc");
    QCOMPARE(wire, QByteArray::fromHex("0000000000000003") + "abc");
    // An empty payload is still a frame: eight zero bytes and nothing after them.
    QCOMPARE(QZORFrameReader::encode(QByteArray()), QByteArray(8, '\0'));
}

void tst_QZORFrameReader::reading_data()
{
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<qint64>("maxLength");
    QTest::addColumn<QString>("expected");

    const qint64 big = QZORFrameReader::kDefaultMaxFrameLength;
    const QByteArray one = QZORFrameReader::encode("one");
    const QByteArray two = QZORFrameReader::encode("two");

    QTest::newRow("one frame") << QList<QByteArray>{one} << big << "one";
    QTest::newRow("two frames in one write") << QList<QByteArray>{one + two} << big << "one|two";
    QTest::newRow("split inside the length") << QList<QByteArray>{one.left(3), one.mid(3)} << big << "one";
    // The frame has 11 bytes, so the cuts after 9 and 10 leave one payload byte in each part.
    QTest::newRow("split inside the payload")
        << QList<QByteArray>{one.left(9), one.mid(9, 1), one.mid(10)} << big << "one";
    QTest::newRow("byte by byte") << [&] {
        QList<QByteArray> bytes;
        for (char c : one + two)
            bytes << QByteArray(1, c);
        return bytes;
    }() << big << "one|two";
    QTest::newRow("second frame begins in the first's last write")
        << QList<QByteArray>{one + two.left(5), two.mid(5)} << big << "one|two";
    // The empty payload shows up as the empty text before the "|".
    QTest::newRow("empty payload") << QList<QByteArray>{QZORFrameReader::encode(QByteArray()) + one} << big << "|one";
    QTest::newRow("incomplete frame is held back") << QList<QByteArray>{one + two.left(10)} << big << "one";
    // The valid frame behind the bad length must not come out, since its start can no longer be
    // known.
    QTest::newRow("negative length") << QList<QByteArray>{one + lengthBytes(-1) + two} << big << "one|!";
    QTest::newRow("most negative length")
        << QList<QByteArray>{lengthBytes(std::numeric_limits<qint64>::min())} << big << "!";
    // Only the length is sent, so the refusal cannot depend on payload bytes arriving.
    QTest::newRow("length over the bound") << QList<QByteArray>{lengthBytes(big + 1)} << big << "!";
    // The bound is inclusive: 5 bytes pass with a maximum of 5, while the next row's 4 fail with
    // 3.
    QTest::newRow("length at the bound") << QList<QByteArray>{QZORFrameReader::encode("12345")} << qint64(5) << "12345";
    QTest::newRow("one over a small bound")
        << QList<QByteArray>{one, QZORFrameReader::encode("four")} << qint64(3) << "one|!";
}

void tst_QZORFrameReader::reading()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(qint64, maxLength);
    QFETCH(QString, expected);

    QZORFrameReader reader(maxLength);
    QCOMPARE(drain(reader, chunks), expected);
}

void tst_QZORFrameReader::lengthIsReadOnce()
{
    // Once the length is in, more bytes only complete the payload: the first payload bytes
    // must never be taken for a new length.
    QZORFrameReader reader;
    const QByteArray frame = QZORFrameReader::encode(QByteArray(20, 'x'));
    // Twelve bytes are the whole length and 4 of the 20 payload bytes; the next append brings the
    // payload to 8, and the last one adds the other 12.
    reader.append(frame.left(12));
    QCOMPARE(reader.next(nullptr), QZORFrameReader::NeedMore);
    QCOMPARE(reader.pendingFrameLength(), qint64(20));
    reader.append(frame.mid(12, 4));
    QCOMPARE(reader.next(nullptr), QZORFrameReader::NeedMore);
    QCOMPARE(reader.pendingFrameLength(), qint64(20));
    reader.append(frame.mid(16));
    QByteArray payload;
    QCOMPARE(reader.next(&payload), QZORFrameReader::Frame);
    QCOMPARE(payload, QByteArray(20, 'x'));
    // Minus one means that no length has been read for a next frame.
    QCOMPARE(reader.pendingFrameLength(), qint64(-1));
    QCOMPARE(reader.bufferedBytes(), qint64(0));
}

void tst_QZORFrameReader::refusedStreamStaysRefused()
{
    QZORFrameReader reader;
    reader.append(lengthBytes(-5));
    QCOMPARE(reader.next(nullptr), QZORFrameReader::Invalid);
    reader.append(QZORFrameReader::encode("later"));
    QCOMPARE(reader.next(nullptr), QZORFrameReader::Invalid);
    QVERIFY(reader.isInvalid());
    // Bytes appended after the refusal are not kept, so a broken stream cannot pile up memory.
    QCOMPARE(reader.bufferedBytes(), qint64(0));
    // Clearing is what makes a refused reader usable again.
    reader.clear();
    reader.append(QZORFrameReader::encode("again"));
    QByteArray payload;
    QCOMPARE(reader.next(&payload), QZORFrameReader::Frame);
    QCOMPARE(payload, QByteArray("again"));
}

void tst_QZORFrameReader::replyId()
{
    const QUuid id = QUuid::createUuid();
    QByteArray payload;
    {
        QDataStream out(&payload, QIODevice::WriteOnly);
        out.setVersion(QZORFrameReader::kStreamVersion);
        out << id << qint32(7);
    }
    QUuid read;
    QVERIFY(QZORFrameReader::readReplyId(payload, &read));
    QCOMPARE(read, id);
    // A streamed id takes 16 bytes, so 15 are one short.
    QVERIFY(!QZORFrameReader::readReplyId(payload.left(15), &read));
    QVERIFY(!QZORFrameReader::readReplyId(QByteArray(), &read));
}

void tst_QZORFrameReader::feedHandsOverWholeFramesUntilStopped()
{
    QZORFrameReader reader;
    QList<QByteArray> seen;
    const auto take = [&seen](const QByteArray &payload) {
        seen << payload;
        return payload != "stop";
    };
    const QByteArray wire =
        QZORFrameReader::encode("a") + QZORFrameReader::encode("stop") + QZORFrameReader::encode("b");
    // The wire has 30 bytes: 9 for "a", 12 for "stop" and 9 for "b". One byte is held back, and
    // the callback's false ends the feed with Frame.
    QCOMPARE(reader.feed(wire.left(wire.size() - 1), take), QZORFrameReader::Frame);
    QCOMPARE(seen, (QList<QByteArray>{"a", "stop"}));
    // What was left stays for the next feed, completed by its last byte.
    QCOMPARE(reader.feed(wire.right(1), take), QZORFrameReader::NeedMore);
    QCOMPARE(seen, (QList<QByteArray>{"a", "stop", "b"}));
    // Eight 0xff bytes read as the length -1.
    QByteArray negative(8, '\xff');
    QCOMPARE(reader.feed(negative, take), QZORFrameReader::Invalid);
    QCOMPARE(seen.size(), 3);
}

QTEST_GUILESS_MAIN(tst_QZORFrameReader)
#include "tst_qzorframereader.moc"
