#pragma once

#include "commands/readers/qzorreadercommand.h"
#include "qzorext_export.h"

// The reader command whose read is the schema loop: every schema feature (one per feature
// type) into processFeature, or ordinary features when the schema is taken from a read.
class QZOREXT_EXPORT QZORReadSchemaCommand : public QZORReaderCommand
{
    Q_OBJECT

public:
    QZORReadSchemaCommand();

    QString name() const override;
    void saveConfiguration(QDataStream &stream) const override;
    void loadConfiguration(QDataStream &stream) override;
    void notify() override;

    void setSchemaFromRead(bool fromRead);
    // false keeps the format's own attribute types ("KEEP_FORMAT_ATTR_TYPES" "YES").
    void setGenericizeSchema(bool generic);

protected:
    ZOR_Status read() override;

    virtual void beginRead();
    virtual bool processFeature(const IZORFeature &feature);
    virtual void endRead();

    ZOR_UInt32 getCurrentFeatureIndex() const;

private:
    ZOR_UInt32 currentFeatureIndex_ = 0;
    bool schemaFromRead_ = false;
};
