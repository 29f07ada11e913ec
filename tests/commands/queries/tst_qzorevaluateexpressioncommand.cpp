// How the distinct values of an expression leave the command: batches of more than 1000 at
// once, pending values at every 10000th feature read, one last batch at the end, the limits,
// and a configuration that carries all of it to a worker process.
#include "commands/queries/qzorevaluateexpressioncommand.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <functional>
#include <qzorcore/qzorsession.h>
#include <zor/features/izorfeature.h>
#include <zor/izorsession.h>
#include <zor/readers/izoruniversalwriter.h>
#include <zor/zorstring.h>

class TestEvaluateExpressionCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void batches_data();
    void batches();
    void configurationCarriesTheLimits();
    void abortInTheMiddleOfABatch();

private:
    // count features whose "v" attribute is value(i).
    void write(const QString &path, int count, const std::function<QByteArray(int)> &value);

    QTemporaryDir dir_;
    QString distinct_;
    QString fewThenLate_;
};

void TestEvaluateExpressionCommand::write(const QString &path, int count, const std::function<QByteArray(int)> &value)
{
    IZORSession *session = QZORGetSession();
    IZORUniversalWriter *w = session->createWriter("PVQ", nullptr);
    QVERIFY(w);
    QCOMPARE(w->open(path.toUtf8().constData(), ZORStringArray()), ZOR_SUCCESS);
    // One feature object serves all the writes. The reset before each keeps a value of the feature
    // before from staying on one written without "v".
    IZORFeature *f = session->createFeature();
    for (int i = 0; i < count; ++i) {
        f->reset();
        f->setFeatureType("t");
        // A null array leaves "v" unset, while an empty one sets it to an empty text; testing
        // isEmpty() here would merge the two cases.
        const QByteArray v = value(i);
        if (!v.isNull())
            f->setAttribute("v", v.constData());
        QCOMPARE(w->write(*f), ZOR_SUCCESS);
    }
    QCOMPARE(w->close(), ZOR_SUCCESS);
    session->destroyFeature(f);
    session->destroyWriter(w);
}

void TestEvaluateExpressionCommand::initTestCase()
{
    QVERIFY(QZORGetSession());
    distinct_ = dir_.filePath("distinct.pvq");
    write(distinct_, 2500, [](int i) { return QByteArray("d").append(QByteArray::number(i)); });
    // 500 values by feature 508 (features 7 and 8 are empty and missing, their values come again
    // at 507 and 508), then one new value at feature 10003 among repeats, 20500 features in all.
    fewThenLate_ = dir_.filePath("few-then-late.pvq");
    // The special indexes are tested before the modulo rule, by which feature 10003 would repeat
    // f3 instead of bringing a new value.
    write(fewThenLate_, 20500, [](int i) {
        if (i == 10003)
            return QByteArray("late");
        if (i == 7)
            return QByteArray("");
        if (i == 8)
            return QByteArray();
        return QByteArray("f").append(QByteArray::number(i % 500));
    });
}

void TestEvaluateExpressionCommand::batches_data()
{
    QTest::addColumn<QString>("dataset");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<int>("start");
    // 0 sets no limit: the rows that pass it get hundreds of values or more.
    QTest::addColumn<int>("maxUnique");
    QTest::addColumn<int>("status");
    // The size of every batch, in order.
    QTest::addColumn<QList<int>>("sizes");

    // 2500 different values leave as 1001 + 1001 + 498: a batch goes out once more than 1000 are
    // pending, and the rest at the end.
    QTest::newRow("the 1001st value sends a batch") << "distinct"
                                                    << "@Value(v)" << 0 << 0 << 0 << QList<int>{1001, 1001, 498};
    QTest::newRow("through the engine's function too")
        << "distinct"
        << "@Trim(@Value(v))" << 0 << 0 << 0 << QList<int>{1001, 1001, 498};
    // The first 10000 features send the 500 values pending. "late", at 10003, waits for the
    // 20000th feature and leaves alone, and the remaining 500 features bring nothing, so the last
    // batch is empty.
    QTest::newRow("pending values leave every 10000 features") << "few"
                                                               << "@Value(v)" << 0 << 0 << 0 << QList<int>{500, 1, 0};
    // Starting at 5, the first 10000 features read are 5 to 10004 and already include "late",
    // hence 501. The second 10000 end with nothing pending and send no batch; the 0 is the last
    // batch.
    QTest::newRow("counted from the start index") << "few"
                                                  << "@Value(v)" << 5 << 0 << 0 << QList<int>{501, 0};
    // With a limit of 3 the fourth value ends the read. It is still sent with the other three, and
    // the status is 1.
    QTest::newRow("the read stops after one value too many") << "distinct"
                                                             << "@Value(v)" << 0 << 3 << 1 << QList<int>{4};
}

