/*
 * Evaluates text that mixes literal characters with function calls such as @Value(name), for one
 * feature at a time. An Evaluator walks the text, splits the arguments of each call and looks the
 * function up in a table built once; @Evaluate hands its argument to a recursive-descent parser
 * that computes while it reads. A second reader of the same grammar builds a tree instead, so that
 * an expression used on many features is read once, and texts it declines go back to the
 * Evaluator. The two readers must accept the same texts and fail with the same messages, so a
 * change to one needs its counterpart in the other. Nesting depth and the first error are shared
 * by the whole of one evaluation. The functions at the end wrap this for callers and choose
 * between the two ways.
 */
#include <zor/expressions/zorexpression.h>

#include <zor/features/izorfeature.h>
#include <zor/features/zorfeatureimpl.h>
#include <zor/geometry/izorarea.h>
#include <zor/geometry/izorcurve.h>
#include <zor/geometry/izorgeometry.h>
#include <zor/zorsession.h>
#include <zor/zorstring.h>

#include <QHash>
#include <QLocale>
#include <QTextCodec>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

// One budget for every kind of nesting (calls, brackets, signs, NOTs), so that no mix of them
// can exhaust the stack.
constexpr int kMaxDepth = 200;

// The characters of function and attribute names. The same test decides where a word operator
// ends, so OR is not found at the start of ORDER.
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The text form of a computed number, which is also what a surrounding expression gets to read.
QString formatNumber(double v)
{
    // Whole values below 1e15 are written as plain integers: 6/2 gives "3", not "3.0", so the
    // result can serve as a count for @Left. Below that limit the cast to qint64 cannot overflow;
    // an infinity or NaN fails the test and goes on to the general form.
    if (v == std::floor(v) && std::abs(v) < 1e15)
        return QString::number(qint64(v));
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 comes out as "0.3".
    return QString::number(v, 'g', 15);
}

// Reads with the C locale, so the decimal sign is a point whatever the machine's settings. Blanks
// around the number are accepted; empty text, infinities and NaN are not numbers here.
bool readNumber(const QString &text, double &value)
{
    bool ok = false;
    value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(value);
}

// Declared early because the function type below takes an Evaluator, while the Evaluator in turn
// calls functions of that type. The arguments passed are the raw ones, not yet evaluated.
class Evaluator;
using Function = std::function<bool(Evaluator &, const QStringList &args, QString &out)>;

// A value of @Evaluate: a number or a text.
struct Value
{
    // When this is false, n carries no meaning and only s may be used. When it is true both are
    // set, and s is what leaves the arithmetic.
    bool number = false;
    double n = 0;
    QString s;

    // n keeps full precision while s is rounded to 15 digits, so a chain of operations inside one
    // @Evaluate does not accumulate the rounding of the text form.
    static Value of(double v) { return Value{true, v, formatNumber(v)}; }
    // Text that reads as a number becomes one, but s keeps its spelling: "007" compares as 7 and
    // is still written "007".
    static Value text(const QString &t)
    {
        Value v;
        v.s = t;
        v.number = readNumber(t, v.n);
        return v;
    }
};

// The state of one evaluation: the feature, the first error and the current depth. Function bodies
// receive it and may call back into text or evaluateArithmetic, and nested work then counts
// against the same depth.
class Evaluator
{
public:
    // Only a reference is kept, so the feature must outlive the evaluator.
    explicit Evaluator(const IZORFeature &feature) : feature_(feature) {}

    const IZORFeature &feature() { return feature_; }
    QString error;
    // Raised by text and by the arithmetic's Nesting guards alike, and lowered again when each of
    // them ends.
    int depth = 0;

    // Returns false so that callers can write "return fail(...)" or "condition || fail(...)".
    bool fail(const QString &why)
    {
        // The first message wins. Failures travel outwards through several callers, and the
        // innermost one names the actual cause.
        if (error.isEmpty())
            error = why;
        return false;
    }

    // Literal text, @-calls and $(parameters), concatenated.
    bool text(const QString &s, QString &out)
    {
        // Level 200 is still allowed and level 201 fails. The count is taken back before failing,
        // so every way out leaves depth as it was found.
        if (++depth > kMaxDepth) {
            --depth;
            return fail(QStringLiteral("The expression nests deeper than %1 levels").arg(kMaxDepth));
        }
        out.clear();
        int i = 0;
        bool ok = true;
        while (ok && i < s.size()) {
            const QChar c = s.at(i);
            // An "@" that starts no call falls through to the last branch and is copied like other
            // characters.
            if (c == QLatin1Char('@') && startsCall(s, i)) {
                QString value;
                // On success call moves i past the closing bracket. On failure i stays where it
                // is, and ok ends the loop.
                ok = call(s, i, value);
                out += value;
            } else if (c == QLatin1Char('$') && i + 1 < s.size() && s.at(i + 1) == QLatin1Char('(')) {
                // A published parameter fails the evaluation in either case; the search for ")"
                // only chooses the message, which quotes the whole "$(NAME)" or gives the position
                // of the one left open.
                const int end = s.indexOf(QLatin1Char(')'), i);
                ok = fail(end < 0
                              ? QStringLiteral("The published parameter at %1 is not closed").arg(i)
                              : QStringLiteral("The published parameter '%1' has no value").arg(s.mid(i, end - i + 1)));
            } else {
                out += c;
                ++i;
            }
        }
        --depth;
        return ok;
    }

    // An argument: a "quoted" literal ("" is a quote) or an expression, trimmed.
    bool argument(const QString &raw, QString &out)
    {
        // Quotes count only when they are the first and last characters after trimming. The text
        // between them is not evaluated, so "@Area()" in quotes stays those seven characters, and
        // a""b in quotes becomes a"b.
        const QString t = raw.trimmed();
        if (t.size() >= 2 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"'))) {
            out = t.mid(1, t.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
            return true;
        }
        return text(t, out);
    }

    // Evaluates from left to right and stops at the first failure, so the message belongs to the
    // leftmost argument that fails. The compiled call keeps this order.
    bool arguments(const QStringList &raw, QStringList &values)
    {
        values.clear();
        for (const QString &r : raw) {
            QString v;
            if (!argument(r, v))
                return false;
            values.append(v);
        }
        return true;
    }

    // "@Name(" starts a call; "@" before anything else is literal text (an e-mail address).
    static bool startsCall(const QString &s, int at)
    {
        // At least one name character is needed and the bracket must follow at once: "@Area(" is a
        // call, while "@Area", "@Area (" and "@(" are text. Callers rely on this when they take
        // the next "(" as the start of the arguments.
        int j = at + 1;
        while (j < s.size() && isNameChar(s.at(j)))
            ++j;
        return j > at + 1 && j < s.size() && s.at(j) == QLatin1Char('(');
    }

    // At "@Name(…)": evaluates it and moves past its closing bracket.
    bool call(const QString &s, int &i, QString &out);

    // The raw arguments between the bracket at `open` and its partner; `end` past it.
    bool splitArguments(const QString &s, int open, const QString &name, QStringList &args, int &end)
    {
        return splitRawArguments(s, open, args, end)
               || fail(QStringLiteral("The argument list of @%1 is not closed").arg(name));
    }

    // splitArguments without the message: false when the list is not closed.
    static bool splitRawArguments(const QString &s, int open, QStringList &args, int &end)
    {
        // Splits at commas outside quotes and inner brackets: from (a,@Left(b,2),"c,d") come the
        // three pieces a, @Left(b,2) and "c,d". Pieces keep their quotes and blanks, because
        // argument needs the quotes to tell a literal from an expression.
        args.clear();
        // Counts only the brackets inside this list; it is unrelated to the evaluator's nesting
        // budget.
        int depth = 0;
        bool quoted = false;
        QString current;
        for (int j = open + 1; j < s.size(); ++j) {
            const QChar c = s.at(j);
            if (c == QLatin1Char('"')) {
                // A doubled quote flips the state twice and so leaves it unchanged, which means ""
                // inside a quoted text needs no case of its own.
                quoted = !quoted;
            } else if (!quoted && c == QLatin1Char('(')) {
                ++depth;
            } else if (!quoted && c == QLatin1Char(')')) {
                if (depth == 0) {
                    // Nothing but blanks between the brackets is an empty list, as in @Area().
                    // Once a comma has been seen the last piece counts even when empty, so
                    // @Left(a,) has two arguments.
                    if (!current.trimmed().isEmpty() || !args.isEmpty())
                        args.append(current);
                    end = j + 1;
                    return true;
                }
                --depth;
            } else if (!quoted && depth == 0 && c == QLatin1Char(',')) {
                args.append(current);
                current.clear();
                // Skips the append below, so the separating comma belongs to neither argument.
                continue;
            }
            current += c;
        }
        return false;
    }

    // With where set, bare words are read as attribute names and single quotes enclose text as
    // double quotes do. Without it both are errors.
    bool evaluateArithmetic(const QString &s, QString &out, bool where = false);

private:
    const IZORFeature &feature_;
};

// The tokens of an arithmetic text, read the same way by the evaluator and by the compiler.
class ArithmeticScanner
{
protected:
    // Keeps its own copy of the text. Derived classes move p_ forward as they consume, and a
    // reader that finds nothing leaves it in place, apart from skipped blanks.
    explicit ArithmeticScanner(const QString &s) : s_(s) {}

