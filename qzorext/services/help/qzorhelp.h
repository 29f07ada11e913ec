#pragma once

#include "qzorext_export.h"

#include <QString>
#include <QUrl>

class QZORHelpEngine;

// The base of help providers: a default keyword that the help engine knows, and the test
// whether an address is one of the engine's help pages. Copyable; GUI thread only.
class QZOREXT_EXPORT QZORHelp
{
public:
    QZORHelp();
    QZORHelp(const QZORHelp &other) = default;
    QZORHelp &operator=(const QZORHelp &other) = default;
    virtual ~QZORHelp();

    // False, keeping the previous default, for a keyword the engine does not know.
    virtual bool setDefault(const QString &keyword);
    QString defaultKeyword() const { return defaultKeyword_; }
    virtual bool hasKeyword(const QString &keyword);
    // True for an address below one of the active help URLs: the same scheme, host and port,
    // and a path that continues the URL's path at a "/", both compared with their dot segments
    // resolved and their escapes decoded.
    virtual bool isHelpUrl(const QUrl &url);

private:
    QString defaultKeyword_;
    QZORHelpEngine *engine_ = nullptr;
};
