/*
 * Builds a dialog for finding and picking coordinate systems, a variant that checks several at
 * once, and a dialog for choosing the visible groups. The mode is turned into a configuration
 * first, and the table, proxy model and buttons are then set up from it. Rows flow from the source
 * model through a sorting and filtering proxy to the table, so row numbers from the table must be
 * mapped back before the source is read. Typing in the filter reaches the proxy after a short
 * delay, and the current row is carried across each filtering. The multi-select variant reuses the
 * finished base dialog and switches its proxy to check boxes.
 */
#include "geometry/coordsys/qzorcoordsysgallery.h"

#include "forms/selection/qzorselectionwidget.h"
#include "geometry/coordsys/qzorcoordsyspropertydialog.h"
#include "geometry/coordsys/qzorcoordsysutils.h"
#include "models/qzorrowselectmodel.h"
#include "widgets/controls/qzorcombobox.h"
#include "widgets/controls/qzorlineedit.h"
#include "widgets/controls/qzorpushbutton.h"
#include "widgets/itemviews/qzordelegate.h"
#include "widgets/itemviews/qzorselectallcheckbox.h"
#include "widgets/itemviews/qzortableview.h"

#include <qzorcore/qzorsession.h>
#include <qzorcore/qzorsettingsmgr.h>
#include <qzorcore/qzorstringcodecs.h>
#include <uiparammodel/projcoordsystablemodel.h>
#include <zor/izorsession.h>

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QScopedPointer>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The gallery's rows: a text filter over all columns reads the source's whole-row search text
// (one look-up instead of one per column) where the source has one.
class GalleryRowModel : public QZORRowSelectModel
{
public:
    explicit GalleryRowModel(QObject *parent) : QZORRowSelectModel(parent) {}

    void setFilterText(const QString &text)
    {
        // Must be set before the next call, which filters again at once and reads it through
        // filterAcceptsRow().
        lowerText_ = text.toLower();
        setFilterFixedString(text);
    }

    // Source rows, whether the text filter shows them or not.
    QList<int> checkedSourceRows() const
    {
        QList<int> rows;
        // Without check boxes the answer is an empty list, whatever row is current in the table.
        if (!isCheckable())
            return rows;
        const int count = sourceModel()->rowCount();
        for (int row = 0; row < count; ++row)
            if (isChecked(row))
                rows << row;
        return rows;
    }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override
    {
        // The shortcut applies only when all columns are searched (key column -1), there is text,
        // and the row is not checked. Everything else takes the base class's path.
        if (filterKeyColumn() < 0 && !lowerText_.isEmpty() && !(isCheckable() && isChecked(sourceRow))) {
            const QVariant text =
                sourceModel()->index(sourceRow, 0, sourceParent).data(QZORCoordSysUtils::SearchTextRole);
            // This comparison is case-sensitive, so it relies on the source delivering its search
            // text in lower case: typed "UTM84" is looked up as "utm84". A source without that
            // role returns an invalid value and falls through to the base class.
            if (text.isValid())
                return text.toString().contains(lowerText_);
        }
        return QZORRowSelectModel::filterAcceptsRow(sourceRow, sourceParent);
    }

    // Names carry zone numbers: "UTM84-2N" sorts before "UTM84-29S". Numbers keep their own order.
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override
    {
        const QVariant leftValue = left.data(sortRole());
        const QVariant rightValue = right.data(sortRole());
        // A single value that is not a string, on either side, hands the pair to the base class.
        if (leftValue.userType() != QMetaType::QString || rightValue.userType() != QMetaType::QString)
            return QZORRowSelectModel::lessThan(left, right);
        return QZORNaturalStringCompare(leftValue.toString(), rightValue.toString());
    }

private:
    // Lower-case copy of the filter text. It has to change together with the proxy's fixed string,
    // which the base class's path still uses.
    QString lowerText_;
};

// The caller owns the returned structure but not the model in it. Only the projection table is
// created here, with the dialog as its parent; the other modes share the catalogue's model and the
// same stored column widths.
QZORCoordSysGalleryConfig *configFor(CoordSysDialogMode mode, QObject *dialog)
{
    auto *config = new QZORCoordSysGalleryConfig;
    config->mode = mode;
    if (mode == ProjCoordSysSelect) {
        config->defaultColumnWidths = {350, 150, 80, 80};
        config->columnWidthsName = QStringLiteral("ProjCoordSysColWidths");
        config->stretchColumn = 0;
        config->nameRole = ui::param::model::ProjCoordsysTableModel::NameRole;
        config->sortRole = ui::param::model::ProjCoordsysTableModel::SortRole;
        config->optionsVisible = false;
        config->propertiesVisible = false;
        config->sourceModel = new ui::param::model::ProjCoordsysTableModel(dialog);
    } else {
        config->defaultColumnWidths = {320, 160, 80, 80, 80, 80, 80};
        config->columnWidthsName = QStringLiteral("CoordSelWidths");
        config->sourceModel = QZORCoordSysUtils::instance()->getCoordSysModel();
    }
    return config;
}

} // namespace

