/*
 * Serves the tables, views and query results of an SQLite file as features, and registers itself
 * as a format while the program loads. open lists the tables and views, setConstraints chooses a
 * search and narrows that list, and read then steps one statement, stmt_, through the chosen
 * tables or the caller's SQL. readSchema walks the same list with its own position and its own
 * statement, so it can be mixed with read. Geometry text is either XML, passed to the geometry
 * tools, or well-known text, parsed here into a tree and then built. Reading, schema reading and
 * constraints fail until open has succeeded.
 */
#include <zor/readers/zordbreader.h>

#include <zor/readers/zorformatregistry.h>
#include <zor/zorlogfile.h>
#include <zor/zorsession.h>
#include <zor/zorstring.h>

#include <zor/features/izorfeature.h>
#include <zor/geometry/izordonut.h>
#include <zor/geometry/izorgeometrytools.h>
#include <zor/geometry/izorline.h>
#include <zor/geometry/izormultiarea.h>
#include <zor/geometry/izormulticurve.h>
#include <zor/geometry/izormultipoint.h>
#include <zor/geometry/izorpoint.h>
#include <zor/geometry/izorpolygon.h>

#include <QRegularExpression>
#include <QVector>

#include <sqlite3.h>

#include <cmath>
#include <type_traits>
#include <utility>

// Set at compile time, so it already holds its value when the registration object further down is
// constructed during start-up.
const char *ZORDbReader::kFormatName = "SQLITE";

namespace {

// The feature type of everything a caller's SQL yields, since a result row need not belong to any
// one table.
const char *kSqlResultType = "zor_sql_result";

// A table name as an SQL identifier: the reader's own statements only.
QByteArray quotedIdentifier(const QString &name)
{
    // Doubling an embedded quote keeps it inside the identifier: the table a"b becomes "a""b".
    // Without this the name would end at its own quote.
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return (QLatin1Char('"') + q + QLatin1Char('"')).toUtf8();
}

// Maps a column's declared type by substring, so the order of the tests decides. The numeric tests
// come before the length test: INT(11) gives zor_int64 and not zor_char(11), while VARCHAR(20)
// matches no earlier word and gives zor_char(20). A null or unrecognised declaration gives
// zor_string.
QString schemaType(const char *declared)
{
    const QString d = QString::fromUtf8(declared ? declared : "").trimmed().toUpper();
    static const QRegularExpression sized(QStringLiteral("\\((\\d+)\\)"));
    if (d.contains(QLatin1String("INT")))
        return QStringLiteral("zor_int64");
    if (d.contains(QLatin1String("REAL")) || d.contains(QLatin1String("FLOA")) || d.contains(QLatin1String("DOUB"))
        || d.contains(QLatin1String("NUMERIC")) || d.contains(QLatin1String("DECIMAL")))
        return QStringLiteral("zor_real64");
    if (d.contains(QLatin1String("BOOL")))
        return QStringLiteral("zor_boolean");
    if (d.contains(QLatin1String("BLOB")))
        return QStringLiteral("zor_blob");
    const auto m = sized.match(d);
    if (m.hasMatch())
        return QStringLiteral("zor_char(%1)").arg(m.captured(1));
    return QStringLiteral("zor_string");
}

// A bracketed well-known-text body: leaves are positions "x y[ z]", nodes bracketed lists.
struct WktNode
{
    QString position;
    QVector<WktNode> children;
    // A default-made node has neither children nor a position and so is not a leaf;
    // WktBuilder::point uses such a node to stand for an unusable shape.
    bool isLeaf() const { return children.isEmpty() && !position.isEmpty(); }
};

// Bounds the recursion on text that comes from the database. Depths 0 to 8 are accepted; a
// MULTIPOLYGON needs only 0 to 2, for its polygons, their rings and the positions' lists.
constexpr int kMaxWktDepth = 8;

// At text[i] == '(': reads the list up to its partner.
bool parseWktList(const QString &text, int &i, WktNode &node, int depth)
{
    if (depth > kMaxWktDepth)
        return false;
    ++i;
    for (;;) {
        while (i < text.size() && text.at(i).isSpace())
            ++i;
        if (i >= text.size())
            return false;
        WktNode child;
        if (text.at(i) == QLatin1Char('(')) {
            if (!parseWktList(text, i, child, depth + 1))
                return false;
        } else {
            // A position runs up to the next comma or bracket; its numbers are checked later by
            // readPosition.
            const int start = i;
            while (i < text.size() && text.at(i) != QLatin1Char(',') && text.at(i) != QLatin1Char(')')
                   && text.at(i) != QLatin1Char('('))
                ++i;
            child.position = text.mid(start, i - start).trimmed();
            // Rejects "()" and a trailing comma as in "(1 2,)", so a list that was parsed
            // successfully has at least one child.
            if (child.position.isEmpty())
                return false;
        }
        node.children.append(child);
        while (i < text.size() && text.at(i).isSpace())
            ++i;
        if (i < text.size() && text.at(i) == QLatin1Char(',')) {
            ++i;
            continue;
        }
        if (i < text.size() && text.at(i) == QLatin1Char(')')) {
            ++i;
            return true;
        }
        // Reached when an item is followed by neither comma nor closing bracket, as in "(1 2 (3
        // 4))", or when the text ends early.
        return false;
    }
}

// Takes two or three numbers separated by any white space. z is 0 when there is no third number,
// and hasZ tells that case from a real 0. The outputs may be used only when the answer is true.
bool readPosition(const QString &text, double &x, double &y, double &z, bool &hasZ)
{
    const QStringList v = text.simplified().split(QLatin1Char(' '));
    bool okx = false, oky = false, okz = true;
    if (v.size() < 2 || v.size() > 3)
        return false;
    x = v.at(0).toDouble(&okx);
    y = v.at(1).toDouble(&oky);
    z = v.size() == 3 ? v.at(2).toDouble(&okz) : 0.0;
    hasZ = v.size() == 3;
    return okx && oky && okz;
}

// Every geometry made here is owned by the caller; null means the text does not fit.
class WktBuilder
{
public:
    explicit WktBuilder(IZORGeometryTools &tools) : tools_(tools) {}

