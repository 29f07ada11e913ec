/*
 * Fills a table from PROJ's database the first time rows are needed and serves every model object
 * from that one list. readDatabase() copies the library's C strings into Qt strings and frees the
 * library's objects before it returns, so the rows depend on nothing PROJ owns. rowCount() and
 * data() both go through rows(), so whichever runs first pays for the read. The list does not
 * change afterwards, and the model therefore sends no change signals.
 */
#include <uiparammodel/projcoordsystablemodel.h>

#include <proj.h>

namespace ui {
namespace param {
namespace model {

namespace {

// The text is translated while the rows are being read and then stored in them, so it keeps the
// language that was active at that moment.
QString kindOf(PJ_TYPE type)
{
    switch (type) {
    case PJ_TYPE_PROJECTED_CRS:
        return ProjCoordsysTableModel::tr("Projected");
    case PJ_TYPE_GEOGRAPHIC_2D_CRS:
        return ProjCoordsysTableModel::tr("Geographic 2D");
    default:
        return QString();
    }
}

QVector<ProjCoordsysTableModel::Row> readDatabase()
{
    QVector<ProjCoordsysTableModel::Row> rows;
    PJ_CONTEXT *context = proj_context_create();
    if (!context)
        return rows;
    PROJ_CRS_LIST_PARAMETERS *parameters = proj_get_crs_list_parameters_create();
    // The parameters only point at this local array, so it has to outlive the query below.
    PJ_TYPE types[] = {PJ_TYPE_PROJECTED_CRS, PJ_TYPE_GEOGRAPHIC_2D_CRS};
    parameters->types = types;
    parameters->typesCount = 2;
    // Zero leaves out the systems the database marks as deprecated.
    parameters->allow_deprecated = 0;
    int count = 0;
    PROJ_CRS_INFO **list = proj_get_crs_info_list_from_database(context, "EPSG", parameters, &count);
    rows.reserve(count);
    // The list is null when the query fails; the check then skips the loop and the result stays
    // empty.
    for (int i = 0; list && i < count; ++i) {
        const PROJ_CRS_INFO *info = list[i];
        // Authority and code are joined into one key, "EPSG" and "32633" giving "EPSG:32633". The
        // area may be null in the database, hence the fallback to an empty text.
        rows.append({QString::fromUtf8(info->auth_name) + QLatin1Char(':') + QString::fromUtf8(info->code),
                     QString::fromUtf8(info->name), QString::fromUtf8(info->area_name ? info->area_name : ""),
                     kindOf(info->type)});
    }
    proj_crs_info_list_destroy(list);
    proj_get_crs_list_parameters_destroy(parameters);
    proj_context_destroy(context);
    return rows;
}

} // namespace

ProjCoordsysTableModel::ProjCoordsysTableModel(QObject *parent) : QAbstractTableModel(parent) {}

const QVector<ProjCoordsysTableModel::Row> &ProjCoordsysTableModel::rows()
{
    // A function-local static is initialised once even when several threads arrive together; the
    // others wait until the read is done.
    static const QVector<Row> all = readDatabase();
    return all;
}

int ProjCoordsysTableModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent means a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : rows().size();
}

int ProjCoordsysTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ProjCoordsysTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rows().size())
        return QVariant();
    const Row &row = rows().at(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case CodeColumn:
            return row.code;
        case NameColumn:
            return row.name;
        case AreaColumn:
            return row.area;
        case KindColumn:
            return row.kind;
        default:
            return QVariant();
        }
    }
    if (index.column() == CodeColumn && role == NameRole)
        return row.code;
    // Only column 0 answers this role, so a proxy that sorts by SortRole has to sort on that
    // column.
    if (index.column() == CodeColumn && role == SortRole)
        return row.name;
    return QVariant();
}

QVariant ProjCoordsysTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers and other roles go to the base class, which numbers the sections from 1.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case CodeColumn:
        return tr("Coordinate System");
    case NameColumn:
        return tr("Description");
    case AreaColumn:
        return tr("Area of Use");
    case KindColumn:
        return tr("Kind");
    default:
        return QVariant();
    }
}

Qt::ItemFlags ProjCoordsysTableModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

} // namespace model
} // namespace param
} // namespace ui
