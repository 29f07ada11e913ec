/*
 * Drives a presets menu from two sources: the receiver, which supplies and accepts the form's
 * values, and the store, which keeps the named sets. Each time the menu is about to show,
 * updateMenu() discards its entries and builds new ones, writing the id of a set into the object
 * name of its action. The slots later read that object name back, so it is the link between an
 * entry and the store. Loading moves values from store to receiver, saving moves them the other
 * way. Call setReceiver() first, because without a receiver the menu stays empty.
 */
#include "forms/presets/qzordefaultsbuttonimpl.h"

#include "forms/presets/qzoridefaultsreceiver.h"
#include "forms/presets/qzorsavedefaultsdlg.h"
#include "widgets/dialogs/qzormessagebox.h"

#include <qzorcore/qzorcore.h>
#include <qzorcore/qzorstringcodecs.h>
#include <qzorhelp/qzorhelpassistant.h>
#include <uiparammodel/defaultmanager.h>

#include <QMenu>
#include <QScopedPointer>

using ui::param::model::DefaultManager;

namespace {

const QString kNewPresetId = QStringLiteral("ZOR_NEW_PRESET");
const QString kHelpKeyword = QStringLiteral("ls_parameter_presets");

// States a form reports for groups its factory defaults leave empty.
bool isUnusedGroupState(const QString &value)
{
    return value == QLatin1String("ZOR_DISCLOSURE_CLOSED") || value == QLatin1String("ZOR_DISCLOSURE_OPEN")
           || value
                  == QLatin1String("AUTH_INFO_GROUP,NO,AUTH_METHOD,<lt>Unused<gt>,NAMED_CONNECTION,<lt>Unused<gt>,"
                                   "AUTH_USERNAME,<lt>Unused<gt>,AUTH_PASSWORD,<Unused>");
}

// The object name carries the set id that actionTriggered() loads. An entry that already matches
// the form is checked and disabled, since loading it would change nothing.
QAction *addLoadEntry(QMenu *menu, const QString &text, const QString &id, bool matches)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(id);
    action->setCheckable(true);
    action->setChecked(matches);
    action->setEnabled(!matches);
    return action;
}

} // namespace

QZORIDefaultsReceiver::~QZORIDefaultsReceiver() = default;

QZORDefaultsButtonImpl::QZORDefaultsButtonImpl(QWidget *parent) : QObject(parent), store_(new DefaultManager)
{
    menu_ = new QMenu(parent);
    menu_->setObjectName(QStringLiteral("PresetsMenu"));
    connect(menu_, &QMenu::aboutToShow, this, &QZORDefaultsButtonImpl::updateMenu);
    connect(menu_, &QMenu::triggered, this, &QZORDefaultsButtonImpl::actionTriggered);
}

QZORDefaultsButtonImpl::~QZORDefaultsButtonImpl()
{
    // The guarded pointer is null if the button has already destroyed the menu, and deleting null
    // does nothing.
    delete menu_;
    delete store_;
}

// A null receiver leaves the store on its previous context.
void QZORDefaultsButtonImpl::setReceiver(QZORIDefaultsReceiver *receiver)
{
    receiver_ = receiver;
    if (receiver_)
        store_->setContext(receiver_->getContext());
}

// Factory defaults are kept as a set under a reserved id, so they can be loaded and compared
// through the same lookups as named presets.
void QZORDefaultsButtonImpl::setZORDefaults(const QHash<QString, QString> &values)
{
    store_->updateDefaultSetValues(DefaultManager::kZorDefaultSetId, values);
}

void QZORDefaultsButtonImpl::setToPrimaryDefaultSet()
{
    const QHash<QString, QString> values = store_->getValuesForPrimaryDefaultSet();
    if (!values.isEmpty() && receiver_)
        receiver_->setCurrentValuesFromPresets(values);
}

