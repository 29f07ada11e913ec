// The code editor's text widget: marking matches, searching on and back, replacing, the keys
// it passes on, drops of files and snippets, and trimming.
#include "editors/code/qzorcodeeditor.h"
#include "editors/code/qzorscintilla.h"
#include "editors/text/finddialog.h"

#include "modaldriver.h"
#include "widgettestutil.h"

#include <QDataStream>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The number of separate marked runs of the highlight indicator.
int markedRuns(QZORScintilla *editor)
{
    const int indicator = editor->highlightIndicator();
    const long length = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    int runs = 0;
    long position = 0;
    while (position < length) {
        // Gives the end of the run that holds position, whether that run is marked or not, so the
        // loop steps over marked and unmarked stretches in turn. For "ab ab" with both words
        // marked the runs end at 2, 3 and 5, and two of them count.
        const long end = editor->SendScintilla(QsciScintillaBase::SCI_INDICATOREND, indicator, position);
        if (editor->SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT, indicator, position))
            ++runs;
        // Without progress the loop would not end, for instance when Scintilla reports no run at
        // all for the indicator.
        if (end <= position)
            break;
        position = end;
    }
    return runs;
}

QString messageOf(QDialog *dialog)
{
    // Another kind of dialog gives an empty string, so the calling test fails in its comparison
    // instead of using a null pointer.
    auto *box = qobject_cast<QMessageBox *>(dialog);
    return box ? box->text() : QString();
}

void drop(QZORScintilla *editor, QMimeData *data)
{
    // Drop positions come from the laid-out view.
    editor->window()->show();
    // A failing QVERIFY leaves this helper, not the test that called it. The caller then goes on
    // and fails at its own checks.
    QVERIFY(QTest::qWaitForWindowExposed(editor->window()));
    const QPoint at(2, 2);
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    // Drag events of a scroll area arrive at its viewport, so they are sent there and not to the
    // editor. Enter, move and drop follow in the order of a real drag. The data stays with the
    // caller and has to live until the last event is handled.
    QApplication::sendEvent(editor->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor->viewport(), &move);
    QDropEvent event(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor->viewport(), &event);
}

} // namespace

// Drives the text widget inside a QZORCodeEditor, largely as its find dialog and the keyboard
// would. Searching and replacing go through onFind, onReplace and onReplaceAll, called by name,
// and the results are read from the text, the selection and the highlight indicator. Where a call
// ends in a message box, a ModalDriver is set up first to read and close it. The remaining tests
// send keys, drops and a focus event, or ask a subclass how it converts dropped data.
class tst_QZORScintilla : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void onlyRepeatedMatchesAreMarked_data();
    void onlyRepeatedMatchesAreMarked();
    void findNextBeforeAnySearchOpensTheDialog();
    void findNextContinuesAndReversingStartsAnew();
    void replaceFindsFirstThenReplaces();
    void replaceAllReportsTheCount();
    void readOnlyViewOffersFindOnly();
    void readOnlyViewReplacesNothing();
    void escapeClearsMarksThenPassesOn();
    void controlTabIsNotInserted();
    void droppedFilesBecomeLocalPaths();
    void accordionSnippetIsPlacedAndSelected();
    void trimmingOnFocusOut();
};

void tst_QZORScintilla::onlyRepeatedMatchesAreMarked_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<int>("runs");
    // A single match is selected but not marked, so the count is 0 and not 1.
    QTest::newRow("once") << "alpha beta"
                          << "beta" << 0;
    QTest::newRow("twice") << "beta alpha beta"
                           << "beta" << 2;
    // The word has 5 characters but 7 bytes in UTF-8. Marks placed with character counts would
    // drift further with each match.
    QTest::newRow("non-ASCII") << QString::fromUtf8("größe x größe y größe") << QString::fromUtf8("größe") << 3;
}

void tst_QZORScintilla::onlyRepeatedMatchesAreMarked()
{
    QFETCH(QString, text);
    QFETCH(QString, needle);
    QFETCH(int, runs);
    QZORCodeEditor editor(QZORCodeEditor::None);
    editor.setText(text);
    QZORScintilla *sci = editor.editor();
    // The slot is found by its name and argument types, so these must agree with its signature.
    // Sender and receiver share a thread, so the slot has finished when the call returns.
    QMetaObject::invokeMethod(sci, "onFind", Q_ARG(QString, needle), Q_ARG(QTextDocument::FindFlags, {}));
    QCOMPARE(sci->selectedText(), needle);
    QCOMPARE(markedRuns(sci), runs);
    QCOMPARE(sci->highlightActive(), runs > 1);
}

