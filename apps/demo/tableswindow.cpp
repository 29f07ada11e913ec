/*
 * Fills one window with five group boxes that show table and list widgets on fixed sample data, in
 * a light or a dark theme. Each builder function makes one box, gives its models and widgets to
 * that box as their owner, and returns the box to createTablesWindow(), which arranges them in
 * three columns. In the parameter table a blank-row model sits between the view and a standard
 * item model, and the handlers of the header and the button work on that inner source model. The
 * layer list puts a sorting and filtering proxy over its source in the same way.
 */
#include "demowindows.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "models/qzorblankrowmodel.h"
#include "models/qzoritemdatarole.h"
#include "models/qzornaturalsortproxymodel.h"
#include "widgets/controls/qzordiredit.h"
#include "widgets/controls/qzorpushbutton.h"
#include "widgets/itemviews/qzordelegate.h"
#include "widgets/itemviews/qzorheaderview.h"
#include "widgets/itemviews/qzorrangetable.h"
#include "widgets/itemviews/qzortableedit.h"
#include "widgets/itemviews/qzortableview.h"
#include "widgets/itemviews/qzortableviewdlg.h"
#include "widgets/itemviews/qzortablewidget.h"

namespace {

// Reader parameters: a check column, a name and a value; the first row may not be removed.
QStandardItemModel *parameterModel(QObject *parent)
{
    // Column 0 holds the check box, column 1 the name and column 2 the value. The header labels,
    // the resizable columns and the flat list in parameterTable() rely on this order.
    auto *model = new QStandardItemModel(0, 3, parent);
    const struct
    {
        const char *name;
        const char *value;
        bool used;
    } rows[] = {{"Dataset", "/data/roads.geojson", true},
                {"Coordinate system", "EPSG:3857", true},
                {"Encoding", "utf-8", false},
                {"Maximum features", "100000", true}};
    for (const auto &row : rows) {
        auto *use = new QStandardItem;
        use->setCheckable(true);
        use->setEditable(false);
        use->setCheckState(row.used ? Qt::Checked : Qt::Unchecked);
        model->appendRow(
            {use, new QStandardItem(QString::fromLatin1(row.name)), new QStandardItem(QString::fromLatin1(row.value))});
    }
    // The mark sits on the name cell, column 1 of row 0, and not on the check cell.
    model->item(0, 1)->setData(true, NoDeleteRole);
    return model;
}

// The handlers below loop over source and not over blankRows, so they see just the rows that the
// source model holds.
QWidget *parameterTable(QWidget *parent)
{
    auto *box = new QGroupBox(QObject::tr("Parameters"), parent);
    auto *source = parameterModel(box);
    auto *blankRows = new QZORBlankRowModel(box);
    blankRows->setSourceModel(source);
    auto *table = new QZORTableWidget(QStringLiteral("Parameters"), box);
    table->setModel(blankRows);
    table->supportCopyPaste(QStringLiteral("DEMO_PARAMETERS"));
    table->setAddRemoveButtonsVisible(true);
    table->setMoveButtonsVisible(true, true);
    table->setSelectAllCheckboxVisible(true);
    table->view()->setItemDelegate(new QZORDelegate(table->view()));
    // The cast gives null for any other header class, so this function depends on the view
    // carrying a QZORHeaderView.
    auto *header = qobject_cast<QZORHeaderView *>(table->view()->horizontalHeader());
    header->setHeaderData(0, QObject::tr("Use"), true);
    header->setHeaderData(1, QObject::tr("Name"), false);
    header->setHeaderData(2, QObject::tr("Value"), false);
    // Called before column 0 gets its own width below; in the other order the computed widths
    // could replace it.
    table->view()->computeInitialColumnWidths();
    // The check box section draws its own label, which the model's header text leaves out.
    // The item's own margins come on top of the label and the box.
    const int checkWidth =
        header->calcSectionMinSize(0) + 2 * header->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    // The same value is the floor and the starting width. With a section minimum of 50 and a space
    // 4 pixels wide, it is 50 + 2 * 4 = 58.
    table->view()->setMinimumColumnSize(0, checkWidth);
    table->view()->resizeColumns({checkWidth});
    table->view()->setResizableColumns({1, 2}, 2);
    table->view()->selectRow(1);
    // The clicked section number is used directly as the source column. With source as the context
    // object, the connection ends when the model is destroyed.
    QObject::connect(header, &QZORHeaderView::checkBoxClicked, source, [source](int section, bool checked) {
        for (int row = 0; row < source->rowCount(); ++row)
            source->item(row, section)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    });
    auto *open = new QZORPushButton(QStringLiteral("OpenTableDialog"), QObject::tr("As a flat list..."), box);
    // The cells are read at the moment of the click, so edits made in the table show up. They go
    // in row by row, name before value, which is why the dialog gets 2 along with two headings:
    // the four sample rows give eight strings.
    QObject::connect(open, &QPushButton::clicked, box, [source, box] {
        QStringList cells;
        for (int row = 0; row < source->rowCount(); ++row)
            cells << source->item(row, 1)->text() << source->item(row, 2)->text();
        QZORTableViewDlg dialog(cells, {QObject::tr("Name"), QObject::tr("Value")}, 2, true, QObject::tr("Parameters"),
                                QObject::tr("Every parameter with its value:"), box);
        // exec() returns once the dialog is closed, so the dialog can live on the stack.
        dialog.exec();
    });
    table->addButton(open);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(table);
    return box;
}

QWidget *stringTable(QWidget *parent)
{
    auto *box = new QGroupBox(QObject::tr("Vertices"), parent);
    auto *edit = new QZORTableEdit({QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")}, true, nullptr, box);
    edit->setDefaultValue(QStringLiteral("0"));
    // Each inner list has one string per heading, so the third row reads X -1, Y 0, Z 12.
    edit->setData({{"1.5", "2", "0"}, {"3", "4.25", "0"}, {"-1", "0", "12"}});
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(edit);
    return box;
}

QWidget *folderList(QWidget *parent)
{
    auto *box = new QGroupBox(QObject::tr("Search folders"), parent);
    auto *folders = new QZORDirEdit(box);
    // Semicolons separate the folders and quotes enclose each one, so the space in the third name
    // does not split it.
    folders->setDirString(QStringLiteral("\"/data/shared\";\"/home/analyst/projects\";\"/srv/archive 2024\""));
    folders->setAddRemoveButtonsVisible(true);
    folders->setMoveButtonsVisible(true, false);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(folders);
    return box;
}

// Road widths classed by range, with a default class for the rest.
QWidget *rangeTable(QWidget *parent)
{
    auto *box = new QGroupBox(QObject::tr("Width classes"), parent);
    auto *ranges = new QZORRangeTable(QStringLiteral("WidthClasses"), box);
    ranges->setHeaderLabels(QObject::tr("Minimum"), QObject::tr("Maximum"), QObject::tr("Class"));
    // The fields come in threes: minimum, maximum, class. The twelve fields give four classes, and
    // an empty field leaves that end open: 7 with no maximum is highway, and the last one, with
    // neither end, is the default.
    ranges->setRangeMap(QStringLiteral("0,3.5,lane,3.5,7,street,7,,highway,,,unknown"));
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(ranges);
    return box;
}

// Layers to pick: checked ones stay listed whatever is typed into the filter, names sort
// naturally, and a layer can also be found by the aliases it carries.
QWidget *layerList(QWidget *parent)
{
    auto *box = new QGroupBox(QObject::tr("Layers"), parent);
    auto *source = new QStandardItemModel(box);
    const struct
    {
        const char *name;
        const char *alias;
        bool checked;
    } layers[] = {{"Roads 10", "highways", false}, {"Roads 2", "streets", true}, {"roads 1", "lanes", false},
                  {"Buildings", "houses", false},  {"Rivers 12", "water", true}, {"Rivers 3", "streams", false}};
    for (const auto &layer : layers) {
        auto *item = new QStandardItem(QString::fromLatin1(layer.name));
        item->setCheckable(true);
        item->setCheckState(layer.checked ? Qt::Checked : Qt::Unchecked);
        // The alias is stored beside the display text as a list of one string, so that "streets"
        // can find "Roads 2", whose name lacks that word.
        item->setData(QStringList{QString::fromLatin1(layer.alias)}, FilterAliasesRole);
        source->appendRow(item);
    }
    auto *proxy = new QZORCheckedItemProxyModel(box);
    proxy->setSourceModel(source);
    // A sort proxy keeps the source order until sort() names a column. Natural order puts "Roads
    // 2" before "Roads 10", where plain text comparison would put them the other way round.
    proxy->sort(0);
    auto *filter = new QLineEdit(box);
    filter->setObjectName(QStringLiteral("layerFilter"));
    filter->setPlaceholderText(QObject::tr("Filter layers"));
    // The typed text is matched literally, so a dot or a star has no special meaning.
    QObject::connect(filter, &QLineEdit::textChanged, proxy, &QSortFilterProxyModel::setFilterFixedString);
    auto *list = new QListView(box);
    list->setObjectName(QStringLiteral("layerList"));
    list->setModel(proxy);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(filter);
    layout->addWidget(list);
    return box;
}

// The window comes back hidden and without a parent, so the caller has to show it and owns it.
QWidget *createTablesWindow(bool dark)
{
    applyDemoTheme(dark);
    auto *window = new QWidget;
    window->setObjectName(QStringLiteral("tablesWindow"));
    window->setWindowTitle(QObject::tr("Tables"));
    auto *layout = new QHBoxLayout(window);
    layout->addWidget(parameterTable(window), 3);
    auto *right = new QVBoxLayout;
    right->addWidget(stringTable(window));
    right->addWidget(folderList(window));
    // The stretch factors are 3, 2 and 2: of 1300 pixels the columns get roughly 557, 371 and 371,
    // before margins and minimum sizes are counted.
    layout->addLayout(right, 2);
    auto *lists = new QVBoxLayout;
    lists->addWidget(layerList(window));
    lists->addWidget(rangeTable(window));
    layout->addLayout(lists, 2);
    window->resize(1300, 560);
    return window;
}

} // namespace

QZOR_DEMO_WINDOW("tables-light", QObject::tr("Tables (light)"), [] { return createTablesWindow(false); });
QZOR_DEMO_WINDOW("tables-dark", QObject::tr("Tables (dark)"), [] { return createTablesWindow(true); });
