/*
 * Shows an appearance or texture from the session's library as a branch of the feature tree. The
 * constructors look the object up once and probe its getters to decide which rows exist; the row
 * form of data() asks the same getters again for the values, so a cell is not served from a stored
 * copy. Child nodes are made when a row is first shown or opened: the appearance node makes the
 * texture node, which in turn makes the matrix and raster nodes. Lookup needs the library and
 * cleanup needs the geometry tools, both taken from the current session at the moment of use.
 */
#include "featureinfo/items/qzorfeatureinfoappearancereferenceitem.h"

#include "featureinfo/items/qzorfeatureinfoshareditems_p.h"
#include "featureinfo/items/qzorfeatureinfovaluetexts_p.h"
#include "featureinfo/items/qzorgeometryitemvisitor.h"

#include <qzorcore/qzorprettynumber.h>
#include <qzorcore/qzorsession.h>
#include <qzorcore/qzorstring.h>
#include <zor/geometry/izorappearance.h>
#include <zor/geometry/izorgeometrytools.h>
#include <zor/geometry/izorraster.h>
#include <zor/geometry/izortexture.h>
#include <zor/izorlibrary.h>
#include <zor/izorsession.h>

#include <QColor>
#include <QCoreApplication>

namespace {

// Asks the session on each call instead of keeping the pointer, so callers must accept null, which
// they get when there is no session.
IZORLibrary *library()
{
    IZORSession *session = QZORGetSession();
    return session ? session->getLibrary() : nullptr;
}

// Null without a session. The destructors then skip the destroy call, so the session has to be
// there when the nodes are deleted.
IZORGeometryTools *geometryTools()
{
    IZORSession *session = QZORGetSession();
    return session ? session->getGeometryTools() : nullptr;
}

// The position in this table is the colour kind passed to getColor(), and the labels in data()
// follow the same order. Reordering one without the others would show a colour under the wrong
// name.
const FeatureInfoItemType::ItemType kColorRows[] = {
    FeatureInfoItemType::COLOR_AMBIENT, FeatureInfoItemType::COLOR_DIFFUSE, FeatureInfoItemType::COLOR_EMISSIVE,
    FeatureInfoItemType::COLOR_SPECULAR};

// Indexed by mapper kind, which is also the distance of a row type from MAPPER_ALPHA_MAP, so the
// order must match both the row types and getMapperReference(). There are fourteen labels; raising
// kMapperKinds above that needs new entries here, or data() would read past the end. The context
// must stay the class name, because data() translates these texts with the class's tr().
const char *const kMapperLabels[] = {
    QT_TRANSLATE_NOOP("QZORFeatureInfoAppearanceReferenceItem", "Mapper Alpha Map Reference"),
    QT_TRANSLATE_NOOP("QZORFeatureInfoAppearanceReferenceItem", "Mapper Alpha Mask Reference"),
    QT_TRANSLATE_NOOP("QZORFeatureInfoAppearanceReferenceItem", "Mapper Ambient Map Reference"),
    QT_TRANSLATE_NOOP("QZORFeatureInfoAppearanceReferenceItem", "Mapper Ambient Mask Reference"),
    QT_TRANSLATE_NOOP("QZORFeatureInfoAppearanceReferenceItem", "Mapper Diffuse Map Reference"),
    QT_TRANSLATE_NOOP("QZORFeatureInfoAppearanceReferenceItem", "Mapper Diffuse Mask Reference"),
    QT_TRANSLATE_NOOP("QZORFeatureInfoAppearanceReferenceItem", "Mapper Emissive Map Reference"),
    QT_TRANSLATE_NOOP("QZORFeatureInfoAppearanceReferenceItem", "Mapper Emissive Mask Reference"),
    QT_TRANSLATE_NOOP("QZORFeatureInfoAppearanceReferenceItem", "Mapper Shininess Map Reference"),
    QT_TRANSLATE_NOOP("QZORFeatureInfoAppearanceReferenceItem", "Mapper Shininess Mask Reference"),
    QT_TRANSLATE_NOOP("QZORFeatureInfoAppearanceReferenceItem", "Mapper Specular Map Reference"),
    QT_TRANSLATE_NOOP("QZORFeatureInfoAppearanceReferenceItem", "Mapper Specular Mask Reference"),
    QT_TRANSLATE_NOOP("QZORFeatureInfoAppearanceReferenceItem", "Mapper Bump Map Reference"),
    QT_TRANSLATE_NOOP("QZORFeatureInfoAppearanceReferenceItem", "Mapper Bump Mask Reference"),
};

// Turns a row type back into the kind getColor() expects, for example COLOR_DIFFUSE into 1. A
// result of -1 tells data() that the row is not a colour.
int colorKind(FeatureInfoItemType::ItemType kind)
{
    for (int i = 0; i < 4; ++i) {
        if (kColorRows[i] == kind)
            return i;
    }
    return -1;
}

// A texture that gives no wrap mode reads the same as one that says NoWrap: both show "None". A
// number outside the listed modes gets a text of its own instead of an empty cell.
QString wrapText(bool given, ZOR_Int32 wrap)
{
    const char *context = "QZORFeatureInfoTextureReferenceItem";
    if (!given)
        wrap = IZORTexture::NoWrap;
    switch (wrap) {
    case IZORTexture::RepeatBoth:
        return QCoreApplication::translate(context, "Repeat Both");
    case IZORTexture::ClampBoth:
        return QCoreApplication::translate(context, "Clamp Both");
    case IZORTexture::ClampURepeatV:
        return QCoreApplication::translate(context, "Clamp u, Repeat v");
    case IZORTexture::RepeatUClampV:
        return QCoreApplication::translate(context, "Repeat u, Clamp v");
    case IZORTexture::Mirror:
        return QCoreApplication::translate(context, "Mirror");
    case IZORTexture::BorderFill:
        return QCoreApplication::translate(context, "Border Fill");
    case IZORTexture::NoWrap:
        return QCoreApplication::translate(context, "None");
    default:
        return QCoreApplication::translate(context, "Unknown Texture Wrap");
    }
}

} // namespace

