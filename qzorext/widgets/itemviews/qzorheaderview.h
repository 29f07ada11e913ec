#pragma once

#include "qzorext_export.h"

#include <QHeaderView>
#include <QMap>
#include <QSet>

// A header whose sections can carry a check box (the check state is the model's header data
// under Qt::CheckStateRole) or a disclosure button (DisclosureRole: 0 open, 1 closed). A
// checkable section's label is drawn by the header itself, so the model's display text stays
// empty. The header never changes rows; listeners of its signals do. GUI thread only.
class QZOREXT_EXPORT QZORHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    QZORHeaderView(const QString &objectName, Qt::Orientation orientation, QWidget *parent = nullptr);
    explicit QZORHeaderView(Qt::Orientation orientation, QWidget *parent = nullptr);

    // Needs a model; sets the label, the tool tip and, when checkable, an unchecked box.
    void setHeaderData(int section, const QString &text, bool checkable);
    // A section disabled here ignores clicks whatever CheckBoxDisabledRole says.
    void enableSection(int section, bool enable);
    bool headerHasCheckbox(int section) const;
    bool headerHasDisclosureButton(int section) const;
    // Does nothing while the table holds no data rows (a blank-row model's blank row does
    // not count) or while the box is disabled.
    void toggleCheckBox(int section);
    void toggleDisclosureButton(int section);
    // The section count without a trailing disclosure-button section, which holds no data.
    int dataSectionCount() const;
    int calcSectionMinSize(int section) const;
    int calcCheckboxSectionsSize() const;

Q_SIGNALS:
    void checkBoxClicked(int section, bool checked);
    // open: the button's state is now 0.
    void disclosureStateChanged(int section, bool open);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool isCheckBoxEnabled(int section) const;
    QRect sectionRect(int section) const;
    QRect checkBoxRect(int section) const;
    QRect disclosureRect(int section) const;
    void initItemOption(QStyleOptionViewItem *option, int section, const QRect &rect) const;

    QMap<int, QString> headerTexts_;
    QSet<int> disabledSections_;
    int pressedSection_ = -1;
};
