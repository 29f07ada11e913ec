// The product's INI settings file may be edited by hand or damaged: any bytes as that file must
// give every option a value of its kind, and the settings store must open it again afterwards.
#include "core/qzorsettings.h"
#include "fuzzsupport.h"

#include <qzorcore/qzorsettingsmgr.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopedPointer>
#include <QSettings>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using qzorfuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 65536)
        return 0;
    qzorfuzz::ensureApplication<QApplication>("inisettings_fuzzer");
    static const QString path = [] {
        QScopedPointer<QSettings> store(QZORSettingsMgr::getZORSettings());
        return store->fileName();
    }();
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        QFile file(path);
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    // The store looks at the file afresh, as after another program changed it.
    LSSettingsMgr::clear();

    const int port = LSSettingsMgr::GetInputPortSelection();
    require(port >= LSSettingsMgr::FirstPort && port <= LSSettingsMgr::AllPorts);
    const int elide = LSSettingsMgr::GetTextTruncationMethod();
    require(elide == Qt::ElideLeft || elide == Qt::ElideMiddle || elide == Qt::ElideRight);
    const quint32 priority = LSSettingsMgr::translationPriority();
    require(priority == 32 || priority == 64 || priority == 128);
    LSSettingsMgr::GetOutputPortSelection();
    LSSettingsMgr::GetConnectionStyle();
    LSSettingsMgr::GetHelpUrlTesterTimeoutInterval();
    LSSettingsMgr::GetHelpUrlUpdateInterval();
    LSSettingsMgr::GetRecoveryFileSaveTime();
    LSSettingsMgr::GetAddBookmarkToGenerate();
    LSSettingsMgr::GetShowStartPage();
    LSSettingsMgr::GetHideTour();
    LSSettingsMgr::GetMappingFileEditor();
    LSSettingsMgr::GetTextEditor();
    LSSettingsMgr::GetSharedResourcesPath();
    LSSettingsMgr::GetShowCheckUpdates();
    LSSettingsMgr::workspaceFont();
    LSSettingsMgr::annotationFont();
    LSSettingsMgr::GetUseOfflineHelp();
    LSSettingsMgr::GetGeometryHandling();
    QFile::remove(path);
    LSSettingsMgr::clear();
    return 0;
}
