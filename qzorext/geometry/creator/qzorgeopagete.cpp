/*
 * Edits geometries that are plain lists of vertices, with one template for all kinds and the
 * differences left to createGeometry and geometryToRows. On the way out, getXML reads the complete
 * table rows into coordinate arrays, createGeometry builds the engine object from them, and the
 * base's toXML writes and destroys it. On the way in, setGeometry checks the kind, turns the
 * vertices into rows of text and reloads the table. The 2D or 3D state kept by the base decides
 * whether the Z column is shown, read and checked. The face page adds a choice of how its outline
 * is closed.
 */
#include "geometry/creator/qzorgeopagete_p.h"

#include "widgets/controls/qzorcombobox.h"
#include "widgets/itemviews/qzordelegate.h"
#include "widgets/itemviews/qzortableedit.h"
#include "widgets/itemviews/qzortableview.h"

#include <qzorcore/qzorstring.h>
#include <uiparammodel/qzordoublevalidator.h>

#include <QScopedPointer>
#include <zor/geometry/izorcurve.h>
#include <zor/geometry/izorface.h>
#include <zor/geometry/izorgeometrytools.h>
#include <zor/geometry/izorline.h>
#include <zor/geometry/izorpolygon.h>
#include <zor/geometry/izortrianglefan.h>
#include <zor/geometry/izortrianglestrip.h>

#include <QGridLayout>
#include <QLabel>

#include <vector>

namespace {

// Ties a page's T to the kind setGeometry accepts. The general form has no body, so a new T needs
// its own specialization here.
template <class T>
constexpr ZOR_GeometryKind kindOf();
template <>
constexpr ZOR_GeometryKind kindOf<IZORLine>()
{
    return ZOR_GEOM_LINE;
}
template <>
constexpr ZOR_GeometryKind kindOf<IZORPolygon>()
{
    return ZOR_GEOM_POLYGON;
}
template <>
constexpr ZOR_GeometryKind kindOf<IZORTriangleStrip>()
{
    return ZOR_GEOM_TRIANGLE_STRIP;
}
template <>
constexpr ZOR_GeometryKind kindOf<IZORTriangleFan>()
{
    return ZOR_GEOM_TRIANGLE_FAN;
}
template <>
constexpr ZOR_GeometryKind kindOf<IZORFace>()
{
    return ZOR_GEOM_FACE;
}

QStringList vertexRow(double x, double y, double z)
{
    return {QZORGeoPage::formatNumber(x), QZORGeoPage::formatNumber(y), QZORGeoPage::formatNumber(z)};
}

QList<QStringList> lineRows(const IZORLine *line)
{
    QList<QStringList> rows;
    for (ZOR_UInt32 i = 0; i < line->numPoints(); ++i) {
        double x = 0, y = 0, z = 0;
        line->getPointAt(i, x, y, z);
        rows << vertexRow(x, y, z);
    }
    return rows;
}

// The outline's vertices, read from a line the tools make and destroy.
QList<QStringList> outlineRows(IZORGeometryTools *tools, const IZORGeometry *area)
{
    // The kind test must come before the static_cast below, which checks nothing itself. An area
    // that is null or not a polygon gives an empty list.
    if (!area || !area->isGeometryKind(ZOR_GEOM_POLYGON))
        return {};
    const IZORCurve *outline = static_cast<const IZORPolygon *>(area)->getBoundary();
    IZORLine *line = outline ? outline->getAsLine() : nullptr;
    if (!line)
        return {};
    const QList<QStringList> rows = lineRows(line);
    // The rows hold the coordinates as text, so the line can be destroyed before they are
    // returned.
    tools->destroyGeometry(line);
    return rows;
}

template <class T>
QList<QStringList> surfaceRows(const T *surface)
{
    QList<QStringList> rows;
    for (ZOR_UInt32 i = 0; i < surface->numVertices3D(); ++i) {
        double x = 0, y = 0, z = 0;
        surface->getVertexAt(i, x, y, z);
        rows << vertexRow(x, y, z);
    }
    return rows;
}

// A null z picks the overload without Z, so the line comes out 2D; this is how the page's 2D state
// reaches the engine.
IZORLine *makeLine(IZORGeometryTools *tools, int count, const double *x, const double *y, const double *z)
{
    return z ? tools->createLine(count, x, y, z) : tools->createLine(count, x, y);
}

} // namespace