    IZORGeometry *point(const WktNode &n)
    {
        // The coordinates may sit at two levels. POINT (1 2) arrives as a list holding one leaf,
        // and so does each part of MULTIPOINT ((1 2), (3 4)), while the parts of MULTIPOINT (1 2,
        // 3 4) are leaves themselves. Anything else becomes an empty node, which the next test
        // rejects.
        const WktNode &leaf = n.isLeaf() ? n : (n.children.size() == 1 ? n.children.first() : WktNode());
        double x, y, z;
        bool hasZ = false;
        if (!leaf.isLeaf() || !readPosition(leaf.position, x, y, z, hasZ))
            return nullptr;
        return hasZ ? static_cast<IZORGeometry *>(tools_.createPoint(x, y, z))
                    : static_cast<IZORGeometry *>(tools_.createPoint(x, y));
    }

    // Also makes the rings of polygon. One nested list or bad position makes the whole line null,
    // and nothing has been created by then, so there is nothing to destroy.
    IZORLine *line(const WktNode &n)
    {
        QVector<double> x, y, z;
        bool anyZ = false;
        for (const WktNode &c : n.children) {
            double px, py, pz;
            bool hasZ = false;
            if (!c.isLeaf() || !readPosition(c.position, px, py, pz, hasZ))
                return nullptr;
            x.append(px);
            y.append(py);
            // Appended even without a third number, so the three arrays keep one length. In "(1 2,
            // 3 4 5)" the line becomes 3D and its first vertex gets z 0.
            z.append(pz);
            anyZ = anyZ || hasZ;
        }
        if (x.isEmpty())
            return nullptr;
        return anyZ ? tools_.createLine(x.size(), x.constData(), y.constData(), z.constData())
                    : tools_.createLine(x.size(), x.constData(), y.constData());
    }

