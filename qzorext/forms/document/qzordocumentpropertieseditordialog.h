#pragma once

#include "forms/document/qzordocumentpropertieswidget.h"
#include "qzorext_export.h"
#include "widgets/dialogs/qzordialog.h"

#include <QHash>
#include <QString>

// What the editor dialog needs to know of the document besides its values.
struct QZOREXT_EXPORT DocumentPropertiesDialogData
{
    QZORDocumentPropertiesWidget::TransformerType transformerType = QZORDocumentPropertiesWidget::NotATransformer;
    QString helpContext; // the help keyword of the dialog's first help entry
    bool allowRename = false; // whether a linked transformer offers "Rename"
};

class QZORDefaultsButton;

// The document properties form in a modal dialog, with the presets button, help and a size
// remembered as "DocumentPropertiesEditor". For a transformer, OK stays disabled while the
// name is invalid. The first editor dialog of the process declares the form's blank system
// defaults as the factory presets of its context. GUI thread only.
class QZOREXT_EXPORT QZORDocumentPropertiesEditorDialog : public QZORDialog
{
    Q_OBJECT

public:
    QZORDocumentPropertiesEditorDialog(const QHash<QString, QString> &values, const QString &focusKey,
                                       const QHash<QString, QString> &categories,
                                       const DocumentPropertiesDialogData &data, QWidget *parent = nullptr);

    // All the form's values (not only what presets carry).
    QHash<QString, QString> values() const;
    QZORDocumentPropertiesWidget *form() const { return form_; }
    QZORDefaultsButton *presetsButton() const { return presets_; }

protected:
    void loadSettings() override;
    void saveSettings() override;

private:
    QZORDocumentPropertiesWidget *form_ = nullptr;
    QZORDefaultsButton *presets_ = nullptr;
};
