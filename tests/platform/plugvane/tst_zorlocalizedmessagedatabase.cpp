/*
 * Looks up message texts by number and puts the arguments into their %0, %1 places, going through
 * the one shared database instance. Catalogue entries added by a test stay there for the tests
 * that run after it.
 */
#include <plugvane/zorlocalizedmessagedatabase.h>

#include <QtTest>

namespace {

QString fill(ZOR_Int32 number, const QStringList &arguments, bool *found = nullptr)
{
    ZORMessagePack pack;
    pack.number = number;
    for (const QString &a : arguments)
        pack.arguments.emplace_back(reinterpret_cast<const char16_t *>(a.utf16()), std::size_t(a.size()));
    const auto result = ZORLocalizedMessageDatabase::instance()->createFilledInMessage(pack);
    if (found)
        *found = result.first;
    return QString::fromUtf16(result.second.utf16(), int(result.second.length()));
}

} // namespace

class tst_LocalizedMessages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void shippedCatalogue()
    {
        bool found = false;
        QCOMPARE(fill(900006, {"12", "/d/x"}, &found), QStringLiteral("12 features were read from '/d/x'"));
        QVERIFY(found);
    }

    void catalogueLines()
    {
        auto *db = ZORLocalizedMessageDatabase::instance();
        // Three lines count: 7, 8 and 7 again. The comment, the line with a word for a number and
        // the line without one are skipped.
        const int read = db->addCatalogue(
            "# comment\t1\n7\tseven %0\r\nnot a number\tx\n\tno number\n8\t%1 before %0\n7\tSEVEN %0\n");
        QCOMPARE(read, 3);
        // The later line for 7 replaces the earlier one.
        QCOMPARE(fill(7, {"a"}), QStringLiteral("SEVEN a"));
        QCOMPARE(fill(8, {"a", "b"}), QStringLiteral("b before a"));
    }

    void withoutNumberTheArgumentsAreTheText()
    {
        bool found = true;
        QCOMPARE(fill(-1, {"plain", "text"}, &found), QStringLiteral("plain text"));
        QVERIFY(!found);
        // An unknown number still yields a text that names it, with found set to false.
        QCOMPARE(fill(123456, {}, &found), QStringLiteral("Message 123456: "));
        QVERIFY(!found);
    }
};

QTEST_GUILESS_MAIN(tst_LocalizedMessages)
#include "tst_zorlocalizedmessagedatabase.moc"
