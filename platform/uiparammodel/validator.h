#pragma once

#include <uiparammodel/uiparammodel_export.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

namespace ui {
namespace param {
namespace model {

// The validity of one input value. Fields bind one and repaint on validChanged; a disabled
// validator never blocks a form, so it reports valid until it is enabled again.
class UIPARAMMODEL_EXPORT Validator : public QObject
{
    Q_OBJECT
public:
    explicit Validator(QObject *parent = nullptr);

    bool isValid() const;
    QString message() const;
    bool isEnabled() const { return enabled_; }

public Q_SLOTS:
    void setEnabled(bool enabled);

Q_SIGNALS:
    void validChanged(bool valid);

protected:
    void setResult(bool valid, const QString &message);

private:
    bool valid_ = true;
    bool enabled_ = true;
    QString message_;
};

// Validates a text through a check; the check returns false and fills the message when the
// text is not acceptable. Without a check every text is valid.
class UIPARAMMODEL_EXPORT StringValidator : public Validator
{
    Q_OBJECT
public:
    using Check = std::function<bool(const QString &text, QString &message)>;

    explicit StringValidator(QObject *parent = nullptr);
    StringValidator(Check check, QObject *parent = nullptr);

    void setCheck(Check check);
    QString string() const { return text_; }

public Q_SLOTS:
    void setString(const QString &text);

private:
    void revalidate();

    Check check_;
    QString text_;
};

// The validator a field registers for itself: the field needs a value, unless it is optional.
class UIPARAMMODEL_EXPORT SingleStringValidator : public StringValidator
{
    Q_OBJECT
public:
    explicit SingleStringValidator(QObject *parent = nullptr);

    // An optional field also accepts an empty (or blank) text; not optional at start.
    void setOptional(bool optional);
    bool isOptional() const { return optional_; }

private:
    bool optional_ = false;
};

// The validators of one form, checked together when the form is accepted.
class UIPARAMMODEL_EXPORT ValidateFields : public QObject
{
    Q_OBJECT
public:
    explicit ValidateFields(QObject *parent = nullptr);

    void add(Validator *validator);
    QList<Validator *> validators() const;
    bool isValid() const;
    // The messages of the invalid validators, in the order they were added.
    QStringList messages() const;
    // Valid when every validator is; otherwise false, with the messages one per line.
    bool blockingIsValid(QString &message) const;

Q_SIGNALS:
    // The validity of the whole group changed (a validator's change or an added validator).
    void validChanged(bool valid);

private:
    void recheck();

    QList<QPointer<Validator>> validators_;
    bool valid_ = true;
};

} // namespace model
} // namespace param
} // namespace ui
