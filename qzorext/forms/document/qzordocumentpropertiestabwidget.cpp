/*
 * Moves a document's texts and history between a string hash and three tabs. setValues() spreads a
 * hash over the editors, the table and the last-save labels, and values() gathers the texts and
 * history again but not the labels. Edits in the editors and in the history model all come out as
 * the one dataChanged() signal. Highlighting is a separate path: it runs on a new search text or a
 * change of tab and works only on extra selections of the visible editor. The defaults are read
 * once from the still empty editors at the end of setup.
 */
#include "forms/document/qzordocumentpropertiestabwidget.h"

#include "editors/richtext/qzorrichedit.h"
#include "models/qzorblankrowmodel.h"
#include "widgets/controls/qzorlabel.h"
#include "widgets/itemviews/qzortableview.h"
#include "widgets/itemviews/qzortablewidget.h"
#include "widgets/styles/qzorcommonproxystyle.h"

#include <qzorcore/qzordate.h>
#include <qzorcore/qzorstringcodecs.h>
#include <qzorres/qzorthemesettings.h>

#include <QFormLayout>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

const int kHistoryColumns = 3;

} // namespace

QZORDocumentPropertiesTabWidget::QZORDocumentPropertiesTabWidget(bool editable, QWidget *parent)
    : QTabWidget(parent)
    , editable_(editable)
{
    setupUi();
}

void QZORDocumentPropertiesTabWidget::setupUi()
{
    buildLabel_ = new QZORLabel(QStringLiteral("lastSaveBuild"), this);
    dateLabel_ = new QZORLabel(QStringLiteral("lastSaveDate"), this);
    auto *saveForm = new QFormLayout;
    saveForm->setLabelAlignment(Qt::AlignRight);
    saveForm->addRow(tr("Last Save Build:"), buildLabel_);
    saveForm->addRow(tr("Last Save Date:"), dateLabel_);

    overview_ = new QZORRichEdit(this);
    overview_->setEditable(editable_);
    help_ = new QZORRichEdit(this);
    help_->setEditable(editable_);

    // Creates historyTable_, so it has to run before the history page is laid out.
    setupHistoryModel();
    auto *historyPage = new QWidget(this);
    auto *historyLayout = new QVBoxLayout(historyPage);
    historyLayout->addWidget(historyTable_);
    historyLayout->addLayout(saveForm);

    // setInitialFocus() addresses these pages by index (0 overview, 1 help, 2 history), so a
    // change of order here has to be made there too.
    addTab(overview_, tr("&Overview"));
    addTab(help_, tr("&Help"));
    addTab(historyPage, tr("&History"));

    connect(this, &QTabWidget::currentChanged, this, &QZORDocumentPropertiesTabWidget::highlight);
    connect(overview_, &QZORRichEdit::textChanged, this, &QZORDocumentPropertiesTabWidget::dataChanged);
    connect(help_, &QZORRichEdit::textChanged, this, &QZORDocumentPropertiesTabWidget::dataChanged);

    // Taken while both editors are still empty, so the two HTML entries hold what htmlOrNull()
    // makes of an untouched editor. Filling an editor before this point would turn its text into a
    // default.
    systemDefaults_ = {{"DESCRIPTION", QZORRichEdit::htmlOrNull(overview_->toHtml())},
                       {"USAGE", QZORRichEdit::htmlOrNull(help_->toHtml())},
                       {"CATEGORY", QString()},
                       {"USE_MARKDOWN", QStringLiteral("NO")},
                       {"MARKDOWN_DESCRIPTION", QString()},
                       {"MARKDOWN_USAGE", QString()}};
}

void QZORDocumentPropertiesTabWidget::setupHistoryModel()
{
    historyModel_ = new QStandardItemModel(0, kHistoryColumns, this);
    historyModel_->setHorizontalHeaderLabels({tr("Date"), tr("User"), tr("Comment")});
    blankRows_ = new QZORBlankRowModel(this);
    // The view works on the proxy, while loading, saving and the change signals use historyModel_
    // directly. Row numbers of the view therefore must not be used on historyModel_ without
    // mapping them.
    blankRows_->setSourceModel(historyModel_);
    historyTable_ = new QZORTableWidget(QStringLiteral("History"), this);
    historyTable_->setModel(blankRows_);
    historyTable_->setNewRowPosition(QZORTableWidget::BelowCurrentAndSelect);
    historyTable_->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    historyTable_->view()->verticalHeader()->hide();
    historyTable_->view()->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Row insertion is not connected: a new blank row adds nothing to the saved history until one
    // of its cells is edited, which arrives as the model's dataChanged. Removal is connected, so
    // reloading over existing rows also emits dataChanged().
    connect(historyModel_, &QAbstractItemModel::dataChanged, this, &QZORDocumentPropertiesTabWidget::dataChanged);
    connect(historyModel_, &QAbstractItemModel::rowsMoved, this, &QZORDocumentPropertiesTabWidget::dataChanged);
    connect(historyModel_, &QAbstractItemModel::rowsRemoved, this, &QZORDocumentPropertiesTabWidget::dataChanged);
}