void tst_QZORScintilla::findNextBeforeAnySearchOpensTheDialog()
{
    QWidget window;
    QZORCodeEditor editor(QZORCodeEditor::None, &window);
    editor.setText(QStringLiteral("text"));
    QVERIFY(!editor.editor()->findDialog());
    QTest::keySequence(editor.editor(), QKeySequence::FindNext);
    QVERIFY(editor.editor()->findDialog());
    // The dialog belongs to the window around the editor, not to the editor itself.
    QCOMPARE(editor.editor()->findDialog()->parentWidget(), &window);
    QVERIFY(editor.editor()->findDialog()->isVisible());
    editor.editor()->findDialog()->hide();
}

void tst_QZORScintilla::findNextContinuesAndReversingStartsAnew()
{
    QZORCodeEditor editor(QZORCodeEditor::None);
    editor.setText(QStringLiteral("ab Ab ab ab"));
    QZORScintilla *sci = editor.editor();
    // Returns the column where the selection starts. The text is one line, so the column alone
    // tells the matches apart.
    auto position = [sci] {
        int l0, i0, l1, i1;
        sci->getSelection(&l0, &i0, &l1, &i1);
        return i0;
    };
    // Without flags the search ignores case, so the matches start at 0, 3, 6 and 9, with "Ab" at 3
    // among them.
    QMetaObject::invokeMethod(sci, "onFind", Q_ARG(QString, "ab"), Q_ARG(QTextDocument::FindFlags, {}));
    QCOMPARE(position(), 0);
    sci->onFindNext(true);
    QCOMPARE(position(), 3);
    sci->onFindNext(true);
    QCOMPARE(position(), 6);
    // Going back from the match at 6 must give 3. Staying on 6, which is already selected, would
    // mean that the step back had no effect.
    sci->onFindNext(false);
    QCOMPARE(position(), 3);
    // A new search goes on from the selection at 3. Now that case counts, "Ab" no longer matches
    // and the next hit is 6.
    QMetaObject::invokeMethod(sci, "onFind", Q_ARG(QString, "ab"),
                              Q_ARG(QTextDocument::FindFlags, QTextDocument::FindCaseSensitively));
    QCOMPARE(position(), 6);
}

void tst_QZORScintilla::replaceFindsFirstThenReplaces()
{
    QZORCodeEditor editor(QZORCodeEditor::None);
    editor.setText(QStringLiteral("x one y one"));
    QZORScintilla *sci = editor.editor();
    sci->onShowReplaceDialog();
    // Nothing is selected yet, so the first call just finds and selects the word. The text must
    // stay as it is.
    QMetaObject::invokeMethod(sci, "onReplace", Q_ARG(QString, "one"), Q_ARG(QString, "two"),
                              Q_ARG(QTextDocument::FindFlags, {}));
    QCOMPARE(sci->text(), QStringLiteral("x one y one"));
    QCOMPARE(sci->selectedText(), QStringLiteral("one"));
    // The selection now is a match, so this call replaces it and moves on to the next one, which
    // starts at column 8 of "x two y one".
    QMetaObject::invokeMethod(sci, "onReplace", Q_ARG(QString, "one"), Q_ARG(QString, "two"),
                              Q_ARG(QTextDocument::FindFlags, {}));
    QCOMPARE(sci->text(), QStringLiteral("x two y one"));
    int l0, i0, l1, i1;
    sci->getSelection(&l0, &i0, &l1, &i1);
    QCOMPARE(i0, 8);
    sci->findDialog()->hide();
}

