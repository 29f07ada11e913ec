// The code editor: options per contents type in the settings (keys that begin with the type's
// character code), fonts per type, the syntax menu, line ends of script texts, and the margin.
#include "editors/code/qzorcodeeditor.h"
#include "editors/code/qzorscintilla.h"
#include "widgets/panels/qzoraccordion.h"
#include "widgets/panels/qzorlistviewaccordionitem.h"

#include "modaldriver.h"
#include "widgettestutil.h"

#include <qzorcore/qzorsettingsmgr.h>

#include <QFontDialog>
#include <QMenu>
#include <QSettings>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The font of the script languages when none was chosen for the type.
const char kScriptFont[] = "Consolas,8,-1,5,50,0,0,0,0,0";

// Opens a new settings object in the GUI group, owned by the caller. Most callers use it as a
// temporary that lives for one statement, and a QSettings object writes its pending changes when
// it is destroyed.
std::unique_ptr<QSettings> gui()
{
    std::unique_ptr<QSettings> s(QZORSettingsMgr::getZORSettings(nullptr));
    s->beginGroup(QStringLiteral("GUI"));
    return s;
}

// Builds the key of one option. The type becomes a character, not digits: type 3 with "WordWrap"
// gives U+0003 followed by "CodeEditor/WordWrap".
QString optionKey(int type, const char *name)
{
    return QString(QChar(ushort(type))) + QLatin1String("CodeEditor/") + QLatin1String(name);
}

// Finds an action by its exact text, ampersand included, in the menu or its submenus, and returns
// null if there is none. It searches child objects, so an action that is merely shown in the menu
// but owned elsewhere is not found.
QAction *actionNamed(QMenu &menu, const QString &text)
{
    for (QAction *a : menu.findChildren<QAction *>()) {
        if (a->text() == text)
            return a;
    }
    return nullptr;
}

// Keeps the last text length the editor reported to its side panel.
class LengthProbe : public QZORAccordionItem
{
public:
    QStringList autoCompletionList() const override { return {}; }
    void textLengthChanged(int length) override { last = length; }
    // -1 can't be a length, so a comparison made before the first report fails.
    int last = -1;

protected:
    void adjustSize() override {}
};

} // namespace

class tst_QZORCodeEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void defaultsPerType_data();
    void defaultsPerType();
    void optionsAreStoredPerType();
    void optionKeysRoundTripForEveryType_data();
    void optionKeysRoundTripForEveryType();
    void rememberOffWritesAndReadsNothing();
    void syntaxMenuSwitchesTypeAndFont();
    void cancelledFontDialogStillStoresTheFont();
    void textConvertsLineEndsOfScripts_data();
    void textConvertsLineEndsOfScripts();
    void loneControlCharacterIsMadeVisible();
    void marginFollowsTheDigitsOfTheLineCount();
    void sidePanelAppearsWithItsFirstItem();
    void sidePanelSnippetsAreInserted();
    void sidePanelHearsTheLengthAfterEveryKindOfEdit();
    void menuOrToolBarDestroyedBeforeUse_data();
    void menuOrToolBarDestroyedBeforeUse();
};

// Qt Test calls this before each test function and each data row. The tests share one settings
// store, and several of them check that a key is absent, which holds only if nothing is left from
// the test before.
void tst_QZORCodeEditor::init()
{
    gui()->remove(QString());
}

void tst_QZORCodeEditor::defaultsPerType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("lineNumbers");
    QTest::addColumn<bool>("braceMatch");
    QTest::addColumn<bool>("scriptFont");
    QTest::newRow("expression") << 1 << false << false << false;
    QTest::newRow("composite test") << 10 << false << false << false;
    QTest::newRow("python") << 3 << true << true << true;
    QTest::newRow("json") << 12 << true << true << true;
    // Type 0 lies between the two groups: it matches braces like the script types but has neither
    // line numbers nor the script font.
    QTest::newRow("none") << 0 << false << true << false;
}

