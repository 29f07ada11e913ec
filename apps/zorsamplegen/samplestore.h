#pragma once

#include <QString>
#include <QStringList>

class IZORSession;

namespace zorsample {

// The feature types of a sample store, in writing order.
QStringList sampleFeatureTypes();

// Writes a sample feature store: "sample_points" (pointCount points on a grid, one attribute
// of every type), "sample_geometries" (one feature per vector geometry kind, named by
// "kind_name"), "sample_solids" (the other kinds) and "sample_table" (rows without geometry).
// Every run with the same arguments writes the same features. False with a reason on failure.
bool writeSampleStore(IZORSession &session, const QString &path, int pointCount, QString &error);

// Writes the same features as feature caches, one store per feature type named as a run's
// caches are, under cacheRoot; answers the files written (empty with a reason on failure).
QStringList writeSampleCaches(IZORSession &session, const QString &cacheRoot, int pointCount, QString &error);

} // namespace zorsample
