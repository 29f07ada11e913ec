/*
 * Extends Qt's combo box with validation, one common text signal, tips chosen on hover and an
 * optional custom popup. Index and edit changes both end in textOrIndexChanged, which feeds the
 * validator; its verdict then decides the tint in paintEvent and the tip. Clicks and keys arrive
 * through keyPressEvent and eventFilter, and both open the popup by showPopup, which picks between
 * the custom frame and Qt's list. Around a model reset, two slots save the current text and put it
 * back.
 */
#include "widgets/controls/qzorcombobox.h"

#include <uiparammodel/validator.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDesktopWidget>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScopedValueRollback>
#include <QSizeGrip>
#include <QVBoxLayout>

#include "widgets/controls/popupwidth_p.h"
#include "widgets/controls/qzorlineedit.h"
#include "widgets/controls/validatedfield_p.h"
#include "widgets/styles/qzorcommonproxystyle.h"

using ui::param::model::SingleStringValidator;
using ui::param::model::StringValidator;
using ui::param::model::ValidateFields;

QZORComboBox::QZORComboBox(const QString &name, QWidget *parent) : QComboBox(parent)
{
    setObjectName(QStringLiteral("qcmb") + name);
    setIconSize(QSize(16, 16));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setInsertPolicy(QComboBox::NoInsert);
    installEventFilter(this);
    view()->installEventFilter(this);
    setMinimumContentsLength(1);
    // A wheel turn over the list must not take the focus (nor change the item).
    setFocusPolicy(Qt::StrongFocus);
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, &QZORComboBox::onCurrentIndexChanged);
    connect(this, &QComboBox::editTextChanged, this, &QZORComboBox::onEditTextChanged);
    connectModel(model());
}

// Direct connections run in the order they were made. Both callers come here after QComboBox has
// connected its own reset handling to the model, so onModelReset restores the text after the base
// class has dropped it.
void QZORComboBox::connectModel(QAbstractItemModel *m)
{
    if (!m)
        return;
    connect(m, &QAbstractItemModel::modelAboutToBeReset, this, &QZORComboBox::onModelAboutToBeReset);
    connect(m, &QAbstractItemModel::modelReset, this, &QZORComboBox::onModelReset);
}

void QZORComboBox::setZORValidator(StringValidator *validator)
{
    validator_ = validator;
    if (!validator)
        return;
    if (auto *edit = qobject_cast<QZORLineEdit *>(lineEdit()))
        edit->setZORValidator(validator);
    connect(this, &QZORComboBox::textOrIndexChanged, validator, &StringValidator::setString);
    // The signal reports later changes only, so the text already present is passed once by hand.
    validator->setString(currentText());
    connect(validator, &StringValidator::validChanged, this, qOverload<>(&QWidget::update));
}

void QZORComboBox::registerValidator(ValidateFields *fields)
{
    qzorwidgets::registerFieldValidator(this, fields);
}

bool QZORComboBox::isValid() const
{
    return qzorwidgets::fieldIsValid(this, validator_);
}

void QZORComboBox::setLineEdit(QLineEdit *edit)
{
    if (!edit)
        return;
    const bool blocked = edit->blockSignals(true);
    // QComboBox::setLineEdit writes the current item's text into the edit. The edit's own text is
    // therefore saved and put back, with signals blocked so that neither change looks like input.
    const QString text = edit->text();
    QComboBox::setLineEdit(edit);
    edit->setText(text);
    if (validator_)
        if (auto *zorEdit = qobject_cast<QZORLineEdit *>(edit))
            zorEdit->setZORValidator(validator_);
    edit->blockSignals(blocked);
    // Clicks and keys in the edit go to the edit, not to the box, so eventFilter has to watch it
    // as well.
    edit->installEventFilter(this);
}

void QZORComboBox::setModel(QAbstractItemModel *m)
{
    QComboBox::setModel(m);
    connectModel(m);
}

void QZORComboBox::setPopup(QWidget *content)
{
    if (popup_)
        popup_->deleteLater();
    popup_ = popupify(content);
}

