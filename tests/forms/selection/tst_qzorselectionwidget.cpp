/*
 * Drives the selection list through its public interface, its view's model and slots called by
 * name, without an event loop of its own. Most tests load a widget, then set a selection, a filter
 * or disabled items, and read back the rows in the order the view shows them. Sorting, filtering
 * and pinning all act on that order, so one expected list often checks several rules at once.
 * Tests that open a modal dialog prepare its answer before they call the slot.
 */
#include "forms/selection/qzorselectionwidget.h"

#include "forms/datasets/qswizzler.h"
#include "modaldriver.h"
#include "modelcheck.h"
#include "models/qzoritemdatarole.h"
#include "widgets/styles/qzorcommonproxystyle.h"

#include <qzorres/qzorthemesettings.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMimeData>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>
#include <QUrl>
#include <QtTest>

namespace {

using Properties = IQZORSelectionWidget::ItemProperties;
// With no entry for a name, an item takes the widget's default properties, so this map stands for
// plain items.
const QMap<QString, Properties> kNone;

// Reads the model the view uses, so hidden rows are missing and the order is the one on screen,
// not the order of setItems().
QStringList shown(QZORSelectionWidget &widget)
{
    QStringList names;
    QAbstractItemModel *model = widget.view()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 0).data().toString();
    return names;
}

// Finds the box by its object name. Renaming it in the widget makes findChild() return null, and
// the call through it crashes here.
Qt::CheckState selectAllState(QZORSelectionWidget &widget)
{
    return widget.findChild<QCheckBox *>(QStringLiteral("qcbSelectAllItems"))->checkState();
}

// Sets the text and then runs the filter slot at once, so the rows are already filtered when this
// returns. The slot is looked up by name, so it has to stay known to the meta-object system.
void filter(QZORSelectionWidget &widget, const QString &text)
{
    widget.setFilterContents(text);
    QMetaObject::invokeMethod(&widget, "doFilter");
}

// A filled pixmap makes the icon non-null, which is all the tests ask of it; the colour itself is
// not compared.
QIcon colourIcon(Qt::GlobalColor colour)
{
    QPixmap pixmap(8, 8);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// The event only points at the mime data, so the data is declared first and outlives it.
void drop(QWidget *target, const QList<QUrl> &urls)
{
    QMimeData data;
    data.setUrls(urls);
    QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Straight to the widget: the application hands drops only to a drag of its own.
    static_cast<QObject *>(target)->event(&event);
}

} // namespace