    void skip()
    {
        while (p_ < s_.size() && s_.at(p_).isSpace())
            ++p_;
    }

    // Matches a prefix and does not look at what follows. Callers must therefore try longer
    // operators first.
    bool eat(const char *op)
    {
        skip();
        const QLatin1String o(op);
        if (!s_.midRef(p_).startsWith(o))
            return false;
        p_ += o.size();
        return true;
    }

    // Matches in any letter case, and only whole words: "NOT(" matches NOT, "NOTE" does not.
    bool word(const char *w)
    {
        skip();
        const QLatin1String o(w);
        if (!s_.midRef(p_).startsWith(o, Qt::CaseInsensitive))
            return false;
        const int after = p_ + o.size();
        if (after < s_.size() && isNameChar(s_.at(after)))
            return false;
        p_ = after;
        return true;
    }

    // Accepts a single "!" only when no "=" follows, which leaves "!=" for parseCompare to read.
    bool bang()
    {
        skip();
        if (p_ >= s_.size() || s_.at(p_) != QLatin1Char('!')
            || (p_ + 1 < s_.size() && s_.at(p_ + 1) == QLatin1Char('=')))
            return false;
        ++p_;
        return true;
    }

    const QString s_;
    // Index of the next unread character; it may equal the length of the text, so readers check
    // before using it.
    int p_ = 0;
};

// Arithmetic and comparison inside @Evaluate(…).
class Arithmetic : ArithmeticScanner
{
public:
    // One method per precedence level, loosest first: OR, AND, NOT, comparison, sum, product,
    // sign, single value. Each computes its result while reading and leaves p_ after the last
    // character it used. For 1 + 2 * 3 > 6 AND NOT 0 the product gives 6, the sum 7, the
    // comparison 1, NOT gives 1 and the result is 1.
    Arithmetic(Evaluator &ev, const QString &s, bool where = false) : ArithmeticScanner(s), ev_(ev), where_(where) {}

    bool run(Value &v)
    {
        if (!parseOr(v))
            return false;
        skip();
        // A complete value followed by more text is an error, as in "1 2", where "2" is reported.
        if (p_ < s_.size())
            return ev_.fail(QStringLiteral("'%1' is not expected in '%2'").arg(s_.mid(p_), s_));
        return true;
    }

private:
    // Checked after both operands have been read, so a failure inside the right operand is
    // reported before a type mismatch.
    bool needNumbers(const Value &a, const Value &b, const char *what)
    {
        if (a.number && b.number)
            return true;
        // Names the left operand if that is the text, otherwise the right one.
        return ev_.fail(QStringLiteral("Cannot %1 the text '%2'").arg(QLatin1String(what), a.number ? b.s : a.s));
    }
    // A number is true unless it is zero, a text unless it is empty. Quoted text is not a number,
    // so "0" in quotes is true while a plain 0 is false.
    static bool truth(const Value &v) { return v.number ? v.n != 0 : !v.s.isEmpty(); }

    // Brackets, signs and NOTs nest through recursion, on the evaluator's budget.
    struct Nesting
    {
        // The destructor lowers the depth on every return path, which the many early returns of
        // the parser depend on.
        explicit Nesting(int &depth) : depth_(depth) { ++depth_; }
        ~Nesting() { --depth_; }
        int &depth_;
    };
    bool tooDeep()
    {
        // Called right after a Nesting guard has counted the new level, so the limit is the same
        // 200 that text applies. The message quotes only the first 40 characters, since a text
        // nested this deeply is long.
        if (ev_.depth <= kMaxDepth)
            return false;
        ev_.fail(QStringLiteral("'%1' nests deeper than %2 levels").arg(s_.left(40)).arg(kMaxDepth));
        return true;
    }

