#pragma once

#include "qzorext_export.h"
#include "widgets/actions/qzorabstracttriggeredaction.h"

// The base of zoom commands: the level fixes the text and the shortcuts (zoom in also answers
// Ctrl+=, and each adds the platform's own bindings), and a trigger calls doZoom(). It has no
// object name. Shortcuts work while the widget it is added to, or a child, has focus.
class QZOREXT_EXPORT QZORAbstractZoomAction : public QZORAbstractTriggeredAction
{
    Q_OBJECT
public:
    enum ZoomLevel { ZoomIn = 0, ZoomOut = 1, DefaultZoom = 2 };

    QZORAbstractZoomAction(ZoomLevel level, QObject *parent);

    ZoomLevel zoomLevel() const { return level_; }

protected Q_SLOTS:
    void onTriggered() override;
    virtual void doZoom() = 0;

private:
    ZoomLevel level_;
};
