#pragma once

#include <uiparammodel/validator.h>

#include <QString>
#include <QWidget>

namespace qzorwidgets {

// What the validated fields (line edit, combo box) share about their validator.

// A disabled field, or one without a validator, never blocks its form.
inline bool fieldIsValid(const QWidget *field, const ui::param::model::StringValidator *validator)
{
    return !field->isEnabled() || !validator || validator->isValid();
}

// The validator a field makes for a form's group; the group owns it.
template <class Field>
void registerFieldValidator(Field *field, ui::param::model::ValidateFields *fields)
{
    auto *validator = new ui::param::model::SingleStringValidator(fields);
    field->setZORValidator(validator);
    fields->add(validator);
}

// The tip of a field with nothing to show of its own: the validator's message (when it
// objects), then the hint.
inline QString messageTip(const ui::param::model::StringValidator *validator, const QString &hint)
{
    if (!validator || validator->isValid() || validator->message().isEmpty())
        return hint;
    return hint.isEmpty() ? validator->message() : validator->message() + QStringLiteral("\n\n") + hint;
}

} // namespace qzorwidgets
