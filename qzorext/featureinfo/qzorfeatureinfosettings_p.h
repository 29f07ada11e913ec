#pragma once

#include <QString>

namespace qzor::featureinfo {

// The settings group of the feature information widget: its column widths and, under it, the
// expansion preferences.
inline const QString kGroup = QStringLiteral("GUI/FeatureInformationWindow");

} // namespace qzor::featureinfo
