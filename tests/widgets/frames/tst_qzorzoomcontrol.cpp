// The zoom control's non-linear slider, its clamping, buttons and stops, and the preset.
#include "widgets/frames/qzorzoomcontrol.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QtTest>

#include <limits>

// Most tests use LSZoomControl, whose range by these tables is 10 to 400 with 100 as the normal
// value. The base class is used where a test sets its own range. QtTest runs a function once for
// each row of the matching _data function.
class tst_QZORZoomControl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsUnset();
    void presetMapping_data();
    void presetMapping();
    void setValueClamps_data();
    void setValueClamps();
    void typedText_data();
    void typedText();
    void buttons_data();
    void buttons();
    void rangeWithNormalAtAnEnd_data();
    void rangeWithNormalAtAnEnd();
    void setRangeKeepsTheCurrentValue();
    void degenerateRanges_data();
    void degenerateRanges();
    void sliderMovesReachTheValue();
    void dragSnapsOntoTheNormalValue();
    void actionDrivesTheControl();
};

void tst_QZORZoomControl::startsUnset()
{
    LSZoomControl control;
    // -1 marks "no value yet". The field stays empty and the slider rests at its minimum, since a
    // slider can't show that nothing is set.
    QCOMPARE(control.value(), -1);
    QVERIFY(control.findChild<QLineEdit *>()->text().isEmpty());
    QCOMPARE(control.slider()->value(), 10);
}

void tst_QZORZoomControl::presetMapping_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("slider");
    QTest::newRow("minimum") << 10 << 10;
    // The normal value sits halfway along the slider, whose values run from 10 to 400: (10 + 400)
    // / 2 = 205. Each half is then scaled linearly on its own.
    QTest::newRow("normal in the middle") << 100 << 205;
    QTest::newRow("maximum") << 400 << 400;
    // 55 is halfway from 10 to 100, so it belongs halfway from 10 to 205, at 107.5, which has to
    // come out as 108.
    QTest::newRow("below normal") << 55 << 108;
    // 300 is two thirds of the way from 100 to 400, and two thirds of the 195 slider steps above
    // 205 are 130, which gives 335.
    QTest::newRow("above normal") << 300 << 335;
}

void tst_QZORZoomControl::presetMapping()
{
    QFETCH(int, percent);
    QFETCH(int, slider);
    LSZoomControl control;
    QCOMPARE(control.sliderValueForRepresentedValue(percent), slider);
    // The reverse mapping must return the same percentage, or moving the slider and setting the
    // value would drift apart through rounding.
    QCOMPARE(control.representedValueForSliderValue(slider), percent);
    control.setValue(percent);
    QCOMPARE(control.slider()->value(), slider);
}

void tst_QZORZoomControl::setValueClamps_data()
{
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("shown");
    QTest::newRow("above") << 1000 << 400;
    QTest::newRow("below") << 0 << 10;
    QTest::newRow("negative") << -50 << 10;
    QTest::newRow("inside") << 120 << 120;
}

void tst_QZORZoomControl::setValueClamps()
{
    QFETCH(int, given);
    QFETCH(int, shown);
    LSZoomControl control;
    QSignalSpy changed(&control, &QZORZoomControl::valueChanged);
    control.setValue(given);
    QCOMPARE(control.value(), shown);
    QCOMPARE(control.findChild<QLineEdit *>()->text(), QStringLiteral("%1%").arg(shown));
    // Setting the same value again still emits valueChanged, hence two signals. The signal carries
    // the clamped value, for example 400 after 1000, and not the one passed in.
    control.setValue(given);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.last().at(0).toInt(), shown);
}

void tst_QZORZoomControl::typedText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");
    QTest::newRow("number") << "150" << 150;
    QTest::newRow("with percent") << "150%" << 150;
    // Text that can't be read as a number ends at the minimum of 10, not at the previous value.
    QTest::newRow("letters") << "abc" << 10;
    QTest::newRow("not a number") << "nan" << 10;
    // This number doesn't fit in an int and counts as unreadable, which gives 10. 5000 below can
    // be read and is clamped to 400.
    QTest::newRow("too large") << "99999999999" << 10;
    QTest::newRow("huge but readable") << "5000" << 400;
}

