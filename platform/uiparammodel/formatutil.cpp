/*
 * Keeps one process-wide copy of the engine's format catalogue and hands it out under a read-write
 * lock. Data arrives in two steps: the static session reader fills three plain containers without
 * touching the shared object, then setFormatInfo stores them and announces the change. Until that
 * second step, getFormatInfo answers false and property lookups come back empty. The static name
 * helpers work on the text alone and need no catalogue.
 */
#include "formatutil.h"

#include <zor/izorsession.h>
#include <zor/zorstring.h>

#include <QCoreApplication>

namespace ui {
namespace param {
namespace model {

FormatUtil::FormatUtil(QObject *parent) : QObject(parent) {}

FormatUtil *FormatUtil::instance()
{
    static FormatUtil *catalogue = [] {
        auto *f = new FormatUtil;
        // Lives on the GUI thread with the application, which deletes it.
        if (QCoreApplication *app = QCoreApplication::instance()) {
            // The move comes before setParent because Qt refuses a parent that lives on another
            // thread, and the first call may come from any thread.
            f->moveToThread(app->thread());
            f->setParent(app);
        }
        return f;
    }();
    return catalogue;
}

void FormatUtil::getFormatInfoFromSession(IZORSession *session, QStringList &readers, QStringList &writers,
                                          FormatInfo &info)
{
    readers.clear();
    writers.clear();
    info.clear();
    if (!session)
        return;
    ZORStringArray names;
    if (session->getProperties(ZOR_SESSION_PROP_ALL_FORMATS, names) == ZOR_SUCCESS)
        readers = names.toUtf8List();
    if (session->getProperties(ZOR_SESSION_PROP_WRITERS, names) == ZOR_SUCCESS)
        writers = names.toUtf8List();
    QStringList all = readers;
    // A format that both reads and writes is in both lists; it is taken once, so its properties
    // are queried once.
    for (const QString &w : writers)
        if (!all.contains(w))
            all.append(w);
    for (const QString &format : all) {
        ZORStringArray pairs;
        const QByteArray property = QByteArray(ZOR_SESSION_PROP_FORMAT_INFO) + format.toUtf8();
        // A format whose query fails gets no entry in info but stays in the reader or writer list.
        if (session->getProperties(property.constData(), pairs) != ZOR_SUCCESS)
            continue;
        const QStringList p = pairs.toUtf8List();
        QHash<QString, QString> &props = info[format];
        // The list alternates name and value. With i + 1 as the bound, a trailing name without a
        // value is dropped: "a", "1", "b" stores only a = 1.
        for (int i = 0; i + 1 < p.size(); i += 2)
            props.insert(p.at(i), p.at(i + 1));
    }
}

void FormatUtil::addCustomFormats(QStringList &, QStringList &, FormatInfo &) {}

QString FormatUtil::helpContext(const QString &formatName, HelpContentType type)
{
    static const char *kinds[] = {"reader", "writer", "quickfacts"};
    // A type outside 0 to 2 falls back to the reader page, which keeps the array index in range.
    // For "QRX" and WriterHelp the result is "format_qrx_writer".
    const int t = int(type) >= 0 && int(type) <= 2 ? int(type) : 0;
    return QStringLiteral("format_%1_%2").arg(formatName.toLower(), QLatin1String(kinds[t]));
}

bool FormatUtil::isQRXFormat(const QString &formatName)
{
    return formatName.compare(QLatin1String("QRX"), Qt::CaseInsensitive) == 0;
}

bool FormatUtil::isZORStoreFormat(const QString &formatName)
{
    return formatName.startsWith(QLatin1String("ZORSTORE_"), Qt::CaseInsensitive);
}

bool FormatUtil::hasFormats() const
{
    QReadLocker l(&lock_);
    return loaded_;
}

bool FormatUtil::getFormatInfo(QStringList &readers, QStringList &writers, FormatInfo &info) const
{
    QReadLocker l(&lock_);
    if (!loaded_)
        return false;
    readers = readers_;
    writers = writers_;
    info = info_;
    return true;
}

void FormatUtil::setFormatInfo(const QStringList &readers, const QStringList &writers, const FormatInfo &info)
{
    {
        QWriteLocker l(&lock_);
        readers_ = readers;
        writers_ = writers;
        info_ = info;
        loaded_ = true;
    }
    // Emitted after the write lock is released: a directly connected slot that reads the catalogue
    // takes the same lock and would otherwise deadlock.
    Q_EMIT formatInfoChanged();
}

QString FormatUtil::formatProperty(const QString &formatName, const QString &property) const
{
    QReadLocker l(&lock_);
    // value() yields an empty result for an unknown format or property and inserts nothing, so a
    // read lock is enough; operator[] would modify the hash.
    return info_.value(formatName).value(property);
}

QString FormatUtil::placeholderName() const
{
    return tr("More Formats...");
}

QString getFormatProperty(const QString &formatName, const QString &property)
{
    return FormatUtil::instance()->formatProperty(formatName, property);
}

} // namespace model
} // namespace param
} // namespace ui
