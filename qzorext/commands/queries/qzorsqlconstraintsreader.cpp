/*
 * Plays an SQL script as a chain of reader commands and gathers attribute names from their
 * results. read splits the script and posts the first command; when that finishes,
 * onCommandExecuted builds the next one and passes on the reader id, so the statements share one
 * reader. prepareNextQuery fills a command with the next statement and connects its signals. The
 * chain ends in finish when the statements run out, one fails whose errors count, or abort was
 * called.
 */
#include "commands/queries/qzorsqlconstraintsreader.h"

#include "commands/qzorcommanddispatcher.h"
#include "commands/readers/qzordestroyreadercommand.h"

#include <algorithm>
#include <qzorcore/qzorengine.h>
#include <qzorcore/qzorsession.h>
#include <qzorcore/qzorstringcodecs.h>
#include <zorutil/zorsqlsplit.h>

namespace {

const QString kSearchType = QStringLiteral("zor_search_type");

void appendUnique(QStringList &names, const QStringList &more)
{
    for (const QString &name : more) {
        if (!names.contains(name))
            names.append(name);
    }
}

} // namespace

QZORSqlConstraintsReader::QZORSqlConstraintsReader(const QString &logFileName) : logFileName_(logFileName) {}

QZORSqlConstraintsReader::~QZORSqlConstraintsReader() = default;

bool QZORSqlConstraintsReader::succeeded() const
{
    return succeeded_;
}

const QStringList &QZORSqlConstraintsReader::attributeNames() const
{
    return attributeNames_;
}

void QZORSqlConstraintsReader::read(const QString &formatName, const QString &datasetName,
                                    const QStringList &directives, const QString &sql, bool schemaFromQuery,
                                    const QStringList &featureTypes)
{
    featureTypes_ = featureTypes;
    schemaFromQuery_ = schemaFromQuery;
    QStringList statements;
    ZOR_textEditSqlToArray(sql, statements);
    statements_.append(statements);

    QSharedPointer<QZORReaderCommand> command;
    if (schemaFromQuery_ && supportsSchemaFromQuery(formatName))
        command.reset(new QZORReadAllSchemaCommand(QZORReadAllSchemaCommand::AttributeList));
    else
        command.reset(new QZORReadAttributesCommand);
    command->setFormatName(formatName);
    command->setDatasetName(datasetName);
    command->setDirectives(directives);
    command->setOpenDatasetEnabled(ZOR_TRUE);
    // A script with no statement finishes here, so done is emitted before read returns; connect to
    // done before calling read.
    if (!prepareNextQuery(command.data())) {
        finish(true);
        return;
    }
    post(command);
}

QString QZORSqlConstraintsReader::getNextQuery()
{
    while (!statements_.isEmpty()) {
        QString statement = statements_.takeFirst().trimmed();
        // Traced: "-DROP TABLE t" gives "DROP TABLE t" with errors ignored; "-- note" goes out
        // unchanged and its errors count; "---x" loses one dash and goes out as "--x" with errors
        // ignored. A lone "-" becomes empty and the loop moves on.
        ignoreErrors_ = false;
        const bool comment = statement.startsWith(QLatin1String("--")) && !statement.startsWith(QLatin1String("---"));
        if (statement.startsWith(QLatin1Char('-')) && !comment) {
            ignoreErrors_ = true;
            statement.remove(0, 1);
        }
        if (!statement.isEmpty())
            return statement;
    }
    return QString();
}

