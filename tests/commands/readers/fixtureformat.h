#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <zor/zortypes.h>

class IZORFeature;

// A reader format under test control: the dataset name lists the features, one per comma,
// each "type" or "type:minx:miny:minz:maxx:maxy:maxz" (a box drawn as its two corners) or
// "type@coordsys". "missing" does not open. The reader remembers what it was handed so tests
// can see exactly what crossed the reader interface.
namespace fixture {

constexpr const char *kFormat = "FIXTURE";

struct Record
{
    int readsMade = 0;
    int opens = 0;
    int closes = 0;
    int readersAlive = 0;
    int flushes = 0;
    bool failClose = false;
    bool rejectConstraints = false;
    // Every constraints feature, as "name=type:value" lines, one list per setConstraints.
    QList<QStringList> constraints;
    QStringList directives;
    QStringList parameters;
};

Record &record();
void reset();
// Registers the format once per process.
void registerFormat();

} // namespace fixture
