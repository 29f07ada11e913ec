/*
 * Tracks whether input values are valid and combines them into one answer for a form. A new text
 * runs the check in revalidate(), whose outcome goes through setResult(); that emits validChanged
 * only when the visible state flips. ValidateFields listens to this signal on each member and does
 * the same for the group.
 */
#include "validator.h"

#include <QStringList>

namespace ui {
namespace param {
namespace model {

Validator::Validator(QObject *parent) : QObject(parent) {}

bool Validator::isValid() const
{
    // The stored result survives while disabled, so enabling again brings back the old state and
    // message.
    return !enabled_ || valid_;
}

QString Validator::message() const
{
    return isValid() ? QString() : message_;
}

void Validator::setEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    const bool before = isValid();
    enabled_ = enabled;
    if (isValid() != before)
        Q_EMIT validChanged(isValid());
}

void Validator::setResult(bool valid, const QString &message)
{
    const bool before = isValid();
    valid_ = valid;
    message_ = valid ? QString() : message;
    // A new message on a value that stays invalid emits nothing; readers have to ask message() for
    // it.
    if (isValid() != before)
        Q_EMIT validChanged(isValid());
}

StringValidator::StringValidator(QObject *parent) : Validator(parent) {}

StringValidator::StringValidator(Check check, QObject *parent) : Validator(parent), check_(std::move(check))
{
    revalidate();
}

void StringValidator::setCheck(Check check)
{
    check_ = std::move(check);
    revalidate();
}

void StringValidator::setString(const QString &text)
{
    text_ = text;
    revalidate();
}

void StringValidator::revalidate()
{
    QString message;
    const bool valid = !check_ || check_(text_, message);
    setResult(valid, message);
}

// The text is empty and not optional at this point, so a new object starts out invalid.
SingleStringValidator::SingleStringValidator(QObject *parent) : StringValidator(parent)
{
    // Set here, not through the base's constructor: the check reads optional_, which exists
    // only once this object is.
    setCheck([this](const QString &text, QString &message) {
        if (optional_ || !text.trimmed().isEmpty())
            return true;
        message = tr("A value is required.");
        return false;
    });
}

void SingleStringValidator::setOptional(bool optional)
{
    optional_ = optional;
    // Setting the same text again is the way to rerun the check, because revalidate() is private
    // to the base.
    setString(string());
}

ValidateFields::ValidateFields(QObject *parent) : QObject(parent) {}

void ValidateFields::add(Validator *validator)
{
    // Ignoring a repeated validator avoids double connections and a message listed twice.
    if (!validator || validators().contains(validator))
        return;
    validators_.append(validator);
    connect(validator, &Validator::validChanged, this, &ValidateFields::recheck);
    // Queued, so the recheck runs once the validator is gone and its QPointer is null; an invalid
    // member then stops blocking the group.
    connect(validator, &QObject::destroyed, this, &ValidateFields::recheck, Qt::QueuedConnection);
    recheck();
}

void ValidateFields::recheck()
{
    // Computed afresh from the members; valid_ only remembers what was last announced.
    const bool valid = isValid();
    if (valid == valid_)
        return;
    valid_ = valid;
    Q_EMIT validChanged(valid);
}

QList<Validator *> ValidateFields::validators() const
{
    QList<Validator *> result;
    for (const QPointer<Validator> &v : validators_)
        if (v)
            result.append(v.data());
    return result;
}

bool ValidateFields::isValid() const
{
    for (Validator *v : validators())
        if (!v->isValid())
            return false;
    return true;
}

QStringList ValidateFields::messages() const
{
    QStringList result;
    for (Validator *v : validators())
        if (!v->isValid())
            result.append(v->message());
    return result;
}

bool ValidateFields::blockingIsValid(QString &message) const
{
    message = messages().join(QLatin1Char('\n'));
    return isValid();
}

} // namespace model
} // namespace param
} // namespace ui
