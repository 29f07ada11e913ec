/*
 * Folds a group box by hiding the widgets of its layout and reporting a header-high size hint, and
 * restores them on unfolding. Mouse, keys, checking and disabling all end in setIsOpen(), which
 * switches the children, records the height change, emits disclosureToggled and queues the resize
 * of the dialog. Before the first show only the wanted state is stored, and showEvent() does the
 * folding. While folded, an event filter on the hidden widgets keeps capturedVisibility_ in step
 * with what their owner shows or hides.
 */
#include "widgets/controls/qzordisclosuregroupbox.h"

#include <qzorres/qzorresourcemanager.h>

#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QTimer>

#include "core/qzordialoghelpers.h"

QZORDisclosureGroupBox::QZORDisclosureGroupBox(QWidget *parent) : QGroupBox(parent)
{
    setUp();
}

QZORDisclosureGroupBox::QZORDisclosureGroupBox(const QString &title, QWidget *parent) : QGroupBox(title, parent)
{
    setObjectName(QStringLiteral("grp"));
    setUp();
}

QZORDisclosureGroupBox::QZORDisclosureGroupBox(const QString &name, const QString &title, QWidget *parent)
    : QGroupBox(title, parent)
{
    // The name "Options" gives the object name "grpOptions".
    setObjectName(QStringLiteral("grp") + name);
    setUp();
}

void QZORDisclosureGroupBox::setUp()
{
    connect(this, &QGroupBox::clicked, this, &QZORDisclosureGroupBox::onClicked);
    // A shortcut with widget context works only through an action added to that widget, hence
    // addAction().
    addAction(new QZORDisclosureGroupOpenAct(this));
    addAction(new QZORDisclosureGroupCloseAct(this));
}

// Does nothing on a box that is not collapsible. A repeated state, or a call before the first
// show, is only stored: no signal, no resize.
void QZORDisclosureGroupBox::setIsOpen(bool open)
{
    if (!collapsible_)
        return;
    if (open == open_ || firstShowPending_) {
        open_ = open;
    } else {
        const QSize before = size();
        showChildren(open);
        // showChildren() has already switched open_, so sizeHint() describes the new state.
        // Folding a box 200 high to a 20 high header gives 180; unfolding it to a hint of 200
        // gives -180. A hidden box keeps the previous value, its size being no measure.
        if (isVisible())
            heightDifference_ = before.height() - sizeHint().height();
        // Emitted once the state and the height difference are set, so slots can read both, but
        // before the dialog is resized.
        Q_EMIT disclosureToggled(open);
        if (dialog_ && isVisible()) {
            QTimer::singleShot(0, this, &QZORDisclosureGroupBox::onResizeTimer);
            // Delivers the events already posted to this box now instead of at the next turn of
            // the event loop.
            if (!updateParents_)
                QCoreApplication::sendPostedEvents(this, 0);
        }
    }
    applySizePolicy();
}

void QZORDisclosureGroupBox::applySizePolicy()
{
    // A fixed height stops the parent layout from giving spare space to a folded header. The
    // control type changes as well because styles may choose layout spacing by it.
    if (open_)
        setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred, QSizePolicy::GroupBox));
    else
        setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed, QSizePolicy::Line));
}

void QZORDisclosureGroupBox::showChildren(bool open)
{
    if (open == open_)
        return;
    // open_ has to change before the walk: when unfolding, the event filters are still installed,
    // and eventFilter() ignores the resulting Show events only because open_ is already true. The
    // size hints asked for afterwards depend on it too.
    open_ = open;
    walkLayout(layout(), open);
    updateGeometries();
}

void QZORDisclosureGroupBox::updateGeometries()
{
    updateGeometry();
    // Ancestors are told from the inside out, stopping below the dialog; with no dialog set, the
    // loop runs up to the top-level window.
    if (updateParents_) {
        for (QWidget *p = parentWidget(); p && p != dialog_; p = p->parentWidget())
            p->updateGeometry();
    }
    if (!dialog_)
        update();
}

// Recurses into nested layouts, while spacers, being neither widget nor layout, are passed over.
// Children that are in no layout are left alone.
void QZORDisclosureGroupBox::walkLayout(QLayout *layout, bool open)
{
    if (!layout)
        return;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QWidget *w = item->widget()) {
            if (open) {
                // A widget that was never captured is shown.
                w->setVisible(capturedVisibility_.value(w, true));
            } else {
                // Our own hiding must not be mistaken for the owner's.
                w->removeEventFilter(this);
                // isHidden() tells whether the widget itself was hidden, so a field its owner had
                // hidden stays hidden after unfolding.
                if (isVisible())
                    capturedVisibility_.insert(w, !w->isHidden());
                w->hide();
                w->installEventFilter(this);
            }
        } else if (QLayout *nested = item->layout()) {
            walkLayout(nested, open);
        }
    }
}

