#pragma once

#include "qzorext_export.h"

#include <QPointer>
#include <QWidget>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QSlider;
class QTimer;
class QToolButton;

// A compact frame player: a slider over the frames 1 to N, "frame / count", a play/pause
// button and a menu with "Repeat" and the update rate (1 to 60 seconds). While playing, one
// frame per timer tick; without repeat the show pauses as soon as the last frame is shown,
// however it got there. The widget only counts: its owner shows the frame that
// valueChanged names. GUI thread only.
class QZOREXT_EXPORT QZORSlideShowWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QZORSlideShowWidget(QWidget *parent = nullptr);

    // Bounded to 1 .. the number of frames; announces the frame even when it did not change.
    // Without frames the value stays 0.
    void setFrame(int frame);
    int frame() const;
    // Below 1: no frames, and nothing to play.
    void setNumFrames(int count);
    int numFrames() const;
    bool isBeginning() const;
    bool isEnd() const;
    bool isLooping() const;
    bool isPaused() const { return paused_; }
    // The timer interval in milliseconds.
    int interval() const;

    void setVisible(bool visible) override;

public Q_SLOTS:
    void play();
    void pause();
    void next();
    void previous();
    void rewind();
    void end();

Q_SIGNALS:
    void valueChanged(int frame);
    void visibilityChanged(bool visible);

private:
    void updateTimerInterval(int milliseconds);
    void onSliderValueChanged(int value);
    void showFrameNumber();

    QPointer<QLabel> frameLabel_;
    QPointer<QLabel> countLabel_;
    QPointer<QSlider> slider_;
    QPointer<QToolButton> playPause_;
    QPointer<QToolButton> menuButton_;
    QPointer<QAction> repeat_;
    QPointer<QMenu> rateMenu_;
    QPointer<QTimer> timer_;
    QPointer<QActionGroup> rates_;
    bool paused_ = true;
};
