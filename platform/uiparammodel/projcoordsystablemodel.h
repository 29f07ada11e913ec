#pragma once

#include <uiparammodel/uiparammodel_export.h>

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

namespace ui {
namespace param {
namespace model {

// The projected and geographic coordinate systems of the projection library's database, one row
// each, read once per process: the code ("EPSG:32633"), the name, the area of use and the kind.
// Column 0 answers the code in NameRole and a sort key (the name) in SortRole. Read-only.
class UIPARAMMODEL_EXPORT ProjCoordsysTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role { SortRole = Qt::UserRole + 3, NameRole = Qt::UserRole + 5 };
    enum Column { CodeColumn, NameColumn, AreaColumn, KindColumn, ColumnCount };

    explicit ProjCoordsysTableModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    struct Row
    {
        QString code;
        QString name;
        QString area;
        QString kind;
    };
    // Every row, in the database's order; empty when the database cannot be read.
    static const QVector<Row> &rows();
};

} // namespace model
} // namespace param
} // namespace ui
