/*
 * Adds no behaviour to QDateTimeEdit beyond accepting a QZORLineEdit as its editor: the
 * constructors forward their arguments, and setZORLineEdit() hands the edit to setLineEdit().
 */
#include "widgets/controls/qzordatetimeedit.h"

#include "widgets/controls/qzorlineedit.h"

QZORDateTimeEdit::QZORDateTimeEdit(QWidget *parent) : QDateTimeEdit(parent) {}

QZORDateTimeEdit::QZORDateTimeEdit(const QDateTime &dateTime, QWidget *parent) : QDateTimeEdit(dateTime, parent) {}

QZORDateTimeEdit::QZORDateTimeEdit(const QDate &date, QWidget *parent) : QDateTimeEdit(date, parent) {}

QZORDateTimeEdit::QZORDateTimeEdit(const QTime &time, QWidget *parent) : QDateTimeEdit(time, parent) {}

void QZORDateTimeEdit::setZORLineEdit(QZORLineEdit *edit)
{
    setLineEdit(edit);
}
