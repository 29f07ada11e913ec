/*
 * Checks the widgets that tell the user something is loading. The spinner is painted into an image
 * and judged by single pixels, then run as a real widget in a light and a dark theme. The loading
 * stack is led through its calls for start, success and failure, which decide which page is shown.
 * The overlay is placed in box and grid layouts to see that its target keeps its position. Null or
 * deleted widgets are handed to the stack and the overlay as well, and both have to carry on.
 */
#include "widgets/indicators/qzoractivityindicator.h"
#include "widgets/indicators/qzorloadingstackwidget.h"
#include "widgets/indicators/qzorprogressoverlayer.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include "themetestutil.h"
#include "widgettestutil.h"

namespace {

// Magenta can't be confused with the bars, which the tests expect in shades of grey, so a changed
// pixel proves that something was painted.
const QColor kBackground(255, 0, 255);

// The spinner drawn at 200 pixels around the centre of a 200 x 200 image: bar i then runs
// from 40 to 70 pixels out at i x 30 degrees clockwise from the right.
QImage spinner(quint32 step, quint32 bars = 12)
{
    QImage image(200, 200, QImage::Format_ARGB32);
    image.fill(kBackground);
    QPainter painter(&image);
    // The indicator is painted around the painter's origin, which has to be moved to the middle of
    // the image.
    painter.translate(100, 100);
    QZORActivityIndicator::paintActivityIndicator(
        &painter, 200, step, bars, QZORActivityIndicator::defaultFirstIndicatorBarColor(),
        QZORActivityIndicator::defaultDeltaColor(), QZORActivityIndicator::defaultMinColor());
    return image;
}

QColor barColour(const QImage &image, int bar)
{
    // The sample is taken at radius 55, the middle of a bar that runs from 40 to 70, away from its
    // edges. Bar 0 is read at (155, 100). Bar 3, at 90 degrees, is read at (100, 155), below the
    // centre because y grows downwards.
    const double angle = qDegreesToRadians(bar * 30.0);
    return image.pixelColor(100 + qRound(55 * std::cos(angle)), 100 + qRound(55 * std::sin(angle)));
}

bool blank(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != kBackground)
                return false;
    return true;
}

} // namespace

