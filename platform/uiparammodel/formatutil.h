#pragma once

#include <uiparammodel/uiparammodel_export.h>

#include <QHash>
#include <QMetaType>
#include <QString>
#include <QStringList>

class IZORSession;

// Format short name → property name → value.
typedef QHash<QString, QHash<QString, QString>> QStringHashHashMap;
Q_DECLARE_METATYPE(QStringHashHashMap)

namespace ui {
namespace param {
namespace model {

class UIPARAMMODEL_EXPORT FormatUtil
{
public:
    // The session's format catalogue: the formats it reads, those it writes, and every such
    // format's properties ("FORMAT_NAME", "INPUT_OUTPUT", "FILE_EXTENSIONS", ...). All three
    // are replaced; a format whose properties the session cannot give is left out of the table.
    static void getFormatInfoFromSession(IZORSession *session, QStringList &readers, QStringList &writers,
                                         QStringHashHashMap &formatInfo);
};

} // namespace model
} // namespace param
} // namespace ui
