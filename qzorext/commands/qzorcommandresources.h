#pragma once

#include <QHash>
#include <QUuid>

// Engine objects that outlive the command that made them, by id, once per process. Only the
// thread that runs commands touches it (one command at a time), so it has no lock. The
// objects belong to the engine; the table never destroys them.
template <typename T>
class QZORCommandResources
{
public:
    QHash<QUuid, T *> resources;
};
