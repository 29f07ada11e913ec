/*
 * Tests a console wizard that reads its answers from standard input, by starting this same
 * executable again with "--child" and writing prepared input to it. main chooses the side: the
 * child runs the wizard or two questions and prints a report, and the parent compares the last
 * line of the captured output. Cases that end without reading input run directly in the test
 * process. Three small page classes supply the prompts, the checks on answers and the order of the
 * pages.
 */
#include "widgets/dialogs/czorwizard.h"

#include <QMessageBox>
#include <QProcess>
#include <QtTest>

#include <iostream>

namespace {

// Asks for a number from 1 to 10, proposing 5.
class NumberPage : public CZORWizardPage
{
public:
    // The default goes back through the reference, and an empty reply then stands for it. The two
    // escaped bytes are one accented letter in UTF-8, which a later test looks for in the output.
    void initializePage(QString &defaultAnswer) override
    {
        std::cout << "Pick a number from 1 to 10 \xc3\xa9" << std::endl;
        defaultAnswer = QStringLiteral("5");
    }
    int nextId() override { return 1; }
    // Returning false makes the wizard ask again. The answer is stored only once accepted, so a
    // run that ends after a refusal leaves number empty.
    bool validatePage(const QString &answer) override
    {
        bool ok = false;
        const int value = answer.toInt(&ok);
        if (!ok || value < 1 || value > 10)
            return false;
        number = answer;
        return true;
    }
    QString number;
};

class NamePage : public CZORWizardPage
{
public:
    void initializePage(QString &) override { std::cout << "Name the output" << std::endl; }
    // -1 means that no page follows, so accepting this answer ends the wizard.
    int nextId() override { return -1; }
    // This page proposes no default, so an empty answer arrives as empty and is refused.
    bool validatePage(const QString &answer) override
    {
        if (answer.isEmpty())
            return false;
        name = answer;
        return true;
    }
    QString name;
};

class FinalPage : public CZORWizardPage
{
public:
    void initializePage(QString &) override { ++shown; }
    // Names an id at which no test adds a page.
    int nextId() override { return 7; }
    bool validatePage(const QString &) override { return true; }
    bool isFinalPage() const override { return true; }
    int shown = 0;
};

// The child side: runs a wizard or questions on this process's standard input and reports.
int runChild(const QString &mode)
{
    if (mode == QLatin1String("wizard")) {
        CZORWizard wizard;
        auto *number = new NumberPage;
        auto *name = new NamePage;
        wizard.addPage(0, number);
        wizard.addPage(1, name);
        const int result = wizard.exec();
        // The line break first puts the report on a line of its own, because the prompt ends
        // without one. The size is printed before the name to make cut input easy to see.
        std::cout << std::endl
                  << "RESULT " << result << " [" << number->number.toStdString() << "] [" << name->name.size() << ":"
                  << name->name.toStdString() << "]" << std::endl;
        return 0;
    }
    CZORWizard wizard;
    // Any mode other than "ok" asks with Yes and No.
    const int buttons = mode == QLatin1String("ok") ? int(QMessageBox::Ok) : int(QMessageBox::Yes | QMessageBox::No);
    const int first = wizard.askQuestion(QStringLiteral("Overwrite"), QStringLiteral("Replace roads.pvq?"), buttons);
    // The second question shows whether something left over from the first reply is taken as its
    // answer.
    const int second = wizard.askQuestion(QStringLiteral("Again"), QStringLiteral("Sure?"), buttons);
    // Printed in hex, the button values are 400 for Ok, 4000 for Yes and 10000 for No.
    std::cout << std::endl << "ANSWERS " << std::hex << first << " " << second << std::endl;
    return 0;
}

// Failures come back as plain words instead of output, so the comparison in the calling test fails
// and shows the reason.
QString runChildWith(const QString &mode, const QByteArray &input)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), mode});
    if (!child.waitForStarted())
        return QStringLiteral("not started");
    child.write(input);
    // Gives the child its end of input. Without it a child that wants another line would wait
    // until the time limit.
    child.closeWriteChannel();
    if (!child.waitForFinished(60000)) {
        child.kill();
        return QStringLiteral("hung");
    }
    return QString::fromUtf8(child.readAllStandardOutput());
}

QString lastLine(const QString &output)
{
    // Trimming comes first: the output ends with a line break, and splitting it as it is would
    // give an empty last part.
    return output.trimmed().split(QLatin1Char('\n')).last();
}

} // namespace

