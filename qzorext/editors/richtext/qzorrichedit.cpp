/*
 * Keeps four pages in a stack, rich text or Markdown and each for editing or viewing, and sends
 * text to and from the current one. The two mode flags choose the page through showPage(), and the
 * setters and getters then act by page. A controller may replace the editor whose content is used
 * on the rich editing page. Markdown becomes HTML through a Python module, for the live preview
 * and for the viewing page. htmlOrNull() separately reduces a full HTML document to the elements
 * of its body.
 */
#include "editors/richtext/qzorrichedit.h"

#include "core/python/qzorpythonmodule.h"
#include "core/qzorhtmlfragments.h"
#include "editors/richtext/qzorricheditcontroller.h"
#include "editors/richtext/qzorricheditformattingbar_p.h"
#include "editors/text/textlinks_p.h"
#include "widgets/dialogs/qzordialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QXmlQuery>

// Shared by all instances and filled again each time the reference dialog is opened, so the texts
// follow the current translation.
QHash<QString, QZORRichEdit::ReferenceGroup> QZORRichEdit::referenceGroups_;

namespace {

// The values are indexes into the page stack, so the constructor must add the pages in this order.
enum Page { EditRich = 0, EditMarkdown = 1, ViewRich = 2, ViewMarkdown = 3 };

const char kMarkdownGuide[] = "https://www.markdownguide.org/basic-syntax/";

// An editor that loads no image or other resource its HTML names.
class InertTextEdit : public QTextEdit
{
public:
    using QTextEdit::QTextEdit;

protected:
    QVariant loadResource(int, const QUrl &) override { return QVariant(); }
};

// A view of HTML from outside: it follows no link itself (a click opens only the addresses
// the text views allow) and loads nothing.
class InertBrowser : public QTextBrowser
{
public:
    explicit InertBrowser(QWidget *parent) : QTextBrowser(parent)
    {
        // With link opening off, the browser does not navigate but still emits anchorClicked, on
        // which the handler below relies.
        setOpenLinks(false);
        setOpenExternalLinks(false);
        connect(this, &QTextBrowser::anchorClicked, this, [](const QUrl &url) { qzor::openTextLink(url.toString()); });
    }

    QVariant loadResource(int, const QUrl &) override { return QVariant(); }
};

// Answers every request of a query with an error: a document may name no file or address.
class RefusingNetworkManager : public QNetworkAccessManager
{
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &, QIODevice *) override
    {
        // No access backend serves this scheme, so the base class returns a real reply that ends
        // in an error. The caller gets a reply object to wait on as usual, and the original
        // request and its data go nowhere.
        return QNetworkAccessManager::createRequest(op, QNetworkRequest(QUrl(QStringLiteral("refused:"))), nullptr);
    }
};

} // namespace

QZORRichEdit::QZORRichEdit(QWidget *parent) : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    pages_ = new QStackedWidget(this);
    outer->addWidget(pages_);

    auto *richPage = new QWidget(pages_);
    auto *richLayout = new QVBoxLayout(richPage);
    richLayout->setContentsMargins(0, 0, 0, 0);
    richLayout->setSpacing(5);
    richEditor_ = new InertTextEdit(richPage);
    richEditor_->setAcceptRichText(true);
    richBar_ = new QZORRichEditFormattingBar(richEditor_, false, richPage);
    richLayout->addWidget(richEditor_);
    richLayout->addWidget(richBar_);
    connect(richEditor_, &QTextEdit::textChanged, this, &QZORRichEdit::textChanged);
    pages_->addWidget(richPage);

    auto *markdownPage = new QWidget(pages_);
    auto *grid = new QGridLayout(markdownPage);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(5);
    auto *splitter = new QSplitter(markdownPage);
    markdownEditor_ = new InertTextEdit(splitter);
    markdownEditor_->setAcceptRichText(false);
    markdownEditor_->setPlaceholderText(tr("Markdown Editor"));
    markdownPreview_ = new InertBrowser(splitter);
    markdownPreview_->setPlaceholderText(tr("Preview"));
    splitter->addWidget(markdownEditor_);
    splitter->addWidget(markdownPreview_);
    grid->addWidget(splitter, 0, 0, 1, 2);
    // Slots run in the order of connection, so the preview already shows the new text when
    // textChanged reaches the outside.
    connect(markdownEditor_, &QTextEdit::textChanged, this, &QZORRichEdit::updateMarkdownPreview);
    connect(markdownEditor_, &QTextEdit::textChanged, this, &QZORRichEdit::textChanged);
    grid->addWidget(new QZORRichEditFormattingBar(markdownEditor_, true, markdownPage), 1, 0);
    auto *reference = new QPushButton(tr("Reference..."), markdownPage);
    reference->setObjectName(QStringLiteral("referenceButton"));
    grid->addWidget(reference, 1, 1, Qt::AlignRight);
    connect(reference, &QPushButton::clicked, this, &QZORRichEdit::references);
    updateMarkdownPreview();
    pages_->addWidget(markdownPage);

    richView_ = new InertBrowser(pages_);
    pages_->addWidget(richView_);
    markdownView_ = new InertBrowser(pages_);
    pages_->addWidget(markdownView_);
    pages_->setCurrentIndex(EditRich);
}

