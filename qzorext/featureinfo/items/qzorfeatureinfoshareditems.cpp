/*
 * Holds a matrix formatter and two nodes that other feature info items can share. The formatter
 * turns row-major numbers into lines with aligned columns, and the matrix node uses it for its
 * text and tool tip. The reference node stands for a geometry definition known by id: it fetches
 * the definition from the session's library on first need, turns it into a child node through the
 * geometry visitor and keeps that node for later calls.
 */
#include "featureinfo/items/qzorfeatureinfoshareditems_p.h"

#include "featureinfo/items/qzorgeometryitemvisitor.h"

#include <qzorcore/qzorprettynumber.h>
#include <qzorcore/qzorsession.h>
#include <zor/geometry/izorgeometry.h>
#include <zor/geometry/izorgeometrytools.h>
#include <zor/izorlibrary.h>
#include <zor/izorsession.h>

#include <QCoreApplication>
#include <QFont>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <cmath>

QString matrixToString(const double *matrix, int rows, int columns)
{
    if (!matrix || rows < 1 || columns < 1)
        return QCoreApplication::translate("QZORFeatureInfoTransformationMatrixItem", "<unavailable>");
    // The first pass formats the numbers and measures each column; padding has to wait until the
    // widest cell is known.
    QVector<QString> texts(rows * columns);
    QVector<int> integerWidth(rows * columns);
    QVector<int> widestInteger(columns, 0);
    QVector<int> widestFraction(columns, 0);
    QVector<bool> columnHasPoint(columns, false);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const int i = r * columns + c;
            const double value = matrix[i];
            texts[i] = QZORFloatToStringWithPrettyPrecision(value);
            const int point = texts[i].indexOf(QLatin1Char('.'));
            // The integer width counts the characters before the point, including a minus sign, or
            // the whole text when there is no point.
            integerWidth[i] = point < 0 ? texts[i].size() : point;
            if (point >= 0)
                columnHasPoint[c] = true;
            // NaN doesn't widen the integer part, as it is not aligned on the decimal point.
            if (!std::isnan(value))
                widestInteger[c] = std::max(widestInteger[c], integerWidth[i]);
            widestFraction[c] = std::max(widestFraction[c], std::max(0, int(texts[i].size()) - integerWidth[i] - 1));
        }
    }
    QStringList lines;
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        for (int c = 0; c < columns; ++c) {
            const int i = r * columns + c;
            const bool nan = std::isnan(matrix[i]);
            QString cell;
            if (!nan)
                cell.fill(QLatin1Char(' '), std::max(0, widestInteger[c] - integerWidth[i]));
            cell += texts[i];
            if (columnHasPoint[c]) {
                // A cell is as wide as the widest integer part, the point and the longest
                // fraction. For a column holding 1.5 and 10 that is 2 + 1 + 1 = 4: 1.5 gets a
                // space in front, and 10 gets ".0" behind it. NaN is filled up with spaces
                // instead.
                const int width = widestInteger[c] + widestFraction[c] + 1;
                const int tail = width - cell.size();
                if (tail > 0) {
                    if (nan)
                        cell += QString(tail, QLatin1Char(' '));
                    else if (texts[i].contains(QLatin1Char('.')))
                        cell += QString(tail, QLatin1Char('0'));
                    else
                        cell += QLatin1Char('.') + QString(tail - 1, QLatin1Char('0'));
                }
            }
            cells << cell;
        }
        lines << QStringLiteral("| ") + cells.join(QLatin1Char(' ')) + QStringLiteral(" |");
    }
    return lines.join(QLatin1Char('\n'));
}

QZORFeatureInfoGeometryDefinitionReferenceItem::QZORFeatureInfoGeometryDefinitionReferenceItem(ZOR_UInt32 id,
                                                                                               QObject *parent)
    : QZORFeatureInfoAbstractItemWithDummyChild(parent)
    , id_(id)
{
    addRow(FeatureInfoItemType::GEOMETRY_DEFINITION);
}

