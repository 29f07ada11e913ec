#pragma once

#include "qzorext_export.h"

#include "widgets/dialogs/qzordialog.h"

#include <QList>
#include <QStringList>

class QListWidget;
class QScrollArea;
class QZORLabel;
class QZORListPrompt;

// Asks for exactly one element of a list attribute (one number per list level) where a
// parameter needs a single value. GUI thread only.
class QZOREXT_EXPORT QZORListPromptDlg : public QZORDialog
{
    Q_OBJECT

public:
    QZORListPromptDlg(const QString &prompt, const QString &listAttribute, QWidget *parent = nullptr);

    // The element attribute name, e.g. a{1}.b.c{3}.
    QString selectedListAttribute() const;

private Q_SLOTS:
    void onListSelectionChanged();

private:
    QZORListPrompt *prompt_ = nullptr;
    QZORLabel *result_ = nullptr;
};

// Asks for element ranges ("0-5,6,7") of several list attributes at once and lists every
// expanded name. GUI thread only.
class QZOREXT_EXPORT QZORMultiListPromptDlg : public QZORDialog
{
    Q_OBJECT

public:
    QZORMultiListPromptDlg(const QString &prompt, const QStringList &listAttributes, bool allowEmpty,
                           QWidget *parent = nullptr);

    // The names of all prompts, prompt after prompt (the prompts in attribute order).
    QStringList selectedListAttributes() const;

protected:
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void onListSelectionChanged();

private:
    QList<QZORListPrompt *> prompts_;
    QListWidget *results_ = nullptr;
    bool allowEmpty_ = false;
    QScrollArea *scrollArea_ = nullptr;
};
