/*
 * Draws widgets and single style elements with the light, fusion, vista and dark styles and judges
 * them by pixels, rectangles and palettes. A typical test lets makeStyle() select the theme and
 * create a style, paints a widget or a hand-filled style option into an image, and then probes it
 * with nearColour() or countNear(). The dark tests take their expected colours from the theme text
 * defined here, which initTestCase() writes to disk before a style can ask for it. The style kept
 * in style_ must outlive the widgets that use it, so cleanup() releases it after a test's locals
 * are gone.
 */
#include "widgets/controls/qzorcombobox.h"
#include "widgets/controls/qzordisclosuregroupbox.h"
#include "widgets/controls/qzorlineedit.h"
#include "widgets/styles/qzorcommonproxystyle.h"
#include "widgets/styles/qzordarkmodestyle.h"
#include "widgets/styles/qzorfusionstyle.h"
#include "widgets/styles/qzorwindowsvistastyle.h"

#include <qzorcore/qzorfolders.h>
#include <qzorres/qzorthemesettings.h>
#include <uiparammodel/validator.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QSlider>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <QStyleOptionHeader>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include "widgettestutil.h"

using ui::param::model::StringValidator;

namespace {

// The dark theme the tests draw with: distinct colours, so that each pixel tells what
// painted it.
const char kTestDarkTheme[] = R"([ApplicationPalette]
Window=#202020
WindowText=#e0e0e0
Base=#101010
Text=#f0f0f0
Button=#303030
ButtonText=#e0e0e0
Highlight=#2060c0
HighlightedText=#ffffff
Disabled:Text=#707070
ItemViewSelectionHover=#ffff00
ToolTipBase=#406080
[CheckBox]
Window=#00c000
Highlight=#0000ff
Disabled:Text=#808000
[Radio]
Window=#00c000
Highlight=#0000ff
[LineEdit]
Disabled:Text=#010203
Active:Text=#040506
Active:Highlight=#070809
Bogus=#ffffff
Base=#0a0b0c
[Slider]
Light=rgb(300, 10, 10)
TickColor=#ff00ff
[TableView]
Highlight=#00ffff
[TabWidget]
InactiveTabColor=#c00000
EmptyColor=#0000c0
[ToolBar]
FrameBottom=#00ff00
[Validation]
InvalidRed=#a01010
InvalidComboBoxRed=#b02020
InvalidComboBoxArrow=#ff8080
)";

// Refuses every text, the empty one included, so a control is invalid as soon as the validator is
// set and nothing has to be typed. The parent owns the validator, which is why callers pass the
// control itself.
StringValidator *neverValid(QObject *parent)
{
    return new StringValidator(
        [](const QString &, QString &message) {
            message = QStringLiteral("M");
            return false;
        },
        parent);
}

// The theme is selected before the style is created, so a style that reads theme colours while it
// is built gets the right ones. A kind other than the three names tested ends up dark, so a
// misspelt row would silently test the dark style. The caller owns the result.
QStyle *makeStyle(const QString &kind)
{
    if (kind == QLatin1String("light")) {
        QZORThemeSettings::instance()->setThemeName(QStringLiteral("Default"));
        return QZORCommonProxyStyle::getStyle(QZORCommonProxyStyle::LightStyle);
    }
    if (kind == QLatin1String("fusion")) {
        QZORThemeSettings::instance()->setThemeName(QStringLiteral("Default"));
        return new QZORFusionStyle;
    }
    if (kind == QLatin1String("vista")) {
        QZORThemeSettings::instance()->setThemeName(QStringLiteral("Default"));
        return new QZORWindowsVistaStyle;
    }
    QZORThemeSettings::instance()->setThemeName(QStringLiteral("DarkMode"));
    return new QZORDarkModeStyle;
}

// initFrom() takes rectangle, state, direction and palette from the widget, so the result is in
// widget coordinates and can be used directly on an image from grab().
QRect indicatorRect(QWidget *button, QStyle::SubElement element)
{
    QStyleOptionButton option;
    option.initFrom(button);
    return button->style()->subElementRect(element, &option, button);
}

int countNear(const QImage &image, const QRect &area, const QColor &colour, int tolerance = 40)
{
    int n = 0;
    // bottom() and right() of a QRect are the last row and column inside it, hence the <=; an area
    // of 3 by 60 visits 180 pixels. The area has to lie within the image.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (nearColour(image.pixelColor(x, y), colour, tolerance))
                ++n;
    return n;
}

} // namespace

class tst_QZORStyles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void invalidLineEdit_data();
    void invalidLineEdit();
    void invalidComboBoxIsReddened_data();
    void invalidComboBoxIsReddened();
    void lineEditContentsMakeRoomForIconAndButton();
    void disclosureArrowGeometry_data();
    void disclosureArrowGeometry();
    void disclosureArrowIsDrawnOpenOrClosed_data();
    void disclosureArrowIsDrawnOpenOrClosed();
    void tabCloseButtonImages_data();
    void tabCloseButtonImages();
    void darkCheckBox_data();
    void darkCheckBox();
    void darkRadioButton();
    void darkPaletteGroups();
    void darkDisabledIcons_data();
    void darkDisabledIcons();
    void darkDisabledToolButtonIsGrey();
    void darkSliderTicks_data();
    void darkSliderTicks();
    void darkHeaderSection_data();
    void darkHeaderSection();
    void fusionMenuCheckMarks_data();
    void fusionMenuCheckMarks();
    void fusionScrollBarSlider();
    void darkInactiveTabs_data();
    void darkInactiveTabs();
    void darkTopToolBarLines();
    void darkEmptyTabWidget_data();
    void darkEmptyTabWidget();
    void darkToolTipPanel();
    void darkComboBoxPanel();
    void darkHoveredListItem();
    void vistaDrawsItsOwnDisabledArrow();
    void vistaFoldedDisclosureBoxIsFlat();
    void vistaWidensPushButtons();
    void fusionPalette();
    void vistaKeepsSelectionsInInactiveWindows();

