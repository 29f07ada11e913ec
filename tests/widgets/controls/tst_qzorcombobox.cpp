/*
 * Checks a combo box that reports picked and typed text through one signal, validates its current
 * text, keeps that text over a model reset, and works out its tip on hover. notBadValidator
 * supplies the validation cases: the text "bad" fails and other texts pass. The combo boxes are
 * given a plain pointer to a validator that the test owns, so each test declares the validator
 * first and it is destroyed last. Tests that depend on geometry, a popup or mouse input show the
 * combo box and wait until it is exposed.
 */
#include "widgets/controls/qzorcombobox.h"

#include <uiparammodel/validator.h>

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QProxyStyle>
#include <QStringListModel>
#include <QToolTip>
#include <QWheelEvent>
#include <QtTest>

#include "widgets/controls/qzorlineedit.h"
#include "widgettestutil.h"

using ui::param::model::StringValidator;

namespace {

// The caller owns the result. Only the exact, case-sensitive text "bad" is refused, with the
// message "M"; an empty text passes, and message is left untouched when the text is valid.
StringValidator *notBadValidator()
{
    return new StringValidator([](const QString &text, QString &message) {
        if (text != QLatin1String("bad"))
            return true;
        message = QStringLiteral("M");
        return false;
    });
}

// Reads the property after the event has been handled, because the combo box picks between several
// texts at that moment.
QString hoverTip(QWidget &w)
{
    QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), w.mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(&w, &event);
    QToolTip::hideText();
    return w.toolTip();
}

} // namespace

class tst_QZORComboBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { pinTestFont(); }

    void construction();
    void textOrIndexChangedForPickedItems();
    void textOrIndexChangedForTypedText();
    void validatorFollowsTheCurrentText();
    void invalidWashUnderAPlainStyle_data();
    void invalidWashUnderAPlainStyle();
    void modelResetKeepsTheText_data();
    void modelResetKeepsTheText();
    void wheelNeverChangesTheItem();
    void toolTip_data();
    void toolTip();
    void aTipSetThroughTheBaseIsKept();
    void customPopupOpensAboveNearTheScreenBottom();
    void listIsAsWideAsItsLongestItem();
    void readOnlyEditOpensThePopupOnClick();
};

void tst_QZORComboBox::construction()
{
    QZORComboBox combo(QStringLiteral("Format"), nullptr);
    QCOMPARE(combo.objectName(), QStringLiteral("qcmbFormat"));
    QCOMPARE(combo.iconSize(), QSize(16, 16));
    // Text typed into an editable combo box must not be added to the list on Return.
    QCOMPARE(combo.insertPolicy(), QComboBox::NoInsert);
    // StrongFocus takes focus by Tab and click but not by the wheel, which fits a combo box that
    // ignores wheel turns.
    QCOMPARE(combo.focusPolicy(), Qt::StrongFocus);
    QCOMPARE(combo.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(combo.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    combo.addItems({"a", "b"});
    QCOMPARE(combo.itemTexts(), QStringList({"a", "b"}));
}

void tst_QZORComboBox::textOrIndexChangedForPickedItems()
{
    QZORComboBox combo(QStringLiteral("x"), nullptr);
    combo.addItems({"one", "two", "three"});
    QSignalSpy spy(&combo, &QZORComboBox::textOrIndexChanged);
    // Adding items to an empty combo box already selected row 0, before the spy was attached.
    // Going from row 0 to row 2 changes both index and text, yet must give one signal.
    combo.setCurrentIndex(2);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("three"));
}

void tst_QZORComboBox::textOrIndexChangedForTypedText()
{
    QZORComboBox combo(QStringLiteral("x"), nullptr);
    combo.setEditable(true);
    combo.addItems({"one", "two"});
    // The first item was selected when the items were added. Clearing the selection and the edit
    // text lets the typing start from nothing.
    combo.setCurrentIndex(-1);
    combo.clearEditText();
    QSignalSpy spy(&combo, &QZORComboBox::textOrIndexChanged);
    // Neither "one" nor "two" begins with "a", so completion cannot add letters. Each key gives
    // one signal carrying the whole text so far: "a", then "ab".
    QTest::keyClicks(combo.lineEdit(), QStringLiteral("ab"));
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("a"));
    QCOMPARE(spy.at(1).at(0).toString(), QStringLiteral("ab"));
}