void QZORDocumentPropertiesTabWidget::setValues(const QHash<QString, QString> &values, bool presetsOnly)
{
    // The mode is switched before the sources are loaded, so that they land in the Markdown
    // editors. This method never switches Markdown off; QZORDocumentPropertiesWidget sets the mode
    // in both directions before it calls here.
    if (values.value(QStringLiteral("USE_MARKDOWN")) == QLatin1String("YES")) {
        setUseMarkdown(true);
        overview_->setPlainText(values.value(QStringLiteral("MARKDOWN_DESCRIPTION")));
        help_->setPlainText(values.value(QStringLiteral("MARKDOWN_USAGE")));
    } else {
        overview_->setText(values.value(QStringLiteral("DESCRIPTION")));
        help_->setText(values.value(QStringLiteral("USAGE")));
    }
    if (presetsOnly)
        return;
    buildLabel_->setText(values.value(QStringLiteral("LAST_SAVE_BUILD")));
    dateLabel_->setText(
        qzor::convertDate(values.value(QStringLiteral("LAST_SAVE_DATE")), Qt::ISODate, QLocale::ShortFormat));
    setHistory(values);
}

// Writes both keys in either mode, so that a pair never mixes old and new text. In Markdown mode
// the source is kept and the HTML is derived from it: "# A" is stored as it is under markdownKey
// and converted under htmlKey. In rich text mode the Markdown key is emptied, which drops any
// earlier source. The const_cast is there because this overload of htmlOrNull() takes a non-const
// editor.
void QZORDocumentPropertiesTabWidget::writeTexts(const QZORRichEdit *edit, const QString &htmlKey,
                                                 const QString &markdownKey, QHash<QString, QString> &values)
{
    if (edit->isUsingMarkdownEditor()) {
        const QString source = edit->toPlainText();
        values.insert(htmlKey, QZORRichEdit::markdownToHtml(source));
        values.insert(markdownKey, source);
    } else {
        values.insert(htmlKey, QZORRichEdit::htmlOrNull(const_cast<QZORRichEdit *>(edit)));
        values.insert(markdownKey, QString());
    }
}

// Does not write USE_MARKDOWN, although each text depends on its editor's mode; the owning form
// adds that key from its check box.
QHash<QString, QString> QZORDocumentPropertiesTabWidget::values(bool presetsOnly) const
{
    QHash<QString, QString> result;
    writeTexts(overview_, QStringLiteral("DESCRIPTION"), QStringLiteral("MARKDOWN_DESCRIPTION"), result);
    writeTexts(help_, QStringLiteral("USAGE"), QStringLiteral("MARKDOWN_USAGE"), result);
    if (!presetsOnly)
        result.insert(QStringLiteral("HISTORY"), history());
    return result;
}

// Works on a copy, so blanking the texts leaves the stored defaults intact for later calls.
QHash<QString, QString> QZORDocumentPropertiesTabWidget::systemDefaults(bool blankTexts) const
{
    QHash<QString, QString> defaults = systemDefaults_;
    if (blankTexts) {
        for (const char *key : {"DESCRIPTION", "USAGE", "MARKDOWN_DESCRIPTION", "MARKDOWN_USAGE"})
            defaults.insert(QString::fromLatin1(key), QString());
    }
    return defaults;
}

QString QZORDocumentPropertiesTabWidget::history() const
{
    QStringList rows;
    for (int row = 0; row < historyModel_->rowCount(); ++row) {
        QStringList cells;
        // Cells are encoded one by one before joining, because the comma is the only separator
        // between cells as well as between rows. A cell the model has no item for reads as an
        // empty string.
        for (int column = 0; column < kHistoryColumns; ++column)
            cells << QZORWwjdEncode(historyModel_->index(row, column).data(Qt::EditRole).toString());
        const QString encoded = cells.join(QLatin1Char(','));
        // Three empty cells join to exactly two commas, so this drops blank rows. A row with only
        // a user "u" gives ",u," and is kept, which preserves the count of three cells per row.
        if (encoded != QLatin1String(",,"))
            rows << encoded;
    }
    return rows.join(QLatin1Char(','));
}