void tst_QZORZoomControl::typedText()
{
    QFETCH(QString, typed);
    QFETCH(int, value);
    LSZoomControl control;
    // Starting at 100 makes a fallback to 10 distinct from a value that was simply left alone.
    control.setValue(100);
    auto *field = control.findChild<QLineEdit *>();
    field->setText(typed);
    // setText() doesn't emit editingFinished, so the test emits it in place of the user pressing
    // Return.
    Q_EMIT field->editingFinished();
    QCOMPARE(control.value(), value);
}

void tst_QZORZoomControl::buttons_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("zoomIn");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<int>("expected");
    // A plain click moves by 10. With Shift held, the value jumps to the next stop in that
    // direction: 100 goes up to 150 and 120 goes down to 100. At either end it stays where it is.
    QTest::newRow("in by the step") << 100 << true << false << 110;
    QTest::newRow("in to the next stop") << 100 << true << true << 150;
    QTest::newRow("in past the last stop") << 400 << true << true << 400;
    QTest::newRow("out by the step") << 100 << false << false << 90;
    QTest::newRow("out to the stop below") << 12 << false << true << 10;
    QTest::newRow("out below the first stop") << 10 << false << true << 10;
    QTest::newRow("out between stops") << 120 << false << true << 100;
}

void tst_QZORZoomControl::buttons()
{
    QFETCH(int, start);
    QFETCH(bool, zoomIn);
    QFETCH(bool, shift);
    QFETCH(int, expected);
    LSZoomControl control;
    control.show();
    control.setValue(start);
    // findChildren() returns children in the order they were added, here zoom out before zoom in.
    // The tool tip check below catches a change in that order.
    const QList<QToolButton *> buttons = control.findChildren<QToolButton *>();
    QCOMPARE(buttons.size(), 2);
    QToolButton *button = zoomIn ? buttons.at(1) : buttons.at(0);
    QCOMPARE(button->toolTip(), zoomIn ? QStringLiteral("Zoom In") : QStringLiteral("Zoom Out"));
    QTest::mouseClick(button, Qt::LeftButton, shift ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(control.value(), expected);
}

void tst_QZORZoomControl::rangeWithNormalAtAnEnd_data()
{
    QTest::addColumn<int>("normal");
    QTest::newRow("at the minimum") << 0;
    QTest::newRow("at the maximum") << 100;
}

void tst_QZORZoomControl::rangeWithNormalAtAnEnd()
{
    QFETCH(int, normal);
    QZORZoomControl control;
    // With the normal value at an end, one half of the range has no length, so scaling by that
    // half's length would divide by zero.
    control.setRange(0, 100, normal);
    for (int v : {0, 25, 50, 75, 100}) {
        const int s = control.sliderValueForRepresentedValue(v);
        QVERIFY2(s >= 0 && s <= 100, qPrintable(QString::number(s)));
        control.setValue(v);
        QVERIFY(control.value() >= 0 && control.value() <= 100);
    }
}

void tst_QZORZoomControl::degenerateRanges_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("normal");
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("sliderEnabled");
    // When both ends are equal there is nothing to choose, so each value given becomes 10 and the
    // slider is disabled.
    QTest::newRow("one value, normal below") << 10 << 10 << 5 << 7 << 10 << false;
    QTest::newRow("one value, normal on it") << 10 << 10 << 10 << 400 << 10 << false;
    // A normal value outside the range must not disturb values inside it: 100 stays 100 in this
    // row and the next.
    QTest::newRow("normal below the range") << 10 << 400 << 5 << 100 << 100 << true;
    QTest::newRow("normal above the range") << 10 << 400 << 900 << 100 << 100 << true;
    // The ends may come in either order. 1000 is held at 400, so the larger end acts as the
    // maximum.
    QTest::newRow("reversed ends") << 400 << 10 << 100 << 1000 << 400 << true;
    // The length of this range, 4294967295, doesn't fit in an int, so the mapping has to calculate
    // in a wider type.
    QTest::newRow("the whole int range") << std::numeric_limits<int>::min() << std::numeric_limits<int>::max() << 0 << 7
                                         << 7 << true;
}

