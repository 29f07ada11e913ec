// The engine's "PythonFactory" pipeline stage: a factory written in Python (named by its
// SYMBOL_NAME, made through zormodules) receives each feature of its input type as
// {"feature_type", "attributes"} and answers the output features in the same form.

#include "core/python/qzorpython.h"
#include "core/python/qzorpythonmodule.h"

#include <zor/features/izorfeature.h>
#include <zor/izorsession.h>
#include <zor/readers/zorpipelinefactory.h>
#include <zor/zorstring.h>

#include <QCoreApplication>
#include <QJsonDocument>

#include <cmath>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("QZORPythonFactory", text);
}

// Gives an attribute as a QVariant fit for JSON, or an invalid one when it is null or cannot be
// read. Lists are tried first and end the lookup; otherwise the stored type decides which getter
// is used, so numbers and booleans do not reach Python as text.
QVariant attributeValue(const IZORFeature &feature, const char *name)
{
    ZORStringArray list;
    if (feature.getListAttribute(name, list))
        return list.toUtf8List();
    ZOR_Boolean isNull = ZOR_FALSE, isMissing = ZOR_FALSE;
    ZOR_AttributeType type = ZOR_ATTR_UNDEFINED;
    if (!feature.getAttributeNullMissingAndType(name, isNull, isMissing, type) || isNull)
        return QVariant();
    switch (type) {
    case ZOR_ATTR_BOOLEAN: {
        ZOR_Boolean value = ZOR_FALSE;
        return feature.getAttribute(name, value) ? QVariant(value == ZOR_TRUE) : QVariant();
    }
    // These types fit in 64 signed bits and share one getter. ZOR_ATTR_UINT64 has its own case
    // because values above 9223372036854775807 would not fit.
    case ZOR_ATTR_INT8:
    case ZOR_ATTR_UINT8:
    case ZOR_ATTR_INT16:
    case ZOR_ATTR_UINT16:
    case ZOR_ATTR_INT32:
    case ZOR_ATTR_UINT32:
    case ZOR_ATTR_INT64: {
        ZOR_Int64 value = 0;
        return feature.getAttribute(name, value) ? QVariant(qlonglong(value)) : QVariant();
    }
    case ZOR_ATTR_UINT64: {
        ZOR_UInt64 value = 0;
        return feature.getAttribute(name, value) ? QVariant(qulonglong(value)) : QVariant();
    }
    case ZOR_ATTR_REAL32:
    case ZOR_ATTR_REAL64:
    case ZOR_ATTR_REAL80: {
        ZOR_Real64 value = 0;
        return feature.getAttribute(name, value) ? QVariant(value) : QVariant();
    }
    default: {
        ZORString text;
        return feature.getAttributeInEncoding(name, text, "UTF-8") ? QVariant(text.toUtf8String()) : QVariant();
    }
    }
}

// Builds the map sent to Python, for example {"feature_type":"Road","attributes":{"lanes":2}}. The
// geometry is not in it, which is why takeOutputs copies the source feature for each output.
QVariantMap featureToVariant(const IZORFeature &feature)
{
    QVariantMap attributes;
    ZORStringArray names;
    feature.getAllAttributeNames(names);
    for (ZOR_UInt32 i = 0; i < names.entries(); ++i)
        attributes.insert(QString::fromUtf8(names.elementAt(i)), attributeValue(feature, names.elementAt(i)));
    return QVariantMap{{QStringLiteral("feature_type"), QString::fromUtf8(feature.getFeatureType())},
                       {QStringLiteral("attributes"), attributes}};
}

// A nested map or list keeps its structure as compact JSON, because toString would give an empty
// text for it.
QString elementText(const QVariant &value)
{
    if (value.type() == QVariant::Map || value.type() == QVariant::List)
        return QString::fromUtf8(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact));
    return value.toString();
}

