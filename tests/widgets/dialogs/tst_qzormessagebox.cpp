/*
 * Runs message boxes modally from start to end. A test that expects a box first gives ModalDriver
 * its steps, one for each showing, and then calls a blocking show function; the steps inspect the
 * box and close it, and leave what they saw in captured locals. The skip list in the settings and
 * the recorded help requests are shared by the whole process, so init empties both before each
 * test. The program also has a second mode, in which it only reports whether an identifier is on
 * the skip list, so that a test can ask a fresh process.
 */
#include "widgets/dialogs/qzormessagebox.h"

#include <qzorcore/qzorsettingsmgr.h>
#include <qzorhelp/qzorhelpassistant.h>

#include <QCheckBox>
#include <QCryptographicHash>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTextDocument>
#include <QtTest>

#include "modaldriver.h"
#include "recordinghelpassistant.h"
#include "urlsink.h"

namespace {

// The tests use this key directly to empty the list, to plant damaged values and to count the
// stored entries.
const QString kSkipKey = QStringLiteral("Dialog IDs to Skip");

// Gives null for a dialog that is not a message box. The steps use the result unchecked, so they
// belong only to calls that show one.
QMessageBox *asBox(QDialog *dialog)
{
    return qobject_cast<QMessageBox *>(dialog);
}

// This is the object name Qt itself gives the text label inside a QMessageBox.
QLabel *messageLabel(QDialog *dialog)
{
    return dialog->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
}

// What the user reads: the label's rich text as plain text.
QString shownText(QDialog *dialog)
{
    QTextDocument document;
    document.setHtml(messageLabel(dialog)->text());
    // Tags are gone and entities decoded here, and each line break tag has become a newline, which
    // is why the expected texts have "\n\n" between their paragraphs.
    return document.toPlainText();
}

// The button is captured by value because the step runs long after this function has returned. The
// box must have that button, as button() gives null otherwise.
ModalDriver::Step clickButton(QMessageBox::StandardButton which)
{
    return [which](QDialog *dialog) { QTest::mouseClick(asBox(dialog)->button(which), Qt::LeftButton); };
}

ModalDriver::Step tickSkipThenClick(QMessageBox::StandardButton which)
{
    // The box has to be ticked before the click, since the click closes the dialog. A failed check
    // returns from this step alone and leaves the button unclicked.
    return [which](QDialog *dialog) {
        auto *skip = dialog->findChild<QCheckBox *>(QStringLiteral("qcbRemind"));
        QVERIFY(skip);
        QVERIFY(skip->isVisible());
        QCOMPARE(skip->text(), QStringLiteral("Skip this warning in the future"));
        skip->setChecked(true);
        QTest::mouseClick(asBox(dialog)->button(which), Qt::LeftButton);
    };
}

} // namespace

