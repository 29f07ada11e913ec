#pragma once

#include "qzorext_export.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QStackedLayout;
class QZORActivityIndicator;

// Lays a busy bar or spinner and a message over a widget of a form without changing the form:
// the target (which must already sit in its parent's layout) is put, at its own place, into a
// stack whose top page is the overlay. The overlay's widgets are children of the target's
// parent. The message is shown literally. A null target, or one whose parent has no layout, is
// refused: the overlayer then shows nothing and its widget accessors return null. The target
// is followed by a guarded pointer: once it is deleted (with its parent, the overlay's widgets
// too) showing and hiding do nothing. GUI thread only.
class QZOREXT_EXPORT QZORProgressOverlayer : public QObject
{
    Q_OBJECT

public:
    QZORProgressOverlayer(QWidget *target, QObject *parent = nullptr);

    // The target stays enabled while covered only when enabled() is true (false at first).
    void showOverlay(const QString &message, bool showProgressBar);
    void showOverlayWithActivityIndicator(const QString &message);

    QLabel *label() const { return label_; }
    QProgressBar *bar() const { return bar_; }
    QZORActivityIndicator *indicator() const { return indicator_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

public Q_SLOTS:
    void hideOverlay();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> target_;
    QStackedLayout *stack_ = nullptr;
    QLabel *label_ = nullptr;
    QProgressBar *bar_ = nullptr;
    bool enabled_ = false;
    QZORActivityIndicator *indicator_ = nullptr;
    QWidget *overlay_ = nullptr;
};