int QZORRichEdit::currentPage() const
{
    return pages_->currentIndex();
}

// The widget of the current page itself, regardless of a controller. editor() returns this one,
// while the text functions mostly go through contentEditor().
QTextEdit *QZORRichEdit::pageEditor() const
{
    switch (currentPage()) {
    case EditRich:
        return richEditor_;
    case EditMarkdown:
        return markdownEditor_;
    case ViewRich:
        return richView_;
    default:
        return markdownView_;
    }
}

QTextEdit *QZORRichEdit::contentEditor() const
{
    // The controller counts on the rich editing page only. Its editor may be null, so the callers
    // test the result before using it.
    if (currentPage() == EditRich && controller_)
        return controller_->editor();
    return pageEditor();
}

void QZORRichEdit::setController(QZORRichEditController *controller)
{
    // Without this test, setting the same controller again would delete it and then keep a pointer
    // to it.
    if (controller == controller_)
        return;
    // The old controller is owned here and goes away with its connections. A null argument
    // therefore just returns to the built-in editor. No text is carried over between the two.
    delete controller_.data();
    controller_ = controller;
    if (controller) {
        controller->setParent(this);
        connect(controller, &QZORRichEditController::textChanged, this, &QZORRichEdit::textChanged);
    }
}

QZORRichEditController *QZORRichEdit::controller() const
{
    return controller_;
}

QTextEdit *QZORRichEdit::editor() const
{
    return pageEditor();
}

bool QZORRichEdit::isEmpty() const
{
    QTextEdit *edit = contentEditor();
    // A missing editor counts as empty.
    return !edit || edit->document()->isEmpty();
}

void QZORRichEdit::showPage()
{
    pages_->setCurrentIndex(editable_ ? (useMarkdown_ ? EditMarkdown : EditRich)
                                      : (useMarkdown_ ? ViewMarkdown : ViewRich));
}

void QZORRichEdit::setEditable(bool editable)
{
    if (editable == editable_)
        return;
    // The text must be read before the switch, because both toPlainText() and setText() act on the
    // current page. What is carried over is plain text, without the formatting of the rich page.
    const QString text = toPlainText();
    editable_ = editable;
    showPage();
    setText(text);
}

void QZORRichEdit::setUseMarkdownEditor(bool markdown)
{
    if (markdown == useMarkdown_)
        return;
    const QString text = toPlainText();
    useMarkdown_ = markdown;
    showPage();
    setText(text);
}

void QZORRichEdit::setText(const QString &text)
{
    switch (currentPage()) {
    case EditRich:
        if (QTextEdit *edit = contentEditor())
            edit->setText(text);
        break;
    case EditMarkdown:
        markdownEditor_->setPlainText(text);
        break;
    case ViewRich:
        richView_->setText(text);
        break;
    default:
        markdownView_->setHtml(markdownToHtml(text));
        break;
    }
}

void QZORRichEdit::setHtml(const QString &html)
{
    switch (currentPage()) {
    case EditRich:
        if (QTextEdit *edit = contentEditor())
            edit->setHtml(QZORStripLinkColorFromHtml(html, false));
        break;
    // The Markdown editor shows the HTML source as text, whereas the Markdown view below displays
    // it as HTML without going through the parser.
    case EditMarkdown:
        markdownEditor_->setPlainText(html);
        break;
    case ViewRich:
        richView_->setHtml(QZORStripLinkColorFromHtml(html, false));
        break;
    default:
        markdownView_->setHtml(html);
        break;
    }
}

