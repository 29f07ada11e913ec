/*
 * Drives the help address settings through the widget's child controls and checks the address
 * list, the change signal, the modified state and what is stored. The model keeps the real address
 * in its own role, apart from the text shown. A new widget starts from the configured state, so
 * the test that saves stands last: it changes what a later widget would load.
 */
#include "services/help/qzorhelpurlwidget.h"

#include "core/qzorhelpconfig.h"
#include "services/help/qzorhelpengine.h"
#include "widgets/controls/qzorcheckbox.h"
#include "widgets/itemviews/qzortableview.h"
#include "widgets/itemviews/qzortablewidget.h"

#include "helptestsupport.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

namespace {

const QString kWeb = QStringLiteral("https://docs.example/help");
const QString kLocal = QStringLiteral("file:///opt/zor/help");

// The table's move methods act on the selection, so the old one is cleared first. The index names
// column 0, and the Rows flag widens it to the whole row.
void selectRow(QZORTableWidget *table, int row)
{
    table->view()->selectionModel()->select(table->model()->index(row, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

} // namespace

class tst_QZORHelpUrlWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(startHelpEngineOffNetwork()); }

    void showsTheConfiguredUrls()
    {
        QZORHelpUrlWidget widget;
        // Attached before setData, so the tester also watches the model while its rows are
        // replaced and reports inconsistencies as test failures.
        QAbstractItemModelTester tester(widget.findChild<QStandardItemModel *>(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(widget.data(), QZORHelpEngine::rootUrls());
        QVERIFY(!widget.modified());

        widget.setData({kLocal, kWeb});
        auto *model = widget.findChild<QStandardItemModel *>();
        // A file address is shown as a native path, a web address as it is; the role keeps the
        // full address for both.
        QCOMPARE(model->item(0)->text(), QDir::toNativeSeparators(QStringLiteral("/opt/zor/help")));
        QCOMPARE(model->item(0)->data(QZORHelpUrlWidget::kUrlRole).toString(), kLocal);
        QCOMPARE(model->item(1)->text(), kWeb);
        QVERIFY(!(model->item(1)->flags() & Qt::ItemIsEditable));
        QVERIFY(widget.modified());
    }

    void offlineGreysWebUrls()
    {
        QZORHelpUrlWidget widget;
        widget.setData({kLocal, kWeb});
        auto *model = widget.findChild<QStandardItemModel *>();
        auto *offline = widget.findChild<QZORCheckBox *>(QStringLiteral("qcbUseLocalHelp"));
        QVERIFY(offline);
        QCOMPARE(offline->text(), QStringLiteral("Use Offline Help"));
        // Created after setData, so it counts just the two clicks. Greying the web row changes the
        // model too, but must not add signals of its own.
        QSignalSpy changed(&widget, &QZORHelpUrlWidget::changed);
        offline->setChecked(true);
        QVERIFY(model->item(0)->isEnabled());
        QVERIFY(!model->item(1)->isEnabled());
        offline->setChecked(false);
        QVERIFY(model->item(1)->isEnabled());
        QCOMPARE(changed.count(), 2);
    }

    void movingRowsIsAChange()
    {
        QZORHelpUrlWidget widget;
        widget.setData({kWeb, kLocal});
        auto *table = widget.findChild<QZORTableWidget *>();
        QSignalSpy changed(&widget, &QZORHelpUrlWidget::changed);
        selectRow(table, 0);
        table->moveRowDown();
        QCOMPARE(widget.data(), QStringList({kLocal, kWeb}));
        QCOMPARE(changed.count(), 1);
        // kWeb went from row 0 to row 1, so moving row 1 up restores the first order. A move is
        // one change, however many model steps it takes.
        selectRow(table, 1);
        table->moveRowUp();
        QCOMPARE(widget.data(), QStringList({kWeb, kLocal}));
        QCOMPARE(changed.count(), 2);
    }

    void offlineSwitchIsAModification()
    {
        QZORHelpUrlWidget widget;
        auto *offline = widget.findChild<QZORCheckBox *>(QStringLiteral("qcbUseLocalHelp"));
        offline->setChecked(true);
        QVERIFY(widget.modified());
        // Modified means different from the loaded state, not touched: switching back clears it.
        // This relies on offline help being off in the configuration at the start.
        offline->setChecked(false);
        QVERIFY(!widget.modified());
    }

    void defaultsEndWithTheOnlineHelp()
    {
        QZORHelpUrlWidget widget;
        widget.setData({kLocal});
        widget.findChild<QZORCheckBox *>(QStringLiteral("qcbUseLocalHelp"))->setChecked(true);
        widget.loadDefaults();
        QCOMPARE(widget.data().last(), QZORDefaultHelpUrl());
        QVERIFY(!widget.findChild<QZORCheckBox *>(QStringLiteral("qcbUseLocalHelp"))->isChecked());
        // Nothing is stored before saveSettings.
        QVERIFY(!QZORHelpEngine::helpUrlsFromFile(QZORUserHelpConfigFile()).contains(kLocal));
    }

    void saveWritesOnlyTheHelpGroupAndApplies()
    {
        {
            // The inner block destroys this object, which writes the foreign key to disk before
            // the widget saves. Afterwards that group must be gone.
            QSettings file(QZORUserHelpConfigFile(), QSettings::IniFormat);
            file.setValue(QStringLiteral("other/key"), 1);
        }
        QZORHelpUrlWidget widget;
        widget.setData({QZORDefaultHelpUrl(), kLocal});
        widget.findChild<QZORCheckBox *>(QStringLiteral("qcbUseLocalHelp"))->setChecked(true);
        widget.saveSettings();
        QSettings file(QZORUserHelpConfigFile(), QSettings::IniFormat);
        QCOMPARE(file.childGroups(), QStringList{QStringLiteral("help")});
        file.beginGroup(QStringLiteral("help"));
        // childKeys lists direct keys only; the addresses sit one level down in the url group.
        QCOMPARE(file.childKeys(), QStringList{QStringLiteral("UseOnlyLocalHelp")});
        QCOMPARE(file.childGroups(), QStringList{QStringLiteral("url")});
        QVERIFY(file.value(QStringLiteral("UseOnlyLocalHelp")).toBool());
        QCOMPARE(QZORHelpEngine::helpUrlsFromFile(QZORUserHelpConfigFile()),
                 QStringList({QZORDefaultHelpUrl(), kLocal}));
        // Saving must also take effect in the running program, not just in the file.
        QVERIFY(QZORUseOfflineHelp());
    }
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(tst_QZORHelpUrlWidget)
#include "tst_qzorhelpurlwidget.moc"
