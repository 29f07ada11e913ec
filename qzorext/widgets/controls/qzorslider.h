#pragma once

#include "qzorext_export.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QSlider;
class QZORComboBox;
class QZORLineEdit;

// A horizontal slider for a real value with at most two decimals, coupled to a text field (or
// an editable combo box) that shows the value and takes typed values; the range ends are
// labelled beside the slider. The value travels as text; a text that is not a number leaves
// the slider where it is. GUI thread only.
class QZOREXT_EXPORT QZORSlider : public QWidget
{
    Q_OBJECT

public:
    // The combo box must be editable: its line edit shows the value. The value field expands.
    QZORSlider(const QString &name, QZORComboBox *combo, QWidget *parent = nullptr);
    QZORSlider(const QString &name, QZORLineEdit *edit, bool expands, QWidget *parent = nullptr);
    // With a line edit of its own that does not expand.
    explicit QZORSlider(const QString &name, QWidget *parent = nullptr);

    // Swaps reversed ends, keeps at most two decimals and fewer where the scaled ends would
    // not fit a 32-bit slider; a tick interval of 0 gives ten ticks.
    void initialize(float minimum, float maximum, int decimals, double tickInterval);
    double tickInterval() const;
    int decimals() const { return decimals_; }
    QSlider *slider() const { return slider_; }
    QLineEdit *valueEditor() const { return valueEditor_; }
    // Shows or hides the slider and its range labels; the value field stays.
    void setSliderOn(bool on);

    // Hides QWidget::setToolTip: the tip of the value field while enabled. A tip set on the
    // widget itself through QWidget::setToolTip is kept and shown over the rest of it while
    // enabled; the disabled tip takes its place only while disabled.
    void setToolTip(const QString &tip);
    void setDisabledToolTip(const QString &tip) { disabledToolTip_ = tip; }

Q_SIGNALS:
    // For the hosts; the slider itself does not emit it.
    void valueChanged(const QString &value);

public Q_SLOTS:
    void updateValue(const QString &text);
    void setValue(const QString &text) { updateValue(text); }
    void handleSliderValueChanged();

protected:
    bool event(QEvent *event) override;

    // The width of fifteen digits in the first slider's value field, 0 until one is built.
    static int maxWidth_;

private:
    void setUp();
    void sizeValueWidget(bool sliderOn);
    void connectSlider();

    QString toolTip_;
    QString disabledToolTip_;
    // The tip the caller set on the widget itself.
    QString ownToolTip_;
    // Set while a hover puts a stored tip in place, so that this is not taken as a new tip.
    bool showingTip_ = false;
    int scale_ = 1;
    int decimals_ = 0;
    QLabel *minimumLabel_ = nullptr;
    QLabel *maximumLabel_ = nullptr;
    QLineEdit *valueEditor_ = nullptr;
    QWidget *valueWidget_ = nullptr;
    QSlider *slider_ = nullptr;
    bool valueWidgetExpands_ = false;
    QMetaObject::Connection sliderConnection_;
};
