/*
 * Exercises QZORTextEdit as a user would, through its actions, keys, mouse, wheel and dialogs, and
 * then inspects the document, the font, the cursor or the written file. Most of the extra features
 * exist only after setFindAndClearEnabled(), so tests of actions and searching call it first.
 * Dialogs that a call opens are answered by a ModalDriver, which must be set up before that call.
 * Search highlights are read from the character formats of the document.
 */
#include "editors/text/finddialog.h"
#include "editors/text/qzortextedit.h"

#include <qzorcore/qzorfolders.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtTest>

#include "modaldriver.h"
#include "urlsink.h"

namespace {

// The background of the character at a position.
QColor backgroundAt(QTextDocument *document, int position)
{
    // Reads what is stored in the document's own formats; a highlight drawn through extra
    // selections would not be seen here.
    QTextCursor cursor(document);
    // charFormat() describes the character before the cursor, so the cursor goes one further: for
    // position 8 it stands at 9 and reports on character 8.
    cursor.setPosition(position + 1);
    return cursor.charFormat().background().color();
}

// The step runs later than this call, so it holds its own copy of the path; a reference could
// outlive a temporary argument.
ModalDriver::Step acceptFileDialog(const QString &path)
{
    return [path](QDialog *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        QVERIFY(files);
        files->selectFile(path);
        // accept() is protected in QFileDialog, so it is reached by name through the meta-object.
        QMetaObject::invokeMethod(files, "accept");
    };
}

} // namespace

