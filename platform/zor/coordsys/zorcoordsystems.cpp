/*
 * Keeps a catalogue of ellipsoids, datums and coordinate systems, read from three text files at
 * construction, and turns its names into PROJ objects that describe systems and move positions
 * between them. A name goes through find, which falls back on PROJ's database for EPSG codes;
 * crsOf then builds and caches the system, and transformation caches the operation between two
 * systems. The public calls that use these tables take the mutex, and the Private methods rely on
 * it being held. A system a caller defines is checked before it enters the table, and replacing
 * one drops what was cached under its name.
 */
#include <zor/coordsys/zorcoordsystems.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QVector>

#include <proj.h>

#include <cmath>

namespace {

using Params = QVector<QPair<QString, QString>>;

// A missing key and an empty value give the same empty string, and callers treat both as not
// given.
QString valueOf(const Params &params, const QString &key)
{
    for (const auto &p : params) {
        if (p.first == key)
            return p.second;
    }
    return QString();
}

// A known key keeps its place in the list and only its value changes, so a key occurs once and the
// first pair of a definition stays first.
void setValue(Params &params, const QString &key, const QString &value)
{
    for (auto &p : params) {
        if (p.first == key) {
            p.second = value;
            return;
        }
    }
    params.append({key, value});
}

// Gives the alternating name and value list that define reads: two pairs become four strings.
QStringList flatten(const Params &params)
{
    QStringList out;
    for (const auto &p : params)
        out << p.first << p.second;
    return out;
}

QString dequote(const QString &value)
{
    // The size test keeps a lone quote as it is, since that one character is both the start and
    // the end.
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        return value.mid(1, value.size() - 2);
    return value;
}

// One definition per entry: the first pair is its kind ("COORDINATE_SYSTEM_DEF", …) and name.
QVector<Params> parseDefinitionFile(const QString &path)
{
    QVector<Params> out;
    QFile f(path);
    // A file that cannot be opened yields no definitions and no error; the names it would have
    // brought are simply unknown later.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    static const QRegularExpression comment(QStringLiteral("#.*$"));
    static const QRegularExpression continuation(QStringLiteral("\\s*\\\\$"));
    Params pending;
    auto addLine = [&pending](const QString &line) {
        // Split at the first blank only, so a value may contain blanks: DESC_NM "Two words" gives
        // the key DESC_NM and the value Two words. A line without a blank adds nothing.
        const int blank = line.indexOf(QLatin1Char(' '));
        if (blank > 0)
            setValue(pending, line.left(blank), dequote(line.mid(blank + 1).trimmed()));
    };
    while (!f.atEnd()) {
        QString line = QString::fromUtf8(f.readLine());
        line.remove(comment);
        line = line.trimmed();
        // Blank and comment-only lines are skipped without closing the entry, so they may stand
        // between continued lines.
        if (line.isEmpty())
            continue;
        if (line.endsWith(QLatin1Char('\\'))) {
            line.remove(continuation);
            addLine(line);
            continue;
        }
        addLine(line);
        if (!pending.isEmpty())
            out.append(pending);
        pending.clear();
    }
    return out;
}

// An absent parameter takes the fallback and counts as success. Since a given value must be
// finite, a caller can pass NAN as the fallback and later tell from it that the parameter was
// absent.
bool parseNumber(const Params &params, const QString &key, double fallback, double &out, QString &error)
{
    const QString text = valueOf(params, key);
    if (text.isEmpty()) {
        out = fallback;
        return true;
    }
    bool ok = false;
    out = text.toDouble(&ok);
    if (!ok || !std::isfinite(out)) {
        error = QStringLiteral("The parameter %1 '%2' is not a number").arg(key, text);
        return false;
    }
    return true;
}

QString number(double v)
{
    // Seventeen significant digits bring a double back unchanged when PROJ reads the text, at the
    // price of forms such as 0.10000000000000001 for 0.1.
    return QString::number(v, 'g', 17);
}

const QHash<QString, QString> &projUnits()
{
    // Catalogue unit names and the PROJ names for them. DEGREE is left out, so a projected system
    // measured in degrees is refused in projString.
    static const QHash<QString, QString> units{
        {QStringLiteral("METER"), QStringLiteral("m")},       {QStringLiteral("KILOMETER"), QStringLiteral("km")},
        {QStringLiteral("CENTIMETER"), QStringLiteral("cm")}, {QStringLiteral("FOOT"), QStringLiteral("ft")},
        {QStringLiteral("US_FOOT"), QStringLiteral("us-ft")}, {QStringLiteral("YARD"), QStringLiteral("yd")},
        {QStringLiteral("MILE"), QStringLiteral("mi")},       {QStringLiteral("NAUTICAL_MILE"), QStringLiteral("kmi")},
    };
    return units;
}

// Parameters that say what a system is, as opposed to how it is described.
bool isDefining(const QString &key)
{
    // Used both to write a definition and to compare two of them in define, so a key added here
    // changes which redefinitions count as identical.
    return key != QLatin1String("DESC_NM") && key != QLatin1String("GROUP") && key != QLatin1String("EL_NAME")
           && key != QLatin1String("EPSG");
}

} // namespace

