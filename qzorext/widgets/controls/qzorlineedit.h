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

    void setZORValidator(ui::param::model::StringValidator *validator);
    ui::param::model::StringValidator *getZORValidator() const { return validator_; }
    void registerValidator(ui::param::model::ValidateFields *fields);
    bool isValid() const;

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

    QToolButton *setButton(const QString &iconName, const QKeySequence &shortcut);
    bool hasButton() const { return button_ != nullptr; }
    int buttonWidth() const;

    void enableClearButton(bool enable) { setClearButtonEnabled(enable); }
    void enableClearOnly(bool clearOnly) { clearOnly_ = clearOnly; }

    void setAutoCorrect(const QString &from, const QString &to);
    QHash<QString, QString> autoCorrects() const { return autoCorrects_; }
    void clearAutoCorrects();

    void setToolTip(const QString &toolTip);
    void setTooltipHint(const QString &hint) { toolTipHint_ = hint; }
    void setDisabledToolTip(const QString &toolTip) { disabledToolTip_ = toolTip; }

    void scaleFont(double factor);

    static void setMinimumCompleterWidth(const QLineEdit *edit);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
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
    QString defaultText_;
    QPixmap icon_;
    QToolButton *button_ = nullptr;
    QKeySequence buttonShortcut_;
    ui::param::model::StringValidator *validator_ = nullptr;
    bool clearOnly_ = false;
    bool showCompleterOnFocus_ = false;
};