QZORCoordSysGallery::QZORCoordSysGallery(CoordSysDialogMode mode, QWidget *parent)
    : QZORDialog(QZORStringPairList{{QStringLiteral("ls_cs_index"), QString()}}, parent)
    , mode_(mode)
{
    // Has to come before setupUi(), which takes the model, roles, stretch column and button
    // visibility from it.
    config_ = configFor(mode, this);
    setWindowTitle(tr("Coordinate System Gallery"));
    if (IZORSession *session = QZORGetSession())
        manager_ = session->coordSysManager();
    // Each keystroke restarts this single-shot timer, so the filter runs once, 250 ms after the
    // last change, and not for every letter.
    filterTimer_ = new QTimer(this);
    filterTimer_->setInterval(250);
    filterTimer_->setSingleShot(true);
    setupUi();

    connect(columnCombo_, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QZORCoordSysGallery::updateFilter);
    connect(filterEdit_, &QLineEdit::textChanged, filterTimer_, QOverload<>::of(&QTimer::start));
    connect(filterTimer_, &QTimer::timeout, this, &QZORCoordSysGallery::updateFilter);
    connect(propertiesButton_, &QAbstractButton::clicked, this, &QZORCoordSysGallery::showProperties);
    connect(optionsButton_, &QAbstractButton::clicked, this, &QZORCoordSysGallery::showOptions);
    // The selection model belongs to the model set in setupUi(). Setting another model on the
    // table later would give it a new selection model and leave this connection behind.
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &QZORCoordSysGallery::updateButtonStates);
    // Browsing has nothing to pick, so a double-click opens the properties. In the other modes it
    // accepts, and the connection is kept so that the multi-select variant can undo it.
    if (mode_ == CoordSysBrowse)
        connect(table_, &QAbstractItemView::doubleClicked, this, &QZORCoordSysGallery::showProperties);
    else
        acceptOnDoubleClick_ = connect(table_, &QAbstractItemView::doubleClicked, this, &QZORCoordSysGallery::accept);

    // During this constructor the virtual call reaches this class's version, even for a derived
    // object; the multi-select constructor therefore calls it again.
    updateOkButtonState();
    updatePropertiesButtonState();
    // Narrows the visibility set in setupUi(): without a session there is no manager, and the
    // property page cannot be opened.
    propertiesButton_->setVisible(config_->propertiesVisible && manager_);
    loadColumnWidths();
    filterEdit_->setFocus(Qt::OtherFocusReason);
    filterEdit_->installEventFilter(this);
}

QZORCoordSysGallery::~QZORCoordSysGallery()
{
    // The table and proxy are child objects that still exist here, and the settings group name
    // comes from the configuration, so saving must precede the delete. The widths are stored
    // however the dialog was closed.
    saveColumnWidths();
    delete config_;
}

