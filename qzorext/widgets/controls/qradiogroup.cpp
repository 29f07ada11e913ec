/*
 * Builds a group box of radio buttons, each with an optional data value. The button group keeps
 * the choice exclusive and reports clicks, while data_ maps buttons to values for reading or
 * setting the choice.
 */
#include "widgets/controls/qradiogroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

QRadioGroup::QRadioGroup(QWidget *parent) : QGroupBox(parent)
{
    commonInit();
}

QRadioGroup::QRadioGroup(const QString &title, QWidget *parent) : QGroupBox(title, parent)
{
    commonInit();
}

void QRadioGroup::commonInit()
{
    group_ = new QButtonGroup(this);
    connect(group_, qOverload<QAbstractButton *>(&QButtonGroup::buttonClicked), this,
            &QRadioGroup::currentButtonChanged);
}

QRadioButton *QRadioGroup::addButton(const QString &text, const QVariant &data)
{
    if (!layout())
        setLayout(new QVBoxLayout);
    auto *button = new QRadioButton(text, this);
    layout()->addWidget(button);
    group_->addButton(button);
    // A button with null data gets no entry, so currentButtonData returns an invalid QVariant for
    // it, just as when nothing is checked.
    if (!data.isNull())
        data_.insert(button, data);
    return button;
}

QVariant QRadioGroup::currentButtonData() const
{
    QAbstractButton *checked = group_->checkedButton();
    return checked ? data_.value(checked) : QVariant();
}

void QRadioGroup::setByButtonData(const QVariant &data)
{
    // In the order the buttons were added: the table itself has none.
    for (QAbstractButton *button : group_->buttons()) {
        const auto found = data_.constFind(button);
        if (found != data_.constEnd() && found.value() == data) {
            // Checking from code emits no buttonClicked, so currentButtonChanged stays silent.
            // Without a match the selection is left as it was.
            button->setChecked(true);
            return;
        }
    }
}
