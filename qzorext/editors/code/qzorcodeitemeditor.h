#pragma once

#include "qzorext_export.h"

#include <QWidget>

class QZORLineEdit;
class QZORToolButton;

// A one-line editor for item views and forms: a line edit with an ellipsis button that opens
// the code dialog. A text with line breaks shows only its first line, marked and read-only;
// text() always gives the whole text. Only the first setText() counts, so a view that sets the
// editor data again keeps what the user typed. GUI thread only.
class QZOREXT_EXPORT QZORCodeItemEditor : public QWidget
{
    Q_OBJECT

public:
    explicit QZORCodeItemEditor(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;
    // False marks a shortened text by a grey colour instead of an icon.
    void showIcon(bool show) { showIcon_ = show; }
    QZORLineEdit *lineEdit() const { return lineEdit_; }

public Q_SLOTS:
    void onClicked();
    void selectAll();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void setupUi();
    void setLineEditText(const QString &text);
    void forward(QEvent *event);

    QZORLineEdit *lineEdit_ = nullptr;
    QZORToolButton *button_ = nullptr;
    bool textSet_ = false;
    QString fullText_;
    bool showIcon_ = true;
};
