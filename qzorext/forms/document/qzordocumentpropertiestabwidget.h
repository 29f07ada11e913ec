#pragma once

#include "qzorext_export.h"

#include <QHash>
#include <QString>
#include <QTabWidget>

class QStandardItemModel;
class QTextEdit;
class QZORBlankRowModel;
class QZORLabel;
class QZORRichEdit;
class QZORTableWidget;

// The lower half of a document's properties: the overview and help texts (rich text or
// Markdown) and the history (Date / User / Comment rows above the last save's build and date).
// Reads and writes its keys of the document value hash: "DESCRIPTION", "MARKDOWN_DESCRIPTION",
// "USAGE", "MARKDOWN_USAGE" and "HISTORY", and shows "LAST_SAVE_BUILD" and "LAST_SAVE_DATE".
// "HISTORY" is a flat comma-separated list of encoded cells, three per row, empty rows left
// out. A search text is highlighted in the visible editor without touching the document, so
// highlights never reach the saved texts. GUI thread only.
class QZOREXT_EXPORT QZORDocumentPropertiesTabWidget : public QTabWidget
{
    Q_OBJECT

public:
    explicit QZORDocumentPropertiesTabWidget(bool editable, QWidget *parent = nullptr);

    // presetsOnly: only the texts (what a preset carries); otherwise the history and the
    // last-save labels too. "USE_MARKDOWN" "YES" switches both editors to Markdown first and
    // loads the Markdown sources. A missing key reads as the empty text.
    void setValues(const QHash<QString, QString> &values, bool presetsOnly);
    // The texts, and unless presetsOnly the "HISTORY"; the table is left as it is.
    QHash<QString, QString> values(bool presetsOnly) const;
    // The values a fresh document has; blankTexts empties the four texts.
    QHash<QString, QString> systemDefaults(bool blankTexts) const;

    // "DESCRIPTION", "USAGE", "HISTORY", "LAST_SAVE_DATE" or "LAST_SAVE_BUILD" opens the tab
    // that holds it and focuses it; other keys do nothing.
    void setInitialFocus(const QString &key);
    void setUseMarkdown(bool markdown);
    void setDescription(const QString &text);
    // Highlights every occurrence (any letter case) in the current text tab, now and on each
    // change of tab; an empty text removes the highlights.
    void setHighlight(const QString &text);
    // The overview editor's current page.
    QTextEdit *descriptionEditor() const;
    QZORRichEdit *overviewEditor() const { return overview_; }
    QZORRichEdit *helpEditor() const { return help_; }
    void clear();

Q_SIGNALS:
    void dataChanged();

private Q_SLOTS:
    void highlight();

private:
    void setupUi();
    void setupHistoryModel();
    QString history() const;
    void setHistory(const QHash<QString, QString> &values);
    void highlightTextEdit(QTextEdit *edit) const;
    static void writeTexts(const QZORRichEdit *edit, const QString &htmlKey, const QString &markdownKey,
                           QHash<QString, QString> &values);

    QZORLabel *buildLabel_ = nullptr;
    QZORLabel *dateLabel_ = nullptr;
    QZORRichEdit *overview_ = nullptr;
    QZORRichEdit *help_ = nullptr;
    QZORTableWidget *historyTable_ = nullptr;
    QStandardItemModel *historyModel_ = nullptr;
    QZORBlankRowModel *blankRows_ = nullptr;
    QString highlightText_;
    QHash<QString, QString> systemDefaults_;
    bool editable_ = true;
};
