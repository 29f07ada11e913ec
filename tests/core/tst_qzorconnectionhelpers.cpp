/*
 * Checks how the connections that another connection depends on are found, how missing ones are
 * reported, and how transformer categories are merged. For a database connection, its format
 * family leads to the format's list of connection parameters, and the values set for those
 * parameters are the result. A token connection carries its own list instead. The format
 * information is put into a shared object once, before the tests run, and the fake connection
 * supplies the family and the parameters.
 */
#include "core/qzorconnectionhelpers.h"

#include <qzorcore/qzorcore.h>
#include <qzorcore/qzorstringcodecs.h>
#include <uihub/cache.h>
#include <uiparammodel/formatutil.h>
#include <webservices/izornamedconnectionmanager.h>
#include <zortransform/transformermgr.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Qt keeps text as UTF-16, so its code units are passed on without conversion. The length counts
// code units, not characters.
pkv::ex::UString u(const QString &text)
{
    return pkv::ex::UString(reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size()));
}

// A database connection of a chosen format family, with chosen parameters.
class FakeDatabaseConnection : public IZORDatabaseConnection
{
public:
    FakeDatabaseConnection(const QString &family, const QList<QPair<QString, QString>> &parameters)
        : family_(family)
        , parameters_(parameters)
    {}
    pkv::ex::UString name() const override { return u(QStringLiteral("Warehouse")); }
    int type() const override { return ZOR_NC_DATABASE; }
    pkv::ex::UString serviceName() const override { return u(family_); }
    // Names and values are appended in step, so the entries at the same index belong together.
    void getParameters(pkv::ex::UStringArray &names, pkv::ex::UStringArray &values) const override
    {
        for (const auto &p : parameters_) {
            names.push_back(u(p.first));
            values.push_back(u(p.second));
        }
    }
    // The setters do nothing: the parameters are fixed when the object is made.
    void setParameter(const pkv::ex::UString &, const pkv::ex::UString &) override {}
    pkv::ex::UString credential() const override { return pkv::ex::UString(); }
    void setCredential(const pkv::ex::UString &) override {}
    void validate() const override {}
    // The family decides which format description applies: "GEOFAMILY" leads to GEODB, while
    // "NOFAMILY" matches none.
    pkv::ex::UString formatFamily() const override { return u(family_); }

private:
    QString family_;
    QList<QPair<QString, QString>> parameters_;
};

} // namespace

