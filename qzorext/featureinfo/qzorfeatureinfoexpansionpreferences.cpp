// The feature information widget's expansion preferences: per path of item kinds, whether
// the user keeps such a node expanded, kept in the settings.

#include "featureinfo/qzorfeatureinfowidget.h"

#include "featureinfo/qzorfeatureinfosettings_p.h"
#include "featureinfo/qzorfeatureitemmodel.h"

#include <qzorcore/qzorsettingsmgr.h>

#include <QSettings>
#include <QStringList>

#include <algorithm>
#include <memory>

namespace {

using qzor::featureinfo::kGroup;
// These two names are part of the stored key,
// group/GeometryTreeItemState/kinds/ExpandCollapsePreference. Changing either makes preferences
// already saved unreachable.
const QString kStateGroup = QStringLiteral("GeometryTreeItemState");
const QString kPreferenceKey = QStringLiteral("ExpandCollapsePreference");

} // namespace

QList<FeatureInfoItemType::ItemType> QZORFeatureInfoWidget::itemTypePath(const QModelIndex &index) const
{
    // Climbs from the node to the root and prepends, so the outermost kind comes first. An unknown
    // kind ends the climb and leaves out everything above it; an invalid index gives an empty
    // path.
    QList<FeatureInfoItemType::ItemType> path;
    for (QModelIndex at = index; at.isValid(); at = at.parent()) {
        const FeatureInfoItemType::ItemType type = model_->itemType(at);
        if (type == FeatureInfoItemType::UNKNOWN)
            break;
        path.prepend(type);
    }
    return path;
}

QString QZORFeatureInfoWidget::pathKey(const QList<FeatureInfoItemType::ItemType> &path)
{
    QStringList names;
    for (FeatureInfoItemType::ItemType type : path) {
        const QString name = itemTypeKeyName(type);
        // The key ends before the first kind without a key name, so nodes below that point share
        // the key of the named kinds above it.
        if (name.isEmpty())
            break;
        names << name;
    }
    return names.join(QLatin1Char('/'));
}

int QZORFeatureInfoWidget::defaultExpandCollapsePreference(const QList<FeatureInfoItemType::ItemType> &path)
{
    if (path.isEmpty())
        return 0;
    // Only the innermost kind decides. The value -1 means collapsed and 0 expanded, as
    // shouldExpand() reads it.
    switch (path.last()) {
    case FeatureInfoItemType::AGGREGATE_PART:
    case FeatureInfoItemType::APPEARANCE_REFERENCE:
    case FeatureInfoItemType::FRONT_APPEARANCE_REFERENCE:
    case FeatureInfoItemType::BACK_APPEARANCE_REFERENCE:
    case FeatureInfoItemType::GEOMETRY_TRAITS:
    case FeatureInfoItemType::GEOMETRY_DEFINITION_REFERENCE:
    case FeatureInfoItemType::MESH_PART:
    case FeatureInfoItemType::MESH_PARTS:
    case FeatureInfoItemType::MESH_VERTEX_POOL:
    case FeatureInfoItemType::MESH_NORMAL_POOL:
    case FeatureInfoItemType::MESH_TEXTURE_COORDINATE_POOL:
    case FeatureInfoItemType::RASTER_BAND_PALETTE:
    case FeatureInfoItemType::RASTER_GCP:
    case FeatureInfoItemType::RASTER_REFERENCE:
        return -1;
    default:
        return 0;
    }
}

int QZORFeatureInfoWidget::currentExpandCollapsePreference(const QList<FeatureInfoItemType::ItemType> &path) const
{
    const QString key = pathKey(path);
    if (key.isEmpty())
        return defaultExpandCollapsePreference(path);
    // The cache is used only while a shared settings object is held; otherwise each call opens its
    // own settings and reads the value afresh.
    if (expansionSettings_) {
        const auto cached = preferenceCache_.constFind(key);
        if (cached != preferenceCache_.constEnd())
            return cached.value();
    }
    // Owns the settings opened just for this call and deletes them on return.
    std::unique_ptr<QSettings> own;
    QSettings *settings = expansionSettings_.get();
    if (!settings) {
        own.reset(QZORSettingsMgr::getZORSettings());
        settings = own.get();
    }
    const QString full =
        kGroup + QLatin1Char('/') + kStateGroup + QLatin1Char('/') + key + QLatin1Char('/') + kPreferenceKey;
    const QVariant stored = settings->value(full);
    // Only an absent value falls back to the default; a stored 0 is valid and overrides a default
    // of -1.
    const int preference = stored.isValid() ? stored.toInt() : defaultExpandCollapsePreference(path);
    if (expansionSettings_)
        preferenceCache_.insert(key, preference);
    return preference;
}

void QZORFeatureInfoWidget::saveExpandCollapsePreference(const QList<FeatureInfoItemType::ItemType> &path, int value)
{
    const QString key = pathKey(path);
    if (key.isEmpty())
        return;
    std::unique_ptr<QSettings> own;
    QSettings *settings = expansionSettings_.get();
    if (!settings) {
        own.reset(QZORSettingsMgr::getZORSettings());
        settings = own.get();
    }
    // The clamp keeps the value at -1 or 0, so repeated steps in one direction do not add up and
    // one step back always switches the state.
    settings->setValue(kGroup + QLatin1Char('/') + kStateGroup + QLatin1Char('/') + key + QLatin1Char('/')
                           + kPreferenceKey,
                       std::clamp(value, -1, 0));
    // Drops the cached value so that the next lookup reads what was just written.
    preferenceCache_.remove(key);
}

void QZORFeatureInfoWidget::incrementExpandCollapsePreference(const QModelIndex &index)
{
    const auto path = itemTypePath(index);
    // From -1 this gives 0; from 0 it gives 1, which is saved as 0.
    saveExpandCollapsePreference(path, currentExpandCollapsePreference(path) + 1);
}

void QZORFeatureInfoWidget::decrementExpandCollapsePreference(const QModelIndex &index)
{
    const auto path = itemTypePath(index);
    saveExpandCollapsePreference(path, currentExpandCollapsePreference(path) - 1);
}

bool QZORFeatureInfoWidget::shouldExpand(const QModelIndex &index) const
{
    // A mesh part with nothing stored has -1 and stays collapsed; an empty path has 0 and counts
    // as expanded.
    return currentExpandCollapsePreference(itemTypePath(index)) > -1;
}
