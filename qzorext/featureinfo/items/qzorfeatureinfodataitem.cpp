/*
 * Supplies the rows that describe a feature as a whole and the paged list of its attributes. A
 * data item answers from cells filled in beforehand, while the attributes item counts its rows at
 * once and leaves the sorting of the names to a worker thread. When the sort ends, the sorted
 * names are stored, the loading state is cleared and dataLoaded is emitted, in that order. From
 * then on a row number is an index into the sorted names, and each request for a cell reads the
 * attribute from the feature again, so the feature must stay alive as long as the node.
 */
#include "featureinfo/items/qzorfeatureinfodataitem.h"

#include "featureinfo/items/qzorfeatureinfotypedvalue_p.h"
#include "featureinfo/items/qzorfeatureinfovaluetexts_p.h"

#include <pkv/locale.h>
#include <qzorcore/qzorstring.h>
#include <zor/features/izorfeature.h>

#include <QApplication>
#include <QBrush>
#include <QFont>
#include <QPalette>
#include <QPointer>
#include <QtConcurrent>

namespace {

// String values above this many characters are cut in the display role, while the roles that hand
// out the full value ignore it.
const int kCutLength = 100;
// Longer string values make the UserRole + 2 cell true. This limit is lower than the cut, so a
// value of 50 characters is shown whole and still sets that flag.
const int kButtonLength = 20;

// Colour attributes are treated apart from other strings: their text is not cut, it sets no
// UserRole + 2 flag, and it is parsed into a swatch.
bool isColourAttribute(const QString &name)
{
    return name == QLatin1String("zor_color") || name == QLatin1String("zor_fill_color");
}

bool isStringType(int type)
{
    return type == ZOR_ATTR_STRING || type == ZOR_ATTR_ENCODED_STRING;
}

} // namespace

QZORFeatureInfoDataItem::QZORFeatureInfoDataItem(QObject *parent) : QZORFeatureInfoAbstractItemWithDummyChild(parent) {}

void QZORFeatureInfoDataItem::setCell(int column, int role, const QVariant &value)
{
    cells_[role][column] = value;
}

// A cell that was set wins over the base data, even when its value is an invalid QVariant, because
// the lookup tests for presence and not for content.
QVariant QZORFeatureInfoDataItem::data(int column, int role)
{
    const auto byRole = cells_.constFind(role);
    if (byRole != cells_.constEnd()) {
        const auto cell = byRole->constFind(column);
        if (cell != byRole->constEnd())
            return cell.value();
    }
    return baseData(column, role);
}

// Reads the display text of column 0, so the name is empty until that cell has been set.
QString QZORFeatureInfoDataItem::name() const
{
    return cells_.value(Qt::DisplayRole).value(0).toString();
}

QZORFeatureInfoAttributesItem::QZORFeatureInfoAttributesItem(const IZORFeature *feature,
                                                             QZORFeatureInfoAbstractItem *parent)
    : QZORFeatureInfoAbstractItemWithDummyChild(parent)
    , feature_(feature)
{
    // Paged like every long list: a feature with 100,000 attributes would otherwise lay out
    // every row in one pass when the sort ends.
    if (!feature_)
        return;
    QZORStringArray names(QZORString::utf8Codec());
    feature_->getAllAttributeNames(names);
    // The row count is fixed before the sort starts. The rows can therefore be laid out straight
    // away and show placeholders until the names arrive.
    setRowCount(int(names.entries()));
    if (names.entries() == 0)
        return;
    QPointer<QZORFeatureInfoAttributesItem> guard(this);
    // Connected before setFuture() so that a very quick sort cannot finish unnoticed. The node is
    // the context object, so the slot runs in the node's thread and the members need no lock.
    connect(&watcher_, &QFutureWatcher<QStringList>::finished, this, [guard]() {
        if (!guard || guard->watcher_.isCanceled())
            return;
        // The names must be in place before loading_ is cleared and the signal sent, because a
        // listener may ask for rows at once.
        guard->sortedNames_ = guard->watcher_.result();
        guard->loading_ = false;
        Q_EMIT guard->dataLoaded(guard->id());
    });
    // The lambda captures the array by value and touches neither the node nor the feature, so it
    // can run on a pool thread without keeping them alive.
    watcher_.setFuture(QtConcurrent::run([names]() { return names.toSortedStringList(); }));
}