    bool parseOr(Value &v)
    {
        // The level is counted here because an opening bracket leads back to this method. A
        // bracket passes through parseOr, parseNot and parseUnary and therefore costs three
        // levels.
        const Nesting nest(ev_.depth);
        if (tooDeep())
            return false;
        if (!parseAnd(v))
            return false;
        // There is no short circuit: reading the right side is what evaluates it, so 1 OR 1/0
        // fails with a division by zero. The result is the number 1 or 0, not one of the operands.
        while (word("OR") || eat("||")) {
            Value r;
            if (!parseAnd(r))
                return false;
            v = Value::of(truth(v) || truth(r));
        }
        return true;
    }
    // Needs no level of its own, since it is reached only through parseOr, which has counted one.
    bool parseAnd(Value &v)
    {
        if (!parseNot(v))
            return false;
        while (word("AND") || eat("&&")) {
            Value r;
            if (!parseNot(r))
                return false;
            v = Value::of(truth(v) && truth(r));
        }
        return true;
    }
    // "!" but not the "!=" of a comparison.
    bool parseNot(Value &v)
    {
        const Nesting nest(ev_.depth);
        if (tooDeep())
            return false;
        // NOT binds more loosely than a comparison: NOT 1 = 2 means NOT (1 = 2) and gives 1. The
        // recursion lets several NOTs follow one another, each using a level.
        if (word("NOT") || bang()) {
            if (!parseNot(v))
                return false;
            v = Value::of(!truth(v));
            return true;
        }
        return parseCompare(v);
    }
    bool parseCompare(Value &v)
    {
        if (!parseAdd(v))
            return false;
        // The two-character operators come first. With "<" ahead of "<=", eat would take the "<"
        // and leave a "=" that no operand can start with.
        static const char *ops[] = {"<=", ">=", "==", "!=", "<>", "<", ">", "="};
        for (const char *op : ops) {
            if (eat(op)) {
                Value r;
                if (!parseAdd(r))
                    return false;
                // Compares as numbers only if both sides are numbers, otherwise as text, character
                // by character and case-sensitive. So 10 < 9 is false, but 10 < "9" is true
                // because "1" sorts before "9".
                const int order = (v.number && r.number) ? (v.n < r.n ? -1 : (v.n > r.n ? 1 : 0)) : v.s.compare(r.s);
                const QByteArray o(op);
                const bool result = o == "<="                  ? order <= 0
                                    : o == ">="                ? order >= 0
                                    : o == "<"                 ? order < 0
                                    : o == ">"                 ? order > 0
                                    : (o == "!=" || o == "<>") ? order != 0
                                                               : order == 0;
                v = Value::of(result);
                // One comparison per level: in 1 < 2 < 3 the second "<" is left over and run
                // rejects it. Brackets are needed to compare a result again.
                return true;
            }
        }
        return true;
    }
    bool parseAdd(Value &v)
    {
        if (!parseMul(v))
            return false;
        // Folding into v as it goes makes the operators left-associative: 10 - 4 - 3 is 6 - 3,
        // which is 3.
        for (;;) {
            const bool plus = eat("+");
            if (!plus && !eat("-"))
                return true;
            Value r;
            if (!parseMul(r) || !needNumbers(v, r, plus ? "add" : "subtract"))
                return false;
            v = Value::of(plus ? v.n + r.n : v.n - r.n);
        }
    }
    bool parseMul(Value &v)
    {
        if (!parseUnary(v))
            return false;
        for (;;) {
            // Tries the three operators in turn; a failed eat consumes nothing but blanks, so the
            // order does not matter here.
            const char *op = eat("*") ? "*" : eat("/") ? "/" : eat("%") ? "%" : nullptr;
            if (!op)
                return true;
            Value r;
            if (!parseUnary(r) || !needNumbers(v, r, *op == '*' ? "multiply" : "divide"))
                return false;
            // Division and remainder both reject a zero divisor, so neither yields an infinity or
            // NaN from one.
            if (*op != '*' && r.n == 0)
                return ev_.fail(QStringLiteral("Division by zero in '%1'").arg(s_));
            // fmod works on fractions too and gives the result the sign of the dividend: -7 % 3 is
            // -1.
            v = Value::of(*op == '*' ? v.n * r.n : *op == '/' ? v.n / r.n : std::fmod(v.n, r.n));
        }
    }
    bool parseUnary(Value &v)
    {
        const Nesting nest(ev_.depth);
        if (tooDeep())
            return false;
        // Recursion allows repeated signs, so 2 - -3 is 5 and --3 is 3. There is no leading plus.
        if (eat("-")) {
            if (!parseUnary(v))
                return false;
            if (!v.number)
                return ev_.fail(QStringLiteral("Cannot negate the text '%1'").arg(v.s));
            v = Value::of(-v.n);
            return true;
        }
        return parsePrimary(v);
    }
    bool parsePrimary(Value &v)
    {
        skip();
        if (p_ >= s_.size())
            return ev_.fail(QStringLiteral("'%1' ends where a value is expected").arg(s_));
        const QChar c = s_.at(p_);
        // The bracket restarts at the loosest level, so any expression may stand inside it.
        if (c == QLatin1Char('(')) {
            ++p_;
            if (!parseOr(v))
                return false;
            if (!eat(")"))
                return ev_.fail(QStringLiteral("A '(' is not closed in '%1'").arg(s_));
            return true;
        }
        // The closing mark must be the same character as the opening one, so in a where clause
        // each kind of quote may contain the other freely.
        if (c == QLatin1Char('"') || (where_ && c == QLatin1Char('\''))) {
            QString t;
            for (++p_; p_ < s_.size(); ++p_) {
                if (s_.at(p_) == c) {
                    // A doubled quote adds one quote to the text and does not end it.
                    if (p_ + 1 < s_.size() && s_.at(p_ + 1) == c) {
                        t += c;
                        ++p_;
                        continue;
                    }
                    ++p_;
                    v = Value::text(t);
                    // Quoting forces text even if the content looks numeric: "12" + 1 fails, and
                    // "12" in a comparison is compared as text.
                    v.number = false;
                    return true;
                }
                t += s_.at(p_);
            }
            return ev_.fail(QStringLiteral("A quoted text is not closed in '%1'").arg(s_));
        }
        if (c == QLatin1Char('@') && Evaluator::startsCall(s_, p_)) {
            QString out;
            if (!ev_.call(s_, p_, out))
                return false;
            // A result that reads as a number counts as one, which is how @Value(width) * 2 works
            // on an attribute delivered as text.
            v = Value::text(out);
            return true;
        }
        // Finds the longest run that could be a number. An "e" counts only after the first
        // character and a sign only directly after an "e", so 1e-3 is taken whole while 1-3 stops
        // after the 1 and leaves the minus to parseAdd.
        int j = p_;
        while (j < s_.size()
               && (s_.at(j).isDigit() || s_.at(j) == QLatin1Char('.')
                   || ((s_.at(j) == QLatin1Char('e') || s_.at(j) == QLatin1Char('E')) && j > p_)
                   || ((s_.at(j) == QLatin1Char('-') || s_.at(j) == QLatin1Char('+')) && j > p_
                       && (s_.at(j - 1) == QLatin1Char('e') || s_.at(j - 1) == QLatin1Char('E')))))
            ++j;
        double n = 0;
        // The run may still be no number, such as 1.2.3; p_ has not moved then, and the final
        // message quotes the text from its start.
        if (j > p_ && readNumber(s_.mid(p_, j - p_), n)) {
            p_ = j;
            v = Value::of(n);
            return true;
        }
        // Reached after calls, quotes and numbers have been ruled out.
        if (where_ && (c.isLetter() || c == QLatin1Char('_'))) {
            int e = p_;
            while (e < s_.size() && isNameChar(s_.at(e)))
                ++e;
            const QByteArray name = s_.mid(p_, e - p_).toUtf8();
            // An unknown name fails here, unlike in @Value, which gives an empty text for an
            // attribute that cannot be read.
            if (!ev_.feature().attributeExists(name.constData()))
                return ev_.fail(QStringLiteral("The feature has no attribute '%1'").arg(QString::fromUtf8(name)));
            ZORString value;
            ev_.feature().getAttribute(name.constData(), value);
            p_ = e;
            // An attribute whose text reads as a number is compared as a number, so "0500" equals
            // 500.
            v = Value::text(value.toUtf8String());
            return true;
        }
        return ev_.fail(QStringLiteral("'%1' is not a number, a quoted text or a function").arg(s_.mid(p_)));
    }

    Evaluator &ev_;
    const bool where_;
};

// The parser works on this evaluator, so calls inside the arithmetic add to the same depth and
// report through the same error. The result leaves as text, with numbers in the form formatNumber
// gives them.
bool Evaluator::evaluateArithmetic(const QString &s, QString &out, bool where)
{
    Value v;
    if (!Arithmetic(*this, s, where).run(v))
        return false;
    out = v.s;
    return true;
}

// Both limits are inclusive. The name is used only for the message.
bool arity(Evaluator &ev, const QString &name, const QStringList &args, int min, int max)
{
    if (args.size() >= min && args.size() <= max)
        return true;
    return ev.fail(
        min == max
            ? QStringLiteral("@%1 takes %2 arguments, not %3").arg(name).arg(min).arg(args.size())
            : QStringLiteral("@%1 takes %2 to %3 arguments, not %4").arg(name).arg(min).arg(max).arg(args.size()));
}

// Blanks around the digits are accepted; "3.5", empty text and values beyond the range of int
// fail.
bool integerArgument(Evaluator &ev, const QString &name, const QString &text, int &value)
{
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok || ev.fail(QStringLiteral("@%1: '%2' is not a whole number").arg(name, text));
}

using Body = std::function<bool(Evaluator &, const QStringList &, QString &)>;

// A function of evaluated text arguments, with its arity.
struct TextFunction
{
    int min = 0;
    int max = 0;
    Body body;
};

// The functions: every one as the reading evaluator calls it (with its raw arguments), and
// those of evaluated text arguments also by their parts, for compiled expressions.
struct FunctionTables
{
    // Holds every function by name, without the "@". A name found here but not in text takes its
    // arguments raw and needs its own branch in Compiler::call.
    QHash<QString, Function> functions;
    QHash<QString, TextFunction> text;

