/*
 * Draws check boxes and disclosure buttons in header sections and turns clicks on them into
 * header-data changes followed by a signal. The model holds both states; this object keeps the
 * labels, the sections disabled through it and the section last pressed. A click counts when press
 * and release both fall on a control of the same section; the toggle then writes the model,
 * schedules a repaint and emits. Painting and the check-box hit test share initItemOption, except
 * where the whole section takes the click.
 */
#include "widgets/itemviews/qzorheaderview.h"

#include "core/qzoriconcache.h"
#include "models/qzorblankrowmodel.h"
#include "models/qzoritemdatarole.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionViewItem>

QZORHeaderView::QZORHeaderView(const QString &objectName, Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
{
    setObjectName(QStringLiteral("tblHdr") + objectName);
}

QZORHeaderView::QZORHeaderView(Qt::Orientation orientation, QWidget *parent)
    : QZORHeaderView(QString(), orientation, parent)
{}

void QZORHeaderView::setHeaderData(int section, const QString &text, bool checkable)
{
    // Stored before the model check, so the label can be measured even when there is no model to
    // take the roles.
    headerTexts_.insert(section, text);
    if (!model())
        return;
    model()->setHeaderData(section, orientation(), int(Qt::AlignVCenter), Qt::TextAlignmentRole);
    if (checkable) {
        model()->setHeaderData(section, orientation(), int(Qt::Unchecked), Qt::CheckStateRole);
        // The empty display text makes initItemOption fall back to the stored label.
        model()->setHeaderData(section, orientation(), QString(), Qt::DisplayRole);
    } else {
        model()->setHeaderData(section, orientation(), text, Qt::DisplayRole);
    }
    model()->setHeaderData(section, orientation(), text, Qt::ToolTipRole);
}

// The set is separate from the model's role, so enabling a section here does not lift a
// CheckBoxDisabledRole the model still reports.
void QZORHeaderView::enableSection(int section, bool enable)
{
    disabledSections_.remove(section);
    if (!enable)
        disabledSections_.insert(section);
    update();
    // Sections are painted on the viewport, which update() on the header itself does not repaint.
    viewport()->update();
}

bool QZORHeaderView::headerHasCheckbox(int section) const
{
    // Presence is the validity of the role, not its value: an unchecked box holds 0, yet it
    // counts.
    return model() && model()->headerData(section, orientation(), Qt::CheckStateRole).isValid();
}

bool QZORHeaderView::headerHasDisclosureButton(int section) const
{
    return model() && model()->headerData(section, orientation(), DisclosureRole).isValid();
}

bool QZORHeaderView::isCheckBoxEnabled(int section) const
{
    if (disabledSections_.contains(section))
        return false;
    // A section without the role counts as enabled, since an invalid variant reads as false.
    return !(model() && model()->headerData(section, orientation(), CheckBoxDisabledRole).toBool());
}

void QZORHeaderView::toggleCheckBox(int section)
{
    if (!model())
        return;
    // With a blank-row model, a row count of 1 leaves 1 - 1 = 0 data rows and the toggle is
    // refused; a count of 3 leaves 2.
    const int dataRows = model()->rowCount() - (qobject_cast<QZORBlankRowModel *>(model()) ? 1 : 0);
    if (dataRows < 1 || !isCheckBoxEnabled(section))
        return;
    // Anything but fully checked becomes checked, so a partially checked box goes to checked
    // first.
    const bool checked = model()->headerData(section, orientation(), Qt::CheckStateRole).toInt() != Qt::Checked;
    model()->setHeaderData(section, orientation(), int(checked ? Qt::Checked : Qt::Unchecked), Qt::CheckStateRole);
    viewport()->update();
    // Emitted after the write, so a listener that reads the header data finds the new state.
    Q_EMIT checkBoxClicked(section, checked);
}

void QZORHeaderView::toggleDisclosureButton(int section)
{
    if (!headerHasDisclosureButton(section))
        return;
    // 1 becomes 0 and any other value becomes 1.
    const int state = model()->headerData(section, orientation(), DisclosureRole).toInt() == 1 ? 0 : 1;
    model()->setHeaderData(section, orientation(), state, DisclosureRole);
    viewport()->update();
    Q_EMIT disclosureStateChanged(section, state == 0);
}

int QZORHeaderView::dataSectionCount() const
{
    const int n = count();
    // Five sections with a disclosure button in the last give 4; a button in an earlier section is
    // still counted. The n > 0 test keeps an empty header from asking about section -1.
    return n > 0 && headerHasDisclosureButton(n - 1) ? n - 1 : n;
}

int QZORHeaderView::calcSectionMinSize(int section) const
{
    // The stored label is measured, not the model's text, because a checkable section's display
    // text is empty.
    const QString label = headerTexts_.value(section);
    const int labelWidth = fontMetrics().size(Qt::TextSingleLine | Qt::TextExpandTabs, label).width();
    const QStyle *s = style();
    int width;
    if (headerHasCheckbox(section)) {
        width = labelWidth + s->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this)
                + s->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this);
    } else {
        const int controls = s->pixelMetric(QStyle::PM_ButtonMargin, nullptr, this)
                             + s->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this)
                             + s->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this)
                             + s->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this)
                             + s->pixelMetric(QStyle::PM_ComboBoxFrameWidth, nullptr, this)
                             + s->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this)
                             + fontMetrics().horizontalAdvance(QStringLiteral("      "));
        // The label and the controls share the larger of their widths: a label of 40 against
        // controls of 70 gives 70, a label of 90 gives 90, both before the grip margin.
        width = qMax(labelWidth, controls);
    }
    return width + s->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
}

