#pragma once

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <functional>

// Drives modal dialogs from a test: each time a dialog window is shown (every exec() shows it
// anew), the next step runs on it once the dialog's own event loop is going. Steps click
// through QTest or call done(); a dialog shown after the last step is left alone.
class ModalDriver : public QObject
{
public:
    using Step = std::function<void(QDialog *)>;

    explicit ModalDriver(QList<Step> steps) : steps_(std::move(steps)) { qApp->installEventFilter(this); }
    ~ModalDriver() override { qApp->removeEventFilter(this); }

    int stepsLeft() const { return steps_.size(); }
    int dialogsShown() const { return shown_; }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *dialog = qobject_cast<QDialog *>(object);
            if (dialog && dialog->isWindow()) {
                ++shown_;
                if (!steps_.isEmpty()) {
                    Step step = steps_.takeFirst();
                    QPointer<QDialog> guard(dialog);
                    QTimer::singleShot(0, this, [guard, step] {
                        if (guard)
                            step(guard);
                    });
                }
            }
        }
        return QObject::eventFilter(object, event);
    }

private:
    QList<Step> steps_;
    int shown_ = 0;
};
