/*
 * Checks the item nodes that present vector geometries in the feature view: their labels, values,
 * tooltips, decorations, child rows and transformed locations. Many tests get a node from nodeOf
 * and read it through rowCount, data and child, while others run the visitor on very large or deep
 * geometry or set a feature on a complete model. Display text mostly keeps local coordinates, and
 * Qt::UserRole carries the location after the matrices are applied. Children are built when asked
 * for, so an instance matrix has to be set on a node before its children are read. The session's
 * library and the dark mode setting are shared by all tests in the process.
 */
#include "featurefixtures.h"

#include "featureinfo/items/qzorfeatureinfoabstractitem.h"
#include "featureinfo/items/qzorfeatureinfoappearancereferenceitem.h"
#include "featureinfo/items/qzorfeatureinfoareaitem.h"
#include "featureinfo/items/qzorfeatureinfocurveitem.h"
#include "featureinfo/items/qzorfeatureinfomeshitem.h"
#include "featureinfo/items/qzorfeatureinfomultipartsgeometryitem.h"
#include "featureinfo/items/qzorfeatureinfopointitem.h"
#include "featureinfo/items/qzorfeatureinfoshareditems_p.h"
#include "featureinfo/items/qzorfeatureinfosoliditem.h"
#include "featureinfo/items/qzorfeatureinfosurfaceitem.h"
#include "featureinfo/items/qzorfeatureinfovaluetexts_p.h"
#include "featureinfo/items/qzorgeometryitemvisitor.h"
#include "featureinfo/items/qzorgeometryitemvisitor_p.h"
#include "featureinfo/qzorfeatureitemmodel.h"
#include "modelcheck.h"

#include <qzorres/qzorresourcemanager.h>
#include <zor/geometry/izorappearance.h>
#include <zor/geometry/zorgeometrycore.h>
#include <zor/zorlibraryimpl.h>

#include <QBrush>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QtTest>

#include <memory>