void QZORDisclosureGroupBox::setCollapsible(bool collapsible)
{
    if (collapsible == collapsible_)
        return;
    // Must come before collapsible_ is cleared, since setIsOpen() returns at once for a box that
    // is not collapsible and the children would stay hidden.
    if (!collapsible && !open_)
        setIsOpen(true);
    collapsible_ = collapsible;
    update();
}

void QZORDisclosureGroupBox::setTextEnabled(bool enabled)
{
    textEnabled_ = enabled;
    update();
}

void QZORDisclosureGroupBox::setValid(bool valid)
{
    valid_ = valid;
    update(arrowRect().united(iconRect()));
}

void QZORDisclosureGroupBox::updateCapturedVisibility(QWidget *widget, bool visible)
{
    auto it = capturedVisibility_.find(widget);
    if (it != capturedVisibility_.end())
        *it = visible;
}

QRectF QZORDisclosureGroupBox::textRect() const
{
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    return QRectF(style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this));
}

// SC_CustomBase lies outside Qt's own group box parts, so the style in use has to supply this
// rectangle.
QRect QZORDisclosureGroupBox::arrowRect() const
{
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_CustomBase, this);
}

QRect QZORDisclosureGroupBox::iconRect() const
{
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect check = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, this);
    const QRectF text = textRect();
    // A square as high as the taller of check box and title, placed at the title's right end:
    // heights 16 and 18 give 18 by 18.
    const int side = int(std::max<qreal>(check.height(), text.height()));
    return QRect(int(text.right()), arrowRect().top() + 1, side, side);
}

QSize QZORDisclosureGroupBox::sizeHint() const
{
    QSize hint = QWidget::sizeHint();
    if (collapsible_ && !open_) {
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        const QRect label = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
        const QRect check = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, this);
        // A folded box is as high as the taller of title and check box: 15 and 13 give 15.
        hint.setHeight(std::max(label.height(), check.height()));
    }
    return hint;
}

// When folded, the minimum equals the hint, and heightForWidth() gives the same height, so layouts
// get one consistent answer.
QSize QZORDisclosureGroupBox::minimumSizeHint() const
{
    return open_ ? QGroupBox::minimumSizeHint() : sizeHint();
}

int QZORDisclosureGroupBox::heightForWidth(int width) const
{
    return open_ ? QWidget::heightForWidth(width) : sizeHint().height();
}

void QZORDisclosureGroupBox::onClicked(bool checked)
{
    // Checking the box unfolds it; unchecking leaves it as it is.
    if (checked && !open_)
        setIsOpen(true);
}

void QZORDisclosureGroupBox::onResizeTimer()
{
    QZORResizeDialog(dialog_, heightDifference_, 0);
    // The tab order is set up once, on the first run of this slot that finds the box open.
    if (open_ && tabOrderPending_) {
        autoTabOrder(this, true);
        tabOrderPending_ = false;
    }
}

bool QZORDisclosureGroupBox::eventFilter(QObject *watched, QEvent *event)
{
    if (!open_ && isVisible() && !event->spontaneous()
        && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        auto it = capturedVisibility_.find(qobject_cast<QWidget *>(watched));
        if (it != capturedVisibility_.end())
            *it = event->type() == QEvent::Show;
    }
    return QGroupBox::eventFilter(watched, event);
}

void QZORDisclosureGroupBox::mousePressEvent(QMouseEvent *event)
{
    if (!collapsible_) {
        QGroupBox::mousePressEvent(event);
        return;
    }
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    QRect hit = arrowRect();
    // In a checkable box a click on the title has to toggle the check mark, so only the arrow
    // folds it. Otherwise the title folds it too, even if the style gives an empty arrow
    // rectangle.
    if (!isCheckable())
        hit = hit.united(textRect().toRect());
    if (hit.isValid() && hit.contains(event->pos())) {
        setIsOpen(!open_);
        event->accept();
        return;
    }
    // With the title greyed, the base class gets neither press nor release, so the mouse cannot
    // toggle the check mark.
    if (textEnabled_)
        QGroupBox::mousePressEvent(event);
}

void QZORDisclosureGroupBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (textEnabled_)
        QGroupBox::mouseReleaseEvent(event);
    else
        event->ignore();
}

