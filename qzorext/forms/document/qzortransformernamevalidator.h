#pragma once

#include "qzorext_export.h"

#include <uiparammodel/validator.h>

// Keeps a custom transformer's name usable: not empty, not the reserved "main" (any letter
// case), and not the name of another transformer, which the authoring application's callback
// (QZORUtil::gLoomsteadInfo) answers; a transformer keeps its own loaded name. Without a
// callback every name is accepted. GUI thread only.
class QZOREXT_EXPORT QZORTransformerNameValidator : public ui::param::model::StringValidator
{
    Q_OBJECT

public:
    // Starts invalid, with no loaded name, until the first validate().
    explicit QZORTransformerNameValidator(QObject *parent = nullptr);

    // The name the transformer has now, which stays valid although it "exists".
    void setLoadedName(const QString &name) { loadedName_ = name; }
    QString loadedName() const { return loadedName_; }
    bool isIdle() const { return true; }

public Q_SLOTS:
    // Checks the current string again (the callback's answer may have changed).
    void validate();

private:
    QString loadedName_;
};