namespace {

using Node = std::unique_ptr<QZORFeatureInfoAbstractItem>;

// The node of a copy of the named fixture (the copy belongs to the node).
Node nodeOf(const QString &fixture)
{
    // The second member of each pair is a factory, so only the geometry of the matching fixture is
    // built.
    for (const auto &kind : kindFixtures()) {
        if (kind.first != fixture)
            continue;
        IZORGeometry *geometry = kind.second();
        Node node(createGeometryItem(geometry, nullptr));
        // The fixture can be destroyed before anyone reads the node, because the node works on its
        // own copy.
        tools()->destroyGeometry(geometry);
        return node;
    }
    // An unknown name gives null. rowTables checks for that, but several other tests dereference
    // the result at once, so the names they pass must exist in kindFixtures().
    return nullptr;
}

// Each row as "label | value".
QStringList rowTexts(QZORFeatureInfoAbstractItem *node)
{
    // A value may itself contain bars and line breaks. A matrix row therefore reads
    // "Transformation Matrix | | 1 0 0 10 |" and goes on over three more lines within the same
    // list entry.
    QStringList rows;
    for (int row = 0; row < node->rowCount(); ++row)
        rows << node->data(row, 0, Qt::DisplayRole).toString() + QStringLiteral(" | ")
                    + node->data(row, 1, Qt::DisplayRole).toString();
    return rows;
}

// QVariant::value gives a default-constructed coordinate when nothing convertible is stored, so a
// missing location appears only as wrong numbers in the comparison that follows.
ZORCoord3D location(const QVariant &value)
{
    return value.value<ZORCoord3D>();
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data runs first and fills the table
// from which its namesake fetches one row at a time.
class tst_QZORFeatureInfoGeometryItems : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each table row names a fixture and gives the expected type, the node's own two texts and its
    // child rows in order. The lists are compared whole, so adding, moving or rewording a row in
    // an item means changing every case of that kind. The row positions are also used as child
    // indexes by the tests further down.
    void rowTables_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("rows");
        // Five coordinates are shortened to the first and the last. The lines with two coordinates
        // in the path and pipe cases are written out in full.
        QTest::newRow("closed line") << "closed line" << int(FeatureInfoItemType::LINE) << "IZORLine (5 Coordinates)"
                                     << "(0, 0), ..., (0, 0)"
                                     << QStringList{"Closed | Closed In 2D",
                                                    "Coordinates (5) | Coordinate Dimension: 2"};
        QTest::newRow("arc by center point") << "arc by center point" << int(FeatureInfoItemType::ARC) << "IZORArc"
                                             << "Arc By Center Point"
                                             << QStringList{"Closed | No",
                                                            "CW/CCW | Counter Clockwise",
                                                            "(Circle) Radius | 2",
                                                            "Center Point | 0, 0",
                                                            "Rotation (Degrees CCW) | 0",
                                                            "Start Angle (Degrees CCW) | 0",
                                                            "Sweep Angle (Degrees CCW) | 90"};
        // An ellipse has two radius rows where a circle has one. The sweep is negative because the
        // arc runs clockwise, from (2, 0) half way round to (-2, 0). The ends carry a third
        // coordinate, while the center is given in two.
        QTest::newRow("arc by center point with ends")
            << "arc by center point with ends" << int(FeatureInfoItemType::ARC) << "IZORArc"
            << "Arc By Center Point With Ends"
            << QStringList{"Closed | No",
                           "CW/CCW | Clockwise",
                           "(Ellipse) Primary Radius | 2",
                           "(Ellipse) Secondary Radius | 1",
                           "Center Point | 0, 0",
                           "Start Point | 2, 0, 5",
                           "End Point | -2, 0, 5",
                           "Rotation (Degrees CCW) | 0",
                           "Start Angle (Degrees CCW) | 0",
                           "Sweep Angle (Degrees CCW) | -180"};
        // The radius and angles follow from the three points: (1, 0), (0, 1) and (-1, 0) lie on
        // the unit circle around the origin, and passing through them in that order is a
        // counter-clockwise sweep of 180 degrees.
        QTest::newRow("arc by three points") << "arc by three points" << int(FeatureInfoItemType::ARC) << "IZORArc"
                                             << "Arc By 3 Points"
                                             << QStringList{"Closed | No",
                                                            "CW/CCW | Counter Clockwise",
                                                            "(Circle) Radius | 1",
                                                            "Start Point | 1, 0",
                                                            "Mid Point | 0, 1",
                                                            "End Point | -1, 0",
                                                            "Rotation (Degrees CCW) | 0",
                                                            "Start Angle (Degrees CCW) | 0",
                                                            "Sweep Angle (Degrees CCW) | 180"};
        // The two coordinate rows already include the shift in the matrix row: 11, 20, 30 is 1, 0,
        // 0 moved by 10, 20 and 30. The text has no space before the third number, and the
        // comparison is exact.
        QTest::newRow("oriented arc")
            << "oriented arc" << int(FeatureInfoItemType::ORIENTED_ARC) << "IZOROrientedArc"
            << ""
            << QStringList{"Closed | No", "Start Coordinate: | 11, 20,30", "End Coordinate: | 10, 21,30",
                           "Transformation Matrix | | 1 0 0 10 |\n| 0 1 0 20 |\n| 0 0 1 30 |\n| 0 0 0  1 |",
                           "Internal Arc: IZORArc | Arc By Center Point"};
        QTest::newRow("path") << "path" << int(FeatureInfoItemType::PATH) << "IZORPath (2 Segments)"
                              << ""
                              << QStringList{"Closed | No", "Segment 0: IZORLine (2 Coordinates) | (0, 0), (1, 0)",
                                             "Segment 1: IZORLine (2 Coordinates) | (1, 0), (1, 1)"};
        // The numbers in angle brackets follow the order of the measure names in the first row, so
        // 7.5 belongs to the measure without a name and NaN to depth.
        QTest::newRow("point") << "oriented point with measures" << int(FeatureInfoItemType::POINT) << "IZORPoint"
                               << "1, 2, 3 <7.5, NaN>"
                               << QStringList{"Measures (2) | <default_measure>, depth", "Orientation | 0, 0, 1, 45"};
        // The markup in the text has to come through unchanged, neither stripped nor escaped. The
        // location appears twice, as a plain row and as a row with a point node, and both are read
        // again with a matrix later on.
        QTest::newRow("text") << "text" << int(FeatureInfoItemType::TEXT) << "IZORText"
                              << "Main <b>St</b>"
                              << QStringList{"Encoding Name | ", "Text Rotation (degrees CCW) | 30", "Text Size | 2.5",
                                             "Text Location As Point | 5, 6", "Text Location: IZORPoint | 5, 6"};
        // Three area rows come before the boundary, which puts the boundary at row 3. Code that
        // goes from a hole to its line relies on that position.
        QTest::newRow("polygon") << "polygon" << int(FeatureInfoItemType::POLYGON) << "IZORPolygon"
                                 << ""
                                 << QStringList{"Linear Boundary | Yes", "Convex | Yes",
                                                "Orientation | Right Hand Rule",
                                                "Boundary: IZORLine (5 Coordinates) | (0, 0), ..., (0, 0)"};
        // The outer boundary takes row 3 after the area rows, so the holes begin at row 4. Hole
        // numbers start at 0 and do not count the outer boundary.
        QTest::newRow("donut") << "donut" << int(FeatureInfoItemType::DONUT) << "IZORDonut"
                               << "2 Inner Boundaries"
                               << QStringList{"Linear Boundary | Yes",
                                              "Convex | No",
                                              "Orientation | Right Hand Rule",
                                              "Outer Boundary: IZORPolygon | ",
                                              "Inner Boundary 0: IZORPolygon | ",
                                              "Inner Boundary 1: IZORPolygon | "};
        // The matrix occupies row 0 and moves every part down by one: part 0 is child 1 and part 1
        // is child 2.
        QTest::newRow("aggregate") << "aggregate with a matrix" << int(FeatureInfoItemType::AGGREGATE)
                                   << "IZORAggregate (2 Parts)"
                                   << ""
                                   << QStringList{"Transformation Matrix | | 1 0 0 10 |\n| 0 1 0 20 |\n| 0 0 1 30 |\n"
                                                  "| 0 0 0  1 |",
                                                  "Part 0: IZORPoint | 1, 1",
                                                  "Part 1: IZORLine (5 Coordinates) | (0, 0), ..., (0, 0)"};
        QTest::newRow("geometry instance")
            << "geometry instance" << int(FeatureInfoItemType::AGGREGATE) << "IZORAggregate (Geometry Instance)"
            << ""
            << QStringList{"Geometry Instance Local Origin | 4, 5, 6",
                           "Geometry Instance Matrix | | 1 0 0 10 |\n| 0 1 0 20 |\n| 0 0 1 30 |\n| 0 0 0  1 |",
                           "Geometry Definition Reference: 1 | "};
        QTest::newRow("multiple geometry") << "multiple geometry" << int(FeatureInfoItemType::AGGREGATE)
                                           << "IZORAggregate (Multiple Geometry: 1 Geometry)"
                                           << "" << QStringList{"Part 0: IZORPoint | 1, 1"};
        QTest::newRow("multi-area") << "multi-area" << int(FeatureInfoItemType::MULTI_AREA) << "IZORMultiArea (2 Parts)"
                                    << "" << QStringList{"Part 0: IZORPolygon | ", "Part 1: IZORPolygon | "};
        QTest::newRow("multi-text") << "multi-text" << int(FeatureInfoItemType::MULTI_TEXT) << "IZORMultiText (1 Part)"
                                    << "" << QStringList{"Part 0: IZORText | a"};
        // The library has no appearances with the ids 3 and 4, so the rows name the ids and say so
        // instead of describing an appearance. With both references and the matrix present, the
        // area ends up at row 4.
        QTest::newRow("face") << "face with a matrix" << int(FeatureInfoItemType::FACE) << "IZORFace"
                              << ""
                              << QStringList{"Sidedness | 2-sided",
                                             "Front Appearance Reference | '3' to appearance which is not in the "
                                             "Shared Object Library.",
                                             "Back Appearance Reference | '4' to appearance which is not in the "
                                             "Shared Object Library.",
                                             "Transformation Matrix | | 1 0 0 10 |\n| 0 1 0 20 |\n| 0 0 1 30 |\n"
                                             "| 0 0 0  1 |",
                                             "Area: IZORPolygon | "};
        QTest::newRow("rectangle face")
            << "rectangle face with a matrix" << int(FeatureInfoItemType::RECTANGLE_FACE) << "IZORRectangleFace"
            << ""
            << QStringList{"Sidedness | 0-sided", "First Point | 0, 0, 0", "Second Point | 2, 1, 0",
                           "Transformation Matrix | | 1 0 0 10 |\n| 0 1 0 20 |\n| 0 0 1 30 |\n| 0 0 0  1 |"};
        // Each point after the first two adds a triangle, so four points make 2 faces, and the
        // fan's three points make 1 face with the singular word.
        QTest::newRow("triangle strip") << "triangle strip" << int(FeatureInfoItemType::TRIANGLE_STRIP)
                                        << "IZORTriangleStrip (4 Points)"
                                        << "(0, 0, 0), ..., (1, 1, 0)"
                                        << QStringList{"Sidedness | 0-sided", "Number of Faces | 2 Faces",
                                                       "Orientation | Reversed",
                                                       "Coordinates (4) | Coordinate Dimension: 3"};
        QTest::newRow("triangle fan") << "triangle fan" << int(FeatureInfoItemType::TRIANGLE_FAN)
                                      << "IZORTriangleFan (3 Points)"
                                      << "(0, 0, 0), ..., (1, 1, 0)"
                                      << QStringList{"Sidedness | 0-sided", "Number of Faces | 1 Face",
                                                     "Coordinates (3) | Coordinate Dimension: 3"};
        // The last three rows are differences between the corners: 2 - 0, 3 - 0 and 4 - 0. The
        // matrix row stands before the corners here, while in the pipe case it comes last.
        QTest::newRow("box") << "box with a matrix" << int(FeatureInfoItemType::BOX) << "IZORBox"
                             << ""
                             << QStringList{"Back Appearance Reference | '5' to appearance which is not in the "
                                            "Shared Object Library.",
                                            "Transformation Matrix | | 1 0 0 10 |\n| 0 1 0 20 |\n| 0 0 1 30 |\n"
                                            "| 0 0 0  1 |",
                                            "First Point | 0, 0, 0",
                                            "Second Point | 2, 3, 4",
                                            "Length | 2",
                                            "Width | 3",
                                            "Height | 4"};
        QTest::newRow("extrusion") << "extrusion" << int(FeatureInfoItemType::EXTRUSION) << "IZORExtrusion"
                                   << "" << QStringList{"Base: IZORRectangleFace | ", "Extrusion Vector | <0, 0, 5>"};
        QTest::newRow("pipe") << "pipe with a matrix" << int(FeatureInfoItemType::PIPE) << "IZORPipe"
                              << ""
                              << QStringList{"Inner Radius | 1", "Outer Radius | 2",
                                             "Sweep Path: IZORLine (2 Coordinates) | (0, 0, 0), (10, 0, 0)",
                                             "Transformation Matrix | | 1 0 0 10 |\n| 0 1 0 20 |\n| 0 0 1 30 |\n"
                                             "| 0 0 0  1 |"};
        QTest::newRow("brep solid") << "brep solid" << int(FeatureInfoItemType::BREPSOLID) << "IZORBRepSolid"
                                    << "0 Inner Surfaces"
                                    << QStringList{"Outer Surface: IZORCompositeSurface (1 Part) | "};
        QTest::newRow("composite solid") << "composite solid" << int(FeatureInfoItemType::COMPOSITE_SOLID)
                                         << "IZORCompositeSolid (1 Part)"
                                         << "" << QStringList{"Part 0: IZORBox | "};
        QTest::newRow("csg solid") << "csg solid" << int(FeatureInfoItemType::CSGSOLID) << "IZORCSGSolid"
                                   << "" << QStringList{"Tree Branch: Difference (Binary Operator) | "};
        QTest::newRow("composite surface")
            << "composite surface" << int(FeatureInfoItemType::COMPOSITE_SURFACE) << "IZORCompositeSurface (2 Parts)"
            << ""
            << QStringList{"Sidedness | 0-sided", "Part 0: IZORRectangleFace | ",
                           "Part 1: IZORTriangleFan (3 Points) | (0, 0, 0), ..., (1, 1, 0)"};
    }
    void rowTables()
    {
        QFETCH(QString, fixture);
        QFETCH(int, type);
        QFETCH(QString, label);
        QFETCH(QString, value);
        QFETCH(QStringList, rows);
        Node node = nodeOf(fixture);
        QVERIFY(node);
        QCOMPARE(int(node->type()), type);
        QCOMPARE(node->data(0, Qt::DisplayRole).toString(), label);
        QCOMPARE(node->data(1, Qt::DisplayRole).toString(), value);
        QVERIFY(node->data(0, Qt::FontRole).value<QFont>().bold());
        // QCOMPARE reports only the first difference between two lists, so a mismatch prints all
        // the actual rows beforehand, ready to compare with the table.
        const QStringList actual = rowTexts(node.get());
        if (actual != rows)
            qWarning().noquote() << actual.join(QLatin1String("\n"));
        QCOMPARE(actual, rows);
        // Every row has to yield a node, plain text rows included, and indexOfChild has to lead
        // back to the same row. A tree model depends on this round trip to find the parent's row
        // for an index.
        for (int row = 0; row < node->rowCount(); ++row) {
            QZORFeatureInfoAbstractItem *child = node->child(row);
            QVERIFY(child);
            QCOMPARE(node->indexOfChild(child), row);
        }
    }

