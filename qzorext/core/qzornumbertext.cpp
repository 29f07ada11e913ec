#include "core/qzornumbertext.h"

#include "core/qzornumbertext_p.h"

#include <QObject>

#include <array>

QString QZORFloatToFullPrecisionString(double value)
{
    return QString::number(value, 'g', 17);
}

QString QZORToHumanReadableBytes(qint64 bytes)
{
    // Filled once, translated in the language active at first use.
    static const std::array<QString, 5> units = {QObject::tr("%1 bytes"), QObject::tr("%1 KB"), QObject::tr("%1 MB"),
                                                 QObject::tr("%1 GB"), QObject::tr("%1 TB")};
    double v = double(bytes);
    std::size_t unit = 0;
    while (v > 1024.0) {
        v *= 0.0009765625;
        if (++unit == units.size())
            return QString();
    }
    // Truncated as a 64-bit count: a large negative count stays in bytes and would overflow an int.
    if (unit < 2)
        return units[unit].arg(qint64(v));
    return units[unit].arg(v, 0, 'f', 1);
}

bool isPositiveInt(const QString &text)
{
    bool ok = false;
    const int n = text.toInt(&ok, 10);
    return ok && n >= 0;
}
