/*
 * Covers a plain label and a link label: object names, mouse signals, focus, shared label widths
 * in forms, and painting. Alignment is tested by comparing minimum widths and right edges after
 * layout. Painting is tested by counting pixels near a palette colour in a grabbed image, so the
 * colour tests apply a theme first and read the expected colours from the label's own palette.
 */
#include "widgets/controls/qzorlabel.h"
#include "widgets/controls/qzorlinklabel.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include "themetestutil.h"
#include "widgettestutil.h"

namespace {

// A group box holding a two-column grid with one label per row.
QGroupBox *formGroup(QWidget *parent, const QStringList &labels, int columns = 2)
{
    auto *group = new QGroupBox(parent);
    auto *grid = new QGridLayout(group);
    for (int r = 0; r < labels.size(); ++r) {
        grid->addWidget(new QZORLabel(QString::number(r), labels.at(r), group), r, 0);
        // Further columns are filled with line edits. Three columns give a grid whose label
        // alignLabels leaves alone.
        for (int c = 1; c < columns; ++c)
            grid->addWidget(new QLineEdit(group), r, c);
    }
    return group;
}

int rightEdge(QWidget *label, QWidget *root)
{
    return label->mapTo(root, QPoint(label->width(), 0)).x();
}

int countNear(const QImage &image, const QColor &colour, int tolerance)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += nearColour(image.pixelColor(x, y), colour, tolerance) ? 1 : 0;
    return n;
}

// Rows of the image that hold a pixel of the colour across most of the text's width: an
// underline, not glyphs.
int underlineRows(const QImage &image, const QColor &colour)
{
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x < image.width(); ++x)
            run += nearColour(image.pixelColor(x, y), colour, 60) ? 1 : 0;
        // Glyph strokes cover only part of a row, an underline nearly all of it: in an image 100
        // pixels wide a row counts from 51 matches on.
        rows += run > image.width() / 2 ? 1 : 0;
    }
    return rows;
}

} // namespace

