/*
 * Drives a line edit through simulated keys, clicks, hovers and focus changes, then checks the
 * text, tool tip, validity and look that result. Tests with several cases come in pairs: a _data
 * method fills a table, and the slot of the same name runs once per row and fetches the columns by
 * name. Tests about focus share a helper window with a second field, because focus needs somewhere
 * else to go. Every test builds its widgets afresh, so no field state passes from one to the next.
 */
#include "widgets/controls/qzorlineedit.h"

#include <uiparammodel/validator.h>

#include <QHelpEvent>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtTest>

#include "widgettestutil.h"

using ui::param::model::StringValidator;
using ui::param::model::ValidateFields;

namespace {

// Valid exactly when the text is "ok"; the message names what is wrong.
StringValidator *okValidator(QObject *parent, const QString &message = QStringLiteral("M"))
{
    // The lambda holds its own copy of the message, so the validator can outlive the argument. msg
    // is written on failure only. With a null parent the caller owns the result, which is why the
    // tests keep it in a scoped pointer.
    return new StringValidator(
        [message](const QString &text, QString &msg) {
            if (text == QLatin1String("ok"))
                return true;
            msg = message;
            return false;
        },
        parent);
}

// Sends the tool tip event straight to the field, so there is no hover delay to wait for and the
// event has been handled when sendEvent returns. The result is read from the toolTip property, not
// from the popup, so the tests rely on the field having put the chosen tip there by then.
QString hoverTip(QZORLineEdit &edit)
{
    // The event carries the same point twice, in field and in screen coordinates; (2, 2) lies just
    // inside the top left corner.
    QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), edit.mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(&edit, &event);
    // Hides the popup so that it does not stay open over the next check.
    QToolTip::hideText();
    return edit.toolTip();
}

// An active window with the field under test and another field to move the focus to.
struct FocusWindow
{
    // Must stay the first member: the two fields below take it as parent in their initializers,
    // and members are initialized in declaration order. As their parent it also deletes them.
    QWidget window;
    QZORLineEdit *edit = new QZORLineEdit(&window);
    QLineEdit *other = new QLineEdit(&window);

    // Has to succeed before a test moves the focus, since a widget gets keyboard focus only in the
    // active window. It returns false when activation times out, so callers wrap it in QVERIFY.
    bool show()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        QApplication::setActiveWindow(&window);
        return QTest::qWaitForWindowActive(&window);
    }
};

} // namespace

class tst_QZORLineEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this once, before the first test. The tool tip tests compare text widths with
    // the field and the screen, and those widths depend on the font.
    void initTestCase() { pinTestFont(); }

    void constructorsNameAndLength();
    void validity_data();
    void validity();
    void registeredValidatorJoinsTheGroup();
    void toolTip_data();
    void toolTip();
    void aTipSetThroughTheBaseIsKept();
    void longTextToolTipIsWrappedWithinHalfTheScreen_data();
    void longTextToolTipIsWrappedWithinHalfTheScreen();
    void autoCorrect_data();
    void autoCorrect();
    void autoCorrectIgnoresProgrammaticText();
    void defaultTextOnFocus_data();
    void defaultTextOnFocus();
    void clearOnlyMode();
    void trimOnFocusLoss();
    void buttonShortcutClicksTheButton();
    void placeholderFollowsEnabledState();
    void typedIconIsThemedAtTheSmallIconSize();
    void clickThatFocusesKeepsTheSelection();
};

void tst_QZORLineEdit::constructorsNameAndLength()
{
    QZORLineEdit plain;
    QVERIFY(plain.objectName().isEmpty());
    // The given name gets the prefix "qle", so "Path" becomes "qlePath", while the default
    // constructor leaves the object name empty.
    QZORLineEdit named(QStringLiteral("Path"), QStringLiteral("x"), nullptr);
    QCOMPARE(named.objectName(), QStringLiteral("qlePath"));
    QCOMPARE(named.text(), QStringLiteral("x"));
    // Longer than 32767, the default maximum length of a QLineEdit, at which a plain one would cut
    // the text.
    const QString huge(40000, QLatin1Char('a'));
    named.setText(huge);
    QCOMPARE(named.text().size(), huge.size());
    // Without a button the width is -1 rather than 0.
    QCOMPARE(named.buttonWidth(), -1);
    QVERIFY(!named.hasButton());
}

