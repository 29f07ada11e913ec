/*
 * Stacks layers that are all visible at once: a message page, an activity page, an optional
 * pass-through layer and the wrapped widget. The first two ignore the mouse; the pass-through
 * layer, when present, is on top and hands its events to the wrapped widget's eventFilter(), which
 * has to act on them itself. The control manager sits on that layer and reports when the mouse
 * enters or leaves a button or control. The display then takes the filter and the focus from the
 * wrapped widget, or gives them back.
 */
#include "widgets/panels/qzorheadupdisplay.h"

#include "widgets/controls/qzoriconbutton.h"
#include "widgets/indicators/qzoractivityindicator.h"
#include "widgets/panels/qzorheadupdisplaycontrolmanager_p.h"

#include <qzorlog/qzorlogmanager.h>

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

QZORHeadUpDisplayControlManager::QZORHeadUpDisplayControlManager(QWidget *parent) : QWidget(parent)
{
    setContentsMargins(0, 10, 0, 10);
    group_ = new QButtonGroup;
    // Not exclusive, since an exclusive group would not let the user uncheck the checked button.
    // onButtonToggled() keeps at most one button checked instead.
    group_->setExclusive(false);
    connect(group_, qOverload<QAbstractButton *, bool>(&QButtonGroup::buttonToggled), this,
            &QZORHeadUpDisplayControlManager::onButtonToggled);
    auto *layout = new QHBoxLayout(this);
    buttons_ = new QVBoxLayout;
    buttons_->addStretch(1);
    controls_ = new QStackedLayout;
    layout->addLayout(buttons_);
    layout->addLayout(controls_);
    layout->addStretch(1);
}

QZORHeadUpDisplayControlManager::~QZORHeadUpDisplayControlManager()
{
    // The group was created without a parent, so nothing else deletes it.
    delete group_;
}

// The title is read only here, so it must be set before the control is added. New buttons go to
// the top: adding A and then B gives the column B, A and the stretch.
QAbstractButton *QZORHeadUpDisplayControlManager::addControl(QWidget *control, const QIcon &icon)
{
    auto *button = new QZORIconButton(control->windowTitle() + QStringLiteral("- Control Button"), icon, this);
    button->setToolTip(control->windowTitle());
    button->setIconSize(QSize(36, 36));
    button->setCheckable(true);
    button->setChecked(false);
    buttons_->insertWidget(0, button);
    group_->addButton(button);
    button->installEventFilter(this);
    controls_->insertWidget(0, control);
    // Hidden after the insertion, because a stacked layout shows the first page it receives.
    control->hide();
    control->installEventFilter(this);
    controlOf_.insert(button, control);
    return button;
}

bool QZORHeadUpDisplayControlManager::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter)
        Q_EMIT entered();
    else if (event->type() == QEvent::Leave)
        Q_EMIT left();
    return QWidget::eventFilter(watched, event);
}

void QZORHeadUpDisplayControlManager::onButtonToggled(QAbstractButton *button, bool checked)
{
    QZORLogManager::instance()->logDebug(
        QStringLiteral("Button %1").arg(checked ? QStringLiteral("CHECKED") : QStringLiteral("UNCHECKED")));
    if (!checked) {
        if (QWidget *open = controls_->currentWidget())
            open->hide();
        return;
    }
    // Checking B while A is checked re-enters this method with A unchecked. A's control is still
    // the current page then and gets hidden. After the page switch below, the same nested call
    // would hide B's control.
    if (current_ && current_ != button)
        current_->setChecked(false);
    current_ = button;
    if (QWidget *control = controlOf_.value(button)) {
        controls_->setCurrentWidget(control);
        // Needed when the same button is checked again: its page is already current, so the layout
        // does not show the hidden control by itself.
        control->show();
    }
}

