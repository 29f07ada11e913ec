// Any text as an @-expression, a where clause, a composite test and an SQL script: each must
// answer or fail with a message, never crash or hang, and the escaped form must read back.
#include <zor/expressions/zorexpression.h>
#include <zor/features/izorfeature.h>
#include <zor/geometry/izorgeometrytools.h>
#include <zor/geometry/izorline.h>
#include <zor/izorsession.h>
#include <zor/zor.h>
#include <zorutil/zorsqlsplit.h>
#include <zorutil/zortestevaluator.h>
#include <zorutil/zortestparser.h>

#include <cstdint>
#include <cstdlib>

static void require(bool ok)
{
    if (!ok)
        std::abort();
}

static IZORFeature &fixture()
{
    static IZORFeature *feature = [] {
        IZORSession *session = nullptr;
        ZOR_createSession(session);
        IZORFeature *f = session->createFeature();
        f->setFeatureType("roads");
        f->setAttribute("NAME", "Main Street");
        f->setAttribute("POP", ZOR_Int32(1500));
        f->setAttributeNull("NOTHING");
        const double x[] = {0, 3}, y[] = {0, 4};
        f->setGeometry(session->getGeometryTools()->createLine(2, x, y));
        return f;
    }();
    return *feature;
}

// The largest seed is 120 KB; an input far past it spends the run's time on one parse.
constexpr size_t kMaxInput = 128 * 1024;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > kMaxInput)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QString text = QString::fromUtf8(bytes);
    IZORFeature &feature = fixture();

    QString result, error;
    if (zor::evaluateExpression(feature, text, result, error) != ZOR_SUCCESS)
        require(!error.isEmpty());
    bool passes = false;
    if (zor::testWhere(feature, text, passes, error) != ZOR_SUCCESS)
        require(!error.isEmpty());
    require(zor::wwjdDecode(zor::wwjdEncode(text)) == text);

    ZORTestEvaluator evaluator(nullptr);
    evaluator.appendTest("@Value(POP)", ">", "1000", ZORTestEvaluator::Test, true);
    evaluator.appendTest("@Value(NAME)", "MATCHES", text, ZORTestEvaluator::Test, true);
    evaluator.appendTest(text, "IN", text, ZORTestEvaluator::NumericTest, true);
    ZORTestParser parser(evaluator);
    if (parser.buildTree(bytes.constData())) {
        bool pass = false;
        if (parser.evaluate(feature, pass) != ZOR_SUCCESS)
            require(!parser.errors().isEmpty());
    } else {
        require(!parser.errors().isEmpty());
    }

    QStringList statements;
    ZOR_textEditSqlToArray(text, statements);
    for (const QString &s : statements)
        require(!s.isEmpty() && s == s.trimmed());
    return 0;
}
