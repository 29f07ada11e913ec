/*
 * Builds a modal dialog around a tree or a flat list, drives either through the shared
 * IQZORSelectionWidget interface and hands back the selection on OK. The dialog sits on the stack
 * and owns its widgets, so the selection is read before the function returns. Default properties,
 * items and selection have to be set in that order.
 */
#include "forms/selection/qzorselectiondialog.h"

#include "core/qzoriconcache.h"
#include "forms/selection/qzorselectiontreewidget.h"
#include "forms/selection/qzorselectionwidget.h"
#include "widgets/dialogs/qzordialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

bool QZORSelectionDialog(const QStringList &items, const QStringList &selected, const QStringList &icons,
                         const QString &title, bool multiSelect, bool showFilter, bool checkedFirst, bool keepOrder,
                         QStringList &result, QWidget *parent, const QString &helpContext, const QString &treeDelimiter)
{
    QZORDialog dialog(QZORStringPairList{{helpContext, QString()}}, parent);
    dialog.setWindowTitle(title);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QZORDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(dialog.addHelpButton());
    bottom->addStretch();
    bottom->addWidget(buttons);

    IQZORSelectionWidget *widget = nullptr;
    if (!treeDelimiter.isEmpty()) {
        auto *tree = new QZORSelectionTreeWidget(&dialog, !multiSelect);
        tree->setDelimiter(treeDelimiter.at(0));
        widget = tree;
    } else {
        // The flat list's constructor takes multiSelect, showFilter and checkedFirst in the
        // opposite sense, hence the negations; keepOrder goes in as it is.
        widget = new QZORSelectionWidget(QString(), !multiSelect, QString(), !showFilter, !checkedFirst, keepOrder,
                                         QZORSelectionWidget::ItemsMode, &dialog);
    }

    const QString prefix = QStringLiteral(":/images/");
    QList<QIcon> iconList;
    for (const QString &name : icons)
        iconList << QZORThemedIcon(name.startsWith(prefix) ? name : prefix + name);
    QMap<QString, IQZORSelectionWidget::ItemProperties> properties;
    // A single icon becomes the default, which the tree puts on each item as it is made, so it
    // must be set before setItems().
    if (iconList.size() == 1) {
        IQZORSelectionWidget::ItemProperties shared;
        shared.icon = iconList.first();
        widget->setDefaultItemProperties(shared);
    } else if (iconList.size() > 1) {
        // Stops at the shorter list: with five items and three icons the last two get no entry and
        // fall back to the defaults. Items of the same name share one entry, in which the last
        // icon wins.
        for (int i = 0; i < items.size() && i < iconList.size(); ++i) {
            IQZORSelectionWidget::ItemProperties own;
            own.icon = iconList.at(i);
            properties.insert(items.at(i), own);
        }
    }
    widget->setItems(items, properties);
    widget->setSelection(selected);

    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(widget);
    layout->addLayout(bottom);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    result = widget->selection();
    return true;
}