void tst_QZORCodeEditor::defaultsPerType()
{
    QFETCH(int, type);
    QFETCH(bool, lineNumbers);
    QFETCH(bool, braceMatch);
    QFETCH(bool, scriptFont);
    QZORCodeEditor editor{QZORCodeEditor::ContentsType(type)};
    // Brace matching is in place straight after construction, while the line number margin is
    // looked at after populateMenu() has run.
    QCOMPARE(editor.editor()->braceMatching() != QsciScintilla::NoBraceMatch, braceMatch);
    QMenu menu;
    editor.populateMenu(&menu, true);
    QCOMPARE(editor.editor()->marginLineNumbers(1), lineNumbers);
    QCOMPARE(editor.font().toString() == QLatin1String(kScriptFont), scriptFont);
    // Stored as it stands, whichever family draws it here.
    editor.setContentsType(QZORCodeEditor::ContentsType(type), true);
    // Font keys, unlike option keys, end in the type written as digits: JSON uses
    // CodeEditorFont12.
    QCOMPARE(gui()->value(QStringLiteral("CodeEditorFont%1").arg(type)).toString() == QLatin1String(kScriptFont),
             scriptFont);
    QCOMPARE(editor.editor()->marginWidth(1) > 0, lineNumbers);
}

void tst_QZORCodeEditor::optionsAreStoredPerType()
{
    QZORCodeEditor editor(QZORCodeEditor::Python);
    QMenu menu;
    editor.populateMenu(&menu, true);
    QAction *lineNumbers = actionNamed(menu, QObject::tr("Show &Line Numbers"));
    QVERIFY(lineNumbers && lineNumbers->isChecked());
    // Triggering an action flips the option and stores it at once. Line numbers are on by default
    // for Python, so the stored value becomes false. Word wrap starts off, so below it becomes
    // true.
    lineNumbers->trigger();
    QCOMPARE(gui()->value(optionKey(3, "ShowLineNumbers")).toBool(), false);
    actionNamed(menu, QObject::tr("&Word Wrap"))->trigger();
    QCOMPARE(gui()->value(optionKey(3, "WordWrap")).toBool(), true);

    // Going to SQL and back tests both directions: SQL must still have its defaults, with numbers
    // on and no wrapping, and Python must get back what was stored above, with numbers off and
    // wrapping at words.
    editor.setContentsType(QZORCodeEditor::SQL, false);
    QMenu second;
    editor.populateMenu(&second, true);
    QVERIFY2(editor.editor()->marginLineNumbers(1), "the choice for Python does not reach SQL");
    QCOMPARE(editor.editor()->wrapMode(), QsciScintilla::WrapNone);

    editor.setContentsType(QZORCodeEditor::Python, false);
    QMenu third;
    editor.populateMenu(&third, true);
    QVERIFY(!editor.editor()->marginLineNumbers(1));
    QCOMPARE(editor.editor()->wrapMode(), QsciScintilla::WrapWord);
}

void tst_QZORCodeEditor::optionKeysRoundTripForEveryType_data()
{
    QTest::addColumn<int>("type");
    // The type is the first character of the key, so this list includes a null character (0), a
    // tab (9) and a line feed (10), which an INI file can hold only in escaped form.
    for (int type : {0, 1, 3, 9, 10, 12})
        QTest::addRow("type %d", type) << type;
}

void tst_QZORCodeEditor::optionKeysRoundTripForEveryType()
{
    // Keys beginning with U+0000 to U+000C go through the INI file and come back.
    QFETCH(int, type);
    {
        QZORCodeEditor editor{QZORCodeEditor::ContentsType(type)};
        // The fold option is stored under the key name ShowBraceMatch, as the checks below show.
        // Renaming that key would lose the users' stored choice.
        editor.setFoldsVisible(true, true);
    }
    // A copy under another name is parsed afresh, not served from the process's settings cache.
    const QString copy = QDir::temp().filePath(QStringLiteral("tst_qzorcodeeditor_%1.ini").arg(type));
    // QFile::copy() does not overwrite, so a copy left by an earlier run has to go first. The type
    // in the file name keeps the data rows apart.
    QFile::remove(copy);
    QVERIFY(QFile::copy(gui()->fileName(), copy));
    QSettings fresh(copy, QSettings::IniFormat);
    fresh.beginGroup(QStringLiteral("GUI"));
    QCOMPARE(fresh.value(optionKey(type, "ShowBraceMatch")).toBool(), true);
    QFile::remove(copy);
    auto settings = gui();
    QZORCodeEditor reread{QZORCodeEditor::ContentsType(type)};
    QMenu menu;
    reread.populateMenu(&menu, true);
    // The second way back: a new editor of the same type must read the option itself and turn
    // folding on.
    QVERIFY(reread.editor()->folding() != QsciScintilla::NoFoldStyle);
    // The key may exist for this type alone. If its first character were lost or changed on the
    // way, the option could turn up under another type.
    for (int other = 0; other <= 12; ++other) {
        if (other != type)
            QVERIFY(!settings->contains(optionKey(other, "ShowBraceMatch")));
    }
}