void tst_QZORComboBox::validatorFollowsTheCurrentText()
{
    QScopedPointer<StringValidator> validator(notBadValidator());
    QZORComboBox combo(QStringLiteral("x"), nullptr);
    combo.addItems({"good", "bad"});
    combo.setZORValidator(validator.data());
    QVERIFY(combo.isValid());
    // Nothing validates explicitly here; changing the row alone has to update the result.
    combo.setCurrentIndex(1);
    QVERIFY(!combo.isValid());
    combo.setEnabled(false);
    // The current text is still "bad", but a disabled combo box counts as valid.
    QVERIFY(combo.isValid());

    // An editor set later shares the combo box's validator.
    QScopedPointer<StringValidator> shared(notBadValidator());
    QZORComboBox editable(QStringLiteral("y"), nullptr);
    editable.setEditable(true);
    editable.setZORValidator(shared.data());
    auto *edit = new QZORLineEdit;
    // Filled in before the hand-over, to show that setLineEdit keeps the editor's text instead of
    // replacing it with the combo box's own.
    edit->setText(QStringLiteral("kept"));
    editable.setLineEdit(edit);
    QCOMPARE(edit->text(), QStringLiteral("kept"));
    QCOMPARE(edit->getZORValidator(), shared.data());
    // The change is made in the editor alone, and both widgets have to report it.
    edit->setText(QStringLiteral("bad"));
    QVERIFY(!editable.isValid());
    QVERIFY(!edit->isValid());
}

void tst_QZORComboBox::invalidWashUnderAPlainStyle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("washed");

    QTest::newRow("valid") << "good" << true << false;
    QTest::newRow("invalid") << "bad" << true << true;
    // Disabling suppresses the wash although the text would fail, in line with isValid().
    QTest::newRow("invalid but disabled") << "bad" << false << false;
}

void tst_QZORComboBox::invalidWashUnderAPlainStyle()
{
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QFETCH(bool, washed);

    QScopedPointer<StringValidator> validator(notBadValidator());
    QZORComboBox plain(QStringLiteral("p"), nullptr);
    QZORComboBox combo(QStringLiteral("c"), nullptr);
    // Both combo boxes get the same text, state and size. The validator set afterwards on one of
    // them is then the only difference between the two images.
    for (QZORComboBox *c : {&plain, &combo}) {
        c->addItem(text);
        c->setEnabled(enabled);
        c->resize(120, 26);
    }
    combo.setZORValidator(validator.data());
    const QImage reference = plain.grab().toImage();
    const QImage image = combo.grab().toImage();
    const QPoint probe(10, 13);
    // The reference pixel is whatever the style drew there, so the test does not depend on the
    // style's colours. The wash is red at alpha 96 of 255: over a white pixel that gives about
    // (255, 159, 159).
    const QColor expected =
        washed ? composite(reference.pixelColor(probe), QColor(255, 0, 0, 96)) : reference.pixelColor(probe);
    QVERIFY2(nearColour(image.pixelColor(probe), expected),
             qPrintable(image.pixelColor(probe).name() + " vs " + expected.name()));
}

void tst_QZORComboBox::modelResetKeepsTheText_data()
{
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("text");

    // "B" starts at row 1. In the first case it moves to row 2 and is found again. In the second
    // no exact "B" is left, and the text becomes that of row 0, "b". In the third the edit text
    // stays "B" although the list no longer has it.
    QTest::newRow("found again at another row") << false << QStringList{"A", "C", "B"} << "B";
    QTest::newRow("match is case-sensitive") << false << QStringList{"b", "C"} << "b";
    QTest::newRow("editable keeps its edit text") << true << QStringList{"x", "y"} << "B";
}

