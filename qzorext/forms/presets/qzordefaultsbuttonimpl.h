#pragma once

#include "qzorext_export.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QAction;
#include <QMenu>
class QWidget;
class QZORIDefaultsReceiver;

namespace ui {
namespace param {
namespace model {
class DefaultManager;
} // namespace model
} // namespace param
} // namespace ui

// What the two presets buttons share: the presets menu, rebuilt from the preset store and the
// form's current values every time it is about to show, and the actions behind its entries
// (load, save as new or over a preset, choose the preferred set, delete, help). Owns the menu
// (a child of the button) and the store; the receiver is borrowed and must outlive this
// object. GUI thread only.
class QZOREXT_EXPORT QZORDefaultsButtonImpl : public QObject
{
    Q_OBJECT

public:
    // parent: the button; dialogs opened from the menu are its children.
    explicit QZORDefaultsButtonImpl(QWidget *parent);
    ~QZORDefaultsButtonImpl() override;

    QMenu *defaultsMenu() const { return menu_; }
    // Also points the store at the receiver's context; null empties the menu.
    void setReceiver(QZORIDefaultsReceiver *receiver);
    QZORIDefaultsReceiver *receiver() const { return receiver_; }
    // Contexts whose presets are copied, once, into this one while it has none.
    void setAlternateContexts(const QStringList &contexts) { alternateContexts_ = contexts; }
    // Declares the factory defaults of the form's context.
    void setZORDefaults(const QHash<QString, QString> &values);
    // Loads the preferred set into the receiver, when there is one with values.
    void setToPrimaryDefaultSet();
    ui::param::model::DefaultManager *store() const { return store_; }

    // Whether a preset's values are what the form shows: every current value (inactive cells
    // skipped) equals the preset's, or, for a key the preset lacks, the factory default's.
    static bool presetMatches(const QHash<QString, QString> &preset, const QHash<QString, QString> &current,
                              const QHash<QString, QString> &zorDefaults);
    // Whether the form shows the factory defaults: "_STATE" keys and the closed or unused
    // states of groups the defaults leave empty do not count as changes.
    static bool matchesZorDefaults(const QHash<QString, QString> &current, const QHash<QString, QString> &zorDefaults);

private Q_SLOTS:
    void updateMenu();
    void actionTriggered(QAction *action);
    void deleteActionTriggered(const QAction *action);
    void saveActionTriggered(const QAction *action);
    void changePreferredActionTriggered(const QAction *action);

private:
    QWidget *dialogParent() const;

    // A child of the button, deleted here; guarded in case the button's children go first.
    QPointer<QMenu> menu_;
    QZORIDefaultsReceiver *receiver_ = nullptr;
    QAction *helpAction_ = nullptr;
    ui::param::model::DefaultManager *store_ = nullptr;
    QHash<QString, QString> primarySet_;
    QStringList alternateContexts_;
};
