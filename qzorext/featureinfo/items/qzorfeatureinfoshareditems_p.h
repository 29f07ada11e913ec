#pragma once

#include "featureinfo/items/qzorfeatureinfoabstractitem.h"
#include "qzorext_export.h"

#include <zor/zortypes.h>

// The lines of a matrix, its columns aligned on their decimal points ("| 1.0 0.5 |"), one line per
// row; "<unavailable>" for a null matrix or a size below 1.
QZOREXT_EXPORT QString matrixToString(const double *matrix, int rows, int columns);

// A reference to a geometry definition of the session's shared object library, and the
// definition's own node once the library gave it (tried again on every request until then).
class QZOREXT_EXPORT QZORFeatureInfoGeometryDefinitionReferenceItem : public QZORFeatureInfoAbstractItemWithDummyChild
{
    Q_OBJECT

public:
    QZORFeatureInfoGeometryDefinitionReferenceItem(ZOR_UInt32 id, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::GEOMETRY_DEFINITION_REFERENCE; }
    QVariant data(int row, int column, int role) override;
    QVariant data(int column, int role) override;
    QString name() const override;
    QZORFeatureInfoAbstractItem *child(int row) override;
    int indexOfChild(QZORFeatureInfoAbstractItem *node) override;

    // Null when the library has no such definition (or there is no session or library).
    QZORFeatureInfoAbstractItem *geometryDefinitionItem();

private:
    ZOR_UInt32 id_;
    QZORFeatureInfoAbstractItem *definition_ = nullptr;
};

// A matrix in the value of its own row (no rows); the node keeps its own copy of
// dimension x dimension entries of a 16-entry row-major matrix.
class QZOREXT_EXPORT QZORFeatureInfoTransformationMatrixItem : public QZORFeatureInfoAbstractItem
{
    Q_OBJECT

public:
    QZORFeatureInfoTransformationMatrixItem(const double *matrix, int dimension, QObject *parent);

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::TRANSFORMATION_MATRIX; }
    using QZORFeatureInfoAbstractItem::data;
    QVariant data(int column, int role) override;
    QString name() const override;
    // The 16 entries, row-major (the identity where it was given none).
    const double *matrix() const { return matrix_; }

private:
    double matrix_[16];
    int dimension_;
};

// The node (dimension 4) of the matrix an engine geometry gives through getTransformation.
template <class Geometry>
QZORFeatureInfoTransformationMatrixItem *transformationMatrixOf(const Geometry *geometry, QObject *parent)
{
    double matrix[16];
    geometry->getTransformation(matrix);
    return new QZORFeatureInfoTransformationMatrixItem(matrix, 4, parent);
}
