#pragma once

#include "widgets/actions/qzorabstractzoomaction.h"

class QZORTextEdit;

// A zoom entry of a text view's menu; the view is not owned and outlives the action (it is
// the action's parent).
class QZORTextEditZoomAction : public QZORAbstractZoomAction
{
    Q_OBJECT
public:
    QZORTextEditZoomAction(ZoomLevel level, QZORTextEdit *view);

protected Q_SLOTS:
    void doZoom() override;

private:
    QZORTextEdit *view_;
};
