#pragma once

#include "qzorext_export.h"

#include <QColor>
#include <QSplashScreen>

// The start-up splash of an application: its image comes from the installation's resource
// folder (a host edition's image first) or from the built-in resources, and start-up
// messages are written on it in white. GUI thread only.
class QZOREXT_EXPORT QZORSplashScreen : public QSplashScreen
{
    Q_OBJECT

public:
    // The splash appears on the parent's screen; it stays a window of its own.
    explicit QZORSplashScreen(const QString &applicationName, QWidget *parent = nullptr);

    void updateMessage(const QString &message);
    int messageAlignment() const { return alignment_; }

    // The image for an application under a product home (ending in '/'), and whether it is a
    // host edition's; random picks among the numbered images. Empty when none exists.
    static QString imagePath(const QString &home, const QString &applicationName, quint32 random, bool *hostEdition);

private:
    QColor colour_ = Qt::white;
    int alignment_ = 0;
};
