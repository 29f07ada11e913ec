/*
 * Edits a small table of strings in a view over a standard item model. The buttons reach their
 * slots by object name, the view's keys come through eventFilter(), and cell edits arrive through
 * the model's dataChanged signal, which drives the upkeep of the rows: defaults, then removal of
 * empty rows, then the empty row at the end. setData() inserts finished rows and so bypasses that
 * upkeep. autoAddRows_ decides whether the last row counts as data, and new cells are cloned from
 * the model's item prototype.
 */
#include "widgets/itemviews/qzortableedit.h"

#include "core/qzoriconcache.h"
#include "widgets/controls/qzortoolbutton.h"
#include "widgets/itemviews/qzordelegate.h"
#include "widgets/itemviews/qzortableview.h"

#include <qzorcore/qzorconnect.h>
#include <qzorcore/qzorstringcodecs.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QToolButton>

namespace {
QString formText(const char *text)
{
    return QCoreApplication::translate("tableEdit", text);
}
} // namespace

QZORTableEdit::QZORTableEdit(const QStringList &headers, bool autoAddRows, QStandardItem *prototype, QWidget *parent)
    : QWidget(parent)
    , headers_(headers)
    , autoAddRows_(autoAddRows)
{
    model_ = new QStandardItemModel(1, headers.size(), this);
    setupUi();
    view_->setModel(model_);
    view_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                           | QAbstractItemView::EditKeyPressed);
    view_->installEventFilter(this);
    for (QToolButton *button : {addButton_, removeButton_, upButton_, downButton_})
        QZORToolButton::setToolButtonSize(button);
    // setItemDelegate() does not delete the delegate it replaces, so the view's default one would
    // otherwise stay around until the view goes.
    QAbstractItemDelegate *old = view_->itemDelegate();
    view_->setItemDelegate(new QZORDelegate(view_));
    if (old)
        old->deleteLater();
    // Null is replaced by a plain item because getEmptyRow() and setData() clone the prototype
    // without a check.
    model_->setItemPrototype(prototype ? prototype : new QStandardItem);
    // This drops the row and columns the model was made with but keeps the prototype. The labels
    // set the column count anew, which must precede the first empty row, since getEmptyRow() makes
    // one item per column.
    model_->clear();
    if (!headers_.isEmpty())
        model_->setHorizontalHeaderLabels(headers_);
    else
        view_->horizontalHeader()->hide();
    appendRowIfNecessary();
    QZORConnect(model_, SIGNAL(dataChanged(QModelIndex, QModelIndex)), this,
                SLOT(dataChanged(QModelIndex, QModelIndex)));
    setButtonDisplayMode(IconButtons);
}

QZORTableEdit::~QZORTableEdit() = default;

void QZORTableEdit::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("tableEdit"));
    resize(393, 299);
    gridLayout_ = new QGridLayout(this);
    gridLayout_->setObjectName(QStringLiteral("gridLayout"));
    gridLayout_->setContentsMargins(0, 0, 0, 0);
    view_ = new QZORTableView(this);
    view_->setObjectName(QStringLiteral("tableView"));
    gridLayout_->addWidget(view_, 0, 0);
    buttons_ = new QHBoxLayout;
    buttons_->setObjectName(QStringLiteral("buttons"));
    buttons_->setSpacing(0);
    const struct
    {
        QToolButton **button;
        const char *name;
        const char *toolTip;
    } buttons[] = {
        {&addButton_, "addButton", QT_TRANSLATE_NOOP("tableEdit", "Insert a row above the current row")},
        {&removeButton_, "removeButton", QT_TRANSLATE_NOOP("tableEdit", "Remove the current row")},
        {&upButton_, "upButton", QT_TRANSLATE_NOOP("tableEdit", "Move the current row up")},
        {&downButton_, "downButton", QT_TRANSLATE_NOOP("tableEdit", "Move the current row down")},
    };
    for (const auto &entry : buttons) {
        auto *button = new QToolButton(this);
        // connectSlotsByName() below pairs addButton with on_addButton_clicked() and so on, so the
        // names have to be set before it, and renaming one side alone leaves the button without
        // effect.
        button->setObjectName(QString::fromLatin1(entry.name));
        button->setToolTip(formText(entry.toolTip));
        buttons_->addWidget(button);
        *entry.button = button;
    }
    buttons_->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout_->addLayout(buttons_, 1, 0);
    retranslateTexts();
    QMetaObject::connectSlotsByName(this);
}

