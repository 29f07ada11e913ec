#pragma once

#include "qzorext_export.h"

#include <QListView>

class QStringListModel;

// One column of the font chooser (families, styles or sizes): a read-only list of texts that
// reports the row that becomes current. Exported for the tests only. GUI thread only.
class QZOREXT_EXPORT QZORFontListView : public QListView
{
    Q_OBJECT

public:
    explicit QZORFontListView(QWidget *parent = nullptr);

    void setStringList(const QStringList &texts);
    QStringList stringList() const;
    int count() const;
    // The text of the current row; empty without one.
    QString currentText() const;
    // Empty for a row out of range.
    QString text(int row) const;
    // An out-of-range row leaves no row current.
    void setCurrentRow(int row);

Q_SIGNALS:
    void highlighted(int row);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    QStringListModel *model_ = nullptr;
};
