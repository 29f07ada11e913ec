/*
 * Drives the log widget through its public interface and checks what a user would see: visible
 * lines, error and warning counts, action states and signals. Messages go in through log(), travel
 * as posted events and wait in a buffer until the level changes, a timer runs or flush() or
 * close() forces them out. Tests that need a settled display therefore flush before comparing,
 * while the two about timing deliver the posted events by hand and then poll. Each test builds its
 * own widget, so counts and filters start fresh; the helpers below post a large mixed load and
 * read the visible text back as lines.
 */
#include "commands/log/qzorlogevent.h"
#include "editors/log/qzorlogdisplaywidget.h"
#include "editors/log/qzorlogfilewidget.h"
#include "editors/log/qzorlogfiltermanager.h"
#include "editors/log/qzorlogtoolbar.h"

#include <qzorhelp/qzorhelpassistant.h>

#include "recordinghelpassistant.h"

#include <QAction>
#include <QDockWidget>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTextBlock>
#include <QThread>
#include <QToolButton>
#include <QtTest>

namespace {

// Delivers what was posted and shows all that is buffered.
void flush(QZORLogFileWidget &widget)
{
    widget.flush();
}

// Splitting an empty string would give a list with one empty entry, so an empty display is mapped
// to an empty list. Lines hidden by a filter are absent from visibleText(), which lets the filter
// tests use this helper as well.
QStringList shownLines(QZORLogFileWidget &widget)
{
    const QString text = widget.display()->visibleText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

// A burst as a busy engine posts it: runs of information, warnings and errors, and one line long
// enough to be cut into many pieces. Returns the lines as they are to be shown.
QStringList postBurst(QZORLogFileWidget &widget, int *errors, int *warnings)
{
    // The list ends up with 20073 entries: 19999 short lines plus the 74 pieces of the long one.
    QStringList expected;
    *errors = *warnings = 0;
    for (int i = 0; i < 20000; ++i) {
        const int slot = (i / 7) % 10;
        const QZORLogLevel level = slot == 3   ? QZORLogLevel::WARN
                                   : slot == 6 ? QZORLogLevel::ERROR
                                               : QZORLogLevel::INFORM;
        QString line = QStringLiteral("line %1").arg(i);
        int pieces = 1;
        if (i == 10003) {
            line += QString(300000, QLatin1Char('w'));
            // Rounds the division up. The line has 10 + 300000 = 300010 characters, which gives 73
            // full pieces of 4096 and a last one of 1002, so 74 in total.
            pieces = (line.size() + 4095) / 4096;
            for (int from = 0; from < line.size(); from += 4096)
                expected << line.mid(from, 4096);
        } else {
            expected << line;
        }
        // A message counts once per displayed piece, not once per call to log(), which is why the
        // tally adds pieces instead of one.
        if (level.level() == QZORLogLevel::ERROR)
            *errors += pieces;
        else if (level.level() == QZORLogLevel::WARN)
            *warnings += pieces;
        widget.log(line, level);
    }
    return expected;
}

} // namespace

class tst_QZORLogFileWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Checks the buffering rule: messages of one level are held back until a different level
    // arrives or some time passes.
    void messagesOfOneLevelAreShownTogether()
    {
        QZORLogFileWidget widget{QString()};
        widget.log(QStringLiteral("a"), QZORLogLevel::INFORM);
        widget.log(QStringLiteral("b"), QZORLogLevel::INFORM);
        // Type 0 delivers posted events of whatever type, but just those for this widget. Nothing
        // else in the event loop runs, so a timer cannot show the text early.
        QCoreApplication::sendPostedEvents(&widget, 0);
        QCOMPARE(shownLines(widget), QStringList());
        widget.log(QStringLiteral("c"), QZORLogLevel::WARN);
        QCoreApplication::sendPostedEvents(&widget, 0);
        // The warning's arrival pushes out the two information lines before it; the warning itself
        // now waits in the buffer.
        QCOMPARE(shownLines(widget), (QStringList{"a", "b"}));
        // Nothing follows "c" to push it out, so it appears only once the event loop runs.
        // QTRY_COMPARE keeps the loop turning while it polls.
        QTRY_COMPARE(shownLines(widget), (QStringList{"a", "b", "c"}));
    }