bool QZORSqlConstraintsReader::prepareNextQuery(QZORReaderCommand *command)
{
    const QString statement = getNextQuery();
    if (statement.isEmpty())
        return false;
    // Taken after the statement has left the list: with two statements the first command keeps its
    // dataset and reader, the last does not.
    readerKept_ = !statements_.isEmpty();
    const ZOR_Boolean keep = readerKept_ ? ZOR_TRUE : ZOR_FALSE;
    command->setKeepDatasetOpenEnabled(keep);
    command->setKeepReaderAliveEnabled(keep);
    command->setLogFileName(logFileName_);
    QHash<QString, QVariant> attributes{{QStringLiteral("zor_sql_statement"), statement}};
    QHash<QString, QStringList> lists;
    if (!featureTypes_.isEmpty())
        lists.insert(QStringLiteral("zor_feature_type"), featureTypes_);
    if (auto *rows = qobject_cast<QZORReadAttributesCommand *>(command)) {
        attributes.insert(kSearchType, QStringLiteral("zor_execute_sql"));
        // One row is enough, since onAttributesRead takes just the names from the first.
        rows->setMaxNumFeatures(1, false);
        connect(rows, &QZORReadAttributesCommand::attributesRead, this, &QZORSqlConstraintsReader::onAttributesRead,
                Qt::QueuedConnection);
    } else if (auto *schema = qobject_cast<QZORReadAllSchemaCommand *>(command)) {
        attributes.insert(kSearchType, QStringLiteral("zor_schema_from_query"));
        schema->setSchemaFromRead(true);
        connect(schema, &QZORReadAllSchemaCommand::resultReady, this, &QZORSqlConstraintsReader::onSchemaRead);
    }
    command->setConstraints(attributes, lists, {});
    // Queued, so the slot runs from this object's event loop and not inside the command's
    // emission, where dropping currentCommand_ could destroy the command while it is still
    // emitting.
    connect(command, &QZORCommand::finished, this, &QZORSqlConstraintsReader::onCommandExecuted, Qt::QueuedConnection);
    return true;
}

void QZORSqlConstraintsReader::post(const QSharedPointer<QZORReaderCommand> &command)
{
    currentCommand_ = command;
    QZORCommandDispatcher::instance()->postCommand(command);
}

void QZORSqlConstraintsReader::onCommandExecuted(ZOR_Status status)
{
    // An abort ends the script even when the command succeeded or its errors are ignored.
    if ((status != ZOR_SUCCESS && !ignoreErrors_) || aborted_) {
        finish(false);
        return;
    }
    QSharedPointer<QZORReaderCommand> next;
    if (qobject_cast<QZORReadAllSchemaCommand *>(currentCommand_.data()))
        next.reset(new QZORReadAllSchemaCommand(QZORReadAllSchemaCommand::AttributeList));
    else
        next.reset(new QZORReadAttributesCommand);
    if (!prepareNextQuery(next.data())) {
        finish(true);
        return;
    }
    // Taken from the first command and then kept for the rest of the script.
    if (readerId_.isNull())
        readerId_ = currentCommand_->getReaderId();
    next->setOpenDatasetEnabled(ZOR_FALSE);
    next->setReaderId(readerId_);
    post(next);
}

void QZORSqlConstraintsReader::finish(bool succeeded)
{
    succeeded_ = succeeded;
    // A script ended before its last statement leaves the reader kept for the rest: release it.
    if (currentCommand_ && readerKept_) {
        QSharedPointer<QZORDestroyReaderCommand> release(new QZORDestroyReaderCommand);
        // readerId_ is still null when the script ends after its first command, so that command's
        // own id serves. This happens on success too: in a script of one statement and a lone "-",
        // readerKept_ was set before the "-" proved empty.
        release->setReaderId(readerId_.isNull() ? currentCommand_->getReaderId() : readerId_);
        QZORCommandDispatcher::instance()->postCommand(release);
    }
    readerKept_ = false;
    currentCommand_.reset();
    // Last, so that a slot finds succeeded_ set and the command already released.
    Q_EMIT done();
}

void QZORSqlConstraintsReader::onAttributesRead(const QList<QStringDict> &rows)
{
    if (rows.isEmpty())
        return;
    attributeNames_.append(rows.first().keys());
    // std::unique drops equal neighbours, hence the sort first.
    std::sort(attributeNames_.begin(), attributeNames_.end(), QZORAttributeStringCompare);
    attributeNames_.erase(std::unique(attributeNames_.begin(), attributeNames_.end()), attributeNames_.end());
}

void QZORSqlConstraintsReader::onSchemaRead(const QList<QZORReadAllSchemaCommandSchema> &schemas)
{
    for (const QZORReadAllSchemaCommandSchema &schema : schemas)
        appendUnique(attributeNames_, schema.attributeNames);
}

bool QZORSqlConstraintsReader::supportsSchemaFromQuery(const QString &formatName) const
{
    return qzor::formatConstraintProperties(formatName, kSearchType, QZORGetSession())
        .contains(QStringLiteral("zor_schema_from_query"));
}

void QZORSqlConstraintsReader::abort()
{
    // When called on this object's thread, the flag below is set before the queued
    // onCommandExecuted can run.
    if (currentCommand_)
        currentCommand_->abort();
    aborted_ = true;
}