void QZORDisclosureGroupBox::paintEvent(QPaintEvent *event)
{
    if (!collapsible_) {
        QGroupBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    // Without State_Enabled the style draws the header as disabled although the widget is not.
    if (!textEnabled_)
        option.state = QStyle::State_None;
    if (!isEnabled() || !textEnabled_) {
        const QColor disabledText = palette().color(QPalette::Disabled, QPalette::Text);
        option.textColor = disabledText;
        option.palette.setColor(QPalette::WindowText, disabledText);
    }
    painter.drawComplexControl(QStyle::CC_GroupBox, option);

    QStyleOptionButton arrow;
    // Copies just the common part, such as state and palette. The rectangle and the extra state
    // flags must follow, as the copy overwrites them.
    static_cast<QStyleOption &>(arrow) = static_cast<const QStyleOption &>(option);
    arrow.rect = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_CustomBase, this);
    // Branch indicators are drawn with an arrow only for items that have children; State_Open then
    // selects the unfolded form.
    arrow.state |= QStyle::State_Children;
    if (open_)
        arrow.state |= QStyle::State_Open;
    const bool dark = QZORResourceManager::darkMode();
    if (!dark) {
        // The arrow sits where the frame line may run: clear it first.
        QRectF clear(arrow.rect);
        // Without a check box the cleared area is 2 pixels wider: an arrow 12 wide clears 14.
        if (!isCheckable())
            clear.adjust(0, 0, 2.0, 0);
        painter.fillRect(clear, palette().brush(QPalette::Window));
    }
    style()->drawPrimitive(QStyle::PE_IndicatorBranch, &arrow, &painter, this);

    if (textEnabled_ && isEnabled() && !valid_) {
        const QRect icon = iconRect();
        if (!dark)
            painter.fillRect(icon, palette().brush(QPalette::Window));
        // One warning image for every box, made at the size first painted.
        static const QPixmap warning =
            QIcon(QZORResourceManager::getResource(QStringLiteral(":/images/exclamation.png")))
                .pixmap(QSize(icon.height(), icon.height()), QIcon::Normal, QIcon::Off);
        style()->drawItemPixmap(&painter, icon, Qt::AlignLeft | Qt::AlignVCenter, warning);
    }
}

void QZORDisclosureGroupBox::showEvent(QShowEvent *event)
{
    // The fold and unfold shortcuts need the box itself to hold the focus, so a collapsible box
    // accepts it even without a check box.
    setFocusPolicy(collapsible_ || isCheckable() ? Qt::StrongFocus : Qt::NoFocus);
    // Carries out a fold requested before the first show; later shows skip this because the flag
    // is cleared below.
    if (firstShowPending_ && !open_) {
        walkLayout(layout(), false);
        updateGeometries();
        update();
    }
    firstShowPending_ = false;
    QGroupBox::showEvent(event);
}

void QZORDisclosureGroupBox::changeEvent(QEvent *event)
{
    if (event->type() != QEvent::EnabledChange) {
        QGroupBox::changeEvent(event);
        return;
    }
    // A disabled box stays open only when it is checked: its content is of no use otherwise.
    if (!isEnabled())
        setIsOpen(isChecked());
    update();
}

namespace {

// A standard key can have several key sequences on a platform, or none, so all of them are
// gathered in one list.
QList<QKeySequence> keys(std::initializer_list<QKeySequence::StandardKey> standard)
{
    QList<QKeySequence> result;
    for (QKeySequence::StandardKey k : standard)
        result += QKeySequence::keyBindings(k);
    return result;
}

} // namespace

QZORDisclosureGroupOpenAct::QZORDisclosureGroupOpenAct(QZORDisclosureGroupBox *box)
    : QZORAbstractTriggeredAction(QStringLiteral("opendisclosure"), box)
    , box_(box)
{
    setShortcuts(keys(
        {QKeySequence::MoveToNextChar, QKeySequence::Forward, QKeySequence::NextChild, QKeySequence::MoveToNextWord}));
    setShortcutContext(Qt::WidgetShortcut);
}

// Harmless on an open box: setIsOpen() finds the state unchanged and emits nothing.
void QZORDisclosureGroupOpenAct::onTriggered()
{
    box_->setIsOpen(true);
}

QZORDisclosureGroupCloseAct::QZORDisclosureGroupCloseAct(QZORDisclosureGroupBox *box)
    : QZORAbstractTriggeredAction(QStringLiteral("opendisclosure"), box)
    , box_(box)
{
    // The backward counterparts of the keys that unfold, so each direction has one meaning.
    setShortcuts(keys({QKeySequence::MoveToPreviousChar, QKeySequence::Back, QKeySequence::PreviousChild,
                       QKeySequence::MoveToPreviousWord}));
    setShortcutContext(Qt::WidgetShortcut);
}

void QZORDisclosureGroupCloseAct::onTriggered()
{
    box_->setIsOpen(false);
}
