/*
 * Switches off creating, opening and both keep flags, so the inherited run finds the reader by id,
 * closes its dataset and destroys it.
 */
#include "commands/readers/qzordestroyreadercommand.h"

#include "commands/qzorcommandtyperegistry.h"

QZOR_REGISTER_COMMAND(QZORDestroyReaderCommand);

QZORDestroyReaderCommand::QZORDestroyReaderCommand()
{
    setCreateReaderEnabled(ZOR_FALSE);
    setOpenDatasetEnabled(ZOR_FALSE);
    setKeepDatasetOpenEnabled(ZOR_FALSE);
    setKeepReaderAliveEnabled(ZOR_FALSE);
}

QString QZORDestroyReaderCommand::name() const
{
    return tr("Destroy Reader Command");
}
