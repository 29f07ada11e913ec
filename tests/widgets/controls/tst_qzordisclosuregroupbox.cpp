/*
 * Tests a group box that folds its content away and can shrink or grow a dialog to match. Many
 * tests build a Fixture, set up the box, show the dialog and then fold, click or press keys,
 * because positions and heights are settled only by layout. The dialog's resize is queued, so
 * checks on its height poll or wait, while checks on the box's own state follow directly. The
 * tests share the font and style set once in initTestCase.
 */
#include "widgets/controls/qzordisclosuregroupbox.h"

#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyleOptionGroupBox>
#include <QVBoxLayout>
#include <QtTest>

#include "widgets/styles/qzorcommonproxystyle.h"
#include "widgets/styles/qzorfusionstyle.h"
#include "widgettestutil.h"

#include <qzorres/qzorresourcemanager.h>

namespace {

// A dialog with a line above, the box with two lines and a label inside, and a line below.
struct Fixture
{
    QDialog dialog;
    // These raw pointers are owned by the dialog through Qt parenting, so they are valid only as
    // long as the Fixture lives.
    QZORDisclosureGroupBox *box;
    QLineEdit *first;
    QLineEdit *second;
    QLabel *note;

    Fixture()
    {
        auto *layout = new QVBoxLayout(&dialog);
        layout->addWidget(new QLineEdit);
        box = new QZORDisclosureGroupBox(QStringLiteral("More"), QStringLiteral("More options"), &dialog);
        auto *inner = new QVBoxLayout(box);
        first = new QLineEdit;
        second = new QLineEdit;
        note = new QLabel(QStringLiteral("note"));
        inner->addWidget(first);
        // second and note sit in a nested layout, so folding has to reach widgets below the box's
        // top layout too.
        auto *nested = new QVBoxLayout;
        nested->addWidget(second);
        nested->addWidget(note);
        inner->addLayout(nested);
        layout->addWidget(box);
        layout->addWidget(new QLineEdit);
        box->setDialogToResize(&dialog);
    }

    bool show()
    {
        dialog.show();
        // Starts from the dialog's size hint, so a later change in height comes from the fold and
        // not from spare room.
        dialog.resize(dialog.sizeHint());
        return QTest::qWaitForWindowExposed(&dialog);
    }

    QPoint arrowCentre() const { return arrowRect(box).center(); }

    // Asks the style for the arrow's place with an option that mirrors the box. It is static so
    // that tests without a Fixture can use it, as the warning icon test does.
    static QRect arrowRect(const QZORDisclosureGroupBox *box)
    {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        if (box->isCheckable())
            option.subControls |= QStyle::SC_GroupBoxCheckBox;
        // The arrow has no sub-control in Qt's own group box set, so the style answers for it
        // under SC_CustomBase.
        return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_CustomBase, box);
    }
};

} // namespace

class tst_QZORDisclosureGroupBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void constructorsAndActions();
    void foldedBeforeFirstShow();
    void foldAndUnfoldResizeTheDialog();
    void ownerVisibilityIsKept();
    void sameStateChangesNothing();
    void notCollapsibleUnfoldsAndStays();
    void mouse_data();
    void mouse();
    void arrowKeysFoldAndUnfold();
    void disablingFoldsAnUncheckedBox_data();
    void disablingFoldsAnUncheckedBox();
    void checkingUnfolds();
    void withoutDialogOnlyTheBoxChanges();
    void titleWithTextDisabledIsPaintedDisabled_data();
    void titleWithTextDisabledIsPaintedDisabled();
    void firstResizingUnfoldOrdersTheTabChain();
    void dialogGoneBeforeTheResize();
    void warningIconStartsJustBelowTheArrowTop();
};

void tst_QZORDisclosureGroupBox::initTestCase()
{
    // Font and style decide the title, arrow and check box rectangles that tests click on and
    // measure, so both are set before the first test.
    pinTestFont();
    QApplication::setStyle(new QZORFusionStyle);
}

void tst_QZORDisclosureGroupBox::constructorsAndActions()
{
    QZORDisclosureGroupBox none(nullptr);
    QVERIFY(none.objectName().isEmpty());
    QZORDisclosureGroupBox titled(QStringLiteral("T"), nullptr);
    // The object name is grp followed by the name argument: grp alone when only a title is given,
    // and empty when neither is.
    QCOMPARE(titled.objectName(), QStringLiteral("grp"));
    QZORDisclosureGroupBox named(QStringLiteral("Name"), QStringLiteral("T"), nullptr);
    QCOMPARE(named.objectName(), QStringLiteral("grpName"));
    QVERIFY(named.isOpen());
    QVERIFY(named.isCollapsible());
    QVERIFY(named.isValid());
    QVERIFY(named.textEnabled());
    QCOMPARE(named.actions().size(), 2);
    for (QAction *a : named.actions()) {
        QCOMPARE(a->objectName(), QStringLiteral("opendisclosure"));
        // Widget context leaves the Left and Right keys to other widgets, such as line edits
        // inside the box, where they move the cursor.
        QCOMPARE(a->shortcutContext(), Qt::WidgetShortcut);
    }
    QVERIFY(named.actions().at(0)->shortcuts().contains(QKeySequence(Qt::Key_Right)));
    QVERIFY(named.actions().at(1)->shortcuts().contains(QKeySequence(Qt::Key_Left)));
}