void tst_QZORCodeEditor::rememberOffWritesAndReadsNothing()
{
    // The stored value is the opposite of Python's default. If the editor read it in spite of the
    // switch, the lines would wrap and the check below would fail.
    gui()->setValue(optionKey(3, "WordWrap"), true);
    QZORCodeEditor editor(QZORCodeEditor::Python);
    editor.setRememberTogglableActionStates(false);
    QMenu menu;
    editor.populateMenu(&menu, true);
    QCOMPARE(editor.editor()->wrapMode(), QsciScintilla::WrapNone);
    // The action must still work on the open editor, but leave no key behind.
    actionNamed(menu, QObject::tr("Show Spaces/&Tabs"))->trigger();
    QVERIFY(editor.editor()->eolVisibility());
    QVERIFY(!gui()->contains(optionKey(3, "ShowInvisibleCharacters")));
}

void tst_QZORCodeEditor::syntaxMenuSwitchesTypeAndFont()
{
    // Type 4 is SQL. Its font is stored in advance so that the switch below has something to load
    // that differs from the font of the Python editor.
    gui()->setValue(QStringLiteral("CodeEditorFont4"), QFont(QStringLiteral("DejaVu Serif"), 11).toString());
    QZORCodeEditor editor(QZORCodeEditor::Python);
    editor.setFont(QFont(QStringLiteral("DejaVu Sans"), 13));
    QMenu menu;
    editor.populateMenu(&menu, true);
    auto *syntax = menu.findChild<QMenu *>(QStringLiteral("SyntaxMenu"));
    QVERIFY(syntax);
    QAction *sql = actionNamed(*syntax, QObject::tr("SQL"));
    QVERIFY(sql);
    QVERIFY(actionNamed(*syntax, QObject::tr("Python"))->isChecked());
    QVERIFY(!actionNamed(*syntax, QObject::tr("Text")));
    // Changing the type through the menu does two things with fonts: the current one is stored for
    // the type being left, under CodeEditorFont3, and the one stored for the new type is loaded.
    sql->trigger();
    QCOMPARE(editor.getContentType(), QZORCodeEditor::SQL);
    QVERIFY(sql->isChecked());
    QFont stored;
    QVERIFY(stored.fromString(gui()->value("CodeEditorFont3").toString()));
    QCOMPARE(stored.family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(editor.font().family(), QStringLiteral("DejaVu Serif"));

    QAction *java = actionNamed(*syntax, QObject::tr("Java"));
    java->trigger();
    // Nothing was stored for Java, so it gets the default script font and does not keep the one
    // SQL was using.
    QCOMPARE(editor.font().toString(), QLatin1String(kScriptFont));
}

void tst_QZORCodeEditor::cancelledFontDialogStillStoresTheFont()
{
    QZORCodeEditor editor(QZORCodeEditor::Python);
    QMenu menu;
    editor.populateMenu(&menu, false);
    // The driver has to exist before the action is triggered, because the font dialog blocks until
    // it is closed.
    ModalDriver driver({[](QDialog *d) { d->reject(); }});
    actionNamed(menu, QObject::tr("Select &Font..."))->trigger();
    QCOMPARE(driver.dialogsShown(), 1);
    // init() removed any stored font, so a value found here was written during this test although
    // the dialog was cancelled.
    QCOMPARE(gui()->value("CodeEditorFont3").toString(), editor.font().toString());
}

void tst_QZORCodeEditor::textConvertsLineEndsOfScripts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected");
    // Only the Python row loses its carriage returns; types 9 and 1 keep CR LF as it was set.
    QTest::newRow("python") << 3 << "a\nb\n";
    QTest::newRow("r") << 9 << "a\r\nb\r\n";
    QTest::newRow("expression") << 1 << "a\r\nb\r\n";
}

void tst_QZORCodeEditor::textConvertsLineEndsOfScripts()
{
    QFETCH(int, type);
    QFETCH(QString, expected);
    QZORCodeEditor editor{QZORCodeEditor::ContentsType(type)};
    editor.setText(QStringLiteral("a\r\nb\r\n"));
    QCOMPARE(editor.text(), expected);
    // The document itself must agree with what text() has just returned, so a caller that reads
    // the text widget directly sees the same line ends.
    QCOMPARE(editor.editor()->text(), expected);
}

