#pragma once

// The ready-made actions of the library: each fixes one command's id (object name), text,
// icon, icon text, shortcut and tips, so that the command looks the same in every host. They
// only describe the command: the host connects triggered() (or toggled() for the measure
// action). Each is owned by its parent.

#include "qzorext_export.h"
#include "widgets/actions/qzorabstracttoggledaction.h"
#include "widgets/actions/qzoraction.h"

class QZOREXT_EXPORT QZORBackgroundColorDialogAction : public QZORAction
{
    Q_OBJECT
public:
    explicit QZORBackgroundColorDialogAction(QObject *parent);
};

class QZOREXT_EXPORT QZORCloseAction : public QZORAction
{
    Q_OBJECT
public:
    explicit QZORCloseAction(QObject *parent);
};

class QZOREXT_EXPORT QZORFilterFeaturesAction : public QZORAction
{
    Q_OBJECT
public:
    explicit QZORFilterFeaturesAction(QObject *parent);
};

// The find family: their shortcuts work while the widget they are added to (or a child) has focus.
class QZOREXT_EXPORT QZORFindAction : public QZORAction
{
    Q_OBJECT
public:
    explicit QZORFindAction(QObject *parent = nullptr);
};

class QZOREXT_EXPORT QZORFindNextAction : public QZORAction
{
    Q_OBJECT
public:
    explicit QZORFindNextAction(QObject *parent = nullptr);
};

class QZOREXT_EXPORT QZORFindPreviousAction : public QZORAction
{
    Q_OBJECT
public:
    explicit QZORFindPreviousAction(QObject *parent = nullptr);
};

// Its shortcut works only while the widget it is added to has focus, not its children.
class QZOREXT_EXPORT QZORReplaceAction : public QZORAction
{
    Q_OBJECT
public:
    explicit QZORReplaceAction(QObject *parent = nullptr);
};

// Checkable; the host reacts to toggled().
class QZOREXT_EXPORT QZORMeasureDistancesAction : public QZORAbstractToggledAction
{
    Q_OBJECT
public:
    explicit QZORMeasureDistancesAction(QObject *parent);

protected Q_SLOTS:
    void onToggled(bool checked) override;
};

class QZOREXT_EXPORT QZORRefreshAction : public QZORAction
{
    Q_OBJECT
public:
    explicit QZORRefreshAction(QObject *parent);
};

class QZOREXT_EXPORT QZORSelectNoGeometryAction : public QZORAction
{
    Q_OBJECT
public:
    explicit QZORSelectNoGeometryAction(QObject *parent);
};

// Shows the small stop icon while disabled; the host calls updateState() after changing the
// enabled state.
class QZOREXT_EXPORT QZORStopAction : public QZORAction
{
    Q_OBJECT
public:
    explicit QZORStopAction(QObject *parent);

public Q_SLOTS:
    void updateState() override;
};

class QZOREXT_EXPORT QZORZoomToFullExtentAction : public QZORAction
{
    Q_OBJECT
public:
    explicit QZORZoomToFullExtentAction(QObject *parent);
};

class QZOREXT_EXPORT QZORZoomToSelectedFeatureAction : public QZORAction
{
    Q_OBJECT
public:
    explicit QZORZoomToSelectedFeatureAction(QObject *parent);
};

// A separator line in menus and tool bars, with the id "separator".
class QZOREXT_EXPORT QZORSeparatorAction : public QZORAction
{
public:
    explicit QZORSeparatorAction(QObject *parent = nullptr);
};