// Walks the current values, not the preset, so a preset key the form does not report is ignored.
// With current {A=1, B=2}, preset {A=1} and defaults {B=2} the result is true; with B=3 in current
// it is false. A key found in neither hash does not count against the match, and an empty current
// matches any preset.
bool QZORDefaultsButtonImpl::presetMatches(const QHash<QString, QString> &preset,
                                           const QHash<QString, QString> &current,
                                           const QHash<QString, QString> &zorDefaults)
{
    for (auto it = current.constBegin(); it != current.constEnd(); ++it) {
        if (it.value() == QZORCore::kInactiveString)
            continue;
        const auto inPreset = preset.constFind(it.key());
        if (inPreset != preset.constEnd()) {
            if (inPreset.value() != it.value())
                return false;
            // The preset's own value decides; the factory default is consulted just for keys the
            // preset lacks.
            continue;
        }
        const auto inDefaults = zorDefaults.constFind(it.key());
        if (inDefaults != zorDefaults.constEnd() && inDefaults.value() != it.value())
            return false;
    }
    return true;
}

// Stricter than presetMatches() about unknown keys: one that the defaults lack counts as a change
// unless it ends in "_STATE".
bool QZORDefaultsButtonImpl::matchesZorDefaults(const QHash<QString, QString> &current,
                                                const QHash<QString, QString> &zorDefaults)
{
    if (current == zorDefaults)
        return true;
    for (auto it = current.constBegin(); it != current.constEnd(); ++it) {
        if (it.value() == QZORCore::kInactiveString)
            continue;
        const auto inDefaults = zorDefaults.constFind(it.key());
        if (inDefaults == zorDefaults.constEnd()) {
            if (!it.key().endsWith(QLatin1String("_STATE")))
                return false;
            continue;
        }
        if (inDefaults.value() == it.value())
            continue;
        // A differing value is forgiven under two conditions together: the default is empty and
        // the form reports one of the unused group texts. A default of "x" against a closed group
        // is still a change.
        if (!(inDefaults.value().isEmpty() && isUnusedGroupState(it.value())))
            return false;
    }
    return true;
}

void QZORDefaultsButtonImpl::updateMenu()
{
    // Clearing deletes the actions the menu owns, so the help pointer must be reset with it;
    // otherwise actionTriggered() would compare against a dangling address.
    menu_->clear();
    helpAction_ = nullptr;
    if (!receiver_)
        return;

    // One snapshot of the form serves all the comparisons below, so the check marks agree with
    // each other.
    const QHash<QString, QString> current = receiver_->getCurrentValuesForPresets();
    primarySet_ = store_->getPrimaryDefaultSetName();
    // Copying has to come before the sets are listed, so that copied presets appear in this same
    // menu. The primary set is read again because the copy may have supplied one, and clearing the
    // list keeps the copy from being repeated at the next opening.
    if (primarySet_.isEmpty() && !alternateContexts_.isEmpty()) {
        store_->copyContext(alternateContexts_);
        primarySet_ = store_->getPrimaryDefaultSetName();
        alternateContexts_.clear();
    }
    const bool hasZor = store_->hasZORDefaultValues();
    const QHash<QString, QString> zor =
        hasZor ? store_->getValuesForDefaultSet(DefaultManager::kZorDefaultSetId) : QHash<QString, QString>();
    const QHash<QString, QString> sets = store_->getDefaultSets();
    // Hash keys come in no defined order, so they are sorted to keep the entries stable between
    // openings.
    const QStringList names = QZORSortStringList(sets.keys(), QZORSortNatural);

    for (const QString &name : names) {
        const QString id = sets.value(name);
        addLoadEntry(menu_, tr("Load '%0'").arg(name), id,
                     presetMatches(store_->getValuesForDefaultSet(id), current, zor));
    }
    if (hasZor)
        addLoadEntry(menu_, tr("Load ZOR Defaults"), DefaultManager::kZorDefaultSetId,
                     matchesZorDefaults(current, zor));
    // Without presets or factory defaults there is nothing above to separate.
    if (!menu_->isEmpty())
        menu_->addSeparator();

    QMenu *saveMenu = menu_->addMenu(tr("&Save As"));
    saveMenu->menuAction()->setObjectName(QStringLiteral("PresetsSaveAsMenu"));
    connect(saveMenu, &QMenu::triggered, this, &QZORDefaultsButtonImpl::saveActionTriggered);
    // This marker takes the place of a set id and tells saveActionTriggered() to ask for a name.
    saveMenu->addAction(tr("New Preset..."))->setObjectName(kNewPresetId);

    if (!sets.isEmpty()) {
        QMenu *preferredMenu = menu_->addMenu(tr("&Change Default Set"));
        preferredMenu->menuAction()->setObjectName(QStringLiteral("PresetsChangeDefaultsMenu"));
        connect(preferredMenu, &QMenu::triggered, this, &QZORDefaultsButtonImpl::changePreferredActionTriggered);
        QMenu *deleteMenu = menu_->addMenu(tr("Delete"));
        deleteMenu->menuAction()->setObjectName(QStringLiteral("PresetsDeleteMenu"));
        saveMenu->addSeparator();
        // The same id goes into all three submenus; which slot receives the action decides whether
        // the set is deleted, overwritten or made the default.
        for (const QString &name : names) {
            const QString id = sets.value(name);
            deleteMenu->addAction(name)->setObjectName(id);
            saveMenu->addAction(name)->setObjectName(id);
            QAction *preferred = preferredMenu->addAction(name);
            preferred->setObjectName(id);
            preferred->setCheckable(true);
            // The primary set is a hash looked up by preset name, not by id.
            preferred->setChecked(primarySet_.contains(name));
        }
        if (hasZor) {
            QAction *zorPreferred = preferredMenu->addAction(tr("ZOR Defaults"));
            zorPreferred->setObjectName(DefaultManager::kZorDefaultSetId);
            zorPreferred->setCheckable(true);
            // With no primary set, the factory defaults are shown as the default choice.
            zorPreferred->setChecked(primarySet_.isEmpty());
        }
        connect(deleteMenu, &QMenu::triggered, this, &QZORDefaultsButtonImpl::deleteActionTriggered);
    }

    if (QZORHelpAssistant::hasKeyword(kHelpKeyword)) {
        menu_->addSeparator();
        helpAction_ = menu_->addAction(tr("&Help - Presets"));
    }
}