    // Follows a matrix from a parent to nodes at different depths. kShift16 moves by (10, 20, 30),
    // so each expected location is the local coordinate plus that shift, with a missing z counted
    // as 0.
    void transformedParentsTransformTheirChildren()
    {
        Node aggregate = nodeOf(QStringLiteral("aggregate with a matrix"));
        QZORFeatureInfoAbstractItem *point = aggregate->child(1);
        QCOMPARE(point->type(), FeatureInfoItemType::POINT);
        // Row 1 is part 0, because the matrix takes row 0. The local point (1, 1) becomes (11, 21,
        // 30), and the parent's row has to report the same place that its child stands for, while
        // the child's text stays at "1, 1".
        const ZORCoord3D shifted = location(aggregate->data(1, 1, Qt::UserRole));
        QCOMPARE(QVector<double>({shifted.x, shifted.y, shifted.z}), QVector<double>({11, 21, 30}));
        QCOMPARE(point->data(1, Qt::DisplayRole).toString(), QStringLiteral("1, 1"));
        auto *line = qobject_cast<QZORFeatureInfoLineItem *>(aggregate->child(2));
        QVERIFY(line);
        // Coordinate 2 of the square is (1, 1), so its y becomes 1 + 20 = 21. The tooltip states
        // the moved coordinate in words.
        QCOMPARE(location(line->coordinatesItem()->data(2, 1, Qt::UserRole)).y, 21.0);
        QVERIFY(line->coordinatesItem()->coordinateToolTip(2).contains(
            QStringLiteral("Transformed coordinate: 11, 21, 30")));

        // A matrix given to a node before its children are built reaches them through every level.
        Node donut = nodeOf(QStringLiteral("donut"));
        // This has to come before the first call of child, since the children take over the matrix
        // when they are built. It then passes through three levels: donut, hole and boundary line.
        // Coordinate 1 of the hole is (1, 0), which ends up at (11, 20, 30).
        donut->setInstanceMatrix(kShift16);
        QZORFeatureInfoAbstractItem *hole = donut->child(donut->pagingOffset());
        auto *boundary = qobject_cast<QZORFeatureInfoLineItem *>(hole->child(3));
        QVERIFY(boundary);
        const ZORCoord3D corner = location(boundary->coordinatesItem()->data(1, 1, Qt::UserRole));
        QCOMPARE(QVector<double>({corner.x, corner.y, corner.z}), QVector<double>({11, 20, 30}));

        Node instance = nodeOf(QStringLiteral("geometry instance"));
        QVERIFY(instance->child(1));
        // The local origin 4, 5, 6 is moved by the instance matrix as well: 4 + 10, 5 + 20 and 6 +
        // 30.
        const ZORCoord3D origin = location(instance->data(0, 1, Qt::UserRole));
        QCOMPARE(QVector<double>({origin.x, origin.y, origin.z}), QVector<double>({14, 25, 36}));
        // The definition sits one level further down: child 2 is the reference row, and its first
        // child is the geometry it refers to. That geometry has to carry the matrix of the
        // instance, although it is reached through a reference.
        QZORFeatureInfoAbstractItem *definition = instance->child(2)->child(0);
        QCOMPARE(definition->type(), FeatureInfoItemType::POINT);
        const ZORCoord3D placed = location(definition->data(1, Qt::UserRole));
        QCOMPARE(QVector<double>({placed.x, placed.y, placed.z}), QVector<double>({11, 22, 30}));

        Node rectangle = nodeOf(QStringLiteral("rectangle face with a matrix"));
        // The text keeps the corner as it is stored, x = 2, while the location for the same cell
        // gives x = 2 + 10 = 12.
        QCOMPARE(rectangle->data(2, 1, Qt::DisplayRole).toString(), QStringLiteral("2, 1, 0"));
        QCOMPARE(location(rectangle->data(2, 1, Qt::UserRole)).x, 12.0);

        Node face = nodeOf(QStringLiteral("face with a matrix"));
        QZORFeatureInfoAbstractItem *area = face->child(4);
        QCOMPARE(area->type(), FeatureInfoItemType::POLYGON);
        QVERIFY(area->instanceMatrix());
        // Matrices are stored in row order, so element 11 is row 2, column 3, which is the shift
        // in z.
        QCOMPARE(area->instanceMatrix()[11], 30.0);

        Node oriented = nodeOf(QStringLiteral("oriented arc"));
        // The internal arc is always looked up as the last row, after the matrix. Its row 3 is the
        // center point, whose local x of 0 becomes 10.
        QZORFeatureInfoAbstractItem *internal = oriented->child(oriented->rowCount() - 1);
        QCOMPARE(internal->type(), FeatureInfoItemType::ARC);
        QCOMPARE(location(internal->data(3, 1, Qt::UserRole)).x, 10.0);
        QCOMPARE(location(oriented->data(1, 1, Qt::UserRole)).x, 11.0);

        Node text = nodeOf(QStringLiteral("text"));
        // The fixture has no matrix of its own, so one is set before any child is read. Both
        // location rows start from x = 5 and have to agree on 15.
        text->setInstanceMatrix(kShift16);
        QCOMPARE(location(text->data(4, 1, Qt::UserRole)).x, 15.0);
        QCOMPARE(location(text->data(3, 1, Qt::UserRole)).x, 15.0);
    }

