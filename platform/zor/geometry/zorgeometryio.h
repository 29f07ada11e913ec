#pragma once

#include <zor/zortypes.h>

#include <QByteArray>
#include <QVector>

#include <memory>
#include <vector>

#include <zor/geometry/izorgeometry.h>

namespace zor {

// An owning geometry pointer that copies deeply, so kinds holding parts copy by value. Copying
// and destroying walk the parts with a work list, so any depth of nesting costs no stack.
class GeomPtr : public std::unique_ptr<IZORGeometry>
{
public:
    GeomPtr() = default;
    explicit GeomPtr(IZORGeometry *g) : std::unique_ptr<IZORGeometry>(g) {}
    GeomPtr(const GeomPtr &other);
    GeomPtr(GeomPtr &&) = default;
    GeomPtr &operator=(const GeomPtr &other);
    GeomPtr &operator=(GeomPtr &&other) noexcept;
    ~GeomPtr();
};

// One walk over a geometry's fields, used both to write and to read them (XML and the
// store's binary form share it, so the two can never disagree on what a kind holds).
// A reader that meets bad input sets failed and hands back neutral values.
class GeometryIO
{
public:
    virtual ~GeometryIO() = default;
    virtual bool reading() const = 0;
    virtual void real(const char *key, double &value) = 0;
    virtual void integer(const char *key, qint32 &value) = 0;
    virtual void text(const char *key, QByteArray &value) = 0;
    virtual void reals(const char *key, QVector<double> &values) = 0;
    virtual void integers(const char *key, QVector<qint32> &values) = 0;
    // A child geometry; null when absent.
    virtual void child(const char *key, GeomPtr &geometry) = 0;
    virtual void children(const char *key, std::vector<GeomPtr> &geometries) = 0;

    bool failed = false;
};

} // namespace zor
