#pragma once

#include <qzorcore/qzorcore_export.h>

#include <QString>

// The words of a stored font description.
class QZORCORE_EXPORT QZORFont
{
public:
    static const QString kBOLD;
    static const QString kITALIC;
    static const QString kSTRIKEOUT;
    static const QString kUNDERLINE;
    static const QString kReadFromFeature; // the style is taken from each feature
};