    // Covers measures in texts and tooltips, and arcs whose values are partly undefined or
    // degenerate.
    void pointRowsAndMeasures()
    {
        Node point = nodeOf(QStringLiteral("oriented point with measures"));
        QCOMPARE(point->data(1, Qt::ToolTipRole).toString(),
                 QStringLiteral("1, 2, 3\n<default_measure> = 7.5\ndepth = NaN"));
        QCOMPARE(point->data(1, 1, Qt::ToolTipRole).toString(),
                 QStringLiteral("Orientation\nx = 0\ny = 0\nz = 1\nrotation = 45"));
        QCOMPARE(location(point->data(1, Qt::UserRole)).z, 3.0);

        Node arc = nodeOf(QStringLiteral("arc by bulge with measures"));
        const QStringList rows = rowTexts(arc.get());
        QVERIFY(rows.contains(QStringLiteral("Start Point | 0, 0 <1>")));
        QVERIFY(rows.contains(QStringLiteral("End Point | 2, 0 <3>")));
        // The row is searched for by its text rather than fixed by number, so the tooltip check
        // does not depend on how many rows come before the end point.
        const int end = rows.indexOf(QStringLiteral("End Point | 2, 0 <3>"));
        QCOMPARE(arc->data(end, 1, Qt::ToolTipRole).toString(),
                 QStringLiteral("End Point = 2, 0\n\nMeasures:\nkm = 3"));

        Node clothoid = nodeOf(QStringLiteral("clothoid"));
        const QStringList clothoidRows = rowTexts(clothoid.get());
        // Rows 1 and 2 are joined before counting, so the check requires exactly one undefined
        // value between them without fixing which of the two rows holds it.
        QCOMPARE(clothoidRows.mid(1, 2).join(QLatin1Char('|')).count(QStringLiteral("<NaN>")), 1);
        QVERIFY(clothoidRows.contains(QStringLiteral("Start Coordinate | 1,2,3")));
        QVERIFY(clothoidRows.contains(QStringLiteral("End Elevation | 4")));
        QVERIFY(clothoidRows.contains(QStringLiteral("Length | 20")));

        // A radius of zero leaves no direction from the center to an end point. The node still has
        // to list its rows and show a sweep of 0 rather than NaN.
        Node zero = nodeOf(QStringLiteral("zero radius arc"));
        QVERIFY(zero->rowCount() > 0);
        QVERIFY(rowTexts(zero.get()).contains(QStringLiteral("Sweep Angle (Degrees CCW) | 0")));
    }