void QZORCoordSysGallery::setupUi()
{
    auto *rows = new GalleryRowModel(this);
    // Check boxes are off for the plain gallery; the multi-select constructor turns them on.
    rows->setCheckable(false);
    rows->setSourceModel(config_->sourceModel);
    rows->setFilterCaseSensitivity(Qt::CaseInsensitive);
    rows->setSortCaseSensitivity(Qt::CaseInsensitive);
    rows->setSortRole(config_->sortRole);
    rowProxy_ = rows;

    table_ = new QZORTableView(QStringLiteral("Gallery"), this);
    table_->setModel(rowProxy_);
    table_->setAlternatingRowColors(true);
    table_->setShowGrid(false);
    // Enabling sorting sorts at once by the header's current indicator, so column 0 ascending is
    // set first.
    table_->sortByColumn(0, Qt::AscendingOrder);
    table_->setSortingEnabled(true);
    table_->setScaleMode(QZORTableView::Scale);
    table_->setResizeMode(QZORTableView::Proportional);
    table_->setItemDelegate(new QZORDelegate(table_));
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setStretchColumn(config_->stretchColumn);
    noMatch_ = new QLabel(this);
    noMatch_->setObjectName(QStringLiteral("noMatch"));
    // The label repeats what the user typed; as plain text, input such as "<b>" is shown literally
    // and not taken as markup.
    noMatch_->setTextFormat(Qt::PlainText);
    noMatch_->setAlignment(Qt::AlignCenter);
    noMatch_->hide();

    auto *group = new QGroupBox(tr("Show Coordinate Systems:"), this);
    auto *filterRow = new QHBoxLayout(group);
    columnCombo_ = new QZORComboBox(QStringLiteral("Column"), group);
    filterEdit_ = new QZORLineEdit(QStringLiteral("Filter"), group);
    filterRow->addWidget(new QLabel(tr("Where"), group));
    filterRow->addWidget(columnCombo_);
    filterRow->addWidget(new QLabel(tr("contains"), group));
    filterRow->addWidget(filterEdit_, 2);
    // This extra entry shifts the columns by one: entry 0 means all columns, entry 1 is column 0.
    // updateFilter() subtracts the one again. The combo box is filled before its signal is
    // connected, so no filtering starts here.
    columnCombo_->addItem(tr("Any Column"));
    for (int column = 0; column < rowProxy_->columnCount(); ++column)
        columnCombo_->addItem(rowProxy_->headerData(column, Qt::Horizontal).toString());
    columnCombo_->setCurrentIndex(0);

    // Stays hidden and without a model unless the multi-select constructor gives it one.
    selectAll_ = new QZORSelectAllCheckBox(this);
    selectAll_->setChecked(false);
    selectAll_->hide();
    optionsButton_ = new QZORPushButton(QStringLiteral("Options"), tr("Op&tions..."), this);
    optionsButton_->setVisible(config_->optionsVisible);
    propertiesButton_ = new QZORPushButton(QStringLiteral("Properties"), tr("&Properties..."), this);
    propertiesButton_->setVisible(config_->propertiesVisible);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Horizontal, this);
    okButton_ = buttons->button(QDialogButtonBox::Ok);
    // OK is hidden but still exists, so the state updates keep working on it. Close carries the
    // reject role and ends the dialog through reject().
    if (mode_ == CoordSysBrowse) {
        QPushButton *close = buttons->addButton(QDialogButtonBox::Close);
        close->setDefault(true);
        okButton_->hide();
    } else {
        okButton_->setDefault(true);
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &QZORCoordSysGallery::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(group, 2);
    bottom->addWidget(selectAll_);
    bottom->addWidget(optionsButton_);
    bottom->addWidget(propertiesButton_);
    bottom->addWidget(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(noMatch_);
    layout->addLayout(bottom);
}

QString QZORCoordSysGallery::selectedCoordSys() const
{
    const QModelIndex current = table_->currentIndex();
    if (!current.isValid())
        return QString();
    // The name is read from column 0 of the current row, whichever cell was clicked, and from the
    // source because the name may sit under a role of its own.
    return rowProxy_->mapToSource(rowProxy_->index(current.row(), 0)).data(config_->nameRole).toString();
}

QString QZORCoordSysGallery::selectedCoordSysDesc() const
{
    return text(table_->currentIndex(), 1);
}

QString QZORCoordSysGallery::text(const QModelIndex &index, int column) const
{
    // Only the row of the index counts; its column is ignored in favour of the argument.
    return index.isValid() ? text(index.row(), column) : QString();
}

QString QZORCoordSysGallery::text(int row, int column) const
{
    return rowProxy_->index(row, column).data().toString();
}

void QZORCoordSysGallery::setButtonState(QAbstractButton *button, bool enabled, const QString &toolTip)
{
    if (!button)
        return;
    button->setEnabled(enabled);
    button->setToolTip(enabled ? QString() : toolTip);
}

void QZORCoordSysGallery::updateOkButtonState()
{
    setButtonState(okButton_, table_->currentIndex().isValid(), tr("A coordinate system must be selected"));
}

void QZORCoordSysGallery::updatePropertiesButtonState()
{
    setButtonState(propertiesButton_, table_->currentIndex().isValid(), tr("A coordinate system must be selected"));
}

void QZORCoordSysGallery::updateButtonStates()
{
    // Both calls are virtual, so a derived class's rule for OK applies here.
    updateOkButtonState();
    updatePropertiesButtonState();
}

void QZORCoordSysGallery::updateFilter()
{
    // Remembered as a source index, because filtering renumbers the proxy rows: source row 40 may
    // be shown at row 12 before and at row 3 after.
    const QModelIndex remembered = rowProxy_->mapToSource(table_->currentIndex());
    // "Any Column" is entry 0 and gives -1, the proxy's value for all columns; entry 2 gives
    // column 1.
    rowProxy_->setFilterKeyColumn(columnCombo_->currentIndex() - 1);
    static_cast<GalleryRowModel *>(rowProxy_)->setFilterText(filterEdit_->text());
    // Invalid if the row is now filtered out or nothing was current; the first remaining row is
    // then selected, so that OK has something to act on.
    const QModelIndex again = rowProxy_->mapFromSource(remembered);
    if (again.isValid())
        table_->setCurrentIndex(again);
    else if (rowProxy_->rowCount() > 0)
        table_->selectRow(0);
    // An empty table alone reads as a catalogue that failed to load.
    const bool nothing = rowProxy_->rowCount() == 0 && !filterEdit_->text().isEmpty();
    if (nothing)
        noMatch_->setText(tr("No coordinate system matches \"%1\".").arg(filterEdit_->text()));
    noMatch_->setVisible(nothing);
    updateButtonStates();
}

void QZORCoordSysGallery::setCurrentCoordSys(const QString &name)
{
    QAbstractItemModel *source = config_->sourceModel;
    // The search runs over the source, so it also finds rows that the text filter hides. One hit
    // is enough, and the match is exact, including case.
    const QModelIndexList hits = source->match(source->index(0, 0), config_->nameRole, name, 1, Qt::MatchExactly);
    if (hits.isEmpty()) {
        if (rowProxy_->rowCount() > 0)
            table_->selectRow(0);
        return;
    }
    QModelIndex shown = rowProxy_->mapFromSource(hits.first());
    if (!shown.isValid()) {
        // Clearing the edit only starts the timer, so the filter is run directly to make the row
        // available now. The delayed run that follows keeps the row, since it restores the current
        // one.
        filterEdit_->clear();
        updateFilter();
        shown = rowProxy_->mapFromSource(hits.first());
    }
    table_->setCurrentIndex(shown);
}

void QZORCoordSysGallery::moveCurrent(int step)
{
    // Without a current row, row() is -1: Down gives 0 and selects the first row, Up gives -2 and
    // is ignored. Steps past either end do nothing.
    const int row = table_->currentIndex().row() + step;
    if (row >= 0 && row < rowProxy_->rowCount())
        table_->selectRow(row);
}

bool QZORCoordSysGallery::eventFilter(QObject *watched, QEvent *event)
{
    // Up and Down move through the table while the focus stays in the filter edit. Returning true
    // keeps these keys from the edit itself.
    if (watched == filterEdit_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            moveCurrent(key == Qt::Key_Up ? -1 : 1);
            return true;
        }
    }
    return QZORDialog::eventFilter(watched, event);
}

