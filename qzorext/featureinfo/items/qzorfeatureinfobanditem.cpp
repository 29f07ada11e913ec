/*
 * Presents a raster band, its palettes and a raster's ground control points as tree nodes that
 * read engine objects through the pointers they are given, so those objects must outlive the
 * nodes. A band has some fixed rows followed by one row per palette, and a palette's node is built
 * when its row is first shown or opened. Palettes and control points keep just a row count, and an
 * entry is located by arithmetic when its cell is asked for. Engine counts can exceed what a row
 * number holds and are capped on the way in.
 */
#include "featureinfo/items/qzorfeatureinfobanditem.h"

#include "featureinfo/items/qzorfeatureinfobanditem_p.h"

#include "core/qzorrasterutil.h"

#include <qzorcore/qzorprettynumber.h>
#include <qzorcore/qzorstring.h>
#include <zor/geometry/izorband.h>
#include <zor/geometry/izorrasterproperties.h>

#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QStringList>

#include <climits>
#include <cstring>

namespace {

// The free functions here have no tr() of their own, so they borrow the band node's translation
// context.
QString unavailable()
{
    return QCoreApplication::translate("QZORFeatureInfoBandItem", "<unavailable>");
}

// Limits a count so that adding it to the rows already there cannot overflow an int. With 7 rows
// before it, a count of 3000000000 becomes 2147483640, and the sum is exactly INT_MAX. The rows
// beyond that are not shown.
int cappedCount(quint64 count, int before)
{
    return int(qMin<quint64>(count, quint64(INT_MAX - before)));
}

// Zero takes the plural form, "0 Entries".
QString entriesText(int count)
{
    return count == 1 ? QZORFeatureInfoPaletteItem::tr("1 Entry")
                      : QZORFeatureInfoPaletteItem::tr("%1 Entries").arg(count);
}

} // namespace

// Reads a single cell by asking the tile for a block of one row and one column. A null tile and an
// empty answer both show the unavailable text, so callers may pass a tile pointer unchecked.
QVariant tileCellText(const IZORTile *tile, quint32 row, quint32 column)
{
    if (!tile)
        return unavailable();
    QZORStringArray cells(QZORString::utf8Codec());
    tile->getCellsAsStrings(row, column, 1, 1, cells);
    if (cells.entries() < 1)
        return unavailable();
    return QVariant(cells.elementAt(0));
}

// The properties pointer refers into the band and is null exactly when the band is, so testing the
// band covers both. A name, nodata value, minimum, maximum or palette count gets a row only when
// the band has one, which means that row numbers differ between bands and must be resolved with
// rowType().
QZORFeatureInfoBandItem::QZORFeatureInfoBandItem(const IZORBand *band, QObject *parent)
    : QZORFeatureInfoAbstractItemWithDummyChild(parent)
    , band_(band)
    , properties_(band ? &band->getProperties() : nullptr)
{
    if (!band_)
        return;
    QZORString bandName(QZORString::utf8Codec());
    properties_->getName(bandName);
    if (!bandName.isEmpty())
        addRow(FeatureInfoItemType::RASTER_BAND_NAME);
    addRow(FeatureInfoItemType::RASTER_BAND_NUM_TILE_ROWS);
    addRow(FeatureInfoItemType::RASTER_BAND_NUM_TILE_COLS);
    if (band_->getNodataValue())
        addRow(FeatureInfoItemType::RASTER_BAND_NODATA_VALUE);
    if (band_->hasKnownMinimum())
        addRow(FeatureInfoItemType::RASTER_BAND_MIN_VALUE);
    if (band_->hasKnownMaximum())
        addRow(FeatureInfoItemType::RASTER_BAND_MAX_VALUE);
    if (band_->numPalettes() > 0)
        addRow(FeatureInfoItemType::RASTER_BAND_NUM_PALETTES);
    // Must follow the last fixed row and come before the palette rows are counted in. With an
    // offset of 3 and two palettes, rows 3 and 4 are palettes 0 and 1.
    setPagingOffset(rowCount());
    // Palette rows carry no kind of their own: every row from the paging offset on is one, so
    // a band of very many palettes costs no memory per row.
    setRowCount(rowCount() + cappedCount(band_->numPalettes(), rowCount()));
}