void tst_QZORLineEdit::validity_data()
{
    QTest::addColumn<bool>("bound");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("valid");

    QTest::newRow("no validator") << false << "bad" << true << true;
    QTest::newRow("valid text") << true << "ok" << true << true;
    QTest::newRow("invalid text") << true << "bad" << true << false;
    // The same text as the row above, but a disabled field counts as valid whatever it holds.
    QTest::newRow("invalid but disabled") << true << "bad" << false << true;
}

void tst_QZORLineEdit::validity()
{
    QFETCH(bool, bound);
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QFETCH(bool, valid);

    QZORLineEdit edit;
    // Created without a parent, so the scoped pointer deletes it. Rows with bound set to false
    // create it too but never attach it.
    QScopedPointer<StringValidator> validator(okValidator(nullptr));
    if (bound)
        edit.setZORValidator(validator.data());
    edit.setText(text);
    edit.setEnabled(enabled);
    QCOMPARE(edit.isValid(), valid);
    // Reads the value by name through the meta-object as well. An unknown property would convert
    // to false, so the rows that expect true also prove that the name exists.
    QCOMPARE(edit.property("isValid").toBool(), valid);
}

void tst_QZORLineEdit::registeredValidatorJoinsTheGroup()
{
    ValidateFields fields;
    QZORLineEdit edit;
    // The field creates the validator itself and gives it the group as parent, so the group owns
    // it and the test has nothing to delete.
    edit.registerValidator(&fields);
    QCOMPARE(fields.validators().size(), 1);
    QVERIFY(edit.getZORValidator());
    QCOMPARE(edit.getZORValidator()->parent(), &fields);
    // Bound at once: the empty field is already judged.
    QVERIFY(!fields.isValid());
    // From here the group follows the field without a new registration: one typed character makes
    // it valid, clearing makes the field invalid again, and disabling the still empty field makes
    // the group valid once more.
    QTest::keyClicks(&edit, QStringLiteral("x"));
    QVERIFY(fields.isValid());
    edit.clear();
    QVERIFY(!edit.isValid());
    edit.setEnabled(false);
    QVERIFY(fields.isValid());
}

// The rows fix which tip wins. The disabled tip beats the validation message, a text too wide for
// the field beats the hint, and the hint beats the plain tip. The plain tip "T" is set in every
// row, so a wrong fallback to it would show up.
void tst_QZORLineEdit::toolTip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("validated");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("plainTip");
    QTest::addColumn<int>("echo");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("expected");

    const QString wide(20, QLatin1Char('W')); // wider than the field, narrower than half the screen
    const int normal = QLineEdit::Normal;
    // "M" is the default message of okValidator. An empty line parts it from the hint; in the next
    // row there is no hint, and the separator goes with it.
    QTest::newRow("invalid shows message and hint") << "bad" << true << "H"
                                                    << "T" << normal << true << "M\n\nH";
    QTest::newRow("invalid without hint shows message") << "bad" << true << ""
                                                        << "T" << normal << true << "M";
    QTest::newRow("fitting valid text shows the hint") << "ok" << true << "H"
                                                       << "T" << normal << true << "H";
    QTest::newRow("fitting text without hint shows the tip") << "ok" << false << ""
                                                             << "T" << normal << true << "T";
    QTest::newRow("empty field shows the hint") << "" << false << "H"
                                                << "T" << normal << true << "H";
    QTest::newRow("text too wide shows itself") << wide << false << "H"
                                                << "T" << normal << true << wide;
    // This row and the next two repeat the wide text and change the echo mode alone. Showing the
    // text in the tip would reveal what the mode hides, so the hint is expected instead.
    QTest::newRow("password never shows its text") << wide << false << "H"
                                                   << "T" << int(QLineEdit::Password) << true << "H";
    QTest::newRow("hidden field never shows its text") << wide << false << "H"
                                                       << "T" << int(QLineEdit::NoEcho) << true << "H";
    QTest::newRow("echo on edit never shows its text") << wide << false << "H"
                                                       << "T" << int(QLineEdit::PasswordEchoOnEdit) << true << "H";
    QTest::newRow("disabled shows the disabled tip") << "bad" << true << "H"
                                                     << "T" << normal << false << "D";
}

