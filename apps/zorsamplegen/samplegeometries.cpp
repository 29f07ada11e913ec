/*
 * Builds the fixed list of labelled example geometries that writeSampleStore turns into one
 * feature each. Everything is made through the tools passed in, and smaller pieces such as points,
 * rings and faces go straight into the call that builds the larger shape. The order of the add
 * calls is the order of the features in the store, and the labels end up in the kind_name
 * attribute, so changing either changes the data written.
 */
#include "samplegeometries.h"

#include <zor/geometry/izorgeometrytools.h>
#include <zor/geometry/zorgeometrykinds.h>

namespace zorsample {

namespace {

// Five points for four corners: the last repeats the first, height included, so the ring closes in
// 2D and in 3D. square(t, 2, 2, 2, false) runs (2,2), (4,2), (4,4), (2,4), (2,2), which is
// counter-clockwise.
IZORLine *square(IZORGeometryTools &t, double x0, double y0, double size, bool threeD)
{
    const double x[] = {x0, x0 + size, x0 + size, x0, x0};
    const double y[] = {y0, y0, y0 + size, y0 + size, y0};
    const double z[] = {1, 2, 3, 4, 1};
    return threeD ? t.createLine(5, x, y, z) : t.createLine(5, x, y);
}

// Unlike square(), the outline does not repeat its first point. face(t, 0) and face(t, 1) meet
// along x = 1.
IZORFace *face(IZORGeometryTools &t, double x0)
{
    const double x[] = {x0, x0 + 1, x0 + 1, x0};
    const double y[] = {0, 0, 1, 1};
    const double z[] = {0, 0, 0, 0};
    return t.createFace(4, x, y, z, 1);
}

} // namespace

QList<QPair<QString, IZORGeometry *>> vectorGeometries(IZORGeometryTools &t)
{
    QList<QPair<QString, IZORGeometry *>> out;
    auto add = [&](const char *name, IZORGeometry *g) { out.append(qMakePair(QString::fromLatin1(name), g)); };
    // Read as three rows of four, this maps x to x + 10, y to 20 - z and z to y + 30: a quarter
    // turn about the x axis, then a shift. The flat oriented arc below is stood upright by it, its
    // start (1,0,0) landing on (11,20,30).
    const double m[12] = {1, 0, 0, 10, 0, 0, -1, 20, 0, 1, 0, 30};

    add("null", t.createNull());
    add("point 2d", t.createPoint(1.5, -2.25));
    IZORPoint *p3 = t.createPoint(1, 2, 3);
    p3->setMeasure("", 7.5);
    p3->setOrientation(0, 0, 1, 45);
    add("point 3d", p3);
    {
        const double x[] = {0, 1, 2.5}, y[] = {0, 1, 0}, z[] = {0, 5, 10};
        add("line 2d", t.createLine(3, x, y));
        IZORLine *l = t.createLine(3, x, y, z);
        l->setMeasureAt("distance", 2, 42.0);
        l->setName("main street", "utf-8");
        l->setTrait("surface", "asphalt");
        // The casts pick the overload and with it the type of the trait.
        l->setTrait("lanes", ZOR_Int32(2));
        l->setTrait("width", ZOR_Real64(7.25));
        l->setBooleanTrait("lit", ZOR_TRUE);
        l->setTraitNull("closed since");
        add("line 3d", l);
    }
    add("arc by centre", t.createArcByCenterPoint(t.createPoint(0, 0), 10, 5, 3, 0, 90));
    // The explicit ends agree with the angles: radius 2 about the origin from 0 to 180 degrees
    // runs from (2,0) to (-2,0).
    add("arc by centre with ends", t.createArcByCenterPointWithEnds(t.createPoint(0, 0), 0, 2, 2, 0, 180,
                                                                    t.createPoint(2, 0, 1), t.createPoint(-2, 0, 1)));
    {
        // By the usual convention a bulge is the tangent of a quarter of the arc's angle, so 1.0
        // over a chord of 2 is a half circle of radius 1, about 3.14 long. The three chainage
        // values roughly follow that length.
        IZORArc *bulge = t.createArcByBulge(t.createPoint(0, 0), t.createPoint(2, 0), 1.0);
        bulge->setMeasureAtThreePoints("chainage", 0, 1.5, 3.1);
        add("arc by bulge", bulge);
    }
    add("arc by three points",
        t.createArcByThreePoints(t.createPoint(1, 0, 4), t.createPoint(0, 1, 4), t.createPoint(-1, 0, 4)));
    add("oriented arc",
        t.createOrientedArc3D(t.createArcByCenterPoint(t.createPoint(0, 0, 0), 0, 1, 1, 0, 90), "tilted", "utf-8", m));
    {
        IZORClothoid *clothoid = t.createClothoid(nullptr, nullptr, m, 0, 0, 1, 5, 45, 0, 0.1, 20);
        clothoid->setMeasureAtEnds("chainage", 0, 20);
        add("clothoid", clothoid);
    }
    {
        // The cast is unchecked, here and for the collections below: the kind constant and the
        // class named must be changed together.
        IZORPath *path = static_cast<IZORPath *>(t.createCollection(ZOR_GEOM_PATH));
        const double x[] = {-2, 0}, y[] = {0, 0};
        path->appendSegment(t.createLine(2, x, y));
        // The segments have to join up: the line ends at (0,0), and a radius of 1 about (1,0) at
        // 180 degrees starts there too.
        path->appendSegment(t.createArcByCenterPoint(t.createPoint(1, 0), 0, 1, 1, 180, -180));
        add("path", path);
    }
    add("polygon", t.createPolygonFromCurve(square(t, 0, 0, 10, false)));
    add("polygon 3d", t.createPolygonFromCurve(square(t, 0, 0, 10, true)));
    {
        IZORDonut *d = t.createDonut(t.createPolygonFromCurve(square(t, 0, 0, 10, false)));
        // Both holes lie inside the outer ring and clear of each other: the square covers 2 to 4,
        // while the ellipse stays within 6 to 8.
        d->addInnerBoundary(t.createPolygonFromCurve(square(t, 2, 2, 2, false)));
        d->addInnerBoundary(t.createEllipse(t.createPoint(7, 7), 1, 0.5, 30, ZOR_FALSE));
        add("donut", d);
    }
    add("ellipse", t.createEllipse(t.createPoint(5, 5, 2), 3, 1, 45, ZOR_TRUE));
    add("text", t.createText(t.createPoint(3, 4), "Main Street", 2.5, 30));
    // The byte E9 alone is not valid UTF-8, so this text can only be read with the encoding name
    // passed beside it.
    add("encoded text", t.createEncodedText(t.createPoint(3, 4, 1), "caf\xe9", "iso-8859-1", 1, 0));
    {
        auto *mp = static_cast<IZORMultiPoint *>(t.createCollection(ZOR_GEOM_MULTI_POINT));
        mp->appendPart(t.createPoint(0, 0));
        mp->appendPart(t.createPoint(5, 5));
        add("multi-point", mp);
        auto *mc = static_cast<IZORMultiCurve *>(t.createCollection(ZOR_GEOM_MULTI_CURVE));
        mc->appendPart(square(t, 0, 0, 1, false));
        mc->appendPart(t.createArcByCenterPoint(t.createPoint(0, 0), 0, 1, 1, 0, 45));
        add("multi-curve", mc);
        auto *ma = static_cast<IZORMultiArea *>(t.createCollection(ZOR_GEOM_MULTI_AREA));
        ma->appendPart(t.createPolygonFromCurve(square(t, 0, 0, 1, false)));
        ma->appendPart(t.createEllipse(t.createPoint(5, 5), 1, 1, 0, ZOR_FALSE));
        add("multi-area", ma);
        auto *mt = static_cast<IZORMultiText *>(t.createCollection(ZOR_GEOM_MULTI_TEXT));
        mt->appendPart(t.createText(t.createPoint(0, 0), "one", 1, 0));
        mt->appendPart(t.createText(t.createPoint(1, 1), "two", 1, 90));
        add("multi-text", mt);
        auto *ag = static_cast<IZORAggregate *>(t.createCollection(ZOR_GEOM_AGGREGATE));
        const double x[] = {0, 1}, y[] = {0, 1};
        ag->appendPart(t.createLine(2, x, y));
        ag->appendPart(t.createPolygonFromCurve(square(t, 0, 0, 1, false)));
        const double shift[16] = {1, 0, 0, 100, 0, 1, 0, 200, 0, 0, 1, 0, 0, 0, 0, 1};
        ag->setTransformation(shift);
        add("aggregate", ag);
    }
    add("face", face(t, 0));
    {
        IZORRectangleFace *rectangle = t.createRectangleFace(0, 0, 0, 2, 3, 0);
        const double lift[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 5, 0, 0, 0, 1};
        rectangle->setTransformation(lift);
        add("rectangle face", rectangle);
    }
    {
        // The corners go in zigzag order, as a strip needs: points 0, 1, 2 and then 1, 2, 3 make
        // two triangles that cover the unit square.
        const double x[] = {0, 1, 0, 1}, y[] = {0, 0, 1, 1}, z[] = {0, 1, 2, 3};
        IZORTriangleStrip *strip = t.createTriangleStrip(4, x, y, z);
        strip->setOrientationReversed(ZOR_TRUE);
        add("triangle strip", strip);
        add("triangle fan", t.createTriangleFan(4, x, y, nullptr));
    }
    {
        auto *cs = static_cast<IZORCompositeSurface *>(t.createCollection(ZOR_GEOM_COMPOSITE_SURFACE));
        cs->appendPart(face(t, 0));
        cs->appendPart(face(t, 1));
        cs->setAppearanceReferences(1, 2);
        add("composite surface", cs);
        auto *ms = static_cast<IZORMultiSurface *>(t.createCollection(ZOR_GEOM_MULTI_SURFACE));
        // These parts lie apart, whereas those of the composite surface above share an edge.
        ms->appendPart(face(t, 0));
        ms->appendPart(t.createRectangleFace(5, 5, 0, 6, 6, 0));
        add("multi-surface", ms);
    }
    add("box", t.createBox(0, 0, 0, 1, 2, 3));
    add("extrusion", t.createExtrusion(face(t, 0), 0, 0, 5));
    return out;
}

QList<QPair<QString, IZORGeometry *>> otherGeometries(IZORGeometryTools &t)
{
    QList<QPair<QString, IZORGeometry *>> out;
    auto add = [&](const char *name, IZORGeometry *g) { out.append(qMakePair(QString::fromLatin1(name), g)); };
    const double m[12] = {2, 0, 0, 1, 0, 2, 0, 2, 0, 0, 2, 3};
    auto *shell = static_cast<IZORCompositeSurface *>(t.createCollection(ZOR_GEOM_COMPOSITE_SURFACE));
    shell->appendPart(t.createRectangleFace(0, 0, 0, 1, 1, 0));
    add("brep solid", t.createBRepSolid(shell));
    {
        auto *ms = static_cast<IZORMultiSolid *>(t.createCollection(ZOR_GEOM_MULTI_SOLID));
        ms->appendPart(t.createBox(0, 0, 0, 1, 1, 1));
        add("multi-solid", ms);
        auto *cs = static_cast<IZORCompositeSolid *>(t.createCollection(ZOR_GEOM_COMPOSITE_SOLID));
        cs->appendPart(t.createBox(0, 0, 0, 1, 1, 1));
        cs->appendPart(t.createBox(1, 0, 0, 2, 1, 1));
        add("composite solid", cs);
    }
    add("csg solid", t.createCSGSolid(2, t.createBox(0, 0, 0, 2, 2, 2), t.createBox(1, 1, 1, 3, 3, 3)));
    {
        const double x[] = {0, 1, 1, 0}, y[] = {0, 0, 1, 1}, z[] = {0, 0, 0, 1};
        // sizes cuts idx into one run per part, (0,1,2) and (0,2,3), so its sum must equal the
        // length of idx. The two triangles share the edge from point 0 to point 2.
        const qint32 sizes[] = {3, 3}, idx[] = {0, 1, 2, 0, 2, 3};
        IZORMesh *mesh = t.createMesh(4, x, y, z, 2, sizes, idx);
        const double rgb[] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1};
        mesh->setColors(4, rgb);
        const double up[] = {1, 1, 1, 1}, flat[] = {0, 0, 0, 0};
        mesh->setNormals(4, flat, flat, up);
        mesh->setTextureCoordinates(4, x, y, nullptr, nullptr);
        mesh->setPartSidedness(0, ZOR_TRUE, ZOR_FALSE);
        mesh->setPartAppearances(1, 1, 0);
        // Reusing idx works because the normals and texture coordinates were given as four entries
        // in vertex order; a list of another length or order would need indices of its own.
        mesh->setNormalIndices(idx);
        mesh->setTextureCoordinateIndices(ZOR_TRUE, idx);
        add("mesh", mesh);
        add("point cloud", t.createPointCloud(4, x, y, z));
    }
    {
        // The size 2 by 3 by 1 calls for exactly these six values.
        const double v[] = {1, 2, 3, 4, 5, 6};
        add("raster", t.createRaster(2, 3, 1, 100, 200, 0.5, 0.5, v));
    }
    add("geometry reference", t.createGeometryReference(3, m));
    add("voxel grid", t.createVoxelGrid(4, 3, 2, 0, 0, 0, 1, 1, 0.5));
    {
        const double x[] = {0, 10}, y[] = {0, 0}, z[] = {0, 0};
        add("pipe", t.createPipe(t.createLine(2, x, y, z), 2, 1));
    }
    return out;
}

} // namespace zorsample
