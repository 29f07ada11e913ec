#pragma once

#include "qzorext_export.h"

#include <QList>
#include <QWidget>

class QParallelAnimationGroup;
class QPropertyAnimation;
class QSignalMapper;
class QTimer;

// A strip that rotates banner widgets: every interval the shown banner slides out and the next
// one slides in. One banner is shown without rotation. The strip owns the banners it is given.
// GUI thread only.
class QZOREXT_EXPORT QZORBannerWidget : public QWidget
{
    Q_OBJECT

public:
    // Up brings a banner in from below and takes it away upwards; Down the other way.
    enum Direction { Up = 0, Down = 1 };

    QZORBannerWidget(Direction slideIn, Direction slideOut, QWidget *parent = nullptr);

    void addBanner(QWidget *banner);
    // With animate, only the banner shown can go: it slides out and is deleted afterwards.
    // False for a banner not in the strip (or not shown, with animate).
    bool removeBanner(QWidget *banner, bool animate);
    void removeAllBanners();
    int bannerCount() const { return banners_.size(); }
    int currentIndex() const { return currentIndex_; }

    // Never shorter than the animation.
    void setTimeInterval(int milliseconds);
    int timeInterval() const { return timeInterval_; }
    // At least 500 ms.
    void setAnimationDuration(int milliseconds);
    int animationDuration() const { return animationDuration_; }
    bool isRotating() const;

    void updateSizeHint();
    QSize sizeHint() const override { return sizeHint_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private Q_SLOTS:
    void displayNextBanner();
    void onAnimationFinished();
    bool deleteBanner(QWidget *banner);

private:
    void startTimer();
    void stopTimer();
    QParallelAnimationGroup *animationGroup();
    QPropertyAnimation *createSlideInAnimation(QWidget *banner);
    QPropertyAnimation *createSlideOutAnimation(QWidget *banner);
    void startAnimation(QWidget *out, QWidget *in, bool deleteOut);

    QList<QWidget *> banners_;
    int currentIndex_ = 0;
    QTimer *timer_ = nullptr;
    int timeInterval_ = 5000;
    QSize sizeHint_ = QSize(800, 20);
    QParallelAnimationGroup *group_ = nullptr;
    Direction slideIn_;
    Direction slideOut_;
    int animationDuration_ = 2000;
    QSignalMapper *deleteMapper_ = nullptr;
    bool advanceOnFinish_ = false;
};
