#pragma once

#include "commands/queries/qzorreadattributescommand.h"
#include "commands/readers/qzorreadallschemacommand.h"
#include "qzorext_export.h"

#include <QObject>
#include <QSharedPointer>
#include <QStringList>
#include <QUuid>

// Runs an SQL script against a database dataset one statement after another, each statement
// exactly as written in its own reader command on one shared reader, posted to the engine worker
// thread, and collects the attribute names of the results. Lives on the thread that creates it
// (which needs an event loop); runs one script per object. A statement written with one leading
// "-" may fail without ending the script.
class QZOREXT_EXPORT QZORSqlConstraintsReader : public QObject
{
    Q_OBJECT

public:
    explicit QZORSqlConstraintsReader(const QString &logFileName);
    ~QZORSqlConstraintsReader() override;

    // Starts the script and returns at once; done follows.
    void read(const QString &formatName, const QString &datasetName, const QStringList &directives, const QString &sql,
              bool schemaFromQuery, const QStringList &featureTypes);
    // Meaningful after done.
    bool succeeded() const;
    const QStringList &attributeNames() const;

Q_SIGNALS:
    void done();

public Q_SLOTS:
    void onAttributesRead(const QList<QStringDict> &rows);
    void onSchemaRead(const QList<QZORReadAllSchemaCommandSchema> &schemas);
    void onCommandExecuted(ZOR_Status status);
    void abort();

private:
    QString getNextQuery();
    bool prepareNextQuery(QZORReaderCommand *command);
    bool supportsSchemaFromQuery(const QString &formatName) const;
    void post(const QSharedPointer<QZORReaderCommand> &command);
    void finish(bool succeeded);

    QStringList statements_;
    QStringList attributeNames_;
    QStringList featureTypes_;
    QString logFileName_;
    bool aborted_ = false;
    bool ignoreErrors_ = false;
    bool succeeded_ = false;
    bool schemaFromQuery_ = true;
    QUuid readerId_;
    QSharedPointer<QZORReaderCommand> currentCommand_;
    // The current command keeps its reader alive for statements still to come.
    bool readerKept_ = false;
};