    void burstIsShownInSlicesWholeAndInOrder()
    {
        QZORLogFileWidget widget{QString()};
        int errors = 0;
        int warnings = 0;
        const QStringList expected = postBurst(widget, &errors, &warnings);
        // The spy may be attached after the burst because the signals come when events are taken
        // in, not when log() is called. The newline count at the end would fall short if a warning
        // had been signalled earlier.
        QSignalSpy warned(&widget, &QZORLogFileWidget::warningLogged);
        QCoreApplication::sendPostedEvents(&widget, 0);
        // Taking the events in holds the GUI thread for one slice, not for the whole burst.
        QVERIFY(widget.document()->blockCount() < expected.size() / 2);
        // Block count is polled instead of the text since it is cheap to read; the full comparison
        // of 20073 lines is made once, after the count is reached.
        QTRY_COMPARE_WITH_TIMEOUT(widget.document()->blockCount(), expected.size(), 120000);
        QCOMPARE(shownLines(widget), expected);
        QCOMPARE(widget.filterManager()->errorCount(), errors);
        QCOMPARE(widget.filterManager()->warningCount(), warnings);
        // One signal may carry several warnings gathered from a run, so the number of signals says
        // little. Each line in the signalled text ends with a newline, and counting those gives
        // the number of warnings.
        QString warnedText;
        for (const QList<QVariant> &signal : qAsConst(warned))
            warnedText += signal.at(0).toString();
        QCOMPARE(warnedText.count(QLatin1Char('\n')), warnings);
    }

    void flushAndCloseShowEverythingAtOnce_data()
    {
        QTest::addColumn<bool>("close");
        QTest::newRow("flush") << false;
        QTest::newRow("close") << true;
    }

    // Runs once per data row. Both ways out must leave the same state: the burst complete and in
    // order, with nothing left in the queue or in a half-finished slice.
    void flushAndCloseShowEverythingAtOnce()
    {
        QFETCH(bool, close);
        QZORLogFileWidget widget{QString()};
        // The burst contains errors, which would otherwise bring the widget forward by themselves
        // while the test is steering its visibility.
        widget.disableForceShow();
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        int errors = 0;
        int warnings = 0;
        const QStringList expected = postBurst(widget, &errors, &warnings);
        // Part of the burst is under way in slices when the flush or the close comes.
        QCoreApplication::sendPostedEvents(&widget, 0);
        if (close)
            widget.close();
        else
            widget.flush();
        // Compared at once and without polling, because flush() and close() have to finish the
        // work before they return.
        QCOMPARE(shownLines(widget), expected);
        QCOMPARE(widget.filterManager()->errorCount(), errors);
        QCOMPARE(widget.filterManager()->warningCount(), warnings);
    }

    // The trailing newline of the first message and the blank line in the second both yield empty
    // parts. Neither becomes a block, so two calls give exactly four lines.
    void linesAreSplitAndEmptyOnesSkipped()
    {
        QZORLogFileWidget widget{QString()};
        widget.log(QStringLiteral("one\ntwo\n"), QZORLogLevel::INFORM);
        widget.log(QStringLiteral("three\n\nfour"), QZORLogLevel::INFORM);
        flush(widget);
        QCOMPARE(shownLines(widget), (QStringList{"one", "two", "three", "four"}));
    }

