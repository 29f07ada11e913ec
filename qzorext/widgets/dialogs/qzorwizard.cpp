/*
 * Extends QWizard with context help, a button for an HTML change list, field validation and step
 * navigation. Page changes arrive in onCurrentIdChanged(), which sets the focus and the state of
 * the changes button. QZORWizardPage enables Next from its field group and checks that group
 * again, blocking, before the page is left. In the step-list wizard, each page takes its position
 * from the page count at construction, and listClicked() turns the distance between two rows into
 * next or back calls.
 */
#include "widgets/dialogs/qzorwizard.h"

#include "core/qzordialoghelpers.h"
#include "core/qzorunsetcursor.h"
#include "core/qzorwidgethelpers.h"
#include "widgets/dialogs/qzormessagewithcheckbox.h"
#include "widgets/dialogs/validatefields_p.h"

#include <qzorhelp/qzorhelpassistant.h>
#include <uiparammodel/validator.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QStandardItem>

QZORWizard::QZORWizard(const QString &helpContext, bool setIcon, QWidget *parent, Qt::WindowFlags flags)
    : QWizard(parent, flags)
{
    // Fetches helpButton_, which the connection below needs.
    setupUi();
    connect(this, &QWizard::currentIdChanged, this, &QZORWizard::onCurrentIdChanged);
    connect(helpButton_, &QAbstractButton::clicked, this, &QZORWizard::onHelpRequested);
    setSizeGripEnabled(true);
    if (setIcon)
        QZORSetWindowIcon(this);
    setWizardStyle(QWizard::ModernStyle);
    helpContext_ = helpContext;
}

QZORWizard::QZORWizard(const QString &helpContext, QWidget *parent, Qt::WindowFlags flags)
    : QZORWizard(helpContext, true, parent, flags)
{}

void QZORWizard::setupUi()
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    helpButton_ = button(QWizard::HelpButton);
}

void QZORWizard::addShowChangesButton(const QString &html)
{
    showChanges_ = true;
    if (html.isEmpty())
        return;
    showChangesText_ = html;
    QAbstractButton *changes = button(QWizard::CustomButton2);
    if (!changes)
        return;
    // Set before the layout is built, because defaultButtonLayout() reads the option. The unique
    // connection keeps a repeated call from opening the help twice per click.
    setOption(QWizard::HaveCustomButton2, true);
    connect(changes, &QAbstractButton::clicked, this, &QZORWizard::showChanges, Qt::UniqueConnection);
    setButtonLayout(defaultButtonLayout());
}

// With the second custom button set and cancelling allowed, the order is Help, stretch, custom
// button 2, Back, Next, Finish, Cancel.
QList<QWizard::WizardButton> QZORWizard::defaultButtonLayout() const
{
    QList<QWizard::WizardButton> layout{QWizard::HelpButton};
    if (testOption(QWizard::HaveCustomButton1))
        layout << QWizard::CustomButton1;
    layout << QWizard::Stretch;
    if (testOption(QWizard::HaveCustomButton2))
        layout << QWizard::CustomButton2;
    layout << QWizard::BackButton << QWizard::NextButton << QWizard::FinishButton;
    if (!testOption(QWizard::NoCancelButton))
        layout << QWizard::CancelButton;
    return layout;
}

int QZORWizard::exec()
{
    // Must live until exec() returns: its scope is the time the cursors stay lifted.
    QZORUnSetCursor lifted;
    return QDialog::exec();
}

void QZORWizard::ShowErrorMessage(const QString &message, const QString &title)
{
    QZORShowErrorMessage(this, title, message);
}

int QZORWizard::askQuestion(const QString &title, const QString &text, int buttons)
{
    // NoButton as the default leaves the choice of default button to QMessageBox.
    return QMessageBox::question(this, title, text, QMessageBox::StandardButtons(buttons), QMessageBox::NoButton);
}

void QZORWizard::setStartId(int id)
{
    QWizard::setStartId(id);
}

int QZORWizard::nextId() const
{
    return QWizard::nextId();
}

// QWizard::next() is not virtual; this override gives the presenter interface its implementation.
void QZORWizard::next()
{
    QWizard::next();
}

void QZORWizard::accept()
{
    QDialog::accept();
}

// QWizard sets the button again on a page change or completeChanged(), so the state holds only
// until then.
void QZORWizard::setNextDisabled(bool disabled)
{
    if (QAbstractButton *nextButton = button(QWizard::NextButton))
        nextButton->setEnabled(!disabled);
}

void QZORWizard::showEvent(QShowEvent *event)
{
    QWizard::showEvent(event);
    // Checked at each show, so a context set by setHelpContext() beforehand counts.
    if (helpButton_)
        helpButton_->setVisible(!helpContext_.isEmpty() && QZORHelpAssistant::hasKeyword(helpContext_));
    centerWindow(this);
}