void tst_QZORComboBox::modelResetKeepsTheText()
{
    QFETCH(bool, editable);
    QFETCH(QStringList, after);
    QFETCH(QString, text);

    QZORComboBox combo(QStringLiteral("x"), nullptr);
    combo.setEditable(editable);
    // setModel does not take ownership, so the combo box is made the model's parent and deletes
    // it.
    auto *model = new QStringListModel({"A", "B", "C"}, &combo);
    combo.setModel(model);
    combo.setCurrentIndex(1);
    QCOMPARE(combo.currentText(), QStringLiteral("B"));
    // setStringList resets the model, which invalidates the current index. The combo box therefore
    // has to remember the text itself and look it up again, or put it back into the editor.
    model->setStringList(after);
    QCOMPARE(combo.currentText(), text);
}

void tst_QZORComboBox::wheelNeverChangesTheItem()
{
    QZORComboBox combo(QStringLiteral("x"), nullptr);
    combo.addItems({"a", "b", "c"});
    // The middle row leaves room to move either way, so an unchanged index cannot be due to
    // reaching the end of the list.
    combo.setCurrentIndex(1);
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    const QPointF pos(5, 5);
    // An angle of -120 is one wheel notch downwards, which would normally select the next row.
    QWheelEvent wheel(pos, combo.mapToGlobal(pos.toPoint()), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&combo, &wheel);
    QCOMPARE(combo.currentIndex(), 1);
    // Events start out accepted, so this shows that the combo box ignored it on purpose. Qt offers
    // an ignored wheel event to the parent, which lets a surrounding scroll area scroll.
    QVERIFY(!wheel.isAccepted());
}

void tst_QZORComboBox::toolTip_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("expected");

    // Sixty capital letters are far too wide for the 150 pixels the test allows.
    const QString wide(60, QLatin1Char('W'));
    QTest::newRow("fitting text shows the hint") << "good"
                                                 << "H"
                                                 << "H";
    QTest::newRow("fitting text without hint shows the tip") << "good"
                                                             << ""
                                                             << "T";
    // The rows spell out an order of precedence: a validation message comes first, then the full
    // text if it is cut off, then the hint, and the ordinary tip last. Here the hint "H" gives way
    // to the text.
    QTest::newRow("text too wide shows itself") << wide << "H" << wide;
    // Message and hint are joined by an empty line; without a hint no trailing blank lines may
    // remain.
    QTest::newRow("invalid shows message and hint") << "bad"
                                                    << "H"
                                                    << "M\n\nH";
    QTest::newRow("invalid without hint shows the message") << "bad"
                                                            << ""
                                                            << "M";
}

void tst_QZORComboBox::toolTip()
{
    QFETCH(QString, item);
    QFETCH(QString, hint);
    QFETCH(QString, expected);

    QScopedPointer<StringValidator> validator(notBadValidator());
    QZORComboBox combo(QStringLiteral("x"), nullptr);
    combo.addItem(item);
    combo.setZORValidator(validator.data());
    combo.setToolTip(QStringLiteral("T"));
    combo.setTooltipHint(hint);
    combo.setMinimumContentsLength(1);
    combo.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Fixes the limit that separates the rows: "good" and "bad" fit into it, the sixty letters do
    // not.
    combo.setFixedWidth(150);
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    QCOMPARE(hoverTip(combo), expected);
}

// A tip set through the QComboBox* a form hands out is the normal tip, hover after hover.
void tst_QZORComboBox::aTipSetThroughTheBaseIsKept()
{
    QZORComboBox combo(QStringLiteral("x"), nullptr);
    combo.addItem(QStringLiteral("a"));
    // Wide enough for "a". Text that is cut off would be shown in place of the tip.
    combo.setFixedWidth(150);
    QComboBox *base = &combo;
    // Not a virtual call, so the combo box has to pick the tip up from Qt's property.
    base->setToolTip(QStringLiteral("caller tip"));
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    QCOMPARE(hoverTip(combo), QStringLiteral("caller tip"));
    // A repeated hover must not show a tip that the first one had replaced.
    QCOMPARE(hoverTip(combo), QStringLiteral("caller tip"));
    combo.setDisabledToolTip(QStringLiteral("disabled tip"));
    combo.setEnabled(false);
    QCOMPARE(hoverTip(combo), QStringLiteral("disabled tip"));
    combo.setEnabled(true);
    QCOMPARE(hoverTip(combo), QStringLiteral("caller tip"));
}