class tst_QZORLabels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { pinTestFont(); }

    void namesAndClicks()
    {
        QZORLabel label(QStringLiteral("Name"), QStringLiteral("Text:"));
        QCOMPARE(label.objectName(), QStringLiteral("lblName"));
        QCOMPARE(label.text(), QStringLiteral("Text:"));
        QSignalSpy clicked(&label, &QZORLabel::clicked);
        QSignalSpy doubleClicked(&label, &QZORLabel::doubleClicked);
        QTest::mouseClick(&label, Qt::LeftButton);
        QTest::mouseDClick(&label, Qt::LeftButton);
        QCOMPARE(doubleClicked.count(), 1);
        QVERIFY(clicked.count() >= 1);
        QCOMPARE(QZORLinkLabel(QStringLiteral("Web")).objectName(), QStringLiteral("lblWeb"));
    }

    void tabFocusPassesOverALabel()
    {
        QWidget window;
        auto *layout = new QHBoxLayout(&window);
        auto *before = new QLineEdit(&window);
        auto *label = new QZORLabel(QStringLiteral("L"), QStringLiteral("label"), &window);
        // StrongFocus includes Tab focus, so by its policy alone the label would be the next stop
        // after the first line edit.
        label->setFocusPolicy(Qt::StrongFocus);
        auto *after = new QLineEdit(&window);
        layout->addWidget(before);
        layout->addWidget(label);
        layout->addWidget(after);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), after);
    }

    void alignLabelsGivesOneRightEdgeAcrossGroups()
    {
        QWidget root;
        auto *row = new QHBoxLayout(&root);
        QGroupBox *left = formGroup(&root, {"Short:", "A much longer label:"});
        QGroupBox *right = formGroup(&root, {"Mid label:", "Excluded:"});
        right->findChildren<QZORLabel *>().last()->setProperty(QZORLabel::kExcludeAlignmentPropName, true);
        QGroupBox *threeColumns = formGroup(&root, {"Three:"}, 3);
        row->addWidget(left);
        row->addWidget(right);
        row->addWidget(threeColumns);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        QLabel *excluded = right->findChildren<QZORLabel *>().last();
        QLabel *third = threeColumns->findChild<QZORLabel *>();
        const int excludedMinimum = excluded->minimumWidth();
        const int thirdMinimum = third->minimumWidth();

        QZORLabel::alignLabels(&root, true);
        QApplication::processEvents();
        // The new minimum widths reach the geometry only through a layout pass, and rightEdge
        // below reads geometry.
        root.layout()->activate();

        QList<QZORLabel *> aligned = left->findChildren<QZORLabel *>();
        aligned.append(right->findChildren<QZORLabel *>().first());
        // Index 1 is the longest text, as findChildren follows the order in which formGroup made
        // the labels; index 2 is the first label of the right group.
        const int widest = aligned.at(1)->minimumWidth();
        for (QZORLabel *label : aligned)
            QCOMPARE(label->minimumWidth(), widest);
        QCOMPARE(excluded->minimumWidth(), excludedMinimum);
        QCOMPARE(third->minimumWidth(), thirdMinimum);
        QCOMPARE(rightEdge(aligned.at(0), left), rightEdge(aligned.at(2), right));
    }

    void alignLabelsCountsNestedMargins()
    {
        QWidget root;
        auto *outer = new QGroupBox(&root);
        auto *outerForm = new QFormLayout(outer);
        outerForm->setRowWrapPolicy(QFormLayout::DontWrapRows);
        auto *outerLabel = new QZORLabel(QStringLiteral("O"), QStringLiteral("Outer label:"), outer);
        outerForm->addRow(outerLabel, new QLineEdit(outer));
        QGroupBox *inner = formGroup(outer, {"In:"});
        inner->setContentsMargins(30, 0, 0, 0);
        outerForm->addRow(inner);
        auto *layout = new QHBoxLayout(&root);
        layout->addWidget(outer);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        QZORLabel::alignLabels(&root, true);
        auto *innerLabel = inner->findChild<QZORLabel *>();
        // The inner label sits further right by the inner box's margins, so it is narrower.
        const int innerIndent = 30 + inner->layout()->contentsMargins().left();
        // With a left layout margin of 9, for example, the inner label has to be 30 + 9 = 39
        // pixels narrower for both right edges to meet.
        QCOMPARE(outerLabel->minimumWidth() - innerLabel->minimumWidth(), innerIndent);
    }

    void linkLabelShowsItsTextLiterally()
    {
        QZORLinkLabel label(QStringLiteral("L"), QStringLiteral("<b>x</b> & y"),
                            QUrl(QStringLiteral("https://example.org/?a=1&b=\"2\"")));
        QVERIFY(label.text().contains(QStringLiteral("&lt;b&gt;x&lt;/b&gt; &amp; y")));
        // A raw quote from the address could end the link's attribute early, so it must not appear
        // in the label's markup.
        QVERIFY(!label.text().contains(QStringLiteral("\"2\"")));
        label.setDisplayText(QStringLiteral("plain"));
        QCOMPARE(label.displayText(), QStringLiteral("plain"));
    }

    void linkLabelUnderlinesOnlyWhileHovered_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void linkLabelUnderlinesOnlyWhileHovered()
    {
        QFETCH(bool, dark);
        applyTestTheme(dark);
        QZORLinkLabel label(QStringLiteral("L"), QStringLiteral("MMMMMMMM"), QUrl(QStringLiteral("https://a.b")));
        label.resize(label.sizeHint());
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        const QColor link = label.palette().color(QPalette::Link);
        const QImage idle = label.grab().toImage();
        QVERIFY2(countNear(idle, link, 60) > 20, "the link is drawn in the palette's link colour");
        QCOMPARE(underlineRows(idle, link), 0);

        QEvent enter(QEvent::Enter);
        // Sent directly, so the hover state does not depend on where the real pointer is.
        QApplication::sendEvent(&label, &enter);
        QVERIFY(underlineRows(label.grab().toImage(), link) > 0);

        QTest::mousePress(&label, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        // Pressing takes the underline away, and releasing while still inside brings it back.
        QCOMPARE(underlineRows(label.grab().toImage(), link), 0);
        QTest::mouseRelease(&label, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        QVERIFY(underlineRows(label.grab().toImage(), link) > 0);
    }

    void labelTextTakesTheThemeColour_data() { linkLabelUnderlinesOnlyWhileHovered_data(); }
    void labelTextTakesTheThemeColour()
    {
        QFETCH(bool, dark);
        applyTestTheme(dark);
        QZORLabel label(QStringLiteral("L"), QStringLiteral("MMMM"));
        // Makes the label paint its own Window colour, which the last check reads from the corner
        // pixel, where no glyph reaches.
        label.setAutoFillBackground(true);
        label.resize(label.sizeHint());
        const QImage image = label.grab().toImage();
        const QColor text = label.palette().color(QPalette::WindowText);
        const QColor window = label.palette().color(QPalette::Window);
        QVERIFY(qAbs(text.lightness() - window.lightness()) > 100);
        // On the dark theme the text must be the lighter of the two, on the light theme the
        // darker; the gap of 100 above keeps nearly equal colours from passing.
        QVERIFY2(dark == (text.lightness() > window.lightness()), "light text on the dark theme");
        QVERIFY(countNear(image, text, 30) > 20);
        QVERIFY(nearColour(image.pixelColor(0, 0), window));
    }
};

QTEST_MAIN(tst_QZORLabels)
#include "tst_qzorlabels.moc"