    // The first ring is the outline and the others are holes. Each object belongs to this method
    // until the next one accepts it: the ring goes into the polygon, the polygon into the donut.
    // On failure only the outermost object still held is destroyed, since it owns what it has
    // accepted.
    IZORArea *polygon(const WktNode &n)
    {
        if (n.children.isEmpty())
            return nullptr;
        IZORLine *ring = line(n.children.first());
        IZORPolygon *outer = ring ? tools_.createPolygonFromCurve(ring) : nullptr;
        if (!outer) {
            destroy(ring);
            return nullptr;
        }
        // Without holes the plain polygon is the answer; a donut is made only when there is a
        // second ring.
        if (n.children.size() == 1)
            return outer;
        IZORDonut *donut = tools_.createDonut(outer);
        if (!donut) {
            destroy(outer);
            return nullptr;
        }
        for (int i = 1; i < n.children.size(); ++i) {
            IZORLine *holeRing = line(n.children.at(i));
            IZORPolygon *hole = holeRing ? tools_.createPolygonFromCurve(holeRing) : nullptr;
            if (!hole || donut->addInnerBoundary(hole) != ZOR_SUCCESS) {
                // If no polygon was made from the ring, the ring itself is still ours; if one was
                // made but the donut refused it, the polygon owns the ring and is what must go.
                // destroy accepts null for the case where even the ring failed.
                destroy(hole ? static_cast<IZORGeometry *>(hole) : holeRing);
                destroy(donut);
                return nullptr;
            }
        }
        return donut;
    }

    // The parts of a multi kind, each made by `part` and handed to `append`.
    template <typename Collection, typename Part>
    IZORGeometry *collection(ZOR_GeometryKind kind, const WktNode &n, Part (WktBuilder::*part)(const WktNode &))
    {
        auto *multi = dynamic_cast<Collection *>(tools_.createCollection(kind));
        if (!multi || n.children.isEmpty()) {
            destroy(multi);
            return nullptr;
        }
        // One bad part fails the whole collection: a part that was not accepted is destroyed by
        // itself, those already appended go with the collection.
        for (const WktNode &c : n.children) {
            auto made = (this->*part)(c);
            using Wanted = std::remove_pointer_t<decltype(std::declval<Collection>().getPartAt(0))>;
            // The part type is read from what the collection's getPartAt returns, so one template
            // serves points, curves and areas. The cast is needed because point returns the
            // general IZORGeometry; a null part also ends up as null here.
            auto *p = dynamic_cast<std::remove_const_t<Wanted> *>(made);
            if (!p || multi->appendPart(p) != ZOR_SUCCESS) {
                destroy(made);
                destroy(multi);
                return nullptr;
            }
        }
        return multi;
    }

