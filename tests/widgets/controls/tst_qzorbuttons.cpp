/*
 * Exercises the check box, radio, push, tool and icon buttons through direct calls and Qt events,
 * then compares what comes back: properties, graphics effects, recorded help requests and opened
 * links, and pixels of grabbed images. The helpers reduce a widget to one comparable value;
 * indicatorRect needs the button to have its final size already. QtTest runs init before each test
 * function and each data row, which puts the light theme back after a row that chose the dark one.
 * The recording help assistant is one shared instance, so a test that counts its requests has to
 * clear them first.
 */
#include "widgets/controls/qzorcheckbox.h"
#include "widgets/controls/qzoriconbutton.h"
#include "widgets/controls/qzorpushbutton.h"
#include "widgets/controls/qzorradiobutton.h"
#include "widgets/controls/qzortoolbutton.h"

#include <qzorhelp/qzorhelpassistant.h>

#include <QGraphicsColorizeEffect>
#include <QHelpEvent>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

#include "recordinghelpassistant.h"
#include "themetestutil.h"
#include "urlsink.h"
#include "widgettestutil.h"

namespace {

// Delivers a tool tip event synchronously and then reads the toolTip property, not the popup on
// screen. This works for widgets that settle on their tip while handling the event, so a check
// sees the value the hover left behind.
QString hoverTip(QWidget &widget)
{
    QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), widget.mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(&widget, &event);
    // Takes down a tip the event may have opened, so that it does not linger over the next check.
    QToolTip::hideText();
    return widget.toolTip();
}

// Returns an invalid QColor when the widget has no colorize effect, so a comparison with a real
// colour fails cleanly instead of dereferencing null.
QColor tintOf(QWidget &widget)
{
    auto *effect = qobject_cast<QGraphicsColorizeEffect *>(widget.graphicsEffect());
    return effect ? effect->color() : QColor();
}

// initFrom copies the widget's rectangle, state and font metrics but no button text. The result
// therefore follows the current geometry, and callers resize the button before asking.
QRect indicatorRect(QAbstractButton &button, QStyle::SubElement element)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    return button.style()->subElementRect(element, &option, &button);
}

} // namespace