QZORHeadUpDisplay::QZORHeadUpDisplay(QWidget *widget, bool withControls, QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , widget_(widget)
{
    stack_ = new QStackedLayout(this);
    stack_->setStackingMode(QStackedLayout::StackAll);

    auto *messagePage = new QWidget;
    messagePage->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *messageLayout = new QHBoxLayout(messagePage);
    message_ = new QLabel;
    messageIndicator_ = new QZORActivityIndicator;
    messageLayout->addStretch();
    messageLayout->addWidget(message_, 0, Qt::AlignCenter);
    messageLayout->addWidget(messageIndicator_, 0, Qt::AlignCenter);
    messageLayout->addStretch();
    stack_->addWidget(messagePage);

    auto *activityPage = new QWidget;
    activityPage->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *activityLayout = new QVBoxLayout(activityPage);
    activityIndicator_ = new QZORActivityIndicator;
    activityLayout->addStretch();
    activityLayout->addWidget(activityIndicator_, 0, Qt::AlignRight);
    stack_->addWidget(activityPage);

    if (withControls) {
        passThrough_ = new QWidget;
        passThrough_->setAcceptDrops(true);
        passThrough_->setMouseTracking(true);
        passThrough_->grabGesture(Qt::PinchGesture);
        passThrough_->unsetCursor();
        if (widget)
            passThrough_->installEventFilter(widget);
        auto *passLayout = new QVBoxLayout(passThrough_);
        passLayout->setContentsMargins(0, 0, 0, 0);
        controls_ = new QZORHeadUpDisplayControlManager;
        controls_->setMouseTracking(true);
        passLayout->addWidget(controls_);
        passLayout->addStretch(1);
        connect(controls_, &QZORHeadUpDisplayControlManager::entered, this,
                &QZORHeadUpDisplay::onControlWidgetMouseEntered);
        connect(controls_, &QZORHeadUpDisplayControlManager::left, this, &QZORHeadUpDisplay::onControlWidgetMouseLeft);
        // By signature: only some wrapped widgets announce their cursor.
        if (widget && widget->metaObject()->indexOfSignal("cursorChanged(QCursor)") >= 0)
            connect(widget, SIGNAL(cursorChanged(QCursor)), this, SLOT(onCursorChanged(QCursor)));
        stack_->addWidget(passThrough_);
    }
    if (widget)
        stack_->addWidget(widget);
    // Raises the layer over the other pages. Without controls the message page, added first, stays
    // current.
    if (passThrough_)
        stack_->setCurrentWidget(passThrough_);
}

QAbstractButton *QZORHeadUpDisplay::addControlWidget(QWidget *control, const QIcon &icon)
{
    if (!control || !controls_)
        return nullptr;
    return controls_->addControl(control, icon);
}

void QZORHeadUpDisplay::enterEvent(QEvent *event)
{
    if (widget_)
        widget_->setFocus(Qt::OtherFocusReason);
    QWidget::enterEvent(event);
}

void QZORHeadUpDisplay::leaveEvent(QEvent *event)
{
    if (widget_)
        widget_->clearFocus();
    QWidget::leaveEvent(event);
}

// The pass-through layer covers the wrapped widget, so the mouse shows the layer's cursor and not
// the widget's own.
void QZORHeadUpDisplay::onCursorChanged(const QCursor &cursor)
{
    if (passThrough_)
        passThrough_->setCursor(cursor);
}

// Mouse events that the controls ignore travel up to the pass-through layer; with the filter off,
// they do not go on to the wrapped widget.
void QZORHeadUpDisplay::onControlWidgetMouseEntered()
{
    if (!widget_)
        return;
    widget_->clearFocus();
    if (passThrough_)
        passThrough_->removeEventFilter(widget_);
}

void QZORHeadUpDisplay::onControlWidgetMouseLeft()
{
    if (!widget_)
        return;
    widget_->setFocus(Qt::OtherFocusReason);
    if (passThrough_)
        passThrough_->installEventFilter(widget_);
}
