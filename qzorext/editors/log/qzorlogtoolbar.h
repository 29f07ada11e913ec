#pragma once

#include "qzorext_export.h"

#include <QToolBar>

class QZORLogFileWidget;

// The tool bar of a log file widget: error and warning navigation around their toggles, the
// information toggle, then the view's word-wrap, line-number, find and find-next actions. The
// toggles show their counts beside the icon. The actions stay the widget's. It is a plain tool
// bar: the product-wide button-text option would override the per-button styles it needs.
// Without a log widget the bar stays empty. GUI thread only.
class QZOREXT_EXPORT QZORLogToolBar : public QToolBar
{
    Q_OBJECT
public:
    QZORLogToolBar(QWidget *parent, QZORLogFileWidget *logWidget);
};