QWidget *QZORComboBox::popupify(QWidget *content)
{
    auto *frame = new QFrame(this);
    auto *grid = new QGridLayout(frame);
    auto *box = new QVBoxLayout;
    box->addWidget(content);
    box->setContentsMargins(0, 0, 0, content->layout() ? content->layout()->spacing() : 0);
    grid->addLayout(box, 0, 0);
    grid->setContentsMargins(0, 0, 0, 0);
    frame->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QSizeGrip(frame), 0, 0, Qt::AlignRight | Qt::AlignBottom);
    frame->setWindowFlags(Qt::Popup);
    const int m = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this);
    frame->updateGeometry();
    // The layout imposes the content's minimum size only once it is activated.
    grid->activate();
    // showPopup gives the frame the width of the box, so the box must not become narrower than the
    // content needs. With a frame minimum of 200, m = 4 and a box minimum of 150, 200 > 146 holds
    // and the box minimum becomes 204.
    if (frame->minimumWidth() > minimumWidth() - m)
        setMinimumWidth(frame->minimumWidth() + m);
    frame->hide();
    return frame;
}

void QZORComboBox::setMinimumPopupWidth(const QComboBox *combo)
{
    QAbstractItemView *v = combo->view();
    const int w = qzorwidgets::minimumPopupWidth(v->model(), v->font(), v, combo);
    v->setMinimumWidth(w);
    if (QCompleter *c = combo->completer())
        if (c->popup())
            c->popup()->setMinimumWidth(w);
}

QStringList QZORComboBox::itemTexts() const
{
    QStringList texts;
    for (int i = 0; i < count(); ++i)
        texts.append(itemText(i));
    return texts;
}

void QZORComboBox::setToolTip(const QString &toolTip)
{
    toolTip_ = toolTip;
    QComboBox::setToolTip(toolTip);
}

void QZORComboBox::showPopup()
{
    if (popup_ && popup_->isVisible())
        return;
    Q_EMIT popupAboutToBeShown();
    if (!popup_) {
        QComboBox::showPopup();
        return;
    }
    const QRect screen = QApplication::desktop()->screenGeometry(this);
    QRect r(mapToGlobal(rect().bottomLeft()), popup_->sizeHint());
    // The frame opens below the box unless it would pass the screen's lower edge. On a screen
    // ending at y = 1079, a box from 900 to 923 with a frame 200 high would reach 1122, so the
    // frame starts at 900 - 200 = 700.
    if (r.bottom() > screen.bottom())
        r.moveTop(mapToGlobal(rect().topLeft()).y() - r.height());
    else
        r.moveTop(mapToGlobal(rect().bottomLeft()).y());
    r.moveLeft(mapToGlobal(QPoint(0, 0)).x());
    r.setWidth(width());
    popup_->setGeometry(r);
    popup_->show();
}

void QZORComboBox::hidePopup()
{
    // A custom popup closes itself when the user clicks outside it.
    if (!popup_)
        QComboBox::hidePopup();
}

// A disabled box gets its disabled tip, a valid one with items its hint, normal tip or text, and
// the rest what messageTip makes of validator and hint. An empty disabled tip or message leaves
// the present tip in place.
void QZORComboBox::prepareToolTip()
{
    const QScopedValueRollback<bool> preparing(preparingTip_, true);
    if (!isEnabled()) {
        if (!disabledToolTip_.isEmpty())
            QComboBox::setToolTip(disabledToolTip_);
        return;
    }
    const bool invalid = validator_ && !validator_->isValid();
    if (!invalid && count() > 0) {
        // A text that does not fit becomes the tip itself: in a box 100 wide, 94 pixels count as
        // fitting and 95 do not.
        if (fontMetrics().horizontalAdvance(currentText()) < width() - 5)
            QComboBox::setToolTip(toolTipHint_.isEmpty() ? toolTip_ : toolTipHint_);
        else
            QComboBox::setToolTip(currentText());
        return;
    }
    const QString tip = qzorwidgets::messageTip(validator_, toolTipHint_);
    if (!tip.isEmpty())
        QComboBox::setToolTip(tip);
}