void QZORCoordSysGallery::loadSettings()
{
    // The window size has one key for all modes, unlike the column widths.
    loadSizeSettings(QStringLiteral("CoordSysGallery"));
}

void QZORCoordSysGallery::saveSettings()
{
    saveSizeSettings(QStringLiteral("CoordSysGallery"));
}

void QZORCoordSysGallery::loadColumnWidths()
{
    QScopedPointer<QSettings> settings(QZORSettingsMgr::getZORSettings(nullptr));
    settings->beginGroup(QStringLiteral("GUI/") + config_->columnWidthsName);
    QList<int> widths;
    // A stored width wins, then the configured default, then 80. The projection table has four
    // defaults, so a column 4 without a stored value gets 80.
    for (int column = 0; column < rowProxy_->columnCount(); ++column)
        widths << settings->value(QStringLiteral("Col%1").arg(column), config_->defaultColumnWidths.value(column, 80))
                      .toInt();
    table_->resizeColumns(widths);
}

void QZORCoordSysGallery::saveColumnWidths()
{
    QScopedPointer<QSettings> settings(QZORSettingsMgr::getZORSettings(nullptr));
    // Must build the same keys as loadColumnWidths(), for example "GUI/CoordSelWidths/Col0".
    settings->beginGroup(QStringLiteral("GUI/") + config_->columnWidthsName);
    for (int column = 0; column < rowProxy_->columnCount(); ++column)
        settings->setValue(QStringLiteral("Col%1").arg(column), table_->columnWidth(column));
}

void QZORCoordSysGallery::showProperties()
{
    const QModelIndex current = table_->currentIndex();
    // The check for the manager matters even though the button is hidden without one, because a
    // double-click in browse mode also arrives here.
    if (!manager_ || !current.isValid())
        return;
    // These column numbers belong to the catalogue's model. The projection mode neither shows the
    // button nor connects the double-click to this method.
    QZORCoordSysPropertyDialog dialog(text(current, QZORCoordSysUtils::NameColumn),
                                      text(current, QZORCoordSysUtils::DatumColumn),
                                      text(current, QZORCoordSysUtils::EllipsoidColumn), manager_, this);
    dialog.exec();
}