void tst_QZORScintilla::replaceAllReportsTheCount()
{
    QZORCodeEditor editor(QZORCodeEditor::None);
    editor.setText(QStringLiteral("a-a-a"));
    QString message;
    {
        // The message box blocks onReplaceAll until it is closed, so the handler has to be in
        // place before the call. The braces end this driver's life before the second one is made.
        ModalDriver driver({[&message](QDialog *d) {
            message = messageOf(d);
            d->accept();
        }});
        QMetaObject::invokeMethod(editor.editor(), "onReplaceAll", Q_ARG(QString, "a"), Q_ARG(QString, "bb"),
                                  Q_ARG(QTextDocument::FindFlags, {}));
    }
    QCOMPARE(editor.editor()->text(), QStringLiteral("bb-bb-bb"));
    QVERIFY2(message.contains(QStringLiteral("3")), qPrintable(message));
    {
        ModalDriver driver({[&message](QDialog *d) {
            message = messageOf(d);
            d->accept();
        }});
        QMetaObject::invokeMethod(editor.editor(), "onReplaceAll", Q_ARG(QString, "zz"), Q_ARG(QString, "y"),
                                  Q_ARG(QTextDocument::FindFlags, {}));
    }
    QCOMPARE(editor.editor()->text(), QStringLiteral("bb-bb-bb"));
    // With no match the text is unchanged, and the message has to name what was searched for.
    QVERIFY2(message.contains(QStringLiteral("zz")), qPrintable(message));
}

void tst_QZORScintilla::readOnlyViewOffersFindOnly()
{
    QWidget window;
    QZORCodeEditor editor(QZORCodeEditor::None, &window);
    editor.setText(QStringLiteral("a-a-a"));
    editor.setReadOnly(true);
    // The shortcut for replacing still opens the dialog in a read-only view, but in its form for
    // finding.
    QTest::keySequence(editor.editor(), QKeySequence::Replace);
    FindDialog *dialog = editor.editor()->findDialog();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), FindDialog::tr("Find"));
    auto *replaceAll = dialog->findChild<QWidget *>(QStringLiteral("qpbReplaceAll"));
    QVERIFY(replaceAll);
    // isHidden() is true for a widget hidden explicitly, so the check does not depend on whether
    // its parents are visible.
    QVERIFY(replaceAll->isHidden());
    dialog->hide();
}

void tst_QZORScintilla::readOnlyViewReplacesNothing()
{
    // The dialog was opened for replacing while the view could still be edited.
    QZORCodeEditor editor(QZORCodeEditor::None);
    editor.setText(QStringLiteral("a-a-a"));
    QZORScintilla *sci = editor.editor();
    // Opened while the text can still be changed, so the dialog keeps its replace buttons. The
    // slots themselves must then respect the read-only state set next.
    sci->onShowReplaceDialog();
    editor.setReadOnly(true);
    QString message;
    {
        ModalDriver driver({[&message](QDialog *d) {
            message = messageOf(d);
            d->accept();
        }});
        QMetaObject::invokeMethod(sci, "onReplaceAll", Q_ARG(QString, "a"), Q_ARG(QString, "bb"),
                                  Q_ARG(QTextDocument::FindFlags, {}));
    }
    QCOMPARE(sci->text(), QStringLiteral("a-a-a"));
    // The user still gets a message, with a count of 0. It is built from the dialog's own
    // translated text, so the check holds in other languages too.
    QCOMPARE(message, FindDialog::tr("Replaced %1 occurrences(s) of \"%2\".").arg(0).arg(QStringLiteral("a")));
    // The first call finds a match and the second would replace it in an editable view. Here the
    // match stays selected and the text unchanged.
    for (int click = 0; click < 2; ++click)
        QMetaObject::invokeMethod(sci, "onReplace", Q_ARG(QString, "a"), Q_ARG(QString, "bb"),
                                  Q_ARG(QTextDocument::FindFlags, {}));
    QCOMPARE(sci->text(), QStringLiteral("a-a-a"));
    QCOMPARE(sci->selectedText(), QStringLiteral("a"));
    sci->findDialog()->hide();
}

void tst_QZORScintilla::escapeClearsMarksThenPassesOn()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *editor = new QZORCodeEditor(QZORCodeEditor::None, &window);
    // Made after the editor, so it comes next in the tab order and receives the focus when the
    // editor gives it up.
    auto *next = new QLineEdit(&window);
    layout->addWidget(editor);
    layout->addWidget(next);
    window.show();
    window.activateWindow();
    // focusWidget() is null unless a window of the application is active, so the focus checks need
    // more than an exposed window.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    editor->setText(QStringLiteral("ab ab"));
    QZORScintilla *sci = editor->editor();
    sci->setFocus();
    QMetaObject::invokeMethod(sci, "onFind", Q_ARG(QString, "ab"), Q_ARG(QTextDocument::FindFlags, {}));
    QVERIFY(sci->highlightActive());
    // While marks are shown, the key is used up by clearing them and the focus stays.
    QTest::keyClick(sci, Qt::Key_Escape);
    QVERIFY(!sci->highlightActive());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(sci));
    // With no marks left the key has another meaning: the focus moves on to the line edit.
    QTest::keyClick(sci, Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(next));
}