private:
    // setStyle() on a widget does not take ownership. As a member the style outlives the local
    // widgets of a test function, which are destroyed on return.
    QScopedPointer<QStyle> style_;
};

void tst_QZORStyles::initTestCase()
{
    pinTestFont();
    // Has to happen before a test selects DarkMode. The file object closes and flushes when this
    // function returns, and changing the text it writes changes the colours the dark tests expect.
    const QString folder = QZORUserResourceDirectory(QStringLiteral("themes"));
    QVERIFY(QDir().mkpath(folder));
    QFile theme(folder + QStringLiteral("/DarkMode.ini"));
    QVERIFY(theme.open(QIODevice::WriteOnly | QIODevice::Text));
    theme.write(kTestDarkTheme);
}

// Runs after each data row as well, so no row starts with the style of the one before.
void tst_QZORStyles::cleanup()
{
    style_.reset();
}

void tst_QZORStyles::invalidLineEdit_data()
{
    QTest::addColumn<QString>("style");
    // True where the red is a translucent wash over the finished field, so the expected pixel is a
    // mix of both; false where the style paints the field's background red itself, so the red
    // arrives unmixed.
    QTest::addColumn<bool>("fillsOver");

    QTest::newRow("light") << "light" << true;
    QTest::newRow("legacy light") << "vista" << true;
    QTest::newRow("fusion") << "fusion" << false;
    QTest::newRow("dark") << "dark" << false;
}

void tst_QZORStyles::invalidLineEdit()
{
    QFETCH(QString, style);
    QFETCH(bool, fillsOver);

    style_.reset(makeStyle(style));
    QZORLineEdit valid;
    QZORLineEdit invalid;
    QZORLineEdit disabled;
    for (QZORLineEdit *e : {&valid, &invalid, &disabled}) {
        e->setStyle(style_.data());
        e->resize(100, 24);
    }
    invalid.setZORValidator(neverValid(&invalid));
    disabled.setZORValidator(neverValid(&disabled));
    disabled.setEnabled(false);
    const QColor red = toQColor(QZORThemeSettings::instance()->invalidRed());
    QVERIFY(red.isValid());

    // The middle of an empty field of 100 by 24: neither text nor frame is there, so the pixel
    // shows the background alone.
    const QPoint probe(50, 12);
    const QColor plain = valid.grab().toImage().pixelColor(probe);
    const QColor marked = invalid.grab().toImage().pixelColor(probe);
    const QColor expected = fillsOver ? composite(plain, red) : red;
    QVERIFY2(nearColour(marked, expected), qPrintable(marked.name() + " vs " + expected.name()));
    // Guards the check before it: if a normal field already looked like the expected colour, a
    // style that marks nothing would pass.
    QVERIFY(!nearColour(plain, expected, 10));
    // Disabled fields are valid and never marked.
    QVERIFY(!nearColour(disabled.grab().toImage().pixelColor(probe), expected, 10));
}

void tst_QZORStyles::invalidComboBoxIsReddened_data()
{
    QTest::addColumn<QString>("style");
    QTest::newRow("fusion") << "fusion";
    QTest::newRow("dark") << "dark";
}

void tst_QZORStyles::invalidComboBoxIsReddened()
{
    QFETCH(QString, style);
    style_.reset(makeStyle(style));
    QZORComboBox valid(QStringLiteral("v"), nullptr);
    QZORComboBox invalid(QStringLiteral("i"), nullptr);
    for (QZORComboBox *c : {&valid, &invalid}) {
        c->setStyle(style_.data());
        // An empty item keeps text away from the probe at (20, 13), so that pixel shows the face
        // of the button.
        c->addItem(QString());
        c->resize(120, 26);
    }
    invalid.setZORValidator(neverValid(&invalid));
    const QPoint probe(20, 13);
    const QColor plain = valid.grab().toImage().pixelColor(probe);
    const QColor marked = invalid.grab().toImage().pixelColor(probe);
    const QColor button = toQColor(QZORThemeSettings::instance()->invalidComboboxRed());
    // Drawn from the invalid button colour, not washed over afterwards.
    QVERIFY2(marked.red() - marked.green() > 20, qPrintable(marked.name()));
    // Adding 1 turns this integer comparison into less than or equal. The next check wants the
    // normal box close to grey, so the redness measured above comes from the validator and not
    // from the theme.
    QVERIFY(qAbs(marked.red() - button.red()) < qAbs(plain.red() - button.red()) + 1);
    QVERIFY(qAbs(plain.red() - plain.green()) < 10);
}

void tst_QZORStyles::lineEditContentsMakeRoomForIconAndButton()
{
    style_.reset(makeStyle(QStringLiteral("light")));
    QZORLineEdit plain;
    QZORLineEdit decorated;
    for (QZORLineEdit *e : {&plain, &decorated}) {
        e->setStyle(style_.data());
        e->resize(200, 24);
    }
    // Just the size of this pixmap counts here, so it is left unpainted.
    decorated.setIcon(QPixmap(16, 16));
    decorated.setButton(QStringLiteral(":/images/clear.png"), QKeySequence());
    QStyleOptionFrame option;
    option.initFrom(&plain);
    const QRect base = style_->subElementRect(QStyle::SE_LineEditContents, &option, &plain);
    option.initFrom(&decorated);
    const QRect narrowed = style_->subElementRect(QStyle::SE_LineEditContents, &option, &decorated);
    const int s = style_->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &decorated);
    QCOMPARE(s, 16);
    // The icon costs its own 16 pixels plus 5 on the left, the button its width on the right. The
    // small icon size is checked first because 21 is right for 16 alone.
    QCOMPARE(narrowed.left(), base.left() + 21);
    QCOMPARE(narrowed.right(), base.right() - decorated.buttonWidth());
}

