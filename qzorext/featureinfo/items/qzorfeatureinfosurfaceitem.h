#pragma once

#include "featureinfo/items/qzorfeatureinfogeometryitem.h"
#include "qzorext_export.h"

class IZORCompositeSurface;
class IZORFace;
class IZORRectangleFace;
class IZORSurface;
class IZORTriangleFan;
class IZORTriangleStrip;
class QZORFeatureInfoTransformationMatrixItem;

// The base of the surface nodes: the sidedness row every surface has.
class QZOREXT_EXPORT QZORFeatureInfoSurfaceItem : public QZORFeatureInfoGeometryItem
{
    Q_OBJECT

public:
    QZORFeatureInfoSurfaceItem(const IZORSurface *surface, bool ownsGeometry, QObject *parent);

    using QZORFeatureInfoGeometryItem::data;
    QVariant data(int row, int column, int role) override;

protected:
    // Surfaces at this level have no icon of their own.
    QString iconName() const override { return QString(); }
    ZOR_UInt32 appearanceReference(bool front) const override;

private:
    const IZORSurface *surface_;
};

// The base of the surfaces made of faces: the number-of-faces row of those that have one.
class QZOREXT_EXPORT QZORFeatureInfoSimpleSurfaceItem : public QZORFeatureInfoSurfaceItem
{
    Q_OBJECT

public:
    QZORFeatureInfoSimpleSurfaceItem(const IZORSurface *surface, bool ownsGeometry, QObject *parent);

    using QZORFeatureInfoSurfaceItem::data;
    QVariant data(int row, int column, int role) override;

protected:
    QString iconName() const override { return className(); }

private:
    const IZORSurface *simpleSurface_;
};

// A face: its area as a node of its own, transformed by the face's matrix when it has one.
class QZOREXT_EXPORT QZORFeatureInfoFaceItem : public QZORFeatureInfoSimpleSurfaceItem
{
    Q_OBJECT

public:
    QZORFeatureInfoFaceItem(const IZORFace *face, bool ownsGeometry, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::FACE; }
    QVariant data(int row, int column, int role) override;
    QString name() const override { return QStringLiteral("IZORFace"); }
    QString className() const override { return name(); }
    QZORFeatureInfoAbstractItem *child(int row) override;

    // Null when the area's node cannot be built (tried again on the next call).
    QZORFeatureInfoAbstractItem *areaItem();
    QZORFeatureInfoTransformationMatrixItem *transformationMatrixItem();

private:
    const IZORFace *face_;
    QZORFeatureInfoAbstractItem *area_ = nullptr;
    QZORFeatureInfoTransformationMatrixItem *matrix_ = nullptr;
};

// A rectangle face: its two corners in its own system, marked in the feature's through its matrix.
class QZOREXT_EXPORT QZORFeatureInfoRectangleFaceItem : public QZORFeatureInfoSimpleSurfaceItem
{
    Q_OBJECT

public:
    QZORFeatureInfoRectangleFaceItem(const IZORRectangleFace *face, bool ownsGeometry, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::RECTANGLE_FACE; }
    QVariant data(int row, int column, int role) override;
    QString name() const override { return QStringLiteral("IZORRectangleFace"); }
    QString className() const override { return name(); }

    QZORFeatureInfoTransformationMatrixItem *transformationMatrixItem();

private:
    const IZORRectangleFace *face_;
    QZORFeatureInfoTransformationMatrixItem *matrix_ = nullptr;
};

// What triangle strips and fans share: their points under a coordinates node, summarised in the
// node's own row.
class QZOREXT_EXPORT QZORFeatureInfoTrianglesItem : public QZORFeatureInfoSimpleSurfaceItem
{
    Q_OBJECT

public:
    QZORFeatureInfoTrianglesItem(const IZORSurface *surface, bool ownsGeometry, QObject *parent);

    QVariant data(int row, int column, int role) override;
    QVariant data(int column, int role) override;
    QZORFeatureInfoAbstractItem *child(int row) override;

    // The node of a new line through the points, which it owns; null when the engine gives none
    // (tried again on the next call).
    QZORFeatureInfoCoordinatesItem *coordinatesItem();

protected:
    // The rows after the base rows; the strip adds its orientation before the coordinates.
    void addTriangleRows(bool withOrientation);
    virtual IZORLine *pointsAsLine() const = 0;
    virtual int pointCount() const = 0;

private:
    QZORFeatureInfoCoordinatesItem *coordinates_ = nullptr;
};

class QZOREXT_EXPORT QZORFeatureInfoTriangleStripItem : public QZORFeatureInfoTrianglesItem
{
    Q_OBJECT

public:
    QZORFeatureInfoTriangleStripItem(const IZORTriangleStrip *strip, bool ownsGeometry, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::TRIANGLE_STRIP; }
    QVariant data(int row, int column, int role) override;
    using QZORFeatureInfoTrianglesItem::data;
    QString name() const override { return QStringLiteral("IZORTriangleStrip"); }
    QString className() const override { return name(); }

protected:
    IZORLine *pointsAsLine() const override;
    int pointCount() const override;

private:
    const IZORTriangleStrip *strip_;
};

class QZOREXT_EXPORT QZORFeatureInfoTriangleFanItem : public QZORFeatureInfoTrianglesItem
{
    Q_OBJECT

public:
    QZORFeatureInfoTriangleFanItem(const IZORTriangleFan *fan, bool ownsGeometry, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::TRIANGLE_FAN; }
    QString name() const override { return QStringLiteral("IZORTriangleFan"); }
    QString className() const override { return name(); }

protected:
    IZORLine *pointsAsLine() const override;
    int pointCount() const override;

private:
    const IZORTriangleFan *fan_;
};

// A composite surface: one paged row per surface part, each part's node built when first shown.
class QZOREXT_EXPORT QZORFeatureInfoCompositeSurfaceItem : public QZORFeatureInfoSurfaceItem
{
    Q_OBJECT

public:
    QZORFeatureInfoCompositeSurfaceItem(const IZORCompositeSurface *surface, bool ownsGeometry, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::COMPOSITE_SURFACE; }
    QVariant data(int row, int column, int role) override;
    QVariant data(int column, int role) override;
    QString name() const override { return QStringLiteral("IZORCompositeSurface"); }
    QString className() const override { return name(); }
    QZORFeatureInfoAbstractItem *child(int row) override;
    int indexOfChild(QZORFeatureInfoAbstractItem *node) override;
    QString skippedRangePrefix() const override { return tr("Parts"); }

    int partCount() const;
    // The node of a copy of part index, or null; the caller keeps it.
    QZORFeatureInfoAbstractItem *createPart(int index);

protected:
    QString iconName() const override { return className(); }

private:
    QZORFeatureInfoAbstractItem *partItem(int row);

    const IZORCompositeSurface *composite_;
};
