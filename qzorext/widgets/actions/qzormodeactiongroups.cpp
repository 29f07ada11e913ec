/*
 * Fills each group with actions requested from a factory and keeps typed pointers to them. Those
 * pointers are not cleared when the factory deletes its actions, so the accessors must not be used
 * after the factory is gone.
 */
#include "widgets/actions/qzormodeactiongroups.h"

#include "widgets/actions/qzoractionabstractfactory.h"
#include "widgets/actions/qzorviewmodeactions.h"

namespace {

// Each action joins the group before the next is asked for.
template <typename Action>
Action *join(QActionGroup *group, Action *action)
{
    // A factory override may return null; the group then skips that action and its accessor
    // returns null.
    if (action)
        action->setActionGroup(group);
    return action;
}

} // namespace

QZORCameraModeActionGroup::QZORCameraModeActionGroup(QZORActionAbstractFactory *factory, QObject *parent)
    : QActionGroup(parent)
{
    if (!factory)
        return;
    orbit_ = join(this, factory->createUseOrbitModeAction());
    pan_ = join(this, factory->createUsePanModeAction());
    selection_ = join(this, factory->createUseSelectionModeAction());
    zoomIn_ = join(this, factory->createUseZoomInModeAction());
    zoomOut_ = join(this, factory->createUseZoomOutModeAction());
}

QZORDimensionModeActionGroup::QZORDimensionModeActionGroup(QZORActionAbstractFactory *factory, QObject *parent)
    : QActionGroup(parent)
{
    // The members keep their null defaults from the header.
    if (!factory)
        return;
    mode2D_ = join(this, factory->createUse2DModeAction());
    mode3D_ = join(this, factory->createUse3DModeAction());
}
