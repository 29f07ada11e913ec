#pragma once

#include "qzorext_export.h"

#include <QObject>

class QZORUse2DModeAction;
class QZORUse3DModeAction;
class QZORUseOrbitModeAction;
class QZORUsePanModeAction;
class QZORUseSelectionModeAction;
class QZORUseZoomInModeAction;
class QZORUseZoomOutModeAction;

// Makes the view-mode actions, so that a host can put its own subclasses in by overriding single
// operations. Every action made is a child of the factory: the factory owns it, the caller does
// not. The table-view mode action has no operation here; hosts make it directly.
class QZOREXT_EXPORT QZORActionAbstractFactory : public QObject
{
    Q_OBJECT
public:
    virtual QZORUse2DModeAction *createUse2DModeAction();
    virtual QZORUse3DModeAction *createUse3DModeAction();
    virtual QZORUseOrbitModeAction *createUseOrbitModeAction();
    virtual QZORUsePanModeAction *createUsePanModeAction();
    virtual QZORUseSelectionModeAction *createUseSelectionModeAction();
    virtual QZORUseZoomInModeAction *createUseZoomInModeAction();
    virtual QZORUseZoomOutModeAction *createUseZoomOutModeAction();

protected:
    explicit QZORActionAbstractFactory(QObject *parent);
    ~QZORActionAbstractFactory() override;
};
