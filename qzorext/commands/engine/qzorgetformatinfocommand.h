#pragma once

#include "commands/qzorcommand.h"
#include "qzorext_export.h"

#include <QStringList>
#include <uiparammodel/formatutil.h>

// Reads the session's format catalogue: the formats it reads and writes, and every format's
// properties, for the format models.
class QZOREXT_EXPORT QZORGetFormatInfoCommand : public QZORCommand
{
    Q_OBJECT

public:
    QZORGetFormatInfoCommand();

    QString name() const override;
    void saveConfiguration(QDataStream &stream) const override;
    void loadConfiguration(QDataStream &stream) override;
    void notify() override;

Q_SIGNALS:
    void resultReady(const QStringList &readers, const QStringList &writers, const QStringHashHashMap &formatInfo);

protected:
    ZOR_Status executeImp() override;
    void saveStateImp(QDataStream &stream) const override;
    void loadStateImp(QDataStream &stream) override;

private:
    QStringList readers_;
    QStringList writers_;
    QStringHashHashMap formatInfo_;
};
