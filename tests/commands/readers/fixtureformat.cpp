/*
 * Registers a reader format whose features are spelled out in the dataset name, and records what
 * commands do with it. A test calls registerFormat() once, then runs a command with this format;
 * open() splits the name into items, setConstraints() notes the search and rewinds, and read()
 * turns one item at a time into a feature. All readers write to the one static Record, so a test
 * that checks counts calls reset() first. The failure switches in that record make close() or
 * setConstraints() fail on demand.
 */
#include "fixtureformat.h"

#include <limits>
#include <zor/features/izorfeature.h>
#include <zor/readers/izoruniversalreader.h>
#include <zor/readers/zorformatregistry.h>
#include <zor/zorstring.h>

namespace fixture {

Record &record()
{
    static Record r;
    return r;
}

void reset()
{
    // The count of living readers survives the reset. A reader made before it will still subtract
    // one when destroyed, and starting again from zero would bring the count to -1.
    const int alive = record().readersAlive;
    record() = Record();
    record().readersAlive = alive;
}

namespace {

// Turns one attribute into one line of text. A list wins over null, and null over a plain value,
// so the order of the checks below matters.
QString describe(const IZORFeature &f, const char *name)
{
    ZOR_Boolean isNull = ZOR_FALSE;
    ZOR_Boolean isMissing = ZOR_FALSE;
    ZOR_AttributeType type{};
    f.getAttributeNullMissingAndType(name, isNull, isMissing, type);
    ZORString encoding;
    const bool encoded = f.getAttributeEncoding(name, encoding) == ZOR_TRUE;
    ZORString value;
    f.getAttribute(name, value);
    ZORStringArray list;
    // An attribute with an encoding is written as a single value even when it can also be read as
    // a list. An empty list falls through to the other forms.
    if (f.getListAttribute(name, list) == ZOR_TRUE && list.entries() > 0 && !encoded)
        return QStringLiteral("%1=list:%2").arg(QString::fromUtf8(name), list.toUtf8List().join('|'));
    if (isNull)
        return QStringLiteral("%1=null").arg(QString::fromUtf8(name));
    // The middle part is the encoding's name when there is one, and otherwise the number of the
    // attribute type.
    return QStringLiteral("%1=%2:%3")
        .arg(QString::fromUtf8(name), encoded ? QString::fromUtf8(encoding.bytes()) : QString::number(int(type)),
             value.toUtf8String());
}

class FixtureReader : public IZORUniversalReader
{
public:
    FixtureReader() { ++record().readersAlive; }
    ~FixtureReader() override { --record().readersAlive; }

    const char *getFormatName() const override { return kFormat; }

    ZOR_Status open(const char *dataset, const IZORStringArray &parameters) override
    {
        ++record().opens;
        // Noted before the dataset name is checked, so an open that fails still counts and still
        // shows its parameters.
        record().parameters = zor::toStringList(parameters);
        const QString name = QString::fromUtf8(dataset);
        if (name == QLatin1String("missing"))
            return ZOR_FAILURE;
        items_ = name.isEmpty() ? QStringList() : name.split(',');
        next_ = 0;
        return ZOR_SUCCESS;
    }

    ZOR_Status close() override
    {
        ++record().closes;
        return record().failClose ? ZOR_FAILURE : ZOR_SUCCESS;
    }

    ZOR_Status read(IZORFeature &feature, ZOR_Boolean &endOfData) override
    {
        // The read that reports the end counts as well: two items read to the end make three
        // reads.
        ++record().readsMade;
        endOfData = ZOR_FALSE;
        if (next_ >= items_.size()) {
            endOfData = ZOR_TRUE;
            return ZOR_SUCCESS;
        }
        fill(feature, items_.at(next_++));
        return ZOR_SUCCESS;
    }