void tst_QZORLineEdit::toolTip()
{
    QFETCH(QString, text);
    QFETCH(bool, validated);
    QFETCH(QString, hint);
    QFETCH(QString, plainTip);
    QFETCH(int, echo);
    QFETCH(bool, enabled);
    QFETCH(QString, expected);

    QZORLineEdit edit;
    // The width is fixed so that the twenty wide letters overflow the field while "ok" fits.
    edit.resize(120, edit.sizeHint().height());
    QScopedPointer<StringValidator> validator(okValidator(nullptr));
    if (validated)
        edit.setZORValidator(validator.data());
    edit.setText(text);
    edit.setEchoMode(QLineEdit::EchoMode(echo));
    edit.setToolTip(plainTip);
    edit.setTooltipHint(hint);
    edit.setDisabledToolTip(QStringLiteral("D"));
    edit.setEnabled(enabled);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QCOMPARE(hoverTip(edit), expected);
}

// Forms hand their fields out as QLineEdit*: a tip set through that pointer is the normal tip,
// hover after hover, and comes back once a long text no longer needs the tip.
void tst_QZORLineEdit::aTipSetThroughTheBaseIsKept()
{
    QZORLineEdit edit;
    edit.resize(120, edit.sizeHint().height());
    // QWidget::setToolTip is not virtual, so a call through this pointer runs the base version,
    // whatever the derived class declares.
    QLineEdit *base = &edit;
    base->setText(QStringLiteral("short"));
    base->setToolTip(QStringLiteral("caller tip"));
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QCOMPARE(hoverTip(edit), QStringLiteral("caller tip"));
    // The second hover matters because showing a tip may write the toolTip property; the first
    // hover must not have lost the caller's tip.
    QCOMPARE(hoverTip(edit), QStringLiteral("caller tip"));
    const QString longText(20, QLatin1Char('m'));
    base->setText(longText);
    QCOMPARE(hoverTip(edit), longText);
    base->setText(QStringLiteral("short"));
    QCOMPARE(hoverTip(edit), QStringLiteral("caller tip"));
}

void tst_QZORLineEdit::longTextToolTipIsWrappedWithinHalfTheScreen_data()
{
    QTest::addColumn<int>("words");
    QTest::addColumn<bool>("cut");

    // Sixty numbered words make 410 characters, expected to fill between 2 and 21 lines. The two
    // thousand of the next row make 16890, which must be cut.
    QTest::newRow("a few lines") << 60 << false;
    QTest::newRow("more than 21 lines") << 2000 << true;
}

void tst_QZORLineEdit::longTextToolTipIsWrappedWithinHalfTheScreen()
{
    QFETCH(int, words);
    QFETCH(bool, cut);

    QString text;
    // Numbering makes each word different, so a piece that was lost, repeated or moved by the
    // wrapping would show in the comparisons below.
    for (int i = 0; i < words; ++i)
        text += QStringLiteral("word%1 ").arg(i);
    QZORLineEdit edit;
    edit.resize(100, edit.sizeHint().height());
    edit.setText(text);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    const QString tip = hoverTip(edit);
    const int halfScreen = edit.screen()->geometry().width() / 2;
    // Lines are measured in the tool tip font, which need not be the font of the field.
    const QFontMetrics fm(QToolTip::font());
    // The breaks are pure additions: joining the lines with nothing between them must give back
    // the text, including the space after each word.
    const QStringList lines = tip.split(QStringLiteral("\r\n"));
    QVERIFY(lines.size() > 1);
    for (const QString &line : lines)
        QVERIFY2(fm.horizontalAdvance(line) <= halfScreen, qPrintable(line));
    if (cut) {
        // 21 lines of text plus one line holding "..." make 22. The first 21, joined, must still
        // be the unbroken start of the text.
        QCOMPARE(lines.size(), 22);
        QCOMPARE(lines.last(), QStringLiteral("..."));
        QVERIFY(text.startsWith(QStringList(lines.mid(0, 21)).join(QString())));
    } else {
        QVERIFY(lines.size() <= 21);
        QCOMPARE(QStringList(lines).join(QString()), text);
    }
}

