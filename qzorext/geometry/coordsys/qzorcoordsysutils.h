#pragma once

#include "qzorext_export.h"

#include <QObject>
#include <QSet>
#include <QStringList>

class QAbstractItemModel;
class QSortFilterProxyModel;
class QZORTableModel;

// The process-wide catalogue of the coordinate systems the engine session knows: the records of
// the catalogue file "coordsys.db" in the session's coordinate-system folder, then those of the
// COORDINATE_SYSTEM_DEF definitions of every definition file the session's manager names and of
// the user's own "Reproject/MyCoordSysDefs.zor", as one seven-column read-only table (name,
// description, group, datum, ellipsoid, projection, units). A system is listed once: a later
// record of a name already read is left out. Rows of the catalogue file that are not seven
// fields with a name are left out and reported once in the log.
//
// Built on the first instance() call and never again; a child of the application object. The
// groups the user hides are kept in the platform settings. GUI thread only.
class QZOREXT_EXPORT QZORCoordSysUtils : public QObject
{
    Q_OBJECT

public:
    enum Column {
        NameColumn,
        DescriptionColumn,
        GroupColumn,
        DatumColumn,
        EllipsoidColumn,
        ProjectionColumn,
        UnitsColumn,
        ColumnCount
    };
    // The lower-case text of a whole row, every column, that a text filter searches.
    static constexpr int SearchTextRole = Qt::UserRole + 40;

    // Never null.
    static QZORCoordSysUtils *instance();
    ~QZORCoordSysUtils() override;

    // The rows of the visible groups (and those without a group), sorted by name. The catalogue
    // owns it.
    QAbstractItemModel *getCoordSysModel() const;
    QStringList getGroupList() const;
    QStringList getVisibleGroupList() const;
    // Hides every other group at once and stores the choice.
    void setVisibleGroupList(const QStringList &visible);
    // The distinct datums of all rows, whatever their group.
    QStringList getDatumList() const;

private:
    QZORCoordSysUtils();

    QStringList generateCoordSys();
    QStringList parseZORCoordFile(const QString &path);
    QStringList formatZORCoordLine(const QStringList &lines);
    void readCatalogueFile(const QString &path, QStringList &records);
    void loadCoordSysModel();
    void loadHiddenGroups();
    void saveHiddenGroups() const;
    void applyGroupFilter(const QStringList &visible);

    static QZORCoordSysUtils *instance_;

    QZORTableModel *tableModel_ = nullptr;
    QSortFilterProxyModel *groupProxy_ = nullptr;
    QSet<QString> groups_;
    QSet<QString> hiddenGroups_;
};
