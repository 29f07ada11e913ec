#pragma once

#include "editors/text/qzortextedit.h"
#include "qzorext_export.h"

#include <qzorcore/qzorloglevel.h>

#include <QTextBlock>
#include <QVector>
#include <memory>
#include <utility>

class QAbstractTextDocumentLayout;
class QZORLogDisplayWidget;
namespace qzor {
class LogRunIndex;
}

// The line-number gutter left of a log display's viewport; the display paints it.
class QZOREXT_EXPORT QZORLogLineNumberDisplay : public QWidget
{
    Q_OBJECT
public:
    explicit QZORLogLineNumberDisplay(QZORLogDisplayWidget *display);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QZORLogDisplayWidget *display_;
};

// The text view of a log file widget. It keeps two documents, one with every message and one
// with the warnings and errors only, and filters by level by switching between them and hiding
// blocks, never by rebuilding text; a filter change keeps the first visible message and the
// selection. Messages are plain text: e-mail addresses and URLs become links through the text
// format, never through markup taken from the message. It finds and highlights runs of warning
// or error lines, copies only visible text and numbers lines as in the all-messages document.
// At most setMaxLine() messages are kept; older ones are dropped with their list entries.
// Clearing the shown document (QPlainTextEdit::clear) clears the display as clearDisplay() does.
// GUI thread only.
class QZOREXT_EXPORT QZORLogDisplayWidget : public QZORTextEdit
{
    Q_OBJECT
    Q_PROPERTY(QString visibleText READ visibleText)

public:
    explicit QZORLogDisplayWidget(QWidget *parent = nullptr);
    ~QZORLogDisplayWidget() override;

    // Appends one line; warnings (QZORLogLevel::WARN) and errors (QZORLogLevel::ERROR) also go
    // to the warnings and errors document, hidden there and in the other one when `hidden` is set.
    void logMessage(const QString &text, const QTextCharFormat &format, const QZORLogLevel &level, bool hidden);
    // Between these two, appended messages resize the scroll bars and repaint the view once, at
    // endAppending(), instead of once per message. Calls nest.
    void beginAppending();
    void endAppending();
    // Shows the messages of the levels switched on; all three off shows everything.
    void toggleChanged(bool information, bool warning, bool error);

    void findNextError();
    void findPreviousError();
    void findNextWarning();
    void findPreviousWarning();
    void clearErrorHighlight();
    void clearWarningHighlight();

    // The largest number of messages kept; the oldest go first.
    void setMaxLine(int lines);
    int maxLine() const { return maxLine_; }
    // The shown document's visible lines joined by '\n'.
    QString visibleText() const;
    QAction *lineNumberToggleAction() const { return lineNumberAction_; }
    bool showingAllMessages() const { return showingAll_; }
    // The range of all-messages blocks of the highlighted run; (-1, -1) when none.
    std::pair<int, int> warningSection() const { return warningSection_; }
    std::pair<int, int> errorSection() const { return errorSection_; }
    // The number in the all-messages document of a block of the shown document.
    int allMessagesBlockNumber(int block) const { return getBlockNumberInAllMessageDoc(block); }

    // The gutter's width: room for the last all-messages number whichever document is shown,
    // and for the cap's numbers once the log holds a tenth of the cap (at most 100,000 lines), so
    // that its width, and with it the viewport's, rarely changes; 0 with line numbers off.
    int getLineNumberDisplayWidth() const;
    void lineNumberDisplayPaintEvent(QPaintEvent *event) const;

public Q_SLOTS:
    void setFont(const QFont &font) override;
    void zoomIn() override;
    void zoomOut() override;
    void revertZoom() override;
    void setWordWrap(bool on) override;
    void clearDisplay();
    void updateLineNumberDisplayMargin();
    void updateLineNumberDisplay(const QRect &rect, int dy);

protected Q_SLOTS:
    void clearHighlight(QTextDocument *document) override;

protected:
    QString getSaveText() const override;
    void setFindPerformed(bool value) override;
    QMimeData *createMimeDataFromSelection() const override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    using Section = std::pair<int, int>;

    void changeFilter(bool information, bool warning, bool error);
    int mapPositionBetweenDocs(int position) const;
    void updateTopBlock(int block, int x, int y);
    void getCurrentTopBlockPosition(int &block, int &x, int &y) const;
    int getBlockNumberInAllMessageDoc(int block) const;
    int getBlockNumberInCurrentDoc(int block) const;
    int getMaxVisibleBlockNumber() const;
    void highlightPrevNextSection(bool previous, Section &section, bool warning, const QColor &highlight,
                                  const QColor &textHighlight);
    void highlightSectionInBothDoc(const Section &section, const QColor &background, const QColor &text);
    void clearWarningErrorHighlight(Section &section);
    void doSetTextAndBackgroundColor(QTextDocument *document, int first, int last, const QColor &background,
                                     const QColor &text);
    void insertHyperLinkText(const QString &text, const QTextCharFormat &format, QTextCursor &cursor);
    void insertText(const QString &text, const QTextCharFormat &format, bool links, QTextCursor &cursor);
    QColor restoringColour(const QTextBlock &block) const;
    static bool isHighlightSectionValid(const Section &section) { return section.first != -1 && section.second != -1; }
    static void setHighlightSectionInvalid(Section &section) { section = Section(-1, -1); }
    void dropOldestMessage();
    // Empties the list and the highlighting state, once the documents are empty.
    void forgetMessages();
    // Someone other than the display removed text from one of its documents.
    void textRemovedElsewhere(QTextDocument *document);
    void syncWordWrapFont();
    // Lays the document out again at the viewport's width if that or the wrapping changed since
    // it was last laid out (through the hidden first view: see the constructor).
    void fitLayoutWidth(QTextDocument *document);
    void showDocument(QTextDocument *document);
    QString &highlightedTextOf(QTextDocument *document);

    QZORLogLineNumberDisplay *gutter_;
    QAction *lineNumberAction_;
    QTextDocument *warnErrorDocument_;
    QTextDocument *allDocument_;
    // Hidden; the first view of both documents, see the constructor.
    QPlainTextEdit *layoutOwner_;
    QTextDocument *layoutScratch_;
    // The width each document was last laid out at, and whether it must be laid out again anyway.
    struct LayoutFit
    {
        int width = -1;
        bool stale = false;
    };
    LayoutFit allLayoutFit_;
    LayoutFit warnErrorLayoutFit_;
    bool showingAll_ = true;
    // The warnings and errors of the all-messages document.
    std::unique_ptr<qzor::LogRunIndex> runs_;
    // Above 0 while the display edits its documents itself, so that removals by anyone else
    // are told apart.
    int ownEdits_ = 0;
    int maxLine_ = 1000000;
    int gutterWidth_ = -1;
    int appending_ = 0;
    QAbstractTextDocumentLayout *silencedLayout_ = nullptr;
    bool silencedLayoutWasBlocked_ = false;
    QString highlightedAll_;
    QString highlightedWarnError_;
    Section warningSection_{-1, -1};
    Section errorSection_{-1, -1};
};
