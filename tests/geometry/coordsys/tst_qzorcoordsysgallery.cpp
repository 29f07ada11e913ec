/*
 * Opens the gallery of coordinate systems in its browse, select, multiple-choice and
 * projection-library forms and works it through its filter, table and buttons. The helpers find
 * the controls by type or object name and read the rows through the view's model, so filter and
 * sorting are included. Two things outlast a gallery: the visible groups, held by a shared
 * instance, and the stored settings. init() resets the first before each test, and main() sets up
 * the user folders and the catalogue before anything reads them.
 */
#include "geometry/coordsys/qzorcoordsysgallery.h"

#include "coordsysfixture.h"
#include "forms/selection/qzorselectionwidget.h"
#include "geometry/coordsys/qzorcoordsyspropertydialog.h"
#include "geometry/coordsys/qzorcoordsysutils.h"
#include "modaldriver.h"
#include "modelcheck.h"
#include "widgets/controls/qzorcombobox.h"
#include "widgets/controls/qzorlineedit.h"
#include "widgets/itemviews/qzortableview.h"
#include "widgettestutil.h"

#include <qzorcore/qzorsettingsmgr.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QtTest>

namespace {

QZORTableView *tableOf(QDialog &gallery)
{
    return gallery.findChild<QZORTableView *>(QStringLiteral("tblVGallery"));
}

// Entry 0 of the combo box searches all columns, and entry n searches column n - 1: 1 is the name,
// 3 the group. The slot is called directly, so the rows are filtered on return.
void filter(QDialog &gallery, int comboIndex, const QString &text)
{
    gallery.findChild<QZORComboBox *>()->setCurrentIndex(comboIndex);
    gallery.findChild<QZORLineEdit *>()->setText(text);
    QMetaObject::invokeMethod(&gallery, "updateFilter");
}

// Lists one column of the rows that pass the filter, from top to bottom.
QStringList column(QDialog &gallery, int column)
{
    QStringList texts;
    QAbstractItemModel *model = tableOf(gallery)->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

// Gives null for a button the box does not have, so callers ask only for those of the gallery's
// kind.
QPushButton *button(QDialog &gallery, QDialogButtonBox::StandardButton which)
{
    return gallery.findChild<QDialogButtonBox *>()->button(which);
}

} // namespace

class tst_QZORCoordSysGallery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test. The visible groups belong to a shared instance, so without this the
    // UTM systems hidden by one test would be missing in the next.
    void init() { QZORCoordSysUtils::instance()->setVisibleGroupList(QZORCoordSysUtils::instance()->getGroupList()); }

    void filtersOnAnyColumnOrOne()
    {
        QZORCoordSysGallery gallery;
        auto tester = checkModel(tableOf(gallery)->model());
        QCOMPARE(gallery.windowTitle(), QStringLiteral("Coordinate System Gallery"));
        // The mixed case is deliberate, as the search ignores it.
        filter(gallery, 0, QStringLiteral("zone 33 NORTH"));
        // These two checks also prove that there are rows, without which the loop below would pass
        // with nothing to look at.
        QVERIFY(column(gallery, 0).contains("UTM84-33N"));
        QVERIFY(column(gallery, 0).contains("EPSG:32633"));
        for (const QString &description : column(gallery, 1))
            QVERIFY(description.contains("zone 33 north", Qt::CaseInsensitive));
        // Column 2 (the group) only: "UTM" as a group, not as a word of a description.
        filter(gallery, 3, QStringLiteral("LL"));
        const QStringList groups = column(gallery, 2);
        // An empty result would pass the loop unnoticed, so it is ruled out first.
        QVERIFY(!groups.isEmpty());
        for (const QString &group : groups)
            QVERIFY(group.contains("LL", Qt::CaseInsensitive));
        QVERIFY(!column(gallery, 0).contains("UTM84-33N"));
    }

    void namesSortInNaturalOrder()
    {
        QZORCoordSysGallery gallery;
        auto tester = checkModel(tableOf(gallery)->model());
        filter(gallery, 1, QStringLiteral("UTM84-"));
        QStringList names = column(gallery, 0);
        QVERIFY(names.contains("UTM84-2N"));
        QVERIFY(names.contains("UTM84-29S"));
        // Compared as plain text, "UTM84-29S" would come first, since "9" sorts before "N". In
        // natural order the numbers 2 and 29 are compared.
        QVERIFY(names.indexOf("UTM84-2N") < names.indexOf("UTM84-29S"));
        tableOf(gallery)->sortByColumn(0, Qt::DescendingOrder);
        names = column(gallery, 0);
        QVERIFY(names.indexOf("UTM84-29S") < names.indexOf("UTM84-2N"));
    }

