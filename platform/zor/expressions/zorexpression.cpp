#include <zor/expressions/zorexpression.h>

#include <zor/geometry/izorarea.h>
#include <zor/geometry/izorcurve.h>
#include <zor/features/izorfeature.h>
#include <zor/geometry/izorgeometry.h>
#include <zor/zorstring.h>

#include <QHash>
#include <QLocale>

#include <cmath>
#include <functional>

namespace {

// One budget for every kind of nesting (calls, brackets, signs, NOTs), so that no mix of them
// can exhaust the stack.
constexpr int kMaxDepth = 200;

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

QString formatNumber(double v)
{
    if (v == std::floor(v) && std::abs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

bool readNumber(const QString &text, double &value)
{
    bool ok = false;
    value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(value);
}

class Evaluator;
using Function = std::function<bool(Evaluator &, const QStringList &args, QString &out)>;

// A value of @Evaluate: a number or a text.
struct Value
{
    bool number = false;
    double n = 0;
    QString s;

    static Value of(double v) { return Value{true, v, formatNumber(v)}; }
    static Value text(const QString &t)
    {
        Value v;
        v.s = t;
        v.number = readNumber(t, v.n);
        return v;
    }
};

class Evaluator
{
public:
    explicit Evaluator(IZORFeature &feature)
        : feature_(feature)
    {
    }

    IZORFeature &feature() { return feature_; }
    QString error;
    int depth = 0;

    bool fail(const QString &why)
    {
        if (error.isEmpty())
            error = why;
        return false;
    }

    // Literal text, @-calls and $(parameters), concatenated.
    bool text(const QString &s, QString &out)
    {
        if (++depth > kMaxDepth) {
            --depth;
            return fail(QStringLiteral("The expression nests deeper than %1 levels").arg(kMaxDepth));
        }
        out.clear();
        int i = 0;
        bool ok = true;
        while (ok && i < s.size()) {
            const QChar c = s.at(i);
            if (c == QLatin1Char('@') && startsCall(s, i)) {
                QString value;
                ok = call(s, i, value);
                out += value;
            } else if (c == QLatin1Char('$') && i + 1 < s.size() && s.at(i + 1) == QLatin1Char('(')) {
                const int end = s.indexOf(QLatin1Char(')'), i);
                ok = fail(end < 0 ? QStringLiteral("The published parameter at %1 is not closed").arg(i)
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
        const QString t = raw.trimmed();
        if (t.size() >= 2 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"'))) {
            out = t.mid(1, t.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
            return true;
        }
        return text(t, out);
    }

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
        args.clear();
        int depth = 0;
        bool quoted = false;
        QString current;
        for (int j = open + 1; j < s.size(); ++j) {
            const QChar c = s.at(j);
            if (c == QLatin1Char('"')) {
                quoted = !quoted;
            } else if (!quoted && c == QLatin1Char('(')) {
                ++depth;
            } else if (!quoted && c == QLatin1Char(')')) {
                if (depth == 0) {
                    if (!current.trimmed().isEmpty() || !args.isEmpty())
                        args.append(current);
                    end = j + 1;
                    return true;
                }
                --depth;
            } else if (!quoted && depth == 0 && c == QLatin1Char(',')) {
                args.append(current);
                current.clear();
                continue;
            }
            current += c;
        }
        return fail(QStringLiteral("The argument list of @%1 is not closed").arg(name));
    }

    bool evaluateArithmetic(const QString &s, QString &out, bool where = false);

private:
    IZORFeature &feature_;
};

// Arithmetic and comparison inside @Evaluate(…).
class Arithmetic
{
public:
    Arithmetic(Evaluator &ev, const QString &s, bool where = false)
        : ev_(ev)
        , s_(s)
        , where_(where)
    {
    }

    bool run(Value &v)
    {
        if (!parseOr(v))
            return false;
        skip();
        if (p_ < s_.size())
            return ev_.fail(QStringLiteral("'%1' is not expected in '%2'").arg(s_.mid(p_), s_));
        return true;
    }

private:
    void skip()
    {
        while (p_ < s_.size() && s_.at(p_).isSpace())
            ++p_;
    }
    bool eat(const char *op)
    {
        skip();
        const QLatin1String o(op);
        if (!s_.midRef(p_).startsWith(o))
            return false;
        p_ += o.size();
        return true;
    }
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
    bool needNumbers(const Value &a, const Value &b, const char *what)
    {
        if (a.number && b.number)
            return true;
        return ev_.fail(QStringLiteral("Cannot %1 the text '%2'").arg(QLatin1String(what), a.number ? b.s : a.s));
    }
    static bool truth(const Value &v) { return v.number ? v.n != 0 : !v.s.isEmpty(); }

    // Brackets, signs and NOTs nest through recursion, on the evaluator's budget.
    struct Nesting
    {
        explicit Nesting(int &depth) : depth_(depth) { ++depth_; }
        ~Nesting() { --depth_; }
        int &depth_;
    };
    bool tooDeep()
    {
        if (ev_.depth <= kMaxDepth)
            return false;
        ev_.fail(QStringLiteral("'%1' nests deeper than %2 levels").arg(s_.left(40)).arg(kMaxDepth));
        return true;
    }

    bool parseOr(Value &v)
    {
        const Nesting nest(ev_.depth);
        if (tooDeep())
            return false;
        if (!parseAnd(v))
            return false;
        while (word("OR") || eat("||")) {
            Value r;
            if (!parseAnd(r))
                return false;
            v = Value::of(truth(v) || truth(r));
        }
        return true;
    }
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
    bool bang()
    {
        skip();
        if (p_ >= s_.size() || s_.at(p_) != QLatin1Char('!')
            || (p_ + 1 < s_.size() && s_.at(p_ + 1) == QLatin1Char('=')))
            return false;
        ++p_;
        return true;
    }
    bool parseNot(Value &v)
    {
        const Nesting nest(ev_.depth);
        if (tooDeep())
            return false;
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
        static const char *ops[] = {"<=", ">=", "==", "!=", "<>", "<", ">", "="};
        for (const char *op : ops) {
            if (eat(op)) {
                Value r;
                if (!parseAdd(r))
                    return false;
                const int order = (v.number && r.number) ? (v.n < r.n ? -1 : (v.n > r.n ? 1 : 0)) : v.s.compare(r.s);
                const QByteArray o(op);
                const bool result = o == "<=" ? order <= 0
                    : o == ">="               ? order >= 0
                    : o == "<"                ? order < 0
                    : o == ">"                ? order > 0
                    : (o == "!=" || o == "<>") ? order != 0
                                              : order == 0;
                v = Value::of(result);
                return true;
            }
        }
        return true;
    }
    bool parseAdd(Value &v)
    {
        if (!parseMul(v))
            return false;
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
            const char *op = eat("*") ? "*" : eat("/") ? "/" : eat("%") ? "%" : nullptr;
            if (!op)
                return true;
            Value r;
            if (!parseUnary(r) || !needNumbers(v, r, *op == '*' ? "multiply" : "divide"))
                return false;
            if (*op != '*' && r.n == 0)
                return ev_.fail(QStringLiteral("Division by zero in '%1'").arg(s_));
            v = Value::of(*op == '*' ? v.n * r.n : *op == '/' ? v.n / r.n : std::fmod(v.n, r.n));
        }
    }
    bool parseUnary(Value &v)
    {
        const Nesting nest(ev_.depth);
        if (tooDeep())
            return false;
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
        if (c == QLatin1Char('(')) {
            ++p_;
            if (!parseOr(v))
                return false;
            if (!eat(")"))
                return ev_.fail(QStringLiteral("A '(' is not closed in '%1'").arg(s_));
            return true;
        }
        if (c == QLatin1Char('"') || (where_ && c == QLatin1Char('\''))) {
            QString t;
            for (++p_; p_ < s_.size(); ++p_) {
                if (s_.at(p_) == c) {
                    if (p_ + 1 < s_.size() && s_.at(p_ + 1) == c) {
                        t += c;
                        ++p_;
                        continue;
                    }
                    ++p_;
                    v = Value::text(t);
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
            v = Value::text(out);
            return true;
        }
        int j = p_;
        while (j < s_.size() && (s_.at(j).isDigit() || s_.at(j) == QLatin1Char('.')
                                 || ((s_.at(j) == QLatin1Char('e') || s_.at(j) == QLatin1Char('E')) && j > p_)
                                 || ((s_.at(j) == QLatin1Char('-') || s_.at(j) == QLatin1Char('+')) && j > p_
                                     && (s_.at(j - 1) == QLatin1Char('e') || s_.at(j - 1) == QLatin1Char('E')))))
            ++j;
        double n = 0;
        if (j > p_ && readNumber(s_.mid(p_, j - p_), n)) {
            p_ = j;
            v = Value::of(n);
            return true;
        }
        if (where_ && (c.isLetter() || c == QLatin1Char('_'))) {
            int e = p_;
            while (e < s_.size() && isNameChar(s_.at(e)))
                ++e;
            const QByteArray name = s_.mid(p_, e - p_).toUtf8();
            if (!ev_.feature().attributeExists(name.constData()))
                return ev_.fail(QStringLiteral("The feature has no attribute '%1'").arg(QString::fromUtf8(name)));
            ZORString value;
            ev_.feature().getAttribute(name.constData(), value);
            p_ = e;
            v = Value::text(value.toUtf8String());
            return true;
        }
        return ev_.fail(QStringLiteral("'%1' is not a number, a quoted text or a function").arg(s_.mid(p_)));
    }

    Evaluator &ev_;
    const QString s_;
    const bool where_;
    int p_ = 0;
};

bool Evaluator::evaluateArithmetic(const QString &s, QString &out, bool where)
{
    Value v;
    if (!Arithmetic(*this, s, where).run(v))
        return false;
    out = v.s;
    return true;
}

bool arity(Evaluator &ev, const QString &name, const QStringList &args, int min, int max)
{
    if (args.size() >= min && args.size() <= max)
        return true;
    return ev.fail(min == max ? QStringLiteral("@%1 takes %2 arguments, not %3").arg(name).arg(min).arg(args.size())
                              : QStringLiteral("@%1 takes %2 to %3 arguments, not %4")
                                    .arg(name)
                                    .arg(min)
                                    .arg(max)
                                    .arg(args.size()));
}

bool integerArgument(Evaluator &ev, const QString &name, const QString &text, int &value)
{
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok || ev.fail(QStringLiteral("@%1: '%2' is not a whole number").arg(name, text));
}

// A function of evaluated text arguments, with its arity.
Function textFunction(const QString &name, int min, int max,
                      std::function<bool(Evaluator &, const QStringList &, QString &)> body)
{
    return [=](Evaluator &ev, const QStringList &raw, QString &out) {
        QStringList args;
        return arity(ev, name, raw, min, max) && ev.arguments(raw, args) && body(ev, args, out);
    };
}

// The feature's extent, picked by index (min x, max x, min y, max y, min z, max z).
Function extentFunction(const QString &name, int index)
{
    return textFunction(name, 0, 0, [index](Evaluator &ev, const QStringList &, QString &out) {
        double e[6];
        ev.feature().boundingCube(e[0], e[1], e[2], e[3], e[4], e[5]);
        out = std::isnan(e[index]) ? QString() : formatNumber(e[index]);
        return true;
    });
}

// Characters written as "<uXXXX>": controls, blanks and the characters that separate or
// quote values in the texts an escaped value travels in.
bool needsUnicodeEscape(QChar c)
{
    const ushort u = c.unicode();
    return u < 0x20 || u == 0x7f || QStringLiteral(" \"',()[]{};|\\$%&#").contains(c);
}

QString encode(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('@'))
            out += QStringLiteral("<at>");
        else if (c == QLatin1Char('<'))
            out += QStringLiteral("<lt>");
        else if (c == QLatin1Char('>'))
            out += QStringLiteral("<gt>");
        else if (needsUnicodeEscape(c))
            out += QStringLiteral("<u%1>").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

QString decode(const QString &text)
{
    static const QHash<QString, QChar> named{{QStringLiteral("<at>"), QLatin1Char('@')},
                                             {QStringLiteral("<lt>"), QLatin1Char('<')},
                                             {QStringLiteral("<gt>"), QLatin1Char('>')}};
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size();) {
        if (text.at(i) == QLatin1Char('<')) {
            const auto it = named.constFind(text.mid(i, 4));
            if (it != named.constEnd()) {
                out += it.value();
                i += 4;
                continue;
            }
            bool ok = false;
            const QString code = text.mid(i + 2, 4);
            if (i + 6 < text.size() && text.at(i + 1).toLower() == QLatin1Char('u') && text.at(i + 6) == QLatin1Char('>')
                && code.size() == 4 && !code.contains(QLatin1Char('+')) && !code.contains(QLatin1Char('-'))) {
                const ushort u = code.toUShort(&ok, 16);
                if (ok) {
                    out += QChar(u);
                    i += 7;
                    continue;
                }
            }
        }
        out += text.at(i++);
    }
    return out;
}

const QHash<QString, Function> &functions()
{
    static const QHash<QString, Function> table = [] {
        QHash<QString, Function> f;
        f.insert("Value", textFunction("Value", 1, 1, [](Evaluator &ev, const QStringList &a, QString &out) {
                     ZORString value;
                     out = ev.feature().getAttribute(a.at(0).trimmed().toUtf8().constData(), value)
                         ? value.toUtf8String()
                         : QString();
                     return true;
                 }));
        f.insert("EvaluateExpression", [](Evaluator &ev, const QStringList &raw, QString &out) {
            if (!arity(ev, "EvaluateExpression", raw, 3, 3))
                return false;
            if (raw.at(0).trimmed() != QLatin1String("STRING_ENCODED"))
                return ev.fail(QStringLiteral("@EvaluateExpression: the form '%1' is not STRING_ENCODED").arg(raw.at(0).trimmed()));
            QString value;
            if (!ev.text(decode(raw.at(1).trimmed()), value))
                return false;
            out = encode(value);
            return true;
        });
        f.insert("Evaluate", [](Evaluator &ev, const QStringList &raw, QString &out) {
            return arity(ev, "Evaluate", raw, 1, 1) && ev.evaluateArithmetic(raw.at(0), out);
        });
        f.insert("UpperCase", textFunction("UpperCase", 1, 1, [](Evaluator &, const QStringList &a, QString &out) {
                     out = a.at(0).toUpper();
                     return true;
                 }));
        f.insert("LowerCase", textFunction("LowerCase", 1, 1, [](Evaluator &, const QStringList &a, QString &out) {
                     out = a.at(0).toLower();
                     return true;
                 }));
        f.insert("Trim", textFunction("Trim", 1, 1, [](Evaluator &, const QStringList &a, QString &out) {
                     out = a.at(0).trimmed();
                     return true;
                 }));
        f.insert("StringLength", textFunction("StringLength", 1, 1, [](Evaluator &, const QStringList &a, QString &out) {
                     out = QString::number(a.at(0).size());
                     return true;
                 }));
        f.insert("Left", textFunction("Left", 2, 2, [](Evaluator &ev, const QStringList &a, QString &out) {
                     int n = 0;
                     if (!integerArgument(ev, "Left", a.at(1), n))
                         return false;
                     out = a.at(0).left(qMax(0, n));
                     return true;
                 }));
        f.insert("Right", textFunction("Right", 2, 2, [](Evaluator &ev, const QStringList &a, QString &out) {
                     int n = 0;
                     if (!integerArgument(ev, "Right", a.at(1), n))
                         return false;
                     out = a.at(0).right(qMax(0, n));
                     return true;
                 }));
        f.insert("Substring", textFunction("Substring", 2, 3, [](Evaluator &ev, const QStringList &a, QString &out) {
                     int start = 0, length = -1;
                     if (!integerArgument(ev, "Substring", a.at(1), start)
                         || (a.size() == 3 && !integerArgument(ev, "Substring", a.at(2), length)))
                         return false;
                     out = start < 0 ? QString() : a.at(0).mid(start, length < 0 ? -1 : length);
                     return true;
                 }));
        f.insert("FindString", textFunction("FindString", 2, 2, [](Evaluator &, const QStringList &a, QString &out) {
                     out = QString::number(a.at(0).indexOf(a.at(1)));
                     return true;
                 }));
        f.insert("ReplaceString", textFunction("ReplaceString", 3, 3, [](Evaluator &ev, const QStringList &a, QString &out) {
                     if (a.at(1).isEmpty())
                         return ev.fail(QStringLiteral("@ReplaceString: the text to replace is empty"));
                     out = QString(a.at(0)).replace(a.at(1), a.at(2));
                     return true;
                 }));
        f.insert("Concatenate", textFunction("Concatenate", 1, 1000, [](Evaluator &, const QStringList &a, QString &out) {
                     out = a.join(QString());
                     return true;
                 }));
        f.insert("FeatureType", textFunction("FeatureType", 0, 0, [](Evaluator &ev, const QStringList &, QString &out) {
                     out = QString::fromUtf8(ev.feature().getFeatureType());
                     return true;
                 }));
        f.insert("CoordSys", textFunction("CoordSys", 0, 0, [](Evaluator &ev, const QStringList &, QString &out) {
                     out = QString::fromUtf8(ev.feature().getCoordSys());
                     return true;
                 }));
        f.insert("Dimension", textFunction("Dimension", 0, 0, [](Evaluator &ev, const QStringList &, QString &out) {
                     out = QString::number(ev.feature().getDimension());
                     return true;
                 }));
        f.insert("NumCoords", textFunction("NumCoords", 0, 0, [](Evaluator &ev, const QStringList &, QString &out) {
                     out = QString::number(ev.feature().numCoords());
                     return true;
                 }));
        f.insert("XMin", extentFunction("XMin", 0));
        f.insert("XMax", extentFunction("XMax", 1));
        f.insert("YMin", extentFunction("YMin", 2));
        f.insert("YMax", extentFunction("YMax", 3));
        f.insert("ZMin", extentFunction("ZMin", 4));
        f.insert("ZMax", extentFunction("ZMax", 5));
        f.insert("Area", textFunction("Area", 0, 0, [](Evaluator &ev, const QStringList &, QString &out) {
                     const IZORGeometry *g = ev.feature().getGeometry();
                     if (const auto *area = dynamic_cast<const IZORArea *>(g))
                         out = formatNumber(area->getArea());
                     else if (!g || dynamic_cast<const IZORCurve *>(g) || g->numVertices() <= 1)
                         out = QStringLiteral("0");
                     else
                         return ev.fail(QStringLiteral("@Area does not measure this kind of geometry"));
                     return true;
                 }));
        f.insert("Length", textFunction("Length", 0, 0, [](Evaluator &ev, const QStringList &, QString &out) {
                     const IZORGeometry *g = ev.feature().getGeometry();
                     if (const auto *curve = dynamic_cast<const IZORCurve *>(g))
                         out = formatNumber(curve->getLength());
                     else if (!g || g->numVertices() <= 1)
                         out = QStringLiteral("0");
                     else
                         return ev.fail(QStringLiteral("@Length does not measure this kind of geometry"));
                     return true;
                 }));
        return f;
    }();
    return table;
}

bool Evaluator::call(const QString &s, int &i, QString &out)
{
    const int open = s.indexOf(QLatin1Char('('), i);
    const QString name = s.mid(i + 1, open - i - 1);
    const auto fn = functions().constFind(name);
    if (fn == functions().constEnd())
        return fail(QStringLiteral("The function @%1 is not known").arg(name));
    QStringList args;
    int end = open;
    if (!splitArguments(s, open, name, args, end))
        return false;
    if (!fn.value()(*this, args, out))
        return false;
    i = end;
    return true;
}

} // namespace

namespace zor {

ZOR_Status evaluateExpression(IZORFeature &feature, const QString &text, QString &result, QString &error)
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
    passes = readNumber(value, n) ? n != 0 : !value.isEmpty();
    return ZOR_SUCCESS;
}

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
