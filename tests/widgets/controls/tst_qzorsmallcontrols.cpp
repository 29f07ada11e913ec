/*
 * Checks a slider, a spin box, a date editor, a size grip, a scroll area and a radio group through
 * their public methods and the Qt widgets they wrap. The slider gets the most attention, since its
 * integer position, its text editor and its range labels must agree; its range test is the one
 * driven by a table of rows. Where user action matters, the tests click buttons or send events,
 * and elsewhere they call setters and read the state back. The slots are independent of each other
 * and create their own widgets.
 */
#include "widgets/controls/qradiogroup.h"
#include "widgets/controls/qzorconstrainedsizegrip.h"
#include "widgets/controls/qzordatetimeedit.h"
#include "widgets/controls/qzorlineedit.h"
#include "widgets/controls/qzorscrollarea.h"
#include "widgets/controls/qzorslider.h"
#include "widgets/controls/qzorspinbox.h"

#include <QDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// Takes any widget and delivers the event directly, so the tip is settled on return. It reads the
// toolTip property of the widget itself, not that of a child.
QString hoverTip(QWidget &widget)
{
    QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), widget.mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(&widget, &event);
    QToolTip::hideText();
    return widget.toolTip();
}
} // namespace

class tst_QZORSmallControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sliderRanges_data()
    {
        QTest::addColumn<float>("minimum");
        QTest::addColumn<float>("maximum");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("tick");
        QTest::addColumn<int>("keptDecimals");
        QTest::addColumn<int>("sliderMinimum");
        QTest::addColumn<int>("sliderMaximum");
        QTest::addColumn<double>("tickInterval");
        QTest::addColumn<QString>("labels");
        // The ends are swapped and the 3 decimals asked for become 2, so 10 turns into 10 * 100 =
        // 1000 slider steps. A tick of 0.0 comes back as a tenth of the range, here 1.0, and
        // likewise in the other rows that pass 0.0.
        QTest::newRow("reversed ends") << 10.f << 0.f << 3 << 0.0 << 2 << 0 << 1000 << 1.0 << "0 10";
        QTest::newRow("quarter ticks") << 0.f << 1.f << 2 << 0.25 << 2 << 0 << 100 << 0.25 << "0 1";
        // Two decimals would need 1e11 steps, more than an int holds, so the decimals fall to 0.
        // The tick is a tenth of the 2e9 range.
        QTest::newRow("too wide for decimals")
            << -1e9f << 1e9f << 2 << 0.0 << 0 << -1000000000 << 1000000000 << 2e8 << "-1e+09 1e+09";
        // The maximum is one more than the largest int, so the slider ends at 2147483647 while the
        // label still shows the rounded value. The tick is a tenth of that without its fraction.
        QTest::newRow("int limit") << 0.f << 2147483648.f << 0 << 0.0 << 0 << 0 << 2147483647 << 214748364.0
                                   << "0 2.14748e+09";
        QTest::newRow("negative decimals") << 0.f << 5.f << -3 << 1.0 << 0 << 0 << 5 << 1.0 << "0 5";
    }
    void sliderRanges()
    {
        QFETCH(float, minimum);
        QFETCH(float, maximum);
        QFETCH(int, decimals);
        QFETCH(double, tick);
        QFETCH(int, keptDecimals);
        QFETCH(int, sliderMinimum);
        QFETCH(int, sliderMaximum);
        QFETCH(double, tickInterval);
        QFETCH(QString, labels);
        QZORSlider slider(QStringLiteral("Opacity"));
        QCOMPARE(slider.objectName(), QStringLiteral("qslOpacity"));
        slider.initialize(minimum, maximum, decimals, tick);
        QCOMPARE(slider.decimals(), keptDecimals);
        QCOMPARE(slider.slider()->minimum(), sliderMinimum);
        QCOMPARE(slider.slider()->maximum(), sliderMaximum);
        QCOMPARE(slider.tickInterval(), tickInterval);
        // Paging must move the slider by exactly one tick.
        QCOMPARE(slider.slider()->pageStep(), slider.slider()->tickInterval());
        QStringList shown;
        // Empty labels are skipped and the rest joined in child order, so the comparison also
        // checks that the minimum comes before the maximum.
        for (QLabel *label : slider.findChildren<QLabel *>())
            if (!label->text().isEmpty())
                shown << label->text();
        QCOMPARE(shown.join(QLatin1Char(' ')), labels);
    }

    void sliderAndTextFollowEachOther()
    {
        QZORSlider slider(QStringLiteral("Opacity"));
        slider.initialize(0, 1, 2, 0);
        // Two decimals mean 100 steps per unit, so 0.5 is position 50. The text must stay "0.5":
        // the slider's answer must not rewrite it as "0.50".
        slider.valueEditor()->setText(QStringLiteral("0.5"));
        QCOMPARE(slider.slider()->value(), 50);
        QCOMPARE(slider.valueEditor()->text(), QStringLiteral("0.5"));
        slider.slider()->setValue(73);
        QCOMPARE(slider.valueEditor()->text(), QStringLiteral("0.73"));
        // Text that is not a number leaves the position at 73 instead of falling to 0.
        slider.setValue(QStringLiteral("not a number"));
        QCOMPARE(slider.slider()->value(), 73);
        slider.setValue(QStringLiteral("0.2"));
        QCOMPARE(slider.valueEditor()->text(), QStringLiteral("0.2"));
        QCOMPARE(slider.slider()->value(), 20);

        auto *edit = new QZORLineEdit(QStringLiteral("Count"), nullptr);
        QZORSlider counted(QStringLiteral("Count"), edit, true);
        counted.initialize(0, 50, 0, 0);
        counted.slider()->setValue(7);
        QCOMPARE(edit->text(), QStringLiteral("7"));
        counted.setSliderOn(false);
        // Tests isHidden rather than isVisible, because the widget was never shown and isVisible
        // would be false in any case.
        QVERIFY(counted.slider()->isHidden());
        QCOMPARE(edit->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    }

    // A tip set on the slider widget through QWidget::setToolTip stays after hovers; the
    // disabled tip stands in for it only while disabled.
    void sliderKeepsATipSetThroughTheBase()
    {
        QZORSlider slider(QStringLiteral("Opacity"));
        QWidget *base = &slider;
        base->setToolTip(QStringLiteral("caller tip"));
        QCOMPARE(hoverTip(slider), QStringLiteral("caller tip"));
        QCOMPARE(hoverTip(slider), QStringLiteral("caller tip"));
        // Called on the slider type, the same name reaches the value editor and leaves the tip of
        // the slider widget as it was. Through the base pointer it sets the widget's own tip.
        slider.setToolTip(QStringLiteral("value tip"));
        QCOMPARE(hoverTip(slider), QStringLiteral("caller tip"));
        QCOMPARE(slider.valueEditor()->toolTip(), QStringLiteral("value tip"));
        slider.setDisabledToolTip(QStringLiteral("disabled tip"));
        slider.setEnabled(false);
        QCOMPARE(hoverTip(slider), QStringLiteral("disabled tip"));
        slider.setEnabled(true);
        QCOMPARE(hoverTip(slider), QStringLiteral("caller tip"));
    }

    void spinBoxButtonsStopAtTheEnds()
    {
        QZORSpinBox box;
        box.spinBox()->setRange(0, 10);
        box.spinBox()->setSingleStep(4);
        QCOMPARE(box.spinBox()->buttonSymbols(), QAbstractSpinBox::NoButtons);
        // Still enabled although the value is already 0; the check further down finds it disabled
        // once a click has brought the value back to 0.
        QVERIFY(box.previousPushButton()->isEnabled());
        box.nextPushButton()->click();
        QCOMPARE(box.spinBox()->value(), 4);
        box.previousPushButton()->click();
        QCOMPARE(box.spinBox()->value(), 0);
        QVERIFY(!box.previousPushButton()->isEnabled());
        // With a step of 4 the three clicks go from 0 to 4, 8 and 10: the last step is cut at the
        // maximum, and only then is the button disabled.
        box.nextPushButton()->click();
        box.nextPushButton()->click();
        box.nextPushButton()->click();
        QCOMPARE(box.spinBox()->value(), 10);
        QVERIFY(!box.nextPushButton()->isEnabled());
        QVERIFY(box.previousPushButton()->isEnabled());

        // The new range lifts the value from 10 to INT_MAX - 5. Adding the step of 1000 would
        // overflow an int, so the click has to stop at INT_MAX.
        box.spinBox()->setRange(INT_MAX - 5, INT_MAX);
        box.spinBox()->setSingleStep(1000);
        box.nextPushButton()->click();
        QCOMPARE(box.spinBox()->value(), INT_MAX);
    }

    void dateTimeEditTakesTheLibrarysLineEdit()
    {
        QZORDateTimeEdit edit(QDate(2024, 2, 29));
        auto *line = new QZORLineEdit(QStringLiteral("When"), nullptr);
        edit.setZORLineEdit(line);
        // Finding the line edit as a child shows that the date editor has taken it over, so it is
        // deleted with it. Swapping it in must not disturb the date.
        QCOMPARE(edit.findChild<QZORLineEdit *>(), line);
        QCOMPARE(edit.date(), QDate(2024, 2, 29));
    }

    void fixedHeightWindowsOnlyWiden()
    {
        QDialog dialog;
        // The fixed vertical policy is what tells this window apart: the grip may change its width
        // but not its height.
        dialog.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto *layout = new QVBoxLayout(&dialog);
        auto *grip = new QZORConstrainedSizeGrip(&dialog);
        layout->addWidget(grip, 0, Qt::AlignRight | Qt::AlignBottom);
        dialog.resize(300, dialog.sizeHint().height());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QSize before = dialog.size();
        const QPoint start(2, 2);
        QTest::mousePress(grip, Qt::LeftButton, Qt::NoModifier, start);
        // Built by hand so that the left button counts as held during the move, as in a real drag.
        // It goes 40 pixels right and 30 down, and only the 40 may take effect.
        QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(40, 30)),
                         QPointF(grip->mapToGlobal(start + QPoint(40, 30))), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(grip, &move);
        QTest::mouseRelease(grip, Qt::LeftButton, Qt::NoModifier, start + QPoint(40, 30));
        // Polls, since the window system may apply the new size later. The height is compared
        // after the width has grown.
        QTRY_VERIFY(dialog.width() > before.width());
        QCOMPARE(dialog.height(), before.height());
    }

    void scrollAreaAsksForItsWholeContent()
    {
        QZORScrollArea area;
        QCOMPARE(area.frameStyle(), 0);
        QCOMPARE(area.focusPolicy(), Qt::NoFocus);
        // setWidget hands the content to the scroll area, which deletes it.
        auto *content = new QWidget;
        content->setMinimumSize(300, 200);
        area.setWidget(content);
        area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        const int bar = area.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        QVERIFY(area.sizeHint().width() >= content->sizeHint().width() + 2 * bar);
        QCOMPARE(area.sizeHint().height(), content->sizeHint().height());
        content->setMinimumSize(100000, 100000);
        QVERIFY(area.sizeHint().width() < 100000);
        QVERIFY(area.sizeHint().height() < 100000);
    }

    void radioGroupChoosesByValue()
    {
        QRadioGroup group(QStringLiteral("Units"));
        QRadioButton *one = group.addButton(QStringLiteral("One"), 1);
        group.addButton(QStringLiteral("Two"), 2);
        QRadioButton *plain = group.addButton(QStringLiteral("No data"));
        QVERIFY(group.layout());
        QCOMPARE(group.currentButtonData(), QVariant());
        QSignalSpy changed(&group, &QRadioGroup::currentButtonChanged);
        // Choosing by value moves the selection without the signal; the click on a button below
        // does emit it.
        group.setByButtonData(2);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(group.currentButtonData(), QVariant(2));
        QCOMPARE(group.property("currentButtonData"), QVariant(2));
        // No button holds 7, so the earlier choice stays.
        group.setByButtonData(7);
        QCOMPARE(group.currentButtonData(), QVariant(2));
        one->click();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(group.currentButtonData(), QVariant(1));
        // A button without data gives an invalid QVariant, the same answer as when nothing is
        // chosen.
        plain->click();
        QCOMPARE(group.currentButtonData(), QVariant());
    }
};

QTEST_MAIN(tst_QZORSmallControls)
#include "tst_qzorsmallcontrols.moc"
