#pragma once

#include "qzorext_export.h"

#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QLabel;
class QStackedLayout;
class QZORActivityIndicator;
class QZORHeadUpDisplayControlManager;

// Transparent layers over a widget: a centred message with an activity indicator, a second
// indicator at the bottom right and, on request, control buttons that open small control
// panels. Input over the display still reaches the wrapped widget through a pass-through
// layer, except while the mouse is over the controls. The display takes the wrapped widget
// over. Every accessor returns a guarded pointer that reads null once its widget is gone.
// GUI thread only.
class QZOREXT_EXPORT QZORHeadUpDisplay : public QWidget
{
    Q_OBJECT

public:
    QZORHeadUpDisplay(QWidget *widget, bool withControls, QWidget *parent = nullptr,
                      Qt::WindowFlags flags = Qt::WindowFlags());

    QPointer<QWidget> widget() const { return widget_; }
    QPointer<QLabel> message() const { return message_; }
    QPointer<QZORActivityIndicator> messageActivityIndicator() const { return messageIndicator_; }
    QPointer<QZORActivityIndicator> activityIndicator() const { return activityIndicator_; }
    QPointer<QWidget> passThroughWidget() const { return passThrough_; }

    // The control's window title names its button. Null for a null control or a display
    // without controls.
    QAbstractButton *addControlWidget(QWidget *control, const QIcon &icon);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private Q_SLOTS:
    void onCursorChanged(const QCursor &cursor);
    void onControlWidgetMouseEntered();
    void onControlWidgetMouseLeft();

private:
    QPointer<QWidget> widget_;
    QPointer<QLabel> message_;
    QPointer<QZORActivityIndicator> messageIndicator_;
    QPointer<QZORActivityIndicator> activityIndicator_;
    QPointer<QWidget> passThrough_;
    QPointer<QStackedLayout> stack_;
    QPointer<QZORHeadUpDisplayControlManager> controls_;
};
