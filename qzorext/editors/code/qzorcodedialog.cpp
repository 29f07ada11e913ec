/*
 * Wraps a code editor in a dialog and runs it as a modal prompt. Construction first makes or
 * adopts the editor and then calls setupUi, which fills the menu or tool bar from the editor's
 * state at that moment, so the editor has to be configured before. Cursor moves feed the position
 * label, and the undo history decides whether rejecting asks first. The syntax left by an untyped
 * prompt is shared by the whole process through one file-level variable.
 */
#include "editors/code/qzorcodedialog.h"

#include "editors/code/qzorscintilla.h"
#include "widgets/dialogs/qzormessagebox.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

int gRememberedContentsType = QZORCodeEditor::None;

QZORStringPairList contextsOf(const QList<QPair<QString, QString>> *helpContexts)
{
    return helpContexts ? *helpContexts : QZORStringPairList();
}

} // namespace

QZORCodeDialog::QZORCodeDialog(QZORCodeEditor::ContentsType type, Options options, QWidget *parent,
                               QList<QPair<QString, QString>> *helpContexts)
    : QZORDialog(contextsOf(helpContexts), parent)
    , options_(options)
{
    setRememberedSize(QSize(640, 480));
    editor_ = new QZORCodeEditor(type, this);
    // Read-only has to be set before setupUi: the menu and the tool bar leave out Replace for a
    // read-only editor when they are filled.
    if (options & ReadOnly)
        editor_->setReadOnly(true);
    else
        editor_->setLineNumbersVisible(true, false);
    // Also before setupUi, since filling the menu loads the stored options, and that stops early
    // unless this flag is set. The stored line number choice then replaces the one made above.
    if (options & RememberTogglableActionStates)
        editor_->setRememberTogglableActionStates(true);
    setupUi();
}

QZORCodeDialog::QZORCodeDialog(Options options, QWidget *parent, QList<QPair<QString, QString>> *helpContexts)
    : QZORCodeDialog(QZORCodeEditor::None, options, parent, helpContexts)
{}

// The editor must not be null. ReadOnly still chooses the buttons here, though it leaves the
// editor as the caller set it.
QZORCodeDialog::QZORCodeDialog(Options options, QZORCodeEditor *editor, QWidget *parent)
    : QZORDialog(parent)
    , editor_(editor)
    , options_(options)
{
    setRememberedSize(QSize(640, 480));
    editor_->setParent(this);
    setupUi();
}

void QZORCodeDialog::setupUi()
{
    // Types whose enum value lies above ZORExpression get the syntax menu even without the option,
    // so this depends on the order of the enum.
    const bool syntax = (options_ & ShowSyntaxMenu) || editor_->getContentType() > QZORCodeEditor::ZORExpression;
    QWidget *toolBar = nullptr;
    if (options_ & ShowToolBar) {
        toolBar = new QWidget(this);
        editor_->populateToolbar(toolBar, syntax);
    } else {
        auto *menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("OptionsMenu"));
        editor_->populateMenu(menu, syntax);
        optionsButton_ = new QPushButton(tr("&Options"), this);
        optionsButton_->setMenu(menu);
    }
    const bool readOnly = options_ & ReadOnly;
    buttonBox_ = new QDialogButtonBox(
        readOnly ? QDialogButtonBox::Close : QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // With no focus policy on the box and its buttons, neither Tab nor a click takes the keyboard
    // from the text.
    buttonBox_->setFocusPolicy(Qt::NoFocus);
    for (QAbstractButton *button : buttonBox_->buttons())
        button->setFocusPolicy(Qt::NoFocus);
    connect(buttonBox_, &QDialogButtonBox::accepted, this, &QZORCodeDialog::accept);
    connect(buttonBox_, &QDialogButtonBox::rejected, this, &QZORCodeDialog::reject);

    cursorLabel_ = new QLabel(this);
    cursorLabel_->setObjectName(QStringLiteral("cursorLabel"));
    cursorLabel_->setVisible(!readOnly);
    bottomLayout_ = new QHBoxLayout;
    bottomLayout_->addWidget(addHelpButton());
    if (toolBar)
        bottomLayout_->addWidget(toolBar);
    else
        bottomLayout_->addWidget(optionsButton_);
    bottomLayout_->addStretch();
    bottomLayout_->addWidget(cursorLabel_);
    bottomLayout_->addWidget(buttonBox_);
    connect(editor_->editor(), &QsciScintilla::cursorPositionChanged, this, &QZORCodeDialog::onCursorPositionChanged);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(editor_, 1);
    layout->addSpacing(5);
    layout->addLayout(bottomLayout_);

    int line = 0, index = 0;
    editor_->editor()->getCursorPosition(&line, &index);
    onCursorPositionChanged(line, index);
}

void QZORCodeDialog::addButton(QAbstractButton *button)
{
    button->setFocusPolicy(Qt::NoFocus);
    buttonBox_->addButton(button, QDialogButtonBox::ActionRole);
}

void QZORCodeDialog::onCursorPositionChanged(int line, int index)
{
    cursorLabel_->setText(tr("Ln %1, Col %2").arg(line + 1).arg(index + 1));
}

// An available undo step counts as an unsaved edit; edits that were all undone close without a
// question. Yes goes through accept, so the caller of exec sees Accepted and takes the text, while
// Cancel leaves the dialog open.
void QZORCodeDialog::reject()
{
    if (!editor_->editor()->isUndoAvailable()) {
        QDialog::reject();
        return;
    }
    switch (QZORMessageBox::showYesNoCancelQuestion(this, tr("There are unsaved changes in this editor."),
                                                    tr("Do you want to save your changes?"), QString(), {})) {
    case QMessageBox::Yes:
        accept();
        break;
    case QMessageBox::No:
        QDialog::reject();
        break;
    default:
        break;
    }
}

void QZORCodeDialog::loadSettings()
{
    loadSizeSettings(QZORCodeEditor::kSettingsPrefix);
}

void QZORCodeDialog::saveSettings()
{
    saveSizeSettings(QZORCodeEditor::kSettingsPrefix);
}

bool QZORCodeDialog::prompt(QZORCodeDialog &dialog, const QString &text, const QString &title, QString &result)
{
    QZORCodeEditor *editor = dialog.editor();
    const bool untyped = editor->getContentType() == QZORCodeEditor::None;
    if (untyped)
        editor->setContentsType(QZORCodeEditor::ContentsType(gRememberedContentsType), true);
    dialog.setWindowTitle(title);
    editor->setText(text);
    editor->setFocus();
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // After a rejection result keeps the caller's value, yet the chosen syntax is still
    // remembered.
    if (accepted)
        result = editor->text();
    if (untyped)
        gRememberedContentsType = editor->getContentType();
    return accepted;
}
