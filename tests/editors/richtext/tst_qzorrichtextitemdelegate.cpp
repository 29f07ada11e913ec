// The rich text item delegate: which markup takes effect and which is shown as written, elision
// of the visible text with the markup kept whole, per-line font options, and painting.
#include "editors/richtext/qzorrichtextitemdelegate.h"

#include "widgettestutil.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

// Most slots call the static lineHtml, which turns one line of a cell into the HTML to draw, and
// compare strings without any view. Only the last slot goes through a real table to see that this
// markup reaches the screen.
class tst_QZORRichTextItemDelegate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void lineHtml_data();
    void lineHtml();
    void elisionKeepsTagsWhole();
    void hugeCellIsElidedFromItsStart();
    void paintsLinesWithTheirOptions();
};

void tst_QZORRichTextItemDelegate::initTestCase()
{
    // Elision depends on measured text widths, so the font is set up before any other slot runs.
    pinTestFont();
}

void tst_QZORRichTextItemDelegate::lineHtml_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("html");
    QTest::newRow("plain") << "Main Street"
                           << "Main Street";
    QTest::newRow("bold kept") << "a <b>b</b>"
                               << "a <b>b</b>";
    // Tags are recognised in any case and written out in lower case.
    QTest::newRow("tags in any case") << "<I>x</I><U>y</U>"
                                      << "<i>x</i><u>y</u>";
    // The colour is rewritten rather than copied: the name becomes its hex value, and the spaces
    // and the semicolon disappear.
    QTest::newRow("colour span kept") << "<span style=\"color: red;\">r</span>"
                                      << "<span style=\"color:#ff0000\">r</span>";
    // The unquoted value is accepted and gains its quotes in the output.
    QTest::newRow("font colour kept") << "<font color=#00ff00>g</font>"
                                      << "<font color=\"#00ff00\">g</font>";
    QTest::newRow("script shown as text") << "<script>alert(1)</script>"
                                          << "&lt;script&gt;alert(1)&lt;/script&gt;";
    // The tag is escaped in full, quotes included, so the cell shows its source and no image is
    // requested.
    QTest::newRow("image shown as text") << "<img src=\"file:///etc/passwd\">"
                                         << "&lt;img src=&quot;file:///etc/passwd&quot;&gt;";
    QTest::newRow("link shown as text") << "<a href=\"javascript:x\">y</a>"
                                        << "&lt;a href=&quot;javascript:x&quot;&gt;y&lt;/a&gt;";
    QTest::newRow("span with other style") << "<span style=\"background:url(x)\">s</span>"
                                           << "&lt;span style=&quot;background:url(x)&quot;&gt;s</span>";
    // Entities are read as characters and escaped again on output, so the text comes back the
    // same. Escaping without reading them first would give "&amp;amp;".
    QTest::newRow("entities read as characters") << "A &amp; B &lt;c&gt;"
                                                 << "A &amp; B &lt;c&gt;";
    QTest::newRow("line break kept") << "a<br/>b"
                                     << "a<br>b";
}

void tst_QZORRichTextItemDelegate::lineHtml()
{
    QFETCH(QString, line);
    QFETCH(QString, html);
    // A width of 1000 is far more than these short lines need, so no elision interferes with the
    // comparison.
    QCOMPARE(QZORRichTextItemDelegate::lineHtml(line, QApplication::font(), 1000, Qt::ElideRight, {}), html);
}

