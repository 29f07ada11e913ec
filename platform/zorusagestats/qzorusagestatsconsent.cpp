#include "qzorusagestatsconsent.h"

#include <qzorcore/qzorsettingsmgr.h>

#include <QSettings>

namespace {
const QString kKey = QStringLiteral("Statistics/TrackUsage");
}

bool QZORTrackUsageStats()
{
    QScopedPointer<QSettings> settings(QZORSettingsMgr::getZORSettings());
    return settings->value(kKey, false).toBool();
}

void QZORSetTrackUsageStats(bool on)
{
    QScopedPointer<QSettings> settings(QZORSettingsMgr::getZORSettings());
    settings->setValue(kKey, on);
    settings->sync();
}
