/*
 * Keeps the banners in a list and slides them through the strip with one parallel animation group,
 * reused for each slide. A timer tick picks the banner at the current index and its successor,
 * startAnimation() builds their slides, and the group's finished signal moves the index on, so the
 * index names the outgoing banner until the slide is over. An animated removal uses the same
 * group, with a signal mapper leading from the finished slide to deleteBanner(). Timer and group
 * are created on first use and are null before that.
 */
#include "widgets/panels/qzorbannerwidget.h"

#include <qzorlog/qzorlogmanager.h>

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QSignalMapper>
#include <QTimer>

namespace {
const QString kLogContext = QStringLiteral("zorobj");

void logDebug(const QString &text)
{
    QZORLogManager::instance()->logDebug(text, kLogContext);
}
} // namespace

QZORBannerWidget::QZORBannerWidget(Direction slideIn, Direction slideOut, QWidget *parent)
    : QWidget(parent)
    , slideIn_(slideIn)
    , slideOut_(slideOut)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setContentsMargins(0, 0, 0, 0);
    deleteMapper_ = new QSignalMapper(this);
    connect(deleteMapper_, &QSignalMapper::mappedWidget, this, &QZORBannerWidget::deleteBanner);
}

// The first banner slides in at once and leaves the index at 0; the second starts the timer. A
// timer already running is left alone, so adding a third banner does not put off the next change.
void QZORBannerWidget::addBanner(QWidget *banner)
{
    if (!banner)
        return;
    logDebug(tr("Adding banner..."));
    banner->setParent(this);
    banner->show();
    banners_ << banner;
    updateSizeHint();
    banner->hide();
    if (banners_.size() >= 2 && !isRotating())
        startTimer();
    else if (banners_.size() == 1)
        startAnimation(nullptr, banner, false);
}

// Takes the largest width and the largest height separately: banners of 300x40 and 200x60 give
// 300x60.
void QZORBannerWidget::updateSizeHint()
{
    QSize size;
    for (const QWidget *banner : qAsConst(banners_))
        size = size.expandedTo(banner->sizeHint());
    sizeHint_ = size;
    updateGeometry();
}

bool QZORBannerWidget::isRotating() const
{
    return timer_ && timer_->isActive();
}

void QZORBannerWidget::startTimer()
{
    if (!timer_) {
        timer_ = new QTimer(this);
        connect(timer_, &QTimer::timeout, this, &QZORBannerWidget::displayNextBanner);
    }
    timer_->start(timeInterval_);
}

void QZORBannerWidget::stopTimer()
{
    if (timer_)
        timer_->stop();
}

QParallelAnimationGroup *QZORBannerWidget::animationGroup()
{
    if (!group_) {
        group_ = new QParallelAnimationGroup(this);
        connect(group_, &QAbstractAnimation::finished, this, &QZORBannerWidget::onAnimationFinished);
    }
    return group_;
}

void QZORBannerWidget::displayNextBanner()
{
    // An empty strip ends here too, as index 0 is already past a size of 0, so the modulo below
    // never divides by zero.
    if (currentIndex_ < 0 || currentIndex_ >= banners_.size()) {
        logDebug(QStringLiteral("QZORBannerWidget: index out of bound. The next banner will not be shown"));
        return;
    }
    QWidget *out = banners_.at(currentIndex_);
    QWidget *in = banners_.at((currentIndex_ + 1) % banners_.size());
    if (out != in)
        startAnimation(out, in, false);
}

