/*
 * Exercises the font options widget with one edit mode per test: family with size, family alone,
 * and the font written as text. Controls are found by type or object name, and edits go through
 * the widget's own slots, with currentFont() and a spy on fontChanged showing the result.
 */
#include "widgets/dialogs/qzoroptionsfontwidget.h"

#include "widgets/controls/qzorlineedit.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

class tst_QZOROptionsFontWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sizeNotListedBecomesEditText()
    {
        // A family from the font database exists on whatever machine runs this; with no fonts,
        // value(0) is empty and the next check stops the test.
        const QString family = QFontDatabase().families().value(0);
        QVERIFY(!family.isEmpty());
        QFont font(family);
        font.setPointSize(511);
        QZOROptionsFontWidget widget(font, QZOROptionsFontWidget::EditFamilyAndSize);
        auto *size = widget.findChild<QComboBox *>(QStringLiteral("qcmbcombo"));
        QVERIFY(size);
        QCOMPARE(size->currentText(), QStringLiteral("511"));
        QSignalSpy changed(&widget, &QZOROptionsFontWidget::fontChanged);
        widget.changeSize(QStringLiteral("12"));
        QCOMPARE(widget.currentFont().pointSize(), 12);
        // "big" is no number, so the signal count must stay at the 1 caused by "12".
        widget.changeSize(QStringLiteral("big"));
        QCOMPARE(changed.count(), 1);
    }

    void wheelOverTheFamilyIsSwallowed()
    {
        QZOROptionsFontWidget widget(QFont(), QZOROptionsFontWidget::EditFamily);
        auto *family = widget.findChild<QFontComboBox *>();
        // An angle delta of -120 is one wheel notch down. The filter is called directly, so the
        // widget need not be shown.
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QVERIFY(widget.eventFilter(family, &wheel));
        QEvent other(QEvent::Enter);
        QVERIFY(!widget.eventFilter(family, &other));
    }

    void textLineTakesOnlyValidFonts()
    {
        const QString family = QFontDatabase().families().value(0);
        QZOROptionsFontWidget widget(QFont(family, 10), QZOROptionsFontWidget::EditAsText);
        auto *line = widget.findChild<QZORLineEdit *>();
        QVERIFY(line->text().startsWith(family));
        QSignalSpy changed(&widget, &QZOROptionsFontWidget::fontChanged);
        line->setText(QStringLiteral("No Such Family Anywhere,12"));
        widget.updateText();
        QCOMPARE(changed.count(), 0);
        line->setText(family + QStringLiteral(",14"));
        // An unknown family is dropped without a signal; a known one with ",14" gives one signal
        // and size 14.
        widget.updateText();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(widget.currentFont().pointSize(), 14);
    }
};

QTEST_MAIN(tst_QZOROptionsFontWidget)
#include "tst_qzoroptionsfontwidget.moc"