    // Registers one body under both tables, so the two ways of evaluating run the same code. The
    // lambda captures copies of name, limits and body because it outlives this call.
    void addText(const QString &name, int min, int max, Body body)
    {
        text.insert(name, TextFunction{min, max, body});
        functions.insert(name, [=](Evaluator &ev, const QStringList &raw, QString &out) {
            QStringList args;
            // The count is checked before any argument is evaluated, so a wrong count is reported
            // even if an argument would fail too.
            return arity(ev, name, raw, min, max) && ev.arguments(raw, args) && body(ev, args, out);
        });
    }
};

// The feature's extent, picked by index (min x, max x, min y, max y, min z, max z).
Body extentBody(int index)
{
    return [index](Evaluator &ev, const QStringList &, QString &out) {
        double e[6];
        // All six limits are fetched and one is used. A NaN limit becomes an empty text instead of
        // the word "nan".
        ev.feature().boundingCube(e[0], e[1], e[2], e[3], e[4], e[5]);
        out = std::isnan(e[index]) ? QString() : formatNumber(e[index]);
        return true;
    };
}

// Characters written as "<uXXXX>": controls, blanks and the characters that separate or
// quote values in the texts an escaped value travels in.
bool needsUnicodeEscape(QChar c)
{
    // One bit per ASCII character: escaping runs over every character of every value.
    static const auto table = [] {
        // The static table is filled on first use and only read afterwards.
        std::array<bool, 128> escaped{};
        for (int u = 0; u < 0x20; ++u)
            escaped[size_t(u)] = true;
        escaped[0x7f] = true;
        // These include the quote, comma and brackets that splitRawArguments acts on, so an
        // encoded value passes through an argument list in one piece. The characters @, < and >
        // are missing because encode handles them before it asks.
        for (const char *p = " \"',()[]{};|\\$%&#"; *p; ++p)
            escaped[size_t(uchar(*p))] = true;
        return escaped;
    }();
    const ushort u = c.unicode();
    // Characters from 128 upwards stay as they are; the range test also protects the table index.
    return u < 128 && table[u];
}

// Writes a value so that it can stand inside an expression without being read as part of it: "a
// b<1" becomes "a<u0020>b<lt>1". Since "<" itself is escaped, decode can tell an escape from
// ordinary text.
QString encode(const QString &text)
{
    static const char hex[] = "0123456789abcdef";
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('@')) {
            out += QLatin1String("<at>");
        } else if (c == QLatin1Char('<')) {
            out += QLatin1String("<lt>");
        } else if (c == QLatin1Char('>')) {
            out += QLatin1String("<gt>");
        } else if (needsUnicodeEscape(c)) {
            // "<u%1>" with four lower-case hexadecimal digits.
            const ushort u = c.unicode();
            // Each shift selects four bits, highest first: "(" is 0x0028 and gives the digits 0,
            // 0, 2, 8.
            const QChar escape[7] = {QLatin1Char('<'),
                                     QLatin1Char('u'),
                                     QLatin1Char(hex[(u >> 12) & 15]),
                                     QLatin1Char(hex[(u >> 8) & 15]),
                                     QLatin1Char(hex[(u >> 4) & 15]),
                                     QLatin1Char(hex[u & 15]),
                                     QLatin1Char('>')};
            out.append(escape, 7);
        } else {
            out += c;
        }
    }
    return out;
}

// Undoes encode in a single pass. Output is not read again, so "<lt>at>" becomes "<at>" and not
// "@". A "<" that starts no known escape is kept as it is.
QString decode(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size();) {
        if (text.at(i) == QLatin1Char('<')) {
            // Near the end of the text this is shorter than four characters and then matches none
            // of the names.
            const QStringRef name = text.midRef(i, 4);
            const QChar named = name == QLatin1String("<at>")   ? QLatin1Char('@')
                                : name == QLatin1String("<lt>") ? QLatin1Char('<')
                                : name == QLatin1String("<gt>") ? QLatin1Char('>')
                                                                : QChar();
            // The null character stands for "no name matched".
            if (!named.isNull()) {
                out += named;
                i += 4;
                continue;
            }
            bool ok = false;
            const QStringRef code = text.midRef(i + 2, 4);
            // The length test comes first, because at(i + 6) must exist. Signs are ruled out since
            // the number conversion would accept one: "<u+041>" stays text, while "<u0041>"
            // becomes "A".
            if (i + 6 < text.size() && text.at(i + 1).toLower() == QLatin1Char('u')
                && text.at(i + 6) == QLatin1Char('>') && code.size() == 4 && !code.contains(QLatin1Char('+'))
                && !code.contains(QLatin1Char('-'))) {
                const ushort u = code.toUShort(&ok, 16);
                if (ok) {
                    out += QChar(u);
                    i += 7;
                    continue;
                }
            }
        }
        // Reached for ordinary characters and for a "<" whose escape was malformed; only that one
        // character is taken, and reading resumes at the next.
        out += text.at(i++);
    }
    return out;
}