void tst_QZORRichTextItemDelegate::elisionKeepsTagsWhole()
{
    const QString line = QStringLiteral("<b>%1</b> tail").arg(QString(200, 'x'));
    // The 200 letters do not fit into a width of 60, so the cut falls inside the bold part. The
    // end tag must still be written, though the text before it was shortened, and the tail after
    // it is lost.
    const QString html = QZORRichTextItemDelegate::lineHtml(line, QApplication::font(), 60, Qt::ElideRight, {});
    QVERIFY2(html.startsWith(QStringLiteral("<b>x")), qPrintable(html));
    QVERIFY2(html.endsWith(QStringLiteral("</b>")), qPrintable(html));
    QVERIFY(html.contains(QChar(0x2026)));
    QVERIFY(!html.contains(QStringLiteral("tail")));
    // Eliding in the middle has to keep text from both ends, so the cut must take out a stretch
    // between them instead of dropping the rest.
    const QString middle =
        QZORRichTextItemDelegate::lineHtml(QStringLiteral("start ") + QString(300, 'm') + QStringLiteral(" end"),
                                           QApplication::font(), 120, Qt::ElideMiddle, {});
    QVERIFY(middle.startsWith(QStringLiteral("start")));
    QVERIFY(middle.endsWith(QStringLiteral("end")));
    QVERIFY(middle.contains(QChar(0x2026)));
    const QString withOptions =
        QZORRichTextItemDelegate::lineHtml(QStringLiteral("x"), QApplication::font(), 100, Qt::ElideRight,
                                           QZORRichTextItemDelegate::Bold | QZORRichTextItemDelegate::Italic);
    // Font options wrap the finished line with bold outside italic; the text fits, so it is not
    // shortened.
    QCOMPARE(withOptions, QStringLiteral("<b><i>x</i></b>"));
}

void tst_QZORRichTextItemDelegate::hugeCellIsElidedFromItsStart()
{
    const QString cell = QStringLiteral("<i>") + QString(1024 * 1024, 'q') + QStringLiteral("</i>");
    const QString html = QZORRichTextItemDelegate::lineHtml(cell, QApplication::font(), 200, Qt::ElideRight, {});
    // Over a million letters go in, yet fewer than 1000 characters may come out, so the hidden
    // text must not be passed on to the renderer.
    QVERIFY(html.size() < 1000);
    QVERIFY(html.startsWith(QStringLiteral("<i>q")));
    QVERIFY(html.endsWith(QString(QChar(0x2026)) + QStringLiteral("</i>")));
    // None of these brackets ever forms a tag, so each one is plain text that has to be escaped,
    // even in a cell of this size.
    const QString brackets =
        QZORRichTextItemDelegate::lineHtml(QString(1024 * 1024, '<'), QApplication::font(), 200, Qt::ElideRight, {});
    QVERIFY(brackets.startsWith(QStringLiteral("&lt;&lt;")));
}

void tst_QZORRichTextItemDelegate::paintsLinesWithTheirOptions()
{
    QStandardItemModel model(2, 1);
    // U+2028 is the line separator, so this cell holds two lines, the first with markup and the
    // second without.
    model.setData(model.index(0, 0), QStringLiteral("<b>X</b>") + QChar(0x2028) + QStringLiteral("second"));
    model.setData(model.index(1, 0), QStringLiteral("<span style=\"color:#ff0000\">RRRRRRRR</span>"));
    QTableView view;
    QZORRichTextItemDelegate delegate;
    delegate.setFontOptions(1, QZORRichTextItemDelegate::Bold | QZORRichTextItemDelegate::Italic);
    // The view takes ownership of neither the delegate nor the model, so both can live on the
    // stack.
    view.setItemDelegate(&delegate);
    view.setModel(&model);
    // The rows are made tall enough to leave room for a cell with two lines.
    view.verticalHeader()->setDefaultSectionSize(40);
    view.setColumnWidth(0, 200);
    view.resize(300, 200);
    view.show();
    // The window has to be on screen before the viewport is grabbed, so that layout and sizes are
    // settled.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QImage image = view.viewport()->grab().toImage();
    // visualRect gives viewport coordinates and the image shows the viewport alone, so the headers
    // need no offset.
    const QRect red = view.visualRect(model.index(1, 0));
    int redPixels = 0;
    for (int y = red.top(); y <= red.bottom(); ++y) {
        for (int x = red.left(); x <= red.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Smoothed letter edges blend with the background, so only pixels close to full red
            // count. A colour of (255, 128, 128) from such an edge is left out.
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                ++redPixels;
        }
    }
    QVERIFY2(redPixels > 10, "the colour markup is painted, not shown as text");
}

QZOR_TEST_MAIN_PRIVATE_FOLDERS(tst_QZORRichTextItemDelegate)
#include "tst_qzorrichtextitemdelegate.moc"
