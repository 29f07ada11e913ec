#pragma once

#include "commands/qzorcommand.h"
#include "qzorext_export.h"

#include <QList>
#include <QSharedPointer>

// Runs its commands one after the other on the executor that runs the macro, stopping at
// the first failure. Only the base frames travel: the sub-commands are not streamed.
class QZOREXT_EXPORT QZORMacroCommand : public QZORCommand
{
    Q_OBJECT

public:
    QZORMacroCommand();

    void setCommands(const QList<QSharedPointer<QZORCommand>> &commands);

    QString name() const override;
    void abort() override;

protected:
    ZOR_Status executeImp() override;

private:
    QList<QSharedPointer<QZORCommand>> commands_;
};
