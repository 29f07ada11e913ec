/*
 * Turns the text of a composite test into a tree once, then walks that tree for each feature.
 * buildTree cuts the text into tokens and hands them to a Builder, whose parse methods share one
 * position and one error text; evaluate descends the finished tree and asks the evaluator for
 * single clauses. The tree holds clause numbers, not clauses, so the clauses have to be appended
 * before buildTree, and buildTree has to succeed before evaluate can.
 */
#include "zortestparser.h"

#include "zortestevaluator.h"

#include <zor/izorstringarray.h>

// A Clause node uses the number and has no children, a Not node has its operand in left and a null
// right, and And and Or nodes have both children.
struct ZORTestParser::Node
{
    enum Kind { Clause, And, Or, Not } kind = Clause;
    ZOR_UInt32 clause = 0;
    std::unique_ptr<Node> left;
    std::unique_ptr<Node> right;
};

namespace {

using Node = ZORTestParser::Node;

// Brackets end a token without any white space, so "NOT(3)" gives NOT, (, 3, ). "1AND2" stays one
// token and is later refused as a test number.
QStringList tokenize(const QString &text)
{
    QStringList tokens;
    int i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        int j = i + 1;
        if (c.isSpace()) {
            while (j < text.size() && text.at(j).isSpace())
                ++j;
        } else if (c != QLatin1Char('(') && c != QLatin1Char(')')) {
            while (j < text.size() && !text.at(j).isSpace() && text.at(j) != QLatin1Char('(')
                   && text.at(j) != QLatin1Char(')'))
                ++j;
        }
        const QString token = text.mid(i, j - i);
        if (!token.trimmed().isEmpty())
            tokens.append(token);
        i = j;
    }
    return tokens;
}

// Recursive descent: or := and ("OR" and)*; and := unary ("AND" unary)*;
// unary := "NOT" primary | primary; primary := number | "(" or ")".
class Builder
{
public:
    Builder(const QStringList &tokens, ZOR_UInt32 clauses) : tokens_(tokens), clauses_(clauses) {}