void QZORBannerWidget::startAnimation(QWidget *out, QWidget *in, bool deleteOut)
{
    QParallelAnimationGroup *group = animationGroup();
    // Stopping midway emits no finished signal, so an interrupted slide does not move the index.
    // clear() deletes the old slides, which would otherwise run again with the new ones.
    group->stop();
    group->clear();
    // Only a slide that takes a banner away moves the index on: the first banner's slide-in
    // must not, or banners added while it runs would put the index past the banner shown.
    advanceOnFinish_ = out != nullptr;
    if (out) {
        QPropertyAnimation *slide = createSlideOutAnimation(out);
        group->addAnimation(slide);
        if (deleteOut) {
            // The finished signal carries no banner, so the mapper supplies it to deleteBanner().
            // That runs before the group's own finished signal, and onAnimationFinished() then
            // works with the shorter list.
            deleteMapper_->setMapping(slide, out);
            connect(slide, &QAbstractAnimation::finished, deleteMapper_, qOverload<>(&QSignalMapper::map));
        }
    }
    if (in)
        group->addAnimation(createSlideInAnimation(in));
    group->start();
}

QPropertyAnimation *QZORBannerWidget::createSlideInAnimation(QWidget *banner)
{
    show();
    banner->resize(size());
    auto *animation = new QPropertyAnimation(banner, "geometry", this);
    animation->setDuration(animationDuration_);
    const int width = banner->width();
    const int height = banner->height();
    if (slideIn_ == Down) {
        animation->setStartValue(QRect(0, -height, width, height));
        animation->setEndValue(QRect(0, 0, width, height));
    } else {
        animation->setStartValue(QRect(0, height, width, height));
        // Ends with the bottom edge at the hinted height: with strip and hint both 60 high, y runs
        // from 60 to 0.
        animation->setEndValue(QRect(0, sizeHint_.height() - height, width, height));
    }
    banner->show();
    return animation;
}

QPropertyAnimation *QZORBannerWidget::createSlideOutAnimation(QWidget *banner)
{
    auto *animation = new QPropertyAnimation(banner, "geometry", this);
    animation->setDuration(animationDuration_);
    // Starting from the present geometry lets a banner caught halfway leave without a jump.
    const QRect from = banner->geometry();
    animation->setStartValue(from);
    animation->setEndValue(from.translated(0, slideOut_ == Down ? height() : -height()));
    return animation;
}

void QZORBannerWidget::onAnimationFinished()
{
    if (banners_.isEmpty())
        currentIndex_ = 0;
    else if (advanceOnFinish_)
        currentIndex_ = (currentIndex_ + 1) % banners_.size();
    // Deferred: the group is still delivering its finished signal. A slide started meanwhile
    // keeps its animations.
    QTimer::singleShot(0, group_, [this] {
        if (group_->state() == QAbstractAnimation::Stopped)
            group_->clear();
    });
}

bool QZORBannerWidget::deleteBanner(QWidget *banner)
{
    if (!banner)
        return false;
    if (currentIndex_ > 0)
        --currentIndex_;
    if (banners_.removeAll(banner) == 0)
        return false;
    // Deferred because an animated removal arrives here from the finished signal of the slide that
    // still targets this banner.
    banner->deleteLater();
    logDebug(QStringLiteral("BANNER DELETED"));
    return true;
}

bool QZORBannerWidget::removeBanner(QWidget *banner, bool animate)
{
    if (!banner)
        return false;
    if (!animate)
        return deleteBanner(banner);
    if (currentIndex_ < 0 || currentIndex_ >= banners_.size() || banners_.at(currentIndex_) != banner)
        return false;
    startAnimation(banner, nullptr, true);
    return true;
}

void QZORBannerWidget::removeAllBanners()
{
    stopTimer();
    // The slides go before the banners they move. The banners are then deleted at once, not
    // deferred as in deleteBanner(), so a banner must not call this from its own handlers.
    if (group_) {
        group_->stop();
        group_->clear();
    }
    currentIndex_ = 0;
    qDeleteAll(banners_);
    banners_.clear();
}

void QZORBannerWidget::setTimeInterval(int milliseconds)
{
    timeInterval_ = qMax(milliseconds, animationDuration_);
    if (banners_.size() >= 2)
        startTimer();
}

void QZORBannerWidget::setAnimationDuration(int milliseconds)
{
    animationDuration_ = qMax(500, milliseconds);
}

void QZORBannerWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        child->resize(size());
}