    // Accepts null, which lets the failure paths above call it without testing first.
    void destroy(IZORGeometry *g)
    {
        if (g)
            tools_.destroyGeometry(g);
    }

private:
    IZORGeometryTools &tools_;
};

// POINT, LINESTRING, POLYGON and their MULTI kinds, 2D or with Z; EMPTY gives no geometry.
IZORGeometry *geometryFromWkt(IZORGeometryTools &tools, const QString &wkt, bool &empty)
{
    // The Z is accepted but does not decide the dimension; the count of numbers in each position
    // does. An M after the kind is not consumed, so such text fails the bracket test below.
    static const QRegularExpression shape(
        QStringLiteral("^\\s*(POINT|LINESTRING|POLYGON|MULTIPOINT|MULTILINESTRING|MULTIPOLYGON)\\s*(Z\\s*)?"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = shape.match(wkt);
    empty = false;
    if (!m.hasMatch())
        return nullptr;
    const QString rest = wkt.mid(m.capturedEnd()).trimmed();
    if (rest.compare(QLatin1String("EMPTY"), Qt::CaseInsensitive) == 0) {
        empty = true;
        return nullptr;
    }
    WktNode body;
    int i = 0;
    // The list must take up all the remaining text, so "POINT (1 2) x" is refused instead of being
    // read in part.
    if (!rest.startsWith(QLatin1Char('(')) || !parseWktList(rest, i, body, 0) || i != rest.size())
        return nullptr;
    WktBuilder b(tools);
    const QString kind = m.captured(1).toUpper();
    if (kind == QLatin1String("POINT"))
        return b.point(body);
    if (kind == QLatin1String("LINESTRING"))
        return b.line(body);
    if (kind == QLatin1String("POLYGON"))
        return b.polygon(body);
    if (kind == QLatin1String("MULTIPOINT"))
        return b.collection<IZORMultiPoint>(ZOR_GEOM_MULTI_POINT, body, &WktBuilder::point);
    if (kind == QLatin1String("MULTILINESTRING"))
        return b.collection<IZORMultiCurve>(ZOR_GEOM_MULTI_CURVE, body, &WktBuilder::line);
    // The pattern admits six kinds and five have been handled, so this can only be MULTIPOLYGON.
    return b.collection<IZORMultiArea>(ZOR_GEOM_MULTI_AREA, body, &WktBuilder::polygon);
}

ZORFormatDescription databaseFormat()
{
    ZORFormatDescription f;
    f.shortName = QString::fromLatin1(ZORDbReader::kFormatName);
    f.properties = {{"FORMAT_NAME", f.shortName},  {"FORMAT_LONG_NAME", "SQLite Database (Tables)"},
                    {"INPUT_OUTPUT", "INPUT"},     {"FILE_EXTENSIONS", "SQLite Database Files|*.sqlite;*.sqlite3;*.db"},
                    {"COORD_SYSTEM_AWARE", "YES"}, {"FORMAT_TYPE", "DATABASE"}};
    // These names must match the ones setConstraints compares with, or a listed search would be
    // refused.
    f.searches = QStringList{QStringLiteral("zor_all_features"), QStringLiteral("zor_execute_sql"),
                             QStringLiteral("zor_schema_from_query")};
    f.makeReader = zor::readerMaker<ZORDbReader>();
    return f;
}

// Constructed when the program or library is loaded; this is the only use of databaseFormat.
const zor::FormatRegistration registered(databaseFormat());

} // namespace

// Its errors are the database's own sentences, without the format's name before them.
ZORDbReader::ZORDbReader(ZORSession &session) : ReaderBase(session, kFormatName, false) {}

ZORDbReader::~ZORDbReader()
{
    close();
}

ZOR_Status ZORDbReader::open(const char *dataset, const IZORStringArray &parameters)
{
    // Lets the same reader be opened again: the earlier connection, statement and table lists are
    // dropped first.
    close();
    dataset_ = QString::fromUtf8(dataset ? dataset : "");
    const QStringList params = zor::toStringList(parameters);
    // Names sit at even positions; a last name without a value is ignored, as are unknown names.
    for (int i = 0; i + 1 < params.size(); i += 2) {
        if (params.at(i) == QLatin1String("GEOMETRY_COLUMN"))
            geometryColumn_ = params.at(i + 1);
        else if (params.at(i) == QLatin1String("COORDSYS"))
            coordSys_ = params.at(i + 1);
    }
    // Read-only mode also means that a missing file is an error and is not created.
    if (sqlite3_open_v2(dataset_.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite normally hands back a handle even when opening fails. Its message has to be
        // copied before close destroys the handle; a null handle means there was no memory for
        // one.
        const QString why = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("out of memory");
        close();
        return fail(QStringLiteral("Unable to open the database '%1': %2").arg(dataset_, why));
    }
    sqlite3_stmt *list = nullptr;
    const char *sql = "SELECT name FROM sqlite_master WHERE type IN ('table','view') AND name NOT LIKE 'sqlite_%' "
                      "ORDER BY rowid";
    int rc = sqlite3_prepare_v2(db_, sql, -1, &list, nullptr);
    // Turns a good preparation into the loop's starting state. A failed one keeps its error code,
    // skips the loop and is reported by the same test as a failed step.
    if (rc == SQLITE_OK)
        rc = SQLITE_ROW;
    while (rc == SQLITE_ROW && (rc = sqlite3_step(list)) == SQLITE_ROW)
        tables_.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(list, 0))));
    const QString why = QString::fromUtf8(sqlite3_errmsg(db_));
    sqlite3_finalize(list);
    // SQLite does not read the file's contents on opening, so a file that is no database is
    // usually found out by this first query. Only SQLITE_DONE means the list is complete.
    if (rc != SQLITE_DONE) {
        close();
        return fail(QStringLiteral("The file '%1' is not a readable SQLite database: %2").arg(dataset_, why));
    }
    search_ = Search::AllFeatures;
    wanted_ = tables_;
    restart();
    return ZOR_SUCCESS;
}

