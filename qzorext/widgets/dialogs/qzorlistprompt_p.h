#pragma once

#include "qzorext_export.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class QTimer;

// The panel that asks for the element numbers of one list attribute (its list levels marked
// "{}", as in a{}.b.c{}) and expands the name into element names (a{1}.b.c{3}). Spin mode
// takes one number per level and updates at once; text-entry mode takes ranges ("0-5,6,7",
// at most 10,000 names per level) and updates 250 ms after the last keystroke. GUI thread only.
class QZOREXT_EXPORT QZORListPrompt : public QWidget
{
    Q_OBJECT

public:
    QZORListPrompt(const QString &listAttribute, const QString &title, bool textEntry, bool allowEmpty,
                   QWidget *parent = nullptr);

    // The expanded names, duplicates removed (first kept); empty while an entry is invalid.
    QStringList results() const { return results_; }

signals:
    void valueChanged();

public slots:
    void onWidgetChanged();
    void updateSelectionList();

private:
    QStringList parts_;
    QList<QWidget *> entries_;
    QList<int> listPartIndexes_;
    bool textEntry_ = false;
    QStringList results_;
    QString listAttribute_;
    QTimer *timer_ = nullptr;
    bool allowEmpty_ = false;
};
