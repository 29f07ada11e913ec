/*
 * Exercises the base dialog class, largely through a small subclass: help requests, field
 * validation on OK, remembered sizes, placement on the screen, the override cursor and usage
 * reports. Recording versions of the help assistant and the statistics tracker are shared by the
 * whole run, so their lists are cleared and tracking is switched off again to keep tests
 * independent. Behaviour under exec() is checked from ModalDriver steps, which run while the
 * dialog is up; other tests show the window directly. The screen bounds test needs a 1920 by 1080
 * screen at the origin.
 */
#include "widgets/controls/qzorpushbutton.h"
#include "widgets/dialogs/qzordialog.h"
#include "widgets/dialogs/qzormessagebox.h"
#include "widgets/dialogs/qzorprogressdialog.h"

#include <qzorcore/qzorsettingsmgr.h>
#include <qzorhelp/qzorhelpassistant.h>
#include <uiparammodel/validator.h>
#include <zorusagestats/qzorstatisticstracker.h>

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

#include "modaldriver.h"
#include "recordinghelpassistant.h"
#include "recordingstatisticstracker.h"

using ui::param::model::StringValidator;
using ui::param::model::ValidateFields;

namespace {

// A dialog as the library's dialogs are made: a layout, a button box, the size remembered
// under a name of its own.
class SizedDialog : public QZORDialog
{
public:
    explicit SizedDialog(const QString &helpContext = QString()) : QZORDialog(helpContext)
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("content"), this));
        // A button box would show the Help button whatever its contexts say: it goes beside it.
        auto *row = new QHBoxLayout;
        row->addWidget(addHelpButton());
        box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        row->addWidget(box);
        layout->addLayout(row);
        // OK goes to QZORDialog::accept(), the one that checks the fields; Cancel goes straight to
        // QDialog::reject().
        connect(box, &QDialogButtonBox::accepted, this, &QZORDialog::accept);
        connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    }
    // The tests do not call these two themselves: showing and accepting the dialog brings them
    // about. The name becomes part of the keys, as in GUI/Test DialogWidth.
    void loadSettings() override { loadSizeSettings(QStringLiteral("Test Dialog")); }
    void saveSettings() override { saveSizeSettings(QStringLiteral("Test Dialog")); }
    using QZORDialog::loadSizeSettings;

    QDialogButtonBox *box;
};

// The check ignores the string it is given and fails. The parent owns the validator, but the
// caller still has to add it to the fields.
StringValidator *failing(QObject *parent)
{
    return new StringValidator(
        [](const QString &, QString &message) {
            message = QStringLiteral("Name is missing");
            return false;
        },
        parent);
}

} // namespace

