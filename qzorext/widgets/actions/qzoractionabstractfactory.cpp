/*
 * Creates view-mode actions on request, each with the factory as its parent. The mode groups call
 * these virtual methods while they are being built, so a subclass must be ready to create actions
 * before it is handed to a group.
 */
#include "widgets/actions/qzoractionabstractfactory.h"

#include "widgets/actions/qzorviewmodeactions.h"

QZORActionAbstractFactory::QZORActionAbstractFactory(QObject *parent) : QObject(parent) {}

QZORActionAbstractFactory::~QZORActionAbstractFactory() = default;

QZORUse2DModeAction *QZORActionAbstractFactory::createUse2DModeAction()
{
    // Each call makes a new action that lives as long as the factory, so callers should keep the
    // pointer instead of asking again.
    return new QZORUse2DModeAction(this);
}

QZORUse3DModeAction *QZORActionAbstractFactory::createUse3DModeAction()
{
    return new QZORUse3DModeAction(this);
}

QZORUseOrbitModeAction *QZORActionAbstractFactory::createUseOrbitModeAction()
{
    return new QZORUseOrbitModeAction(this);
}

QZORUsePanModeAction *QZORActionAbstractFactory::createUsePanModeAction()
{
    return new QZORUsePanModeAction(this);
}

QZORUseSelectionModeAction *QZORActionAbstractFactory::createUseSelectionModeAction()
{
    return new QZORUseSelectionModeAction(this);
}

QZORUseZoomInModeAction *QZORActionAbstractFactory::createUseZoomInModeAction()
{
    return new QZORUseZoomInModeAction(this);
}

QZORUseZoomOutModeAction *QZORActionAbstractFactory::createUseZoomOutModeAction()
{
    return new QZORUseZoomOutModeAction(this);
}
