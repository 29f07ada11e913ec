// The rich and Markdown editor: its pages and what travels between them, Markdown rendering
// through the installation's package, the body extraction of htmlOrNull, the quick reference,
// and outside HTML shown without running, fetching or following anything.
#include "editors/richtext/qzorrichedit.h"
#include "editors/richtext/qzorricheditcontroller.h"

#include "urlsink.h"
#include "widgettestutil.h"

#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QtTest>

namespace {

// A host's editor standing in for the built-in one; the editor may be taken away.
class HostController : public QZORRichEditController
{
public:
    // Returns null once the text edit has been deleted, which is the state the second half of the
    // controller test relies on.
    QTextEdit *editor() const override { return edit; }
    // The edit has no parent, so the destructor has to delete it. QPointer becomes null if a test
    // deletes the edit earlier, and deleting null does nothing, so both orders work.
    QPointer<QTextEdit> edit = new QTextEdit;
    ~HostController() override { delete edit; }
};

} // namespace

// Most slots follow one widget through its four pages, chosen by the editable and Markdown flags,
// and check what text and signals come out after a switch. The htmlOrNull slots cover a function
// with two forms: one takes a string, the other takes an editor and works on its content.
class tst_QZORRichEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void freshWidget();
    void pagesFollowTheFlags();
    void sameFlagTwiceChangesNothing();
    void markdownPreviewFollowsTheSource();
    void markdownToHtml();
    void htmlOrNull_data();
    void htmlOrNull();
    void htmlOrNullOfAnEditorIsItsBody();
    void htmlOrNullOfAnEmptyEditor();
    void controllerStandsInOnTheRichPage();
    void textChangedOnlyFromTheEditors();
    void eachReferenceOpensItsOwnWindow();
    void outsideHtmlRunsAndFetchesNothing();
    void linksOpenOnlyForAllowedSchemes();
};

void tst_QZORRichEdit::freshWidget()
{
    QZORRichEdit edit;
    QVERIFY(edit.isEditable());
    QVERIFY(!edit.isUsingMarkdownEditor());
    QCOMPARE(edit.currentPage(), 0);
    QVERIFY(edit.isEmpty());
}

// The page number is 1 for Markdown plus 2 for read-only: 0 and 1 are the rich and Markdown
// editors, 2 and 3 their views. The test goes 1, 3, 2, 0 and checks that the text travels along.
void tst_QZORRichEdit::pagesFollowTheFlags()
{
    QZORRichEdit edit;
    edit.setUseMarkdownEditor(true);
    QCOMPARE(edit.currentPage(), 1);
    edit.setText(QStringLiteral("**strong** words"));
    edit.setEditable(false);
    QCOMPARE(edit.currentPage(), 3);
    QVERIFY2(edit.toHtml().contains(QStringLiteral("strong")), qPrintable(edit.toHtml()));
    // The view holds rendered text, so the asterisks are gone. They do not return on the way back
    // to page 0, where the words are still "strong words".
    QCOMPARE(edit.toPlainText(), QStringLiteral("strong words"));
    edit.setUseMarkdownEditor(false);
    QCOMPARE(edit.currentPage(), 2);
    edit.setEditable(true);
    QCOMPARE(edit.currentPage(), 0);
    QCOMPARE(edit.toPlainText(), QStringLiteral("strong words"));
}

void tst_QZORRichEdit::sameFlagTwiceChangesNothing()
{
    QZORRichEdit edit;
    // Formatted content is used because carrying it over to a page again could alter its markup,
    // even where the plain text stayed the same.
    edit.setHtml(QStringLiteral("<b>kept</b>"));
    const QString before = edit.toHtml();
    edit.setEditable(true);
    edit.setUseMarkdownEditor(false);
    QCOMPARE(edit.toHtml(), before);
}

void tst_QZORRichEdit::markdownPreviewFollowsTheSource()
{
    QZORRichEdit edit;
    edit.setUseMarkdownEditor(true);
    edit.setText(QStringLiteral("# Title\n\n- one\n- two"));
    // Nothing waits between setting the text and this check, so the preview must be rendered
    // within setText and not on a timer.
    QVERIFY2(edit.markdownPreview()->toHtml().contains(QStringLiteral("one")), "rendered at once");
    // The heading marker must not be visible in the preview; if it were, the source would have
    // been copied instead of rendered.
    QCOMPARE(edit.markdownPreview()->document()->toPlainText().contains(QStringLiteral("# Title")), false);
    edit.setEditable(false);
    // An empty text set on the view page has to clear what was rendered before, not leave the old
    // content standing.
    edit.setText(QString());
    QVERIFY(edit.isEmpty());
}

void tst_QZORRichEdit::markdownToHtml()
{
    QCOMPARE(QZORRichEdit::markdownToHtml(QString()), QString());
    const QString html = QZORRichEdit::markdownToHtml(QStringLiteral("*a* and **b**"));
    QVERIFY2(html.contains(QStringLiteral("<em>a</em>")) && html.contains(QStringLiteral("<strong>b</strong>")),
             qPrintable(html));
}