class tst_QZORMessageBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Registered once for the whole run, since init clears the requests and not the keywords.
    void initTestCase() { RecordingHelpAssistant::instance().addKeyword(QStringLiteral("known_topic")); }
    void init()
    {
        RecordingHelpAssistant::instance().clearRequests();
        // Without this, a warning skipped in one test would stay hidden in a later one that uses
        // the same identifier or text.
        QZORSettingsMgr::instance()->setValue(0, kSkipKey, QVariantList());
    }

    void aSkippedWarningIsNotShownAgain()
    {
        // There is one step for two calls: the second call must return without showing a box. It
        // still returns true, so a skipped warning counts as accepted.
        ModalDriver driver({tickSkipThenClick(QMessageBox::Ok)});
        QVERIFY(QZORMessageBox::showWarning(nullptr, QStringLiteral("Disk nearly full"), QStringLiteral("Free some"),
                                            QString(), QString(), QStringLiteral("disk.full"), false, true));
        QCOMPARE(driver.dialogsShown(), 1);
        QVERIFY(QZORSavedContext(QStringLiteral("disk.full")).exists());
        QVERIFY(QZORMessageBox::showWarning(nullptr, QStringLiteral("Disk nearly full"), QStringLiteral("Free some"),
                                            QString(), QString(), QStringLiteral("disk.full"), false, true));
        QCOMPARE(driver.dialogsShown(), 1);

        // Only the 20-byte digest is stored, never the text.
        const QVariantList stored = QZORSettingsMgr::instance()->value(0, kSkipKey).toList();
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().toByteArray().size(), 20);
    }

    // A box without an identifier is remembered by its composed text: one skipped before web
    // links showed their addresses stays skipped.
    void aSkipRememberedByTheTextSurvivesWrittenOutLinks()
    {
        // This is the key as the box composes it: bold title, two line breaks, then the message
        // with its link as passed in. The digest changes with any character, so the key must be
        // built from the text before an address is written out for display.
        QZORSavedContext(
            QStringLiteral("<b>Update ready</b><br/><br/>See <a href=\"https://example.org/notes\">the notes</a>"))
            .save();
        // No box is expected, but a step is given anyway so that one shown by mistake is closed
        // and counted.
        ModalDriver driver({clickButton(QMessageBox::Ok)});
        QVERIFY(QZORMessageBox::showWarning(nullptr, QStringLiteral("Update ready"),
                                            QStringLiteral("See <a href=\"https://example.org/notes\">the notes</a>"),
                                            QString(), QString(), QString(), false, true));
        QCOMPARE(driver.dialogsShown(), 0);
    }

    void theCheckBoxStaysBesideADetailText()
    {
        // The step itself checks that the check box exists and is visible while the box carries a
        // details text. The tick then comes back through the last argument.
        ModalDriver driver({tickSkipThenClick(QMessageBox::Ok)});
        bool skipped = false;
        QZORMessageBox::showMessageBox(nullptr, QMessageBox::Warning, QString(), QStringLiteral("t"), QString(),
                                       QStringLiteral("details"), QMessageBox::Ok, QMessageBox::Ok,
                                       QZORMessageBox::OfferSkip, skipped);
        QVERIFY(skipped);
    }

    void identifiersAndComposedTextsAreKeptApart()
    {
        // The steps pair up as tick for "one", plain Ok for "two", tick for text A, plain Ok for
        // text B. The repeated call with text A uses up no step, as it is already skipped.
        ModalDriver driver({tickSkipThenClick(QMessageBox::Ok), clickButton(QMessageBox::Ok),
                            tickSkipThenClick(QMessageBox::Ok), clickButton(QMessageBox::Ok)});
        const QString text = QStringLiteral("Same text");
        QZORMessageBox::showWarning(nullptr, text, QString(), QString(), QString(), QStringLiteral("one"), false, true);
        // The text is the same as before, so only the identifier can make this box appear.
        QZORMessageBox::showWarning(nullptr, text, QString(), QString(), QString(), QStringLiteral("two"), false, true);
        QCOMPARE(driver.dialogsShown(), 2);
        // Without an identifier the composed text is the key: another second text shows again.
        QZORMessageBox::showWarning(nullptr, text, QStringLiteral("A"), QString(), QString(), QString(), false, true);
        QZORMessageBox::showWarning(nullptr, text, QStringLiteral("A"), QString(), QString(), QString(), false, true);
        QCOMPARE(driver.dialogsShown(), 3);
        QZORMessageBox::showWarning(nullptr, text, QStringLiteral("B"), QString(), QString(), QString(), false, true);
        QCOMPARE(driver.dialogsShown(), 4);
    }

    void theSkipListOutlivesTheProcess()
    {
        // With the question asked, the box is accepted with Yes instead of Ok, and the skip is
        // saved for that answer too.
        ModalDriver driver({tickSkipThenClick(QMessageBox::Yes)});
        QVERIFY(QZORMessageBox::showWarning(nullptr, QStringLiteral("Overwrite?"), QString(), QString(), QString(),
                                            QStringLiteral("overwrite.ask"), true, true));
        // A second process has a settings manager of its own and reads the file afresh.
        QCOMPARE(QProcess::execute(QCoreApplication::applicationFilePath(),
                                   {QStringLiteral("--skip-exists"), QStringLiteral("overwrite.ask")}),
                 0);
        // An identifier that was never saved must give 1, which shows that the 0 above is not the
        // answer to everything. A process that fails to start or crashes gives a negative code, so
        // it matches neither.
        QCOMPARE(QProcess::execute(QCoreApplication::applicationFilePath(),
                                   {QStringLiteral("--skip-exists"), QStringLiteral("never.saved")}),
                 1);
    }

    void aDamagedSkipListCountsAsEmpty_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("text") << QVariant(QStringLiteral("garbage"));
        // None of these entries is a 20-byte array, so none can match a digest.
        QTest::newRow("numbers and short arrays")
            << QVariant(QVariantList{42, QByteArray("abc"), QStringLiteral("x"), QVariant()});
    }
    void aDamagedSkipListCountsAsEmpty()
    {
        QFETCH(QVariant, stored);
        QZORSettingsMgr::instance()->setValue(0, kSkipKey, stored);
        QZORSavedContext context(QStringLiteral("id"));
        QVERIFY(!context.exists());
        context.save();
        QVERIFY(context.exists());
        // Saving twice must not add a second entry. The count below looks for the SHA-1 of the two
        // bytes "id" and expects it once, whatever else the list holds.
        context.save();
        QCOMPARE(QZORSettingsMgr::instance()
                     ->value(0, kSkipKey)
                     .toList()
                     .count(QVariant(QCryptographicHash::hash("id", QCryptographicHash::Sha1))),
                 1);
    }

    void warningWithAskAnswersYesOrNo_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("result");
        QTest::newRow("yes") << int(QMessageBox::Yes) << true;
        QTest::newRow("no") << int(QMessageBox::No) << false;
    }
    void warningWithAskAnswersYesOrNo()
    {
        QFETCH(int, button);
        QFETCH(bool, result);
        QString seen;
        ModalDriver driver({[&seen, button](QDialog *d) {
            seen = shownText(d);
            // When the warning asks, Yes and No take the place of Ok.
            QVERIFY(!asBox(d)->button(QMessageBox::Ok));
            clickButton(QMessageBox::StandardButton(button))(d);
        }});
        QCOMPARE(QZORMessageBox::showWarning(nullptr, QStringLiteral("Delete"), QStringLiteral("All rows"), QString(),
                                             QString(), QString(), true, false),
                 result);
        // The question is added as a paragraph of its own after the message.
        QVERIFY2(seen.contains(QStringLiteral("All rows\n\nAre you sure you want to continue?")), qPrintable(seen));
    }

    void questionWithYesTextOffersCancel()
    {
        QString yes, no;
        ModalDriver driver({[&](QDialog *d) {
            // The button texts are copied while the box is still open, since it is out of reach
            // once the show function returns.
            yes = asBox(d)->button(QMessageBox::Yes)->text();
            no = asBox(d)->button(QMessageBox::No)->text();
            // Escape must count as the No button, which here reads "Cancel", so the question
            // returns false.
            QTest::keyClick(d, Qt::Key_Escape);
        }});
        QVERIFY(!QZORMessageBox::showQuestion(nullptr, QStringLiteral("Replace?"), QString(), QString(),
                                              QStringLiteral("Replace")));
        QCOMPARE(yes, QStringLiteral("Replace"));
        QCOMPARE(no, QStringLiteral("Cancel"));
    }

    void yesNoCancelTakesButtonTexts()
    {
        QString noText;
        ModalDriver driver({[&](QDialog *d) {
            noText = asBox(d)->button(QMessageBox::No)->text();
            clickButton(QMessageBox::Cancel)(d);
        }});
        // The map is keyed by the button's number and renames only the buttons it lists. Cancel
        // comes back as itself and not as No, so a caller can tell "discard" from "go back".
        QCOMPARE(QZORMessageBox::showYesNoCancelQuestion(nullptr, QStringLiteral("Save?"), QString(), QString(),
                                                         {{int(QMessageBox::No), QStringLiteral("Discard")}}),
                 QMessageBox::Cancel);
        QCOMPARE(noText, QStringLiteral("Discard"));
    }

    void titlesComeFromTheParentOrTheDefault()
    {
        QWidget titled;
        titled.setWindowTitle(QStringLiteral("Dataset Manager"));
        QWidget untitled;
        QStringList titles;
        auto record = [&titles](QDialog *d) {
            titles.append(d->windowTitle());
            clickButton(QMessageBox::Ok)(d);
        };
        ModalDriver driver({record, record, record, record});
        // The four calls cover the order of choice: the parent's title first, the default of the
        // box kind for an untitled parent or for none, and a title passed in by the caller, here
        // without a parent.
        QZORMessageBox::showInformation(&titled, QStringLiteral("a"));
        QZORMessageBox::showInformation(&untitled, QStringLiteral("a"));
        QZORMessageBox::showError(nullptr, QStringLiteral("a"));
        QZORMessageBox::showOkCancel(nullptr, QStringLiteral("a"), QString(), QStringLiteral("Own"));
        QCOMPARE(titles, QStringList({"Dataset Manager", "Information", "Error", "Own"}));
    }

    void helpShowsTheTopicAndTheBoxComesBack()
    {
        // Stays at -1 if the step never runs, which sets that failure apart from a hidden button,
        // recorded as 0.
        int helpVisible = -1;
        // Clicking Help ends the first showing and the box then comes back, so one call needs two
        // steps and counts as two dialogs. F1 in the second step asks for the topic without ending
        // the showing.
        ModalDriver driver({[&](QDialog *d) {
                                helpVisible = asBox(d)->button(QMessageBox::Help)->isVisible() ? 1 : 0;
                                QTest::mouseClick(asBox(d)->button(QMessageBox::Help), Qt::LeftButton);
                            },
                            [](QDialog *d) {
                                QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
                                // sendEvent delivers before it returns and does not take
                                // ownership, so the event can live on the stack and its accepted
                                // flag can be read right after.
                                QApplication::sendEvent(d, &f1);
                                QVERIFY(f1.isAccepted());
                                clickButton(QMessageBox::Ok)(d);
                            }});
        QZORMessageBox::showError(nullptr, QStringLiteral("Failed"), QString(), QString(),
                                  QStringLiteral("known_topic"));
        QCOMPARE(driver.dialogsShown(), 2);
        QCOMPARE(helpVisible, 1);
        const auto requests = RecordingHelpAssistant::instance().requests();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests.at(0).keyword, QStringLiteral("known_topic"));
        QCOMPARE(requests.at(1).keyword, QStringLiteral("known_topic"));
    }

    void anUnknownKeywordHidesHelp()
    {
        // Both flags start at the value that fails, so the test cannot pass if the step never
        // runs.
        bool helpVisible = true;
        bool f1Accepted = true;
        ModalDriver driver({[&](QDialog *d) {
            // The button is still part of the box when the keyword is unknown; it is only hidden.
            helpVisible = asBox(d)->button(QMessageBox::Help)->isVisible();
            QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
            QApplication::sendEvent(d, &f1);
            f1Accepted = f1.isAccepted();
            clickButton(QMessageBox::Ok)(d);
        }});
        QZORMessageBox::showError(nullptr, QStringLiteral("Failed"), QString(), QString(),
                                  QStringLiteral("no_such_topic"));
        QVERIFY(!helpVisible);
        QVERIFY(!f1Accepted);
        QVERIFY(RecordingHelpAssistant::instance().requests().isEmpty());
    }

    void hostileTextIsShownLiterally()
    {
        QString seen;
        QString details;
        ModalDriver driver({[&](QDialog *d) {
            seen = shownText(d);
            details = asBox(d)->detailedText();
            clickButton(QMessageBox::Ok)(d);
        }});
        bool skip = false;
        // An engine message: markup shown as typed, its line breaks kept.
        const QString hostile = QStringLiteral("<img src=\"file:///etc/x\">\n<script>alert(1)</script>");
        // The two texts are treated differently: the title is rich text, so its bold tags vanish
        // and "Read failed" remains, while the engine message after it keeps its tags as visible
        // characters.
        QZORMessageBox::showMessageBox(nullptr, QMessageBox::Critical, QString(), QStringLiteral("<b>Read</b> failed"),
                                       hostile, QStringLiteral("<i>line</i>"), QMessageBox::Ok, QMessageBox::Ok, 0,
                                       skip);
        QVERIFY2(seen.startsWith(QStringLiteral("Read failed\n\n") + hostile), qPrintable(seen));
        // The details are plain text, so their tags come back unchanged.
        QCOMPARE(details, QStringLiteral("<i>line</i>"));
        QVERIFY(!skip);
    }

    void linksOpenOnlyForAllowedSchemes_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("opened");
        QTest::addColumn<int>("helpShown");
        QTest::addColumn<bool>("isLink");
        // A help link goes to the help assistant with the part after "//" as its keyword, and no
        // address is opened.
        QTest::newRow("help topic") << "zorhelp://known_topic" << 0 << 1 << true;
        QTest::newRow("https") << "https://example.org/a?b=1&c=2" << 1 << 0 << true;
        // For a scheme that is not allowed the anchor is dropped from the label, and activating
        // the address by hand must still open nothing.
        QTest::newRow("javascript") << "javascript:alert(1)" << 0 << 0 << false;
        QTest::newRow("file") << "file:///etc/passwd" << 0 << 0 << false;
    }
    void linksOpenOnlyForAllowedSchemes()
    {
        QFETCH(QString, link);
        QFETCH(int, opened);
        QFETCH(int, helpShown);
        QFETCH(bool, isLink);
        UrlSink sink;
        QString labelHtml;
        ModalDriver driver({[&](QDialog *d) {
            // The label is read before the link is activated, so it shows the box as first
            // displayed.
            labelHtml = messageLabel(d)->text();
            // What a click on the link would do (a hostile link that slipped through included).
            static_cast<QZORMessageBox *>(d)->onLinkActivated(link);
            clickButton(QMessageBox::Ok)(d);
        }});
        // Escaping turns the "&" of the query into "&amp;" inside the attribute. The handler gets
        // the plain address, as a label reports a clicked link decoded.
        QZORMessageBox::showInformation(nullptr,
                                        QStringLiteral("See <a href=\"%1\">this</a>").arg(link.toHtmlEscaped()));
        QCOMPARE(labelHtml.contains(QStringLiteral("<a href=")), isLink);
        QCOMPARE(sink.opened.size(), opened);
        QCOMPARE(RecordingHelpAssistant::instance().requests().size(), helpShown);
        // The guard keeps first() from being called on an empty list in the rows that show no
        // help.
        if (helpShown)
            QCOMPARE(RecordingHelpAssistant::instance().requests().first().keyword, QStringLiteral("known_topic"));
    }

    // A server's message relayed into a box: a live link shows where a click goes.
    void outsideLinksShowWhereTheyGo_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("links");
        // The label "here" says nothing about the target, so the address is added in brackets,
        // with "&amp;" or "&" alike read as "&".
        QTest::newRow("web link under another label")
            << "Sign in <a href=\"https://evil.example/login?a=1&b=2\">here</a> now"
            << "Sign in here (https://evil.example/login?a=1&b=2) now" << 1;
        QTest::newRow("label that reads the address") << "<a href=\"https://example.org\">https://example.org</a>"
                                                      << "https://example.org" << 1;
        // The label matches the address without its scheme, so nothing is added.
        QTest::newRow("mail address") << "<a href=\"mailto:a@example.org\">a@example.org</a>"
                                      << "a@example.org" << 1;
        // A help topic stays inside the program, so its address is not written out.
        QTest::newRow("help topic") << "<a href=\"zorhelp://known_topic\">the topic</a>"
                                    << "the topic" << 1;
        // An anchor that is never closed does not become a link, and its tag is shown as typed.
        QTest::newRow("no close tag") << "<a href=\"https://evil.example\">click"
                                      << "<a href=\"https://evil.example\">click" << 0;
        // The first close tag ends the outer link, so its address lands after "y". The inner
        // opening tag and the second close tag are left over and appear as text, which leaves one
        // link.
        QTest::newRow("link in a link") << "<a href=\"https://a.example\">x<a href=\"https://b.example\">y</a></a>"
                                        << "x<a href=\"https://b.example\">y (https://a.example)</a>" << 1;
    }
    void outsideLinksShowWhereTheyGo()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QFETCH(int, links);
        QString seen;
        QString html;
        ModalDriver driver({[&](QDialog *d) {
            seen = shownText(d);
            html = messageLabel(d)->text();
            clickButton(QMessageBox::Ok)(d);
        }});
        QZORMessageBox::showInformation(nullptr, QStringLiteral("The server said"), message);
        QCOMPARE(seen, QStringLiteral("The server said\n\n") + shown);
        QCOMPARE(html.count(QStringLiteral("<a href=")), links);
        // Tags shown as text are escaped in the HTML and do not count here. Equal counts mean that
        // each live link is closed.
        QCOMPARE(html.count(QStringLiteral("</a>")), links);
    }

    void noCheckBoxMessageWithoutACheckBox()
    {
        ModalDriver driver({[](QDialog *d) {
            QVERIFY(!d->findChild<QCheckBox *>());
            clickButton(QMessageBox::Ok)(d);
        }});
        // Starts as true to prove that the call resets it when no skip is offered.
        bool skip = true;
        // A check box text is passed, but the options are 0, so no check box may be built from it.
        QCOMPARE(QZORMessageBox::showMessageBox(nullptr, QMessageBox::Information, QString(), QStringLiteral("t"),
                                                QString(), QString(), QStringLiteral("ignored"), QString(), QString(),
                                                QMessageBox::Ok, QMessageBox::Ok, 0, skip, {}),
                 QMessageBox::Ok);
        QVERIFY(!skip);
    }
};

// Written out instead of using QTEST_MAIN because the skip query must be answered before the test
// runner sees an option it does not know. The application object comes first, as the tests create
// widgets.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const int asked = arguments.indexOf(QStringLiteral("--skip-exists"));
    // Index 0 is the program name and -1 means the option is absent, so only positions above 0
    // count. The second condition makes sure an identifier follows before it is read.
    if (asked > 0 && asked + 1 < arguments.size())
        return QZORSavedContext(arguments.at(asked + 1)).exists() ? 0 : 1;
    tst_QZORMessageBox test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qzormessagebox.moc"