class tst_CZORWizard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answersDriveThePages_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("result");
        // The report reads: return code of exec, number, then length and text of the name. An
        // empty pair of brackets means that the page accepted nothing.
        QTest::newRow("typed answers") << QByteArray("3\nroads\n") << "RESULT 1 [3] [5:roads]";
        QTest::newRow("empty takes the default") << QByteArray("\nroads\n") << "RESULT 1 [5] [5:roads]";
        QTest::newRow("refused then accepted") << QByteArray("42\nten\n8\nroads\n") << "RESULT 1 [8] [5:roads]";
        QTest::newRow("q quits") << QByteArray("q\n") << "RESULT 0 [] [0:]";
        QTest::newRow("Q quits") << QByteArray("Q\n") << "RESULT 0 [] [0:]";
        QTest::newRow("quit quits") << QByteArray("2\nquit\n") << "RESULT 0 [2] [0:]";
        // End of input quits. It is not taken as an empty reply, which would have accepted the
        // default 5.
        QTest::newRow("end of input at once") << QByteArray() << "RESULT 0 [] [0:]";
        QTest::newRow("end of input after a refusal") << QByteArray("99\n") << "RESULT 0 [] [0:]";
        QTest::newRow("end of input on the last page") << QByteArray("4\n") << "RESULT 0 [4] [0:]";
        QTest::newRow("a line without end") << QByteArray("6\nlast") << "RESULT 1 [6] [4:last]";
        // Of the 300 characters 127 are kept. The rest must be discarded, not read as a further
        // answer.
        QTest::newRow("overlong line is cut, its rest dropped") << QByteArray("7\n") + QByteArray(300, 'x') + "\n"
                                                                << "RESULT 1 [7] [127:" + QString(127, 'x') + "]";
    }
    void answersDriveThePages()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, result);
        const QString output = runChildWith(QStringLiteral("wizard"), input);
        QCOMPARE(lastLine(output), result);
    }

    void pagesAreShownInUtf8WithTheirPrompts()
    {
        const QString output = runChildWith(QStringLiteral("wizard"), "\nroads\n");
        QVERIFY(output.contains(QStringLiteral("Pick a number from 1 to 10 \u00e9")));
        QVERIFY(output.contains(QStringLiteral(" [Q] Quit the Wizard.")));
        QVERIFY(output.contains(QStringLiteral(" [5] > ")));
        // Two pages are shown, each with one quit line.
        QCOMPARE(output.count(QStringLiteral(" [Q] ")), 2);
    }

    void questions_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("answers");
        QTest::newRow("no in any case") << "yesno" << QByteArray("no\nNO\n") << "ANSWERS 10000 10000";
        QTest::newRow("yes, y") << "yesno" << QByteArray("yes\ny\n") << "ANSWERS 4000 4000";
        QTest::newRow("empty is yes") << "yesno" << QByteArray("\nNo\n") << "ANSWERS 4000 10000";
        // Only a form of "no" counts as No here; other text, even the letter that quits the
        // wizard, gives Yes.
        QTest::newRow("Q does not quit") << "yesno" << QByteArray("Q\nno\n") << "ANSWERS 4000 10000";
        // End of input means No, unlike an empty line, which means Yes.
        QTest::newRow("end of input is no") << "yesno" << QByteArray() << "ANSWERS 10000 10000";
        // The remainder of the first line is thrown away, so the second question reads "no" from
        // its own line.
        QTest::newRow("a long reply does not answer the next")
            << "yesno" << QByteArray("yes yes no\nno\n") << "ANSWERS 4000 10000";
        QTest::newRow("ok only") << "ok" << QByteArray("no\n") << "ANSWERS 400 400";
    }
    void questions()
    {
        QFETCH(QString, mode);
        QFETCH(QByteArray, input);
        QFETCH(QString, answers);
        const QString output = runChildWith(mode, input);
        QCOMPARE(lastLine(output), answers);
        // The escape sequences move the cursor to the top left and clear the screen.
        QVERIFY(output.contains(QStringLiteral("\x1b[H\x1b[2J")));
        QVERIFY(output.contains(mode == QLatin1String("ok") ? QStringLiteral("Hit <Enter> to continue.")
                                                            : QStringLiteral("Please answer Yes or No.")));
    }

    void runsThatReadNothing()
    {
        CZORWizard noStart;
        // With -1 as start there is no page to run, which counts as finished and gives 1. A start
        // id without a page, as in the next case, gives 0.
        noStart.setStartId(-1);
        QCOMPARE(noStart.exec(), 1);

        CZORWizard missing;
        missing.setStartId(3);
        QCOMPARE(missing.exec(), 0);

        CZORWizard final;
        auto *page = new FinalPage;
        final.addPage(0, page);
        // A final page is shown once and ends the run without a prompt, so nothing is read from
        // the test's own input.
        QCOMPARE(final.exec(), 1);
        QCOMPARE(page->shown, 1);
    }

    void nextWithAMissingPage()
    {
        CZORWizard wizard;
        wizard.addPage(0, new FinalPage);
        // The wizard passes the question to its current page, here the one at id 0, which answers
        // 7. After next() the current id has no page, hence -1.
        QCOMPARE(wizard.nextId(), 7);
        wizard.next();
        QCOMPARE(wizard.nextId(), -1);
        wizard.next(); // id 7 holds no page: nothing moves
        QCOMPARE(wizard.nextId(), -1);
        wizard.addPage(0, new FinalPage); // replaces and deletes the first page
    }
};

int main(int argc, char **argv)
{
    // Has to come before QtTest sees the arguments, as it would reject "--child" as an unknown
    // option.
    if (argc == 3 && qstrcmp(argv[1], "--child") == 0) {
        QCoreApplication app(argc, argv);
        return runChild(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    tst_CZORWizard test;
    // Returns the number of failed tests as the exit code, so 0 means success.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_czorwizard.moc"