class tst_QZORButtons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { pinTestFont(); }
    // Runs before every data row too, so a row that applied the dark theme cannot colour the next
    // one.
    void init() { applyTestTheme(false); }

    void objectNames()
    {
        QCOMPARE(QZORPushButton(QStringLiteral("Ok")).objectName(), QStringLiteral("qpbOk"));
        // The single argument is the name alone; it does not become the label.
        QVERIFY(QZORPushButton(QStringLiteral("Ok")).text().isEmpty());
        QCOMPARE(QZORCheckBox(QStringLiteral("Remind")).objectName(), QStringLiteral("qcbRemind"));
        QCOMPARE(QZORRadioButton(QStringLiteral("One"), QStringLiteral("1")).objectName(), QStringLiteral("qrbOne"));
        // Tool buttons share the "qpb" prefix with push buttons, so one of each with the same name
        // also gets the same object name.
        QCOMPARE(QZORToolButton(QStringLiteral("Add")).objectName(), QStringLiteral("qpbAdd"));
        // Created without a parent, so the scoped pointer has to delete it.
        QScopedPointer<QToolButton> tool(QZORToolButton::createToolButton(
            QStringLiteral("Del"), QZORToolButton::deleteIcon(), QStringLiteral("Delete"), nullptr));
        QCOMPARE(tool->objectName(), QStringLiteral("qpbDel"));
        QVERIFY(tool->autoRaise());
        QCOMPARE(tool->toolTip(), QStringLiteral("Delete"));
    }

    void toolButtonsAreSmallAndShareTheirIcons()
    {
        QZORToolButton button(QStringLiteral("Add"));
        QCOMPARE(button.size(), QSize(20, 21));
        // The flag is a property that has to change along with setIcon. toBool() also gives false
        // for a property that does not exist, so only the check after setIcon proves that it is
        // maintained.
        QVERIFY(!button.property("hasIcon").toBool());
        button.setIcon(QZORToolButton::addIcon());
        QVERIFY(button.property("hasIcon").toBool());
        QVERIFY(!QZORToolButton::addIcon().isNull());
        // Copies of one QIcon share a cache key, while an icon built anew gets its own. Equal keys
        // therefore show that the icon is created once and handed out again. Null icons have key 0
        // and would compare equal too, hence the isNull check before this.
        QCOMPARE(QZORToolButton::addIcon().cacheKey(), QZORToolButton::addIcon().cacheKey());
        QVERIFY(QZORToolButton::addIcon().cacheKey() != QZORToolButton::deleteIcon().cacheKey());
    }

    void horizontalEllipsisMakesABrowseButton()
    {
        QZORPushButton button(QStringLiteral("Browse"), QStringLiteral("Browse"));
        button.setHorizontalEllipsis();
        // The label "Browse" is replaced by the single character U+2026, not by three full stops.
        QCOMPARE(button.text(), QString(QChar(0x2026)));
        QVERIFY(button.font().bold());
    }

    void checkBoxToolTipFollowsItsState()
    {
        QZORCheckBox box(QStringLiteral("C"), QStringLiteral("Check"));
        box.setToolTip(QStringLiteral("enabled tip"));
        QCOMPARE(hoverTip(box), QStringLiteral("enabled tip"));
        box.setEnabled(false);
        // A disabled box without a tip of its own shows nothing; the enabled tip does not stand in
        // for it.
        QCOMPARE(hoverTip(box), QString());
        box.setDisabledToolTip(QStringLiteral("disabled tip"));
        QCOMPARE(hoverTip(box), QStringLiteral("disabled tip"));
        // Enabling the box again must bring back the first tip, so showing the disabled tip may
        // not lose it.
        box.setEnabled(true);
        QCOMPARE(hoverTip(box), QStringLiteral("enabled tip"));
    }

    // An options page hands its check boxes out as QCheckBox*: a tip set through that pointer
    // is the enabled tip, hover after hover, and comes back after a disabled spell.
    void checkBoxKeepsATipSetThroughTheBase()
    {
        QZORCheckBox box(QStringLiteral("C"), QStringLiteral("Check"));
        // QWidget::setToolTip is not virtual, so a call through this pointer goes straight to Qt's
        // own property and past anything the derived class declares under that name.
        QCheckBox *base = &box;
        base->setToolTip(QStringLiteral("caller tip"));
        QCOMPARE(hoverTip(box), QStringLiteral("caller tip"));
        // The second hover catches a box that overwrites the caller's tip while handling the first
        // one.
        QCOMPARE(hoverTip(box), QStringLiteral("caller tip"));
        box.setDisabledToolTip(QStringLiteral("disabled tip"));
        box.setEnabled(false);
        QCOMPARE(hoverTip(box), QStringLiteral("disabled tip"));
        box.setEnabled(true);
        QCOMPARE(hoverTip(box), QStringLiteral("caller tip"));
        // With both routes used in turn, the tip set last has to win.
        box.setToolTip(QStringLiteral("own tip"));
        base->setToolTip(QStringLiteral("later caller tip"));
        QCOMPARE(hoverTip(box), QStringLiteral("later caller tip"));
    }

    void radioLinkShowsHelpWithoutChecking()
    {
        // Other code may have left requests in the shared instance, and the counts below start
        // from zero.
        RecordingHelpAssistant::instance().clearRequests();
        QZORRadioButton radio(QStringLiteral("R"));
        radio.setText(QStringLiteral("Use <a href=\"zorhelp://topic_one\">the topic</a> here"));
        QVERIFY(radio.usingRichText());
        radio.resize(radio.sizeHint());
        radio.show();
        QVERIFY(QTest::qWaitForWindowExposed(&radio));

        const QFontMetrics metrics(radio.font());
        const QRect contents = indicatorRect(radio, QStyle::SE_RadioButtonContents);
        // The advance of "Use t" ends just after the first letter of the link, so the point lies
        // inside "the topic" whatever the font's width.
        const QPoint onLink(contents.left() + metrics.horizontalAdvance(QStringLiteral("Use t")),
                            contents.center().y());
        // A click on the link is used up by the link: it asks for help on "topic_one", the part
        // after the scheme, and leaves the button unchecked.
        QTest::mouseClick(&radio, Qt::LeftButton, Qt::NoModifier, onLink);
        QVERIFY(!radio.isChecked());
        QCOMPARE(RecordingHelpAssistant::instance().requests().size(), 1);
        QCOMPARE(RecordingHelpAssistant::instance().requests().first().keyword, QStringLiteral("topic_one"));
        QVERIFY(RecordingHelpAssistant::instance().requests().first().bringToFront);

        // Two pixels into the contents is the word "Use", outside the link. Here the click checks
        // the button as usual, and the request count stays at 1.
        QTest::mouseClick(&radio, Qt::LeftButton, Qt::NoModifier, QPoint(contents.left() + 2, onLink.y()));
        QVERIFY(radio.isChecked());
        QCOMPARE(RecordingHelpAssistant::instance().requests().size(), 1);
    }

    void radioOpensOnlyAllowedLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opened");
        // Web and mail links are passed on; script and local file links are dropped without
        // opening anything.
        QTest::newRow("https") << "https://example.org/x" << true;
        QTest::newRow("mailto") << "mailto:a@example.org" << true;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
    }
    void radioOpensOnlyAllowedLinks()
    {
        QFETCH(QString, link);
        QFETCH(bool, opened);
        // Has to exist before the click, as it collects the links that get opened.
        UrlSink sink;
        QZORRadioButton radio(QStringLiteral("R"));
        // The wide letters make sure that a click 10 pixels into the contents lands on the link.
        radio.setText(QStringLiteral("<a href=\"%1\">MMMMMMMM</a>").arg(link));
        radio.resize(radio.sizeHint());
        radio.show();
        QVERIFY(QTest::qWaitForWindowExposed(&radio));
        const QRect contents = indicatorRect(radio, QStyle::SE_RadioButtonContents);
        QTest::mouseClick(&radio, Qt::LeftButton, Qt::NoModifier, QPoint(contents.left() + 10, contents.center().y()));
        QCOMPARE(sink.opened.size(), opened ? 1 : 0);
        // first() must not be called on an empty list, so the address is compared only for rows
        // that expect a link to open.
        if (opened)
            QCOMPARE(sink.opened.first(), QUrl(link));
    }

    void radioDrawsOnlyItsRichText_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void radioDrawsOnlyItsRichText()
    {
        QFETCH(bool, dark);
        // The theme is applied before the button is built, and the colours to count are read from
        // the button's own palette afterwards.
        applyTestTheme(dark);
        QZORRadioButton radio(QStringLiteral("R"), QStringLiteral("<a href=\"https://a.b\">MMMMMMMM</a>"));
        radio.setAutoFillBackground(true);
        radio.resize(radio.sizeHint());
        // Leaves out the indicator, whose own pixels could be mistaken for text.
        const QRect contents = indicatorRect(radio, QStyle::SE_RadioButtonContents);
        const QImage text = radio.grab().toImage().copy(contents);
        // The button still holds a plain version of its text for sizing. Were it painted as well,
        // it would appear in the WindowText colour, so the test counts pixels near that colour and
        // near the link colour separately.
        int link = 0;
        int plain = 0;
        for (int y = 0; y < text.height(); ++y) {
            for (int x = 0; x < text.width(); ++x) {
                link += nearColour(text.pixelColor(x, y), radio.palette().color(QPalette::Link), 40) ? 1 : 0;
                plain += nearColour(text.pixelColor(x, y), radio.palette().color(QPalette::WindowText), 40) ? 1 : 0;
            }
        }
        QVERIFY2(link > 20, "the rich text is drawn with its link colour");
        QVERIFY2(plain < 3, "the padded plain text stays invisible");
    }

    void radioPlainTextAfterRichDropsTheDocument()
    {
        QZORRadioButton radio(QStringLiteral("R"), QStringLiteral("<b>bold</b> text"));
        QVERIFY(radio.usingRichText());
        // text() gives the markup's plain form with padding after it, so only its beginning can be
        // compared.
        QVERIFY(radio.text().startsWith(QStringLiteral("bold text")));
        // The plain text is padded so the button is as wide as the rich text.
        QVERIFY(radio.text().size() > QStringLiteral("bold text").size());
        radio.setText(QStringLiteral("plain"));
        QVERIFY(!radio.usingRichText());
        // An exact match this time: the padding has to go together with the rich text.
        QCOMPARE(radio.text(), QStringLiteral("plain"));
    }

    void radioShowsHostileMarkupLiterally()
    {
        QZORRadioButton radio(QStringLiteral("R"),
                              QStringLiteral("<b>x</b><img src=\"file:///etc/x.png\"><script>alert(1)</script>"));
        // Only the bold tags are taken as markup. The image and script tags stay in the text as
        // typed, so they are shown instead of being acted on.
        QVERIFY(radio.text().startsWith(QStringLiteral("x<img src=\"file:///etc/x.png\"><script>alert(1)</script>")));
    }

    void iconButtonTints()
    {
        QZORIconButton button(QStringLiteral("Play"), QZORToolButton::addIcon());
        QCOMPARE(button.objectName(), QStringLiteral("qpbPlay"));
        QVERIFY(button.isFlat());
        QVERIFY(button.text().isEmpty());
        // Checkable, so that the click below ends in the checked state and its tint can be seen.
        button.setCheckable(true);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));

        QEvent enter(QEvent::Enter);
        // Sent by hand, so the hover does not depend on where the real pointer is.
        QApplication::sendEvent(&button, &enter);
        QCOMPARE(tintOf(button), QColor(Qt::blue));
        QTest::mousePress(&button, Qt::LeftButton);
        QCOMPARE(tintOf(button), QColor(Qt::black));
        QTest::mouseRelease(&button, Qt::LeftButton);
        QVERIFY(button.isChecked());
        // The pointer has not left yet, so this also shows that the checked tint takes precedence
        // over the hover tint.
        QCOMPARE(tintOf(button), QColor(Qt::darkBlue));
        button.setChecked(false);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&button, &leave);
        // With neither hover nor check left, the effect is removed altogether rather than set to a
        // neutral colour.
        QVERIFY(!button.graphicsEffect());

        // An invalid colour switches the hover tint off: entering then installs no effect.
        button.setHoverColor(QColor());
        QApplication::sendEvent(&button, &enter);
        QVERIFY(!button.graphicsEffect());
    }

    void indicatorStatesDiffer_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("radio");
        QTest::newRow("check box light") << false << false;
        QTest::newRow("check box dark") << true << false;
        QTest::newRow("radio light") << false << true;
        QTest::newRow("radio dark") << true << true;
    }
    void indicatorStatesDiffer()
    {
        QFETCH(bool, dark);
        QFETCH(bool, radio);
        applyTestTheme(dark);
        // The two branches of the conditional have different pointer types, so one is cast to the
        // common base.
        QScopedPointer<QAbstractButton> button(radio ? static_cast<QAbstractButton *>(new QZORRadioButton("R", "MM"))
                                                     : new QZORCheckBox("C", "MM"));
        button->setAutoFillBackground(true);
        button->resize(button->sizeHint());
        const QRect indicator =
            indicatorRect(*button, radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator);
        // The size does not change between the two grabs, so both cut-outs cover the same pixels
        // and can be compared one to one.
        const QImage off = button->grab().toImage().copy(indicator);
        button->setChecked(true);
        const QImage on = button->grab().toImage().copy(indicator);
        QVERIFY2(off != on, "checked and unchecked look different");

        // The mark is drawn in a colour that the unchecked indicator does not hold.
        int markPixels = 0;
        for (int y = 0; y < on.height(); ++y)
            for (int x = 0; x < on.width(); ++x)
                markPixels += nearColour(on.pixelColor(x, y), off.pixelColor(x, y), 30) ? 0 : 1;
        QVERIFY(markPixels > 4);

        // The indicator's face follows the theme.
        const QColor face = off.pixelColor(off.width() / 2, off.height() / 2);
        // Tests both directions at once: a face of lightness 200 gives false on the right, which
        // passes for the light theme and fails for the dark one.
        QVERIFY2(dark == (face.lightness() < 128), qPrintable(face.name()));
    }
};

// The test class is declared in a source file, so the code moc generates for it has to be included
// below the class.
QTEST_MAIN(tst_QZORButtons)
#include "tst_qzorbuttons.moc"
