/*
 * Extends QLineEdit by hooking its events and signals. The bound validator gets each text change
 * and follows the enabled state; its validity changes repaint the field. A hover first chooses the
 * tip, then lets the base class show it, so a tip reflects the state at that moment. Focus and
 * mouse handlers share one flag: focus arrives before the press that caused it, so the press can
 * be told to leave the fresh selection alone. The inner button is positioned by hand on show and
 * resize, as no layout manages it.
 */
#include "widgets/controls/qzorlineedit.h"

#include <uiparammodel/validator.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QToolTip>

#include "core/qzoriconcache.h"
#include "widgets/controls/popupwidth_p.h"
#include "widgets/controls/validatedfield_p.h"

using ui::param::model::SingleStringValidator;
using ui::param::model::StringValidator;
using ui::param::model::ValidateFields;

const QRegExp QZORLineEdit::kNewLineChars(QStringLiteral("(\n|\f|\r)"), Qt::CaseSensitive, QRegExp::RegExp);

namespace {

int singleLineWidth(const QFontMetrics &fm, const QString &text)
{
    return fm.horizontalAdvance(text);
}

// Breaks a text that is wider than maxWidth into lines no wider than maxWidth, at most 21
// of them; a longer text ends in "...".
void wrapToolTipText(QString &text, int maxWidth, int guess, int start, int depth)
{
    // Lengths are measured in the tip's own font, which may differ from the field's.
    const QFontMetrics fm(QToolTip::font());
    for (;;) {
        const int rest = text.length() - start;
        // The guess only saves measuring steps: the two loops grow or shrink n until the line just
        // fits, so a poor guess costs time, not correctness.
        int n = std::min(std::max(guess, 1), rest);
        while (n < rest && singleLineWidth(fm, text.mid(start, n)) < maxWidth)
            ++n;
        while (n > 2 && singleLineWidth(fm, text.mid(start, n)) > maxWidth)
            --n;
        // The break goes two characters before the fitted end. With start 0 and n 50 it lands at
        // 48, and the next round starts at 49, on the inserted line feed.
        const int p = start + std::max(n, 2) - 2;
        text.insert(p, QStringLiteral("\r\n"));
        // This limit also guarantees an end when maxWidth is tiny: with n at 2 the start moves by
        // one while the text grows by two, so the rest would never become short enough.
        if (depth + 1 > 20) {
            text.truncate(p + 2);
            text.append(QStringLiteral("..."));
            return;
        }
        if (singleLineWidth(fm, text.mid(p + 1)) <= maxWidth)
            return;
        start = p + 1;
        ++depth;
    }
}

} // namespace

QZORLineEdit::QZORLineEdit(QWidget *parent) : QLineEdit(parent)
{
    // Lifts QLineEdit's default limit of 32767 characters, which would cut longer texts.
    setMaxLength(2147483647);
    setClearButtonEnabled(false);
}

QZORLineEdit::QZORLineEdit(const QString &name, QWidget *parent) : QZORLineEdit(parent)
{
    setObjectName(QStringLiteral("qle") + name);
}

QZORLineEdit::QZORLineEdit(const QString &name, const QString &text, QWidget *parent) : QZORLineEdit(name, parent)
{
    setText(text);
}

void QZORLineEdit::setZORValidator(StringValidator *validator)
{
    validator_ = validator;
    if (!validator)
        return;
    connect(this, &QLineEdit::textChanged, validator, &StringValidator::setString);
    // The connection only reports later changes, so the validator is given the present text by
    // hand.
    validator->setString(text());
    connect(validator, &StringValidator::validChanged, this, qOverload<>(&QWidget::update));
}

void QZORLineEdit::registerValidator(ValidateFields *fields)
{
    qzorwidgets::registerFieldValidator(this, fields);
}

bool QZORLineEdit::isValid() const
{
    return qzorwidgets::fieldIsValid(this, validator_);
}

void QZORLineEdit::setDefaultText(const QString &text)
{
    defaultText_ = text;
    // A disabled field shows no default text; event() puts the stored one in place when the field
    // is enabled.
    if (isEnabled())
        setPlaceholderText(text);
}

void QZORLineEdit::setIcon(const QPixmap &icon)
{
    icon_ = icon;
    update();
}

void QZORLineEdit::setIcon(QZORResourceManager::ICON_TYPE type)
{
    const int size = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    setIcon(QZORThemedIcon(QZORResourceManager::getIconPath(type)).pixmap(size, size, QIcon::Normal, QIcon::Off));
}

