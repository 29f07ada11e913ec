#include "core/qzorrasterutil.h"

QZORRasterUtil::QZORRasterUtil() : QObject(nullptr) {}

namespace {

// The names shared by both tables, -1 to 9.
const char *const kNumericNames[] = {
    QT_TRANSLATE_NOOP("QZORRasterUtil", "NULL"),   QT_TRANSLATE_NOOP("QZORRasterUtil", "REAL64"),
    QT_TRANSLATE_NOOP("QZORRasterUtil", "REAL32"), QT_TRANSLATE_NOOP("QZORRasterUtil", "UINT64"),
    QT_TRANSLATE_NOOP("QZORRasterUtil", "INT64"),  QT_TRANSLATE_NOOP("QZORRasterUtil", "UINT32"),
    QT_TRANSLATE_NOOP("QZORRasterUtil", "INT32"),  QT_TRANSLATE_NOOP("QZORRasterUtil", "UINT16"),
    QT_TRANSLATE_NOOP("QZORRasterUtil", "INT16"),  QT_TRANSLATE_NOOP("QZORRasterUtil", "UINT8"),
    QT_TRANSLATE_NOOP("QZORRasterUtil", "INT8")};

} // namespace

QString QZORRasterUtil::getTypeString(ZOR_DataType type)
{
    const int value = int(type);
    if (value < -1 || value > 9)
        return QString();
    return tr(kNumericNames[value + 1]);
}

QString QZORRasterUtil::getTypeString(ZOR_Interpretation interpretation)
{
    const int value = int(interpretation);
    if (value >= -1 && value <= 9)
        return tr(kNumericNames[value + 1]);
    switch (value) {
    case 10:
        return tr("RGB24");
    case 11:
        return tr("RGBA32");
    case 12:
        return tr("RGB48");
    case 13:
        return tr("RGBA64");
    case 14:
        return tr("GRAY8");
    case 15:
        return tr("GRAY16");
    case 64:
        return tr("RED8");
    case 65:
        return tr("RED16");
    case 66:
        return tr("GREEN8");
    case 67:
        return tr("GREEN16");
    case 68:
        return tr("BLUE8");
    case 69:
        return tr("BLUE16");
    case 70:
        return tr("ALPHA8");
    case 71:
        return tr("ALPHA16");
    case 256:
        return tr("STRING");
    default:
        return tr("UNKNOWN");
    }
}
