#pragma once

#include "qzorext_export.h"

#include <QObject>
#include <QString>
#include <zor/geometry/izortile.h>

Q_DECLARE_INTERFACE(IZORTileVisitorConst, "IZORTileVisitorConst")

// Prints the current cell of a raster tile: call init with the string to fill, then let a tile
// accept the printer; each visit replaces the string's text with the cell's value and answers 0,
// or answers 1 and prints nothing before init has been given a string. The string is not owned
// and must outlive the visits; one caller at a time.
class QZOREXT_EXPORT QZORTileToStringVisitor : public QObject, public IZORTileVisitorConst
{
    Q_OBJECT
    Q_INTERFACES(IZORTileVisitorConst)

public:
    QZORTileToStringVisitor();

    void init(QString *output);

    ZOR_UInt32 getVersion() const override;
    ZOR_Status visitRGB24Tile(const IZORRGB24Tile &tile) override;
    ZOR_Status visitRGB48Tile(const IZORRGB48Tile &tile) override;
    ZOR_Status visitRGBA32Tile(const IZORRGBA32Tile &tile) override;
    ZOR_Status visitRGBA64Tile(const IZORRGBA64Tile &tile) override;
    ZOR_Status visitGray8Tile(const IZORGray8Tile &tile) override;
    ZOR_Status visitGray16Tile(const IZORGray16Tile &tile) override;
    ZOR_Status visitRed8Tile(const IZORRed8Tile &tile) override;
    ZOR_Status visitRed16Tile(const IZORRed16Tile &tile) override;
    ZOR_Status visitGreen8Tile(const IZORGreen8Tile &tile) override;
    ZOR_Status visitGreen16Tile(const IZORGreen16Tile &tile) override;
    ZOR_Status visitBlue8Tile(const IZORBlue8Tile &tile) override;
    ZOR_Status visitBlue16Tile(const IZORBlue16Tile &tile) override;
    ZOR_Status visitAlpha8Tile(const IZORAlpha8Tile &tile) override;
    ZOR_Status visitAlpha16Tile(const IZORAlpha16Tile &tile) override;
    ZOR_Status visitInt8Tile(const IZORInt8Tile &tile) override;
    ZOR_Status visitUInt8Tile(const IZORUInt8Tile &tile) override;
    ZOR_Status visitInt16Tile(const IZORInt16Tile &tile) override;
    ZOR_Status visitUInt16Tile(const IZORUInt16Tile &tile) override;
    ZOR_Status visitInt32Tile(const IZORInt32Tile &tile) override;
    ZOR_Status visitUInt32Tile(const IZORUInt32Tile &tile) override;
    ZOR_Status visitInt64Tile(const IZORInt64Tile &tile) override;
    ZOR_Status visitUInt64Tile(const IZORUInt64Tile &tile) override;
    ZOR_Status visitReal32Tile(const IZORReal32Tile &tile) override;
    ZOR_Status visitReal64Tile(const IZORReal64Tile &tile) override;
    ZOR_Status visitStringTile(const IZORStringTile &tile) override;

private:
    ZOR_Status print(const QString &text);
    // The components of the current cell, `count` unsigned values of T, joined by ", ".
    template <class T>
    ZOR_Status printComponents(const IZORTile &tile, int count);
    template <class T>
    ZOR_Status printSigned(const IZORTile &tile);

    QString *output_ = nullptr;
};
