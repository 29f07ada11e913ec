#pragma once

#include "commands/readers/qzorreadfeaturecommand.h"
#include "qzorext_export.h"

#include <QStringList>

// Reads the first feature and answers its coordinate system with the definition the
// session's coordinate-system manager gives for it.
class QZOREXT_EXPORT QZORReadFeatureCoordSysCommand : public QZORReadFeatureCommand
{
    Q_OBJECT

public:
    QZORReadFeatureCoordSysCommand();

    QString name() const override;
    void saveConfiguration(QDataStream &stream) const override;
    void loadConfiguration(QDataStream &stream) override;
    void notify() override;

Q_SIGNALS:
    void coordSysRead(const QString &name, const QStringList &definition);

protected:
    void saveStateImp(QDataStream &stream) const override;
    void loadStateImp(QDataStream &stream) override;
    void beginRead() override;
    bool processFeature(const IZORFeature &feature) override;
    void endRead() override;

private:
    QString coordSysName_;
    QStringList coordSysDefinition_;
};