void tst_QZORDisclosureGroupBox::foldedBeforeFirstShow()
{
    Fixture f;
    QSignalSpy toggled(f.box, &QZORDisclosureGroupBox::disclosureToggled);
    f.box->setIsOpen(false);
    QVERIFY(!f.box->isOpen());
    QVERIFY(f.show());
    const QSize shown = f.dialog.size();
    QVERIFY(!f.first->isVisible());
    QVERIFY(!f.second->isVisible());
    QCOMPARE(toggled.count(), 0);
    // Gives a queued resize time to run; the size must not change, as the dialog was first laid
    // out with the box already folded.
    QTest::qWait(20);
    QCOMPARE(f.dialog.size(), shown);
    QCOMPARE(f.box->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    // Unfolding afterwards shows the whole content.
    f.box->setIsOpen(true);
    QVERIFY(f.first->isVisible());
    QVERIFY(f.note->isVisible());
    QCOMPARE(toggled.count(), 1);
}

void tst_QZORDisclosureGroupBox::foldAndUnfoldResizeTheDialog()
{
    Fixture f;
    QVERIFY(f.show());
    const int openHeight = f.dialog.height();
    QSignalSpy toggled(f.box, &QZORDisclosureGroupBox::disclosureToggled);

    f.box->setIsOpen(false);
    QCOMPARE(toggled.count(), 1);
    QCOMPARE(toggled.at(0).at(0).toBool(), false);
    QVERIFY(!f.first->isVisible() && !f.second->isVisible() && !f.note->isVisible());
    // Positive after a fold and negative after an unfold: it is the height the box gave up, not
    // the height it gained.
    QVERIFY(f.box->heightDifference() > 0);
    // The dialog is resized from the event loop, so its height is polled, while the signal and
    // visibility checks above hold at once.
    QTRY_VERIFY(f.dialog.height() < openHeight);
    QCOMPARE(f.dialog.height(), f.dialog.layout()->sizeHint().height());

    f.box->setIsOpen(true);
    QCOMPARE(toggled.count(), 2);
    QCOMPARE(toggled.at(1).at(0).toBool(), true);
    QVERIFY(f.box->heightDifference() < 0);
    QTRY_COMPARE(f.dialog.height(), openHeight);
    QVERIFY(f.first->isVisible() && f.note->isVisible());
    f.box->clearHeightDifference();
    QCOMPARE(f.box->heightDifference(), 0);
}

void tst_QZORDisclosureGroupBox::ownerVisibilityIsKept()
{
    Fixture f;
    f.note->hide();
    QVERIFY(f.show());
    f.box->setIsOpen(false);
    // Shown by its owner while folded: visible after the unfold.
    f.second->hide();
    // The fold already made second invisible, so the owner's wish is reported to the box; the
    // unfold then leaves it hidden although it was visible when the fold began.
    f.box->updateCapturedVisibility(f.second, false);
    f.note->show();
    f.box->setIsOpen(true);
    QVERIFY(f.first->isVisible());
    QVERIFY(!f.second->isVisible());
    QVERIFY(f.note->isVisible());

    // Folded while the box is hidden: the map keeps what it had.
    f.note->hide();
    f.box->hide();
    f.box->setIsOpen(false);
    f.box->show();
    f.box->setIsOpen(true);
    // note was hidden before this fold, yet it comes back: folding a hidden box takes no new
    // record, and the last one had note visible.
    QVERIFY(f.note->isVisible());
}

void tst_QZORDisclosureGroupBox::sameStateChangesNothing()
{
    Fixture f;
    QVERIFY(f.show());
    QSignalSpy toggled(f.box, &QZORDisclosureGroupBox::disclosureToggled);
    f.box->setIsOpen(true);
    QCOMPARE(toggled.count(), 0);
    QCOMPARE(f.box->sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
    QCOMPARE(f.box->sizePolicy().controlType(), QSizePolicy::GroupBox);
}

void tst_QZORDisclosureGroupBox::notCollapsibleUnfoldsAndStays()
{
    Fixture f;
    QVERIFY(f.show());
    f.box->setIsOpen(false);
    // Turning collapsing off opens a folded box at once, and the later setIsOpen(false) is
    // ignored.
    f.box->setCollapsible(false);
    QVERIFY(f.box->isOpen());
    QVERIFY(f.first->isVisible());
    f.box->setIsOpen(false);
    QVERIFY(f.box->isOpen());
    QVERIFY(f.first->isVisible());
}

void tst_QZORDisclosureGroupBox::mouse_data()
{
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("textEnabled");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("onArrow");
    QTest::addColumn<bool>("folds");
    QTest::addColumn<bool>("checkedAfter");

    QTest::newRow("left on arrow folds") << false << true << int(Qt::LeftButton) << true << true << false;
    QTest::newRow("right on arrow does nothing") << false << true << int(Qt::RightButton) << true << false << false;
    QTest::newRow("left on title of plain box folds") << false << true << int(Qt::LeftButton) << false << true << false;
    QTest::newRow("title of checkable box toggles its check")
        << true << true << int(Qt::LeftButton) << false << false << false;
    // The box starts checked and has to stay so: with its text disabled, the title ignores the
    // click.
    QTest::newRow("title of checkable box with text disabled does nothing")
        << true << false << int(Qt::LeftButton) << false << false << true;
}

void tst_QZORDisclosureGroupBox::mouse()
{
    QFETCH(bool, checkable);
    QFETCH(bool, textEnabled);
    QFETCH(int, button);
    QFETCH(bool, onArrow);
    QFETCH(bool, folds);
    QFETCH(bool, checkedAfter);

    Fixture f;
    f.box->setCheckable(checkable);
    f.box->setChecked(true);
    f.box->setTextEnabled(textEnabled);
    QVERIFY(f.show());
    const QPoint at = onArrow ? f.arrowCentre() : f.box->textRect().center().toPoint();
    QTest::mouseClick(f.box, Qt::MouseButton(button), Qt::NoModifier, at);
    QCOMPARE(f.box->isOpen(), !folds);
    if (checkable)
        QCOMPARE(f.box->isChecked(), checkedAfter);
}

void tst_QZORDisclosureGroupBox::arrowKeysFoldAndUnfold()
{
    Fixture f;
    QVERIFY(f.show());
    QApplication::setActiveWindow(&f.dialog);
    QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
    QCOMPARE(f.box->focusPolicy(), Qt::StrongFocus);
    // The fold keys are shortcuts in widget context, so they fire only when the box itself has
    // focus in an active window.
    f.box->setFocus();
    QTest::keyClick(f.box, Qt::Key_Left);
    QVERIFY(!f.box->isOpen());
    QTest::keyClick(f.box, Qt::Key_Right);
    QVERIFY(f.box->isOpen());
}

void tst_QZORDisclosureGroupBox::disablingFoldsAnUncheckedBox_data()
{
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("openAfter");

    QTest::newRow("plain box folds") << false << false << false;
    // The check state decides for a checkable box: a checked one keeps its content in view when
    // disabled, whereas a plain or unchecked box folds.
    QTest::newRow("checked box stays open") << true << true << true;
    QTest::newRow("unchecked box folds") << true << false << false;
}

void tst_QZORDisclosureGroupBox::disablingFoldsAnUncheckedBox()
{
    QFETCH(bool, checkable);
    QFETCH(bool, checked);
    QFETCH(bool, openAfter);

    Fixture f;
    f.box->setCheckable(checkable);
    f.box->setChecked(checked);
    QVERIFY(f.show());
    f.box->setEnabled(false);
    QCOMPARE(f.box->isOpen(), openAfter);
}

void tst_QZORDisclosureGroupBox::checkingUnfolds()
{
    Fixture f;
    f.box->setCheckable(true);
    f.box->setChecked(false);
    QVERIFY(f.show());
    f.box->setIsOpen(false);
    QStyleOptionGroupBox option;
    option.initFrom(f.box);
    option.text = f.box->title();
    option.subControls = QStyle::SC_GroupBoxCheckBox | QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect check =
        f.box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, f.box);
    QTest::mouseClick(f.box, Qt::LeftButton, Qt::NoModifier, check.center());
    QVERIFY(f.box->isChecked());
    QVERIFY(f.box->isOpen());
}

void tst_QZORDisclosureGroupBox::withoutDialogOnlyTheBoxChanges()
{
    Fixture f;
    // Without a dialog the fold still records its height difference and fixes the box's vertical
    // policy, so the box shrinks to its hint inside a dialog that keeps its size.
    f.box->setDialogToResize(nullptr);
    QVERIFY(f.show());
    const QSize before = f.dialog.size();
    f.box->setIsOpen(false);
    QVERIFY(f.box->heightDifference() > 0);
    QCOMPARE(f.box->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    QTest::qWait(20);
    QCOMPARE(f.dialog.size(), before);
    QTRY_COMPARE(f.box->height(), f.box->sizeHint().height());
}

void tst_QZORDisclosureGroupBox::titleWithTextDisabledIsPaintedDisabled_data()
{
    QTest::addColumn<bool>("textEnabled");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("disabledColour");

    QTest::newRow("normal") << true << true << false;
    QTest::newRow("text disabled") << false << true << true;
    QTest::newRow("box disabled") << true << false << true;
}

void tst_QZORDisclosureGroupBox::titleWithTextDisabledIsPaintedDisabled()
{
    QFETCH(bool, textEnabled);
    QFETCH(bool, enabled);
    QFETCH(bool, disabledColour);

    QZORDisclosureGroupBox box(QStringLiteral("Title text"), nullptr);
    QPalette palette = box.palette();
    // This call sets the colour in all groups, so the red for the disabled group has to be set
    // after it. Red pixels in the title then show that the disabled colour was used.
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(255, 0, 0));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(255, 0, 0));
    box.setPalette(palette);
    box.setTextEnabled(textEnabled);
    box.setEnabled(enabled);
    box.resize(200, 60);
    const QImage image = box.grab().toImage();
    int red = 0;
    const QRect title = box.textRect().toRect();
    for (int y = title.top(); y <= title.bottom(); ++y)
        for (int x = title.left(); x <= title.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The limits are loose so that some smoothed glyph edges count too; more than 5 such
            // pixels are taken as red text.
            if (c.red() > 150 && c.green() < 100 && c.blue() < 100)
                ++red;
        }
    QCOMPARE(red > 5, disabledColour);
}

