#pragma once

#include "qzorext_export.h"

#include "widgets/dialogs/izorwizard.h"

#include <QHash>
#include <QList>
#include <QModelIndex>
#include <QWizard>
#include <QWizardPage>

namespace ui {
namespace param {
namespace model {
class ValidateFields;
} // namespace model
} // namespace param
} // namespace ui

// The graphical presenter of IZORWizard: a QWizard with a Help button and F1 tied to one help
// context (shown only when the help system knows it), an optional "Show Changes" button on the
// first page, and the caller's busy cursors lifted while it runs. GUI thread only.
class QZOREXT_EXPORT QZORWizard : public QWizard, public IZORWizard
{
    Q_OBJECT

public:
    QZORWizard(const QString &helpContext, bool setIcon, QWidget *parent, Qt::WindowFlags flags);
    explicit QZORWizard(const QString &helpContext, QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    void setHelpContext(const QString &helpContext) { helpContext_ = helpContext; }
    // From then on each change to a QZORWizardPage decides the button's text and visibility;
    // an empty text adds no button.
    void addShowChangesButton(const QString &html);
    QList<QWizard::WizardButton> defaultButtonLayout() const;

    // The dialog code.
    int exec() override;
    void ShowErrorMessage(const QString &message, const QString &title) override;
    int askQuestion(const QString &title, const QString &text, int buttons) override;
    void setStartId(int id) override;
    int nextId() const override;
    void next() override;
    void accept() override;
    void setNextDisabled(bool disabled) override;

protected:
    void setupUi();
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

protected Q_SLOTS:
    virtual void onCurrentIdChanged(int id);
    bool onHelpRequested();
    void showChanges();

private:
    QString helpContext_;
    QAbstractButton *helpButton_ = nullptr;
    QString showChangesText_;
    bool showChanges_ = false;
};

// A wizard page whose completeness follows a group of field validators; Next and Finish ask the
// group and show "Invalid Parameters" with its messages when it is not valid.
class QZOREXT_EXPORT QZORWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit QZORWizardPage(QWidget *parent = nullptr);

    // A non-null group becomes the page's child and drives completeChanged(); the previous one
    // stays a child.
    void setValidatedFields(ui::param::model::ValidateFields *fields);
    ui::param::model::ValidateFields *validatedFields() const { return fields_; }
    // Ignored for a widget outside the page.
    void setDefaultFocus(QWidget *widget);
    QWidget *defaultFocus() const { return defaultFocus_; }

    bool validatePage() override;
    bool isComplete() const override;

private:
    ui::param::model::ValidateFields *fields_ = nullptr;
    QWidget *defaultFocus_ = nullptr;
};

class QZORBaseWizardPage;
class QStandardItem;

// A wizard of numbered pages where a page is available only when the pages before it are
// valid, walked by clicking a step list that the derived wizard keeps (stepItems_ and
// currentIndex_).
class QZOREXT_EXPORT QZORBaseWizard : public QZORWizard
{
    Q_OBJECT

public:
    QZORBaseWizard(const QString &helpContext, QWidget *parent = nullptr);

    // Add each page right after constructing it, so that its position is its index.
    void addNewPage(QZORBaseWizardPage *page);
    bool allPagesAvailability() const { return true; }
    int pageCount() const { return pageCount_; }
    const QList<QZORBaseWizardPage *> &pages() const { return pages_; }

public Q_SLOTS:
    // Walks forward (through each page's validation) or back to the clicked step.
    void listClicked(QModelIndex index);

protected:
    QModelIndex currentIndex_;
    QHash<QZORBaseWizardPage *, QStandardItem *> stepItems_;

private:
    int pageCount_ = 0;
    QList<QZORBaseWizardPage *> pages_;
};

// A page of a QZORBaseWizard (its parent at construction). Going back keeps its fields.
class QZOREXT_EXPORT QZORBaseWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit QZORBaseWizardPage(QWidget *parent);

    int getPagePosition() const { return position_; }
    void setValidityStatus(bool valid) { valid_ = valid; }
    bool validityStatus() const { return valid_; }
    // True when every page before this one has its validity status set.
    virtual bool isAvailable() const;

    void cleanupPage() override;
    bool validatePage() override = 0;

private:
    int position_ = 0;
    QZORBaseWizard *wizard_ = nullptr;
    bool valid_ = false;
};