    void aSearchWithoutHitsSaysSo()
    {
        QZORCoordSysGallery gallery;
        auto *noMatch = gallery.findChild<QLabel *>(QStringLiteral("noMatch"));
        QVERIFY(noMatch);
        // The gallery is never shown, so isVisible() would be false in any case. isVisibleTo()
        // tells whether the label would show with it.
        QVERIFY(!noMatch->isVisibleTo(&gallery));
        filter(gallery, 0, QStringLiteral("<b>no such system</b>"));
        QCOMPARE(tableOf(gallery)->model()->rowCount(), 0);
        QVERIFY(noMatch->isVisibleTo(&gallery));
        // The message repeats what was typed. As plain text the "<b>" appears as typed and is not
        // taken for formatting.
        QCOMPARE(noMatch->textFormat(), Qt::PlainText);
        QVERIFY2(noMatch->text().contains(QLatin1String("<b>no such system</b>")), qPrintable(noMatch->text()));
        filter(gallery, 0, QStringLiteral("UTM84-33N"));
        QVERIFY(!noMatch->isVisibleTo(&gallery));
    }

    void theCurrentRowFollowsTheFilter()
    {
        QZORCoordSysGallery gallery;
        gallery.setCurrentCoordSys(QStringLiteral("UTM84-33N"));
        QCOMPARE(gallery.selectedCoordSys(), QStringLiteral("UTM84-33N"));
        QCOMPARE(gallery.selectedCoordSysDesc(), QStringLiteral("UTM zone 33 north, WGS 84 [EPSG #32633]"));
        filter(gallery, 0, QStringLiteral("longitude/latitude"));
        // UTM84-33N does not pass this filter, so the first remaining row becomes current and OK
        // stays usable.
        QCOMPARE(tableOf(gallery)->currentIndex().row(), 0);
        QVERIFY(button(gallery, QDialogButtonBox::Ok)->isEnabled());
        filter(gallery, 0, QStringLiteral("no system is called this"));
        QCOMPARE(tableOf(gallery)->model()->rowCount(), 0);
        QPushButton *ok = button(gallery, QDialogButtonBox::Ok);
        // Without rows there is no current row. OK is disabled and its tooltip gives the reason.
        QVERIFY(!ok->isEnabled());
        QCOMPARE(ok->toolTip(), QStringLiteral("A coordinate system must be selected"));
        // A name the filter hides: the filter goes.
        gallery.setCurrentCoordSys(QStringLiteral("UTM84-33N"));
        QVERIFY(gallery.findChild<QZORLineEdit *>()->text().isEmpty());
        QCOMPARE(gallery.selectedCoordSys(), QStringLiteral("UTM84-33N"));
        QVERIFY(ok->isEnabled());
        gallery.setCurrentCoordSys(QStringLiteral("NO-SUCH-SYSTEM"));
        // An unknown name leads to the first row and not to an empty selection.
        QCOMPARE(tableOf(gallery)->currentIndex().row(), 0);
    }

    void upAndDownInTheFilter()
    {
        QZORCoordSysGallery gallery;
        auto *edit = gallery.findChild<QZORLineEdit *>();
        tableOf(gallery)->selectRow(0);
        // Keys pressed in the filter line move the row in the table. Up on the first row stays
        // there, as Down does on the last, so the selection never wraps round.
        QTest::keyClick(edit, Qt::Key_Up);
        QCOMPARE(tableOf(gallery)->currentIndex().row(), 0);
        QTest::keyClick(edit, Qt::Key_Down);
        QTest::keyClick(edit, Qt::Key_Down);
        // Two steps down from row 0.
        QCOMPARE(tableOf(gallery)->currentIndex().row(), 2);
        const int last = tableOf(gallery)->model()->rowCount() - 1;
        tableOf(gallery)->selectRow(last);
        QTest::keyClick(edit, Qt::Key_Down);
        QCOMPARE(tableOf(gallery)->currentIndex().row(), last);
    }