QZORFeatureInfoAppearanceReferenceItem::QZORFeatureInfoAppearanceReferenceItem(ZOR_UInt32 id, bool front,
                                                                               QObject *parent)
    : QZORFeatureInfoAbstractItemWithDummyChild(parent)
    , id_(id)
    , front_(front)
{
    // Id 0 means an inherited or default appearance, as data() words it, and is not looked up.
    // When the lookup gives nothing the constructor stops before adding rows, and the node still
    // shows its id.
    IZORLibrary *shared = library();
    appearance_ = shared && id_ != 0 ? shared->getAppearance(id_) : nullptr;
    if (!appearance_)
        return;
    // Just the return values of the getters matter here; the numbers they write are scratch and
    // are read afresh in data().
    double a = 0;
    double b = 0;
    double c = 0;
    ZOR_UInt32 reference = 0;
    if (appearance_->getAlpha(a))
        addRow(FeatureInfoItemType::ALPHA);
    for (int kind = 0; kind < 4; ++kind) {
        if (appearance_->getColor(kind, a, b, c))
            addRow(kColorRows[kind]);
    }
    if (appearance_->getShininess(a))
        addRow(FeatureInfoItemType::SHININESS);
    if (appearance_->getTextureReference(reference))
        addRow(FeatureInfoItemType::TEXTURE_REFERENCE);
    for (int kind = 0; kind < IZORAppearance::kMapperKinds; ++kind) {
        // Relies on the mapper row types being consecutive from MAPPER_ALPHA_MAP, in the order of
        // the engine's kinds. Kind 3 becomes MAPPER_ALPHA_MAP + 3, and data() gets the 3 back by
        // subtraction.
        if (appearance_->getMapperReference(kind, reference))
            addRow(FeatureInfoItemType::ItemType(FeatureInfoItemType::MAPPER_ALPHA_MAP + kind));
    }
}

QZORFeatureInfoAppearanceReferenceItem::~QZORFeatureInfoAppearanceReferenceItem()
{
    // Left to the QObject base, the children would be deleted after this body has run, when the
    // appearance is already gone.
    deleteChildNodes();
    IZORGeometryTools *tools = geometryTools();
    if (appearance_ && tools)
        tools->destroyAppearance(appearance_);
}

FeatureInfoItemType::ItemType QZORFeatureInfoAppearanceReferenceItem::type() const
{
    return front_ ? FeatureInfoItemType::FRONT_APPEARANCE_REFERENCE : FeatureInfoItemType::BACK_APPEARANCE_REFERENCE;
}