    // Follows references from a face to an appearance, on to its texture and finally to a raster.
    // The objects are added in the opposite order, because each one stores the id that the library
    // returned for the one it points to. The library is shared by the session, so expected texts
    // are built from the returned ids and not from fixed numbers.
    void appearanceAndTextureReferences()
    {
        IZORLibrary *library = QZORGetSession()->getLibrary();
        const double v[] = {1, 2, 3, 4};
        const ZOR_UInt32 rasterId = library->addRaster(tools()->createRaster(2, 2, 1, 0, 0, 1, 1, v));
        auto *texture = new ZORTextureImpl;
        texture->center = std::array<double, 2>{0.5, 0.25};
        texture->wrap = 2;
        texture->transformation = std::array<double, 9>{2, 0, 0, 0, 2, 0, 0, 0, 1};
        texture->raster = rasterId;
        const ZOR_UInt32 textureId = library->addTexture(texture);
        auto *appearance = new ZORAppearanceImpl;
        appearance->name = "brick";
        appearance->description = "wall";
        appearance->alpha = 0.75;
        appearance->colors[IZORAppearance::Diffuse] = std::array<double, 3>{0.5, 0.5, 0.5};
        // A red of 2 lies outside the range from 0 to 1 that QColor accepts. The row must still
        // print the numbers but offer no colour swatch, unlike the grey diffuse colour.
        appearance->colors[IZORAppearance::Specular] = std::array<double, 3>{2, 0, 0};
        appearance->texture = textureId;
        appearance->mappers[4] = 9;
        const ZOR_UInt32 appearanceId = library->addAppearance(appearance);
        auto *unnamed = new ZORAppearanceImpl;
        unnamed->description = "plain";
        const ZOR_UInt32 unnamedId = library->addAppearance(unnamed);

        IZORRectangleFace *face = tools()->createRectangleFace(0, 0, 0, 1, 1, 0);
        // Both sides refer to the same appearance, and still each side needs a node of its own,
        // because the nodes sit in different rows and have different types.
        face->setAppearanceReferences(appearanceId, appearanceId);
        Node node(createGeometryItem(face, nullptr));
        tools()->destroyGeometry(face);
        QCOMPARE(node->data(0, 1, Qt::DisplayRole).toString(), QStringLiteral("2-sided"));
        QZORFeatureInfoAbstractItem *front = node->child(1);
        QZORFeatureInfoAbstractItem *back = node->child(2);
        QVERIFY(front && back && front != back);
        // Asking for the same row again has to return the same node, since a model may keep
        // pointers to nodes in its indexes.
        QCOMPARE(node->child(1), front);
        QCOMPARE(front->type(), FeatureInfoItemType::FRONT_APPEARANCE_REFERENCE);
        QCOMPARE(back->type(), FeatureInfoItemType::BACK_APPEARANCE_REFERENCE);
        QCOMPARE(node->data(1, 1, Qt::DisplayRole).toString(),
                 QStringLiteral("'%1' to appearance named 'brick' (wall)").arg(appearanceId));
        QCOMPARE(
            rowTexts(front),
            (QStringList{"Alpha | 0.75", "Diffuse Color | 0.5, 0.5, 0.5", "Specular Color | 2, 0, 0",
                         QStringLiteral("Texture Reference | %1").arg(textureId), "Mapper Diffuse Map Reference | 9"}));
        QCOMPARE(front->data(1, 1, Qt::DecorationRole).value<QColor>(), QColor::fromRgbF(0.5, 0.5, 0.5));
        QVERIFY(!front->data(2, 1, Qt::DecorationRole).isValid());
        QZORFeatureInfoAbstractItem *textureNode = front->child(3);
        QCOMPARE(textureNode->type(), FeatureInfoItemType::TEXTURE_REFERENCE);
        // A wrap value of 2 is shown as unknown text instead of being dropped, and the nine
        // numbers of the texture's matrix are laid out in three rows.
        QCOMPARE(rowTexts(textureNode),
                 (QStringList{"Center | 0.5, 0.25", "Texture Wrap | Unknown Texture Wrap",
                              "Transformation Matrix | | 2 0 0 |\n| 0 2 0 |\n| 0 0 1 |", "IZORRaster | "}));
        QCOMPARE(textureNode->child(3)->type(), FeatureInfoItemType::RASTER);

        // With no name the text falls back to "unnamed" but keeps the description. Nothing else
        // was set, and values left at their defaults produce no rows.
        QZORFeatureInfoAppearanceReferenceItem plain(unnamedId, true, nullptr);
        QCOMPARE(plain.data(1, Qt::DisplayRole).toString(),
                 QStringLiteral("'%1' to an unnamed appearance (plain)").arg(unnamedId));
        QCOMPARE(plain.rowCount(), 0);
        // Id 0 means that no appearance is set, so the text says it is inherited or default and
        // does not report a failed lookup.
        QZORFeatureInfoAppearanceReferenceItem inherited(0, false, nullptr);
        QCOMPARE(inherited.data(1, Qt::DisplayRole).toString(), QStringLiteral("<inherited_or_default_appearance>"));
        // An id that resolves to no texture still shows its number, and it has no rows to expand.
        QZORFeatureInfoTextureReferenceItem unset(textureId + 1000, nullptr);
        QCOMPARE(unset.rowCount(), 0);
        QCOMPARE(unset.data(1, Qt::DisplayRole).toString(), QString::number(textureId + 1000));
    }

