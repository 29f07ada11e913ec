#pragma once

#include "qzorext_export.h"

#include <qzorres/qzorresourcemanager.h>

#include <QHash>
#include <QKeySequence>
#include <QLineEdit>
#include <QPixmap>
#include <QRegExp>

class QToolButton;

namespace ui {
namespace param {
namespace model {
class StringValidator;
class ValidateFields;
} // namespace model
} // namespace param
} // namespace ui

// The library's single-line field: validation through a bound string validator, a default
// text, an inner icon and button, auto-corrections, and tool tips that show what does not fit.
class QZOREXT_EXPORT QZORLineEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(bool isValid READ isValid)
    Q_PROPERTY(bool hasIcon READ hasIcon)

public:
    enum ONFOCUSACTIONS { FocusInsertsDefaultText = 2 };

    // Any one line feed, form feed or carriage return.
    static const QRegExp kNewLineChars;

    explicit QZORLineEdit(QWidget *parent = nullptr);
    QZORLineEdit(const QString &name, QWidget *parent);
    QZORLineEdit(const QString &name, const QString &text, QWidget *parent);

    // Validates every text from now on; the validator is not owned (parent it to the field).
    void setZORValidator(ui::param::model::StringValidator *validator);
    ui::param::model::StringValidator *getZORValidator() const { return validator_; }
    // Adds the field's validator to a dialog's group, which the dialog checks on OK.
    void registerValidator(ui::param::model::ValidateFields *fields);
    // True while disabled or without a validator.
    bool isValid() const;

    // The grey text of an empty field (while enabled).
    void setDefaultText(const QString &text);
    QString defaultText() const { return defaultText_; }
    void setOnFocusAction(ONFOCUSACTIONS action) { onFocusAction_ = action; }
    void setTrim(bool trim) { trim_ = trim; }
    void setShowCompleterOnFocus(bool show) { showCompleterOnFocus_ = show; }

    void setIcon(const QPixmap &icon);
    // The themed icon of a type at the style's small-icon size.
    void setIcon(QZORResourceManager::ICON_TYPE type);
    QPixmap icon() const { return icon_; }
    bool hasIcon() const { return !icon_.isNull(); }

    // A button inside the field's right end, owned by the field; the host connects its clicks.
    // The shortcut presses it while the field has focus.
    QToolButton *setButton(const QString &iconName, const QKeySequence &shortcut);
    bool hasButton() const { return button_ != nullptr; }
    int buttonWidth() const;

    void enableClearButton(bool enable) { setClearButtonEnabled(enable); }
    // The field takes no typing: Backspace and Delete clear it, other keys do nothing.
    void enableClearOnly(bool clearOnly) { clearOnly_ = clearOnly; }

    // Replaces `from` by `to` as the user types (not in texts set from code).
    void setAutoCorrect(const QString &from, const QString &to);
    QHash<QString, QString> autoCorrects() const { return autoCorrects_; }
    void clearAutoCorrects();

    // The normal tip (also one set through QWidget::setToolTip); the hint shows with a
    // validation message and when the text fits; the disabled tip replaces both while the
    // field is disabled.
    void setToolTip(const QString &toolTip);
    void setTooltipHint(const QString &hint) { toolTipHint_ = hint; }
    void setDisabledToolTip(const QString &toolTip) { disabledToolTip_ = toolTip; }

    void scaleFont(double factor);

    // Widens the completer's popup of any line edit to its longest entry.
    static void setMinimumCompleterWidth(const QLineEdit *edit);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private Q_SLOTS:
    void applyAutoCorrects(const QString &text);

private:
    void prepareToolTip();
    void placeButton();

    int onFocusAction_ = 0;
    QHash<QString, QString> autoCorrects_;
    bool selectOnMouseFocusPending_ = false;
    bool trim_ = false;
    QString toolTip_;
    QString toolTipHint_;
    QString disabledToolTip_;
    // Set while a hover puts a tip in place, so that this is not taken as the caller's tip.
    bool preparingTip_ = false;
    QString defaultText_;
    QPixmap icon_;
    QToolButton *button_ = nullptr;
    QKeySequence buttonShortcut_;
    ui::param::model::StringValidator *validator_ = nullptr;
    bool clearOnly_ = false;
    bool showCompleterOnFocus_ = false;
};
