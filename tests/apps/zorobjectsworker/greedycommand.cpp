// A command of another library, as a host may register beside ours: it reads its list with Qt's
// own operator, which reserves room for whatever count a frame claims.
#include "commands/qzorcommand.h"
#include "commands/qzorcommandtyperegistry.h"

#include <QStringList>

class GreedyCommand : public QZORCommand
{
public:
    void loadConfiguration(QDataStream &stream) override
    {
        QZORCommand::loadConfiguration(stream);
        stream >> items_;
    }
    void saveConfiguration(QDataStream &stream) const override
    {
        QZORCommand::saveConfiguration(stream);
        stream << items_;
    }

protected:
    ZOR_Status executeImp() override { return ZOR_SUCCESS; }

private:
    QStringList items_;
};

QZOR_REGISTER_COMMAND(GreedyCommand);
