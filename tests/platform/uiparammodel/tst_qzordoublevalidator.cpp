#include <uiparammodel/qzordoublevalidator.h>

#include <QtTest>

class tst_QZORDoubleValidator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each locale's own separators, the other notation's, and what no locale takes.
    void separatorsOfTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state");
        QTest::addColumn<double>("value");

        // Plain int copies, because QtTest insists that a streamed value has the type of its
        // column, and `state` is an int column.
        const int ok = QValidator::Acceptable;
        const int bad = QValidator::Invalid;
        QTest::newRow("C decimal point") << "C"
                                         << "1234.5" << ok << 1234.5;
        QTest::newRow("C group") << "C"
                                 << "1,234.5" << ok << 1234.5;
        QTest::newRow("C exponent") << "C"
                                    << "-2.5e3" << ok << -2500.0;
        QTest::newRow("en decimal point") << "en_US"
                                          << "0.25" << ok << 0.25;
        QTest::newRow("en group and point") << "en_US"
                                            << "1,234,567.5" << ok << 1234567.5;
        // The comma groups digits in en_US, so this is not 1.5. It can still grow into `1,500`,
        // hence Intermediate and not Invalid.
        QTest::newRow("en misplaced group") << "en_US"
                                            << "1,5" << int(QValidator::Intermediate) << 0.0;
        QTest::newRow("de decimal comma") << "de_DE"
                                          << "0,25" << ok << 0.25;
        QTest::newRow("de group and comma") << "de_DE"
                                            << "1.234.567,5" << ok << 1234567.5;
        QTest::newRow("de point after comma") << "de_DE"
                                              << "1,5.2" << bad << 0.0;
        QTest::newRow("fr decimal comma") << "fr_FR"
                                          << "-3,75" << ok << -3.75;
        // The separator is asked of QLocale, as the character depends on the locale data of the Qt
        // in use.
        QTest::newRow("fr group") << "fr_FR"
                                  << QString("12") + QLocale(QStringLiteral("fr_FR")).groupSeparator() + "345,5" << ok
                                  << 12345.5;
        QTest::newRow("fr decimal point") << "fr_FR"
                                          << "3.75" << bad << 0.0;
        QTest::newRow("de_CH group") << "de_CH"
                                     << QString("1") + QLocale(QStringLiteral("de_CH")).groupSeparator() + "000.5" << ok
                                     << 1000.5;
        QTest::newRow("de_CH decimal point") << "de_CH"
                                             << "2.5" << ok << 2.5;
        QTest::newRow("nan") << "C"
                             << "nan" << bad << 0.0;
        QTest::newRow("infinity") << "en_US"
                                  << "inf" << bad << 0.0;
        QTest::newRow("letters") << "de_DE"
                                 << "12a" << bad << 0.0;
    }
    void separatorsOfTheLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(int, state);
        QFETCH(double, value);

        QZORDoubleValidator validator;
        validator.setLocale(QLocale(locale));
        QString input = text;
        int pos = input.size();
        QCOMPARE(int(validator.validate(input, pos)), state);
        // No row expects -1: a refused text must leave the output alone, and an accepted one must
        // overwrite it.
        double read = -1;
        QCOMPARE(validator.toDouble(text, read), state == QValidator::Acceptable);
        if (state == QValidator::Acceptable)
            QCOMPARE(read, value);
        else
            QCOMPARE(read, -1.0);
    }

    void defaultLocaleAndConstructors()
    {
        const QLocale before;
        QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
        QZORDoubleValidator plain;
        // Declared after its parent on purpose: locals die in reverse order, so the child detaches
        // itself before `plain` would delete its children.
        QZORDoubleValidator bounded(0, 10, 2, &plain);
        // Restored before the first check, since a failing QCOMPARE leaves the function at once.
        // The checks below thus also show that both validators keep the locale they were built
        // under.
        QLocale::setDefault(before);

        QCOMPARE(plain.locale().decimalPoint(), QLatin1Char(','));
        QCOMPARE(bounded.locale().decimalPoint(), QLatin1Char(','));
        QCOMPARE(bounded.bottom(), 0.0);
        QCOMPARE(bounded.top(), 10.0);
        QString text = QStringLiteral("2,5");
        int pos = 0;
        QCOMPARE(bounded.validate(text, pos), QValidator::Acceptable);
        text = QStringLiteral("-1");
        QVERIFY(bounded.validate(text, pos) != QValidator::Acceptable);
    }

    void incompleteAndOverflowingTextsAreNotNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("sign") << "-";
        QTest::newRow("exponent mark") << "1e";
        // Well formed, but above the largest double of about 1.8e308, so checking the grammar
        // alone would let it pass.
        QTest::newRow("beyond the double range") << "1e999";
    }
    void incompleteAndOverflowingTextsAreNotNumbers()
    {
        QFETCH(QString, text);
        QZORDoubleValidator validator;
        validator.setLocale(QLocale::c());
        int pos = text.size();
        QString input = text;
        QVERIFY(validator.validate(input, pos) != QValidator::Acceptable);
        double value = 0;
        QVERIFY(!validator.toDouble(text, value));
    }
};

QTEST_GUILESS_MAIN(tst_QZORDoubleValidator)
#include "tst_qzordoublevalidator.moc"
