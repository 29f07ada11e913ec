/*
 * Collects the distinct texts an expression takes over a read and sends them out in batches.
 * `setExpression` picks one of two routes, a direct attribute lookup or an engine function, and
 * `collect` follows it for each feature. Accepted values go into a set that lasts the whole read
 * and a pending list that lasts one batch. `emitPending` hands that list to listeners and
 * announces a state change, and `saveStateImp` writes the same list, which is how a batch reaches
 * another process.
 */
#include "commands/queries/qzorevaluateexpressioncommand.h"

#include "commands/qzorcommandtyperegistry.h"

#include <qzorcore/qzorstringcodecs.h>
#include <uiparammodel/parameter.h>
#include <zor/expressions/zorexpression.h>
#include <zor/features/izorfeature.h>
#include <zor/izorsession.h>
#include <zor/zorstring.h>

QZOR_REGISTER_COMMAND(QZOREvaluateExpressionCommand);

namespace {

// A batch leaves once it holds more values than this...
constexpr int kBatchSize = 1000;
// ...and at the latest after this many features read.
constexpr ZOR_UInt32 kBatchInterval = 10000;

} // namespace

QZOREvaluateExpressionCommand::QZOREvaluateExpressionCommand() = default;

QZOREvaluateExpressionCommand::~QZOREvaluateExpressionCommand() = default;

QString QZOREvaluateExpressionCommand::name() const
{
    return tr("Evaluate Expression on Read Command");
}

QString QZOREvaluateExpressionCommand::expression() const
{
    return expression_;
}

// Leaves exactly one of `attributeName_` and `functionText_` filled; both are cleared first so
// that the route of an earlier expression cannot survive. The extraction works in place on a copy,
// which keeps `expression_` as it was given.
void QZOREvaluateExpressionCommand::setExpression(const QString &expression)
{
    expression_ = expression;
    attributeName_ = QZORString();
    functionText_ = QZORString();
    QString attribute = expression;
    if (ui::param::model::Parameter::extractAttributeFromAtValueExpression(attribute))
        attributeName_ = QZORString(attribute);
    else
        functionText_ = QZORString(
            QStringLiteral("@EvaluateExpression(STRING_ENCODED,%1,internal)").arg(QZORWwjdEncode(expression)));
}

int QZOREvaluateExpressionCommand::maxUniqueValues() const
{
    return maxUniqueValues_;
}

void QZOREvaluateExpressionCommand::setMaxUniqueValues(int max)
{
    maxUniqueValues_ = max;
}

int QZOREvaluateExpressionCommand::maxValueLength() const
{
    return maxValueLength_;
}

void QZOREvaluateExpressionCommand::setMaxValueLength(int max)
{
    maxValueLength_ = max;
}

// The base status is replaced only after an abort, whatever the base read returned.
ZOR_Status QZOREvaluateExpressionCommand::read()
{
    const ZOR_Status status = QZORReadFeatureCommand::read();
    return isAborted() ? ZOR_FAILURE : status;
}

void QZOREvaluateExpressionCommand::beginRead()
{
    // These three go together: values left in either set would be taken for already sent and be
    // missing from the new read.
    pendingValues_.clear();
    uniqueValues_.clear();
    collectedBytes_.clear();
    // Only the function route needs a scratch feature. Without a session it stays null, and
    // `collect` then skips every feature.
    if (!functionText_.bytes().isEmpty() && !scratchFeature_) {
        if (IZORSession *session = getSession())
            scratchFeature_ = session->createFeature();
    }
    // Read once for the whole read, as performFunction would read the text for every feature.
    function_.reset();
    if (!functionText_.bytes().isEmpty())
        function_.reset(new zor::CompiledExpression(QString::fromUtf8(functionText_.data())));
}

void QZOREvaluateExpressionCommand::collect(const IZORFeature &feature)
{
    if (!attributeName_.bytes().isEmpty()) {
        // Asked for in UTF-8, the engine's own text form, a value crosses without a conversion
        // on the way and is the same text in whatever encoding the attribute holds it.
        ZORString value;
        if (feature.getAttributeInEncoding(attributeName_.data(), value, "utf-8") != ZOR_TRUE)
            return;
        // A value collected before is known by its bytes, without decoding it again.
        if (collectedBytes_.contains(value.bytes()))
            return;
        // The bytes are remembered only once `add` has taken the value, so an empty or overlong
        // one is decoded and turned down again each time it comes up.
        if (add(value.toUtf8String()))
            collectedBytes_.insert(value.bytes());
        return;
    }
    if (!scratchFeature_ || !function_)
        return;
    // The result as QZORWwjdDecode of a codec-less QZORString of it would read it.
    QString value;
    if (zor::performDecodedFunctionOnCopy(*function_, feature, *scratchFeature_, value) != ZOR_SUCCESS)
        return;
    add(value);
}