void tst_QZORStyles::disclosureArrowGeometry_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("checkable");

    for (const char *s : {"light", "fusion", "dark"}) {
        QTest::addRow("%s, plain", s) << s << false;
        QTest::addRow("%s, checkable", s) << s << true;
    }
}

void tst_QZORStyles::disclosureArrowGeometry()
{
    QFETCH(QString, style);
    QFETCH(bool, checkable);

    style_.reset(makeStyle(style));
    QZORDisclosureGroupBox box(QStringLiteral("Title"), nullptr);
    QGroupBox plain(QStringLiteral("Title"));
    for (QGroupBox *b : {static_cast<QGroupBox *>(&box), &plain}) {
        b->setStyle(style_.data());
        b->setCheckable(checkable);
        b->resize(200, 80);
    }
    // One option serves both boxes, since they share size, title and check box. The widget passed
    // along with it is what tells the style whether to make room for an arrow.
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    if (checkable)
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    const auto rect = [&](const QWidget *w, QStyle::SubControl sc) {
        return style_->subControlRect(QStyle::CC_GroupBox, &option, sc, w);
    };
    // SC_CustomBase, which Qt reserves for sub-controls of custom styles, stands for the arrow.
    // The strict comparisons below ask for the order arrow, check box, label without a shared
    // column, as right() is the last column a rectangle covers.
    const QRect arrow = rect(&box, QStyle::SC_CustomBase);
    const QRect label = rect(&box, QStyle::SC_GroupBoxLabel);
    QVERIFY(arrow.isValid());
    QVERIFY2(arrow.right() < label.left(), qPrintable(QStringLiteral("%1 %2").arg(arrow.right()).arg(label.left())));
    QVERIFY(arrow.left() >= 0);
    if (checkable) {
        const QRect check = rect(&box, QStyle::SC_GroupBoxCheckBox);
        QVERIFY(arrow.right() < check.left());
        QVERIFY(check.right() < label.left());
    }
    // A plain group box keeps the base geometry.
    QScopedPointer<QStyle> base(QStyleFactory::create(QStringLiteral("fusion")));
    QCOMPARE(rect(&plain, QStyle::SC_GroupBoxLabel),
             base->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &plain));
    QVERIFY(!box.textRect().isEmpty());
    // Ties the widget's own title area to the style's label. The next test relies on this when it
    // looks for the warning image at the right end of textRect().
    QCOMPARE(box.textRect().toRect(), label);
}

void tst_QZORStyles::disclosureArrowIsDrawnOpenOrClosed_data()
{
    QTest::addColumn<QString>("style");
    QTest::newRow("light") << "light";
    QTest::newRow("dark") << "dark";
}

void tst_QZORStyles::disclosureArrowIsDrawnOpenOrClosed()
{
    QFETCH(QString, style);
    style_.reset(makeStyle(style));
    QApplication::setPalette(style_->standardPalette());

    QWidget window;
    window.setStyle(style_.data());
    auto *layout = new QVBoxLayout(&window);
    auto *box = new QZORDisclosureGroupBox(QStringLiteral("Title"), &window);
    // A style set on a widget is not passed on to its children, so the box needs its own call even
    // though the window already has the style.
    box->setStyle(style_.data());
    (new QVBoxLayout(box))->addWidget(new QLabel(QStringLiteral("content")));
    layout->addWidget(box);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    // Asked once while the box is open and used for both grabs, so the two images have the same
    // size and can be compared pixel by pixel.
    const QRect arrow = style_->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_CustomBase, box);
    const QColor background = box->palette().color(QPalette::Window);

    const QImage open = box->grab(arrow).toImage();
    box->setIsOpen(false);
    const QImage folded = box->grab(arrow).toImage();
    QVERIFY(open != folded);
    for (const QImage &image : {open, folded}) {
        // Counts what is not background instead of looking for one arrow colour, since the styles
        // may use different ones. The tolerance of 12, well below the default of 40, lets faint
        // edge pixels still count as paint.
        const int painted = image.width() * image.height() - countNear(image, image.rect(), background, 12);
        QVERIFY2(painted >= 4, "no arrow in the arrow rectangle");
    }
    // Open points down: more arrow pixels in the upper half; folded points right: more in the left half.
    const auto inked = [&](const QImage &image, const QRect &part) {
        return part.width() * part.height() - countNear(image, part, background, 12);
    };
    const int w = open.width();
    const int h = open.height();
    // With an odd size the second half is one row or column larger, for 9 rows 4 against 5. That
    // works against the expected result, so rounding cannot produce it.
    QVERIFY(inked(open, QRect(0, 0, w, h / 2)) > inked(open, QRect(0, h / 2, w, h - h / 2)));
    QVERIFY(inked(folded, QRect(0, 0, w / 2, h)) > inked(folded, QRect(w / 2, 0, w - w / 2, h)));

    // An invalid box shows its warning image after the title.
    box->setIsOpen(true);
    const QRectF title = box->textRect();
    // The warning image is looked for in a 16 by 16 square that starts where the title ends. The
    // count taken before setValid(false) tells it from anything already drawn there.
    const QRect iconArea(int(title.right()), arrow.top() - 1, 16, 16);
    const int before = inked(box->grab().toImage(), iconArea);
    box->setValid(false);
    const QImage warned = box->grab().toImage();
    QVERIFY(countNear(warned, iconArea, QColor(0xf2, 0xb1, 0x1c), 30) > 10);
    QVERIFY(inked(warned, iconArea) > before);
}

void tst_QZORStyles::tabCloseButtonImages_data()
{
    QTest::addColumn<QString>("style");
    QTest::newRow("light") << "light";
    QTest::newRow("dark") << "dark";
}

