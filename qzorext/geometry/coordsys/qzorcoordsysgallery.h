#pragma once

#include "qzorext_export.h"
#include "widgets/dialogs/qzordialog.h"

#include <QList>
#include <QStringList>

class IZORCoordSysManager;
class QAbstractButton;
class QAbstractItemModel;
class QDialogButtonBox;
class QLabel;
class QModelIndex;
class QPushButton;
class QTimer;
class QZORComboBox;
class QZORLineEdit;
class QZORPushButton;
class QZORRowSelectModel;
class QZORSelectAllCheckBox;
class QZORSelectionWidget;
class QZORTableView;

// What the gallery shows and how it behaves.
enum CoordSysDialogMode : qint32 {
    CoordSysSelect = 0, // the catalogue; OK picks the current row
    CoordSysBrowse = 1, // the catalogue; Close, and a double-click shows the properties
    ProjCoordSysSelect = 2 // the projection library's table; OK picks the current row
};

// The settings the gallery takes from its mode.
struct QZORCoordSysGalleryConfig
{
    CoordSysDialogMode mode = CoordSysSelect;
    QList<int> defaultColumnWidths;
    QString columnWidthsName;
    int stretchColumn = 1;
    int nameRole = Qt::DisplayRole;
    int sortRole = Qt::DisplayRole;
    bool optionsVisible = true;
    bool propertiesVisible = true;
    QAbstractItemModel *sourceModel = nullptr; // not owned
};

// The dialog in which the user looks for a coordinate system and picks it: a sortable table with
// a text filter on one column or all, "Op&tions..." to choose the groups shown and "&Properties..."
// for the current row's property page. The column widths are kept per kind of table. The
// catalogue's models outlive the dialog; in ProjCoordSysSelect mode the table model is the
// dialog's child. GUI thread only.
class QZOREXT_EXPORT QZORCoordSysGallery : public QZORDialog
{
    Q_OBJECT

public:
    explicit QZORCoordSysGallery(CoordSysDialogMode mode = CoordSysSelect, QWidget *parent = nullptr);
    ~QZORCoordSysGallery() override;

    // The current row's name; empty without a current row.
    QString selectedCoordSys() const;
    QString selectedCoordSysDesc() const;
    // Makes the named row current, clearing a text filter that hides it; an unknown name makes
    // the first row current.
    void setCurrentCoordSys(const QString &name);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void loadSettings() override;
    void saveSettings() override;
    virtual void updateOkButtonState();
    virtual void updatePropertiesButtonState();

protected Q_SLOTS:
    void updateFilter();
    void updateButtonStates();
    void showProperties();
    void showOptions();

protected:
    QString text(const QModelIndex &index, int column) const;
    QString text(int row, int column) const;
    // Disabled buttons show the tool tip; enabled ones none. Null buttons are ignored.
    static void setButtonState(QAbstractButton *button, bool enabled, const QString &toolTip);

    QZORLineEdit *filterEdit_ = nullptr;
    QZORComboBox *columnCombo_ = nullptr;
    QZORTableView *table_ = nullptr;
    QLabel *noMatch_ = nullptr; // shown when the text filter leaves no row
    QPushButton *okButton_ = nullptr;
    QZORPushButton *optionsButton_ = nullptr;
    QZORPushButton *propertiesButton_ = nullptr;
    QZORSelectAllCheckBox *selectAll_ = nullptr;
    QZORRowSelectModel *rowProxy_ = nullptr;
    CoordSysDialogMode mode_ = CoordSysSelect;
    IZORCoordSysManager *manager_ = nullptr;
    QTimer *filterTimer_ = nullptr;
    QZORCoordSysGalleryConfig *config_ = nullptr;
    QMetaObject::Connection acceptOnDoubleClick_;

private:
    void setupUi();
    void loadColumnWidths();
    void saveColumnWidths();
    void moveCurrent(int step);
};

// The gallery with a check box in front of every row, for picking several systems.
class QZOREXT_EXPORT QZORCoordSysGalleryMultiSelect : public QZORCoordSysGallery
{
    Q_OBJECT

public:
    explicit QZORCoordSysGalleryMultiSelect(CoordSysDialogMode mode = CoordSysSelect, QWidget *parent = nullptr);

    // The checked systems, sorted by name, also those the text filter hides; both lists are
    // replaced.
    void selectedCoordSystems(QStringList &descriptions, QStringList &names) const;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void updateOkButtonState() override;

public Q_SLOTS:
    void selectAll();
    void deselectAll();
};

// "Visible Groups": which groups of the catalogue the galleries show.
class QZOREXT_EXPORT QZORCoordSysOptionsDialog : public QZORDialog
{
    Q_OBJECT

public:
    explicit QZORCoordSysOptionsDialog(QWidget *parent = nullptr);

    QZORSelectionWidget *selectionWidget() const { return selection_; }

private:
    QDialogButtonBox *buttons_ = nullptr;
    QZORSelectionWidget *selection_ = nullptr;
};
