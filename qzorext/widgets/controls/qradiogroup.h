#pragma once

#include "qzorext_export.h"

#include <QGroupBox>
#include <QHash>
#include <QVariant>

class QAbstractButton;
class QButtonGroup;
class QRadioButton;

// A group box of exclusive radio buttons, each carrying a data value, so that a form reads and
// sets its choice by value. currentButtonChanged follows the user's clicks only.
class QZOREXT_EXPORT QRadioGroup : public QGroupBox
{
    Q_OBJECT
    Q_PROPERTY(QVariant currentButtonData READ currentButtonData)

public:
    explicit QRadioGroup(QWidget *parent = nullptr);
    QRadioGroup(const QString &title, QWidget *parent = nullptr);

    // A null data value gives a button without data. The group box owns the button.
    QRadioButton *addButton(const QString &text, const QVariant &data = QVariant());
    // Null when no button is checked or the checked one has no data.
    QVariant currentButtonData() const;
    // Checks the first button with this data, if any, without emitting currentButtonChanged.
    void setByButtonData(const QVariant &data);

Q_SIGNALS:
    void currentButtonChanged();

protected:
    void commonInit();

private:
    QButtonGroup *group_ = nullptr;
    QHash<QAbstractButton *, QVariant> data_;
};