void tst_QZORDisclosureGroupBox::firstResizingUnfoldOrdersTheTabChain()
{
    Fixture f;
    QVERIFY(f.show());
    // Against the screen order: second before first.
    QWidget::setTabOrder(f.second, f.first);
    f.box->setIsOpen(false);
    QTRY_VERIFY(f.dialog.height() < f.dialog.sizeHint().height() + 100);
    f.box->setIsOpen(true);
    // The unfold puts the chain in screen order, box, first, second, in place of the order set
    // above.
    QTRY_COMPARE(f.box->nextInFocusChain(), static_cast<QWidget *>(f.first));
    QCOMPARE(f.first->nextInFocusChain(), static_cast<QWidget *>(f.second));
}

void tst_QZORDisclosureGroupBox::dialogGoneBeforeTheResize()
{
    // The box lives in a plain window and the dialog is a separate object, so the dialog can be
    // deleted while the box goes on.
    QWidget window;
    auto *box = new QZORDisclosureGroupBox(QStringLiteral("Box"), &window);
    (new QVBoxLayout(box))->addWidget(new QLabel(QStringLiteral("content")));
    (new QVBoxLayout(&window))->addWidget(box);
    auto *dialog = new QDialog;
    box->setDialogToResize(dialog);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    box->setIsOpen(false);
    // Deleted before control returns to the event loop, while the resize is still pending.
    delete dialog;
    // The queued resize finds no dialog and does nothing.
    QTest::qWait(20);
    QVERIFY(!box->isOpen());
}

