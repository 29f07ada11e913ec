/*
 * Base behaviour for dialogs: settings load before a modal run, validation on accept, help,
 * remembered sizes and placement on screen. The constructors share one setup routine, which
 * creates the validator and the help button with its controller. exec() loads the settings and
 * runs the dialog, accept() lets it close only if the fields validate, and finishing it saves the
 * settings. Remembered sizes take effect through sizeHint(), so they must be loaded before the
 * dialog is first laid out.
 */
#include "widgets/dialogs/qzordialog.h"

#include "core/qzordialoghelpers.h"
#include "core/qzorunsetcursor.h"
#include "core/qzorwidgethelpers.h"
#include "widgets/controls/qzorpushbutton.h"
#include "widgets/dialogs/qzorhelpbuttoncontroller.h"
#include "widgets/dialogs/validatefields_p.h"

#include <qzorcore/qzorconnect.h>
#include <qzorcore/qzorsettingsmgr.h>
#include <qzorhelp/qzorhelpassistant.h>
#include <uiparammodel/validator.h>
#include <zorusagestats/qzorstatisticstracker.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QScopedPointer>
#include <QScreen>
#include <QSettings>

using ui::param::model::ValidateFields;

namespace {
const QString kGuiGroup = QStringLiteral("GUI");
} // namespace

QZORDialog::QZORDialog(QWidget *parent, Qt::WindowFlags f) : QDialog(parent, f)
{
    setUp();
    // The button is in no layout yet and would otherwise appear in the dialog's top left corner.
    helpButton_->hide();
}

QZORDialog::QZORDialog(const QString &helpContext, QWidget *parent, Qt::WindowFlags f) : QDialog(parent, f)
{
    setUp();
    helpController_->setHelpContext(helpContext);
    helpButton_->hide();
}

QZORDialog::QZORDialog(const QZORStringPairList &helpContexts, QWidget *parent, Qt::WindowFlags f) : QDialog(parent, f)
{
    setUp();
    helpController_->setHelpContexts(helpContexts);
    helpButton_->hide();
}

void QZORDialog::setUp()
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // An empty validator from the start means accept() can use the pointer without a null check;
    // setValidatedFields() keeps this true by ignoring null.
    validatedFields_ = new ValidateFields;
    validatedFields_->setParent(this);
    setSizeGripEnabled(true);
    QZORSetWindowIcon(this);
    // finished() is emitted for accept and reject alike, so saveSettings() also runs after a
    // cancel.
    QZORConnect(this, SIGNAL(finished(int)), this, SLOT(saveSettings()));
    helpButton_ = new QZORPushButton(QStringLiteral("help"), tr("&Help"), this);
    helpController_ = new QZORHelpButtonController(helpButton_);
}

// Returns the button for the caller to place; the dialog keeps it as its child.
QWidget *QZORDialog::addHelpButton()
{
    helpController_->repopulateMenu();
    return helpButton_;
}

void QZORDialog::setHelpContext(const QString &context)
{
    helpController_->setHelpContext(context);
}

void QZORDialog::setHelpContexts(const QZORStringPairList &helpContexts)
{
    helpController_->setHelpContexts(helpContexts);
}

void QZORDialog::setValidatedFields(ValidateFields *fields)
{
    if (!fields)
        return;
    validatedFields_ = fields;
    fields->setParent(this);
}

void QZORDialog::setResizable(bool resizable)
{
    // The size rule belongs to the layout, so a call before one is installed has no effect.
    if (!layout())
        return;
    layout()->setSizeConstraint(resizable ? QLayout::SetDefaultConstraint : QLayout::SetFixedSize);
    setSizeGripEnabled(resizable);
}

void QZORDialog::loadSettings() {}

void QZORDialog::saveSettings() {}

int QZORDialog::exec()
{
    loadSettings();
    // Needs a name: a temporary would be destroyed at the end of the statement, while this object
    // lives until the dialog's event loop returns.
    QZORUnSetCursor lifted;
    return QDialog::exec();
}

void QZORDialog::setVisible(bool visible)
{
    // Centres only on the change from hidden to shown, so a repeated show does not move a window
    // the user has placed.
    if (visible && isHidden())
        centerWindow(this);
    QDialog::setVisible(visible);
}

void QZORDialog::accept()
{
    // If validation fails, the base accept() is not called: the dialog stays open and finished()
    // is not emitted.
    if (qzor::validateOrWarn(*validatedFields_, this, tr("Invalid Parameters")))
        QDialog::accept();
}

void QZORDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 || event->key() == Qt::Key_Help) {
        // The controller's answer decides whether the event counts as handled; either way the key
        // does not reach QDialog.
        event->setAccepted(helpController_->onHelpRequested());
        return;
    }
    QDialog::keyPressEvent(event);
}