    // Reads a mesh from its pools to the parts and on to the index lists, which point back into
    // the pools. A part's color index 1, for example, is resolved by looking up entry 1 of the
    // color pool.
    void meshPoolsPartsAndIndices()
    {
        Node mesh = nodeOf(QStringLiteral("mesh with pools"));
        QCOMPARE(mesh->type(), FeatureInfoItemType::MESH);
        QCOMPARE(mesh->data(0, Qt::DisplayRole).toString(), QStringLiteral("IZORMesh"));
        const QStringList rows = rowTexts(mesh.get());
        // The comparison starts at row 2, so the pools are rows 2 to 5 and the parts row is 6.
        // Those positions are the child indexes used below.
        QCOMPARE(rows.mid(2),
                 (QStringList{"Vertex Pool (4) | Coordinate Dimension: 3", "Vertex Color Pool (4) | ",
                              "Vertex Normal Pool (4) | ", "Texture Coordinate Pool (4) | U, V", "Parts (2) | "}));
        QCOMPARE(rows.at(0), QStringLiteral("Sidedness | 0-sided"));

        QZORFeatureInfoAbstractItem *vertices = mesh->child(2);
        QCOMPARE(vertices->type(), FeatureInfoItemType::MESH_VERTEX_POOL);
        QCOMPARE(vertices->data(2, 1, Qt::DisplayRole).toString(), QStringLiteral("1, 1, 0"));
        // The pool's tooltip shows the vertex before and after the matrix of the mesh: (0, 0, 0)
        // becomes (10, 20, 30).
        QCOMPARE(vertices->data(0, 1, Qt::ToolTipRole).toString(),
                 QStringLiteral("Local coordinate: \n0: 0, 0, 0\n\nTransformed coordinate: \n0: 10, 20, 30"));
        QCOMPARE(location(vertices->data(2, 1, Qt::UserRole)).x, 11.0);
        QZORFeatureInfoAbstractItem *colors = mesh->child(3);
        QCOMPARE(colors->data(0, 1, Qt::DecorationRole).value<QColor>(), QColor::fromRgbF(0.5, 0.5, 0.5));
        // Color 2 has a component of 2, which no QColor can represent, so the cell keeps its text
        // and has no swatch.
        QVERIFY(!colors->data(2, 1, Qt::DecorationRole).isValid());
        QCOMPARE(colors->data(2, 1, Qt::DisplayRole).toString(), QStringLiteral("2, 0, 0"));
        QCOMPARE(mesh->child(5)->data(1, 1, Qt::DisplayRole).toString(), QStringLiteral("1, 0"));

        QZORFeatureInfoAbstractItem *parts = mesh->child(6);
        QCOMPARE(parts->type(), FeatureInfoItemType::MESH_PARTS);
        QZORFeatureInfoAbstractItem *part = parts->child(0);
        QCOMPARE(parts->indexOfChild(part), 0);
        QCOMPARE(parts->data(0, 0, Qt::DisplayRole).toString(), QStringLiteral("Part 0 (3 vertices)"));
        QCOMPARE(part->data(1, Qt::DisplayRole).toString(), QStringLiteral("Vertex indices: 0, 1, 2"));
        // The normal indices include 9 although the pool holds only four normals. The summary row
        // prints the index as stored, and only the expanded list below marks it as invalid.
        QCOMPARE(rowTexts(part),
                 (QStringList{"Sidedness | 2-sided",
                              "Front Appearance Reference | '77' to appearance which is not in the "
                              "Shared Object Library.",
                              "Vertex indices | 0, 1, 2", "Color indices | 0, 1, 2", "Vertex normal indices | 0, 1, 9",
                              "Front texture coordinate indices | 0, 1, 2"}));
        QCOMPARE(part->child(1)->type(), FeatureInfoItemType::FRONT_APPEARANCE_REFERENCE);
        QCOMPARE(part->data(2, 1, Qt::ToolTipRole).toString(),
                 QStringLiteral("Vertices in local coordinates:\n0: 0, 0, 0\n1: 1, 0, 0\n2: 1, 1, 0"));
        // The second part has a sidedness of its own, which shows that the values are read for
        // each part and not once for the mesh.
        QCOMPARE(parts->child(1)->data(0, 1, Qt::DisplayRole).toString(), QStringLiteral("0-sided"));

        QZORFeatureInfoAbstractItem *colorIndices = part->child(3);
        QZORFeatureInfoAbstractItem *normalIndices = part->child(4);
        QCOMPARE(colorIndices->type(), FeatureInfoItemType::MESH_PART_COLOR_INDICES);
        QCOMPARE(normalIndices->type(), FeatureInfoItemType::MESH_PART_NORMAL_INDICES);
        // An index row borrows its swatch from the pool entry it names: entry 1 is pure red.
        QCOMPARE(colorIndices->data(1, 1, Qt::DecorationRole).value<QColor>(), QColor(Qt::red));
        QCOMPARE(normalIndices->data(2, 0, Qt::DisplayRole).toString(), QStringLiteral("9"));
        // In an index list, column 0 keeps the raw index and column 1 shows what it resolves to.
        // An index past the end of the pool has to be caught before the lookup, so it shows a
        // marker and has no tooltip.
        QCOMPARE(normalIndices->data(2, 1, Qt::DisplayRole).toString(), QStringLiteral("<invalid>"));
        QVERIFY(!normalIndices->data(2, 1, Qt::ToolTipRole).isValid());
        QCOMPARE(normalIndices->data(0, 1, Qt::DisplayRole).toString(), QStringLiteral("0, 0, 1"));
        QZORFeatureInfoAbstractItem *vertexIndices = part->child(2);
        // The index is resolved first and the matrix applied afterwards: index 2 names vertex (1,
        // 1, 0), which lands at (11, 21, 30).
        QCOMPARE(vertexIndices->data(2, 1, Qt::ToolTipRole).toString(),
                 QStringLiteral("Local coordinate: 1, 1, 0\nTransformed coordinate: 11, 21, 30"));
        QCOMPARE(location(vertexIndices->data(2, 1, Qt::UserRole)).y, 21.0);
        QCOMPARE(part->child(5)->data(2, 1, Qt::ToolTipRole).toString(), QStringLiteral("2: 1, 1"));
        // The list node has no text of its own. Its label and summary are supplied by the part,
        // through the part's data for that row.
        QVERIFY(!vertexIndices->data(0, Qt::DisplayRole).isValid());
    }

