#pragma once

// The band node's own tile texts; not installed. GUI thread.

#include "featureinfo/items/qzorfeatureinfobanditem.h"
#include "qzorext_export.h"

#include <QVariant>
#include <QtGlobal>

// The text of the cell (row, column) of a tile; "<unavailable>" for a null tile or a cell the
// tile does not have.
QZOREXT_EXPORT QVariant tileCellText(const IZORTile *tile, quint32 row, quint32 column);
