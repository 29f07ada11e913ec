#pragma once

#include "commands/qzorcommand.h"
#include "qzorext_export.h"

#include <QString>
#include <QStringList>

// Makes sure that the process's engine knows a coordinate system: when it does not know the
// name, the system is defined from the definition (parameter names and values alternating,
// handed to the coordinate-system manager unchanged). coordSysDefined tells the name the
// system has afterwards, which the manager may have changed. Runs where the engine lives: the
// engine worker thread or a worker process.
class QZOREXT_EXPORT QZORDefineCoordSysCommand : public QZORCommand
{
    Q_OBJECT

public:
    explicit QZORDefineCoordSysCommand(const QString &coordSys = QString(),
                                       const QStringList &definition = QStringList());

    QString name() const override;
    void saveConfiguration(QDataStream &stream) const override;
    void loadConfiguration(QDataStream &stream) override;
    // After a worker-process run: coordSysDefined again when the run defined or found a name.
    void notify() override;

Q_SIGNALS:
    // Emitted by a successful run on the thread that runs it. Not emitted when the asked name
    // is still unknown after the run (the status is then 1).
    void coordSysDefined(const QString &coordSys, const QString &definedCoordSys);

protected:
    ZOR_Status executeImp() override;
    void saveStateImp(QDataStream &stream) const override;
    void loadStateImp(QDataStream &stream) override;

    bool coordSysExists(const QString &name) const;
    // The name the system has after defining it from the definition (unchanged for an empty
    // definition or when the manager keeps it).
    QString defineCoordSys(const QString &name, const QStringList &definition);

private:
    QString coordSys_;
    QStringList definition_;
    QString definedCoordSys_;
};