    // Checks operator trees, the limit on their depth and the effect of matrices on boxes and
    // pipes.
    void solidTreesAndMatrices()
    {
        Node csg = nodeOf(QStringLiteral("csg solid"));
        auto *tree = qobject_cast<QZORFeatureInfoCSGSolidTreeItem *>(csg->child(0));
        QVERIFY(tree);
        QCOMPARE(tree->kind(), int(FeatureInfoItemType::CSGSOLID_BRANCH));
        QCOMPARE(rowTexts(tree), (QStringList{"Left Operand: IZORBox | ", "Right Operand: IZORBox | "}));
        QZORFeatureInfoAbstractItem *right = tree->child(1);
        QCOMPARE(tree->indexOfChild(right), 1);
        QCOMPARE(right->data(1, 0, Qt::DisplayRole).toString(), QStringLiteral("Second Point"));
        QCOMPARE(right->data(1, 1, Qt::DisplayRole).toString(), QStringLiteral("3, 3, 3"));
        // Length is a plain text row, yet its node has to know its parent and row, so that a model
        // can climb back up from it.
        QZORFeatureInfoAbstractItem *length = right->child(2);
        QCOMPARE(length->parent(), right);
        QCOMPARE(right->indexOfChild(length), 2);

        // Nesting past the limit reads past the deep part and shows it as one unknown element.
        IZORGeometry *nested = tools()->createBox(0, 0, 0, 1, 1, 1);
        // Five levels more than the limit. Each pass puts the tree so far on the left and a new
        // box on the right, so the depth grows along the left operands only.
        const int depth = QZORFeatureInfoCSGSolidItem::kMaxTreeDepth + 5;
        for (int i = 0; i < depth; ++i)
            nested = tools()->createCSGSolid(IZORCSGSolid::Union, nested, tools()->createBox(0, 0, 0, 1, 1, 1));
        QZORGeometryItemVisitor visitor(nullptr, true);
        QCOMPARE(nested->acceptGeometryVisitorConst(visitor), ZOR_Status(0));
        Node deep(visitor.takeNode());
        QZORFeatureInfoAbstractItem *above = nullptr;
        // The first child is already the top branch of the tree, so kMaxTreeDepth - 1 further
        // steps reach the deepest branch that is still shown. The loop also remembers the branch
        // just above it, whose right operand comes after the skipped part.
        QZORFeatureInfoAbstractItem *level = deep->child(0);
        for (int i = 0; i < QZORFeatureInfoCSGSolidItem::kMaxTreeDepth - 1; ++i) {
            above = level;
            level = level->child(0);
        }
        QCOMPARE(level->data(0, Qt::DisplayRole).toString(), QStringLiteral("Tree Branch: Union (Binary Operator)"));
        QCOMPARE(level->child(0)->data(0, Qt::DisplayRole).toString(), QStringLiteral("Unknown CSG Solid Tree Item"));
        QCOMPARE(level->child(1)->data(0, Qt::DisplayRole).toString(), QStringLiteral("Unknown CSG Solid Tree Item"));
        // The elements after the skipped part are still read in their places.
        QCOMPARE(above->data(1, 0, Qt::DisplayRole).toString(), QStringLiteral("Right Operand: IZORBox"));
        QCOMPARE(deep->child(0)->data(1, 0, Qt::DisplayRole).toString(), QStringLiteral("Right Operand: IZORBox"));

        Node box = nodeOf(QStringLiteral("box with a matrix"));
        // Row 3 is the second corner, because the appearance and the matrix take the first two
        // rows: 2 + 10 = 12.
        QCOMPARE(location(box->data(3, 1, Qt::UserRole)).x, 12.0);
        QCOMPARE(box->child(1)->type(), FeatureInfoItemType::TRANSFORMATION_MATRIX);
        QCOMPARE(box->child(4)->type(), FeatureInfoItemType::DUMMY);
        QCOMPARE(box->child(0)->type(), FeatureInfoItemType::BACK_APPEARANCE_REFERENCE);

        Node pipe = nodeOf(QStringLiteral("pipe with a matrix"));
        auto *path = qobject_cast<QZORFeatureInfoLineItem *>(pipe->child(2));
        QVERIFY(path);
        // The sweep path is a child geometry and has to receive the pipe's matrix too. Its second
        // coordinate has x = 10, which becomes 20.
        QCOMPARE(location(path->coordinatesItem()->data(1, 1, Qt::UserRole)).x, 20.0);
    }

    // Shows through the full model that a long list is split into pages without renumbering its
    // members. Rows near both ends stay directly visible and the middle is folded into one group
    // row.
    void longListsArePagedWithEngineIndexes()
    {
        IZORDonut *donut = tools()->createDonut(makeSquareArea(100));
        for (int i = 0; i < 40; ++i)
            donut->addInnerBoundary(makeSquareArea(1 + i * 0.01));
        FeatureHolder feature;
        feature->setGeometry(donut);
        QZORFeatureItemModel model(QZORGetSession());
        // The checker is attached before setFeature, so it is already in place while the model
        // changes its contents.
        auto tester = checkModel(&model);
        model.setFeature(feature.get());
        const QModelIndex node = model.index(7, 0);
        QCOMPARE(node.data().toString(), QStringLiteral("IZORDonut"));
        QCOMPARE(model.index(7, 1).data().toString(), QStringLiteral("40 Inner Boundaries"));
        // Four fixed rows, the first ten holes, one group row and the last ten holes make 25. The
        // group at row 4 + 10 = 14 stands for holes 10 to 29, and rows 15 to 24 are holes 30 to
        // 39. The labels keep the engine's index, so row 24 says 39.
        QCOMPARE(model.rowCount(node), 4 + 10 + 1 + 10);
        QCOMPARE(model.index(4, 0, node).data().toString(), QStringLiteral("Inner Boundary 0: IZORPolygon"));
        QCOMPARE(model.index(14, 0, node).data().toString(), QStringLiteral("10 - 29"));
        QCOMPARE(model.index(24, 0, node).data().toString(), QStringLiteral("Inner Boundary 39: IZORPolygon"));
    }