void tst_QZORRichEdit::htmlOrNull_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("expected");
    // The elements directly under the body are joined with a line break, and the html and body
    // tags around them are dropped.
    QTest::newRow("elements of the body") << "<html><body><p>a</p><p>b</p></body></html>"
                                          << "<p>a</p>\n<p>b</p>";
    // Only elements are taken from the body, so loose text yields an empty string.
    QTest::newRow("body of text only") << "<html><body>just text</body></html>"
                                       << "";
    // The paragraph is never closed, so the input cannot be parsed as XML and comes back
    // unchanged.
    QTest::newRow("not well-formed") << "<html><body><p>open</body>"
                                     << "<html><body><p>open</body>";
    const QString entity =
        "<!DOCTYPE html [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><html><body><p>&x;</p></body></html>";
    // A document type that declares entities stops the extraction: the input is returned as
    // written, with &x; neither resolved nor replaced by the content of the file it names.
    QTest::newRow("document type with an outside entity") << entity << entity;
    const QString fetch = "<html><body><p>x</p></body></html>";
    QTest::newRow("plain document") << fetch << "<p>x</p>";
    // This document type only names identifiers and declares nothing itself, so unlike the entity
    // row it does not prevent the extraction.
    QTest::newRow("document type without declarations")
        << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
           "<html><body><p>x</p></body></html>"
        << "<p>x</p>";
}

void tst_QZORRichEdit::htmlOrNull()
{
    QFETCH(QString, html);
    QFETCH(QString, expected);
    QCOMPARE(QZORRichEdit::htmlOrNull(html), expected);
}

void tst_QZORRichEdit::htmlOrNullOfAnEditorIsItsBody()
{
    // What the document-properties form stores: the body's elements, not Qt's whole document,
    // and both read back to the same text.
    QZORRichEdit edit;
    // HTML defines &nbsp; but XML does not, while &amp; is known to both, so the sample holds one
    // entity of each sort.
    edit.setText(QString::fromUtf8("<p>first <b>bold</b>&nbsp;x</p><p>second &amp; last</p>"));
    const QString fragment = QZORRichEdit::htmlOrNull(&edit);
    QVERIFY2(fragment.startsWith(QStringLiteral("<p")), qPrintable(fragment));
    QVERIFY2(!fragment.contains(QStringLiteral("DOCTYPE")) && !fragment.contains(QStringLiteral("<body")),
             qPrintable(fragment));
    QCOMPARE(fragment.count(QStringLiteral("<p")), 2);
    // Storing and loading must settle at once: whether the fragment or Qt's full document is read
    // back, extracting again gives the same fragment, so repeated saving does not alter the text.
    for (const QString &stored : {fragment, edit.toHtml()}) {
        QZORRichEdit reread;
        reread.setText(stored);
        QCOMPARE(reread.toPlainText(), edit.toPlainText());
        QCOMPARE(QZORRichEdit::htmlOrNull(&reread), fragment);
    }
}

void tst_QZORRichEdit::controllerStandsInOnTheRichPage()
{
    QZORRichEdit edit;
    QSignalSpy changed(&edit, &QZORRichEdit::textChanged);
    // A QPointer shows at the end whether the controller was deleted, as it becomes null by
    // itself.
    QPointer<HostController> controller = new HostController;
    edit.setController(controller);
    edit.setText(QStringLiteral("<p>host <b>text</b></p>"));
    QCOMPARE(controller->edit->toPlainText(), QStringLiteral("host text"));
    // The built-in editor stays empty while the controller is in charge; the getters below
    // therefore have to read from the host's edit.
    QVERIFY(edit.editor()->toPlainText().isEmpty());
    QCOMPARE(edit.toPlainText(), QStringLiteral("host text"));
    QVERIFY(edit.toHtml().contains(QStringLiteral("host")));
    QVERIFY(!edit.isEmpty());
    QCOMPARE(QZORRichEdit::htmlOrNull(&edit).count(QStringLiteral("<p")), 1);
    // The widget passes the controller's signal on as its own. Only the presence of a signal is
    // checked, because the earlier setText may have caused some already.
    Q_EMIT controller->textChanged();
    QVERIFY(!changed.isEmpty());

    // Without its editor the operations do nothing.
    delete controller->edit;
    // With the host's edit gone, the text is dropped and not diverted to the built-in editor, and
    // the getters return empty strings instead of using a null pointer.
    edit.setPlainText(QStringLiteral("lost"));
    QVERIFY(edit.isEmpty());
    QVERIFY(edit.toPlainText().isEmpty() && edit.toHtml().isEmpty());
    QVERIFY(QZORRichEdit::htmlOrNull(&edit).isNull());

    // Other pages keep their own editors; the controller goes with the widget.
    edit.setUseMarkdownEditor(true);
    edit.setPlainText(QStringLiteral("*md*"));
    QCOMPARE(edit.toPlainText(), QStringLiteral("*md*"));
    {
        QZORRichEdit owner;
        // Reusing the variable does not lose the first controller, which still belongs to the
        // outer widget and goes with it.
        controller = new HostController;
        owner.setController(controller);
    }
    QVERIFY(!controller);
}

