#pragma once

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>

namespace qzor {

// Labels keep no keyboard focus that reached them by Tab or programmatically: a synthetic Tab
// moves it on (to the label's first link when it has one).
inline void passTabFocus(QObject *label, const QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::OtherFocusReason)
        return;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QString());
    QCoreApplication::sendEvent(label, &tab);
}

} // namespace qzor
