/*
 * Exercises six panel widgets on their own: a slide show control, a head-up display, a rotating
 * banner strip, an attribution bar, a splash screen and a ruler. State is read back through
 * getters, child widgets and signal spies, while the ruler is rendered into an image and checked
 * by pixel colour. Several timers, slots and signals are fired by name through the meta-object, so
 * those steps need not wait for real intervals or pointer movement.
 */
#include "widgets/controls/qzorlabel.h"
#include "widgets/panels/qzorattributionwidget.h"
#include "widgets/panels/qzorbannerwidget.h"
#include "widgets/panels/qzorheadupdisplay.h"
#include "widgets/panels/qzorruler.h"
#include "widgets/panels/qzorslideshowwidget.h"
#include "widgets/panels/qzorsplashscreen.h"

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QActionGroup>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "widgettestutil.h"

namespace {
QImage render(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget.render(&image);
    return image;
}

QList<int> inkColumns(const QImage &image, int y, const QColor &ink)
{
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x)
        if (nearColour(image.pixelColor(x, y), ink, 40))
            columns << x;
    return columns;
}

QAction *rate(QZORSlideShowWidget &show, const QString &text)
{
    for (QAction *action : show.findChildren<QAction *>())
        if (action->text() == text)
            return action;
    return nullptr;
}

// A wrapped widget that counts the input the display passes on to it.
class Wrapped : public QWidget
{
public:
    // The display passes input on through this filter. Counting presses alone makes one press and
    // release pair count once, and returning false leaves the event unconsumed.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            ++presses;
        return false;
    }
    int presses = 0;
};

// Creates an empty file, so imagePath is tested on names and not on image content. A failed
// QVERIFY returns from this helper, while the calling test carries on.
void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}
} // namespace

