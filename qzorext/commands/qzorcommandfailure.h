#pragma once

#include "qzorext_export.h"

#include <QSharedPointer>
#include <QString>

class QDataStream;
class QZORCommand;

// Ends a command that will never get a final state from where it was sent (its process is
// gone, it could not be sent, its state did not load): status 1, the error text given, and
// `finished` for the poster, so no waitForFinished is left hanging. A command already
// finished is left alone.
QZOREXT_EXPORT void qzorFailCommand(const QSharedPointer<QZORCommand> &command, const QString &errorText);

// Ends, as qzorFailCommand does, a command whose state frame failed to load part way (see
// qzorLoadCommandState): the flags read before the failure, a finished flag among them, were
// never announced, so the command is ended whatever they say.
QZOREXT_EXPORT void qzorFailCommandWithBadState(const QSharedPointer<QZORCommand> &command, const QString &errorText);

// Reads a state frame into the command, refusing frames whose message count could not fit
// in what is left of the payload, and turning an allocation failure while loading into a
// refusal. True when the state loaded whole. When false, the command may hold part of the
// frame (its finished flag and status among them): end it with qzorFailCommandWithBadState.
QZOREXT_EXPORT bool qzorLoadCommandState(QZORCommand &command, QDataStream &stream);
