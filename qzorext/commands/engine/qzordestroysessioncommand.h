#pragma once

#include "commands/qzorcommand.h"
#include "qzorext_export.h"

// Releases an engine session made by the create-session command. The core library's
// process session is the poster's to clear.
class QZOREXT_EXPORT QZORDestroySessionCommand : public QZORCommand
{
    Q_OBJECT

public:
    explicit QZORDestroySessionCommand(IZORSession *session = nullptr);

    QString name() const override;

Q_SIGNALS:
    void sessionDestroyed();

protected:
    ZOR_Status executeImp() override;

private:
    IZORSession *session_ = nullptr;
};