class tst_QZORPanels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests, since text widths and label pixels depend on the font.
    void initTestCase() { pinTestFont(); }

    void slideShowFrames()
    {
        QZORSlideShowWidget show;
        auto *playPause = show.findChild<QToolButton *>(QStringLiteral("slideShowPlayPause"));
        const auto labels = [&show] {
            QStringList texts;
            for (QLabel *label : show.findChildren<QLabel *>())
                texts << label->text();
            return texts.join(QLatin1Char(' '));
        };
        QCOMPARE(labels(), QStringLiteral("-- -- /"));
        QVERIFY(!playPause->isEnabled());
        // With no frames there is nothing to show or play: setFrame is ignored and play leaves the
        // control paused.
        show.setFrame(5);
        QCOMPARE(show.frame(), 0);
        show.play();
        QVERIFY(show.isPaused());

        // Frames count from 1, and 0 stands for an empty show, so the first frame count moves to
        // frame 1.
        show.setNumFrames(3);
        QCOMPARE(show.frame(), 1);
        QCOMPARE(labels(), QStringLiteral("1 3 /"));
        QVERIFY(playPause->isEnabled());
        QSignalSpy frames(&show, &QZORSlideShowWidget::valueChanged);
        // Requests outside the range are clamped to 1 through 3: 10 becomes 3 and -2 becomes 1.
        show.setFrame(10);
        QCOMPARE(show.frame(), 3);
        QVERIFY(show.isEnd());
        show.setFrame(-2);
        QCOMPARE(show.frame(), 1);
        frames.clear();
        // Setting the current frame again still emits valueChanged.
        show.setFrame(1);
        QCOMPARE(frames.count(), 1);
        show.previous();
        QCOMPARE(show.frame(), 1);
        show.setNumFrames(0);
        QCOMPARE(labels(), QStringLiteral("-- -- /"));
        QVERIFY(!playPause->isEnabled());
    }

    void playingStopsOrWrapsAtTheEnd()
    {
        QZORSlideShowWidget show;
        show.setNumFrames(3);
        QSignalSpy frames(&show, &QZORSlideShowWidget::valueChanged);
        // No event loop runs between these calls, so the timer cannot advance a frame and the
        // steps below are exact.
        show.play();
        QVERIFY(!show.isPaused());
        // The frame goes from 1 to 2 to 3. Reaching the last frame without Repeat pauses the show,
        // and a further next stays there.
        show.next();
        show.next();
        QCOMPARE(show.frame(), 3);
        QVERIFY(show.isPaused());
        show.next();
        QCOMPARE(show.frame(), 3);

        // Playing from the last frame starts over at 1.
        show.play();
        QCOMPARE(show.frame(), 1);
        QVERIFY(!show.isPaused());
        rate(show, QStringLiteral("Repeat"))->setChecked(true);
        QVERIFY(show.isLooping());
        // With Repeat on, reaching the last frame no longer pauses; next goes from 3 back to 1 and
        // keeps playing.
        show.end();
        QVERIFY(!show.isPaused());
        show.next();
        QCOMPARE(show.frame(), 1);
        QVERIFY(!show.isPaused());
        show.pause();
        QVERIFY(show.isPaused());
    }

    void theTimerAdvancesAtTheChosenRate()
    {
        QZORSlideShowWidget show;
        QCOMPARE(show.interval(), 1000);
        rate(show, QStringLiteral("Every 60 seconds"))->trigger();
        QCOMPARE(show.interval(), 60000);
        rate(show, QStringLiteral("Every 2 seconds"))->trigger();
        QCOMPARE(show.interval(), 2000);
        QVERIFY(rate(show, QStringLiteral("Every 2 seconds"))->isChecked());
        QVERIFY(!rate(show, QStringLiteral("Every second"))->isChecked());

        show.setNumFrames(2);
        QSignalSpy frames(&show, &QZORSlideShowWidget::valueChanged);
        show.play();
        auto *timer = show.findChild<QTimer *>();
        QVERIFY(timer->isActive());
        // Fires the timeout by hand instead of waiting 2 seconds. Frame 2 of 2 is the last and
        // Repeat is off, so the timer stops.
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
        QCOMPARE(show.frame(), 2);
        QVERIFY(!timer->isActive());
    }

    void headUpDisplayControls()
    {
        QWidget wrapped;
        QZORHeadUpDisplay plain(new QWidget, false);
        QVERIFY(!plain.passThroughWidget());
        // A display made without pass-through refuses control widgets and returns a null button.
        // The refused widget has a parent here, which frees it.
        QVERIFY(!plain.addControlWidget(new QWidget(&wrapped), QIcon()));

        QZORHeadUpDisplay display(new QWidget, true);
        QVERIFY(display.passThroughWidget());
        QVERIFY(display.message());
        QVERIFY(!display.addControlWidget(nullptr, QIcon()));
        auto *first = new QWidget;
        first->setWindowTitle(QStringLiteral("Lighting"));
        auto *second = new QWidget;
        second->setWindowTitle(QStringLiteral("Camera"));
        QAbstractButton *a = display.addControlWidget(first, QIcon());
        QAbstractButton *b = display.addControlWidget(second, QIcon());
        QCOMPARE(a->toolTip(), QStringLiteral("Lighting"));
        QCOMPARE(a->iconSize(), QSize(36, 36));
        display.resize(400, 300);
        display.show();
        QVERIFY(QTest::qWaitForWindowExposed(&display));
        QVERIFY(first->isHidden() && second->isHidden());
        a->click();
        QVERIFY(!first->isHidden());
        // One control is open at a time: opening the second unchecks the first button and hides
        // its widget. Clicking the open control's button closes it and leaves none open.
        b->click();
        QVERIFY(!a->isChecked());
        QVERIFY(first->isHidden());
        QVERIFY(!second->isHidden());
        b->click();
        QVERIFY(second->isHidden());
        QVERIFY(first->isHidden());

        // The wrapped widget may be deleted from outside, after which widget() is null. The enter
        // and leave events then have to be handled without it; a crash is the failure looked for
        // here.
        delete display.widget();
        QVERIFY(!display.widget());
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(&display, &enter);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&display, &leave);
    }

    void inputPassesThroughExceptOverTheControls()
    {
        auto *wrapped = new Wrapped;
        QZORHeadUpDisplay display(wrapped, true);
        display.addControlWidget(new QWidget, QIcon());
        QWidget *manager = nullptr;
        for (QWidget *child : display.findChildren<QWidget *>())
            if (QByteArray(child->metaObject()->className()) == "QZORHeadUpDisplayControlManager")
                manager = child;
        QVERIFY(manager);
        const auto press = [&display] {
            QTest::mousePress(display.passThroughWidget(), Qt::LeftButton);
            QTest::mouseRelease(display.passThroughWidget(), Qt::LeftButton);
        };
        press();
        QCOMPARE(wrapped->presses, 1);
        // After entered, presses are held back, so the count stays 1; after left they pass again
        // and it reaches 2.
        QVERIFY(QMetaObject::invokeMethod(manager, "entered"));
        press();
        QCOMPARE(wrapped->presses, 1);
        QVERIFY(QMetaObject::invokeMethod(manager, "left"));
        press();
        QCOMPARE(wrapped->presses, 2);
    }

    void bannerRotation()
    {
        QZORBannerWidget strip(QZORBannerWidget::Up, QZORBannerWidget::Up);
        QCOMPARE(strip.sizeHint(), QSize(800, 20));
        // Both times have a floor: an interval of 100 is raised to 2000 and a duration of 100 to
        // 500.
        strip.setTimeInterval(100);
        QCOMPARE(strip.timeInterval(), 2000);
        strip.setAnimationDuration(100);
        QCOMPARE(strip.animationDuration(), 500);

        auto *one = new QLabel(QStringLiteral("One"));
        strip.addBanner(one);
        QCOMPARE(one->parentWidget(), &strip);
        QVERIFY(!strip.isRotating());
        auto *two = new QLabel(QStringLiteral("A second, longer banner"));
        strip.addBanner(two);
        QVERIFY(strip.isRotating());
        QCOMPARE(strip.sizeHint().width(), qMax(one->sizeHint().width(), two->sizeHint().width()));

        // Added while the first one still slides in: the first stays the one shown.
        auto *group = strip.findChild<QAbstractAnimation *>();
        QTRY_COMPARE(group->state(), QAbstractAnimation::Stopped);
        QCOMPARE(strip.currentIndex(), 0);
        QVERIFY(QMetaObject::invokeMethod(&strip, "displayNextBanner"));
        QTRY_COMPARE(strip.currentIndex(), 1);
        QTRY_COMPARE(group->state(), QAbstractAnimation::Stopped);
        // A banner shorter than the strip rests on its bottom edge: 14 high in a 20 high strip, it
        // would sit at y = 6.
        QCOMPARE(two->geometry().topLeft(), QPoint(0, strip.sizeHint().height() - two->height()));
        QVERIFY(QMetaObject::invokeMethod(&strip, "displayNextBanner"));
        QTRY_COMPARE(strip.currentIndex(), 0);

        QVERIFY(!strip.removeBanner(two, true));
        // QPointer turns null once the label is destroyed. The count drops at once, but the
        // deletion may wait for the event loop, hence QTRY_VERIFY.
        QPointer<QLabel> gone(two);
        QVERIFY(strip.removeBanner(two, false));
        QCOMPARE(strip.bannerCount(), 1);
        QTRY_VERIFY(!gone);
        QVERIFY(!strip.removeBanner(nullptr, false));
        strip.removeAllBanners();
        QCOMPARE(strip.bannerCount(), 0);
        QVERIFY(!strip.isRotating());
    }

    void attributionLogoAndSize_data()
    {
        QTest::addColumn<QSize>("logo");
        QTest::addColumn<QSize>("shown");
        // The width is limited to 790 with the ratio kept: 30 * 790 / 800 = 29.6, cut to 29. The
        // smaller logo below is not enlarged.
        QTest::newRow("too wide") << QSize(800, 30) << QSize(790, 29);
        QTest::newRow("fits") << QSize(200, 40) << QSize(200, 40);
    }
    void attributionLogoAndSize()
    {
        QFETCH(QSize, logo);
        QFETCH(QSize, shown);
        QPixmap pixmap(logo);
        pixmap.fill(Qt::red);
        QZORAttributionWidget attribution(QStringLiteral("Map data <a href=\"https://example.org\">example</a>"),
                                          pixmap);
        auto *label = attribution.findChild<QZORLabel *>(QStringLiteral("lblAttributionLogo"));
        QVERIFY(label);
        QCOMPARE(label->pixmap(Qt::ReturnByValue).size(), shown);
        auto *statement = attribution.findChild<QZORLabel *>(QStringLiteral("lblAttributionStatement"));
        QVERIFY(!statement->openExternalLinks());

        // Braces are needed: with parentheses this line would declare a function instead of a
        // widget.
        QZORAttributionWidget empty{QString(), QPixmap()};
        QCOMPARE(empty.sizeHint(), QSize(420 + empty.layout()->spacing(), 45));
    }

    void splashImageChoice()
    {
        QTemporaryDir home;
        const QString root = home.path() + QLatin1Char('/');
        QDir(root).mkpath(QStringLiteral("res"));
        bool host = true;
        QCOMPARE(QZORSplashScreen::imagePath(root, QStringLiteral("viewzor"), 0, &host), QString());
        QVERIFY(!host);

        touch(root + QStringLiteral("res/viewzor_splash.png"));
        // 999 falls back to the plain image while no numbered one exists. Once splash3 is there,
        // 999 picks it and 949 does not.
        QCOMPARE(QZORSplashScreen::imagePath(root, QStringLiteral("viewzor"), 999, &host),
                 root + QStringLiteral("res/viewzor_splash.png"));
        touch(root + QStringLiteral("res/viewzor_splash3.png"));
        QCOMPARE(QZORSplashScreen::imagePath(root, QStringLiteral("viewzor"), 999, &host),
                 root + QStringLiteral("res/viewzor_splash3.png"));
        QCOMPARE(QZORSplashScreen::imagePath(root, QStringLiteral("viewzor"), 949, &host),
                 root + QStringLiteral("res/viewzor_splash.png"));
        QVERIFY(!host);

        // This image wins over the application's own and sets host. The double slash in the
        // expected path matters, as paths are compared as strings and root already ends in one.
        touch(root + QStringLiteral("res/dorv_view_splash.png"));
        QCOMPARE(QZORSplashScreen::imagePath(root, QStringLiteral("viewzor"), 0, &host),
                 root + QStringLiteral("/res/dorv_view_splash.png"));
        QVERIFY(host);

        QZORSplashScreen splash(QStringLiteral("no such application"));
        QCOMPARE(splash.messageAlignment(), int(Qt::AlignHCenter | Qt::AlignBottom | Qt::AlignVCenter));
        splash.updateMessage(QStringLiteral("Loading..."));
        QCOMPARE(splash.message(), QStringLiteral("Loading..."));
    }

    void rulerTicksAndLabels()
    {
        QZORRuler ruler(Qt::Horizontal);
        ruler.resize(400, ruler.sizeHint().height());
        const QImage image = render(ruler);
        const QColor ink = ruler.palette().color(QPalette::Text);
        const QColor face = ruler.palette().color(QPalette::Button);
        const int h = ruler.height();
        // On row h - 6 just the major ticks show, 72 apart; the next one, 432, lies beyond the
        // width of 400.
        QCOMPARE(inkColumns(image, h - 6, ink), (QList<int>{0, 72, 144, 216, 288, 360}));
        // Nearer the edge the minor ticks halfway between show too, 36 apart, up to 396.
        QCOMPARE(inkColumns(image, h - 2, ink), (QList<int>{0, 36, 72, 108, 144, 180, 216, 252, 288, 324, 360, 396}));
        QVERIFY(nearColour(image.pixelColor(399, h - 2), face));
        QVERIFY(!inkColumns(image, h / 3, ink).isEmpty());

        // At 10 pixels per unit the minor ticks are dropped, so both rows match, and the offset
        // moves the first tick to 50.
        ruler.setPixelsPerMajorUnit(10);
        ruler.setPixelOffset(50);
        const QImage dense = render(ruler);
        QCOMPARE(inkColumns(dense, h - 2, ink), inkColumns(dense, h - 6, ink));
        QCOMPARE(inkColumns(dense, h - 6, ink).first(), 50);

        // A unit of 0 gives neither ticks nor labels, and drawing must still come to an end with
        // no step to advance by.
        ruler.setPixelsPerMajorUnit(0);
        const QImage bare = render(ruler);
        QVERIFY(inkColumns(bare, h - 2, ink).isEmpty());
        QVERIFY(inkColumns(bare, h / 3, ink).isEmpty());

        QZORRuler vertical(Qt::Vertical);
        QVERIFY(vertical.sizeHint().width() > 8);
    }
};

QZOR_TEST_MAIN_PRIVATE_FOLDERS(tst_QZORPanels)
#include "tst_qzorpanels.moc"