    void browseShowsPropertiesOnDoubleClick()
    {
        QZORCoordSysGallery gallery(CoordSysBrowse);
        QVERIFY(!button(gallery, QDialogButtonBox::Ok)->isVisibleTo(&gallery));
        QVERIFY(button(gallery, QDialogButtonBox::Close)->isDefault());
        gallery.setCurrentCoordSys(QStringLiteral("UTM84-33N"));
        QString shown;
        // Prepared before the double-click, because the properties dialog blocks until it is
        // closed. A QVERIFY that fails in here leaves only the lambda, so the text is checked
        // again afterwards.
        ModalDriver driver({[&shown](QDialog *dialog) {
            auto *properties = qobject_cast<QZORCoordSysPropertyDialog *>(dialog);
            QVERIFY(properties);
            shown = properties->html();
            dialog->reject();
        }});
        QSignalSpy accepted(&gallery, &QDialog::accepted);
        Q_EMIT tableOf(gallery)->doubleClicked(tableOf(gallery)->currentIndex());
        // No step left means that the dialog did open. The gallery itself must not be accepted by
        // the double-click.
        QCOMPARE(driver.stepsLeft(), 0);
        QCOMPARE(accepted.count(), 0);
        QVERIFY(shown.contains("<b>ZONE:</b> 33"));
        QVERIFY(shown.contains("Ellipsoid Parameters"));
    }

    void selectDoubleClickAccepts()
    {
        QZORCoordSysGallery gallery;
        gallery.setCurrentCoordSys(QStringLiteral("LL-WGS84"));
        QSignalSpy accepted(&gallery, &QDialog::accepted);
        // The same double-click as in the browse test, but in the default form it chooses the row
        // and closes the gallery.
        Q_EMIT tableOf(gallery)->doubleClicked(tableOf(gallery)->currentIndex());
        QCOMPARE(accepted.count(), 1);
    }

    void multipleChoice()
    {
        QZORCoordSysGalleryMultiSelect gallery;
        QVERIFY(!gallery.findChild<QWidget *>(QStringLiteral("qpbOptions"))->isVisibleTo(&gallery));
        QPushButton *ok = button(gallery, QDialogButtonBox::Ok);
        // OK depends on checked rows here, not on the current row, so it starts disabled.
        QVERIFY(!ok->isEnabled());
        QZORTableView *table = tableOf(gallery);
        gallery.setCurrentCoordSys(QStringLiteral("UTM84-33N"));
        // Space checks the current row, so each name is made current first.
        QTest::keyClick(table, Qt::Key_Space);
        gallery.setCurrentCoordSys(QStringLiteral("CUSTOM-1"));
        QTest::keyClick(table, Qt::Key_Space);
        QVERIFY(ok->isEnabled());
        // A double-click never accepts.
        QSignalSpy accepted(&gallery, &QDialog::accepted);
        Q_EMIT table->doubleClicked(table->currentIndex());
        QCOMPARE(accepted.count(), 0);
        // Checked rows the text filter hides are reported too, sorted by name.
        filter(gallery, 0, QStringLiteral("longitude/latitude"));
        // The old entries show that the call clears both lists before filling them.
        QStringList descriptions{"stale"};
        QStringList names{"stale"};
        gallery.selectedCoordSystems(descriptions, names);
        // CUSTOM-1 was checked second but comes first by name, and the descriptions follow the
        // same order.
        QCOMPARE(names, (QStringList{"CUSTOM-1", "UTM84-33N"}));
        // The test catalogue lists CUSTOM-1 twice. The first description is used, not "Custom one
        // again".
        QCOMPARE(descriptions, (QStringList{"Custom one", "UTM zone 33 north, WGS 84 [EPSG #32633]"}));
        // The text filter is still on, so this has to reach the hidden checked rows as well. With
        // none left, OK is disabled again.
        gallery.deselectAll();
        gallery.selectedCoordSystems(descriptions, names);
        QVERIFY(names.isEmpty() && descriptions.isEmpty());
        QVERIFY(!ok->isEnabled());
    }