void QZORDialog::showEvent(QShowEvent *event)
{
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window, and are not counted as a new showing. A dialog without an object name has nothing to
    // be logged under.
    if (!event->spontaneous() && !objectName().isEmpty()) {
        QZORStatisticsTracker *tracker = QZORStatisticsTracker::statisticsTracker();
        if (tracker->isTrackingStatistics())
            tracker->logDialogShown(objectName());
    }
    QDialog::showEvent(event);
}

// For the name "Find" the keys are GUI/FindWidth and GUI/FindHeight. The current remembered value
// serves as the default, and a stored text that is not a number leaves it unchanged.
void QZORDialog::loadSizeSettings(const QString &name)
{
    QScopedPointer<QSettings> settings(QZORSettingsMgr::getZORSettings(nullptr));
    settings->beginGroup(kGuiGroup);
    bool ok = false;
    const int width = settings->value(name + QStringLiteral("Width"), rememberedWidth_).toInt(&ok);
    if (ok)
        rememberedWidth_ = width;
    const int height = settings->value(name + QStringLiteral("Height"), rememberedHeight_).toInt(&ok);
    if (ok)
        rememberedHeight_ = height;
}

void QZORDialog::saveSizeSettings(const QString &name)
{
    QScopedPointer<QSettings> settings(QZORSettingsMgr::getZORSettings(nullptr));
    settings->beginGroup(kGuiGroup);
    settings->setValue(name + QStringLiteral("Width"), width());
    settings->setValue(name + QStringLiteral("Height"), height());
    settings->endGroup();
}

void QZORDialog::setRememberedSize(const QSize &size)
{
    rememberedWidth_ = size.width();
    rememberedHeight_ = size.height();
}

// Here -1 means not remembered, separately for each dimension: a width of 600 with a height of -1
// gives 600 by the normal hint's height.
QSize QZORDialog::sizeHint() const
{
    if (rememberedWidth_ == -1 && rememberedHeight_ == -1)
        return QDialog::sizeHint();
    const QSize hint = QDialog::sizeHint();
    return QSize(rememberedWidth_ == -1 ? hint.width() : rememberedWidth_,
                 rememberedHeight_ == -1 ? hint.height() : rememberedHeight_);
}

QSize QZORDialog::maximumZorDialogSize(const QPoint &position, bool fromPosition)
{
    const QScreen *holder = QGuiApplication::screenAt(position);
    if (!holder)
        holder = QGuiApplication::primaryScreen();
    const QRect screen = holder ? holder->geometry() : QRect(QPoint(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    // On a 1920 by 1080 screen this gives 1728 by 972. With fromPosition and a point 100 right of
    // and 50 below the screen's corner, 1628 by 922 remain.
    QSize size(int(screen.width() * 0.9), int(screen.height() * 0.9));
    if (fromPosition)
        size -= QSize(position.x() - screen.x(), position.y() - screen.y());
    return size;
}

void QZORDialog::adjustWindowPosition()
{
    const QRect frame = frameGeometry();
    const QScreen *own = screen();
    // A window that overlaps its screen's usable area even partly is left where it is.
    if (own && own->availableGeometry().intersects(frame))
        return;
    const QScreen *nearest = QGuiApplication::screenAt(frame.center());
    if (!nearest)
        nearest = QGuiApplication::primaryScreen();
    if (!nearest)
        return;
    const QRect available = nearest->availableGeometry();
    int x = frame.left();
    // Only an axis lying wholly outside is changed. With usable columns 0 to 1919, a frame 400
    // wide at x = 2500 moves to 1919 - 400 = 1519, and its y stays if it overlaps vertically.
    if (frame.left() > available.right())
        x = available.right() - frame.width();
    else if (frame.right() < available.left())
        x = available.left();
    int y = frame.top();
    if (frame.top() > available.bottom())
        y = available.bottom() - frame.height();
    if (frame.bottom() < available.top())
        y = available.top();
    move(x, y);
}

void QZORDialog::addShowChangesButton(const QString &html)
{
    showChangesText_ = html;
    if (html.isEmpty())
        return;
    auto *box = findChild<QDialogButtonBox *>();
    // The button box must already exist and be horizontal, because a vertical one has a different
    // layout class and the cast gives null. Then no button is added, though the text is kept.
    auto *row = box ? qobject_cast<QHBoxLayout *>(box->layout()) : nullptr;
    if (!row)
        return;
    auto *button = new QZORPushButton(QStringLiteral("ShowChanges"), QObject::tr("Show Changes"), box);
    row->insertWidget(0, button);
    QZORConnect(button, SIGNAL(clicked(bool)), this, SLOT(showChanges()));
}

void QZORDialog::showChanges()
{
    // The text is read at the click, so a later addShowChangesButton() call also changes what an
    // existing button shows.
    QZORHelpAssistant::instance().showHelp(QStringList{QStringLiteral("text/html"), showChangesText_}, true);
}