void QZORRichEdit::setPlainText(const QString &text)
{
    // Unlike setText(), this shows the string literally on every page, so on the Markdown view no
    // conversion takes place.
    if (QTextEdit *edit = contentEditor())
        edit->setPlainText(text);
}

QString QZORRichEdit::toPlainText() const
{
    QTextEdit *edit = contentEditor();
    return edit ? edit->toPlainText() : QString();
}

QString QZORRichEdit::toHtml() const
{
    QTextEdit *edit = contentEditor();
    return edit ? QZORStripLinkColorFromHtml(edit->toHtml(), false) : QString();
}

void QZORRichEdit::updateMarkdownPreview()
{
    markdownPreview_->setHtml(markdownToHtml(markdownEditor_->toPlainText()));
}

QString QZORRichEdit::markdownToHtml(const QString &markdown)
{
    // Empty text needs no parser, so no Python module is created for it. Otherwise each call
    // creates an instance, and the preview makes one call for each change of the text.
    if (markdown.isEmpty())
        return markdown;
    const auto module = QZORPythonModule::createInstance(QStringLiteral("markdownparser"), QVariant());
    const QString html =
        module->execute(QStringLiteral("parseMarkdown"), QVariantMap{{QStringLiteral("MARKDOWN"), markdown}})
            .toString();
    // When the parser yields nothing, the Markdown source itself is shown rather than a blank
    // page.
    return html.isEmpty() ? markdown : html;
}

// Parses the document as XML and returns the child elements of its body, serialized and trimmed: a
// page holding one paragraph gives just that paragraph element. Whenever the document cannot be
// taken apart, the input comes back unchanged, doctype and entities included, because the edits
// are made on a copy.
QString QZORRichEdit::htmlOrNull(const QString &html)
{
    // A document type with declarations of its own may declare entities that name files or
    // addresses: such a document is not taken apart. One without (QTextDocument::toHtml
    // always begins with one) only names the HTML version and is dropped.
    QString document = html;
    // The character class stops at an opening bracket, so a doctype with declarations of its own
    // does not match, stays in the text and is caught by the test that follows.
    static const QRegularExpression doctype(QStringLiteral("^\\s*<!DOCTYPE[^\\[>]*>"),
                                            QRegularExpression::CaseInsensitiveOption);
    document.remove(doctype);
    if (document.contains(QLatin1String("<!DOCTYPE"), Qt::CaseInsensitive))
        return html;
    // The one entity Qt's HTML writer uses that XML does not know.
    document.replace(QLatin1String("&nbsp;"), QLatin1String("&#160;"));
    // Declared before the query so that it is destroyed after it, and handed over before
    // setFocus(), which already parses the document.
    RefusingNetworkManager network;
    QXmlQuery query;
    query.setNetworkAccessManager(&network);
    // Fails when the text is not well-formed XML, as loosely written HTML often is.
    if (!query.setFocus(document))
        return html;
    query.setQuery(QStringLiteral("/html/body/*"));
    QString result;
    if (!query.isValid() || !query.evaluateTo(&result))
        return html;
    return result.trimmed();
}

QString QZORRichEdit::htmlOrNull(QZORRichEdit *edit)
{
    // Tested first because toHtml() returns a full document even for an empty editor. The result
    // here is a null string, which a caller can tell from an empty one.
    if (edit->isEmpty())
        return QString();
    return htmlOrNull(edit->toHtml());
}