// Built once on first use and never changed afterwards. Compiled calls keep pointers into it, so
// entries must not be added or removed later.
const FunctionTables &functionTables()
{
    static const FunctionTables table = [] {
        FunctionTables f;
        f.addText("Value", 1, 1, [](Evaluator &ev, const QStringList &a, QString &out) {
            ZORString value;
            // An attribute that cannot be read gives an empty text and no failure. CompiledCall
            // repeats this rule for names fixed in advance.
            out = ev.feature().getAttribute(a.at(0).trimmed().toUtf8().constData(), value) ? value.toUtf8String()
                                                                                           : QString();
            return true;
        });
        // Takes its arguments raw: the first is a keyword and the second is encoded text, which
        // must be decoded before it is evaluated.
        f.functions.insert("EvaluateExpression", [](Evaluator &ev, const QStringList &raw, QString &out) {
            if (!arity(ev, "EvaluateExpression", raw, 3, 3))
                return false;
            if (raw.at(0).trimmed() != QLatin1String("STRING_ENCODED"))
                return ev.fail(QStringLiteral("@EvaluateExpression: the form '%1' is not STRING_ENCODED")
                                   .arg(raw.at(0).trimmed()));
            QString value;
            // Decoding brings back the quotes, commas and calls of the inner expression, which
            // then runs on the same evaluator and so on the same depth and error.
            if (!ev.text(decode(raw.at(1).trimmed()), value))
                return false;
            // The result is encoded again, so whatever characters it holds it can pass through
            // surrounding text; the caller has to decode it.
            out = encode(value);
            return true;
        });
        // The argument goes to the arithmetic unevaluated, because the parser needs the quotes to
        // tell text from numbers and runs the calls itself. A comma outside quotes and brackets
        // makes a second argument, so 1,5 fails on the count.
        f.functions.insert("Evaluate", [](Evaluator &ev, const QStringList &raw, QString &out) {
            return arity(ev, "Evaluate", raw, 1, 1) && ev.evaluateArithmetic(raw.at(0), out);
        });
        f.addText("UpperCase", 1, 1, [](Evaluator &, const QStringList &a, QString &out) {
            out = a.at(0).toUpper();
            return true;
        });
        f.addText("LowerCase", 1, 1, [](Evaluator &, const QStringList &a, QString &out) {
            out = a.at(0).toLower();
            return true;
        });
        f.addText("Trim", 1, 1, [](Evaluator &, const QStringList &a, QString &out) {
            out = a.at(0).trimmed();
            return true;
        });
        f.addText("StringLength", 1, 1, [](Evaluator &, const QStringList &a, QString &out) {
            // Counts QString's 16-bit units, so a character outside the basic plane counts as two.
            // Left, Right, Substring and FindString use the same units.
            out = QString::number(a.at(0).size());
            return true;
        });
        f.addText("Left", 2, 2, [](Evaluator &ev, const QStringList &a, QString &out) {
            int n = 0;
            if (!integerArgument(ev, "Left", a.at(1), n))
                return false;
            // A negative count becomes zero, because QString::left would return the whole text for
            // it.
            out = a.at(0).left(qMax(0, n));
            return true;
        });
        f.addText("Right", 2, 2, [](Evaluator &ev, const QStringList &a, QString &out) {
            int n = 0;
            if (!integerArgument(ev, "Right", a.at(1), n))
                return false;
            out = a.at(0).right(qMax(0, n));
            return true;
        });
        f.addText("Substring", 2, 3, [](Evaluator &ev, const QStringList &a, QString &out) {
            int start = 0, length = -1;
            if (!integerArgument(ev, "Substring", a.at(1), start)
                || (a.size() == 3 && !integerArgument(ev, "Substring", a.at(2), length)))
                return false;
            // Positions start at 0: from "abcdef", start 2 and length 3 give "cde". A missing or
            // negative length means up to the end, and a negative start gives an empty text.
            out = start < 0 ? QString() : a.at(0).mid(start, length < 0 ? -1 : length);
            return true;
        });
        f.addText("FindString", 2, 2, [](Evaluator &, const QStringList &a, QString &out) {
            // Zero-based and case-sensitive; -1 means not found, and an unguarded -1 as a start
            // gives @Substring's empty result.
            out = QString::number(a.at(0).indexOf(a.at(1)));
            return true;
        });
        f.addText("ReplaceString", 3, 3, [](Evaluator &ev, const QStringList &a, QString &out) {
            if (a.at(1).isEmpty())
                return ev.fail(QStringLiteral("@ReplaceString: the text to replace is empty"));
            // Works on a copy, since replace changes the string in place and the arguments are
            // const.
            out = QString(a.at(0)).replace(a.at(1), a.at(2));
            return true;
        });
        f.addText("Concatenate", 1, 1000, [](Evaluator &, const QStringList &a, QString &out) {
            out = a.join(QString());
            return true;
        });
        f.addText("FeatureType", 0, 0, [](Evaluator &ev, const QStringList &, QString &out) {
            out = QString::fromUtf8(ev.feature().getFeatureType());
            return true;
        });
        f.addText("CoordSys", 0, 0, [](Evaluator &ev, const QStringList &, QString &out) {
            out = QString::fromUtf8(ev.feature().getCoordSys());
            return true;
        });
        f.addText("Dimension", 0, 0, [](Evaluator &ev, const QStringList &, QString &out) {
            out = QString::number(ev.feature().getDimension());
            return true;
        });
        f.addText("NumCoords", 0, 0, [](Evaluator &ev, const QStringList &, QString &out) {
            out = QString::number(ev.feature().numCoords());
            return true;
        });
        // The index must match the order in which extentBody fills its array: the two x limits,
        // the two y limits, then the two z limits.
        f.addText("XMin", 0, 0, extentBody(0));
        f.addText("XMax", 0, 0, extentBody(1));
        f.addText("YMin", 0, 0, extentBody(2));
        f.addText("YMax", 0, 0, extentBody(3));
        f.addText("ZMin", 0, 0, extentBody(4));
        f.addText("ZMax", 0, 0, extentBody(5));
        f.addText("Area", 0, 0, [](Evaluator &ev, const QStringList &, QString &out) {
            const IZORGeometry *g = ev.feature().getGeometry();
            // An area is measured. No geometry, a curve, or at most one vertex counts as zero, and
            // anything else fails instead of passing for zero.
            if (const auto *area = dynamic_cast<const IZORArea *>(g))
                out = formatNumber(area->getArea());
            else if (!g || dynamic_cast<const IZORCurve *>(g) || g->numVertices() <= 1)
                out = QStringLiteral("0");
            else
                return ev.fail(QStringLiteral("@Area does not measure this kind of geometry"));
            return true;
        });
        f.addText("Length", 0, 0, [](Evaluator &ev, const QStringList &, QString &out) {
            const IZORGeometry *g = ev.feature().getGeometry();
            // The same pattern as @Area, but a geometry with more than one vertex that is not a
            // curve fails, so an area's outline is not measured here unless its class is also a
            // curve.
            if (const auto *curve = dynamic_cast<const IZORCurve *>(g))
                out = formatNumber(curve->getLength());
            else if (!g || g->numVertices() <= 1)
                out = QStringLiteral("0");
            else
                return ev.fail(QStringLiteral("@Length does not measure this kind of geometry"));
            return true;
        });
        return f;
    }();
    return table;
}

const QHash<QString, Function> &functions()
{
    return functionTables().functions;
}

bool Evaluator::call(const QString &s, int &i, QString &out)
{
    // Relies on the caller having checked startsCall, so that this bracket directly follows the
    // name.
    const int open = s.indexOf(QLatin1Char('('), i);
    const QString name = s.mid(i + 1, open - i - 1);
    // Names are matched exactly, including letter case.
    const auto fn = functions().constFind(name);
    if (fn == functions().constEnd())
        return fail(QStringLiteral("The function @%1 is not known").arg(name));
    QStringList args;
    int end = open;
    if (!splitArguments(s, open, name, args, end))
        return false;
    if (!fn.value()(*this, args, out))
        return false;
    // The position moves only when everything has succeeded.
    i = end;
    return true;
}

// Compiled expressions: the text read once into a tree that is then evaluated for each
// feature. The reading mirrors the evaluator above step by step, in the same order and with
// the same nesting budget, and gives up at anything the evaluator would fail on whatever the
// feature (an unknown function, a wrong argument count, a syntax error, a published
// parameter, too deep a nesting): such a text is evaluated by the evaluator itself each time,
// so that it fails as it always has. What is left to fail depends on the feature's values,
// and those failures come from the same checks, met in the same order, with the same texts.

struct CompiledCall;

// A text of the evaluator's `text`: literal runs and calls, concatenated.
struct CompiledText
{
    // Either a literal or a call, never both: a part with a call has an empty literal, and run
    // tests call to tell them apart.
    struct Part
    {
        QString literal;
        std::unique_ptr<CompiledCall> call;
    };
    std::vector<Part> parts;

    bool run(Evaluator &ev, QString &out) const;
    // True, with the text, when no part is a call.
    bool constant(QString &value) const
    {
        // A text without parts is constant too and gives an empty value.
        value.clear();
        for (const Part &part : parts) {
            if (part.call)
                return false;
            value += part.literal;
        }
        return true;
    }
};

// Quoted arguments use literal, with the quotes already undone; the others use text, which is
// evaluated for each feature.
struct CompiledArgument
{
    bool quoted = false;
    QString literal;
    CompiledText text;

    bool run(Evaluator &ev, QString &out) const
    {
        if (quoted) {
            out = literal;
            return true;
        }
        return text.run(ev, out);
    }
};

// A value of the arithmetic of @Evaluate.
struct CompiledArithmetic
{
    // The operation decides which fields below are in use: Constant uses constant, Call uses call,
    // Negate and Not use left alone, and the rest use left and right. Compare also needs
    // comparison.
    enum Op { Constant, Call, Negate, Not, Or, And, Compare, Add, Subtract, Multiply, Divide, Remainder };
    Op op = Constant;
    Value constant;
    std::unique_ptr<CompiledCall> call;
    std::unique_ptr<CompiledArithmetic> left;
    std::unique_ptr<CompiledArithmetic> right;
    QByteArray comparison;
    // The text of the @Evaluate, for the message of a division by zero.
    QString source;

    bool run(Evaluator &ev, Value &v) const;
};

