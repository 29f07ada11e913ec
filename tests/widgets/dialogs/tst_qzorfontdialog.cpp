/*
 * Checks the font widget and its dialog against combinations of initial font and FontSettings. The
 * settings decide which columns exist and which families are offered; the tests then change list
 * rows, edits, check boxes or the writing system and compare selectedFont() and the sample with
 * what was picked. Parts gives the tests access to the child controls by object name. The
 * expectations depend on the fonts of the machine, so initTestCase first confirms that one known
 * family is installed and another is not.
 */
#include "widgets/dialogs/qzorfontdialog.h"

#include "widgets/controls/qzorcheckbox.h"
#include "widgets/controls/qzorcombobox.h"
#include "widgets/controls/qzorlineedit.h"
#include "widgets/dialogs/qzorfontlistview_p.h"

#include "modaldriver.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using ui::param::def::FontSettings;

namespace {

// The tests rest on this family being installed and on the next one being absent.
const QString kInstalled = QStringLiteral("DejaVu Sans");
const QString kMissing = QStringLiteral("Absent Grotesk");

// Collects the child controls of a font widget by object name. findChild gives null for a control
// that was not created, which is how columnsFollowTheSettings detects a missing column. The widget
// owns the controls, so a Parts must not be used after its widget is gone.
struct Parts
{
    explicit Parts(QWidget &widget)
        : families(widget.findChild<QZORFontListView *>(QStringLiteral("FamilyFontListView")))
        , styles(widget.findChild<QZORFontListView *>(QStringLiteral("StyleFontListView")))
        , sizes(widget.findChild<QZORFontListView *>(QStringLiteral("SizeFontListView")))
        , familyEdit(widget.findChild<QZORLineEdit *>(QStringLiteral("FamilyFontEdit")))
        , styleEdit(widget.findChild<QZORLineEdit *>(QStringLiteral("StyleEdit")))
        , sizeEdit(widget.findChild<QZORLineEdit *>(QStringLiteral("SizeEdit")))
        , sample(widget.findChild<QZORLineEdit *>(QStringLiteral("Sample")))
        , noPreview(widget.findChild<QLabel *>(QStringLiteral("lblnoPreviewLabel")))
        , strikeout(widget.findChild<QZORCheckBox *>(QStringLiteral("qcbstrikeout")))
        , underline(widget.findChild<QZORCheckBox *>(QStringLiteral("qcbunderline")))
        , writingSystems(widget.findChild<QZORComboBox *>(QStringLiteral("qcmbWritingSystem")))
    {}
    QZORFontListView *families;
    QZORFontListView *styles;
    QZORFontListView *sizes;
    QZORLineEdit *familyEdit;
    QZORLineEdit *styleEdit;
    QZORLineEdit *sizeEdit;
    QZORLineEdit *sample;
    QLabel *noPreview;
    QZORCheckBox *strikeout;
    QZORCheckBox *underline;
    QZORComboBox *writingSystems;
};

} // namespace