void QZORRichEdit::initReferenceGroups()
{
    // The keys are not translated and must match the list in references(). Inserting an existing
    // key replaces its value, so repeated calls add no duplicates.
    auto group = [](const QString &title, QList<QPair<QString, QString>> rows) { return ReferenceGroup{title, rows}; };
    referenceGroups_.insert(QStringLiteral("Header"), group(tr("Headers"), {{tr("# Heading1"), tr("Ctrl+Alt+1")},
                                                                            {tr("## Heading2"), tr("Ctrl+Alt+2")},
                                                                            {tr("### Heading3"), tr("Ctrl+Alt+3")}}));
    referenceGroups_.insert(QStringLiteral("Bold"), group(tr("Bold"), {{tr("**bold**"), tr("Ctrl+B")}}));
    referenceGroups_.insert(QStringLiteral("Italic"), group(tr("Italic"), {{tr("_italics_"), tr("Ctrl+I")}}));
    referenceGroups_.insert(
        QStringLiteral("List"),
        group(tr("Lists"), {{tr("- Bullet Item 1<br>- Bullet Item 2<br>- &nbsp;. . .<br>"), tr("Ctrl+Shift+B")},
                            {tr("1. Number Item 1<br>2. Number Item 2<br>3.  &nbsp;. . . "), tr("Ctrl+Shift+N")}}));
    referenceGroups_.insert(
        QStringLiteral("Insert Link"),
        group(tr("Links/Images"), {{tr("[text](url)"), tr("Ctrl+K")}, {tr("![alt-text](url)"), tr("")}}));
    referenceGroups_.insert(QStringLiteral("Code Block"),
                            group(tr("Code Blocks"), {{tr("`Inline Code`"), tr("Ctrl+Shift+I")},
                                                      {tr("(4 Spaces)Multi-Line Code"), tr("Ctrl+Shift+M")}}));
    referenceGroups_.insert(QStringLiteral("Line Break"),
                            group(tr("Line Breaks"), {{tr("line1(2 spaces)<br>line2"), tr("")}}));
}

// Titles and cells go in as HTML without escaping, since some of them hold line breaks and
// entities. A literal angle bracket or ampersand in a new row must be written as an entity.
QString QZORRichEdit::referenceGroupToHtml(const ReferenceGroup &group)
{
    QString html = QStringLiteral("<tr><td><b>%1</b></td></tr>").arg(group.title);
    for (const auto &row : group.rows)
        html += QStringLiteral("<tr><td>%1</td><td>&nbsp;&nbsp;%2</td></tr>").arg(row.first, row.second);
    return html + QStringLiteral("<tr><td></td></tr>");
}

void QZORRichEdit::references()
{
    auto *dialog = new QZORDialog(this);
    dialog->setObjectName(QStringLiteral("MarkdownQuickReference"));
    dialog->setWindowTitle(tr("Markdown Quick Reference"));
    auto *layout = new QVBoxLayout(dialog);
    auto *box = new QGroupBox(tr("Quick Reference"), dialog);
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->setSpacing(0);
    layout->addWidget(box);

    initReferenceGroups();
    QString rows;
    // A hash has no order of its own, so this list fixes the order of the groups. A key missing
    // from the hash would give a group without title or rows.
    for (const char *key : {"Header", "Bold", "Italic", "List", "Insert Link", "Code Block", "Line Break"})
        rows += referenceGroupToHtml(referenceGroups_.value(QString::fromLatin1(key)));
    boxLayout->addWidget(new QLabel(QStringLiteral("<table>%1</table>").arg(rows), box));
    auto *guide = new QLabel(
        QStringLiteral("<a href=\"%1\">%2</a>").arg(QLatin1String(kMarkdownGuide), tr("Complete Markdown Syntax")),
        box);
    guide->setOpenExternalLinks(true);
    guide->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse
                                   | Qt::LinksAccessibleByKeyboard);
    boxLayout->addWidget(guide, 0, Qt::AlignRight);
    dialog->setResizable(false);

    // The top right corner of this widget on the screen, where the dialog's left edge is to go.
    const QPoint corner = mapToGlobal(QPoint(width(), 0));
    const QSize hint = dialog->sizeHint();
    // The dialog moves beside the widget only if it fits: with a limit of 1920, a corner at 1500
    // and a width of 300 end at 1800 and pass, while a corner at 1700 does not. Its middle is
    // lined up with the widget's: for heights 400 and 300 and a corner at y 200, the top goes to
    // 150 and both middles lie at 350.
    if (QZORDialog::maximumZorDialogSize(QPoint(0, 0), false).width() > corner.x() + hint.width())
        dialog->move(corner.x(), corner.y() - (hint.height() - height()) / 2);
    // This does not block, so the dialog is made on the heap with this widget as its parent, and
    // editing can go on beside it.
    dialog->show();
}