QZORFeatureInfoBandItem::~QZORFeatureInfoBandItem()
{
    // Deletes the palette nodes while the members of this class still exist; the QObject base
    // would get to them only after paletteItems_ is gone.
    deleteChildNodes();
}

QString QZORFeatureInfoBandItem::name() const
{
    return tr("Band");
}

// Gives the band's own row a colour that matches its channel. Interpretations outside the list
// return an empty value at once, so the base is not asked for a decoration; without a band it is.
QVariant QZORFeatureInfoBandItem::data(int column, int role)
{
    if (column == 0 && role == Qt::DecorationRole && properties_) {
        switch (properties_->getInterpretation()) {
        case ZOR_INTERPRETATION_GRAY8:
        case ZOR_INTERPRETATION_GRAY16:
            return QColor(Qt::gray);
        case ZOR_INTERPRETATION_RED8:
        case ZOR_INTERPRETATION_RED16:
            return QColor(Qt::red);
        case ZOR_INTERPRETATION_GREEN8:
        case ZOR_INTERPRETATION_GREEN16:
            return QColor(Qt::green);
        case ZOR_INTERPRETATION_BLUE8:
        case ZOR_INTERPRETATION_BLUE16:
            return QColor(Qt::blue);
        default:
            return QVariant();
        }
    }
    return baseData(column, role);
}

QZORFeatureInfoPaletteItem *QZORFeatureInfoBandItem::paletteItem(int index)
{
    // The limit is the number of palette rows, which may be capped, and not the palette count of
    // the band.
    if (!band_ || index < 0 || index >= rowCount() - pagingOffset())
        return nullptr;
    // The lookup inserts a null entry for a new index, and the reference lets the next lines fill
    // it in place. It stays valid because building the palette node does not touch this map.
    QZORFeatureInfoPaletteItem *&item = paletteItems_[index];
    // A node is made even if the band returns a null palette; it then has no entries. An index in
    // range therefore gives a node, and data() uses the result without a null test.
    if (!item)
        item = new QZORFeatureInfoPaletteItem(band_->getPalette(quint32(index)), this);
    return item;
}

QVariant QZORFeatureInfoBandItem::data(int row, int column, int role)
{
    if (!band_ || row < 0 || row >= rowCount())
        return QZORFeatureInfoAbstractItemWithDummyChild::data(row, column, role);
    if (row >= pagingOffset()) {
        QZORFeatureInfoPaletteItem *palette = paletteItem(row - pagingOffset());
        // The label comes from bandRowText(), which adds the index and cell types, because
        // palettes may share a name or have none. Tooltips are left to the base, and the remaining
        // requests go to the palette node's own columns.
        if (column == 0 && role == Qt::DisplayRole)
            return palette->bandRowText(row - pagingOffset());
        if (role == Qt::ToolTipRole)
            return QZORFeatureInfoAbstractItemWithDummyChild::data(row, column, role);
        return palette->data(column, role);
    }
    // The fixed rows supply text alone; their other roles are the base's business.
    if (role != Qt::DisplayRole)
        return QZORFeatureInfoAbstractItemWithDummyChild::data(row, column, role);
    const FeatureInfoItemType::ItemType kind = rowType(row);
    if (column == 0) {
        switch (kind) {
        case FeatureInfoItemType::RASTER_BAND_NAME:
            return tr("Name");
        case FeatureInfoItemType::RASTER_BAND_NUM_TILE_ROWS:
            return tr("Number Of Rows Per Tile");
        case FeatureInfoItemType::RASTER_BAND_NUM_TILE_COLS:
            return tr("Number Of Columns Per Tile");
        case FeatureInfoItemType::RASTER_BAND_NODATA_VALUE:
            return tr("Nodata Value");
        case FeatureInfoItemType::RASTER_BAND_MIN_VALUE:
            return tr("Known Minimum Value");
        case FeatureInfoItemType::RASTER_BAND_MAX_VALUE:
            return tr("Known Maximum Value");
        case FeatureInfoItemType::RASTER_BAND_NUM_PALETTES:
            return tr("Number of Palettes");
        default:
            break;
        }
    } else if (column == 1) {
        switch (kind) {
        case FeatureInfoItemType::RASTER_BAND_NAME: {
            QZORString bandName(QZORString::utf8Codec());
            properties_->getName(bandName);
            return bandName.toQString();
        }
        case FeatureInfoItemType::RASTER_BAND_NUM_TILE_ROWS:
            return QString::number(properties_->getNumTileRows());
        case FeatureInfoItemType::RASTER_BAND_NUM_TILE_COLS:
            return QString::number(properties_->getNumTileColumns());
        case FeatureInfoItemType::RASTER_BAND_NODATA_VALUE:
            // The nodata value, minimum and maximum come as tiles, of which the first cell is
            // shown.
            return tileCellText(band_->getNodataValue(), 0, 0);
        case FeatureInfoItemType::RASTER_BAND_MIN_VALUE:
            return tileCellText(band_->getKnownMinimum(), 0, 0);
        case FeatureInfoItemType::RASTER_BAND_MAX_VALUE:
            return tileCellText(band_->getKnownMaximum(), 0, 0);
        case FeatureInfoItemType::RASTER_BAND_NUM_PALETTES:
            return QString::number(band_->numPalettes());
        default:
            break;
        }
    }
    return QZORFeatureInfoAbstractItemWithDummyChild::data(row, column, role);
}

