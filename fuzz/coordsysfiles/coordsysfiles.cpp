// An installation may bring a coordinate-system catalogue of its own ($ZOR_COORDSYS_DIR): its
// definition files are read as they stand. The input is the three files, ellipsoids, datums and
// systems, in that order, each after the one before on a line "%%". Any bytes there must load,
// and every system the catalogue then knows must describe itself in every flavour.
#include <zor/coordsys/zorcoordsystems.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void require(bool ok)
{
    if (!ok)
        std::abort();
}

const QString &catalogue()
{
    static QTemporaryDir *dir = [] {
        static int argc = 1;
        static char name[] = "coordsysfiles_fuzzer";
        static char *argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        auto *made = new QTemporaryDir;
        require(made->isValid());
        // Read once per process, before the first catalogue is loaded.
        qputenv("ZOR_COORDSYS_DIR", QFile::encodeName(made->path()));
        return made;
    }();
    static const QString path = dir->path();
    return path;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    require(file.write(bytes) == bytes.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 131072)
        return 0;
    const QString &folder = catalogue();
    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    QList<QByteArray> parts = input.split('\n');
    QByteArray files[3];
    int part = 0;
    for (const QByteArray &line : qAsConst(parts)) {
        if (line.trimmed() == "%%" && part < 2) {
            ++part;
            continue;
        }
        files[part] += line + '\n';
    }
    writeFile(folder + QStringLiteral("/ellipsoids.zor"), files[0]);
    writeFile(folder + QStringLiteral("/datums.zor"), files[1]);
    writeFile(folder + QStringLiteral("/coordsys.zor"), files[2]);

    ZORCoordSystems systems;
    static const QRegularExpression definition(QStringLiteral("^\\s*COORDINATE_SYSTEM_DEF\\s+(\\S+)"),
                                               QRegularExpression::MultilineOption);
    auto it = definition.globalMatch(QString::fromUtf8(files[2]));
    for (int named = 0; it.hasNext() && named < 8; ++named) {
        const QString name = it.next().captured(1);
        if (!systems.isKnown(name))
            continue;
        QStringList parameters;
        require(systems.coordSysParameters(name, parameters));
        for (const QString &flavour : {QStringLiteral("PrettyWKT"), QStringLiteral("WKT"), QStringLiteral("WKT2"),
                                       QStringLiteral("DORV"), QStringLiteral("PROJ")}) {
            QString text;
            systems.definitionText(name, flavour, text);
        }
        double x = 10.5;
        double y = 45.25;
        double z = 0;
        systems.transform(QStringLiteral("LL-WGS84"), name, 1, &x, &y, &z);
    }
    return 0;
}
