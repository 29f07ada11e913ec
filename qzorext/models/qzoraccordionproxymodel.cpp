/*
 * Builds and reads the drag data of an accordion list and orders its entries. mimeData writes the
 * two numbers of a single dragged entry through a QDataStream, and readInsertData takes the same
 * four bytes apart on the receiving side, so a change to one needs the matching change to the
 * other. lessThan ranks entries by position first and leaves entries without one to the base
 * class.
 */
#include "models/qzoraccordionproxymodel.h"

#include "models/qzoritemdatarole.h"

#include <QDataStream>
#include <QMimeData>
#include <limits>

const char *const QZORAccordionProxyModel::InsertMimeType = "application/ls.accordion.insert";

namespace {
qint16 toInt16(int value)
{
    // Clamping keeps the sign: 40000 becomes 32767, where a plain cast would wrap to -25536.
    return qint16(qBound<int>(std::numeric_limits<qint16>::min(), value, std::numeric_limits<qint16>::max()));
}

QString insertText(const QModelIndex &index)
{
    // An entry with no insert text of its own inserts what the list shows.
    const QString text = index.data(InsertTextRole).toString();
    return text.isEmpty() ? index.data(Qt::DisplayRole).toString() : text;
}
} // namespace

QZORAccordionProxyModel::QZORAccordionProxyModel(QObject *parent) : QZORNaturalSortProxyModel(parent) {}

QStringList QZORAccordionProxyModel::mimeTypes() const
{
    return {QStringLiteral("text/plain"), QString::fromLatin1(InsertMimeType)};
}

QMimeData *QZORAccordionProxyModel::mimeData(const QModelIndexList &indexes) const
{
    QStringList texts;
    QList<QPair<int, int>> numbers;
    for (const QModelIndex &index : indexes) {
        if (!index.isValid())
            continue;
        texts << insertText(index);
        numbers << qMakePair(index.data(InsertCursorShiftRole).toInt(), index.data(InsertSelectionLengthRole).toInt());
    }
    auto *data = new QMimeData;
    // Invalid indexes were skipped above, so one valid index among them still gets the insert
    // format.
    if (texts.size() == 1) {
        data->setText(texts.first());
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << toInt16(numbers.first().first) << toInt16(numbers.first().second);
        data->setData(QString::fromLatin1(InsertMimeType), bytes);
        if (isControlCharacter(texts.first()))
            Q_EMIT showControlCharacters(true);
    } else {
        data->setText(texts.join(QLatin1Char(',')));
    }
    return data;
}

bool QZORAccordionProxyModel::readInsertData(const QByteArray &data, int &cursorShift, int &selectionLength)
{
    if (data.size() != 2 * int(sizeof(qint16)))
        return false;
    QDataStream stream(data);
    qint16 shift = 0;
    qint16 length = 0;
    stream >> shift >> length;
    if (stream.status() != QDataStream::Ok)
        return false;
    cursorShift = shift;
    selectionLength = length;
    return true;
}

bool QZORAccordionProxyModel::isControlCharacter(const QString &text)
{
    // Code 0 counts too; tab (9) passes and escape (27) does not.
    return text.size() == 1 && text.at(0).unicode() <= 26;
}

Qt::DropActions QZORAccordionProxyModel::supportedDropActions() const
{
    return Qt::IgnoreAction;
}

Qt::DropActions QZORAccordionProxyModel::supportedDragActions() const
{
    return Qt::CopyAction;
}

bool QZORAccordionProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const QVariant leftPosition = left.data(SortPositionRole);
    const QVariant rightPosition = right.data(SortPositionRole);
    // Testing validity first keeps the two groups apart; of two entries with equal positions,
    // neither is less than the other.
    if (leftPosition.isValid() && !rightPosition.isValid())
        return false;
    if (rightPosition.isValid() && !leftPosition.isValid())
        return true;
    if (leftPosition.isValid())
        return leftPosition.toInt() < rightPosition.toInt();
    return QZORNaturalSortProxyModel::lessThan(left, right);
}
