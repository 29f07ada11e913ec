/*
 * Runs modal message boxes through one general function and remembers the messages the user chose
 * to skip. The convenience functions pick icon, buttons and default button, and reduce the answer
 * to a bool where two outcomes are enough. The long showMessageBox() composes the text, asks
 * QZORSavedContext whether the message is already skipped, and only then builds the box, runs it
 * and saves a new skip. The skip list lives in the settings and is read afresh for each check, so
 * no copy of it has to be kept in step.
 */
#include "widgets/dialogs/qzormessagebox.h"

#include "core/qzorunsetcursor.h"
#include "core/qzorwidgethelpers.h"
#include "widgets/controls/focuspass_p.h"
#include "widgets/controls/linksafety_p.h"
#include "widgets/controls/qzorcheckbox.h"

#include <qzorcore/qzorconnect.h>
#include <qzorcore/qzorsettingsmgr.h>
#include <qzorhelp/qzorhelpassistant.h>

#include <QCryptographicHash>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

const QString kSkipKey = QStringLiteral("Dialog IDs to Skip");
const ZORStatValType kSkipValueType = 0;

QVariantList skipList()
{
    return QZORSettingsMgr::instance()->value(kSkipValueType, kSkipKey, QVariant()).toList();
}

QString titleFor(QWidget *parent, const QString &title, const QString &fallback)
{
    if (!title.isEmpty())
        return title;
    if (parent && !parent->window()->windowTitle().isEmpty())
        return parent->window()->windowTitle();
    return fallback;
}

} // namespace

// One changed character in the identifier gives another digest, so a reworded message counts as
// new and its earlier skip no longer matches.
QZORSavedContext::QZORSavedContext(const QString &identifier)
    : digest_(QCryptographicHash::hash(identifier.toUtf8(), QCryptographicHash::Sha1))
{}

bool QZORSavedContext::exists() const
{
    for (const QVariant &entry : skipList()) {
        // The type is tested first because toByteArray() would also convert a string entry, which
        // must not count as a digest.
        if (entry.type() == QVariant::ByteArray && entry.toByteArray() == digest_)
            return true;
    }
    return false;
}

void QZORSavedContext::save()
{
    // The list is read again here, so digests added since an earlier exists() are kept when the
    // whole list is written back.
    QVariantList list = skipList();
    if (list.contains(QVariant(digest_)))
        return;
    list.append(QVariant(digest_));
    QZORSettingsMgr::instance()->setValue(kSkipValueType, kSkipKey, list);
}

// Help is taken out of buttons and added separately, so the box has exactly one Help button and
// helpButton_ points to it, whether or not the caller asked for Help. A skipOptions of 0 gives no
// check box; 1, 2 and 3 each give one.
QZORMessageBox::QZORMessageBox(QMessageBox::Icon icon, const QString &title, const QString &text,
                               QMessageBox::StandardButtons buttons, int skipOptions, QWidget *parent,
                               Qt::WindowFlags f)
    : QMessageBox(icon, title, text, buttons & ~QMessageBox::StandardButtons(QMessageBox::Help), parent, f)
    , skippable_((skipOptions & 3) != 0)
{
    helpButton_ = addButton(QMessageBox::Help);
    if (skippable_) {
        // The box's own check-box place: the button row is laid out afresh whenever a button
        // is added (the detail text adds one), which would drop a widget put into it.
        checkBox_ = new QZORCheckBox(QStringLiteral("Remind"), tr("Skip this warning in the future"), this);
        setCheckBox(checkBox_);
    }
    QZORConnect(helpButton_, SIGNAL(clicked()), this, SLOT(onHelpRequested()));
    // QLabel emits linkActivated() only while it does not open links itself, hence the switch to
    // false. Only labels that exist now are covered: one created later, as by
    // setInformativeText(), would not reach onLinkActivated().
    for (QLabel *label : findChildren<QLabel *>()) {
        label->setOpenExternalLinks(false);
        label->installEventFilter(this);
        QZORConnect(label, SIGNAL(linkActivated(QString)), this, SLOT(onLinkActivated(QString)));
    }
    // Keyboard access to links lets the text label take the focus by Tab, which is why
    // eventFilter() watches the labels for FocusIn.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
}

