// Any bytes as the text of the code editor's two tokenisers, and as a pattern and test string
// of the regular-expression search: the parts must lie in order inside the text without
// overlapping, and the search must answer or refuse, never crash or run away.
#include "editors/code/qzorlexerzorcompositetest.h"

#include <uiparammodel/expressionlexer.h>
#include <zorutil/zorregex.h>

#include <QString>

#include <cstdint>
#include <cstdlib>

static void require(bool ok)
{
    if (!ok)
        std::abort();
}

static void checkParts(const ui::param::model::ExpressionLexer::Parts &parts, int size)
{
    int end = 0;
    for (const auto &p : parts) {
        require(p.length > 0 && p.start >= end && p.start + p.length <= size);
        require(p.style >= 0 && p.style <= 18);
        end = p.start + p.length;
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    checkParts(ui::param::model::ExpressionLexer::findParts(text, {}, {}), text.size());
    checkParts(ui::param::model::ExpressionLexer::findParts(text, {QStringLiteral("A")}, {QStringLiteral("P")}),
               text.size());
    checkParts(QZORLexerZORCompositeTest::findParts(text), text.size());

    const int newline = text.indexOf(QLatin1Char('\n'));
    if (newline >= 0 && newline < 200) {
        QStringList matches;
        QList<int> starts;
        QString error;
        const QString subject = text.mid(newline + 1);
        if (ZOR_containsRegex(subject, text.left(newline), true, false, matches, starts, error) == ZOR_SUCCESS) {
            require(matches.size() == starts.size());
            for (int i = 0; i < matches.size(); ++i)
                require(starts.at(i) >= 0 && starts.at(i) + matches.at(i).size() <= subject.size());
        } else {
            require(!error.isEmpty() && matches.isEmpty());
        }
    }
    return 0;
}
