/*
 * Paints and edits cells with their own check mark placement, and reports changes through modelSet
 * with the text before and after. Painting and clicking both take the check box position from
 * checkRect(), so the clickable area matches what is drawn. Keyboard and focus events of an open
 * editor pass through eventFilter(), which decides when to commit and where editing goes next.
 */
#include "widgets/itemviews/qzordelegate.h"

#include "models/qzoritemdatarole.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace {
// A partially checked state reads as "unchecked".
QString checkText(int state)
{
    return state == Qt::Checked ? QStringLiteral("checked") : QStringLiteral("unchecked");
}
} // namespace

QZORDelegate::QZORDelegate(QObject *parent) : QItemDelegate(parent) {}

QZORDelegate::QZORDelegate(const QValidator *validator, QObject *parent) : QItemDelegate(parent), validator_(validator)
{}

void QZORDelegate::setValidator(const QValidator *validator)
{
    validator_ = validator;
}

void QZORDelegate::setDrawCharacter(QChar character)
{
    drawCharacter_ = character;
}

// Gives disabled cells the active highlight colour, so a selection looks the same across them.
// drawCheck() receives no index, so paintedIndex_ has to be set before the base class paints, and
// it has meaning only during that call.
void QZORDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem copy(option);
    copy.palette.setColor(QPalette::Disabled, QPalette::Highlight,
                          option.palette.color(QPalette::Active, QPalette::Highlight));
    paintedIndex_ = index;
    QItemDelegate::paint(painter, copy, index);
}

QWidget *QZORDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QWidget *editor = QItemDelegate::createEditor(parent, option, index);
    // Only line edits get the validator; other editors stay unchecked. A null validator removes
    // the restriction, and the line edit does not take ownership.
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setValidator(validator_);
    return editor;
}

void QZORDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    // The old text has to be read before the base class writes. The signal is sent even if the
    // text did not change.
    const QString before = index.data(Qt::DisplayRole).toString();
    QItemDelegate::setModelData(editor, model, index);
    Q_EMIT modelSet(index, before, index.data(Qt::DisplayRole).toString());
}

// Places the indicator by the model's alignment if it gives one, otherwise left when the cell has
// text or decoration, and centred when the box stands alone. With a cell 100 pixels wide, a margin
// of 3 and a 14-pixel box, it starts at 3 on the left or at 43 centred. Right-to-left layouts
// mirror this.
QRect QZORDelegate::checkRect(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QWidget *widget = option.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    Qt::Alignment alignment;
    const QVariant given = index.data(CheckAlignmentRole);
    if (given.isValid())
        alignment = Qt::Alignment(given.toInt());
    else if (index.data(Qt::DisplayRole).isValid() || index.data(Qt::DecorationRole).isValid())
        alignment = Qt::AlignLeft;
    else
        alignment = Qt::AlignHCenter;
    // Only the horizontal part of the alignment is used; vertically the box is always centred.
    alignment = (alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    QStyleOptionButton button;
    button.rect = option.rect;
    const QSize size = style->subElementRect(QStyle::SE_CheckBoxIndicator, &button, widget).size();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    return QStyle::alignedRect(option.direction, alignment, size, option.rect.adjusted(margin, 0, -margin, 0));
}

void QZORDelegate::drawCheck(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                             Qt::CheckState state) const
{
    // An invalid rectangle means that the base layout has no check mark for this cell.
    if (!rect.isValid())
        return;
    const QRect check = checkRect(option, paintedIndex_);
    if (!(option.state & QStyle::State_Enabled))
        drawBackground(painter, option, paintedIndex_);
    // A cell the user can toggle gets a real check box. A read-only one shows the draw character
    // in bold when checked, and nothing for other states.
    if (paintedIndex_.flags() & Qt::ItemIsUserCheckable) {
        QItemDelegate::drawCheck(painter, option, check, state);
    } else if (state == Qt::Checked) {
        painter->save();
        QFont font = option.font;
        font.setBold(true);
        font.setItalic(false);
        painter->setFont(font);
        painter->setPen(option.palette.color(QPalette::Text));
        painter->drawText(check, Qt::AlignCenter, QString(drawCharacter_));
        painter->restore();
    }
}

// Toggles the check state by mouse release inside the box or by Space or Select. Returning false
// tells the view that the event was not used here.
bool QZORDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                               const QModelIndex &index)
{
    const Qt::ItemFlags flags = model->flags(index);
    if (!(flags & Qt::ItemIsUserCheckable) || !(flags & Qt::ItemIsEnabled))
        return false;
    // Reacting to the release and not to the press gives one toggle per click.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (!checkRect(option, index).contains(static_cast<QMouseEvent *>(event)->pos()))
            return false;
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select)
            return false;
    } else {
        return false;
    }
    const QVariant value = index.data(Qt::CheckStateRole);
    if (!value.isValid())
        return false;
    const int old = value.toInt();
    // A partially checked cell becomes checked, as does an unchecked one.
    const int state = old == Qt::Checked ? Qt::Unchecked : Qt::Checked;
    // If the model refuses the change, no modelSet is sent.
    if (!model->setData(index, state, Qt::CheckStateRole))
        return false;
    Q_EMIT modelSet(index, checkText(old), checkText(state));
    return true;
}

void QZORDelegate::drawDisplay(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                               const QString &text) const
{
    // QItemDelegate fills the selection colour behind the text, so an empty text leaves that area
    // without highlight.
    if (!text.isEmpty())
        QItemDelegate::drawDisplay(painter, option, rect, text);
}

// Left empty so that no focus rectangle appears.
void QZORDelegate::drawFocus(QPainter *, const QStyleOptionViewItem &, const QRect &) const {}

bool QZORDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(object);
    if (!editor)
        return QItemDelegate::eventFilter(object, event);
    if (event->type() == QEvent::FocusOut) {
        // When a popup such as a context menu takes the focus, the decision is left to
        // QItemDelegate and the editor is not closed here.
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
            Q_EMIT commitData(editor);
            Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
            // Handled completely; passing it on could make the base class commit and close a
            // second time.
            return true;
        }
    } else if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Plain Down commits and closes, then still reaches the base filter below. With a modifier
        // it is left to the base class alone.
        if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier) {
            Q_EMIT commitData(editor);
            Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
        } else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Q_EMIT commitData(editor);
            // Return and Enter carry on editing in the next item, unlike Down and loss of focus,
            // which only close.
            Q_EMIT closeEditor(editor, QAbstractItemDelegate::EditNextItem);
            return true;
        }
    }
    return QItemDelegate::eventFilter(object, event);
}
