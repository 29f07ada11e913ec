#include "qzorusagestatsconsent.h"

#include <qzorcore/qzorsettingsmgr.h>

#include <QSettings>

namespace {
const QString kKey = QStringLiteral("Statistics/TrackUsage");
// The setting is a user choice, not a statistics value of its own.
constexpr ZORStatValType kValueType = 0;
} // namespace

bool QZORTrackUsageStats()
{
    // A store opened now reads the file again when it changed, and the manager shares what Qt
    // read; the manager adds what is kept for the session when the file cannot be written.
    QScopedPointer<QSettings> fresh(QZORSettingsMgr::getZORSettings());
    Q_UNUSED(fresh)
    return QZORSettingsMgr::GetSettingBool(kKey, false, kValueType);
}

void QZORSetTrackUsageStats(bool on)
{
    // Through the manager, so that a file that cannot be read cleanly is never rewritten.
    QZORSettingsMgr::instance()->setValue(kValueType, kKey, on);
}
