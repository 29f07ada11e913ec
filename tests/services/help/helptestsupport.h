#pragma once

#include "services/help/qzorhelpengine.h"

#include <qzorcore/qzorsettingsmgr.h>

#include <QDateTime>
#include <QFile>
#include <QList>
#include <QPair>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QUuid>
#include <QVariant>

// What the help tests share: the help engine started away from the network, and help
// databases as the help system publishes them, written with the same SQLite the engine reads.

// Points the default online help at a closed port, so that no test reaches the network, and
// waits for the engine's first test of its URLs; null when it does not end.
inline QZORHelpEngine *startHelpEngineOffNetwork()
{
    QZORSettingsMgr::instance()->setValue(1, QStringLiteral("Online Documentation Host"),
                                          QStringLiteral("127.0.0.1:9"));
    QZORHelpEngine *engine = QZORHelpEngine::instance();
    QSignalSpy initialized(engine, &QZORHelpEngine::helpInitialized);
    return initialized.wait(30000) ? engine : nullptr;
}
struct HelpDatabaseSpec
{
    struct Alias
    {
        QString keyword;
        QString directPath;
        QString helpPanePath;
    };
    QList<Alias> aliases;
    bool withHelpPaneColumn = false;
    QDateTime lastModified; // invalid: a "LastModifiedTime" row without a readable time
    bool withLastModifiedRow = true;
    QString indexPage;
    QList<QPair<QString, QString>> texts; // transformer alias, help text
};

inline bool writeHelpDatabase(const QString &path, const HelpDatabaseSpec &spec)
{
    QFile::remove(path);
    const QString name = QUuid::createUuid().toString();
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery q(db);
        auto run = [&](const QString &sql, const QVariantList &values) {
            q.prepare(sql);
            for (const QVariant &v : values)
                q.addBindValue(v);
            ok = ok && q.exec();
        };
        run(QStringLiteral("CREATE TABLE help_settings (key TEXT, value TEXT)"), QVariantList());
        if (spec.withLastModifiedRow)
            run(QStringLiteral("INSERT INTO help_settings VALUES ('LastModifiedTime', ?)"),
                QVariantList{spec.lastModified.isValid() ? spec.lastModified.toUTC().toString(Qt::ISODate)
                                                         : QString()});
        if (!spec.indexPage.isEmpty())
            run(QStringLiteral("INSERT INTO help_settings VALUES ('IndexPage', ?)"), QVariantList{spec.indexPage});
        run(spec.withHelpPaneColumn
                ? QStringLiteral(
                    "CREATE TABLE doc_aliases (alias_name TEXT, doc_direct_path TEXT, doc_helppane_path TEXT)")
                : QStringLiteral("CREATE TABLE doc_aliases (alias_name TEXT, doc_direct_path TEXT)"),
            QVariantList());
        for (const HelpDatabaseSpec::Alias &alias : spec.aliases) {
            if (spec.withHelpPaneColumn)
                run(QStringLiteral("INSERT INTO doc_aliases VALUES (?, ?, ?)"),
                    QVariantList{alias.keyword, alias.directPath, alias.helpPanePath});
            else
                run(QStringLiteral("INSERT INTO doc_aliases VALUES (?, ?)"),
                    QVariantList{alias.keyword, alias.directPath});
        }
        run(QStringLiteral("CREATE VIRTUAL TABLE transformer_texts USING fts4(transformer_alias, doc_text)"),
            QVariantList());
        for (const auto &text : spec.texts)
            run(QStringLiteral("INSERT INTO transformer_texts VALUES (?, ?)"), QVariantList{text.first, text.second});
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

inline QByteArray helpDatabaseBytes(const QString &scratchPath, const HelpDatabaseSpec &spec)
{
    if (!writeHelpDatabase(scratchPath, spec))
        return QByteArray();
    QFile file(scratchPath);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}
