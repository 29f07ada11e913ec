/*
 * Builds two small modal windows: a yes/no question with a check box, and a read-only text view
 * with an OK button. Both constructors of the question go through setupUI(), the second after
 * converting its strings, so the layout exists in one place. The caller runs exec() and then reads
 * isChecked(), while the text view is a single blocking call that keeps nothing afterwards.
 */
#include "widgets/dialogs/qzormessagewithcheckbox.h"

#include "widgets/controls/qzorcheckbox.h"

#include <qzorcore/qzorstring.h>

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

QZORMessageWithCheckbox::QZORMessageWithCheckbox(const QString &title, const QString &message,
                                                 const QString &checkBoxText, QWidget *parent)
    : QZORDialog(parent)
{
    setupUI(title, message, checkBoxText);
}

QZORMessageWithCheckbox::QZORMessageWithCheckbox(const IZORString &title, const IZORString &message,
                                                 const IZORString &checkBoxText, QWidget *parent)
    : QZORDialog(parent)
{
    setupUI(QZORString(title).toQString(), QZORString(message).toQString(), QZORString(checkBoxText).toQString());
}

void QZORMessageWithCheckbox::setupUI(const QString &title, const QString &message, const QString &checkBoxText)
{
    setWindowTitle(title);
    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(QSize(100, 100)));
    auto *text = new QLabel(message, this);
    checkBox_ = new QZORCheckBox(QStringLiteral("setAsDefaultTheme"), checkBoxText, this);
    checkBox_->setChecked(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Yes | QDialogButtonBox::No, this);
    // These connections use base class members by pointer; the class has no Q_OBJECT macro, so a
    // slot added here could not be reached through SIGNAL and SLOT strings.
    connect(buttons, &QDialogButtonBox::accepted, this, &QZORDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *grid = new QGridLayout(this);
    grid->setVerticalSpacing(15);
    grid->setHorizontalSpacing(15);
    grid->addWidget(icon, 0, 0);
    grid->addWidget(text, 0, 1);
    grid->addWidget(checkBox_, 1, 1);
    grid->addWidget(buttons, 2, 1);
    setResizable(false);
}

bool QZORMessageWithCheckbox::isChecked() const
{
    // The state is independent of the answer, so it can be read after No as well as after Yes.
    return checkBox_->isChecked();
}

void QZORShowErrorMessage(QWidget *parent, const QString &title, const QString &text)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(title);
    auto *layout = new QVBoxLayout(&dialog);
    auto *view = new QPlainTextEdit(&dialog);
    view->setReadOnly(true);
    view->setPlainText(text);
    layout->addWidget(view, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    buttons->setCenterButtons(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    // The minimum height grows by 20 per line break from 50 and stops at 500: two breaks give 90,
    // 22 give 490, and 23 would give 510 and are cut to 500. Wrapped lines are not counted.
    dialog.setMinimumSize(550, qMin(20 * int(text.count(QLatin1Char('\n'))) + 50, 500));
    // The text view comes first in the focus order and would otherwise take the keyboard focus.
    buttons->button(QDialogButtonBox::Ok)->setFocus();
    dialog.exec();
}
