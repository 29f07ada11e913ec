#pragma once

#include "qzorext_export.h"

#include <QObject>

// An action whose state a host refreshes on demand (enabled, checked, text).
class QZOREXT_EXPORT IZORUpdatableAction
{
public:
    virtual ~IZORUpdatableAction() = default;
    virtual void updateState() = 0;
};

#define IZORUpdatableAction_iid "IZORUpdatableAction"
Q_DECLARE_INTERFACE(IZORUpdatableAction, IZORUpdatableAction_iid)