void tst_QZORRichEdit::htmlOrNullOfAnEmptyEditor()
{
    QZORRichEdit edit;
    // The test asks isNull because comparing strings treats null and empty as equal and would not
    // tell "no content" from an empty fragment.
    QVERIFY(QZORRichEdit::htmlOrNull(&edit).isNull());
    edit.setText(QStringLiteral("x"));
    QVERIFY(!QZORRichEdit::htmlOrNull(&edit).isNull());
}

void tst_QZORRichEdit::textChangedOnlyFromTheEditors()
{
    QZORRichEdit edit;
    QSignalSpy changed(&edit, &QZORRichEdit::textChanged);
    // keyClicks sends one key after another, so two letters give two signals.
    QTest::keyClicks(edit.editor(), QStringLiteral("ab"));
    QCOMPARE(changed.count(), 2);
    edit.setUseMarkdownEditor(true);
    // Switching pages carries text over, so the spy is emptied afterwards; only the key press
    // below is to be counted.
    changed.clear();
    // The editor has to be fetched again, because editor() returns the widget of the current page
    // and the page has just changed.
    QTest::keyClicks(edit.editor(), QStringLiteral("c"));
    QCOMPARE(changed.count(), 1);
    edit.setEditable(false);
    changed.clear();
    // The text is set once on each of the two view pages. Neither these calls nor the switch
    // between them may look like an edit by the user.
    edit.setText(QStringLiteral("view"));
    edit.setUseMarkdownEditor(false);
    edit.setText(QStringLiteral("view"));
    QCOMPARE(changed.count(), 0);
}

void tst_QZORRichEdit::eachReferenceOpensItsOwnWindow()
{
    QZORRichEdit edit;
    edit.setUseMarkdownEditor(true);
    auto *button = edit.findChild<QPushButton *>(QStringLiteral("referenceButton"));
    button->click();
    button->click();
    // The windows are found as children of the widget, so they are destroyed with it even if the
    // user leaves them open.
    const auto windows = edit.findChildren<QDialog *>(QStringLiteral("MarkdownQuickReference"));
    QCOMPARE(windows.size(), 2);
    QVERIFY(windows.first()->isVisible() && !windows.first()->isModal());
    for (QDialog *d : windows)
        d->close();
}

void tst_QZORRichEdit::outsideHtmlRunsAndFetchesNothing()
{
    const QString hostile = QStringLiteral("<p>x</p><script>document.write('ran')</script>"
                                           "<img src=\"file:///etc/hostname\"><img src=\"qrc:/images/find.png\">");
    // The loop covers both read-only pages, since each has its own way from the given HTML to the
    // browser.
    for (const bool markdown : {false, true}) {
        QZORRichEdit edit;
        edit.setEditable(false);
        edit.setUseMarkdownEditor(markdown);
        edit.setHtml(hostile);
        auto *view = qobject_cast<QTextBrowser *>(edit.editor());
        QVERIFY(view);
        // The browser must not act on links itself; it only reports them, and
        // linksOpenOnlyForAllowedSchemes tests what follows.
        QVERIFY(!view->openLinks() && !view->openExternalLinks());
        QVERIFY(!view->toPlainText().contains(QStringLiteral("ran")));
        // loadResource is called directly, so the refusal is checked whether or not the layout has
        // asked for the image. An invalid variant means that nothing was loaded, and this holds
        // for local files and for the program's own resources.
        QVERIFY(
            !view->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("file:///etc/hostname"))).isValid());
        QVERIFY(
            !view->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("qrc:/images/find.png"))).isValid());
    }
    QZORRichEdit edit;
    edit.setHtml(QStringLiteral("<img src=\"qrc:/images/find.png\">"));
    // The editable page has no browser, so the same refusal is checked through its document, which
    // asks the text edit for resources it does not have.
    QVERIFY(!edit.editor()
                 ->document()
                 ->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("qrc:/images/find.png")))
                 .isValid());
}

void tst_QZORRichEdit::linksOpenOnlyForAllowedSchemes()
{
    UrlSink sink;
    QZORRichEdit edit;
    edit.setEditable(false);
    auto *view = qobject_cast<QTextBrowser *>(edit.editor());
    const QString before = view->toHtml();
    // The signal is emitted by hand, which tests the handler without having to hit a link with the
    // mouse.
    for (const char *link :
         {"javascript:alert(1)", "file:///etc/passwd", "https://example.org/", "mailto:me@example.org"})
        Q_EMIT view->anchorClicked(QUrl(QString::fromLatin1(link)));
    // The list is compared in order, so the first two addresses must be dropped and the last two
    // each handed over once.
    QCOMPARE(sink.opened, (QList<QUrl>{QUrl("https://example.org/"), QUrl("mailto:me@example.org")}));
    // The view has to keep its page: an allowed link opens elsewhere, and a refused one must not
    // replace the content either.
    QCOMPARE(view->toHtml(), before);
}

QZOR_TEST_MAIN_PRIVATE_FOLDERS(tst_QZORRichEdit)
#include "tst_qzorrichedit.moc"
