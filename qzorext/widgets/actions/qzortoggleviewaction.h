#pragma once

#include "qzorext_export.h"
#include "widgets/actions/qzorabstracttoggledaction.h"

#include <QPointer>

class QWidget;

// A checkable action that shows and hides a view and follows the view when code shows or hides
// it; its tips read "Hide <title>" or "Show <title>". It has no object name, so it never goes on
// an editable tool bar. The view is not owned; the action forgets it when it is destroyed.
class QZOREXT_EXPORT QZORToggleViewAction : public QZORAbstractToggledAction
{
    Q_OBJECT
public:
    QZORToggleViewAction(QWidget *view, QObject *parent);
    ~QZORToggleViewAction() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

protected Q_SLOTS:
    void onToggled(bool checked) override;

private:
    QPointer<QWidget> view_;
    // Cleared while the action follows the view's own show or hide, so it does not act back.
    bool follow_ = true;
};