    void optionsHideGroupsForEveryLaterGallery()
    {
        QZORCoordSysGallery gallery;
        QStringList offered;
        // The first step takes UTM out of the selection and accepts; the second turns away any
        // dialog that follows.
        ModalDriver driver({[&offered](QDialog *dialog) {
                                QCOMPARE(dialog->windowTitle(), QStringLiteral("Visible Groups"));
                                auto *groups = dialog->findChild<QZORSelectionWidget *>();
                                offered = groups->selection();
                                QStringList keep = offered;
                                keep.removeAll("UTM");
                                groups->setSelection(keep);
                                QMetaObject::invokeMethod(dialog, "accept");
                            },
                            [](QDialog *dialog) { dialog->reject(); }});
        QMetaObject::invokeMethod(&gallery, "showOptions");
        QVERIFY(offered.contains("UTM"));
        QVERIFY(!column(gallery, 0).contains("UTM84-33N"));
        QVERIFY(column(gallery, 0).contains("LL-WGS84"));
        // The caller owns the settings object, and the scoped pointer deletes it.
        QScopedPointer<QSettings> settings(QZORSettingsMgr::getZORSettings(nullptr));
        // The hidden groups are stored, not the visible ones, with a bar on both sides of the
        // name.
        QCOMPARE(settings->value("Settings/HIDDEN_CSYSGRP").toString(), QStringLiteral("|UTM|"));
        // A new gallery's options start from the stored choice; cancelling changes nothing.
        QZORCoordSysGallery later;
        QStringList offeredLater;
        ModalDriver again({[&offeredLater](QDialog *dialog) {
            offeredLater = dialog->findChild<QZORSelectionWidget *>()->selection();
            dialog->reject();
        }});
        QMetaObject::invokeMethod(&later, "showOptions");
        QVERIFY(!offeredLater.contains("UTM"));
        // One group fewer than at first: only UTM was taken out.
        QCOMPARE(offeredLater.size(), offered.size() - 1);
        QVERIFY(!column(later, 0).contains("UTM84-33N"));
    }

    void projectionLibraryTable()
    {
        QZORCoordSysGallery gallery(ProjCoordSysSelect);
        QAbstractItemModel *rows = tableOf(gallery)->model();
        // The view shows a sorting and filtering proxy. The table underneath and the proxy are
        // checked separately, as a fault in one could be hidden by the other.
        auto tester = checkModel(qobject_cast<QSortFilterProxyModel *>(rows)->sourceModel());
        auto shownTester = checkModel(rows);
        // A lower bound, because the number depends on the projection library's own database. The
        // count is printed on failure.
        QVERIFY2(rows->rowCount() > 5000, qPrintable(QString::number(rows->rowCount())));
        QVERIFY(!gallery.findChild<QWidget *>(QStringLiteral("qpbOptions"))->isVisibleTo(&gallery));
        QVERIFY(!gallery.findChild<QWidget *>(QStringLiteral("qpbProperties"))->isVisibleTo(&gallery));
        gallery.setCurrentCoordSys(QStringLiteral("EPSG:32633"));
        QCOMPARE(gallery.selectedCoordSys(), QStringLiteral("EPSG:32633"));
        // This description is worded by the projection library; the same code has a different text
        // in the other galleries.
        QCOMPARE(gallery.selectedCoordSysDesc(), QStringLiteral("WGS 84 / UTM zone 33N"));
    }

    void columnWidthsPerKindOfTable()
    {
        {
            // The braces end this gallery's life, and its column widths are stored by then. The
            // settings are read only afterwards.
            QZORCoordSysGallery gallery;
            QCOMPARE(tableOf(gallery)->columnWidth(2), 80);
            tableOf(gallery)->setColumnWidth(2, 123);
        }
        QScopedPointer<QSettings> settings(QZORSettingsMgr::getZORSettings(nullptr));
        QCOMPARE(settings->value("GUI/CoordSelWidths/Col2").toInt(), 123);
        {
            // The multiple-choice form shares the stored widths of the ordinary gallery.
            QZORCoordSysGalleryMultiSelect shared;
            QCOMPARE(tableOf(shared)->columnWidth(2), 123);
        }
        QZORCoordSysGallery own(ProjCoordSysSelect);
        // The projection-library table keeps widths of its own, so it still has the default 80 and
        // not 123.
        QCOMPARE(tableOf(own)->columnWidth(2), 80);
    }
};

// Written out in place of QTEST_MAIN because the order matters: the user folders and the catalogue
// variable have to be set before the application and the first gallery exist, and the test object
// needs the application.
int main(int argc, char **argv)
{
    usePrivateUserFolders();
    CoordSysFixture::install();
    QApplication app(argc, argv);
    tst_QZORCoordSysGallery test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qzorcoordsysgallery.moc"
