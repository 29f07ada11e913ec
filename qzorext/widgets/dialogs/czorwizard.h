#pragma once

#include "qzorext_export.h"

#include "widgets/dialogs/izorwizard.h"

#include <QMap>

// One step of a console wizard: prints its own text, judges the typed answer and names the
// page that follows.
class QZOREXT_EXPORT CZORWizardPage
{
public:
    virtual ~CZORWizardPage();

    // Prints the page's text; may propose a default answer (it arrives empty).
    virtual void initializePage(QString &defaultAnswer) = 0;
    // The page to show next; -1 ends the procedure.
    virtual int nextId() = 0;
    // True accepts the answer (the page keeps what it needs); false asks again.
    virtual bool validatePage(const QString &answer) = 0;
    // A final page is shown and ends the procedure without asking anything.
    virtual bool isFinalPage() const;
};

// The text-mode wizard for programs without a window: pages by id on standard output and
// standard input, " [Q] " to quit. It reads whole lines (an answer keeps its first 127
// characters, a question reply its first 7; the rest of the line is dropped, so it never
// answers the next prompt) and writes UTF-8. At the end of input the run ends with 0 and a
// yes/no question is answered No, so a closed input never confirms anything or loops.
// Runs on the calling thread, which blocks while it waits for a line. Owns its pages.
class QZOREXT_EXPORT CZORWizard : public IZORWizard
{
public:
    CZORWizard();
    ~CZORWizard() override;

    CZORWizard(const CZORWizard &) = delete;
    CZORWizard &operator=(const CZORWizard &) = delete;

    int exec() override;
    // Writes the title, an empty line and the message to standard error.
    void ShowErrorMessage(const QString &message, const QString &title) override;
    // Yes|No: "no" in any case gives No, anything else Yes, the end of input No. Any other
    // buttons: waits for Enter and gives OK.
    int askQuestion(const QString &title, const QString &text, int buttons) override;
    void setStartId(int id) override { startId_ = id; }
    int nextId() const override;
    void next() override;

    // Takes ownership; a page already under the id is deleted.
    void addPage(int id, CZORWizardPage *page);

private:
    // One answer line; sets inputEnded_ when standard input can deliver no more.
    QString getInput(QString &defaultAnswer);

    int startId_ = 0;
    int currentId_ = 0;
    QMap<int, CZORWizardPage *> pages_;
    bool inputEnded_ = false;
};
