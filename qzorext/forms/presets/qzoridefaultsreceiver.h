#pragma once

#include "qzorext_export.h"

#include <QHash>
#include <QString>

// How a form takes part in parameter presets: it hands out its current values (parameter
// key → value text), takes a preset's values back, and names the context its presets are kept
// under. An empty hash of current values tells the presets button that the form has nothing
// to keep, so the button hides or disables itself. GUI thread only.
class QZOREXT_EXPORT QZORIDefaultsReceiver
{
public:
    QZORIDefaultsReceiver() = default;
    QZORIDefaultsReceiver(const QZORIDefaultsReceiver &) = default;
    QZORIDefaultsReceiver &operator=(const QZORIDefaultsReceiver &) = default;
    virtual ~QZORIDefaultsReceiver();

    virtual QHash<QString, QString> getCurrentValuesForPresets() = 0;
    // Keys the form does not know are ignored by it; keys the values lack keep their value.
    virtual void setCurrentValuesFromPresets(const QHash<QString, QString> &values) = 0;
    virtual QString getContext() = 0;
};
