// Font strings come from settings files and parameter values anyone can edit: any text must give
// a font, and a font written back with every part and read again must be the same font.
#include "core/qzorfontstrings.h"
#include "fuzzsupport.h"

#include <QFont>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using qzorfuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4096)
        return 0;
    qzorfuzz::ensureApplication<QGuiApplication>("fontstrings_fuzzer");
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    QFont defaultFont(QStringLiteral("Sans"));
    defaultFont.setPointSize(9);
    const QFont font = QZORStringToFont(text, defaultFont);
    const QString written = QZORFontToString(font, ui::param::def::FontSettings());
    const QFont back = QZORStringToFont(written, defaultFont);
    require(back.family() == font.family());
    require(back.pointSize() == font.pointSize());
    require(back.bold() == font.bold() && back.italic() == font.italic());
    require(back.strikeOut() == font.strikeOut() && back.underline() == font.underline());
    return 0;
}
