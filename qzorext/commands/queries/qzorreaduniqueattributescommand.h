#pragma once

#include "commands/queries/qzorreadattributescommand.h"
#include "qzorext_export.h"

#include <QMap>

// Reads features and keeps the distinct combinations of the chosen attributes' values (a null
// value as the core library's null marker). Runs on the engine worker thread only: it is not
// registered, so a worker process cannot rebuild it. Its signals carry empty lists; the
// combinations are read with attributeValues once it has finished.
class QZOREXT_EXPORT QZORReadUniqueAttributesCommand : public QZORReadAttributesCommand
{
    Q_OBJECT

public:
    QZORReadUniqueAttributesCommand();

    void saveConfiguration(QDataStream &stream) const override;
    void loadConfiguration(QDataStream &stream) override;

    // The combinations in ascending order of their joined text.
    const QList<QStringList> &attributeValues();

protected:
    bool processFeature(const IZORFeature &feature) override;

private:
    QList<QStringList> uniqueRows_;
    QMap<QString, QStringList> rowsByText_;
};