void tst_QZORStyles::tabCloseButtonImages()
{
    QFETCH(QString, style);
    style_.reset(makeStyle(style));
    const auto draw = [&](QStyle::State state) {
        QImage image(16, 16, QImage::Format_ARGB32);
        // Starting from full transparency lets the alpha at the centre tell later whether anything
        // was drawn at all.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QStyleOption option;
        option.rect = image.rect();
        option.state = state | QStyle::State_Enabled;
        style_->drawPrimitive(QStyle::PE_IndicatorTabClose, &option, &painter);
        painter.end();
        return image;
    };
    const QImage normal = draw(QStyle::State_None);
    const QImage hover = draw(QStyle::State_MouseOver);
    // The red face belongs to the hovered button: more than 40 of the 256 pixels with the mouse
    // over it, not one without.
    QVERIFY(countNear(hover, hover.rect(), QColor(0xd9, 0x43, 0x3b), 20) > 40);
    QCOMPARE(countNear(normal, normal.rect(), QColor(0xd9, 0x43, 0x3b), 20), 0);
    QVERIFY(normal.pixelColor(8, 8).alpha() > 0);
}

void tst_QZORStyles::darkCheckBox_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QColor>("edge");
    QTest::addColumn<QColor>("inside");
    QTest::addColumn<bool>("tick");

    // In the test theme 202020 is the application's Window, while 00c000 and 808000 are Window and
    // Disabled:Text of the CheckBox group. An enabled box is filled green once it is checked or
    // partly checked; a disabled one keeps the window colour inside and shows that it is checked
    // by the tick alone.
    const QColor window(0x20, 0x20, 0x20);
    const QColor green(0x00, 0xc0, 0x00);
    const QColor disabled(0x80, 0x80, 0x00);
    QTest::newRow("unchecked") << int(Qt::Unchecked) << true << green << window << false;
    QTest::newRow("checked") << int(Qt::Checked) << true << green << green << true;
    QTest::newRow("partial") << int(Qt::PartiallyChecked) << true << green << green << false;
    QTest::newRow("checked, disabled") << int(Qt::Checked) << false << disabled << window << true;
    QTest::newRow("unchecked, disabled") << int(Qt::Unchecked) << false << disabled << window << false;
}

void tst_QZORStyles::darkCheckBox()
{
    QFETCH(int, state);
    QFETCH(bool, enabled);
    QFETCH(QColor, edge);
    QFETCH(QColor, inside);
    QFETCH(bool, tick);

    style_.reset(makeStyle(QStringLiteral("dark")));
    QCheckBox box(QStringLiteral("Check"));
    box.setStyle(style_.data());
    box.setPalette(style_->standardPalette());
    box.setTristate(true);
    box.setCheckState(Qt::CheckState(state));
    box.setEnabled(enabled);
    box.resize(box.sizeHint());
    const QImage image = box.grab().toImage();
    const QRect r = indicatorRect(&box, QStyle::SE_CheckBoxIndicator).adjusted(0, 0, -1, -1);

    QVERIFY2(nearColour(image.pixelColor(r.left(), r.center().y()), edge, 3),
             qPrintable(image.pixelColor(r.left(), r.center().y()).name()));
    // Three pixels in from the corner is past the outline but still clear of the tick, so this
    // pixel shows the fill.
    QVERIFY2(nearColour(image.pixelColor(r.left() + 3, r.top() + 3), inside, 3),
             qPrintable(image.pixelColor(r.left() + 3, r.top() + 3).name()));
    if (state == Qt::PartiallyChecked) {
        // A filled square inset inside an unfilled outline.
        QVERIFY(nearColour(image.pixelColor(r.left() + 1, r.top() + 1), QColor(0x20, 0x20, 0x20), 3));
    }
    // The tick has the text colour of the group in force: f0f0f0 enabled, 707070 disabled. The
    // inside of a disabled box, 202020, is 80 steps away from the latter in each channel, which
    // leaves room for the tolerance of 60 below.
    const QColor text =
        style_->standardPalette().color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Text);
    const int tickPixels = countNear(image, r.adjusted(1, 1, -1, -1), text, 60);
    QCOMPARE(tickPixels > 3, tick);
}

void tst_QZORStyles::darkRadioButton()
{
    style_.reset(makeStyle(QStringLiteral("dark")));
    QRadioButton on(QStringLiteral("On"));
    QRadioButton off(QStringLiteral("Off"));
    for (QRadioButton *b : {&on, &off}) {
        b->setStyle(style_.data());
        b->setPalette(style_->standardPalette());
        b->resize(b->sizeHint());
    }
    on.setChecked(true);
    const QColor text(0xf0, 0xf0, 0xf0);
    const QRect r = indicatorRect(&on, QStyle::SE_RadioButtonIndicator);
    const QImage onImage = on.grab().toImage();
    const QImage offImage = off.grab().toImage();
    // The dot has to be within 30 of the text colour, while the centre of the empty button has to
    // be more than 60 away from it. The gap between the limits keeps a half-visible dot from
    // passing as either.
    QVERIFY(nearColour(onImage.pixelColor(r.center()), text, 30));
    QVERIFY(!nearColour(offImage.pixelColor(r.center()), text, 60));
}

