#pragma once

// How host applications reach the host GIS, its catalogue connection files and the ODBC data
// sources. The host GIS is not present on this platform: its pass-throughs return false and
// leave their outputs empty. GUI thread only.

#include "qzorext_export.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

class QWidget;

// Explains that selecting host-GIS layers is unavailable; always false, layer unchanged.
QZOREXT_EXPORT bool QZORDorvShowLayerDialog(QString &layer, const QString &, const QString &, const QString &,
                                            QWidget &parent);
QZOREXT_EXPORT bool QZORGenerateDorvTransformations(const QString &first, const QString &second,
                                                    QStringList &transformations);
// The hash is cleared first and stays empty on failure.
QZOREXT_EXPORT bool QZORGetDorvConnectionParameters(const QString &connection, QHash<QString, QString> &parameters);
QZOREXT_EXPORT bool QZORGetDorvHorizontalSpatialReferences(QStringList &list1, QStringList &list2, QStringList &list3,
                                                           QStringList &list4);
QZOREXT_EXPORT bool QZORGetDorvSpatialReferenceDetails(const QString &spatialReference, QStringList &details);
// Always empty.
QZOREXT_EXPORT QStringList QZORDroppedDorvObjectsToDatasetPaths(const QByteArray &data, bool);

// Chooses a geodatabase (an existing one, archives allowed, or a new name that gets ".gdb"),
// starting in the data folder; the chosen one's folder becomes the remembered data folder.
// Empty when cancelled. An empty caption becomes "Select a Geodatabase".
QZOREXT_EXPORT QString QZORSelectGeodatabase(bool openExisting, QWidget *parent, const QString &caption,
                                             const QString &startPath);
// The newest "DORV/Desktop<version>/Brannock" catalogue folder in the user's data folder (the
// version-less "DORV/Brannock" last); empty when there is none.
QZOREXT_EXPORT QString QZORdefaultTarvexConnectionFilePath();

// The ODBC data source names of the driver manager's files; empty when none could be read.
QZOREXT_EXPORT QStringList QZORGetAllDSN();
// Removes data sources from the user's file; false when one could not be removed.
QZOREXT_EXPORT bool QZORDestroyDSN(const QStringList &names);
