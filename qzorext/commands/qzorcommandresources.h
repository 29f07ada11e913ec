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
    // The object of that id, or null.
    T *value(const QUuid &id) const { return resources_.value(id, nullptr); }
    void insert(const QUuid &id, T *object)
    {
        resources_.insert(id, object);
        ++changes_;
    }
    void remove(const QUuid &id)
    {
        resources_.remove(id);
        ++changes_;
    }
    // Counts every insertion and removal: an object looked up stays the answer for its id while
    // this is unchanged (a command asks once per feature it reads).
    quint64 changes() const { return changes_; }

private:
    QHash<QUuid, T *> resources_;
    quint64 changes_ = 0;
};