class tst_QZORTextEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A native file chooser is no widget tree that a test can steer. The attribute holds for the
    // whole application and is therefore set before any dialog opens.
    void initTestCase() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

    void menuHoldsTheViewsActionsOnce()
    {
        QZORTextEdit view(QStringLiteral("Sample"), nullptr);
        QCOMPARE(view.viewport()->objectName(), QStringLiteral("qteSample"));
        // Both getters give null until the actions are created, so callers have to check them on a
        // plain view.
        QVERIFY(!view.copyAction());
        QVERIFY(!view.wordWrapAction());
        view.setFindAndClearEnabled();
        const QList<QAction *> first = view.actions();
        view.setFindAndClearEnabled();
        // Compares pointers and order: a second call may neither append duplicates nor replace the
        // actions that callers already hold.
        QCOMPARE(view.actions(), first);
        QStringList texts;
        for (QAction *action : first)
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        // The third entry is compared with its own text, so it is the object name check further
        // down that identifies it.
        QCOMPARE(texts, (QStringList{view.copyAction()->text(), "Clear", first.at(2)->text(), "-", "&Save Text...", "-",
                                     "&Find...", "Find &Next", "Find &Previous", "-", "&Word Wrap", "-", "Zoom In",
                                     "Zoom Out", "Default Zoom"}));
        QCOMPARE(view.copyAction()->objectName(), QStringLiteral("edit-copy"));
        QCOMPARE(first.at(2)->objectName(), QStringLiteral("select-all"));
        QCOMPARE(view.contextMenuPolicy(), Qt::ActionsContextMenu);
        // Creating the action does not apply its state: it starts unchecked while the view still
        // wraps at the widget's width.
        QVERIFY(!view.wordWrapAction()->isChecked());
        QCOMPARE(view.lineWrapMode(), QPlainTextEdit::WidgetWidth);
    }

    void wordWrapSwitchesBothModes()
    {
        QZORTextEdit view;
        view.setFindAndClearEnabled();
        // The action is already unchecked here, so this call changes nothing and emits no
        // toggled(). It is setWordWrap(false) that switches the view.
        view.wordWrapAction()->setChecked(false);
        view.setWordWrap(false);
        QCOMPARE(view.lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(view.wordWrapMode(), QTextOption::NoWrap);
        // This time the state does change, so the action alone has to set both the line wrap mode
        // and the word wrap mode.
        view.wordWrapAction()->setChecked(true);
        QCOMPARE(view.lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(view.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    }

    void zoomOnlyOnceEnabled()
    {
        QZORTextEdit view;
        // QPlainTextEdit zooms on Ctrl+wheel by itself once it is read-only, so this is the state
        // in which the view has to hold the zoom back.
        view.setReadOnly(true);
        QFont font = view.font();
        font.setPointSize(10);
        view.setFont(font);
        view.setPlainText(QString(200, QLatin1Char('\n')));
        view.resize(200, 100);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // An angle delta of 120 is one wheel notch. The same event is sent before and after
        // enabling, so nothing but the enabling can explain the different result.
        QWheelEvent up(QPointF(10, 10), view.viewport()->mapToGlobal(QPoint(10, 10)), QPoint(), QPoint(0, 120),
                       Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.viewport(), &up);
        QCOMPARE(view.font().pointSize(), 10);

        view.setFindAndClearEnabled();
        QApplication::sendEvent(view.viewport(), &up);
        QCOMPARE(view.font().pointSize(), 11);
        // Undoes the one step up, from 11 back to 10.
        QTest::mouseDClick(view.viewport(), Qt::MiddleButton);
        QCOMPARE(view.font().pointSize(), 10);

        // At size 1 zooming out has no effect and must not be counted either. After two steps in
        // the size is 3; had the failed step counted, the net would be +1 and the revert would
        // stop at 2 instead of 1.
        font.setPointSize(1);
        view.setFont(font);
        view.zoomOut();
        QCOMPARE(view.font().pointSize(), 1);
        view.zoomIn();
        view.zoomIn();
        view.revertZoom();
        QCOMPARE(view.font().pointSize(), 1);
    }

    void searchWrapsAndHighlightsEveryMatch_data()
    {
        QTest::addColumn<bool>("backward");
        QTest::addColumn<int>("cursorAt");
        QTest::addColumn<int>("expectedStart");
        // The matches start at 0, 8 and 16. From 20, inside the last word, no match lies ahead, so
        // the search continues from the top and selects 0.
        QTest::newRow("forward wraps to start") << false << 20 << 0;
        // Nothing lies before position 0, so the backward search continues from the end and
        // selects the match at 16.
        QTest::newRow("backward wraps to end") << true << 0 << 16;
    }

    void searchWrapsAndHighlightsEveryMatch()
    {
        QFETCH(bool, backward);
        QFETCH(int, cursorAt);
        QFETCH(int, expectedStart);
        QZORTextEdit view;
        view.setFindAndClearEnabled();
        view.setPlainText(QStringLiteral("abc def\nabc xyz\nabc end"));
        QTextCursor cursor(view.document());
        cursor.setPosition(cursorAt);
        view.setTextCursor(cursor);
        view.finding(QStringLiteral("abc"), backward ? QTextDocument::FindBackward : QTextDocument::FindFlags());
        QCOMPARE(view.textCursor().selectionStart(), expectedStart);
        // The actual colour is not fixed here: the first match serves as reference, has to differ
        // from the base colour, and the other matches have to equal it.
        const QColor highlight = backgroundAt(view.document(), 0);
        QVERIFY(highlight != view.palette().color(QPalette::Base));
        for (int position : {0, 8, 16})
            QCOMPARE(backgroundAt(view.document(), position), highlight);
        // Position 4 is the d of "def", outside any match, which shows that not the whole text got
        // coloured.
        QVERIFY(backgroundAt(view.document(), 4) != highlight);
    }

    void escapeClearsTheHighlightButShiftEscapeDoesNot()
    {
        QZORTextEdit view;
        view.setFindAndClearEnabled();
        view.setPlainText(QStringLiteral("one two one"));
        view.finding(QStringLiteral("one"));
        const QColor highlight = backgroundAt(view.document(), 0);
        // Shift+Escape comes first, while there still is a highlight to lose. Position 8 is the
        // second match, away from the selected one.
        QTest::keyClick(&view, Qt::Key_Escape, Qt::ShiftModifier);
        QCOMPARE(backgroundAt(view.document(), 8), highlight);
        QTest::keyClick(&view, Qt::Key_Escape);
        // A format without a background would report the default brush's black, so this expects
        // the base colour to be stored in the format.
        QCOMPARE(backgroundAt(view.document(), 8), view.palette().color(QPalette::Base));
    }

    void selectionBecomesTheSearchText()
    {
        QZORTextEdit view;
        view.setFindAndClearEnabled();
        view.setPlainText(QStringLiteral("Alpha beta alpha"));
        QTextCursor cursor(view.document());
        // Positions 11 to 16 hold the last word, the lower-case "alpha".
        cursor.setPosition(11);
        cursor.setPosition(16, QTextCursor::KeepAnchor);
        view.setTextCursor(cursor);
        QTRY_VERIFY(view.findNextAction());
        // The search text follows after the delay; Find Next then searches for it.
        QTest::qWait(150);
        cursor.setPosition(0);
        // Drops the selection. The wait that follows gives the delayed update time to run, which
        // must not empty the search text.
        view.setTextCursor(cursor);
        QTest::qWait(150);
        view.findNextAction()->trigger();
        // The lower-case text finds the capitalised word at 0, so this also shows that the search
        // ignores case by default.
        QCOMPARE(view.textCursor().selectedText(), QStringLiteral("Alpha"));
    }

    void failedSearchReportsAndKeepsTheCursor()
    {
        QZORTextEdit view;
        view.setFindAndClearEnabled();
        view.setPlainText(QStringLiteral("hay hay"));
        QTextCursor cursor(view.document());
        // Between the two words, so a cursor moved to the start or the end by the wrapped search
        // would be noticed.
        cursor.setPosition(3);
        view.setTextCursor(cursor);
        QString message;
        ModalDriver driver({[&](QDialog *dialog) {
            message = qobject_cast<QMessageBox *>(dialog)->text();
            dialog->accept();
        }});
        view.finding(QStringLiteral("needle"));
        QCOMPARE(message, QStringLiteral("Cannot find \"needle\"."));
        QCOMPARE(view.textCursor().position(), 3);
    }

    void findNextWithoutTextOpensTheDialog()
    {
        QWidget window;
        auto *view = new QZORTextEdit(&window);
        view->setFindAndClearEnabled();
        window.show();
        // Nothing was selected or searched before, so there is no text to look for. The call
        // returns while the dialog is still open, so the checks can follow directly.
        view->findNextAction()->trigger();
        auto *dialog = view->findChild<FindDialog *>();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Find"));
    }

    void saveAddsTxtOnlyWithoutExtension_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << "plain"
                                      << "plain.txt";
        QTest::newRow("own extension") << "notes.log"
                                       << "notes.log";
        // Only the file name may decide: a test for a dot anywhere in the path would take "dir.d"
        // for an extension and write "plain" without one.
        QTest::newRow("dot in folder only") << "dir.d/plain"
                                            << "dir.d/plain.txt";
    }

    void saveAddsTxtOnlyWithoutExtension()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QTemporaryDir dir;
        // Needed by the last row alone, but made for each, since every row gets a fresh directory.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("dir.d")));
        QZORTextEdit view;
        // The two non-ASCII letters take two bytes each in UTF-8, so a file written in a local
        // 8-bit encoding would not read back the same.
        view.setPlainText(QStringLiteral("gr\u00fc\u00dfe\nline"));
        ModalDriver driver({acceptFileDialog(dir.filePath(typed))});
        view.save();
        QFile file(dir.filePath(written));
        // Opened without the Text flag, so line ends are compared as stored; a carriage return
        // before the line feed would fail.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), QStringLiteral("gr\u00fc\u00dfe\nline"));
    }

    void saveRemembersTheFolder()
    {
        // Kept in the settings, so that the next session's chooser starts there too.
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("chosen"));
        QVERIFY(QDir().mkpath(folder));
        QZORTextEdit view;
        view.setPlainText(QStringLiteral("x"));
        ModalDriver driver({acceptFileDialog(QDir(folder).filePath(QStringLiteral("first.txt")))});
        view.save();
        QVERIFY(QFile::exists(QDir(folder).filePath(QStringLiteral("first.txt"))));
        // Both sides go through QDir, so a trailing slash or a redundant separator does not count
        // as a difference.
        QCOMPARE(QDir(qzor::getStartPath(QString(), false, qzor::DataSaveDir)).absolutePath(),
                 QDir(folder).absolutePath());
    }

    void saveToAnUnwritablePlaceWarnsWithThePath()
    {
        QTemporaryDir dir;
        // The parent folders are never created, so opening the file for writing has to fail.
        const QString target = dir.filePath(QStringLiteral("missing/folder/out.txt"));
        QZORTextEdit view;
        view.setPlainText(QStringLiteral("x"));
        QString warning;
        // Two steps in the order of the dialogs: first the chooser, then the warning that the
        // failed write brings up.
        ModalDriver driver({acceptFileDialog(target), [&](QDialog *dialog) {
                                auto *box = qobject_cast<QMessageBox *>(dialog);
                                QVERIFY(box);
                                warning = box->text();
                                box->accept();
                            }});
        view.save();
        // Looks for the file name only, which leaves the wording of the message free to change.
        QVERIFY2(warning.contains(QStringLiteral("out.txt")), qPrintable(warning));
    }

    void linksOpenOnlyOnTheSameAnchorAndAllowedSchemes()
    {
        UrlSink sink;
        QZORTextEdit view;
        view.setHtml(QStringLiteral("<p><a href=\"https://example.org/a\">AAAAAAAAAA</a></p>"
                                    "<p><a href=\"javascript:alert(1)\">BBBBBBBBBB</a></p>"));
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Aims three characters into the found text, so the point lies within the link and not on
        // its edge. Cursor rectangles depend on the layout, hence the resize and show before this
        // is used.
        auto pointAt = [&view](const QString &text) {
            const QTextCursor found = view.document()->find(text);
            QTextCursor inside(view.document());
            inside.setPosition(found.selectionStart() + 3);
            return view.cursorRect(inside).center();
        };
        const QPoint onFirst = pointAt(QStringLiteral("AAAA"));
        const QPoint onSecond = pointAt(QStringLiteral("BBBB"));
        // Press and release hit different anchors, as when a user drags away to cancel; neither
        // link may open.
        QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, onFirst);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, onSecond);
        QVERIFY(sink.opened.isEmpty());
        // A complete click on one anchor, so here the scheme alone is the reason that nothing
        // opens.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, onSecond);
        QVERIFY(sink.opened.isEmpty());
        // The allowed link comes last and proves that clicks do arrive and are recorded, which
        // gives the empty results above their meaning. The list must hold this one URL exactly
        // once.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, onFirst);
        QCOMPARE(sink.opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/a"))});
    }
};

QTEST_MAIN(tst_QZORTextEdit)
#include "tst_qzortextedit.moc"