QToolButton *QZORLineEdit::setButton(const QString &iconName, const QKeySequence &shortcut)
{
    // The field is the parent and deletes the button with itself. A field not yet visible needs no
    // placing here, since its Show event does that.
    button_ = new QToolButton(this);
    buttonShortcut_ = shortcut;
    const QPixmap pixmap(QZORResourceManager::getResource(iconName));
    button_->setIcon(QIcon(pixmap));
    button_->setIconSize(pixmap.size());
    // Without a cursor of its own the button would inherit the field's text cursor.
    button_->setCursor(Qt::ArrowCursor);
    button_->setPopupMode(QToolButton::InstantPopup);
    // Clicking must not take the focus away: the shortcut is handled in the field's keyPressEvent
    // and works only while the field has it.
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setContentsMargins(0, 0, 0, 0);
    button_->setStyleSheet(
        QStringLiteral("QToolButton { background-color: transparent; border: none; padding: 0px; }"));
    if (isVisible())
        placeButton();
    return button_;
}

int QZORLineEdit::buttonWidth() const
{
    // Returns -1, not 0, when there is no button.
    return button_ ? button_->sizeHint().width() : -1;
}

void QZORLineEdit::setAutoCorrect(const QString &from, const QString &to)
{
    // The unique connection keeps one call per edit however many pairs are added. A second pair
    // with the same `from` replaces the first.
    connect(this, &QLineEdit::textEdited, this, &QZORLineEdit::applyAutoCorrects, Qt::UniqueConnection);
    autoCorrects_.insert(from, to);
}

void QZORLineEdit::clearAutoCorrects()
{
    disconnect(this, &QLineEdit::textEdited, this, &QZORLineEdit::applyAutoCorrects);
    autoCorrects_.clear();
}

void QZORLineEdit::setToolTip(const QString &toolTip)
{
    toolTip_ = toolTip;
    QLineEdit::setToolTip(toolTip);
}

void QZORLineEdit::scaleFont(double factor)
{
    // The factor applies to the current size, so calls add up: 10 points scaled twice by 1.2 give
    // 14.4.
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * factor);
    setFont(f);
}

void QZORLineEdit::setMinimumCompleterWidth(const QLineEdit *edit)
{
    QCompleter *completer = edit->completer();
    // A completer in inline mode has no popup, so there is nothing to widen. The width comes from
    // the model as it is now; call again after its entries change.
    if (!completer || !completer->popup())
        return;
    completer->popup()->setMinimumWidth(
        qzorwidgets::minimumPopupWidth(completer->model(), edit->font(), completer->popup(), edit));
}

void QZORLineEdit::applyAutoCorrects(const QString &text)
{
    if (autoCorrects_.isEmpty())
        return;
    const int cursor = cursorPosition();
    QString corrected = text;
    // Each pair works on the result of the one before, in QHash's unspecified order, so pairs
    // should not depend on each other.
    for (auto it = autoCorrects_.cbegin(); it != autoCorrects_.cend(); ++it)
        corrected.replace(it.key(), it.value(), Qt::CaseSensitive);
    // setText does not emit textEdited, so this slot is not entered again, but it moves the cursor
    // to the end. The old index is restored: with "," to ".", typing "1," gives "1." and the
    // cursor stays at 2.
    setText(corrected);
    setCursorPosition(cursor);
}

// Picks the tip in order of precedence: disabled tip, validation message or hint, normal tip for a
// text that fits, and last the whole text. Where a branch finds nothing to show, the tip already
// set stays.
void QZORLineEdit::prepareToolTip()
{
    const QScopedValueRollback<bool> preparing(preparingTip_, true);
    if (!isEnabled()) {
        if (!disabledToolTip_.isEmpty())
            QLineEdit::setToolTip(disabledToolTip_);
        return;
    }
    const bool invalid = validator_ && !validator_->isValid();
    // Only a plainly shown text may appear in a tip: never that of a password or hidden field.
    if (text().isEmpty() || invalid || echoMode() != QLineEdit::Normal) {
        const QString tip = qzorwidgets::messageTip(validator_, toolTipHint_);
        if (!tip.isEmpty())
            QLineEdit::setToolTip(tip);
        return;
    }
    const int textWidth = singleLineWidth(fontMetrics(), text());
    if (textWidth < width() - 5) {
        QLineEdit::setToolTip(toolTipHint_.isEmpty() ? toolTip_ : toolTipHint_);
        return;
    }
    const QScreen *s = screen();
    const int halfScreen = (s ? s->geometry().width() : 0) / 2;
    const int tipWidth = singleLineWidth(QFontMetrics(QToolTip::font()), text());
    QString tip = text();
    // Tips wider than half the screen are wrapped; without a screen the text stays on one line.
    // The guess assumes even character widths: 400 characters measuring 2400 pixels against 960
    // give 160 per line.
    if (tipWidth > halfScreen && halfScreen > 0)
        wrapToolTipText(tip, halfScreen, text().length() * halfScreen / tipWidth, 0, 0);
    QLineEdit::setToolTip(tip);
}

