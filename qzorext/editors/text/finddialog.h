#pragma once

#include "qzorext_export.h"
#include "widgets/dialogs/qzordialog.h"

#include <QTextDocument>

class QGroupBox;
class QZORCheckBox;
class QZORLabel;
class QZORLineEdit;
class QZORPushButton;

// The modeless find-and-replace dialog of the text views. It only collects the search text,
// the replacement and the options and emits them; the view that owns it searches and replaces.
// One dialog serves for finding and, with its replacement row shown, for replacing. Closing
// hides it and keeps its texts for the next opening. GUI thread only.
class QZOREXT_EXPORT FindDialog : public QZORDialog
{
    Q_OBJECT

public:
    // flags 1 leaves out the whole-words option; 0 keeps it.
    explicit FindDialog(int flags, QWidget *parent = nullptr);

    // Match case gives FindCaseSensitively, whole words (when offered) FindWholeWords; never
    // FindBackward.
    QTextDocument::FindFlags options() const;
    void setFindText(const QString &text);
    QString findText() const;
    QString replacementText() const;
    // Shows the replacement row and makes Replace the default button; false goes back to finding.
    void setReplacementEnabled(bool on);

    static void showNoResultsDialog(const QString &text, QWidget *parent);
    static void showReplacementResultsDialog(const QString &text, int count, QWidget *parent);

    bool eventFilter(QObject *object, QEvent *event) override;

Q_SIGNALS:
    void find(QString str, QTextDocument::FindFlags options);
    void replace(QString str, QString replaceStr, QTextDocument::FindFlags options);
    void replaceAll(QString str, QString replaceStr, QTextDocument::FindFlags options);

public Q_SLOTS:
    void findClicked();
    void findPreviousClicked();
    void onReplaceClicked();
    void onReplaceAllClicked();

private Q_SLOTS:
    void updateButtonStates(const QString &text);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QZORLabel *findLabel_;
    QZORLineEdit *findEdit_;
    QZORLabel *replaceLabel_;
    QZORLineEdit *replaceEdit_;
    QZORCheckBox *matchCase_;
    QZORCheckBox *wholeWords_ = nullptr;
    QZORPushButton *next_;
    QZORPushButton *previous_;
    QZORPushButton *close_;
    QZORPushButton *replaceButton_;
    QZORPushButton *replaceAllButton_;
};
