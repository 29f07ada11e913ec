/*
 * Takes the actions of a log file widget and lays them out in groups as buttons of one tool bar.
 * The constructor does it all in a single pass and keeps no pointer to the widget.
 */
#include "editors/log/qzorlogtoolbar.h"

#include "editors/log/qzorlogfilewidget.h"

#include <QAction>
#include <QToolButton>

QZORLogToolBar::QZORLogToolBar(QWidget *parent, QZORLogFileWidget *logWidget) : QToolBar(parent)
{
    setIconSize(QSize(16, 16));
    setOrientation(Qt::Horizontal);
    setStyleSheet(QStringLiteral("QToolBar { border: 0px }"));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    if (!logWidget)
        return;
    addAction(logWidget->prevErrorAction());
    addAction(logWidget->errorToggleAction());
    addAction(logWidget->nextErrorAction());
    addSeparator();
    addAction(logWidget->prevWarningAction());
    addAction(logWidget->warningToggleAction());
    addAction(logWidget->nextWarningAction());
    addSeparator();
    addAction(logWidget->infoToggleAction());
    addSeparator();
    const QList<QAction *> viewActions{logWidget->wordWrapAction(), logWidget->lineNumberToggleAction(),
                                       logWidget->findAction(), logWidget->findNextAction()};
    for (QAction *action : viewActions) {
        // The view actions may be null and are then left out.
        if (action)
            addAction(action);
    }
    // A button exists only once its action has been added, so this comes last. It overrides the
    // bar's icon-only style for these three.
    for (QAction *toggle :
         {logWidget->errorToggleAction(), logWidget->warningToggleAction(), logWidget->infoToggleAction()}) {
        if (auto *button = qobject_cast<QToolButton *>(widgetForAction(toggle)))
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
}
