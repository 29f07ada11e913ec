/*
 * Shows caller-supplied HTML in a read-only view after taking quoted style and color attributes
 * out of its links.
 */
#include "widgets/dialogs/qzormoreinformationdialog.h"

#include <QDialogButtonBox>
#include <QRegularExpression>
#include <QTextEdit>
#include <QVBoxLayout>

// The pointers do not own the widgets: adding them to the dialog's layout makes the dialog their
// parent, which deletes them.
struct QZORMoreInformationDialog::Ui
{
    QTextEdit *textEdit = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
};

QZORMoreInformationDialog::QZORMoreInformationDialog(QWidget *parent) : QZORDialog(parent), ui_(new Ui)
{
    ui_->textEdit = new QTextEdit;
    ui_->textEdit->setObjectName(QStringLiteral("TextEdit"));
    ui_->textEdit->viewport()->setObjectName(QStringLiteral("qteTextEdit"));
    ui_->textEdit->setReadOnly(true);
    ui_->textEdit->setMinimumSize(400, 400);
    ui_->buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Horizontal);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ui_->textEdit);
    layout->addSpacing(5);
    layout->addWidget(ui_->buttonBox);
    connect(ui_->buttonBox, &QDialogButtonBox::accepted, this, &QZORDialog::accept);
}

// Defined here because QScopedPointer needs the complete Ui type to delete it.
QZORMoreInformationDialog::~QZORMoreInformationDialog() = default;

void QZORMoreInformationDialog::setContent(const QString &html)
{
    // Links take the view's palette: a colour or style of their own would vanish on one theme.
    static const QRegularExpression linkStyle(
        QStringLiteral("(<a\\b[^>]*?)\\s+(?:style|color)\\s*=\\s*(\"[^\"]*\"|'[^']*')"),
        QRegularExpression::CaseInsensitiveOption);
    QString cleaned = html;
    // A match starts at the tag, so one pass removes at most one attribute per link. A link with
    // both style and color needs two passes; each pass shortens the text, so the loop ends.
    while (cleaned.contains(linkStyle))
        cleaned.replace(linkStyle, QStringLiteral("\\1"));
    ui_->textEdit->setHtml(cleaned);
    ui_->textEdit->moveCursor(QTextCursor::Start);
}
