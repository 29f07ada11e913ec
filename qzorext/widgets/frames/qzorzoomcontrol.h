#pragma once

#include "qzorext_export.h"
#include "widgets/actions/qzorabstractzoomaction.h"

#include <QList>
#include <QWidget>

class QLineEdit;
class QSlider;

// The compact zoom widget of status and tool bars: a percent field, zoom-out and zoom-in buttons
// around a slider. The slider is not linear: the normal zoom sits in its middle and the ranges
// below and above it each fill one half; a drag snaps onto the normal value (unless Ctrl is
// held). The buttons step by the interval, or with Shift to the next zoom stop. Values outside
// the range are clamped. GUI thread only.
class QZOREXT_EXPORT QZORZoomControl : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
public:
    explicit QZORZoomControl(QWidget *parent = nullptr);
    ~QZORZoomControl() override;

    // Does not move the current value. A normal value at either end of the range maps that half
    // linearly (a factor of 1), as there is nothing to spread. Reversed ends are swapped and a
    // normal value outside the range is taken to its nearer end; a range of one value disables
    // the slider, and every value then becomes that one.
    void setRange(int minimum, int maximum, int normal);
    void setStepInterval(int interval);
    void setZoomStops(const QList<int> &stops);
    // -1 until the first setValue.
    int value() const { return value_; }
    QSlider *slider() const { return slider_; }

    int sliderValueForRepresentedValue(int value) const;
    int representedValueForSliderValue(int sliderValue) const;

    bool eventFilter(QObject *watched, QEvent *event) override;

public Q_SLOTS:
    // Emits valueChanged also when the value stays the same.
    void setValue(int value);
    void setValue();
    void setCurrentValueFromSlider(int sliderValue);
    void setCurrentValueFromText(const QString &text);
    void zoomIn();
    void zoomOut();

Q_SIGNALS:
    void valueChanged(int value);

private:
    static int percentFromText(const QString &text);
    void postSetValue();

    QSlider *slider_ = nullptr;
    QLineEdit *field_ = nullptr;
    class QToolButton *zoomOutButton_ = nullptr;
    class QToolButton *zoomInButton_ = nullptr;
    int value_ = -1;
    int stepInterval_ = 1;
    int minimum_ = 0;
    int normal_ = 50;
    int maximum_ = 100;
    double lowerFactor_ = 1.0;
    double upperFactor_ = 1.0;
    QList<int> stops_;
    bool snapArmed_ = false;
    bool useStops_ = false;
};

// Drives a zoom control from a menu or a shortcut; nothing while the control is disabled. The
// control is not owned.
class QZOREXT_EXPORT QZORZoomControlAction : public QZORAbstractZoomAction
{
    Q_OBJECT
public:
    QZORZoomControlAction(QZORZoomControl *control, ZoomLevel level, QObject *parent);

protected Q_SLOTS:
    void doZoom() override;

private:
    QZORZoomControl *control_;
};

// The authoring application's zoom: 10 % to 400 % around 100 %, steps of 10, stops at 10, 25,
// 50, 75, 100, 150, 200, 300 and 400.
class QZOREXT_EXPORT LSZoomControl : public QZORZoomControl
{
    Q_OBJECT
public:
    explicit LSZoomControl(QWidget *parent = nullptr);
};