class tst_QZORIndicators : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void spinnerRampsDownBehindItsHead_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QList<int>>("greys"); // per bar
        // The grey drops by 20 from bar to bar and stops at 128. At step 0, bar 6 has 255 - 120 =
        // 135, while bar 7 would get 115 and is held at 128.
        QTest::newRow("step 0") << 0 << QList<int>{255, 235, 215, 195, 175, 155, 135, 128, 128, 128, 128, 128};
        QTest::newRow("step 1") << 1 << QList<int>{235, 215, 195, 175, 155, 135, 128, 128, 128, 128, 128, 128};
        QTest::newRow("step 2") << 2 << QList<int>{215, 195, 175, 155, 135, 128, 128, 128, 128, 128, 128, 255};
    }
    void spinnerRampsDownBehindItsHead()
    {
        QFETCH(int, step);
        QFETCH(QList<int>, greys);
        const QImage image = spinner(quint32(step));
        for (int bar = 0; bar < 12; ++bar) {
            const QColor grey(greys.at(bar), greys.at(bar), greys.at(bar));
            QVERIFY2(nearColour(barColour(image, bar), grey, 3),
                     qPrintable(QStringLiteral("bar %1: %2").arg(bar).arg(barColour(image, bar).name())));
        }
    }

    void spinnerDrawsNothingForImpossibleSteps()
    {
        // With 12 bars the steps run from 0 to 11, so step 12 must paint nothing while step 11
        // still paints.
        QVERIFY(blank(spinner(12)));
        QVERIFY(blank(spinner(0, 1)));
        QVERIFY(!blank(spinner(11)));
        // There is no result to compare here. A null painter just has to be ignored without a
        // crash.
        QZORActivityIndicator::paintActivityIndicator(nullptr, 30, 0);
    }

    void spinnerWidgetAdvancesInBothThemes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void spinnerWidgetAdvancesInBothThemes()
    {
        QFETCH(bool, dark);
        // The theme is applied before the widget is created, so that the widget starts with the
        // right palette.
        applyTestTheme(dark);

        QZORActivityIndicator indicator;
        QCOMPARE(indicator.sizeHint(), QSize(30, 30));
        // At 200 x 200 the bars lie where barColour() looks for them. The default size of 30 would
        // not match its coordinates.
        indicator.setSizeHint(QSize(200, 200));
        // Filling the background gives the corner pixel at (2, 2) the theme's window colour, which
        // is compared below.
        indicator.setAutoFillBackground(true);
        indicator.resize(200, 200);
        indicator.show();
        QVERIFY(QTest::qWaitForWindowExposed(&indicator));
        const QImage first = indicator.grab().toImage();
        // The head is white over the theme's window colour, the tail grey.
        const QColor window = indicator.palette().color(QPalette::Window);
        QVERIFY(nearColour(first.pixelColor(2, 2), window));
        int white = 0;
        for (int bar = 0; bar < 12; ++bar)
            white += nearColour(barColour(first, bar), Qt::white, 3) ? 1 : 0;
        QCOMPARE(white, 1);
        // Grabs the widget repeatedly until its picture differs from the first one, which shows
        // that it moves without being told to.
        QTRY_VERIFY(indicator.grab().toImage() != first);
    }

    void loadingStackShowsWhatHappens()
    {
        QZORLoadingStackWidget stack;
        auto *content = new QLabel(QStringLiteral("content"));
        stack.setLoadingWidget(content);
        QCOMPARE(stack.getLoadingWidget(), content);
        QCOMPARE(stack.currentWidget(), content);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));

        stack.loadStarted(QStringLiteral("Reading <b>x</b>"));
        auto *bar = stack.findChild<QProgressBar *>();
        QVERIFY(stack.currentWidget() != content);
        QVERIFY(!content->isEnabled());
        QVERIFY(bar->isVisible());
        // A maximum of 0 turns QProgressBar into a busy indicator, which suits a load of unknown
        // length.
        QCOMPARE(bar->maximum(), 0);
        QList<QLabel *> labels = stack.findChildren<QLabel *>();
        // The content is a QLabel too and would be found by the search, so it is taken out to
        // leave the stack's own message label.
        labels.removeAll(content);
        QLabel *label = labels.first();
        QCOMPARE(label->text(), QStringLiteral("Reading <b>x</b>"));
        // Messages may contain names with angle brackets. As plain text they appear exactly as
        // given and are not rendered as markup.
        QCOMPARE(label->textFormat(), Qt::PlainText);

        stack.dataLoaded();
        QCOMPARE(stack.currentWidget(), content);
        QVERIFY(content->isEnabled());

        // While no error page has been set, a failure is shown on the stack's own page, with the
        // progress bar hidden and a fixed text in the label.
        stack.noDataLoaded();
        QVERIFY(!bar->isVisible());
        QVERIFY(label->isVisible());
        QCOMPARE(label->text(), QStringLiteral("Data Load Failed."));

        auto *error = new QLabel(QStringLiteral("error page"));
        // From here on a failure shows this page instead of the built-in message.
        stack.setErrorMsgWidget(error);
        stack.noDataLoaded();
        QCOMPARE(stack.currentWidget(), error);
    }

    void loadingStackRefusesNullAndOutlivesItsPages()
    {
        QZORLoadingStackWidget stack;
        auto *content = new QLabel(QStringLiteral("content"));
        stack.setLoadingWidget(content);
        // Null is refused by both setters, and the earlier content stays in place and current.
        stack.setLoadingWidget(nullptr);
        stack.setErrorMsgWidget(nullptr);
        QCOMPARE(stack.getLoadingWidget(), content);
        QCOMPARE(stack.currentWidget(), content);

        // The owner deletes the shown content: an empty page stands in, the pages keep
        // their places.
        delete content;
        QVERIFY(stack.getLoadingWidget());
        QCOMPARE(stack.currentWidget(), stack.getLoadingWidget());
        // A full round of loading must still work with the empty page in place of the deleted
        // content.
        stack.loadStarted(QStringLiteral("again"));
        stack.dataLoaded();
        QCOMPARE(stack.currentWidget(), stack.getLoadingWidget());

        auto *error = new QLabel(QStringLiteral("error page"));
        stack.setErrorMsgWidget(error);
        stack.noDataLoaded();
        QCOMPARE(stack.currentWidget(), error);
        // Once the error page is deleted, a failure has to fall back to the built-in message
        // instead of using the old pointer.
        delete error;
        stack.dataLoaded();
        QCOMPARE(stack.currentWidget(), stack.getLoadingWidget());
        stack.noDataLoaded();
        QList<QLabel *> labels = stack.findChildren<QLabel *>();
        // Both the content label and the error label have been deleted, so only the stack's own
        // label can be left.
        QCOMPARE(labels.size(), 1);
        // The stack is never shown in this test, so isVisible() would be false. isVisibleTo()
        // tells whether the label would appear if the stack were shown.
        QVERIFY(labels.first()->isVisibleTo(&stack));
        QCOMPARE(labels.first()->text(), QStringLiteral("Data Load Failed."));
    }

    void overlayRefusesWhatItCannotCover()
    {
        // The overlay needs a target that sits in its parent's layout. The first three cases lack
        // the target, the parent and the layout in turn, and showing must then do nothing.
        QZORProgressOverlayer none(nullptr);
        none.showOverlayWithActivityIndicator(QStringLiteral("Working"));
        none.hideOverlay();
        QVERIFY(!none.label());
        QWidget orphan;
        QZORProgressOverlayer noParent(&orphan);
        noParent.showOverlay(QStringLiteral("Working"), true);
        QVERIFY(!noParent.bar());
        QWidget form;
        auto *unlaid = new QPushButton(QStringLiteral("target"), &form);
        QZORProgressOverlayer noLayout(unlaid);
        noLayout.showOverlay(QStringLiteral("Working"), true);
        // A refused overlay must not disable the target, since the user would see no reason for
        // it.
        QVERIFY(unlaid->isEnabled());

        // A target deleted while the overlayer lives.
        auto *layout = new QVBoxLayout(&form);
        auto *target = new QPushButton(QStringLiteral("target"), &form);
        layout->addWidget(target);
        QZORProgressOverlayer overlay(target);
        overlay.showOverlay(QStringLiteral("Working"), true);
        // Hiding and showing after the target has gone must not touch it. The test passes if
        // neither call crashes.
        delete target;
        overlay.hideOverlay();
        overlay.showOverlay(QStringLiteral("Working"), true);
    }

    void overlayTakesItsTargetsPlaceInABoxLayout()
    {
        QWidget form;
        auto *layout = new QVBoxLayout(&form);
        auto *top = new QLabel(QStringLiteral("top"), &form);
        auto *target = new QPushButton(QStringLiteral("target"), &form);
        auto *bottom = new QLabel(QStringLiteral("bottom"), &form);
        layout->addWidget(top);
        layout->addWidget(target, 3);
        layout->addWidget(bottom);
        // The overlayer puts a layout of its own where the target was and moves the target into
        // it. The count stays at 3, the neighbours keep their places and the stretch of 3 passes
        // to the new item.
        QZORProgressOverlayer overlay(target, &form);
        QCOMPARE(layout->count(), 3);
        QCOMPARE(layout->itemAt(0)->widget(), top);
        QVERIFY(layout->itemAt(1)->layout());
        QVERIFY(layout->itemAt(1)->layout()->indexOf(target) >= 0);
        QCOMPARE(layout->stretch(1), 3);
        QCOMPARE(layout->itemAt(2)->widget(), bottom);

        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // With true as the second argument the progress bar is shown and the spinner stays hidden.
        // The target is disabled until hideOverlay().
        overlay.showOverlay(QStringLiteral("Working"), true);
        QVERIFY(!target->isEnabled());
        QVERIFY(overlay.bar()->isVisible());
        QVERIFY(overlay.label()->isVisible());
        QVERIFY(!overlay.indicator()->isVisible());
        QCOMPARE(overlay.label()->text(), QStringLiteral("Working"));

        overlay.hideOverlay();
        QVERIFY(target->isEnabled());
        QVERIFY(!overlay.bar()->isVisible());

        // After this call the target is expected to stay usable while the overlay is shown, unlike
        // in the first round.
        overlay.setEnabled(true);
        // An empty message hides the label, so that only the spinner appears.
        overlay.showOverlayWithActivityIndicator(QString());
        QVERIFY(target->isEnabled());
        QVERIFY(overlay.indicator()->isVisible());
        QVERIFY(!overlay.label()->isVisible());
        QVERIFY(!overlay.bar()->isVisible());
    }

    void overlayKeepsItsTargetsGridCell()
    {
        QWidget form;
        auto *grid = new QGridLayout(&form);
        auto *target = new QPushButton(QStringLiteral("target"), &form);
        grid->addWidget(new QLabel(QStringLiteral("a"), &form), 0, 0);
        grid->addWidget(target, 1, 0, 1, 2);
        QZORProgressOverlayer overlay(target, &form);
        // The starting values differ from the expected cell, so the comparison fails if the loop
        // finds no nested layout.
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        for (int i = 0; i < grid->count(); ++i) {
            if (grid->itemAt(i)->layout())
                grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        }
        // The target was added at row 1, column 0, across two columns, and the layout that
        // replaces it must take over the span as well as the position.
        QCOMPARE(QList<int>({row, column, rowSpan, columnSpan}), QList<int>({1, 0, 1, 2}));

        form.show();
        // The label's width limit follows the target's size: a target 300 pixels wide leaves 220
        // for the text.
        target->resize(300, 40);
        QCOMPARE(overlay.label()->maximumWidth(), 220);
    }
};

QTEST_MAIN(tst_QZORIndicators)
#include "tst_qzorindicators.moc"
