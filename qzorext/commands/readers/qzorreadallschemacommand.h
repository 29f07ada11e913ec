#pragma once

#include "commands/readers/qzorreadschemacommand.h"
#include "qzorext_export.h"

#include <QFlags>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QStringList>

class QTextCodec;

// One feature type's schema as the all-schema command records it.
class QZOREXT_EXPORT QZORReadAllSchemaCommandSchema
{
public:
    explicit QZORReadAllSchemaCommandSchema(const QString &name = QString());

    // The value of zor_geometry{0}, or empty.
    QString geometry() const;
    QString transformedGeometry() const;
    bool isValid() const;

    QString name;
    QString coordinateSystem;
    QStringList geometryAttributes;
    QStringList transformedGeometryAttributes;
    QStringList attributeNames;
    QStringList attributeList;
    QHash<QString, QString> attributes;
    QHash<QString, QStringList> listAttributes;
    QHash<QString, QString> attributeTypes;
    QHash<QString, QString> transformedAttributes;
};

Q_DECLARE_METATYPE(QZORReadAllSchemaCommandSchema)
Q_DECLARE_METATYPE(QList<QZORReadAllSchemaCommandSchema>)

namespace qzorcommand {

// Either an engine feature or a schema record, asked for attributes the same way.
class QZOREXT_EXPORT Feature
{
public:
    explicit Feature(const IZORFeature *feature);
    explicit Feature(const QZORReadAllSchemaCommandSchema &schema);

    bool hasAttribute(const QString &name) const;
    QString getAttribute(const QString &name) const;

private:
    const IZORFeature *feature_ = nullptr;
    QZORReadAllSchemaCommandSchema schema_;
};

// The pairs zor_geometry{i} and value, i = 0, 1, ... while present, and beside them the
// pairs of the "*zor_geometry{i}" attributes that exist.
QZOREXT_EXPORT void geometryFromFeature(const Feature &feature, QStringList &geometry, QStringList &nativeGeometry);

} // namespace qzorcommand

// Reads every feature type's schema into records, optionally after running an engine
// function on a copy of each schema feature, and delivers them with resultReady.
class QZOREXT_EXPORT QZORReadAllSchemaCommand : public QZORReadSchemaCommand
{
    Q_OBJECT

public:
    enum RetrieveType { AttributeList = 1, AllAttributeNames = 2, AttributeValues = 4, AttributeTypes = 8 };
    Q_DECLARE_FLAGS(RetrieveTypes, RetrieveType)

    explicit QZORReadAllSchemaCommand(RetrieveTypes retrieveTypes = RetrieveTypes());
    ~QZORReadAllSchemaCommand() override;

    QString name() const override;
    void saveConfiguration(QDataStream &stream) const override;
    void loadConfiguration(QDataStream &stream) override;
    void notify() override;

    void setZorFunction(const QString &function);
    QString zorFunction() const;
    void setAttributeNames(const QStringList &names);
    void setListAttributeNames(const QStringList &names);

    virtual const QList<QZORReadAllSchemaCommandSchema> &schemas() const;
    virtual RetrieveTypes retrieveTypes() const;

Q_SIGNALS:
    void resultReady(const QList<QZORReadAllSchemaCommandSchema> &schemas);

protected:
    void saveStateImp(QDataStream &stream) const override;
    void loadStateImp(QDataStream &stream) override;
    void beginRead() override;
    bool processFeature(const IZORFeature &feature) override;
    void endRead() override;

private:
    // The attribute's bytes, read in its own encoding when the feature names one that Qt knows
    // (codec is then that encoding's, else null: plain UTF-8).
    bool encodedAttributeFromFeature(const IZORFeature *feature, const QString &name, QByteArray &bytes,
                                     QTextCodec *&codec) const;

    RetrieveTypes retrieveTypes_;
    QString function_;
    IZORFeature *scratchFeature_ = nullptr;
    QStringList attributeNames_;
    QStringList listAttributeNames_;
    QList<QZORReadAllSchemaCommandSchema> schemas_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(QZORReadAllSchemaCommand::RetrieveTypes)

QZOREXT_EXPORT QDataStream &operator<<(QDataStream &stream, const QZORReadAllSchemaCommandSchema &schema);
QZOREXT_EXPORT QDataStream &operator>>(QDataStream &stream, QZORReadAllSchemaCommandSchema &schema);
QZOR_FRAME_RECORD(QZORReadAllSchemaCommandSchema, 24)
