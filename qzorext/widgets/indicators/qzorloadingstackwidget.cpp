/*
 * Switches a stacked layout between three fixed places: a loading page, the content and an error
 * page. The load slots select the page and enable or disable the content; the loading page also
 * serves as the plain failure message, with its bar hidden. placePage installs content and error
 * pages alike and puts an empty widget in the place of one that is destroyed, so the slots can use
 * content_ without a check.
 */
#include "widgets/indicators/qzorloadingstackwidget.h"

#include <QLabel>
#include <QProgressBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {
// These are positions in the stack, so pages have to be inserted and replaced at exactly these
// indexes.
enum Page { LoadingPage = 0, ContentPage = 1, ErrorPage = 2 };

QWidget *expandingPage(QWidget *page)
{
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return page;
}
} // namespace

QZORLoadingStackWidget::QZORLoadingStackWidget(QWidget *parent) : QWidget(parent)
{
    setup();
}

QZORLoadingStackWidget::~QZORLoadingStackWidget()
{
    // The pages die with this widget: no empty page is to take their place then.
    for (QWidget *page : {content_.data(), errorPage_.data()})
        if (page)
            disconnect(page, &QObject::destroyed, this, nullptr);
}

void QZORLoadingStackWidget::setup()
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    stack_ = new QStackedLayout(this);

    auto *loading = expandingPage(new QWidget(this));
    bar_ = new QProgressBar(loading);
    bar_->setRange(0, 0);
    bar_->setMaximumHeight(18);
    bar_->setTextVisible(false);
    label_ = new QLabel(loading);
    label_->setTextFormat(Qt::PlainText);
    label_->setAutoFillBackground(true);
    label_->setWordWrap(true);
    auto *column = new QVBoxLayout(loading);
    column->setContentsMargins(20, 20, 20, 20);
    column->addStretch();
    column->addWidget(bar_);
    column->addWidget(label_, 0, Qt::AlignHCenter);
    column->addStretch();

    stack_->insertWidget(LoadingPage, loading);
    placePage(ContentPage, new QWidget(this));
    placePage(ErrorPage, new QWidget(this));
    // The first page inserted became the current one, so the content has to be selected here. When
    // reached from the constructor, this call runs this class's version and not an override.
    dataLoaded();
}

void QZORLoadingStackWidget::loadStarted(const QString &message)
{
    content_->setEnabled(false);
    bar_->show();
    label_->setText(message);
    label_->show();
    stack_->setCurrentIndex(LoadingPage);
}

void QZORLoadingStackWidget::dataLoaded()
{
    content_->setEnabled(true);
    bar_->hide();
    label_->hide();
    stack_->setCurrentIndex(ContentPage);
}

void QZORLoadingStackWidget::noDataLoaded(const QString &message)
{
    content_->setEnabled(false);
    bar_->hide();
    label_->setText(message);
    label_->show();
    stack_->setCurrentIndex(LoadingPage);
}

void QZORLoadingStackWidget::noDataLoaded()
{
    // A given error page is shown as it is, and the content's enabled state is left alone;
    // otherwise the overload with a message does the work.
    if (errorPageGiven_)
        stack_->setCurrentIndex(ErrorPage);
    else
        noDataLoaded(tr("Data Load Failed."));
}

void QZORLoadingStackWidget::setLoadingWidget(QWidget *content)
{
    if (!content || content == content_)
        return;
    // Has to be read before the removal, which makes another page current. If loading or an error
    // is showing, that page stays up and the new content waits for dataLoaded.
    const bool wasCurrent = stack_->currentIndex() == ContentPage;
    // Once out of the stack, the old content is still a child widget and would otherwise stay
    // visible.
    content_->hide();
    stack_->removeWidget(content_);
    placePage(ContentPage, content);
    if (wasCurrent)
        dataLoaded();
}

void QZORLoadingStackWidget::setErrorMsgWidget(QWidget *page)
{
    if (!page || page == errorPage_)
        return;
    stack_->removeWidget(errorPage_);
    placePage(ErrorPage, page);
    errorPageGiven_ = true;
}

void QZORLoadingStackWidget::placePage(int index, QWidget *page)
{
    QPointer<QWidget> &slot = index == ContentPage ? content_ : errorPage_;
    // The replaced page may live on elsewhere; its later destruction must not push an empty page
    // into the place of its successor.
    if (slot)
        disconnect(slot, &QObject::destroyed, this, nullptr);
    slot = expandingPage(page);
    stack_->insertWidget(index, page);
    // A page its owner deletes leaves the stack; an empty one takes its place, so that the
    // pages keep their numbers and the content page is never a dangling pointer.
    connect(page, &QObject::destroyed, this, [this, index] {
        // Read before placePage changes the stack, so that a viewer of the lost page ends up on
        // its empty replacement and not on some other page.
        const bool wasCurrent = stack_->currentIndex() == index;
        placePage(index, new QWidget(this));
        if (index == ErrorPage)
            errorPageGiven_ = false;
        if (wasCurrent)
            stack_->setCurrentIndex(index);
    });
}

QWidget *QZORLoadingStackWidget::currentWidget() const
{
    return stack_->currentWidget();
}