// The widest minimum, not the sum: check-box sections that need 60 and 80 give 80, and no check
// box at all gives 0.
int QZORHeaderView::calcCheckboxSectionsSize() const
{
    int size = 0;
    for (int section = 0; section < headerTexts_.size(); ++section)
        if (headerHasCheckbox(section))
            size = qMax(size, calcSectionMinSize(section));
    return size;
}

// The result is in viewport coordinates, the same as the mouse positions tested against it, so
// scrolling is already accounted for.
QRect QZORHeaderView::sectionRect(int section) const
{
    const int position = sectionViewportPosition(section);
    if (orientation() == Qt::Horizontal)
        return QRect(position, 0, sectionSize(section), viewport()->height());
    return QRect(0, position, viewport()->width(), sectionSize(section));
}

// Needs a model. paintSection returns early without one, and checkBoxRect gets here only after
// headerHasCheckbox has found one.
void QZORHeaderView::initItemOption(QStyleOptionViewItem *option, int section, const QRect &rect) const
{
    option->initFrom(this);
    option->rect = rect;
    option->features = QStyleOptionViewItem::HasDisplay;
    option->backgroundBrush = Qt::transparent;
    QString text = model()->headerData(section, orientation(), Qt::DisplayRole).toString();
    if (text.isEmpty())
        text = headerTexts_.value(section);
    option->text = text;
    const QVariant font = model()->headerData(section, orientation(), Qt::FontRole);
    if (font.isValid())
        option->font = font.value<QFont>();
    const QVariant alignment = model()->headerData(section, orientation(), Qt::TextAlignmentRole);
    option->displayAlignment =
        alignment.isValid() ? Qt::Alignment(alignment.toInt()) : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (headerHasCheckbox(section)) {
        option->features |= QStyleOptionViewItem::HasCheckIndicator;
        option->checkState = Qt::CheckState(model()->headerData(section, orientation(), Qt::CheckStateRole).toInt());
        if (!isCheckBoxEnabled(section)) {
            option->state &= ~QStyle::State_Enabled;
            // Without State_Enabled the style takes its colours from the Disabled group. A section
            // disabled through enableSection therefore looks greyed, while one disabled by the
            // model's role gets the active text colour back for its label.
            if (!disabledSections_.contains(section))
                option->palette.setColor(QPalette::Disabled, QPalette::Text,
                                         option->palette.color(QPalette::Active, QPalette::Text));
        }
    }
}

QRect QZORHeaderView::checkBoxRect(int section) const
{
    if (!headerHasCheckbox(section))
        return QRect();
    const QRect rect = sectionRect(section);
    // Where sections are not clickable, the whole horizontal section takes the click, less half
    // the grip margin at each end: a margin of 4 on a section 100 wide leaves 96. Otherwise just
    // the box, where the style places it, reacts.
    if (!sectionsClickable() && orientation() == Qt::Horizontal) {
        const int margin = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this) / 2;
        return rect.adjusted(margin, 0, -margin, 0);
    }
    QStyleOptionViewItem option;
    initItemOption(&option, section, rect);
    return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
}

QRect QZORHeaderView::disclosureRect(int section) const
{
    if (!headerHasDisclosureButton(section))
        return QRect();
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = sectionRect(section);
    return style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
}

void QZORHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (!model())
        return;
    // A disclosure section is nothing but a flat button, so it returns before the bevel, the sort
    // indicator and the label are drawn.
    if (headerHasDisclosureButton(logicalIndex)) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = rect;
        button.features = QStyleOptionButton::Flat;
        const bool open = model()->headerData(logicalIndex, orientation(), DisclosureRole).toInt() == 0;
        button.icon =
            QZORThemedIcon(open ? QStringLiteral(":/images/opened.png") : QStringLiteral(":/images/closed.png"));
        button.iconSize = QSize(20, 20);
        style()->drawControl(QStyle::CE_PushButton, &button, painter, this);
        return;
    }
    // The bevel without its text: the label is drawn once, by the item on top.
    QStyleOptionHeader header;
    initStyleOption(&header);
    header.rect = rect;
    header.section = logicalIndex;
    header.text.clear();
    if (isEnabled())
        header.state |= QStyle::State_Enabled;
    // The down arrow stands for ascending order, as in Qt's own header.
    if (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex)
        header.sortIndicator =
            sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown : QStyleOptionHeader::SortUp;
    painter->save();
    style()->drawControl(QStyle::CE_Header, &header, painter, this);
    painter->restore();
    QStyleOptionViewItem option;
    initItemOption(&option, logicalIndex, rect);
    painter->save();
    // Keeps a long label from running into the next section.
    painter->setClipRect(rect);
    style()->drawControl(QStyle::CE_ItemViewItem, &option, painter, this);
    painter->restore();
}

void QZORHeaderView::mousePressEvent(QMouseEvent *event)
{
    const int section = logicalIndexAt(event->pos());
    // Both rectangles are null for a section without that control, so contains() fails and nothing
    // is remembered.
    if (section >= 0
        && (checkBoxRect(section).contains(event->pos()) || disclosureRect(section).contains(event->pos())))
        pressedSection_ = section;
    QHeaderView::mousePressEvent(event);
}

void QZORHeaderView::mouseReleaseEvent(QMouseEvent *event)
{
    const int section = logicalIndexAt(event->pos());
    const int pressed = pressedSection_;
    // Cleared on every release, wherever it lands, so an old press cannot pair with a later
    // release.
    pressedSection_ = -1;
    if (section >= 0 && section == pressed) {
        // A release that toggles is not passed to the base, so it does not also count as a section
        // click.
        if (checkBoxRect(section).contains(event->pos())) {
            toggleCheckBox(section);
            return;
        }
        if (disclosureRect(section).contains(event->pos())) {
            toggleDisclosureButton(section);
            return;
        }
    }
    QHeaderView::mouseReleaseEvent(event);
}
