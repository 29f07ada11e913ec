#pragma once

#include "qzorext_export.h"

#include "widgets/itemviews/qzorstyleditemdelegate.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QStringList>

class QZORComboBox;

namespace ui {
namespace param {
namespace model {
class SingleStringValidator;
} // namespace model
} // namespace param
} // namespace ui

// Edits a cell with a combo box of fixed choices. A choice may show a display value while the
// cell stores the choice, may carry an icon, and may be stored in a role of its own; the
// choice "-----" without a display value is a separator line. The combo box may take typed
// text, checked by an optional validator (not owned, must outlive the delegate's editors);
// with setUpdateValidity each edit writes the cell's validity to ValidRole. Every write
// reports itself through modelSet, twice per edit from a combo box. GUI thread only.
class QZOREXT_EXPORT QZORChoiceDelegate : public QZORStyledItemDelegate
{
    Q_OBJECT

public:
    explicit QZORChoiceDelegate(QObject *parent = nullptr);

    // Forgets the display values. The choices are optional when they hold an empty text;
    // otherwise, with a validator, an empty choice is put first and the validator says.
    void setChoices(const QStringList &choices);
    // displayValues[i] is shown for choices[i] where both lists have a position i; optional
    // when a display value is empty, else as above.
    void setChoices(const QStringList &choices, const QStringList &displayValues);
    // A null displayValue adds a choice shown as itself.
    void addChoice(const QString &choice, const QString *displayValue = nullptr);
    QStringList choices() const { return choices_; }
    // One icon serves every choice; several serve the choices by position.
    void setIcons(const QList<QIcon> &icons) { icons_ = icons; }
    // Sorts the items alphabetically unless they include a separator.
    void setSort(bool sort) { sort_ = sort; }
    void setTrim(bool trim) { trim_ = trim; }
    void setChoiceRole(int role) { choiceRole_ = role; }
    int choiceRole() const { return choiceRole_; }
    void setUpdateValidity(bool enabled) { updateValidityEnabled_ = enabled; }
    bool isOptional() const { return optional_; }
    bool editable() const { return editable_; }
    // A validator makes the delegate optional exactly when the validator is.
    void setEditable(bool editable, ui::param::model::SingleStringValidator *validator = nullptr);

    // The column width the editor needs: its widest item plus a scroll bar.
    int minimumWidth() const;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void setModelData(const QString &text, QAbstractItemModel *model, const QModelIndex &index) const override;

public Q_SLOTS:
    QString displayText(const QVariant &value, const QLocale &locale) const override;
    // Commits and closes the combo-box editor whose completer was used.
    void commitWithPopupSelection(const QString &text);

protected:
    // Writes ValidRole while validity updates are on.
    virtual void updateValidity(const QString &text, QAbstractItemModel *model, const QModelIndex &index) const;
    // The editor, with the validator bound; the caller fills it.
    virtual QZORComboBox *getComboBox(QWidget *parent, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const;

private:
    void applyValidatorOptional();
    void fillItems(QZORComboBox *combo) const;

    QStringList choices_;
    QList<QIcon> icons_;
    QHash<QString, QString> displayValues_;
    bool optional_ = false;
    bool editable_ = true;
    bool sort_ = false;
    int choiceRole_ = Qt::EditRole;
    bool updateValidityEnabled_ = false;
    bool trim_ = false;
    ui::param::model::SingleStringValidator *validator_ = nullptr;
};