void tst_QZORCodeEditor::loneControlCharacterIsMadeVisible()
{
    QZORCodeEditor one(QZORCodeEditor::None);
    // A text that consists of one tab would look empty, so white space and line ends are switched
    // on for it. With two tabs, as below, they stay off.
    one.setText(QStringLiteral("\t"));
    QCOMPARE(one.editor()->whitespaceVisibility(), QsciScintilla::WsVisible);
    QVERIFY(one.editor()->eolVisibility());
    QZORCodeEditor two(QZORCodeEditor::None);
    two.setText(QStringLiteral("\t\t"));
    QCOMPARE(two.editor()->whitespaceVisibility(), QsciScintilla::WsInvisible);
}

void tst_QZORCodeEditor::marginFollowsTheDigitsOfTheLineCount()
{
    QZORCodeEditor editor(QZORCodeEditor::Python);
    // 98 line feeds make 99 lines, because the last one starts an empty line. The margin is as
    // wide as "99" plus 6 pixels; one more line feed makes 100 lines and calls for the width of a
    // third digit.
    editor.setText(QString(QStringLiteral("x\n")).repeated(98));
    const int twoDigits = editor.editor()->marginWidth(1);
    QCOMPARE(twoDigits, QFontMetrics(editor.font()).horizontalAdvance(QStringLiteral("99")) + 6);
    editor.editor()->append(QStringLiteral("x\n"));
    QCOMPARE(editor.editor()->lines(), 100);
    QCOMPARE(editor.editor()->marginWidth(1), QFontMetrics(editor.font()).horizontalAdvance(QStringLiteral("100")) + 6);
    QVERIFY(editor.editor()->marginWidth(1) > twoDigits);
    // Hiding the numbers must take the margin down to 0, with no padding left.
    editor.setLineNumbersVisible(false, false);
    QCOMPARE(editor.editor()->marginWidth(1), 0);
}

void tst_QZORCodeEditor::sidePanelAppearsWithItsFirstItem()
{
    QZORCodeEditor editor(QZORCodeEditor::ZORExpression);
    QMenu menu;
    editor.populateMenu(&menu, false);
    QAction *panel = actionNamed(menu, QObject::tr("Show Attributes/Functions"));
    QVERIFY(panel);
    // With no item in the side panel there is nothing to show, so its menu action stays out of
    // sight until the first item is added.
    QVERIFY(!panel->isVisible());
    // The editor is never shown in this test, so isHidden() is used: it tells whether the panel
    // itself was hidden, whatever the state of its parents.
    QVERIFY(editor.accordion()->isHidden());
    auto *item = new QZORListViewAccordionItem(QStringLiteral("Attributes"));
    item->setName(QStringLiteral("Attributes"));
    item->setHelpContext(QStringLiteral("attributes_help"));
    editor.addAccordionItem(item);
    QVERIFY(panel->isVisible() && panel->isChecked());
    QVERIFY(!editor.accordion()->isHidden());
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // macro arguments. Each pair holds the help context first and then the item's name.
    QCOMPARE(editor.getAccordionHelpContexts(),
             (QList<QPair<QString, QString>>{{QStringLiteral("attributes_help"), QStringLiteral("Attributes")}}));
    panel->trigger();
    QVERIFY(editor.accordion()->isHidden());
}

void tst_QZORCodeEditor::sidePanelSnippetsAreInserted()
{
    QZORCodeEditor editor(QZORCodeEditor::ZORExpression);
    auto *item = new QZORListViewAccordionItem(QStringLiteral("Functions"));
    item->setName(QStringLiteral("Functions"));
    editor.addAccordionItem(item);
    editor.setText(QStringLiteral("x"));
    editor.editor()->setCursorPosition(0, 1);
    // The two numbers are the start and length of the part to select, counted within the snippet:
    // "@Value(" has 7 characters and NAME has 4. The selection lets the user type over the
    // placeholder.
    Q_EMIT item->insertRequested(QStringLiteral("@Value(NAME)"), 7, 4);
    QCOMPARE(editor.editor()->text(), QStringLiteral("x@Value(NAME)"));
    QCOMPARE(editor.editor()->selectedText(), QStringLiteral("NAME"));
    Q_EMIT item->showControlCharacters(true);
    QVERIFY(editor.editor()->eolVisibility());
}

