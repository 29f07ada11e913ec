#pragma once

// What the query command tests share: fixture datasets written by the engine's own writers,
// and one way to run a command on each route (its state replayed into a poster's copy, the
// engine worker thread, a worker process), with a kept reader opened first when the command
// works on one.

#include "commands/qzorcommand.h"

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QUuid>
#include <QVariantList>
#include <functional>

class QZORReaderCommand;

namespace querytest {

using Configure = std::function<void(QZORCommand &)>;

enum class Route { Replayed, EngineThread, WorkerProcess };

const QList<Route> &allRoutes();
const char *routeName(Route route);

struct Run
{
    ZOR_Status status = ZOR_FAILURE;
    // Every emission of the watched signal on the poster's copy, in order.
    QList<QVariantList> emissions;
    bool finished = false;
};

// The fixture, in feature order: ten wells (points (i, i/2), depth i*10.5, name "well i", kind
// north/south/east by i%3 except a null kind at 7), two roads (lines, lanes 2 and 3), three
// notes without geometry (text "note j"), one point of type "Straßen".
void writeFixture(const char *format, const QString &path);

// Runs the command made by the registry under className (or by make, when given). With
// keptReader, a reader is first opened on format and dataset and kept, the command is given its
// id, and the reader is destroyed after it; otherwise the command opens the dataset itself.
Run run(Route route, const QString &className, const QString &format, const QString &dataset, bool keptReader,
        const Configure &configure, const char *signal,
        const std::function<QZORCommand *()> &make = std::function<QZORCommand *()>());

// Waits, with the event loop running, until the command has finished.
bool postAndWait(const QSharedPointer<QZORCommand> &command, const QUuid &target);

} // namespace querytest

Q_DECLARE_METATYPE(querytest::Configure)