QZORFeatureInfoAttributesItem::~QZORFeatureInfoAttributesItem()
{
    // The sort works on its own copy of the names: it may finish after the node, unseen.
    watcher_.disconnect(this);
    // A function started by QtConcurrent::run cannot be interrupted. Cancelling only marks the
    // future, and the disconnect before it keeps a late finish from reaching the node.
    watcher_.cancel();
    deleteChildNodes();
}

QString QZORFeatureInfoAttributesItem::name() const
{
    return tr("Attributes");
}

// An empty result is a signal to the caller that the type is a string and that the encoding has to
// be looked up for the label.
QString QZORFeatureInfoAttributesItem::typeName(int type)
{
    switch (type) {
    case ZOR_ATTR_UNDEFINED:
        return tr("undefined type");
    case ZOR_ATTR_BOOLEAN:
        return tr("boolean");
    case ZOR_ATTR_INT8:
        return tr("8 bit integer");
    case ZOR_ATTR_UINT8:
        return tr("8 bit unsigned integer");
    case ZOR_ATTR_INT16:
        return tr("16 bit integer");
    case ZOR_ATTR_UINT16:
        return tr("16 bit unsigned integer");
    case ZOR_ATTR_INT32:
        return tr("32 bit integer");
    case ZOR_ATTR_UINT32:
        return tr("32 bit unsigned integer");
    case ZOR_ATTR_REAL32:
        return tr("32 bit real");
    case ZOR_ATTR_REAL64:
        return tr("64 bit real");
    case ZOR_ATTR_REAL80:
        return tr("80 bit real");
    case ZOR_ATTR_STRING:
    case ZOR_ATTR_ENCODED_STRING:
        return QString();
    case ZOR_ATTR_INT64:
        return tr("64 bit integer");
    case ZOR_ATTR_UINT64:
        return tr("64 bit unsigned integer");
    default:
        return tr("unknown type");
    }
}

QString QZORFeatureInfoAttributesItem::stringTypeName(const QString &encoding)
{
    // An attribute without a stated encoding is labelled with the name the encoding library gives
    // for a fixed code. The test for binary data comes after this fallback.
    QString name = encoding;
    if (name.isEmpty()) {
        const pkv::ex::UString fallback = pkv::ex::Encoding::getName(27);
        name = QString::fromUtf16(fallback.utf16(), int(fallback.length()));
    }
    if (name == QLatin1String("zor-binary"))
        return tr("bytes");
    return tr("string: %1").arg(name);
}

namespace {

// The typed reads of one attribute; a boolean reads as the engine's text of it.
struct AttributeReader
{
    const IZORFeature *feature;
    const char *name;

    template <class T>
    bool number(T &value) const
    {
        return feature->getAttribute(name, value);
    }
    bool boolean(QString &text) const
    {
        QZORString value(QZORString::utf8Codec());
        if (!feature->getAttribute(name, value))
            return false;
        text = value.toQString();
        return true;
    }
    bool text(QZORString &value) const { return feature->getAttribute(name, value); }
    bool utf8Text(QZORString &value) const { return feature->getAttributeInEncoding(name, value, "utf-8"); }
};

} // namespace

QString QZORFeatureInfoAttributesItem::attributeValueAsString(const IZORFeature *feature, const char *name,
                                                              ZOR_AttributeType type)
{
    const QString invalid = tr("<invalid>");
    if (!feature)
        return invalid;
    // A list attribute has a text type, but no single text to read: its values are what it shows.
    if (isStringType(type)) {
        // The list read is tried first and its success decides: the values a, b and c come back as
        // "a, b, c". When it fails, the attribute is read as a single value below.
        QZORStringArray values(QZORString::utf8Codec());
        if (feature->getListAttributeInEncoding(name, values, "utf-8"))
            return values.toStringList().join(QStringLiteral(", "));
    }
    return typedValueText(type, AttributeReader{feature, name}, invalid);
}

