/*
 * Besides naming, click signals and passing on Tab focus, this code lines up label columns across
 * nested layouts. alignLabels() first collects the labels with their indents and finds the
 * furthest right edge, then sets minimum widths so that each label reaches it.
 */
#include "widgets/controls/qzorlabel.h"

#include "widgets/controls/focuspass_p.h"

#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QVariant>

const char *const QZORLabel::kAffectsAlignmentPropName = "affectsAlign";
const char *const QZORLabel::kExcludeAlignmentPropName = "excludeAlign";

QZORLabel::QZORLabel(const QString &name, const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setObjectName(QStringLiteral("lbl") + name);
}

QZORLabel::QZORLabel(const QString &name, QWidget *parent) : QZORLabel(name, QString(), parent) {}

void QZORLabel::scaleFont(double factor)
{
    QFont f = font();
    // Scales the current size, so calls add up: 10 pt scaled twice by 1.2 gives 14.4 pt.
    f.setPointSizeF(f.pointSizeF() * factor);
    setFont(f);
}

void QZORLabel::mousePressEvent(QMouseEvent *event)
{
    Q_EMIT clicked();
    QLabel::mousePressEvent(event);
}

void QZORLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    Q_EMIT doubleClicked();
    // QWidget's default handler calls mousePressEvent(), so clicked is emitted again after
    // doubleClicked.
    QWidget::mouseDoubleClickEvent(event);
}

void QZORLabel::focusInEvent(QFocusEvent *event)
{
    QLabel::focusInEvent(event);
    qzor::passTabFocus(this, event);
}

namespace {

bool countsForIndent(const QWidget *widget)
{
    if (qobject_cast<const QGroupBox *>(widget) || qobject_cast<const QFrame *>(widget))
        return true;
    const QVariant affects = widget->property(QZORLabel::kAffectsAlignmentPropName);
    return affects.isValid() && affects.toBool();
}

int layoutIndent(const QLayout *layout)
{
    int indent = 0;
    // Climbs past the alignment root up to the window. What lies above the root adds equally to
    // each label's indent and cancels out in alignLabels().
    for (const QWidget *w = layout->parentWidget(); w; w = w->parentWidget()) {
        if (!countsForIndent(w))
            continue;
        indent += w->contentsMargins().left();
        if (w->layout())
            indent += w->layout()->contentsMargins().left();
    }
    return indent;
}

QLabel *alignableLabel(QLayoutItem *item)
{
    if (!item || !item->widget())
        return nullptr;
    auto *label = qobject_cast<QLabel *>(item->widget());
    if (!label || label->property(QZORLabel::kExcludeAlignmentPropName).toBool())
        return nullptr;
    return label;
}

// The labels of a layout's first column; none for layouts that are not two-column forms.
QList<QLabel *> labelColumn(QLayout *layout)
{
    QList<QLabel *> labels;
    if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
        if (grid->columnCount() != 2)
            return labels;
        for (int r = 0; r < grid->rowCount(); ++r) {
            QLayoutItem *item = grid->itemAtPosition(r, 0);
            // An item found in both columns spans them, such as a heading, and is no column label.
            if (item && item == grid->itemAtPosition(r, 1))
                continue;
            if (QLabel *label = alignableLabel(item))
                labels.append(label);
        }
    } else if (auto *form = qobject_cast<QFormLayout *>(layout)) {
        // Wrapping policies can put a label above its field, where a common right edge has no use.
        if (form->rowWrapPolicy() != QFormLayout::DontWrapRows)
            return labels;
        for (int r = 0; r < form->rowCount(); ++r) {
            if (QLabel *label = alignableLabel(form->itemAt(r, QFormLayout::LabelRole)))
                labels.append(label);
        }
    }
    return labels;
}

} // namespace

void QZORLabel::alignLabels(QWidget *root, bool useSizeHint)
{
    if (!root)
        return;
    QHash<QLabel *, int> indents;
    int maxWidth = 0;
    for (QLayout *layout : root->findChildren<QLayout *>()) {
        const int indent = layoutIndent(layout);
        for (QLabel *label : labelColumn(layout)) {
            indents.insert(label, indent);
            int width = label->width();
            if (useSizeHint) {
                label->setMinimumWidth(0);
                width = label->sizeHint().width();
            }
            // A label 80 wide at indent 12 ends at 92, one 50 wide at indent 24 at 74, so maxWidth
            // is 92.
            maxWidth = qMax(maxWidth, width + indent);
        }
    }
    // In that example the minimum widths become 80 and 68, and both labels end at 92. No label
    // gets less than its measured width, since maxWidth is at least width plus indent.
    for (auto it = indents.constBegin(); it != indents.constEnd(); ++it)
        it.key()->setMinimumWidth(maxWidth - it.value());
}
