/*
 * Runs a compound widget that keeps the keyboard focus itself and hands key, input method, focus
 * and context menu events to the line edit inside it. Both the first setText() and an accepted
 * dialog end in setLineEditText(), which stores the whole text and picks the display. The line
 * edit's read-only flag is the shared state: when set, the true value is fullText_, otherwise it
 * is what the line edit holds.
 */
#include "editors/code/qzorcodeitemeditor.h"

#include "editors/code/qzorcodedialog.h"
#include "widgets/controls/qzorlineedit.h"
#include "widgets/controls/qzortoolbutton.h"

#include <qzorcore/qzorsettingsmgr.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QSettings>

#include <memory>

QZORCodeItemEditor::QZORCodeItemEditor(QWidget *parent) : QWidget(parent)
{
    setupUi();
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    // Focus given to the line edit lands on this widget instead, so typing arrives here and
    // reaches the line edit only through forward().
    lineEdit_->setFocusProxy(this);
}

void QZORCodeItemEditor::setupUi()
{
    lineEdit_ = new QZORLineEdit(QStringLiteral("Text"), this);
    lineEdit_->setFrame(false);
    button_ = new QZORToolButton(QStringLiteral("qtbEditor"), this);
    button_->setHorizontalEllipsis();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(lineEdit_);
    layout->addWidget(button_);
    connect(button_, &QAbstractButton::clicked, this, &QZORCodeItemEditor::onClicked);
}

void QZORCodeItemEditor::forward(QEvent *event)
{
    QApplication::sendEvent(lineEdit_, event);
}

void QZORCodeItemEditor::keyPressEvent(QKeyEvent *event)
{
    forward(event);
}

void QZORCodeItemEditor::keyReleaseEvent(QKeyEvent *event)
{
    forward(event);
}

void QZORCodeItemEditor::inputMethodEvent(QInputMethodEvent *event)
{
    forward(event);
}

void QZORCodeItemEditor::focusInEvent(QFocusEvent *event)
{
    update();
    forward(event);
}

void QZORCodeItemEditor::focusOutEvent(QFocusEvent *event)
{
    update();
    forward(event);
}

void QZORCodeItemEditor::contextMenuEvent(QContextMenuEvent *event)
{
    // Under another policy QWidget would not pass the event to the line edit's own
    // contextMenuEvent(), so the default one is set for this call and then restored.
    const Qt::ContextMenuPolicy policy = lineEdit_->contextMenuPolicy();
    lineEdit_->setContextMenuPolicy(Qt::DefaultContextMenu);
    forward(event);
    lineEdit_->setContextMenuPolicy(policy);
}

void QZORCodeItemEditor::setText(const QString &text)
{
    if (textSet_)
        return;
    textSet_ = true;
    setLineEditText(text);
}

void QZORCodeItemEditor::setLineEditText(const QString &text)
{
    fullText_ = text;
    const int lineBreak = QZORLineEdit::kNewLineChars.indexIn(text);
    // Undoes the marking and the read-only state left by an earlier text with line breaks.
    if (lineBreak < 0) {
        lineEdit_->setStyleSheet(QString());
        lineEdit_->setIcon(QPixmap());
        lineEdit_->setReadOnly(false);
        lineEdit_->setText(text);
        return;
    }
    if (showIcon_)
        lineEdit_->setIcon(QZORResourceManager::ICON_TRUNCATED);
    else
        lineEdit_->setStyleSheet(
            QStringLiteral(" color : %0; ").arg(palette().color(QPalette::Disabled, QPalette::WindowText).name()));
    lineEdit_->setReadOnly(true);
    // With "ab\ncd" the break is at 2, so "ab ... (MultiLine)" is shown while fullText_ keeps all
    // five characters.
    lineEdit_->setText(text.left(lineBreak) + tr(" ... (MultiLine)"));
}

QString QZORCodeItemEditor::text() const
{
    // Typing does not update fullText_, so it counts only while the line edit is read-only.
    return lineEdit_->isReadOnly() ? fullText_ : lineEdit_->text();
}

void QZORCodeItemEditor::selectAll()
{
    lineEdit_->selectAll();
}

void QZORCodeItemEditor::onClicked()
{
    QZORCodeDialog dialog(QZORCodeDialog::Options(), this, nullptr);
    {
        std::unique_ptr<QSettings> settings(QZORSettingsMgr::getZORSettings(nullptr));
        settings->beginGroup(QStringLiteral("GUI"));
        QFont font;
        if (font.fromString(
                settings->value(QStringLiteral("CodeEditorFont"), QStringLiteral("Courier New")).toString()))
            dialog.editor()->setFont(font);
        dialog.setWindowTitle(tr("Edit Value"));
        dialog.resize(settings->value(QStringLiteral("CodeEditorWidth"), 550).toInt(),
                      settings->value(QStringLiteral("CodeEditorHeight"), 700).toInt());
    }
    dialog.editor()->setText(lineEdit_->isReadOnly() ? fullText_ : lineEdit_->text());
    // Goes past setText(), whose one-time guard would drop the edited text.
    if (dialog.exec() == QDialog::Accepted)
        setLineEditText(dialog.editor()->text());
    if (!lineEdit_->isReadOnly()) {
        lineEdit_->setFocus();
        lineEdit_->selectAll();
    }
}
