#pragma once

#include "qzorext_export.h"

#include <QMetaType>
#include <QString>

// The coordinate-system name carried in the Qt::UserRole value of the coordinate-system row: a
// press on that row opens the system's details.
class QZOREXT_EXPORT QZORCoordinateSystemItemData
{
public:
    QString getCoordinateSystemName() const { return name_; }
    void setCoordinateSystemName(const QString &name) { name_ = name; }

    // The meta-type id, registered on first use.
    static int metaTypeId();

private:
    QString name_;
};

Q_DECLARE_METATYPE(QZORCoordinateSystemItemData)
