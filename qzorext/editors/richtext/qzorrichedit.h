#pragma once

#include "qzorext_export.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QWidget>

class QStackedWidget;
class QTextBrowser;
class QTextEdit;
class QZORRichEditController;
class QZORRichEditFormattingBar;

// Edits a short formatted description as rich text or as Markdown (source beside a live
// preview, rendered by the installation's "markdownparser" Python package), or shows it
// read-only: four pages chosen by two flags, editable and Markdown. Switching carries the
// content over as plain text only. The read-only pages and the preview never follow links
// themselves: a click opens only http, https, ftp, ftps and mailto addresses on the desktop,
// and no page loads images or other resources, so Markdown and HTML from outside can neither
// run nor fetch anything. GUI thread only; rendering runs Python synchronously.
class QZOREXT_EXPORT QZORRichEdit : public QWidget
{
    Q_OBJECT

public:
    struct ReferenceGroup
    {
        QString title;
        QList<QPair<QString, QString>> rows; // Markdown syntax, shortcut text
    };

    explicit QZORRichEdit(QWidget *parent = nullptr);

    void setEditable(bool editable);
    bool isEditable() const { return editable_; }
    void setUseMarkdownEditor(bool markdown);
    bool isUsingMarkdownEditor() const { return useMarkdown_; }
    // An outside editor that stands in for the built-in rich-text editor in the operations of
    // page 0 (setText, setHtml, setPlainText, toHtml, toPlainText, isEmpty), while it lasts;
    // its textChanged is this widget's. This widget takes it over (deletes it with itself); a
    // later call deletes the one before. Null goes back to the built-in editor.
    void setController(QZORRichEditController *controller);
    QZORRichEditController *controller() const;
    // The widget of the current page (on page 0 always the built-in rich editor).
    QTextEdit *editor() const;
    // True also when page 0's controller has no editor.
    bool isEmpty() const;
    // 0 editable rich text, 1 editable Markdown, 2 read-only rich text, 3 read-only Markdown.
    int currentPage() const;
    QTextBrowser *markdownPreview() const { return markdownPreview_; }

    QString toHtml() const;
    QString toPlainText() const;

    // HTML of Markdown; the Markdown itself when it cannot be rendered.
    static QString markdownToHtml(const QString &markdown);
    // The elements of the HTML's body, serialised; empty when the body has none; the HTML
    // unchanged when it is not well-formed XML or its document type declares anything (a
    // plain document type such as toHtml's is passed over). Never fetches anything the HTML
    // names. setText reads the result back, as it reads whole documents.
    static QString htmlOrNull(const QString &html);
    // A null string when the edit's current document is empty.
    static QString htmlOrNull(QZORRichEdit *edit);

Q_SIGNALS:
    void textChanged();

public Q_SLOTS:
    void setPlainText(const QString &text);
    void setHtml(const QString &html);
    void setText(const QString &text);
    void updateMarkdownPreview();
    void references();

private:
    QTextEdit *pageEditor() const;
    // The editor the content operations act on: the page's, or the controller's on page 0;
    // may be null.
    QTextEdit *contentEditor() const;
    void showPage();
    static void initReferenceGroups();
    static QString referenceGroupToHtml(const ReferenceGroup &group);

    QTextEdit *richEditor_ = nullptr;
    QZORRichEditFormattingBar *richBar_ = nullptr;
    bool useMarkdown_ = false;
    QStackedWidget *pages_ = nullptr;
    QTextEdit *markdownEditor_ = nullptr;
    QTextBrowser *richView_ = nullptr;
    QTextBrowser *markdownView_ = nullptr;
    bool editable_ = true;
    QTextBrowser *markdownPreview_ = nullptr;
    QPointer<QZORRichEditController> controller_;

    static QHash<QString, ReferenceGroup> referenceGroups_;
};