QString QZORFeatureInfoAppearanceReferenceItem::name() const
{
    return front_ ? tr("Front Appearance Reference") : tr("Back Appearance Reference");
}

// Describes the reference itself, not one of its rows. Column 1 has four outcomes: id 0, an id
// that could not be resolved, a named appearance and an unnamed one. In the last three the text
// starts with the quoted id, so id 7 begins with '7'.
QVariant QZORFeatureInfoAppearanceReferenceItem::data(int column, int role)
{
    if (column == 1 && role == Qt::DisplayRole) {
        if (id_ == 0)
            return tr("<inherited_or_default_appearance>");
        QString text = QStringLiteral("'%1'").arg(id_);
        if (!appearance_)
            return text + tr(" to appearance which is not in the Shared Object Library.");
        QZORString description(QZORString::utf8Codec());
        appearance_->getDescription(description);
        QZORString named(QZORString::utf8Codec());
        // The encoding asked for has to agree with the codec of the string, since the bytes are
        // decoded as UTF-8 right after.
        if (appearance_->getName(named, "utf-8"))
            return text
                   + tr(" to appearance named '%1' (%2)")
                         .arg(QString::fromUtf8(named.bytes()), description.toQString());
        return text + tr(" to an unnamed appearance (%1)").arg(description.toQString());
    }
    return baseData(column, role);
}

QZORFeatureInfoTextureReferenceItem *QZORFeatureInfoAppearanceReferenceItem::textureReferenceItem()
{
    if (texture_ || !appearance_)
        return texture_;
    // The result needs no check when the call comes from the texture row, because the constructor
    // added that row after this same getter had succeeded.
    ZOR_UInt32 reference = 0;
    appearance_->getTextureReference(reference);
    // As a QObject child of this node it is deleted along with it, so callers must not delete it.
    texture_ = new QZORFeatureInfoTextureReferenceItem(reference, this);
    return texture_;
}

// Opens the texture node for its own row. The base answers for the other rows, and also when there
// is no texture node.
QZORFeatureInfoAbstractItem *QZORFeatureInfoAppearanceReferenceItem::child(int row)
{
    if (rowType(row) == FeatureInfoItemType::TEXTURE_REFERENCE) {
        if (QZORFeatureInfoTextureReferenceItem *texture = textureReferenceItem())
            return texture;
    }
    return QZORFeatureInfoAbstractItemWithDummyChild::child(row);
}

QVariant QZORFeatureInfoAppearanceReferenceItem::data(int row, int column, int role)
{
    const FeatureInfoItemType::ItemType kind = rowType(row);
    // Handled ahead of the other tests because this row's content comes from the child node,
    // whatever the role or column.
    if (kind == FeatureInfoItemType::TEXTURE_REFERENCE)
        return childRowData(textureReferenceItem(), row, column, role);
    if (!appearance_ || (column != 0 && column != 1))
        return QZORFeatureInfoAbstractItemWithDummyChild::data(row, column, role);
    const int color = colorKind(kind);
    // Colour rows answer two kinds of request, text in both columns and a swatch in column 1;
    // other roles go on to the base.
    if (color >= 0 && (role == Qt::DisplayRole || (role == Qt::DecorationRole && column == 1))) {
        double red = 0;
        double green = 0;
        double blue = 0;
        const bool given = appearance_->getColor(color, red, green, blue);
        if (role == Qt::DisplayRole && column == 0) {
            const char *labels[] = {QT_TR_NOOP("Ambient Color"), QT_TR_NOOP("Diffuse Color"),
                                    QT_TR_NOOP("Emissive Color"), QT_TR_NOOP("Specular Color")};
            return tr(labels[color]);
        }
        if (!given)
            return QVariant();
        if (role == Qt::DisplayRole)
            return doublesToString(red, green, blue, false);
        // The swatch is parsed from the same text the cell shows, so the two agree. If that text
        // gives no valid colour, the row has no swatch.
        const QColor swatch = colorFromString(doublesToString(red, green, blue, false));
        return swatch.isValid() ? QVariant(swatch) : QVariant();
    }
    if (role == Qt::DisplayRole) {
        double value = 0;
        switch (kind) {
        case FeatureInfoItemType::ALPHA:
            if (column == 0)
                return tr("Alpha");
            return appearance_->getAlpha(value) ? QZORFloatToStringWithPrettyPrecision(value) : QString();
        case FeatureInfoItemType::SHININESS:
            if (column == 0)
                return tr("Shininess");
            return appearance_->getShininess(value) ? QZORFloatToStringWithPrettyPrecision(value) : QString();
        default:
            break;
        }
        // Rows of other types get here too, so the difference is checked at both ends before it is
        // used as an index. A difference of 3 picks "Mapper Ambient Mask Reference" and asks the
        // appearance for mapper 3.
        const int mapper = kind - FeatureInfoItemType::MAPPER_ALPHA_MAP;
        if (mapper >= 0 && mapper < IZORAppearance::kMapperKinds) {
            if (column == 0)
                return tr(kMapperLabels[mapper]);
            ZOR_UInt32 reference = 0;
            appearance_->getMapperReference(mapper, reference);
            return QString::number(reference);
        }
    }
    return QZORFeatureInfoAbstractItemWithDummyChild::data(row, column, role);
}

