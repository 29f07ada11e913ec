#pragma once

#include "qzorext_export.h"

#include <QCoreApplication>
#include <QSet>
#include <QString>
#include <functional>
#include <zor/zortypes.h>

class IZORFeature;
class IZORSession;
class IZORUniversalReader;

namespace qzorcommand {

// The ids of a reader's answer attribute: decimal numbers separated by blanks, repeated ones
// once. A part that is no decimal number fitting 32 bits counts as 0.
QSet<ZOR_UInt32> idSetFromList(const QString &text);

// One id search on a reader: a feature to read the answers into and a constraint feature for
// search to describe the search on, then the reader set back to all features whatever search
// answered. Without feature types nothing is searched and the status is 1.
class QZOREXT_EXPORT IdSearch
{
    Q_DECLARE_TR_FUNCTIONS(IdSearch)

public:
    static ZOR_Status run(IZORSession *session, IZORUniversalReader *reader, bool hasFeatureTypes,
                          const std::function<ZOR_Status(IZORFeature &feature, IZORFeature &constraints)> &search);
    // Hands the search to the reader; a refusal is logged and the read goes on.
    static void setOnReader(IZORUniversalReader *reader, const IZORFeature &constraints);
};

} // namespace qzorcommand
