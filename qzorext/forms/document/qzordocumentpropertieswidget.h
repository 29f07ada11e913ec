#pragma once

#include "forms/presets/qzoridefaultsreceiver.h"
#include "qzorext_export.h"

#include <QHash>
#include <QString>
#include <QWidget>

class QZORCheckBox;
class QZORComboBox;
class QZORDisclosureGroupBox;
class QZORDocumentPropertiesTabWidget;
class QZORLabel;
class QZORLineEdit;
class QZORPushButton;
class QZORTransformerNameValidator;

// Edits the properties of the document a host has open (a workspace or a custom transformer):
// name, category, a linked transformer's version, and the description tabs with their
// Markdown switch. Values travel as one hash with fixed upper-case keys ("TITLE", "CATEGORY",
// "ZOR_LINKED_TRANSFORMER_VERSION", "USE_MARKDOWN", the texts and "HISTORY"); presets carry
// only the category, the Markdown switch and the four texts. GUI thread only.
class QZOREXT_EXPORT QZORDocumentPropertiesWidget : public QWidget, public QZORIDefaultsReceiver
{
    Q_OBJECT

public:
    enum TransformerType : int {
        NotATransformer = 0, // a workspace
        LinkedTransformer = 1 // an existing transformer used through a link: name read only
        // any other value: a transformer whose name is edited freely
    };

    // categories: key → displayed name. focusKey: the value key whose field takes the focus.
    QZORDocumentPropertiesWidget(const QString &focusKey, TransformerType type,
                                 const QHash<QString, QString> &categories, bool allowRename,
                                 QWidget *parent = nullptr);
    QZORDocumentPropertiesWidget(const QString &focusKey, bool editable, TransformerType type,
                                 QWidget *parent = nullptr);

    void setData(const QHash<QString, QString> &values);
    virtual QHash<QString, QString> values(bool presetsOnly) const;
    QHash<QString, QString> systemDefaults(bool blankTexts) const;
    void clear();
    void closeDescription();
    void highlight(const QString &text);
    void showVersion(bool show);

    QHash<QString, QString> getCurrentValuesForPresets() override;
    void setCurrentValuesFromPresets(const QHash<QString, QString> &values) override;
    QString getContext() override;

    QZORLineEdit *nameField() const { return nameField_; }
    // Null for a workspace.
    QZORTransformerNameValidator *nameValidator() const { return nameValidator_; }
    QZORDocumentPropertiesTabWidget *tabWidget() const { return tabWidget_; }

public Q_SLOTS:
    // Asks first; on Yes the linked transformer's name can be edited.
    void promptRename();
    void onDescriptionChanged(const QString &text);
    void markdownModeChanged(bool markdown);

Q_SIGNALS:
    void dataChanged();

private:
    void setValues(const QHash<QString, QString> &values, bool presetsOnly);
    virtual void setupUi(bool editable, bool allowRename);
    void setInitialFocus(const QString &focusKey);

    QZORLineEdit *nameField_ = nullptr;
    QZORTransformerNameValidator *nameValidator_ = nullptr;
    QZORLineEdit *versionField_ = nullptr;
    QZORLabel *versionLabel_ = nullptr;
    QZORComboBox *categoryBox_ = nullptr;
    QHash<QString, QString> categories_;
    QZORDocumentPropertiesTabWidget *tabWidget_ = nullptr;
    QZORDisclosureGroupBox *descriptionGroup_ = nullptr;
    TransformerType type_ = NotATransformer;
    QZORCheckBox *markdownBox_ = nullptr;
};