// Rows appear in the order of the calls below. Id 0, a missing library or an unknown id leaves the
// texture null, and none of these rows are added.
QZORFeatureInfoTextureReferenceItem::QZORFeatureInfoTextureReferenceItem(ZOR_UInt32 id, QObject *parent)
    : QZORFeatureInfoAbstractItemWithDummyChild(parent)
    , id_(id)
{
    IZORLibrary *shared = library();
    texture_ = shared && id_ != 0 ? shared->getTexture(id_) : nullptr;
    if (!texture_)
        return;
    double a = 0;
    double b = 0;
    double c = 0;
    ZOR_UInt32 reference = 0;
    if (texture_->getBorderColor(a, b, c))
        addRow(FeatureInfoItemType::TEXTURE_BORDER_COLOR);
    if (texture_->getCenter(a, b))
        addRow(FeatureInfoItemType::TEXTURE_CENTER);
    if (texture_->getOffset(a, b))
        addRow(FeatureInfoItemType::TEXTURE_OFFSET);
    if (texture_->getRotation(a))
        addRow(FeatureInfoItemType::TEXTURE_ROTATION);
    if (texture_->getScaling(a, b))
        addRow(FeatureInfoItemType::TEXTURE_SCALING);
    if (texture_->getShear(a, b))
        addRow(FeatureInfoItemType::TEXTURE_SHEAR);
    // Added without a test, because wrapText() has a text for a missing wrap mode as well.
    addRow(FeatureInfoItemType::TEXTURE_WRAP);
    if (texture_->hasTransformation())
        addRow(FeatureInfoItemType::TRANSFORMATION_MATRIX);
    if (texture_->getRasterReference(reference))
        addRow(FeatureInfoItemType::RASTER_REFERENCE);
}

QZORFeatureInfoTextureReferenceItem::~QZORFeatureInfoTextureReferenceItem()
{
    // The matrix and raster nodes have to go before the texture is destroyed, as in the appearance
    // node.
    deleteChildNodes();
    IZORGeometryTools *tools = geometryTools();
    if (texture_ && tools)
        tools->destroyTexture(texture_);
}

QString QZORFeatureInfoTextureReferenceItem::name() const
{
    return tr("Texture Reference");
}

QVariant QZORFeatureInfoTextureReferenceItem::data(int column, int role)
{
    if (column == 1 && role == Qt::DisplayRole)
        return QString::number(id_);
    return baseData(column, role);
}

