/*
 * Answers the host GIS calls with fixed failures and does real work for geodatabase selection, the
 * catalogue folder and the ODBC sources. The pass-throughs clear their output containers before
 * returning false, so a caller that reuses a container finds no old values in it. The functions
 * share no state of their own; the remembered data folder is kept by the qzor path functions.
 */
#include "widgets/dialogs/qzorhostgis.h"

#include "widgets/dialogs/qzorgeodatabasedialog.h"
#include "widgets/dialogs/qzormessagebox.h"

#include <qzorcore/qzorfolders.h>
#include <zorutil/zorodbc.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

bool QZORDorvShowLayerDialog(QString &, const QString &, const QString &, const QString &, QWidget &parent)
{
    // A free function has no tr() of its own, so the texts name their translation context
    // explicitly.
    QZORMessageBox::showInformation(
        &parent, QCoreApplication::translate("QZORHostGis", "Selecting Dorv layers is unavailable."),
        QCoreApplication::translate("QZORHostGis",
                                    "Selecting layers is only available on 32-bit editions of ZOR because it requires "
                                    "an Dorv Desktop Holvane product to be installed and licensed."));
    return false;
}

bool QZORGenerateDorvTransformations(const QString &, const QString &, QStringList &transformations)
{
    transformations.clear();
    return false;
}

bool QZORGetDorvConnectionParameters(const QString &, QHash<QString, QString> &parameters)
{
    parameters.clear();
    return false;
}

bool QZORGetDorvHorizontalSpatialReferences(QStringList &list1, QStringList &list2, QStringList &list3,
                                            QStringList &list4)
{
    list1.clear();
    list2.clear();
    list3.clear();
    list4.clear();
    return false;
}

bool QZORGetDorvSpatialReferenceDetails(const QString &, QStringList &details)
{
    details.clear();
    return false;
}

QStringList QZORDroppedDorvObjectsToDatasetPaths(const QByteArray &, bool)
{
    return QStringList();
}

QString QZORSelectGeodatabase(bool openExisting, QWidget *parent, const QString &caption, const QString &startPath)
{
    const QString title =
        caption.isEmpty() ? QCoreApplication::translate("QZORHostGis", "Select a Geodatabase") : caption;
    const QString start = qzor::getStartPath(startPath, openExisting, qzor::DataSaveDir);
    // One flag fills two parameters: opening an existing geodatabase also allows archives, while
    // naming a new one does not.
    const QString chosen =
        QDir::toNativeSeparators(selectGeodatabaseFolder(parent, title, start, openExisting, openExisting));
    const int separator = chosen.lastIndexOf(QDir::separator());
    // Choosing /data/city.gdb remembers /data. A cancelled dialog leaves the remembered folder as
    // it was.
    if (!chosen.isEmpty() && separator >= 0)
        qzor::setMostRecentPath(chosen.left(separator), qzor::DataSaveDir);
    return chosen;
}

QString QZORdefaultTarvexConnectionFilePath()
{
    // The order is the preference: Desktop10.9 down to Desktop10.0, then the empty entry for the
    // path without a version. With 10.8 and 10.2 both present, 10.8 wins. Only this list is kept
    // between calls; the disk is checked anew each time.
    static const QStringList versions = [] {
        QStringList list;
        for (int minor = 9; minor >= 0; --minor)
            list << QStringLiteral("/Desktop10.%1").arg(minor);
        list << QString();
        return list;
    }();
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return QString();
    const QString base = data + QStringLiteral("/DORV");
    for (const QString &version : versions) {
        const QString candidate = base + version + QStringLiteral("/Brannock");
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return QString();
}

QStringList QZORGetAllDSN()
{
    QStringList names;
    // On failure the names gathered so far are dropped, so a caller does not see a partial list.
    if (!ZOR_getAllDSN(names))
        return QStringList();
    return names;
}

bool QZORDestroyDSN(const QStringList &names)
{
    return ZOR_removeDSN(names);
}
