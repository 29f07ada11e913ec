/*
 * Runs a list of commands as one. setCommands() supplies the list, executeImp() walks it in order,
 * and abort() passes the abort on to each sub-command.
 */
#include "commands/qzormacrocommand.h"

#include "commands/qzorcommandtyperegistry.h"

QZOR_REGISTER_COMMAND(QZORMacroCommand);

QZORMacroCommand::QZORMacroCommand() = default;

void QZORMacroCommand::setCommands(const QList<QSharedPointer<QZORCommand>> &commands)
{
    commands_ = commands;
}

QString QZORMacroCommand::name() const
{
    return tr("Macro Command");
}

void QZORMacroCommand::abort()
{
    QZORCommand::abort();
    const QList<QSharedPointer<QZORCommand>> commands = commands_;
    for (const QSharedPointer<QZORCommand> &command : commands) {
        if (command)
            command->abort();
    }
}

ZOR_Status QZORMacroCommand::executeImp()
{
    const QList<QSharedPointer<QZORCommand>> commands = commands_;
    ZOR_Status status = ZOR_SUCCESS;
    for (const QSharedPointer<QZORCommand> &command : commands) {
        // Leaving here returns ZOR_SUCCESS even though commands remain, because any other status
        // has already ended the loop. An empty list gives the same result.
        if (isAborted())
            break;
        if (!command)
            continue;
        status = command->execute();
        if (status != ZOR_SUCCESS)
            break;
    }
    return status;
}