void tst_QZORCodeEditor::sidePanelHearsTheLengthAfterEveryKindOfEdit()
{
    // The length is kept from each change, not counted again: after inserts, removals,
    // replaced selections, undo and redo, with characters of several bytes, it must still be
    // the document's length in characters.
    QZORCodeEditor editor(QZORCodeEditor::Python);
    auto *probe = new LengthProbe;
    editor.addAccordionItem(probe);
    QZORScintilla *sci = editor.editor();
    auto characters = [sci] {
        // SCI_GETLENGTH gives bytes, and SCI_COUNTCHARACTERS counts the characters in that range.
        // The first text below takes 17 bytes in UTF-8 but has 12 characters, while its QString
        // has 13 units because the emoji needs two.
        return int(sci->SendScintilla(QsciScintillaBase::SCI_COUNTCHARACTERS, 0,
                                      sci->SendScintilla(QsciScintillaBase::SCI_GETLENGTH)));
    };
    // Each step works on what the one before has left, so their order matters. undo and redo in
    // particular need the typing and deleting ahead of them.
    const QList<std::function<void()>> edits{
        [&] { editor.setText(QString::fromUtf8("größe 😀\nzwei")); },
        [&] { sci->insertAt(QString::fromUtf8("€€"), 0, 3); },
        [&] {
            // The selection runs across the line break, from behind the g to behind the w of
            // "zwei". Putting one character in its place leaves "gßei", so a removal and an
            // insertion must both be counted.
            sci->setSelection(0, 1, 1, 2);
            sci->replaceSelectedText(QString::fromUtf8("ß"));
        },
        [&] {
            sci->setCursorPosition(0, 0);
            QTest::keyClick(sci, Qt::Key_Delete);
        },
        [&] {
            QTest::keyClick(sci, Qt::Key_A);
            // This event is built by hand so that its text is é, a character of two bytes in
            // UTF-8.
            QKeyEvent accented(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("é"));
            QApplication::sendEvent(sci, &accented);
        },
        [&] { QTest::keyClick(sci, Qt::Key_Backspace); },
        [&] { sci->undo(); },
        [&] { sci->undo(); },
        [&] { sci->redo(); },
        [&] {
            // Emptying the document must bring the count back to exactly 0; an error carried along
            // from earlier steps would show here.
            sci->selectAll();
            sci->removeSelectedText();
        },
        [&] { editor.replaceText(QStringLiteral("new\r\ntext")); },
        [&] { editor.text(); },
    };
    int step = 0;
    for (const auto &edit : edits) {
        edit();
        // Checked after every step, so a wrong count is reported at the edit that caused it. Steps
        // are numbered from 0.
        QVERIFY2(
            probe->last == characters(),
            qPrintable(
                QStringLiteral("after edit %1: %2 reported, %3 there").arg(step).arg(probe->last).arg(characters())));
        ++step;
    }
}

void tst_QZORCodeEditor::menuOrToolBarDestroyedBeforeUse_data()
{
    QTest::addColumn<bool>("toolBar");
    QTest::newRow("menu") << false;
    QTest::newRow("tool bar") << true;
}

void tst_QZORCodeEditor::menuOrToolBarDestroyedBeforeUse()
{
    // The caller owns the menu and the tool bar and often builds them for one popup: the
    // editor lives on and must not reach the actions and buttons they took with them.
    QFETCH(bool, toolBar);
    QWidget window;
    auto *editor = new QZORCodeEditor(QZORCodeEditor::Python, &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (toolBar) {
        auto *bar = new QWidget(&window);
        editor->populateToolbar(bar, true);
        // Deleted while the editor lives on. From here each call below touches a state that an
        // action or button used to show.
        delete bar;
    } else {
        auto *menu = new QMenu(&window);
        editor->populateMenu(menu, true);
        delete menu;
    }
    // A lone tab makes the editor switch control characters on by itself, without any action being
    // triggered.
    editor->setText(QStringLiteral("\t"));
    QVERIFY(editor->editor()->eolVisibility());
    auto *item = new QZORListViewAccordionItem(QStringLiteral("Functions"));
    editor->addAccordionItem(item);
    // The same option is now switched off from the side panel, the other route to it that does not
    // pass through the menu.
    Q_EMIT item->showControlCharacters(false);
    QVERIFY(!editor->editor()->eolVisibility());
    editor->setAccordionVisible(true);
    editor->setContentsType(QZORCodeEditor::SQL, true);
    // The splitter state must be in the settings once the editor has been hidden. init() cleared
    // them, so it was stored during this test.
    window.hide();
    QVERIFY(gui()->contains(QStringLiteral("CodeEditorSplitterState")));
}

QZOR_TEST_MAIN_PRIVATE_FOLDERS(tst_QZORCodeEditor)
#include "tst_qzorcodeeditor.moc"