void tst_QZORStyles::darkPaletteGroups()
{
    style_.reset(makeStyle(QStringLiteral("dark")));
    const QPalette app = style_->standardPalette();
    QCOMPARE(app.color(QPalette::Active, QPalette::Window), QColor(0x20, 0x20, 0x20));
    // A key with a group in front, such as Disabled:Text, overrides the plain key for that group;
    // the active text stays f0f0f0.
    QCOMPARE(app.color(QPalette::Disabled, QPalette::Text), QColor(0x70, 0x70, 0x70));
    QCOMPARE(app.color(QPalette::Active, QPalette::Text), QColor(0xf0, 0xf0, 0xf0));

    QLineEdit edit;
    style_->polish(&edit);
    const QPalette p = edit.palette();
    QCOMPARE(p.color(QPalette::Disabled, QPalette::Text), QColor(0x01, 0x02, 0x03));
    QCOMPARE(p.color(QPalette::Active, QPalette::Text), QColor(0x04, 0x05, 0x06));
    // Active:Text reaches the inactive group too, so the text of a field does not change colour
    // when its window loses focus. Active:Highlight does not, and the inactive highlight remains
    // the application's. Base has no group in front and so applies to all three.
    QCOMPARE(p.color(QPalette::Inactive, QPalette::Text), QColor(0x04, 0x05, 0x06));
    QCOMPARE(p.color(QPalette::Active, QPalette::Highlight), QColor(0x07, 0x08, 0x09));
    QCOMPARE(p.color(QPalette::Inactive, QPalette::Highlight), app.color(QPalette::Inactive, QPalette::Highlight));
    for (auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        QCOMPARE(p.color(g, QPalette::Base), QColor(0x0a, 0x0b, 0x0c));
    QVERIFY(edit.testAttribute(Qt::WA_Hover));

    // A group without keys is the application palette; an unreadable colour is invalid.
    QComboBox combo;
    style_->polish(&combo);
    // resolve() fills in from app what the combo box does not set itself, so equality means that
    // it sets nothing different. The slider further down has its Light written as rgb(300, 10,
    // 10), and 300 is out of range.
    QCOMPARE(combo.palette().resolve(app), app);
    QSlider slider;
    style_->polish(&slider);
    QVERIFY(!slider.palette().color(QPalette::Light).isValid());
}

void tst_QZORStyles::darkDisabledIcons_data()
{
    QTest::addColumn<QColor>("pixel");
    QTest::addColumn<QColor>("expected");

    // Brightness picks the treatment. White goes to 255 * 100 / 180 = 142, grey 120 goes to 100,
    // and grey 100 is dark enough to stay. Blue is first turned into its grey, (0 * 11 + 0 * 16 +
    // 255 * 5) / 32 = 39, which is dark as well and stays. Alpha passes through, as the row with
    // 128 shows.
    QTest::newRow("white darkens by 180") << QColor(255, 255, 255) << QColor(255, 255, 255).darker(180);
    QTest::newRow("mid grey darkens by 120") << QColor(120, 120, 120) << QColor(120, 120, 120).darker(120);
    QTest::newRow("grey 100 stays") << QColor(100, 100, 100) << QColor(100, 100, 100);
    QTest::newRow("colour becomes its grey") << QColor(0, 0, 255) << QColor(39, 39, 39);
    QTest::newRow("translucent keeps its alpha") << QColor(255, 255, 255, 128) << QColor(142, 142, 142, 128);
    QTest::newRow("transparent stays") << QColor(12, 34, 56, 0) << QColor(0, 0, 0, 0);
}

void tst_QZORStyles::darkDisabledIcons()
{
    QFETCH(QColor, pixel);
    QFETCH(QColor, expected);

    style_.reset(makeStyle(QStringLiteral("dark")));
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(pixel);
    QStyleOption option;
    const QImage result = style_->generatedIconPixmap(QIcon::Disabled, QPixmap::fromImage(image), &option).toImage();
    const QColor got = result.pixelColor(1, 1);
    QCOMPARE(got.alpha(), expected.alpha());
    // A fully transparent pixel has no colour worth comparing, since premultiplied formats lose
    // it, so its alpha alone is checked.
    if (expected.alpha() > 0)
        QVERIFY2(nearColour(got, expected, 2), qPrintable(got.name() + " vs " + expected.name()));
}

void tst_QZORStyles::darkDisabledToolButtonIsGrey()
{
    // Icons make their disabled pixmaps through the application style.
    QApplication::setStyle(makeStyle(QStringLiteral("dark")));
    // A solid icon of 256 pixels: more than 100 of them have to come out as grey 39, which is what
    // the test before expects for blue, and none may stay blue.
    QPixmap blue(16, 16);
    blue.fill(QColor(0, 0, 255));
    QToolButton button;
    button.setIcon(QIcon(blue));
    button.setIconSize(QSize(16, 16));
    button.resize(28, 28);
    button.setEnabled(false);
    const QImage image = button.grab().toImage();
    QVERIFY(countNear(image, image.rect(), QColor(39, 39, 39), 3) > 100);
    QCOMPARE(countNear(image, image.rect(), QColor(0, 0, 255), 30), 0);
    // The application owns the dark style and deletes it on this call; later tests find plain
    // fusion as the application style again.
    QApplication::setStyle(QStringLiteral("fusion"));
}

void tst_QZORStyles::darkSliderTicks_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("enabled: the theme's tick colour") << true << QColor(0xff, 0x00, 0xff);
    // The theme has no Disabled:WindowText, so the plain WindowText, e0e0e0, serves the disabled
    // group too.
    QTest::newRow("disabled: the disabled window text") << false << QColor(0xe0, 0xe0, 0xe0);
}

void tst_QZORStyles::darkSliderTicks()
{
    QFETCH(bool, enabled);
    QFETCH(QColor, colour);

    style_.reset(makeStyle(QStringLiteral("dark")));
    QSlider slider(Qt::Horizontal);
    slider.setStyle(style_.data());
    slider.setRange(0, 10);
    slider.setTickPosition(QSlider::TicksBelow);
    slider.setTickInterval(1);
    slider.resize(220, 30);
    slider.setEnabled(enabled);
    const QImage image = slider.grab().toImage();
    // For a height of 30 this covers rows 19 to 29, the lower part of the slider, where TicksBelow
    // puts the marks.
    const QRect below(0, image.height() / 2 + 4, image.width(), image.height() / 2 - 4);
    // Eleven ticks of a few pixels each, in the one colour.
    QVERIFY2(countNear(image, below, colour, 8) >= 11, qPrintable(QString::number(countNear(image, below, colour, 8))));
    // Searches the whole image and not just the tick area, so the theme's tick colour may not show
    // up anywhere on a disabled slider.
    if (!enabled)
        QCOMPARE(countNear(image, image.rect(), QColor(0xff, 0x00, 0xff), 8), 0);
}