    std::unique_ptr<Node> parse(QString &error)
    {
        // Chains of clauses build a tree that evaluation walks recursively.
        if (tokens_.size() > kMaxTokens) {
            error = QStringLiteral("the test has more than %1 parts").arg(kMaxTokens);
            return nullptr;
        }
        auto root = parseOr();
        // A complete test followed by more tokens is an error too: in "1 2" the tree for 1 is
        // built, then dropped because 2 is left over.
        if (root && pos_ < tokens_.size())
            fail(QStringLiteral("'%1' is not expected here").arg(tokens_.at(pos_)));
        error = error_;
        return error_.isEmpty() ? std::move(root) : nullptr;
    }

private:
    bool at(const char *word) const
    {
        return pos_ < tokens_.size() && tokens_.at(pos_).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    std::unique_ptr<Node> fail(const QString &why)
    {
        // The first failure is the one reported; the callers just pass the null pointer up.
        if (error_.isEmpty())
            error_ = why;
        return nullptr;
    }
    std::unique_ptr<Node> join(Node::Kind kind, std::unique_ptr<Node> a, std::unique_ptr<Node> b)
    {
        auto n = std::make_unique<Node>();
        n->kind = kind;
        n->left = std::move(a);
        n->right = std::move(b);
        return n;
    }
    std::unique_ptr<Node> parseOr()
    {
        // Brackets nest through recursion: a bound keeps hostile text off the stack.
        if (++depth_ > kMaxDepth)
            return fail(QStringLiteral("the brackets nest deeper than %1 levels").arg(kMaxDepth));
        auto left = parseAnd();
        while (left && at("OR")) {
            ++pos_;
            auto right = parseAnd();
            if (!right)
                return nullptr;
            // The tree grows to the left: "1 OR 2 OR 3" becomes (1 OR 2) OR 3, so clauses are
            // evaluated in the order written.
            left = join(Node::Or, std::move(left), std::move(right));
        }
        --depth_;
        return left;
    }
    std::unique_ptr<Node> parseAnd()
    {
        auto left = parseUnary();
        while (left && at("AND")) {
            ++pos_;
            auto right = parseUnary();
            if (!right)
                return nullptr;
            left = join(Node::And, std::move(left), std::move(right));
        }
        return left;
    }
    std::unique_ptr<Node> parseUnary()
    {
        if (!at("NOT"))
            return parsePrimary();
        ++pos_;
        // "NOT NOT 1" is refused, while "NOT (NOT 1)" passes because the bracket starts a new
        // parseOr.
        if (at("NOT"))
            return fail(QStringLiteral("NOT may not follow NOT"));
        auto operand = parsePrimary();
        return operand ? join(Node::Not, std::move(operand), nullptr) : nullptr;
    }
    std::unique_ptr<Node> parsePrimary()
    {
        if (pos_ >= tokens_.size())
            return fail(QStringLiteral("the test ends where a test number or '(' is expected"));
        const QString token = tokens_.at(pos_++);
        if (token == QLatin1String("(")) {
            auto inner = parseOr();
            if (!inner)
                return nullptr;
            // parseOr stops at the first token that continues neither an AND nor an OR chain; here
            // that has to be the closing bracket.
            if (pos_ >= tokens_.size() || tokens_.at(pos_) != QLatin1String(")"))
                return fail(QStringLiteral("a '(' is not closed"));
            ++pos_;
            return inner;
        }
        bool ok = false;
        const int number = token.toInt(&ok, 10);
        if (!ok)
            return fail(QStringLiteral("'%1' is not a test number, AND, OR, NOT or a bracket").arg(token));
        // The test for less than 1 comes before the cast, so -1 cannot turn into a large unsigned
        // number. A number too big for int has already failed in toInt.
        if (number < 1 || ZOR_UInt32(number) > clauses_)
            return fail(
                QStringLiteral("there is no test %1; the tests are numbered 1 to %2").arg(number).arg(clauses_));
        auto n = std::make_unique<Node>();
        n->clause = ZOR_UInt32(number);
        return n;
    }

    static constexpr int kMaxDepth = 200;
    static constexpr int kMaxTokens = 4000;
    const QStringList tokens_;
    const ZOR_UInt32 clauses_;
    int pos_ = 0;
    int depth_ = 0;
    QString error_;
};

// The result counts only when ZOR_SUCCESS is returned; a failing clause ends the walk at once.
ZOR_Status evaluateNode(const Node &node, ZORTestEvaluator &evaluator, IZORFeature &feature, bool &result)
{
    switch (node.kind) {
    case Node::Clause:
        return evaluator.evaluateTest(node.clause, feature, result);
    case Node::Not:
        if (evaluateNode(*node.left, evaluator, feature, result) != ZOR_SUCCESS)
            return ZOR_FAILURE;
        result = !result;
        return ZOR_SUCCESS;
    default:
        if (evaluateNode(*node.left, evaluator, feature, result) != ZOR_SUCCESS)
            return ZOR_FAILURE;
        // Skips the right side when the left one decides: true for OR, false for AND. In "1 OR 2"
        // with clause 1 true, clause 2 is not evaluated, so an error in it goes unnoticed.
        if (result == (node.kind == Node::Or))
            return ZOR_SUCCESS;
        return evaluateNode(*node.right, evaluator, feature, result);
    }
}

} // namespace

ZORTestParser::ZORTestParser(ZORTestEvaluator &evaluator) : evaluator_(evaluator) {}

ZORTestParser::~ZORTestParser() = default;

bool ZORTestParser::buildTree(const char *expression)
{
    root_.reset();
    errors_.clear();
    // A null expression is read as empty text, which yields no tokens and fails in parsePrimary.
    const QString text = QString::fromLocal8Bit(expression ? expression : "");
    QString error;
    root_ = Builder(tokenize(text), evaluator_.numTests()).parse(error);
    if (!root_)
        errors_.append(QStringLiteral("The composite test '%1' is invalid: %2").arg(text, error));
    return root_ != nullptr;
}

ZOR_Status ZORTestParser::evaluate(IZORFeature &feature, bool &result)
{
    errors_.clear();
    // The evaluator adds its messages to its own lists, so these are emptied too; otherwise
    // errors() would mix in those of an earlier feature.
    evaluator_.clearMessages();
    if (!root_) {
        errors_.append(QStringLiteral("There is no valid composite test to evaluate"));
        return ZOR_FAILURE;
    }
    return evaluateNode(*root_, evaluator_, feature, result);
}

QStringList ZORTestParser::errors() const
{
    return errors_ + evaluator_.errors();
}

void ZORTestParser::getMessagesUtf8(IZORStringArray &errors, IZORStringArray &warnings) const
{
    evaluator_.getMessagesUtf8(errors, warnings);
    // The evaluator's call is needed for the warnings; its errors are replaced by the joined list,
    // which puts the parser's own first.
    errors.clear();
    for (const QString &e : this->errors()) {
        const QByteArray b = e.toUtf8();
        errors.append(b.constData(), ZOR_UInt32(b.size()));
    }
}