void TestEvaluateExpressionCommand::batches()
{
    QFETCH(QString, dataset);
    QFETCH(QString, expression);
    QFETCH(int, start);
    QFETCH(int, maxUnique);
    QFETCH(int, status);
    QFETCH(QList<int>, sizes);

    QZOREvaluateExpressionCommand command;
    command.setFormatName("PVQ");
    command.setDatasetName(dataset == "distinct" ? distinct_ : fewThenLate_);
    command.setOneTimeUse();
    command.setExpression(expression);
    command.setStartFeatureIndex(ZOR_UInt32(start));
    command.setMaxUniqueValues(maxUnique);
    QSignalSpy spy(&command, &QZOREvaluateExpressionCommand::resultsReady);
    QCOMPARE(command.execute(), ZOR_Status(status));
    QList<int> got;
    QSet<QString> all;
    // Counts the values of all batches, while the set merges them: a value sent twice, even in
    // different batches, makes the total larger than the set.
    int total = 0;
    for (const QVariantList &batch : spy) {
        const QStringList values = batch.at(0).toStringList();
        got << values.size();
        total += values.size();
        all.unite(QSet<QString>(values.begin(), values.end()));
    }
    QCOMPARE(got, sizes);
    // No value twice, none empty.
    QCOMPARE(all.size(), total);
    // A null and an empty QString compare equal and hash alike, so this one lookup covers both.
    QVERIFY(!all.contains(QString()));
    // The sizes alone do not tell which value made up the batch of one.
    if (dataset == "few" && start == 0)
        QVERIFY(all.contains("late"));
}

void TestEvaluateExpressionCommand::configurationCarriesTheLimits()
{
    QZOREvaluateExpressionCommand poster;
    poster.setExpression("@Value(name)");
    poster.setMaxUniqueValues(12);
    poster.setMaxValueLength(34);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        poster.saveConfiguration(out);
    }
    QZOREvaluateExpressionCommand rebuilt;
    QDataStream in(bytes);
    rebuilt.loadConfiguration(in);
    // Ok means that loading did not read past the end of the bytes; bytes left over would not show
    // here.
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(rebuilt.expression(), QStringLiteral("@Value(name)"));
    QCOMPARE(rebuilt.maxUniqueValues(), 12);
    QCOMPARE(rebuilt.maxValueLength(), 34);
    // The rebuilt command was made on its own, so an equal id has to come from the configuration.
    QCOMPARE(rebuilt.id(), poster.id());
}

void TestEvaluateExpressionCommand::abortInTheMiddleOfABatch()
{
    QZOREvaluateExpressionCommand command;
    command.setFormatName("PVQ");
    command.setDatasetName(distinct_);
    command.setOneTimeUse();
    command.setExpression("@Value(v)");
    // Connected before abort is, so the spy has recorded the first batch by the time abort runs.
    QSignalSpy spy(&command, &QZOREvaluateExpressionCommand::resultsReady);
    // Aborted as the first batch leaves: the read stops before the next feature, and the last
    // batch has nothing more.
    connect(&command, &QZOREvaluateExpressionCommand::resultsReady, &command, &QZORCommand::abort);
    QCOMPARE(command.execute(), ZOR_FAILURE);
    // The last batch is sent after an abort too, so there are two emissions, not one.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toStringList().size(), 1001);
    QVERIFY(spy.at(1).at(0).toStringList().isEmpty());
}

// A Q_OBJECT class defined in a .cpp file needs its generated .moc included after it, or its meta
// object stays undefined at link time.
QTEST_MAIN(TestEvaluateExpressionCommand)
#include "tst_qzorevaluateexpressioncommand.moc"
