// Rebuilding commands by class name, as a worker process does with what it was sent.
#include "commands/qzorcommandtyperegistry.h"
#include "commands/qzormacrocommand.h"
#include "testcommands.h"

#include <QSet>
#include <QtTest>

namespace {

// Every name the library registers once all its commands exist.
const QStringList kAllNames = {
    "QZORCountFilteredFeaturesCommand",
    "QZORCreateFeatureCommand",
    "QZORCreateSessionCommand",
    "QZORDefineCoordSysCommand",
    "QZORDestroyFeatureCommand",
    "QZORDestroyReaderCommand",
    "QZORDestroySessionCommand",
    "QZOREvaluateExpressionCommand",
    "QZOREvaluateFeatureCommand",
    "QZORGetFormatInfoCommand",
    "QZORLogFeatureCommand",
    "QZORMacroCommand",
    "QZORReadAllSchemaCommand",
    "QZORReadAttributesCommand",
    "QZORReadCacheFilenameMetadataCommand",
    "QZORReadEnvelopeIdsCommand",
    "QZORReaderCommand",
    "QZORReadExtentsCommand",
    "QZORReadFeatureBoundCommand",
    "QZORReadFeatureCommand",
    "QZORReadFeatureCoordSysCommand",
    "QZORReadFeatureIdsCommand",
    "QZORReadFeatureStatisticsCommand",
    "QZORReadMetadataFeatureCommand",
    "QZORReadNonSpatialIdsCommand",
    "QZORReadSchemaCommand",
    "QZORReprojectGeometryCommand",
    "QZORRunBrevinPipelineCommand",
};

class CountingFactory : public QZORCommandAbstractFactory
{
public:
    QZORCommand *create(const QString &) const override
    {
        ++created;
        return new TestCommand;
    }
    mutable int created = 0;
};

} // namespace

class tst_QZORCommandTypeRegistry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void registeredNamesAreTheLibrarysCommands()
    {
        const QStringList registered = QZORCommandTypeRegistry::instance()->registeredCommands();
        QCOMPARE(registered.size(), QSet<QString>(registered.begin(), registered.end()).size());
        for (const QString &name : registered)
            QVERIFY2(kAllNames.contains(name), qPrintable(name + " is not a command of the library"));
        // Commands that carry something of the calling process cannot be rebuilt elsewhere.
        QVERIFY(!registered.contains("QZORRunFunctionCommand"));
        QVERIFY(!registered.contains("QZORReadUniqueAttributesCommand"));
        if (registered.size() == kAllNames.size()) {
            QStringList sorted = registered;
            sorted.sort();
            QStringList expected = kAllNames;
            expected.sort();
            QCOMPARE(sorted, expected);
        }
    }

    void everyRegisteredNameRebuildsItsOwnClass()
    {
        for (const QString &name : QZORCommandTypeRegistry::instance()->registeredCommands()) {
            QScopedPointer<QZORCommand> a(QZORCommandFactory::instance()->create(name));
            QScopedPointer<QZORCommand> b(QZORCommandFactory::instance()->create(name));
            QVERIFY2(a, qPrintable(name));
            QCOMPARE(QString::fromLatin1(a->metaObject()->className()), name);
            QVERIFY(a->id() != b->id());
            QVERIFY(!a->isFinished());
            QVERIFY(!a->parent());
        }
    }

    void unknownNameGivesNoCommand_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("unknown") << "QZORNoSuchCommand";
        QTest::newRow("empty") << "";
        QTest::newRow("wrong case") << "qzormacrocommand";
        QTest::newRow("not registrable") << "QZORRunFunctionCommand";
    }

    void unknownNameGivesNoCommand()
    {
        QFETCH(QString, name);
        QVERIFY(!QZORCommandTypeRegistry::instance()->getFactory(name));
        QVERIFY(!QZORCommandFactory::instance()->create(name));
    }

    void firstRegistrationWins()
    {
        QZORCommandTypeRegistry *registry = QZORCommandTypeRegistry::instance();
        QZORCommandAbstractFactory *original = registry->getFactory("QZORMacroCommand");
        QVERIFY(original);
        CountingFactory intruder;
        registry->registerCommand("QZORMacroCommand", &intruder);
        QCOMPARE(registry->getFactory("QZORMacroCommand"), original);
        QScopedPointer<QZORCommand> made(QZORCommandFactory::instance()->create("QZORMacroCommand"));
        QVERIFY(qobject_cast<QZORMacroCommand *>(made.data()));
        QCOMPARE(intruder.created, 0);

        // A new name is taken as given; a null factory makes nothing.
        registry->registerCommand("TestCommand", &intruder);
        QScopedPointer<QZORCommand> test(QZORCommandFactory::instance()->create("TestCommand"));
        QVERIFY(test);
        QCOMPARE(intruder.created, 1);
        registry->registerCommand("NullFactoryCommand", nullptr);
        QVERIFY(!QZORCommandFactory::instance()->create("NullFactoryCommand"));
    }

    void rebuildFromConfigurationAndRun()
    {
        // Given a macro configured on the posting side,
        QZORMacroCommand posted;
        posted.setLogFileName(QString());
        QByteArray config;
        {
            QDataStream out(&config, QIODevice::WriteOnly);
            posted.saveConfiguration(out);
        }
        // when the other side rebuilds it from its class name and configuration and runs it,
        QScopedPointer<QZORCommand> rebuilt(
            QZORCommandFactory::instance()->create(QString::fromLatin1(posted.metaObject()->className())));
        QVERIFY(rebuilt);
        QDataStream in(config);
        rebuilt->loadConfiguration(in);
        QCOMPARE(rebuilt->id(), posted.id());
        QCOMPARE(rebuilt->execute(), ZOR_Status(0));

        // then its state, loaded into the poster's copy, finishes that.
        QByteArray state;
        {
            QDataStream out(&state, QIODevice::WriteOnly);
            QVERIFY(rebuilt->saveState(out));
        }
        QDataStream back(state);
        QVERIFY(posted.loadState(back));
        QVERIFY(posted.isFinished());
        QCOMPARE(posted.status(), ZOR_Status(0));
    }
};

QTEST_MAIN(tst_QZORCommandTypeRegistry)
#include "tst_qzorcommandtyperegistry.moc"
