#include "uiparammodel/formatutil.h"

#include <zor/izorsession.h>
#include <zor/zorstring.h>

namespace ui {
namespace param {
namespace model {

void FormatUtil::getFormatInfoFromSession(IZORSession *session, QStringList &readers, QStringList &writers,
                                          QStringHashHashMap &formatInfo)
{
    readers.clear();
    writers.clear();
    formatInfo.clear();
    if (!session)
        return;
    ZORStringArray names;
    if (session->getProperties(ZOR_SESSION_PROP_ALL_FORMATS, names) == ZOR_SUCCESS)
        readers = names.toUtf8List();
    if (session->getProperties(ZOR_SESSION_PROP_WRITERS, names) == ZOR_SUCCESS)
        writers = names.toUtf8List();
    QStringList all = readers;
    for (const QString &w : qAsConst(writers))
        if (!all.contains(w))
            all << w;
    for (const QString &format : qAsConst(all)) {
        ZORStringArray pairs;
        const QByteArray key = QByteArray(ZOR_SESSION_PROP_FORMAT_INFO) + format.toUtf8();
        if (session->getProperties(key.constData(), pairs) != ZOR_SUCCESS)
            continue;
        const QStringList list = pairs.toUtf8List();
        QHash<QString, QString> properties;
        for (int i = 0; i + 1 < list.size(); i += 2)
            properties.insert(list.at(i), list.at(i + 1));
        formatInfo.insert(format, properties);
    }
}

} // namespace model
} // namespace param
} // namespace ui