// May be called at any time and repeatedly, since SQLite accepts null for both calls. The
// statement must be finalized first: sqlite3_close refuses a connection that still has one.
ZOR_Status ZORDbReader::close()
{
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
    tables_.clear();
    wanted_.clear();
    return ZOR_SUCCESS;
}

// Sends both read and readSchema back to the first wanted table. Called after each change of
// search_, wanted_ or sql_, because a statement left from the old search would otherwise go on
// delivering rows.
void ZORDbReader::restart()
{
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    table_ = 0;
    schemaTable_ = 0;
    resetReadCount();
    schemaGiven_ = false;
}

// Every refusal returns before a member is changed, so a failed call leaves the current search and
// its position as they were. An empty search type means all features. The SQL is only stored here;
// its errors appear at the next read.
ZOR_Status ZORDbReader::setConstraints(const IZORFeature &constraints)
{
    if (!db_)
        return fail(QStringLiteral("The database reader has no open dataset"));
    ZORString type, statement;
    constraints.getAttribute("zor_search_type", type);
    const QString search = type.toUtf8String();
    if (search.isEmpty() || search == QLatin1String("zor_all_features")) {
        search_ = Search::AllFeatures;
    } else if (search == QLatin1String("zor_execute_sql") || search == QLatin1String("zor_schema_from_query")) {
        if (!constraints.getAttribute("zor_sql_statement", statement) || statement.toUtf8String().trimmed().isEmpty())
            return fail(QStringLiteral("The search '%1' needs an SQL statement in zor_sql_statement").arg(search));
        search_ = search == QLatin1String("zor_execute_sql") ? Search::ExecuteSql : Search::SchemaFromQuery;
        sql_ = statement.bytes();
    } else {
        return fail(QStringLiteral("The database format does not offer the search '%1'").arg(search));
    }
    // Starts again from all tables, so a narrower list from an earlier search does not linger.
    wanted_ = tables_;
    ZORStringArray types;
    if (constraints.getListAttribute("zor_feature_type", types) && types.entries() > 0) {
        const QStringList asked = types.toUtf8List();
        wanted_.clear();
        // Walking tables_ and not the asked names keeps the database's order and drops unknown
        // names and duplicates. If none is known, wanted_ is empty and reading ends at once.
        for (const QString &t : tables_) {
            if (asked.contains(t))
                wanted_.append(t);
        }
    }
    restart();
    return ZOR_SUCCESS;
}

// Fills stmt_ from sql_, and on failure leaves it null with the error already reported. stmt_ must
// be null on entry, as the old statement would be lost; both calls in read meet this.
bool ZORDbReader::prepareUserStatement()
{
    const char *tail = nullptr;
    if (sqlite3_prepare_v2(db_, sql_.constData(), sql_.size(), &stmt_, &tail) != SQLITE_OK) {
        fail(QStringLiteral("The SQL statement failed: %1").arg(QString::fromUtf8(sqlite3_errmsg(db_))));
        return false;
    }
    // One statement is run as given, never part of a longer text.
    if (tail && !QByteArray(tail, int(sql_.constData() + sql_.size() - tail)).trimmed().isEmpty()) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        fail(QStringLiteral("The SQL text holds more than one statement; split it first"));
        return false;
    }
    // SQLite prepares blank or comment-only text without an error but gives no statement.
    if (!stmt_) {
        fail(QStringLiteral("The SQL text holds no statement"));
        return false;
    }
    return true;
}

