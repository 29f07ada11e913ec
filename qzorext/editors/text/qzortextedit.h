#pragma once

#include "qzorext_export.h"

#include <QPlainTextEdit>
#include <QTextDocument>

class FindDialog;
class QAction;
class QMenu;

// The library's plain-text view: text or simple HTML with find (every match highlighted in
// the theme's text-editor highlight colours), zoom, word wrap, saving to a file and a context
// menu of its own actions once setFindAndClearEnabled() has run. Links open on a left click
// only for http, https, ftp, ftps and mailto addresses. Subclasses (the log display) override
// the virtual operations to keep several documents in step. GUI thread only.
class QZOREXT_EXPORT QZORTextEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    // A non-empty name becomes the viewport's object name behind "qte".
    QZORTextEdit(const QString &name, QWidget *parent);
    explicit QZORTextEdit(QWidget *parent = nullptr);
    // The document is not taken over; it keeps its own parent.
    QZORTextEdit(QTextDocument *document, const QTextCursor &cursor, QWidget *parent);

    // Builds the actions and the context menu; later calls do nothing.
    void setFindAndClearEnabled();

    // Null until setFindAndClearEnabled() has run; the view owns them.
    QAction *copyAction() const { return copyAction_; }
    QAction *clearAction() const { return clearAction_; }
    QAction *saveAction() const { return saveAction_; }
    QAction *findAction() const { return findAction_; }
    QAction *findNextAction() const { return findNextAction_; }
    QAction *findPreviousAction() const { return findPreviousAction_; }
    QAction *wordWrapAction() const { return wordWrapAction_; }

    // HTML when the text may be rich text, else plain text. Outside data belongs in
    // setPlainText(), which never interprets markup.
    void setText(const QString &text);
    void setHtml(const QString &html);
    QString toHtml() const;

    bool fontItalic() const;
    bool fontUnderline() const;
    int fontWeight() const;
    void setFontItalic(bool italic);
    void setFontUnderline(bool underline);
    void setFontWeight(int weight);

    // Qt's standard menu for the position less its first two entries; the caller owns it.
    QMenu *contextMenuForQGraphicsTextItem(const QPoint &position);

    // The point size of the last setFont(), which Default Zoom restores.
    int defaultPointSize() const { return defaultPointSize_; }

Q_SIGNALS:
    void statusMessage(QString message);

public Q_SLOTS:
    virtual void setFont(const QFont &font);
    virtual void zoomIn();
    virtual void zoomOut();
    virtual void revertZoom();
    virtual void setWordWrap(bool on);
    // Asks for a file and writes getSaveText() to it in UTF-8; a file that cannot be written
    // is reported with its path and the error.
    void save();
    void finding(const QString &text, QTextDocument::FindFlags flags = QTextDocument::FindFlags());
    void updateFindText();

protected Q_SLOTS:
    virtual void clearHighlight(QTextDocument *document);

protected:
    virtual QString getSaveText() const;
    virtual void setFindPerformed(bool value);

    QTextDocument::FindFlags findOptions() const;
    void highlightFindResults(const QString &text);
    void highlightFindResultsInSection(int firstBlock, int lastBlock, const QString &text);
    void doSetTextAndBackgroundColor(QTextCursor &cursor, const QColor &background, const QColor &foreground);
    void connectSelectionChanged();
    void disconnectSelectionChanged();
    const QString &selectedFindText() const { return selectedFindText_; }
    const QString &highlightedFindText() const { return highlightedFindText_; }
    // The theme's find-highlight colours, read once per process.
    static QColor findHighlightBackground();
    static QColor findHighlightForeground();

    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

    bool findPerformed_ = false;
    QString highlightedFindText_;

private Q_SLOTS:
    void find();
    void findNext();
    void findPrevious();
    void doFind(QTextDocument::FindFlags flags, bool sameText = false);

private:
    void init(const QString &name);
    QTextDocument::FindFlags dialogOptions() const;
    void highlightRange(int from, int lastBlock, const QString &text);

    bool actionsBuilt_ = false;
    QString pressedLink_;
    FindDialog *findDialog_ = nullptr;
    QAction *copyAction_ = nullptr;
    QAction *clearAction_ = nullptr;
    QAction *saveAction_ = nullptr;
    QAction *findAction_ = nullptr;
    QAction *findNextAction_ = nullptr;
    QAction *findPreviousAction_ = nullptr;
    QAction *wordWrapAction_ = nullptr;
    int defaultPointSize_ = 0;
    bool zoomEnabled_ = false;
    QString selectedFindText_;
};
