// Any text through every decoder, and every encoder's output back through its decoder: the
// decoders must take whatever a file or a peer hands them, and read back exactly what the
// encoders wrote.
#include <qzorcore/qzorstringcodecs.h>

#include <cstdint>
#include <cstdlib>

static void require(bool ok)
{
    if (!ok)
        std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));

    require(QZORWwjdDecode(QZORWwjdEncode(text)) == text);
    QZORWwjdDecode(text);
    QZORDeQuotifyString(text, true);
    QZORPathSplitter(text);
    QZORWorkspaceEncodingName(text);

    // The text's own pieces as a list, split by the first byte's choice of separator.
    const QChar separator = size > 0 ? QChar(QLatin1Char(",; |"[data[0] % 4])) : QChar(QLatin1Char(','));
    const QStringList fields = QZORSdfStringToList(text, separator);
    require(QZORSdfStringToList(QZORListToSdfString(fields, separator), separator) == fields);
    const QStringList entries = QZORStringToList(text, QString(separator), true, true, false, false);
    require(QZORStringToList(QZORListToString(entries, QString(separator), true, false), QString(separator), true, true,
                             false, false)
            == entries);
    QStringList sorted = QZORSortStringList(entries, 1);
    for (int i = 1; i < sorted.size(); ++i)
        require(!QZORNaturalStringCompare(sorted.at(i), sorted.at(i - 1)));
    return 0;
}