void QZORWizard::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 || event->key() == Qt::Key_Help) {
        // When no help was shown the event stays ignored and can travel on to the parent.
        event->setAccepted(onHelpRequested());
        return;
    }
    QDialog::keyPressEvent(event);
}

bool QZORWizard::onHelpRequested()
{
    if (helpContext_.isEmpty() || !QZORHelpAssistant::hasKeyword(helpContext_))
        return false;
    QZORHelpAssistant::instance().showHelp(helpContext_, true);
    return true;
}

void QZORWizard::showChanges()
{
    QZORHelpAssistant::instance().showHelp(QStringList{QStringLiteral("text/html"), showChangesText_}, true);
}

void QZORWizard::onCurrentIdChanged(int id)
{
    // QWizard reports -1 when there is no current page.
    if (id == -1)
        return;
    auto *wizardPage = qobject_cast<QZORWizardPage *>(page(id));
    if (!wizardPage)
        return;
    if (QWidget *focus = wizardPage->defaultFocus())
        focus->setFocus();
    QAbstractButton *changes = button(QWizard::CustomButton2);
    if (showChanges_ && changes) {
        changes->setText(tr("Show Changes"));
        // Tied to page id 0, not to the start page; without a text the button stays hidden.
        changes->setVisible(id == 0 && !showChangesText_.isEmpty());
    }
}

QZORWizardPage::QZORWizardPage(QWidget *parent) : QWizardPage(parent)
{
    setValidatedFields(new ui::param::model::ValidateFields(this));
}

void QZORWizardPage::setValidatedFields(ui::param::model::ValidateFields *fields)
{
    // The old group remains a child, so without this it would still trigger completeChanged(). A
    // null group makes the page complete.
    if (fields_)
        disconnect(fields_, nullptr, this, nullptr);
    fields_ = fields;
    if (!fields_)
        return;
    fields_->setParent(this);
    connect(fields_, &ui::param::model::ValidateFields::validChanged, this, &QWizardPage::completeChanged);
}

void QZORWizardPage::setDefaultFocus(QWidget *widget)
{
    // The widget must already be inside the page. A null is ignored too and does not clear an
    // earlier choice.
    if (widget && isAncestorOf(widget))
        defaultFocus_ = widget;
}

bool QZORWizardPage::isComplete() const
{
    return !fields_ || fields_->isValid();
}

bool QZORWizardPage::validatePage()
{
    if (!fields_)
        return QWizardPage::validatePage();
    // The base check runs only after the fields have passed.
    return qzor::validateOrWarn(*fields_, window(), tr("Invalid Parameters")) && QWizardPage::validatePage();
}

QZORBaseWizard::QZORBaseWizard(const QString &helpContext, QWidget *parent) : QZORWizard(helpContext, parent)
{
    setContentsMargins(0, 0, 0, 0);
    setOption(QWizard::HaveHelpButton, true);
    setOption(QWizard::HelpButtonOnRight, false);
}

void QZORBaseWizard::addNewPage(QZORBaseWizardPage *page)
{
    QWizard::addPage(page);
    // Pages read this count in their constructor: the first gets position 0, and the second, built
    // after this call, gets 1.
    ++pageCount_;
    pages_.append(page);
}

void QZORBaseWizard::listClicked(QModelIndex index)
{
    if (!index.isValid() || index.row() >= pages_.size())
        return;
    QStandardItem *item = stepItems_.value(pages_.at(index.row()), nullptr);
    // A step the derived wizard has not registered cannot be walked to.
    if (!item || !item->isSelectable())
        return;
    // Taken once before walking, since page changes may move currentIndex_. From row 1 to row 3 it
    // is 2, so next() runs twice; from row 1 to row 0 it is -1, so back() runs once.
    const int steps = index.row() - currentIndex_.row();
    for (int i = 0; i < steps; ++i)
        QWizard::next();
    for (int i = 0; i < -steps; ++i)
        QWizard::back();
}

QZORBaseWizardPage::QZORBaseWizardPage(QWidget *parent) : QWizardPage(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // A parent of another type gives position 0, which makes the page available at once.
    wizard_ = qobject_cast<QZORBaseWizard *>(parent);
    position_ = wizard_ ? wizard_->pageCount() : 0;
}

bool QZORBaseWizardPage::isAvailable() const
{
    if (position_ < 1)
        return true;
    if (!wizard_)
        return false;
    const QList<QZORBaseWizardPage *> &pages = wizard_->pages();
    for (int i = 0; i < position_; ++i) {
        // A position not yet filled counts as not valid. For position 2, pages 0 and 1 must both
        // be valid.
        if (i >= pages.size() || !pages.at(i)->validityStatus())
            return false;
    }
    return true;
}

// Empty on purpose: the QWizardPage version would reset the fields to their initial values.
void QZORBaseWizardPage::cleanupPage() {}
