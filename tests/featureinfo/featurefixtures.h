#pragma once

// Engine features for the feature view tests, each made by the process's session and destroyed
// by the holder.

#include <qzorcore/qzorsession.h>
#include <zor/features/izorfeature.h>
#include <zor/geometry/izorgeometryreference.h>
#include <zor/geometry/izorline.h>
#include <zor/geometry/izornull.h>
#include <zor/geometry/izorgeometrytools.h>
#include <zor/geometry/izormultipoint.h>
#include <zor/geometry/izorpoint.h>
#include <zor/izorsession.h>

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVector>

#include <cmath>
#include <functional>
#include <limits>

class FeatureHolder
{
public:
    FeatureHolder() : feature_(QZORGetSession()->createFeature()) {}
    ~FeatureHolder() { QZORGetSession()->destroyFeature(feature_); }
    FeatureHolder(const FeatureHolder &) = delete;
    FeatureHolder &operator=(const FeatureHolder &) = delete;

    IZORFeature *get() const { return feature_; }
    IZORFeature *operator->() const { return feature_; }

private:
    IZORFeature *feature_;
};

inline IZORGeometryTools *tools()
{
    return QZORGetSession()->getGeometryTools();
}

inline void makePointWithAttributes(IZORFeature &feature)
{
    feature.setFeatureType("hydrants");
    feature.setCoordSys("LL84");
    feature.setGeometry(tools()->createPoint(7.5, 47.25));
    feature.setAttribute("id", ZOR_Int32(42));
    feature.setAttribute("name", "Hydrant <b>Nord</b>");
    feature.setAttribute("pressure", ZOR_Real64(4.5));
    feature.setAttributeNull("inspected");
    feature.setAttribute("zor_color", "1,0,0");
}

inline void makeMultiPoint(IZORFeature &feature, int points)
{
    feature.setFeatureType("survey");
    auto *multi = static_cast<IZORMultiPoint *>(tools()->createCollection(ZOR_GEOM_MULTI_POINT));
    for (int i = 0; i < points; ++i)
        multi->appendPart(tools()->createPoint(i, i * 2.0));
    feature.setGeometry(multi);
}

inline void makeLine(IZORFeature &feature, int vertices)
{
    QVector<double> x(vertices);
    QVector<double> y(vertices);
    for (int i = 0; i < vertices; ++i) {
        x[i] = i;
        y[i] = i * 0.5;
    }
    feature.setFeatureType("line");
    feature.setGeometry(tools()->createLine(vertices, x.constData(), y.constData()));
}

// Every fixture the model must carry without fault, by name.
inline QList<QPair<QString, std::function<void(IZORFeature &)>>> allFixtures()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    return {
        {QStringLiteral("point with attributes"), makePointWithAttributes},
        {QStringLiteral("no geometry"), [](IZORFeature &f) { f.setFeatureType("bare"); f.setAttribute("a", "1"); }},
        {QStringLiteral("null geometry"), [](IZORFeature &f) { f.setGeometry(tools()->createNull()); }},
        {QStringLiteral("empty line"), [](IZORFeature &f) { makeLine(f, 0); }},
        {QStringLiteral("NaN and infinite point"),
         [nan, inf](IZORFeature &f) { f.setGeometry(tools()->createPoint(nan, inf, -inf)); }},
        {QStringLiteral("line of 3"), [](IZORFeature &f) { makeLine(f, 3); }},
        {QStringLiteral("line of 31"), [](IZORFeature &f) { makeLine(f, 31); }},
        {QStringLiteral("multi-point of 45"), [](IZORFeature &f) { makeMultiPoint(f, 45); }},
        {QStringLiteral("markup, control characters and 1 MB"),
         [](IZORFeature &f) {
             f.setAttribute("<i>name</i>", "<a href=\"x\">link</a>\x01\x02\t\n");
             f.setAttribute("big", QByteArray(1 << 20, 'x').constData());
         }},
        {QStringLiteral("100,000 attributes"),
         [](IZORFeature &f) {
             for (int i = 0; i < 100000; ++i)
                 f.setAttribute(QByteArray("attr").append(QByteArray::number(i)).constData(), ZOR_Int32(i));
         }},
        {QStringLiteral("unknown kind"),
         [](IZORFeature &f) {
             const double m[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
             f.setGeometry(tools()->createGeometryReference(1, m));
         }},
    };
}
