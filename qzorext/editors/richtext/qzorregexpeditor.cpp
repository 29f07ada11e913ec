/*
 * Builds the expression, test, result and reference boxes and routes changes to one search,
 * findExpressionMatches(). The search reads the current widgets anew, replaces the marks and the
 * count, and writes the result line, so it can be run at any time. Typing reaches it through
 * delayed connections, while setRegexpText(), the check box and showing the widget call it
 * directly. doEditDialog() wraps an editor in a modal dialog and copies the values out only on
 * acceptance.
 */
#include "editors/richtext/qzorregexpeditor.h"

#include "widgets/controls/qzorcheckbox.h"
#include "widgets/controls/qzordisclosuregroupbox.h"
#include "widgets/controls/qzorlabel.h"
#include "widgets/controls/qzorlineedit.h"
#include "widgets/dialogs/qzordialog.h"
#include "widgets/styles/qzorcommonproxystyle.h"

#include <qzorcore/qzorconnect.h>
#include <qzorcore/qzorsettingsmgr.h>
#include <qzorres/qzorthemesettings.h>
#include <uiparammodel/regexvalidate.h>
#include <uiparammodel/validator.h>
#include <zorutil/zorregex.h>

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString kQuickRefKey = QStringLiteral("Regexp Editor Dialog");
// More marks than this only slow the view down; the count still covers every match.
constexpr int kMaxMarkedMatches = 5000;

// Both members point to string literals. The explanation is only marked for translation in the
// table and is translated by tr() when the labels are made, so its context must stay the class
// name.
struct QuickRefEntry
{
    const char *expression;
    const char *explanation;
};

// The order matters on screen: entries are laid out two to a row, so each even-indexed entry sits
// beside the next one.
const QuickRefEntry kQuickRef[] = {
    {"[abc]", QT_TRANSLATE_NOOP("QZORRegExpEditor", "A single character of: a, b, or c")},
    {"\\d", QT_TRANSLATE_NOOP("QZORRegExpEditor", "Any digit")},
    {"[^abc]", QT_TRANSLATE_NOOP("QZORRegExpEditor", "Any single character except: a, b, or c")},
    {"(a|b)", QT_TRANSLATE_NOOP("QZORRegExpEditor", "a or b")},
    {"[a-z]", QT_TRANSLATE_NOOP("QZORRegExpEditor", "Any single character in the range a-z")},
    {"a?", QT_TRANSLATE_NOOP("QZORRegExpEditor", "Zero or one of a")},
    {"[a-zA-Z]", QT_TRANSLATE_NOOP("QZORRegExpEditor", "Any single character in the range a-z or A-Z")},
    {"a*", QT_TRANSLATE_NOOP("QZORRegExpEditor", "Zero or more of a")},
    {"^", QT_TRANSLATE_NOOP("QZORRegExpEditor", "Start of line")},
    {"a+", QT_TRANSLATE_NOOP("QZORRegExpEditor", "One or more of a")},
    {"$", QT_TRANSLATE_NOOP("QZORRegExpEditor", "End of line")},
    {"a{3}", QT_TRANSLATE_NOOP("QZORRegExpEditor", "Exactly 3 of a")},
    {".", QT_TRANSLATE_NOOP("QZORRegExpEditor", "Any single character")},
    {"a{3,}", QT_TRANSLATE_NOOP("QZORRegExpEditor", "3 or more of a")},
    {"\\s", QT_TRANSLATE_NOOP("QZORRegExpEditor", "Any whitespace character")},
    {"a{3,6}", QT_TRANSLATE_NOOP("QZORRegExpEditor", "Between 3 and 6 of a")},
    {"\\w", QT_TRANSLATE_NOOP("QZORRegExpEditor", "Any word character")},
};

// The caller owns the settings, with the "GUI" group left open so that keys are relative to it.
// The callers here use the result as a temporary, and QSettings writes pending changes when it is
// destroyed.
std::unique_ptr<QSettings> guiSettings()
{
    std::unique_ptr<QSettings> settings(QZORSettingsMgr::getZORSettings(nullptr));
    settings->beginGroup(QStringLiteral("GUI"));
    return settings;
}

} // namespace

QZORRegExpEditor::QZORRegExpEditor(QWidget *parent) : QWidget(parent)
{
    setupUI();
}

