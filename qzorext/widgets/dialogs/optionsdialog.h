#pragma once

#include "qzorext_export.h"

#include "widgets/dialogs/qzordialog.h"

#include <QList>

class OptionsPage;
class QDialogButtonBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QScrollArea;
class QStackedWidget;

// The application's preferences dialog: a list of panes on the left, the current pane's page on
// the right under a bold heading and its icon, and Help, "Restore &Defaults", OK, Cancel and
// Apply below. It asks before leaving a modified page, validates before saving and enables
// Apply exactly while the current page reports changes. The dialog owns the pages once they
// are added. Apply, OK and Restore Defaults act on the current page; with no page they do
// nothing (OK then only accepts). GUI thread only.
class QZOREXT_EXPORT OptionsDialog : public QZORDialog
{
    Q_OBJECT

public:
    explicit OptionsDialog(QWidget *parent = nullptr);

    void addPage(OptionsPage *page);
    // A page inserted as the stack's current page (the first one added) is loaded at once.
    void insertPage(int index, OptionsPage *page);
    int count() const { return pages_.size(); }
    int currentIndex() const;
    // Null when the current index lies outside the pages.
    OptionsPage *currentPage() const;
    // The page made current each time the dialog is shown.
    void setStartIndex(int index) { startIndex_ = index; }
    // Room for the largest page and title, capped at 90 % of the screen in each direction.
    QSize computeSizeHint() const;

    void setVisible(bool visible) override;

public Q_SLOTS:
    void setCurrentIndex(int index);
    void resetPage();
    void restoreDefaults();
    // False when the page is invalid or failed to save; true also when there was nothing to save.
    bool applyChanges();
    // True when the dialog may leave the current page.
    bool askUserToSaveChanges();
    void onOk();
    void onSubtitleChanged(const QString &subTitle);
    void loadSettings() override;
    void saveSettings() override;

Q_SIGNALS:
    // A page was saved successfully.
    void settingsApplied();
    // Puts the pane selection back after a refused switch (queued inside the dialog).
    void requestIndexChange(int index);

private Q_SLOTS:
    void onItemChange(QListWidgetItem *current, QListWidgetItem *previous);
    void onModificationChange(bool modified);

private:
    QDialogButtonBox *buttonBox_ = nullptr;
    QListWidget *panes_ = nullptr;
    QStackedWidget *stack_ = nullptr;
    QLabel *heading_ = nullptr;
    QLabel *iconLabel_ = nullptr;
    QList<OptionsPage *> pages_;
    QScrollArea *scrollArea_ = nullptr;
    int startIndex_ = 0;
};
