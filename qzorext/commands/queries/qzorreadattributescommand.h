#pragma once

#include "commands/readers/qzorreadfeaturecommand.h"
#include "qzorext_export.h"

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QStringList>

typedef QHash<QString, QString> QStringDict;

// Reads features and keeps, per feature, a table from attribute name to value text, with the
// feature's type beside it. A missing attribute leaves no entry; a null one an empty text.
class QZOREXT_EXPORT QZORReadAttributesCommand : public QZORReadFeatureCommand
{
    Q_OBJECT

public:
    QZORReadAttributesCommand();

    QString name() const override;
    void saveConfiguration(QDataStream &stream) const override;
    void loadConfiguration(QDataStream &stream) override;
    void notify() override;

    // Empty: every attribute of each feature.
    void setAttributeNames(const QStringList &names);
    const QStringList &attributeNames() const;
    // The one row (by position) whose values are taken in the engine's own encoding rather than
    // UTF-8; -1 for none.
    void setSystemEncodedAttributeRow(int row);
    // Read once the command has finished.
    const QList<QStringDict> &attributes() const;
    const QStringList &featureTypeNames() const;

Q_SIGNALS:
    void attributesRead(const QList<QStringDict> &rows);
    void attributesOfFeatureTypesRead(const QList<QStringDict> &rows, const QStringList &featureTypeNames);

protected:
    void saveStateImp(QDataStream &stream) const override;
    void loadStateImp(QDataStream &stream) override;
    void beginRead() override;
    bool processFeature(const IZORFeature &feature) override;
    void endRead() override;

    // The names set, or the feature's own when none are.
    QStringList namesToRead(const IZORFeature &feature) const;

private:
    void emitRows();

    QStringList attributeNames_;
    int systemEncodedRow_ = -1;
    QList<QStringDict> rows_;
    QStringList featureTypeNames_;
};

Q_DECLARE_METATYPE(QList<QStringDict>)