QString QZORFeatureInfoGeometryDefinitionReferenceItem::name() const
{
    return tr("Geometry Definition Reference");
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoGeometryDefinitionReferenceItem::geometryDefinitionItem()
{
    // A failed lookup is not remembered, so a later call tries again.
    if (definition_)
        return definition_;
    IZORSession *session = QZORGetSession();
    IZORLibrary *library = session ? session->getLibrary() : nullptr;
    IZORGeometry *geometry = library ? library->getGeometryDefinition(id_) : nullptr;
    if (!geometry)
        return nullptr;
    // Passing true gives the geometry to the node that the visitor makes.
    QZORGeometryItemVisitor visitor(this, true);
    if (geometry->acceptGeometryVisitorConst(visitor) == 0)
        definition_ = visitor.takeNode();
    if (!definition_) {
        // No node took the geometry over, so it is destroyed here. The session needs no check,
        // because the geometry was obtained through it.
        if (IZORGeometryTools *tools = session->getGeometryTools())
            tools->destroyGeometry(geometry);
        return nullptr;
    }
    // The definition node takes over the matrix of this reference, if there is one, when it is
    // made; a matrix set on the reference later is not passed on here.
    if (instanceMatrix())
        definition_->setInstanceMatrix(instanceMatrix());
    return definition_;
}

QVariant QZORFeatureInfoGeometryDefinitionReferenceItem::data(int column, int role)
{
    if (column == 0 && role == Qt::DisplayRole)
        return displayName(false) + QStringLiteral(": ") + QString::number(id_);
    return baseData(column, role);
}

QVariant QZORFeatureInfoGeometryDefinitionReferenceItem::data(int row, int column, int role)
{
    if (rowType(row) == FeatureInfoItemType::GEOMETRY_DEFINITION) {
        // Asking for this row's data already loads the definition, even if the row is never
        // expanded.
        QZORFeatureInfoAbstractItem *definition = geometryDefinitionItem();
        if (!definition) {
            if (role == Qt::DisplayRole && column == 0)
                return tr("Geometry Definition");
            if (role == Qt::DisplayRole && column == 1)
                return tr("<unavailable>");
        } else {
            return childRowData(definition, row, column, role, tr("Geometry Definition: "));
        }
    }
    return QZORFeatureInfoAbstractItemWithDummyChild::data(row, column, role);
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoGeometryDefinitionReferenceItem::child(int row)
{
    if (rowType(row) == FeatureInfoItemType::GEOMETRY_DEFINITION) {
        if (QZORFeatureInfoAbstractItem *definition = geometryDefinitionItem())
            return definition;
    }
    return QZORFeatureInfoAbstractItemWithDummyChild::child(row);
}

int QZORFeatureInfoGeometryDefinitionReferenceItem::indexOfChild(QZORFeatureInfoAbstractItem *node)
{
    // The definition is the single row added here, hence index 0. The comparison uses the stored
    // pointer, so a search does not trigger loading.
    if (node && node == definition_)
        return 0;
    return QZORFeatureInfoAbstractItemWithDummyChild::indexOfChild(node);
}

QZORFeatureInfoTransformationMatrixItem::QZORFeatureInfoTransformationMatrixItem(const double *matrix, int dimension,
                                                                                 QObject *parent)
    : QZORFeatureInfoAbstractItem(parent)
    , dimension_(std::clamp(dimension, 0, 4))
{
    // In a 4 x 4 matrix stored by rows the diagonal is at 0, 5, 10 and 15, the multiples of 5.
    // This identity stays when no matrix is given.
    for (int i = 0; i < 16; ++i)
        matrix_[i] = (i % 5 == 0) ? 1.0 : 0.0;
    // A given matrix must have all 16 values, even when a smaller dimension is shown.
    if (matrix)
        std::copy(matrix, matrix + 16, matrix_);
}

QString QZORFeatureInfoTransformationMatrixItem::name() const
{
    return tr("Transformation Matrix");
}

QVariant QZORFeatureInfoTransformationMatrixItem::data(int column, int role)
{
    if (column == 1) {
        // The shown entries are the first dimension x dimension of the stored matrix.
        QVector<double> shown;
        for (int r = 0; r < dimension_; ++r) {
            // The stored rows are always 4 wide, so a dimension of 3 picks 0 to 2, 4 to 6 and 8 to
            // 10. With dimension 0 nothing is picked and the formatter answers "<unavailable>".
            for (int c = 0; c < dimension_; ++c)
                shown << matrix_[r * 4 + c];
        }
        const QString text = matrixToString(shown.constData(), dimension_, dimension_);
        if (role == Qt::DisplayRole)
            return text;
        // The padding lines up only in a font whose characters are equally wide.
        if (role == Qt::FontRole)
            return QFont(QStringLiteral("Courier New"));
        if (role == Qt::ToolTipRole)
            return name() + QStringLiteral("\n") + text;
    }
    return baseData(column, role);
}