    // Adds two rows for each fixture, one per theme. The theme is part of the row name, so a
    // failure tells which picture is missing.
    void everyKindShowsItsPictureInBothThemes_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("dark");
        for (const auto &kind : kindFixtures()) {
            QTest::newRow(qPrintable(kind.first + QStringLiteral(", light"))) << kind.first << false;
            QTest::newRow(qPrintable(kind.first + QStringLiteral(", dark"))) << kind.first << true;
        }
    }
    void everyKindShowsItsPictureInBothThemes()
    {
        QFETCH(QString, fixture);
        QFETCH(bool, dark);
        // The mode is global to the process, so it is set before the node is built and its icon
        // fetched.
        QZORResourceManager::setDarkMode(dark);
        const Node node = nodeOf(fixture);
        QVERIFY(node);
        const QIcon icon = node->data(0, Qt::DecorationRole).value<QIcon>();
        // Light mode is restored before the icon is checked, because a failing QVERIFY2 returns at
        // once and would leave dark mode on for the tests that follow.
        QZORResourceManager::setDarkMode(false);
        // An icon made from a missing file need not be null, so a pixmap is requested as well to
        // show that there is a picture to draw.
        QVERIFY2(!icon.isNull() && !icon.pixmap(16).isNull(), qPrintable(node->data(0, Qt::DisplayRole).toString()));
    }

    void everyGeometryPictureHasADarkTwin()
    {
        const QStringList light = QDir(QStringLiteral(":/images")).entryList({QStringLiteral("IZOR*.png")});
        // Without a minimum count, an empty listing would let the loop below pass without checking
        // anything.
        QVERIFY(light.size() >= 30);
        for (const QString &file : light) {
            QVERIFY2(QFile::exists(QStringLiteral(":/dark/images/") + file), qPrintable(file));
            // An image that cannot be loaded has an empty size, so comparing with 16 by 16 also
            // proves that the file can be decoded.
            QCOMPARE(QImage(QStringLiteral(":/dark/images/") + file).size(), QSize(16, 16));
            QCOMPARE(QImage(QStringLiteral(":/images/") + file).size(), QSize(16, 16));
        }
    }

    void deepAggregatesReferToTheirParts_data()
    {
        QTest::addColumn<int>("depth");
        QTest::newRow("4,000 levels") << 4000;
    }
    // Walks down through every level and compares pointers, as equal text could not tell a shared
    // part from a copy. If each node copied what lies below it, 4,000 levels would hold 4,000 +
    // 3,999 + ... + 1 = 8,002,000 aggregates.
    void deepAggregatesReferToTheirParts()
    {
        // Given an aggregate nested thousands of levels deep around a point
        QFETCH(int, depth);
        IZORGeometry *nested = tools()->createPoint(1, 2);
        // Builds from the inside out: each pass wraps the geometry so far in a new aggregate, so
        // the point ends up at the bottom.
        for (int i = 0; i < depth; ++i) {
            auto *outer = static_cast<IZORAggregate *>(tools()->createCollection(ZOR_GEOM_AGGREGATE));
            outer->appendPart(nested);
            nested = outer;
        }
        Node top(createGeometryItem(nested, nullptr));
        tools()->destroyGeometry(nested);
        // When the tree is expanded all the way down
        auto *level = qobject_cast<QZORFeatureInfoGeometryItem *>(top.get());
        QVERIFY(level);
        for (int i = 0; i < depth; ++i) {
            QCOMPARE(level->data(0, Qt::DisplayRole).toString(), QStringLiteral("IZORAggregate (1 Part)"));
            // The part is taken from the geometry of the current node, not from the original,
            // which has already been destroyed. The next node must refer to exactly this object,
            // and so the top node's copy has to stay alive for the whole walk.
            const IZORGeometry *part = static_cast<const IZORAggregate *>(level->geometry())->getPartAt(0);
            auto *next = qobject_cast<QZORFeatureInfoGeometryItem *>(level->child(0));
            QVERIFY2(next, qPrintable(QStringLiteral("level %1").arg(i)));
            // Then every level's node shows its parent's part itself: no level copies the
            // geometry below it, so memory grows with the levels shown, not with their square.
            QVERIFY2(next->geometry() == part, qPrintable(QStringLiteral("level %1 holds a copy").arg(i)));
            level = next;
        }
        // After one step for each aggregate the walk has to arrive at the point, so no level was
        // skipped or added.
        QCOMPARE(level->data(0, Qt::DisplayRole).toString(), QStringLiteral("IZORPoint"));
    }

    // Tries extreme sizes and an incomplete donut. The first two cases concern cost: reading one
    // row or one level must not build all the others.
    void badInput()
    {
        // A million members record their rows; only the members asked for are built.
        auto *multi = static_cast<IZORMultiPoint *>(tools()->createCollection(ZOR_GEOM_MULTI_POINT));
        for (int i = 0; i < 1000000; ++i)
            multi->appendPart(tools()->createPoint(i, 0));
        {
            // The block ends the life of this node and its visitor before the deep case begins,
            // and it frees the name visitor for the donut case.
            QZORGeometryItemVisitor visitor(nullptr, true);
            QCOMPARE(multi->acceptGeometryVisitorConst(visitor), ZOR_Status(0));
            Node node(visitor.takeNode());
            QCOMPARE(node->rowCount(), 1000000);
            QCOMPARE(node->data(999999, 0, Qt::DisplayRole).toString(), QStringLiteral("Part 999999: IZORPoint"));
            QCOMPARE(node->indexOfChild(node->child(999999)), 999999);
            // Counting the rows and reading the text of the last one must not build nodes. Only
            // the child requested just above exists, so there is one child for a million rows.
            QCOMPARE(node->children().size(), 1);
        }

        // Nesting builds one level per request, never the whole depth at once.
        IZORGeometry *nested = tools()->createPoint(0, 0);
        for (int i = 0; i < 10000; ++i) {
            auto *outer = static_cast<IZORAggregate *>(tools()->createCollection(ZOR_GEOM_AGGREGATE));
            outer->appendPart(nested);
            nested = outer;
        }
        Node top(createGeometryItem(nested, nullptr));
        tools()->destroyGeometry(nested);
        QZORFeatureInfoAbstractItem *level = top.get();
        // Fifty steps into 10,000 levels are enough to show that each request yields the next
        // level, without expanding the rest.
        for (int depth = 0; depth < 50; ++depth) {
            QCOMPARE(level->data(0, Qt::DisplayRole).toString(), QStringLiteral("IZORAggregate (1 Part)"));
            level = level->child(0);
            QVERIFY(level);
        }

        // A donut without an outer boundary (the engine's makers refuse one, its own type does not)
        // starts its holes right after the area rows.
        auto *holes = static_cast<IZORDonut *>(zor::createEmptyGeometry(ZOR_GEOM_DONUT));
        holes->addInnerBoundary(makeSquareArea(1));
        QZORGeometryItemVisitor visitor(nullptr, true);
        QCOMPARE(holes->acceptGeometryVisitorConst(visitor), ZOR_Status(0));
        Node donut(visitor.takeNode());
        QCOMPARE(donut->data(1, Qt::DisplayRole).toString(), QStringLiteral("No Outer Boundary, 1 Inner Boundary"));
        // An intact donut has its holes start at row 4, after three area rows and the outer
        // boundary. Here the boundary row is absent, so the offset drops to 3. Paging counts from
        // this offset, and a fixed 4 would skip the first hole.
        QCOMPARE(donut->pagingOffset(), 3);
        QCOMPARE(donut->data(3, 0, Qt::DisplayRole).toString(), QStringLiteral("Inner Boundary 0: IZORPolygon"));
    }
};

// The macro supplies main and the application object, which has to exist before the tests create
// pixmaps from icons. The moc output is included below because the Q_OBJECT class is declared in a
// source file and not in a header.
QTEST_MAIN(tst_QZORFeatureInfoGeometryItems)
#include "tst_qzorfeatureinfogeometryitems.moc"
