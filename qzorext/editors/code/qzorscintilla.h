#pragma once

#include "qzorext_export.h"

#include "editors/code/qzorqsciheaders.h"

#include <QTextDocument>

class FindDialog;

// The text widget of the code editor: QScintilla with the library's find and replace dialog,
// every occurrence of a searched or double-clicked text marked (only when it occurs at least
// twice), the standard Find/Find Next/Find Previous/Replace keys, dropped file lists taken as
// their local paths, accordion snippets placed with their cursor shift and selection, optional
// trimming of surrounding white space and the paper colour following the enabled state.
// Escape, F1 and Ctrl+Tab pass on to the parent. The find dialog belongs to the top-level
// window, which deletes it. Created by QZORCodeEditor; GUI thread only.
class QZOREXT_EXPORT QZORScintilla : public QsciScintilla
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    explicit QZORScintilla(QWidget *parent = nullptr);
    ~QZORScintilla() override;

    // On: the text loses leading and trailing white space now and whenever the focus leaves.
    void setTrimWhitespace(bool on);
    // The search dialog, null before the first Find or Replace.
    FindDialog *findDialog() const { return findDialog_; }
    // Whether matches are marked now.
    bool highlightActive() const { return highlightActive_; }
    int highlightIndicator() const { return indicator_; }
    using QsciScintilla::insert;

Q_SIGNALS:
    void showFindDialog();
    void showReplaceDialog();
    void findNext(bool forward);

public Q_SLOTS:
    // Replaces the selection (or inserts at the cursor), then moves the cursor shift
    // characters on and selects selectFromShift characters from there.
    void insert(QString text, int shift, int selectFromShift);
    void onShowFindDialog();
    void onShowReplaceDialog();
    // Repeats the last search in the direction; opens the find dialog when there was none.
    void onFindNext(bool forward);
    void onFindNext();
    void updateUi();

protected Q_SLOTS:
    void onFind(QString text, QTextDocument::FindFlags options);
    void onReplace(QString text, QString replaceText, QTextDocument::FindFlags options);
    void onReplaceAll(QString text, QString replaceText, QTextDocument::FindFlags options);
    void highlightText(QString text, QTextDocument::FindFlags options);
    void clearHighlightedText();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    QByteArray fromMimeData(const QMimeData *source, bool &rectangular) const override;

private:
    void ensureFindDialog();
    void trimText();

    bool trimWhitespace_ = false;
    FindDialog *findDialog_ = nullptr;
    int indicator_ = -1;
    bool lastFindFound_ = false;
    bool replacePending_ = false;
    QString lastFindText_;
    QTextDocument::FindFlags lastFindOptions_;
    bool highlightActive_ = false;
};