struct ZORCoordSystemsEllipsoid
{
    QString name;
    Params params;
    double a = 0;
    // The inverse flattening; 0 stands for a sphere of radius a.
    double rf = 0;
};

struct ZORCoordSystemsDatum
{
    QString name;
    Params params;
    // A key of the ellipsoids table; load drops a datum whose ellipsoid is not there, so
    // projString can take it from the datum and still find it.
    QString ellipsoid;
    // Passed on as text after +towgs84= and not parsed here.
    QString toWgs84;
};

struct ZORCoordSystemsSystem
{
    QString name;
    Params params; // without the definition's own name
    bool shipped = false; // the catalogue's or the authority's: never redefined
    int epsg = 0; // made from this code, not from the parameters
};

struct ZORCoordSystems::Private
{
    // Not recursive: a public method that locks it must not call another one that does, lastError
    // included. Lookups need it as well, because find can add a system.
    QMutex mutex;
    PJ_CONTEXT *ctx = nullptr;
    QHash<QString, ZORCoordSystemsEllipsoid> ellipsoids;
    QHash<QString, ZORCoordSystemsDatum> datums;
    QHash<QString, ZORCoordSystemsSystem> systems;
    // The three code tables leave out code 0, so a code that could not be read, which toInt turns
    // into 0, matches nothing.
    QHash<int, QString> systemByEpsg;
    QHash<int, QString> datumByEpsg;
    QHash<int, QString> ellipsoidByEpsg;
    // Owns its PROJ objects, keyed by system name; they are destroyed in forget or in the
    // destructor.
    QHash<QString, PJ *> crs;
    // Owns the operations, keyed by the source name, a newline and the target name, so each
    // direction has its own entry.
    QHash<QString, PJ *> transforms;
    // The last number used in a made-up name. It only grows and is shared by all base names.
    int generated = 0;
    QString lastError;

    bool fail(const QString &error)
    {
        lastError = error;
        return false;
    }
    ZOR_Status failed(const QString &error)
    {
        lastError = error;
        return ZOR_FAILURE;
    }

    void load();
    const ZORCoordSystemsSystem *find(const QString &name);
    const ZORCoordSystemsSystem *fromProjDatabase(const QString &name, int code);
    QString projString(const Params &params, QString &error) const;
    PJ *crsOf(const ZORCoordSystemsSystem &system);
    PJ *transformation(const QString &from, const QString &to);
    void forget(const QString &name);
    Params answer(const ZORCoordSystemsSystem &system) const;
};

void ZORCoordSystems::Private::load()
{
    const QString folder = ZORCoordSystems::catalogueFolder();
    // Ellipsoids come first because a datum is accepted only if its ellipsoid is already in the
    // table.
    for (const Params &def : parseDefinitionFile(folder + QStringLiteral("/ellipsoids.zor"))) {
        ZORCoordSystemsEllipsoid e;
        e.name = def.first().second;
        // The first pair holds the kind and the name, so the parameters start at the second.
        e.params = def.mid(1);
        e.a = valueOf(e.params, QStringLiteral("SEMI_MAJOR")).toDouble();
        e.rf = valueOf(e.params, QStringLiteral("INV_FLAT")).toDouble();
        // An entry without a name or a positive semi-major axis cannot serve a projection string
        // and is left out.
        if (e.name.isEmpty() || e.a <= 0)
            continue;
        ellipsoids.insert(e.name, e);
        if (const int code = valueOf(e.params, QStringLiteral("EPSG")).toInt())
            ellipsoidByEpsg.insert(code, e.name);
    }
    for (const Params &def : parseDefinitionFile(folder + QStringLiteral("/datums.zor"))) {
        ZORCoordSystemsDatum d;
        d.name = def.first().second;
        d.params = def.mid(1);
        d.ellipsoid = valueOf(d.params, QStringLiteral("ELLIPSOID"));
        d.toWgs84 = valueOf(d.params, QStringLiteral("TO_WGS84"));
        if (d.name.isEmpty() || !ellipsoids.contains(d.ellipsoid))
            continue;
        datums.insert(d.name, d);
        if (const int code = valueOf(d.params, QStringLiteral("EPSG")).toInt())
            datumByEpsg.insert(code, d.name);
    }
    for (const Params &def : parseDefinitionFile(folder + QStringLiteral("/coordsys.zor"))) {
        ZORCoordSystemsSystem s;
        s.name = def.first().second;
        s.params = def.mid(1);
        s.shipped = true;
        // A catalogue system with a code is built by crsOf from PROJ's database entry, even when
        // its parameters would be enough for a projection string.
        s.epsg = valueOf(s.params, QStringLiteral("EPSG")).toInt();
        if (s.name.isEmpty())
            continue;
        systems.insert(s.name, s);
        if (s.epsg)
            systemByEpsg.insert(s.epsg, s.name);
    }
}