void QZORTableEdit::retranslateTexts()
{
    addButton_->setText(formText(QT_TRANSLATE_NOOP("tableEdit", "&Add")));
    removeButton_->setText(formText(QT_TRANSLATE_NOOP("tableEdit", "&Remove")));
    upButton_->setText(formText(QT_TRANSLATE_NOOP("tableEdit", "Move &Up")));
    downButton_->setText(formText(QT_TRANSLATE_NOOP("tableEdit", "Move &Down")));
}

void QZORTableEdit::setAutoAddRows(bool autoAddRows)
{
    autoAddRows_ = autoAddRows;
}

void QZORTableEdit::setDefaultValue(const QString &value)
{
    defaultValue_ = value;
}

void QZORTableEdit::setItemPrototype(const QStandardItem *prototype)
{
    // The model deletes the prototype it replaces.
    model_->setItemPrototype(prototype ? prototype : new QStandardItem);
}

void QZORTableEdit::setButtonDisplayMode(ButtonDisplayMode mode)
{
    if (mode == TextButtons) {
        upButton_->setText(tr("Move &Up"));
        downButton_->setText(tr("Move &Down"));
        addButton_->setText(tr("&Add"));
        removeButton_->setText(tr("&Remove"));
        for (QToolButton *button : {addButton_, removeButton_, upButton_, downButton_})
            button->setIcon(QIcon());
    } else if (mode == IconButtons) {
        for (QToolButton *button : {addButton_, removeButton_, upButton_, downButton_})
            button->setText(QString());
        upButton_->setIcon(QZORThemedIcon(QStringLiteral(":/images/up.png")));
        downButton_->setIcon(QZORThemedIcon(QStringLiteral(":/images/down.png")));
        addButton_->setIcon(QZORToolButton::addIcon());
        removeButton_->setIcon(QZORToolButton::deleteIcon());
    }
}

// The Delete key keeps removing rows while the buttons are hidden, since eventFilter() calls the
// slot directly.
void QZORTableEdit::setAddRemoveButtonsVisible(bool visible)
{
    addButton_->setVisible(visible);
    removeButton_->setVisible(visible);
}

void QZORTableEdit::setMoveButtonsVisible(bool visible)
{
    upButton_->setVisible(visible);
    downButton_->setVisible(visible);
}

void QZORTableEdit::addButton(QPushButton *button)
{
    buttons_->addWidget(button);
}

// The view shows model_ without a proxy, so sorting reorders the model's own rows, and data()
// returns them in that order.
void QZORTableEdit::setSortingEnabled(bool enable)
{
    view_->setSortingEnabled(enable);
}

// Removing the rows keeps the columns and header labels, which the model's own clear() would drop.
void QZORTableEdit::clear()
{
    model_->removeRows(0, model_->rowCount());
}

// A cell without an item counts as empty, just like an item with empty text.
bool QZORTableEdit::isRowEmpty(int row) const
{
    for (int column = 0; column < model_->columnCount(); ++column) {
        const QStandardItem *item = model_->item(row, column);
        if (item && !item->text().isEmpty())
            return false;
    }
    return true;
}

// Completeness is judged on the text before encoding. For the rows (a, b) and (a, empty),
// CompleteRowsOnly gives the first alone; AllRows gives both and, with automatic rows, the empty
// row at the end as well.
QList<QStringList> QZORTableEdit::data(DataRetrievalMode mode, EncodingType encoding) const
{
    QList<QStringList> rows;
    for (int row = 0; row < model_->rowCount(); ++row) {
        QStringList cells;
        bool complete = true;
        for (int column = 0; column < model_->columnCount(); ++column) {
            const QStandardItem *item = model_->item(row, column);
            const QString text = item ? item->text() : QString();
            complete = complete && !text.isEmpty();
            cells.append(encoding == Wwjd ? QZORWwjdEncode(text) : text);
        }
        if (mode == AllRows || complete)
            rows.append(cells);
    }
    return rows;
}

// Texts are set before the items join the model, so no dataChanged comes from here: empty cells
// get no default value and empty rows in the input are kept. A row shorter than the model's width
// leaves its last cells without items; a longer one widens the model.
void QZORTableEdit::setData(const QList<QStringList> &rows, EncodingType encoding)
{
    clear();
    for (const QStringList &row : rows) {
        QList<QStandardItem *> items;
        for (const QString &text : row) {
            QStandardItem *item = model_->itemPrototype()->clone();
            item->setText(encoding == Wwjd ? QZORWwjdDecode(text) : text);
            items.append(item);
        }
        model_->appendRow(items);
    }
    if (autoAddRows_ && (model_->rowCount() == 0 || !isRowEmpty(model_->rowCount() - 1)))
        appendRow();
}

