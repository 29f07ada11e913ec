/*
 * Fills a number-to-text table from tab-separated catalogues and builds messages from it. The
 * shared instance loads its catalogues on first use; createFilledInMessage then looks up the
 * pack's number and puts the arguments into the pattern, or falls back to a plain listing of them.
 */
#include "zorlocalizedmessagedatabase.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>

namespace {

QString toQString(const pkv::ex::UString &text)
{
    return QString::fromUtf16(text.utf16(), int(text.length()));
}

pkv::ex::UString toUString(const QString &text)
{
    return pkv::ex::UString(reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size()));
}

// A resource that can't be opened gives an empty text, from which addCatalogue reads nothing, so a
// language without a catalogue keeps the default messages.
QString readResource(const QString &name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream in(&file);
    in.setCodec("UTF-8");
    return in.readAll();
}

} // namespace

ZORLocalizedMessageDatabase *ZORLocalizedMessageDatabase::instance()
{
    static ZORLocalizedMessageDatabase database;
    return &database;
}

ZORLocalizedMessageDatabase::ZORLocalizedMessageDatabase()
{
    addCatalogue(readResource(QStringLiteral(":/plugvane/messages/zormessages.txt")));
    // "de_AT" gives "de"; this catalogue must come second because later entries replace earlier
    // ones.
    const QString language = QLocale::system().name().section(QLatin1Char('_'), 0, 0);
    addCatalogue(readResource(QStringLiteral(":/plugvane/messages/zormessages_%1.txt").arg(language)));
}

int ZORLocalizedMessageDatabase::addCatalogue(const QString &text)
{
    int read = 0;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const int tab = line.indexOf(QLatin1Char('\t'));
        // Skips comments, lines without a tab and lines with nothing before it.
        if (tab <= 0 || line.startsWith(QLatin1Char('#')))
            continue;
        bool ok = false;
        const ZOR_Int32 number = line.left(tab).trimmed().toInt(&ok);
        if (!ok)
            continue;
        QString message = line.mid(tab + 1);
        // Text passed in directly may still have Windows line ends.
        if (message.endsWith(QLatin1Char('\r')))
            message.chop(1);
        messages_.insert(number, message);
        // A repeated number counts again, though it replaces the earlier message.
        ++read;
    }
    return read;
}

std::pair<bool, pkv::ex::UString> ZORLocalizedMessageDatabase::createFilledInMessage(const ZORMessagePack &pack) const
{
    QStringList arguments;
    for (const pkv::ex::UString &argument : pack.arguments)
        arguments << toQString(argument);
    const auto found = messages_.constFind(pack.number);
    if (found == messages_.cend()) {
        // Number 12 with "a" and "b" gives "Message 12: a, b"; a negative number gives "a b".
        const QString text =
            pack.number < 0
                ? arguments.join(QLatin1Char(' '))
                : QStringLiteral("Message %1: %2").arg(pack.number).arg(arguments.join(QStringLiteral(", ")));
        return {false, toUString(text)};
    }
    // One pass, so that an argument holding "%1" is not filled in again.
    static const QRegularExpression place(QStringLiteral("%(\\d+)"));
    const QString &pattern = found.value();
    QString text;
    int last = 0;
    QRegularExpressionMatchIterator it = place.globalMatch(pattern);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // For "Read %0 of %1", the first round copies "Read ", adds argument 0 and sets last to 7,
        // where the next round's " of " begins.
        text += pattern.mid(last, m.capturedStart() - last);
        const int index = m.captured(1).toInt();
        // A place without an argument stays as written: "%2" with two arguments remains "%2".
        text += index < arguments.size() ? arguments.at(index) : m.captured(0);
        last = m.capturedEnd();
    }
    text += pattern.mid(last);
    return {true, toUString(text)};
}