// Writes one reply value by the type that decoding gave it. The name and the text are held in
// local byte arrays because the setters get pointers into them.
void setAttribute(IZORFeature &feature, const QString &name, const QVariant &value)
{
    const QByteArray key = name.toUtf8();
    switch (value.type()) {
    case QVariant::Invalid:
        feature.setAttributeNull(key.constData());
        return;
    case QVariant::Bool:
        feature.setBooleanAttribute(key.constData(), value.toBool() ? ZOR_TRUE : ZOR_FALSE);
        return;
    case QVariant::Double: {
        // JSON has one number type: whole numbers within a double's exact range are integers.
        const double d = value.toDouble();
        // 3.0 is stored as the integer 3 and 2.5 as a real. The limit, 2 to the power 53, is
        // itself excluded, because from there on neighbouring integers share one double:
        // 9007199254740993 arrives as 9007199254740992.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9007199254740992.0)
            feature.setAttribute(key.constData(), ZOR_Int64(d));
        else
            feature.setAttribute(key.constData(), ZOR_Real64(d));
        return;
    }
    // List items are stored as text, so [1, "a", {"k":2}] becomes the three items 1, a and
    // {"k":2}.
    case QVariant::List: {
        QStringList items;
        for (const QVariant &item : value.toList())
            items << elementText(item);
        feature.setListAttribute(key.constData(), ZORStringArray::fromUtf8List(items));
        return;
    }
    default: {
        const QByteArray text = elementText(value).toUtf8();
        feature.setAttribute(key.constData(), text.constData(), ZOR_UInt32(text.size()));
    }
    }
}

// One configured stage of the pipeline. configure must succeed before process or finish, which
// call through instance_ without a check. The same Python instance serves all the features, so it
// can keep state from one to the next.
class PythonFactory final : public ZORPipelineFactory
{
public:
    ZOR_Status configure(const QStringList &words, QString &error) override
    {
        if (!parse(words, error))
            return ZOR_FAILURE;
        // Tested here because QZORPythonModule keeps the status Ok when there is no interpreter;
        // the status check after createInstance would let that case through.
        if (!QZORPython::instance()) {
            error = tr("%1: Python is not available").arg(factoryName_);
            return ZOR_FAILURE;
        }
        instance_ =
            QZORPythonModule::createInstance(symbol_, QVariantMap{{QStringLiteral("FACTORY_NAME"), factoryName_},
                                                                  {QStringLiteral("INPUT_FEATURE_TYPE"), inputType_},
                                                                  {QStringLiteral("OUTPUT_FEATURE_TYPE"), outputType_},
                                                                  {QStringLiteral("PYTHON_NAMESPACE"), namespace_}});
        if (instance_->status() == QZORPythonModule::Error) {
            error = tr("%1: %2").arg(factoryName_, instance_->lastError());
            return ZOR_FAILURE;
        }
        return ZOR_SUCCESS;
    }

    // Sends a feature of the input type to the Python method input and turns the reply into new
    // features. The given feature itself is never put into out: one that passes through is copied,
    // and a copy that fails is destroyed here.
    ZOR_Status process(IZORSession &session, IZORFeature &feature, std::vector<IZORFeature *> &out,
                       QString &error) override
    {
        // Features of other types are not this factory's: they flow on unchanged.
        if (QString::fromUtf8(feature.getFeatureType()) != inputType_) {
            IZORFeature *copy = session.createFeature();
            if (!copy || feature.copyInto(*copy) != ZOR_SUCCESS) {
                session.destroyFeature(copy);
                error = tr("%1: the feature could not be copied").arg(factoryName_);
                return ZOR_FAILURE;
            }
            out.push_back(copy);
            return ZOR_SUCCESS;
        }
        return takeOutputs(session, instance_->execute(QStringLiteral("input"), featureToVariant(feature)), &feature,
                           out, error);
    }

