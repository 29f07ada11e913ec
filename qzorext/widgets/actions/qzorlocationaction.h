#pragma once

#include "qzorext_export.h"
#include "widgets/actions/qzorabstracttriggeredaction.h"

// An action that hands a position on when triggered: the host sets the location (and its
// coordinate system) of the moment, sets its own text and icon, and connects
// locationTriggered. Until the first setLocation the position is the origin.
class QZOREXT_EXPORT QZORLocationAction : public QZORAbstractTriggeredAction
{
    Q_OBJECT
public:
    explicit QZORLocationAction(QObject *parent);

    void setLocation(double x, double y, double z);
    void setCoordSys(const QString &coordSys);

Q_SIGNALS:
    void locationTriggered(double x, double y, double z, const QString &coordSys);

protected Q_SLOTS:
    void onTriggered() override;

private:
    double x_ = 0.0;
    double y_ = 0.0;
    double z_ = 0.0;
    QString coordSys_;
};