// Opening a palette row builds its node if showing the row has not done so already.
QZORFeatureInfoAbstractItem *QZORFeatureInfoBandItem::child(int row)
{
    if (row >= pagingOffset() && row < rowCount())
        return paletteItem(row - pagingOffset());
    return QZORFeatureInfoAbstractItemWithDummyChild::child(row);
}

// Searches only the palette nodes built so far. The map key is the palette index, so key 1 behind
// an offset of 3 is row 4.
int QZORFeatureInfoBandItem::indexOfChild(QZORFeatureInfoAbstractItem *node)
{
    for (auto it = paletteItems_.constBegin(); it != paletteItems_.constEnd(); ++it)
        if (it.value() == node)
            return pagingOffset() + it.key();
    return QZORFeatureInfoAbstractItemWithDummyChild::indexOfChild(node);
}

// A null palette leaves keys and values null and the row count at 0, so the other methods need no
// palette to work.
QZORFeatureInfoPaletteItem::QZORFeatureInfoPaletteItem(const IZORPalette *palette, QObject *parent)
    : QZORFeatureInfoAbstractItemWithDummyChild(parent)
    , palette_(palette)
    , keys_(palette ? palette->getKeys() : nullptr)
    , values_(palette ? palette->getValues() : nullptr)
{
    setRowCount(palette_ ? cappedCount(palette_->numEntries(), 0) : 0);
}

QString QZORFeatureInfoPaletteItem::name() const
{
    return tr("Palette");
}

QString QZORFeatureInfoPaletteItem::skippedRangePrefix() const
{
    return tr("Entries");
}

// The name goes in brackets when there is one: a palette called land shows as "Palette (land)",
// one without a name as plain "Palette".
QVariant QZORFeatureInfoPaletteItem::data(int column, int role)
{
    if (role == Qt::DisplayRole && column == 0) {
        QZORString paletteName(QZORString::utf8Codec());
        if (palette_)
            palette_->getName(paletteName);
        return paletteName.isEmpty() ? name() : name() + QStringLiteral(" (%1)").arg(paletteName.toQString());
    }
    if (role == Qt::DisplayRole && column == 1)
        return entriesText(rowCount());
    return baseData(column, role);
}

// Builds a label such as "Palette (land) 2" followed by the key and value types in brackets. The
// palette's text is joined on after the placeholders are filled, so a percent sign in its name is
// not taken for one.
QString QZORFeatureInfoPaletteItem::bandRowText(int index)
{
    auto typeText = [this](const IZORTile *tile) {
        return tile ? QZORRasterUtil::getTypeString(tile->getInterpretation()) : tr("Unknown");
    };
    return data(0, Qt::DisplayRole).toString()
           + QStringLiteral(" %1 (%2 -> %3)").arg(index).arg(typeText(keys_), typeText(values_));
}

QVariant QZORFeatureInfoPaletteItem::entryText(const IZORTile *tile, int row) const
{
    // A tile without columns cannot place any entry.
    if (!tile || tile->numColumns() == 0)
        return unavailable();
    // Entries run through the tile row by row. In a tile 4 columns wide, entry 5 is the cell at
    // row 1, column 1; in a tile of one column the entry number is the tile row.
    const quint32 width = tile->numColumns();
    return tileCellText(tile, quint32(row) / width, quint32(row) % width);
}