void tst_QZORDisclosureGroupBox::warningIconStartsJustBelowTheArrowTop()
{
    // Given a warning image of one flat colour in the user's resources, so that every pixel
    // the icon covers can be told from the rest
    const QColor flat(255, 0, 255);
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(flat);
    QVERIFY(QDir().mkpath(QZORResourceManager::dropInFolder() + QStringLiteral("/images")));
    // The file has to exist before the box loads its icon. A flat image keeps its colour when
    // scaled to the title's height.
    QVERIFY(image.save(QZORResourceManager::dropInFolder() + QStringLiteral("/images/exclamation.png")));

    // When an invalid box is painted
    QZORDisclosureGroupBox box(QStringLiteral("Title text"), nullptr);
    box.resize(240, 80);
    box.setValid(false);
    const QImage painted = box.grab().toImage();

    // Then the icon is the square of the title's height that starts one pixel below the arrow's top
    QRect icon;
    // Builds the bounding rectangle of the flat colour. A null rectangle united with a pixel's
    // rectangle gives the latter, so the first hit sets the start.
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x)
            if (painted.pixelColor(x, y) == flat)
                icon |= QRect(x, y, 1, 1);
    const QRect arrow = Fixture::arrowRect(&box);
    const QRectF title = box.textRect();
    QVERIFY(!icon.isEmpty());
    QCOMPARE(icon.top(), arrow.top() + 1);
    // A QRectF's right edge is left plus width, so the icon begins in the column where the text
    // ends: a right edge of 80.6 gives 80.
    QCOMPARE(icon.left(), int(title.right()));
    QCOMPARE(icon.height(), icon.width());
}

QTEST_MAIN(tst_QZORDisclosureGroupBox)
#include "tst_qzordisclosuregroupbox.moc"
