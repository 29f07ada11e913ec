/*
 * Fills a log display with messages whose text and level follow from their index, then filters,
 * navigates, copies, caps and clears it. The display switches between a document of all messages
 * and one without the information messages; toggleChanged() decides which is shown and which of
 * its blocks are visible. Block numbers therefore depend on the filter: message 2 is block 2 among
 * all messages, but block 1 when only warnings are shown. Tests of scrolling or wrapping show the
 * widget and wait for it to be exposed, since the results depend on a real layout.
 */
#include "editors/log/qzorlogdisplaywidget.h"

#include "widgets/styles/qzorcommonproxystyle.h"

#include <qzorres/qzorthemesettings.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QtTest>

#include "urlsink.h"

namespace {

// Gives each level its own shade through the factor passed to lighter(): 104 for level 4 and 107
// for level 7.
QTextCharFormat formatOf(int level)
{
    QTextCharFormat format;
    format.setForeground(QColor(Qt::darkGreen).lighter(100 + level));
    return format;
}

// info, warn, warn, info, error, error, info, warn
const QList<int> kLevels{4, 6, 6, 4, 7, 7, 4, 6};

void fill(QZORLogDisplayWidget &display, const QList<int> &levels = kLevels)
{
    for (int i = 0; i < levels.size(); ++i)
        display.logMessage(QStringLiteral("line %1 level %2").arg(i).arg(levels.at(i)), formatOf(levels.at(i)),
                           QZORLogLevel(levels.at(i)), false);
}

// Splits the visible text into lines. An empty display gives a list with one empty string, not an
// empty list.
QStringList visibleLines(const QZORLogDisplayWidget &display)
{
    return display.visibleText().split(QLatin1Char('\n'));
}

// Counts the requests for a block's geometry.
class CountingLayout : public QPlainTextDocumentLayout
{
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;
    QRectF blockBoundingRect(const QTextBlock &block) const override
    {
        // Counts before handing over to the base class, which does the real layout work, so the
        // display behaves as usual while it is watched.
        ++asked;
        return QPlainTextDocumentLayout::blockBoundingRect(block);
    }
    // Mutable because the counting override is const.
    mutable int asked = 0;
};

} // namespace

