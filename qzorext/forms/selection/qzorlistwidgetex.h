#pragma once

#include "qzorext_export.h"

#include <QStringList>
#include <QWidget>

class QZORPushButton;
class QZORStringListModel;
class QZORTableWidget;

// A one-column list of strings in a table: read-only with extended row selection, or editable
// with a blank row for new entries and an "Import..." button that appends the lines of a text
// file. Strings named invalid show the theme's invalid colour and a tool tip after the next
// addition, removal or move. All parts are children of the widget. GUI thread only.
class QZOREXT_EXPORT QZORListWidgetEx : public QWidget
{
    Q_OBJECT

public:
    enum WigdetOptions : qint32 { ReadOnly = 0, EditableWithImport = 1 };

    explicit QZORListWidgetEx(WigdetOptions options = ReadOnly, QWidget *parent = nullptr);

    QStringList items() const;
    // Validity marks are not refreshed.
    void setItems(const QStringList &items);
    void addItem(const QString &item);
    // Every occurrence of every listed string.
    void removeItems(const QStringList &items);
    // Marks follow at the next refresh.
    void setInvalidItems(const QStringList &items, const QString &toolTip);

    QZORTableWidget *table() const { return table_; }

Q_SIGNALS:
    // Rows were removed by the user.
    void dataChanged();

protected Q_SLOTS:
    void onRowMoved(int from, int to);

protected:
    void setupUi();
    void updateItemValidity();

private Q_SLOTS:
    void importItems();

private:
    QZORStringListModel *model_ = nullptr;
    QStringList invalidItems_;
    QString invalidToolTip_;
    QZORTableWidget *table_ = nullptr;
    QZORPushButton *importButton_ = nullptr;
    WigdetOptions options_ = ReadOnly;
};