    void longLinesArePiecedAndCounted()
    {
        QZORLogFileWidget widget{QString()};
        // 10000 characters are cut into 4096, 4096 and 1808, so this single message counts as
        // three errors. With "w1" and "w2" the document has five blocks.
        widget.log(QString(10000, QLatin1Char('e')), QZORLogLevel::ERROR);
        widget.log(QStringLiteral("w1\nw2"), QZORLogLevel::WARN);
        flush(widget);
        QCOMPARE(widget.document()->blockCount(), 5);
        QCOMPARE(widget.document()->firstBlock().text().size(), 4096);
        QCOMPARE(widget.filterManager()->errorCount(), 3);
        QCOMPARE(widget.filterManager()->warningCount(), 2);
        QCOMPARE(widget.errorToggleAction()->text(), QStringLiteral("3 &Errors"));
        QVERIFY(widget.nextErrorAction()->isEnabled());
        // Clearing has to reset the counts along with the text: the toggle's label and the enabled
        // state of the search actions derive from them.
        widget.clear();
        QCOMPARE(widget.errorToggleAction()->text(), QStringLiteral("0 &Errors"));
        QVERIFY(!widget.nextErrorAction()->isEnabled());
        QCOMPARE(shownLines(widget), QStringList());
    }

    void tenMegabyteLineStaysWhole()
    {
        QZORLogFileWidget widget{QString()};
        QString huge(10 * 1024 * 1024, QLatin1Char('x'));
        // Puts 28 characters in place of 30, so the line shrinks to 10485758 characters, still
        // 2560 pieces with a last one of 4094. The markup sits inside the second piece and must
        // come back as literal text.
        huge.replace(5000, 30, QStringLiteral("<a href='javascript:x'>y</a>"));
        widget.log(huge, QZORLogLevel::INFORM);
        flush(widget);
        const int pieces = (huge.size() + 4095) / 4096;
        QCOMPARE(widget.document()->blockCount(), pieces);
        // Removing the line breaks joins the pieces again. Equality with the input shows that
        // cutting neither loses nor repeats a character and that the tags were not interpreted.
        QCOMPARE(widget.display()->toPlainText().remove(QLatin1Char('\n')), huge);
    }