ZOR_Status ZORDbReader::read(IZORFeature &feature, ZOR_Boolean &endOfData)
{
    endOfData = ZOR_FALSE;
    if (!db_)
        return fail(QStringLiteral("The database reader has no open dataset"));
    // This search yields a single feature that describes the result's columns. The statement is
    // prepared but not stepped, so the query itself does not run.
    if (search_ == Search::SchemaFromQuery) {
        if (schemaGiven_) {
            endOfData = ZOR_TRUE;
            return ZOR_SUCCESS;
        }
        if (!prepareUserStatement())
            return ZOR_FAILURE;
        feature.reset();
        fillSchema(feature, QString::fromLatin1(kSqlResultType), stmt_, false);
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        schemaGiven_ = true;
        return ZOR_SUCCESS;
    }
    // Goes round again when a table is used up, so empty tables are passed over without the caller
    // noticing.
    for (;;) {
        if (!stmt_) {
            if (search_ == Search::ExecuteSql) {
                if (schemaGiven_) {
                    endOfData = ZOR_TRUE;
                    return ZOR_SUCCESS;
                }
                // Here the flag means that the statement has been started. It is set before
                // preparing, so a faulty statement is reported once and the next read answers the
                // end; it also keeps a finished query from running a second time.
                schemaGiven_ = true;
                if (!prepareUserStatement())
                    return ZOR_FAILURE;
            } else {
                if (table_ >= wanted_.size()) {
                    endOfData = ZOR_TRUE;
                    return ZOR_SUCCESS;
                }
                const QByteArray sql = "SELECT * FROM " + quotedIdentifier(wanted_.at(table_));
                if (sqlite3_prepare_v2(db_, sql.constData(), -1, &stmt_, nullptr) != SQLITE_OK)
                    return fail(QStringLiteral("Unable to read the table '%1': %2")
                                    .arg(wanted_.at(table_), QString::fromUtf8(sqlite3_errmsg(db_))));
            }
        }
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) {
            fillRow(feature, search_ == Search::ExecuteSql ? QString::fromLatin1(kSqlResultType) : wanted_.at(table_));
            if (!countRead()) {
                endOfData = ZOR_TRUE;
                sqlite3_finalize(stmt_);
                stmt_ = nullptr;
                // Puts the position past the last table, so later reads answer the end instead of
                // starting this table again. An SQL search is already stopped by schemaGiven_.
                table_ = wanted_.size();
            }
            return ZOR_SUCCESS;
        }
        // Copied before finalizing, while the message still belongs to the step.
        const QString why = QString::fromUtf8(sqlite3_errmsg(db_));
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        if (rc != SQLITE_DONE)
            return fail(search_ == Search::ExecuteSql
                            ? QStringLiteral("The SQL statement failed: %1").arg(why)
                            : QStringLiteral("Unable to read the table '%1': %2").arg(wanted_.at(table_), why));
        // For an SQL search this has no effect on what follows, because schemaGiven_ ends the
        // reading in the next round.
        ++table_;
    }
}

