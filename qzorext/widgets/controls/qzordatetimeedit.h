#pragma once

#include "qzorext_export.h"

#include <QDateTimeEdit>

class QZORLineEdit;

// A date-time editor that can take the library's line edit as its editor.
class QZOREXT_EXPORT QZORDateTimeEdit : public QDateTimeEdit
{
    Q_OBJECT

public:
    explicit QZORDateTimeEdit(QWidget *parent = nullptr);
    QZORDateTimeEdit(const QDateTime &dateTime, QWidget *parent = nullptr);
    QZORDateTimeEdit(const QDate &date, QWidget *parent = nullptr);
    QZORDateTimeEdit(const QTime &time, QWidget *parent = nullptr);

    // The editor takes the edit over (it becomes the editor's child).
    void setZORLineEdit(QZORLineEdit *edit);
};
