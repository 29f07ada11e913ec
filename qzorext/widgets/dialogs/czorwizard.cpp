/*
 * Runs a wizard as a loop over standard input and output. exec() shows the page under currentId_,
 * reads answers through getInput() until the page accepts one, then asks that page for the next
 * id. readLine() does the reading for both getInput() and askQuestion(), and both report the end
 * of input in inputEnded_. Pages must be added, and the start id set, before exec().
 */
#include "widgets/dialogs/czorwizard.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <iostream>
#include <string>

namespace {

constexpr int kAnswerLimit = 127;
constexpr int kReplyLimit = 7;

void write(const QString &text)
{
    std::cout << text.toUtf8().constData();
}

void writeLine(const QString &text = QString())
{
    // std::endl also flushes, which write() does not; a prompt left open by write() reaches the
    // screen through the flush in readLine().
    std::cout << text.toUtf8().constData() << std::endl;
}

// One whole line of standard input cut to limit characters; false at the end of input.
bool readLine(int limit, QString &line)
{
    std::cout.flush();
    std::string raw;
    if (!std::getline(std::cin, raw))
        return false;
    // getline() removes only the line feed, so a CR LF line still ends in a carriage return that
    // would spoil comparisons.
    if (!raw.empty() && raw.back() == '\r')
        raw.pop_back();
    // The cut comes after decoding and counts QString units, not bytes, so it cannot split a UTF-8
    // sequence.
    line = QString::fromUtf8(raw.data(), int(raw.size())).left(limit);
    return true;
}

void clearTerminal()
{
    // Terminal escape sequences: cursor to the top left, then erase the screen.
    std::cout << "\x1b[H\x1b[2J";
}

} // namespace

CZORWizardPage::~CZORWizardPage() = default;

bool CZORWizardPage::isFinalPage() const
{
    return false;
}

CZORWizard::CZORWizard() = default;

CZORWizard::~CZORWizard()
{
    qDeleteAll(pages_);
}

void CZORWizard::addPage(int id, CZORWizardPage *page)
{
    // Adding the same page again under its id must not delete it. A page may stand under one id
    // only, because the destructor deletes the page of each entry.
    CZORWizardPage *old = pages_.value(id, nullptr);
    if (old != page)
        delete old;
    pages_.insert(id, page);
}

int CZORWizard::nextId() const
{
    // value() looks the page up without adding an entry, which this const method could not do.
    CZORWizardPage *page = pages_.value(currentId_, nullptr);
    return page ? page->nextId() : -1;
}

void CZORWizard::next()
{
    // Moves on without validating an answer or showing anything. An unknown id gains a null entry
    // here, which exec() treats as a missing page.
    CZORWizardPage *&page = pages_[currentId_];
    if (page)
        currentId_ = page->nextId();
}

int CZORWizard::exec()
{
    // Each run starts afresh from startId_; a start id of -1 counts as a procedure that is already
    // complete.
    currentId_ = startId_;
    if (currentId_ == -1)
        return 1;
    for (;;) {
        CZORWizardPage *page = pages_[currentId_];
        if (!page)
            return 0;
        QString defaultAnswer;
        page->initializePage(defaultAnswer);
        // Tested after initializePage(), so the final page's text is printed but no quit line or
        // prompt follows.
        if (page->isFinalPage())
            return 1;
        writeLine();
        writeLine(QStringLiteral(" [Q] ") + QCoreApplication::translate("CZORWizard", "Quit the Wizard."));
        // A rejected answer repeats only the prompt, not the page's text.
        for (;;) {
            QString answer = getInput(defaultAnswer);
            if (inputEnded_)
                return 0;
            // The default is put in before the quit test and validatePage(), so it is treated just
            // like a typed answer.
            if (answer.isEmpty())
                answer = defaultAnswer;
            // The first letter alone decides, so "quit" and "Q" both end the run and
            // validatePage() never sees an answer beginning with q.
            if (answer.startsWith(QLatin1Char('q'), Qt::CaseInsensitive))
                return 0;
            if (page->validatePage(answer))
                break;
        }
        currentId_ = page->nextId();
        if (currentId_ == -1)
            return 1;
    }
}

QString CZORWizard::getInput(QString &defaultAnswer)
{
    writeLine();
    if (!defaultAnswer.isEmpty())
        write(QStringLiteral(" [") + defaultAnswer + QStringLiteral("]"));
    write(QStringLiteral(" > "));
    QString line;
    // Set anew on each read. On failure the line stays empty, so exec() has to test this flag
    // before it takes an empty answer for the default.
    inputEnded_ = !readLine(kAnswerLimit, line);
    if (inputEnded_)
        writeLine();
    return line;
}

void CZORWizard::ShowErrorMessage(const QString &message, const QString &title)
{
    std::cerr << title.toUtf8().constData() << std::endl << std::endl << message.toUtf8().constData() << std::endl;
}

int CZORWizard::askQuestion(const QString &title, const QString &text, int buttons)
{
    // The combination must match exactly; Yes|No|Cancel, for instance, gets the Enter prompt and
    // returns Ok.
    const bool yesNo = buttons == (QMessageBox::Yes | QMessageBox::No);
    clearTerminal();
    writeLine(title);
    writeLine();
    writeLine(text);
    writeLine();
    if (yesNo) {
        writeLine(QCoreApplication::translate("CZORWizard", "Please answer Yes or No."));
        writeLine();
        write(QStringLiteral(" > "));
    } else {
        writeLine(QCoreApplication::translate("CZORWizard", "Hit <Enter> to continue."));
    }
    QString reply;
    const bool got = readLine(kReplyLimit, reply);
    if (!got)
        inputEnded_ = true;
    clearTerminal();
    std::cout.flush();
    if (!yesNo)
        return QMessageBox::Ok;
    // The whole reply is compared: "NO" gives No, while an empty line gives Yes.
    if (!got || reply.compare(QStringLiteral("No"), Qt::CaseInsensitive) == 0)
        return QMessageBox::No;
    return QMessageBox::Yes;
}