void QZORCoordSysGallery::showOptions()
{
    QZORCoordSysOptionsDialog options(this);
    QZORCoordSysUtils *catalogue = QZORCoordSysUtils::instance();
    // Works only because the dialog's constructor has already filled in the groups: setting the
    // items later would drop the check marks. The catalogue is changed only on OK.
    options.selectionWidget()->setSelection(catalogue->getVisibleGroupList());
    if (options.exec() == QDialog::Accepted)
        catalogue->setVisibleGroupList(options.selectionWidget()->selection());
}

QZORCoordSysGalleryMultiSelect::QZORCoordSysGalleryMultiSelect(CoordSysDialogMode mode, QWidget *parent)
    : QZORCoordSysGallery(mode, parent)
{
    // The base constructor has already built the proxy, table and buttons, so this only adjusts
    // them.
    rowProxy_->setCheckable(true);
    table_->installEventFilter(this);
    selectAll_->setModel(rowProxy_);
    selectAll_->show();
    optionsButton_->hide();
    // Checking a box does not change the current row, so OK needs this second trigger.
    connect(rowProxy_, &QAbstractItemModel::dataChanged, this, &QZORCoordSysGalleryMultiSelect::updateButtonStates);
    // A double-click must not close the dialog while several systems are being checked. In browse
    // mode the connection was never made, and disconnecting it has no effect.
    disconnect(acceptOnDoubleClick_);
    // Replaces the state set by the base constructor, which went by the current row and not by the
    // check boxes.
    updateOkButtonState();
}

void QZORCoordSysGalleryMultiSelect::selectAll()
{
    rowProxy_->selectAll();
}

void QZORCoordSysGalleryMultiSelect::deselectAll()
{
    rowProxy_->deselectAll();
}

void QZORCoordSysGalleryMultiSelect::updateOkButtonState()
{
    // What counts here is at least one checked row; a current row alone does not enable OK.
    setButtonState(okButton_, rowProxy_->numSelected() >= 1, tr("A coordinate system must be selected"));
}

void QZORCoordSysGalleryMultiSelect::selectedCoordSystems(QStringList &descriptions, QStringList &names) const
{
    // Read from the source, so that rows the text filter hides are reported too.
    QMap<QString, QString> chosen;
    QAbstractItemModel *source = config_->sourceModel;
    const QList<int> rows = static_cast<GalleryRowModel *>(rowProxy_)->checkedSourceRows();
    for (int row : rows)
        chosen.insert(source->index(row, 0).data(config_->nameRole).toString(),
                      source->index(row, 1).data().toString());
    // Keys and values come out of the map in the same order, so entry i of one list belongs to
    // entry i of the other. If two checked rows share a name, one entry remains, with the
    // description of the later source row.
    names = chosen.keys();
    descriptions = chosen.values();
}

bool QZORCoordSysGalleryMultiSelect::eventFilter(QObject *watched, QEvent *event)
{
    // Space toggles the current row's box from any column, as the box itself sits in column 0. The
    // key is consumed even without a current row, so the table never handles it.
    if (watched == table_ && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        const QModelIndex current = table_->currentIndex();
        if (current.isValid()) {
            const QModelIndex box = rowProxy_->index(current.row(), 0);
            const bool checked = box.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            rowProxy_->setData(box, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        }
        return true;
    }
    // The filter edit's events arrive here too, as this override replaces the base one; passing
    // them on keeps Up and Down working.
    return QZORCoordSysGallery::eventFilter(watched, event);
}

QZORCoordSysOptionsDialog::QZORCoordSysOptionsDialog(QWidget *parent) : QZORDialog(parent)
{
    setWindowTitle(tr("Visible Groups"));
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QZORDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Several groups can be checked, the filter is shown, and checked groups keep their place in
    // the list.
    selection_ = new QZORSelectionWidget(false, QString(), false, true, false, QZORSelectionWidget::ItemsMode, this);
    // No properties are given, so each group's name is its key. That is why the catalogue's list
    // of visible groups can be passed to setSelection(), and selection() handed back to it.
    selection_->setItems(QZORCoordSysUtils::instance()->getGroupList(),
                         QMap<QString, IQZORSelectionWidget::ItemProperties>());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(selection_);
    layout->addSpacing(10);
    layout->addWidget(buttons_);
}
