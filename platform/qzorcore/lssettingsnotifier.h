#pragma once

#include <qzorcore/qzorcore_export.h>

#include <QObject>
#include <QVariant>

// Announces every change the settings manager writes, so that views following a setting
// (tool-button text, theme) update without polling.
class QZORCORE_EXPORT LSSettingsNotifier : public QObject
{
    Q_OBJECT
public:
    explicit LSSettingsNotifier(QObject *parent = nullptr);

Q_SIGNALS:
    void settingChanged(QString key, QVariant value);
};