QWidget *QZORDefaultsButtonImpl::dialogParent() const
{
    // The constructor takes a widget as parent, so the cast gives back the button.
    return qobject_cast<QWidget *>(parent());
}

void QZORDefaultsButtonImpl::actionTriggered(QAction *action)
{
    // Testing the action for null first matters: helpAction_ is null when there is no help entry,
    // and two null pointers would compare equal.
    if (action && action == helpAction_) {
        QZORHelpAssistant::instance().showHelp(kHelpKeyword, true);
        return;
    }
    // Entries of the submenus reach this slot too; their own slots handle them.
    if (!action || !receiver_ || !menu_->actions().contains(action) || action->menu())
        return;
    // Named presets and the factory defaults take the same path here, as both carry a set id.
    const QString id = action->objectName();
    if (!id.isEmpty())
        receiver_->setCurrentValuesFromPresets(store_->getValuesForDefaultSet(id));
}

void QZORDefaultsButtonImpl::saveActionTriggered(const QAction *action)
{
    if (!action || !receiver_)
        return;
    const QString id = action->objectName();
    // The dialog creates the set itself, so its result is not needed here.
    if (id == kNewPresetId) {
        QScopedPointer<QZORSaveDefaultsDlg> dialog(new QZORSaveDefaultsDlg(receiver_, store_, dialogParent()));
        dialog->exec();
        return;
    }
    // Any other id is an existing preset, whose values are replaced by what the form shows now,
    // without asking first.
    if (!store_->updateDefaultSetValues(id, receiver_->getCurrentValuesForPresets()))
        QZORMessageBox::showError(dialogParent(), tr("Failed to update preset values for '%0'").arg(action->text()),
                                  QString(), tr("Error Saving Preset"));
}

void QZORDefaultsButtonImpl::changePreferredActionTriggered(const QAction *action)
{
    if (!action || action->objectName().isEmpty())
        return;
    // Qt toggles a checkable action before it emits triggered, so isChecked() is the new state:
    // true for an entry just chosen, false for one that was already checked.
    store_->updatePrimaryDefaultSet(action->objectName(), action->isChecked());
}

void QZORDefaultsButtonImpl::deleteActionTriggered(const QAction *action)
{
    if (!action || action->objectName().isEmpty())
        return;
    // No menu update is needed after removal, since the entries are rebuilt at the next opening.
    if (QZORMessageBox::showOkCancel(dialogParent(),
                                     tr("Are you sure you wish to delete the '%0' preset?").arg(action->text()),
                                     QString(), tr("Delete Confirmation")))
        store_->removeDefaultSet(action->objectName());
}
