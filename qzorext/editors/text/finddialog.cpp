/*
 * Gathers a search text, a replacement and options, and passes them on as signals. Buttons and the
 * platform's find-next and find-previous keys lead to the same find signal, with the backward flag
 * added for the previous direction. The search field drives the enabled state of the action
 * buttons, while setReplacementEnabled switches the one window between its two looks. The
 * constructor lays out all widgets first and hides the replacement row last.
 */
#include "editors/text/finddialog.h"

#include "widgets/controls/qzorcheckbox.h"
#include "widgets/controls/qzorlabel.h"
#include "widgets/controls/qzorlineedit.h"
#include "widgets/controls/qzorpushbutton.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSpacerItem>
#include <QVBoxLayout>

FindDialog::FindDialog(int flags, QWidget *parent) : QZORDialog(parent)
{
    findLabel_ = new QZORLabel(QStringLiteral("FindWhat"), tr("&Find what:"), this);
    findEdit_ = new QZORLineEdit(QStringLiteral("FindWhat"), this);
    findLabel_->setBuddy(findEdit_);
    replaceLabel_ = new QZORLabel(QStringLiteral("ReplaceWith"), tr("Re&place with:"), this);
    replaceEdit_ = new QZORLineEdit(QStringLiteral("ReplaceWith"), this);
    replaceLabel_->setBuddy(replaceEdit_);
    matchCase_ = new QZORCheckBox(QStringLiteral("MatchCase"), tr("&Match case"), this);
    // With flags 1 the pointer stays null, which is why the layout code and options() test it
    // before use.
    if (flags != 1)
        wholeWords_ = new QZORCheckBox(QStringLiteral("MatchWholeWordsOnly"), tr("Match &whole words only"), this);
    next_ = new QZORPushButton(QStringLiteral("Next"), tr("&Next"), this);
    previous_ = new QZORPushButton(QStringLiteral("Previous"), tr("&Previous"), this);
    close_ = new QZORPushButton(QStringLiteral("Close"), tr("&Close"), this);
    replaceButton_ = new QZORPushButton(QStringLiteral("Replace"), tr("&Replace"), this);
    replaceAllButton_ = new QZORPushButton(QStringLiteral("ReplaceAll"), tr("Replace &All"), this);

    auto *grid = new QGridLayout;
    grid->addWidget(findLabel_, 0, 0);
    grid->addWidget(findEdit_, 0, 1);
    grid->addWidget(replaceLabel_, 1, 0);
    grid->addWidget(replaceEdit_, 1, 1);
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 1);

    auto *options = new QGroupBox(tr("Options"), this);
    auto *optionsLayout = new QVBoxLayout(options);
    optionsLayout->setContentsMargins(5, 5, 0, 0);
    optionsLayout->setSpacing(0);
    optionsLayout->addWidget(matchCase_);
    if (wholeWords_)
        optionsLayout->addWidget(wholeWords_);
    options->setContentsMargins(0, 5, 0, 0);
    options->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    next_->setDefault(true);
    // The search field starts empty and sends no textChanged for that, so the disabled state is
    // set by hand.
    for (QPushButton *button : {next_, previous_, replaceButton_, replaceAllButton_})
        button->setEnabled(false);

    auto *buttons = new QHBoxLayout;
    buttons->addItem(new QSpacerItem(0, 0, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
    buttons->addWidget(previous_);
    buttons->addWidget(next_);
    buttons->addWidget(replaceButton_);
    buttons->addWidget(replaceAllButton_);
    buttons->addWidget(close_);

    connect(findEdit_, &QLineEdit::textChanged, this, &FindDialog::updateButtonStates);
    connect(next_, &QPushButton::clicked, this, &FindDialog::findClicked);
    connect(previous_, &QPushButton::clicked, this, &FindDialog::findPreviousClicked);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    connect(replaceButton_, &QPushButton::clicked, this, &FindDialog::onReplaceClicked);
    connect(replaceAllButton_, &QPushButton::clicked, this, &FindDialog::onReplaceAllClicked);

    auto *main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addWidget(options);
    main->addSpacing(5);
    main->addLayout(buttons);

    setWindowTitle(tr("Find"));
    // The height is taken while the replacement row still counts in the layout. Showing the row
    // later then fits into the fixed height, so this has to stay before the call that hides it.
    setFixedHeight(sizeHint().height());
    setMinimumWidth(400);
    setReplacementEnabled(false);
    // The dialog filters its own events. A key press that the focused child ignores travels up to
    // the dialog and so reaches eventFilter, whichever field has the focus.
    installEventFilter(this);
}

QTextDocument::FindFlags FindDialog::options() const
{
    QTextDocument::FindFlags flags;
    if (matchCase_->isChecked())
        flags |= QTextDocument::FindCaseSensitively;
    if (wholeWords_ && wholeWords_->isChecked())
        flags |= QTextDocument::FindWholeWords;
    return flags;
}

void FindDialog::setFindText(const QString &text)
{
    // A changed text fires textChanged, which brings the buttons up to date as typing would.
    findEdit_->setText(text);
}

QString FindDialog::findText() const
{
    return findEdit_->text();
}

QString FindDialog::replacementText() const
{
    return replaceEdit_->text();
}

void FindDialog::setReplacementEnabled(bool on)
{
    replaceLabel_->setVisible(on);
    replaceEdit_->setVisible(on);
    replaceButton_->setVisible(on);
    replaceAllButton_->setVisible(on);
    setWindowTitle(on ? tr("Replace") : tr("Find"));
    // Enter triggers the default button, so the role moves between Next and Replace together with
    // the row.
    next_->setDefault(!on);
    replaceButton_->setDefault(on);
}

void FindDialog::updateButtonStates(const QString &text)
{
    const bool enabled = !text.isEmpty();
    for (QPushButton *button : {next_, previous_, replaceButton_, replaceAllButton_})
        button->setEnabled(enabled);
}

void FindDialog::findClicked()
{
    // A button that took the focus hands it back to the search field, so the user can go on typing
    // there. This comes before the signal, since a receiver may open a dialog of its own.
    if (next_->hasFocus())
        findEdit_->setFocus();
    Q_EMIT find(findEdit_->text(), options());
}

void FindDialog::findPreviousClicked()
{
    if (previous_->hasFocus())
        findEdit_->setFocus();
    // FindBackward is added on top of options(), which leaves the direction to its callers.
    Q_EMIT find(findEdit_->text(), options() | QTextDocument::FindBackward);
}

void FindDialog::onReplaceClicked()
{
    Q_EMIT replace(findEdit_->text(), replaceEdit_->text(), options());
}

void FindDialog::onReplaceAllClicked()
{
    Q_EMIT replaceAll(findEdit_->text(), replaceEdit_->text(), options());
}

bool FindDialog::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::FindPrevious)) {
            Q_EMIT find(findEdit_->text(), options() | QTextDocument::FindBackward);
            // Returning true ends the handling here, so the key does not also reach the dialog's
            // own key handler.
            return true;
        }
        if (key->matches(QKeySequence::FindNext)) {
            Q_EMIT find(findEdit_->text(), options());
            return true;
        }
    }
    return QDialog::eventFilter(object, event);
}

void FindDialog::showEvent(QShowEvent *event)
{
    // A spontaneous show event comes from the window system, as when a minimised window is
    // restored; the focus then stays where the user left it.
    if (!event->spontaneous())
        findEdit_->setFocus();
    QZORDialog::showEvent(event);
}

// The searched text is the user's or comes from the viewed data: shown literally.
static void showPlainInformation(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void FindDialog::showNoResultsDialog(const QString &text, QWidget *parent)
{
    showPlainInformation(parent, tr("Find"), tr("Cannot find \"%1\".").arg(text));
}

void FindDialog::showReplacementResultsDialog(const QString &text, int count, QWidget *parent)
{
    // The text goes in last: a "%1" inside it would otherwise be taken for a placeholder by the
    // next arg(). With count 3 and the text "%1" the message keeps "%1" as written.
    showPlainInformation(parent, tr("Replace All"), tr("Replaced %1 occurrences(s) of \"%2\".").arg(count).arg(text));
}