// Returns a pointer into the systems table, or null. Adding a system may move the entries, so a
// result should not be kept across another find or an insert.
const ZORCoordSystemsSystem *ZORCoordSystems::Private::find(const QString &name)
{
    auto it = systems.constFind(name);
    if (it != systems.constEnd())
        return &it.value();
    static const QRegularExpression epsgName(QStringLiteral("^EPSG:(\\d+)$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const auto m = epsgName.match(name);
    if (!m.hasMatch())
        return nullptr;
    // An EPSG name first looks for a catalogue system with that code. If system A carries EPSG
    // 1234, then EPSG:1234 returns A, under the name A; otherwise PROJ's database is asked.
    const int code = m.captured(1).toInt();
    const QString shipped = systemByEpsg.value(code);
    if (!shipped.isEmpty())
        return &systems.find(shipped).value();
    return fromProjDatabase(name, code);
}

// Adds a system the catalogue lacks under the name as it was asked for, so the next lookup finds
// it in the table. EPSG:1234 and epsg:1234 become two entries.
const ZORCoordSystemsSystem *ZORCoordSystems::Private::fromProjDatabase(const QString &name, int code)
{
    PJ *crs = proj_create(ctx, QStringLiteral("EPSG:%1").arg(code).toLatin1().constData());
    // The database also holds objects that are not coordinate systems; the type test turns those
    // away. Destroying a null object is allowed.
    if (!crs || !proj_is_crs(crs)) {
        proj_destroy(crs);
        return nullptr;
    }
    ZORCoordSystemsSystem s;
    s.name = name;
    s.shipped = true;
    s.epsg = code;
    setValue(s.params, QStringLiteral("DESC_NM"), QString::fromUtf8(proj_get_name(crs)));
    // The forced form also gives a datum where the system refers to a datum ensemble.
    if (PJ *datum = proj_crs_get_datum_forced(ctx, crs)) {
        // A missing code gives 0 here, which finds no catalogue datum, so PROJ's own name for the
        // datum is used.
        const int datumCode = QByteArray(proj_get_id_code(datum, 0)).toInt();
        const QString ours = datumByEpsg.value(datumCode);
        setValue(s.params, QStringLiteral("DT_NAME"), ours.isEmpty() ? QString::fromUtf8(proj_get_name(datum)) : ours);
        proj_destroy(datum);
    }
    if (proj_get_type(crs) == PJ_TYPE_GEOGRAPHIC_2D_CRS || proj_get_type(crs) == PJ_TYPE_GEOGRAPHIC_3D_CRS)
        setValue(s.params, QStringLiteral("PROJ"), QStringLiteral("LL"));
    if (PJ *cs = proj_crs_get_coordinate_system(ctx, crs)) {
        const char *unit = nullptr;
        // The first axis gives the unit for the whole system. A name outside the table is put in
        // capitals, so grad becomes GRAD.
        if (proj_cs_get_axis_info(ctx, cs, 0, nullptr, nullptr, nullptr, nullptr, &unit, nullptr, nullptr) && unit) {
            static const QHash<QString, QString> names{{"metre", "METER"},
                                                       {"degree", "DEGREE"},
                                                       {"foot", "FOOT"},
                                                       {"US survey foot", "US_FOOT"},
                                                       {"kilometre", "KILOMETER"}};
            const QString u = QString::fromUtf8(unit);
            setValue(s.params, QStringLiteral("UNIT"), names.value(u, u.toUpper()));
        }
        proj_destroy(cs);
    }
    setValue(s.params, QStringLiteral("EPSG"), QString::number(code));
    // The table takes over the object, so it must not be destroyed here, and crsOf will find it
    // without building it again.
    this->crs.insert(name, crs);
    return &systems.insert(name, s).value();
}

// Builds the PROJ text for a set of parameters. An empty result means failure with the reason in
// error; nothing is stored, so define can use it to try out a definition.
QString ZORCoordSystems::Private::projString(const Params &params, QString &error) const
{
    const QString datumName = valueOf(params, QStringLiteral("DT_NAME"));
    QString ellipsoidName = valueOf(params, QStringLiteral("ELLIPSOID"));
    if (ellipsoidName.isEmpty())
        ellipsoidName = valueOf(params, QStringLiteral("EL_NAME"));
    QString shift;
    if (!datumName.isEmpty()) {
        const auto d = datums.constFind(datumName);
        if (d == datums.constEnd()) {
            error = QStringLiteral("The datum '%1' is not known").arg(datumName);
            return QString();
        }
        // A datum settles the ellipsoid and overrides ELLIPSOID and EL_NAME. Without one,
        // ELLIPSOID goes before EL_NAME.
        ellipsoidName = d->ellipsoid;
        shift = QStringLiteral(" +towgs84=") + d->toWgs84;
    }
    if (ellipsoidName.isEmpty()) {
        error = QStringLiteral("The definition names neither a datum (DT_NAME) nor an ellipsoid (ELLIPSOID)");
        return QString();
    }
    const auto e = ellipsoids.constFind(ellipsoidName);
    if (e == ellipsoids.constEnd()) {
        error = QStringLiteral("The ellipsoid '%1' is not known").arg(ellipsoidName);
        return QString();
    }
    // With an inverse flattening the earth is an ellipsoid given by +a and +rf; without one it is
    // a sphere given by +R alone.
    const QString earth = e->rf > 0 ? QStringLiteral(" +a=%1 +rf=%2").arg(number(e->a), number(e->rf))
                                    : QStringLiteral(" +R=%1").arg(number(e->a));

    double lng0, lat0, k, fe, fn, p1, p2;
    if (!parseNumber(params, QStringLiteral("ORG_LNG"), 0, lng0, error)
        || !parseNumber(params, QStringLiteral("ORG_LAT"), 0, lat0, error)
        || !parseNumber(params, QStringLiteral("SCALE"), 1, k, error)
        || !parseNumber(params, QStringLiteral("FALSE_EASTING"), 0, fe, error)
        || !parseNumber(params, QStringLiteral("FALSE_NORTHING"), 0, fn, error)
        || !parseNumber(params, QStringLiteral("STD_PARALLEL_1"), NAN, p1, error)
        || !parseNumber(params, QStringLiteral("STD_PARALLEL_2"), NAN, p2, error))
        return QString();
    // Checked for each kind of projection, also those whose text later leaves the origin out.
    if (lng0 < -180 || lng0 > 180 || lat0 < -90 || lat0 > 90) {
        error = QStringLiteral("The origin (%1, %2) lies outside the range of longitudes and latitudes")
                    .arg(number(lng0), number(lat0));
        return QString();
    }
    const QString origin = QStringLiteral(" +lat_0=%1 +lon_0=%2").arg(number(lat0), number(lng0));
    const QString offsets = QStringLiteral(" +x_0=%1 +y_0=%2").arg(number(fe), number(fn));
    const QString scale = QStringLiteral(" +k_0=%1").arg(number(k));
    // Tests the standard parallels only for the projections that cannot do without them; NaN means
    // the parameter was not given.
    auto parallels = [&](QString &out) {
        if (std::isnan(p1) || std::isnan(p2)) {
            error = QStringLiteral("The projection needs STD_PARALLEL_1 and STD_PARALLEL_2");
            return false;
        }
        out = QStringLiteral(" +lat_1=%1 +lat_2=%2").arg(number(p1), number(p2));
        return true;
    };

    const QString proj = valueOf(params, QStringLiteral("PROJ"));
    const QString unit = valueOf(params, QStringLiteral("UNIT"));
    QString core;
    if (proj == QLatin1String("LL")) {
        if (!unit.isEmpty() && unit != QLatin1String("DEGREE")) {
            error = QStringLiteral("The unit '%1' does not suit longitudes and latitudes").arg(unit);
            return QString();
        }
        // Returns at once because longitudes and latitudes take no +units, which the common ending
        // would add.
        return QStringLiteral("+proj=longlat") + earth + shift + QStringLiteral(" +no_defs +type=crs");
    } else if (proj == QLatin1String("UTM")) {
        bool ok = false;
        const int zone = valueOf(params, QStringLiteral("ZONE")).toInt(&ok);
        if (!ok || zone < 1 || zone > 60) {
            error = QStringLiteral("The UTM zone '%1' is not between 1 and 60").arg(valueOf(params, "ZONE"));
            return QString();
        }
        // The zone fixes the origin, scale and offsets, so those parameters are not passed on.
        // Zone 33 with HEMISPHERE s gives +proj=utm +zone=33 +south.
        core = QStringLiteral("+proj=utm +zone=%1").arg(zone);
        if (valueOf(params, QStringLiteral("HEMISPHERE")).compare(QLatin1String("S"), Qt::CaseInsensitive) == 0)
            core += QStringLiteral(" +south");
    } else if (proj == QLatin1String("TM")) {
        core = QStringLiteral("+proj=tmerc") + origin + scale + offsets;
    } else if (proj == QLatin1String("MERCATOR")) {
        // STD_PARALLEL_1, when given, replaces SCALE: +lat_ts and +k_0 both set the scale, so only
        // one of them is written.
        core = QStringLiteral("+proj=merc +lon_0=%1").arg(number(lng0))
               + (std::isnan(p1) ? scale : QStringLiteral(" +lat_ts=%1").arg(number(p1))) + offsets;
    } else if (proj == QLatin1String("WEB_MERCATOR")) {
        core = QStringLiteral("+proj=webmerc +lat_0=0 +lon_0=%1").arg(number(lng0)) + offsets;
    } else if (proj == QLatin1String("LCC2") || proj == QLatin1String("ALBERS")) {
        QString p;
        if (!parallels(p))
            return QString();
        core = (proj == QLatin1String("LCC2") ? QStringLiteral("+proj=lcc") : QStringLiteral("+proj=aea")) + p + origin
               + offsets;
    } else if (proj == QLatin1String("AZMEA")) {
        core = QStringLiteral("+proj=laea") + origin + offsets;
    } else if (proj == QLatin1String("AZMED")) {
        core = QStringLiteral("+proj=aeqd") + origin + offsets;
    } else if (proj == QLatin1String("OBLIQUE_STEREO")) {
        core = QStringLiteral("+proj=sterea") + origin + scale + offsets;
    } else {
        error = proj.isEmpty() ? QStringLiteral("The definition has no projection (PROJ)")
                               : QStringLiteral("The projection '%1' is not known").arg(proj);
        return QString();
    }
    // No unit means metres. A unit missing from the table comes back empty and is refused, so a
    // misspelt one never passes for metres.
    const QString u = unit.isEmpty() ? QStringLiteral("m") : projUnits().value(unit);
    if (u.isEmpty()) {
        error = QStringLiteral("The unit '%1' is not known for a projected system").arg(unit);
        return QString();
    }
    return core + earth + shift + QStringLiteral(" +units=") + u + QStringLiteral(" +no_defs +type=crs");
}

PJ *ZORCoordSystems::Private::crsOf(const ZORCoordSystemsSystem &system)
{
    // The cache is looked up by name alone, so whoever replaces a system must call forget first or
    // the old object would be used.
    if (PJ *c = crs.value(system.name))
        return c;
    PJ *c = nullptr;
    if (system.epsg) {
        c = proj_create(ctx, QStringLiteral("EPSG:%1").arg(system.epsg).toLatin1().constData());
    } else {
        QString error;
        const QString def = projString(system.params, error);
        // projString has already explained the failure in error, so that text is kept and PROJ is
        // not asked.
        if (def.isEmpty()) {
            fail(error);
            return nullptr;
        }
        c = proj_create(ctx, def.toLatin1().constData());
    }
    if (!c) {
        fail(QStringLiteral("PROJ cannot make the coordinate system '%1': %2")
                 .arg(system.name, QString::fromUtf8(proj_context_errno_string(ctx, proj_context_errno(ctx)))));
        return nullptr;
    }
    // The cache owns the object from here on; callers borrow it and must not destroy it.
    crs.insert(system.name, c);
    return c;
}

PJ *ZORCoordSystems::Private::transformation(const QString &from, const QString &to)
{
    const QString key = from + QLatin1Char('\n') + to;
    if (PJ *t = transforms.value(key))
        return t;
    // Finding a name may add it to the table, so both are found before either is used.
    if (!find(from) || !find(to)) {
        fail(QStringLiteral("The coordinate system '%1' is not known").arg(find(from) ? to : from));
        return nullptr;
    }
    const ZORCoordSystemsSystem *src = find(from);
    const ZORCoordSystemsSystem *dst = find(to);
    PJ *a = crsOf(*src);
    // The target is built only when the source succeeded, so lastError describes the first
    // failure.
    PJ *b = a ? crsOf(*dst) : nullptr;
    if (!a || !b)
        return nullptr;
    PJ *op = proj_create_crs_to_crs_from_pj(ctx, a, b, nullptr, nullptr);
    // The engine's x is always longitude or easting, whatever axis order the authority states.
    PJ *normal = op ? proj_normalize_for_visualization(ctx, op) : nullptr;
    // Normalising makes a new object, so the first operation is released whether or not that
    // worked.
    proj_destroy(op);
    if (!normal) {
        fail(QStringLiteral("PROJ finds no way from '%1' to '%2'").arg(from, to));
        return nullptr;
    }
    transforms.insert(key, normal);
    return normal;
}

void ZORCoordSystems::Private::forget(const QString &name)
{
    // take removes the entry and gives null when there was none, which proj_destroy accepts.
    proj_destroy(crs.take(name));
    for (auto it = transforms.begin(); it != transforms.end();) {
        // The key is split so that whole names are compared: forgetting A drops A to B and B to A
        // but keeps AB to C.
        const QStringList ends = it.key().split(QLatin1Char('\n'));
        if (ends.contains(name)) {
            proj_destroy(it.value());
            it = transforms.erase(it);
        } else {
            ++it;
        }
    }
}

// Drops empty values and reports the ellipsoid under both EL_NAME and ELLIPSOID. The datum's
// ellipsoid wins over the one in the parameters, as it does in projString.
Params ZORCoordSystems::Private::answer(const ZORCoordSystemsSystem &system) const
{
    Params out;
    for (const auto &p : system.params) {
        if (!p.second.isEmpty())
            out.append(p);
    }
    QString ellipsoid = valueOf(out, QStringLiteral("ELLIPSOID"));
    const auto d = datums.constFind(valueOf(out, QStringLiteral("DT_NAME")));
    if (d != datums.constEnd())
        ellipsoid = d->ellipsoid;
    if (!ellipsoid.isEmpty()) {
        setValue(out, QStringLiteral("EL_NAME"), ellipsoid);
        setValue(out, QStringLiteral("ELLIPSOID"), ellipsoid);
    }
    return out;
}

ZORCoordSystems::ZORCoordSystems() : d(new Private)
{
    d->ctx = proj_context_create();
    // Failures reach the caller through lastError; PROJ need not print them as well.
    proj_log_level(d->ctx, PJ_LOG_NONE);
    d->load();
}

ZORCoordSystems::~ZORCoordSystems()
{
    // The operations and systems belong to the context, so the context is destroyed last.
    for (PJ *p : qAsConst(d->transforms))
        proj_destroy(p);
    for (PJ *p : qAsConst(d->crs))
        proj_destroy(p);
    proj_context_destroy(d->ctx);
}

QString ZORCoordSystems::catalogueFolder()
{
    // An installation may bring a catalogue folder of its own (the same file names as the
    // shipped one); read once, as the catalogue is.
    static const QString folder = [] {
        const QString own = qEnvironmentVariable("ZOR_COORDSYS_DIR");
        return own.isEmpty() ? QStringLiteral(":/zor/coordsys") : QDir::fromNativeSeparators(own);
    }();
    return folder;
}

QStringList ZORCoordSystems::definitionFiles() const
{
    const QString f = catalogueFolder();
    return {f + QStringLiteral("/coordsys.zor"), f + QStringLiteral("/datums.zor"),
            f + QStringLiteral("/ellipsoids.zor")};
}

bool ZORCoordSystems::isKnown(const QString &name)
{
    QMutexLocker lock(&d->mutex);
    return d->find(name) != nullptr;
}

bool ZORCoordSystems::coordSysParameters(const QString &name, QStringList &parameters)
{
    QMutexLocker lock(&d->mutex);
    parameters.clear();
    const ZORCoordSystemsSystem *s = d->find(name);
    if (!s)
        return d->fail(QStringLiteral("The coordinate system '%1' is not known").arg(name));
    // The answer is a copy, so the caller may keep it after the lock is released.
    parameters = flatten(d->answer(*s));
    return true;
}

bool ZORCoordSystems::datumParameters(const QString &datum, QStringList &parameters)
{
    QMutexLocker lock(&d->mutex);
    parameters.clear();
    const auto it = d->datums.constFind(datum);
    if (it == d->datums.constEnd())
        return d->fail(QStringLiteral("The datum '%1' is not known").arg(datum));
    Params out{{QStringLiteral("DT_NAME"), it->name}};
    out += it->params;
    // setValue and not append, because the datum's parameters might already hold the key.
    setValue(out, QStringLiteral("EL_NAME"), it->ellipsoid);
    parameters = flatten(out);
    return true;
}

bool ZORCoordSystems::ellipsoidParameters(const QString &ellipsoid, QStringList &parameters)
{
    QMutexLocker lock(&d->mutex);
    parameters.clear();
    const auto it = d->ellipsoids.constFind(ellipsoid);
    if (it == d->ellipsoids.constEnd())
        return d->fail(QStringLiteral("The ellipsoid '%1' is not known").arg(ellipsoid));
    Params out{{QStringLiteral("EL_NAME"), it->name}};
    out += it->params;
    // The semi-minor axis is derived as a * (1 - 1/rf): with a = 1000 and rf = 200 it is 995. A
    // sphere has no inverse flattening, so the axis equals a and the division by zero is avoided.
    setValue(out, QStringLiteral("SEMI_MINOR"), number(it->rf > 0 ? it->a * (1 - 1 / it->rf) : it->a));
    parameters = flatten(out);
    return true;
}

bool ZORCoordSystems::definitionParameters(const QString &name, QStringList &parameters)
{
    QMutexLocker lock(&d->mutex);
    parameters.clear();
    const ZORCoordSystemsSystem *s = d->find(name);
    if (!s)
        return d->fail(QStringLiteral("The coordinate system '%1' is not known").arg(name));
    for (const auto &p : s->params) {
        if (!p.second.isEmpty() && isDefining(p.first))
            parameters << p.first << p.second;
    }
    // EPSG is left out by isDefining and written back only when there is no PROJ, since that is
    // the case in which define builds a system from its code.
    if (!valueOf(s->params, QStringLiteral("EPSG")).isEmpty() && valueOf(s->params, QStringLiteral("PROJ")).isEmpty())
        parameters << QStringLiteral("EPSG") << valueOf(s->params, QStringLiteral("EPSG"));
    return true;
}

bool ZORCoordSystems::definitionText(const QString &name, const QString &flavour, QString &text)
{
    QMutexLocker lock(&d->mutex);
    text.clear();
    const ZORCoordSystemsSystem *s = d->find(name);
    if (!s)
        return d->fail(QStringLiteral("The coordinate system '%1' is not known").arg(name));
    PJ *crs = d->crsOf(*s);
    if (!crs)
        return false;
    // PROJ reads its options up to the closing null.
    const char *multi[] = {"MULTILINE=YES", nullptr};
    const char *single[] = {"MULTILINE=NO", nullptr};
    const char *out = nullptr;
    if (flavour == QLatin1String("PrettyWKT"))
        out = proj_as_wkt(d->ctx, crs, PJ_WKT1_GDAL, multi);
    else if (flavour == QLatin1String("WKT"))
        out = proj_as_wkt(d->ctx, crs, PJ_WKT1_GDAL, single);
    else if (flavour == QLatin1String("WKT2"))
        out = proj_as_wkt(d->ctx, crs, PJ_WKT2_2019, multi);
    else if (flavour == QLatin1String("DORV"))
        out = proj_as_wkt(d->ctx, crs, PJ_WKT1_ESRI, single);
    else if (flavour == QLatin1String("PROJ"))
        out = proj_as_proj_string(d->ctx, crs, PJ_PROJ_5, nullptr);
    else
        return d->fail(QStringLiteral("The definition flavour '%1' is not known").arg(flavour));
    if (!out)
        return d->fail(QStringLiteral("PROJ cannot write '%1' as %2").arg(name, flavour));
    // The text belongs to the PROJ object and is valid only until a later call on it, so it is
    // copied while the lock is held.
    text = QString::fromUtf8(out);
    return true;
}

ZOR_Status ZORCoordSystems::define(const QStringList &parameters, QString &name)
{
    QMutexLocker lock(&d->mutex);
    // The list alternates names and values, so an odd count means the last name has no value.
    if (parameters.size() % 2 != 0)
        return d->failed(QStringLiteral("The definition of '%1' has a parameter without a value").arg(name));
    ZORCoordSystemsSystem s;
    for (int i = 0; i + 1 < parameters.size(); i += 2) {
        // An empty value counts as not given, and of two values for one name the later stays.
        if (!parameters.at(i + 1).isEmpty())
            setValue(s.params, parameters.at(i).trimmed(), parameters.at(i + 1).trimmed());
    }
    const QString epsg = valueOf(s.params, QStringLiteral("EPSG"));
    // Without PROJ a code is enough: the system takes the code, and its parameters fill the gaps.
    // What the caller gave is kept.
    if (valueOf(s.params, QStringLiteral("PROJ")).isEmpty() && !epsg.isEmpty()) {
        const ZORCoordSystemsSystem *known = d->find(QStringLiteral("EPSG:") + epsg);
        if (!known)
            return d->failed(QStringLiteral("The EPSG code '%1' is not known").arg(epsg));
        s.epsg = known->epsg;
        for (const auto &p : known->params) {
            if (valueOf(s.params, p.first).isEmpty())
                setValue(s.params, p.first, p.second);
        }
    } else {
        QString error;
        const QString def = d->projString(s.params, error);
        // A trial run: the definition must be accepted by PROJ before the table is changed, so a
        // bad one leaves an existing system of that name alone.
        PJ *check = def.isEmpty() ? nullptr : proj_create(d->ctx, def.toLatin1().constData());
        if (!check) {
            // No reason from projString means the text was built and PROJ turned it down, so
            // PROJ's message is used.
            if (error.isEmpty())
                error = QString::fromUtf8(proj_context_errno_string(d->ctx, proj_context_errno(d->ctx)));
            return d->failed(QStringLiteral("The coordinate system '%1' cannot be defined: %2").arg(name, error));
        }
        proj_destroy(check);
    }

    QString finalName = name.trimmed();
    // Counts on until the name is free. The first unnamed system becomes ZOR_CS_1; if a clash with
    // a shipped system A follows, its copy becomes A_2.
    auto unused = [this](const QString &base) {
        QString candidate;
        do {
            candidate = QStringLiteral("%1_%2").arg(base).arg(++d->generated);
        } while (d->systems.contains(candidate));
        return candidate;
    };
    if (finalName.isEmpty()) {
        finalName = unused(QStringLiteral("ZOR_CS"));
    } else if (const auto it = d->systems.constFind(finalName); it != d->systems.constEnd() && it->shipped) {
        Params mine, theirs;
        for (const auto &p : s.params)
            if (isDefining(p.first))
                mine.append(p);
        for (const auto &p : it->params)
            if (isDefining(p.first) && !p.second.isEmpty())
                theirs.append(p);
        // Sorting makes the order of the parameters irrelevant, so PROJ then DT_NAME equals
        // DT_NAME then PROJ.
        std::sort(mine.begin(), mine.end());
        std::sort(theirs.begin(), theirs.end());
        // Defining a shipped system again just as it is succeeds under its own name and adds
        // nothing. A different definition gets a new name, which the caller must read back from
        // name.
        if (mine == theirs) {
            name = finalName;
            return ZOR_SUCCESS;
        }
        finalName = unused(finalName);
    }
    s.name = finalName;
    // A caller's own system may be redefined, so objects built from its earlier parameters have to
    // go before the new ones are stored.
    d->forget(finalName);
    d->systems.insert(finalName, s);
    name = finalName;
    return ZOR_SUCCESS;
}

ZOR_Status ZORCoordSystems::transform(const QString &from, const QString &to, size_t count, double *x, double *y,
                                      double *z, size_t stride)
{
    QMutexLocker lock(&d->mutex);
    // Known names are required even when nothing needs doing, so an unknown system fails also for
    // equal names or a count of 0.
    if (!d->find(from) || !d->find(to))
        return d->failed(QStringLiteral("The coordinate system '%1' is not known").arg(d->find(from) ? to : from));
    if (from == to || count == 0)
        return ZOR_SUCCESS;
    PJ *op = d->transformation(from, to);
    if (!op)
        return ZOR_FAILURE;
    // The stride counts doubles and PROJ wants bytes. With x, y and z packed together the stride
    // is 3 and the step 24.
    const size_t step = stride * sizeof(double);
    // Works in place. Without z its step and count are 0, as PROJ expects for an absent
    // coordinate; time is passed the same way.
    proj_trans_generic(op, PJ_FWD, x, step, count, y, step, count, z, z ? step : 0, z ? count : 0, nullptr, 0, 0);
    size_t failed = 0;
    // PROJ marks a position it cannot transform with infinite values. One such position fails the
    // call, but the arrays are already overwritten and the other positions hold their new values.
    // z is not checked.
    for (size_t i = 0; i < count; ++i)
        failed += !std::isfinite(x[i * stride]) || !std::isfinite(y[i * stride]);
    if (failed)
        return d->failed(QStringLiteral("%1 of %2 positions cannot be reprojected from '%3' to '%4'")
                             .arg(failed)
                             .arg(count)
                             .arg(from, to));
    return ZOR_SUCCESS;
}

QString ZORCoordSystems::lastError() const
{
    QMutexLocker lock(&d->mutex);
    // Success does not clear the message, so it means something only directly after a call that
    // failed.
    return d->lastError;
}
