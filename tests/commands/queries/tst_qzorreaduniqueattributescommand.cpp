// Distinct combinations of attribute values, read on the engine's thread: lists that a plain
// "%" join would confuse stay apart, null values show the null marker, rows of nothing but
// empty values are left out, and the combinations come sorted by their joined text.
#include "commands/queries/qzorreaduniqueattributescommand.h"

#include <QTemporaryDir>
#include <QtTest>
#include <qzorcore/qzorcore.h>
#include <qzorcore/qzorsession.h>
#include <zor/features/izorfeature.h>
#include <zor/izorsession.h>
#include <zor/readers/izoruniversalwriter.h>
#include <zor/zorstring.h>

class TestReadUniqueAttributesCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void distinctCombinations();
};

void TestReadUniqueAttributesCommand::distinctCombinations()
{
    QVERIFY(QZORGetSession());
    QTemporaryDir dir;
    const QString path = dir.filePath("pairs.pvq");
    IZORSession *session = QZORGetSession();
    IZORUniversalWriter *w = session->createWriter("PVQ", nullptr);
    QVERIFY(w);
    QCOMPARE(w->open(path.toUtf8().constData(), ZORStringArray()), ZOR_SUCCESS);
    IZORFeature *f = session->createFeature();
    // x, y per feature; a null pointer leaves the attribute out, "null" makes it null.
    const QList<QPair<const char *, const char *>> pairs{{"a%b", "c"},       {"a", "b%c"}, {"a", "b%c"}, {"null", "z"},
                                                         {nullptr, nullptr}, {"", ""},     {"\"q", "r"}};
    for (const auto &p : pairs) {
        f->reset();
        f->setFeatureType("t");
        const QPair<const char *, const char *> attributes[] = {{"x", p.first}, {"y", p.second}};
        for (const auto &attribute : attributes) {
            if (!attribute.second)
                continue;
            if (qstrcmp(attribute.second, "null") == 0)
                f->setAttributeNull(attribute.first);
            else
                f->setAttribute(attribute.first, attribute.second);
        }
        QCOMPARE(w->write(*f), ZOR_SUCCESS);
    }
    QCOMPARE(w->close(), ZOR_SUCCESS);
    session->destroyFeature(f);
    session->destroyWriter(w);

    QZORReadUniqueAttributesCommand command;
    command.setFormatName("PVQ");
    command.setDatasetName(path);
    command.setOneTimeUse();
    command.setAttributeNames({"x", "y"});
    QCOMPARE(command.execute(), ZOR_SUCCESS);
    const QList<QStringList> values = command.attributeValues();
    // The order is that of the joined texts, which quote what holds "%" or a quote.
    const QList<QStringList> expected{{"\"q", "r"}, {"a%b", "c"}, {QZORCore::kZORNullValueString, "z"}, {"a", "b%c"}};
    QCOMPARE(values, expected);
    // The rows of the attribute command stay empty: the combinations are the answer.
    QVERIFY(command.attributes().isEmpty());
}

QTEST_MAIN(TestReadUniqueAttributesCommand)
#include "tst_qzorreaduniqueattributescommand.moc"
