#pragma once

#include <uiparamdef/uiparamdef_export.h>

#include <QStringList>

namespace ui {
namespace param {
namespace def {

// Which parts of a font a font parameter records besides its family (all of them unless told
// otherwise), and the families it may take. A plain value; copy it freely.
class UIPARAMDEF_EXPORT FontSettings
{
public:
    FontSettings() = default;
    FontSettings(bool includeSize, bool includeStyle, bool includeEffects,
                 const QStringList &supportedFonts = QStringList());

    bool includeSize() const { return includeSize_; }
    bool includeStyle() const { return includeStyle_; }
    bool includeEffects() const { return includeEffects_; }
    void setIncludeSize(bool include) { includeSize_ = include; }
    void setIncludeStyle(bool include) { includeStyle_ = include; }
    void setIncludeEffects(bool include) { includeEffects_ = include; }

    // The families the parameter accepts, installed on this machine or not; empty accepts any.
    QStringList supportedFonts() const { return supportedFonts_; }
    void setSupportedFonts(const QStringList &families) { supportedFonts_ = families; }

private:
    bool includeSize_ = true;
    bool includeStyle_ = true;
    bool includeEffects_ = true;
    QStringList supportedFonts_;
};

} // namespace def
} // namespace param
} // namespace ui
