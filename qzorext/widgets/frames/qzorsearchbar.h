#pragma once

#include "qzorext_export.h"

#include <QWidget>

class QLabel;
class QZORComboBox;
class QZORLineEdit;

// A search row: a search field with clear button and search icon, then a label and a type
// selector that the host names, fills and connects. The children are owned by the bar.
class QZOREXT_EXPORT QZORSearchBar : public QWidget
{
    Q_OBJECT
public:
    explicit QZORSearchBar(QWidget *parent = nullptr);

    QSize sizeHint() const override;

    QZORLineEdit *lineEdit() const { return lineEdit_; }
    QZORComboBox *typeComboBox() const { return typeComboBox_; }
    QLabel *typeLabel() const { return typeLabel_; }

private:
    QLabel *typeLabel_ = nullptr;
    QZORComboBox *typeComboBox_ = nullptr;
    QZORLineEdit *lineEdit_ = nullptr;
};
