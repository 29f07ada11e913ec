/*
 * Turns numbers, points, colours and sidedness into the texts and variants that tree nodes return.
 * The overloads for two or three numbers and pointToString() all end in the list version of
 * doublesToString(), so separators and parentheses are handled in one place. Locations pass
 * through locationValue(), which applies up to two matrices before wrapping the coordinate.
 */
#include "featureinfo/items/qzorfeatureinfovaluetexts_p.h"

#include "featureinfo/items/qzorfeatureinfoabstractitem.h"

#include <qzorcore/qzorprettynumber.h>
#include <zor/geometry/izorpoint.h>

#include <QCoreApplication>
#include <QStringList>

#include <cmath>

int zorCoord3DMetaTypeId()
{
    // The static makes the registration run once, on the first call, and later calls return the
    // stored id.
    static const int id = qRegisterMetaType<ZORCoord3D>("ZORCoord3D");
    return id;
}

// An empty list gives an empty text, or "()" when parentheses are asked for.
QString doublesToString(const QList<double> &values, bool parentheses, const QString &separator)
{
    QStringList texts;
    texts.reserve(values.size());
    for (double value : values)
        texts << QZORFloatToStringWithPrettyPrecision(value);
    const QString joined = texts.join(separator);
    return parentheses ? QStringLiteral("(") + joined + QStringLiteral(")") : joined;
}

QString doublesToString(double x, double y, bool parentheses, const QString &separator)
{
    return doublesToString(QList<double>{x, y}, parentheses, separator);
}

QString doublesToString(double x, double y, double z, bool parentheses, const QString &separator)
{
    return doublesToString(QList<double>{x, y, z}, parentheses, separator);
}

QString pointToString(const IZORPoint &point, bool threeD)
{
    // Starting from NaN makes a coordinate that the point does not fill in show as not-a-number
    // instead of a plausible 0.
    double x = NAN;
    double y = NAN;
    double z = NAN;
    point.getXYZ(x, y, z);
    return threeD ? doublesToString(x, y, z, false) : doublesToString(x, y, false);
}

void multiplyMatrices(const double *a, const double *b, double *result)
{
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Row r of a times column c of b. For r = 0 and c = 3 this is a[0]*b[3] + a[1]*b[7] +
            // a[2]*b[11] + a[3]*b[15].
            result[r * 4 + c] = a[r * 4 + 0] * b[0 * 4 + c] + a[r * 4 + 1] * b[1 * 4 + c] + a[r * 4 + 2] * b[2 * 4 + c]
                                + a[r * 4 + 3] * b[3 * 4 + c];
        }
    }
}

QVariant locationValue(const QZORFeatureInfoAbstractItem *node, double x, double y, double z, const double *extraMatrix)
{
    if (std::isnan(x) || std::isnan(y))
        return QVariant();
    if (std::isnan(z))
        z = 0.0;
    const double *own = node ? node->instanceMatrix() : nullptr;
    // Filled only when both matrices are given. It is declared outside the branch because matrix
    // may point to it until the coordinate is computed.
    double product[16];
    const double *matrix = nullptr;
    if (own && extraMatrix) {
        multiplyMatrices(own, extraMatrix, product);
        matrix = product;
    } else {
        matrix = own ? own : extraMatrix;
    }
    ZORCoord3D coord;
    coord.x = x;
    coord.y = y;
    coord.z = z;
    if (matrix) {
        // Reads x, y and z, not the fields of coord, which are being overwritten. Elements 3, 7
        // and 11 are the translation, so an identity matrix with 10 in element 3 moves (1, 2, 3)
        // to (11, 2, 3). The last matrix row is not used.
        coord.x = matrix[0] * x + matrix[1] * y + matrix[2] * z + matrix[3];
        coord.y = matrix[4] * x + matrix[5] * y + matrix[6] * z + matrix[7];
        coord.z = matrix[8] * x + matrix[9] * y + matrix[10] * z + matrix[11];
    }
    zorCoord3DMetaTypeId();
    return QVariant::fromValue(coord);
}

QVariant pointLocationValue(const QZORFeatureInfoAbstractItem *node, const IZORPoint &point, const double *extraMatrix)
{
    return locationValue(node, point.getX(), point.getY(), point.getZ(), extraMatrix);
}

QColor colorFromString(const QString &text)
{
    QString compact = text;
    compact.remove(QLatin1Char(' '));
    // Empty parts are kept so that a missing number is noticed: "1,,0,1" has four parts and fails
    // on the empty one, where skipping it would leave a valid "1,0,1".
    const QStringList parts = compact.split(QLatin1Char(','), Qt::KeepEmptyParts);
    if (parts.size() < 3 || parts.size() > 4)
        return QColor();
    // Alpha starts at 1, so a text with three components gives an opaque colour.
    float components[4] = {0.f, 0.f, 0.f, 1.f};
    for (int i = 0; i < parts.size(); ++i) {
        bool ok = false;
        components[i] = parts.at(i).toFloat(&ok);
        if (!ok)
            return QColor();
    }
    for (float component : components) {
        // Written as a negated range so that NaN, for which both comparisons are false, is
        // rejected too.
        if (!(component >= 0.f && component <= 1.f))
            return QColor();
    }
    QColor colour;
    colour.setRgbF(components[0], components[1], components[2], components[3]);
    return colour;
}

QString sidednessToString(bool frontSided, bool backSided)
{
    // Naming the surface item's class as context lets these texts share its translations, although
    // this is a free function.
    const char *context = "QZORFeatureInfoSurfaceItem";
    if (frontSided && backSided)
        return QCoreApplication::translate(context, "2-sided");
    if (frontSided)
        return QCoreApplication::translate(context, "1-sided (front)");
    if (backSided)
        return QCoreApplication::translate(context, "1-sided (back)");
    return QCoreApplication::translate(context, "0-sided");
}