// One call with its arguments already split and checked. The kind selects which of the fields
// below are used.
struct CompiledCall
{
    enum Kind { TextCall, AttributeValue, EncodedExpression, Arithmetic };
    Kind kind = TextCall;
    // Points into the static function table and is not owned.
    const TextFunction *function = nullptr;
    std::vector<CompiledArgument> arguments;
    // AttributeValue: the name, fixed when the expression was read.
    QByteArray attribute;
    // EncodedExpression: the second argument, decoded and read once, so that a run only has to
    // evaluate it and encode the result.
    CompiledText encoded;
    std::unique_ptr<CompiledArithmetic> arithmetic;

    bool run(Evaluator &ev, QString &out) const
    {
        // Three kinds finish inside the switch; only TextCall continues to the code below it.
        switch (kind) {
        case AttributeValue: {
            ZORString value;
            out = ev.feature().getAttribute(attribute.constData(), value) ? value.toUtf8String() : QString();
            return true;
        }
        case EncodedExpression: {
            QString value;
            if (!encoded.run(ev, value))
                return false;
            out = encode(value);
            return true;
        }
        case Arithmetic: {
            Value v;
            if (!arithmetic->run(ev, v))
                return false;
            out = v.s;
            return true;
        }
        case TextCall:
            break;
        }
        // The argument count needs no check here, since Compiler::call has already refused wrong
        // counts.
        QStringList args;
        args.reserve(int(arguments.size()));
        for (const CompiledArgument &argument : arguments) {
            QString value;
            if (!argument.run(ev, value))
                return false;
            args.append(value);
        }
        return function->body(ev, args, out);
    }
};

bool CompiledText::run(Evaluator &ev, QString &out) const
{
    out.clear();
    for (const Part &part : parts) {
        if (!part.call) {
            out += part.literal;
            continue;
        }
        QString value;
        const bool ok = part.call->run(ev, value);
        // Appended before the check, as in Evaluator::text, so out holds the same partial text
        // after a failure.
        out += value;
        if (!ok)
            return false;
    }
    return true;
}

// Must give the same answers as Arithmetic::truth, or a compiled expression would differ from an
// evaluated one.
bool truthOf(const Value &v)
{
    return v.number ? v.n != 0 : !v.s.isEmpty();
}

bool CompiledArithmetic::run(Evaluator &ev, Value &v) const
{
    // Leaves and one-operand operations return from this first switch. Whatever is left has two
    // operands, which are evaluated once for all of them below.
    switch (op) {
    case Constant:
        v = constant;
        return true;
    case Call: {
        QString out;
        if (!call->run(ev, out))
            return false;
        v = Value::text(out);
        return true;
    }
    case Negate:
        if (!left->run(ev, v))
            return false;
        if (!v.number)
            return ev.fail(QStringLiteral("Cannot negate the text '%1'").arg(v.s));
        v = Value::of(-v.n);
        return true;
    case Not:
        if (!left->run(ev, v))
            return false;
        v = Value::of(!truthOf(v));
        return true;
    default:
        break;
    }
    Value r;
    // Both sides run even for OR and AND, left before right. The evaluator computes both as it
    // reads, so a failure on the right has to show here as well.
    if (!left->run(ev, v) || !right->run(ev, r))
        return false;
    const auto needNumbers = [&](const char *what) {
        if (v.number && r.number)
            return true;
        return ev.fail(QStringLiteral("Cannot %1 the text '%2'").arg(QLatin1String(what), v.number ? r.s : v.s));
    };
    switch (op) {
    case Or:
        v = Value::of(truthOf(v) || truthOf(r));
        return true;
    case And:
        v = Value::of(truthOf(v) && truthOf(r));
        return true;
    case Compare: {
        // The same ordering rule as Arithmetic::parseCompare, on values instead of text being
        // read.
        const int order = (v.number && r.number) ? (v.n < r.n ? -1 : (v.n > r.n ? 1 : 0)) : v.s.compare(r.s);
        const QByteArray &o = comparison;
        const bool result = o == "<="                  ? order <= 0
                            : o == ">="                ? order >= 0
                            : o == "<"                 ? order < 0
                            : o == ">"                 ? order > 0
                            : (o == "!=" || o == "<>") ? order != 0
                                                       : order == 0;
        v = Value::of(result);
        return true;
    }
    case Add:
    case Subtract:
        if (!needNumbers(op == Add ? "add" : "subtract"))
            return false;
        v = Value::of(op == Add ? v.n + r.n : v.n - r.n);
        return true;
    default:
        break;
    }
    // Only Multiply, Divide and Remainder arrive here; the last two share the word "divide" and
    // the test for zero.
    if (!needNumbers(op == Multiply ? "multiply" : "divide"))
        return false;
    if (op != Multiply && r.n == 0)
        return ev.fail(QStringLiteral("Division by zero in '%1'").arg(source));
    v = Value::of(op == Multiply ? v.n * r.n : op == Divide ? v.n / r.n : std::fmod(v.n, r.n));
    return true;
}

// Builds the tree for a text, or returns false without a message. After a false the tree may be
// half built and depth_ still raised, so both must be discarded and the text left to the
// Evaluator.
class Compiler
{
public:
    bool text(const QString &s, CompiledText &out)
    {
        // Counts levels at the same points as Evaluator::text, so a text that is too deep there is
        // refused here.
        if (++depth_ > kMaxDepth)
            return false;
        int i = 0;
        QString literal;
        while (i < s.size()) {
            const QChar c = s.at(i);
            if (c == QLatin1Char('@') && Evaluator::startsCall(s, i)) {
                // Characters collected so far are stored before the call, which keeps the parts in
                // reading order: "a@Trim(b)c" gives the literal a, the call and the literal c.
                CompiledText::Part part;
                part.literal = literal;
                literal.clear();
                if (!part.literal.isEmpty())
                    out.parts.push_back(std::move(part));
                CompiledText::Part called;
                if (!call(s, i, called.call))
                    return false;
                out.parts.push_back(std::move(called));
            } else if (c == QLatin1Char('$') && i + 1 < s.size() && s.at(i + 1) == QLatin1Char('(')) {
                // The evaluator fails on a published parameter for any feature, so there is
                // nothing to compile.
                return false;
            } else {
                literal += c;
                ++i;
            }
        }
        if (!literal.isEmpty()) {
            CompiledText::Part part;
            part.literal = literal;
            out.parts.push_back(std::move(part));
        }
        --depth_;
        return true;
    }

