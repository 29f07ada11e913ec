/*
 * Turns a zoom menu entry's level into a call of the view's matching virtual zoom slot.
 */
#include "editors/text/qzortexteditzoomaction_p.h"

#include "editors/text/qzortextedit.h"

QZORTextEditZoomAction::QZORTextEditZoomAction(ZoomLevel level, QZORTextEdit *view)
    : QZORAbstractZoomAction(level, view)
    , view_(view)
{
    // The shortcut fires only when focus is in a widget holding this action or in one of its
    // children.
    setShortcutContext(Qt::WidgetWithChildrenShortcut);
}

void QZORTextEditZoomAction::doZoom()
{
    switch (zoomLevel()) {
    case ZoomIn:
        view_->zoomIn();
        break;
    case ZoomOut:
        view_->zoomOut();
        break;
    case DefaultZoom:
        view_->revertZoom();
        break;
    }
}