QZORFeatureInfoTransformationMatrixItem *QZORFeatureInfoTextureReferenceItem::transformationMatrixItem()
{
    if (!matrix_ && texture_) {
        double nine[9];
        texture_->getTransformation(nine);
        double matrix[16];
        // Indexes 0, 5, 10 and 15 are the diagonal of a 4 by 4 matrix, so the array starts as the
        // identity.
        for (int i = 0; i < 16; ++i)
            matrix[i] = (i % 5 == 0) ? 1.0 : 0.0;
        // Puts the 3 by 3 matrix in the upper left corner: nine[5], at row 1 and column 2, lands
        // in matrix[6]. The last row and the last column keep their identity values.
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c)
                matrix[r * 4 + c] = nine[r * 3 + c];
        }
        matrix_ = new QZORFeatureInfoTransformationMatrixItem(matrix, 3, this);
    }
    return matrix_;
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoTextureReferenceItem::rasterItem()
{
    if (raster_ || !texture_)
        return raster_;
    ZOR_UInt32 reference = 0;
    IZORLibrary *shared = library();
    // Nothing is stored on these early returns, which is what lets a later call find a raster the
    // library could not give this time.
    if (!texture_->getRasterReference(reference) || !shared)
        return nullptr;
    IZORRaster *raster = shared->getRaster(reference);
    if (!raster)
        return nullptr;
    // The visitor builds the tree node that fits the raster, with this node as its parent. The
    // true flag makes the new node the owner of the raster, and a zero result from the visit means
    // success.
    QZORGeometryItemVisitor visitor(this, true);
    if (raster->acceptGeometryVisitorConst(visitor) == 0)
        raster_ = visitor.takeNode();
    // With no node built, nothing else holds the raster, so it is destroyed here. After a success
    // the node owns it, and destroying it would leave that node with a dangling pointer.
    IZORGeometryTools *tools = geometryTools();
    if (!raster_ && tools)
        tools->destroyGeometry(raster);
    return raster_;
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoTextureReferenceItem::child(int row)
{
    if (rowType(row) == FeatureInfoItemType::RASTER_REFERENCE) {
        if (QZORFeatureInfoAbstractItem *raster = rasterItem())
            return raster;
    }
    return QZORFeatureInfoAbstractItemWithDummyChild::child(row);
}

QVariant QZORFeatureInfoTextureReferenceItem::data(int row, int column, int role)
{
    const FeatureInfoItemType::ItemType kind = rowType(row);
    // Comes before the role and column tests so that roles other than text also reach the raster
    // node.
    if (kind == FeatureInfoItemType::RASTER_REFERENCE)
        return childRowData(rasterItem(), row, column, role);
    // The matrix node is not null here: the constructor adds this row only when it has a texture,
    // and the texture pointer stays as it was set there.
    if (kind == FeatureInfoItemType::TRANSFORMATION_MATRIX && role == Qt::DisplayRole)
        return transformationMatrixItem()->data(column, role);
    if (!texture_ || role != Qt::DisplayRole || (column != 0 && column != 1))
        return QZORFeatureInfoAbstractItemWithDummyChild::data(row, column, role);
    double u = 0;
    double v = 0;
    double w = 0;
    // Column 0 gives the label and column 1 asks the texture again. If a placement getter reports
    // no value, the cell is empty rather than showing the zeros set above.
    switch (kind) {
    case FeatureInfoItemType::TEXTURE_BORDER_COLOR:
        if (column == 0)
            return tr("Border Color");
        return texture_->getBorderColor(u, v, w) ? doublesToString(u, v, w, false) : QString();
    case FeatureInfoItemType::TEXTURE_CENTER:
        if (column == 0)
            return tr("Center");
        return texture_->getCenter(u, v) ? doublesToString(u, v, false) : QString();
    case FeatureInfoItemType::TEXTURE_OFFSET:
        if (column == 0)
            return tr("Offset");
        return texture_->getOffset(u, v) ? doublesToString(u, v, false) : QString();
    case FeatureInfoItemType::TEXTURE_ROTATION:
        if (column == 0)
            return tr("Rotation");
        return texture_->getRotation(u) ? QZORFloatToStringWithPrettyPrecision(u) : QString();
    case FeatureInfoItemType::TEXTURE_SCALING:
        if (column == 0)
            return tr("Scaling");
        return texture_->getScaling(u, v) ? doublesToString(u, v, false) : QString();
    case FeatureInfoItemType::TEXTURE_SHEAR:
        if (column == 0)
            return tr("Shear");
        return texture_->getShear(u, v) ? doublesToString(u, v, false) : QString();
    case FeatureInfoItemType::TEXTURE_WRAP: {
        if (column == 0)
            return tr("Texture Wrap");
        ZOR_Int32 wrap = IZORTexture::NoWrap;
        const bool given = texture_->getWrap(wrap);
        return wrapText(given, wrap);
    }
    default:
        break;
    }
    return QZORFeatureInfoAbstractItemWithDummyChild::data(row, column, role);
}