template <class T>
QZORGeoPageTE<T>::QZORGeoPageTE(QWidget *parent)
    : QZORGeoPage(parent)
    , table_(new QZORTableEdit({QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")}, true, nullptr, this))
{
    // A Qt view does not take ownership of its delegate, so the page is made the parent of both
    // the delegate and its validator.
    table_->view()->setItemDelegate(new QZORDelegate(makeNumberValidator(this), this));
    table_->setDefaultValue(QStringLiteral("0"));
    grid()->addWidget(table_, 0, 0, 1, 2);
    // Brings the Z column in line with the starting state. In a constructor the call reaches this
    // class's set3d, never a subclass's, and it needs table_ and its view to exist already.
    set3d(is3d() ? 1 : 0);
}

template <class T>
void QZORGeoPageTE<T>::set3d(int state)
{
    QZORGeoPage::set3d(state);
    // Z is only hidden, not cleared: texts in the column stay in the table and count again when
    // the page returns to 3D.
    table_->view()->setColumnHidden(2, state == 0);
    table_->view()->computeInitialColumnWidths();
    table_->view()->setResizableColumns({}, -1);
}

template <class T>
QString QZORGeoPageTE<T>::getXML() const
{
    if (!tools())
        return QString();
    const QList<QStringList> rows = table_->data(QZORTableEdit::CompleteRowsOnly, QZORTableEdit::Plain);
    if (rows.isEmpty())
        return QString();
    const int count = rows.size();
    // In 2D the z vector stays empty and must not be indexed, hence the is3d() test in the loop
    // and the null pointer passed on below.
    std::vector<double> x(count), y(count), z(is3d() ? count : 0);
    for (int i = 0; i < count; ++i) {
        const QStringList &row = rows.at(i);
        x[i] = row.value(0).toDouble();
        y[i] = row.value(1).toDouble();
        if (is3d())
            z[i] = row.value(2).toDouble();
    }
    // The arrays belong to this call and end with it; toXML destroys the geometry and turns a null
    // one into an empty text.
    return toXML(createGeometry(count, x.data(), y.data(), is3d() ? z.data() : nullptr));
}

template <class T>
QString QZORGeoPageTE<T>::invalidNumber() const
{
    const QScopedPointer<QZORDoubleValidator> numbers(makeNumberValidator(nullptr));
    const QList<QStringList> rows = table_->data(QZORTableEdit::CompleteRowsOnly, QZORTableEdit::Plain);
    // Looks at the same cells as getXML: in 2D a bad text left in the hidden Z column is not
    // reported, because it would not be used.
    const int columns = is3d() ? 3 : 2;
    for (const QStringList &row : rows) {
        for (int column = 0; column < columns && column < row.size(); ++column) {
            const QString text = row.at(column).trimmed();
            double number = 0;
            // The scan runs row by row and stops at the first bad cell. With the rows "1", "2" and
            // "1e999", "4" it returns "1e999".
            if (!text.isEmpty() && !numbers->toDouble(text, number))
                return text;
        }
    }
    return QZORGeoPage::invalidNumber();
}

template <class T>
bool QZORGeoPageTE<T>::setGeometry(const IZORGeometry *geometry)
{
    if (!tools())
        return false;
    if (!geometry || !geometry->isGeometryKind(kindOf<T>()))
        return false;
    QList<QStringList> rows = geometryToRows(geometry);
    for (QStringList &row : rows) {
        if (row.size() < 3)
            continue;
        // A vertex without a Z value can arrive as NaN, which formatNumber writes as "nan". That
        // text is no number for the cell, so it is emptied here and becomes "0" in the next step,
        // as does a Z that was empty from the start.
        if (row[2] == QLatin1String("nan"))
            row[2].clear();
        if (row[2].isEmpty())
            row[2] = QStringLiteral("0");
    }
    table_->setData(rows, QZORTableEdit::Plain);
    // Comes after setData so that the column widths set3d computes are worked out with the new
    // rows in place.
    set3d(geometry->is3D() ? 1 : 0);
    return true;
}

// The general form is what the face kind gets here; QZORFaceGeoPage overrides it, because the
// engine call for a face also needs the closing method.
template <class T>
IZORGeometry *QZORGeoPageTE<T>::createGeometry(int, const double *, const double *, const double *) const
{
    return nullptr;
}

template <>
IZORGeometry *QZORGeoPageTE<IZORLine>::createGeometry(int count, const double *x, const double *y,
                                                      const double *z) const
{
    return makeLine(tools(), count, x, y, z);
}

template <>
IZORGeometry *QZORGeoPageTE<IZORPolygon>::createGeometry(int count, const double *x, const double *y,
                                                         const double *z) const
{
    IZORLine *line = makeLine(tools(), count, x, y, z);
    if (!line)
        return nullptr;
    IZORPolygon *polygon = tools()->createPolygonFromCurve(line);
    // The line is destroyed here only when no polygon was made. On success it must not be
    // destroyed as well, since the polygon was built on it.
    if (!polygon)
        tools()->destroyGeometry(line);
    return polygon;
}

template <>
IZORGeometry *QZORGeoPageTE<IZORTriangleStrip>::createGeometry(int count, const double *x, const double *y,
                                                               const double *z) const
{
    return tools()->createTriangleStrip(count, x, y, z);
}

template <>
IZORGeometry *QZORGeoPageTE<IZORTriangleFan>::createGeometry(int count, const double *x, const double *y,
                                                             const double *z) const
{
    return tools()->createTriangleFan(count, x, y, z);
}

// Used for strips and fans, whose vertices are read directly. The cast relies on the kind check
// setGeometry makes first.
template <class T>
QList<QStringList> QZORGeoPageTE<T>::geometryToRows(const IZORGeometry *geometry) const
{
    return surfaceRows(static_cast<const T *>(geometry));
}

template <>
QList<QStringList> QZORGeoPageTE<IZORLine>::geometryToRows(const IZORGeometry *geometry) const
{
    return lineRows(static_cast<const IZORLine *>(geometry));
}

template <>
QList<QStringList> QZORGeoPageTE<IZORPolygon>::geometryToRows(const IZORGeometry *geometry) const
{
    return outlineRows(tools(), geometry);
}

// A face is shown by the outline of its area, so it goes through the same reading as a polygon.
template <>
QList<QStringList> QZORGeoPageTE<IZORFace>::geometryToRows(const IZORGeometry *geometry) const
{
    return outlineRows(tools(), static_cast<const IZORFace *>(geometry)->getArea());
}

// The instantiations must follow the specializations above, since a member has to be specialized
// before its first instantiation. They also give other source files the member code, which is
// defined only here.
template class QZORGeoPageTE<IZORLine>;
template class QZORGeoPageTE<IZORPolygon>;
template class QZORGeoPageTE<IZORTriangleStrip>;
template class QZORGeoPageTE<IZORTriangleFan>;
template class QZORGeoPageTE<IZORFace>;

QZORFaceGeoPage::QZORFaceGeoPage(QWidget *parent)
    : QZORGeoPageTE<IZORFace>(parent)
    , closing_(new QZORComboBox(QStringLiteral("FaceGeometryCreator"), this))
{
    QGridLayout *layout = grid();
    // Taken before anything is added: with the table alone in row 0 this is 1, so the label goes
    // to row 1 and the list to row 2.
    const int row = layout->rowCount();
    layout->addWidget(new QLabel(tr("Curve closing method:"), this), row, 0, 1, 2);
    // The position in the list, not the translated text, is what createGeometry hands to the
    // engine, so the order of these three items must not change.
    closing_->addItem(tr("Average"));
    closing_->addItem(tr("Extend"));
    closing_->addItem(tr("Extend or Average"));
    closing_->setToolTip(tr(
        "This controls how the curve is closed.\nIn Average mode, the curve is closed by modifying the current start "
        "and end points of the curve to be the average of the two points.\nIn Extend mode, the curve will be closed "
        "from the end point to the start point by a straight line.\nIn Extend or Average mode, if the start and end "
        "points differ by at most one of X,Y, or Z, Average is chosen, otherwise it defaults to Extend."));
    closing_->setCurrentIndex(0);
    layout->addWidget(closing_, row + 1, 0, 1, 2);
}

IZORGeometry *QZORFaceGeoPage::createGeometry(int count, const double *x, const double *y, const double *z) const
{
    return tools()->createFace(count, x, y, z, closing_->currentIndex());
}
