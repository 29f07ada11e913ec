#include "widgets/indicators/qzorloadingstackwidget.h"

#include <QLabel>
#include <QProgressBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {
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

    content_ = expandingPage(new QWidget(this));
    errorPage_ = expandingPage(new QWidget(this));
    stack_->insertWidget(LoadingPage, loading);
    stack_->insertWidget(ContentPage, content_);
    stack_->insertWidget(ErrorPage, errorPage_);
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
    if (errorPageGiven_)
        stack_->setCurrentIndex(ErrorPage);
    else
        noDataLoaded(tr("Data Load Failed."));
}

void QZORLoadingStackWidget::setLoadingWidget(QWidget *content)
{
    const bool wasCurrent = stack_->currentIndex() == ContentPage;
    content_->hide();
    stack_->removeWidget(content_);
    content_ = expandingPage(content);
    stack_->insertWidget(ContentPage, content_);
    if (wasCurrent)
        dataLoaded();
}

void QZORLoadingStackWidget::setErrorMsgWidget(QWidget *page)
{
    stack_->removeWidget(errorPage_);
    errorPage_ = expandingPage(page);
    stack_->insertWidget(ErrorPage, errorPage_);
    errorPageGiven_ = true;
}

QWidget *QZORLoadingStackWidget::currentWidget() const
{
    return stack_->currentWidget();
}
