#pragma once

#include "editors/code/qzorcodeeditor.h"
#include "qzorext_export.h"
#include "widgets/dialogs/qzordialog.h"

class QAbstractButton;
class QDialogButtonBox;
class QHBoxLayout;
class QLabel;
class QPushButton;

// The code editor in a dialog: the editor above; below it the Help button, the editor's
// options (an Options menu button or a row of tool buttons), the cursor position and OK/Cancel
// (Close only when read-only). Cancelling or closing with edits asks whether to keep them.
// The size is remembered under "CodeEditor" (group "GUI"). GUI thread only.
class QZOREXT_EXPORT QZORCodeDialog : public QZORDialog
{
    Q_OBJECT

public:
    enum Option { ReadOnly = 1, ShowSyntaxMenu = 2, ShowToolBar = 4, RememberTogglableActionStates = 8 };
    Q_DECLARE_FLAGS(Options, Option)

    // helpContexts is copied; null means none.
    QZORCodeDialog(QZORCodeEditor::ContentsType type, Options options, QWidget *parent = nullptr,
                   QList<QPair<QString, QString>> *helpContexts = nullptr);
    explicit QZORCodeDialog(Options options, QWidget *parent = nullptr,
                            QList<QPair<QString, QString>> *helpContexts = nullptr);
    // Takes over an editor made by the caller (it becomes the dialog's child); the read-only
    // and remember options are not applied to it.
    QZORCodeDialog(Options options, QZORCodeEditor *editor, QWidget *parent = nullptr);

    QZORCodeEditor *editor() const { return editor_; }
    // The button joins the button box in the action role and takes no focus.
    void addButton(QAbstractButton *button);

    // Shows the text for editing under the title; true and the edited text in result when
    // accepted. A dialog of type None starts with the syntax last chosen in such a prompt.
    static bool prompt(QZORCodeDialog &dialog, const QString &text, const QString &title, QString &result);

public Q_SLOTS:
    void reject() override;
    void loadSettings() override;
    void saveSettings() override;

protected Q_SLOTS:
    void onCursorPositionChanged(int line, int index);

private:
    void setupUi();

    QZORCodeEditor *editor_ = nullptr;
    QHBoxLayout *bottomLayout_ = nullptr;
    QDialogButtonBox *buttonBox_ = nullptr;
    QPushButton *optionsButton_ = nullptr;
    QLabel *cursorLabel_ = nullptr;
    Options options_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(QZORCodeDialog::Options)
