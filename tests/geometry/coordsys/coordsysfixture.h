/*
 * Writes a temporary folder of coordinate-system files once per process and names it in an
 * environment variable. The files come from the built-in resources, two unchanged and two with
 * entries added at the end. Tests call install() at the start of main() and then look for the
 * added names.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

// An installation's own coordinate-system folder: the shipped definitions and catalogue with
// test entries added, good and bad. Made before the engine first reads its catalogue, which is
// then this folder for the whole process.
class CoordSysFixture
{
public:
    // The static object lives until the process ends, and the folder is removed with it. Later
    // calls return the same folder.
    static CoordSysFixture &install()
    {
        static CoordSysFixture fixture;
        return fixture;
    }

    QString folder() const { return dir_.path(); }

private:
    CoordSysFixture()
    {
        for (const char *name : {"datums.zor", "ellipsoids.zor"})
            QFile::copy(QStringLiteral(":/zor/coordsys/") + QLatin1String(name), dir_.filePath(QLatin1String(name)));
        write(QStringLiteral("coordsys.zor"), shipped(QStringLiteral("coordsys.zor")) + QByteArray(R"zor(
COORDINATE_SYSTEM_DEF OLD-ONE \
    DESC_NM "An old one" \
    GROUP LEGACY
COORDINATE_SYSTEM_DEF NonEarth_Meter \
    GROUP LOCAL
COORDINATE_SYSTEM_DEF HASH-CUT \
    GROUP "TEST (X)" \
    DT_NAME WGS84 \
    PROJ LL \
    UNIT DEGREE \
    DESC_NM "before # after"
COORDINATE_SYSTEM_DEF ONE-LINE
DESC_NM "a description of nothing"
GROUP NOWHERE
COORDINATE_SYSTEM_DEF REFUSED \
    DESC_NM "A projection nobody knows" \
    GROUP TEST \
    DT_NAME WGS84 \
    PROJ NO_SUCH_PROJECTION \
    UNIT FURLONG
)zor"));
        // Entries here include one without a group, lines with too few or too many fields, and a
        // repeated CUSTOM-1.
        write(QStringLiteral("coordsys.db"), shipped(QStringLiteral("coordsys.db")) + QByteArray(R"zor(
CUSTOM-1|Custom one|A.B|WGS84|WGS84|LL|DEGREE
CUSTOM-2|Custom two|C(D)|WGS84|WGS84|LL|DEGREE
CUSTOM-3|Custom three|E+F*[|WGS84|WGS84|LL|DEGREE
NOGROUP|No group||WGS84|WGS84|LL|DEGREE
SHORT|too|few
LONG|a|b|c|d|e|f|g|h
garbage without separators
CUSTOM-1|Custom one again|A.B||||
|no name|A.B||||
)zor"));
        qputenv("ZOR_COORDSYS_DIR", QFile::encodeName(dir_.path()));
    }

    static QByteArray shipped(const QString &name)
    {
        QFile file(QStringLiteral(":/zor/coordsys/") + name);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    // The file is closed on return, so its text is on disk before the variable is set.
    void write(const QString &name, const QByteArray &text) const
    {
        QFile file(dir_.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(text);
    }

    QTemporaryDir dir_;
};