void tst_QZORComboBox::customPopupOpensAboveNearTheScreenBottom()
{
    QZORComboBox combo(QStringLiteral("x"), nullptr);
    auto *content = new QWidget;
    content->setMinimumSize(200, 150);
    combo.setPopup(content);
    QVERIFY(combo.popup());
    // Attached before showPopup, as the signal is expected during that call.
    QSignalSpy about(&combo, &QZORComboBox::popupAboutToBeShown);
    const QRect screen = combo.screen()->geometry();
    // With the top edge 60 pixels above the bottom of the screen and a height of 26, some 34
    // pixels remain below. The content needs at least 150, so the popup has to go above.
    combo.setGeometry(screen.left() + 20, screen.bottom() - 60, 180, 26);
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    combo.showPopup();
    QVERIFY(combo.popup()->isVisible());
    QCOMPARE(about.count(), 1);
    const QRect popup = combo.popup()->geometry();
    QVERIFY(popup.bottom() < combo.mapToGlobal(QPoint(0, 0)).y());
    QCOMPARE(popup.width(), combo.width());
    QCOMPARE(popup.left(), combo.mapToGlobal(QPoint(0, 0)).x());
    // Showing it again while open does nothing; hidePopup leaves a custom popup alone.
    combo.showPopup();
    QCOMPARE(about.count(), 1);
    combo.hidePopup();
    QVERIFY(combo.popup()->isVisible());
    // Has to be closed directly, because hidePopup has just been shown to leave it open.
    combo.popup()->hide();
}

void tst_QZORComboBox::listIsAsWideAsItsLongestItem()
{
    QZORComboBox combo(QStringLiteral("x"), nullptr);
    const QString longest = QStringLiteral("a rather long entry of the list");
    combo.addItems({"a", longest});
    // Much narrower than the long entry, so the width measured below cannot come from the combo
    // box itself.
    combo.setFixedWidth(60);
    combo.move(10, 10);
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    const int textWidth = QFontMetrics(combo.view()->font()).boundingRect(longest).width();
    // showPopup is never called here, so the view must have its width by the time the combo box is
    // exposed. It has to exceed the bare text width, which leaves no room for margins.
    QVERIFY(combo.view()->minimumWidth() > textWidth);
    // The width is also capped, so a very long entry cannot push the list past the right edge of
    // the screen.
    QVERIFY(combo.view()->minimumWidth() <= combo.screen()->availableGeometry().right() - 10 - 10);
}

void tst_QZORComboBox::readOnlyEditOpensThePopupOnClick()
{
    QZORComboBox combo(QStringLiteral("x"), nullptr);
    combo.setEditable(true);
    combo.setLineEdit(new QLineEdit);
    // Set on the editor after it was handed over, so the combo box cannot rely on the state it saw
    // in setLineEdit.
    combo.lineEdit()->setReadOnly(true);
    auto *content = new QWidget;
    content->setMinimumSize(100, 80);
    combo.setPopup(content);
    combo.move(20, 20);
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    // The switched-off case comes first: a popup left open by the other case would spoil the check
    // that nothing opens.
    combo.setReadOnlyPopupEnabled(false);
    QTest::mouseClick(combo.lineEdit(), Qt::LeftButton);
    QVERIFY(!combo.popup()->isVisible());
    combo.setReadOnlyPopupEnabled(true);
    QTest::mouseClick(combo.lineEdit(), Qt::LeftButton);
    QVERIFY(combo.popup()->isVisible());
    combo.popup()->hide();
}

QTEST_MAIN(tst_QZORComboBox)
#include "tst_qzorcombobox.moc"
