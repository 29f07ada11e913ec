#pragma once

#include "qzorext_export.h"

#include <QString>

// What the authoring application tells the library about its custom transformers. The
// application makes one instance; making it installs it as QZORUtil::gLoomsteadInfo (the
// latest one made wins), and destroying the installed one uninstalls it. Not owned by the
// library. GUI thread only.
class QZOREXT_EXPORT IQZORLoomsteadCallback
{
public:
    IQZORLoomsteadCallback();
    virtual ~IQZORLoomsteadCallback();

    // Whether a custom transformer of that name exists already.
    virtual bool transformerExists(const QString &name) = 0;
    // The file a custom transformer of that name is kept in; the library does not ask it.
    virtual QString transformerFile(const QString &name) = 0;
};

struct QZOREXT_EXPORT QZORUtil
{
    // The application's callback, null until it makes one.
    static IQZORLoomsteadCallback *gLoomsteadInfo;
};
