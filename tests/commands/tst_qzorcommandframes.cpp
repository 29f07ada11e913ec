// Every registered command's configuration and state frames: what it writes it reads back, and
// frames that claim more than they carry are refused from their counts, quickly, with the
// command failed as a refused frame fails it.
#include "forgedframes.h"

#include "commands/qzorcommand.h"
#include "commands/qzorcommandfailure.h"
#include "commands/qzorcommandtyperegistry.h"

#include <QElapsedTimer>
#include <QSharedPointer>
#include <QtTest>

namespace {

QSharedPointer<QZORCommand> create(const QString &className)
{
    return QSharedPointer<QZORCommand>(QZORCommandFactory::instance()->create(className));
}

QByteArray configurationOf(const QZORCommand &command)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    forgedframes::versioned(out);
    command.saveConfiguration(out);
    return bytes;
}

QByteArray stateOf(const QZORCommand &command)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    forgedframes::versioned(out);
    command.saveState(out);
    return bytes;
}

} // namespace

class tst_QZORCommandFrames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyCommandReadsWhatItWrites_data();
    void everyCommandReadsWhatItWrites();
    void forgedFramesAreRefused_data();
    void forgedFramesAreRefused();
    void constraintsOfTheKindsReadersTakeStillTravel();
};

void tst_QZORCommandFrames::everyCommandReadsWhatItWrites_data()
{
    QTest::addColumn<QString>("className");
    const QStringList names = QZORCommandTypeRegistry::instance()->registeredCommands();
    QVERIFY(names.size() >= 28);
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

void tst_QZORCommandFrames::everyCommandReadsWhatItWrites()
{
    QFETCH(QString, className);
    const QSharedPointer<QZORCommand> original = create(className);
    QVERIFY(original);
    original->setLogFileName(QStringLiteral("/tmp/log.txt"));
    original->captureLog();
    const QByteArray configuration = configurationOf(*original);

    const QSharedPointer<QZORCommand> copy = create(className);
    QDataStream in(configuration);
    forgedframes::versioned(in);
    copy->loadConfiguration(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    QCOMPARE(copy->id(), original->id());
    QCOMPARE(configurationOf(*copy), configuration);

    original->setFinished();
    const QByteArray state = stateOf(*original);
    QDataStream stateIn(state);
    forgedframes::versioned(stateIn);
    QVERIFY(qzorLoadCommandState(*copy, stateIn));
    QVERIFY(stateIn.atEnd());
    QCOMPARE(stateOf(*copy), state);
}

void tst_QZORCommandFrames::forgedFramesAreRefused_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("state");
    QTest::addColumn<QByteArray>("bytes");
    const QUuid id = QUuid::createUuid();
    for (const forgedframes::Frame &frame : forgedframes::frames(id))
        QTest::newRow(frame.name) << frame.className << frame.state << frame.bytes;
}

void tst_QZORCommandFrames::forgedFramesAreRefused()
{
    QFETCH(QString, className);
    QFETCH(bool, state);
    QFETCH(QByteArray, bytes);
    QElapsedTimer timer;
    timer.start();
    const QSharedPointer<QZORCommand> command = create(className);
    QVERIFY(command);
    if (state) {
        // The command the reply is for, under the id the reply names.
        QByteArray configuration = configurationOf(*command);
        configuration.replace(0, 16, bytes.left(16));
        QDataStream config(configuration);
        forgedframes::versioned(config);
        command->loadConfiguration(config);
        QCOMPARE(command->id(), QUuid::fromRfc4122(bytes.left(16)));

        QDataStream in(bytes);
        forgedframes::versioned(in);
        QVERIFY(!qzorLoadCommandState(*command, in));
        // What the pool then does with it: the host's command ends failed, with a reason.
        qzorFailCommandWithBadState(command, QStringLiteral("the state did not load"));
        QVERIFY(command->isFinished());
        QCOMPARE(command->status(), ZOR_FAILURE);
        QCOMPARE(command->getLastErrorMessage(), QStringLiteral("the state did not load"));
    } else {
        QDataStream in(bytes);
        forgedframes::versioned(in);
        command->loadConfiguration(in);
        QVERIFY(in.status() != QDataStream::Ok);
    }
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
}

void tst_QZORCommandFrames::constraintsOfTheKindsReadersTakeStillTravel()
{
    QZORReaderCommand original;
    const QHash<QString, QVariant> constraints{{QStringLiteral("name"), QStringLiteral("x")},
                                               {QStringLiteral("count"), 3},
                                               {QStringLiteral("big"), Q_INT64_C(1) << 40},
                                               {QStringLiteral("ratio"), 0.5},
                                               {QStringLiteral("flag"), true},
                                               {QStringLiteral("nothing"), QVariant()},
                                               {QStringLiteral("bytes"), QByteArray("b")}};
    const QHash<QString, QStringList> lists{{QStringLiteral("tags"), {QStringLiteral("a"), QStringLiteral("b")}}};
    original.setConstraints(constraints, lists, {ZORCoord3D{1, 2, 3}});
    original.setDirectives({QStringLiteral("D"), QStringLiteral("v")});
    QZORReaderCommand copy;
    const QByteArray bytes = configurationOf(original);
    QDataStream in(bytes);
    forgedframes::versioned(in);
    copy.loadConfiguration(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(copy.attributeConstraints(), constraints);
    QCOMPARE(copy.getDirectives(), original.getDirectives());
}

QTEST_MAIN(tst_QZORCommandFrames)
#include "tst_qzorcommandframes.moc"
