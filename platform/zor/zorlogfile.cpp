/*
 * Writes log messages to a file, a callback or both. Every message goes through logMessageString,
 * which formats and writes the file line under the mutex and then calls the callback with the bare
 * text. logFeature first builds its whole report as a list of lines and sends them through that
 * same path one at a time. setFileName may be called again to switch files; without an open file,
 * only the callback receives messages.
 */
#include <zor/zorlogfile.h>

#include <zor/features/izorfeature.h>
#include <zor/features/zorfeatureimpl.h>
#include <zor/geometry/izorgeometry.h>
#include <zor/geometry/zorgeometryimpl.h>

#include <QDateTime>
#include <QStringList>

#include <cstdio>
#include <ctime>

ZORLogFile::ZORLogFile()
{
    // Wall seconds in the log count from the creation of this object.
    clock_.start();
}

ZORLogFile::~ZORLogFile() = default;

const char *ZORLogFile::getFileName() const
{
    QMutexLocker lock(&mutex_);
    // Points into fileName_, so it must not be used after a later setFileName.
    return fileName_.constData();
}

ZOR_Status ZORLogFile::setFileName(const char *fileName, ZOR_Boolean append)
{
    QMutexLocker lock(&mutex_);
    // The old file has to be closed first, because QFile does not accept a new name while it is
    // open. An empty name stops here and so turns file output off.
    if (file_.isOpen())
        file_.close();
    fileName_ = fileName ? fileName : "";
    if (fileName_.isEmpty())
        return ZOR_SUCCESS;
    file_.setFileName(QString::fromLocal8Bit(fileName_));
    const QIODevice::OpenMode mode =
        QIODevice::WriteOnly | QIODevice::Text | (append ? QIODevice::Append : QIODevice::Truncate);
    if (!file_.open(mode)) {
        // Cleared so that getFileName does not report a file that could not be opened.
        fileName_.clear();
        return ZOR_FAILURE;
    }
    return ZOR_SUCCESS;
}

void ZORLogFile::setCallback(ZOR_MsgCallback callback)
{
    QMutexLocker lock(&mutex_);
    callback_ = callback;
}

const char *ZORLogFile::levelName(ZOR_MsgLevel level)
{
    switch (level) {
    case ZOR_INFORM:
        return "INFORM";
    case ZOR_WARN:
        return "WARN";
    case ZOR_ERROR:
        return "ERROR";
    case ZOR_FATAL:
        return "FATAL";
    }
    // Reached by a value outside the four levels, which is then logged as information.
    return "INFORM";
}

// Must not lock mutex_: logMessageString calls it with that mutex held, and QMutex is not
// recursive by default, so it would deadlock.
QByteArray ZORLogFile::formatLine(const char *text, ZOR_MsgLevel level) const
{
    // date time|wall seconds|CPU seconds|severity|message: the log views split at '|' and read
    // the severity from the fourth field; the lines of a multi-line message follow as they are.
    char head[96];
    // elapsed() is in milliseconds: 12340 becomes 12.34 and prints as 12.3, right-aligned in eight
    // places. The CPU figure covers the whole process.
    const double wall = double(clock_.elapsed()) / 1000.0;
    const double cpu = double(std::clock()) / CLOCKS_PER_SEC;
    std::snprintf(head, sizeof head, "%s|%8.1f|%7.1f|%-6s|",
                  QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toLatin1().constData(),
                  wall, cpu, levelName(level));
    return QByteArray(head) + QByteArray(text ? text : "") + '\n';
}

void ZORLogFile::logMessageString(const char *text, ZOR_MsgLevel level)
{
    ZOR_MsgCallback callback;
    {
        QMutexLocker lock(&mutex_);
        if (file_.isOpen()) {
            file_.write(formatLine(text, level));
            // Flushed after each message, so the line does not wait in QFile's buffer if the
            // process ends abruptly.
            file_.flush();
        }
        // Copied under the lock, so that a setCallback on another thread cannot change the pointer
        // between the test and the call.
        callback = callback_;
    }
    // Outside the lock: a callback may log again.
    if (callback)
        callback(level, text ? text : "");
}

// A negative maxCoords means no limit. The lock is taken anew for each line, so messages from
// other threads can fall between the lines of one report.
void ZORLogFile::logFeature(const IZORFeature &feature, ZOR_MsgLevel level, ZOR_Int32 maxCoords)
{
    QList<QByteArray> lines;
    lines << "+++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++";
    lines << QByteArray("Feature Type: `") + feature.getFeatureType() + "'";
    // Attributes are listed only for the engine's own feature class, whose attributes() gives
    // direct access; other features skip this part.
    if (const auto *f = dynamic_cast<const zor::FeatureImpl *>(&feature)) {
        for (const zor::FeatureAttribute &a : f->attributes()) {
            QByteArray value;
            if (a.isList)
                value = "{" + QList<QByteArray>(a.list).join("','") + "}";
            else if (a.isNull)
                value = "<null>";
            else
                zor::attributeText(a, value);
            lines << QByteArray("Attribute(") + QByteArray::number(a.type) + "): `" + a.name + "' has value `" + value
                         + "'";
        }
    }
    lines << QByteArray("Coordinate System: `") + feature.getCoordSys() + "'";
    const IZORGeometry *g = feature.getGeometry();
    if (!g) {
        lines << "Geometry: none";
    } else {
        lines << QByteArray("Geometry Type: ") + QByteArray::number(int(g->geometryKind()))
                     + " Dimension: " + (g->is3D() ? "3" : "2");
        const quint32 total = g->numVertices();
        lines << QByteArray("Number of Coordinates: ") + QByteArray::number(total);
        qint64 written = 0;
        // eachCoord hands out mutable references, hence the const_cast; the lambda only reads
        // them. Its return skips one vertex and does not end the walk.
        const_cast<zor::GeometryCore *>(zor::core(g))->eachCoord([&](double &x, double &y, double &z) {
            if (maxCoords >= 0 && written >= maxCoords)
                return;
            // 17 significant digits are enough to read back exactly the same double.
            QByteArray line = "(" + QByteArray::number(x, 'g', 17) + "," + QByteArray::number(y, 'g', 17);
            if (g->is3D())
                line += "," + QByteArray::number(z, 'g', 17);
            lines << line + ")";
            ++written;
        });
        // With 5 vertices and maxCoords 2, two are written and this line reports 3 more.
        if (written < qint64(total))
            lines << QByteArray("... ") + QByteArray::number(qint64(total) - written) + " more coordinates";
    }
    lines << "=============================================================================";
    for (const QByteArray &l : lines)
        logMessageString(l.constData(), level);
}

void ZORLogFile::flush()
{
    QMutexLocker lock(&mutex_);
    if (file_.isOpen())
        file_.flush();
}
