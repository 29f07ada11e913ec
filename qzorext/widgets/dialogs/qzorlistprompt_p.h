#pragma once

#include "qzorext_export.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class QTimer;
namespace ui::param::model {
class StringValidator;
}

// The panel that asks for the element numbers of one list attribute (its list levels marked
// "{}", as in a{}.b.c{}) and expands the name into element names (a{1}.b.c{3}). Spin mode
// takes one number per level and updates at once; text-entry mode takes ranges ("0-5,6,7",
// at most 10,000 names in all levels together) and updates 250 ms after the last keystroke.
// GUI thread only.
class QZOREXT_EXPORT QZORListPrompt : public QWidget
{
    Q_OBJECT

public:
    QZORListPrompt(const QString &listAttribute, const QString &title, bool textEntry, bool allowEmpty,
                   QWidget *parent = nullptr);

    // The expanded names, duplicates removed (first kept); empty while an entry is invalid.
    QStringList results() const { return results_; }

Q_SIGNALS:
    void valueChanged();

public Q_SLOTS:
    void onWidgetChanged();
    void updateSelectionList();

private:
    // The numbers a level's entry gives: 1 for a spin box or a level kept whole, -1 when the
    // text does not parse.
    int levelCount(int entryIndex) const;
    // The product of the other levels' counts (a level that does not parse counts 1); stops
    // growing once past the cap.
    qint64 otherLevelsProduct(int entryIndex) const;
    void revalidateEntries();

    QStringList parts_;
    QList<QWidget *> entries_;
    QList<int> listPartIndexes_;
    bool textEntry_ = false;
    QStringList results_;
    QString listAttribute_;
    QTimer *timer_ = nullptr;
    bool allowEmpty_ = false;
    // Text-entry mode: the validator of each line edit, parallel to the entry widgets.
    QList<ui::param::model::StringValidator *> validators_;
};