void QZORDocumentPropertiesTabWidget::setHistory(const QHash<QString, QString> &values)
{
    // Setting the row count to 0 keeps the header labels, which clear() of the model would remove.
    historyModel_->setRowCount(0);
    historyModel_->setColumnCount(kHistoryColumns);
    const QStringList parts = values.value(QStringLiteral("HISTORY")).split(QLatin1Char(','));
    // Takes the parts in groups of three; a short last group makes a row with fewer items.
    // "a,b,c,d,e" has five parts: first = 0 gives the row a, b, c and first = 3 gives the row d,
    // e.
    for (int first = 0; first < parts.size(); first += kHistoryColumns) {
        QList<QStandardItem *> row;
        for (int i = first; i < first + kHistoryColumns && i < parts.size(); ++i)
            row << new QStandardItem(QZORWwjdDecode(parts.at(i)));
        historyModel_->appendRow(row);
    }
}

void QZORDocumentPropertiesTabWidget::setInitialFocus(const QString &key)
{
    int tab = -1;
    if (key == QLatin1String("DESCRIPTION"))
        tab = 0;
    else if (key == QLatin1String("USAGE"))
        tab = 1;
    else if (key == QLatin1String("HISTORY") || key == QLatin1String("LAST_SAVE_DATE")
             || key == QLatin1String("LAST_SAVE_BUILD"))
        tab = 2;
    if (tab < 0)
        return;
    setCurrentIndex(tab);
    QWidget *page = currentWidget();
    // Only the two text tabs are a QZORRichEdit themselves; the history tab is a plain page, so
    // there the table's view takes the focus.
    if (auto *edit = qobject_cast<QZORRichEdit *>(page))
        edit->editor()->setFocus(Qt::OtherFocusReason);
    else
        historyTable_->view()->setFocus(Qt::OtherFocusReason);
}

void QZORDocumentPropertiesTabWidget::setUseMarkdown(bool markdown)
{
    overview_->setUseMarkdownEditor(markdown);
    help_->setUseMarkdownEditor(markdown);
}

void QZORDocumentPropertiesTabWidget::setDescription(const QString &text)
{
    overview_->setText(text);
}

void QZORDocumentPropertiesTabWidget::setHighlight(const QString &text)
{
    highlightText_ = text;
    highlight();
}

QTextEdit *QZORDocumentPropertiesTabWidget::descriptionEditor() const
{
    return overview_->editor();
}

// Leaves the editors in their present mode and keeps the highlight text and the stored defaults.
void QZORDocumentPropertiesTabWidget::clear()
{
    overview_->setPlainText(QString());
    help_->setPlainText(QString());
    historyModel_->setRowCount(0);
    buildLabel_->clear();
    dateLabel_->clear();
}

// Only the visible tab is updated. The other editor may keep outdated selections while hidden, and
// they are replaced when its tab becomes current.
void QZORDocumentPropertiesTabWidget::highlight()
{
    auto *edit = qobject_cast<QZORRichEdit *>(currentWidget());
    if (!edit)
        return;
    highlightTextEdit(edit->editor());
}

void QZORDocumentPropertiesTabWidget::highlightTextEdit(QTextEdit *edit) const
{
    QList<QTextEdit::ExtraSelection> selections;
    if (!highlightText_.isEmpty()) {
        QTextCharFormat format;
        format.setBackground(toQColor(QZORThemeSettings::instance()->textEditorHighlightColor()));
        format.setForeground(toQColor(QZORThemeSettings::instance()->textEditorHighlightedTextColor()));
        QTextCursor cursor(edit->document());
        // Each search continues after the previous match, because find() starts behind the
        // selection of the cursor it is given. Matches therefore don't overlap: "aa" in "aaaa" is
        // found at 0 and 2, and the loop ends with the cursor at the end. A null cursor means no
        // further match.
        while (!cursor.atEnd()) {
            cursor = edit->document()->find(highlightText_, cursor);
            if (cursor.isNull())
                break;
            selections.append({cursor, format});
        }
    }
    // Also reached with an empty list, which is how old highlights are removed.
    edit->setExtraSelections(selections);
}
