#pragma once

#include "qzorext_export.h"

#include <QActionGroup>

class QZORActionAbstractFactory;
class QZORUse2DModeAction;
class QZORUse3DModeAction;
class QZORUseOrbitModeAction;
class QZORUsePanModeAction;
class QZORUseSelectionModeAction;
class QZORUseZoomInModeAction;
class QZORUseZoomOutModeAction;

// The five camera tools as one exclusive group, asked of a factory in the order orbit, pan,
// selection, zoom in, zoom out. The actions belong to the factory, not the group; without a
// factory the group stays empty and every accessor returns null.
class QZOREXT_EXPORT QZORCameraModeActionGroup : public QActionGroup
{
    Q_OBJECT
public:
    QZORCameraModeActionGroup(QZORActionAbstractFactory *factory, QObject *parent);

    QZORUseOrbitModeAction *useOrbitModeAction() const { return orbit_; }
    QZORUsePanModeAction *usePanModeAction() const { return pan_; }
    QZORUseSelectionModeAction *useSelectionModeAction() const { return selection_; }
    QZORUseZoomInModeAction *useZoomInModeAction() const { return zoomIn_; }
    QZORUseZoomOutModeAction *useZoomOutModeAction() const { return zoomOut_; }

private:
    QZORUseOrbitModeAction *orbit_ = nullptr;
    QZORUsePanModeAction *pan_ = nullptr;
    QZORUseSelectionModeAction *selection_ = nullptr;
    QZORUseZoomInModeAction *zoomIn_ = nullptr;
    QZORUseZoomOutModeAction *zoomOut_ = nullptr;
};

// 2D and 3D as one exclusive group, asked of a factory in that order; as above.
class QZOREXT_EXPORT QZORDimensionModeActionGroup : public QActionGroup
{
    Q_OBJECT
public:
    QZORDimensionModeActionGroup(QZORActionAbstractFactory *factory, QObject *parent);

    QZORUse2DModeAction *use2DModeAction() const { return mode2D_; }
    QZORUse3DModeAction *use3DModeAction() const { return mode3D_; }

private:
    QZORUse2DModeAction *mode2D_ = nullptr;
    QZORUse3DModeAction *mode3D_ = nullptr;
};
