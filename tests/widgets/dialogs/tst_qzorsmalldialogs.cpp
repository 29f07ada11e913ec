/*
 * Tests three small dialogs: the login prompt, the colour chooser with its transparency slider,
 * and the geodatabase picker. Most tests build a dialog, set values through its methods or child
 * controls and read them back; the picker's runner function is modal, so a ModalDriver queued
 * beforehand fills in and closes its window. The colour tests also touch state that outlives a
 * dialog, namely the application palette and Qt's static custom colours.
 */
#include "widgets/dialogs/qzorcolordialog.h"
#include "widgets/dialogs/qzorgeodatabasedialog.h"
#include "widgets/dialogs/qzorusernamepassworddlg.h"

#include "modaldriver.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class tst_QZORSmallDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An empty resource gives the sentence without a name, and the flag chooses between "required"
    // and "failed".
    void loginMessages_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<QString>("message");
        QTest::newRow("required") << "" << false << "Login required.\n\nPlease enter a username and password.";
        QTest::newRow("failed") << "" << true << "Login failed.\n\nPlease enter a username and password.";
        QTest::newRow("named") << "hub.example.org" << true
                               << "Login to hub.example.org failed.\n\nPlease enter a username and password.";
        // The resource name goes into the message unescaped, which works because the label is set
        // to plain text; rich text would swallow the tags.
        QTest::newRow("markup stays text")
            << "<b>x</b>" << false << "Login required for <b>x</b>.\n\nPlease enter a username and password.";
    }
    void loginMessages()
    {
        QFETCH(QString, resource);
        QFETCH(bool, failed);
        QFETCH(QString, message);
        QZORUsernamePasswordDlg dialog(resource, failed);
        // Takes the first label in the dialog as the message, so a label created ahead of it would
        // break this test.
        auto *label = dialog.findChildren<QLabel *>().first();
        QCOMPARE(label->text(), message);
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }

    void loginPasswordStaysHidden()
    {
        QZORUsernamePasswordDlg dialog(QStringLiteral("hub"), false);
        dialog.setUsername(QStringLiteral("ann"));
        dialog.setPassword(QStringLiteral("s3cret"));
        QCOMPARE(dialog.username(), QStringLiteral("ann"));
        QCOMPARE(dialog.password(), QStringLiteral("s3cret"));
        auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("qlePassword"));
        QVERIFY(edit);
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        dialog.show();
        QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), edit->mapToGlobal(QPoint(2, 2)));
        // The tool tip event is sent straight to the field, so a tip filled in on demand would be
        // caught as well as one set earlier. Neither may reveal the password.
        QCoreApplication::sendEvent(edit, &tip);
        QVERIFY(!edit->toolTip().contains(QStringLiteral("s3cret")));
    }

    void colourAlpha()
    {
        QZORColorDialog dialog;
        // The alpha of 128 goes to the slider, not to the inner chooser. currentColor() reports
        // 255 while the alpha option is off and 128 once it is on, so the value is kept in
        // between.
        dialog.setCurrentColor(QColor(10, 20, 30, 128));
        QCOMPARE(dialog.currentColor().alpha(), 255); // the chooser keeps no alpha
        dialog.setOption(QColorDialog::ShowAlphaChannel, true);
        QCOMPARE(dialog.currentColor().alpha(), 128);
        auto *chooser = dialog.findChild<QColorDialog *>();
        // The option stays with the outer dialog. Passing it on would give the inner chooser an
        // alpha control of its own beside the slider.
        QVERIFY(!chooser->testOption(QColorDialog::ShowAlphaChannel));
        QCOMPARE(dialog.findChild<QZORTransparencySlider *>()->value(), 128);
    }

    // Unused custom wells take the dark palette's base colour while the dialog is open and are
    // Qt's white again afterwards; a light dialog leaves them alone.
    void colourWellsFollowTheTheme_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("dark") << true;
        QTest::newRow("light") << false;
    }

    void colourWellsFollowTheTheme()
    {
        QFETCH(bool, dark);
        // The palette belongs to the whole application, so it is saved here and put back at the
        // end for the tests that follow.
        const QPalette before = QApplication::palette();
        QPalette palette = before;
        palette.setColor(QPalette::Window, dark ? QColor(40, 40, 40) : QColor(240, 240, 240));
        palette.setColor(QPalette::Base, dark ? QColor(30, 30, 30) : QColor(Qt::white));
        QApplication::setPalette(palette);
        // Wells 0 and 2 are white, which counts as unused, and well 1 holds a colour of its own.
        // Custom colours are static in QColorDialog and must be set before the dialog is built,
        // since its constructor recolours the unused ones.
        QColorDialog::setCustomColor(0, Qt::white);
        QColorDialog::setCustomColor(1, Qt::red);
        QColorDialog::setCustomColor(2, Qt::white);
        {
            // The inner block matters: the wells are restored when the dialog is destroyed, and
            // the checks after the block look at the result.
            QZORColorDialog dialog;
            QCOMPARE(QColorDialog::customColor(0), dark ? QColor(30, 30, 30) : QColor(Qt::white));
            QCOMPARE(QColorDialog::customColor(1), QColor(Qt::red));
            QColorDialog::setCustomColor(2, Qt::blue); // what the user keeps in a well stays
        }
        QCOMPARE(QColorDialog::customColor(0), QColor(Qt::white));
        QCOMPARE(QColorDialog::customColor(1), QColor(Qt::red));
        // Well 2 was recoloured for the dark theme and then set to blue, so restoring must skip
        // wells that no longer hold the dark base colour.
        QCOMPARE(QColorDialog::customColor(2), QColor(Qt::blue));
        QApplication::setPalette(before);
    }

    void colourApplyAlternates()
    {
        QZORColorDialog dialog;
        dialog.setOption(QColorDialog::ShowAlphaChannel, true);
        QPushButton *apply = dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Apply);
        QVERIFY(apply->isEnabled());
        QSignalSpy spy(&dialog, &QZORColorDialog::applyPressed);
        // Applying disables the button until the colour changes again, so the same colour is not
        // applied twice in a row.
        apply->click();
        QVERIFY(!apply->isEnabled());
        QCOMPARE(spy.count(), 1);
        // The signal carries the colour. Nothing has set an alpha yet, so it is opaque even with
        // the alpha option on.
        QCOMPARE(spy.at(0).at(0).value<QColor>().alpha(), 255);
        dialog.setCurrentColor(Qt::red);
        QVERIFY(apply->isEnabled());
    }

    // A .gdb name is accepted in any letter case, archive names only when archives are allowed,
    // and a name without an extension is refused for opening.
    void geodatabaseNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("archives");
        QTest::addColumn<bool>("acceptable");
        QTest::newRow("plain") << "roads" << false << false;
        QTest::newRow("upper gdb") << "roads.GDB" << false << true;
        QTest::newRow("zip refused") << "roads.zip" << false << false;
        QTest::newRow("zip allowed") << "roads.zip" << true << true;
        QTest::newRow("tar.gz allowed") << "roads.tar.gz" << true << true;
    }
    void geodatabaseNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, archives);
        QFETCH(bool, acceptable);
        // The static check and the Open button must agree, so each row tests both with the same
        // name.
        QCOMPARE(QZORGeodatabaseDialog::isAcceptableName(name, archives), acceptable);
        QTemporaryDir dir;
        // The fourth argument is true for picking an existing geodatabase and false for naming a
        // new one.
        QZORGeodatabaseDialog dialog(nullptr, QStringLiteral("Pick"), dir.path(), true, archives);
        auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("qleGeodatabaseDlg"));
        QVERIFY(edit);
        edit->setText(name);
        auto *accept = dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Open);
        QCOMPARE(accept->isEnabled(), acceptable);
    }

    void geodatabaseStartPathProposesTheName()
    {
        QTemporaryDir dir;
        // Nothing is created at this path. The dialog must split it, opening in the parent folder
        // and proposing "roads.gdb" as the name.
        const QString start = dir.filePath(QStringLiteral("roads.gdb"));
        QZORGeodatabaseDialog dialog(nullptr, QStringLiteral("Pick"), start, true, false);
        // Canonical paths are compared because a temporary folder may be reached through a
        // symbolic link.
        QCOMPARE(QDir(dialog.directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
        QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("qleGeodatabaseDlg"))->text(),
                 QStringLiteral("roads.gdb"));
    }

    void geodatabaseRunnerAppendsAndCuts()
    {
        QTemporaryDir dir;
        // A folder inside the geodatabase, so that the test can pick something too deep.
        QDir(dir.path()).mkpath(QStringLiteral("roads.gdb/a00000001"));
        const QString inside = dir.filePath(QStringLiteral("roads.gdb/a00000001"));
        ModalDriver open({[inside](QDialog *d) {
            auto *dialog = qobject_cast<QFileDialog *>(d);
            dialog->setFileMode(QFileDialog::Directory);
            dialog->selectFile(inside);
            // accept() is protected in QFileDialog, so it is invoked by name through the
            // meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        }});
        // A choice below a .gdb folder is cut back to it: "roads.gdb/a00000001" becomes
        // "roads.gdb".
        QCOMPARE(selectGeodatabaseFolder(nullptr, QStringLiteral("Pick"), dir.path(), true, false),
                 dir.filePath(QStringLiteral("roads.gdb")));

        ModalDriver save({[&dir](QDialog *d) {
            auto *dialog = qobject_cast<QFileDialog *>(d);
            dialog->findChild<QLineEdit *>(QStringLiteral("qleGeodatabaseDlg"))->setText(QStringLiteral("new"));
            dialog->selectFile(dir.filePath(QStringLiteral("new")));
            QMetaObject::invokeMethod(dialog, "accept");
        }});
        // In naming mode the missing extension is added, so "new" comes back as "new.gdb".
        QCOMPARE(selectGeodatabaseFolder(nullptr, QStringLiteral("Name"), dir.path(), false, false),
                 dir.filePath(QStringLiteral("new.gdb")));

        ModalDriver cancel({[](QDialog *d) { d->reject(); }});
        // Cancelling gives an empty string, which is how callers tell it from a choice.
        QVERIFY(selectGeodatabaseFolder(nullptr, QStringLiteral("Pick"), dir.path(), true, false).isEmpty());
    }
};

QTEST_MAIN(tst_QZORSmallDialogs)
#include "tst_qzorsmalldialogs.moc"
