#pragma once

#include "qzorext_export.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>

// Colours for things that have none of their own (the layers of a data view): the same seed
// text always gets the same colour within a process, and a new seed gets the one of three
// palette colours, picked by the seed, that lies farthest from the previous colour. The palette
// of 101 colours follows the theme group "RandomColorPalette" (a key named after a built-in
// colour, "0000ff" say, retunes it). The picks use a generator of their own seeded from the
// seed, so other users of random numbers are not disturbed. GUI thread only.
class QZOREXT_EXPORT QZORRandomColorGenerator : public QObject
{
    Q_OBJECT

public:
    static QZORRandomColorGenerator &instance();

    void setHashSeed(const QString &seed) { seed_ = seed; }
    // What the next new colour should be far from; not set by the generator itself.
    void setPreviousColor(const QColor &colour) { previous_ = colour; }
    QColor generateRandomColor();

    QList<QColor> palette() const { return palette_; }

private:
    QZORRandomColorGenerator();
    void initColorPalette();

    QList<QColor> palette_;
    QHash<QString, QColor> cache_;
    QString seed_;
    QColor previous_;
};
