/*
 * Builds a two-field link form and couples its fields: each change of the address runs a slot that
 * may copy it into the display string. The slot compares the display string with the last text it
 * put there, so it needs no separate flag for an edit by the user.
 */
#include "editors/richtext/qzorhrefdialog.h"

#include "widgets/controls/qzorlineedit.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QUrl>

QZORHRefDialog::QZORHRefDialog(QWidget *parent) : QZORDialog(parent)
{
    setRememberedSize(QSize(500, -1));
    setupUi();
}

void QZORHRefDialog::setupUi()
{
    setWindowTitle(tr("Enter Link"));
    auto *grid = new QGridLayout(this);
    auto *displayLabel = new QLabel(tr("Display String:"), this);
    displayLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    displayEdit_ = new QZORLineEdit(QStringLiteral("DisplayString"), this);
    displayEdit_->setToolTip(tr("Text to show to user that is associated with this URL"));
    auto *urlLabel = new QLabel(tr("Link To:"), this);
    urlLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    urlEdit_ = new QZORLineEdit(QStringLiteral("LinkTo"), this);
    urlEdit_->setToolTip(tr("To what URL should this link go?"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    grid->addWidget(displayLabel, 0, 0);
    grid->addWidget(displayEdit_, 0, 1);
    grid->addWidget(urlLabel, 1, 0);
    grid->addWidget(urlEdit_, 1, 1);
    grid->addWidget(buttons, 2, 0, 1, 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &QZORHRefDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QZORHRefDialog::reject);
    connect(urlEdit_, &QLineEdit::textChanged, this, &QZORHRefDialog::onHrefChange);
    displayEdit_->setFocus();
}

QString QZORHRefDialog::displayString() const
{
    return displayEdit_->text();
}

void QZORHRefDialog::setDisplayString(const QString &text)
{
    displayEdit_->setText(text);
}

QString QZORHRefDialog::href() const
{
    const QString text = urlEdit_->text();
    if (QUrl(text, QUrl::TolerantMode).scheme().isEmpty())
        return QStringLiteral("http://") + text;
    return text;
}

void QZORHRefDialog::sethref(const QString &url)
{
    urlEdit_->setText(url);
}

void QZORHRefDialog::onHrefChange(const QString &newText)
{
    // Both strings start empty, so typing "a" and then "ab" copies each in turn. Once the display
    // string reads "Home" it no longer equals "ab": the memory is cleared and the copying stops.
    // Emptying the display string makes the two equal again, and the next change of the address is
    // copied. As setText also emits textChanged, sethref() comes through here too.
    if (displayEdit_->text() == lastDisplayString_) {
        displayEdit_->setText(newText);
        lastDisplayString_ = newText;
    } else {
        lastDisplayString_.clear();
    }
}