    ZOR_Status readSchema(IZORFeature &feature, ZOR_Boolean &endOfData) override
    {
        // One schema feature per distinct type, with an attribute and two geometry entries.
        if (schemaTypes_.isEmpty() && !schemaDone_) {
            for (const QString &item : qAsConst(items_)) {
                // Cuts at the first ":" or "@", so "A:0:0:0:1:1:1" gives "A" and "B@LL-NAD83"
                // gives "B".
                const QString type = item.section(QRegExp("[:@]"), 0, 0);
                if (!schemaTypes_.contains(type))
                    schemaTypes_ << type;
            }
            // The list is emptied as types are handed out. Without this flag the empty list would
            // be filled again and the schema would not end.
            schemaDone_ = true;
        }
        endOfData = schemaTypes_.isEmpty() ? ZOR_TRUE : ZOR_FALSE;
        if (endOfData)
            return ZOR_SUCCESS;
        const QByteArray type = schemaTypes_.takeFirst().toUtf8();
        feature.reset();
        feature.setFeatureType(type.constData());
        feature.setCoordSys("LL-WGS84");
        feature.setAttribute("name", "zor_char(20)");
        feature.setAttribute("*name", "zor_char(20)");
        feature.setAttribute("zor_geometry{0}", "zor_point");
        feature.setAttribute("*zor_geometry{0}", "native_point");
        // The geometry entries do not pair up on purpose: index 1 has no starred partner, and the
        // starred index 3 has no plain one.
        feature.setAttribute("zor_geometry{1}", "zor_line");
        feature.setAttribute("*zor_geometry{3}", "never_looked_at");
        ZORStringArray values;
        values.append("a");
        values.append("b");
        feature.setListAttribute("choices", values);
        return ZOR_SUCCESS;
    }

    ZOR_Status setConstraints(const IZORFeature &constraints) override
    {
        QStringList lines;
        ZORStringArray names;
        constraints.getAllAttributeNames(names);
        for (ZOR_UInt32 i = 0; i < names.entries(); ++i)
            lines << describe(constraints, names.elementAt(i));
        lines.sort();
        // Added after the sort, so the coordinate count is the last line whatever the attributes
        // are called.
        lines << QStringLiteral("coords=%1").arg(constraints.numCoords());
        record().constraints << lines;
        // Rewinds the features for the next search but not the schema types, which are handed out
        // once per reader.
        next_ = 0;
        // The constraints are recorded even when they are then refused.
        return record().rejectConstraints ? ZOR_FAILURE : ZOR_SUCCESS;
    }

    ZOR_Status flushCachedGeometries() override
    {
        ++record().flushes;
        return ZOR_SUCCESS;
    }
    void setProgressCallback(ZOR_ProgressCallback, ZOR_UInt64) override {}

private:
    static void fill(IZORFeature &feature, const QString &item)
    {
        feature.reset();
        const QString type = item.section(QRegExp("[:@]"), 0, 0);
        feature.setFeatureType(type.toUtf8().constData());
        if (item.contains('@'))
            feature.setCoordSys(item.section('@', 1).toUtf8().constData());
        const QStringList box = item.split(':');
        // A type and six numbers make seven parts. Any other number of parts leaves the feature
        // without coordinates, as for "A" or "A@LL-WGS84".
        if (box.size() == 7) {
            feature.addCoordinate(box[1].toDouble(), box[2].toDouble(), box[3].toDouble());
            feature.addCoordinate(box[4].toDouble(), box[5].toDouble(), box[6].toDouble());
        }
    }

    QStringList items_;
    int next_ = 0;
    QStringList schemaTypes_;
    bool schemaDone_ = false;
};

} // namespace

void registerFormat()
{
    // The initialiser of a function-local static runs once, so later calls find the format
    // registered and do nothing.
    static const bool registered = [] {
        ZORFormatDescription format;
        format.shortName = QString::fromLatin1(kFormat);
        format.properties.insert(QStringLiteral("FORMAT_NAME"), format.shortName);
        format.searches << QStringLiteral("zor_all_features");
        format.makeReader = [](ZORSession &, bool, const QStringList &directives) -> IZORUniversalReader * {
            // The reader itself is not given the directives, so they are noted here, where it is
            // made.
            record().directives = directives;
            return new FixtureReader;
        };
        zor::registerFormat(format);
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace fixture
