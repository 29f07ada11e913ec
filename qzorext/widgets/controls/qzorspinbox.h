#pragma once

#include "qzorext_export.h"

#include <QWidget>

class QLabel;
class QSpinBox;
class QToolButton;

// An integer spin box between a left and a right label, stepped by previous and next arrow
// buttons instead of its own arrows; a button is disabled once the value reaches its end.
// The parts are the widget's children; callers fill the labels and the range. GUI thread only.
class QZOREXT_EXPORT QZORSpinBox : public QWidget
{
    Q_OBJECT

public:
    explicit QZORSpinBox(QWidget *parent = nullptr);

    QLabel *leftLabel() const { return leftLabel_; }
    QSpinBox *spinBox() const { return spinBox_; }
    QLabel *rightLabel() const { return rightLabel_; }
    QToolButton *previousPushButton() const { return previous_; }
    QToolButton *nextPushButton() const { return next_; }

private Q_SLOTS:
    void onPreviousPushButtonClicked();
    void onNextPushButtonClicked();
    void onSpinBoxValueChanged(int value);

private:
    QLabel *leftLabel_ = nullptr;
    QSpinBox *spinBox_ = nullptr;
    QLabel *rightLabel_ = nullptr;
    QToolButton *previous_ = nullptr;
    QToolButton *next_ = nullptr;
};