class tst_QZORDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Registers the topic once for the run. A context the assistant does not know, like
    // no_such_topic below, leaves the Help button hidden.
    void initTestCase() { RecordingHelpAssistant::instance().addKeyword(QStringLiteral("dialog_topic")); }
    void init() { RecordingHelpAssistant::instance().clearRequests(); }

    void helpButtonAndF1ReachTheHelp()
    {
        SizedDialog dialog(QStringLiteral("dialog_topic"));
        auto *help = dialog.findChild<QZORPushButton *>(QStringLiteral("qpbhelp"));
        QVERIFY(help);
        QCOMPARE(help->text(), QStringLiteral("&Help"));
        ModalDriver driver({[help](QDialog *d) {
            QVERIFY(help->isVisible());
            QTest::mouseClick(help, Qt::LeftButton);
            QTest::keyClick(d, Qt::Key_F1);
            d->reject();
        }});
        dialog.exec();
        const auto requests = RecordingHelpAssistant::instance().requests();
        QCOMPARE(requests.size(), 2);
        for (const auto &request : requests) {
            QCOMPARE(request.keyword, QStringLiteral("dialog_topic"));
            QVERIFY(request.bringToFront);
        }
    }

    void f1WithoutKnownHelpIsLeftToTheParent()
    {
        SizedDialog dialog(QStringLiteral("no_such_topic"));
        // isVisibleTo() tells whether the button would appear with the dialog, which has not been
        // shown here.
        QVERIFY(!dialog.findChild<QZORPushButton *>(QStringLiteral("qpbhelp"))->isVisibleTo(&dialog));
        // A key event starts out accepted, so finding it ignored shows that the dialog declined
        // it, which is what lets a parent handle F1.
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &f1);
        QVERIFY(!f1.isAccepted());
        QVERIFY(RecordingHelpAssistant::instance().requests().isEmpty());
    }

    void anInvalidFieldKeepsTheDialogOpen()
    {
        SizedDialog dialog;
        auto *fields = new ValidateFields;
        StringValidator *validator = failing(fields);
        fields->add(validator);
        // Ownership moves to the dialog with this call: the fields, made without a parent, become
        // its child, and the validator goes with them.
        dialog.setValidatedFields(fields);
        QCOMPARE(dialog.validatedFields(), fields);
        QCOMPARE(fields->parent(), &dialog);
        // Null is ignored and the earlier fields stay in force.
        dialog.setValidatedFields(nullptr);
        QCOMPARE(dialog.validatedFields(), fields);

        QString title, text;
        bool openAfterOk = false;
        // The steps interleave. The first click blocks in the warning box until the second step
        // closes it; then the first step goes on, makes the field valid and clicks OK again, which
        // ends exec().
        ModalDriver driver({[&](QDialog *d) {
                                QPushButton *ok = static_cast<SizedDialog *>(d)->box->button(QDialogButtonBox::Ok);
                                // The information box runs inside the click; the dialog stays up.
                                QTest::mouseClick(ok, Qt::LeftButton);
                                openAfterOk = d->isVisible();
                                validator->setCheck({});
                                validator->setString(QStringLiteral("x"));
                                QTest::mouseClick(ok, Qt::LeftButton);
                            },
                            [&](QDialog *box) {
                                title = box->windowTitle();
                                text = static_cast<QMessageBox *>(box)->text();
                                box->accept();
                            }});
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(title, QStringLiteral("Invalid Parameters"));
        QCOMPARE(text, QStringLiteral("Name is missing"));
        QVERIFY(openAfterOk);
    }

    // The check runs under the wait cursor; it is gone again before the warning shows, and the
    // caller's cursor stack is as it was.
    void theWarningAndTheCallerSeeNoWaitCursor()
    {
        SizedDialog dialog;
        auto *fields = new ValidateFields;
        fields->add(failing(fields));
        dialog.setValidatedFields(fields);

        bool cursorDuringWarning = true;
        ModalDriver driver({[&](QDialog *d) {
                                QTest::mouseClick(static_cast<SizedDialog *>(d)->box->button(QDialogButtonBox::Ok),
                                                  Qt::LeftButton);
                                d->reject();
                            },
                            [&](QDialog *box) {
                                cursorDuringWarning = QGuiApplication::overrideCursor() != nullptr;
                                box->accept();
                            }});
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QVERIFY(!cursorDuringWarning);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void sizesAreRememberedPerName()
    {
        {
            // The inner block destroys the first dialog before the second is made, so the size can
            // travel only through the settings.
            SizedDialog first;
            ModalDriver driver({[](QDialog *d) {
                d->resize(640, 480);
                d->accept();
            }});
            first.exec();
        }
        SizedDialog second;
        QSize shownAt;
        ModalDriver driver({[&](QDialog *d) {
            shownAt = d->size();
            d->reject();
        }});
        second.exec();
        QCOMPARE(shownAt, QSize(640, 480));
        QCOMPARE(second.sizeHint(), QSize(640, 480));

        SizedDialog other;
        // This one uses the same settings name but has not been shown, so it has not taken over
        // the remembered size.
        QVERIFY(other.sizeHint() != QSize(640, 480));
    }

    void onlyARememberedWidthKeepsTheLayoutsHeight()
    {
        {
            // The settings object is destroyed at the end of the block, which writes the value
            // before the dialog reads it. The key is GUI/, then the name Width Only, then Width;
            // no height is stored.
            QScopedPointer<QSettings> settings(QZORSettingsMgr::getZORSettings());
            settings->setValue(QStringLiteral("GUI/Width OnlyWidth"), 700);
        }
        SizedDialog dialog;
        const QSize layoutHint = dialog.sizeHint();
        dialog.loadSizeSettings(QStringLiteral("Width Only"));
        QCOMPARE(dialog.sizeHint(), QSize(700, layoutHint.height()));
    }

    void screenBoundsOfTheFullHdScreen()
    {
        QVERIFY(QGuiApplication::screenAt(QPoint(100, 50)));
        QCOMPARE(QGuiApplication::screenAt(QPoint(100, 50))->geometry(), QRect(0, 0, 1920, 1080));
        // The bound is nine tenths of the screen: 1728 of 1920 and 972 of 1080. With true it
        // shrinks by a further 100 and 50, the coordinates of the point passed in, to 1628 by 922.
        QCOMPARE(QZORDialog::maximumZorDialogSize(QPoint(100, 50), false), QSize(1728, 972));
        QCOMPARE(QZORDialog::maximumZorDialogSize(QPoint(100, 50), true), QSize(1628, 922));
    }

    void aDialogOffTheScreenIsBroughtBack()
    {
        SizedDialog dialog;
        dialog.resize(300, 200);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.move(5000, 3000);
        // A window system may carry out a move later, so the position is polled until it arrives.
        QTRY_COMPARE(dialog.pos(), QPoint(5000, 3000));
        dialog.adjustWindowPosition();
        const QRect available = dialog.screen()->availableGeometry();
        QTRY_VERIFY(available.intersects(dialog.frameGeometry()));
        // The dialog returns at the right edge: with a last pixel column of 1919 and a frame 300
        // wide, its left side is at 1619.
        QCOMPARE(dialog.frameGeometry().left(), available.right() - dialog.frameGeometry().width());

        // A dialog on the screen stays where it is.
        dialog.move(100, 100);
        QTRY_COMPARE(dialog.pos(), QPoint(100, 100));
        dialog.adjustWindowPosition();
        QCOMPARE(dialog.pos(), QPoint(100, 100));
    }

    void execLiftsTheCallersCursor()
    {
        SizedDialog dialog;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        bool liftedInside = false;
        ModalDriver driver({[&](QDialog *d) {
            // exec() takes the caller's cursor away while the dialog runs and puts the same shape
            // back afterwards.
            liftedInside = QGuiApplication::overrideCursor() == nullptr;
            d->reject();
        }});
        dialog.exec();
        QVERIFY(liftedInside);
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QGuiApplication::restoreOverrideCursor();
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void namedDialogsAreReportedWhileTracking()
    {
        RecordingStatisticsTracker *tracker = &RecordingStatisticsTracker::instance();
        QCOMPARE(QZORStatisticsTracker::statisticsTracker(), static_cast<QZORStatisticsTracker *>(tracker));
        tracker->clearEvents();
        SizedDialog unnamed;
        SizedDialog named;
        named.setObjectName(QStringLiteral("ZOR Options Dialog"));

        named.show();
        named.hide();
        QVERIFY(tracker->dialogsShown().isEmpty());

        // Of the two dialogs shown from here on, just the one with an object name is reported.
        // Tracking is switched off again because the tracker is shared.
        tracker->setTrackingStatistics(true);
        unnamed.show();
        named.show();
        tracker->setTrackingStatistics(false);
        QCOMPARE(tracker->dialogsShown().size(), 1);
        QCOMPARE(tracker->dialogsShown().first().dialogName, QStringLiteral("ZOR Options Dialog"));
    }

    void showChangesSendsTheHtmlToTheHelpViewer()
    {
        SizedDialog dialog;
        dialog.addShowChangesButton(QStringLiteral("<h1>2021.1</h1>"));
        auto *button = dialog.findChild<QZORPushButton *>(QStringLiteral("qpbShowChanges"));
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("Show Changes"));
        QCOMPARE(dialog.box->layout()->indexOf(button), 0);
        button->click();
        const auto requests = RecordingHelpAssistant::instance().requests();
        QCOMPARE(requests.size(), 1);
        // The HTML travels in the command list behind its type, not as a help keyword.
        QCOMPARE(requests.first().commands, QStringList({"text/html", "<h1>2021.1</h1>"}));
        QVERIFY(requests.first().bringToFront);

        // This dialog has no button box to put the button in, so the call adds none.
        QZORDialog bare;
        bare.addShowChangesButton(QStringLiteral("<p>x</p>"));
        QVERIFY(!bare.findChild<QZORPushButton *>(QStringLiteral("qpbShowChanges")));
    }

    // A dialog of a main window that is hidden (or still being built) and reaches past the
    // screen's corner opens in the middle of that window's screen, not squeezed into the corner.
    void firstShowCentresOnTheParentsScreen_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("dialog") << "dialog";
        QTest::newRow("message box") << "message box";
        QTest::newRow("progress dialog") << "progress dialog";
    }
    void firstShowCentresOnTheParentsScreen()
    {
        QFETCH(QString, kind);
        QWidget parent;
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // The parent starts 200 pixels left of and 150 above the last pixel and is 400 by 300, so
        // half of it in each direction lies outside the area. It is not shown.
        parent.setGeometry(QRect(area.bottomRight() - QPoint(200, 150), QSize(400, 300)));
        QRect shown;
        // Waits for the window before reading the frame, since its final position is not known
        // earlier.
        const auto measure = [&shown](QWidget *window) {
            QVERIFY(QTest::qWaitForWindowExposed(window));
            shown = window->frameGeometry();
        };
        // The message box function blocks in a modal loop of its own, so it is measured from a
        // driver step; the other two kinds are shown and measured directly.
        if (kind == QLatin1String("message box")) {
            ModalDriver driver({[&](QDialog *box) {
                measure(box);
                box->done(0);
            }});
            QZORMessageBox::showInformation(&parent, QStringLiteral("Saved."));
        } else {
            std::unique_ptr<QDialog> dialog;
            if (kind == QLatin1String("dialog")) {
                dialog = std::make_unique<QZORDialog>(&parent);
                (new QVBoxLayout(dialog.get()))->addWidget(new QLabel(QStringLiteral("content")));
            } else {
                dialog =
                    std::make_unique<QZORProgressDialog>(QStringLiteral("Work"), QStringLiteral("Reading"), &parent);
            }
            dialog->show();
            measure(dialog.get());
        }
        const QString where =
            QStringLiteral("%1,%2 %3x%4").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height());
        QVERIFY2(area.contains(shown), qPrintable(where));
        // Adds the horizontal and vertical distances between the centres: 30 and 30 still passes,
        // while a window pushed into the corner lies much farther off.
        QVERIFY2((shown.center() - area.center()).manhattanLength() <= 60, qPrintable(where));
    }

    void resizableOrFixed()
    {
        SizedDialog dialog;
        // Not resizable means that the layout fixes the size and the grip goes; switching back
        // must undo both.
        dialog.setResizable(false);
        QCOMPARE(dialog.layout()->sizeConstraint(), QLayout::SetFixedSize);
        QVERIFY(!dialog.isSizeGripEnabled());
        dialog.setResizable(true);
        QCOMPARE(dialog.layout()->sizeConstraint(), QLayout::SetDefaultConstraint);
        QVERIFY(dialog.isSizeGripEnabled());
        QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    }
};

QTEST_MAIN(tst_QZORDialog)
#include "tst_qzordialog.moc"
