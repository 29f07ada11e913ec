/*
 * Checks a box of six doubles in which NaN means that a coordinate is not set. The values are
 * given as the three minima followed by the three maxima, and the cases follow NaN through the
 * null, point and validity tests, growing, conversion to QRectF and streaming. NaN is not equal to
 * itself, so whole extents are compared through text(), which writes it as a word.
 */
#include "core/qzorbounds.h"

#include <QtTest>
#include <cmath>
#include <cstring>
#include <limits>

namespace {
const double N = std::numeric_limits<double>::quiet_NaN();

// Compares the six values, NaN equal to NaN, so a failure shows the whole extent.
QString text(const QZORBounds &b)
{
    // QString::number() keeps six significant digits by default, so extents that differ only
    // beyond that compare as equal.
    auto v = [](double d) { return std::isnan(d) ? QStringLiteral("nan") : QString::number(d); };
    return QStringLiteral("(%1 %2 %3 | %4 %5 %6)")
        .arg(v(b.minX), v(b.minY), v(b.minZ), v(b.maxX), v(b.maxY), v(b.maxZ));
}
} // namespace

class tst_QZORBounds : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void defaultIsNullQuietNaN()
    {
        const QZORBounds b;
        QVERIFY(b.isNull());
        QVERIFY(!b.isPoint(true));
        QVERIFY(!b.isPoint(false));
        QVERIFY(!b.isValid(false, false, true));
        // With all three flags set even a null extent passes, whereas the third flag alone excuses
        // only an unset z.
        QVERIFY(b.isValid(true, true, true));
        quint64 bits;
        // isnan() cannot tell one NaN from another, so the bit pattern itself is compared: a
        // positive quiet NaN with no payload.
        std::memcpy(&bits, &b.minX, sizeof bits);
        QCOMPARE(bits, quint64(0x7FF8000000000000ULL));
        QCOMPARE(b.rect(), QRectF(0, 0, -1, -1));
    }

    void expandBy_data()
    {
        QTest::addColumn<QZORBounds>("start");
        QTest::addColumn<QZORBounds>("by");
        QTest::addColumn<QZORBounds>("expected");
        QTest::newRow("null takes the other")
            << QZORBounds() << QZORBounds(1, 2, N, 3, 4, N) << QZORBounds(1, 2, N, 3, 4, N);
        // Each side is widened separately: x runs from min(1, 0) = 0 to max(3, 2) = 3, y from
        // min(2, 5) = 2 to max(4, 6) = 6, and the unset z simply takes 7.
        QTest::newRow("grows, z from NaN")
            << QZORBounds(1, 2, N, 3, 4, N) << QZORBounds(0, 5, 7, 2, 6, 7) << QZORBounds(0, 2, 7, 3, 6, 7);
        QTest::newRow("NaN never replaces a number")
            << QZORBounds(0, 0, 0, 1, 1, 1) << QZORBounds() << QZORBounds(0, 0, 0, 1, 1, 1);
        QTest::newRow("two boxes") << QZORBounds(0, 0, 0, 1, 1, 1) << QZORBounds(2, -1, 0, 3, 0, 5)
                                   << QZORBounds(0, -1, 0, 3, 1, 5);
    }

    void expandBy()
    {
        QFETCH(QZORBounds, start);
        QFETCH(QZORBounds, by);
        QFETCH(QZORBounds, expected);
        start.expandBy(by);
        QCOMPARE(text(start), text(expected));
    }

    void isPoint_data()
    {
        QTest::addColumn<QZORBounds>("bounds");
        QTest::addColumn<bool>("ignoringZ");
        QTest::addColumn<bool>("withZ");
        QTest::newRow("2D point") << QZORBounds(1, 2, N, 1, 2, N) << true << true;
        // Two unset z values count as equal, as in the row above, but one unset z against a number
        // does not.
        QTest::newRow("one z NaN") << QZORBounds(1, 2, 0, 1, 2, N) << true << false;
        QTest::newRow("3D point") << QZORBounds(1, 2, 3, 1, 2, 3) << true << true;
        QTest::newRow("z differs") << QZORBounds(1, 2, 3, 1, 2, 4) << true << false;
        QTest::newRow("a box") << QZORBounds(1, 2, N, 3, 2, N) << false << false;
        QTest::newRow("x unset") << QZORBounds(N, 2, N, N, 2, N) << false << false;
    }

    void isPoint()
    {
        QFETCH(QZORBounds, bounds);
        QFETCH(bool, ignoringZ);
        QFETCH(bool, withZ);
        QCOMPARE(bounds.isPoint(true), ignoringZ);
        QCOMPARE(bounds.isPoint(false), withZ);
    }

    // A minimum above its maximum is still valid, and rect() puts the sides in order: x from 5 to
    // 2 becomes left 2 and width 3.
    void rectOfReversedExtent()
    {
        const QZORBounds b(5, 1, N, 2, 4, N);
        QVERIFY(b.isValid(false, false, true));
        QVERIFY(!b.isValid(false, false, false));
        QCOMPARE(b.rect(), QRectF(2, 1, 3, 3));
    }

    void streamRoundTripKeepsNaN()
    {
        const QZORBounds b(-1.5, N, 0, 1e300, 2, N);
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << b;
        }
        // Six doubles of 8 bytes each, with nothing written around them.
        QCOMPARE(bytes.size(), 48);
        // Starts from values that do not occur in b, so a member the stream fails to set shows up
        // in the comparison.
        QZORBounds read(9, 9, 9, 9, 9, 9);
        QDataStream in(bytes);
        in >> read;
        QCOMPARE(text(read), text(b));
        QCOMPARE(read.minExtents().x, -1.5);
        QCOMPARE(read.maxExtents().x, 1e300);
    }
};

QTEST_MAIN(tst_QZORBounds)
#include "tst_qzorbounds.moc"
