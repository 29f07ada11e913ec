#pragma once

#include "commands/qzorcommand.h"
#include "qzorext_export.h"

#include <QVariant>
#include <functional>

// Runs a function of the calling process on the engine thread and hands back its result.
// A function cannot be streamed, so this command is not registered by name.
class QZOREXT_EXPORT QZORRunFunctionCommand : public QZORCommand
{
    Q_OBJECT

public:
    explicit QZORRunFunctionCommand(const std::function<QVariant()> &function);

    QString name() const override;

Q_SIGNALS:
    void valueReturned(const QVariant &value);

protected:
    ZOR_Status executeImp() override;

private:
    std::function<QVariant()> function_;
};
