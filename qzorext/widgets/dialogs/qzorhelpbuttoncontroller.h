#pragma once

#include "qzorext_export.h"

#include "widgets/dialogs/qzorstringpairlist.h"

#include <QObject>

class QAbstractButton;
class QAction;
class QMenu;

// Turns a button into a Help button. With one context a click shows that help topic; with
// several the button carries a menu, one entry per context (URLs open on the desktop, http,
// https and mailto only); with none it is disabled and hidden. The same contexts answer F1
// through onHelpRequested(). The controller is a child of its button. GUI thread only.
class QZOREXT_EXPORT QZORHelpButtonController : public QObject
{
    Q_OBJECT

public:
    explicit QZORHelpButtonController(QAbstractButton *button);

    // The first string of the first context; empty when there is none.
    const QString &helpContext() const;

public Q_SLOTS:
    // One context, kept only when the help knows the keyword.
    void setHelpContext(const QString &keyword);
    // Keeps, in order, the separators, the URLs with a scheme and the known keywords.
    void setHelpContexts(const QZORStringPairList &contexts);
    // The contexts that are not separators.
    int countHelpContexts(const QZORStringPairList &contexts);
    void repopulateMenu();
    // Shows the first context when it is a known keyword; true when help was shown.
    bool onHelpRequested();
    bool onMenuHelpRequested(QAction *action);

private:
    void fillMenu();

    QAbstractButton *button_;
    QMenu *menu_ = nullptr;
    QZORStringPairList contexts_;
};