class tst_QZORFontDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // When initTestCase fails, Qt Test runs none of the test functions, so a machine without
        // the font gives this one message instead of many confusing failures.
        QVERIFY2(QFontDatabase().families().contains(kInstalled), "DejaVu Sans is missing: run scripts/bootstrap");
        QVERIFY(!QFontDatabase().families().contains(kMissing));
    }

    void columnsFollowTheSettings_data()
    {
        QTest::addColumn<bool>("style");
        QTest::addColumn<bool>("size");
        QTest::addColumn<bool>("effects");
        QTest::newRow("family only") << false << false << false;
        QTest::newRow("style") << true << false << false;
        QTest::newRow("style and size") << true << true << false;
        QTest::newRow("everything") << true << true << true;
    }
    void columnsFollowTheSettings()
    {
        QFETCH(bool, style);
        QFETCH(bool, size);
        QFETCH(bool, effects);
        // The initial font is bold, struck out and 14 points, so a column that is switched off
        // shows up as that attribute missing from the result.
        QFont initial(kInstalled, 14);
        initial.setBold(true);
        initial.setStrikeOut(true);
        // FontSettings takes size before style, the reverse of the data columns. Mixing them up
        // would make the "style" row build a size column.
        QZORFontWidget widget(initial, FontSettings(size, style, effects, {kInstalled}), nullptr);
        const Parts parts(widget);
        QVERIFY(parts.families && parts.familyEdit && parts.sample && parts.writingSystems);
        QCOMPARE(parts.styles != nullptr, style);
        QCOMPARE(parts.styleEdit != nullptr, style);
        QCOMPARE(parts.sizes != nullptr, size);
        QCOMPARE(parts.sizeEdit != nullptr, size);
        QCOMPARE(parts.strikeout != nullptr, effects);
        QCOMPARE(parts.underline != nullptr, effects);

        const QFont chosen = widget.selectedFont();
        QCOMPARE(chosen.family(), kInstalled);
        QCOMPARE(chosen.bold(), style);
        // Without a size column the initial 14 points are not passed through; the result has the
        // size of a default font. Bold and strikeout are likewise dropped without their columns.
        QCOMPARE(chosen.pointSize(), size ? 14 : QFont().pointSize());
        QCOMPARE(chosen.strikeOut(), effects);
        QCOMPARE(parts.sample->font().family(), kInstalled);
    }

    void familyNotInstalledIsOfferedWithoutPreview()
    {
        QZORFontWidget widget(QFont(kInstalled, 12), FontSettings(true, true, true, {kMissing, kInstalled}), nullptr);
        // isVisible() is true only if the widget's ancestors are shown too, so the preview checks
        // below need the widget on screen.
        widget.show();
        const Parts parts(widget);
        QCOMPARE(parts.families->stringList(), QStringList({kMissing, kInstalled}));
        // The initial font selects the installed family, in row 1, although the missing one comes
        // before it.
        QCOMPARE(parts.families->currentText(), kInstalled);
        QVERIFY(parts.sample->isVisible());
        QVERIFY(!parts.noPreview->isVisible());

        parts.families->setCurrentRow(0);
        QCOMPARE(parts.familyEdit->text(), kMissing);
        // The font database knows no styles or sizes for a family that is not installed, so four
        // fixed style names and the standard sizes are offered instead.
        QCOMPARE(parts.styles->stringList(), QStringList({"Regular", "Bold", "Italic", "Bold Italic"}));
        QStringList standard;
        for (int size : QFontDatabase::standardSizes())
            standard << QString::number(size);
        QCOMPARE(parts.sizes->stringList(), standard);
        QVERIFY(!parts.sample->isVisible());
        QVERIFY(parts.noPreview->isVisible());
        QCOMPARE(widget.selectedFont().family(), kMissing);
        // The 12 points chosen with the installed family carry over to the missing one.
        QCOMPARE(widget.selectedFont().pointSize(), 12);

        // Going back to the installed family must restore the sample and hide the label again.
        parts.families->setCurrentRow(1);
        QVERIFY(parts.sample->isVisible());
        QVERIFY(!parts.noPreview->isVisible());
    }

    void initialFontPicksItsRows_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QStringList>("supported");
        QTest::addColumn<QString>("expectedFamily");
        QTest::addColumn<QString>("expectedStyle");
        // Read at run time, because the style names and their order depend on the installed font
        // files. value(0) gives an empty string when there are no styles.
        const QString firstStyle = QFontDatabase().styles(kInstalled).value(0);
        // The database's obliques are not italics: DejaVu Sans offers no bold italic here.
        QTest::newRow("restricted, no bold italic: first style")
            << kInstalled << QStringList({kInstalled}) << kInstalled << "Regular";
        // A supported family that is not installed gets the four fixed names, so bold and italic
        // together match "Bold Italic" exactly.
        QTest::newRow("not installed: the four names")
            << kMissing << QStringList({kMissing}) << kMissing << "Bold Italic";
        // An empty list of supported families means that the families and style names come from
        // the font database.
        QTest::newRow("database names: first style") << kInstalled << QStringList() << kInstalled << firstStyle;
        // The initial family is not among the supported ones. DejaVu Sans is expected even though
        // DejaVu Serif is passed first, so the order passed in does not decide which family is
        // taken.
        QTest::newRow("unknown family: first family")
            << kMissing << QStringList({"DejaVu Serif", kInstalled}) << kInstalled << "Regular";
    }
    void initialFontPicksItsRows()
    {
        QFETCH(QString, family);
        QFETCH(QStringList, supported);
        QFETCH(QString, expectedFamily);
        QFETCH(QString, expectedStyle);
        // Bold and italic together have an exact match only among the four fixed names; the other
        // rows must fall back to their first style.
        QFont initial(family, 10);
        initial.setBold(true);
        initial.setItalic(true);
        QZORFontWidget widget(initial, FontSettings(true, true, false, supported), nullptr);
        const Parts parts(widget);
        QCOMPARE(parts.families->currentText(), expectedFamily);
        QCOMPARE(parts.familyEdit->text(), expectedFamily);
        QCOMPARE(parts.styles->currentText(), expectedStyle);
        QCOMPARE(parts.styleEdit->text(), expectedStyle);
        if (expectedStyle == QLatin1String("Bold Italic")) {
            QCOMPARE(parts.styles->stringList(), QStringList({"Regular", "Bold", "Italic", "Bold Italic"}));
            QVERIFY(widget.selectedFont().bold() && widget.selectedFont().italic());
        }
    }

    void databaseStyleNamesGiveBoldAndItalic()
    {
        // Without a family list the styles keep the names the database gives them, which the
        // comparison below confirms.
        QZORFontWidget widget(QFont(kInstalled, 10), FontSettings(true, true, false), nullptr);
        const Parts parts(widget);
        const QStringList styles = parts.styles->stringList();
        QCOMPARE(styles, QFontDatabase().styles(kInstalled));
        const int oblique = styles.indexOf(QStringLiteral("Bold Oblique"));
        // The message lists the styles that were found, since a missing "Bold Oblique" depends on
        // the installed font files.
        QVERIFY2(oblique >= 0, qPrintable(styles.join(", ")));
        parts.styles->setCurrentRow(oblique);
        QCOMPARE(parts.styleEdit->text(), QStringLiteral("Bold Oblique"));
        QVERIFY(widget.selectedFont().bold());
        // Oblique does not count as italic here, so "Bold Oblique" sets the bold flag and leaves
        // italic off.
        QVERIFY(!widget.selectedFont().italic());
        QVERIFY(parts.sample->font().bold());
    }

    void sizesFollowTheEditAndTheList()
    {
        QZORFontWidget widget(QFont(kInstalled, 500), FontSettings(true, true, false, {kInstalled}), nullptr);
        const Parts parts(widget);
        // 500 points is not a listed size: the first one is taken.
        QCOMPARE(parts.sizeEdit->text(), parts.sizes->text(0));
        QCOMPARE(parts.sizes->currentIndex().row(), 0);

        parts.sizeEdit->setText(QStringLiteral("13"));
        // 13 is not a listed size, so the list loses its current row, yet the typed number still
        // reaches both the result and the sample.
        QVERIFY(!parts.sizes->currentIndex().isValid());
        QCOMPARE(widget.selectedFont().pointSize(), 13);
        QCOMPARE(parts.sample->font().pointSize(), 13);

        const int twelve = parts.sizes->stringList().indexOf(QStringLiteral("12"));
        QVERIFY(twelve >= 0);
        // The link also works the other way: picking a row writes its size into the edit and
        // updates the sample.
        parts.sizes->setCurrentRow(twelve);
        QCOMPARE(parts.sizeEdit->text(), QStringLiteral("12"));
        QCOMPARE(parts.sample->font().pointSize(), 12);

        // An empty edit means that no size is chosen, and the result falls back to the size of a
        // default font.
        parts.sizeEdit->setText(QString());
        QCOMPARE(widget.selectedFont().pointSize(), QFont().pointSize());

        // validate() takes the text and the cursor position by non-const reference, so both need
        // named variables.
        int pos = 0;
        QString text = QStringLiteral("513");
        // Intermediate is still not Acceptable: 513 is treated as unfinished input. For 0 the test
        // only demands that it is not accepted, whichever of the other two states is returned.
        QCOMPARE(parts.sizeEdit->validator()->validate(text, pos), QValidator::Intermediate);
        text = QStringLiteral("0");
        QVERIFY(parts.sizeEdit->validator()->validate(text, pos) != QValidator::Acceptable);
    }

    void writingSystemReplacesSampleAndFamilies()
    {
        QZORFontWidget widget(QFont(kInstalled, 10), FontSettings(true, true, true), nullptr);
        const Parts parts(widget);
        QCOMPARE(parts.sample->text(), QStringLiteral("AaBbYyZz"));
        QCOMPARE(parts.families->stringList(), QFontDatabase().families());
        const int greek = parts.writingSystems->findData(int(QFontDatabase::Greek));
        // findData gives -1 for an unknown entry, and the check also rules out the first row.
        QVERIFY(greek > 0);
        QCOMPARE(parts.writingSystems->itemText(greek), QFontDatabase::writingSystemName(QFontDatabase::Greek));
        // The argument is the row in the combo box, not the QFontDatabase value. Calling the
        // method directly avoids opening the popup.
        widget.writingSystemHighlighted(greek);
        QCOMPARE(parts.sample->text(), QFontDatabase::writingSystemSample(QFontDatabase::Greek));
        QCOMPARE(parts.families->stringList(), QFontDatabase().families(QFontDatabase::Greek));
    }

    void effectsComeFromTheBoxes()
    {
        QFont initial(kInstalled, 10);
        // Only underline is set, so the two boxes must start in different states and a mix-up
        // between them would show.
        initial.setUnderline(true);
        QZORFontWidget widget(initial, FontSettings(true, true, true), nullptr);
        const Parts parts(widget);
        QVERIFY(parts.underline->isChecked());
        QVERIFY(!parts.strikeout->isChecked());
        parts.strikeout->click();
        QVERIFY(widget.selectedFont().strikeOut());
        // Ticking strikeout must not disturb the underline that came from the initial font.
        QVERIFY(widget.selectedFont().underline());
        QVERIFY(parts.sample->font().strikeOut());
    }

    void staticGetFont_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("cancel keeps the initial font") << false;
        QTest::newRow("OK gives the selection") << true;
    }
    void staticGetFont()
    {
        QFETCH(bool, accept);
        // The initial family is not a supported one, so the two outcomes are easy to tell apart:
        // OK gives DejaVu Sans at 20 points, cancel gives back Absent Grotesk at 11.
        QFont initial(kMissing, 11);
        QString title;
        // Capturing by reference works because the step runs while getFont() is still executing,
        // when these locals are alive.
        ModalDriver driver({[&](QDialog *dialog) {
            title = dialog->windowTitle();
            auto *sizeEdit = dialog->findChild<QZORLineEdit *>(QStringLiteral("SizeEdit"));
            // The size is changed before either button is clicked, so the cancel row also shows
            // that an edit already made is discarded.
            sizeEdit->setText(QStringLiteral("20"));
            auto *box = dialog->findChild<QDialogButtonBox *>();
            box->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        }});
        // Starts as the opposite of the expected value, so the check below fails if getFont() does
        // not write to it.
        bool ok = !accept;
        const QFont font =
            QZORFontDialog::getFont(&ok, initial, FontSettings(true, true, false, {kInstalled}), nullptr);
        // No step left over means that the dialog really came up and was handled.
        QCOMPARE(driver.stepsLeft(), 0);
        QCOMPARE(title, QStringLiteral("Choose a font"));
        QCOMPARE(ok, accept);
        if (accept) {
            QCOMPARE(font.family(), kInstalled);
            QCOMPARE(font.pointSize(), 20);
        } else {
            QCOMPARE(font, initial);
        }
    }
};

QTEST_MAIN(tst_QZORFontDialog)
#include "tst_qzorfontdialog.moc"