bool QZORMessageBox::dontRemindMeAgainChecked() const
{
    return checkBox_ && checkBox_->isChecked();
}

void QZORMessageBox::setCheckBoxMessage(const QString &text)
{
    if (checkBox_)
        checkBox_->setText(text);
}

void QZORMessageBox::setVisible(bool visible)
{
    // A visible box keeps its place. Help ends exec() and hides the box, so it is centred again
    // when showMessageBox() reopens it.
    if (visible && isHidden())
        centerWindow(this);
    QMessageBox::setVisible(visible);
}

bool QZORMessageBox::onHelpRequested()
{
    if (!QZORHelpAssistant::hasKeyword(helpKeyword_))
        return false;
    QZORHelpAssistant::instance().showHelp(helpKeyword_, true);
    return true;
}

void QZORMessageBox::onLinkActivated(const QString &link)
{
    qzor::openLink(link);
}

void QZORMessageBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 || event->key() == Qt::Key_Help) {
        // The key counts as handled only if a topic was shown; the base class does not see it in
        // either case.
        event->setAccepted(onHelpRequested());
        return;
    }
    QMessageBox::keyPressEvent(event);
}

void QZORMessageBox::showEvent(QShowEvent *event)
{
    QMessageBox::showEvent(event);
    activateWindow();
    // helpKeyword_ is set after construction, so the button's visibility can only be settled when
    // the box is shown.
    helpButton_->setVisible(QZORHelpAssistant::hasKeyword(helpKeyword_));
}

bool QZORMessageBox::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && qobject_cast<QLabel *>(object))
        qzor::passTabFocus(object, static_cast<QFocusEvent *>(event));
    return QMessageBox::eventFilter(object, event);
}