// setDefaultValues() writes into the model and so emits dataChanged again; the flag stops that
// from re-entering. With default 0 and three columns, typing a into the empty last row gives a, 0,
// 0, and appendRowIfNecessary() then adds a fresh row below it.
void QZORTableEdit::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (handlingChange_)
        return;
    handlingChange_ = true;
    setDefaultValues(topLeft, bottomRight);
    removeEmptyRows();
    appendRowIfNecessary();
    handlingChange_ = false;
}

void QZORTableEdit::setDefaultValues(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (defaultValue_.isEmpty())
        return;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
        for (int column = 0; column < model_->columnCount(); ++column)
            if (QStandardItem *item = model_->item(row, column))
                if (item->text().isEmpty())
                    item->setText(defaultValue_);
}

// The index stays put after a removal because the next row has moved into its place. The last row
// is not looked at, as it may be the one to type into: a, empty, empty, b, empty becomes a, b,
// empty.
void QZORTableEdit::removeEmptyRows()
{
    for (int row = 0; row < model_->rowCount() - 1;) {
        if (isRowEmpty(row))
            model_->removeRow(row);
        else
            ++row;
    }
}

void QZORTableEdit::appendRowIfNecessary()
{
    if (autoAddRows_ && (model_->rowCount() == 0 || !isRowEmpty(model_->rowCount() - 1)))
        appendRow();
}

void QZORTableEdit::appendRow()
{
    model_->appendRow(getEmptyRow());
}

void QZORTableEdit::insertRow(int row)
{
    if (row >= 0 && row < model_->rowCount())
        model_->insertRow(row, getEmptyRow());
}

QList<QStandardItem *> QZORTableEdit::getEmptyRow()
{
    QList<QStandardItem *> items;
    for (int column = 0; column < model_->columnCount(); ++column)
        items.append(model_->itemPrototype()->clone());
    return items;
}

// With automatic rows the last row is the empty one: of 5 rows, row 3 is the last with data,
// otherwise row 4.
int QZORTableEdit::lastDataRow() const
{
    return model_->rowCount() - (autoAddRows_ ? 2 : 1);
}

void QZORTableEdit::on_addButton_clicked()
{
    // Taking the focus makes an open cell editor commit first.
    addButton_->setFocus();
    // Read after the focus change, as the commit can drop or append rows. Without a current cell
    // nothing is inserted.
    const QModelIndex current = view_->currentIndex();
    if (current.isValid()) {
        insertRow(current.row());
        view_->setCurrentIndex(model_->index(current.row(), current.column()));
    }
    view_->setFocus();
}

void QZORTableEdit::on_removeButton_clicked()
{
    const QModelIndex current = view_->currentIndex();
    if (!current.isValid())
        return;
    const int row = current.row();
    if (autoAddRows_ && row == model_->rowCount() - 1)
        return;
    // Worked out before the removal changes the row count. The row below moves up and becomes
    // current, except after the last data row: with data in rows 0 to 2, removing row 2 selects
    // row 1, while removing row 0 stays at 0.
    const bool wasLastData = row == lastDataRow();
    model_->removeRow(row);
    const int target = wasLastData && row > 0 ? row - 1 : row;
    view_->setCurrentIndex(model_->index(target, current.column()));
}

void QZORTableEdit::on_upButton_clicked()
{
    const QModelIndex current = view_->currentIndex();
    if (!current.isValid() || current.row() == 0)
        return;
    const int row = current.row();
    if (autoAddRows_ && row == model_->rowCount() - 1)
        return;
    // The neighbour changes sides, so the current row itself stays in the model: for row 2, row 1
    // is taken out, row 2 becomes 1, and the taken row goes back in at 2. takeRow() hands over the
    // items and insertRow() returns them to the model.
    const QList<QStandardItem *> above = model_->takeRow(row - 1);
    model_->insertRow(row, above);
    view_->setCurrentIndex(model_->index(row - 1, current.column()));
    appendRowIfNecessary();
}

void QZORTableEdit::on_downButton_clicked()
{
    const QModelIndex current = view_->currentIndex();
    if (!current.isValid())
        return;
    const int row = current.row();
    // The last data row may not change places with the automatic empty one: of 5 rows the limit is
    // then 3, so row 2 can still move down and row 3 cannot.
    const int limit = model_->rowCount() - (autoAddRows_ ? 2 : 1);
    if (row >= limit)
        return;
    const QList<QStandardItem *> below = model_->takeRow(row + 1);
    model_->insertRow(row, below);
    view_->setCurrentIndex(model_->index(row + 1, current.column()));
    appendRowIfNecessary();
}

// Runs before the view's own key handling, and returning true ends the event there, so the view
// does not act on these keys a second time.
bool QZORTableEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            view_->edit(view_->currentIndex());
            return true;
        }
        if (key == Qt::Key_Delete) {
            on_removeButton_clicked();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