    // Must recognise quoted arguments exactly as Evaluator::argument does.
    bool argument(const QString &raw, CompiledArgument &out)
    {
        const QString t = raw.trimmed();
        if (t.size() >= 2 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"'))) {
            out.quoted = true;
            out.literal = t.mid(1, t.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
            return true;
        }
        return text(t, out.text);
    }

    // The counterpart of Evaluator::call: everything that depends on the text alone is decided
    // now, and only the features' values are left for the run.
    bool call(const QString &s, int &i, std::unique_ptr<CompiledCall> &out)
    {
        const int open = s.indexOf(QLatin1Char('('), i);
        const QString name = s.mid(i + 1, open - i - 1);
        const FunctionTables &tables = functionTables();
        if (!tables.functions.contains(name))
            return false;
        QStringList raw;
        int end = open;
        if (!Evaluator::splitRawArguments(s, open, raw, end))
            return false;
        out.reset(new CompiledCall);
        const auto textFunction = tables.text.constFind(name);
        if (textFunction != tables.text.constEnd()) {
            if (raw.size() < textFunction->min || raw.size() > textFunction->max)
                return false;
            // The table is static and constant, so the pointer stays valid for as long as the tree
            // is used.
            out->function = &textFunction.value();
            out->arguments.resize(size_t(raw.size()));
            for (int k = 0; k < raw.size(); ++k) {
                if (!argument(raw.at(k), out->arguments[size_t(k)]))
                    return false;
            }
            QString attribute;
            // If the name given to @Value contains no call it is the same for every feature. It is
            // trimmed and converted to UTF-8 once, and each run goes straight to getAttribute.
            if (name == QLatin1String("Value") && out->arguments.size() == 1) {
                const CompiledArgument &only = out->arguments.front();
                if (only.quoted || only.text.constant(attribute)) {
                    out->kind = CompiledCall::AttributeValue;
                    out->attribute = (only.quoted ? only.literal : attribute).trimmed().toUtf8();
                }
            }
        } else if (name == QLatin1String("EvaluateExpression")) {
            if (raw.size() != 3 || raw.at(0).trimmed() != QLatin1String("STRING_ENCODED"))
                return false;
            out->kind = CompiledCall::EncodedExpression;
            // Decoded once here; afterwards the inner expression is part of the tree and uses the
            // same depth count.
            if (!text(decode(raw.at(1).trimmed()), out->encoded))
                return false;
        } else if (name == QLatin1String("Evaluate")) {
            if (raw.size() != 1)
                return false;
            out->kind = CompiledCall::Arithmetic;
            if (!arithmetic(raw.at(0), out->arithmetic))
                return false;
        } else {
            // A function with raw arguments and no branch above ends here. It still works, but
            // each expression that contains it is read again for every feature.
            return false;
        }
        i = end;
        return true;
    }

    // Defined after ArithmeticCompiler, whose complete type it needs.
    bool arithmetic(const QString &s, std::unique_ptr<CompiledArithmetic> &out);

    int depth_ = 0;
};

// Arithmetic's reading, making nodes instead of values.
class ArithmeticCompiler : ArithmeticScanner
{
public:
    // Knows no where mode: bare attribute names and single quotes are refused. Where clauses are
    // read by Arithmetic alone.
    ArithmeticCompiler(Compiler &compiler, const QString &s) : ArithmeticScanner(s), compiler_(compiler) {}

    bool run(std::unique_ptr<CompiledArithmetic> &v)
    {
        if (!parseOr(v))
            return false;
        skip();
        // Leftover text makes the compilation fail, just as it makes Arithmetic::run fail.
        return p_ >= s_.size();
    }

private:
    using Node = std::unique_ptr<CompiledArithmetic>;

    struct Nesting
    {
        explicit Nesting(int &depth) : depth_(depth) { ++depth_; }
        ~Nesting() { --depth_; }
        int &depth_;
    };
    // Unlike Arithmetic::tooDeep it sets no message, since the evaluator will produce it when it
    // reads the text.
    bool tooDeep() const { return compiler_.depth_ > kMaxDepth; }

    // Takes ownership of both operands. The whole source text goes along because a division by
    // zero quotes it when the tree runs.
    Node binary(CompiledArithmetic::Op op, Node left, Node right)
    {
        Node node(new CompiledArithmetic);
        node->op = op;
        node->left = std::move(left);
        node->right = std::move(right);
        node->source = s_;
        return node;
    }
    Node unary(CompiledArithmetic::Op op, Node operand)
    {
        Node node(new CompiledArithmetic);
        node->op = op;
        node->left = std::move(operand);
        return node;
    }
    Node constant(const Value &value)
    {
        Node node(new CompiledArithmetic);
        node->constant = value;
        return node;
    }

    bool parseOr(Node &v)
    {
        // The levels are taken in parseOr, parseNot and parseUnary, the same three places as in
        // Arithmetic, so both reach the limit on the same text.
        const Nesting nest(compiler_.depth_);
        if (tooDeep() || !parseAnd(v))
            return false;
        while (word("OR") || eat("||")) {
            Node r;
            if (!parseAnd(r))
                return false;
            // The tree read so far becomes the left child of the new node, so 10 - 4 - 3 is later
            // computed as (10 - 4) - 3. The sums and products below grow the same way.
            v = binary(CompiledArithmetic::Or, std::move(v), std::move(r));
        }
        return true;
    }
    bool parseAnd(Node &v)
    {
        if (!parseNot(v))
            return false;
        while (word("AND") || eat("&&")) {
            Node r;
            if (!parseNot(r))
                return false;
            v = binary(CompiledArithmetic::And, std::move(v), std::move(r));
        }
        return true;
    }
    bool parseNot(Node &v)
    {
        const Nesting nest(compiler_.depth_);
        if (tooDeep())
            return false;
        if (word("NOT") || bang()) {
            if (!parseNot(v))
                return false;
            v = unary(CompiledArithmetic::Not, std::move(v));
            return true;
        }
        return parseCompare(v);
    }
    bool parseCompare(Node &v)
    {
        if (!parseAdd(v))
            return false;
        // The same order as in Arithmetic::parseCompare, longer operators first, for the same
        // reason.
        static const char *ops[] = {"<=", ">=", "==", "!=", "<>", "<", ">", "="};
        for (const char *op : ops) {
            if (eat(op)) {
                Node r;
                if (!parseAdd(r))
                    return false;
                v = binary(CompiledArithmetic::Compare, std::move(v), std::move(r));
                // The spelling is kept, and CompiledArithmetic::run picks the test from it; "="
                // and "==" both end in its final case.
                v->comparison = QByteArray(op);
                return true;
            }
        }
        return true;
    }
    bool parseAdd(Node &v)
    {
        if (!parseMul(v))
            return false;
        for (;;) {
            const bool plus = eat("+");
            if (!plus && !eat("-"))
                return true;
            Node r;
            // Whether the operands are numbers depends on the feature, so that check waits until
            // the tree runs.
            if (!parseMul(r))
                return false;
            v = binary(plus ? CompiledArithmetic::Add : CompiledArithmetic::Subtract, std::move(v), std::move(r));
        }
    }
    bool parseMul(Node &v)
    {
        if (!parseUnary(v))
            return false;
        for (;;) {
            const char *op = eat("*") ? "*" : eat("/") ? "/" : eat("%") ? "%" : nullptr;
            if (!op)
                return true;
            Node r;
            if (!parseUnary(r))
                return false;
            v = binary(*op == '*'   ? CompiledArithmetic::Multiply
                       : *op == '/' ? CompiledArithmetic::Divide
                                    : CompiledArithmetic::Remainder,
                       std::move(v), std::move(r));
        }
    }
    bool parseUnary(Node &v)
    {
        const Nesting nest(compiler_.depth_);
        if (tooDeep())
            return false;
        if (eat("-")) {
            if (!parseUnary(v))
                return false;
            v = unary(CompiledArithmetic::Negate, std::move(v));
            return true;
        }
        return parsePrimary(v);
    }
    bool parsePrimary(Node &v)
    {
        skip();
        if (p_ >= s_.size())
            return false;
        const QChar c = s_.at(p_);
        if (c == QLatin1Char('(')) {
            ++p_;
            return parseOr(v) && eat(")");
        }
        if (c == QLatin1Char('"')) {
            QString t;
            for (++p_; p_ < s_.size(); ++p_) {
                if (s_.at(p_) == c) {
                    if (p_ + 1 < s_.size() && s_.at(p_ + 1) == c) {
                        t += c;
                        ++p_;
                        continue;
                    }
                    ++p_;
                    Value text = Value::text(t);
                    // As in Arithmetic, quoted digits stay text; leaving the flag set would turn
                    // "12" < 5 from a text comparison into a numeric one.
                    text.number = false;
                    v = constant(text);
                    return true;
                }
                t += s_.at(p_);
            }
            return false;
        }
        if (c == QLatin1Char('@') && Evaluator::startsCall(s_, p_)) {
            Node node(new CompiledArithmetic);
            node->op = CompiledArithmetic::Call;
            // On success the call moves p_ past its closing bracket.
            if (!compiler_.call(s_, p_, node->call))
                return false;
            v = std::move(node);
            return true;
        }
        int j = p_;
        // Must take the same run of characters as Arithmetic::parsePrimary, so that both readers
        // split a text such as 1e-3 or 1-3 alike.
        while (j < s_.size()
               && (s_.at(j).isDigit() || s_.at(j) == QLatin1Char('.')
                   || ((s_.at(j) == QLatin1Char('e') || s_.at(j) == QLatin1Char('E')) && j > p_)
                   || ((s_.at(j) == QLatin1Char('-') || s_.at(j) == QLatin1Char('+')) && j > p_
                       && (s_.at(j - 1) == QLatin1Char('e') || s_.at(j - 1) == QLatin1Char('E')))))
            ++j;
        double n = 0;
        if (j > p_ && readNumber(s_.mid(p_, j - p_), n)) {
            p_ = j;
            v = constant(Value::of(n));
            return true;
        }
        return false;
    }

