/*
 * Calls the stored function and emits its result; an aborted run or empty function emits an
 * invalid QVariant and still succeeds.
 */
#include "commands/engine/qzorrunfunctioncommand.h"

QZORRunFunctionCommand::QZORRunFunctionCommand(const std::function<QVariant()> &function) : function_(function) {}

QString QZORRunFunctionCommand::name() const
{
    return tr("Function Command");
}

ZOR_Status QZORRunFunctionCommand::executeImp()
{
    QVariant result;
    if (!isAborted() && function_)
        result = function_();
    Q_EMIT valueReturned(result);
    return ZOR_SUCCESS;
}