QVariant QZORFeatureInfoAttributesItem::data(int column, int role)
{
    if (column == 0 && role == Qt::DisplayRole)
        return displayName(true);
    if (column == 0 && role == Qt::FontRole) {
        QFont font;
        font.setBold(true);
        return font;
    }
    return baseData(column, role);
}

QVariant QZORFeatureInfoAttributesItem::data(int row, int column, int role)
{
    // While loading, each tenth row reads "Loading..." and the others a dot, so rows 0, 10 and 20
    // carry the word. The same test keeps at() within the sorted names.
    if (loading_ || row < 0 || row >= sortedNames_.size() || !feature_) {
        if (loading_ && column == 0 && role == Qt::DisplayRole)
            return row % 10 == 0 ? tr("Loading...") : QStringLiteral(".");
        return QZORFeatureInfoAbstractItemWithDummyChild::data(row, column, role);
    }
    const QString name = sortedNames_.at(row);
    const QByteArray engineName = name.toUtf8();
    ZOR_Boolean isNull = ZOR_FALSE;
    ZOR_Boolean isMissing = ZOR_FALSE;
    ZOR_AttributeType attributeType = ZOR_ATTR_UNDEFINED;
    // Null state and type come from one call, made for whichever role is asked.
    feature_->getAttributeNullMissingAndType(engineName.constData(), isNull, isMissing, attributeType);
    const bool null = isNull != ZOR_FALSE;
    const bool colour = isColourAttribute(name);
    // The value and the label are lambdas so that only the roles that need them pay for the extra
    // reads. Null is tested first, so no value is read for a null attribute.
    auto fullValue = [&]() {
        return null ? tr("<null>") : attributeValueAsString(feature_, engineName.constData(), attributeType);
    };
    // Gives "width (32 bit integer)" for a 32 bit integer called width; a string type costs one
    // more call for its encoding.
    auto label = [&]() {
        QString typeText = typeName(attributeType);
        if (typeText.isEmpty()) {
            QZORString encoding(QZORString::utf8Codec());
            feature_->getAttributeEncoding(engineName.constData(), encoding);
            typeText = stringTypeName(encoding.toQString());
        }
        return name + QStringLiteral(" (") + typeText + QStringLiteral(")");
    };

    switch (role) {
    case Qt::DisplayRole:
        if (column == 0)
            return label();
        if (column == 1) {
            QString text = fullValue();
            // A text of 150 characters becomes its first 100 followed by " ...". Numbers, colours
            // and the null text stay whole.
            if (!null && isStringType(attributeType) && !colour && text.size() > kCutLength)
                text = text.left(kCutLength) + QStringLiteral(" ...");
            return text;
        }
        break;
    case Qt::DecorationRole:
        if (column == 1 && colour && !null) {
            // Text that does not parse as a colour gives an invalid QColor, and the cell then
            // falls through to the base class.
            const QColor swatch = colorFromString(fullValue());
            if (swatch.isValid())
                return swatch;
        }
        break;
    case Qt::ForegroundRole:
        if (column == 1 && null)
            return QBrush(QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
        break;
    case Qt::UserRole + 2:
        if (column == 1)
            return !null && isStringType(attributeType) && !colour && fullValue().size() > kButtonLength;
        break;
    case Qt::UserRole + 3:
        if (column == 1)
            return label() + QStringLiteral(": ") + fullValue();
        break;
    // The bare name without the type suffix, and the value without its label or any cut.
    case Qt::UserRole + 4:
        if (column == 0)
            return name;
        if (column == 1)
            return fullValue();
        break;
    default:
        break;
    }
    return QZORFeatureInfoAbstractItemWithDummyChild::data(row, column, role);
}
