/*
 * Feeds drag-and-drop byte streams to the payload checks and compares the verdicts. Streams
 * written by Qt's own models must be accepted; streams built by hand with cell(), each with one
 * defect, must be refused. A data function pairs each bad stream with a flag that picks the format
 * name, because the same bytes are judged by the format they are offered as.
 */
#include "models/qzoritemmodelpayload_p.h"

#include <QColor>
#include <QDataStream>
#include <QMimeData>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QtTest>

namespace {

// Encodes one cell in the layout of Qt's item models: row, column, number of roles, then the role
// and its value. With standard set, three more integers (12 bytes) follow the roles, as the
// standard item format expects.
QByteArray cell(qint32 row, qint32 column, const QVariant &value, bool standard)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << row << column << quint32(1) << qint32(Qt::DisplayRole) << value;
    if (standard)
        stream << qint32(0x3f) << qint32(0) << qint32(0);
    return bytes;
}

} // namespace

class tst_QZORItemModelPayload : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void acceptsWhatQtModelsWrite()
    {
        QStandardItemModel standard(0, 2);
        for (int row = 0; row < 3; ++row) {
            auto *item = new QStandardItem(QStringLiteral("cell %1").arg(row));
            item->setData(QColor(Qt::red), Qt::BackgroundRole);
            item->setData(row, Qt::UserRole + 1);
            standard.appendRow({item, new QStandardItem(QStringLiteral("x"))});
        }
        QScopedPointer<QMimeData> fromStandard(
            standard.mimeData({standard.index(0, 0), standard.index(0, 1), standard.index(2, 1)}));
        QVERIFY(fromStandard->hasFormat(QZORItemModelPayload::standardModelFormat()));
        QVERIFY(QZORItemModelPayload::isSafe(fromStandard.data()));

        QStringListModel list({"a", "b"});
        QScopedPointer<QMimeData> fromList(list.mimeData({list.index(0), list.index(1)}));
        QVERIFY(QZORItemModelPayload::isSafe(fromList.data()));
        QVERIFY(!QZORItemModelPayload::isSafe(nullptr));
    }

    void refusesMalformedPayloads_data()
    {
        QTest::addColumn<bool>("standard");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = cell(0, 0, QStringLiteral("a"), true);
        // Cutting 3 bytes leaves one byte of the last 4-byte integer, so the stream ends inside a
        // field.
        QTest::newRow("truncated") << true << good.left(good.size() - 3);
        // Together with row 0 this spans 0x7fffffff - 0 + 1 = 2^31 rows, one more than a 32-bit
        // int can hold.
        QTest::newRow("rows 0 and 2^31-1") << true << good + cell(0x7fffffff, 0, QStringLiteral("b"), true);
        QTest::newRow("negative row") << false << cell(-1, 0, 1, false);
        // Columns count from 0, so maxColumns itself is the first number past the limit.
        QTest::newRow("too many columns") << false << cell(0, QZORItemModelPayload::maxColumns, 1, false);
        QTest::newRow("list value") << false << cell(0, 0, QStringList{"a"}, false);
        QByteArray children = cell(0, 0, 1, false);
        {
            // Append keeps the encoded cell; without it writing would start at byte 0, over the
            // row number.
            QDataStream stream(&children, QIODevice::WriteOnly | QIODevice::Append);
            stream << qint32(0) << qint32(2) << qint32(1);
        }
        QTest::newRow("children") << true << children;
        QTest::newRow("oversized") << false << QByteArray(QZORItemModelPayload::maxBytes + 1, '\0');
    }
    void refusesMalformedPayloads()
    {
        QFETCH(bool, standard);
        QFETCH(QByteArray, bytes);
        const QString format =
            standard ? QZORItemModelPayload::standardModelFormat() : QZORItemModelPayload::abstractModelFormat();
        QVERIFY(!QZORItemModelPayload::isWellFormed(format, bytes));
        // The same bytes must pass under an unrelated format name, which is not judged by these
        // layouts.
        QVERIFY(QZORItemModelPayload::isWellFormed(QStringLiteral("RANGE_TABLE"), bytes));
    }
};

QTEST_MAIN(tst_QZORItemModelPayload)
#include "tst_qzoritemmodelpayload.moc"