class tst_QZORSelectionWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Rows sort to "a" (0) and "b" (1). Only "a" has its own properties, so the two rows show both
    // sides of the rule.
    void defaultPropertiesApplyToLaterItemsOnly()
    {
        QZORSelectionWidget widget(false);
        auto tester = checkModel(widget.view()->model());
        Properties defaults;
        defaults.icon = colourIcon(Qt::red);
        defaults.italic = true;
        widget.setDefaultItemProperties(defaults);
        Properties own;
        own.toolTip = QStringLiteral("own tip");
        widget.setItems({"b", "a"}, {{"a", own}});
        QAbstractItemModel *model = widget.view()->model();
        QCOMPARE(shown(widget), (QStringList{"a", "b"}));
        // An entry of its own replaces the defaults as a whole: "a" sets just a tooltip and gets
        // neither the red icon nor anything else from the defaults.
        QVERIFY(model->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
        QCOMPARE(model->index(0, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("own tip"));
        QVERIFY(!model->index(1, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
        QVERIFY(model->index(1, 0).data(Qt::FontRole).value<QFont>().italic());
        QVERIFY(!model->index(1, 0).data(Qt::ToolTipRole).isValid());
        // Defaults are applied when items are loaded. Clearing them afterwards must leave the icon
        // that "b" already has.
        widget.setDefaultItemProperties(Properties());
        QVERIFY(!model->index(1, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    }

    void valuesAreTheKeys()
    {
        QZORSelectionWidget widget(false);
        Properties coded;
        coded.value = QStringLiteral("EPSG:4326");
        widget.setItems({"World", "Local"}, {{"World", coded}});
        widget.setSelection({"EPSG:4326", "Local"});
        // The selection comes back in the order of the shown names, Local before World, although
        // it was set the other way round. Sorted by value, "EPSG:4326" would have come first.
        QCOMPARE(widget.selection(), (QStringList{"Local", "EPSG:4326"}));
        // A key is the value when there is one: the name then no longer selects.
        widget.setSelection({"World"});
        QVERIFY(widget.selection().isEmpty());
        // Selecting goes by value, but containsItem() goes by name, so the same item gives
        // opposite answers in the two calls.
        QVERIFY(widget.containsItem(QStringLiteral("World")));
        QVERIFY(!widget.containsItem(QStringLiteral("EPSG:4326")));
    }

    void iconListsAndSortKeys()
    {
        QZORSelectionWidget widget(false);
        // A list with a single icon serves every item: one blue icon, three rows with an icon.
        widget.setItems(QStringList{"c", "a", "b"}, QList<QIcon>{colourIcon(Qt::blue)});
        for (int row = 0; row < 3; ++row)
            QVERIFY(!widget.view()->model()->index(row, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
        // With more than one icon they are matched by position before sorting: "c" gets blue, "a"
        // gets red and "b", past the end of the list, gets none.
        widget.setItems(QStringList{"c", "a", "b"}, QList<QIcon>{colourIcon(Qt::blue), colourIcon(Qt::red)},
                        QList<int>{0, 1, 0});
        // Sort keys come before names: "a" (key 1) goes last.
        QCOMPARE(shown(widget), (QStringList{"b", "c", "a"}));
        // Row 2 is "a", which kept its red icon through the sort. Row 0 is "b", the item without
        // one.
        const QModelIndex last = widget.view()->model()->index(2, 0);
        QVERIFY(!last.data(Qt::DecorationRole).value<QIcon>().isNull());
        QVERIFY(widget.view()->model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    }

    void clickingTogglesAndSignals()
    {
        QZORSelectionWidget widget(false);
        widget.setItems({"a", "b", "c"}, kNone);
        // The widget is shown first so that the view has a layout and visualRect() gives a real
        // rectangle.
        widget.show();
        QSignalSpy changed(&widget, &QZORSelectionWidget::selectionChanged);
        QSignalSpy clicked(&widget, &QZORSelectionWidget::itemClicked);
        QTreeView *view = widget.view();
        const QRect rect = view->visualRect(view->model()->index(1, 0));
        // visualRect() is in viewport coordinates, so the click goes to the viewport and not to
        // the view.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        QCOMPARE(widget.selection(), QStringList{"b"});
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.first(), (QVariantList{"b", true, 1}));
        // Only a lower bound, as one click may announce the change more than once. The click
        // signal above has to come exactly once.
        QVERIFY(changed.count() >= 1);
        QCOMPARE(selectAllState(widget), Qt::PartiallyChecked);
        // Space toggles the current row.
        view->setFocus();
        // The click made "b" the current row, so Space unchecks it and the box goes from partial
        // (one of three) to unchecked.
        QTest::keyClick(view, Qt::Key_Space);
        QVERIFY(widget.selection().isEmpty());
        QCOMPARE(selectAllState(widget), Qt::Unchecked);
    }

    void selectAllBoxFollowsTheVisibleRows()
    {
        QZORSelectionWidget widget(false);
        QCOMPARE(selectAllState(widget), Qt::Checked); // zero of zero
        widget.setItems({"alpha", "beta", "gamma"}, kNone);
        QCOMPARE(selectAllState(widget), Qt::Unchecked);
        widget.setSelection({"alpha"});
        QCOMPARE(selectAllState(widget), Qt::PartiallyChecked);
        // The filter hides the unchecked rows but never the checked one.
        filter(widget, QStringLiteral("zzz"));
        QCOMPARE(shown(widget), QStringList{"alpha"});
        // The box counts visible rows only: "alpha" is one checked row of one visible row, so it
        // reads fully checked although two hidden items are not.
        QCOMPARE(selectAllState(widget), Qt::Checked);
        filter(widget, QString());
        QCOMPARE(shown(widget).size(), 3);
    }

    void selectAllVisibleLeavesDisabledItems()
    {
        QZORSelectionWidget widget(false);
        widget.setItems({"a", "b", "c"}, kNone);
        widget.setSelection({"c"});
        widget.setDisabledItems({"b", "c"});
        QSignalSpy changed(&widget, &QZORSelectionWidget::selectionChanged);
        // "b" is disabled and stays unchecked, "c" is disabled and stays checked, so only "a"
        // changes. "c" leads the result because it was already pinned to the top.
        QMetaObject::invokeMethod(&widget, "selectAllVisible", Q_ARG(bool, true));
        QCOMPARE(widget.selection(), (QStringList{"c", "a"}));
        // The whole batch is announced by one signal, not one for each row.
        QCOMPARE(changed.count(), 1);
        // Clearing follows the same rule: "a" is unchecked, the disabled "c" keeps its check.
        QMetaObject::invokeMethod(&widget, "selectAllVisible", Q_ARG(bool, false));
        QCOMPARE(widget.selection(), QStringList{"c"});
    }

    void setSelectionPinsAndShades()
    {
        QZORSelectionWidget widget(false);
        widget.setItems({"a", "b", "c", "d"}, kNone);
        // The invalid mark is set before the selection, so "d" ends up both invalid and selected
        // and shows which colour wins.
        widget.setInvalidItems({"d"}, QStringLiteral("gone"));
        QSignalSpy changed(&widget, &QZORSelectionWidget::selectionChanged);
        widget.setSelection({"c", "d"});
        // Setting a multiple selection from code is silent; singleSelection() below expects a
        // signal in the other mode.
        QCOMPARE(changed.count(), 0);
        // Selected rows move above the others, and each of the two groups is sorted by name.
        QCOMPARE(shown(widget), (QStringList{"c", "d", "a", "b"}));
        QAbstractItemModel *model = widget.view()->model();
        const QColor invalid = toQColor(QZORThemeSettings::instance()->invalidRed());
        // Row 1 is "d": the invalid colour takes precedence over the shade of selected rows, which
        // row 0 ("c") shows.
        QCOMPARE(model->index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color(), invalid);
        QCOMPARE(model->index(1, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("gone"));
        QCOMPARE(model->index(0, 0).data(Qt::BackgroundRole).value<QBrush>(),
                 widget.palette().brush(QPalette::AlternateBase));
    }

    void unsortedKeepsTheOrderOfAdding()
    {
        // The fifth argument is the one that turns sorting off here; the fourth is tested in
        // keepInPlaceDoesNotPin().
        QZORSelectionWidget widget(false, QString(), false, false, true);
        QVERIFY(!widget.sorted());
        widget.setItems({"z", "y", "x"}, kNone);
        widget.setSelection({"x"});
        // Without sorting a selected row is not pinned either: "x" stays last, where it was added.
        QCOMPARE(shown(widget), (QStringList{"z", "y", "x"}));
        // Checking the box is enough to sort the rows already loaded; nothing is set again.
        widget.findChild<QCheckBox *>(QStringLiteral("qcbSortItems"))->setChecked(true);
        QCOMPARE(shown(widget), (QStringList{"x", "y", "z"}));
    }

    void keepInPlaceDoesNotPin()
    {
        // The fourth argument keeps selected rows where their names put them, so "c" stays last.
        // Without it "c" would move to the top.
        QZORSelectionWidget widget(false, QString(), false, true);
        widget.setItems({"a", "b", "c"}, kNone);
        widget.setSelection({"c"});
        QCOMPARE(shown(widget), (QStringList{"a", "b", "c"}));
    }

    void singleSelection()
    {
        QZORSelectionWidget widget(true);
        // The name "a" is listed twice on purpose: selecting by name has to settle on one row, the
        // first.
        widget.setItems({"b", "a", "a"}, kNone);
        QSignalSpy changed(&widget, &QZORSelectionWidget::selectionChanged);
        widget.setSelection({"a", "b"});
        QCOMPARE(widget.selection(), QStringList{"a"});
        QCOMPARE(widget.view()->selectionModel()->selectedRows().value(0).row(), 0);
        // In single mode a selection made from code is announced, once, even though two names were
        // passed.
        QCOMPARE(changed.count(), 1);
        // An unknown name does not clear a single selection; "a" stays selected.
        widget.setSelection({"nothing"});
        QCOMPARE(widget.singleSelection(), QStringLiteral("a"));
        // isVisibleTo() tells whether the box would show along with the widget, which is never
        // shown in this test.
        QVERIFY(!widget.findChild<QCheckBox *>(QStringLiteral("qcbSelectAllItems"))->isVisibleTo(&widget));
    }

    void doubleClickAcceptsTheDialog()
    {
        QDialog dialog;
        // The dialog is the parent and deletes the widget, so it is made with new and not deleted
        // here.
        auto *widget =
            new QZORSelectionWidget(true, QString(), false, false, false, QZORSelectionWidget::ItemsMode, &dialog);
        widget->setItems({"one", "two"}, kNone);
        QSignalSpy doubled(widget, &QZORSelectionWidget::doubleClicked);
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        // The view's signal is sent by hand, so no window or mouse position is needed. The widget
        // passes it on with the item's text and accepts the dialog around it.
        Q_EMIT widget->view()->doubleClicked(widget->view()->model()->index(1, 0));
        QCOMPARE(doubled.first().first().toString(), QStringLiteral("two"));
        QCOMPARE(accepted.count(), 1);
    }

    void insertItemSortsTheModel()
    {
        QZORSelectionWidget widget(false);
        widget.setItems({"b", "d"}, kNone);
        Properties element;
        element.sortKey = 1;
        element.toolTip = QStringLiteral("not taken");
        // The position 1 and the name would both put "c" between "b" and "d". Sort key 1 sends it
        // to the end instead, and of the properties passed the tooltip is not used.
        widget.insertItem(1, QStringLiteral("c"), &element);
        QCOMPARE(shown(widget), (QStringList{"b", "d", "c"}));
        QVERIFY(!widget.view()->model()->index(2, 0).data(Qt::ToolTipRole).isValid());
        QVERIFY(!widget.isEmpty());
    }

    void drops()
    {
        QTemporaryDir root;
        // The folder has to exist to be recognised as one. The file a.shp is never created, as its
        // path alone is enough.
        QDir().mkpath(root.filePath(QStringLiteral("folder")));
        const QString file = root.filePath(QStringLiteral("a.shp"));
        QZORSelectionWidget widget(QStringLiteral("Files"), false, QString(), false, false, false,
                                   QZORSelectionWidget::FilesMode);
        QVERIFY(widget.acceptDrops());
        widget.setItems({file}, kNone);
        widget.setSelection({file});
        drop(&widget,
             {QUrl::fromLocalFile(root.filePath(QStringLiteral("folder"))), QUrl::fromLocalFile(file),
              QUrl(QStringLiteral("https://example.com/remote.shp")), QUrl(QStringLiteral("javascript:alert(1)"))});
        QCOMPARE(shown(widget), (QStringList{file, root.filePath(QStringLiteral("folder/*"))}));
        // An unselected listed path comes in a second time.
        widget.setSelection({});
        drop(&widget, {QUrl::fromLocalFile(file)});
        QCOMPARE(shown(widget).count(file), 2);
    }

    void filesFromOneFolder()
    {
        QTemporaryDir root;
        const QString file = root.filePath(QStringLiteral("b.shp"));
        // Creates an empty file for the chooser to select. The temporary QFile closes it at the
        // end of the statement.
        QFile(file).open(QIODevice::WriteOnly);
        QZORSelectionWidget widget(QStringLiteral("Files"), false, QString(), false, false, false,
                                   QZORSelectionWidget::FilesMode);
        QString caption;
        // The answer has to be in place before the slot runs, because the slot does not return
        // until its dialog is closed.
        ModalDriver driver({[&caption, file](QDialog *shown) {
            auto *chooser = qobject_cast<QFileDialog *>(shown);
            QVERIFY(chooser);
            caption = chooser->windowTitle();
            chooser->selectFile(file);
            // QFileDialog::accept() is protected, so it is called by name.
            QMetaObject::invokeMethod(chooser, "accept");
        }});
        QMetaObject::invokeMethod(&widget, "selectFilesFromSameFolder");
        QCOMPARE(caption, QStringLiteral("Select One or More File(s) to Include"));
        QCOMPARE(shown(widget), QStringList{file});
    }

    void customModel()
    {
        QZORSelectionWidget widget(QStringLiteral("Custom"), false, QString(), false, false, false,
                                   QZORSelectionWidget::CustomModelMode);
        // The model is on the stack and declared after the widget, so it is destroyed first. The
        // widget must not take ownership of it.
        QStandardItemModel rows;
        rows.appendRow(new QStandardItem(QStringLiteral("outside")));
        widget.setCustomModel(&rows);
        QVERIFY(!widget.isEmpty());
        QCOMPARE(shown(widget), QStringList{"outside"});
        QZORSelectionWidget items(false);
        QVERIFY(items.isEmpty());
    }

    void filesFromTheManager_data()
    {
        // The mode travels as an int, a type QFETCH can read without registration, and is cast
        // back for the constructor.
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("stripped");
        QTest::newRow("files and folders") << int(QZORSelectionWidget::FilesAndFoldersMode) << true;
        QTest::newRow("files") << int(QZORSelectionWidget::FilesMode) << false;
    }
    void filesFromTheManager()
    {
        QFETCH(int, mode);
        QFETCH(bool, stripped);
        QTemporaryDir root;
        const QString folder = root.filePath(QStringLiteral("data"));
        QZORSelectionWidget widget(QStringLiteral("Files"), false, QString(), false, false, false,
                                   QZORSelectionWidget::Mode(mode));
        widget.setItems({"/old/one.shp", "/old/two.shp"}, kNone);
        widget.setSelection({"/old/one.shp"});
        QStringList handed;
        ModalDriver driver({[&handed, folder](QDialog *shown) {
            auto *manager = qobject_cast<QSwizzler *>(shown);
            QVERIFY(manager);
            // Only the selected path is handed over; "/old/two.shp" is listed but not selected.
            handed = manager->getPathsList();
            manager->setPaths(QStringList{folder + QStringLiteral("/*"), QStringLiteral("/b/c.shp")});
            manager->accept();
        }});
        QMetaObject::invokeMethod(&widget, "selectFilesFromDifferentFolders");
        QCOMPARE(handed, QStringList{"/old/one.shp"});
        QCOMPARE(shown(widget), (QStringList{"/b/c.shp", stripped ? folder : folder + QStringLiteral("/*")}));
    }
};

// The macro also creates the QApplication that widgets need. The moc file is included below
// because the class with Q_OBJECT is declared in a source file.
QTEST_MAIN(tst_QZORSelectionWidget)
#include "tst_qzorselectionwidget.moc"