// The tests build their own displays on the stack, so filters, sections and caps do not carry over
// from one to the next. The clipboard and the theme settings are shared by the whole application.
class tst_QZORLogDisplayWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void levelFilters_data()
    {
        QTest::addColumn<bool>("information");
        QTest::addColumn<bool>("warning");
        QTest::addColumn<bool>("error");
        QTest::addColumn<bool>("showingAll");
        // Holds indexes into kLevels, from which the test builds the expected texts.
        QTest::addColumn<QList<int>>("shown");
        // With every switch off there is no filter at all, so all eight messages are shown, not
        // none.
        QTest::newRow("all off") << false << false << false << true << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("information only") << true << false << false << true << QList<int>{0, 3, 6};
        // Information messages exist only in the document of all messages, so that one stays in
        // use whenever they are wanted, and the warnings in it are hidden. That is why showingAll
        // is true although three messages are missing.
        QTest::newRow("information and errors") << true << false << true << true << QList<int>{0, 3, 4, 5, 6};
        QTest::newRow("warnings only") << false << true << false << false << QList<int>{1, 2, 7};
        QTest::newRow("errors only") << false << false << true << false << QList<int>{4, 5};
        QTest::newRow("warnings and errors") << false << true << true << false << QList<int>{1, 2, 4, 5, 7};
    }

    void levelFilters()
    {
        QFETCH(bool, information);
        QFETCH(bool, warning);
        QFETCH(bool, error);
        QFETCH(bool, showingAll);
        QFETCH(QList<int>, shown);
        QZORLogDisplayWidget display;
        fill(display);
        display.toggleChanged(information, warning, error);
        QCOMPARE(display.showingAllMessages(), showingAll);
        QStringList expected;
        for (int i : shown)
            expected << QStringLiteral("line %1 level %2").arg(i).arg(kLevels.at(i));
        QCOMPARE(visibleLines(display), expected);
        // Saving writes every message whatever the filter.
        QCOMPARE(display.document()->isEmpty(), false);
        // Turning the switches off brings back all eight lines, so a filter hides messages without
        // deleting them.
        display.toggleChanged(false, false, false);
        QCOMPARE(visibleLines(display).size(), kLevels.size());
    }

    void gutterNumbersFollowTheAllMessagesDocument()
    {
        QZORLogDisplayWidget display;
        fill(display);
        display.toggleChanged(false, true, false);
        QList<int> numbers;
        // Walks the blocks of the shown document and maps each visible one back to its number
        // among all messages. One is added because the gutter counts from 1: the warnings at 1, 2
        // and 7 give 2, 3 and 8.
        for (QTextBlock block = display.document()->firstBlock(); block.isValid(); block = block.next()) {
            // A document may also hold blocks that the filter hides; these have no number to show.
            if (block.isVisible())
                numbers << display.allMessagesBlockNumber(block.blockNumber()) + 1;
        }
        QCOMPARE(numbers, (QList<int>{2, 3, 8}));
        QVERIFY(display.getLineNumberDisplayWidth() > 0);
        display.lineNumberToggleAction()->setChecked(false);
        QCOMPARE(display.getLineNumberDisplayWidth(), 0);
    }

    // The gutter widens for the cap's numbers at a tenth of the cap, not at the cap, where laying
    // out every block for the narrower viewport would hold up the GUI thread the longest.
    void gutterWidensForTheCapAtATenthOfIt()
    {
        QZORLogDisplayWidget display;
        display.setMaxLine(1000);
        // The expected widths are multiples of the width of a '9': one for each digit of the
        // largest number to show, plus two as margin.
        const int digit = display.fontMetrics().horizontalAdvance(QLatin1Char('9'));
        fill(display, QVector<int>(99, 4).toList());
        // 99 messages are still below a tenth of the cap, so the gutter has room for two digits.
        QCOMPARE(display.getLineNumberDisplayWidth(), digit * (2 + 2));
        // The hundredth message reaches a tenth of 1000. The width goes from two digits straight
        // to the four that "1000" needs, so three digits are never laid out.
        fill(display, {4});
        QCOMPARE(display.getLineNumberDisplayWidth(), digit * (4 + 2));
        fill(display, QVector<int>(1200, 4).toList());
        // 1300 messages have been added by now, and the oldest 300 of them were dropped.
        QCOMPARE(display.document()->blockCount(), 1000);
        QCOMPARE(display.getLineNumberDisplayWidth(), digit * (4 + 2));
        display.toggleChanged(false, true, false);
        // No message is a warning, yet the width stays, because the gutter shows the numbers of
        // the document of all messages.
        QCOMPARE(display.getLineNumberDisplayWidth(), digit * (4 + 2));
    }

    void filterSwitchKeepsTheSelection()
    {
        QZORLogDisplayWidget display;
        fill(display);
        const QTextBlock warning = display.document()->findBlockByNumber(2);
        QTextCursor cursor(display.document());
        cursor.setPosition(warning.position() + 5);
        cursor.setPosition(warning.position() + 11, QTextCursor::KeepAnchor);
        display.setTextCursor(cursor);
        const QString selected = display.textCursor().selectedText();
        display.toggleChanged(false, true, false);
        QCOMPARE(display.textCursor().selectedText(), selected);
        display.toggleChanged(false, false, false);
        QCOMPARE(display.textCursor().selectedText(), selected);
        // After the way back the cursor must be in the original block again, as it was before the
        // first switch.
        QCOMPARE(display.textCursor().blockNumber(), 2);
    }

    void filterSwitchKeepsTheTopMessage()
    {
        QZORLogDisplayWidget display;
        // Every third message is a warning, so message 150 is one and remains visible under the
        // filter. Were it hidden, no block could stand for it at the top.
        QList<int> levels;
        for (int i = 0; i < 400; ++i)
            levels << (i % 3 == 0 ? 6 : 4);
        fill(display, levels);
        display.resize(300, 200);
        display.show();
        // The scroll bar range and the hit tests below need a view that has been laid out at its
        // size.
        QVERIFY(QTest::qWaitForWindowExposed(&display));
        display.verticalScrollBar()->setValue(150); // line 150 (a warning) at the top
        QCOMPARE(display.cursorForPosition(QPoint(2, 2)).blockNumber(), 150);
        display.toggleChanged(false, true, false);
        // Under the filter message 150 is block 50, since the warnings before it are 0, 3, 6 and
        // so on up to 147. It is mapped back to its number among all messages for the comparison.
        QCOMPARE(display.allMessagesBlockNumber(display.cursorForPosition(QPoint(2, 2)).blockNumber()), 150);
        display.toggleChanged(false, false, false);
        QCOMPARE(display.cursorForPosition(QPoint(2, 2)).blockNumber(), 150);
    }

    void warningNavigationWrapsOverRuns()
    {
        QZORLogDisplayWidget display;
        fill(display);
        display.resize(300, 200);
        QTextCursor cursor(display.document());
        // Starts within the run of warnings 1 to 2. The search leaves that run and stops at 7, not
        // at the neighbouring warning 2.
        cursor.setPosition(display.document()->findBlockByNumber(1).position());
        display.setTextCursor(cursor);
        display.findNextWarning();
        // A section is the first and last block number of a run, both included, so a single
        // message gives the same number twice.
        QCOMPARE(display.warningSection(), std::make_pair(7, 7));
        display.findNextWarning();
        // Nothing follows 7, so the search starts again at the top and finds the first run.
        QCOMPARE(display.warningSection(), std::make_pair(1, 2));
        display.findPreviousWarning();
        QCOMPARE(display.warningSection(), std::make_pair(7, 7));
        display.findNextError();
        // Errors have a section of their own. From message 7 there is no later error, so this
        // search wraps as well.
        QCOMPARE(display.errorSection(), std::make_pair(4, 5));
        display.clearWarningHighlight();
        // The pair (-1, -1) stands for no section.
        QCOMPARE(display.warningSection(), std::make_pair(-1, -1));
    }

    void navigationWithoutWarningsGoesToTheStart()
    {
        QZORLogDisplayWidget display;
        fill(display, {4, 4, 7, 4});
        QTextCursor cursor(display.document());
        // Starts at the end, so that the move to position 0 can be told from a cursor that stayed
        // where it was.
        cursor.movePosition(QTextCursor::End);
        display.setTextCursor(cursor);
        display.findNextWarning();
        QCOMPARE(display.warningSection(), std::make_pair(-1, -1));
        QCOMPARE(display.textCursor().position(), 0);
    }

    // Forward and backward searches pass over the run the cursor is in, and wrap at either end.
    void runNavigationBothWays_data()
    {
        QTest::addColumn<QList<int>>("levels");
        QTest::addColumn<int>("maxLine");
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("warning");
        QTest::addColumn<bool>("previous");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        // Warnings at 0 to 1 and 4 to 5, with an information message and an error between them.
        // The rows start from either end of a run to show that the whole run is passed over, not
        // just one block.
        const QList<int> twoRuns{6, 6, 4, 7, 6, 6};
        QTest::newRow("next leaves the first run") << twoRuns << 100 << 0 << true << false << 4 << 5;
        QTest::newRow("previous leaves the last run") << twoRuns << 100 << 4 << true << true << 0 << 1;
        QTest::newRow("previous wraps to the end") << twoRuns << 100 << 0 << true << true << 4 << 5;
        QTest::newRow("next wraps to the start") << twoRuns << 100 << 5 << true << false << 0 << 1;
        QTest::newRow("next error passes warnings") << twoRuns << 100 << 0 << false << false << 3 << 3;
        // The errors at 1 to 2 touch a warning on each side. A run ends where the level changes,
        // even without an information message in between.
        const QList<int> adjacent{6, 7, 7, 6};
        QTest::newRow("next error after a warning") << adjacent << 100 << 0 << false << false << 1 << 2;
        QTest::newRow("previous error before a warning") << adjacent << 100 << 3 << false << true << 1 << 2;
        QTest::newRow("next warning from an error") << adjacent << 100 << 1 << true << false << 3 << 3;
        QTest::newRow("previous warning from an error") << adjacent << 100 << 2 << true << true << 0 << 0;
        // With a single run the search goes round and comes back to the run it started in, rather
        // than finding nothing.
        const QList<int> oneRun{4, 6, 6, 4};
        QTest::newRow("next finds the only run again") << oneRun << 100 << 1 << true << false << 1 << 2;
        QTest::newRow("previous finds the only run again") << oneRun << 100 << 2 << true << true << 1 << 2;
        // From a message that is in no run, the nearest run in the direction of the search is
        // taken, without wrapping.
        const QList<int> apart{6, 4, 6};
        QTest::newRow("next from information") << apart << 100 << 1 << true << false << 2 << 2;
        QTest::newRow("previous from information") << apart << 100 << 1 << true << true << 0 << 0;
        // The first message goes with the cap: the numbers are those of the messages kept.
        const QList<int> capped{6, 4, 6, 6, 7};
        QTest::newRow("next after the cap") << capped << 4 << 0 << true << false << 1 << 2;
        QTest::newRow("previous after the cap wraps") << capped << 4 << 0 << false << true << 3 << 3;
    }

    void runNavigationBothWays()
    {
        QFETCH(QList<int>, levels);
        QFETCH(int, maxLine);
        QFETCH(int, from);
        QFETCH(bool, warning);
        QFETCH(bool, previous);
        QFETCH(int, first);
        QFETCH(int, last);
        QZORLogDisplayWidget display;
        // The cap is set before filling, so the starting block below is already counted among the
        // messages that were kept.
        display.setMaxLine(maxLine);
        fill(display, levels);
        display.resize(300, 200);
        QTextCursor cursor(display.document());
        cursor.setPosition(display.document()->findBlockByNumber(from).position());
        display.setTextCursor(cursor);
        if (warning)
            previous ? display.findPreviousWarning() : display.findNextWarning();
        else
            previous ? display.findPreviousError() : display.findNextError();
        // Only the section of the kind searched for is compared, as warnings and errors are
        // tracked separately.
        QCOMPARE(warning ? display.warningSection() : display.errorSection(), std::make_pair(first, last));
    }

    void sectionIsColouredAndRestored()
    {
        QZORLogDisplayWidget display;
        fill(display);
        display.findNextError();
        const QColor textHighlight = toQColor(QZORThemeSettings::instance()->logErrorTextHighlightColor());
        QTextCursor inside(display.document());
        // charFormat() gives the format of the character before the cursor, so the position has to
        // lie inside the text; at the start of the block it would not describe this message's
        // characters.
        inside.setPosition(display.document()->findBlockByNumber(4).position() + 2);
        QCOMPARE(inside.charFormat().foreground().color(), textHighlight);
        display.clearErrorHighlight();
        inside.setPosition(display.document()->findBlockByNumber(4).position() + 2);
        // The colour restored is the theme's pen colour for errors, not the one that fill() passed
        // with the message.
        QCOMPARE(inside.charFormat().foreground().color(),
                 toQColor(QZORThemeSettings::instance()->logPenColor(QZORLogLevel::ERROR)));
    }

    void linksAreMadeFromTheFormatOnly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("anchors");
        QTest::addColumn<QString>("shown");
        // An apostrophe ends the URL, so neither the quotes nor the doubled apostrophe becomes
        // part of the link, while the text keeps them.
        QTest::newRow("url with apostrophe")
            << "see 'https://example.org/x'' now" << QStringList{"https://example.org/x"}
            << "see 'https://example.org/x'' now";
        // Links are found in the order of the text, whatever their kind. An address gets "mailto:"
        // in its target only, not in what is shown.
        QTest::newRow("mail before url") << "ask a.b@example.com or http://h.example"
                                         << QStringList{"mailto:a.b@example.com", "http://h.example"}
                                         << "ask a.b@example.com or http://h.example";
        // The scheme is matched in lower case only, so this stays ordinary text.
        QTest::newRow("upper-case scheme") << "HTTP://EXAMPLE.ORG" << QStringList{} << "HTTP://EXAMPLE.ORG";
        QTest::newRow("markup stays text") << "<a href=\"javascript:x()\">click</a> <b>bold</b>" << QStringList{}
                                           << "<a href=\"javascript:x()\">click</a> <b>bold</b>";
        // A scheme that is not accepted does not end the scan: the http link after it is still
        // found.
        QTest::newRow("javascript url") << "javascript://alert(1) http://ok.example" << QStringList{"http://ok.example"}
                                        << "javascript://alert(1) http://ok.example";
    }

    void linksAreMadeFromTheFormatOnly()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, anchors);
        QFETCH(QString, shown);
        QZORLogDisplayWidget display;
        // A first message is added so that the one tested is appended to a document that already
        // has text, and becomes its last block.
        display.logMessage(QStringLiteral("first"), formatOf(4), QZORLogLevel::INFORM, false);
        display.logMessage(text, formatOf(4), QZORLogLevel::INFORM, false);
        const QTextBlock block = display.document()->lastBlock();
        QCOMPARE(block.text(), shown);
        QStringList found;
        // A block is made of fragments, each with one character format. A link has a format of its
        // own, so it shows up as a fragment with an anchor.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isAnchor())
                found << it.fragment().charFormat().anchorHref();
        }
        QCOMPARE(found, anchors);
    }

    void longTextsAreNotScannedForLinks()
    {
        QZORLogDisplayWidget display;
        display.logMessage(QStringLiteral("first"), formatOf(4), QZORLogLevel::INFORM, false);
        // The link stands at the very start, where a scan would find it at once, so only the
        // length can keep it from being made.
        QString text = QStringLiteral("http://example.org ");
        // The prefix has 19 characters, so 4076 more are added to reach 4095. With the newline put
        // before an appended message the length is exactly 4096, the first one that is not
        // scanned.
        text += QString(4095 - text.size(), QLatin1Char('x')); // 4096 with the leading '\n'
        display.logMessage(text, formatOf(4), QZORLogLevel::INFORM, false);
        const QTextBlock block = display.document()->lastBlock();
        for (auto it = block.begin(); !it.atEnd(); ++it)
            QVERIFY(!it.fragment().charFormat().isAnchor());
    }

    void copyLeavesOutHiddenBlocks()
    {
        QZORLogDisplayWidget display;
        fill(display);
        // Showing information keeps the document of all messages in use, with blocks 1, 2, 4, 5
        // and 7 hidden in it. A selection can therefore still reach into or across hidden text.
        display.toggleChanged(true, false, false);
        QTextCursor cursor(display.document());
        cursor.setPosition(display.document()->findBlockByNumber(1).position() + 1);
        cursor.setPosition(display.document()->findBlockByNumber(1).position() + 4, QTextCursor::KeepAnchor);
        display.setTextCursor(cursor);
        // Tells a copy that put empty text on the clipboard from one that left it alone: the
        // marker must be gone afterwards.
        QApplication::clipboard()->setText(QStringLiteral("sentinel"));
        display.copy();
        QCOMPARE(QApplication::clipboard()->text(), QString());

        cursor.setPosition(0);
        cursor.setPosition(display.document()->findBlockByNumber(3).position() + 6, QTextCursor::KeepAnchor);
        display.setTextCursor(cursor);
        display.copy();
        const QMimeData *data = QApplication::clipboard()->mimeData();
        QCOMPARE(data->text(), QStringLiteral("line 0 level 4\nline 3"));
        QVERIFY(data->hasHtml());
    }

    void capDropsOldestAndKeepsTheListInStep()
    {
        QZORLogDisplayWidget display;
        display.setMaxLine(5);
        fill(display);
        // Eight messages with a cap of 5 leave messages 3 to 7, which are now blocks 0 to 4.
        QCOMPARE(display.document()->blockCount(), 5);
        QCOMPARE(display.document()->firstBlock().text(), QStringLiteral("line 3 level 4"));
        display.toggleChanged(false, true, true);
        QCOMPARE(visibleLines(display), (QStringList{"line 4 level 7", "line 5 level 7", "line 7 level 6"}));
        display.toggleChanged(false, false, false);
        display.findNextWarning();
        // Sections use the numbers after dropping: message 7 is block 4, and the errors 4 and 5
        // are blocks 1 and 2. Entries kept under the old numbers would point three blocks too far.
        QCOMPARE(display.warningSection(), std::make_pair(4, 4));
        display.findNextError();
        QCOMPARE(display.errorSection(), std::make_pair(1, 2));

        // A warning that becomes the first message is still the one the filters show and hide.
        QZORLogDisplayWidget moved;
        moved.setMaxLine(4);
        fill(moved, {4, 4, 6, 7, 4, 6});
        QCOMPARE(moved.document()->firstBlock().text(), QStringLiteral("line 2 level 6"));
        moved.toggleChanged(true, false, true);
        // Hides both warnings, including the one in the first block, so the visible text must
        // start with the error.
        QCOMPARE(visibleLines(moved), (QStringList{"line 3 level 7", "line 4 level 4"}));
        moved.toggleChanged(true, true, false);
        QCOMPARE(visibleLines(moved), (QStringList{"line 2 level 6", "line 4 level 4", "line 5 level 6"}));
    }

    // Showing the other document leaves the layouts of both alone: QPlainTextEdit lays out every
    // block again when it shows a document it was the first view of.
    void filterSwitchLaysOutNoBlockAgain()
    {
        QZORLogDisplayWidget display;
        QList<int> levels;
        for (int i = 0; i < 300; ++i)
            levels << (i % 3 == 0 ? 6 : 4);
        fill(display, levels);
        display.resize(400, 300);
        display.show();
        QVERIFY(QTest::qWaitForWindowExposed(&display));
        // Lies far below the visible part of the view, so painting does not lay it out. Asking for
        // its geometry does, and leaves a line in its layout.
        const QTextBlock far = display.document()->findBlockByNumber(250);
        display.document()->documentLayout()->blockBoundingRect(far);
        QVERIFY(far.layout()->lineCount() > 0);
        display.toggleChanged(false, true, false);
        const QTextBlock farWarning = display.document()->findBlockByNumber(40);
        display.document()->documentLayout()->blockBoundingRect(farWarning);
        display.toggleChanged(false, false, false);
        // The line count is read directly, without asking for the geometry first, since that would
        // lay the block out and hide a layout lost in the switch. A block that was reset would
        // have no lines.
        QCOMPARE(far.layout()->lineCount(), 1);
        display.toggleChanged(false, true, false);
        QCOMPARE(farWarning.layout()->lineCount(), 1);
    }

    // Each document is laid out at the viewport's width and with the display's wrapping when it
    // is shown, also after the view was resized while the other one was shown or while hidden.
    void shownDocumentFollowsWidthAndWrapping_data()
    {
        QTest::addColumn<bool>("wrap");
        QTest::newRow("wrapped") << true;
        QTest::newRow("not wrapped") << false;
    }

    void shownDocumentFollowsWidthAndWrapping()
    {
        QFETCH(bool, wrap);
        QZORLogDisplayWidget display;
        display.setWordWrap(wrap);
        fill(display);
        // At 520 characters the message is too long for one line at the widths used here. As a
        // warning it is the last block of both documents, so one check serves for either.
        display.logMessage(QStringLiteral("long warning ").repeated(40), formatOf(6), QZORLogLevel(6), false);
        // Checks whichever document is shown at the time; the text passed in names the step in a
        // failure message.
        auto check = [&](const char *when) {
            const QTextBlock last = display.document()->lastBlock();
            // Blocks are laid out on demand, so this makes sure that the last one has lines to
            // look at.
            display.document()->documentLayout()->blockBoundingRect(last);
            const QTextLayout *layout = last.layout();
            QVERIFY2(display.document()->defaultTextOption().wrapMode()
                         == (wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap),
                     when);
            if (wrap) {
                QVERIFY2(layout->lineCount() > 1, when);
                // The first line must fit the current viewport. A document still laid out for an
                // earlier, wider view would fail here even though it wraps.
                QVERIFY2(layout->lineAt(0).width() <= display.viewport()->width(), when);
            } else {
                QVERIFY2(layout->lineCount() == 1, when);
            }
        };
        display.resize(600, 300);
        display.show();
        QVERIFY(QTest::qWaitForWindowExposed(&display));
        // Shows each document once at the first width, so that both have an old layout to be
        // corrected after the resizes below.
        display.toggleChanged(false, true, false);
        display.toggleChanged(false, false, false);
        check("shown");
        display.resize(300, 300);
        QCoreApplication::processEvents();
        check("resized");
        display.toggleChanged(false, true, false);
        check("other document after a resize");
        display.hide();
        display.resize(200, 300);
        // Switches while the view is hidden and already narrowed to 200, so the document must be
        // fitted no later than when it is shown again.
        display.toggleChanged(false, false, false);
        display.show();
        QVERIFY(QTest::qWaitForWindowExposed(&display));
        check("switched and resized while hidden");
        // Narrowed while shown, then switched while hidden: shown again at the same size, the
        // view gets no resize, and the document laid out wider must still be fitted.
        display.resize(150, 300);
        QCoreApplication::processEvents();
        display.hide();
        display.toggleChanged(false, true, false);
        display.show();
        QVERIFY(QTest::qWaitForWindowExposed(&display));
        check("switched while hidden at the same size");
    }

    // Placing a text cursor outside an edit block, or moving it, asks the layout for a block's
    // geometry, which shapes the block; the glyphs then stay with it, shown or not (about 3 KB
    // a line). Once the documents hold messages, appending and dropping more asks for none.
    void appendingShapesNoBlock()
    {
        QZORLogDisplayWidget display;
        // The cap is smaller than one fill() of eight messages, so the first fill both appends and
        // drops.
        display.setMaxLine(6);
        QTextDocument *all = display.document();
        auto *layout = new CountingLayout(all);
        all->setDocumentLayout(layout);
        // The document is set again after its layout was replaced, so that the view works with the
        // counting one.
        display.setDocument(all);
        display.beginAppending();
        fill(display);
        // Taken after the first fill, because requests made while the documents are still empty
        // are allowed. The sixteen messages added next must not raise it.
        const int asked = layout->asked;
        fill(display);
        fill(display);
        // The count is compared after the batch is closed, so requests made on closing it would be
        // noticed too.
        display.endAppending();
        QCOMPARE(all->blockCount(), 6);
        QCOMPARE(layout->asked, asked);
    }

    void findHighlightFollowsTheShownDocument()
    {
        QZORLogDisplayWidget display;
        display.setFindAndClearEnabled();
        fill(display);
        display.finding(QStringLiteral("line 2"));
        // Reads the background two characters into a block. The cursor is moved off the block
        // start because charFormat() describes the character before it.
        auto backgroundOf = [&display](int block) {
            QTextCursor cursor(display.document()->findBlockByNumber(block));
            cursor.setPosition(cursor.position() + 2);
            return cursor.charFormat().background().color();
        };
        const QColor highlight = backgroundOf(2);
        // Only the message with the match is coloured. The colour is taken from the display itself
        // and serves as the reference for the other document.
        QVERIFY(highlight != backgroundOf(1));
        display.toggleChanged(false, true, false);
        // The match remains selected after the switch, and the highlight moves to the block that
        // holds it in the document now shown.
        QCOMPARE(display.textCursor().selectedText(), QStringLiteral("line 2"));
        QCOMPARE(backgroundOf(1), highlight); // "line 2" is the second warning
        QVERIFY(backgroundOf(0) != highlight);
        // Escape ends the search and takes the highlight away in the document that is shown.
        QTest::keyClick(&display, Qt::Key_Escape);
        QVERIFY(backgroundOf(1) != highlight);
    }

    // Clearing the view's own document (QPlainTextEdit::clear, the Clear action of a display
    // outside a log file widget) clears the display as clearDisplay does.
    void clearDisplayEmptiesEverything_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("clearDisplay") << 0;
        QTest::newRow("clear while all messages are shown") << 1;
        QTest::newRow("clear while warnings are shown") << 2;
    }

    void clearDisplayEmptiesEverything()
    {
        QFETCH(int, how);
        QZORLogDisplayWidget display;
        fill(display);
        // Makes a section first, so that the clearing has one to reset.
        display.findNextWarning();
        if (how == 0) {
            display.clearDisplay();
        } else {
            // With the warnings shown, clear() acts on the other document, and the messages must
            // vanish from both.
            if (how == 2)
                display.toggleChanged(false, true, false);
            display.clear();
            display.toggleChanged(false, false, false);
        }
        QCOMPARE(display.visibleText(), QString());
        QCOMPARE(display.warningSection(), std::make_pair(-1, -1));
        // Looks at the second document as well, since an empty view of all messages does not prove
        // that the warnings are gone.
        display.toggleChanged(false, true, false);
        QCOMPARE(display.visibleText(), QString());
        display.toggleChanged(false, false, false);
        fill(display, {6});
        // The first message after clearing fills the empty block that is left; no blank line may
        // come before it.
        QCOMPARE(display.visibleText(), QStringLiteral("line 0 level 6"));
        fill(display);
        display.toggleChanged(true, false, true);
        QCOMPARE(visibleLines(display), (QStringList{"line 0 level 4", "line 3 level 4", "line 4 level 7",
                                                     "line 5 level 7", "line 6 level 4"}));
    }
};

QTEST_MAIN(tst_QZORLogDisplayWidget)
#include "tst_qzorlogdisplaywidget.moc"