// The pairs column is a flat list of search text and replacement in turn, so {"a", "b", "a", "c"}
// holds two entries for "a".
void tst_QZORLineEdit::autoCorrect_data()
{
    QTest::addColumn<QStringList>("pairs");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("cursor");

    QTest::newRow("single letter") << QStringList{"a", "b"} << "xa"
                                   << "xb" << 2;
    QTest::newRow("case sensitive") << QStringList{"a", "b"} << "xA"
                                    << "xA" << 2;
    // Typing "(c)" leaves the cursor at 3. The replacement has 11 characters, yet the cursor stays
    // at 3 instead of jumping to the end.
    QTest::newRow("longer replacement keeps the cursor index") << QStringList{"(c)", "\u00a9 copyright"} << "(c)"
                                                               << "\u00a9 copyright" << 3;
    // "<=" shrinks to one character at once, so the cursor drops from 2 to 1. Typing ">=" then
    // takes it to 3, and the second replacement leaves two characters with the cursor at 2.
    QTest::newRow("two keys") << QStringList{"<=", "\u2264", ">=", "\u2265"} << "<=>="
                              << "\u2264\u2265" << 2;
    QTest::newRow("later entry replaces earlier") << QStringList{"a", "b", "a", "c"} << "a"
                                                  << "c" << 1;
}

void tst_QZORLineEdit::autoCorrect()
{
    QFETCH(QStringList, pairs);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(int, cursor);

    QZORLineEdit edit;
    // The bound i + 1 leaves out a last search text that has no replacement.
    for (int i = 0; i + 1 < pairs.size(); i += 2)
        edit.setAutoCorrect(pairs.at(i), pairs.at(i + 1));
    // Goes through key events, one per character, because text set by code is not corrected.
    QTest::keyClicks(&edit, typed);
    QCOMPARE(edit.text(), expected);
    QCOMPARE(edit.cursorPosition(), std::min(cursor, int(expected.size())));
}

void tst_QZORLineEdit::autoCorrectIgnoresProgrammaticText()
{
    QZORLineEdit edit;
    edit.setAutoCorrect(QStringLiteral("a"), QStringLiteral("b"));
    // Adding the same entry again must not make a second one, hence the count of 1 below.
    edit.setAutoCorrect(QStringLiteral("a"), QStringLiteral("b"));
    QCOMPARE(edit.autoCorrects().size(), 1);
    edit.setText(QStringLiteral("aaa"));
    QCOMPARE(edit.text(), QStringLiteral("aaa"));
    edit.clearAutoCorrects();
    // Empties the field so that the text compared below comes from the key click alone.
    edit.clear();
    QTest::keyClicks(&edit, QStringLiteral("a"));
    QCOMPARE(edit.text(), QStringLiteral("a"));
    QVERIFY(edit.autoCorrects().isEmpty());
}

// Leaving removes a default text that was not touched but keeps an edited one. The selected column
// says whether the inserted default is selected, which here depends on the focus reason: yes for
// mouse and window activation, no for tab.
void tst_QZORLineEdit::defaultTextOnFocus_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("afterLeaving");

    QTest::newRow("mouse, untouched") << int(Qt::MouseFocusReason) << "" << true << "";
    QTest::newRow("tab, untouched") << int(Qt::TabFocusReason) << "" << false << "";
    QTest::newRow("window activation, edited") << int(Qt::ActiveWindowFocusReason) << "E" << true << "E";
}

void tst_QZORLineEdit::defaultTextOnFocus()
{
    QFETCH(int, reason);
    QFETCH(QString, typed);
    QFETCH(bool, selected);
    QFETCH(QString, afterLeaving);

    FocusWindow w;
    QZORLineEdit *edit = w.edit;
    QLineEdit *other = w.other;
    edit->setDefaultText(QStringLiteral("D"));
    edit->setOnFocusAction(QZORLineEdit::FocusInsertsDefaultText);
    QVERIFY(w.show());
    // Parks the focus on the other field first, so that the next call is a real focus change
    // carrying the reason under test.
    other->setFocus();

    edit->setFocus(Qt::FocusReason(reason));
    QCOMPARE(edit->text(), QStringLiteral("D"));
    QCOMPARE(edit->hasSelectedText(), selected);
    if (!typed.isEmpty()) {
        // Makes the typed text replace the inserted "D"; otherwise "E" could be added to it.
        edit->selectAll();
        QTest::keyClicks(edit, typed);
    }
    other->setFocus();
    QCOMPARE(edit->text(), afterLeaving);
}

