#pragma once

// Configuration frames and state replies that claim more than they carry, as a peer process
// could send them: each made Qt's container reading allocate gigabytes, abort or write through
// a null pointer. Shared by the command tests and the test of the worker program.
#include "commands/coordsys/qzorreprojectgeometrycommand.h"
#include "commands/readers/qzorreadercommand.h"

#include <QByteArray>
#include <QDataStream>
#include <QPolygonF>
#include <QString>
#include <QUuid>
#include <QVector>

namespace forgedframes {

struct Frame
{
    const char *name;
    QString className;
    bool state; // a state reply, otherwise a configuration
    QByteArray bytes;
};

inline QDataStream &versioned(QDataStream &stream)
{
    stream.setVersion(QDataStream::Qt_5_2);
    return stream;
}

// The base command's configuration fields: id, log file name, capture flag.
inline void writeBaseConfiguration(QDataStream &out, const QUuid &id)
{
    out << id << QString() << false;
}

// The base state fields of a finished, successful command, up to its own fields.
inline void writeBaseState(QDataStream &out, const QUuid &id)
{
    out << id << false << true << qint32(0) << quint32(0) << QString();
}

inline QVector<Frame> frames(const QUuid &id)
{
    QVector<Frame> result;
    const QString reproject = QStringLiteral("QZORReprojectGeometryCommand");
    {
        // No points, one circle whose reprojected polygon claims 0x08000000 points: 58 bytes.
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        versioned(out);
        writeBaseState(out, id);
        out << quint32(0) << quint32(1) << QUuid::createUuid() << quint32(0x08000000);
        result.append({"reprojection state, circle of 0x08000000 points", reproject, true, bytes});
    }
    {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        versioned(out);
        writeBaseState(out, id);
        out << quint32(0) << quint32(0) << quint32(1) << QUuid::createUuid() << quint32(0x04000000);
        result.append({"reprojection state, polygon of 0x04000000 points", reproject, true, bytes});
    }
    {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        versioned(out);
        writeBaseConfiguration(out, id);
        out << QString() << QStringList() << QString() << QStringList() << quint32(0) << quint32(0) << quint32(1)
            << QUuid::createUuid() << quint32(0x08000000);
        result.append({"reprojection configuration, polygon of 0x08000000 points", reproject, false, bytes});
    }
    const QString reader = QStringLiteral("QZORReaderCommand");
    {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        versioned(out);
        writeBaseConfiguration(out, id);
        out << QString() << QString() << quint32(0x7fffffff);
        result.append({"reader configuration, 0x7fffffff directives", reader, false, bytes});
    }
    {
        // A whole, honest frame but for the type of one constraint's value.
        QZORReaderCommand command;
        command.setConstraints(
            {{QStringLiteral("area"), QVariant(QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(1, 1)}))}}, {}, {});
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            versioned(out);
            command.saveConfiguration(out);
        }
        bytes.replace(0, 16, id.toRfc4122());
        result.append({"reader configuration, a polygon as a constraint", reader, false, bytes});
    }
    {
        // The same constraint named as a user type.
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        versioned(out);
        writeBaseConfiguration(out, id);
        out << QString() << QString() << QStringList() << QStringList() << false << false << false << false;
        out << quint32(1) << QStringLiteral("c") << quint32(127) << qint8(0) << QByteArray("QHash<QUuid,QPolygonF>")
            << quint32(1) << QUuid::createUuid() << quint32(0x08000000);
        result.append({"reader configuration, a user type as a constraint", reader, false, bytes});
    }
    return result;
}

} // namespace forgedframes