ZOR_Status ZORDbReader::readSchema(IZORFeature &feature, ZOR_Boolean &endOfData)
{
    endOfData = ZOR_FALSE;
    if (!db_)
        return fail(QStringLiteral("The database reader has no open dataset"));
    if (schemaTable_ >= wanted_.size()) {
        endOfData = ZOR_TRUE;
        return ZOR_SUCCESS;
    }
    // The position moves on before the table is prepared, so a view that cannot be prepared fails
    // one call and the next call goes on to the following table.
    const QString table = wanted_.at(schemaTable_++);
    sqlite3_stmt *stmt = nullptr;
    const QByteArray sql = "SELECT * FROM " + quotedIdentifier(table);
    if (sqlite3_prepare_v2(db_, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        return fail(
            QStringLiteral("Unable to read the table '%1': %2").arg(table, QString::fromUtf8(sqlite3_errmsg(db_))));
    feature.reset();
    fillSchema(feature, table, stmt, true);
    sqlite3_finalize(stmt);
    return ZOR_SUCCESS;
}

// A configured name replaces the defaults and must match exactly, case included. Without one,
// "geometry" and "geom" are recognised in any case.
bool ZORDbReader::isGeometryColumn(const QString &column) const
{
    if (!geometryColumn_.isEmpty())
        return column == geometryColumn_;
    return column.compare(QLatin1String("geometry"), Qt::CaseInsensitive) == 0
           || column.compare(QLatin1String("geom"), Qt::CaseInsensitive) == 0;
}

// Reads only the statement's column descriptions, so it needs no row. The caller resets the
// feature first. withGeometry is false for a query, matching fillRow, which also treats the
// geometry columns of a query as plain attributes.
void ZORDbReader::fillSchema(IZORFeature &feature, const QString &type, sqlite3_stmt *stmt, bool withGeometry)
{
    feature.setFeatureType(type.toUtf8().constData());
    bool geometry = false;
    for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
        const QString name = QString::fromUtf8(sqlite3_column_name(stmt, c));
        if (withGeometry && isGeometryColumn(name)) {
            geometry = true;
            continue;
        }
        // Computed columns such as count(*) have no declared type, so they are described as
        // zor_string.
        feature.setAttribute(name.toUtf8().constData(),
                             schemaType(sqlite3_column_decltype(stmt, c)).toUtf8().constData());
    }
    if (geometry)
        feature.setAttribute("zor_geometry{0}", "zor_any");
    if (!coordSys_.isEmpty())
        feature.setCoordSys(coordSys_.toUtf8().constData());
}

void ZORDbReader::fillRow(IZORFeature &feature, const QString &type)
{
    feature.reset();
    // Set before the columns are read, because setGeometry names the type in its warning.
    feature.setFeatureType(type.toUtf8().constData());
    const bool tableRow = search_ == Search::AllFeatures;
    for (int c = 0; c < sqlite3_column_count(stmt_); ++c) {
        const QByteArray name = sqlite3_column_name(stmt_, c);
        if (tableRow && isGeometryColumn(QString::fromUtf8(name))) {
            // A NULL geometry simply leaves the feature without one; no warning is logged.
            if (sqlite3_column_type(stmt_, c) != SQLITE_NULL)
                setGeometry(feature, QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt_, c))));
            continue;
        }
        // SQLite types each value and not the column, so the same attribute can be an integer in
        // one row and a text in the next. The type is asked before the value is fetched, since
        // fetching may convert it.
        switch (sqlite3_column_type(stmt_, c)) {
        case SQLITE_NULL:
            feature.setAttributeNull(name.constData());
            break;
        case SQLITE_INTEGER:
            feature.setAttribute(name.constData(), ZOR_Int64(sqlite3_column_int64(stmt_, c)));
            break;
        case SQLITE_FLOAT:
            feature.setAttribute(name.constData(), ZOR_Real64(sqlite3_column_double(stmt_, c)));
            break;
        default: {
            // Serves both texts and blobs. SQLite gives a null pointer for a zero-length blob,
            // which becomes an empty value here, distinct from the NULL case above. The length is
            // passed along, so embedded zero bytes are kept.
            const auto *bytes = static_cast<const char *>(sqlite3_column_blob(stmt_, c));
            feature.setAttribute(name.constData(), bytes ? bytes : "", ZOR_UInt32(sqlite3_column_bytes(stmt_, c)));
            break;
        }
        }
    }
    if (!coordSys_.isEmpty())
        feature.setCoordSys(coordSys_.toUtf8().constData());
}

// A geometry that cannot be read never fails the row: the feature goes out without it and a
// warning is logged. Text that starts with "<" is taken as XML, all other text as well-known text.
void ZORDbReader::setGeometry(IZORFeature &feature, const QString &text)
{
    IZORGeometryTools *tools = session().getGeometryTools();
    if (!tools)
        return;
    IZORGeometry *g = nullptr;
    if (text.trimmed().startsWith(QLatin1Char('<'))) {
        const ZORString xml(text.toUtf8());
        g = tools->createGeometryFromXML(xml);
    } else {
        bool empty = false;
        g = geometryFromWkt(*tools, text, empty);
        // An EMPTY shape is valid input, so it gives no geometry and no warning.
        if (empty)
            return;
    }
    if (g) {
        feature.setGeometry(g);
        return;
    }
    // Only the first 80 characters are quoted, to keep long shapes out of the log. Passing both
    // values in one arg call fills them in together, so a "%2" inside the geometry text is not
    // replaced.
    session().log().logMessageString(
        QStringLiteral("Database reader: the geometry '%1' of a '%2' feature cannot be read; "
                       "the feature has no geometry")
            .arg(text.left(80), QString::fromUtf8(feature.getFeatureType()))
            .toUtf8()
            .constData(),
        ZOR_WARN);
}