// Which connections a connection depends on, the report of missing ones, and the table of
// transformer categories.
class tst_QZORConnectionHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // GEODB (family GEOFAMILY) asks for two connection choices and a plain text; PLAINDB has
        // no connection form.
        ui::param::model::FormatInfo info;
        info[QStringLiteral("GEODB")] = {
            {QStringLiteral("FORMAT_FAMILY"), QStringLiteral("GEOFAMILY")},
            {QStringLiteral("NAMED_CONNECTION_PARAMETERS"), QStringLiteral("AUTH_DB:3;TILES:12;LABEL:0")}};
        info[QStringLiteral("PLAINDB")] = {{QStringLiteral("FORMAT_FAMILY"), QStringLiteral("PLAINFAMILY")}};
        // The format information lives in a shared instance, so this one call serves all the tests
        // that follow.
        ui::param::model::FormatUtil::instance()->setFormatInfo({"GEODB", "PLAINDB"}, {}, info);
    }

    void dependentConnections_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QStringList>("parameters"); // name, value, name, value, ...
        QTest::addColumn<QStringList>("expected");
        // LABEL comes first but is plain text, so its value is left out. The value of AUTH_DB is
        // stored encoded and must come back decoded, as "Auth (main)".
        QTest::newRow("connection choices, encoded values")
            << "GEOFAMILY"
            << QStringList{"LABEL", "Not a connection", "AUTH_DB", QZORWwjdEncode("Auth (main)"), "TILES", "Tile Cache"}
            << QStringList{"Auth (main)", "Tile Cache"};
        QTest::newRow("inactive marker left out")
            << "GEOFAMILY" << QStringList{"AUTH_DB", QZORCore::kInactiveString, "TILES", "Tiles"}
            << QStringList{"Tiles"};
        QTest::newRow("names are case-sensitive") << "GEOFAMILY" << QStringList{"auth_db", "Auth"} << QStringList();
        QTest::newRow("format without connection form")
            << "PLAINFAMILY" << QStringList{"AUTH_DB", "Auth"} << QStringList();
        QTest::newRow("unknown family") << "NOFAMILY" << QStringList{"AUTH_DB", "Auth"} << QStringList();
    }
    void dependentConnections()
    {
        QFETCH(QString, family);
        QFETCH(QStringList, parameters);
        QFETCH(QStringList, expected);
        QList<QPair<QString, QString>> pairs;
        // Takes two strings at a time and stops before a name that has no value.
        for (int i = 0; i + 1 < parameters.size(); i += 2)
            pairs.append(qMakePair(parameters.at(i), parameters.at(i + 1)));
        QCOMPARE(QZORDependentConnections(FakeDatabaseConnection(family, pairs)), expected);
    }

    // DEPENDENT_CONNECTIONS is read only when the type includes the token flag, so the plain web
    // connection with the same parameter depends on nothing. The names keep their stored order and
    // are not sorted.
    void tokenAndOtherConnections()
    {
        IZORNamedConnectionManager *store = getNamedConnectionManager();
        // Combining two enumerators with | gives an integer, which has to be converted back to the
        // enumeration.
        auto token = store->createNamedConnection(ZOR_NamedConnectionType(ZOR_NC_WEB | ZOR_NC_TOKEN), u("Token"));
        token->setParameter(u("DEPENDENT_CONNECTIONS"), u("Second,First"));
        QCOMPARE(QZORDependentConnections(*token), QStringList({"Second", "First"}));
        auto web = store->createNamedConnection(ZOR_NC_WEB, u("Web"));
        web->setParameter(u("DEPENDENT_CONNECTIONS"), u("Ignored"));
        QVERIFY(QZORDependentConnections(*web).isEmpty());
    }

    void invalidDependentConnectionInfo()
    {
        // With nothing missing the result is empty, with no heading, so a caller can test for
        // that.
        QCOMPARE(QZORInvalidDependentConnectionInfo({}), QString());
        QCOMPARE(QZORInvalidDependentConnectionInfo({{QStringLiteral("Sales"), {"Auth", "Tiles"}}}),
                 QStringLiteral("The connection '<b>Sales</b>' refers to the following missing connections:"
                                "<br/><br/>Auth<br/>Tiles<br/>"));
        // Names are text, not markup, and a placeholder inside a name stays as it is.
        QCOMPARE(QZORInvalidDependentConnectionInfo({{QStringLiteral("<i>%1</i>"), {"a&b"}}}),
                 QStringLiteral("The connection '<b>&lt;i&gt;%1&lt;/i&gt;</b>' refers to the following missing "
                                "connections:<br/><br/>a&amp;b<br/>"));
    }

    void transformerCategories()
    {
        // Either source may be null; with neither there are no categories.
        QVERIFY(QZORTransformerCategories(nullptr, nullptr).isEmpty());

        QTemporaryDir dir;
        QFile catalogue(dir.filePath(QStringLiteral("catalogue.json")));
        QVERIFY(catalogue.open(QIODevice::WriteOnly));
        // "Web" is listed twice to show that a repeated category gives a single entry.
        catalogue.write(R"({"categories": ["Web", "Filters", "Web"]})");
        // Closing flushes the file, so its text is on disk before the cache is created from the
        // folder.
        catalogue.close();
        ui::hub::Cache *cache = ui::hub::Cache::create(dir.path());
        // The hub supplies only names, so each one also serves as its own display text.
        const QHash<QString, QString> hubOnly{{"Web", "Web"}, {"Filters", "Filters"}};
        QCOMPARE(QZORTransformerCategories(cache, nullptr), hubOnly);

        const TransformerMgr manager({{"Filters", "Filtres"}, {"Calculators", "Calculateurs"}});
        const QHash<QString, QString> merged{{"Filters", "Filtres"}, {"Calculators", "Calculateurs"}, {"Web", "Web"}};
        // The manager's text wins where both know a category: "Filters" becomes "Filtres", while
        // "Web", known only to the hub, keeps its own name.
        QCOMPARE(QZORTransformerCategories(cache, &manager), merged);
        QCOMPARE(QZORTransformerCategories(nullptr, &manager),
                 (QHash<QString, QString>{{"Filters", "Filtres"}, {"Calculators", "Calculateurs"}}));
        // The cache is ended before dir goes out of scope and deletes the folder it was created
        // from.
        ui::hub::Cache::destroy();
    }
};

QTEST_MAIN(tst_QZORConnectionHelpers)
#include "tst_qzorconnectionhelpers.moc"
