#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QStackedLayout;
class QVBoxLayout;

// The control panel of a head-up display: a column of checkable icon buttons, each showing its
// own control widget beside the column, at most one at a time. entered() and left() follow the
// mouse over any button or control.
class QZORHeadUpDisplayControlManager : public QWidget
{
    Q_OBJECT

public:
    explicit QZORHeadUpDisplayControlManager(QWidget *parent = nullptr);
    ~QZORHeadUpDisplayControlManager() override;

    // The control is shown beside the column while its button is checked.
    QAbstractButton *addControl(QWidget *control, const QIcon &icon);

Q_SIGNALS:
    void entered();
    void left();

public Q_SLOTS:
    void onButtonToggled(QAbstractButton *button, bool checked);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QButtonGroup *group_ = nullptr;
    QPointer<QVBoxLayout> buttons_;
    QPointer<QStackedLayout> controls_;
    QPointer<QAbstractButton> current_;
    QHash<QAbstractButton *, QWidget *> controlOf_;
};
