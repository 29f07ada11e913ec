// Which parameter texts are a plain attribute reference, and the name they reference.
#include <uiparammodel/parameter.h>

#include <QtTest>

class TestParameter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void attributeReferences_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("plain");
        QTest::addColumn<QString>("after");
        QTest::newRow("reference") << "@Value(kind)" << true << "kind";
        // Blanks around the call and just inside its parentheses are dropped, while the one within
        // the name stays: `road name`.
        QTest::newRow("blanks around") << "  @Value( road name )  " << true << "road name";
        QTest::newRow("list attribute") << "@Value(lanes{0}.width)" << true << "lanes{0}.width";
        QTest::newRow("another function") << "@UpperCase(@Value(kind))" << false << "@UpperCase(@Value(kind))";
        // Begins like a call and ends with a parenthesis, so a look at the two ends alone would
        // yield the name `a)@Value(b`.
        QTest::newRow("more text after") << "@Value(a)@Value(b)" << false << "@Value(a)@Value(b)";
        QTest::newRow("text before") << "x @Value(a)" << false << "x @Value(a)";
        QTest::newRow("empty name") << "@Value()" << false << "@Value()";
        QTest::newRow("two arguments") << "@Value(a,b)" << false << "@Value(a,b)";
        QTest::newRow("literal") << "kind" << false << "kind";
    }

    void attributeReferences()
    {
        QFETCH(QString, text);
        QFETCH(bool, plain);
        QFETCH(QString, after);
        // The function rewrites its argument in place: on true it holds the bare name, on false
        // the text as given. That is why the refused rows repeat `text` in `after`.
        QString copy = text;
        QCOMPARE(ui::param::model::Parameter::extractAttributeFromAtValueExpression(copy), plain);
        QCOMPARE(copy, after);
    }
};

QTEST_MAIN(TestParameter)
#include "tst_parameter.moc"
