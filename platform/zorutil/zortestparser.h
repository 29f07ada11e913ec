#pragma once

#include <zor/zortypes.h>
#include <zorutil/zorutil_export.h>

#include <QStringList>

#include <memory>

class IZORFeature;
class IZORStringArray;
class ZORTestEvaluator;

// Composite tests over the clauses of a ZORTestEvaluator: clause numbers joined by AND and
// OR (any letter case; AND binds tighter), NOT before a number or an opening bracket, and
// brackets, e.g. "1 AND (2 OR NOT 3)". Tokens are as the composite-test editor colours them:
// runs of white space, single brackets, and runs of anything else.
class ZORUTIL_EXPORT ZORTestParser
{
public:
    // The evaluator must outlive the parser.
    explicit ZORTestParser(ZORTestEvaluator &evaluator);
    ~ZORTestParser();
    ZORTestParser(const ZORTestParser &) = delete;
    ZORTestParser &operator=(const ZORTestParser &) = delete;

    // False, with a message, for a text that is not a composite test or names a clause the
    // evaluator does not have; the previous tree is dropped either way.
    bool buildTree(const char *expression);

    ZOR_Status evaluate(IZORFeature &feature, bool &result);

    // Errors and warnings of the last build or evaluation, the evaluator's included.
    void getMessagesUtf8(IZORStringArray &errors, IZORStringArray &warnings) const;
    QStringList errors() const;

    struct Node;

private:
    ZORTestEvaluator &evaluator_;
    std::unique_ptr<Node> root_;
    QStringList errors_;
};