// The skip check comes before the box is built, and a skipped message returns defaultButton, not
// the answer given when the skip was chosen. For example, a skippable showWarning() with ask
// returns true once it is skipped, because its default is Yes.
QMessageBox::StandardButton QZORMessageBox::showMessageBox(
    QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text, const QString &secondText,
    const QString &detailedText, const QString &checkBoxText, const QString &helpKeyword, const QString &messageId,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton, int skipOptions, bool &skipChosen,
    const QHash<int, QString> &buttonTexts)
{
    // A lone text stays in normal weight; with a second text the first turns bold and a blank line
    // separates them. Both strings go into one arg() call, so a "%2" inside the first is not taken
    // for a placeholder.
    const auto compose = [&text, &secondText](QString (*sanitize)(const QString &)) {
        return secondText.isEmpty() ? sanitize(text)
                                    : QStringLiteral("<b>%1</b><br/><br/>%2").arg(sanitize(text), sanitize(secondText));
    };
    // Either text may carry a server's or engine's message: a web link shows where it goes.
    const QString composed = compose(qzor::sanitizedOutsideHtml);
    // Skipped boxes are remembered by the digest of the text as composed before addresses were
    // written out, so that the skips users already chose still hold.
    QZORSavedContext context(messageId.isEmpty() ? compose(qzor::sanitizedHtml) : messageId);
    // Only RememberSkip consults the list. With OfferSkip alone the box appears each time, though
    // a ticked check box is still saved below.
    if ((skipOptions & RememberSkip) && context.exists())
        return defaultButton;

    QZORMessageBox box(icon, title, composed, buttons, skipOptions, parent,
                       Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    box.setTextFormat(Qt::RichText);
    if (!detailedText.isEmpty())
        box.setDetailedText(detailedText);
    if (!checkBoxText.isEmpty())
        box.setCheckBoxMessage(checkBoxText);
    box.helpKeyword_ = helpKeyword;
    for (auto it = buttonTexts.constBegin(); it != buttonTexts.constEnd(); ++it) {
        // button() returns null for a button the box does not have, so surplus entries in
        // buttonTexts are ignored.
        if (QAbstractButton *button = box.button(QMessageBox::StandardButton(it.key())))
            button->setText(it.value());
    }
    box.setDefaultButton(defaultButton);

    int result = -1;
    {
        QZORUnSetCursor lifted;
        // QMessageBox ends exec() on a click on Help as well, so the box is run again until
        // something else closes it. The topic itself was already opened by onHelpRequested(),
        // through the button's clicked() signal.
        do {
            result = box.exec();
        } while (box.clickedButton() == box.helpButton_);
    }
    // A result of -1 counts as Cancel even in a box without that button, so the functions that
    // compare the answer with Yes or Ok then see a refusal.
    const QMessageBox::StandardButton answer =
        result == -1 ? QMessageBox::Cancel : box.standardButton(box.clickedButton());
    skipChosen = box.dontRemindMeAgainChecked();
    // The skip is saved whatever the answer was, No and Cancel included.
    if (skipChosen)
        context.save();
    return answer;
}

QMessageBox::StandardButton QZORMessageBox::showMessageBox(QWidget *parent, QMessageBox::Icon icon,
                                                           const QString &title, const QString &text,
                                                           const QString &secondText, const QString &detailedText,
                                                           QMessageBox::StandardButtons buttons,
                                                           QMessageBox::StandardButton defaultButton, int skipOptions,
                                                           bool &skipChosen)
{
    return showMessageBox(parent, icon, title, text, secondText, detailedText, QString(), QString(), QString(), buttons,
                          defaultButton, skipOptions, skipChosen, {});
}

void QZORMessageBox::showInformation(QWidget *parent, const QString &text, const QString &secondText,
                                     const QString &title)
{
    bool skip = false;
    showMessageBox(parent, Information, titleFor(parent, title, tr("Information")), text, secondText, QString(), Ok, Ok,
                   0, skip);
}

void QZORMessageBox::showError(QWidget *parent, const QString &text, const QString &secondText, const QString &title,
                               const QString &helpKeyword)
{
    bool skip = false;
    showMessageBox(parent, Critical, titleFor(parent, title, tr("Error")), text, secondText, QString(), QString(),
                   helpKeyword, QString(), Ok, Ok, 0, skip, {});
}

bool QZORMessageBox::showWarning(QWidget *parent, const QString &text, const QString &secondText,
                                 const QString &helpKeyword, const QString &title, const QString &messageId, bool ask,
                                 bool skippable)
{
    QString second = secondText;
    // The question joins the second text, so a warning with ask always shows its first text in
    // bold. Without a messageId the translated question also enters the digest, and a skip then
    // holds only for the language it was chosen in.
    if (ask)
        second += QStringLiteral("<br/><br/>") + tr("Are you sure you want to continue?") + QStringLiteral("<br/>");
    bool skip = false;
    const QMessageBox::StandardButton answer = showMessageBox(
        parent, Warning, titleFor(parent, title, tr("Warning")), text, second, QString(), QString(), helpKeyword,
        messageId, ask ? (Yes | No) : StandardButtons(Ok), ask ? Yes : Ok, skippable ? RememberSkip : 0, skip, {});
    return !ask || answer == Yes;
}

bool QZORMessageBox::showQuestion(QWidget *parent, const QString &text, const QString &secondText, const QString &title,
                                  const QString &yesText)
{
    QHash<int, QString> texts;
    // Only the label changes: with yesText "Delete" the buttons read Delete and Cancel, and the
    // latter is still No and gives false.
    if (!yesText.isEmpty()) {
        texts.insert(Yes, yesText);
        texts.insert(No, tr("Cancel"));
    }
    bool skip = false;
    return showMessageBox(parent, Question, titleFor(parent, title, tr("Question")), text, secondText, QString(),
                          QString(), QString(), QString(), Yes | No, Yes, 0, skip, texts)
           == Yes;
}

bool QZORMessageBox::showOkCancel(QWidget *parent, const QString &text, const QString &secondText, const QString &title)
{
    bool skip = false;
    return showMessageBox(parent, NoIcon, titleFor(parent, title, tr("Warning")), text, secondText, QString(),
                          Ok | Cancel, Ok, 0, skip)
           == Ok;
}

QMessageBox::StandardButton QZORMessageBox::showYesNoCancelQuestion(QWidget *parent, const QString &text,
                                                                    const QString &secondText, const QString &title,
                                                                    const QHash<int, QString> &buttonTexts)
{
    bool skip = false;
    // The button itself is returned because No and Cancel must stay distinct for the caller.
    return showMessageBox(parent, Question, titleFor(parent, title, tr("Question")), text, secondText, QString(),
                          QString(), QString(), QString(), Yes | No | Cancel, Yes, 0, skip, buttonTexts);
}