bool QZOREvaluateExpressionCommand::add(const QString &value)
{
    if (!includeResult(value))
        return false;
    uniqueValues_.insert(value);
    pendingValues_.append(value);
    return true;
}

// Length is checked last and inclusively: with a limit of 5, a text of 5 code units is taken and
// one of 6 is skipped.
bool QZOREvaluateExpressionCommand::includeResult(const QString &value) const
{
    if (value.isEmpty() || uniqueValues_.contains(value))
        return false;
    return maxValueLength_ <= 0 || value.size() <= maxValueLength_;
}

bool QZOREvaluateExpressionCommand::processFeature(const IZORFeature &feature)
{
    collect(feature);
    // The comparison is strict, so a full batch leaves with 1001 values.
    if (pendingValues_.size() > kBatchSize) {
        emitPending();
    } else if (!pendingValues_.isEmpty()) {
        // When matches are rare, a smaller batch still leaves as the count reaches 10000, 20000
        // and so on. Zero is excluded because it would also satisfy the remainder test.
        const ZOR_UInt32 read = featuresRead();
        if (read != 0 && read % kBatchInterval == 0)
            sendResults();
    }
    // With a limit of 3, the fourth distinct value stops the read. It has already been collected
    // by then, so receivers can tell that the limit was exceeded and not just reached.
    return maxUniqueValues_ <= 0 || uniqueValues_.size() <= maxUniqueValues_;
}

// The scratch feature goes back to the session for destruction, and the null pointer makes the
// next `beginRead` create a new one. The last batch is sent even when it is empty.
void QZOREvaluateExpressionCommand::endRead()
{
    if (scratchFeature_) {
        if (IZORSession *session = getSession())
            session->destroyFeature(scratchFeature_);
        scratchFeature_ = nullptr;
    }
    function_.reset();
    emitPending();
}

void QZOREvaluateExpressionCommand::sendResults()
{
    emitPending();
}

// The list is cleared last because `saveStateImp` writes it: cleared before the state change is
// announced, it would leave nothing to save. `uniqueValues_` is kept, so later batches do not
// repeat these values.
void QZOREvaluateExpressionCommand::emitPending()
{
    Q_EMIT resultsReady(pendingValues_);
    emitStateChanged();
    pendingValues_.clear();
}

void QZOREvaluateExpressionCommand::notify()
{
    Q_EMIT resultsReady(pendingValues_);
    QZORReadFeatureCommand::notify();
}

// The integers are written as `qint32` to fix their width in the stream. `loadConfiguration`
// depends on this exact order of fields.
void QZOREvaluateExpressionCommand::saveConfiguration(QDataStream &stream) const
{
    const ConfigurationTrailer trailer(*this, stream, false);
    QZORReadFeatureCommand::saveConfiguration(stream);
    stream << qint32(maxUniqueValues_) << expression_ << attributeName_.toQString() << functionText_.toQString();
    // Beyond the fields above, so that a worker process skips what its poster skips.
    stream << qint32(maxValueLength_);
}

// Both route texts are taken from the stream, so the expression is not analysed again on this
// side.
void QZOREvaluateExpressionCommand::loadConfiguration(QDataStream &stream)
{
    const ConfigurationTrailer trailer(*this, stream, true);
    QZORReadFeatureCommand::loadConfiguration(stream);
    qint32 maxUnique = 0;
    qint32 maxLength = 0;
    QString attribute;
    QString function;
    stream >> maxUnique >> expression_ >> attribute >> function >> maxLength;
    maxUniqueValues_ = maxUnique;
    maxValueLength_ = maxLength;
    attributeName_ = QZORString(attribute);
    functionText_ = QZORString(function);
}

// Only the current batch travels, not the set of all values, so a receiver has to gather the
// batches itself.
void QZOREvaluateExpressionCommand::saveStateImp(QDataStream &stream) const
{
    QZORReadFeatureCommand::saveStateImp(stream);
    stream << pendingValues_;
}

void QZOREvaluateExpressionCommand::loadStateImp(QDataStream &stream)
{
    QZORReadFeatureCommand::loadStateImp(stream);
    qzorframe::read(stream, pendingValues_);
}