void tst_QZORStyles::darkHeaderSection_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("outlined");
    QTest::addColumn<bool>("filled");

    QTest::newRow("hovered: highlight outline") << int(QStyle::State_MouseOver) << true << false;
    // Pressing wins over hovering: both flags are set, yet the section has to be filled and the
    // outline gone.
    QTest::newRow("pressed: highlight fill, no outline")
        << int(QStyle::State_Sunken | QStyle::State_MouseOver) << false << true;
    QTest::newRow("idle") << int(QStyle::State_None) << false << false;
}

void tst_QZORStyles::darkHeaderSection()
{
    QFETCH(int, state);
    QFETCH(bool, outlined);
    QFETCH(bool, filled);

    style_.reset(makeStyle(QStringLiteral("dark")));
    QImage image(80, 24, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    QStyleOptionHeader option;
    option.rect = image.rect();
    option.palette = style_->standardPalette();
    option.state = QStyle::State(state) | QStyle::State_Enabled | QStyle::State_Raised;
    style_->drawControl(QStyle::CE_HeaderSection, &option, &painter);
    painter.end();
    // This is Highlight from the theme's TableView group. The application's own is 2060c0, so a
    // header drawn from the wrong group fails.
    const QColor highlight(0x00, 0xff, 0xff);
    QCOMPARE(nearColour(image.pixelColor(0, 12), highlight, 30), outlined);
    // The base style shades what it fills a little.
    QCOMPARE(nearColour(image.pixelColor(40, 12), highlight, 80), filled);
}

void tst_QZORStyles::fusionMenuCheckMarks_data()
{
    QTest::addColumn<int>("checkType");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<bool>("round");

    QTest::newRow("check mark") << int(QStyleOptionMenuItem::NonExclusive) << false << false;
    QTest::newRow("radio indicator") << int(QStyleOptionMenuItem::Exclusive) << false << true;
    QTest::newRow("mirrored") << int(QStyleOptionMenuItem::NonExclusive) << true << false;
}

void tst_QZORStyles::fusionMenuCheckMarks()
{
    QFETCH(int, checkType);
    QFETCH(bool, rightToLeft);
    QFETCH(bool, round);

    style_.reset(makeStyle(QStringLiteral("fusion")));
    QImage image(200, 24, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionMenuItem option;
    option.rect = image.rect();
    option.palette = style_->standardPalette();
    // Black on white is forced on the option's palette and the item has no text, so dark pixels
    // can come from the mark alone.
    option.palette.setColor(QPalette::Text, Qt::black);
    option.palette.setColor(QPalette::Window, Qt::white);
    option.state = QStyle::State_Enabled;
    option.direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    option.menuItemType = QStyleOptionMenuItem::Normal;
    option.checkType = QStyleOptionMenuItem::CheckType(checkType);
    option.checked = true;
    style_->drawControl(QStyle::CE_MenuItem, &option, &painter);
    painter.end();

    // visualRect() mirrors inside the item when the direction is right to left: the square at x =
    // 7 moves to 200 - 7 - 14 = 179, and the one at 179 moves to 7. The first must hold the mark
    // and the second must stay blank, which catches a mark drawn on the wrong side or on both.
    const QRect square = QStyle::visualRect(option.direction, option.rect, QRect(7, 12 - 6, 14, 14));
    const QRect otherSide = QStyle::visualRect(option.direction, option.rect, QRect(179, 6, 14, 14));
    const int dark = countNear(image, square, Qt::black, 110);
    QVERIFY2(dark > 6, qPrintable(QString::number(dark)));
    QCOMPARE(countNear(image, otherSide, Qt::black, 110), 0);
    // A radio indicator has its dot in the middle; the tick passes below the middle.
    const QRect middle(square.center().x() - 1, square.center().y() - 2, 2, 2);
    // In the unmirrored rows middle covers columns 12 and 13 and rows 10 and 11, small enough for
    // a tick to miss and a dot to hit.
    QCOMPARE(countNear(image, middle, Qt::black, 110) > 0, round);
}

void tst_QZORStyles::fusionScrollBarSlider()
{
    style_.reset(makeStyle(QStringLiteral("fusion")));
    const QColor button(200, 200, 200);
    const auto face = [&](bool hovered) {
        QImage image(16, 200, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionSlider option;
        option.rect = image.rect();
        option.orientation = Qt::Vertical;
        option.maximum = 100;
        // A page step as large as the range makes the slider about half as long as its groove, so
        // the centre read below lies well inside the face and away from its edges.
        option.pageStep = 100;
        option.palette = style_->standardPalette();
        option.palette.setColor(QPalette::Button, button);
        option.state = QStyle::State_Enabled | (hovered ? QStyle::State_MouseOver : QStyle::State_None);
        option.subControls = QStyle::SC_All;
        option.activeSubControls = hovered ? QStyle::SC_ScrollBarSlider : QStyle::SC_None;
        style_->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter);
        painter.end();
        const QRect slider = style_->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider);
        return image.pixelColor(slider.center());
    };
    // The face is the button colour darkened by 140, and by 200 under the mouse.
    const QColor idle = face(false);
    const QColor hovered = face(true);
    // 200 darkened by 140 is 200 * 100 / 140 = 143, and by 200 it is 100. The hovered face is
    // compared with the idle one, not with 100: it has to be more than 10 darker.
    QVERIFY2(nearColour(idle, button.darker(140), 14), qPrintable(idle.name()));
    QVERIFY2(hovered.value() < idle.value() - 10, qPrintable(hovered.name() + " vs " + idle.name()));
}

void tst_QZORStyles::darkInactiveTabs_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("red");

    QTest::newRow("unselected") << int(QStyle::State_None) << true;
    QTest::newRow("selected") << int(QStyle::State_Selected) << false;
}

