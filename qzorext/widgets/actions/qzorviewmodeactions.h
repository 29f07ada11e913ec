#pragma once

// The view modes of the viewing hosts: one checkable action per mode with a fixed id, text,
// icon and shortcut. They carry no behaviour; the host reacts to toggled() or to the groups
// that assemble them (qzormodeactiongroups.h). Each is owned by its parent.

#include "qzorext_export.h"
#include "widgets/actions/qzorabstracttoggledaction.h"

class QZOREXT_EXPORT QZORUse2DModeAction : public QZORAbstractToggledAction
{
    Q_OBJECT
public:
    explicit QZORUse2DModeAction(QObject *parent);

protected Q_SLOTS:
    void onToggled(bool checked) override;
};

class QZOREXT_EXPORT QZORUse3DModeAction : public QZORAbstractToggledAction
{
    Q_OBJECT
public:
    explicit QZORUse3DModeAction(QObject *parent);

protected Q_SLOTS:
    void onToggled(bool checked) override;
};

class QZOREXT_EXPORT QZORUseOrbitModeAction : public QZORAbstractToggledAction
{
    Q_OBJECT
public:
    explicit QZORUseOrbitModeAction(QObject *parent);

protected Q_SLOTS:
    void onToggled(bool checked) override;
};

class QZOREXT_EXPORT QZORUsePanModeAction : public QZORAbstractToggledAction
{
    Q_OBJECT
public:
    explicit QZORUsePanModeAction(QObject *parent);

protected Q_SLOTS:
    void onToggled(bool checked) override;
};

class QZOREXT_EXPORT QZORUseSelectionModeAction : public QZORAbstractToggledAction
{
    Q_OBJECT
public:
    explicit QZORUseSelectionModeAction(QObject *parent);

protected Q_SLOTS:
    void onToggled(bool checked) override;
};

class QZOREXT_EXPORT QZORUseTableViewModeAction : public QZORAbstractToggledAction
{
    Q_OBJECT
public:
    explicit QZORUseTableViewModeAction(QObject *parent);

protected Q_SLOTS:
    void onToggled(bool checked) override;
};

class QZOREXT_EXPORT QZORUseZoomInModeAction : public QZORAbstractToggledAction
{
    Q_OBJECT
public:
    explicit QZORUseZoomInModeAction(QObject *parent);

protected Q_SLOTS:
    void onToggled(bool checked) override;
};

class QZOREXT_EXPORT QZORUseZoomOutModeAction : public QZORAbstractToggledAction
{
    Q_OBJECT
public:
    explicit QZORUseZoomOutModeAction(QObject *parent);

protected Q_SLOTS:
    void onToggled(bool checked) override;
};
