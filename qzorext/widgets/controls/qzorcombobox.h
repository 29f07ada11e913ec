#pragma once

#include "qzorext_export.h"

#include <QComboBox>

namespace ui {
namespace param {
namespace model {
class StringValidator;
class ValidateFields;
} // namespace model
} // namespace param
} // namespace ui

// The library's drop-down list: validation like the line edit, one signal for any change of
// text, an optional custom popup, and a list at least as wide as its longest entry.
class QZOREXT_EXPORT QZORComboBox : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(bool isValid READ isValid)

public:
    QZORComboBox(const QString &name, QWidget *parent);

    // As the line edit's: validates the edit text; the validator is not owned.
    void setZORValidator(ui::param::model::StringValidator *validator);
    ui::param::model::StringValidator *getZORValidator() const { return validator_; }
    void registerValidator(ui::param::model::ValidateFields *fields);
    // True while disabled or without a validator.
    bool isValid() const;

    // Keeps the edit's text and hands it the combo box's validator; the combo box takes the edit.
    void setLineEdit(QLineEdit *edit);
    void setModel(QAbstractItemModel *model);

    // Shows `content` in a resizable popup frame instead of the list; the combo box owns both.
    void setPopup(QWidget *content);
    QWidget *popup() const { return popup_; }
    // Opens the popup whenever the combo box is shown.
    void setAutoPopup(bool autoPopup) { autoPopup_ = autoPopup; }
    // Whether a click on a read-only edit field opens the popup.
    void setReadOnlyPopupEnabled(bool enabled) { readOnlyPopupEnabled_ = enabled; }
    bool readOnlyPopupEnabled() const { return readOnlyPopupEnabled_; }

    // Widens the list popup of any combo box to its longest entry.
    static void setMinimumPopupWidth(const QComboBox *combo);
    void recomputeMinimumPopupWidth() { setMinimumPopupWidth(this); }

    QStringList itemTexts() const;

    // The normal tip, also one set through QWidget::setToolTip.
    void setToolTip(const QString &toolTip);
    void setTooltipHint(const QString &hint) { toolTipHint_ = hint; }
    void setDisabledToolTip(const QString &toolTip) { disabledToolTip_ = toolTip; }

    void showPopup() override;
    void hidePopup() override;

Q_SIGNALS:
    void popupAboutToBeShown();
    // Any change of the text: the edit text of an editable box, else the current item's text.
    void textOrIndexChanged(const QString &text) const;

protected:
    QWidget *popupify(QWidget *content);

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void onCurrentIndexChanged(int index);
    void onEditTextChanged(const QString &text);
    void onModelAboutToBeReset();
    void onModelReset();

private:
    void connectModel(QAbstractItemModel *model);
    void prepareToolTip();

    QWidget *popup_ = nullptr;
    QString toolTip_;
    QString disabledToolTip_;
    QString toolTipHint_;
    // Set while a hover puts a tip in place, so that this is not taken as the caller's tip.
    bool preparingTip_ = false;
    QString textBeforeReset_;
    ui::param::model::StringValidator *validator_ = nullptr;
    bool autoPopup_ = false;
    bool readOnlyPopupEnabled_ = true;
};
