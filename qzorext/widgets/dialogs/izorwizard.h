#pragma once

#include "qzorext_export.h"

#include <QString>

// How a step-by-step procedure talks to whatever presents it: a window (QZORWizard) or the
// console (CZORWizard). Buttons and answers are QMessageBox::StandardButton values.
class QZOREXT_EXPORT IZORWizard
{
public:
    virtual ~IZORWizard();

    // 1 when the procedure ran to its end; 0 when the user quit or a page to show was missing.
    virtual int exec() = 0;
    // Note the order: the message first, the title second.
    virtual void ShowErrorMessage(const QString &message, const QString &title) = 0;
    virtual int askQuestion(const QString &title, const QString &text, int buttons) = 0;
    virtual void setStartId(int id) = 0;
    // The id of the page after the current one; -1 for none.
    virtual int nextId() const = 0;
    virtual void next() = 0;
    // Both do nothing unless the presenter has such a thing.
    virtual void accept();
    virtual void setNextDisabled(bool disabled);
};