// Computes the swatch of an entry from the raw cells of the value tile. An invalid colour means
// there is none, which covers a missing tile, missing data, a row outside the tile and a cell type
// that is not listed.
QColor QZORFeatureInfoPaletteItem::entryColor(int row) const
{
    if (!values_ || values_->numColumns() == 0 || row < 0)
        return QColor();
    const quint32 columns = values_->numColumns();
    const quint32 tileRow = quint32(row) / columns;
    const quint32 tileColumn = quint32(row) % columns;
    const void *cells = values_->getData();
    // The row count comes from the palette and not from this tile, so the position is checked
    // before the memory is read.
    if (tileRow >= values_->numRows() || !cells)
        return QColor();
    // Index of the cell counted from the start of the data. It is 64 bits wide so that multiplying
    // by the number of channels below does not wrap.
    const quint64 i = quint64(columns) * tileRow + tileColumn;
    const auto *bytes = static_cast<const unsigned char *>(cells);
    // Reads the 16-bit value number k, at byte 2 * k, and scales it to the range 0 to 1. Copying
    // the bytes avoids reading through a pointer that may not be aligned for 16 bits.
    auto word = [cells](quint64 k) {
        quint16 w;
        std::memcpy(&w, static_cast<const char *>(cells) + 2 * k, 2);
        return w / 65535.0;
    };
    // The channels of a cell lie next to each other, so the index is multiplied by their number:
    // for i = 5, RGB24 uses bytes 15 to 17 and RGBA64 words 20 to 23. Types without alpha are made
    // opaque, and grey repeats one value in all three channels.
    switch (values_->getInterpretation()) {
    case ZOR_INTERPRETATION_RGB24:
        return QColor::fromRgbF(bytes[3 * i] / 255.0, bytes[3 * i + 1] / 255.0, bytes[3 * i + 2] / 255.0, 1.0);
    case ZOR_INTERPRETATION_RGBA32:
        return QColor::fromRgbF(bytes[4 * i] / 255.0, bytes[4 * i + 1] / 255.0, bytes[4 * i + 2] / 255.0,
                                bytes[4 * i + 3] / 255.0);
    case ZOR_INTERPRETATION_RGB48:
        return QColor::fromRgbF(word(3 * i), word(3 * i + 1), word(3 * i + 2), 1.0);
    case ZOR_INTERPRETATION_RGBA64:
        return QColor::fromRgbF(word(4 * i), word(4 * i + 1), word(4 * i + 2), word(4 * i + 3));
    case ZOR_INTERPRETATION_GRAY8:
        return QColor::fromRgbF(bytes[i] / 255.0, bytes[i] / 255.0, bytes[i] / 255.0, 1.0);
    case ZOR_INTERPRETATION_GRAY16:
        return QColor::fromRgbF(word(i), word(i), word(i), 1.0);
    default:
        return QColor();
    }
}

QVariant QZORFeatureInfoPaletteItem::data(int row, int column, int role)
{
    if (row >= 0 && row < rowCount()) {
        if (role == Qt::DisplayRole && column == 0)
            return entryText(keys_, row);
        if (role == Qt::DisplayRole && column == 1)
            return entryText(values_, row);
        if (role == Qt::DecorationRole && column == 1) {
            const QColor color = entryColor(row);
            // An entry without a colour returns an empty value here, so the base is not asked for
            // a decoration instead.
            if (color.isValid())
                return color;
            return QVariant();
        }
    }
    return QZORFeatureInfoAbstractItemWithDummyChild::data(row, column, role);
}

QZORFeatureInfoRasterGCPsItem::QZORFeatureInfoRasterGCPsItem(const IZORRasterProperties *properties, QObject *parent)
    : QZORFeatureInfoAbstractItemWithDummyChild(parent)
    , properties_(properties)
{
    setRowCount(properties_ ? cappedCount(properties_->getNumGCPs(), 0) : 0);
}

QString QZORFeatureInfoRasterGCPsItem::name() const
{
    return tr("Ground Control Points");
}

