#pragma once

#include "qzorext_export.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QStackedLayout;

// Holds a content widget and shows instead, while data loads, a page with a busy bar and a
// message, or after a failure an error page or message. Starts on the content page. The
// message is shown literally. GUI thread only.
class QZOREXT_EXPORT QZORLoadingStackWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QZORLoadingStackWidget(QWidget *parent = nullptr);
    ~QZORLoadingStackWidget() override;

    // The stack takes the content over; the previous content is hidden and leaves the stack
    // (its parent still owns it). Null is refused. Content deleted by its owner leaves an
    // empty content page.
    void setLoadingWidget(QWidget *content);
    QWidget *getLoadingWidget() const { return content_; }
    // The page noDataLoaded() shows; null is refused. Once it is deleted, noDataLoaded()
    // shows the failure message again.
    void setErrorMsgWidget(QWidget *page);
    QWidget *currentWidget() const;

public Q_SLOTS:
    virtual void loadStarted(const QString &message);
    virtual void dataLoaded();
    virtual void noDataLoaded();
    virtual void noDataLoaded(const QString &message);

protected:
    void setup();

private:
    // Puts the page at its place in the stack and follows its destruction.
    void placePage(int index, QWidget *page);

    QStackedLayout *stack_ = nullptr;
    QProgressBar *bar_ = nullptr;
    QLabel *label_ = nullptr;
    QPointer<QWidget> errorPage_;
    QPointer<QWidget> content_;
    bool errorPageGiven_ = false;
};