void tst_QZORLineEdit::clearOnlyMode()
{
    QZORLineEdit edit;
    edit.setText(QStringLiteral("keep"));
    edit.enableClearOnly(true);
    // Typed characters are dropped and a cursor key changes nothing, but one Backspace or Delete
    // empties the whole text, not just one character. setText still works in this mode.
    QTest::keyClicks(&edit, QStringLiteral("xyz"));
    QCOMPARE(edit.text(), QStringLiteral("keep"));
    QTest::keyClick(&edit, Qt::Key_Left);
    QCOMPARE(edit.text(), QStringLiteral("keep"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QVERIFY(edit.text().isEmpty());
    edit.setText(QStringLiteral("again"));
    QTest::keyClick(&edit, Qt::Key_Delete);
    QVERIFY(edit.text().isEmpty());
}

void tst_QZORLineEdit::trimOnFocusLoss()
{
    FocusWindow w;
    QZORLineEdit *edit = w.edit;
    QLineEdit *other = w.other;
    QVERIFY(w.show());
    edit->setTrim(true);
    edit->setFocus();
    // Set while the field has the focus, so the spaces are still to be removed when it leaves. The
    // outer ones go, the one between the letters stays.
    edit->setText(QStringLiteral("  a b  "));
    other->setFocus();
    QCOMPARE(edit->text(), QStringLiteral("a b"));
}

void tst_QZORLineEdit::buttonShortcutClicksTheButton()
{
    QZORLineEdit edit;
    QToolButton *button = edit.setButton(QStringLiteral(":/images/zor_app.svg"), QKeySequence(Qt::CTRL | Qt::Key_K));
    QVERIFY(edit.hasButton());
    QCOMPARE(edit.buttonWidth(), button->sizeHint().width());
    QSignalSpy clicked(button, &QToolButton::clicked);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QTest::keyClick(&edit, Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(clicked.count(), 1);
    // The bare key must not trigger the button: the count stays at 1 and the letter lands in the
    // field. That the text is exactly "k" also shows that the shortcut typed nothing.
    QTest::keyClick(&edit, Qt::Key_K);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(edit.text(), QStringLiteral("k"));
    // The button sits at the right end of the field.
    QVERIFY(button->geometry().right() <= edit.rect().right());
    QVERIFY(button->geometry().left() > edit.width() / 2);
}

void tst_QZORLineEdit::placeholderFollowsEnabledState()
{
    QZORLineEdit edit;
    edit.setDefaultText(QStringLiteral("D"));
    QCOMPARE(edit.placeholderText(), QStringLiteral("D"));
    // Disabling only hides the default text; it is kept and returns with setEnabled(true).
    edit.setEnabled(false);
    QVERIFY(edit.placeholderText().isEmpty());
    edit.setEnabled(true);
    QCOMPARE(edit.placeholderText(), QStringLiteral("D"));
}

void tst_QZORLineEdit::typedIconIsThemedAtTheSmallIconSize()
{
    QZORLineEdit edit;
    QVERIFY(!edit.hasIcon());
    edit.setIcon(QZORResourceManager::ICON_SEARCH);
    QVERIFY(edit.hasIcon());
    QVERIFY(edit.property("hasIcon").toBool());
    const int size = edit.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &edit);
    QCOMPARE(edit.icon().size(), QSize(size, size));
    // Drawn at the left inside the field.
    edit.resize(150, 24);
    // A field of the same size without an icon serves as reference, so a difference inside the
    // compared square comes from the icon.
    QZORLineEdit bare;
    bare.resize(150, 24);
    const QImage plain = bare.grab().toImage();
    const QImage image = edit.grab().toImage();
    QVERIFY(image.copy(2, 4, size, size) != plain.copy(2, 4, size, size));
}

void tst_QZORLineEdit::clickThatFocusesKeepsTheSelection()
{
    FocusWindow w;
    w.edit->setText(QStringLiteral("abc"));
    QVERIFY(w.show());
    // Moves the focus away so that the first click below is the one that brings it.
    w.other->setFocus();
    // The press that gives the focus selects everything and is not taken as a cursor click.
    QTest::mouseClick(w.edit, Qt::LeftButton, Qt::NoModifier, QPoint(5, w.edit->height() / 2));
    QVERIFY(w.edit->hasFocus());
    QCOMPARE(w.edit->selectedText(), QStringLiteral("abc"));
    // The next click is an ordinary one.
    QTest::mouseClick(w.edit, Qt::LeftButton, Qt::NoModifier, QPoint(5, w.edit->height() / 2));
    QVERIFY(!w.edit->hasSelectedText());
}

// Creates the QApplication that widgets need and runs the slots. The moc output is included after
// it because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_QZORLineEdit)
#include "tst_qzorlineedit.moc"