void tst_QZORStyles::darkInactiveTabs()
{
    QFETCH(int, state);
    QFETCH(bool, red);

    style_.reset(makeStyle(QStringLiteral("dark")));
    QImage image(90, 28, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    QStyleOptionTab option;
    option.rect = image.rect();
    option.palette = style_->standardPalette();
    option.shape = QTabBar::RoundedNorth;
    option.position = QStyleOptionTab::Middle;
    option.features = QStyleOptionTab::HasFrame; // a tab of a tab widget: filled from the button colour
    option.state = QStyle::State(state) | QStyle::State_Enabled;
    style_->drawControl(QStyle::CE_TabBarTabShape, &option, &painter);
    painter.end();
    const QColor c = image.pixelColor(45, 16);
    // InactiveTabColor is c00000. Shading may change the exact value, so red has to lead green and
    // blue by more than 60 each, which the grey button colour of a selected tab, 303030, cannot
    // do.
    QCOMPARE(c.red() - c.green() > 60 && c.red() - c.blue() > 60, red);
}

void tst_QZORStyles::darkTopToolBarLines()
{
    style_.reset(makeStyle(QStringLiteral("dark")));
    const auto draw = [&](Qt::ToolBarArea area) {
        QImage image(100, 30, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        QStyleOptionToolBar option;
        option.rect = image.rect();
        option.palette = style_->standardPalette();
        // A window colour that the theme does not contain, so finding it in row 0 shows that the
        // top line comes from the option's palette, while the bottom one is FrameBottom from the
        // theme.
        option.palette.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
        option.toolBarArea = area;
        option.state = QStyle::State_Enabled;
        style_->drawControl(QStyle::CE_ToolBar, &option, &painter);
        painter.end();
        return image;
    };
    const QImage top = draw(Qt::TopToolBarArea);
    QCOMPARE(top.pixelColor(50, 29), QColor(0x00, 0xff, 0x00));
    QCOMPARE(top.pixelColor(50, 0), QColor(0x12, 0x34, 0x56));
    // The green line belongs to bars docked at the top; a bar at the left must not get it along
    // its bottom edge.
    const QImage left = draw(Qt::LeftToolBarArea);
    QVERIFY(left.pixelColor(50, 29) != QColor(0x00, 0xff, 0x00));
}

void tst_QZORStyles::darkEmptyTabWidget_data()
{
    QTest::addColumn<bool>("withTab");
    QTest::newRow("without tabs: the empty colour") << false;
    QTest::newRow("with a tab") << true;
}

void tst_QZORStyles::darkEmptyTabWidget()
{
    QFETCH(bool, withTab);
    style_.reset(makeStyle(QStringLiteral("dark")));
    QImage image(80, 60, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    QStyleOptionTabWidgetFrame option;
    option.rect = image.rect();
    option.palette = style_->standardPalette();
    option.state = QStyle::State_Enabled;
    // This rectangle is all that differs between the two rows. Left null, it tells the style that
    // there is no tab, and the frame is filled with the empty colour.
    if (withTab)
        option.selectedTabRect = QRect(0, 0, 30, 20);
    style_->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter);
    painter.end();
    int blue = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // EmptyColor is 0000c0. Asking for a lead of 60 over red and green lets blended pixels
            // count but leaves out the theme's greys.
            if (c.blue() - c.red() > 60 && c.blue() - c.green() > 60)
                ++blue;
        }
    QCOMPARE(blue > 20, !withTab);
}

void tst_QZORStyles::darkToolTipPanel()
{
    style_.reset(makeStyle(QStringLiteral("dark")));
    QImage image(60, 30, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    QStyleOptionFrame option;
    option.rect = image.rect();
    // A light palette here would show at once if the style took its tip colour from the option.
    // The expected frame line is 406080 lightened by 120, about (77, 115, 154).
    option.palette = QPalette(Qt::white);
    option.state = QStyle::State_Enabled;
    style_->drawPrimitive(QStyle::PE_PanelTipLabel, &option, &painter);
    painter.end();
    // The application's tip colour, whatever the option says, with a lighter frame line.
    const QColor base(0x40, 0x60, 0x80);
    QCOMPARE(image.pixelColor(30, 15), base);
    QVERIFY2(nearColour(image.pixelColor(0, 15), base.lighter(120), 3), qPrintable(image.pixelColor(0, 15).name()));
}

void tst_QZORStyles::darkComboBoxPanel()
{
    style_.reset(makeStyle(QStringLiteral("dark")));
    QZORComboBox valid(QStringLiteral("v"), nullptr);
    QZORComboBox invalid(QStringLiteral("i"), nullptr);
    invalid.setZORValidator(neverValid(&invalid));
    const auto draw = [&](QWidget *combo, QStyle::State state) {
        QImage image(60, 30, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        QStyleOptionButton option;
        // The rectangle starts at column 10 inside a larger black image, so column 9 stays black
        // unless the panel is drawn beyond it.
        option.rect = QRect(10, 5, 40, 20);
        option.palette = style_->standardPalette();
        option.state = state | QStyle::State_Enabled;
        style_->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, combo);
        painter.end();
        return image;
    };
    const QImage idle = draw(&valid, QStyle::State_None);
    const QImage hovered = draw(&valid, QStyle::State_MouseOver);
    // Hovered, the button is lighter.
    QVERIFY(hovered.pixelColor(30, 15).value() > idle.pixelColor(30, 15).value());
    // The panel reaches one pixel beyond the option's rectangle, except for an invalid box.
    QVERIFY(idle.pixelColor(9, 15) != QColor(Qt::black));
    QCOMPARE(draw(&invalid, QStyle::State_None).pixelColor(9, 15), QColor(Qt::black));
}

void tst_QZORStyles::darkHoveredListItem()
{
    style_.reset(makeStyle(QStringLiteral("dark")));
    QListView view;
    QImage image(60, 20, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    option.palette = style_->standardPalette();
    // Hovered but not selected: the flat yellow expected below is ItemViewSelectionHover, not one
    // of the highlight colours.
    option.state = QStyle::State_Enabled | QStyle::State_MouseOver;
    style_->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, &painter, &view);
    painter.end();
    QCOMPARE(image.pixelColor(30, 10), QColor(0xff, 0xff, 0x00));
}

void tst_QZORStyles::vistaDrawsItsOwnDisabledArrow()
{
    style_.reset(makeStyle(QStringLiteral("vista")));
    QScopedPointer<QStyle> base(QStyleFactory::create(QStringLiteral("fusion")));
    const auto draw = [](QStyle *style, bool enabled) {
        QImage image(40, 40, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOption option;
        option.rect = image.rect();
        option.palette = style->standardPalette();
        option.state = enabled ? QStyle::State_Enabled : QStyle::State_None;
        style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter);
        painter.end();
        return image;
    };
    // Enabled arrows are the base style's; a disabled one is the library's image, greyed.
    QCOMPARE(draw(style_.data(), true), draw(base.data(), true));
    const QImage disabled = draw(style_.data(), false);
    QVERIFY(disabled != draw(base.data(), false));
    // The image is expected in a 16 by 16 square from (13, 13), around the centre of the 40 by 40
    // area. The last check counts painted pixels over the whole picture and must find the same
    // number as in the square, so nothing may be drawn outside it.
    const QRect imageArea(20 - 7, 20 - 7, 16, 16);
    const int inked = 16 * 16 - countNear(disabled, imageArea, Qt::white, 4);
    QVERIFY(inked > 10);
    QCOMPARE(40 * 40 - countNear(disabled, disabled.rect(), Qt::white, 4), inked);
}

void tst_QZORStyles::vistaFoldedDisclosureBoxIsFlat()
{
    // Folded, the legacy light style draws the box flat, and a flat frame starts right of the
    // arrow's column; the light style keeps the whole frame.
    const auto foldedFrameInk = [](QStyle *style) {
        QZORDisclosureGroupBox box(QStringLiteral("Title"), nullptr);
        box.setStyle(style);
        box.setPalette(style->standardPalette());
        (new QVBoxLayout(&box))->addWidget(new QLabel(QStringLiteral("content")));
        box.show();
        box.setIsOpen(false);
        box.resize(200, 60);
        const QImage image = box.grab().toImage();
        const QColor window = box.palette().color(QPalette::Window);
        // A strip of three columns over the full height, which a frame line on the left has to
        // cross. A result of 0 means that the strip shows nothing but the window colour.
        const QRect leftEdge(0, 0, 3, image.height());
        return leftEdge.width() * leftEdge.height() - countNear(image, leftEdge, window, 6);
    };
    style_.reset(makeStyle(QStringLiteral("light")));
    const int light = foldedFrameInk(style_.data());
    // The box of the first measurement was local to the lambda and is gone by now, so the light
    // style can be deleted here.
    style_.reset(makeStyle(QStringLiteral("vista")));
    const int vista = foldedFrameInk(style_.data());
    QVERIFY2(light > 0, qPrintable(QString::number(light)));
    QCOMPARE(vista, 0);
}

void tst_QZORStyles::vistaWidensPushButtons()
{
    style_.reset(makeStyle(QStringLiteral("vista")));
    QScopedPointer<QStyle> light(makeStyle(QStringLiteral("light")));
    QStyleOptionButton option;
    option.text = QStringLiteral("OK");
    const QSize contents(40, 16);
    // The light style is given contents 46 wide instead of 40, rather than having 6 added to its
    // result, because a base style adds margins and may enforce a minimum width. The line edit
    // below shows that other contents are not widened.
    QCOMPARE(style_->sizeFromContents(QStyle::CT_PushButton, &option, contents).width(),
             light->sizeFromContents(QStyle::CT_PushButton, &option, contents + QSize(6, 0)).width());
    QCOMPARE(style_->sizeFromContents(QStyle::CT_LineEdit, &option, contents),
             light->sizeFromContents(QStyle::CT_LineEdit, &option, contents));
}

void tst_QZORStyles::fusionPalette()
{
    QZORFusionStyle style;
    QPalette palette;
    style.polish(palette);
    for (auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        QCOMPARE(palette.color(g, QPalette::ToolTipBase), QColor(255, 255, 255));
    // Polishing a default palette has to end at the style's standard palette, so both ways of
    // obtaining the application's colours agree.
    QCOMPARE(palette, style.standardPalette());
    // True here and false for vista, in step with invalidLineEdit(): fusion paints an invalid
    // field red itself, while vista gets a wash over the finished field.
    QVERIFY(style.handlesInvalidColoring());
    QVERIFY(style.hideFrameOnClosedDisclosureGroups());
}

void tst_QZORStyles::vistaKeepsSelectionsInInactiveWindows()
{
    QZORWindowsVistaStyle style;
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Highlight, Qt::red);
    palette.setColor(QPalette::Inactive, QPalette::Highlight, Qt::gray);
    palette.setColor(QPalette::Active, QPalette::Window, Qt::green);
    // Saved before polishing. As the active window colour is green, copying the whole active group
    // instead of just its highlight would turn the inactive window colour green and be caught
    // below.
    const QColor window = palette.color(QPalette::Inactive, QPalette::Window);
    style.polish(palette);
    QCOMPARE(palette.color(QPalette::Inactive, QPalette::Highlight), QColor(Qt::red));
    QCOMPARE(palette.color(QPalette::Inactive, QPalette::Window), window);
    QVERIFY(!style.handlesInvalidColoring());
}

QZOR_TEST_MAIN_PRIVATE_FOLDERS(tst_QZORStyles)
#include "tst_qzorstyles.moc"
