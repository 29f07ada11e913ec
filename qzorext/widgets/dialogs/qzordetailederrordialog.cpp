/*
 * Extends a message box with a button that opens the detail lines in a second window. The
 * constructor only keeps heading and text; exec() turns them into the displayed message, so a box
 * shown by other means has no message text.
 */
#include "widgets/dialogs/qzordetailederrordialog.h"

#include "widgets/controls/linksafety_p.h"
#include "widgets/controls/qzorpushbutton.h"
#include "widgets/dialogs/qzormoreinformationdialog.h"

#include <qzorcore/qzorconnect.h>

#include <QHBoxLayout>

QZORDetailedErrorDialog::QZORDetailedErrorDialog(QMessageBox::Icon icon, const QString &title, const QString &heading,
                                                 const QString &text, const QStringList &details,
                                                 const QString &detailsButtonText, QWidget *parent)
    : QMessageBox(icon, title, QString(), QMessageBox::Close, parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , title_(title)
    , heading_(heading)
    , text_(text)
    , details_(details)
    , detailsButtonText_(detailsButtonText)
{
    setStandardButtons(QMessageBox::Close);
    setWindowTitle(title_);
    setTextFormat(Qt::RichText);
    // The button goes into the first horizontal layout found in the box. If there is none, the box
    // works without a details button.
    if (auto *row = findChild<QHBoxLayout *>()) {
        auto *button = new QZORPushButton(QStringLiteral("ShowDetails"), detailsButtonText_, this);
        row->insertWidget(0, button, 0, Qt::AlignLeft);
        row->insertSpacing(1, 15);
        QZORConnect(button, SIGNAL(clicked()), this, SLOT(detailsClicked()));
    }
}

int QZORDetailedErrorDialog::exec()
{
    // Both parts are sanitised before being put between the tags, so the added paragraph and bold
    // markup stays intact.
    setText(QStringLiteral("<p><b>%1</b>").arg(qzor::sanitizedOutsideHtml(heading_)) + QStringLiteral("<p>")
            + qzor::sanitizedOutsideHtml(text_));
    return QDialog::exec();
}

void QZORDetailedErrorDialog::detailsClicked()
{
    QStringList lines;
    // Lines are escaped one by one before joining; escaping the joined text would also turn the
    // line breaks into visible text.
    for (const QString &line : qAsConst(details_))
        lines.append(line.toHtmlEscaped());
    QZORMoreInformationDialog details(this);
    details.setWindowTitle(windowTitle());
    details.setContent(lines.join(QStringLiteral("<br>")));
    details.exec();
}