void tst_QZORZoomControl::degenerateRanges()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, normal);
    QFETCH(int, set);
    QFETCH(int, expected);
    QFETCH(bool, sliderEnabled);
    QZORZoomControl control;
    control.setRange(minimum, maximum, normal);
    control.setValue(set);
    QCOMPARE(control.value(), expected);
    QCOMPARE(control.slider()->isEnabled(), sliderEnabled);
    // Values far outside the range map beyond the slider's ends (or onto them, give or take the
    // rounding toward zero), not around through int.
    QVERIFY(control.sliderValueForRepresentedValue(std::numeric_limits<int>::max()) >= control.slider()->maximum());
    QVERIFY(control.sliderValueForRepresentedValue(std::numeric_limits<int>::min()) <= control.slider()->minimum() + 1);
    // A normal range must enable the slider again after a range of one value has disabled it.
    control.setRange(0, 100, 50);
    QVERIFY(control.slider()->isEnabled());
}

void tst_QZORZoomControl::setRangeKeepsTheCurrentValue()
{
    QZORZoomControl control;
    control.setValue(40);
    // 40 is valid in the new range too, so neither the value nor the text may be reset by the
    // change.
    control.setRange(0, 200, 100);
    QCOMPARE(control.value(), 40);
    QCOMPARE(control.findChild<QLineEdit *>()->text(), QStringLiteral("40%"));
}

void tst_QZORZoomControl::sliderMovesReachTheValue()
{
    LSZoomControl control;
    // The starting value is set before the spy exists, so that the spy counts only the change made
    // through the slider.
    control.setValue(100);
    QSignalSpy changed(&control, &QZORZoomControl::valueChanged);
    // Slider position 335 stands for 300 percent, the reverse of the "above normal" row in the
    // mapping table.
    control.slider()->setValue(335);
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(control.value(), 300);
}

void tst_QZORZoomControl::dragSnapsOntoTheNormalValue()
{
    LSZoomControl control;
    control.resize(400, 30);
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    control.setValue(100);
    QSlider *slider = control.slider();
    // Converts slider value 205, which stands for 100 percent, into the pixel where the handle
    // would be.
    const int normalAt = QStyle::sliderPositionFromValue(slider->minimum(), slider->maximum(), 205, slider->width());
    const int y = slider->height() / 2;

    auto move = [&](int x, Qt::KeyboardModifiers modifiers) {
        // A move event names no button as its cause. The held left button in the fourth argument
        // is what makes it a drag.
        QMouseEvent event(QEvent::MouseMove, QPointF(x, y), Qt::NoButton, Qt::LeftButton, modifiers);
        QApplication::sendEvent(slider, &event);
    };
    // Marks the handle as held without a real press, which could move the slider by itself.
    slider->setSliderDown(true);
    move(normalAt + 40, Qt::NoModifier);
    // 160 is a value the snap would not produce. If it survives the next move, holding Ctrl has
    // switched snapping off.
    control.setValue(160);
    move(normalAt + 2, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QCOMPARE(control.value(), 160);
    // The same position, 2 pixels from the normal value, now without Ctrl: the value must snap to
    // 100.
    move(normalAt + 2, Qt::NoModifier);
    QTRY_COMPARE(control.value(), 100);
    slider->setSliderDown(false);
}

void tst_QZORZoomControl::actionDrivesTheControl()
{
    LSZoomControl control;
    control.setValue(100);
    QZORZoomControlAction in(&control, QZORAbstractZoomAction::ZoomIn, nullptr);
    QZORZoomControlAction out(&control, QZORAbstractZoomAction::ZoomOut, nullptr);
    in.trigger();
    QCOMPARE(control.value(), 110);
    // From 110, two steps of 10 lead through 100 to 90.
    out.trigger();
    out.trigger();
    QCOMPARE(control.value(), 90);
    // The actions must respect the state of the control they drive: when it is disabled, a trigger
    // changes nothing.
    control.setEnabled(false);
    in.trigger();
    QCOMPARE(control.value(), 90);
}

QTEST_MAIN(tst_QZORZoomControl)
#include "tst_qzorzoomcontrol.moc"