    // Calls the Python method close without a value, which gives a factory that collects features
    // a place to send them. There is no source feature to copy, so these outputs have just the
    // attributes of the reply.
    ZOR_Status finish(IZORSession &session, std::vector<IZORFeature *> &out, QString &error) override
    {
        return takeOutputs(session, instance_->execute(QStringLiteral("close"), QVariant()), nullptr, out, error);
    }

private:
    // FACTORY_NAME <name> INPUT FEATURE_TYPE <type> PYTHON_NAMESPACE <namespace>
    // SYMBOL_NAME <module.Class> OUTPUT <tag> FEATURE_TYPE <type>
    bool parse(const QStringList &words, QString &error)
    {
        // i stands on the last word used. next and expect look at the word after it and move onto
        // it if it will do; the loop's own step then reaches the next keyword. With INPUT
        // FEATURE_TYPE Road, i goes from 0 to 1 in expect and to 2 in next, and the loop goes on
        // at 3. Keywords may come in any order, and a repeated one replaces the earlier value.
        int i = 0;
        const auto next = [&](const QString &after, QString &value) {
            if (i + 1 >= words.size()) {
                error = tr("PythonFactory: '%1' needs a value").arg(after);
                return false;
            }
            value = words.at(++i);
            return true;
        };
        const auto expect = [&](const QString &word) {
            if (i + 1 >= words.size() || words.at(i + 1) != word) {
                error = tr("PythonFactory: '%1' expected after '%2'").arg(word, words.at(i));
                return false;
            }
            ++i;
            return true;
        };
        QString outputTag;
        for (; i < words.size(); ++i) {
            const QString &word = words.at(i);
            bool ok = false;
            if (word == QLatin1String("FACTORY_NAME"))
                ok = next(word, factoryName_);
            else if (word == QLatin1String("INPUT"))
                ok = expect(QStringLiteral("FEATURE_TYPE")) && next(QStringLiteral("FEATURE_TYPE"), inputType_);
            else if (word == QLatin1String("PYTHON_NAMESPACE"))
                ok = next(word, namespace_);
            else if (word == QLatin1String("SYMBOL_NAME"))
                ok = next(word, symbol_);
            else if (word == QLatin1String("OUTPUT"))
                ok = next(word, outputTag) && expect(QStringLiteral("FEATURE_TYPE"))
                     && next(QStringLiteral("FEATURE_TYPE"), outputType_);
            else
                error = tr("PythonFactory: unexpected word '%1'").arg(word);
            if (!ok)
                return false;
        }
        // Filled in after the words are read, so that the messages from here on have a name to
        // start with.
        if (factoryName_.isEmpty())
            factoryName_ = QStringLiteral("PythonFactory");
        if (symbol_.isEmpty() || inputType_.isEmpty() || outputType_.isEmpty()) {
            error = tr("%1: SYMBOL_NAME, INPUT FEATURE_TYPE and OUTPUT FEATURE_TYPE are required").arg(factoryName_);
            return false;
        }
        return true;
    }

    // Makes the features of a reply: each carries the source feature's geometry and attributes
    // (when there is a source) with the reply's attributes over them.
    ZOR_Status takeOutputs(IZORSession &session, const QVariant &reply, const IZORFeature *source,
                           std::vector<IZORFeature *> &out, QString &error)
    {
        // An invalid reply is a failed call. A method that returns None gives a valid null string
        // instead, which converts to an empty list, so a factory can drop a feature by returning
        // nothing.
        if (!reply.isValid()) {
            error = tr("%1: %2").arg(factoryName_, instance_->lastError());
            return ZOR_FAILURE;
        }
        for (const QVariant &entry : reply.toList()) {
            const QVariantMap output = entry.toMap();
            // The copy comes first so that the reply wins: a source with lanes 2 and name A and a
            // reply with lanes 3 give lanes 3 and name A. A reply without a feature type gets the
            // configured output type.
            IZORFeature *feature = session.createFeature();
            if (!feature || (source && source->copyInto(*feature) != ZOR_SUCCESS)) {
                session.destroyFeature(feature);
                error = tr("%1: no output feature could be made").arg(factoryName_);
                return ZOR_FAILURE;
            }
            const QString type = output.value(QStringLiteral("feature_type")).toString();
            feature->setFeatureType((type.isEmpty() ? outputType_ : type).toUtf8().constData());
            const QVariantMap attributes = output.value(QStringLiteral("attributes")).toMap();
            for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
                setAttribute(*feature, it.key(), it.value());
            out.push_back(feature);
        }
        return ZOR_SUCCESS;
    }

    QString factoryName_;
    QString inputType_;
    QString outputType_;
    QString namespace_;
    QString symbol_;
    std::shared_ptr<QZORPythonModule> instance_;
};

// The initialiser registers the stage during static initialisation, with no call needed from
// elsewhere; the value true just gives the variable something to hold. Each call of the inner
// lambda makes a new factory with its own settings and Python instance.
[[maybe_unused]] const bool registered = [] {
    zor::registerPipelineFactory(QStringLiteral("PythonFactory"), [] { return new PythonFactory; });
    return true;
}();

} // namespace