// The tip is chosen before QComboBox::event runs, since that shows whatever tip is set at that
// moment. Setting a tip sends ToolTipChange at once, still within prepareToolTip, which is why a
// flag is enough to tell it from the caller's.
bool QZORComboBox::event(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange && validator_)
        validator_->setEnabled(isEnabled());
    else if (event->type() == QEvent::ToolTip)
        prepareToolTip();
    // A tip set through QWidget::setToolTip is the caller's normal tip, as one set here.
    else if (event->type() == QEvent::ToolTipChange && !preparingTip_)
        toolTip_ = toolTip();
    return QComboBox::event(event);
}

bool QZORComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (isEditable() && lineEdit()) {
        if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
            && lineEdit()->isReadOnly() && readOnlyPopupEnabled_) {
            showPopup();
            return true;
        }
        // Only a custom popup is opened by key here. Space counts just for a read-only edit, since
        // elsewhere it is typed text.
        if (event->type() == QEvent::KeyPress && popup_ && !popup_->isVisible()) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->modifiers() == Qt::NoModifier
                && ((key->key() == Qt::Key_Space && lineEdit()->isReadOnly()) || key->key() == Qt::Key_Up
                    || key->key() == Qt::Key_Down)) {
                showPopup();
                key->accept();
                return true;
            }
        }
    }
    // Tab closes Qt's list but is not consumed, so it still goes on to the base class. For a
    // custom popup this hidePopup call does nothing.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Tab)
        hidePopup();
    return QComboBox::eventFilter(watched, event);
}

void QZORComboBox::wheelEvent(QWheelEvent *event)
{
    // The wheel scrolls the surrounding view, never the item.
    event->ignore();
}

void QZORComboBox::keyPressEvent(QKeyEvent *event)
{
    QComboBox::keyPressEvent(event);
    const int key = event->key();
    // Ignoring these keys passes them on to the parent widget even if QComboBox has accepted them.
    if (key == Qt::Key_F1 || key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        event->ignore();
        return;
    }
    if (event->modifiers() != Qt::NoModifier)
        return;
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        showPopup();
        event->accept();
    }
}

void QZORComboBox::focusInEvent(QFocusEvent *event)
{
    update();
    if (lineEdit())
        QCoreApplication::sendEvent(lineEdit(), event);
}

void QZORComboBox::paintEvent(QPaintEvent *event)
{
    QComboBox::paintEvent(event);
    auto *zorStyle = qobject_cast<QZORCommonProxyStyle *>(QApplication::style());
    // A style that colours invalid fields itself must not have the tint painted on top.
    if (zorStyle && zorStyle->handlesInvalidColoring())
        return;
    if (isEnabled() && validator_ && !validator_->isValid()) {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(255, 0, 0, 96));
    }
}

void QZORComboBox::showEvent(QShowEvent *event)
{
    if (QCompleter *c = completer())
        if (c->popup())
            c->popup()->setIconSize(QSize(16, 16));
    if (autoPopup_)
        showPopup();
    if (!event->spontaneous())
        setMinimumPopupWidth(this);
}

void QZORComboBox::onCurrentIndexChanged(int)
{
    // In an editable box, picking an item also changes the edit text, so onEditTextChanged reports
    // it and one choice does not give two signals.
    if (!isEditable())
        Q_EMIT textOrIndexChanged(currentText());
}

void QZORComboBox::onEditTextChanged(const QString &text)
{
    if (isEditable())
        Q_EMIT textOrIndexChanged(text);
}

void QZORComboBox::onModelAboutToBeReset()
{
    textBeforeReset_ = currentText();
}

void QZORComboBox::onModelReset()
{
    if (textBeforeReset_.isEmpty())
        return;
    if (isEditable()) {
        setEditText(textBeforeReset_);
        return;
    }
    // Among equal texts the first row is taken. If the text is gone from the new rows, the box
    // stays as the reset left it.
    const int row = findData(textBeforeReset_, Qt::DisplayRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row >= 0)
        setCurrentIndex(row);
}