void QZORLineEdit::placeButton()
{
    QSize size = button_->sizeHint();
    if (button_->menu()) {
        // A menu's arrow needs room beside the icon, so the button is widened before its position
        // is worked out.
        size.rwidth() += style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, button_) + 4;
        button_->setMinimumWidth(size.width());
    }
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    // QRect::right() is one less than the width, hence the + 1. A field 200 wide with a frame of 2
    // and a button of 20 puts the button at x = 178.
    button_->move(rect().right() + 1 - frame - size.width(), (rect().bottom() + 2 - size.height()) / 2);
}

bool QZORLineEdit::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::EnabledChange:
        if (validator_)
            validator_->setEnabled(isEnabled());
        setPlaceholderText(isEnabled() ? defaultText_ : QString());
        break;
    case QEvent::ToolTip:
        // Must run before the base class handles the event below, which displays whatever tip is
        // set by then.
        prepareToolTip();
        break;
    case QEvent::ToolTipChange:
        // A tip set through QWidget::setToolTip is the caller's normal tip, as one set here.
        if (!preparingTip_)
            toolTip_ = toolTip();
        break;
    case QEvent::Show:
    case QEvent::Resize:
        if (button_)
            placeButton();
        break;
    default:
        break;
    }
    return QLineEdit::event(event);
}

void QZORLineEdit::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && selectOnMouseFocusPending_) {
        // The click that gave the focus keeps the selection made on focus.
        selectOnMouseFocusPending_ = false;
        return;
    }
    selectOnMouseFocusPending_ = false;
    QLineEdit::mousePressEvent(event);
}

void QZORLineEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (hasFocus())
        QLineEdit::mouseDoubleClickEvent(event);
}

void QZORLineEdit::keyPressEvent(QKeyEvent *event)
{
    // Tested before the clear-only mode, so the shortcut works there too. Only a single key
    // combination can match, as one key press is compared with the whole sequence.
    if (!buttonShortcut_.isEmpty() && button_
        && buttonShortcut_ == QKeySequence(event->key() | int(event->modifiers()))) {
        button_->click();
        return;
    }
    if (clearOnly_) {
        if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
            clear();
        // The event stays accepted, so ignored keys do not travel on to the parent. Tab still
        // moves the focus, because QWidget handles it before this method.
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void QZORLineEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Done before selecting, so that the inserted default text is selected too and typing replaces
    // it.
    if (onFocusAction_ == FocusInsertsDefaultText && text().isEmpty())
        setText(placeholderText());
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::MouseFocusReason)
        selectAll();
    if (event->reason() == Qt::MouseFocusReason)
        selectOnMouseFocusPending_ = true;
    QCompleter *c = completer();
    if (showCompleterOnFocus_ && c && c->popup() && !c->popup()->isVisible()) {
        c->setCompletionPrefix(text());
        c->complete(QRect());
    }
}

void QZORLineEdit::focusOutEvent(QFocusEvent *event)
{
    // Trimming comes first, so a default text with stray spaces around it still counts as the
    // default below and is removed. A default text typed by the user is removed as well.
    if (trim_ && text().trimmed() != text())
        setText(text().trimmed());
    if (onFocusAction_ == FocusInsertsDefaultText && text() == placeholderText())
        setText(QString());
    // The base class emits editingFinished here, so its receivers must find the final text already
    // in place.
    QLineEdit::focusOutEvent(event);
    selectOnMouseFocusPending_ = false;
}

void QZORLineEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    if (icon_.isNull())
        return;
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const int h = contents.height();
    if (QApplication::activeWindow() && QApplication::activeWindow()->devicePixelRatioF() > 1)
        icon_ = icon_.scaled(h, h - 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(this);
    // Drawn over the finished field and centred with one pixel added: contents 20 high and an icon
    // of 16 give y = 3.
    painter.drawPixmap(2, (h - icon_.height()) / 2 + 1, icon_);
}