void QZORRegExpEditor::setupUI()
{
    auto *layout = new QVBoxLayout(this);

    expressionGroup_ = new QGroupBox(tr("Regular Expression"), this);
    auto *expressionLayout = new QVBoxLayout(expressionGroup_);
    expressionEdit_ = new QZORLineEdit(QStringLiteral("REGEXP_VALUE"), expressionGroup_);
    caseCheckBox_ = new QZORCheckBox(QStringLiteral("REGEXP_CASE_SENSITIVE"), tr("Case Sensitive"), expressionGroup_);
    expressionLayout->addWidget(expressionEdit_);
    expressionLayout->addWidget(caseCheckBox_);
    auto *validator = new ui::param::model::SingleStringValidator(expressionGroup_);
    validator->setCheck(&ui::param::model::RegexValidateFunc);
    // The validator is used twice: the field checks its text with it, and the collection reports
    // its state to the dialog's OK button.
    expressionEdit_->setZORValidator(validator);
    validatedFields_ = new ui::param::model::ValidateFields(expressionGroup_);
    validatedFields_->add(validator);
    // textEdited is emitted for typing only, not for setText(), which is why setRegexpText()
    // starts the search itself.
    QZORTimedConnect(expressionEdit_, SIGNAL(textEdited(QString)), this, SLOT(findExpressionMatches()), 250);
    connect(caseCheckBox_, &QCheckBox::stateChanged, this, &QZORRegExpEditor::onCaseSensitiveChanged);
    layout->addWidget(expressionGroup_);

    auto *testGroup = new QGroupBox(tr("Test String"), this);
    auto *testLayout = new QVBoxLayout(testGroup);
    testEdit_ = new RegexTestTextEdit(testGroup);
    testEdit_->setObjectName(QStringLiteral("RegexpTestValue"));
    testEdit_->setAcceptRichText(false);
    // Set before textChanged is connected, so this first text starts no delayed search.
    testEdit_->setPlainText(tr("Enter a string to test here..."));
    testLayout->addWidget(testEdit_);
    QZORTimedConnect(testEdit_, SIGNAL(textChanged()), this, SLOT(findExpressionMatches()), 250);
    layout->addWidget(testGroup, 1);

    auto *resultsGroup = new QGroupBox(tr("Results"), this);
    auto *resultsLayout = new QHBoxLayout(resultsGroup);
    resultsLabel_ = new QZORLabel(QStringLiteral("REGEXP_MATCHES"), resultsGroup);
    resultsLabel_->setTextFormat(Qt::PlainText);
    resultsLayout->addWidget(resultsLabel_);
    layout->addWidget(resultsGroup);

    quickReference_ = new QZORDisclosureGroupBox(tr("Quick Reference"), this);
    auto *grid = new QGridLayout(quickReference_);
    int i = 0;
    for (const QuickRefEntry &entry : kQuickRef) {
        // arg() fills the lowest-numbered marker present, so a lone %2 works like %1.
        auto *expression = new QLabel(
            QStringLiteral("<P><b>%2</b></P></br>").arg(QString::fromLatin1(entry.expression).toHtmlEscaped()),
            quickReference_);
        // Each entry takes two columns, expression and explanation. Entry 3 goes to row 1, columns
        // 2 and 3; the last of the 17, entry 16, stands alone in row 8.
        grid->addWidget(expression, i / 2, (i % 2) * 2);
        grid->addWidget(new QLabel(tr(entry.explanation), quickReference_), i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    grid->setColumnStretch(1, 1);
    connect(quickReference_, &QZORDisclosureGroupBox::disclosureToggled, this, &QZORRegExpEditor::saveQuickRefState);
    layout->addWidget(quickReference_);
    loadQuickRefState();
    updateRegularExpressionTitle();
}

QString QZORRegExpEditor::regexpText() const
{
    return expressionEdit_->text();
}

void QZORRegExpEditor::setRegexpText(QString text)
{
    expressionEdit_->setText(text);
    findExpressionMatches();
}

void QZORRegExpEditor::setRegexpFocus()
{
    expressionEdit_->setFocus();
}

void QZORRegExpEditor::setRegexpMatches(bool exactMatch)
{
    // No search starts here: the marks, the count and the result line keep the old mode's outcome
    // until the next search.
    exactMatch_ = exactMatch;
    updateRegularExpressionTitle();
}

void QZORRegExpEditor::setCaseSensitive(Qt::CheckState state, bool visible)
{
    // When the state really changes, the check box's signal runs a search at once. The title is
    // set last because it depends on both the state and the visibility.
    caseCheckBox_->setCheckState(state);
    caseCheckBox_->setVisible(visible);
    updateRegularExpressionTitle();
}

void QZORRegExpEditor::updateRegularExpressionTitle()
{
    QString title = exactMatch_ ? tr("Matches Regular Expression") : tr("Regular Expression");
    // isHidden() tells whether the box itself was hidden. isVisible() would also be false while
    // the dialog is not yet shown, and the suffix would then appear beside a box the user is about
    // to see.
    if (caseCheckBox_->isHidden())
        title += caseCheckBox_->isChecked() ? tr(" (case sensitive)") : tr(" (case insensitive)");
    expressionGroup_->setTitle(title);
}

void QZORRegExpEditor::findExpressionMatches()
{
    const QString pattern = expressionEdit_->text();
    const QString text = testEdit_->toPlainText();
    QStringList matches;
    QList<int> starts;
    QString problem;
    // With an empty pattern or test string the lists stay empty, so the code below clears the old
    // marks and reports no match. Otherwise matches and starts run in parallel: entry i of one
    // belongs to entry i of the other.
    if (!pattern.isEmpty() && !text.isEmpty())
        ZOR_containsRegex(text, pattern, true, caseCheckBox_->isChecked(), matches, starts, problem);

    QTextCharFormat mark;
    const QZORThemeSettings *theme = QZORThemeSettings::instance();
    mark.setBackground(toQColor(theme->textEditorHighlightColor()));
    mark.setForeground(toQColor(theme->textEditorHighlightedTextColor()));
    QList<QTextEdit::ExtraSelection> marks;
    int count = 0;
    for (int i = 0; i < matches.size(); ++i) {
        // In exact mode only a match as long as the test string counts. Pattern "ab" on "abab"
        // finds two matches of length 2 against a text of 4, so both are skipped and the count
        // stays 0.
        if (exactMatch_ && matches.at(i).size() != text.size())
            continue;
        // With 6000 matches the first 5000 are marked and the count still reaches 6000.
        if (marks.size() < kMaxMarkedMatches) {
            QTextCursor cursor(testEdit_->document());
            // A line break takes one position in the document and one character in toPlainText(),
            // so offsets in the text serve directly as cursor positions. The second call keeps the
            // anchor, which selects the match.
            cursor.setPosition(starts.at(i));
            cursor.setPosition(starts.at(i) + matches.at(i).size(), QTextCursor::KeepAnchor);
            marks.append({cursor, mark});
        }
        ++count;
        // One match of full length settles the question, so in exact mode the count is 0 or 1.
        if (exactMatch_)
            break;
    }
    // This replaces the whole earlier set, so an empty list removes the old marks. Extra
    // selections leave the document unchanged and emit no textChanged, so the search does not
    // start itself again.
    testEdit_->setExtraSelections(marks);
    matchCount_ = count;

    // A problem goes before the count, but only while the field holds a valid expression. For an
    // invalid one the messages below apply.
    if (!problem.isEmpty() && !pattern.isEmpty() && expressionEdit_->isValid())
        resultsLabel_->setText(problem);
    else if (exactMatch_)
        resultsLabel_->setText(count > 0 ? tr("Test string exactly matches regular expression.")
                                         : tr("Test string does not exactly match regular expression."));
    else if (count == 0)
        resultsLabel_->setText(tr("No Matches"));
    else if (count == 1)
        resultsLabel_->setText(tr("Contains %1 Match").arg(count));
    else
        resultsLabel_->setText(tr("Contains %1 Matches").arg(count));
}

void QZORRegExpEditor::onCaseSensitiveChanged(int)
{
    findExpressionMatches();
}

void QZORRegExpEditor::saveQuickRefState(bool opened)
{
    guiSettings()->setValue(kQuickRefKey, opened);
}

void QZORRegExpEditor::loadQuickRefState()
{
    // Closed when nothing has been saved yet.
    quickReference_->setIsOpen(guiSettings()->value(kQuickRefKey, false).toBool());
}

void QZORRegExpEditor::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Brings the results up to date with settings made before showing, such as the exact-match
    // mode, which starts no search of its own.
    findExpressionMatches();
}

bool QZORRegExpEditor::doEditDialog(QWidget *parent, QString &regexp, bool exactMatch, bool &caseSensitive,
                                    bool showCaseSensitive, const QString &helpKey)
{
    // The dialog lives on the stack and owns the editor, so the results must be read before this
    // function returns.
    QZORDialog dialog(QZORStringPairList{{helpKey, tr("Transformer Help")},
                                         {QStringLiteral("ls_regex_editor"), tr("Regular Expressions")}},
                      parent);
    dialog.setWindowTitle(tr("Regular Expression Editor"));
    auto *editor = new QZORRegExpEditor(&dialog);
    editor->setRegexpText(regexp);
    editor->setRegexpMatches(exactMatch);
    editor->setCaseSensitive(caseSensitive ? Qt::Checked : Qt::Unchecked, showCaseSensitive);
    dialog.setValidatedFields(editor->validatedFields());

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    // validChanged reports later changes only, so the button's first state has to be set by hand.
    ok->setEnabled(editor->validatedFields()->isValid());
    QObject::connect(editor->validatedFields(), &ui::param::model::ValidateFields::validChanged, ok,
                     &QWidget::setEnabled);

    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(editor, 1);
    auto *row = new QHBoxLayout;
    row->addWidget(dialog.addHelpButton());
    row->addStretch();
    row->addWidget(buttons);
    layout->addLayout(row);
    editor->setRegexpFocus();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The caller's variables are written only past the acceptance test. The case option is
    // returned even when its check box was hidden, and is then the value passed in.
    regexp = editor->regexpText();
    caseSensitive = editor->caseCheckBox_->isChecked();
    return true;
}
