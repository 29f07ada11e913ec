// Range maps (minimum, maximum and value per range, then the default value) come from parameter
// values and saved settings: any text must load into a range table, with or without a default
// row, and what the table writes back must load as the same table.
#include "fuzzsupport.h"
#include "widgets/itemviews/qzorrangetable.h"

#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using qzorfuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 16384)
        return 0;
    qzorfuzz::ensureApplication<QApplication>("rangemap_fuzzer");
    static QZORRangeTable *table = new QZORRangeTable(QStringLiteral("Ranges"));
    table->setHasDefaultRow(data[0] & 1);
    table->setMultiBandSupport(data[0] & 2);
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), int(size - 1));
    table->setRangeMap(text);
    const QString written = table->rangeMap();
    table->setRangeMap(written);
    require(table->rangeMap() == written);
    return 0;
}
