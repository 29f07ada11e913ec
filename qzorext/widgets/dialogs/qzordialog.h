#pragma once

#include "qzorext_export.h"

#include "widgets/dialogs/qzorstringpairlist.h"

#include <QDialog>

class QZORHelpButtonController;
class QZORPushButton;

namespace ui {
namespace param {
namespace model {
class ValidateFields;
} // namespace model
} // namespace param
} // namespace ui

// The base of the library's dialogs: a Help button (placed by the derived dialog through
// addHelpButton()) and F1 bound to help contexts; a group of field validators that must all be
// valid before OK closes the dialog; loadSettings() before exec() and saveSettings() when it
// finishes, with the size remembered per name in the settings group "GUI"; a report of every
// shown dialog with an object name to the usage statistics; an optional "Show Changes" button.
// exec() lifts the caller's override cursors for the time of the run. GUI thread only.
class QZOREXT_EXPORT QZORDialog : public QDialog
{
    Q_OBJECT

public:
    explicit QZORDialog(QWidget *parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());
    QZORDialog(const QString &helpContext, QWidget *parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());
    QZORDialog(const QZORStringPairList &helpContexts, QWidget *parent = nullptr,
               Qt::WindowFlags f = Qt::WindowFlags());

    // Shows or hides the Help button as its contexts say and returns it, for the derived
    // dialog's button row. The button belongs to the dialog.
    QWidget *addHelpButton();

    // A non-null group replaces the current one and becomes the dialog's child (the replaced
    // one stays a child too); null is ignored.
    void setValidatedFields(ui::param::model::ValidateFields *fields);
    ui::param::model::ValidateFields *validatedFields() const { return validatedFields_; }

    // The dialog must have a layout: true lets the user resize it (with a size grip), false
    // fixes it at its layout's size.
    void setResizable(bool resizable);

    // Adds "Show Changes" first in the dialog's button box (when it has one with a horizontal
    // layout); it shows the HTML in the help viewer.
    void addShowChangesButton(const QString &html);

    // 90 % of the screen that holds position; fromPosition leaves only the room to the right
    // of and below it.
    static QSize maximumZorDialogSize(const QPoint &position, bool fromPosition);

    QSize sizeHint() const override;

public Q_SLOTS:
    void accept() override;
    // Going from hidden to visible, the dialog is first placed by centerWindow().
    void setVisible(bool visible) override;
    int exec() override;
    virtual void loadSettings();
    virtual void saveSettings();
    // Brings a dialog back onto the screen when its frame lies entirely off it.
    void adjustWindowPosition();
    void setHelpContext(const QString &context);
    void setHelpContexts(const QZORStringPairList &helpContexts);

protected Q_SLOTS:
    void showChanges();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

    // Read and write name + "Width" and name + "Height" in the group "GUI"; sizeHint() then
    // answers the remembered size (a missing part from the layout).
    void loadSizeSettings(const QString &name);
    void saveSizeSettings(const QString &name);
    // The size loadSizeSettings() found; -1 for a part that is not stored.
    QSize rememberedSize() const { return QSize(rememberedWidth_, rememberedHeight_); }
    void setRememberedSize(const QSize &size);

private:
    void setUp();

    int rememberedWidth_ = -1;
    int rememberedHeight_ = -1;
    QZORHelpButtonController *helpController_ = nullptr;
    QZORPushButton *helpButton_ = nullptr;
    ui::param::model::ValidateFields *validatedFields_ = nullptr;
    QString showChangesText_;
};