    Compiler &compiler_;
};

bool Compiler::arithmetic(const QString &s, std::unique_ptr<CompiledArithmetic> &out)
{
    return ArithmeticCompiler(*this, s).run(out);
}

// Reads and evaluates in one go. Success sets the result and clears the error; failure clears the
// result and sets the error, so a partial text never reaches the caller.
ZOR_Status evaluateText(const IZORFeature &feature, const QString &text, QString &result, QString &error)
{
    Evaluator ev(feature);
    QString out;
    if (!ev.text(text, out)) {
        result.clear();
        error = ev.error;
        return ZOR_FAILURE;
    }
    result = out;
    error.clear();
    return ZOR_SUCCESS;
}

// True for any surrogate, including well-formed pairs, so it may send a text the longer way
// without need but does not miss a lone one.
bool hasSurrogates(const QString &text)
{
    for (const QChar c : text) {
        if (c.isSurrogate())
            return true;
    }
    return false;
}

// QTextCodec's number for UTF-8.
constexpr int kUtf8Mib = 106;

} // namespace

namespace zor {

struct CompiledExpression::Program
{
    CompiledText text;
};

CompiledExpression::CompiledExpression(const QString &text) : text_(text)
{
    std::unique_ptr<Program> program(new Program);
    Compiler compiler;
    // If the text does not compile, program_ stays empty, and evaluate takes that as the sign to
    // read the text each time.
    if (compiler.text(text, program->text))
        program_ = std::move(program);
}

// Defaulted here, where Program is a complete type and can be destroyed.
CompiledExpression::~CompiledExpression() = default;

ZOR_Status CompiledExpression::evaluate(const IZORFeature &feature, QString &result, QString &error) const
{
    if (!program_)
        return evaluateText(feature, text_, result, error);
    // Each run gets its own Evaluator, so error and depth are not carried from one feature to the
    // next and the program itself is not changed.
    Evaluator ev(feature);
    QString out;
    if (!program_->text.run(ev, out)) {
        result.clear();
        error = ev.error;
        return ZOR_FAILURE;
    }
    result = out;
    error.clear();
    return ZOR_SUCCESS;
}

// Gives the function's value with its escapes undone. When the whole expression is a single
// @EvaluateExpression it can skip encoding and decoding; otherwise it goes through
// performFunctionOnCopy.
ZOR_Status performDecodedFunctionOnCopy(const CompiledExpression &function, const IZORFeature &feature,
                                        IZORFeature &copy, QString &value)
{
    QTextCodec *locale = QTextCodec::codecForLocale();
    auto *engineCopy = dynamic_cast<FeatureImpl *>(&copy);
    const CompiledText *text = function.program_ ? &function.program_->text : nullptr;
    // Set only if the text is exactly one call with nothing before or after it; surrounding
    // literals would have to be decoded along with the value.
    const CompiledCall *only = text && text->parts.size() == 1 ? text->parts.front().call.get() : nullptr;
    // The short way also needs both features to be FeatureImpl objects and the locale's codec to
    // be UTF-8, since the long way passes the bytes through that codec and another one could
    // change them.
    if (only && only->kind == CompiledCall::EncodedExpression && engineCopy
        && dynamic_cast<const FeatureImpl *>(&feature) && locale->mibEnum() == kUtf8Mib) {
        // The escaped value would be read back as it was written: UTF-8 both ways, and the
        // escaping undone. Only lone surrogates would not survive the trip.
        Evaluator ev(feature);
        QString inner;
        // Runs the inner expression directly and not the call around it, which would encode the
        // result.
        if (!only->encoded.run(ev, inner)) {
            value.clear();
            if (ZORSession *session = engineCopy->session())
                session->setLastError(ev.error);
            return ZOR_FAILURE;
        }
        if (!hasSurrogates(inner)) {
            value = inner;
            return ZOR_SUCCESS;
        }
        // Makes the trip through UTF-8 after all, so that a lone surrogate ends up as it would on
        // the long way.
        value = decode(QString::fromUtf8(encode(inner).toUtf8()));
        return ZOR_SUCCESS;
    }
    ZORString result;
    const ZOR_Status status = performFunctionOnCopy(function, feature, copy, result);
    // The bytes are read with the locale's codec, then unescaped. A failure gives an empty value.
    value = status == ZOR_SUCCESS ? decode(locale->toUnicode(result.bytes())) : QString();
    return status;
}

// For two FeatureImpl objects the copy is not filled: only its session is used, to record an
// error. Callers must not count on finding the feature's contents in it afterwards.
ZOR_Status performFunctionOnCopy(const CompiledExpression &function, const IZORFeature &feature, IZORFeature &copy,
                                 IZORString &result)
{
    auto *engineCopy = dynamic_cast<FeatureImpl *>(&copy);
    // With any other implementation the copy is really made, and its own performFunction gets the
    // expression as UTF-8 text.
    if (!engineCopy || !dynamic_cast<const FeatureImpl *>(&feature)) {
        if (feature.copyInto(copy) != ZOR_SUCCESS)
            return ZOR_FAILURE;
        return copy.performFunction(function.text().toUtf8().constData(), result);
    }
    // A copy would be the feature's twin: the function reads the feature itself. Only a
    // failure's reason goes where the copy's performFunction leaves it.
    QString value, error;
    if (function.evaluate(feature, value, error) != ZOR_SUCCESS) {
        result.clear();
        if (ZORSession *session = engineCopy->session())
            session->setLastError(error);
        return ZOR_FAILURE;
    }
    const QByteArray bytes = value.toUtf8();
    // The length is passed along, so the value does not depend on a terminating null.
    result.set(bytes.constData(), ZOR_UInt32(bytes.size()));
    return ZOR_SUCCESS;
}

ZOR_Status evaluateExpression(IZORFeature &feature, const QString &text, QString &result, QString &error)
{
    return evaluateText(feature, text, result, error);
}

// Reads the clause anew on each call. On failure passes keeps its earlier value, so callers must
// look at the status first; an empty clause is such a failure, because a value is expected.
ZOR_Status testWhere(IZORFeature &feature, const QString &where, bool &passes, QString &error)
{
    Evaluator ev(feature);
    QString value;
    if (!ev.evaluateArithmetic(where, value, true)) {
        error = ev.error;
        return ZOR_FAILURE;
    }
    error.clear();
    double n = 0;
    // The value comes back as text and is read as a number once more: 0 does not pass, other
    // numbers do, and text that is not a number passes unless it is empty.
    passes = readNumber(value, n) ? n != 0 : !value.isEmpty();
    return ZOR_SUCCESS;
}

// Expects the name without "@" and in the exact letter case of the table.
bool isExpressionFunction(const QString &name)
{
    return functions().contains(name);
}

QString wwjdEncode(const QString &text)
{
    return encode(text);
}

QString wwjdDecode(const QString &text)
{
    return decode(text);
}

} // namespace zor