// Writes the five numbers of a point, with its index in front and a line break behind if wanted.
// An index out of range or missing values give the unavailable text but keep the index and line
// break, so lists stay in step.
QString QZORFeatureInfoRasterGCPsItem::pointText(int index, bool withIndex, bool withLineEnd) const
{
    QString text;
    if (withIndex)
        text += QString::number(index) + QStringLiteral(": ");
    const ZOR_Real64 *values = properties_ ? properties_->getGCPValues() : nullptr;
    if (values && index >= 0 && index < rowCount()) {
        // Each point takes five consecutive values, so point 2 starts at values[10]. The product
        // is formed in 64 bits, because five times a large index does not fit an int.
        const ZOR_Real64 *p = values + 5 * qint64(index);
        text += QStringLiteral("%1, %2, %3, %4, %5")
                    .arg(QZORFloatToStringWithPrettyPrecision(p[0]), QZORFloatToStringWithPrettyPrecision(p[1]),
                         QZORFloatToStringWithPrettyPrecision(p[2]), QZORFloatToStringWithPrettyPrecision(p[3]),
                         QZORFloatToStringWithPrettyPrecision(p[4]));
    } else {
        text += tr("<unavailable>");
    }
    if (withLineEnd)
        text += QLatin1Char('\n');
    return text;
}

// Lists the points under a heading, shortened when there are more than three times the limit. With
// a limit of 10, 30 points are listed in full, while 31 show 0 to 9, an ellipsis and 21 to 30. No
// points give an empty text without a heading.
QString QZORFeatureInfoRasterGCPsItem::summary(int limit)
{
    const int count = rowCount();
    if (count == 0)
        return QString();
    QString text = data(0, Qt::DisplayRole).toString() + QStringLiteral(": ") + QLatin1Char('\n');
    if (count > 3 * limit) {
        for (int i = 0; i < limit; ++i)
            text += pointText(i, true, true);
        text += QStringLiteral("...") + QLatin1Char('\n');
        for (int i = count - limit; i < count; ++i)
            text += pointText(i, true, true);
    } else {
        for (int i = 0; i < count; ++i)
            text += pointText(i, true, true);
    }
    return text;
}

// Spells out what the five values of a point are, in their stored order. If the point cannot be
// read the text is empty, unlike pointText(), which says so.
QString QZORFeatureInfoRasterGCPsItem::pointToolTip(int index) const
{
    const ZOR_Real64 *values = properties_ ? properties_->getGCPValues() : nullptr;
    if (!values || index < 0 || index >= rowCount())
        return QString();
    const ZOR_Real64 *p = values + 5 * qint64(index);
    return tr("GCP %1:").arg(index) + QLatin1Char('\n') + tr("row = %1").arg(p[0]) + QLatin1Char('\n')
           + tr("column = %1").arg(p[1]) + QLatin1Char('\n') + tr("x = %1").arg(p[2]) + QLatin1Char('\n')
           + tr("y = %1").arg(p[3]) + QLatin1Char('\n') + tr("z = %1").arg(p[4]);
}

QVariant QZORFeatureInfoRasterGCPsItem::data(int column, int role)
{
    if (column == 0 && role == Qt::DisplayRole)
        return displayName(true);
    if (column == 1) {
        const int count = rowCount();
        switch (role) {
        case Qt::DisplayRole:
            if (count == 0)
                return QString();
            if (count == 1)
                return pointText(0, false, false);
            // Two or more points show the first one with its index, then "1: ..." as a sign that
            // the list goes on. A lone point appears without an index.
            return QStringLiteral("%1 1: ...").arg(pointText(0, true, false));
        case Qt::ToolTipRole:
            return summary(10);
        case Qt::ForegroundRole:
            return QBrush(Qt::gray);
        case Qt::UserRole + 2:
            // True exactly when the summary below has text, since summary() is empty only for zero
            // points.
            return count > 0;
        case Qt::UserRole + 3:
            // The same text as the tooltip with a far higher limit: up to 30000 points are listed
            // in full.
            return summary(10000);
        default:
            break;
        }
    }
    return baseData(column, role);
}

// Rows are the points themselves, so the row number serves as both label and index. Other roles,
// and rows out of range, go to the base.
QVariant QZORFeatureInfoRasterGCPsItem::data(int row, int column, int role)
{
    if (row >= 0 && row < rowCount()) {
        if (column == 0 && role == Qt::DisplayRole)
            return QString::number(row);
        if (column == 1 && role == Qt::DisplayRole)
            return pointText(row, false, false);
        if (column == 1 && role == Qt::ToolTipRole)
            return pointToolTip(row);
    }
    return QZORFeatureInfoAbstractItemWithDummyChild::data(row, column, role);
}