void tst_QZORScintilla::controlTabIsNotInserted()
{
    QZORCodeEditor editor(QZORCodeEditor::None);
    editor.setText(QStringLiteral("x"));
    QTest::keyClick(editor.editor(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(editor.editor()->text(), QStringLiteral("x"));
}

void tst_QZORScintilla::droppedFilesBecomeLocalPaths()
{
    // The two functions are not public in the base class. The using declarations open them, so the
    // conversion can be tested without a real drop.
    struct Probe : QZORScintilla
    {
        using QZORScintilla::canInsertFromMimeData;
        using QZORScintilla::fromMimeData;
    } probe;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/data/roads.pvq")),
                  QUrl::fromLocalFile(QStringLiteral("/data/my parcels.pvq"))});
    QVERIFY(probe.canInsertFromMimeData(&data));
    // Starts as true, so the check below shows that the function sets it to false and does not
    // just leave it alone.
    bool rectangular = true;
    // The paths are joined by a blank, so a path with a blank in it is put in quotes to stay one
    // item.
    QCOMPARE(QString::fromUtf8(probe.fromMimeData(&data, rectangular)),
             QStringLiteral("/data/roads.pvq \"/data/my parcels.pvq\""));
    QVERIFY(!rectangular);
    QMimeData text;
    text.setText(QStringLiteral("plain"));
    QCOMPARE(QString::fromUtf8(probe.fromMimeData(&text, rectangular)), QStringLiteral("plain"));
}

void tst_QZORScintilla::accordionSnippetIsPlacedAndSelected()
{
    QZORCodeEditor editor(QZORCodeEditor::None);
    editor.resize(300, 200);
    auto *data = new QMimeData;
    data->setText(QStringLiteral("abcdefghij"));
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Two 16-bit numbers, the start and the length of the selection within the snippet: 4 and 3
    // pick "efg" out of "abcdefghij".
    out << qint16(4) << qint16(3);
    data->setData(QStringLiteral("application/ls.accordion.insert"), bytes);
    drop(editor.editor(), data);
    // Deleted after the drop has been handled. The events hold just a pointer to the data.
    delete data;
    QCOMPARE(editor.editor()->text(), QStringLiteral("abcdefghij"));
    QCOMPARE(editor.editor()->selectedText(), QStringLiteral("efg"));

    // A payload too short for its two numbers places nothing.
    auto *shortData = new QMimeData;
    shortData->setText(QStringLiteral("xy"));
    // One byte where the two numbers need four. The text is still inserted, and the check is
    // limited to that.
    shortData->setData(QStringLiteral("application/ls.accordion.insert"), QByteArray(1, '\x05'));
    drop(editor.editor(), shortData);
    delete shortData;
    QVERIFY(editor.editor()->text().contains(QStringLiteral("xy")));
}

void tst_QZORScintilla::trimmingOnFocusOut()
{
    QZORCodeEditor editor(QZORCodeEditor::None);
    editor.setText(QStringLiteral("  a  b \n"));
    // Turning trimming on trims the present text at once. Blanks and the newline at the ends go,
    // while the two blanks inside stay.
    editor.setTrimWhitespace(true);
    QCOMPARE(editor.editor()->text(), QStringLiteral("a  b"));
    // Set directly on the inner widget after trimming was turned on, so the blanks are there until
    // the focus leaves.
    editor.editor()->setText(QStringLiteral(" c "));
    QFocusEvent out(QEvent::FocusOut);
    // The event is sent by hand, so the test needs neither a shown window nor real focus.
    QApplication::sendEvent(editor.editor(), &out);
    QCOMPARE(editor.editor()->text(), QStringLiteral("c"));
}

QZOR_TEST_MAIN_PRIVATE_FOLDERS(tst_QZORScintilla)
#include "tst_qzorscintilla.moc"
