/*
 * Checks a header view whose check boxes and disclosure buttons live in the model's header data,
 * so a click or toggle is judged both by the signal it sends and by the roles it leaves behind.
 * Labels are set through the header after the model is attached, because that is where they are
 * stored. The check box tests click in a shown table with a blank row model between view and
 * source, while the disclosure and size tests use a header standing alone.
 */
#include "models/qzorblankrowmodel.h"
#include "models/qzoritemdatarole.h"
#include "widgets/itemviews/qzorheaderview.h"
#include "widgets/itemviews/qzortableview.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

class tst_QZORHeaderView : public QObject
{
    Q_OBJECT

private:
    // Clicks the middle of a section's check box.
    static void clickCheckBox(QZORHeaderView *header, int pressSection, int releaseSection)
    {
        // Gives the point in viewport coordinates, where the mouse events are sent: a section at
        // 100 that is 60 wide gives x = 130. Press and release are separate so that a click can
        // begin in one section and end in another.
        auto centre = [header](int section) {
            return QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                          header->height() / 2);
        };
        QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, centre(pressSection));
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier, centre(releaseSection));
    }

private Q_SLOTS:
    void togglesCheckBoxesOnlyOverDataRows()
    {
        // No rows in the source at first, so the first click, made before any data row exists,
        // must do nothing.
        QStandardItemModel source(0, 2);
        QZORBlankRowModel model;
        model.setSourceModel(&source);
        auto *header = new QZORHeaderView(QStringLiteral("t"), Qt::Horizontal);
        QZORTableView view(nullptr, header);
        view.setModel(&model);
        header->setHeaderData(0, QStringLiteral("Use"), true);
        header->setHeaderData(1, QStringLiteral("Name"), false);
        QCOMPARE(header->objectName(), QStringLiteral("tblHdrt"));
        // The label of a checkable section is not kept as its display text, while the plain "Name"
        // is. QStandardItemModel would answer with the section number if the section had no header
        // item, so empty text also shows that one was created.
        QVERIFY(source.headerData(0, Qt::Horizontal).toString().isEmpty());
        QCOMPARE(source.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy clicked(header, &QZORHeaderView::checkBoxClicked);
        clickCheckBox(header, 0, 0);
        QCOMPARE(clicked.count(), 0);

        source.appendRow({new QStandardItem(QStringLiteral("a")), new QStandardItem(QStringLiteral("b"))});
        // Pressing on one section and letting go on another is not a click.
        clickCheckBox(header, 0, 1);
        QCOMPARE(clicked.count(), 0);
        clickCheckBox(header, 0, 0);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(1).toBool(), true);
        // The new state is read from the source, so it has passed through the blank row model.
        QCOMPARE(source.headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), int(Qt::Checked));

        header->enableSection(0, false);
        clickCheckBox(header, 0, 0);
        QCOMPARE(clicked.count(), 1);
        // The role blocks the check box on its own: enabling the section again does not bring the
        // click back, and the count stays at 1.
        source.setHeaderData(0, Qt::Horizontal, true, CheckBoxDisabledRole);
        header->enableSection(0, true);
        clickCheckBox(header, 0, 0);
        QCOMPARE(clicked.count(), 1);
        // Grabbing forces a full paint with the check box in its disabled state.
        QVERIFY(!view.grab().isNull());
    }

    void disclosureButtonsToggleAndLeaveTheDataSections()
    {
        QStandardItemModel model(1, 3);
        QZORHeaderView header(Qt::Horizontal);
        header.setModel(&model);
        model.setHeaderData(2, Qt::Horizontal, 1, DisclosureRole);
        // The section with the disclosure button is not counted as data: 3 - 1 = 2.
        QCOMPARE(header.dataSectionCount(), 2);
        QSignalSpy changed(&header, &QZORHeaderView::disclosureStateChanged);
        header.toggleDisclosureButton(2);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(1).toBool(), true);
        // Section 0 has no button, so toggling it sends nothing.
        header.toggleDisclosureButton(0);
        QCOMPARE(changed.count(), 1);
        model.setHeaderData(2, Qt::Horizontal, QVariant(), DisclosureRole);
        // Section 2 counts again once its role is cleared, and a disclosure value of 0 on the
        // middle section takes nothing off, so all three are data sections.
        model.setHeaderData(1, Qt::Horizontal, 0, DisclosureRole);
        QCOMPARE(header.dataSectionCount(), 3);
    }

    void disclosureButtonsShowTheirArrow()
    {
        QStandardItemModel model(1, 2);
        QZORHeaderView header(Qt::Horizontal);
        header.setModel(&model);
        header.resize(200, 30);
        header.resizeSection(1, 60);
        header.show();
        QVERIFY(QTest::qWaitForWindowExposed(&header));
        // Sets the state, draws just that section and counts pixels darker than grey 120. The
        // picture is returned too, because two different arrows can have the same number of dark
        // pixels.
        auto arrowPixels = [&header](int state) {
            header.model()->setHeaderData(1, Qt::Horizontal, state, DisclosureRole);
            const QRect section(header.sectionViewportPosition(1), 0, header.sectionSize(1), header.height());
            const QImage image = header.viewport()->grab(section).toImage();
            int count = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    count += qGray(image.pixel(x, y)) < 120 ? 1 : 0;
            return qMakePair(count, image);
        };
        const auto open = arrowPixels(0);
        const auto closed = arrowPixels(1);
        QVERIFY2(open.first > 5, "no opened arrow drawn");
        QVERIFY2(closed.first > 5, "no closed arrow drawn");
        // Both arrows are drawn, but they must not look alike.
        QVERIFY(open.second != closed.second);
    }

    void sizesCheckableSectionsToTheirLabel()
    {
        QStandardItemModel model(1, 2);
        QZORHeaderView header(Qt::Horizontal);
        header.setModel(&model);
        header.setHeaderData(0, QStringLiteral("A long check box label"), true);
        header.setHeaderData(1, QStringLiteral("B"), false);
        // The minimum exceeds the bare label width because the check box needs room as well.
        QVERIFY(header.calcSectionMinSize(0)
                > header.fontMetrics().horizontalAdvance(QStringLiteral("A long check box label")));
        // Section 1 has no check box and adds nothing, so the total equals the width of section 0
        // alone.
        QCOMPARE(header.calcCheckboxSectionsSize(), header.calcSectionMinSize(0));
    }
};

QTEST_MAIN(tst_QZORHeaderView)
#include "tst_qzorheaderview.moc"