    // A bold warning behaves as a warning for both signal and count. A fatal message has its own
    // signal and leaves errorLogged silent, yet it is added to the error count.
    void levelsGiveSignalsAndFormats()
    {
        QZORLogFileWidget widget{QString()};
        QSignalSpy warnings(&widget, &QZORLogFileWidget::warningLogged);
        QSignalSpy errors(&widget, &QZORLogFileWidget::errorLogged);
        QSignalSpy fatals(&widget, &QZORLogFileWidget::fatalLogged);
        widget.log(QStringLiteral("bold"), QZORLogLevel::WARN_BOLD);
        flush(widget);
        widget.log(QStringLiteral("fatal"), QZORLogLevel::FATAL);
        flush(widget);
        QCOMPARE(warnings.count(), 1);
        QCOMPARE(fatals.count(), 1);
        QCOMPARE(errors.count(), 0);
        QCOMPARE(widget.filterManager()->warningCount(), 1);
        QCOMPARE(widget.filterManager()->errorCount(), 1);
        QTextCursor cursor(widget.document()->firstBlock());
        // charFormat() describes the character just before the cursor, so position 2 reads the "o"
        // of "bold", well inside the formatted text.
        cursor.setPosition(2);
        QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Bold));
    }

    // A filter applies to lines that arrive later, not just to those present when it was switched
    // on. The hidden warning is still counted and stays in the document, so it reappears in its
    // place when the filter is lifted.
    void arrivingWarningIsHiddenUnderTheInformationFilter()
    {
        QZORLogFileWidget widget{QString()};
        widget.log(QStringLiteral("info"), QZORLogLevel::INFORM);
        flush(widget);
        widget.infoToggleAction()->setChecked(true);
        widget.log(QStringLiteral("warn"), QZORLogLevel::WARN);
        flush(widget);
        QCOMPARE(shownLines(widget), QStringList{"info"});
        QCOMPARE(widget.filterManager()->warningCount(), 1);
        widget.infoToggleAction()->setChecked(false);
        QCOMPARE(shownLines(widget), (QStringList{"info", "warn"}));
    }

    // Jumping to an error while the filter hides errors would land on an invisible line. The
    // action therefore checks the error toggle too, and the information filter stays on beside it.
    void navigationShowsTheKindItGoesTo()
    {
        QZORLogFileWidget widget{QString()};
        widget.log(QStringLiteral("info"), QZORLogLevel::INFORM);
        widget.log(QStringLiteral("err"), QZORLogLevel::ERROR);
        flush(widget);
        widget.infoToggleAction()->setChecked(true);
        QCOMPARE(shownLines(widget), QStringList{"info"});
        widget.nextErrorAction()->trigger();
        QVERIFY(widget.errorToggleAction()->isChecked());
        QCOMPARE(shownLines(widget), (QStringList{"info", "err"}));
        QCOMPARE(widget.display()->errorSection(), std::make_pair(1, 1));
    }

    void errorRaisesUpToTheDockButFatalDoesNot()
    {
        QMainWindow window;
        auto *dock = new QDockWidget(&window);
        auto *widget = new QZORLogFileWidget(QString(), dock);
        dock->setWidget(widget);
        window.addDockWidget(Qt::BottomDockWidgetArea, dock);
        // isHidden() looks at a widget's own hidden flag, not at whether it is on screen. That
        // lets the test run with a main window that is never shown.
        dock->hide();
        widget->log(QStringLiteral("fatal"), QZORLogLevel::FATAL);
        flush(*widget);
        QVERIFY(dock->isHidden());
        // Three steps separate the causes: a fatal message leaves the dock hidden, an error does
        // so while forcing is disabled, and an error with forcing enabled shows it.
        widget->disableForceShow();
        widget->log(QStringLiteral("error"), QZORLogLevel::ERROR);
        flush(*widget);
        QVERIFY(dock->isHidden());
        widget->enableForceShow();
        widget->log(QStringLiteral("error"), QZORLogLevel::ERROR);
        flush(*widget);
        QVERIFY(!dock->isHidden());
        // Showing climbs from the widget to its dock and stops there; the main window is left as
        // it was.
        QVERIFY(window.isHidden());
    }

    void eventsFromSeveralThreadsShareOneTypeAndArriveWhole()
    {
        QZORLogFileWidget widget{QString()};
        QList<QThread *> threads;
        // Sized before the threads start, so each thread writes its own element and the vector
        // never grows under them. The values are read after the threads have been joined.
        QVector<int> types(4);
        for (int t = 0; t < 4; ++t) {
            threads << QThread::create([&widget, &types, t] {
                // Several threads may ask for the event type at the same moment. They must agree
                // on it, because an event with another type would not be recognised by the widget.
                types[t] = int(QZORLogEvent::registeredEventType());
                for (int i = 0; i < 500; ++i)
                    widget.log(QStringLiteral("t%1 line %2").arg(t).arg(i), QZORLogLevel(t % 2 ? 4 : 6));
            });
        }
        for (QThread *thread : threads)
            thread->start();
        for (QThread *thread : threads) {
            // Deleting a QThread that is still running aborts the program, so the wait comes
            // first. It also ensures that the 2000 messages have been posted before the flush.
            QVERIFY(thread->wait(30000));
            delete thread;
        }
        for (int type : types)
            QCOMPARE(type, int(QZORLogEvent::registeredEventType()));
        flush(widget);
        const QStringList lines = shownLines(widget);
        QCOMPARE(lines.size(), 2000);
        for (int t = 0; t < 4; ++t) {
            // Lines of different threads may interleave in any way; order is promised within one
            // thread. Filtering by prefix picks out each thread's 500 lines, which are then
            // checked one by one.
            const QStringList own = lines.filter(QRegularExpression(QStringLiteral("^t%1 ").arg(t)));
            QCOMPARE(own.size(), 500);
            for (int i = 0; i < 500; ++i)
                QCOMPARE(own.at(i), QStringLiteral("t%1 line %2").arg(t).arg(i));
        }
        // Two of the four threads use each level, so the level that counts as a warning accounts
        // for 2 x 500 lines.
        QCOMPARE(widget.filterManager()->warningCount(), 1000);
    }

    void logFileEntriesAreShownWithTheirContinuations()
    {
        QZORLogFileWidget widget{QString()};
        // Text before the first entry is dropped. An entry has five fields divided by bars, and
        // further bars belong to the message, as in "Opening dataset |with bar". "a|b|c|d" has
        // four fields and is taken as a continuation. An unknown severity drops its entry together
        // with the lines that follow it, until the next valid entry.
        const QString text = QStringLiteral("preamble line\n"
                                            "2026-01-01|10:00|1| INFORM |  Opening dataset |with bar  \n"
                                            "  continued one\n"
                                            "a|b|c|d\n"
                                            "last continuation\n"
                                            "2026-01-01|10:01|1| BOGUS | unknown severity\n"
                                            "orphan after unknown\n"
                                            "2026-01-01|10:02|1|ERROR| Reader failed\r\n"
                                            "\u0001\u0002 binary <b>tail</b>\n");
        widget.parseLogFile(text);
        QCOMPARE(shownLines(widget),
                 (QStringList{"Opening dataset |with bar", "  continued one", "a|b|c|d", "last continuation",
                              "Reader failed", "\u0001\u0002 binary <b>tail</b>"}));
        // The continuation takes the severity of its entry, so "Reader failed" and the line after
        // it make two errors.
        QCOMPARE(widget.filterManager()->errorCount(), 2);
        // A loaded file is read from the top, so the cursor has to be at the start and not behind
        // the last line.
        QCOMPARE(widget.display()->textCursor().position(), 0);
    }

    void helpKeyShowsTheKeyword()
    {
        QZORLogFileWidget widget(QStringLiteral("log.topic"));
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        // The recorder is shared by the whole process, so requests left by earlier code are
        // removed first.
        RecordingHelpAssistant::instance().clearRequests();
        // An ordinary key is sent first; the single request counted below shows that it asked for
        // no help.
        QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &other);
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &f1);
        const QList<RecordingHelpAssistant::Request> requests = RecordingHelpAssistant::instance().requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.at(0).keyword, QStringLiteral("log.topic"));
        QVERIFY(requests.at(0).bringToFront);
    }

    void toolBarLaysOutTheActions()
    {
        QZORLogFileWidget widget{QString()};
        QZORLogToolBar bar(nullptr, &widget);
        const QList<QAction *> actions = bar.actions();
        // A null entry stands for a separator, which the tool bar creates itself and which has no
        // accessor to compare with.
        QList<QAction *> expected{widget.prevErrorAction(),   widget.errorToggleAction(),
                                  widget.nextErrorAction(),   nullptr,
                                  widget.prevWarningAction(), widget.warningToggleAction(),
                                  widget.nextWarningAction(), nullptr,
                                  widget.infoToggleAction(),  nullptr,
                                  widget.wordWrapAction(),    widget.lineNumberToggleAction(),
                                  widget.findAction(),        widget.findNextAction()};
        QCOMPARE(actions.size(), expected.size());
        for (int i = 0; i < actions.size(); ++i) {
            if (expected.at(i))
                QCOMPARE(actions.at(i), expected.at(i));
            else
                QVERIFY(actions.at(i)->isSeparator());
        }
        auto style = [&bar](QAction *action) {
            return qobject_cast<QToolButton *>(bar.widgetForAction(action))->toolButtonStyle();
        };
        // The toggles carry their count in the text and need it visible, whereas the stepping
        // actions are recognised by their icon.
        QCOMPARE(style(widget.errorToggleAction()), Qt::ToolButtonTextBesideIcon);
        QCOMPARE(style(widget.nextErrorAction()), Qt::ToolButtonIconOnly);
        QCOMPARE(bar.iconSize(), QSize(16, 16));
    }

    // A null log widget is accepted: the bar gets no actions, not even separators, but its icon
    // size is still set.
    void toolBarWithoutALogWidgetIsEmpty()
    {
        QZORLogToolBar bar(nullptr, nullptr);
        QVERIFY(bar.actions().isEmpty());
        QCOMPARE(bar.iconSize(), QSize(16, 16));
    }
};

QTEST_MAIN(tst_QZORLogFileWidget)
#include "tst_qzorlogfilewidget.moc"
